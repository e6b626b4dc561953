-- Stored queries of the monthly department day ledgers (F_Getuji3_NyukinNIkkei and
-- F_Getuji4_UriageNIkkei, their column editors), all in kelvane_p.imp: the column definitions
-- over M_横軸設定, the amount and guest sources of a month, and the ledger's print rows.
-- Blocks: see platform/db/Catalog.h.
--
-- Every amount query returns the lines of the facility whose code is Sisetu (the ledger passes its
-- own facility's: the facility whose guests it counts under the room-side key HeyaSisetu) whose
-- 集計日 lies in the month Yymm ("yyyy/mm"), 集計日 being the day the line is counted on by the
-- query's basis: "(日付)" the entered date, "(当日)" the reception's check-out day, "(前日)" the
-- day before it (a reception without a check-in date counts on the entered date). The entered
-- date comes too: the ledger stops at the chart date by it.

-- ---------------------------------------------------------------------------------------------
-- Column definitions: one row of M_横軸設定 per ledger kind (横軸種別 0 payments, 1 sales); the
-- names of codes that name no department are Null.

-- query: Q_横軸定義を得る(入金部門)
-- file: kelvane_p.imp
-- params: pCode SHORT
SELECT y.*,
       a1."入金部門名称" AS "name1",
       b1."入金部門名称" AS "name1b",
       a2."入金部門名称" AS "name2",
       b2."入金部門名称" AS "name2b",
       a3."入金部門名称" AS "name3",
       b3."入金部門名称" AS "name3b",
       a4."入金部門名称" AS "name4",
       b4."入金部門名称" AS "name4b",
       a5."入金部門名称" AS "name5",
       b5."入金部門名称" AS "name5b",
       a6."入金部門名称" AS "name6",
       b6."入金部門名称" AS "name6b",
       a7."入金部門名称" AS "name7",
       b7."入金部門名称" AS "name7b"
FROM "M_横軸設定" AS y
LEFT JOIN "M_入金部門" AS a1 ON a1."入金部門CODE" = y."横軸1"
LEFT JOIN "M_入金部門" AS b1 ON b1."入金部門CODE" = y."横軸1b"
LEFT JOIN "M_入金部門" AS a2 ON a2."入金部門CODE" = y."横軸2"
LEFT JOIN "M_入金部門" AS b2 ON b2."入金部門CODE" = y."横軸2b"
LEFT JOIN "M_入金部門" AS a3 ON a3."入金部門CODE" = y."横軸3"
LEFT JOIN "M_入金部門" AS b3 ON b3."入金部門CODE" = y."横軸3b"
LEFT JOIN "M_入金部門" AS a4 ON a4."入金部門CODE" = y."横軸4"
LEFT JOIN "M_入金部門" AS b4 ON b4."入金部門CODE" = y."横軸4b"
LEFT JOIN "M_入金部門" AS a5 ON a5."入金部門CODE" = y."横軸5"
LEFT JOIN "M_入金部門" AS b5 ON b5."入金部門CODE" = y."横軸5b"
LEFT JOIN "M_入金部門" AS a6 ON a6."入金部門CODE" = y."横軸6"
LEFT JOIN "M_入金部門" AS b6 ON b6."入金部門CODE" = y."横軸6b"
LEFT JOIN "M_入金部門" AS a7 ON a7."入金部門CODE" = y."横軸7"
LEFT JOIN "M_入金部門" AS b7 ON b7."入金部門CODE" = y."横軸7b"
WHERE y."横軸種別" = :pCode;

-- query: Q_横軸定義を得る(売上部門)
-- file: kelvane_p.imp
-- params: pCode SHORT
SELECT y.*,
       a1."部門名称" AS "name1",
       b1."部門名称" AS "name1b",
       a2."部門名称" AS "name2",
       b2."部門名称" AS "name2b",
       a3."部門名称" AS "name3",
       b3."部門名称" AS "name3b",
       a4."部門名称" AS "name4",
       b4."部門名称" AS "name4b",
       a5."部門名称" AS "name5",
       b5."部門名称" AS "name5b",
       a6."部門名称" AS "name6",
       b6."部門名称" AS "name6b"
FROM "M_横軸設定" AS y
LEFT JOIN "M_売上部門" AS a1 ON a1."部門CODE" = y."横軸1"
LEFT JOIN "M_売上部門" AS b1 ON b1."部門CODE" = y."横軸1b"
LEFT JOIN "M_売上部門" AS a2 ON a2."部門CODE" = y."横軸2"
LEFT JOIN "M_売上部門" AS b2 ON b2."部門CODE" = y."横軸2b"
LEFT JOIN "M_売上部門" AS a3 ON a3."部門CODE" = y."横軸3"
LEFT JOIN "M_売上部門" AS b3 ON b3."部門CODE" = y."横軸3b"
LEFT JOIN "M_売上部門" AS a4 ON a4."部門CODE" = y."横軸4"
LEFT JOIN "M_売上部門" AS b4 ON b4."部門CODE" = y."横軸4b"
LEFT JOIN "M_売上部門" AS a5 ON a5."部門CODE" = y."横軸5"
LEFT JOIN "M_売上部門" AS b5 ON b5."部門CODE" = y."横軸5b"
LEFT JOIN "M_売上部門" AS a6 ON a6."部門CODE" = y."横軸6"
LEFT JOIN "M_売上部門" AS b6 ON b6."部門CODE" = y."横軸6b"
WHERE y."横軸種別" = :pCode;

-- query: Q_横軸定義を更新(入金部門)
-- file: kelvane_p.imp
-- params: pCode SHORT
-- updates: M_横軸設定
-- The row of either kind (pCode 0 payments, 1 sales), for the column editors' save.
SELECT rowid AS "_rowid_", * FROM "M_横軸設定" WHERE "横軸種別" = :pCode;

-- ---------------------------------------------------------------------------------------------
-- Payments: the payment lines of the month with their payment department; the amount is
-- 数量 x 単価, worked out by the ledger.

-- query: Q_入金部門日計表(日付)
-- file: kelvane_p.imp
-- params: Sisetu LONG, Yymm TEXT
-- Counted on the payment date. The payment ledgers only add their lines up, so they read them in
-- the order the index gives, without a sort.
SELECT p."入金日", p."入金日" AS "集計日", n."入金部門CODE", p."数量", p."単価"
FROM "T_請求明細データ（入金）" AS p
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
WHERE +p."施設CODE" = :Sisetu AND p."削除" = 0
  AND p."入金日" BETWEEN :Yymm || '/01' AND :Yymm || '/31';

-- query: Q_入金部門日計表(当日)
-- file: kelvane_p.imp
-- params: Sisetu LONG, Yymm TEXT
-- Counted on the check-out day of the reception. The stays are found first by their check-out
-- day, then their payments; the payments of a reception without a check-in date by their
-- payment date.
WITH stays AS MATERIALIZED (
  SELECT h."受付番号",
         replace(date(replace(h."チェックイン", '/', '-'), '+' || coalesce(h."泊数", 0) || ' days'),
                 '-', '/') AS "集計日"
  FROM "T_ヘッダ" AS h
  WHERE h."チェックイン" <> '' AND +h."施設CODE" = :Sisetu
    AND replace(date(replace(h."チェックイン", '/', '-'), '+' || coalesce(h."泊数", 0) || ' days'),
                '-', '/') BETWEEN :Yymm || '/01' AND :Yymm || '/31')
SELECT * FROM (
  SELECT p."入金日", st."集計日", n."入金部門CODE", p."数量", p."単価", p."受付番号", p."行番号"
  FROM stays AS st
  CROSS JOIN "T_請求明細データ（入金）" AS p
    ON p."施設CODE" = :Sisetu AND p."受付番号" = st."受付番号" AND p."削除" = 0
  LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
  UNION ALL
  SELECT p."入金日", p."入金日", n."入金部門CODE", p."数量", p."単価", p."受付番号", p."行番号"
  FROM "T_請求明細データ（入金）" AS p
  LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
  WHERE p."入金日" BETWEEN :Yymm || '/01' AND :Yymm || '/31' AND +p."施設CODE" = :Sisetu
    AND p."削除" = 0
    AND NOT EXISTS (SELECT 1 FROM "T_ヘッダ" AS x
                    WHERE x."施設CODE" = :Sisetu AND x."受付番号" = p."受付番号"
                      AND x."チェックイン" <> ''));

-- query: Q_入金部門日計表(前日)
-- file: kelvane_p.imp
-- params: Sisetu LONG, Yymm TEXT
-- Counted on the day before the check-out day of the reception (a stay without nights, a
-- sales-only entry, on its check-in day). The stays are found first by their check-in date, then
-- their payments; the payments of a reception without a check-in date by their payment date.
WITH stays AS MATERIALIZED (
  SELECT h."受付番号",
         {{アウト前日}} AS "集計日"
  FROM "T_ヘッダ" AS h
  WHERE h."チェックイン" <> '' AND h."チェックイン" <= :Yymm || '/31'
    AND +h."施設CODE" = :Sisetu
    AND {{アウト前日}}
        BETWEEN :Yymm || '/01' AND :Yymm || '/31')
SELECT * FROM (
  SELECT p."入金日", st."集計日", n."入金部門CODE", p."数量", p."単価", p."受付番号", p."行番号"
  FROM stays AS st
  CROSS JOIN "T_請求明細データ（入金）" AS p
    ON p."施設CODE" = :Sisetu AND p."受付番号" = st."受付番号" AND p."削除" = 0
  LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
  UNION ALL
  SELECT p."入金日", p."入金日", n."入金部門CODE", p."数量", p."単価", p."受付番号", p."行番号"
  FROM "T_請求明細データ（入金）" AS p
  LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
  WHERE p."入金日" BETWEEN :Yymm || '/01' AND :Yymm || '/31' AND +p."施設CODE" = :Sisetu
    AND p."削除" = 0
    AND NOT EXISTS (SELECT 1 FROM "T_ヘッダ" AS x
                    WHERE x."施設CODE" = :Sisetu AND x."受付番号" = p."受付番号"
                      AND x."チェックイン" <> ''));

-- ---------------------------------------------------------------------------------------------
-- Sales: the summary rows of the month (Group 1, "分散集計", with packages split into their
-- parts, else as sold) with their sales department. The amount of a row is the fragment 行売上:
-- the units the row stands for (a night of a lodging line or a package part its quantity, a row
-- alone its quantity times its nights, as in the monthly sales summary) times the five unit
-- amounts (base, tax and service charge inside and outside).

-- query: Q_売上部門日計表(日付)
-- file: kelvane_p.imp
-- params: Sisetu LONG, Group LONG, Yymm TEXT
-- Counted on the date of each row: each night of a stay on its own date. The rows are read once
-- by the date index, each line's other dates by its key.
SELECT s."売上日", s."売上日" AS "集計日", k."部門CODE",
       {{行売上: s, "T_売上データ（集計）"}} AS "金額",
       s."受付番号", s."行番号", s."通番"
FROM "T_売上データ（集計）" AS s
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE"
WHERE s."売上日" BETWEEN :Yymm || '/01' AND :Yymm || '/31'
  AND s."集計グループ" = CASE WHEN :Group = 1 THEN 1 ELSE 0 END
  AND +s."施設CODE" = :Sisetu AND s."削除" = 0
ORDER BY s."売上日", s."受付番号", s."行番号", s."通番";

-- query: Q_売上部門日計表(当日)
-- file: kelvane_p.imp
-- params: Sisetu LONG, Group LONG, Yymm TEXT
-- Counted on the check-out day of the reception. The stays are found first by their check-in
-- date, then their rows; the rows of a reception without a check-in date on their own date.
WITH stays AS MATERIALIZED (
  SELECT h."受付番号",
         replace(date(replace(h."チェックイン", '/', '-'),
                      '+' || coalesce(h."泊数", 0) || ' days'), '-', '/') AS "集計日"
  FROM "T_ヘッダ" AS h
  WHERE h."チェックイン" <> '' AND h."チェックイン" <= :Yymm || '/31'
    AND +h."施設CODE" = :Sisetu
    AND replace(date(replace(h."チェックイン", '/', '-'),
                     '+' || coalesce(h."泊数", 0) || ' days'), '-', '/')
        BETWEEN :Yymm || '/01' AND :Yymm || '/31'),
picked AS MATERIALIZED (
  SELECT s."施設CODE", s."受付番号", s."行番号", s."集計グループ", s."通番", s."売上日",
         s."売上CODE", s."数量", s."泊数",
         s."基本金額", s."消費税（内）", s."消費税（外）", s."サービス料（内）",
         s."サービス料（外）", st."集計日"
  FROM stays AS st
  CROSS JOIN "T_売上データ（集計）" AS s
    ON s."施設CODE" = :Sisetu AND s."受付番号" = st."受付番号"
   AND s."集計グループ" = CASE WHEN :Group = 1 THEN 1 ELSE 0 END AND s."削除" = 0
  UNION ALL
  SELECT s."施設CODE", s."受付番号", s."行番号", s."集計グループ", s."通番", s."売上日",
         s."売上CODE", s."数量", s."泊数",
         s."基本金額", s."消費税（内）", s."消費税（外）", s."サービス料（内）",
         s."サービス料（外）", s."売上日"
  FROM "T_売上データ（集計）" AS s
  WHERE s."売上日" BETWEEN :Yymm || '/01' AND :Yymm || '/31'
    AND s."集計グループ" = CASE WHEN :Group = 1 THEN 1 ELSE 0 END
    AND +s."施設CODE" = :Sisetu AND s."削除" = 0
    AND NOT EXISTS (SELECT 1 FROM "T_ヘッダ" AS x
                    WHERE x."施設CODE" = :Sisetu AND x."受付番号" = s."受付番号"
                      AND x."チェックイン" <> ''))
SELECT pk."売上日", pk."集計日", k."部門CODE",
       {{行売上: pk, "T_売上データ（集計）"}} AS "金額",
       pk."受付番号", pk."行番号", pk."通番"
FROM picked AS pk
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = pk."売上CODE"
ORDER BY pk."集計日", pk."受付番号", pk."行番号", pk."売上日", pk."通番";

-- query: Q_売上部門日計表(前日)
-- file: kelvane_p.imp
-- params: Sisetu LONG, Group LONG, Yymm TEXT
-- Counted on the day before the check-out day of the reception (a stay without
-- nights, a sales-only entry, on its check-in day). The stays are found first by their check-in
-- date, then their rows; the rows of a reception without a check-in date on their own date.
WITH stays AS MATERIALIZED (
  SELECT h."受付番号",
         {{アウト前日}} AS "集計日"
  FROM "T_ヘッダ" AS h
  WHERE h."チェックイン" <> '' AND h."チェックイン" <= :Yymm || '/31'
    AND +h."施設CODE" = :Sisetu
    AND {{アウト前日}}
        BETWEEN :Yymm || '/01' AND :Yymm || '/31'),
picked AS MATERIALIZED (
  SELECT s."施設CODE", s."受付番号", s."行番号", s."集計グループ", s."通番", s."売上日",
         s."売上CODE", s."数量", s."泊数",
         s."基本金額", s."消費税（内）", s."消費税（外）", s."サービス料（内）",
         s."サービス料（外）", st."集計日"
  FROM stays AS st
  CROSS JOIN "T_売上データ（集計）" AS s
    ON s."施設CODE" = :Sisetu AND s."受付番号" = st."受付番号"
   AND s."集計グループ" = CASE WHEN :Group = 1 THEN 1 ELSE 0 END AND s."削除" = 0
  UNION ALL
  SELECT s."施設CODE", s."受付番号", s."行番号", s."集計グループ", s."通番", s."売上日",
         s."売上CODE", s."数量", s."泊数",
         s."基本金額", s."消費税（内）", s."消費税（外）", s."サービス料（内）",
         s."サービス料（外）", s."売上日"
  FROM "T_売上データ（集計）" AS s
  WHERE s."売上日" BETWEEN :Yymm || '/01' AND :Yymm || '/31'
    AND s."集計グループ" = CASE WHEN :Group = 1 THEN 1 ELSE 0 END
    AND +s."施設CODE" = :Sisetu AND s."削除" = 0
    AND NOT EXISTS (SELECT 1 FROM "T_ヘッダ" AS x
                    WHERE x."施設CODE" = :Sisetu AND x."受付番号" = s."受付番号"
                      AND x."チェックイン" <> ''))
SELECT pk."売上日", pk."集計日", k."部門CODE",
       {{行売上: pk, "T_売上データ（集計）"}} AS "金額",
       pk."受付番号", pk."行番号", pk."通番"
FROM picked AS pk
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = pk."売上CODE"
ORDER BY pk."集計日", pk."受付番号", pk."行番号", pk."売上日", pk."通番";

-- query: Q_売上部門日計表（人数）
-- file: kelvane_p.imp
-- params: HeyaSisetu LONG, Yymm TEXT
-- The guests of each night of the month: the people of its room-nights (rows still being entered,
-- "??", left out).
SELECT "日付", sum(coalesce("人数１", 0)) AS "人数１", sum(coalesce("人数２", 0)) AS "人数２",
       sum(coalesce("人数３", 0)) AS "人数３", sum(coalesce("人数４", 0)) AS "人数４"
FROM "T_部屋予約"
WHERE "施設CODE" = :HeyaSisetu AND "削除" = 0 AND "受付番号" NOT LIKE '%??'
  AND "日付" BETWEEN :Yymm || '/01' AND :Yymm || '/31'
GROUP BY "日付"
ORDER BY "日付";

-- ---------------------------------------------------------------------------------------------
-- Print rows of both ledgers, in day order: PYMD the day of the month, yokokei the row's total
-- over its amount columns, Ninkei over its people counts.

-- query: QWP_日計表
-- file: kelvane_p.imp
-- updates: WP_日計表
SELECT rowid AS "_rowid_", *, CAST(substr("日付", 9, 2) AS INTEGER) AS "PYMD",
       coalesce("横軸1", 0) + coalesce("横軸2", 0) + coalesce("横軸3", 0) + coalesce("横軸4", 0)
       + coalesce("横軸5", 0) + coalesce("横軸6", 0) + coalesce("横軸7", 0)
       + coalesce("横軸8", 0) AS "yokokei",
       coalesce("人数１", 0) + coalesce("人数２", 0) + coalesce("人数３", 0)
       + coalesce("人数４", 0) AS "Ninkei"
FROM "WP_日計表"
ORDER BY "日付", "id";
