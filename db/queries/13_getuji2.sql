-- Stored queries of the monthly payment and sales summaries (F_Getuji2), all in kelvane.imp: the
-- payment and sales lines of a month under three date bases, and the work table the summaries
-- list and the item layouts print. Blocks: see platform/db/Catalog.h.
--
-- Each source returns the lines of facility Sisetu that fall from Dymd1 (the 1st) to Dymd2 by the
-- date its name says: the date entered on the line (no suffix), the check-out day of its stay
-- ("(当日)": check-in plus nights) or the day before that check-out ("(前日)": the last night;
-- a sales-only entry has no nights, its day is its own date). Under a check-out basis every line
-- of a stay counts, whatever its own date.
--
-- Sales come from the summary view; Group 1 ("分散集計") reads it with packages distributed over
-- their parts, Group 0 as sold. A lodging line has a row per night, each carrying the line's
-- nights; another line one row for all its nights; a package part one row per night carrying 1.
-- SURYO gives each row its own share: quantity times the nights the row carries, over the
-- nights the line's rows of its group cover (never more than the nights the row carries).
-- Under a check-out basis the stays are found first (CROSS JOIN keeps that order), then their
-- lines; the rows are materialized so that each row's spread is counted once.

-- ---------------------------------------------------------------------------------------------
-- Payments

-- query: Q_月次・入金科目集計
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd1 TEXT, Dymd2 TEXT
-- The payment lines entered from Dymd1 to Dymd2, each with its payment kind and department.
SELECT n."入金部門CODE" AS "BCODE", p."入金CODE" AS "CODE", p."数量",
       d."入金部門名称" AS "NAME2", n."入金名称" AS "NAME", p."単価"
FROM "T_請求明細データ（入金）" AS p
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
LEFT JOIN "M_入金部門" AS d ON d."入金部門CODE" = n."入金部門CODE"
WHERE p."入金日" BETWEEN :Dymd1 AND :Dymd2 AND +p."施設CODE" = :Sisetu AND p."削除" = 0
ORDER BY p."受付番号", p."行番号";

-- query: Q_月次・入金科目集計(当日)
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd1 TEXT, Dymd2 TEXT
-- The payment lines of the stays checking out from Dymd1 to Dymd2.
SELECT n."入金部門CODE" AS "BCODE", p."入金CODE" AS "CODE", p."数量",
       d."入金部門名称" AS "NAME2", n."入金名称" AS "NAME", p."単価"
FROM "T_ヘッダ" AS h
CROSS JOIN "T_請求明細データ（入金）" AS p
  ON p."施設CODE" = h."施設CODE" AND p."受付番号" = h."受付番号" AND p."削除" = 0
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
LEFT JOIN "M_入金部門" AS d ON d."入金部門CODE" = n."入金部門CODE"
WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."チェックイン" <= :Dymd2
  AND replace(date(replace(h."チェックイン", '/', '-'),
                   '+' || coalesce(h."泊数", 0) || ' days'), '-', '/')
      BETWEEN :Dymd1 AND :Dymd2
ORDER BY h."受付番号", p."行番号";

-- query: Q_月次・入金科目集計(前日)
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd1 TEXT, Dymd2 TEXT
-- The payment lines of the stays whose last night lies from Dymd1 to Dymd2.
SELECT n."入金部門CODE" AS "BCODE", p."入金CODE" AS "CODE", p."数量",
       d."入金部門名称" AS "NAME2", n."入金名称" AS "NAME", p."単価"
FROM "T_ヘッダ" AS h
CROSS JOIN "T_請求明細データ（入金）" AS p
  ON p."施設CODE" = h."施設CODE" AND p."受付番号" = h."受付番号" AND p."削除" = 0
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
LEFT JOIN "M_入金部門" AS d ON d."入金部門CODE" = n."入金部門CODE"
WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."チェックイン" <= :Dymd2
  AND {{アウト前日}}
      BETWEEN :Dymd1 AND :Dymd2
ORDER BY h."受付番号", p."行番号";

-- ---------------------------------------------------------------------------------------------
-- Sales

-- query: Q_月次・売上科目集計
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd1 TEXT, Dymd2 TEXT, Group LONG
-- The summary rows dated from Dymd1 to Dymd2, each with its sales item and department (the
-- facility is tested after the date range, which the sales-date index serves).
WITH r AS MATERIALIZED (
  SELECT s.*, coalesce(s."数量", 0) * coalesce(s."泊数", 1) AS units,
         CASE WHEN coalesce(s."泊数", 1) <= 1 THEN 1
              ELSE max(min(s."泊数",
                           (SELECT count(DISTINCT a."売上日") FROM "T_売上データ（集計）" AS a
                            WHERE a."施設CODE" = s."施設CODE" AND a."受付番号" = s."受付番号"
                              AND a."行番号" = s."行番号" AND a."集計グループ" = s."集計グループ"
                              AND a."削除" = 0)), 1) END AS spread
  FROM "T_売上データ（集計）" AS s
  WHERE s."売上日" BETWEEN :Dymd1 AND :Dymd2
    AND s."集計グループ" = CASE WHEN :Group = 1 THEN 1 ELSE 0 END
    AND +s."施設CODE" = :Sisetu AND s."削除" = 0
)
SELECT k."部門CODE" AS "BCODE", r."売上CODE" AS "CODE",
       CASE WHEN r.units % r.spread = 0 THEN r.units / r.spread
            ELSE CAST(r.units AS REAL) / r.spread END AS "SURYO",
       b."部門名称", k."名称", r."基本金額", r."消費税（内）" AS "消費税(内)",
       r."消費税（外）" AS "消費税(外)", r."サービス料（内）", r."サービス料（外）"
FROM r
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = r."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
ORDER BY r."受付番号", r."行番号", r."売上日", r."通番";

-- query: Q_月次・売上科目集計(当日)
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd1 TEXT, Dymd2 TEXT, Group LONG
-- The summary rows of the stays checking out from Dymd1 to Dymd2.
WITH r AS MATERIALIZED (
  SELECT s.*, coalesce(s."数量", 0) * coalesce(s."泊数", 1) AS units,
         CASE WHEN coalesce(s."泊数", 1) <= 1 THEN 1
              ELSE max(min(s."泊数",
                           (SELECT count(DISTINCT a."売上日") FROM "T_売上データ（集計）" AS a
                            WHERE a."施設CODE" = s."施設CODE" AND a."受付番号" = s."受付番号"
                              AND a."行番号" = s."行番号" AND a."集計グループ" = s."集計グループ"
                              AND a."削除" = 0)), 1) END AS spread
  FROM "T_ヘッダ" AS h
  CROSS JOIN "T_売上データ（集計）" AS s
    ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号"
   AND s."集計グループ" = CASE WHEN :Group = 1 THEN 1 ELSE 0 END AND s."削除" = 0
  WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."チェックイン" <= :Dymd2
    AND replace(date(replace(h."チェックイン", '/', '-'),
                     '+' || coalesce(h."泊数", 0) || ' days'), '-', '/')
        BETWEEN :Dymd1 AND :Dymd2
)
SELECT k."部門CODE" AS "BCODE", r."売上CODE" AS "CODE",
       CASE WHEN r.units % r.spread = 0 THEN r.units / r.spread
            ELSE CAST(r.units AS REAL) / r.spread END AS "SURYO",
       b."部門名称", k."名称", r."基本金額", r."消費税（内）" AS "消費税(内)",
       r."消費税（外）" AS "消費税(外)", r."サービス料（内）", r."サービス料（外）"
FROM r
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = r."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
ORDER BY r."受付番号", r."行番号", r."売上日", r."通番";

-- query: Q_月次・売上科目集計(前日)
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd1 TEXT, Dymd2 TEXT, Group LONG
-- The summary rows of the stays whose last night lies from Dymd1 to Dymd2.
WITH r AS MATERIALIZED (
  SELECT s.*, coalesce(s."数量", 0) * coalesce(s."泊数", 1) AS units,
         CASE WHEN coalesce(s."泊数", 1) <= 1 THEN 1
              ELSE max(min(s."泊数",
                           (SELECT count(DISTINCT a."売上日") FROM "T_売上データ（集計）" AS a
                            WHERE a."施設CODE" = s."施設CODE" AND a."受付番号" = s."受付番号"
                              AND a."行番号" = s."行番号" AND a."集計グループ" = s."集計グループ"
                              AND a."削除" = 0)), 1) END AS spread
  FROM "T_ヘッダ" AS h
  CROSS JOIN "T_売上データ（集計）" AS s
    ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号"
   AND s."集計グループ" = CASE WHEN :Group = 1 THEN 1 ELSE 0 END AND s."削除" = 0
  WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."チェックイン" <= :Dymd2
    AND {{アウト前日}}
        BETWEEN :Dymd1 AND :Dymd2
)
SELECT k."部門CODE" AS "BCODE", r."売上CODE" AS "CODE",
       CASE WHEN r.units % r.spread = 0 THEN r.units / r.spread
            ELSE CAST(r.units AS REAL) / r.spread END AS "SURYO",
       b."部門名称", k."名称", r."基本金額", r."消費税（内）" AS "消費税(内)",
       r."消費税（外）" AS "消費税(外)", r."サービス料（内）", r."サービス料（外）"
FROM r
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = r."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
ORDER BY r."受付番号", r."行番号", r."売上日", r."通番";

-- ---------------------------------------------------------------------------------------------
-- Work table: one row per department (CODE2) and item (CODE3) under CODE1 = 1

-- query: QW_Prt売上集計
-- file: kelvane.imp
-- updates: W_Prt売上集計
-- One department's rows together, by code; SYOKEI is the department's subtotal caption.
SELECT rowid AS "_rowid_", *, coalesce("名称１", '') || ' (小計)' AS "SYOKEI"
FROM "W_Prt売上集計"
ORDER BY "CODE1", "CODE2", "CODE3";

-- query: QW_Prt売上集計_UPD
-- file: kelvane.imp
-- params: prm1 LONG, prm2 LONG, prm3 LONG
-- updates: W_Prt売上集計
-- The work row of one key (one at most: the key is unique).
SELECT rowid AS "_rowid_", * FROM "W_Prt売上集計"
WHERE "CODE1" = :prm1 AND "CODE2" = :prm2 AND "CODE3" = :prm3;
