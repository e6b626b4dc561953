-- Stored queries of the annual summaries (F_Nendo_Bumon, F_Nendo_Bumon2): the work table of
-- this PC in kelvane.imp, and the sources of each kind of summary, under the same names in
-- kelvane.imp (live sales) and in kelvane_s.imp (archived sales, with the live headers, customers
-- and masters linked beside them). Blocks: see platform/db/Catalog.h.
--
-- The sources take a fiscal year as its first and last month, P1 and P2 ("yymm"), and deliver
-- its sales lines, one row each: CODE1, 金額 (the line's sales amount, whole yen, with the tax and
-- service charge outside added on top, as every sales report counts it), YYMM (the month of its
-- 売上日), 名称 and 売上日. pGroup 0 reads the normal view, a whole line on its sales date; pGroup
-- 1 the summary view's group 1, packages split into their parts and each night on its own date
-- (fragment 年度明細). A code the masters or the customer lack comes as 0, its own key.
--
-- The fill reads its rows barer than the sources deliver them, in one read scope: the rows as
-- stored (Q_年度・売上行（売上科目）), for the split lines the rows of the days just outside the
-- year (Q_年度・分散行), the masters' codes and names once (Q_年度・売上科目名, Q_年度・自由項目名),
-- and for the summaries by free item the stays whose numbers the rows span with their customers'
-- free item (Q_年度・受付顧客: one range of the header index per facility, not a header and a
-- customer searched per row). After the scope it works out each row's amount and, for a split
-- row, the units it stands for (fragment 行数量), gives each row its code and name and adds them
-- up by code and month: a split row's look-up of its line's rows on other dates, or a line's
-- search of its stay, would otherwise run while the shared file is read-locked, and another
-- terminal's write waits for the rows alone.

-- ---------------------------------------------------------------------------------------------
-- Pieces the live and the archived queries share

-- fragment: 年度自由項目
-- Free item pItem (1-6) of the customer $1; null for another pItem.
CASE :pItem WHEN 1 THEN $1."free1" WHEN 2 THEN $1."free2" WHEN 3 THEN $1."free3"
            WHEN 4 THEN $1."free4" WHEN 5 THEN $1."free5" WHEN 6 THEN $1."free6" END

-- fragment: 自由項目名
-- The codes and names of the six free items' masters: 項目 (1-6), 行 (the row's place in its
-- master), CODE and 名称.
SELECT 1 AS "項目", rowid AS "行", "CODE", "名称" FROM "M_自由項目マスタ１"
UNION ALL SELECT 2, rowid, "CODE", "名称" FROM "M_自由項目マスタ２"
UNION ALL SELECT 3, rowid, "CODE", "名称" FROM "M_自由項目マスタ３"
UNION ALL SELECT 4, rowid, "CODE", "名称" FROM "M_自由項目マスタ４"
UNION ALL SELECT 5, rowid, "CODE", "名称" FROM "M_自由項目マスタ５"
UNION ALL SELECT 6, rowid, "CODE", "名称" FROM "M_自由項目マスタ６"

-- fragment: 年度売上行
-- The rows of the year's sales lines as stored, from the normal view $1 (pGroup 0) or the
-- summary view $2's group 1 (pGroup 1), dated from the first of month P1 to the end of month P2:
-- 施設CODE, 受付番号, 行番号, 売上CODE, 売上日, 数量, 泊数 and 単位売上 (the fragment's sum of
-- the five amounts: one column read instead of five, in SQLite's own arithmetic), by the sales
-- date's index.
SELECT s."施設CODE", s."受付番号", s."行番号", s."売上CODE", s."売上日", s."数量", s."泊数",
       {{単位売上: s}} AS "単位売上"
FROM $1 AS s
WHERE :pGroup <> 1 AND s."削除" = 0
  AND s."売上日" BETWEEN '20' || substr(:P1, 1, 2) || '/' || substr(:P1, 3, 2) || '/01'
                     AND '20' || substr(:P2, 1, 2) || '/' || substr(:P2, 3, 2) || '/31'
UNION ALL
SELECT s."施設CODE", s."受付番号", s."行番号", s."売上CODE", s."売上日", s."数量", s."泊数",
       {{単位売上: s}}
FROM $2 AS s
WHERE :pGroup = 1 AND s."削除" = 0 AND s."集計グループ" = 1
  AND s."売上日" BETWEEN '20' || substr(:P1, 1, 2) || '/' || substr(:P1, 3, 2) || '/01'
                     AND '20' || substr(:P2, 1, 2) || '/' || substr(:P2, 3, 2) || '/31'

-- ---------------------------------------------------------------------------------------------
-- Work table: one row per code

-- query: QW_年度（部門）
-- file: kelvane.imp
-- updates: W_年度（部門）
SELECT rowid AS "_rowid_", * FROM "W_年度（部門）" ORDER BY "部門CODE";

-- query: QW_年度(部門)_GET
-- file: kelvane.imp
-- params: prm LONG
-- updates: W_年度（部門）
SELECT rowid AS "_rowid_", * FROM "W_年度（部門）" WHERE "部門CODE" = :prm;

-- query: QW_年度(部門)_LIST
-- file: kelvane.imp
-- The summary by code, the name both as 部門名称 (the window) and 名称 (the layout); 昨年比1-12
-- compare the months, 昨年比13 the year totals: this year / last year x 100 rounded down (towards
-- minus infinity), 0 when last year is 0.
SELECT "部門CODE",
       "名称" AS "部門名称",
       "名称",
       "本年1",
       "本年2",
       "本年3",
       "本年4",
       "本年5",
       "本年6",
       "本年7",
       "本年8",
       "本年9",
       "本年10",
       "本年11",
       "本年12",
       "横計本年",
       "昨年1",
       "昨年2",
       "昨年3",
       "昨年4",
       "昨年5",
       "昨年6",
       "昨年7",
       "昨年8",
       "昨年9",
       "昨年10",
       "昨年11",
       "昨年12",
       "横計昨年",
       CASE WHEN coalesce("昨年1", 0) = 0 THEN 0
            ELSE ("本年1" * 100 - (("本年1" * 100 % "昨年1") + "昨年1") % "昨年1") / "昨年1" END AS "昨年比1",
       CASE WHEN coalesce("昨年2", 0) = 0 THEN 0
            ELSE ("本年2" * 100 - (("本年2" * 100 % "昨年2") + "昨年2") % "昨年2") / "昨年2" END AS "昨年比2",
       CASE WHEN coalesce("昨年3", 0) = 0 THEN 0
            ELSE ("本年3" * 100 - (("本年3" * 100 % "昨年3") + "昨年3") % "昨年3") / "昨年3" END AS "昨年比3",
       CASE WHEN coalesce("昨年4", 0) = 0 THEN 0
            ELSE ("本年4" * 100 - (("本年4" * 100 % "昨年4") + "昨年4") % "昨年4") / "昨年4" END AS "昨年比4",
       CASE WHEN coalesce("昨年5", 0) = 0 THEN 0
            ELSE ("本年5" * 100 - (("本年5" * 100 % "昨年5") + "昨年5") % "昨年5") / "昨年5" END AS "昨年比5",
       CASE WHEN coalesce("昨年6", 0) = 0 THEN 0
            ELSE ("本年6" * 100 - (("本年6" * 100 % "昨年6") + "昨年6") % "昨年6") / "昨年6" END AS "昨年比6",
       CASE WHEN coalesce("昨年7", 0) = 0 THEN 0
            ELSE ("本年7" * 100 - (("本年7" * 100 % "昨年7") + "昨年7") % "昨年7") / "昨年7" END AS "昨年比7",
       CASE WHEN coalesce("昨年8", 0) = 0 THEN 0
            ELSE ("本年8" * 100 - (("本年8" * 100 % "昨年8") + "昨年8") % "昨年8") / "昨年8" END AS "昨年比8",
       CASE WHEN coalesce("昨年9", 0) = 0 THEN 0
            ELSE ("本年9" * 100 - (("本年9" * 100 % "昨年9") + "昨年9") % "昨年9") / "昨年9" END AS "昨年比9",
       CASE WHEN coalesce("昨年10", 0) = 0 THEN 0
            ELSE ("本年10" * 100 - (("本年10" * 100 % "昨年10") + "昨年10") % "昨年10") / "昨年10" END AS "昨年比10",
       CASE WHEN coalesce("昨年11", 0) = 0 THEN 0
            ELSE ("本年11" * 100 - (("本年11" * 100 % "昨年11") + "昨年11") % "昨年11") / "昨年11" END AS "昨年比11",
       CASE WHEN coalesce("昨年12", 0) = 0 THEN 0
            ELSE ("本年12" * 100 - (("本年12" * 100 % "昨年12") + "昨年12") % "昨年12") / "昨年12" END AS "昨年比12",
       CASE WHEN coalesce("横計昨年", 0) = 0 THEN 0
            ELSE ("横計本年" * 100 - (("横計本年" * 100 % "横計昨年") + "横計昨年") % "横計昨年") / "横計昨年" END AS "昨年比13"
FROM "W_年度（部門）"
ORDER BY "部門CODE";

-- ---------------------------------------------------------------------------------------------
-- Live sales by code and month (kelvane.imp)

-- query: Q_年度・売上科目
-- file: kelvane.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By the sales item.
SELECT coalesce(x."売上CODE", 0) AS "CODE1", x."金額", x."YYMM",
       k."名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）", "T_売上データ（集計）"}} AS x
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = x."売上CODE";

-- query: Q_年度・売上部門
-- file: kelvane.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By the sales item's department.
SELECT coalesce(k."部門CODE", 0) AS "CODE1", x."金額", x."YYMM",
       b."部門名称" AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）", "T_売上データ（集計）"}} AS x
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = x."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE";

-- query: Q_年度・自由1
-- file: kelvane.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By free item 1 of the stay's customer.
SELECT coalesce(c."free1", 0) AS "CODE1", x."金額", x."YYMM",
       (SELECT f."名称" FROM "M_自由項目マスタ１" AS f
            WHERE f."CODE" = coalesce(c."free1", 0) ORDER BY f.rowid LIMIT 1) AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）", "T_売上データ（集計）"}} AS x
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = x."施設CODE" AND h."受付番号" = x."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY";

-- query: Q_年度・自由2
-- file: kelvane.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By free item 2 of the stay's customer.
SELECT coalesce(c."free2", 0) AS "CODE1", x."金額", x."YYMM",
       (SELECT f."名称" FROM "M_自由項目マスタ２" AS f
            WHERE f."CODE" = coalesce(c."free2", 0) ORDER BY f.rowid LIMIT 1) AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）", "T_売上データ（集計）"}} AS x
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = x."施設CODE" AND h."受付番号" = x."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY";

-- query: Q_年度・自由3
-- file: kelvane.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By free item 3 of the stay's customer.
SELECT coalesce(c."free3", 0) AS "CODE1", x."金額", x."YYMM",
       (SELECT f."名称" FROM "M_自由項目マスタ３" AS f
            WHERE f."CODE" = coalesce(c."free3", 0) ORDER BY f.rowid LIMIT 1) AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）", "T_売上データ（集計）"}} AS x
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = x."施設CODE" AND h."受付番号" = x."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY";

-- query: Q_年度・自由4
-- file: kelvane.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By free item 4 of the stay's customer.
SELECT coalesce(c."free4", 0) AS "CODE1", x."金額", x."YYMM",
       (SELECT f."名称" FROM "M_自由項目マスタ４" AS f
            WHERE f."CODE" = coalesce(c."free4", 0) ORDER BY f.rowid LIMIT 1) AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）", "T_売上データ（集計）"}} AS x
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = x."施設CODE" AND h."受付番号" = x."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY";

-- query: Q_年度・自由5
-- file: kelvane.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By free item 5 of the stay's customer.
SELECT coalesce(c."free5", 0) AS "CODE1", x."金額", x."YYMM",
       (SELECT f."名称" FROM "M_自由項目マスタ５" AS f
            WHERE f."CODE" = coalesce(c."free5", 0) ORDER BY f.rowid LIMIT 1) AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）", "T_売上データ（集計）"}} AS x
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = x."施設CODE" AND h."受付番号" = x."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY";

-- query: Q_年度・自由6
-- file: kelvane.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By free item 6 of the stay's customer.
SELECT coalesce(c."free6", 0) AS "CODE1", x."金額", x."YYMM",
       (SELECT f."名称" FROM "M_自由項目マスタ６" AS f
            WHERE f."CODE" = coalesce(c."free6", 0) ORDER BY f.rowid LIMIT 1) AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）", "T_売上データ（集計）"}} AS x
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = x."施設CODE" AND h."受付番号" = x."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY";

-- query: Q_年度・売上科目名
-- file: kelvane.imp
-- Every sales item with its name, its department and the department's name (null where the
-- master lacks it), as the fill reads them once for the lines of this file.
SELECT k."売上CODE", k."名称", k."部門CODE", b."部門名称"
FROM "M_売上科目" AS k
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
ORDER BY k.rowid;

-- query: Q_年度・自由項目名
-- file: kelvane.imp
-- params: pItem LONG
-- Every code of free item pItem (1-6) with its name, in the order the masters hold them.
SELECT "CODE", "名称" FROM {{自由項目名}} WHERE "項目" = :pItem ORDER BY "行";

-- query: Q_年度・売上行（売上科目）
-- file: kelvane.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- The rows of the lines as stored, with their sales item (null for none), facility and
-- reception, for every kind of summary.
SELECT x.* FROM {{年度売上行: "T_売上データ（通常）", "T_売上データ（集計）"}} AS x;

-- query: Q_年度・受付顧客
-- file: kelvane.imp
-- params: Sisetu LONG, Uke1 TEXT, Uke2 TEXT, pItem LONG
-- The stays of facility Sisetu numbered from Uke1 to Uke2, each with free item pItem (1-6) of
-- its customer as CODE, 0 where the stay has no customer or the customer no value: read once
-- for the receptions a year's lines span, for the summaries by free item.
SELECT h."受付番号", coalesce({{年度自由項目: c}}, 0) AS "CODE"
FROM "T_ヘッダ" AS h
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY"
WHERE h."施設CODE" = :Sisetu AND h."受付番号" BETWEEN :Uke1 AND :Uke2;

-- query: Q_年度・分散行
-- file: kelvane.imp
-- params: Dymd1 TEXT, Dymd2 TEXT
-- The rows of the summary view's group 1 dated from Dymd1 to Dymd2: the days next to a
-- fiscal year, where a split row of the year may find its line's other nights.
SELECT s."施設CODE", s."受付番号", s."行番号", s."売上日"
FROM "T_売上データ（集計）" AS s
WHERE s."削除" = 0 AND s."集計グループ" = 1 AND s."売上日" BETWEEN :Dymd1 AND :Dymd2;

-- ---------------------------------------------------------------------------------------------
-- Archived sales by code and month (kelvane_s.imp)

-- query: Q_年度・売上科目
-- file: kelvane_s.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By the sales item (archived lines).
SELECT coalesce(x."売上CODE", 0) AS "CODE1", x."金額", x."YYMM",
       k."名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）_save", "T_売上データ（集計）_save"}} AS x
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = x."売上CODE";

-- query: Q_年度・売上部門
-- file: kelvane_s.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By the sales item's department (archived lines).
SELECT coalesce(k."部門CODE", 0) AS "CODE1", x."金額", x."YYMM",
       b."部門名称" AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）_save", "T_売上データ（集計）_save"}} AS x
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = x."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE";

-- query: Q_年度・自由1
-- file: kelvane_s.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By free item 1 of the stay's customer (archived lines).
SELECT coalesce(c."free1", 0) AS "CODE1", x."金額", x."YYMM",
       (SELECT f."名称" FROM "M_自由項目マスタ１" AS f
            WHERE f."CODE" = coalesce(c."free1", 0) ORDER BY f.rowid LIMIT 1) AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）_save", "T_売上データ（集計）_save"}} AS x
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = x."施設CODE" AND h."受付番号" = x."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY";

-- query: Q_年度・自由2
-- file: kelvane_s.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By free item 2 of the stay's customer (archived lines).
SELECT coalesce(c."free2", 0) AS "CODE1", x."金額", x."YYMM",
       (SELECT f."名称" FROM "M_自由項目マスタ２" AS f
            WHERE f."CODE" = coalesce(c."free2", 0) ORDER BY f.rowid LIMIT 1) AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）_save", "T_売上データ（集計）_save"}} AS x
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = x."施設CODE" AND h."受付番号" = x."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY";

-- query: Q_年度・自由3
-- file: kelvane_s.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By free item 3 of the stay's customer (archived lines).
SELECT coalesce(c."free3", 0) AS "CODE1", x."金額", x."YYMM",
       (SELECT f."名称" FROM "M_自由項目マスタ３" AS f
            WHERE f."CODE" = coalesce(c."free3", 0) ORDER BY f.rowid LIMIT 1) AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）_save", "T_売上データ（集計）_save"}} AS x
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = x."施設CODE" AND h."受付番号" = x."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY";

-- query: Q_年度・自由4
-- file: kelvane_s.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By free item 4 of the stay's customer (archived lines).
SELECT coalesce(c."free4", 0) AS "CODE1", x."金額", x."YYMM",
       (SELECT f."名称" FROM "M_自由項目マスタ４" AS f
            WHERE f."CODE" = coalesce(c."free4", 0) ORDER BY f.rowid LIMIT 1) AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）_save", "T_売上データ（集計）_save"}} AS x
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = x."施設CODE" AND h."受付番号" = x."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY";

-- query: Q_年度・自由5
-- file: kelvane_s.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By free item 5 of the stay's customer (archived lines).
SELECT coalesce(c."free5", 0) AS "CODE1", x."金額", x."YYMM",
       (SELECT f."名称" FROM "M_自由項目マスタ５" AS f
            WHERE f."CODE" = coalesce(c."free5", 0) ORDER BY f.rowid LIMIT 1) AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）_save", "T_売上データ（集計）_save"}} AS x
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = x."施設CODE" AND h."受付番号" = x."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY";

-- query: Q_年度・自由6
-- file: kelvane_s.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- By free item 6 of the stay's customer (archived lines).
SELECT coalesce(c."free6", 0) AS "CODE1", x."金額", x."YYMM",
       (SELECT f."名称" FROM "M_自由項目マスタ６" AS f
            WHERE f."CODE" = coalesce(c."free6", 0) ORDER BY f.rowid LIMIT 1) AS "名称", x."売上日"
FROM {{年度明細: "T_売上データ（通常）_save", "T_売上データ（集計）_save"}} AS x
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = x."施設CODE" AND h."受付番号" = x."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY";

-- query: Q_年度・売上科目名
-- file: kelvane_s.imp
-- Every sales item with its name, its department and the department's name (null where the
-- master lacks it), as the fill reads them once for the lines of this file.
SELECT k."売上CODE", k."名称", k."部門CODE", b."部門名称"
FROM "M_売上科目" AS k
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
ORDER BY k.rowid;

-- query: Q_年度・自由項目名
-- file: kelvane_s.imp
-- params: pItem LONG
-- Every code of free item pItem (1-6) with its name, in the order the masters hold them.
SELECT "CODE", "名称" FROM {{自由項目名}} WHERE "項目" = :pItem ORDER BY "行";

-- query: Q_年度・売上行（売上科目）
-- file: kelvane_s.imp
-- params: P1 TEXT, P2 TEXT, pGroup LONG
-- The rows of the lines (archived lines) as stored, with their sales item (null for none),
-- facility and reception, for every kind of summary.
SELECT x.* FROM {{年度売上行: "T_売上データ（通常）_save", "T_売上データ（集計）_save"}} AS x;

-- query: Q_年度・受付顧客
-- file: kelvane_s.imp
-- params: Sisetu LONG, Uke1 TEXT, Uke2 TEXT, pItem LONG
-- The stays (live headers) of facility Sisetu numbered from Uke1 to Uke2, each with free item pItem (1-6) of
-- its customer as CODE, 0 where the stay has no customer or the customer no value: read once
-- for the receptions a year's lines span, for the summaries by free item.
SELECT h."受付番号", coalesce({{年度自由項目: c}}, 0) AS "CODE"
FROM "T_ヘッダ" AS h
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY"
WHERE h."施設CODE" = :Sisetu AND h."受付番号" BETWEEN :Uke1 AND :Uke2;

-- query: Q_年度・分散行
-- file: kelvane_s.imp
-- params: Dymd1 TEXT, Dymd2 TEXT
-- The rows (archived lines) of the summary view's group 1 dated from Dymd1 to Dymd2: the days next to a
-- fiscal year, where a split row of the year may find its line's other nights.
SELECT s."施設CODE", s."受付番号", s."行番号", s."売上日"
FROM "T_売上データ（集計）_save" AS s
WHERE s."削除" = 0 AND s."集計グループ" = 1 AND s."売上日" BETWEEN :Dymd1 AND :Dymd2;
