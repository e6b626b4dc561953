-- Stored queries of the chart's single-night move. Blocks: see platform/db/Catalog.h. Comments
-- sit inside each block, after its tags.

-- query: Q_部屋予約_移動
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Ukeban TEXT, Heya LONG, Dymd TEXT
-- updates: T_部屋予約
-- The room-night of one reservation in one room on one night: the row a single-night move
-- takes. The reception number is part of the key, so a row of another booking that came to lie
-- in that room meanwhile is never moved.
SELECT rowid AS "_rowid_", "受付番号", "部屋CODE", "日付"
FROM "T_部屋予約"
WHERE "施設CODE" = :HeyaSisetu AND "受付番号" = :Ukeban AND "部屋CODE" = :Heya AND "日付" = :Dymd
ORDER BY "削除", "種別", rowid;

-- query: Q_部屋予約_移動先
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Heya LONG, Dymd TEXT
-- Every room-night row of one room on one night, whatever its deletion mark or kind: the chart
-- shows any of them as an occupied box, so a move may only go where none exists.
SELECT "受付番号", "ステータス"
FROM "T_部屋予約"
WHERE "施設CODE" = :HeyaSisetu AND "部屋CODE" = :Heya AND "日付" = :Dymd;
