-- kelvane_p.imp: the print file of a terminal (program folder).
-- Print work tables of the reports; shared tables and three work tables of kelvane.imp are linked.

-- Every table is emptied at the start of its report run. "id" keeps the order rows were added
-- in, which the layouts' group breaks rely on. No table here takes the name of a table of
-- kelvane_d.imp or kelvane.imp (hence WP_PrtUke beside kelvane.imp's W_PrtUke).

-- Report header, one row.
CREATE TABLE IF NOT EXISTS "WP_ヘッダ" (
  "id"    INTEGER PRIMARY KEY,
  "CODE"  INTEGER DEFAULT 1,
  "TXT1"  TEXT,   -- title
  "TXT2"  TEXT,   -- sub-heading
  "DYMD1" TEXT,   -- report date or first day
  "DYMD2" TEXT    -- last day
);

-- General print rows of the daily and monthly reports; the columns' meaning depends on the report.
CREATE TABLE IF NOT EXISTS "WP_汎用集計" (
  "id"    INTEGER PRIMARY KEY,
  "CODE0" TEXT,
  "NAME0" TEXT,
  "CODE1" TEXT,
  "NAME1" TEXT,
  "CODE2" TEXT,
  "NAME2" TEXT,
  "CODE3" TEXT,
  "NAME3" TEXT,
  "SURYO" INTEGER DEFAULT 0,
  "TANKA" REAL DEFAULT 0,      -- unit price, or amount / quantity unrounded
  "KING"  INTEGER DEFAULT 0,
  "KIHON" INTEGER DEFAULT 0,
  "ZEI_U" INTEGER DEFAULT 0,   -- tax inside
  "SER_U" INTEGER DEFAULT 0,   -- service inside
  "ZEI_S" INTEGER DEFAULT 0,   -- tax outside
  "SER_S" INTEGER DEFAULT 0,   -- service outside
  "CIN"   TEXT,
  "COUT"  TEXT,
  "HAKU"  INTEGER,
  "NINZU" INTEGER,
  "DYMD"  TEXT                 -- sales date; also delivered as "DYMD2"
);

-- Business report: sums per sales item (明細種 0) or payment item (明細種 1).
CREATE TABLE IF NOT EXISTS "W_PrtWork2" (
  "id"               INTEGER PRIMARY KEY,
  "明細種"           INTEGER NOT NULL DEFAULT 0,
  "売上CODE"         INTEGER NOT NULL DEFAULT 0,
  "入金CODE"         INTEGER NOT NULL DEFAULT 0,
  "数量"             INTEGER DEFAULT 0,
  "部門CODE"         TEXT,
  "部門名称"         TEXT,
  "科目名称"         TEXT,
  "金額"             INTEGER DEFAULT 0,
  "基本金額"         INTEGER DEFAULT 0,
  "サービス料（内）" INTEGER DEFAULT 0,
  "サービス料（外）" INTEGER DEFAULT 0,
  "消費税（内）"     INTEGER DEFAULT 0,
  "消費税（外）"     INTEGER DEFAULT 0,
  "項目区分CODE"     TEXT,
  "項目区分"         TEXT               -- the category's name
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_W_PrtWork2" ON "W_PrtWork2" ("明細種", "売上CODE", "入金CODE");

-- Header and rows of the invoice detail and sales-by-reception reports.
CREATE TABLE IF NOT EXISTS "W_帳票ヘッダ" (
  "id"       INTEGER PRIMARY KEY,
  "number"   INTEGER DEFAULT 1,
  "タイトル" TEXT,
  "日付１"   TEXT,
  "備考"     TEXT
);

CREATE TABLE IF NOT EXISTS "W_帳票データ" (
  "id"           INTEGER PRIMARY KEY,
  "Number"       INTEGER DEFAULT 1,
  "行"           INTEGER,
  "テキスト０"   TEXT,
  "テキスト１"   TEXT,
  "テキスト２"   TEXT,
  "テキスト３"   TEXT,
  "テキスト４"   TEXT,
  "テキスト５"   TEXT,
  "テキスト６"   TEXT,
  "テキスト７"   TEXT,
  "テキスト８"   TEXT,
  "テキスト９"   TEXT,
  "テキスト１０" TEXT,
  "CODE1"        INTEGER,
  "CODE2"        INTEGER,
  "データ１"     INTEGER,
  "データ２"     INTEGER
);

-- Free-item summary: accumulator by up to three key codes (unused levels stay 0),
-- columns ending in "2" are month-to-date.
CREATE TABLE IF NOT EXISTS "WP_自由項目集計" (
  "id"      INTEGER PRIMARY KEY,
  "code1"   INTEGER NOT NULL DEFAULT 0,
  "code2"   INTEGER NOT NULL DEFAULT 0,
  "code3"   INTEGER NOT NULL DEFAULT 0,
  "name1"   TEXT,
  "name2"   TEXT,
  "name3"   TEXT,
  "suryo"   INTEGER DEFAULT 0,
  "king"    INTEGER DEFAULT 0,
  "kihon"   INTEGER DEFAULT 0,
  "zei_u"   INTEGER DEFAULT 0,
  "zei_s"   INTEGER DEFAULT 0,
  "ser_u"   INTEGER DEFAULT 0,
  "ser_s"   INTEGER DEFAULT 0,
  "suryo2"  INTEGER DEFAULT 0,
  "king2"   INTEGER DEFAULT 0,
  "kihon2"  INTEGER DEFAULT 0,
  "zei_u2"  INTEGER DEFAULT 0,
  "zei_s2"  INTEGER DEFAULT 0,
  "ser_u2"  INTEGER DEFAULT 0,
  "ser_s2"  INTEGER DEFAULT 0,
  "ninzu"   INTEGER DEFAULT 0,
  "kumisu"  INTEGER DEFAULT 0,
  "ninzu2"  INTEGER DEFAULT 0,
  "kumisu2" INTEGER DEFAULT 0,
  "KOSEI"   REAL,
  "KOSEI2"  REAL
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_WP_自由項目集計" ON "WP_自由項目集計" ("code1", "code2", "code3");

-- Free-item summary print rows (also written by the monthly free-item summary).
CREATE TABLE IF NOT EXISTS "WP_自由項目集計2" (
  "id"      INTEGER PRIMARY KEY,
  "code1"   INTEGER DEFAULT 0,
  "code2"   INTEGER DEFAULT 0,
  "code3"   INTEGER DEFAULT 0,
  "name1"   TEXT,
  "name2"   TEXT,
  "name3"   TEXT,
  "NINZU"   INTEGER DEFAULT 0,
  "KUMISU"  INTEGER DEFAULT 0,
  "SURYO"   INTEGER DEFAULT 0,
  "KING"    INTEGER DEFAULT 0,
  "KIHON"   INTEGER DEFAULT 0,
  "ZEI_U"   INTEGER DEFAULT 0,
  "ZEI_S"   INTEGER DEFAULT 0,
  "SER_U"   INTEGER DEFAULT 0,
  "SER_S"   INTEGER DEFAULT 0,
  "NINZU2"  INTEGER DEFAULT 0,
  "KUMISU2" INTEGER DEFAULT 0,
  "SURYO2"  INTEGER DEFAULT 0,
  "KING2"   INTEGER DEFAULT 0,
  "KIHON2"  INTEGER DEFAULT 0,
  "ZEI_U2"  INTEGER DEFAULT 0,
  "ZEI_S2"  INTEGER DEFAULT 0,
  "SER_U2"  INTEGER DEFAULT 0,
  "SER_S2"  INTEGER DEFAULT 0,
  "KOSEI"   REAL,
  "KOSEI2"  REAL
);

-- Receptions counted under each free-item key ("人数2" = month-to-date guests).
CREATE TABLE IF NOT EXISTS "WP_PrtUke" (
  "id"       INTEGER PRIMARY KEY,
  "code1"    INTEGER NOT NULL DEFAULT 0,
  "code2"    INTEGER NOT NULL DEFAULT 0,
  "code3"    INTEGER NOT NULL DEFAULT 0,
  "受付番号" TEXT NOT NULL,
  "当日"     INTEGER DEFAULT 0,
  "人数"     INTEGER DEFAULT 0,
  "人数2"    INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_WP_PrtUke" ON "WP_PrtUke" ("code1", "code2", "code3", "受付番号");

-- Day ledger rows: "横軸1".."横軸8" are day amounts of the ledger's columns, the last one
-- being the rest column; people counts for the sales ledger only.
CREATE TABLE IF NOT EXISTS "WP_日計表" (
  "id"     INTEGER PRIMARY KEY,
  "日付"   TEXT,
  "横軸1"  INTEGER DEFAULT 0,
  "横軸2"  INTEGER DEFAULT 0,
  "横軸3"  INTEGER DEFAULT 0,
  "横軸4"  INTEGER DEFAULT 0,
  "横軸5"  INTEGER DEFAULT 0,
  "横軸6"  INTEGER DEFAULT 0,
  "横軸7"  INTEGER DEFAULT 0,
  "横軸8"  INTEGER DEFAULT 0,
  "人数１" INTEGER DEFAULT 0,
  "人数２" INTEGER DEFAULT 0,
  "人数３" INTEGER DEFAULT 0,
  "人数４" INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_WP_日計表" ON "WP_日計表" ("日付");

-- ---------------------------------------------------------------------------------------------
-- Invoice printing

-- Invoice header rows read by the invoice layout; "個人" and "団体" are print texts here.
CREATE TABLE IF NOT EXISTS "W_請求書" (
  "id"             INTEGER PRIMARY KEY,
  "施設CODE"       INTEGER,
  "受付番号"       TEXT,
  "枝番"           INTEGER,
  "氏名"           TEXT,
  "請求額"         INTEGER DEFAULT 0,
  "入金額"         INTEGER DEFAULT 0,
  "会社"           TEXT,
  "宛名出力"       INTEGER DEFAULT 0,
  "請求日"         TEXT,
  "発行日"         TEXT,
  "請求書区分"     INTEGER DEFAULT 0,
  "部屋表記"       TEXT,
  "備考"           TEXT,
  "個人"           TEXT,
  "団体"           TEXT,
  "泊数印字しない" INTEGER DEFAULT 0,
  "英字で印字"     INTEGER DEFAULT 0,
  "あて先表記"     TEXT,
  "請求金額"       INTEGER DEFAULT 0,
  "泊数表記"       TEXT
);
CREATE INDEX IF NOT EXISTS "IX_W_請求書" ON "W_請求書" ("施設CODE", "受付番号", "枝番");

-- Staging of the print-all-splits run.
CREATE TABLE IF NOT EXISTS "WP_請求書" (
  "id"             INTEGER PRIMARY KEY,
  "施設CODE"       INTEGER,
  "受付番号"       TEXT,
  "枝番"           INTEGER,
  "氏名"           TEXT,
  "請求額"         INTEGER DEFAULT 0,
  "入金額"         INTEGER DEFAULT 0,
  "会社"           TEXT,
  "宛名出力"       INTEGER DEFAULT 0,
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

-- Print lines of the invoice being printed. Kept in this terminal's own file so that two
-- terminals printing at once cannot delete each other's lines.
CREATE TABLE IF NOT EXISTS "W_請求書（印字明細）" (
  "id"             INTEGER PRIMARY KEY,
  "施設CODE"       INTEGER,
  "受付番号"       TEXT,
  "枝番"           INTEGER,
  "行"             INTEGER,
  "種類"           INTEGER DEFAULT 0,   -- 0 charges and closing lines, 1 payment line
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
CREATE INDEX IF NOT EXISTS "IX_W_請求書（印字明細）"
  ON "W_請求書（印字明細）" ("施設CODE", "受付番号", "枝番", "行");

-- ---------------------------------------------------------------------------------------------
-- Front-desk lists

-- Settlement detail of a day's check-outs: payments by payment department 0-9 in 入金1..入金10.
CREATE TABLE IF NOT EXISTS "WP_精算明細表" (
  "id"           INTEGER PRIMARY KEY,
  "CODE"         INTEGER DEFAULT 1,
  "受付番号"     TEXT,
  "チェックイン" TEXT,
  "泊数"         INTEGER DEFAULT 0,
  "人数１"       INTEGER DEFAULT 0,
  "人数２"       INTEGER DEFAULT 0,
  "人数３"       INTEGER DEFAULT 0,
  "人数４"       INTEGER DEFAULT 0,
  "氏名"         TEXT,
  "会社"         TEXT,
  "部屋CODE"     INTEGER,   -- first room; 999 for a sales-only entry
  "略称"         TEXT,      -- its short name; "9999" for a sales-only entry
  "入金1"  INTEGER DEFAULT 0, "入金2"  INTEGER DEFAULT 0, "入金3" INTEGER DEFAULT 0,
  "入金4"  INTEGER DEFAULT 0, "入金5"  INTEGER DEFAULT 0, "入金6" INTEGER DEFAULT 0,
  "入金7"  INTEGER DEFAULT 0, "入金8"  INTEGER DEFAULT 0, "入金9" INTEGER DEFAULT 0,
  "入金10" INTEGER DEFAULT 0,
  "売上金額"     INTEGER DEFAULT 0,
  "集計値"       INTEGER DEFAULT 0
);

-- Sales summary of check-outs: sales by item category (CODE1 0), payments by department (1).
-- Rows are pre-filled and only some are summed into, so the sums must default to 0.
CREATE TABLE IF NOT EXISTS "WP_売上集計表" (
  "id"                INTEGER PRIMARY KEY,
  "CODE"              INTEGER DEFAULT 1,
  "CODE1"             INTEGER NOT NULL DEFAULT 0,
  "CODE2"             INTEGER NOT NULL DEFAULT 0,
  "名称１"            TEXT,
  "名称２"            TEXT,
  "金額"              INTEGER NOT NULL DEFAULT 0,
  "基本金額"          INTEGER NOT NULL DEFAULT 0,
  "サービス料（内）"  INTEGER NOT NULL DEFAULT 0,
  "サービス料（外）"  INTEGER NOT NULL DEFAULT 0,
  "消費税（内）"      INTEGER NOT NULL DEFAULT 0,
  "消費税（外）"      INTEGER NOT NULL DEFAULT 0,
  "金額x"             TEXT,
  "基本金額x"         TEXT,
  "サービス料（内）x" TEXT,
  "サービス料（外）x" TEXT,
  "消費税（内）x"     TEXT,
  "消費税（外）x"     TEXT,
  "消費税x"           TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_WP_売上集計表" ON "WP_売上集計表" ("CODE1", "CODE2");
