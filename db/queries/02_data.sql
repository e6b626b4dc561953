-- Stored queries of the data access layer (reservation headers, masters, customers, payment
-- lines, terminal registration, report work tables). Blocks: see platform/db/Catalog.h.
-- A note on a query goes after its tag lines: text between two blocks would join the SQL of
-- the block before it.

-- query: Q_ヘッダ_GET
-- file: kelvane.imp
-- params: Uke TEXT, Sisetu LONG
-- updates: T_ヘッダ
SELECT rowid AS "_rowid_", * FROM "T_ヘッダ"
WHERE "受付番号" = :Uke AND "施設CODE" = :Sisetu;

-- query: Q_ヘッダ
-- file: kelvane.imp
-- updates: T_ヘッダ
-- Used only to add a header: no existing row needs reading, so none is read.
SELECT rowid AS "_rowid_", * FROM "T_ヘッダ" WHERE 0;

-- query: Q_売上部門_GET
-- file: kelvane.imp
-- params: Code LONG
SELECT "部門CODE", "部門名称", "数量固定", "宿泊部門" FROM "M_売上部門"
WHERE "部門CODE" = :Code
ORDER BY rowid;

-- query: Q_サービス区分_GET
-- file: kelvane.imp
-- params: Code LONG
SELECT "CODE", "サービス名称" FROM "D_サービス区分" WHERE "CODE" = :Code ORDER BY rowid;

-- query: Q_消費税区分_GET
-- file: kelvane.imp
-- params: Code LONG
SELECT "CODE", "消費税名称" FROM "D_消費税区分" WHERE "CODE" = :Code ORDER BY rowid;

-- query: Q_売上科目_GET
-- file: kelvane.imp
-- params: Code TEXT
-- The code arrives as text ("7"); the INTEGER column converts it. The item with the names of
-- its department and of its tax, service and bath-tax classes.
SELECT k."売上CODE", k."名称", k."英字名称", k."部門CODE", b."部門名称", k."単価",
       k."消費税区分", z."消費税名称", k."サービス区分", s."サービス名称", k."サービス率",
       k."入湯区分", n."入湯税名称", k."項目区分CODE", k."分散セット", k."ルームチャージ",
       b."数量固定", b."宿泊部門"
FROM "M_売上科目" AS k
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
LEFT JOIN "D_消費税区分" AS z ON z."CODE" = k."消費税区分"
LEFT JOIN "D_サービス区分" AS s ON s."CODE" = k."サービス区分"
LEFT JOIN "D_入湯税区分" AS n ON n."CODE" = k."入湯区分"
WHERE k."売上CODE" = :Code
ORDER BY k.rowid;

-- query: Q_入金マスタ_GET
-- file: kelvane.imp
-- params: Code TEXT
SELECT "入金CODE", "入金名称", "入金英字名称", "入金単価", "前受け", "予約", "クレジット", "売掛金",
       "入金部門CODE"
FROM "M_入金マスタ"
WHERE "入金CODE" = :Code
ORDER BY rowid;

-- query: Q_タイプマスタ_GET
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Type LONG
SELECT "施設CODE", "タイプCODE", "タイプ略称", "タイプ名称", "色表示する", "表示色", "文字色"
FROM "M_タイプマスタ"
WHERE "施設CODE" = :HeyaSisetu AND "タイプCODE" = :Type
ORDER BY rowid;

-- query: Q_部屋マスタ_GET
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Heya LONG
SELECT "施設CODE", "部屋CODE", "略称", "名称", "タイプCODE", "予約状況タブに表示"
FROM "M_部屋マスタ"
WHERE "施設CODE" = :HeyaSisetu AND "部屋CODE" = :Heya
ORDER BY rowid;

-- query: Q_部屋マスタ＆タイプ_GET
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Code LONG
-- A room with its type; a room whose type row is missing still comes back, with null type
-- fields.
SELECT h."施設CODE", h."部屋CODE", h."略称", h."名称", h."タイプCODE",
       t."タイプ略称", t."タイプ名称", t."表示色", t."文字色", t."色表示する"
FROM "M_部屋マスタ" AS h
LEFT JOIN "M_タイプマスタ" AS t ON t."施設CODE" = h."施設CODE" AND t."タイプCODE" = h."タイプCODE"
WHERE h."施設CODE" = :HeyaSisetu AND h."部屋CODE" = :Code
ORDER BY h.rowid;

-- query: Q_県名_GET
-- file: kelvane.imp
-- params: prm TEXT
-- The code comes as the window shows it ("13"); the INTEGER column converts it.
SELECT "県CD", "県名" FROM "M_県名" WHERE "県CD" = :prm ORDER BY rowid;

-- query: Q_郵便番号_GET
-- file: kelvane.imp
-- params: prm TEXT
-- Real postal data repeats codes: the first row in load order counts.
SELECT "yubin", "KEN", "JUSYO", "県CD" FROM "M_郵便番号" WHERE "yubin" = :prm ORDER BY "id";

-- query: Q_担当者マスタ_GET
-- file: kelvane.imp
-- params: pCode TEXT
SELECT "担当CODE", "担当名" FROM "M_担当者マスタ" WHERE "担当CODE" = :pCode ORDER BY rowid;

-- query: Q_自由項目１_GET
-- file: kelvane.imp
-- params: pCode TEXT
SELECT "CODE", "名称" FROM "M_自由項目マスタ１" WHERE "CODE" = :pCode ORDER BY rowid;

-- query: Q_自由項目２_GET
-- file: kelvane.imp
-- params: pCode TEXT
SELECT "CODE", "名称" FROM "M_自由項目マスタ２" WHERE "CODE" = :pCode ORDER BY rowid;

-- query: Q_自由項目３_GET
-- file: kelvane.imp
-- params: pCode TEXT
SELECT "CODE", "名称" FROM "M_自由項目マスタ３" WHERE "CODE" = :pCode ORDER BY rowid;

-- query: Q_自由項目４_GET
-- file: kelvane.imp
-- params: pCode TEXT
SELECT "CODE", "名称" FROM "M_自由項目マスタ４" WHERE "CODE" = :pCode ORDER BY rowid;

-- query: Q_自由項目５_GET
-- file: kelvane.imp
-- params: pCode TEXT
SELECT "CODE", "名称" FROM "M_自由項目マスタ５" WHERE "CODE" = :pCode ORDER BY rowid;

-- query: Q_自由項目６_GET
-- file: kelvane.imp
-- params: pCode TEXT
SELECT "CODE", "名称" FROM "M_自由項目マスタ６" WHERE "CODE" = :pCode ORDER BY rowid;

-- query: Q_請求明細データ（入金）_EDIT
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT, gyo LONG
-- updates: T_請求明細データ（入金）
SELECT rowid AS "_rowid_", * FROM "T_請求明細データ（入金）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban AND "行番号" = :gyo
ORDER BY rowid;

-- query: Q_顧客
-- file: kelvane.imp
-- updates: T_顧客
-- Used only to add a customer; its key is read from the insert itself, so no row is read.
SELECT rowid AS "_rowid_", * FROM "T_顧客" WHERE 0;

-- query: Q_顧客_EDIT
-- file: kelvane.imp
-- params: prm LONG
-- updates: T_顧客
SELECT rowid AS "_rowid_", * FROM "T_顧客" WHERE "key" = :prm;

-- query: Q_顧客_GET
-- file: kelvane.imp
-- params: prm LONG
-- One customer with the texts derived from its codes: prefecture name, sex and the names of
-- its six free-item values (empty when the code names no master row).
SELECT c."key", c."inkey", c."shimei", c."kaisya", c."tel1", c."tel2", c."tel3", c."seibetu",
       c."seinen", c."yubin", c."jusyo1" AS "JUSYO1", c."jusyo2" AS "JUSYO2", c."ken",
       c."mail" AS "MAIL", c."free1", c."free2", c."free3", c."free4", c."free5", c."free6",
       f1."名称" AS "f1", f2."名称" AS "f2", f3."名称" AS "f3", f4."名称" AS "f4",
       f5."名称" AS "f5", f6."名称" AS "f6",
       c."memo", c."zenkai", c."kaisu", p."県名",
       CASE WHEN c."seibetu" IS NULL THEN '' WHEN c."seibetu" = 0 THEN '男' ELSE '女' END AS "性別"
FROM "T_顧客" AS c
LEFT JOIN "M_県名" AS p ON p."県CD" = c."ken"
LEFT JOIN "M_自由項目マスタ１" AS f1 ON f1."CODE" = c."free1"
LEFT JOIN "M_自由項目マスタ２" AS f2 ON f2."CODE" = c."free2"
LEFT JOIN "M_自由項目マスタ３" AS f3 ON f3."CODE" = c."free3"
LEFT JOIN "M_自由項目マスタ４" AS f4 ON f4."CODE" = c."free4"
LEFT JOIN "M_自由項目マスタ５" AS f5 ON f5."CODE" = c."free5"
LEFT JOIN "M_自由項目マスタ６" AS f6 ON f6."CODE" = c."free6"
WHERE c."key" = :prm;

-- query: Q_顧客_Keyからヘッダの回数
-- file: kelvane.imp
-- params: Pkey LONG
-- One row per reservation header of the customer: their count is the visit count.
SELECT "施設CODE", "受付番号", "チェックイン" FROM "T_ヘッダ"
WHERE "顧客KEY" = :Pkey
ORDER BY "チェックイン", "施設CODE", "受付番号";

-- query: Q_顧客KEY
-- file: kelvane.imp
-- updates: T_顧客KEY
-- Used only to add phone-index rows.
SELECT rowid AS "_rowid_", * FROM "T_顧客KEY" WHERE 0;

-- query: Q_顧客KEY_List
-- file: kelvane.imp
-- params: Pkey LONG
-- updates: T_顧客KEY
SELECT rowid AS "_rowid_", * FROM "T_顧客KEY" WHERE "顧客KEY" = :Pkey ORDER BY "id";

-- query: Q_顧客_番号から件数確認
-- file: kelvane.imp
-- params: prm TEXT
-- The customers a number leads to, one row per customer in the order their index rows were
-- written: a customer whose phone repeats its customer number is still one customer, and an
-- index row of a customer that no longer exists leads nowhere.
SELECT k."顧客KEY" AS "key"
FROM "T_顧客KEY" AS k
JOIN "T_顧客" AS c ON c."key" = k."顧客KEY"
WHERE k."電話番号" = :prm
GROUP BY k."顧客KEY"
ORDER BY min(k."id");

-- query: Q_端末定義_GET
-- file: kelvane.imp
-- params: Code LONG
-- updates: T_端末定義
SELECT rowid AS "_rowid_", "PC_ID", "NAME", "use" FROM "T_端末定義" WHERE "PC_ID" = :Code
ORDER BY rowid;

-- query: QW_Prt
-- file: kelvane.imp
-- updates: W_Prt
SELECT rowid AS "_rowid_", * FROM "W_Prt" ORDER BY "code1", "code2";

-- query: QW_Prt_Get
-- file: kelvane.imp
-- params: pCode1 SHORT, pCode2 SHORT
-- updates: W_Prt
SELECT rowid AS "_rowid_", * FROM "W_Prt"
WHERE "code1" = :pCode1 AND "code2" = :pCode2
ORDER BY "id";

-- query: QW_Prt_List
-- file: kelvane.imp
-- updates: W_Prt
-- The summary lines in code order: first-level code, then second-level code.
SELECT rowid AS "_rowid_", * FROM "W_Prt" ORDER BY "code1", "code2";

-- query: QW_PrtUke
-- file: kelvane.imp
-- updates: W_PrtUke
SELECT rowid AS "_rowid_", * FROM "W_PrtUke" ORDER BY "id";

-- query: QW_PrtUke_Put
-- file: kelvane.imp
-- params: pCode1 SHORT, pCode2 SHORT, Ukeban TEXT
-- updates: W_PrtUke
SELECT rowid AS "_rowid_", * FROM "W_PrtUke"
WHERE "code1" = :pCode1 AND "code2" = :pCode2 AND "受付番号" = :Ukeban
ORDER BY "id";

-- query: QW_PrtUke_Get
-- file: kelvane.imp
-- params: pCode1 LONG, pCode2 LONG
-- updates: W_PrtUke
-- The receptions of one key pair in the order they were registered.
SELECT rowid AS "_rowid_", * FROM "W_PrtUke"
WHERE "code1" = :pCode1 AND "code2" = :pCode2
ORDER BY "id";

-- query: QWP_ヘッダ
-- file: kelvane_p.imp
-- updates: WP_ヘッダ
SELECT rowid AS "_rowid_", * FROM "WP_ヘッダ" ORDER BY "id";

-- query: Q_メンテ・顧客_使用中か確認
-- file: kelvane.imp
-- params: Kkey LONG
-- updates: T_ヘッダ
-- The reservation headers that refer to a customer; replacing the customer rewrites their key.
SELECT rowid AS "_rowid_", "施設CODE", "受付番号", "顧客KEY" FROM "T_ヘッダ"
WHERE "顧客KEY" = :Kkey
ORDER BY rowid;
