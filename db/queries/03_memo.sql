-- Stored queries of the day memos (memo tab, memo window and its popup menus).
-- Blocks: see platform/db/Catalog.h. Comments sit inside each block, after its tags.

-- query: Q_メモ
-- file: kelvane.imp
-- updates: T_メモ
-- Used only to add a memo: no existing row needs reading, so none is read. The key is given by
-- the table (AUTOINCREMENT, never reused).
SELECT rowid AS "_rowid_", * FROM "T_メモ" WHERE 0;

-- query: Q_メモ・更新
-- file: kelvane.imp
-- params: Pkey LONG
-- updates: T_メモ
-- One memo by its key, to change or delete it.
SELECT rowid AS "_rowid_", * FROM "T_メモ" WHERE "key" = :Pkey;

-- query: Q_メモ・日付指定して抽出
-- file: kelvane.imp
-- params: Pymd TEXT
-- The memos shown on the chart date: the memos of that day, and the memos marked
-- "毎日表示する" (連日 set) from their own day onwards. The day's own memos come first, each
-- group in the order it was entered, so that every-day memos never push the day's own memos
-- past the eight boxes of the memo tab.
SELECT "key", "メモ", "担当", "色", "日付", "連日"
FROM "T_メモ"
WHERE "日付" = :Pymd
   OR (ifnull("連日", 0) <> 0 AND "日付" <= :Pymd)
ORDER BY CASE WHEN "日付" = :Pymd THEN 0 ELSE 1 END, "key";
