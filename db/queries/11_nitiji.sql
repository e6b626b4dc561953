-- Stored queries of the daily reports (F_Prt_Nitiji), all in kelvane_p.imp: the sources of the
-- business report, sales detail and payment detail, the business report's work table, and the
-- print rows that every daily report layout reads. Blocks: see platform/db/Catalog.h.
--
-- Group 1 ("分散集計") reads the summary lines with the parts of a package distributed, group 0
-- the lines as sold. A summary line has a row per night (or one row for the whole stay): SURYO
-- spreads the line's quantity times nights over its rows, so a day counts its own share.

-- ---------------------------------------------------------------------------------------------
-- Business report sources

-- query: Q_日次・営業報告（売上）
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT, Group LONG
-- The sales of the day Dymd, each with its sales item, department and item class.
SELECT s."売上CODE", k."部門CODE" AS "BCODE", b."部門名称" AS "BNAME",
       k."項目区分CODE", c."項目区分名称", k."名称" AS "UNAME",
       CASE WHEN (s."数量" * s."泊数") % n.rows = 0 THEN (s."数量" * s."泊数") / n.rows
            ELSE CAST(s."数量" * s."泊数" AS REAL) / n.rows END AS "SURYO",
       s."基本金額", s."消費税（内）" AS "消費税(内)", s."サービス料（内）",
       s."消費税（外）" AS "消費税(外)", s."サービス料（外）"
FROM "T_売上データ（集計）" AS s
JOIN (SELECT "施設CODE", "受付番号", "行番号", "集計グループ", "通番", count(*) AS rows
      FROM "T_売上データ（集計）"
      WHERE "削除" = 0
      GROUP BY "施設CODE", "受付番号", "行番号", "集計グループ", "通番") AS n
  ON n."施設CODE" = s."施設CODE" AND n."受付番号" = s."受付番号" AND n."行番号" = s."行番号"
 AND n."集計グループ" = s."集計グループ" AND n."通番" = s."通番"
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
LEFT JOIN "M_項目区分" AS c ON c."項目区分CODE" = k."項目区分CODE"
WHERE s."施設CODE" = :Sisetu AND s."売上日" = :Dymd AND s."削除" = 0
  AND s."集計グループ" = CASE WHEN :Group = 1 THEN 1 ELSE 0 END
ORDER BY s."受付番号", s."行番号", s."通番";

-- query: Q_日次・営業報告（入金）
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The payments received on Dymd, each with its payment kind and payment department.
SELECT p."入金CODE", n."入金部門CODE", d."入金部門名称", n."入金名称", p."数量", p."単価"
FROM "T_請求明細データ（入金）" AS p
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
LEFT JOIN "M_入金部門" AS d ON d."入金部門CODE" = n."入金部門CODE"
WHERE p."施設CODE" = :Sisetu AND p."入金日" = :Dymd AND p."削除" = 0
ORDER BY p."受付番号", p."行番号";

-- ---------------------------------------------------------------------------------------------
-- Business report work table: one row per sales item (明細種 0) or payment kind (明細種 1)

-- query: QW_PrtWork2
-- file: kelvane_p.imp
-- updates: W_PrtWork2
SELECT rowid AS "_rowid_", * FROM "W_PrtWork2" ORDER BY "id";

-- query: Q_日次・営業報告_更新
-- file: kelvane_p.imp
-- params: syu LONG, Code1 LONG, Code2 LONG
-- updates: W_PrtWork2
-- The work row of one key (one at most: the key is unique).
SELECT rowid AS "_rowid_", * FROM "W_PrtWork2"
WHERE "明細種" = :syu AND "売上CODE" = :Code1 AND "入金CODE" = :Code2;

-- query: Q_日次・営業報告
-- file: kelvane_p.imp
-- params: syu LONG
-- The sales (syu 0) or payment (syu 1) rows, one department's rows together and, inside it, one
-- item class's rows together; taxes and service charges under half-width names.
SELECT "部門CODE", "部門名称", "項目区分CODE", "項目区分", "売上CODE", "入金CODE", "科目名称",
       "数量", "金額", "基本金額", "消費税（内）" AS "消費税(内)",
       "サービス料（内）" AS "サービス料(内)", "消費税（外）" AS "消費税(外)",
       "サービス料（外）" AS "サービス料(外)"
FROM "W_PrtWork2"
WHERE "明細種" = :syu
ORDER BY CAST("部門CODE" AS INTEGER), "部門CODE", CAST("項目区分CODE" AS INTEGER),
         "項目区分CODE", "売上CODE", "入金CODE";

-- ---------------------------------------------------------------------------------------------
-- Print rows of every daily report layout (and the monthly summaries)

-- query: QWP_汎用集計
-- file: kelvane_p.imp
-- updates: WP_汎用集計
-- In insertion order, which the layouts' group breaks rely on; the sales date also as DYMD2.
SELECT rowid AS "_rowid_", *, "DYMD" AS "DYMD2" FROM "WP_汎用集計" ORDER BY "id";
