-- kelvane_pc.imp: chart layout of the sample inn, run on top of pc_seed.sql with --sample.
-- Places the twenty sample rooms on the four booking boards.

DELETE FROM "PC_表示タブ設定" WHERE "施設CODE" = 0;

-- Boards 0-2 (20, 36 and 72 boxes a page) take all twenty rooms on page 1, floor by floor;
-- the weekly board (12 rows a page) takes twelve on page 1 and eight on page 2.
WITH room(pos, code) AS (VALUES
  (1, 101), (2, 102), (3, 103), (4, 104), (5, 105),
  (6, 201), (7, 202), (8, 203), (9, 204), (10, 205),
  (11, 301), (12, 302), (13, 303), (14, 304), (15, 305), (16, 306),
  (17, 401), (18, 402), (19, 403), (20, 404)
),
board(tab, per_page) AS (VALUES (0, 20), (1, 36), (2, 72), (3, 12))
INSERT INTO "PC_表示タブ設定" ("施設CODE", "表示タブ", "ページ", "最大ページ", "表示場所", "使用中", "部屋CODE",
  "ページ名称")
SELECT 0, b.tab, (r.pos - 1) / b.per_page + 1, (20 - 1) / b.per_page + 1, (r.pos - 1) % b.per_page + 1, -1,
  r.code, CASE WHEN b.tab = 3 AND r.pos > 12 THEN '3-4階' WHEN b.tab = 3 THEN '1-3階' ELSE '全室' END
FROM board b CROSS JOIN room r
ORDER BY b.tab, r.pos;
