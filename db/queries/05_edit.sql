-- Stored queries of room-night editing: the room editor's rows of one reception, their rooms and
-- people counts, the rewrite and delete of one held room-night, and the rooms a bulk move may go
-- to. Blocks: see platform/db/Catalog.h; a note on a query goes after its tag lines.
--
-- Room-night rows are kept under the facility's index whatever the own facility code is, so the
-- rows of one reception are found by reception number alone; pSisetu selects nothing there.

-- query: Q_部屋予約_編集
-- file: kelvane.imp
-- params: pUke TEXT, HeyaSisetu LONG
-- updates: T_部屋予約
-- Every room-night row of one reception under HeyaSisetu, room by room and night by night:
-- the editor's snapshot is taken from here and put back through it.
SELECT rowid AS "_rowid_", "施設CODE", "部屋CODE", "日付", "削除", "種別", "受付番号", "ステータス",
       "使用中", "使用中の端末CODE", "使用中の施設CODE", "人数１", "人数２", "人数３", "人数４",
       "氏名", "会社", "備考１", "備考２", "全体泊数", "何泊目", "退避元受付番号"
FROM "T_部屋予約"
WHERE +"施設CODE" = :HeyaSisetu AND "受付番号" = :pUke
ORDER BY "部屋CODE", "日付", rowid;

-- query: Q_部屋予約_退避
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Taihi TEXT, pUke TEXT
-- updates: T_部屋予約
-- The nights a change keeps aside under Taihi (the terminal's number for them) that were taken
-- from reception pUke, room by room and night by night: the editor's snapshot holds them beside
-- the reception's own rows, and its restore puts them back aside.
SELECT rowid AS "_rowid_", * FROM "T_部屋予約"
WHERE "受付番号" = :Taihi AND +"施設CODE" = :HeyaSisetu AND "退避元受付番号" = :pUke
ORDER BY "部屋CODE", "日付", rowid;

-- query: Q_部屋予約_編集(タイプ含む)
-- file: kelvane.imp
-- params: pUke TEXT, HeyaSisetu LONG, Taihi TEXT
-- The room-night rows of one reception under HeyaSisetu with their room's names and type, the
-- rows of one room next to each other, rooms by room code; with them the nights a change keeps
-- aside under Taihi that were taken from the reception (退避 = 1), so that a room whose every
-- night was removed keeps its row in the editor while the change can still take a night back.
SELECT r."部屋CODE", m."略称", m."名称", m."タイプCODE", t."タイプ略称", t."タイプ名称",
       t."色表示する", t."表示色", t."文字色", r."日付", r."受付番号" = :Taihi AS "退避"
FROM "T_部屋予約" AS r
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
LEFT JOIN "M_タイプマスタ" AS t ON t."施設CODE" = m."施設CODE" AND t."タイプCODE" = m."タイプCODE"
WHERE +r."施設CODE" = :HeyaSisetu
  AND (r."受付番号" = :pUke OR (r."受付番号" = :Taihi AND r."退避元受付番号" = :pUke))
ORDER BY r."部屋CODE", r."日付", r.rowid;

-- query: Q_部屋予約_編集(人数集計)
-- file: kelvane.imp
-- params: pUke TEXT, HeyaSisetu LONG, Pymd TEXT
-- The people counts of one reception's room-night rows under HeyaSisetu on one night.
SELECT "部屋CODE", "人数１", "人数２", "人数３", "人数４"
FROM "T_部屋予約"
WHERE +"施設CODE" = :HeyaSisetu AND "受付番号" = :pUke AND +"日付" = :Pymd
ORDER BY "部屋CODE";

-- query: Q_予約編集_更新
-- file: kelvane.imp
-- params: HeyaSisetu LONG, pHeya LONG, pHiduke TEXT, pUke TEXT, pc LONG, pcSisetu LONG
-- updates: T_部屋予約
-- The room-night of one room and night that reception pUke holds on terminal pc of facility
-- pcSisetu: the editor rewrites or deletes only what the reception it edits holds, never the
-- next guest's night in the same room.
SELECT rowid AS "_rowid_", "施設CODE", "部屋CODE", "日付", "削除", "種別", "受付番号", "ステータス",
       "使用中", "使用中の端末CODE", "使用中の施設CODE", "人数１", "人数２", "人数３", "人数４",
       "氏名", "備考１", "備考２", "退避元受付番号"
FROM "T_部屋予約"
WHERE "施設CODE" = :HeyaSisetu AND "部屋CODE" = :pHeya AND "日付" = :pHiduke AND "受付番号" = :pUke
  AND "使用中の端末CODE" = :pc AND "使用中の施設CODE" = :pcSisetu AND coalesce("使用中", 0) <> 0
ORDER BY rowid;

-- query: Q_一括移動_部屋候補
-- file: kelvane.imp
-- params: HeyaSisetu LONG, Type DOUBLE
-- The rooms of one type a bulk move may go to, by room code; a code whose short name and name
-- are both empty is not a room.
SELECT "部屋CODE", "略称", "名称"
FROM "M_部屋マスタ"
WHERE "施設CODE" = :HeyaSisetu AND "タイプCODE" = :Type
  AND (trim(coalesce("略称", '')) <> '' OR trim(coalesce("名称", '')) <> '')
ORDER BY "部屋CODE";
