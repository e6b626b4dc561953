-- Stored queries of the free-item summaries (F_Prt_Syukei2), all in kelvane_p.imp: the sales
-- lines of the month with the customer's free items, the key rows summed by one, two or three
-- free-item codes (WP_自由項目集計), the receptions registered under each key (WP_PrtUke) and the
-- print rows the layouts 月次自由項目集計, 月次自由項目集計2層 and 月次自由項目集計3層 read
-- (WP_自由項目集計2, also written by the monthly free-item summary). Blocks: see
-- platform/db/Catalog.h.

-- ---------------------------------------------------------------------------------------------
-- Source

-- query: Q_自由項目集計
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd1 TEXT, Dymd2 TEXT, Item1 LONG, Item2 LONG, Item3 LONG
-- Every sales line of the facility dated from Dymd1 to Dymd2, read from the summary view
-- T_売上データ（集計） as sold (集計グループ 0), on the sales date entered for each of its rows
-- (the date index bounds the rows; the facility is tested after it). 数量 gives each row its own
-- share, as the daily reports do: a row whose line has rows of the group on other dates (a
-- lodging line's night; one probe of the line's key finds the first such row) stands for its
-- quantity, a row alone for its quantity times its nights. The amounts are those of one unit;
-- the caller multiplies them by 数量. FREE1-FREE6 and NAME1-NAME6 are the customer's free-item
-- codes and their names, read only for the items Item1-Item3 name (null for the others);
-- 人数１-人数４ the reception's people counts.
SELECT s."受付番号", s."売上日",
       CASE WHEN 1 IN (:Item1, :Item2, :Item3) THEN k."free1" END AS "FREE1", m1."名称" AS "NAME1",
       CASE WHEN 2 IN (:Item1, :Item2, :Item3) THEN k."free2" END AS "FREE2", m2."名称" AS "NAME2",
       CASE WHEN 3 IN (:Item1, :Item2, :Item3) THEN k."free3" END AS "FREE3", m3."名称" AS "NAME3",
       CASE WHEN 4 IN (:Item1, :Item2, :Item3) THEN k."free4" END AS "FREE4", m4."名称" AS "NAME4",
       CASE WHEN 5 IN (:Item1, :Item2, :Item3) THEN k."free5" END AS "FREE5", m5."名称" AS "NAME5",
       CASE WHEN 6 IN (:Item1, :Item2, :Item3) THEN k."free6" END AS "FREE6", m6."名称" AS "NAME6",
       h."人数１", h."人数２", h."人数３", h."人数４",
       s."数量" * CASE WHEN EXISTS (
         SELECT 1 FROM "T_売上データ（集計）" AS o
         WHERE o."施設CODE" = :Sisetu AND o."受付番号" = s."受付番号" AND o."行番号" = s."行番号"
           AND o."集計グループ" = 0 AND o."売上日" <> s."売上日" AND o."削除" = 0)
       THEN 1 ELSE s."泊数" END AS "数量",
       s."基本金額", s."消費税（内）", s."消費税（外）", s."サービス料（内）", s."サービス料（外）"
FROM "T_売上データ（集計）" AS s
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = :Sisetu AND h."受付番号" = s."受付番号"
LEFT JOIN "T_顧客" AS k ON k."key" = h."顧客KEY"
LEFT JOIN "M_自由項目マスタ１" AS m1
  ON m1."CODE" = CASE WHEN 1 IN (:Item1, :Item2, :Item3) THEN k."free1" END
LEFT JOIN "M_自由項目マスタ２" AS m2
  ON m2."CODE" = CASE WHEN 2 IN (:Item1, :Item2, :Item3) THEN k."free2" END
LEFT JOIN "M_自由項目マスタ３" AS m3
  ON m3."CODE" = CASE WHEN 3 IN (:Item1, :Item2, :Item3) THEN k."free3" END
LEFT JOIN "M_自由項目マスタ４" AS m4
  ON m4."CODE" = CASE WHEN 4 IN (:Item1, :Item2, :Item3) THEN k."free4" END
LEFT JOIN "M_自由項目マスタ５" AS m5
  ON m5."CODE" = CASE WHEN 5 IN (:Item1, :Item2, :Item3) THEN k."free5" END
LEFT JOIN "M_自由項目マスタ６" AS m6
  ON m6."CODE" = CASE WHEN 6 IN (:Item1, :Item2, :Item3) THEN k."free6" END
WHERE s."売上日" BETWEEN :Dymd1 AND :Dymd2 AND s."集計グループ" = 0
  AND +s."施設CODE" = :Sisetu AND s."削除" = 0
ORDER BY s."受付番号", s."行番号", s."通番", s."売上日";

-- ---------------------------------------------------------------------------------------------
-- Key rows: one per key of one, two or three free-item codes (unused levels 0); the columns
-- ending in "2" are month-to-date.

-- query: QWP_自由項目集計
-- file: kelvane_p.imp
-- updates: WP_自由項目集計
SELECT rowid AS "_rowid_", * FROM "WP_自由項目集計" ORDER BY "id";

-- query: Q_自由項目集計（１層更新）
-- file: kelvane_p.imp
-- params: prm1 LONG
-- updates: WP_自由項目集計
-- The row of one level-1 key (one at most: the codes are unique).
SELECT rowid AS "_rowid_", * FROM "WP_自由項目集計"
WHERE "code1" = :prm1 AND "code2" = 0 AND "code3" = 0;

-- query: Q_自由項目集計（２層更新）
-- file: kelvane_p.imp
-- params: prm1 LONG, prm2 LONG
-- updates: WP_自由項目集計
SELECT rowid AS "_rowid_", * FROM "WP_自由項目集計"
WHERE "code1" = :prm1 AND "code2" = :prm2 AND "code3" = 0;

-- query: Q_自由項目集計（３層更新）
-- file: kelvane_p.imp
-- params: prm1 LONG, prm2 LONG, prm3 LONG
-- updates: WP_自由項目集計
SELECT rowid AS "_rowid_", * FROM "WP_自由項目集計"
WHERE "code1" = :prm1 AND "code2" = :prm2 AND "code3" = :prm3;

-- query: Q_自由項目集計（１層結果）
-- file: kelvane_p.imp
-- updates: WP_自由項目集計
-- Every key row in the order of its codes, which the grid and the print rows follow.
SELECT rowid AS "_rowid_", * FROM "WP_自由項目集計" ORDER BY "code1", "code2", "code3";

-- query: Q_自由項目集計（２層結果）
-- file: kelvane_p.imp
-- updates: WP_自由項目集計
SELECT rowid AS "_rowid_", * FROM "WP_自由項目集計" ORDER BY "code1", "code2", "code3";

-- query: Q_自由項目集計（３層結果）
-- file: kelvane_p.imp
-- updates: WP_自由項目集計
SELECT rowid AS "_rowid_", * FROM "WP_自由項目集計" ORDER BY "code1", "code2", "code3";

-- ---------------------------------------------------------------------------------------------
-- Reception register: one row per key (three codes) and reception. Names shared with the
-- monthly summary's two-code queries of kelvane.imp; a name resolves in the file it is opened on.

-- query: QW_PrtUke
-- file: kelvane_p.imp
-- updates: WP_PrtUke
SELECT rowid AS "_rowid_", * FROM "WP_PrtUke" ORDER BY "id";

-- query: QW_PrtUke_Put
-- file: kelvane_p.imp
-- params: pCode1 LONG, pCode2 LONG, pCode3 LONG, Ukeban TEXT
-- updates: WP_PrtUke
-- The registration of one reception under one key (one at most: the four are unique).
SELECT rowid AS "_rowid_", * FROM "WP_PrtUke"
WHERE "code1" = :pCode1 AND "code2" = :pCode2 AND "code3" = :pCode3 AND "受付番号" = :Ukeban;

-- query: QW_PrtUke_Get
-- file: kelvane_p.imp
-- params: pCode1 LONG, pCode2 LONG, pCode3 LONG
-- updates: WP_PrtUke
-- The receptions of one key in the order they were registered.
SELECT rowid AS "_rowid_", * FROM "WP_PrtUke"
WHERE "code1" = :pCode1 AND "code2" = :pCode2 AND "code3" = :pCode3
ORDER BY "id";

-- ---------------------------------------------------------------------------------------------
-- Print rows: one per listed key, in listing order.

-- query: QWP_自由項目集計2
-- file: kelvane_p.imp
-- updates: WP_自由項目集計2
SELECT rowid AS "_rowid_", * FROM "WP_自由項目集計2" ORDER BY "id";

-- query: Q_自由項目集計（プリント）
-- file: kelvane_p.imp
-- The print rows the three layouts read, one group's rows together: ordered by the codes, as
-- the listing wrote them.
SELECT "code1" AS "CODE1", "name1" AS "NAME1", "code2" AS "CODE2", "name2" AS "NAME2",
       "code3" AS "CODE3", "name3" AS "NAME3", "NINZU", "KUMISU", "SURYO", "KING", "KIHON",
       "ZEI_U", "SER_U", "ZEI_S", "SER_S", "NINZU2", "KUMISU2", "SURYO2", "KING2", "KIHON2",
       "ZEI_U2", "SER_U2", "ZEI_S2", "SER_S2", "KOSEI", "KOSEI2"
FROM "WP_自由項目集計2"
ORDER BY "code1", "code2", "code3", "id";
