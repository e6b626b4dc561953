-- Stored queries of the held stay period. Blocks: see platform/db/Catalog.h. Comments sit
-- inside each block, after its tags.

-- query: Q_部屋予約・自分で使用中FULL
-- file: kelvane.imp
-- params: pc LONG, Sisetu LONG
-- The nights of the room-night rows this terminal of this facility holds: flag set and both
-- codes naming it. Rows a crash left with this terminal's codes but no flag are not held.
SELECT "日付", "部屋CODE", "受付番号"
FROM "T_部屋予約"
WHERE "使用中の施設CODE" = :Sisetu AND "使用中の端末CODE" = :pc AND coalesce("使用中", 0) <> 0
ORDER BY "日付", "部屋CODE";
