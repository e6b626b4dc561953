-- Stored queries of the data access layer (reservation headers, masters, customers, payment
-- lines, terminal registration, report work tables). Blocks: see platform/db/Catalog.h.

-- query: Q_ヘッダ_GET
-- file: kelvane.imp
-- params: Uke TEXT, Sisetu LONG
-- updates: T_ヘッダ
SELECT rowid AS "_rowid_", * FROM "T_ヘッダ"
WHERE "受付番号" = :Uke AND "施設CODE" = :Sisetu;
