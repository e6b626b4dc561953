-- Stored queries of the customer windows: search, analysis and the postal-code pickers.
-- Blocks: see platform/db/Catalog.h. Comments sit inside each block, after its tags.

-- query: Q_顧客_LIST
-- file: kelvane.imp
-- params: PBango PATTERN, P1 PATTERN, P2 PATTERN, P3 PATTERN, P4 PATTERN, P5 PATTERN, P6 PATTERN, Pshimei PATTERN, Pkaisya PATTERN, Pjusyo PATTERN
-- The customers a reservation may take, one row each in the order they were registered. The
-- number matches any number of the customer's index (customer number and phones); the free items
-- match the names of the customer's values; "*" matches everything, empty fields included. The
-- customer of sales-only entries is not a guest and is left out.
SELECT c."inkey" AS "電話番号", c."shimei" AS "SHIMEI", c."kaisya" AS "会社",
       coalesce(c."jusyo1", '') || coalesce(c."jusyo2", '') AS "住所",
       f1."名称" AS "F1", f2."名称" AS "F2", f3."名称" AS "F3",
       f4."名称" AS "F4", f5."名称" AS "F5", f6."名称" AS "F6", c."key" AS "KEY"
FROM "T_顧客" AS c
LEFT JOIN "M_自由項目マスタ１" AS f1 ON f1."CODE" = c."free1"
LEFT JOIN "M_自由項目マスタ２" AS f2 ON f2."CODE" = c."free2"
LEFT JOIN "M_自由項目マスタ３" AS f3 ON f3."CODE" = c."free3"
LEFT JOIN "M_自由項目マスタ４" AS f4 ON f4."CODE" = c."free4"
LEFT JOIN "M_自由項目マスタ５" AS f5 ON f5."CODE" = c."free5"
LEFT JOIN "M_自由項目マスタ６" AS f6 ON f6."CODE" = c."free6"
WHERE coalesce(c."inkey", '') <> '99999999999'
  AND (:PBango = '%' OR EXISTS (SELECT 1 FROM "T_顧客KEY" AS k
                                WHERE k."顧客KEY" = c."key" AND k."電話番号" LIKE :PBango ESCAPE '\'))
  AND (:P1 = '%' OR f1."名称" LIKE :P1 ESCAPE '\')
  AND (:P2 = '%' OR f2."名称" LIKE :P2 ESCAPE '\')
  AND (:P3 = '%' OR f3."名称" LIKE :P3 ESCAPE '\')
  AND (:P4 = '%' OR f4."名称" LIKE :P4 ESCAPE '\')
  AND (:P5 = '%' OR f5."名称" LIKE :P5 ESCAPE '\')
  AND (:P6 = '%' OR f6."名称" LIKE :P6 ESCAPE '\')
  AND (:Pshimei = '%' OR c."shimei" LIKE :Pshimei ESCAPE '\')
  AND (:Pkaisya = '%' OR c."kaisya" LIKE :Pkaisya ESCAPE '\')
  AND (:Pjusyo = '%' OR coalesce(c."jusyo1", '') || coalesce(c."jusyo2", '') LIKE :Pjusyo ESCAPE '\')
ORDER BY c."key";

-- query: Q_顧客_LISTメンテ
-- file: kelvane.imp
-- params: PBango PATTERN, P1 PATTERN, P2 PATTERN, P3 PATTERN, P4 PATTERN, P5 PATTERN, P6 PATTERN, Pshimei PATTERN, Pkaisya PATTERN, Pjusyo PATTERN
-- The customers to maintain, matched as Q_顧客_LIST does. The customer of sales-only entries is
-- a fixed row the reservation window finds by its number: it is neither changed nor deleted here.
SELECT c."inkey" AS "電話番号", c."shimei" AS "SHIMEI", c."kaisya" AS "会社",
       coalesce(c."jusyo1", '') || coalesce(c."jusyo2", '') AS "住所",
       f1."名称" AS "F1", f2."名称" AS "F2", f3."名称" AS "F3",
       f4."名称" AS "F4", f5."名称" AS "F5", f6."名称" AS "F6", c."key" AS "KEY"
FROM "T_顧客" AS c
LEFT JOIN "M_自由項目マスタ１" AS f1 ON f1."CODE" = c."free1"
LEFT JOIN "M_自由項目マスタ２" AS f2 ON f2."CODE" = c."free2"
LEFT JOIN "M_自由項目マスタ３" AS f3 ON f3."CODE" = c."free3"
LEFT JOIN "M_自由項目マスタ４" AS f4 ON f4."CODE" = c."free4"
LEFT JOIN "M_自由項目マスタ５" AS f5 ON f5."CODE" = c."free5"
LEFT JOIN "M_自由項目マスタ６" AS f6 ON f6."CODE" = c."free6"
WHERE coalesce(c."inkey", '') <> '99999999999'
  AND (:PBango = '%' OR EXISTS (SELECT 1 FROM "T_顧客KEY" AS k
                                WHERE k."顧客KEY" = c."key" AND k."電話番号" LIKE :PBango ESCAPE '\'))
  AND (:P1 = '%' OR f1."名称" LIKE :P1 ESCAPE '\')
  AND (:P2 = '%' OR f2."名称" LIKE :P2 ESCAPE '\')
  AND (:P3 = '%' OR f3."名称" LIKE :P3 ESCAPE '\')
  AND (:P4 = '%' OR f4."名称" LIKE :P4 ESCAPE '\')
  AND (:P5 = '%' OR f5."名称" LIKE :P5 ESCAPE '\')
  AND (:P6 = '%' OR f6."名称" LIKE :P6 ESCAPE '\')
  AND (:Pshimei = '%' OR c."shimei" LIKE :Pshimei ESCAPE '\')
  AND (:Pkaisya = '%' OR c."kaisya" LIKE :Pkaisya ESCAPE '\')
  AND (:Pjusyo = '%' OR coalesce(c."jusyo1", '') || coalesce(c."jusyo2", '') LIKE :Pjusyo ESCAPE '\')
ORDER BY c."key";

-- query: Q_郵便番号検索
-- file: kelvane.imp
-- params: PID PATTERN
-- The postal rows whose code matches, in code order.
SELECT "yubin", "KEN", "JUSYO", "県CD" FROM "M_郵便番号"
WHERE "yubin" LIKE :PID ESCAPE '\'
ORDER BY "yubin", "id";

-- query: Q_郵便番号検索（住所から）
-- file: kelvane.imp
-- params: prm PATTERN
-- The postal rows whose address matches, in code order.
SELECT "yubin", "KEN", "JUSYO", "県CD" FROM "M_郵便番号"
WHERE "JUSYO" LIKE :prm ESCAPE '\'
ORDER BY "yubin", "id";

-- query: Q_顧客分析_リスト
-- file: kelvane.imp
-- One row per customer in registration order: the codes of its six free-item values and their
-- names. A code the customer has no value for comes back null. The customer of sales-only
-- entries is not a guest and is left out.
SELECT c."free1" AS "FREE1", c."free2" AS "FREE2", c."free3" AS "FREE3",
       c."free4" AS "FREE4", c."free5" AS "FREE5", c."free6" AS "FREE6",
       f1."名称" AS "NAME1", f2."名称" AS "NAME2", f3."名称" AS "NAME3",
       f4."名称" AS "NAME4", f5."名称" AS "NAME5", f6."名称" AS "NAME6"
FROM "T_顧客" AS c
LEFT JOIN "M_自由項目マスタ１" AS f1 ON f1."CODE" = c."free1"
LEFT JOIN "M_自由項目マスタ２" AS f2 ON f2."CODE" = c."free2"
LEFT JOIN "M_自由項目マスタ３" AS f3 ON f3."CODE" = c."free3"
LEFT JOIN "M_自由項目マスタ４" AS f4 ON f4."CODE" = c."free4"
LEFT JOIN "M_自由項目マスタ５" AS f5 ON f5."CODE" = c."free5"
LEFT JOIN "M_自由項目マスタ６" AS f6 ON f6."CODE" = c."free6"
WHERE coalesce(c."inkey", '') <> '99999999999'
ORDER BY c."key";

-- query: QW_顧客分析
-- file: kelvane.imp
-- updates: W_顧客分析
-- The slices in the order they were first counted.
SELECT rowid AS "_rowid_", "CODE", "NAME", "DATA" FROM "W_顧客分析" ORDER BY "id";

-- query: QW_顧客分析_GET
-- file: kelvane.imp
-- params: prm LONG
-- updates: W_顧客分析
SELECT rowid AS "_rowid_", "CODE", "NAME", "DATA" FROM "W_顧客分析" WHERE "CODE" = :prm;
