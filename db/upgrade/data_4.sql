-- kelvane_d.imp, version 4: a reservation window that opens a stored reception for a change
-- keeps what the reception was at the opening in the shared file too, under its terminal, so
-- that any start of that terminal number can put an unfinished change back whole (payment
-- lines and nights edited in place included), even on a replacement PC without the first one's
-- local copies.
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
