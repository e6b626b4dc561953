-- Stored queries of the sales store and the sales and payment windows: the three sales views
-- (normal, summary, billed) of the shared file, their work tables in kelvane.imp, the package
-- sets, the payment lines and the day list of sales-only entries. Blocks: see
-- platform/db/Catalog.h. A note on a query goes after its tag lines.
--
-- The work tables hold the one reception the reservation or invoice window has open, so the
-- queries over a whole work table take no key. Every query over lines returns them in ascending
-- "行番号" (renumbering and the grids take row order as line order); within a line the rows come
-- in group, night and insertion order.

-- ---------------------------------------------------------------------------------------------
-- Stored views

-- query: Q_売上データ（通常）
-- file: kelvane.imp
-- updates: T_売上データ（通常）
-- Target of the append; no existing row is read.
SELECT rowid AS "_rowid_", * FROM "T_売上データ（通常）" WHERE 0;

-- query: Q_売上データ（集計）
-- file: kelvane.imp
-- updates: T_売上データ（集計）
SELECT rowid AS "_rowid_", * FROM "T_売上データ（集計）" WHERE 0;

-- query: Q_売上データ（請求）
-- file: kelvane.imp
-- updates: T_売上データ（請求）
SELECT rowid AS "_rowid_", * FROM "T_売上データ（請求）" WHERE 0;

-- query: Q_売上データ（通常）＿受付番号から抽出
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- updates: T_売上データ（通常）
SELECT rowid AS "_rowid_", * FROM "T_売上データ（通常）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban
ORDER BY "行番号", rowid;

-- query: Q_売上データ（集計）＿受付番号から抽出
-- file: kelvane.imp
-- params: Sisetu LONG, Uke TEXT
-- updates: T_売上データ（集計）
SELECT rowid AS "_rowid_", * FROM "T_売上データ（集計）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Uke
ORDER BY "行番号", "集計グループ", "売上日", "通番", rowid;

-- query: Q_売上データ（請求）＿受付番号から抽出
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- updates: T_売上データ（請求）
-- The same order as the billed work table, so a load gives the rows the codes they were
-- registered with.
SELECT rowid AS "_rowid_", * FROM "T_売上データ（請求）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban
ORDER BY "行番号", "集計グループ", "売上日", rowid;

-- ---------------------------------------------------------------------------------------------
-- Work tables of the open reception

-- query: QW_売上データ（通常）
-- file: kelvane.imp
-- updates: W_売上データ（通常）
SELECT rowid AS "_rowid_", * FROM "W_売上データ（通常）"
ORDER BY "行番号", rowid;

-- query: QW_売上データ（集計）
-- file: kelvane.imp
-- updates: W_売上データ（集計）
SELECT rowid AS "_rowid_", * FROM "W_売上データ（集計）"
ORDER BY "行番号", "集計グループ", "売上日", "通番", rowid;

-- query: QW_売上データ（請求）
-- file: kelvane.imp
-- updates: W_売上データ（請求）
SELECT rowid AS "_rowid_", * FROM "W_売上データ（請求）"
ORDER BY "行番号", "集計グループ", "売上日", rowid;

-- query: QW_売上データ（通常）・GET
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT, gyo LONG
-- updates: W_売上データ（通常）
-- One line with its item's master data; the amounts under half-width names.
SELECT w.rowid AS "_rowid_", w."削除", w."売上CODE", k."名称", k."部門CODE", b."部門名称",
       k."消費税区分", z."消費税名称", k."サービス区分", s."サービス名称", k."サービス率",
       w."数量", w."人数", w."泊数", w."単価", w."金額", w."基本金額",
       w."サービス料（内）" AS "サービス料(内)", w."サービス料（外）" AS "サービス料(外)",
       w."消費税（内）" AS "消費税(内)", w."消費税（外）" AS "消費税(外)",
       w."売上日", b."宿泊部門", b."数量固定", w."部屋表記", k."ルームチャージ"
FROM "W_売上データ（通常）" AS w
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = w."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
LEFT JOIN "D_消費税区分" AS z ON z."CODE" = k."消費税区分"
LEFT JOIN "D_サービス区分" AS s ON s."CODE" = k."サービス区分"
WHERE w."施設CODE" = :Sisetu AND w."受付番号" = :Ukeban AND w."行番号" = :gyo
ORDER BY w.rowid;

-- query: Q_売上データ（通常）_FILL
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- The stored normal lines of a reception as QW_売上データ（通常）_FILL gives them once the work
-- table holds their copy (Q_売上データ（通常）＿受付番号から抽出, same order): what the opening
-- builds the billed rows from while it writes the copy on a connection of its own.
SELECT w."施設CODE", w."受付番号", w."行番号", w."削除", w."売上CODE", w."数量", w."単価",
       w."金額", w."基本金額", w."サービス料（内）", w."サービス料（外）", w."消費税（内）",
       w."消費税（外）", w."人数", w."部屋表記", w."泊数", w."売上日" AS "DYMD",
       w."泊数" AS "HAKU", b."宿泊部門", k."名称"
FROM "T_売上データ（通常）" AS w
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = w."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
WHERE w."施設CODE" = :Sisetu AND w."受付番号" = :Ukeban
ORDER BY w."行番号", w.rowid;

-- query: QW_売上データ（通常）・更新
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT, gyo LONG
-- updates: W_売上データ（通常）
SELECT rowid AS "_rowid_", * FROM "W_売上データ（通常）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban AND "行番号" = :gyo
ORDER BY rowid;

-- query: QW_売上データ（通常）・Spread
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- The lines of the reservation window's sales grid, with their item names.
SELECT w."売上CODE", k."名称", w."数量", w."泊数", w."単価", w."金額", w."基本金額",
       w."消費税（内）" AS "消費税(内)", w."消費税（外）" AS "消費税(外)",
       w."サービス料（内）" AS "サービス料(内)", w."サービス料（外）" AS "サービス料(外)",
       w."売上日", w."行番号"
FROM "W_売上データ（通常）" AS w
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = w."売上CODE"
WHERE w."施設CODE" = :Sisetu AND w."受付番号" = :Ukeban
ORDER BY w."行番号", w.rowid;

-- query: QW_売上データ（通常）_FILL
-- file: kelvane.imp
-- The normal lines with what building their billed rows needs: DYMD is the sales date, HAKU
-- the nights, so the filled rows equal those the sales-line window writes for the same line.
SELECT w."施設CODE", w."受付番号", w."行番号", w."削除", w."売上CODE", w."数量", w."単価",
       w."金額", w."基本金額", w."サービス料（内）", w."サービス料（外）", w."消費税（内）",
       w."消費税（外）", w."人数", w."部屋表記", w."泊数", w."売上日" AS "DYMD",
       w."泊数" AS "HAKU", b."宿泊部門", k."名称"
FROM "W_売上データ（通常）" AS w
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = w."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
ORDER BY w."行番号", w.rowid;

-- query: QW_売上データ（集計）・更新
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT, gyo LONG
-- updates: W_売上データ（集計）
SELECT rowid AS "_rowid_", * FROM "W_売上データ（集計）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban AND "行番号" = :gyo
ORDER BY "集計グループ", "売上日", "通番", rowid;

-- query: QW_売上データ（集計）・既存の分散基準単価を抽出
-- file: kelvane.imp
-- params: Group SHORT, gyo SHORT, Code LONG, Tuban SHORT
-- The base price a package part had when its line was last registered. The part's position in
-- the set (its "通番") tells apart two parts of one item; the first night's row comes first.
SELECT "単価" FROM "W_売上データ（集計）"
WHERE "集計グループ" = :Group AND "行番号" = :gyo AND "売上CODE" = :Code AND "通番" = :Tuban
ORDER BY "売上日", rowid;

-- query: QW_売上データ（請求）・更新
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT, gyo LONG, Group SHORT
-- updates: W_売上データ（請求）
SELECT rowid AS "_rowid_", * FROM "W_売上データ（請求）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban AND "行番号" = :gyo
  AND "集計グループ" = :Group
ORDER BY "売上日", rowid;

-- query: QW_売上データ（請求）_枝番とグループから抽出
-- file: kelvane.imp
-- params: Group SHORT, edaban SHORT
-- The billed rows of one invoice split for the invoice window's grids.
SELECT w."売上CODE", k."名称", w."数量", w."泊数", w."金額", w."売上日", w."行番号",
       w."識別コード", w."部屋表記", w."基本金額",
       w."サービス料（内）" AS "サービス料(内)", w."サービス料（外）" AS "サービス料(外)",
       w."消費税（内）" AS "消費税(内)", w."消費税（外）" AS "消費税(外)"
FROM "W_売上データ（請求）" AS w
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = w."売上CODE"
WHERE w."集計グループ" = :Group AND w."請求書枝番" = :edaban
ORDER BY w."行番号", w."売上日", w.rowid;

-- query: QW_売上データ（請求）_識別コードで抽出
-- file: kelvane.imp
-- params: Shikibetu LONG
-- updates: W_売上データ（請求）
-- The code is unique over the table (its index), so this is at most one row.
SELECT rowid AS "_rowid_", "請求書枝番", "識別コード" FROM "W_売上データ（請求）"
WHERE "識別コード" = :Shikibetu
ORDER BY rowid;

-- query: QW_明細データ
-- file: kelvane.imp
-- updates: W_明細データ
SELECT rowid AS "_rowid_", * FROM "W_明細データ" ORDER BY rowid;

-- query: QW_明細データ・識別コード更新
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT, syubetu LONG
-- updates: W_売上データ（請求）
-- Kind 0 is every billed row of the reception, in the work table's order, so the numbering
-- makes each row's code unique over the table; the other kinds hold no rows here.
SELECT rowid AS "_rowid_", "識別コード" FROM "W_売上データ（請求）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban AND :syubetu = 0
ORDER BY "行番号", "集計グループ", "売上日", rowid;

-- ---------------------------------------------------------------------------------------------
-- Package sets, payment lines, day list

-- query: Q_分散セット_GET
-- file: kelvane.imp
-- params: Code TEXT
-- The parts of a package in the order the maintenance numbered them; the first takes the
-- remainder of the price.
SELECT m."行番号", m."売上CODE2", k."名称", b."部門名称", m."単価", z."消費税名称",
       s."サービス名称", k."消費税区分", k."サービス区分", k."サービス率"
FROM "M_分散セット" AS m
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = m."売上CODE2"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
LEFT JOIN "D_消費税区分" AS z ON z."CODE" = k."消費税区分"
LEFT JOIN "D_サービス区分" AS s ON s."CODE" = k."サービス区分"
WHERE m."売上CODE1" = :Code
ORDER BY m."行番号", m.rowid;

-- query: Q_請求明細データ（入金）_GET
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT, gyo LONG
-- One stored payment line with its item's name.
SELECT p."削除", p."入金CODE", n."入金名称", p."数量", p."単価", p."入金日"
FROM "T_請求明細データ（入金）" AS p
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
WHERE p."施設CODE" = :Sisetu AND p."受付番号" = :Ukeban AND p."行番号" = :gyo
ORDER BY p.rowid;

-- query: QW_請求書・請求明細データ（入金）_EDIT
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT, gyo LONG
-- updates: W_請求明細データ（入金）
-- One payment line of the invoice window's working copy (a local table only, so that it can be
-- written without locking the shared file).
SELECT rowid AS "_rowid_", * FROM "W_請求明細データ（入金）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban AND "行番号" = :gyo
ORDER BY rowid;

-- query: Q_売上入力_日付で一覧
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd TEXT
-- The sales-only entries ("区分" 1) dated on the day.
SELECT "受付番号", "氏名", "会社" FROM "T_ヘッダ"
WHERE +"施設CODE" = :Sisetu AND "区分" = 1 AND "チェックイン" = :Dymd AND "削除" = 0
ORDER BY "受付番号";

-- query: Q_精算・当日滞在者_売上金額
-- file: kelvane_p.imp
-- params: Sisetu LONG, Ukeban TEXT
-- The normal lines of a reception; each amount is per unit and night, SURYO the multiplier.
SELECT "基本金額", "サービス料（内）", "サービス料（外）", "消費税（内）", "消費税（外）",
       "数量" * "泊数" AS "SURYO"
FROM "T_売上データ（通常）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban AND "削除" = 0
ORDER BY "行番号", rowid;
