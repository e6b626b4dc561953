-- Stored queries of the invoice window and its confirmation window: the invoice records of a
-- reception, the room-night rows it checks out, the next line numbers of its work copies, and in
-- the print file the invoice header rows, the print lines and the layout's source. Blocks: see
-- platform/db/Catalog.h. Comments sit inside each block, after its tags.

-- ---------------------------------------------------------------------------------------------
-- Invoice records and checkout (kelvane.imp)

-- query: Q_請求書
-- file: kelvane.imp
-- updates: T_請求書
-- Target of the append; no existing row is read.
SELECT rowid AS "_rowid_", * FROM "T_請求書" WHERE 0;

-- query: Q_請求書_LIST
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- updates: T_請求書
-- The invoices of one reception by split number: the list row becomes the split number at the
-- next save, so the order must match the split numbers the lines carry.
SELECT rowid AS "_rowid_", * FROM "T_請求書"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban
ORDER BY "枝番", rowid;

-- query: Q_請求書_部屋予約
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Ukeban TEXT
-- updates: T_部屋予約
-- Every room-night row of the reception, whose status checking out writes; HeyaSisetu is the key
-- the room-night rows are kept under (the facility's index).
SELECT rowid AS "_rowid_", * FROM "T_部屋予約"
WHERE "受付番号" = :Ukeban AND +"施設CODE" = :HeyaSisetu
ORDER BY "部屋CODE", "日付", rowid;

-- query: QW_請求書・請求明細データ（入金）
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- The payment lines of the window's copy, for the next line number.
SELECT "行番号" FROM "W_請求明細データ（入金）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban
ORDER BY "行番号", rowid;

-- query: QW_請求書明細_LIST(グループ)
-- file: kelvane.imp
-- The billed work rows, for the next sales line number.
SELECT "行番号" FROM "W_売上データ（請求）"
ORDER BY "行番号", rowid;

-- query: QW_請求書・請求明細データ（入金）_LIST
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT, edaban SHORT
-- The payment lines of one split (0: those on no invoice) with the payment kind's names and
-- its advance and deposit flags, by line number.
SELECT w."入金CODE", n."入金名称", n."入金英字名称", w."数量", w."単価", w."入金日",
       w."行番号", w."枝番", n."前受け", n."予約"
FROM "W_請求明細データ（入金）" AS w
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = w."入金CODE"
WHERE w."施設CODE" = :Sisetu AND w."受付番号" = :Ukeban AND w."枝番" = :edaban
ORDER BY w."行番号", w.rowid;

-- query: QW_請求書・請求明細データ（入金）_LIST
-- file: kelvane_p.imp
-- params: Sisetu LONG, Ukeban TEXT, edaban SHORT
-- The same over the main file's work copy, which this file links.
SELECT w."入金CODE", n."入金名称", n."入金英字名称", w."数量", w."単価", w."入金日",
       w."行番号", w."枝番", n."前受け", n."予約"
FROM "W_請求明細データ（入金）" AS w
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = w."入金CODE"
WHERE w."施設CODE" = :Sisetu AND w."受付番号" = :Ukeban AND w."枝番" = :edaban
ORDER BY w."行番号", w.rowid;

-- ---------------------------------------------------------------------------------------------
-- Invoice printing (kelvane_p.imp)

-- query: Qw_請求書
-- file: kelvane_p.imp
-- updates: W_請求書
-- The invoice header rows the layout reads, in split order.
SELECT rowid AS "_rowid_", * FROM "W_請求書" ORDER BY "枝番", "id";

-- query: QWP_請求書
-- file: kelvane_p.imp
-- updates: WP_請求書
-- The splits staged for printing them all, in the order they were added (split order).
SELECT rowid AS "_rowid_", * FROM "WP_請求書" ORDER BY "id";

-- query: QW_請求書（印字明細）
-- file: kelvane_p.imp
-- updates: W_請求書（印字明細）
-- The print lines of the invoice being printed, in line order.
SELECT rowid AS "_rowid_", * FROM "W_請求書（印字明細）" ORDER BY "行", "id";

-- query: QW_請求書明細_LIST(枝番指定)
-- file: kelvane_p.imp
-- params: Group SHORT, edaban SHORT
-- The billed rows of one split in one view (0 by night, 1 one row per line) with the item's
-- names, by sales date and then line number.
SELECT w."売上CODE", k."名称", k."英字名称", w."部屋表記", w."売上日", w."数量", w."泊数",
       w."基本金額", w."サービス料（内）", w."消費税（内）", w."サービス料（外）",
       w."消費税（外）", w."行番号", w."請求書枝番", w."集計グループ"
FROM "W_売上データ（請求）" AS w
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = w."売上CODE"
WHERE w."集計グループ" = :Group AND w."請求書枝番" = :edaban
ORDER BY w."売上日", w."行番号", w.rowid;

-- query: QW_請求書（最終状態）
-- file: kelvane_p.imp
-- The layout's source: every print line with the header row of its own split. seikyuu is the
-- total of use (the sum of 金額１), nyukin the total paid (the sum of 金額２), 残額 their
-- difference, all printed as "#,##0"; 番号 is the invoice number, reception "-" split.
SELECT l."日付欄", l."科目欄", l."部屋欄", l."金額欄１", l."金額欄２", l."チェックイン",
       l."チェックアウト", h."部屋表記", h."あて先表記", h."個人", h."団体", h."泊数表記",
       h."備考",
       printf('%,d', t."利用") AS "seikyuu",
       printf('%,d', t."入金") AS "nyukin",
       printf('%,d', t."利用" - t."入金") AS "残額",
       h."受付番号" || '-' || h."枝番" AS "番号"
FROM "W_請求書（印字明細）" AS l
JOIN "W_請求書" AS h
  ON h."施設CODE" = l."施設CODE" AND h."受付番号" = l."受付番号" AND h."枝番" = l."枝番"
JOIN (SELECT "施設CODE", "受付番号", "枝番",
             coalesce(sum("金額１"), 0) AS "利用", coalesce(sum("金額２"), 0) AS "入金"
      FROM "W_請求書（印字明細）"
      GROUP BY "施設CODE", "受付番号", "枝番") AS t
  ON t."施設CODE" = l."施設CODE" AND t."受付番号" = l."受付番号" AND t."枝番" = l."枝番"
ORDER BY l."行", l."id";
