-- Stored queries of the start-up and shared services: system defaults and facilities, in-use
-- marks, the archive date and the per-PC settings. Blocks: see platform/db/Catalog.h.
-- Comments sit inside each block, after its tags, so that they stay with their own query.

-- query: Q_システム規定値
-- file: kelvane.imp
-- updates: D_システム規定値
SELECT rowid AS "_rowid_", * FROM "D_システム規定値"
ORDER BY "id";

-- query: Q_施設定義
-- file: kelvane.imp
-- updates: D_施設定義
-- Facilities in code order; only the first six rows are loaded.
SELECT rowid AS "_rowid_", * FROM "D_施設定義"
ORDER BY "施設CODE";

-- query: Q_使用中
-- file: kelvane.imp
-- params: pc LONG, Sisetu LONG
-- updates: T_ヘッダ
-- Headers that carry this terminal's mark. A null flag is taken as a mark too, so the release
-- writes 0 into it.
SELECT rowid AS "_rowid_", * FROM "T_ヘッダ"
WHERE "使用中の端末CODE" = :pc AND "使用中の施設CODE" = :Sisetu AND "使用中" IS NOT 0;

-- query: Q_部屋予約・使用中かどうか調べる
-- file: kelvane.imp
-- params: Ukeban TEXT, Sisetu LONG, HeyaSisetu LONG
-- The marks of one reservation: its header (marked by move mode) and its room-night rows
-- (marked by the reservation window and the room editor). Marked rows come first, so the first
-- row shows a mark whenever any row carries one. Room-night rows are kept under the facility's
-- index (HeyaSisetu), the header under the facility code (Sisetu).
SELECT "使用中", "使用中の施設CODE", "使用中の端末CODE" FROM (
  SELECT h."使用中", h."使用中の施設CODE", h."使用中の端末CODE", 0 AS "k2_kind", h.rowid AS "k2_row"
  FROM "T_ヘッダ" AS h
  WHERE h."受付番号" = :Ukeban AND h."施設CODE" = :Sisetu
  UNION ALL
  SELECT r."使用中", r."使用中の施設CODE", r."使用中の端末CODE", 1, r.rowid
  FROM "T_部屋予約" AS r
  WHERE r."受付番号" = :Ukeban AND r."施設CODE" = :HeyaSisetu
)
ORDER BY coalesce("使用中", 0) <> 0 DESC, "k2_kind", "k2_row";

-- query: Q_ヘッダ・使用中設定
-- file: kelvane.imp
-- params: Uke TEXT, Sisetu LONG, pc LONG, HeyaSisetu LONG
-- updates: T_ヘッダ
-- The header of one reservation, returned only when this terminal may take its mark: the
-- header is free (flag 0 or null) or already this terminal's, and no room-night row of the
-- reservation (under the facility's index HeyaSisetu) is held by another terminal. Read and
-- edited inside one write transaction, so the test and the setting cannot interleave with another
-- terminal's.
SELECT h.rowid AS "_rowid_", h."受付番号", h."使用中", h."使用中の端末CODE", h."使用中の施設CODE"
FROM "T_ヘッダ" AS h
WHERE h."受付番号" = :Uke AND h."施設CODE" = :Sisetu
  AND (coalesce(h."使用中", 0) = 0
       OR (h."使用中の施設CODE" IS :Sisetu AND h."使用中の端末CODE" IS :pc))
  AND NOT EXISTS (
    SELECT 1 FROM "T_部屋予約" AS r
    WHERE r."受付番号" = :Uke AND r."施設CODE" = :HeyaSisetu AND coalesce(r."使用中", 0) <> 0
      AND NOT (r."使用中の施設CODE" IS :Sisetu AND r."使用中の端末CODE" IS :pc));

-- query: Q_前回
-- file: kelvane_s.imp
-- updates: T_前回
-- The archive date; T_前回 is linked from kelvane_save.imp.
SELECT rowid AS "_rowid_", * FROM "T_前回"
ORDER BY "id";

-- query: Q_端末規定値
-- file: kelvane_pc.imp
-- updates: PC_端末規定値
SELECT rowid AS "_rowid_", * FROM "PC_端末規定値"
ORDER BY "id";

-- query: Q_表示タブ設定_施設指定
-- file: kelvane_pc.imp
-- params: Sisetu LONG
-- updates: PC_表示タブ設定
-- Layout rows in box order; of two rows for one box the later one is read last and wins.
SELECT rowid AS "_rowid_", * FROM "PC_表示タブ設定"
WHERE "施設CODE" = :Sisetu
ORDER BY "表示タブ", "ページ", "表示場所", "id";

-- query: Q_表示タブ設定_施設指定_更新用
-- file: kelvane_pc.imp
-- params: Sisetu LONG
-- updates: PC_表示タブ設定
SELECT rowid AS "_rowid_", * FROM "PC_表示タブ設定"
WHERE "施設CODE" = :Sisetu;

-- query: Q_表示色
-- file: kelvane_pc.imp
-- updates: PC_表示色
SELECT rowid AS "_rowid_", * FROM "PC_表示色"
ORDER BY "code";

-- query: Q_表示項目
-- file: kelvane_pc.imp
-- params: Sisetu LONG
-- updates: PC_表示項目
-- One row per board, in board order.
SELECT rowid AS "_rowid_", * FROM "PC_表示項目"
WHERE "施設CODE" = :Sisetu
ORDER BY "表示順";
