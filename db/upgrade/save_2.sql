-- kelvane_save.imp, version 2: the archived room-nights keep the column the live ones gained in
-- kelvane_d.imp version 3 (the reception a night kept aside came from; never set on an
-- archived night).
ALTER TABLE "T_部屋予約_save" ADD COLUMN "退避元受付番号" TEXT;
