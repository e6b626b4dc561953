-- Stored queries of the lookup dialogs (pickers) and of the lists other windows share with them.
-- Blocks: see platform/db/Catalog.h. Comments sit inside each block, after its tags.
-- Every master code row exists from the start (seed.sql) and an empty name marks a code out of
-- use: the pickers of staff, prefectures, rooms, sales items and payment items leave those rows
-- out; the type, remark and class lists show every code, because their windows show the whole
-- code range.

-- query: QW_汎用
-- file: kelvane.imp
-- updates: W_汎用
-- The general pick list exactly as its opener filled it, in the order the rows were added.
SELECT rowid AS "_rowid_", "CODE", "NAME" FROM "W_汎用" ORDER BY "id";

-- query: Q_担当者マスタ_LIST
-- file: kelvane.imp
SELECT "担当CODE", "担当名" FROM "M_担当者マスタ"
WHERE trim(coalesce("担当名", '')) <> ''
ORDER BY "担当CODE";

-- query: Q_県名_LIST
-- file: kelvane.imp
SELECT "県CD", "県名" FROM "M_県名"
WHERE trim(coalesce("県名", '')) <> ''
ORDER BY "県CD";

-- query: Q_自由項目１_LIST
-- file: kelvane.imp
-- Every code of the item; the picker leaves out the codes without a name.
SELECT "CODE" AS "コード", "名称" FROM "M_自由項目マスタ１" ORDER BY "CODE";

-- query: Q_自由項目２_LIST
-- file: kelvane.imp
SELECT "CODE" AS "コード", "名称" FROM "M_自由項目マスタ２" ORDER BY "CODE";

-- query: Q_自由項目３_LIST
-- file: kelvane.imp
SELECT "CODE" AS "コード", "名称" FROM "M_自由項目マスタ３" ORDER BY "CODE";

-- query: Q_自由項目４_LIST
-- file: kelvane.imp
SELECT "CODE" AS "コード", "名称" FROM "M_自由項目マスタ４" ORDER BY "CODE";

-- query: Q_自由項目５_LIST
-- file: kelvane.imp
SELECT "CODE" AS "コード", "名称" FROM "M_自由項目マスタ５" ORDER BY "CODE";

-- query: Q_自由項目６_LIST
-- file: kelvane.imp
SELECT "CODE" AS "コード", "名称" FROM "M_自由項目マスタ６" ORDER BY "CODE";

-- query: Q_タイプマスタ_LIST
-- file: kelvane.imp
-- params: HeyaSisetu LONG
-- Every type code of the facility, the unnamed ones too.
SELECT "タイプCODE", "タイプ略称", "タイプ名称" FROM "M_タイプマスタ"
WHERE "施設CODE" = :HeyaSisetu
ORDER BY "タイプCODE";

-- query: Q_部屋マスタ_LIST
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Type LONG
-- The rooms of one type of the facility (the type arrives as text such as "03"), with the type's
-- short name; a code whose short name and name are both empty is not a room.
SELECT m."部屋CODE", m."略称", m."名称", m."タイプCODE", t."タイプ略称", t."タイプ名称"
FROM "M_部屋マスタ" AS m
LEFT JOIN "M_タイプマスタ" AS t ON t."施設CODE" = m."施設CODE" AND t."タイプCODE" = m."タイプCODE"
WHERE m."施設CODE" = :HeyaSisetu AND m."タイプCODE" = :Type
  AND (trim(coalesce(m."略称", '')) <> '' OR trim(coalesce(m."名称", '')) <> '')
ORDER BY m."部屋CODE";

-- query: Q_売上科目_LIST(部門指定)
-- file: kelvane.imp
-- params: Code LONG
-- The named items of one sales department (the code arrives as two digits, "00" is department
-- 0), with the names of their service and tax classes; AA is "○" for a package-set item.
SELECT k."売上CODE", k."名称", k."単価", s."サービス名称", z."消費税名称",
       CASE WHEN coalesce(k."分散セット", 0) <> 0 THEN '○' ELSE '' END AS "AA"
FROM "M_売上科目" AS k
LEFT JOIN "D_サービス区分" AS s ON s."CODE" = k."サービス区分"
LEFT JOIN "D_消費税区分" AS z ON z."CODE" = k."消費税区分"
WHERE k."部門CODE" = :Code AND trim(coalesce(k."名称", '')) <> ''
ORDER BY k."売上CODE";

-- query: Q_入金マスタ_LIST
-- file: kelvane.imp
SELECT "入金CODE", "入金名称", "入金単価" AS "単価" FROM "M_入金マスタ"
WHERE trim(coalesce("入金名称", '')) <> ''
ORDER BY "入金CODE";

-- query: Q_メンテ・サービス区分
-- file: kelvane.imp
SELECT "CODE", "サービス名称" AS "NAME" FROM "D_サービス区分" ORDER BY "CODE";

-- query: Q_メンテ・消費税区分
-- file: kelvane.imp
SELECT "CODE", "消費税名称" AS "NAME" FROM "D_消費税区分" ORDER BY "CODE";

-- query: Q_メンテ・入湯税区分
-- file: kelvane.imp
SELECT "CODE", "入湯税名称" AS "NAME" FROM "D_入湯税区分" ORDER BY "CODE";

-- query: Q_メンテ・売上部門
-- file: kelvane.imp
-- Every department code, the unnamed ones too.
SELECT "部門CODE" AS "CODE", "部門名称" AS "NAME" FROM "M_売上部門" ORDER BY "部門CODE";

-- query: Q_入金部門_LIST
-- file: kelvane.imp
SELECT "入金部門CODE" AS "CODE", "入金部門名称" AS "NAME" FROM "M_入金部門" ORDER BY "入金部門CODE";

-- query: Q_メンテ・項目区分_LIST
-- file: kelvane.imp
-- Every category code, blank names too: the category maintenance lists its rows through it.
SELECT "項目区分CODE" AS "CODE", "項目区分名称" AS "NAME" FROM "M_項目区分" ORDER BY "項目区分CODE";

-- query: Q_部屋備考_LIST
-- file: kelvane.imp
-- Every remark code, the empty ones too.
SELECT "備考CODE", "備考" FROM "M_部屋備考" ORDER BY "備考CODE";
