-- Stored queries of reservation entry: the work tables of the open reception, the reception
-- counter, the operation history, the room-night rows and payment lines of one reception, the
-- deletion of a reservation and the customer's past stays. Blocks: see platform/db/Catalog.h.
-- Comments sit inside each block, after its tags.
--
-- Room-night rows are kept under the facility's index (facility key 0 in a one-house file)
-- whatever the own facility code is: Sisetu is the facility code for the header, sales and
-- payment rows, and the facility's index for the room-night rows, which is what the caller passes
-- to a query over room-nights only.

-- query: QW_操作履歴
-- file: kelvane.imp
-- updates: W_操作履歴
-- History lines of the open window, in the order they were added.
SELECT rowid AS "_rowid_", * FROM "W_操作履歴" ORDER BY "id";

-- query: QWW_操作履歴
-- file: kelvane.imp
-- updates: WW_操作履歴
-- The room editor's own history lines, in the order they were added.
SELECT rowid AS "_rowid_", * FROM "WW_操作履歴" ORDER BY "id";

-- query: QW_部屋予約
-- file: kelvane.imp
-- updates: W_部屋予約
-- Backup of the open reception's room-night rows.
SELECT rowid AS "_rowid_", * FROM "W_部屋予約" ORDER BY rowid;

-- query: QWW_部屋予約
-- file: kelvane.imp
-- updates: WW_部屋予約
-- The room editor's snapshot of the held rows.
SELECT rowid AS "_rowid_", * FROM "WW_部屋予約" ORDER BY rowid;

-- query: QW_請求明細データ（入金）
-- file: kelvane.imp
-- updates: W_請求明細データ（入金）
-- Backup of the open reception's payment lines.
SELECT rowid AS "_rowid_", * FROM "W_請求明細データ（入金）" ORDER BY rowid;

-- query: Q_受付番号_GET
-- file: kelvane.imp
-- params: Sisetu LONG
-- updates: T_受付番号
-- The reception counter of the facility: the next number to hand out.
SELECT rowid AS "_rowid_", "施設CODE", "受付番号" FROM "T_受付番号"
WHERE "施設CODE" = :Sisetu
ORDER BY rowid;

-- query: Q_受付番号・使用中
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Uke TEXT
-- One row when reception number Uke is held by a stay of the data file, of any facility: a
-- header of any facility, a room-night of the room side HeyaSisetu (which the facilities of one
-- data file share) under the number, or a night kept aside from it (a held row naming it as its
-- origin). The counter hands out no such number. The headers are looked up facility by facility
-- (every code with a counter or a facility row), each through the header key; the nights kept
-- aside through the in-use marks, which only held rows carry. Each facility table is joined in
-- its own branch rather than listed through IN (… UNION …): the look then builds no temporary
-- table, which every registration would otherwise make and free again. CROSS JOIN keeps the
-- small facility table outside, so each stay table is searched by its key, never scanned.
SELECT 1 AS "使用中"
WHERE EXISTS (
        SELECT 1 FROM "T_受付番号" AS c
        CROSS JOIN "T_ヘッダ" AS h ON h."施設CODE" = c."施設CODE" AND h."受付番号" = :Uke)
   OR EXISTS (
        SELECT 1 FROM "D_施設定義" AS c
        CROSS JOIN "T_ヘッダ" AS h ON h."施設CODE" = c."施設CODE" AND h."受付番号" = :Uke)
   OR EXISTS (
        SELECT 1 FROM "T_部屋予約" AS r WHERE r."受付番号" = :Uke AND r."施設CODE" = :HeyaSisetu)
   OR EXISTS (
        SELECT 1 FROM "T_受付番号" AS c
        CROSS JOIN "T_部屋予約" AS a ON a."使用中の施設CODE" = c."施設CODE"
        WHERE a."退避元受付番号" = :Uke AND +a."施設CODE" = :HeyaSisetu)
   OR EXISTS (
        SELECT 1 FROM "D_施設定義" AS c
        CROSS JOIN "T_部屋予約" AS a ON a."使用中の施設CODE" = c."施設CODE"
        WHERE a."退避元受付番号" = :Uke AND +a."施設CODE" = :HeyaSisetu);

-- query: Q_受付番号・施設一覧
-- file: kelvane.imp
-- The facility codes whose headers hold reception numbers: every code with a counter or a
-- facility row, once each.
SELECT "施設CODE" FROM "T_受付番号"
UNION SELECT "施設CODE" FROM "D_施設定義"
ORDER BY 1;

-- query: Q_受付番号・ヘッダ以降
-- file: kelvane.imp
-- params: Sisetu LONG, Uke TEXT
-- The reception numbers the headers of facility Sisetu hold from Uke to 999999, in ascending
-- order, as whole numbers: the counter's six digits only (a temporary number is none). Read
-- forward by the allocation only as far as the run of held numbers it passes over goes.
SELECT CAST("受付番号" AS INTEGER) AS "番号" FROM "T_ヘッダ"
WHERE "施設CODE" = :Sisetu AND "受付番号" >= :Uke AND "受付番号" <= '999999'
  AND "受付番号" GLOB '[0-9][0-9][0-9][0-9][0-9][0-9]'
ORDER BY "受付番号";

-- query: Q_受付番号・施設別ヘッダ
-- file: kelvane.imp
-- params: Sisetu LONG, Uke TEXT
-- The facilities whose header carries reception number Uke, with the facility's name, and the
-- facility Sisetu (the terminal's own) whether or not it has one: 有り = 1 where the header
-- exists. More than one row with 有り, or one of another facility, is a number two facilities'
-- stays share or another facility's stay, whose room-nights the shared room side cannot tell
-- apart from the own facility's.
SELECT c."施設CODE", d."施設名称",
       EXISTS (SELECT 1 FROM "T_ヘッダ" AS h
               WHERE h."施設CODE" = c."施設CODE" AND h."受付番号" = :Uke) AS "有り"
FROM (SELECT "施設CODE" FROM "T_ヘッダ"
      WHERE "施設CODE" IN (SELECT "施設CODE" FROM "T_受付番号"
                           UNION SELECT "施設CODE" FROM "D_施設定義")
        AND "受付番号" = :Uke
      UNION SELECT :Sisetu) AS c
LEFT JOIN "D_施設定義" AS d ON d."施設CODE" = c."施設CODE"
ORDER BY c."施設CODE";

-- query: Q_操作履歴
-- file: kelvane.imp
-- updates: T_操作履歴
-- Used only to add history lines: no existing row needs reading, so none is read.
SELECT rowid AS "_rowid_", * FROM "T_操作履歴" WHERE 0;

-- query: Q_部屋予約・操作履歴
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- The stored history of one reception in time order (insertion order between equal stamps),
-- with the staff member's name for the line's staff code.
SELECT h."日時", t."担当名", h."履歴", h."担当CODE"
FROM "T_操作履歴" AS h
LEFT JOIN "M_担当者マスタ" AS t ON t."担当CODE" = h."担当CODE"
WHERE h."施設CODE" = :Sisetu AND h."受付番号" = :Ukeban
ORDER BY h."日時", h."id";

-- query: Q_部屋予約・既存データをGET
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Uke TEXT
-- updates: T_部屋予約
-- Every room-night row of one reception, by room and night.
SELECT rowid AS "_rowid_", * FROM "T_部屋予約"
WHERE "受付番号" = :Uke AND +"施設CODE" = :HeyaSisetu
ORDER BY "部屋CODE", "日付", rowid;

-- query: Q_部屋予約・自分で使用中（受付番号）
-- file: kelvane.imp
-- params: pc LONG, Sisetu LONG, Ukeban TEXT
-- updates: T_部屋予約
-- The room-night rows of one reception that this terminal of this facility holds (flag set and
-- both codes naming it), by room and night: the rows the reservation window took itself. Rows
-- this terminal holds under another number (a single-night move) are not among them.
SELECT rowid AS "_rowid_", * FROM "T_部屋予約"
WHERE "受付番号" = :Ukeban AND "使用中の施設CODE" = :Sisetu AND "使用中の端末CODE" = :pc
  AND coalesce("使用中", 0) <> 0
ORDER BY "部屋CODE", "日付", rowid;

-- query: Q_変更前部屋予約
-- file: kelvane.imp
-- params: pcSisetu LONG, pc LONG
-- updates: T_変更前部屋予約
-- The room-night rows of the reception this terminal has open for a change, as they were when
-- the window opened: the shared twin of QW_部屋予約, under this terminal.
SELECT rowid AS "_rowid_", * FROM "T_変更前部屋予約"
WHERE "控えの施設CODE" = :pcSisetu AND "控えの端末CODE" = :pc
ORDER BY rowid;

-- query: Q_変更前入金
-- file: kelvane.imp
-- params: pcSisetu LONG, pc LONG
-- updates: T_変更前入金
-- The payment lines of the reception this terminal has open for a change, as they were when
-- the window opened: the shared twin of QW_請求明細データ（入金）, under this terminal.
SELECT rowid AS "_rowid_", * FROM "T_変更前入金"
WHERE "控えの施設CODE" = :pcSisetu AND "控えの端末CODE" = :pc
ORDER BY rowid;

-- query: Q_端末・他施設の変更
-- file: kelvane.imp
-- params: pc LONG, Sisetu LONG
-- The facility codes other than Sisetu under which terminal number pc left a change when it
-- stopped: the shared copies of a reservation it had open, or in-use marks on room-nights or
-- headers (nights kept aside and new bookings under its temporary numbers included). Only one
-- running terminal holds a number, so these are a stopped terminal's, of another facility code
-- than the one this terminal now has (a replacement PC given another code). A room-night carries
-- in-use codes only while it is held, so the marked nights are read through the mark index; a
-- header keeps the codes of the last terminal that held it after its flag is cleared, so its
-- marks are looked for facility by facility (every code with a counter or a facility row), each
-- through that index by facility and terminal, never over every header another facility opened.
SELECT "控えの施設CODE" AS "施設CODE" FROM "T_変更前部屋予約"
WHERE "控えの端末CODE" = :pc AND "控えの施設CODE" <> :Sisetu
UNION SELECT "控えの施設CODE" FROM "T_変更前入金"
WHERE "控えの端末CODE" = :pc AND "控えの施設CODE" <> :Sisetu
UNION SELECT "使用中の施設CODE" FROM "T_部屋予約"
WHERE "使用中の施設CODE" IS NOT NULL AND "使用中の施設CODE" <> :Sisetu
  AND "使用中の端末CODE" = :pc AND "使用中" IS NOT 0
UNION SELECT c."施設CODE"
FROM (SELECT "施設CODE" FROM "T_受付番号" UNION SELECT "施設CODE" FROM "D_施設定義") AS c
WHERE c."施設CODE" <> :Sisetu
  AND EXISTS (SELECT 1 FROM "T_ヘッダ" AS h
              WHERE h."使用中の施設CODE" = c."施設CODE" AND h."使用中の端末CODE" = :pc
                AND h."使用中" IS NOT 0)
ORDER BY 1;

-- query: Q_部屋予約・変更で追加
-- file: kelvane.imp
-- params: pc LONG, Sisetu LONG, Kari TEXT
-- updates: T_部屋予約
-- The room-night rows an open change of this terminal of this facility added and has not
-- registered: held by it, with its temporary number Kari in 退避元受付番号. A start of this
-- terminal number deletes them to put the change back.
SELECT rowid AS "_rowid_", * FROM "T_部屋予約"
WHERE "使用中の施設CODE" = :Sisetu AND "使用中の端末CODE" = :pc
  AND coalesce("使用中", 0) <> 0 AND "退避元受付番号" = :Kari
ORDER BY "部屋CODE", "日付", rowid;

-- query: Q_部屋予約・請求明細データ（入金）_LIST
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- updates: T_請求明細データ（入金）
-- The payment lines of one reception by line number, with the payment kind's name.
SELECT n.rowid AS "_rowid_", n."施設CODE", n."受付番号", n."行番号", n."削除", n."入金CODE",
       n."数量", n."単価", n."入金日", n."枝番", m."入金名称"
FROM "T_請求明細データ（入金）" AS n
LEFT JOIN "M_入金マスタ" AS m ON m."入金CODE" = n."入金CODE"
WHERE n."施設CODE" = :Sisetu AND n."受付番号" = :Ukeban
ORDER BY n."行番号", n.rowid;

-- query: Q_請求明細データ（入金）
-- file: kelvane.imp
-- updates: T_請求明細データ（入金）
-- Used only to add payment lines: no existing row needs reading, so none is read.
SELECT rowid AS "_rowid_", * FROM "T_請求明細データ（入金）" WHERE 0;

-- query: Q_請求書・利用部屋一覧（受付番号から抽出）
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Ukeban TEXT
-- The rooms one reception uses, one row each, by room code.
SELECT r."部屋CODE", min(m."略称") AS "略称"
FROM "T_部屋予約" AS r
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
WHERE r."受付番号" = :Ukeban AND +r."施設CODE" = :HeyaSisetu
GROUP BY r."部屋CODE"
ORDER BY r."部屋CODE";

-- query: Q_予約削除（ヘッダ)
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- updates: T_ヘッダ
SELECT rowid AS "_rowid_", * FROM "T_ヘッダ"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban;

-- query: Q_予約削除（入金）
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- updates: T_請求明細データ（入金）
SELECT rowid AS "_rowid_", * FROM "T_請求明細データ（入金）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban;

-- query: Q_予約削除（部屋）
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Ukeban TEXT
-- updates: T_部屋予約
SELECT rowid AS "_rowid_", * FROM "T_部屋予約"
WHERE "受付番号" = :Ukeban AND "施設CODE" = :HeyaSisetu;

-- query: Q_予約削除（請求書）
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- updates: T_請求書
SELECT rowid AS "_rowid_", * FROM "T_請求書"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban;

-- query: Q_予約削除（履歴）
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- updates: T_操作履歴
SELECT rowid AS "_rowid_", * FROM "T_操作履歴"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban;

-- query: Q_部屋予約・過去履歴
-- file: kelvane.imp
-- params: Kokyaku TEXT
-- The receptions of one customer key, latest check-in first. An empty key finds nothing.
SELECT "受付番号", "KAKO", "チェックイン", "泊数", "人数１", "人数２", "人数３", "人数４"
FROM "T_ヘッダ"
WHERE "顧客KEY" = :Kokyaku
ORDER BY "チェックイン" DESC, "受付番号" DESC;

-- query: Q_データ・当日滞在者_売上金額
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- The sales lines of one reception: SURYO units of per-unit amounts.
SELECT coalesce("数量", 0) * coalesce("泊数", 0) AS "SURYO", "基本金額", "サービス料（内）",
       "サービス料（外）", "消費税（内）", "消費税（外）"
FROM "T_売上データ（通常）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban
ORDER BY "行番号";

-- query: Q_データ・当日滞在者_売上金額
-- file: kelvane_s.imp
-- params: Sisetu LONG, Ukeban TEXT
-- The same over the archived sales lines.
SELECT coalesce("数量", 0) * coalesce("泊数", 0) AS "SURYO", "基本金額", "サービス料（内）",
       "サービス料（外）", "消費税（内）", "消費税（外）"
FROM "T_売上データ（通常）_save"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban
ORDER BY "行番号";

-- query: Q_部屋予約・過去履歴から利用部屋
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Ukeban TEXT
-- The rooms of one reception's nights, in night order, with their short names.
SELECT r."日付", r."部屋CODE", m."略称"
FROM "T_部屋予約" AS r
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
WHERE r."受付番号" = :Ukeban AND +r."施設CODE" = :HeyaSisetu
ORDER BY r."日付", r."部屋CODE";

-- query: Q_部屋予約・過去履歴から利用部屋
-- file: kelvane_s.imp
-- params: HeyaSisetu LONG, Ukeban TEXT
-- The same over the archived room-nights.
SELECT r."日付", r."部屋CODE", m."略称"
FROM "T_部屋予約_save" AS r
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
WHERE r."受付番号" = :Ukeban AND +r."施設CODE" = :HeyaSisetu
ORDER BY r."日付", r."部屋CODE";
