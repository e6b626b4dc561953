-- Stored queries of the booking boards' popup menus: the bulk move of a stay's nights from one
-- room to another. Blocks: see platform/db/Catalog.h; a note on a query goes after its tag lines.

-- query: Q_一括移動
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Ukeban TEXT, Heya LONG, Dymd TEXT
-- updates: T_部屋予約
-- The nights of one reception in one room from night Dymd on, earliest first; the move writes
-- 部屋CODE. HeyaSisetu is the key the room-night rows are kept under (the facility's index, not the
-- own facility code).
SELECT r.rowid AS "_rowid_", r."施設CODE", r."部屋CODE", r."日付", r."受付番号"
FROM "T_部屋予約" AS r
WHERE r."受付番号" = :Ukeban AND r."施設CODE" = :HeyaSisetu AND r."部屋CODE" = :Heya
  AND r."日付" >= :Dymd
ORDER BY r."日付", r.rowid;

-- query: Q_一括移動_移動先確認
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Ukeban TEXT, Heya LONG, Dymd TEXT, NewHeya LONG
-- The rows of room NewHeya on the nights the bulk move (the rows of Q_一括移動) would bring
-- there, whatever reception they belong to: the move may go ahead only when there is none.
-- Moving a stay into its own room finds its own nights.
SELECT t."日付", t."受付番号"
FROM "T_部屋予約" AS s
JOIN "T_部屋予約" AS t ON t."施設CODE" = s."施設CODE" AND t."日付" = s."日付"
WHERE s."受付番号" = :Ukeban AND s."施設CODE" = :HeyaSisetu AND s."部屋CODE" = :Heya
  AND s."日付" >= :Dymd AND t."部屋CODE" = :NewHeya
ORDER BY t."日付";
