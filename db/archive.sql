-- kelvane_s.imp: the archive front-end of a terminal (program folder).
-- Its one work table; live tables of kelvane_d.imp and the tables of kelvane_save.imp are linked.

-- Headers selected by the last archiving run, in the order they were selected.
CREATE TABLE IF NOT EXISTS "W_ヘッダ" (
  "id"               INTEGER PRIMARY KEY,
  "施設CODE"         INTEGER,
  "受付番号"         TEXT,
  "削除"             INTEGER DEFAULT 0,
  "ステータス"       INTEGER DEFAULT 0,
  "使用中"           INTEGER NOT NULL DEFAULT 0,
  "使用中の端末CODE" INTEGER,
  "使用中の施設CODE" INTEGER,
  "人数１"           INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS "IX_W_ヘッダ" ON "W_ヘッダ" ("施設CODE", "受付番号");
