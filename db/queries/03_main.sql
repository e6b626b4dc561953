-- Stored queries of the main window itself (the boards' own reads are in 03_chart.sql).
-- Blocks: see platform/db/Catalog.h. Comments sit inside each block, after its tags.

-- query: Q_部屋予約・自分で使用中
-- file: kelvane.imp
-- params: pc LONG, Sisetu LONG
-- updates: T_部屋予約
-- The room-night rows whose in-use codes name this terminal of this facility, whatever their
-- flag, so a release also clears codes a crash left behind. The codes keep the short names the
-- main window writes through.
SELECT rowid AS "_rowid_", "受付番号", "部屋CODE", "日付", "使用中",
  "使用中の端末CODE" AS "使用中の端末", "使用中の施設CODE" AS "使用中の施設"
FROM "T_部屋予約"
WHERE "使用中の施設CODE" = :Sisetu AND "使用中の端末CODE" = :pc;
