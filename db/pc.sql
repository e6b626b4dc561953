-- kelvane_pc.imp: the per-PC settings file of a terminal (program folder).
-- Own facility and terminal, chart page layout, display colours and box display items.

-- Terminal defaults, exactly one row.
CREATE TABLE IF NOT EXISTS "PC_端末規定値" (
  "id"         INTEGER PRIMARY KEY CHECK ("id" = 1),
  "最大施設数" INTEGER DEFAULT 1,   -- bound of the own-facility lookup (0-20)
  "自施設CODE" INTEGER DEFAULT 0,   -- own facility code
  "自端末CODE" INTEGER DEFAULT 0    -- own terminal code, 0 = main PC
);

-- Chart layout: one row per placed box. A room may sit in several boxes; rows are read in
-- tab, page, position order and a later row for the same box wins, so no unique key.
CREATE TABLE IF NOT EXISTS "PC_表示タブ設定" (
  "id"         INTEGER PRIMARY KEY,
  "施設CODE"   INTEGER NOT NULL DEFAULT 0,  -- facility index of the room side (0)
  "表示タブ"   INTEGER NOT NULL,            -- board 0-3 (0-6 allowed)
  "ページ"     INTEGER NOT NULL,            -- 1..n
  "最大ページ" INTEGER DEFAULT 0,
  "表示場所"   INTEGER NOT NULL,            -- box position 1-72
  "使用中"     INTEGER DEFAULT -1,
  "部屋CODE"   INTEGER,
  "ページ名称" TEXT
);
CREATE INDEX IF NOT EXISTS "IX_PC_表示タブ設定"
  ON "PC_表示タブ設定" ("施設CODE", "表示タブ", "ページ", "表示場所");

-- Display colours by colour code 0-13, each 0x00BBGGRR.
CREATE TABLE IF NOT EXISTS "PC_表示色" (
  "code"  INTEGER NOT NULL,
  "Col1"  INTEGER DEFAULT 0,
  "Col2"  INTEGER DEFAULT 0,
  "Col2t" INTEGER DEFAULT 0,
  "Col3"  INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_PC_表示色" ON "PC_表示色" ("code");

-- Box display items: one row per board, read in "表示順" order (0 = 当日20室, 1 = 当日36室,
-- 2 = 当日72室, 3 = 週間, 4 and 5 unused). Each item is the name of the datum a box line shows.
CREATE TABLE IF NOT EXISTS "PC_表示項目" (
  "施設CODE"     INTEGER NOT NULL DEFAULT 0,
  "表示順"       INTEGER NOT NULL,
  "表示項目１"   TEXT,
  "表示項目２"   TEXT,
  "表示項目３"   TEXT,
  "表示項目４"   TEXT,
  "表示項目５"   TEXT,
  "表示項目６"   TEXT,
  "表示項目７"   TEXT,
  "表示項目８"   TEXT,
  "表示項目９"   TEXT,
  "表示項目１０" TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS "UX_PC_表示項目" ON "PC_表示項目" ("施設CODE", "表示順");
