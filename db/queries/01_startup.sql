-- Stored queries of the start-up and exit sequences.

-- query: Q_端末定義_LIST
-- file: kelvane.imp
-- params: Code LONG
-- updates: T_端末定義
SELECT rowid AS "_rowid_", "PC_ID", "NAME", "use" FROM "T_端末定義" ORDER BY "PC_ID";

-- query: Q_操作履歴（日付指定）
-- file: kelvane.imp
-- params: Dymd TEXT
-- updates: T_操作履歴
-- The cut-off comes as "yy/mm/dd"; history is stamped "yyyy/mm/dd hh:nn:ss". Years are 20yy.
SELECT rowid AS "_rowid_", * FROM "T_操作履歴"
WHERE "日時" < '20' || :Dymd ORDER BY "日時";
