-- Stored queries of the housekeeping windows: the past-stay viewer over the live tables
-- (kelvane.imp) and over the archived ones (kelvane_s.imp). Blocks: see platform/db/Catalog.h.
-- Comments sit inside each block, after its tags.

-- ---------------------------------------------------------------------------------------------
-- Past-stay viewer

-- query: Q_過去データ・ヘッダGET
-- file: kelvane.imp
-- params: Sisetu LONG, Uke TEXT
-- The header of one stay; headers are never archived. The customer number comes as TEL.
SELECT "チェックイン", "泊数", "人数１", "人数２", "人数３", "人数４", "会社", "氏名",
       "電話番号" AS "TEL"
FROM "T_ヘッダ"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Uke;

-- query: Q_部屋予約・過去履歴（部屋を得る）
-- file: kelvane.imp
-- params: Ukeban TEXT, HeyaSisetu LONG
-- The room-nights of one reception by room, then night: the viewer groups consecutive nights
-- of a room into one row and relies on this order. HeyaSisetu is the key the room-night rows are
-- kept under (the facility's index).
SELECT r."部屋CODE", m."略称", r."日付", r."人数１", r."人数２", r."人数３", r."人数４", r."氏名"
FROM "T_部屋予約" AS r
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
WHERE r."受付番号" = :Ukeban AND +r."施設CODE" = :HeyaSisetu
ORDER BY r."部屋CODE", r."日付", r.rowid;

-- query: Q_部屋予約・過去履歴（部屋を得る）
-- file: kelvane_s.imp
-- params: Ukeban TEXT, HeyaSisetu LONG
-- The same over the archived room-nights.
SELECT r."部屋CODE", m."略称", r."日付", r."人数１", r."人数２", r."人数３", r."人数４", r."氏名"
FROM "T_部屋予約_save" AS r
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
WHERE r."受付番号" = :Ukeban AND +r."施設CODE" = :HeyaSisetu
ORDER BY r."部屋CODE", r."日付", r.rowid;

-- query: Q_過去データ・受付番号を指定して抽出
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- The normal sales lines of one reception in line order, with the sales item's name. The four
-- tax and service amounts are named with half-width parentheses, as the viewer reads them.
SELECT u."売上CODE", k."名称", u."数量", u."泊数", u."単価", u."金額", u."基本金額",
       u."消費税（内）" AS "消費税(内)", u."消費税（外）" AS "消費税(外)",
       u."サービス料（内）" AS "サービス料(内)", u."サービス料（外）" AS "サービス料(外)",
       u."売上日"
FROM "T_売上データ（通常）" AS u
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = u."売上CODE"
WHERE u."施設CODE" = :Sisetu AND u."受付番号" = :Ukeban
ORDER BY u."行番号";

-- query: Q_過去データ・受付番号を指定して抽出
-- file: kelvane_s.imp
-- params: Sisetu LONG, Ukeban TEXT
-- The same over the archived normal sales lines.
SELECT u."売上CODE", k."名称", u."数量", u."泊数", u."単価", u."金額", u."基本金額",
       u."消費税（内）" AS "消費税(内)", u."消費税（外）" AS "消費税(外)",
       u."サービス料（内）" AS "サービス料(内)", u."サービス料（外）" AS "サービス料(外)",
       u."売上日"
FROM "T_売上データ（通常）_save" AS u
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = u."売上CODE"
WHERE u."施設CODE" = :Sisetu AND u."受付番号" = :Ukeban
ORDER BY u."行番号";

-- query: Q_過去データ・受付番号を指定して入金
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- updates: T_請求明細データ（入金）
-- The payment lines of one reception by line number, with the payment kind's name; the viewer
-- renumbers them in this order.
SELECT n.rowid AS "_rowid_", n."施設CODE", n."受付番号", n."行番号", n."削除", n."入金CODE",
       n."数量", n."単価", n."入金日", n."枝番", m."入金名称"
FROM "T_請求明細データ（入金）" AS n
LEFT JOIN "M_入金マスタ" AS m ON m."入金CODE" = n."入金CODE"
WHERE n."施設CODE" = :Sisetu AND n."受付番号" = :Ukeban
ORDER BY n."行番号";

-- query: Q_過去データ・受付番号を指定して入金
-- file: kelvane_s.imp
-- params: Sisetu LONG, Ukeban TEXT
-- updates: T_請求明細データ（入金）_save
-- The same over the archived payment lines.
SELECT n.rowid AS "_rowid_", n."施設CODE", n."受付番号", n."行番号", n."削除", n."入金CODE",
       n."数量", n."単価", n."入金日", n."枝番", m."入金名称"
FROM "T_請求明細データ（入金）_save" AS n
LEFT JOIN "M_入金マスタ" AS m ON m."入金CODE" = n."入金CODE"
WHERE n."施設CODE" = :Sisetu AND n."受付番号" = :Ukeban
ORDER BY n."行番号";

-- query: Q_請求書_LIST
-- file: kelvane_s.imp
-- params: Sisetu LONG, Ukeban TEXT
-- updates: T_請求書_save
-- The archived invoices of one reception by split number.
SELECT rowid AS "_rowid_", * FROM "T_請求書_save"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban
ORDER BY "枝番", rowid;

-- ---------------------------------------------------------------------------------------------
-- Month consistency check

-- query: Q_整合性_予約欠落のヘッダを抽出
-- file: kelvane.imp
-- params: pmm TEXT, Sisetu LONG, HeyaSisetu LONG
-- Room reservations of the own facility checking in in the month ("yy/mm") without any
-- room-night under the facility's index (HeyaSisetu). A sales-only entry (区分 1) has no
-- room-nights and is never chosen.
SELECT h."受付番号", h."氏名"
FROM "T_ヘッダ" AS h
WHERE +h."施設CODE" = :Sisetu AND coalesce(h."区分", 0) = 0
  AND substr(h."チェックイン", 3, 5) = :pmm
  AND NOT EXISTS (SELECT 1 FROM "T_部屋予約" AS r
                  WHERE r."受付番号" = h."受付番号" AND r."施設CODE" = :HeyaSisetu)
ORDER BY h."受付番号";

-- query: Q_整合性_他施設と同じ受付番号
-- file: kelvane.imp
-- params: pmm TEXT, Sisetu LONG
-- Reservations of the own facility checking in in the month ("yy/mm") whose reception number a
-- header of another facility carries as well: their room-nights, found by the number alone,
-- cannot be told apart, and neither facility opens them until one is moved to another number.
SELECT h."受付番号", h."氏名"
FROM "T_ヘッダ" AS h
WHERE +h."施設CODE" = :Sisetu AND substr(h."チェックイン", 3, 5) = :pmm
  AND EXISTS (SELECT 1 FROM "T_ヘッダ" AS o
              WHERE o."施設CODE" IN (SELECT "施設CODE" FROM "T_受付番号"
                                     UNION SELECT "施設CODE" FROM "D_施設定義")
                AND o."施設CODE" <> :Sisetu AND o."受付番号" = h."受付番号")
ORDER BY h."受付番号";

-- query: Q_請求明細データ（入金）_GET2
-- file: kelvane.imp
-- params: Sisetu LONG, Ukeban TEXT
-- updates: T_請求明細データ（入金）
-- Every payment line of one reception.
SELECT rowid AS "_rowid_", * FROM "T_請求明細データ（入金）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :Ukeban
ORDER BY "行番号", rowid;

-- query: QTMP_ヘッダ
-- file: kelvane.imp
-- updates: TMP_ヘッダ
-- Target of the check's moves; no existing row is read.
SELECT rowid AS "_rowid_", * FROM "TMP_ヘッダ" WHERE 0;

-- query: QTMP_売上データ（集計）
-- file: kelvane.imp
-- updates: TMP_売上データ（集計）
SELECT rowid AS "_rowid_", * FROM "TMP_売上データ（集計）" WHERE 0;

-- query: QTMP_売上データ（請求）
-- file: kelvane.imp
-- updates: TMP_売上データ（請求）
SELECT rowid AS "_rowid_", * FROM "TMP_売上データ（請求）" WHERE 0;

-- query: QTMP_売上データ（通常）
-- file: kelvane.imp
-- updates: TMP_売上データ（通常）
SELECT rowid AS "_rowid_", * FROM "TMP_売上データ（通常）" WHERE 0;

-- query: QTMP_請求明細データ（入金）
-- file: kelvane.imp
-- updates: TMP_請求明細データ（入金）
SELECT rowid AS "_rowid_", * FROM "TMP_請求明細データ（入金）" WHERE 0;

-- query: Q_整合性_行削除漏れ
-- file: kelvane.imp
-- params: Ukeban TEXT, Sisetu LONG
-- The line numbers of one reception's summary lines that no normal line of the reception
-- carries any more: left over by a deletion.
SELECT DISTINCT s."行番号"
FROM "T_売上データ（集計）" AS s
WHERE s."施設CODE" = :Sisetu AND s."受付番号" = :Ukeban
  AND NOT EXISTS (SELECT 1 FROM "T_売上データ（通常）" AS t
                  WHERE t."施設CODE" = s."施設CODE" AND t."受付番号" = s."受付番号"
                    AND t."行番号" = s."行番号")
ORDER BY s."行番号";

-- query: Q_整合性_行番号で削除（集計）
-- file: kelvane.imp
-- params: pUkeban TEXT, pGyo LONG, Sisetu LONG
-- updates: T_売上データ（集計）
-- The summary rows of one line of one reception.
SELECT rowid AS "_rowid_", * FROM "T_売上データ（集計）"
WHERE "施設CODE" = :Sisetu AND "受付番号" = :pUkeban AND "行番号" = :pGyo;

-- query: Q_精算・精算明細表（１ヘッダ抽出）月次
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The reservations of the own facility checking in in the month ("yyyy/mm"), one row each.
SELECT "受付番号", "氏名"
FROM "T_ヘッダ"
WHERE +"施設CODE" = :Sisetu AND substr("チェックイン", 1, 7) = :Dymd
ORDER BY "受付番号";

-- query: Q_整合性_月の売上金額
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The normal lines of every reservation the month's check lists (as Q_精算・当日滞在者_売上金額
-- gives them for one reception), by reception and then as that query orders them.
SELECT s."受付番号", s."基本金額", s."サービス料（内）", s."サービス料（外）", s."消費税（内）",
       s."消費税（外）", s."数量" * s."泊数" AS "数量泊数"
FROM "T_売上データ（通常）" AS s
WHERE s."施設CODE" = :Sisetu AND s."受付番号" IN (
    SELECT "受付番号" FROM "T_ヘッダ"
    WHERE +"施設CODE" = :Sisetu AND substr("チェックイン", 1, 7) = :Dymd)
  AND s."削除" = 0
ORDER BY s."受付番号", s."行番号", s.rowid;

-- query: Q_整合性_月の集計値
-- file: kelvane_p.imp
-- params: Sisetu LONG, Dymd TEXT
-- The summary lines as sold (group 0) of every reservation the month's check lists, by reception
-- and line, as the key gives them: the rows of one line come together, and the check spreads the
-- line's quantity times nights over them as the settlement's summary figures spread it (SURYO).
SELECT s."受付番号", s."行番号", s."基本金額", s."サービス料（内）", s."サービス料（外）",
       s."消費税（内）", s."消費税（外）", s."数量" * s."泊数" AS "数量泊数"
FROM "T_売上データ（集計）" AS s
WHERE s."施設CODE" = :Sisetu AND s."受付番号" IN (
    SELECT "受付番号" FROM "T_ヘッダ"
    WHERE +"施設CODE" = :Sisetu AND substr("チェックイン", 1, 7) = :Dymd)
  AND s."集計グループ" = 0 AND s."削除" = 0
ORDER BY s."受付番号", s."行番号";


-- ---------------------------------------------------------------------------------------------
-- Archiving run (kelvane_s.imp: the live tables and the archive tables are both linked there)

-- query: Q_ヘッダ
-- file: kelvane_s.imp
-- updates: T_ヘッダ
-- Every reservation header of every facility. The run no longer opens it: it sets back only the
-- flags that change (Q_ヘッダ解除) and flags the stays it archives (Q_ヘッダ抽出・今回).
SELECT rowid AS "_rowid_", "施設CODE", "受付番号", "氏名", "会社", "KAKO"
FROM "T_ヘッダ"
ORDER BY "施設CODE", "受付番号";

-- query: Q_ヘッダ抽出
-- file: kelvane_s.imp
-- params: prm TEXT
-- updates: T_ヘッダ
-- The headers of every facility checking in before the cut-off ("yyyy/mm/dd"). Stays archived
-- by an earlier run are returned again, so the run's reset never leaves one of them unflagged.
SELECT rowid AS "_rowid_", "施設CODE", "受付番号", "削除", "ステータス", "使用中",
       "使用中の端末CODE", "使用中の施設CODE", "人数１", "KAKO"
FROM "T_ヘッダ"
WHERE "チェックイン" < :prm
ORDER BY "受付番号", "施設CODE";

-- query: Q_ヘッダ解除
-- file: kelvane_s.imp
-- params: prm TEXT
-- updates: T_ヘッダ
-- The headers of every facility that check in on or after the cut-off ("yyyy/mm/dd"), or have
-- no check-in, and carry an archive flag other than 0: the run sets them back to 0. By the
-- check-in's index, in no order of their own (an order would walk every header).
SELECT rowid AS "_rowid_", "施設CODE", "受付番号", "氏名", "会社", "KAKO"
FROM "T_ヘッダ"
WHERE ("チェックイン" >= :prm OR "チェックイン" IS NULL)
  AND ("KAKO" IS NULL OR "KAKO" <> 0);

-- query: Q_ヘッダ抽出・今回
-- file: kelvane_s.imp
-- params: prm TEXT, prm2 TEXT
-- updates: T_ヘッダ
-- The headers of every facility that this run archives: checking in before the cut-off prm
-- ("yyyy/mm/dd") and either not flagged yet, or checking in on or after prm2, the cut-off of the
-- last run that ended (a run stopped halfway may have left its stays flagged with rows still
-- live). The stays an ended run archived stay flagged and are neither written nor listed again.
SELECT rowid AS "_rowid_", "施設CODE", "受付番号", "削除", "ステータス", "使用中",
       "使用中の端末CODE", "使用中の施設CODE", "人数１", "KAKO"
FROM "T_ヘッダ"
WHERE "チェックイン" < :prm
  AND ("チェックイン" >= :prm2 OR "KAKO" IS NULL OR "KAKO" <> 1)
ORDER BY "受付番号", "施設CODE";

-- query: QW_ヘッダ
-- file: kelvane_s.imp
-- updates: W_ヘッダ
-- The work list of the last run by reception number alone: the ends of the range of the moves
-- come first and last.
SELECT rowid AS "_rowid_", * FROM "W_ヘッダ"
ORDER BY "受付番号", "id";

-- query: QW_ヘッダ_Put
-- file: kelvane_s.imp
-- updates: W_ヘッダ
-- The work list as the run empties it and adds to it: in no order, so that neither reads the
-- rows the last run left.
SELECT rowid AS "_rowid_", * FROM "W_ヘッダ";

-- query: Q_抽出・請求書
-- file: kelvane_s.imp
-- params: prm1 TEXT, prm2 TEXT
-- updates: T_請求書
-- The extracts return the live rows of the flagged stays whose reception numbers lie in the
-- range, matched as the live queries of each table match a stay's rows: by facility and
-- reception number. A stay in the range that is not flagged is not returned. Deleting through
-- the result deletes the live row.
SELECT s.rowid AS "_rowid_", s.*
FROM "T_ヘッダ" AS h
JOIN "T_請求書" AS s ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号"
WHERE h."KAKO" = 1 AND h."受付番号" BETWEEN :prm1 AND :prm2
ORDER BY s."施設CODE", s."受付番号", s."枝番";

-- query: Q_抽出・請求書入金
-- file: kelvane_s.imp
-- params: prm1 TEXT, prm2 TEXT
-- updates: T_請求明細データ（入金）
SELECT s.rowid AS "_rowid_", s.*
FROM "T_ヘッダ" AS h
JOIN "T_請求明細データ（入金）" AS s
  ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号"
WHERE h."KAKO" = 1 AND h."受付番号" BETWEEN :prm1 AND :prm2
ORDER BY s."施設CODE", s."受付番号", s."行番号";

-- query: Q_抽出・売上データ（集計）
-- file: kelvane_s.imp
-- params: prm1 TEXT, prm2 TEXT
-- updates: T_売上データ（集計）
SELECT s.rowid AS "_rowid_", s.*
FROM "T_ヘッダ" AS h
JOIN "T_売上データ（集計）" AS s
  ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号"
WHERE h."KAKO" = 1 AND h."受付番号" BETWEEN :prm1 AND :prm2
ORDER BY s."施設CODE", s."受付番号", s."行番号", s.rowid;

-- query: Q_抽出・売上データ（請求）
-- file: kelvane_s.imp
-- params: prm1 TEXT, prm2 TEXT
-- updates: T_売上データ（請求）
SELECT s.rowid AS "_rowid_", s.*
FROM "T_ヘッダ" AS h
JOIN "T_売上データ（請求）" AS s
  ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号"
WHERE h."KAKO" = 1 AND h."受付番号" BETWEEN :prm1 AND :prm2
ORDER BY s."施設CODE", s."受付番号", s."行番号", s.rowid;

-- query: Q_抽出・売上データ（通常）
-- file: kelvane_s.imp
-- params: prm1 TEXT, prm2 TEXT
-- updates: T_売上データ（通常）
SELECT s.rowid AS "_rowid_", s.*
FROM "T_ヘッダ" AS h
JOIN "T_売上データ（通常）" AS s
  ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号"
WHERE h."KAKO" = 1 AND h."受付番号" BETWEEN :prm1 AND :prm2
ORDER BY s."施設CODE", s."受付番号", s."行番号";

-- query: Q_抽出・予約
-- file: kelvane_s.imp
-- params: prm1 TEXT, prm2 TEXT
-- updates: T_部屋予約
-- Room-nights are found by reception number alone, as every room-night query of a stay finds
-- them. Where two facilities' headers share a number, the nights move only once every header of
-- that number is flagged, so an unflagged stay never loses its nights.
SELECT r.rowid AS "_rowid_", r.*
FROM (SELECT "受付番号" FROM "T_ヘッダ"
      WHERE "受付番号" BETWEEN :prm1 AND :prm2
      GROUP BY "受付番号"
      HAVING min(coalesce("KAKO", 0) = 1) = 1) AS k
JOIN "T_部屋予約" AS r ON r."受付番号" = k."受付番号"
ORDER BY r."受付番号", r."部屋CODE", r."日付";

-- query: Q_請求書_Save
-- file: kelvane_s.imp
-- updates: T_請求書_save
-- The saves append to the archive tables; no existing row is read.
SELECT rowid AS "_rowid_", * FROM "T_請求書_save" WHERE 0;

-- query: Q_請求明細データ（入金）_Save
-- file: kelvane_s.imp
-- updates: T_請求明細データ（入金）_save
SELECT rowid AS "_rowid_", * FROM "T_請求明細データ（入金）_save" WHERE 0;

-- query: Q_売上データ（集計）_Save
-- file: kelvane_s.imp
-- updates: T_売上データ（集計）_save
SELECT rowid AS "_rowid_", * FROM "T_売上データ（集計）_save" WHERE 0;

-- query: Q_売上データ（請求）_Save
-- file: kelvane_s.imp
-- updates: T_売上データ（請求）_save
SELECT rowid AS "_rowid_", * FROM "T_売上データ（請求）_save" WHERE 0;

-- query: Q_売上データ（通常）_Save
-- file: kelvane_s.imp
-- updates: T_売上データ（通常）_save
SELECT rowid AS "_rowid_", * FROM "T_売上データ（通常）_save" WHERE 0;

-- query: Q_部屋予約_Save
-- file: kelvane_s.imp
-- updates: T_部屋予約_save
SELECT rowid AS "_rowid_", * FROM "T_部屋予約_save" WHERE 0;
