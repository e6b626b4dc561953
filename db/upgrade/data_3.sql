-- kelvane_d.imp, version 3: a night that a change keeps aside (its row under the terminal's number
-- "FFTT-??" until the change is registered or abandoned) records the reception it was taken
-- from, so that any start of that terminal number can put it back under its reception, even
-- on a replacement PC without the first one's local copies.
ALTER TABLE "T_部屋予約" ADD COLUMN "退避元受付番号" TEXT;
