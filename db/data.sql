-- kelvane_d.imp: the shared data file in the data folder.
-- Every stored table all terminals share, with its keys and indexes.

-- Conventions of this file:
--  * Master codes are INTEGER: a code handed over as text ("005") meets an INTEGER column with
--    numeric affinity and finds code 5. Reception numbers, customer numbers, phones, postal
--    codes and dates stay TEXT ("yyyy/mm/dd").
--  * Yes/No flags hold -1/0. Colours are 0x00BBGGRR integers, 0 = none.
--  * Keys are declared as separate UNIQUE indexes, never as INTEGER PRIMARY KEY on a code:
--    a rowid alias would turn a NULL code into a fresh number instead of refusing it.
--  * The four tax and service amounts are stored with full-width parentheses
--    ("サービス料（内）" ...); queries that deliver the half-width spelling alias them.
--  * The in-use mark "使用中" is 0/1 and never NULL; a released holder is NULL.

-- ---------------------------------------------------------------------------------------------
-- Definition tables

CREATE TABLE IF NOT EXISTS "D_サービス区分" (
  "CODE"          INTEGER NOT NULL,  -- 0 none, 1 contained in the price, 2 added on top
  "サービス名称"  TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_D_サービス区分" ON "D_サービス区分" ("CODE");

CREATE TABLE IF NOT EXISTS "D_システム規定値" (
  "id"          INTEGER PRIMARY KEY CHECK ("id" = 1),  -- exactly one row
  "自由項目名１" TEXT,
  "自由項目名２" TEXT,
  "自由項目名３" TEXT,
  "自由項目名４" TEXT,
  "自由項目名５" TEXT,
  "自由項目名６" TEXT,
  "人数表記１"   TEXT,
  "人数表記２"   TEXT,
  "人数表記３"   TEXT,
  "人数表記４"   TEXT,
  "消費税率"     INTEGER DEFAULT 0,
  "監視間隔"     INTEGER DEFAULT 0,
  "年度開始日"   TEXT                  -- "mm/01"
);

CREATE TABLE IF NOT EXISTS "D_施設定義" (
  "施設CODE"   INTEGER NOT NULL,
  "施設名称"   TEXT,
  "最大部屋数" INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_D_施設定義" ON "D_施設定義" ("施設CODE");

CREATE TABLE IF NOT EXISTS "D_消費税区分" (
  "CODE"       INTEGER NOT NULL,  -- 0 tax contained in the price, 1 no tax
  "消費税名称" TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_D_消費税区分" ON "D_消費税区分" ("CODE");

-- Linked by every terminal but read by nothing; kept as a plain code-and-name list.
CREATE TABLE IF NOT EXISTS "D_税額区分" (
  "CODE"     INTEGER NOT NULL,
  "税額名称" TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_D_税額区分" ON "D_税額区分" ("CODE");

CREATE TABLE IF NOT EXISTS "D_入湯税区分" (
  "CODE"       INTEGER NOT NULL,
  "入湯税名称" TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_D_入湯税区分" ON "D_入湯税区分" ("CODE");

-- ---------------------------------------------------------------------------------------------
-- Masters (every code row exists beforehand; the maintenance windows only edit them)

CREATE TABLE IF NOT EXISTS "M_タイプマスタ" (
  "施設CODE"   INTEGER NOT NULL,
  "タイプCODE" INTEGER NOT NULL,
  "タイプ略称" TEXT,
  "タイプ名称" TEXT,
  "色表示する" INTEGER DEFAULT 0,
  "表示色"     INTEGER DEFAULT 16777215,
  "文字色"     INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_タイプマスタ" ON "M_タイプマスタ" ("施設CODE", "タイプCODE");

CREATE TABLE IF NOT EXISTS "M_県名" (
  "県CD" INTEGER NOT NULL,
  "県名" TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_県名" ON "M_県名" ("県CD");

CREATE TABLE IF NOT EXISTS "M_項目区分" (
  "項目区分CODE" INTEGER NOT NULL,
  "項目区分名称" TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_項目区分" ON "M_項目区分" ("項目区分CODE");

CREATE TABLE IF NOT EXISTS "M_自由項目マスタ１" ("CODE" INTEGER NOT NULL, "名称" TEXT);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_自由項目マスタ１" ON "M_自由項目マスタ１" ("CODE");
CREATE TABLE IF NOT EXISTS "M_自由項目マスタ２" ("CODE" INTEGER NOT NULL, "名称" TEXT);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_自由項目マスタ２" ON "M_自由項目マスタ２" ("CODE");
CREATE TABLE IF NOT EXISTS "M_自由項目マスタ３" ("CODE" INTEGER NOT NULL, "名称" TEXT);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_自由項目マスタ３" ON "M_自由項目マスタ３" ("CODE");
CREATE TABLE IF NOT EXISTS "M_自由項目マスタ４" ("CODE" INTEGER NOT NULL, "名称" TEXT);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_自由項目マスタ４" ON "M_自由項目マスタ４" ("CODE");
CREATE TABLE IF NOT EXISTS "M_自由項目マスタ５" ("CODE" INTEGER NOT NULL, "名称" TEXT);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_自由項目マスタ５" ON "M_自由項目マスタ５" ("CODE");
CREATE TABLE IF NOT EXISTS "M_自由項目マスタ６" ("CODE" INTEGER NOT NULL, "名称" TEXT);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_自由項目マスタ６" ON "M_自由項目マスタ６" ("CODE");

CREATE TABLE IF NOT EXISTS "M_担当者マスタ" (
  "担当CODE" INTEGER NOT NULL,
  "担当名"   TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_担当者マスタ" ON "M_担当者マスタ" ("担当CODE");

CREATE TABLE IF NOT EXISTS "M_入金マスタ" (
  "入金CODE"     INTEGER NOT NULL,
  "入金名称"     TEXT,
  "入金英字名称" TEXT,
  "入金単価"     INTEGER DEFAULT 0,  -- whole yen
  "前受け"       INTEGER DEFAULT 0,
  "予約"         INTEGER DEFAULT 0,
  "クレジット"   INTEGER DEFAULT 0,
  "売掛金"       INTEGER DEFAULT 0,
  "入金部門CODE" INTEGER             -- NULL = no department
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_入金マスタ" ON "M_入金マスタ" ("入金CODE");

CREATE TABLE IF NOT EXISTS "M_入金部門" (
  "入金部門CODE" INTEGER NOT NULL,  -- 0-9: the ten payment columns of the settlement list
  "入金部門名称" TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_入金部門" ON "M_入金部門" ("入金部門CODE");

CREATE TABLE IF NOT EXISTS "M_売上科目" (
  "売上CODE"       INTEGER NOT NULL,
  "名称"           TEXT,
  "英字名称"       TEXT,
  "部門CODE"       INTEGER DEFAULT 0,
  "単価"           INTEGER DEFAULT 0,
  "消費税区分"     INTEGER DEFAULT 0,
  "サービス区分"   INTEGER DEFAULT 0,
  "サービス率"     INTEGER DEFAULT 0,   -- whole percent
  "入湯区分"       INTEGER DEFAULT 0,
  "項目区分CODE"   INTEGER DEFAULT 0,
  "分散セット"     INTEGER DEFAULT 0,
  "ルームチャージ" INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_売上科目" ON "M_売上科目" ("売上CODE");
CREATE INDEX IF NOT EXISTS "IX_M_売上科目_部門" ON "M_売上科目" ("部門CODE", "売上CODE");

CREATE TABLE IF NOT EXISTS "M_売上部門" (
  "部門CODE" INTEGER NOT NULL,
  "部門名称" TEXT,
  "数量固定" INTEGER DEFAULT 0,
  "宿泊部門" INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_売上部門" ON "M_売上部門" ("部門CODE");

CREATE TABLE IF NOT EXISTS "M_部屋マスタ" (
  "施設CODE"           INTEGER NOT NULL,
  "部屋CODE"           INTEGER NOT NULL,  -- 0-999
  "略称"               TEXT,
  "名称"               TEXT,
  "タイプCODE"         INTEGER DEFAULT 0,
  "予約状況タブに表示" INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_部屋マスタ" ON "M_部屋マスタ" ("施設CODE", "部屋CODE");
CREATE INDEX IF NOT EXISTS "IX_M_部屋マスタ_タイプ" ON "M_部屋マスタ" ("施設CODE", "タイプCODE");

CREATE TABLE IF NOT EXISTS "M_部屋備考" (
  "備考CODE" INTEGER NOT NULL,
  "備考"     TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_部屋備考" ON "M_部屋備考" ("備考CODE");

CREATE TABLE IF NOT EXISTS "M_分散セット" (
  "売上CODE1" INTEGER NOT NULL,  -- the package item
  "行番号"    INTEGER NOT NULL,  -- 1..n within the set
  "売上CODE2" INTEGER,           -- the component item
  "単価"      INTEGER DEFAULT 0  -- fixed component price, 0 = priced at entry
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_分散セット" ON "M_分散セット" ("売上CODE1", "行番号");

CREATE TABLE IF NOT EXISTS "M_郵便番号" (
  "id"    INTEGER PRIMARY KEY,
  "yubin" TEXT,   -- seven digits; not unique in real postal data
  "KEN"   TEXT,   -- prefecture name
  "JUSYO" TEXT,
  "県CD"  TEXT    -- prefecture code as shown, "01".."47"
);
CREATE INDEX IF NOT EXISTS "IX_M_郵便番号_yubin" ON "M_郵便番号" ("yubin");

-- One row per ledger kind: 0 payments by payment department, 1 sales by sales department.
-- 100 in a code column means "no department".
CREATE TABLE IF NOT EXISTS "M_横軸設定" (
  "横軸種別" INTEGER NOT NULL,
  "横軸1"  INTEGER DEFAULT 100, "横軸2"  INTEGER DEFAULT 100, "横軸3"  INTEGER DEFAULT 100,
  "横軸4"  INTEGER DEFAULT 100, "横軸5"  INTEGER DEFAULT 100, "横軸6"  INTEGER DEFAULT 100,
  "横軸7"  INTEGER DEFAULT 100,
  "opt1"   INTEGER DEFAULT 0, "opt2" INTEGER DEFAULT 0, "opt3" INTEGER DEFAULT 0,
  "opt4"   INTEGER DEFAULT 0, "opt5" INTEGER DEFAULT 0, "opt6" INTEGER DEFAULT 0,
  "opt7"   INTEGER DEFAULT 0,
  "横軸1b" INTEGER DEFAULT 100, "横軸2b" INTEGER DEFAULT 100, "横軸3b" INTEGER DEFAULT 100,
  "横軸4b" INTEGER DEFAULT 100, "横軸5b" INTEGER DEFAULT 100, "横軸6b" INTEGER DEFAULT 100,
  "横軸7b" INTEGER DEFAULT 100
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_横軸設定" ON "M_横軸設定" ("横軸種別");

CREATE TABLE IF NOT EXISTS "M_勤務マスタ" (
  "勤務コード" INTEGER NOT NULL,
  "勤務名"     TEXT,
  "勤務背景色" INTEGER DEFAULT 16777215,
  "勤務文字色" INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_M_勤務マスタ" ON "M_勤務マスタ" ("勤務コード");

-- Duty records: linked by every terminal, written and read by no window yet.
CREATE TABLE IF NOT EXISTS "T_勤務データ" (
  "id" INTEGER PRIMARY KEY
);

-- ---------------------------------------------------------------------------------------------
-- Reservations

CREATE TABLE IF NOT EXISTS "T_ヘッダ" (
  "施設CODE"         INTEGER NOT NULL,
  "受付番号"         TEXT NOT NULL,
  "削除"             INTEGER NOT NULL DEFAULT 0,
  "ステータス"       INTEGER DEFAULT 0,   -- 1 reserved, 2 checked in, 3 checked out
  "使用中"           INTEGER NOT NULL DEFAULT 0,
  "使用中の端末CODE" INTEGER,
  "使用中の施設CODE" INTEGER,
  "人数１"           INTEGER DEFAULT 0,
  "人数２"           INTEGER DEFAULT 0,
  "人数３"           INTEGER DEFAULT 0,
  "人数４"           INTEGER DEFAULT 0,
  "顧客KEY"          INTEGER,
  "電話番号"         TEXT,                -- the customer number
  "氏名"             TEXT,
  "会社"             TEXT,
  "チェックイン"     TEXT,
  "泊数"             INTEGER DEFAULT 0,   -- 0 for a sales-only entry
  "メモ"             TEXT,
  "色表示"           INTEGER DEFAULT 0,
  "区分"             INTEGER DEFAULT 0,   -- 0 with rooms, 1 sales-only entry
  "連泊１行"         INTEGER DEFAULT 0,
  "KAKO"             INTEGER DEFAULT 0    -- 1 once the stay is archived
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_ヘッダ" ON "T_ヘッダ" ("施設CODE", "受付番号");
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_顧客KEY" ON "T_ヘッダ" ("顧客KEY");
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_チェックイン" ON "T_ヘッダ" ("チェックイン");
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_使用中"
  ON "T_ヘッダ" ("使用中の施設CODE", "使用中の端末CODE");
-- The reports find a day's or a month's stays by their check-out day (check-in plus nights), by
-- the day before it or by the month of check-in, each spelled as its queries spell it: SQLite
-- reads an index on an expression only for the same expression. Those queries keep the planner
-- off the facility key ("+" before 施設CODE), which would walk every stay of the facility.
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_アウト日" ON "T_ヘッダ" (
  replace(date(replace("チェックイン", '/', '-'), '+' || coalesce("泊数", 0) || ' days'), '-', '/'));
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_アウト日_日次" ON "T_ヘッダ" (
  replace(date(replace("チェックイン", '/', '-'), coalesce("泊数", 0) || ' days'), '-', '/'));
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_アウト前日_日次" ON "T_ヘッダ" (
  replace(date(replace("チェックイン", '/', '-'), (coalesce("泊数", 0) - 1) || ' days'), '-', '/'));
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_最終泊" ON "T_ヘッダ" (
  replace(date(replace("チェックイン", '/', '-'), '+' || max(coalesce("泊数", 0) - 1, 0) || ' days'),
          '-', '/'));
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_チェックイン年月" ON "T_ヘッダ" (substr("チェックイン", 1, 7));
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_チェックイン年月_yy" ON "T_ヘッダ" (substr("チェックイン", 3, 5));

-- Headers moved out by the consistency check: a plain log, so no key.
CREATE TABLE IF NOT EXISTS "TMP_ヘッダ" (
  "id"               INTEGER PRIMARY KEY,
  "施設CODE"         INTEGER,
  "受付番号"         TEXT,
  "削除"             INTEGER DEFAULT 0,
  "ステータス"       INTEGER DEFAULT 0,
  "使用中"           INTEGER NOT NULL DEFAULT 0,
  "使用中の端末CODE" INTEGER,
  "使用中の施設CODE" INTEGER,
  "人数１"           INTEGER DEFAULT 0,
  "人数２"           INTEGER DEFAULT 0,
  "人数３"           INTEGER DEFAULT 0,
  "人数４"           INTEGER DEFAULT 0,
  "顧客KEY"          INTEGER,
  "電話番号"         TEXT,
  "氏名"             TEXT,
  "会社"             TEXT,
  "チェックイン"     TEXT,
  "泊数"             INTEGER DEFAULT 0,
  "メモ"             TEXT,
  "色表示"           INTEGER DEFAULT 0,
  "区分"             INTEGER DEFAULT 0,
  "連泊１行"         INTEGER DEFAULT 0,
  "KAKO"             INTEGER DEFAULT 0
);

CREATE TABLE IF NOT EXISTS "T_メモ" (
  "key"  INTEGER PRIMARY KEY AUTOINCREMENT,
  "メモ" TEXT,
  "担当" TEXT,               -- staff name, not a code
  "日付" TEXT,
  "色"   INTEGER DEFAULT 0,  -- colour code 0-6
  "連日" INTEGER DEFAULT 0   -- 1 = show every day
);
CREATE INDEX IF NOT EXISTS "IX_T_メモ_日付" ON "T_メモ" ("日付");

-- ---------------------------------------------------------------------------------------------
-- Customers

CREATE TABLE IF NOT EXISTS "T_顧客" (
  "key"     INTEGER PRIMARY KEY AUTOINCREMENT,
  "inkey"   TEXT,               -- customer number
  "tel1"    TEXT,
  "tel2"    TEXT,
  "tel3"    TEXT,
  "shimei"  TEXT,
  "kaisya"  TEXT,
  "seibetu" INTEGER DEFAULT 0,  -- 0 male, 1 female
  "yubin"   TEXT,
  "ken"     INTEGER DEFAULT 0,  -- "県CD" of M_県名
  "jusyo1"  TEXT,
  "jusyo2"  TEXT,
  "mail"    TEXT,
  "free1"   INTEGER DEFAULT 0,
  "free2"   INTEGER DEFAULT 0,
  "free3"   INTEGER DEFAULT 0,
  "free4"   INTEGER DEFAULT 0,
  "free5"   INTEGER DEFAULT 0,
  "free6"   INTEGER DEFAULT 0,
  "memo"    TEXT,
  "seinen"  TEXT,               -- birth date "yyyy/mm/dd"
  "zenkai"  TEXT,               -- previous visit
  "kaisu"   INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS "IX_T_顧客_inkey" ON "T_顧客" ("inkey");

-- A number may lead to several customers and a customer has several numbers: no unique key.
CREATE TABLE IF NOT EXISTS "T_顧客KEY" (
  "id"       INTEGER PRIMARY KEY,
  "電話番号" TEXT,
  "顧客KEY"  INTEGER
);
CREATE INDEX IF NOT EXISTS "IX_T_顧客KEY_電話番号" ON "T_顧客KEY" ("電話番号");
CREATE INDEX IF NOT EXISTS "IX_T_顧客KEY_顧客KEY" ON "T_顧客KEY" ("顧客KEY");

-- The next reception number to hand out, one row per facility (may hold 1000000 = wrap to 1).
CREATE TABLE IF NOT EXISTS "T_受付番号" (
  "施設CODE" INTEGER NOT NULL,
  "受付番号" INTEGER NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_受付番号" ON "T_受付番号" ("施設CODE");

-- ---------------------------------------------------------------------------------------------
-- Invoices and payments

CREATE TABLE IF NOT EXISTS "T_請求書" (
  "施設CODE"       INTEGER NOT NULL,
  "受付番号"       TEXT NOT NULL,
  "枝番"           INTEGER NOT NULL,
  "氏名"           TEXT,
  "請求額"         INTEGER DEFAULT 0,
  "入金額"         INTEGER DEFAULT 0,
  "会社"           TEXT,
  "宛名出力"       INTEGER DEFAULT 0,  -- 0 name, 1 company, 2 both, 3 none
  "請求日"         TEXT,
  "発行日"         TEXT,
  "請求書区分"     INTEGER DEFAULT 0,
  "部屋表記"       TEXT,
  "備考"           TEXT,
  "個人"           INTEGER,
  "団体"           INTEGER,
  "泊数印字しない" INTEGER DEFAULT 0,
  "英字で印字"     INTEGER DEFAULT 0,
  "あて先表記"     TEXT,
  "請求金額"       INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_請求書" ON "T_請求書" ("施設CODE", "受付番号", "枝番");

-- Linked by the print and archive files. The invoice print run builds its lines in a table of
-- the print file instead (W_請求書（印字明細）), so two terminals printing at once do not
-- overwrite each other's lines; this shared table stays for the links.
CREATE TABLE IF NOT EXISTS "T_請求書（印字明細）" (
  "施設CODE"       INTEGER,
  "受付番号"       TEXT,
  "枝番"           INTEGER,
  "行"             INTEGER,
  "種類"           INTEGER DEFAULT 0,
  "科目欄"         TEXT,
  "部屋欄"         TEXT,
  "日付欄"         TEXT,
  "金額１"         INTEGER DEFAULT 0,
  "金額欄１"       TEXT,
  "金額２"         INTEGER,
  "金額欄２"       TEXT,
  "チェックイン"   TEXT,
  "チェックアウト" TEXT,
  "泊数"           TEXT
);
CREATE INDEX IF NOT EXISTS "IX_T_請求書（印字明細）"
  ON "T_請求書（印字明細）" ("施設CODE", "受付番号", "枝番", "行");

CREATE TABLE IF NOT EXISTS "T_請求明細データ（入金）" (
  "施設CODE" INTEGER NOT NULL,
  "受付番号" TEXT NOT NULL,
  "行番号"   INTEGER NOT NULL,
  "削除"     INTEGER NOT NULL DEFAULT 0,
  "入金CODE" INTEGER,
  "数量"     INTEGER DEFAULT 0,
  "単価"     INTEGER DEFAULT 0,
  "入金日"   TEXT,
  "枝番"     INTEGER DEFAULT 0   -- invoice split, 0 = none
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_請求明細データ（入金）"
  ON "T_請求明細データ（入金）" ("施設CODE", "受付番号", "行番号");
CREATE INDEX IF NOT EXISTS "IX_T_請求明細データ（入金）_入金日"
  ON "T_請求明細データ（入金）" ("入金日");

CREATE TABLE IF NOT EXISTS "TMP_請求明細データ（入金）" (
  "id"       INTEGER PRIMARY KEY,
  "施設CODE" INTEGER,
  "受付番号" TEXT,
  "行番号"   INTEGER,
  "削除"     INTEGER DEFAULT 0,
  "入金CODE" INTEGER,
  "数量"     INTEGER DEFAULT 0,
  "単価"     INTEGER DEFAULT 0,
  "入金日"   TEXT,
  "枝番"     INTEGER DEFAULT 0
);

CREATE TABLE IF NOT EXISTS "T_操作履歴" (
  "id"       INTEGER PRIMARY KEY,  -- insertion order breaks ties between equal time stamps
  "施設CODE" INTEGER,
  "受付番号" TEXT,
  "担当CODE" TEXT,                 -- staff code as typed, "01"
  "履歴"     TEXT,
  "日時"     TEXT                  -- "yyyy/mm/dd hh:nn:ss"
);
CREATE INDEX IF NOT EXISTS "IX_T_操作履歴_受付番号" ON "T_操作履歴" ("施設CODE", "受付番号");
CREATE INDEX IF NOT EXISTS "IX_T_操作履歴_日時" ON "T_操作履歴" ("日時");

-- ---------------------------------------------------------------------------------------------
-- Room-nights: one row per room and night

CREATE TABLE IF NOT EXISTS "T_部屋予約" (
  "施設CODE"         INTEGER NOT NULL,
  "部屋CODE"         INTEGER NOT NULL,
  "日付"             TEXT NOT NULL,
  "種別"             INTEGER NOT NULL DEFAULT 0,
  "削除"             INTEGER NOT NULL DEFAULT 0,
  "受付番号"         TEXT,                -- "000000", or "ffTT??" while entered
  "ステータス"       INTEGER DEFAULT 0,   -- 1 reserved, 2 checked in, 3 checked out
  "使用中"           INTEGER NOT NULL DEFAULT 0,
  "使用中の端末CODE" INTEGER,
  "使用中の施設CODE" INTEGER,
  "人数１"           INTEGER,
  "人数２"           INTEGER,
  "人数３"           INTEGER,
  "人数４"           INTEGER,
  "氏名"             TEXT,
  "会社"             TEXT,
  "備考１"           TEXT,
  "備考２"           TEXT,
  "何泊目"           INTEGER,
  "全体泊数"         INTEGER,
  "退避元受付番号"   TEXT                 -- the reception a night kept aside came from
);
-- One row per room and night: a second insert is refused ("taken meanwhile").
-- Its leading columns also serve the period load by facility and date.
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_部屋予約"
  ON "T_部屋予約" ("施設CODE", "日付", "削除", "部屋CODE", "種別");
CREATE INDEX IF NOT EXISTS "IX_T_部屋予約_部屋日付" ON "T_部屋予約" ("施設CODE", "部屋CODE", "日付");
CREATE INDEX IF NOT EXISTS "IX_T_部屋予約_受付番号" ON "T_部屋予約" ("受付番号", "施設CODE");
-- The guest lists of a day or a period, which match headers by facility code, not by index.
CREATE INDEX IF NOT EXISTS "IX_T_部屋予約_日付" ON "T_部屋予約" ("日付");
CREATE INDEX IF NOT EXISTS "IX_T_部屋予約_使用中"
  ON "T_部屋予約" ("使用中の施設CODE", "使用中の端末CODE");

-- What a reservation window that opened a stored reception for a change or a check-in started
-- from: the reception's room-night rows and payment lines as they were at the opening, the same
-- rows as the terminal's own copies (W_部屋予約, W_請求明細データ（入金）), kept here under the
-- terminal that took them (控えの施設CODE, 控えの端末CODE) until the window registers or closes.
-- A start of that terminal number, from any folder, puts an unfinished change back from them.
-- No report or chart reads these tables. They are reached through the data file the links of
-- kelvane.imp attach.
CREATE TABLE IF NOT EXISTS "T_変更前部屋予約" (
  "控えの施設CODE"   INTEGER NOT NULL,
  "控えの端末CODE"   INTEGER NOT NULL,
  "施設CODE"         INTEGER,
  "部屋CODE"         INTEGER,
  "日付"             TEXT,
  "種別"             INTEGER,
  "削除"             INTEGER,
  "受付番号"         TEXT,
  "ステータス"       INTEGER,
  "使用中"           INTEGER,
  "使用中の端末CODE" INTEGER,
  "使用中の施設CODE" INTEGER,
  "人数１"           INTEGER,
  "人数２"           INTEGER,
  "人数３"           INTEGER,
  "人数４"           INTEGER,
  "氏名"             TEXT,
  "会社"             TEXT,
  "備考１"           TEXT,
  "備考２"           TEXT,
  "何泊目"           INTEGER,
  "全体泊数"         INTEGER,
  "退避元受付番号"   TEXT
);
CREATE INDEX IF NOT EXISTS "IX_T_変更前部屋予約_端末"
  ON "T_変更前部屋予約" ("控えの施設CODE", "控えの端末CODE");
CREATE TABLE IF NOT EXISTS "T_変更前入金" (
  "控えの施設CODE" INTEGER NOT NULL,
  "控えの端末CODE" INTEGER NOT NULL,
  "施設CODE"       INTEGER,
  "受付番号"       TEXT,
  "行番号"         INTEGER,
  "削除"           INTEGER,
  "入金CODE"       INTEGER,
  "数量"           INTEGER,
  "単価"           INTEGER,
  "入金日"         TEXT,
  "枝番"           INTEGER
);
CREATE INDEX IF NOT EXISTS "IX_T_変更前入金_端末"
  ON "T_変更前入金" ("控えの施設CODE", "控えの端末CODE");

-- ---------------------------------------------------------------------------------------------
-- Sales lines in their three views

-- Shell of the shared detail table; nothing reads or writes it (same columns as the billed view).
CREATE TABLE IF NOT EXISTS "T_明細データ" (
  "施設CODE"         INTEGER,
  "受付番号"         TEXT,
  "行番号"           INTEGER,
  "売上日"           TEXT,
  "集計グループ"     INTEGER DEFAULT 0,
  "削除"             INTEGER DEFAULT 0,
  "売上CODE"         INTEGER,
  "数量"             INTEGER DEFAULT 0,
  "単価"             INTEGER DEFAULT 0,
  "金額"             INTEGER DEFAULT 0,
  "基本金額"         INTEGER DEFAULT 0,
  "サービス料（内）" INTEGER DEFAULT 0,
  "サービス料（外）" INTEGER DEFAULT 0,
  "消費税（内）"     INTEGER DEFAULT 0,
  "消費税（外）"     INTEGER DEFAULT 0,
  "泊数"             INTEGER DEFAULT 0,
  "人数"             INTEGER DEFAULT 0,
  "部屋表記"         TEXT,
  "請求書枝番"       INTEGER DEFAULT 0,
  "識別コード"       INTEGER DEFAULT 0
);

-- Amounts are per unit and night: a line stands for amount x 数量 x 泊数.
CREATE TABLE IF NOT EXISTS "T_売上データ（通常）" (
  "施設CODE"         INTEGER NOT NULL,
  "受付番号"         TEXT NOT NULL,
  "行番号"           INTEGER NOT NULL,
  "削除"             INTEGER NOT NULL DEFAULT 0,
  "売上CODE"         INTEGER,
  "数量"             INTEGER DEFAULT 0,
  "単価"             INTEGER DEFAULT 0,
  "金額"             INTEGER DEFAULT 0,
  "基本金額"         INTEGER DEFAULT 0,
  "サービス料（内）" INTEGER DEFAULT 0,
  "サービス料（外）" INTEGER DEFAULT 0,
  "消費税（内）"     INTEGER DEFAULT 0,
  "消費税（外）"     INTEGER DEFAULT 0,
  "売上日"           TEXT,
  "泊数"             INTEGER DEFAULT 1,
  "人数"             INTEGER DEFAULT 1,
  "部屋表記"         TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_売上データ（通常）"
  ON "T_売上データ（通常）" ("施設CODE", "受付番号", "行番号");
CREATE INDEX IF NOT EXISTS "IX_T_売上データ（通常）_売上日" ON "T_売上データ（通常）" ("売上日");

-- Rows of one line differ by group, running number and night.
CREATE TABLE IF NOT EXISTS "T_売上データ（集計）" (
  "施設CODE"         INTEGER NOT NULL,
  "受付番号"         TEXT NOT NULL,
  "行番号"           INTEGER NOT NULL,
  "売上日"           TEXT NOT NULL,
  "集計グループ"     INTEGER NOT NULL DEFAULT 0,  -- 0 as sold, 1 packages split into parts
  "通番"             INTEGER NOT NULL DEFAULT 0,
  "削除"             INTEGER NOT NULL DEFAULT 0,
  "売上CODE"         INTEGER,
  "数量"             INTEGER DEFAULT 0,
  "単価"             INTEGER DEFAULT 0,
  "金額"             INTEGER DEFAULT 0,           -- 数量 x 単価 in this view
  "基本金額"         INTEGER DEFAULT 0,
  "サービス料（内）" INTEGER DEFAULT 0,
  "サービス料（外）" INTEGER DEFAULT 0,
  "消費税（内）"     INTEGER DEFAULT 0,
  "消費税（外）"     INTEGER DEFAULT 0,
  "泊数"             INTEGER DEFAULT 1,
  "人数"             INTEGER DEFAULT 1,
  "部屋表記"         TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_売上データ（集計）"
  ON "T_売上データ（集計）" ("施設CODE", "受付番号", "行番号", "集計グループ", "通番", "売上日");
CREATE INDEX IF NOT EXISTS "IX_T_売上データ（集計）_売上日"
  ON "T_売上データ（集計）" ("売上日", "集計グループ");

-- Rows of one line differ by group and night.
CREATE TABLE IF NOT EXISTS "T_売上データ（請求）" (
  "施設CODE"         INTEGER NOT NULL,
  "受付番号"         TEXT NOT NULL,
  "行番号"           INTEGER NOT NULL,
  "売上日"           TEXT NOT NULL,
  "集計グループ"     INTEGER NOT NULL DEFAULT 0,  -- 0 night by night, 1 one row per line
  "削除"             INTEGER NOT NULL DEFAULT 0,
  "売上CODE"         INTEGER,
  "数量"             INTEGER DEFAULT 0,
  "単価"             INTEGER DEFAULT 0,
  "金額"             INTEGER DEFAULT 0,
  "基本金額"         INTEGER DEFAULT 0,
  "サービス料（内）" INTEGER DEFAULT 0,
  "サービス料（外）" INTEGER DEFAULT 0,
  "消費税（内）"     INTEGER DEFAULT 0,
  "消費税（外）"     INTEGER DEFAULT 0,
  "泊数"             INTEGER DEFAULT 1,
  "人数"             INTEGER DEFAULT 1,
  "部屋表記"         TEXT,
  "請求書枝番"       INTEGER DEFAULT 0,           -- invoice split, 0 = none
  "識別コード"       INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_売上データ（請求）"
  ON "T_売上データ（請求）" ("施設CODE", "受付番号", "行番号", "集計グループ", "売上日");
CREATE INDEX IF NOT EXISTS "IX_T_売上データ（請求）_売上日" ON "T_売上データ（請求）" ("売上日");

-- Sales rows moved out by the consistency check: plain logs, no key.
CREATE TABLE IF NOT EXISTS "TMP_売上データ（通常）" (
  "id"               INTEGER PRIMARY KEY,
  "施設CODE"         INTEGER,
  "受付番号"         TEXT,
  "行番号"           INTEGER,
  "削除"             INTEGER DEFAULT 0,
  "売上CODE"         INTEGER,
  "数量"             INTEGER DEFAULT 0,
  "単価"             INTEGER DEFAULT 0,
  "金額"             INTEGER DEFAULT 0,
  "基本金額"         INTEGER DEFAULT 0,
  "サービス料（内）" INTEGER DEFAULT 0,
  "サービス料（外）" INTEGER DEFAULT 0,
  "消費税（内）"     INTEGER DEFAULT 0,
  "消費税（外）"     INTEGER DEFAULT 0,
  "売上日"           TEXT,
  "泊数"             INTEGER DEFAULT 1,
  "人数"             INTEGER DEFAULT 1,
  "部屋表記"         TEXT
);

CREATE TABLE IF NOT EXISTS "TMP_売上データ（集計）" (
  "id"               INTEGER PRIMARY KEY,
  "施設CODE"         INTEGER,
  "受付番号"         TEXT,
  "行番号"           INTEGER,
  "売上日"           TEXT,
  "集計グループ"     INTEGER DEFAULT 0,
  "通番"             INTEGER DEFAULT 0,
  "削除"             INTEGER DEFAULT 0,
  "売上CODE"         INTEGER,
  "数量"             INTEGER DEFAULT 0,
  "単価"             INTEGER DEFAULT 0,
  "金額"             INTEGER DEFAULT 0,
  "基本金額"         INTEGER DEFAULT 0,
  "サービス料（内）" INTEGER DEFAULT 0,
  "サービス料（外）" INTEGER DEFAULT 0,
  "消費税（内）"     INTEGER DEFAULT 0,
  "消費税（外）"     INTEGER DEFAULT 0,
  "泊数"             INTEGER DEFAULT 1,
  "人数"             INTEGER DEFAULT 1,
  "部屋表記"         TEXT
);

CREATE TABLE IF NOT EXISTS "TMP_売上データ（請求）" (
  "id"               INTEGER PRIMARY KEY,
  "施設CODE"         INTEGER,
  "受付番号"         TEXT,
  "行番号"           INTEGER,
  "売上日"           TEXT,
  "集計グループ"     INTEGER DEFAULT 0,
  "削除"             INTEGER DEFAULT 0,
  "売上CODE"         INTEGER,
  "数量"             INTEGER DEFAULT 0,
  "単価"             INTEGER DEFAULT 0,
  "金額"             INTEGER DEFAULT 0,
  "基本金額"         INTEGER DEFAULT 0,
  "サービス料（内）" INTEGER DEFAULT 0,
  "サービス料（外）" INTEGER DEFAULT 0,
  "消費税（内）"     INTEGER DEFAULT 0,
  "消費税（外）"     INTEGER DEFAULT 0,
  "泊数"             INTEGER DEFAULT 1,
  "人数"             INTEGER DEFAULT 1,
  "部屋表記"         TEXT,
  "請求書枝番"       INTEGER DEFAULT 0,
  "識別コード"       INTEGER DEFAULT 0
);

-- ---------------------------------------------------------------------------------------------
-- Terminals

CREATE TABLE IF NOT EXISTS "T_端末定義" (
  "PC_ID" INTEGER NOT NULL,   -- terminal code
  "NAME"  TEXT,               -- computer name, "????" when unknown
  "use"   INTEGER DEFAULT 0   -- -1 signed on, 0 signed off
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_端末定義" ON "T_端末定義" ("PC_ID");
