-- kelvane.imp: the main local file of a terminal (program folder).
-- Its own work tables; the shared tables are reached through links to kelvane_d.imp.

-- Work tables hold the rows of the one window (one reception, one report run) that is open.
-- None enforces a key unless the window finds rows by one: lines are renumbered in place.
-- "id" columns keep the order in which rows were added.

-- ---------------------------------------------------------------------------------------------
-- Sales and payment lines of the open reception (the first three are linked into kelvane_p.imp)

-- Detail work table: only ever emptied; it carries the billed column set.
CREATE TABLE IF NOT EXISTS "W_明細データ" (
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

CREATE TABLE IF NOT EXISTS "W_売上データ（請求）" (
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

-- The invoice window finds one billed row by its code: unique within the reception. Rows an
-- older build left behind may repeat a code; the table is refilled whenever a window opens, so
-- an update of the terminal empties it before the index is made.
DELETE FROM "W_売上データ（請求）"
WHERE NOT EXISTS (SELECT 1 FROM sqlite_master
                  WHERE type = 'index' AND name = 'UX_W_売上データ（請求）_識別コード');
CREATE UNIQUE INDEX IF NOT EXISTS "UX_W_売上データ（請求）_識別コード"
  ON "W_売上データ（請求）" ("施設CODE", "受付番号", "識別コード");

CREATE TABLE IF NOT EXISTS "W_請求明細データ（入金）" (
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

CREATE TABLE IF NOT EXISTS "W_売上データ（通常）" (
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

CREATE TABLE IF NOT EXISTS "W_売上データ（集計）" (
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

-- ---------------------------------------------------------------------------------------------
-- Room-nights and history of the open reception

-- Backup of a stored reservation's room-nights, restored when its window closes unregistered.
CREATE TABLE IF NOT EXISTS "W_部屋予約" (
  "施設CODE"         INTEGER,
  "部屋CODE"         INTEGER,
  "日付"             TEXT,
  "種別"             INTEGER NOT NULL DEFAULT 0,
  "削除"             INTEGER NOT NULL DEFAULT 0,
  "受付番号"         TEXT,
  "ステータス"       INTEGER DEFAULT 0,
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
  "退避元受付番号"   TEXT
);

-- Snapshot taken by the room editor when it opens.
CREATE TABLE IF NOT EXISTS "WW_部屋予約" (
  "施設CODE"         INTEGER,
  "部屋CODE"         INTEGER,
  "日付"             TEXT,
  "種別"             INTEGER NOT NULL DEFAULT 0,
  "削除"             INTEGER NOT NULL DEFAULT 0,
  "受付番号"         TEXT,
  "ステータス"       INTEGER DEFAULT 0,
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
  "退避元受付番号"   TEXT
);

-- History lines collected by the open window, committed on registration in this order.
CREATE TABLE IF NOT EXISTS "W_操作履歴" (
  "id"   INTEGER PRIMARY KEY,
  "日時" TEXT,   -- "yyyy/mm/dd hh:nn:ss"
  "履歴" TEXT
);

-- The room editor's own lines, appended to W_操作履歴 when it registers.
CREATE TABLE IF NOT EXISTS "WW_操作履歴" (
  "id"   INTEGER PRIMARY KEY,
  "日時" TEXT,
  "履歴" TEXT
);

-- Pick list of the rooms of the open reception.
CREATE TABLE IF NOT EXISTS "W_汎用" (
  "id"   INTEGER PRIMARY KEY,
  "CODE" INTEGER,   -- room code
  "NAME" TEXT       -- room short name
);

-- ---------------------------------------------------------------------------------------------
-- Report accumulators of this terminal

-- Customer analysis: one slice per free-item value, in the order added.
CREATE TABLE IF NOT EXISTS "W_顧客分析" (
  "id"   INTEGER PRIMARY KEY,
  "CODE" INTEGER NOT NULL,
  "NAME" TEXT,
  "DATA" INTEGER DEFAULT 0   -- number of customers
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_W_顧客分析" ON "W_顧客分析" ("CODE");

-- Monthly summary by one or two keys. Columns ending in ASCII "2" are month-to-date sums.
CREATE TABLE IF NOT EXISTS "W_Prt" (
  "id"                INTEGER PRIMARY KEY,
  "code1"             INTEGER NOT NULL DEFAULT 0,
  "code2"             INTEGER NOT NULL DEFAULT 0,
  "name1"             TEXT,
  "name2"             TEXT,
  "数量"              INTEGER DEFAULT 0,
  "金額"              INTEGER DEFAULT 0,
  "人数"              INTEGER DEFAULT 0,
  "基本金額"          INTEGER DEFAULT 0,
  "サービス料（内）"  INTEGER DEFAULT 0,
  "サービス料（外）"  INTEGER DEFAULT 0,
  "消費税（内）"      INTEGER DEFAULT 0,
  "消費税（外）"      INTEGER DEFAULT 0,
  "数量2"             INTEGER DEFAULT 0,
  "金額2"             INTEGER DEFAULT 0,
  "人数2"             INTEGER DEFAULT 0,
  "基本金額2"         INTEGER DEFAULT 0,
  "サービス料（内）2" INTEGER DEFAULT 0,
  "サービス料（外）2" INTEGER DEFAULT 0,
  "消費税（内）2"     INTEGER DEFAULT 0,
  "消費税（外）2"     INTEGER DEFAULT 0,
  "構成比"            REAL,
  "構成比2"           REAL
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_W_Prt" ON "W_Prt" ("code1", "code2");

-- Receptions counted under each key pair of W_Prt ("人数2" = month-to-date guests).
CREATE TABLE IF NOT EXISTS "W_PrtUke" (
  "id"       INTEGER PRIMARY KEY,
  "code1"    INTEGER NOT NULL DEFAULT 0,
  "code2"    INTEGER NOT NULL DEFAULT 0,
  "受付番号" TEXT NOT NULL,
  "当日"     INTEGER DEFAULT 0,
  "人数"     INTEGER DEFAULT 0,
  "人数2"    INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_W_PrtUke" ON "W_PrtUke" ("code1", "code2", "受付番号");

-- Monthly payment or sales summary by department and item.
CREATE TABLE IF NOT EXISTS "W_Prt売上集計" (
  "id"                INTEGER PRIMARY KEY,
  "CODE1"             INTEGER NOT NULL DEFAULT 1,
  "CODE2"             INTEGER NOT NULL DEFAULT 0,   -- department
  "CODE3"             INTEGER NOT NULL DEFAULT 0,   -- item
  "名称１"            TEXT,
  "名称２"            TEXT,
  "数量"              INTEGER DEFAULT 0,
  "基本金額"          INTEGER DEFAULT 0,
  "金額"              INTEGER DEFAULT 0,
  "消費税（内）"      INTEGER DEFAULT 0,
  "消費税（外）"      INTEGER DEFAULT 0,
  "サービス料（内）"  INTEGER DEFAULT 0,
  "サービス料（外）"  INTEGER DEFAULT 0,
  "数量2"             INTEGER DEFAULT 0,
  "金額2"             INTEGER DEFAULT 0,
  "基本金額2"         INTEGER DEFAULT 0,
  "消費税（内）2"     INTEGER DEFAULT 0,
  "消費税（外）2"     INTEGER DEFAULT 0,
  "サービス料（内）2" INTEGER DEFAULT 0,
  "サービス料（外）2" INTEGER DEFAULT 0,
  "構成比2"           TEXT              -- formatted "#,##0.00"
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_W_Prt売上集計" ON "W_Prt売上集計" ("CODE1", "CODE2", "CODE3");

-- Annual comparison by fiscal month ("部門CODE" holds whatever code the run groups by).
CREATE TABLE IF NOT EXISTS "W_年度（部門）" (
  "id"       INTEGER PRIMARY KEY,
  "部門CODE" INTEGER NOT NULL,
  "名称"     TEXT,
  "本年1"  INTEGER DEFAULT 0, "本年2"  INTEGER DEFAULT 0, "本年3"  INTEGER DEFAULT 0,
  "本年4"  INTEGER DEFAULT 0, "本年5"  INTEGER DEFAULT 0, "本年6"  INTEGER DEFAULT 0,
  "本年7"  INTEGER DEFAULT 0, "本年8"  INTEGER DEFAULT 0, "本年9"  INTEGER DEFAULT 0,
  "本年10" INTEGER DEFAULT 0, "本年11" INTEGER DEFAULT 0, "本年12" INTEGER DEFAULT 0,
  "横計本年" INTEGER DEFAULT 0,
  "昨年1"  INTEGER DEFAULT 0, "昨年2"  INTEGER DEFAULT 0, "昨年3"  INTEGER DEFAULT 0,
  "昨年4"  INTEGER DEFAULT 0, "昨年5"  INTEGER DEFAULT 0, "昨年6"  INTEGER DEFAULT 0,
  "昨年7"  INTEGER DEFAULT 0, "昨年8"  INTEGER DEFAULT 0, "昨年9"  INTEGER DEFAULT 0,
  "昨年10" INTEGER DEFAULT 0, "昨年11" INTEGER DEFAULT 0, "昨年12" INTEGER DEFAULT 0,
  "横計昨年" INTEGER DEFAULT 0,
  "TMP1"     TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_W_年度（部門）" ON "W_年度（部門）" ("部門CODE");

-- Rows of the guest lists (reservations, in house, check-ins, check-outs), printed in order.
CREATE TABLE IF NOT EXISTS "WP_滞在者一覧" (
  "id"           INTEGER PRIMARY KEY,
  "CODE"         INTEGER DEFAULT 1,
  "受付番号"     TEXT,
  "氏名"         TEXT,
  "チェックイン" TEXT,     -- first row of a reception only
  "売上金額"     INTEGER,  -- first row of a reception only
  "部屋CODE"     INTEGER,
  "人数１"       INTEGER DEFAULT 0,
  "人数２"       INTEGER DEFAULT 0,
  "人数３"       INTEGER DEFAULT 0,
  "人数４"       INTEGER DEFAULT 0,
  "備考１"       TEXT,
  "備考２"       TEXT,
  "何泊目"       INTEGER,
  "全体泊数"     INTEGER,
  "泊数"         INTEGER,
  "電話番号"     TEXT,     -- the customer number
  "会社"         TEXT
);
