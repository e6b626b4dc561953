-- Stored queries of the monthly summary by sales department and free item (F_Getuji1), in
-- kelvane.imp. Blocks: see platform/db/Catalog.h. Comments sit inside each block, after its tags.
-- The work tables it fills (W_Prt, W_PrtUke) and their queries are the data layer's
-- (02_data.sql); its print rows and the layouts' source are the free-item summaries'
-- (12_syukei.sql, kelvane_p.imp).

-- query: Q_月次・自由項目集計
-- file: kelvane.imp
-- params: Sisetu LONG, Dymd1 TEXT, Dymd2 TEXT, Group LONG
-- The sales lines of the facility dated from Dymd1 to Dymd2 by their entered sales date, read from
-- the summary view (the date index bounds the rows; the facility is tested after it): Group 1
-- with the parts of a package distributed, else as sold. Each line comes with its sales
-- department, its reception's people counts and the six free-item codes and names of the
-- reception's customer (null where the customer has no value, or for a line whose reception has
-- no customer). SURYO gives each row its own share, as the daily reports do: a row whose line
-- has rows of its group on other dates (a night of a lodging line or of a package part) stands
-- for its quantity, a row alone for its quantity times its nights. Whether a line spans several
-- dates is found once per line, from all its rows of the group. The amounts are those of one
-- unit; the caller multiplies them by SURYO.
WITH picked AS MATERIALIZED (
  SELECT s.*
  FROM "T_売上データ（集計）" AS s
  WHERE s."売上日" BETWEEN :Dymd1 AND :Dymd2
    AND s."集計グループ" = CASE WHEN :Group = 1 THEN 1 ELSE 0 END
    AND +s."施設CODE" = :Sisetu AND s."削除" = 0),
spans AS MATERIALIZED (
  SELECT ln."受付番号", ln."行番号", min(o."売上日") < max(o."売上日") AS nightly
  FROM (SELECT DISTINCT "受付番号", "行番号" FROM picked) AS ln
  CROSS JOIN "T_売上データ（集計）" AS o
    ON o."施設CODE" = :Sisetu AND o."受付番号" = ln."受付番号" AND o."行番号" = ln."行番号"
   AND o."集計グループ" = CASE WHEN :Group = 1 THEN 1 ELSE 0 END AND o."削除" = 0
  GROUP BY ln."受付番号", ln."行番号")
SELECT k."部門CODE" AS "URIAGE", b."部門名称",
       c."free1" AS "FREE1", c."free2" AS "FREE2", c."free3" AS "FREE3",
       c."free4" AS "FREE4", c."free5" AS "FREE5", c."free6" AS "FREE6",
       f1."名称" AS "NAME1", f2."名称" AS "NAME2", f3."名称" AS "NAME3",
       f4."名称" AS "NAME4", f5."名称" AS "NAME5", f6."名称" AS "NAME6",
       pk."受付番号" AS "UKE",
       pk."数量" * CASE WHEN sp.nightly THEN 1 ELSE pk."泊数" END AS "SURYO",
       h."人数１", h."人数２", h."人数３", h."人数４",
       pk."基本金額", pk."消費税（内）" AS "消費税(内)", pk."消費税（外）" AS "消費税(外)",
       pk."サービス料（内）", pk."サービス料（外）",
       pk."売上日" AS "DDYMD"
FROM picked AS pk
JOIN spans AS sp ON sp."受付番号" = pk."受付番号" AND sp."行番号" = pk."行番号"
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = pk."施設CODE" AND h."受付番号" = pk."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY"
LEFT JOIN "M_自由項目マスタ１" AS f1 ON f1."CODE" = c."free1"
LEFT JOIN "M_自由項目マスタ２" AS f2 ON f2."CODE" = c."free2"
LEFT JOIN "M_自由項目マスタ３" AS f3 ON f3."CODE" = c."free3"
LEFT JOIN "M_自由項目マスタ４" AS f4 ON f4."CODE" = c."free4"
LEFT JOIN "M_自由項目マスタ５" AS f5 ON f5."CODE" = c."free5"
LEFT JOIN "M_自由項目マスタ６" AS f6 ON f6."CODE" = c."free6"
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = pk."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
ORDER BY pk."売上日", pk."受付番号", pk."行番号", pk."通番";
