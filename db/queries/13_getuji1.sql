-- Stored queries of the monthly summary by sales department and free item (F_Getuji1), in
-- kelvane.imp. Blocks: see platform/db/Catalog.h. Comments sit inside each block, after its tags.
-- The work tables it fills (W_Prt, W_PrtUke) and their queries are the data layer's
-- (02_data.sql); its print rows and the layouts' source are the free-item summaries'
-- (12_syukei.sql, kelvane_p.imp).

-- query: Q_月次・自由項目集計
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd1 TEXT, Dymd2 TEXT, Group LONG, Item LONG
-- The sales lines of the facility dated from Dymd1 to Dymd2 by their entered sales date, read from
-- the summary view (the date index bounds the rows; the facility is tested after it): Group 1
-- with the parts of a package distributed, else as sold. Each line comes with its sales
-- department, its reception's people counts and the code and name of the reception's customer's
-- free item Item (1-6) in FREE<Item> and NAME<Item> (null where the customer has no value, or for
-- a line whose reception has no customer); the other five, and all six for an Item outside 1-6,
-- are null: a build keys its lines by one free item at most. SURYO gives each row its own share,
-- as the daily reports do: a row whose line has rows of its group on other dates (a night of a
-- lodging line or of a package part; one probe of the line's key finds the first such row)
-- stands for its quantity, a row alone for its quantity times its nights. The amounts are those
-- of one unit; the caller multiplies them by SURYO.
SELECT k."部門CODE" AS "URIAGE", b."部門名称",
       CASE WHEN :Item = 1 THEN c."free1" END AS "FREE1",
       CASE WHEN :Item = 2 THEN c."free2" END AS "FREE2",
       CASE WHEN :Item = 3 THEN c."free3" END AS "FREE3",
       CASE WHEN :Item = 4 THEN c."free4" END AS "FREE4",
       CASE WHEN :Item = 5 THEN c."free5" END AS "FREE5",
       CASE WHEN :Item = 6 THEN c."free6" END AS "FREE6",
       f1."名称" AS "NAME1", f2."名称" AS "NAME2", f3."名称" AS "NAME3",
       f4."名称" AS "NAME4", f5."名称" AS "NAME5", f6."名称" AS "NAME6",
       s."受付番号" AS "UKE",
       s."数量" * CASE WHEN EXISTS (
         SELECT 1 FROM "T_売上データ（集計）" AS o
         WHERE o."施設CODE" = :Sisetu AND o."受付番号" = s."受付番号" AND o."行番号" = s."行番号"
           AND o."集計グループ" = s."集計グループ" AND o."売上日" <> s."売上日" AND o."削除" = 0)
       THEN 1 ELSE s."泊数" END AS "SURYO",
       h."人数１", h."人数２", h."人数３", h."人数４",
       s."基本金額", s."消費税（内）" AS "消費税(内)", s."消費税（外）" AS "消費税(外)",
       s."サービス料（内）", s."サービス料（外）",
       s."売上日" AS "DDYMD"
FROM "T_売上データ（集計）" AS s
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = :Sisetu AND h."受付番号" = s."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY"
LEFT JOIN "M_自由項目マスタ１" AS f1 ON f1."CODE" = CASE WHEN :Item = 1 THEN c."free1" END
LEFT JOIN "M_自由項目マスタ２" AS f2 ON f2."CODE" = CASE WHEN :Item = 2 THEN c."free2" END
LEFT JOIN "M_自由項目マスタ３" AS f3 ON f3."CODE" = CASE WHEN :Item = 3 THEN c."free3" END
LEFT JOIN "M_自由項目マスタ４" AS f4 ON f4."CODE" = CASE WHEN :Item = 4 THEN c."free4" END
LEFT JOIN "M_自由項目マスタ５" AS f5 ON f5."CODE" = CASE WHEN :Item = 5 THEN c."free5" END
LEFT JOIN "M_自由項目マスタ６" AS f6 ON f6."CODE" = CASE WHEN :Item = 6 THEN c."free6" END
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
WHERE s."売上日" BETWEEN :Dymd1 AND :Dymd2
  AND s."集計グループ" = CASE WHEN :Group = 1 THEN 1 ELSE 0 END
  AND +s."施設CODE" = :Sisetu AND s."削除" = 0
ORDER BY s."売上日", s."受付番号", s."行番号", s."通番";
