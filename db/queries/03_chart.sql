-- Stored queries of the chart cache and the room-night rows: the room list, the period read,
-- the read of one cell and the insert and delete of single room-night rows. Blocks: see
-- platform/db/Catalog.h; a note on a query goes after its tag lines.

-- query: Q_部屋マスタ_ALLLIST
-- file: kelvane.imp
-- params: HeyaSisetu LONG
-- The rooms of the facility with their type, by room code. Every code row exists in the master
-- from the start; a code whose short name and name are both empty is out of use and is not a
-- room. A room whose type row is missing still comes back, with null type fields.
SELECT m."部屋CODE", m."略称", m."名称", m."タイプCODE", t."タイプ略称", t."タイプ名称",
       t."表示色", t."文字色", t."色表示する"
FROM "M_部屋マスタ" AS m
LEFT JOIN "M_タイプマスタ" AS t ON t."施設CODE" = m."施設CODE" AND t."タイプCODE" = m."タイプCODE"
WHERE m."施設CODE" = :HeyaSisetu
  AND (coalesce(m."略称", '') <> '' OR coalesce(m."名称", '') <> '')
ORDER BY m."部屋CODE";

-- query: Q_部屋予約_GET期間
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Sisetu LONG, Dymd1 TEXT, Dymd2 TEXT
-- The room-nights of the facility from Dymd1 to Dymd2, both included, in the order of the
-- (施設CODE, 日付, 削除, 部屋CODE, 種別) key, so the read needs no sort. Each row carries the room's
-- names, and from its reservation header the check-in and booking colour and the names of the
-- customer's six free items. Rows of a booking still being entered have no header yet: those
-- fields are null. The room-nights are the facility's under its index (HeyaSisetu), their
-- headers the same facility's under its code (Sisetu): the two need not be the same number, and
-- another facility of the file may have a stay of the same reception number.
SELECT r."受付番号", r."使用中", r."施設CODE", r."部屋CODE", r."日付", r."削除", r."種別",
       h."チェックイン", r."全体泊数", r."ステータス", r."氏名", r."会社", m."略称", m."名称",
       h."色表示", r."人数１", r."人数２", r."人数３", r."人数４", r."備考１", r."備考２",
       f1."名称" AS "F1Name", f2."名称" AS "F2Name", f3."名称" AS "F3Name",
       f4."名称" AS "F4Name", f5."名称" AS "F5Name", f6."名称" AS "F6Name", r."何泊目"
FROM "T_部屋予約" AS r
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = :Sisetu AND h."受付番号" = r."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY"
LEFT JOIN "M_自由項目マスタ１" AS f1 ON f1."CODE" = c."free1"
LEFT JOIN "M_自由項目マスタ２" AS f2 ON f2."CODE" = c."free2"
LEFT JOIN "M_自由項目マスタ３" AS f3 ON f3."CODE" = c."free3"
LEFT JOIN "M_自由項目マスタ４" AS f4 ON f4."CODE" = c."free4"
LEFT JOIN "M_自由項目マスタ５" AS f5 ON f5."CODE" = c."free5"
LEFT JOIN "M_自由項目マスタ６" AS f6 ON f6."CODE" = c."free6"
WHERE r."施設CODE" = :HeyaSisetu AND r."日付" BETWEEN :Dymd1 AND :Dymd2
ORDER BY r."日付", r."削除", r."部屋CODE", r."種別";

-- query: Q_部屋予約_GET期間_部屋
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Sisetu LONG, Heya TEXT, Dymd1 TEXT, Dymd2 TEXT
-- Q_部屋予約_GET期間 for some rooms only: Heya lists their room codes as a JSON array
-- ("[101,102]"). The read goes room by room (the rooms first: CROSS JOIN keeps that order) through
-- the (施設CODE, 部屋CODE, 日付) index, so it costs what those rooms hold, whatever the size of
-- the inn; the rows are then sorted into the order of the period read.
SELECT r."受付番号", r."使用中", r."施設CODE", r."部屋CODE", r."日付", r."削除", r."種別",
       h."チェックイン", r."全体泊数", r."ステータス", r."氏名", r."会社", m."略称", m."名称",
       h."色表示", r."人数１", r."人数２", r."人数３", r."人数４", r."備考１", r."備考２",
       f1."名称" AS "F1Name", f2."名称" AS "F2Name", f3."名称" AS "F3Name",
       f4."名称" AS "F4Name", f5."名称" AS "F5Name", f6."名称" AS "F6Name", r."何泊目"
FROM (SELECT DISTINCT value AS "部屋CODE" FROM json_each(:Heya)) AS p
CROSS JOIN "T_部屋予約" AS r
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = :Sisetu AND h."受付番号" = r."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY"
LEFT JOIN "M_自由項目マスタ１" AS f1 ON f1."CODE" = c."free1"
LEFT JOIN "M_自由項目マスタ２" AS f2 ON f2."CODE" = c."free2"
LEFT JOIN "M_自由項目マスタ３" AS f3 ON f3."CODE" = c."free3"
LEFT JOIN "M_自由項目マスタ４" AS f4 ON f4."CODE" = c."free4"
LEFT JOIN "M_自由項目マスタ５" AS f5 ON f5."CODE" = c."free5"
LEFT JOIN "M_自由項目マスタ６" AS f6 ON f6."CODE" = c."free6"
WHERE r."施設CODE" = :HeyaSisetu AND r."部屋CODE" = p."部屋CODE"
  AND r."日付" BETWEEN :Dymd1 AND :Dymd2
ORDER BY r."日付", r."削除", r."部屋CODE", r."種別";

-- query: Q_部屋予約_GET
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Sisetu LONG, Heya LONG, Dymd TEXT
-- updates: T_部屋予約
-- The room-night of one room on one night with the room's names and the customer's free-item
-- names (looked up as in Q_部屋予約_GET期間). The room, its date and its names are read-only.
SELECT r.rowid AS "_rowid_", r."ステータス", r."受付番号", r."氏名", r."会社", m."略称", m."名称",
       r."人数１", r."人数２", r."人数３", r."人数４", r."備考１", r."備考２",
       f1."名称" AS "F1Name", f2."名称" AS "F2Name", f3."名称" AS "F3Name",
       f4."名称" AS "F4Name", f5."名称" AS "F5Name", f6."名称" AS "F6Name",
       r."何泊目", r."全体泊数"
FROM "T_部屋予約" AS r
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = :Sisetu AND h."受付番号" = r."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY"
LEFT JOIN "M_自由項目マスタ１" AS f1 ON f1."CODE" = c."free1"
LEFT JOIN "M_自由項目マスタ２" AS f2 ON f2."CODE" = c."free2"
LEFT JOIN "M_自由項目マスタ３" AS f3 ON f3."CODE" = c."free3"
LEFT JOIN "M_自由項目マスタ４" AS f4 ON f4."CODE" = c."free4"
LEFT JOIN "M_自由項目マスタ５" AS f5 ON f5."CODE" = c."free5"
LEFT JOIN "M_自由項目マスタ６" AS f6 ON f6."CODE" = c."free6"
WHERE r."施設CODE" = :HeyaSisetu AND r."部屋CODE" = :Heya AND r."日付" = :Dymd
ORDER BY r."削除", r."種別", r.rowid;

-- query: Q_部屋予約
-- file: kelvane.imp
-- updates: T_部屋予約
-- Used only to add room-night rows: no existing row needs reading, so none is read.
SELECT rowid AS "_rowid_", * FROM "T_部屋予約" WHERE 0;

-- query: Q_部屋予約_削除
-- file: kelvane.imp
-- params: HeyaSisetu LONG, pHiduke TEXT, pSakujo LONG, pHeya LONG, pSyubetu LONG
-- updates: T_部屋予約
-- One room-night row by its key.
SELECT rowid AS "_rowid_", * FROM "T_部屋予約"
WHERE "施設CODE" = :HeyaSisetu AND "日付" = :pHiduke AND "削除" = :pSakujo AND "部屋CODE" = :pHeya
  AND "種別" = :pSyubetu
ORDER BY rowid;

-- query: Q_部屋予約_残り削除
-- file: kelvane.imp
-- params: HeyaSisetu LONG, pHiduke TEXT, pSakujo LONG, pHeya LONG, pSyubetu LONG, pUke TEXT
-- updates: T_部屋予約
-- The room-night row of the key while it is still a left-over of an abandoned new booking: under
-- the temporary number the period load read and with a clear in-use mark (a null mark is not
-- clear). A row held by a terminal under the same key and number is not returned.
SELECT rowid AS "_rowid_", * FROM "T_部屋予約"
WHERE "施設CODE" = :HeyaSisetu AND "日付" = :pHiduke AND "削除" = :pSakujo AND "部屋CODE" = :pHeya
  AND "種別" = :pSyubetu AND "受付番号" = :pUke AND "使用中" = 0
ORDER BY rowid;
