-- kelvane_save.imp: the archive file in the data folder.
-- Stays moved out of the live tables by the archiving run, and the date of the last run.

-- Columns are those of the live tables of the same name (see data.sql). Archived rows are
-- never updated; the unique keys make a second copy of a row a refused insert.

CREATE TABLE IF NOT EXISTS "T_売上データ（通常）_save" (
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
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_売上データ（通常）_save"
  ON "T_売上データ（通常）_save" ("施設CODE", "受付番号", "行番号");
CREATE INDEX IF NOT EXISTS "IX_T_売上データ（通常）_save_売上日"
  ON "T_売上データ（通常）_save" ("売上日");

CREATE TABLE IF NOT EXISTS "T_売上データ（集計）_save" (
  "施設CODE"         INTEGER NOT NULL,
  "受付番号"         TEXT NOT NULL,
  "行番号"           INTEGER NOT NULL,
  "売上日"           TEXT NOT NULL,
  "集計グループ"     INTEGER NOT NULL DEFAULT 0,
  "通番"             INTEGER NOT NULL DEFAULT 0,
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
  "部屋表記"         TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_売上データ（集計）_save"
  ON "T_売上データ（集計）_save" ("施設CODE", "受付番号", "行番号", "集計グループ", "通番", "売上日");
CREATE INDEX IF NOT EXISTS "IX_T_売上データ（集計）_save_売上日"
  ON "T_売上データ（集計）_save" ("売上日", "集計グループ");

-- Keeps the invoice split too (the archiving copy may leave it at 0).
CREATE TABLE IF NOT EXISTS "T_売上データ（請求）_save" (
  "施設CODE"         INTEGER NOT NULL,
  "受付番号"         TEXT NOT NULL,
  "行番号"           INTEGER NOT NULL,
  "売上日"           TEXT NOT NULL,
  "集計グループ"     INTEGER NOT NULL DEFAULT 0,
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
  "請求書枝番"       INTEGER DEFAULT 0,
  "識別コード"       INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_売上データ（請求）_save"
  ON "T_売上データ（請求）_save" ("施設CODE", "受付番号", "行番号", "集計グループ", "売上日");

CREATE TABLE IF NOT EXISTS "T_請求書_save" (
  "施設CODE"       INTEGER NOT NULL,
  "受付番号"       TEXT NOT NULL,
  "枝番"           INTEGER NOT NULL,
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
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_請求書_save" ON "T_請求書_save" ("施設CODE", "受付番号", "枝番");

-- Linked, never written: print lines are not archived.
CREATE TABLE IF NOT EXISTS "T_請求書（印字明細）_save" (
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

CREATE TABLE IF NOT EXISTS "T_請求明細データ（入金）_save" (
  "施設CODE" INTEGER NOT NULL,
  "受付番号" TEXT NOT NULL,
  "行番号"   INTEGER NOT NULL,
  "削除"     INTEGER NOT NULL DEFAULT 0,
  "入金CODE" INTEGER,
  "数量"     INTEGER DEFAULT 0,
  "単価"     INTEGER DEFAULT 0,
  "入金日"   TEXT,
  "枝番"     INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_請求明細データ（入金）_save"
  ON "T_請求明細データ（入金）_save" ("施設CODE", "受付番号", "行番号");
CREATE INDEX IF NOT EXISTS "IX_T_請求明細データ（入金）_save_入金日"
  ON "T_請求明細データ（入金）_save" ("入金日");

-- Linked, never written: the history is not archived.
CREATE TABLE IF NOT EXISTS "T_操作履歴_save" (
  "id"       INTEGER PRIMARY KEY,
  "施設CODE" INTEGER,
  "受付番号" TEXT,
  "担当CODE" TEXT,
  "履歴"     TEXT,
  "日時"     TEXT
);

CREATE TABLE IF NOT EXISTS "T_部屋予約_save" (
  "施設CODE"         INTEGER NOT NULL,
  "部屋CODE"         INTEGER NOT NULL,
  "日付"             TEXT NOT NULL,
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
CREATE UNIQUE INDEX IF NOT EXISTS "UX_T_部屋予約_save"
  ON "T_部屋予約_save" ("施設CODE", "日付", "削除", "部屋CODE", "種別");
CREATE INDEX IF NOT EXISTS "IX_T_部屋予約_save_受付番号" ON "T_部屋予約_save" ("受付番号", "施設CODE");

-- Cut-off date of the last archiving run, one row; NULL until the first run.
CREATE TABLE IF NOT EXISTS "T_前回" (
  "id"         INTEGER PRIMARY KEY CHECK ("id" = 1),
  "前回整理日" TEXT
);
-- The archiving window only edits this row, so the file is made with it.
INSERT OR IGNORE INTO "T_前回" ("id", "前回整理日") VALUES (1, NULL);
