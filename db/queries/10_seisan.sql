-- Stored queries of the front-desk lists (F_Prt_Seisan): the four guest lists and their print
-- rows in kelvane.imp; the settlement detail and the sales summary of a day's check-outs, their
-- work tables and the layouts' sources in kelvane_p.imp. Blocks: see platform/db/Catalog.h.
-- Comments sit inside each block, after its tags.
--
-- Headers are stored under the facility code, room-nights under the facility's index, which need
-- not be the same number: the lists pick headers by facility code (Sisetu) and reach their
-- room-nights by reception number under the facility's index (HeyaSisetu). A check-out day is
-- the check-in plus the nights (a sales-only entry has no nights: its day is its date). Deleted
-- rows and bookings still being entered ("??") are left out.

-- ---------------------------------------------------------------------------------------------
-- Guest lists (kelvane.imp). Each returns one reception's room-nights together, by reception,
-- room and date.

-- query: Q_データ・予約一覧
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd1 TEXT, Dymd2 TEXT, HeyaSisetu LONG
-- The room-nights from Dymd1 to Dymd2 of every stay of the facility that overlaps the period.
SELECT h."受付番号", h."氏名", r."全体泊数", r."何泊目", h."チェックイン", h."泊数",
       m."略称", r."部屋CODE", r."人数１", r."人数２", r."人数３", r."人数４",
       r."備考１", r."備考２", r."ステータス", h."電話番号", h."会社"
FROM "T_ヘッダ" AS h
JOIN "T_部屋予約" AS r
  ON +r."受付番号" = h."受付番号" AND r."施設CODE" = :HeyaSisetu AND r."削除" = 0
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
WHERE h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."区分" = 0
  AND h."チェックイン" <= :Dymd2
  AND r."日付" BETWEEN :Dymd1 AND :Dymd2
ORDER BY h."受付番号", r."部屋CODE", r."日付";

-- query: Q_データ・予約一覧・部屋
-- file: kelvane.imp
-- params: Dymd1 TEXT, Dymd2 TEXT, HeyaSisetu LONG
-- The room-nights from Dymd1 to Dymd2 of the facility as stored, by their date key, in no
-- order of their own: the reservation list reads them, then their headers (Q_データ・予約一覧・ヘッダ)
-- by the reception numbers they name, and the room names (Q_データ・予約一覧・部屋名) apart, and
-- joins and orders them as Q_データ・予約一覧 does once the shared file is let go.
SELECT r."受付番号", r."部屋CODE", r."日付", r."全体泊数", r."何泊目", r."人数１", r."人数２",
       r."人数３", r."人数４", r."備考１", r."備考２", r."ステータス"
FROM "T_部屋予約" AS r
WHERE r."施設CODE" = :HeyaSisetu AND r."削除" = 0 AND r."日付" BETWEEN :Dymd1 AND :Dymd2;

-- query: Q_データ・予約一覧・ヘッダ
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd2 TEXT, Stays TEXT
-- The headers of the stays Q_データ・予約一覧 lists, one per reception: Stays is the reception
-- numbers of the period's room-nights (Q_データ・予約一覧・部屋, read first in the same scope) as
-- a JSON array of texts, so the nights are not searched again.
SELECT h."受付番号", h."氏名", h."チェックイン", h."泊数", h."電話番号", h."会社"
FROM "T_ヘッダ" AS h
WHERE h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."区分" = 0
  AND h."チェックイン" <= :Dymd2
  AND h."受付番号" IN (SELECT value FROM json_each(:Stays));

-- query: Q_データ・予約一覧・部屋名
-- file: kelvane.imp
-- params: HeyaSisetu LONG
-- The short name of every room of the facility, by room code.
SELECT m."部屋CODE", m."略称" FROM "M_部屋マスタ" AS m WHERE m."施設CODE" = :HeyaSisetu;

-- query: Q_データ・当日滞在者
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd TEXT, HeyaSisetu LONG
-- The guests in house on the night of Dymd: the room-nights of that date.
SELECT h."受付番号", h."氏名", r."全体泊数", r."何泊目", h."チェックイン", h."泊数",
       m."略称", r."部屋CODE", r."人数１", r."人数２", r."人数３", r."人数４",
       r."備考１", r."備考２", r."ステータス", h."電話番号", h."会社"
FROM "T_部屋予約" AS r
JOIN "T_ヘッダ" AS h ON h."受付番号" = r."受付番号"
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
WHERE r."施設CODE" = :HeyaSisetu AND r."日付" = :Dymd AND r."削除" = 0
  AND h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."区分" = 0
ORDER BY h."受付番号", r."部屋CODE", r."日付";

-- query: Q_データ・チェックイン一覧
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd TEXT, HeyaSisetu LONG
-- The stays checking in on Dymd: their room-nights of that date.
SELECT h."受付番号", h."氏名", r."全体泊数", r."何泊目", h."チェックイン", h."泊数",
       m."略称", r."部屋CODE", r."人数１", r."人数２", r."人数３", r."人数４",
       r."備考１", r."備考２", r."ステータス", h."電話番号", h."会社"
FROM "T_ヘッダ" AS h
JOIN "T_部屋予約" AS r ON r."受付番号" = h."受付番号" AND r."施設CODE" = :HeyaSisetu
  AND r."日付" = :Dymd AND r."削除" = 0
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
WHERE h."施設CODE" = :Sisetu AND h."チェックイン" = :Dymd AND h."削除" = 0 AND h."区分" = 0
ORDER BY h."受付番号", r."部屋CODE", r."日付";

-- query: Q_データ・チェックアウト一覧
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd TEXT, HeyaSisetu LONG
-- The stays checking out on Dymd (check-in plus nights): their room-nights of the last night.
SELECT h."受付番号", h."氏名", r."全体泊数", r."何泊目", h."チェックイン", h."泊数",
       m."略称", r."部屋CODE", r."人数１", r."人数２", r."人数３", r."人数４",
       r."備考１", r."備考２", r."ステータス", h."電話番号", h."会社"
FROM "T_ヘッダ" AS h
JOIN "T_部屋予約" AS r ON r."受付番号" = h."受付番号" AND r."施設CODE" = :HeyaSisetu
  AND r."削除" = 0 AND r."日付" = replace(date(replace(:Dymd, '/', '-'), '-1 days'), '-', '/')
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
WHERE h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."区分" = 0 AND h."チェックイン" < :Dymd
  AND replace(date(replace(h."チェックイン", '/', '-'), '+' || h."泊数" || ' days'), '-', '/')
      = :Dymd
ORDER BY h."受付番号", r."部屋CODE", r."日付";

-- query: QWP_滞在者一覧
-- file: kelvane.imp
-- updates: WP_滞在者一覧
-- The print rows of the guest lists in the order written, with the check-out date and the
-- nights the layout shows (only the first row of a reception has a check-in, so only it has them).
SELECT rowid AS "_rowid_", *,
       CASE WHEN coalesce("チェックイン", '') = '' THEN NULL
            ELSE replace(date(replace("チェックイン", '/', '-'),
                              '+' || coalesce("泊数", 0) || ' days'), '-', '/') END AS "OUT",
       CASE WHEN coalesce("チェックイン", '') = '' THEN NULL ELSE "泊数" END AS "HAKU"
FROM "WP_滞在者一覧" ORDER BY "id";

-- query: Q_データ・滞在者一覧_表示行
-- file: kelvane.imp
-- params: Skip LONG, Rows LONG
-- Rows of the guest lists' work table in the order written: at most Rows of them after the first
-- Skip. The window's grid reads the rows it shows from here.
SELECT "受付番号", "氏名", "チェックイン", "売上金額", "部屋CODE", "人数１", "人数２", "人数３",
       "人数４", "備考１", "備考２", "何泊目", "全体泊数", "泊数"
FROM "WP_滞在者一覧" ORDER BY "id" LIMIT :Rows OFFSET :Skip;

-- ---------------------------------------------------------------------------------------------
-- Reception totals (kelvane_p.imp)

-- query: Q_精算・予約一覧_売上金額
-- file: kelvane_p.imp
-- params: Sisetu LONG, Stays TEXT
-- The normal lines of the receptions in Stays (the reception numbers of the reservation list's
-- room-nights as a JSON array of texts, as Q_データ・予約一覧・ヘッダ takes them), in one read: by
-- reception, and within a reception as Q_精算・当日滞在者_売上金額 returns them. A few of these
-- receptions the list leaves out (by their headers); their totals go unused.
SELECT s."受付番号", s."基本金額", s."サービス料（内）", s."サービス料（外）", s."消費税（内）",
       s."消費税（外）", s."数量" * s."泊数" AS "SURYO"
FROM "T_売上データ（通常）" AS s
WHERE s."施設CODE" = :Sisetu AND s."削除" = 0
  AND s."受付番号" IN (SELECT value FROM json_each(:Stays))
ORDER BY s."受付番号", s."行番号", s.rowid;

-- ---------------------------------------------------------------------------------------------
-- Settlement detail (kelvane_p.imp)

-- query: Q_精算・精算明細表（１ヘッダ抽出）
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT, HeyaSisetu LONG
-- The receptions of the facility checking out on Dymd, sales-only entries of that date included,
-- each with its first room (first night first, then the lowest room code; null without one).
-- HeyaSisetu is the key the room-night rows are kept under (the facility's index).
SELECT h."受付番号", h."区分", h."チェックイン", h."泊数", h."人数１", h."人数２", h."人数３",
       h."人数４", h."氏名", h."会社", r."部屋CODE", m."略称"
FROM "T_ヘッダ" AS h
LEFT JOIN "T_部屋予約" AS r ON r.rowid = (
    SELECT f.rowid FROM "T_部屋予約" AS f
    WHERE f."受付番号" = h."受付番号" AND +f."施設CODE" = :HeyaSisetu AND f."削除" = 0
    ORDER BY f."日付", f."部屋CODE" LIMIT 1)
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."チェックイン" <= :Dymd
  AND replace(date(replace(h."チェックイン", '/', '-'), '+' || coalesce(h."泊数", 0) || ' days'),
              '-', '/') = :Dymd
ORDER BY h."受付番号";

-- query: Q_精算・精算明細表（１ヘッダ抽出）部屋
-- file: kelvane_p.imp
-- params: HeyaSisetu LONG, Uke TEXT
-- The rooms of one reception, first night first, then the lowest room code: the first row is the
-- room the settlement detail lists the reception under. HeyaSisetu is the key the room-night rows
-- are kept under (the facility's index). The detail itself reads the first room of every
-- reception of the day in Q_精算・精算明細表（１ヘッダ抽出）.
SELECT r."部屋CODE", m."略称"
FROM "T_部屋予約" AS r
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
WHERE r."受付番号" = :Uke AND +r."施設CODE" = :HeyaSisetu AND r."削除" = 0
ORDER BY r."日付", r."部屋CODE";

-- query: Q_精算・精算明細表（２入金）
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The payment lines of the receptions checking out on Dymd, with the payment department of each
-- line's payment kind: a reception's lines together, by reception.
SELECT h."受付番号", p."数量", p."単価", n."入金部門CODE"
FROM "T_ヘッダ" AS h
JOIN "T_請求明細データ（入金）" AS p
  ON p."施設CODE" = :Sisetu AND p."受付番号" = h."受付番号" AND p."削除" = 0
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."チェックイン" <= :Dymd
  AND replace(date(replace(h."チェックイン", '/', '-'), '+' || coalesce(h."泊数", 0) || ' days'),
              '-', '/') = :Dymd
ORDER BY h."受付番号", p."行番号";

-- query: Q_精算・精算明細表（売上金額）
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The normal lines of the receptions checking out on Dymd: by reception, and within a reception
-- as Q_精算・当日滞在者_売上金額 returns them.
SELECT h."受付番号", s."基本金額", s."サービス料（内）", s."サービス料（外）", s."消費税（内）",
       s."消費税（外）", s."数量" * s."泊数" AS "SURYO"
FROM "T_ヘッダ" AS h
JOIN "T_売上データ（通常）" AS s
  ON s."施設CODE" = :Sisetu AND s."受付番号" = h."受付番号" AND s."削除" = 0
WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."チェックイン" <= :Dymd
  AND replace(date(replace(h."チェックイン", '/', '-'), '+' || coalesce(h."泊数", 0) || ' days'),
              '-', '/') = :Dymd
ORDER BY h."受付番号", s."行番号", s.rowid;

-- query: Q_精算・精算明細表（集計値）
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The lines as sold (group 0) in the summary view of the receptions checking out on Dymd, by
-- reception, line, date and serial: each reception's check total beside the sales amount of the
-- normal view. A lodging line has a row per night there, each carrying the line's nights: the
-- build spreads 数量泊数 (quantity times nights) over the line's rows, so the two totals agree
-- while the views do.
SELECT h."受付番号", s."行番号", s."基本金額", s."サービス料（内）", s."サービス料（外）",
       s."消費税（内）", s."消費税（外）", s."数量" * s."泊数" AS "数量泊数"
FROM "T_ヘッダ" AS h
JOIN "T_売上データ（集計）" AS s
  ON s."施設CODE" = :Sisetu AND s."受付番号" = h."受付番号" AND s."集計グループ" = 0
  AND s."削除" = 0
WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."チェックイン" <= :Dymd
  AND replace(date(replace(h."チェックイン", '/', '-'), '+' || coalesce(h."泊数", 0) || ' days'),
              '-', '/') = :Dymd
ORDER BY h."受付番号", s."行番号", s."売上日", s."通番";

-- query: Q_精算・当日滞在者_集計値
-- file: kelvane_p.imp
-- params: Sisetu LONG, Ukeban TEXT
-- One reception's lines as sold (group 0) in the summary view, the check total beside the sales
-- amount of the normal view (Q_精算・当日滞在者_売上金額). A lodging line has a row per night
-- there, each carrying the line's nights: SURYO spreads quantity times nights over the line's
-- rows, as the settlement detail's set-based read (Q_精算・精算明細表（集計値）) does, so the
-- totals of the two agree row for row.
SELECT "基本金額", "サービス料（内）", "サービス料（外）", "消費税（内）", "消費税（外）",
       CASE WHEN ("数量" * "泊数") % count(*) OVER line = 0
            THEN ("数量" * "泊数") / count(*) OVER line
            ELSE CAST("数量" * "泊数" AS REAL) / count(*) OVER line END AS "SURYO"
FROM "T_売上データ（集計）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban AND "集計グループ" = 0 AND "削除" = 0
WINDOW line AS (PARTITION BY "行番号")
ORDER BY "行番号", "売上日", "通番";

-- query: QWP_精算明細表
-- file: kelvane_p.imp
-- updates: WP_精算明細表
SELECT rowid AS "_rowid_", * FROM "WP_精算明細表" ORDER BY "id";

-- query: Q_精算・精算明細表（３最終）部屋順
-- file: kelvane_p.imp
-- The settlement lines in room order, with the people as one number and the check-out date.
SELECT "CODE", "受付番号", "氏名", "泊数", "チェックイン",
       replace(date(replace("チェックイン", '/', '-'), '+' || coalesce("泊数", 0) || ' days'),
               '-', '/') AS "OUT",
       "部屋CODE", "略称",
       coalesce("人数１", 0) + coalesce("人数２", 0) + coalesce("人数３", 0)
         + coalesce("人数４", 0) AS "人数",
       "売上金額", "入金1", "入金2", "入金3", "入金4", "入金5", "入金6", "入金7", "入金8",
       "入金9", "入金10", "集計値"
FROM "WP_精算明細表"
ORDER BY "部屋CODE", "受付番号", "id";

-- ---------------------------------------------------------------------------------------------
-- Sales summary of check-outs (kelvane_p.imp)

-- query: Q_精算・売上集計表（１売上）
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The sales lines (normal view) of the receptions checking out on Dymd, each with the item
-- category of its sales item; SURYO is quantity times nights. Unsorted: the summary only adds
-- them up by category.
SELECT k."項目区分CODE", c."項目区分名称", s."数量" * s."泊数" AS "SURYO",
       s."基本金額", s."消費税（内）" AS "消費税(内)", s."サービス料（内）",
       s."消費税（外）" AS "消費税(外)", s."サービス料（外）"
FROM "T_ヘッダ" AS h
JOIN "T_売上データ（通常）" AS s
  ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号" AND s."削除" = 0
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE"
LEFT JOIN "M_項目区分" AS c ON c."項目区分CODE" = k."項目区分CODE"
WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."チェックイン" <= :Dymd
  AND replace(date(replace(h."チェックイン", '/', '-'), '+' || coalesce(h."泊数", 0) || ' days'),
              '-', '/') = :Dymd;

-- query: Q_精算・売上集計表（３入金）
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The payment lines of the receptions checking out on Dymd, each with its payment department.
-- Unsorted: the summary only adds them up by department.
SELECT n."入金部門CODE", b."入金部門名称", p."数量", p."単価"
FROM "T_ヘッダ" AS h
JOIN "T_請求明細データ（入金）" AS p
  ON p."施設CODE" = h."施設CODE" AND p."受付番号" = h."受付番号" AND p."削除" = 0
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
LEFT JOIN "M_入金部門" AS b ON b."入金部門CODE" = n."入金部門CODE"
WHERE +h."施設CODE" = :Sisetu AND h."削除" = 0 AND h."チェックイン" <= :Dymd
  AND replace(date(replace(h."チェックイン", '/', '-'), '+' || coalesce(h."泊数", 0) || ' days'),
              '-', '/') = :Dymd;

-- query: QWP_売上集計表
-- file: kelvane_p.imp
-- updates: WP_売上集計表
SELECT rowid AS "_rowid_", * FROM "WP_売上集計表" ORDER BY "id";

-- query: Q_精算・売上集計表（２更新）
-- file: kelvane_p.imp
-- params: prm1 LONG, prm2 LONG
-- updates: WP_売上集計表
-- The work row of one group and code (one at most: the key is unique).
SELECT rowid AS "_rowid_", * FROM "WP_売上集計表" WHERE "CODE1" = :prm1 AND "CODE2" = :prm2;

-- query: Q_精算・売上集計表（４最終）
-- file: kelvane_p.imp
-- The work rows of the sales summary: the sales group, then the payment group, each by code.
SELECT "名称１", "名称２", "金額", "CODE1" AS "code1", "CODE2", "基本金額", "消費税（内）",
       "サービス料（内）", "消費税（外）", "サービス料（外）"
FROM "WP_売上集計表" ORDER BY "CODE1", "CODE2";

-- query: Q_精算・売上集計表（４最終）P1
-- file: kelvane_p.imp
-- The printed sales lines.
SELECT "CODE1", "名称１", "名称２", "金額x", "基本金額x", "消費税（内）x", "サービス料（内）x",
       "消費税（外）x", "サービス料（外）x", "消費税x"
FROM "WP_売上集計表" WHERE "CODE1" = 0 ORDER BY "CODE2";

-- query: Q_精算・売上集計表（４最終）P2
-- file: kelvane_p.imp
-- The printed payment lines.
SELECT "名称１", "名称２", "金額x"
FROM "WP_売上集計表" WHERE "CODE1" = 1 ORDER BY "CODE2";
