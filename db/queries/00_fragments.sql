-- Pieces of SQL that several stored queries share, each written once (see platform/db/Catalog.h):
-- a query writes {{name}} where the piece belongs and the catalog holds the query with the piece
-- put in, so every report that offers a figure or a date basis computes it the same way.

-- fragment: アウト前日
-- The day before the check-out day of the stay of the header h, "yyyy/mm/dd": its last night,
-- check-in plus nights less one. A sales-only entry (no nights) has its check-in day, the day it
-- was sold, never the day before.
replace(date(replace(h."チェックイン", '/', '-'),
             '+' || max(coalesce(h."泊数", 0) - 1, 0) || ' days'), '-', '/')

-- fragment: 単位売上
-- The sales amount of one unit and night of the sales row $1 (of either view): the base amount
-- with the tax and the service charge inside and outside, so that a charge added on top counts
-- in every report as sold.
coalesce($1."基本金額", 0) + coalesce($1."消費税（内）", 0) + coalesce($1."消費税（外）", 0)
  + coalesce($1."サービス料（内）", 0) + coalesce($1."サービス料（外）", 0)

-- fragment: 行数量
-- The units the row $1 of the summary view $2 stands for. A lodging line has a row per night,
-- each carrying the line's nights, a package part a row per night carrying 1, any other line one
-- row carrying its nights: a row whose line has rows of its group on other dates stands for its
-- quantity, a row alone for its quantity times its nights. A row of one night (or none given)
-- stands for its quantity either way, and its line is not looked up.
coalesce($1."数量", 0)
  * CASE WHEN coalesce($1."泊数", 1) = 1 THEN 1
         WHEN EXISTS (
      SELECT 1 FROM $2 AS o
      WHERE o."施設CODE" = $1."施設CODE" AND o."受付番号" = $1."受付番号"
        AND o."行番号" = $1."行番号" AND o."集計グループ" = $1."集計グループ"
        AND o."売上日" <> $1."売上日" AND o."削除" = 0)
    THEN 1 ELSE coalesce($1."泊数", 1) END

-- fragment: 行売上
-- The sales amount of the row $1 of the summary view $2: its unit amount times the units it
-- stands for, the share of its own date.
{{単位売上: $1}} * {{行数量: $1, $2}}

-- fragment: 年度明細
-- The sales lines of a fiscal year for the annual summaries, from the normal view $1 (pGroup 0:
-- a whole line on its sales date) or the summary view $2 (pGroup 1, packages split into their
-- parts, each row on its own date), dated from the first of month P1 to the end of month P2
-- ("yymm"): 施設CODE, 受付番号, 売上CODE, 売上日, YYMM and 金額, the line's sales amount.
SELECT s."施設CODE", s."受付番号", s."売上CODE", s."売上日",
       substr(s."売上日", 3, 2) || substr(s."売上日", 6, 2) AS "YYMM",
       {{単位売上: s}} * coalesce(s."数量", 0) * coalesce(s."泊数", 0) AS "金額"
FROM $1 AS s
WHERE :pGroup <> 1 AND s."削除" = 0
  AND s."売上日" BETWEEN '20' || substr(:P1, 1, 2) || '/' || substr(:P1, 3, 2) || '/01'
                     AND '20' || substr(:P2, 1, 2) || '/' || substr(:P2, 3, 2) || '/31'
UNION ALL
SELECT s."施設CODE", s."受付番号", s."売上CODE", s."売上日",
       substr(s."売上日", 3, 2) || substr(s."売上日", 6, 2),
       {{行売上: s, $2}}
FROM $2 AS s
WHERE :pGroup = 1 AND s."削除" = 0 AND s."集計グループ" = 1
  AND s."売上日" BETWEEN '20' || substr(:P1, 1, 2) || '/' || substr(:P1, 3, 2) || '/01'
                     AND '20' || substr(:P2, 1, 2) || '/' || substr(:P2, 3, 2) || '/31'
