-- Stored queries of the daily reports (F_Prt_Nitiji), all in kelvane_p.imp: the sources of the
-- business report, sales detail and payment detail, the business report's work table, and the
-- print rows that every daily report layout reads. Blocks: see platform/db/Catalog.h.
--
-- Group 1 ("分散集計") reads the summary lines with the parts of a package distributed, group 0
-- the lines as sold. A lodging line has a row per night in the summary view, each carrying the
-- line's nights; a package part has a row per night with nights 1; any other line has one row
-- carrying its nights. So a row that has a sibling of the same line and group on another date
-- stands for its quantity, a row alone for its quantity times its nights (SURYO): a day counts
-- its own share. A stay checks out on check-in + nights (a sales-only entry, 0 nights, on its
-- check-in day); the day before check-out is one day less.

-- ---------------------------------------------------------------------------------------------
-- Business report sources

-- query: Q_日次・営業報告（売上）
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT, Group LONG
-- The sales of the day Dymd, each with its sales item, department and item class.
SELECT s."売上CODE", k."部門CODE" AS "BCODE", b."部門名称" AS "BNAME",
       k."項目区分CODE", c."項目区分名称", k."名称" AS "UNAME",
       s."数量" * CASE WHEN EXISTS (
           SELECT 1 FROM "T_売上データ（集計）" AS o
           WHERE o."施設CODE" = s."施設CODE" AND o."受付番号" = s."受付番号"
             AND o."行番号" = s."行番号" AND o."集計グループ" = s."集計グループ"
             AND o."売上日" <> s."売上日" AND o."削除" = 0)
         THEN 1 ELSE s."泊数" END AS "SURYO",
       s."基本金額", s."消費税（内）" AS "消費税(内)", s."サービス料（内）",
       s."消費税（外）" AS "消費税(外)", s."サービス料（外）"
FROM "T_売上データ（集計）" AS s
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
LEFT JOIN "M_項目区分" AS c ON c."項目区分CODE" = k."項目区分CODE"
WHERE +s."施設CODE" = :Sisetu AND s."売上日" = :Dymd AND s."削除" = 0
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
WHERE +p."施設CODE" = :Sisetu AND p."入金日" = :Dymd AND p."削除" = 0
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
-- Report header and report rows of the invoice detail and the sales by reception list

-- query: Q_帳票ヘッダ
-- file: kelvane_p.imp
-- updates: W_帳票ヘッダ
SELECT rowid AS "_rowid_", * FROM "W_帳票ヘッダ" ORDER BY "id";

-- query: Q_帳票データ
-- file: kelvane_p.imp
-- updates: W_帳票データ
SELECT rowid AS "_rowid_", * FROM "W_帳票データ" ORDER BY "id";

-- ---------------------------------------------------------------------------------------------
-- Invoice detail sources: the sales and payment lines of each reception that fall on Dymd by
-- the date basis (the sales or payment date, the check-out day, the day before check-out), each
-- with its reception's guest, stay and people.

-- query: Q_日次・請求明細(売上日)
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The sales lines as sold (group 0) of the day Dymd.
SELECT h."受付番号", h."氏名", h."顧客KEY", h."チェックイン", h."泊数",
       replace(date(replace(h."チェックイン", '/', '-'), coalesce(h."泊数", 0) || ' days'),
               '-', '/') AS "チェックアウト",
       h."人数１", h."人数２", h."人数３", h."人数４",
       s."売上CODE" AS "CODE", k."名称",
       s."数量" * CASE WHEN EXISTS (
           SELECT 1 FROM "T_売上データ（集計）" AS o
           WHERE o."施設CODE" = s."施設CODE" AND o."受付番号" = s."受付番号"
             AND o."行番号" = s."行番号" AND o."集計グループ" = s."集計グループ"
             AND o."売上日" <> s."売上日" AND o."削除" = 0)
         THEN 1 ELSE s."泊数" END AS "SURYO",
       s."基本金額", s."消費税（内）" AS "消費税(内)", s."サービス料（内）",
       s."消費税（外）" AS "消費税(外)", s."サービス料（外）"
FROM "T_売上データ（集計）" AS s
JOIN "T_ヘッダ" AS h
  ON h."施設CODE" = s."施設CODE" AND h."受付番号" = s."受付番号" AND h."削除" = 0
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE"
WHERE +s."施設CODE" = :Sisetu AND s."売上日" = :Dymd AND s."削除" = 0 AND s."集計グループ" = 0
ORDER BY s."受付番号", s."行番号", s."通番";

-- query: Q_日次・請求明細(アウト日)
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The sales lines (normal view) of the stays whose check-out day is Dymd; SURYO is quantity times
-- nights.
SELECT h."受付番号", h."氏名", h."顧客KEY", h."チェックイン", h."泊数",
       replace(date(replace(h."チェックイン", '/', '-'), coalesce(h."泊数", 0) || ' days'),
               '-', '/') AS "チェックアウト",
       h."人数１", h."人数２", h."人数３", h."人数４",
       s."売上CODE" AS "CODE", k."名称", s."数量" * s."泊数" AS "SURYO",
       s."基本金額", s."消費税（内）" AS "消費税(内)", s."サービス料（内）",
       s."消費税（外）" AS "消費税(外)", s."サービス料（外）"
FROM "T_ヘッダ" AS h
JOIN "T_売上データ（通常）" AS s
  ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号" AND s."削除" = 0
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE"
WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."チェックイン" <= :Dymd
  AND replace(date(replace(h."チェックイン", '/', '-'), coalesce(h."泊数", 0) || ' days'),
              '-', '/') = :Dymd
ORDER BY h."受付番号", s."行番号";

-- query: Q_日次・請求明細(アウト前日)
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The sales lines (normal view) of the stays whose day before check-out is Dymd; SURYO is
-- quantity times nights. A stay of whole nights, one or more, checks out the day after Dymd (its
-- last night), a day worked out once instead of per line; any other stay as its nights say.
SELECT h."受付番号", h."氏名", h."顧客KEY", h."チェックイン", h."泊数",
       CASE WHEN typeof(h."泊数") = 'integer' AND h."泊数" >= 1
            THEN replace(date(replace(:Dymd, '/', '-'), '+1 days'), '-', '/')
            ELSE replace(date(replace(h."チェックイン", '/', '-'), coalesce(h."泊数", 0) || ' days'),
                         '-', '/') END AS "チェックアウト",
       h."人数１", h."人数２", h."人数３", h."人数４",
       s."売上CODE" AS "CODE", k."名称", s."数量" * s."泊数" AS "SURYO",
       s."基本金額", s."消費税（内）" AS "消費税(内)", s."サービス料（内）",
       s."消費税（外）" AS "消費税(外)", s."サービス料（外）"
FROM "T_ヘッダ" AS h
JOIN "T_売上データ（通常）" AS s
  ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号" AND s."削除" = 0
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE"
WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0
  AND h."チェックイン" <= replace(date(replace(:Dymd, '/', '-'), '+1 days'), '-', '/')
  AND {{アウト前日}} = :Dymd
ORDER BY h."受付番号", s."行番号";

-- query: Q_日次・精算明細（入金当日）
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The payment lines received on Dymd.
SELECT h."受付番号", h."氏名", h."顧客KEY", h."チェックイン", h."泊数",
       replace(date(replace(h."チェックイン", '/', '-'), coalesce(h."泊数", 0) || ' days'),
               '-', '/') AS "チェックアウト",
       h."人数１", h."人数２", h."人数３", h."人数４",
       n."入金名称" AS "名称", p."入金CODE", n."入金名称", p."数量", p."単価"
FROM "T_請求明細データ（入金）" AS p
JOIN "T_ヘッダ" AS h
  ON h."施設CODE" = p."施設CODE" AND h."受付番号" = p."受付番号" AND h."削除" = 0
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
WHERE +p."施設CODE" = :Sisetu AND p."入金日" = :Dymd AND p."削除" = 0
ORDER BY p."受付番号", p."行番号";

-- query: Q_日次・精算明細（入金アウト日）
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The payment lines of the stays whose check-out day is Dymd.
SELECT h."受付番号", h."氏名", h."顧客KEY", h."チェックイン", h."泊数",
       replace(date(replace(h."チェックイン", '/', '-'), coalesce(h."泊数", 0) || ' days'),
               '-', '/') AS "チェックアウト",
       h."人数１", h."人数２", h."人数３", h."人数４",
       n."入金名称" AS "名称", p."入金CODE", n."入金名称", p."数量", p."単価"
FROM "T_ヘッダ" AS h
JOIN "T_請求明細データ（入金）" AS p
  ON p."施設CODE" = h."施設CODE" AND p."受付番号" = h."受付番号" AND p."削除" = 0
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."チェックイン" <= :Dymd
  AND replace(date(replace(h."チェックイン", '/', '-'), coalesce(h."泊数", 0) || ' days'),
              '-', '/') = :Dymd
ORDER BY h."受付番号", p."行番号";

-- query: Q_日次・精算明細（入金アウト前日）
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The payment lines of the stays whose day before check-out is Dymd; the check-out day as the
-- sales lines' query gives it.
SELECT h."受付番号", h."氏名", h."顧客KEY", h."チェックイン", h."泊数",
       CASE WHEN typeof(h."泊数") = 'integer' AND h."泊数" >= 1
            THEN replace(date(replace(:Dymd, '/', '-'), '+1 days'), '-', '/')
            ELSE replace(date(replace(h."チェックイン", '/', '-'), coalesce(h."泊数", 0) || ' days'),
                         '-', '/') END AS "チェックアウト",
       h."人数１", h."人数２", h."人数３", h."人数４",
       n."入金名称" AS "名称", p."入金CODE", n."入金名称", p."数量", p."単価"
FROM "T_ヘッダ" AS h
JOIN "T_請求明細データ（入金）" AS p
  ON p."施設CODE" = h."施設CODE" AND p."受付番号" = h."受付番号" AND p."削除" = 0
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0
  AND h."チェックイン" <= replace(date(replace(:Dymd, '/', '-'), '+1 days'), '-', '/')
  AND {{アウト前日}} = :Dymd
ORDER BY h."受付番号", p."行番号";

-- query: Q_日次・精算明細
-- file: kelvane_p.imp
-- The report rows of the invoice detail, one reception's rows together: its sales rows, then its
-- payment rows, as they were numbered.
SELECT "テキスト０" AS "受付番号", "テキスト２" AS "氏名", "テキスト４" AS "泊数",
       "テキスト３" AS "イン", "テキスト８" AS "アウト", "テキスト７" AS "人数",
       "テキスト５" AS "種類",
       CASE WHEN "テキスト５" = '0' THEN "テキスト６" END AS "売上科目",
       "データ１" AS "売上", "テキスト１" AS "売上T",
       "テキスト９" AS "入金科目", "データ２" AS "入金", "テキスト１０" AS "入金T", "行"
FROM "W_帳票データ"
ORDER BY "テキスト０", "行";

-- ---------------------------------------------------------------------------------------------
-- Sales by reception

-- query: Q_日次・受付別売上一覧
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT, Group LONG
-- The sales lines of the day Dymd (group 1 with packages split), one reception's lines together,
-- each with its guest, item and department; 金額 is the unit price times SURYO, the service
-- charges under half-width names. A line sold on other days too counts once on this day, else
-- once per night: the day's lines are gathered first with that factor, so the probe of the
-- other days runs once per line for both SURYO and 金額.
WITH d AS MATERIALIZED (
  SELECT s."施設CODE", s."受付番号", s."行番号", s."通番", s."売上CODE", s."数量", s."単価",
         s."基本金額", s."消費税（内）", s."サービス料（内）", s."消費税（外）",
         s."サービス料（外）", s."売上日",
         CASE WHEN EXISTS (
             SELECT 1 FROM "T_売上データ（集計）" AS o
             WHERE o."施設CODE" = s."施設CODE" AND o."受付番号" = s."受付番号"
               AND o."行番号" = s."行番号" AND o."集計グループ" = s."集計グループ"
               AND o."売上日" <> s."売上日" AND o."削除" = 0)
           THEN 1 ELSE s."泊数" END AS "倍率"
  FROM "T_売上データ（集計）" AS s
  WHERE +s."施設CODE" = :Sisetu AND s."売上日" = :Dymd AND s."削除" = 0
    AND s."集計グループ" = CASE WHEN :Group = 1 THEN 1 ELSE 0 END)
SELECT d."受付番号", h."氏名", d."売上CODE" AS "CODE", k."名称", b."部門名称",
       d."数量" * d."倍率" AS "SURYO", d."単価", d."単価" * d."数量" * d."倍率" AS "金額",
       d."基本金額", d."消費税（内）" AS "消費税(内)", d."サービス料（内）" AS "サービス料(内)",
       d."消費税（外）" AS "消費税(外)", d."サービス料（外）" AS "サービス料(外)", d."売上日"
FROM d
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = d."施設CODE" AND h."受付番号" = d."受付番号"
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = d."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
ORDER BY d."受付番号", d."行番号", d."通番";

-- ---------------------------------------------------------------------------------------------
-- Print rows of every daily report layout (and the monthly summaries)

-- query: QWP_汎用集計
-- file: kelvane_p.imp
-- updates: WP_汎用集計
-- In insertion order, which the layouts' group breaks rely on; the sales date also as DYMD2.
SELECT rowid AS "_rowid_", *, "DYMD" AS "DYMD2" FROM "WP_汎用集計" ORDER BY "id";
