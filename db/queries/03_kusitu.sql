-- Stored queries of the month vacancy chart. The room lines come from Q_部屋マスタ_ALLLIST (the
-- chart cache's room list). Blocks: see platform/db/Catalog.h; a note on a query goes after its
-- tag lines.

-- query: Q_空室チャート用
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Date TEXT
-- The room-nights of one month ("yyyy/mm") of the facility. Dates are zero-padded text, so the
-- month is one range of the (施設CODE, 日付, 削除, 部屋CODE, 種別) key and needs no sort; of two
-- rows for one room and night the later one in that order is drawn, as the period load does.
SELECT "部屋CODE", "日付", "ステータス"
FROM "T_部屋予約"
WHERE "施設CODE" = :HeyaSisetu AND "日付" BETWEEN :Date || '/01' AND :Date || '/31'
ORDER BY "日付", "削除", "部屋CODE", "種別";
