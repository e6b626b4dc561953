-- Stored queries of the held stay period. Blocks: see platform/db/Catalog.h. Comments sit
-- inside each block, after its tags.

-- query: Q_部屋予約・自分で使用中FULL
-- file: kelvane.imp
-- params: pc LONG, Sisetu LONG
-- The room-night rows this terminal of this facility holds (flag set and both codes naming it)
-- by room and night, with the room's short name. Rows a crash left with this terminal's codes
-- but no flag are not held.
SELECT r."部屋CODE", m."略称", r."日付", r."人数１", r."人数２", r."人数３", r."人数４", r."氏名",
       r."受付番号"
FROM "T_部屋予約" AS r
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
WHERE r."使用中の施設CODE" = :Sisetu AND r."使用中の端末CODE" = :pc
  AND coalesce(r."使用中", 0) <> 0
ORDER BY r."部屋CODE", r."日付";
