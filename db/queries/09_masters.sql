-- Stored queries of master maintenance: one list query and one keyed edit query per master.
-- Blocks: see platform/db/Catalog.h. Comments sit inside each block, after its tags.
-- Every list orders by code and shows every code, the unnamed ones too, and computes its "○"
-- marks itself. Every code row exists from the start (seed.sql): the edit queries return the one
-- row of a code, and the windows edit it and never add or delete a master row.

-- query: Q_メンテ・売上部門_LIST
-- file: kelvane.imp
SELECT "部門CODE", "部門名称",
       CASE WHEN coalesce("数量固定", 0) <> 0 THEN '○' ELSE '' END AS "数量固定",
       CASE WHEN coalesce("宿泊部門", 0) <> 0 THEN '○' ELSE '' END AS "宿泊部門"
FROM "M_売上部門" ORDER BY "部門CODE";

-- query: Q_メンテ・売上部門_GET
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_売上部門
SELECT rowid AS "_rowid_", * FROM "M_売上部門" WHERE "部門CODE" = :Code;

-- query: Q_メンテ・担当者_LIST
-- file: kelvane.imp
SELECT "担当CODE", "担当名" FROM "M_担当者マスタ" ORDER BY "担当CODE";

-- query: Q_メンテ・担当者_GET
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_担当者マスタ
SELECT rowid AS "_rowid_", * FROM "M_担当者マスタ" WHERE "担当CODE" = :Code;

-- query: Q_メンテ・自由項目１_LIST
-- file: kelvane.imp
SELECT "CODE", "名称" FROM "M_自由項目マスタ１" ORDER BY "CODE";

-- query: Q_メンテ・自由項目２_LIST
-- file: kelvane.imp
SELECT "CODE", "名称" FROM "M_自由項目マスタ２" ORDER BY "CODE";

-- query: Q_メンテ・自由項目３_LIST
-- file: kelvane.imp
SELECT "CODE", "名称" FROM "M_自由項目マスタ３" ORDER BY "CODE";

-- query: Q_メンテ・自由項目４_LIST
-- file: kelvane.imp
SELECT "CODE", "名称" FROM "M_自由項目マスタ４" ORDER BY "CODE";

-- query: Q_メンテ・自由項目５_LIST
-- file: kelvane.imp
SELECT "CODE", "名称" FROM "M_自由項目マスタ５" ORDER BY "CODE";

-- query: Q_メンテ・自由項目６_LIST
-- file: kelvane.imp
SELECT "CODE", "名称" FROM "M_自由項目マスタ６" ORDER BY "CODE";

-- query: Q_メンテ・自由項目１_GET
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_自由項目マスタ１
SELECT rowid AS "_rowid_", * FROM "M_自由項目マスタ１" WHERE "CODE" = :Code;

-- query: Q_メンテ・自由項目２_GET
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_自由項目マスタ２
SELECT rowid AS "_rowid_", * FROM "M_自由項目マスタ２" WHERE "CODE" = :Code;

-- query: Q_メンテ・自由項目３_GET
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_自由項目マスタ３
SELECT rowid AS "_rowid_", * FROM "M_自由項目マスタ３" WHERE "CODE" = :Code;

-- query: Q_メンテ・自由項目４_GET
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_自由項目マスタ４
SELECT rowid AS "_rowid_", * FROM "M_自由項目マスタ４" WHERE "CODE" = :Code;

-- query: Q_メンテ・自由項目５_GET
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_自由項目マスタ５
SELECT rowid AS "_rowid_", * FROM "M_自由項目マスタ５" WHERE "CODE" = :Code;

-- query: Q_メンテ・自由項目６_GET
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_自由項目マスタ６
SELECT rowid AS "_rowid_", * FROM "M_自由項目マスタ６" WHERE "CODE" = :Code;

-- query: Q_メンテ・部屋備考_LIST
-- file: kelvane.imp
SELECT "備考CODE", "備考" FROM "M_部屋備考" ORDER BY "備考CODE";

-- query: Q_メンテ・部屋備考_GET
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_部屋備考
SELECT rowid AS "_rowid_", * FROM "M_部屋備考" WHERE "備考CODE" = :Code;

-- query: Q_メンテ・タイプ_LIST
-- file: kelvane.imp
-- params: HeyaSisetu LONG
-- AA: "○" when the chart paints the type in its colours.
SELECT "タイプCODE", "タイプ略称", "タイプ名称",
       CASE WHEN coalesce("色表示する", 0) <> 0 THEN '○' ELSE '' END AS "AA",
       "表示色", "文字色"
FROM "M_タイプマスタ" WHERE "施設CODE" = :HeyaSisetu ORDER BY "タイプCODE";

-- query: Q_メンテ・タイプ_GET
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Code LONG
-- updates: M_タイプマスタ
SELECT rowid AS "_rowid_", * FROM "M_タイプマスタ"
WHERE "施設CODE" = :HeyaSisetu AND "タイプCODE" = :Code;

-- query: Q_メンテ・部屋_LIST
-- file: kelvane.imp
-- params: HeyaSisetu LONG
-- AA: "○" when the room shows on the month vacancy tab.
SELECT m."部屋CODE", m."略称", m."名称", t."タイプ名称",
       CASE WHEN coalesce(m."予約状況タブに表示", 0) <> 0 THEN '○' ELSE '' END AS "AA",
       m."タイプCODE"
FROM "M_部屋マスタ" AS m
LEFT JOIN "M_タイプマスタ" AS t ON t."施設CODE" = m."施設CODE" AND t."タイプCODE" = m."タイプCODE"
WHERE m."施設CODE" = :HeyaSisetu
ORDER BY m."部屋CODE";

-- query: Q_メンテ・部屋_GET
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Code LONG
-- updates: M_部屋マスタ
SELECT rowid AS "_rowid_", * FROM "M_部屋マスタ"
WHERE "施設CODE" = :HeyaSisetu AND "部屋CODE" = :Code;

-- query: Q_メンテ・入金_LIST
-- file: kelvane.imp
-- AA to DD: the marks of 前受け, 予約, クレジット and 売掛金.
SELECT n."入金CODE", n."入金名称", n."入金単価",
       CASE WHEN coalesce(n."前受け", 0) <> 0 THEN '○' ELSE '' END AS "AA",
       CASE WHEN coalesce(n."予約", 0) <> 0 THEN '○' ELSE '' END AS "BB",
       CASE WHEN coalesce(n."クレジット", 0) <> 0 THEN '○' ELSE '' END AS "CC",
       CASE WHEN coalesce(n."売掛金", 0) <> 0 THEN '○' ELSE '' END AS "DD",
       n."入金部門CODE", b."入金部門名称", n."入金英字名称"
FROM "M_入金マスタ" AS n
LEFT JOIN "M_入金部門" AS b ON b."入金部門CODE" = n."入金部門CODE"
ORDER BY n."入金CODE";

-- query: Q_メンテ・入金_GET
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_入金マスタ
SELECT rowid AS "_rowid_", * FROM "M_入金マスタ" WHERE "入金CODE" = :Code;

-- query: Q_メンテ・入金部門_LIST
-- file: kelvane.imp
SELECT "入金部門CODE" AS "CODE", "入金部門名称" AS "NAME" FROM "M_入金部門" ORDER BY "入金部門CODE";

-- query: Q_メンテ・入金部門_GET
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_入金部門
SELECT rowid AS "_rowid_", * FROM "M_入金部門" WHERE "入金部門CODE" = :Code;

-- query: Q_メンテ・項目区分_GET
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_項目区分
SELECT rowid AS "_rowid_", * FROM "M_項目区分" WHERE "項目区分CODE" = :Code;

-- query: Q_勤務マスタ_List
-- file: kelvane.imp
SELECT "勤務コード", "勤務名", "勤務背景色", "勤務文字色" FROM "M_勤務マスタ" ORDER BY "勤務コード";

-- query: Q_勤務マスタ_Get
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_勤務マスタ
SELECT rowid AS "_rowid_", * FROM "M_勤務マスタ" WHERE "勤務コード" = :Code;

-- query: Q_メンテ・売上科目_LIST
-- file: kelvane.imp
-- Each item with the names of its department, classes and category; AA is "○" for a package
-- item, BB for a room charge.
SELECT k."売上CODE", k."名称", b."部門名称", k."単価", z."消費税名称", s."サービス名称",
       n."入湯税名称",
       CASE WHEN coalesce(k."分散セット", 0) <> 0 THEN '○' ELSE '' END AS "AA",
       c."項目区分名称",
       CASE WHEN coalesce(k."ルームチャージ", 0) <> 0 THEN '○' ELSE '' END AS "BB",
       k."部門CODE", k."消費税区分", k."サービス区分", k."サービス率", k."項目区分CODE",
       k."英字名称"
FROM "M_売上科目" AS k
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
LEFT JOIN "D_消費税区分" AS z ON z."CODE" = k."消費税区分"
LEFT JOIN "D_サービス区分" AS s ON s."CODE" = k."サービス区分"
LEFT JOIN "D_入湯税区分" AS n ON n."CODE" = k."入湯区分"
LEFT JOIN "M_項目区分" AS c ON c."項目区分CODE" = k."項目区分CODE"
ORDER BY k."売上CODE";

-- query: Q_メンテ・売上科目_EDIT
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_売上科目
-- The code arrives as three-digit text ("005"); the LONG parameter makes it 5.
SELECT rowid AS "_rowid_", * FROM "M_売上科目" WHERE "売上CODE" = :Code;

-- query: Q_メンテ・分散セット_GET
-- file: kelvane.imp
-- params: Code LONG
-- The set lines of one package item in line order, each with its component's names; 単価 is
-- the line's own fixed price.
SELECT s."行番号", s."売上CODE2", k."名称", b."部門名称", s."単価", z."消費税名称", v."サービス名称"
FROM "M_分散セット" AS s
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE2"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
LEFT JOIN "D_消費税区分" AS z ON z."CODE" = k."消費税区分"
LEFT JOIN "D_サービス区分" AS v ON v."CODE" = k."サービス区分"
WHERE s."売上CODE1" = :Code
ORDER BY s."行番号";

-- query: Q_メンテ・分散セット_EDIT
-- file: kelvane.imp
-- params: Code LONG
-- updates: M_分散セット
-- The stored set lines of one package item, to be replaced as a whole.
SELECT rowid AS "_rowid_", * FROM "M_分散セット" WHERE "売上CODE1" = :Code ORDER BY "行番号";

-- query: Q_表示タブ
-- file: kelvane_pc.imp
-- updates: PC_表示タブ設定
-- Used only to add layout rows: no existing row needs reading, so none is read.
SELECT rowid AS "_rowid_", * FROM "PC_表示タブ設定" WHERE 0;
