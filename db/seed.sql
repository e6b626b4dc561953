-- kelvane_d.imp: rows every new shared data file holds before any window runs.
-- Run once, right after data.sql, on a newly made file only.

-- The house runs as one facility whose code and index are both 0: the room side of the chart
-- (rooms, types, room-nights, per-PC layout) is keyed by the facility index, everything else
-- by the facility code, and the two agree only for facility 0.

-- ---------------------------------------------------------------------------------------------
-- System defaults, facility and the fixed class tables

INSERT INTO "D_システム規定値" (
  "id", "自由項目名１", "自由項目名２", "自由項目名３", "自由項目名４", "自由項目名５", "自由項目名６",
  "人数表記１", "人数表記２", "人数表記３", "人数表記４", "消費税率", "監視間隔", "年度開始日")
VALUES (1, '自由項目１', '自由項目２', '自由項目３', '自由項目４', '自由項目５', '自由項目６',
  '大人男', '大人女', '子供', '幼児', 10, 1, '04/01');

INSERT INTO "D_施設定義" ("施設CODE", "施設名称", "最大部屋数") VALUES (0, '本館', 1000);

-- Only these codes have a meaning in the amount breakdown.
INSERT INTO "D_消費税区分" ("CODE", "消費税名称") VALUES
  (0, '内税'),     -- the price contains the tax
  (1, '非課税');   -- no tax is taken out of the price
INSERT INTO "D_サービス区分" ("CODE", "サービス名称") VALUES
  (0, 'なし'),
  (1, '込み'),     -- the price contains the service charge
  (2, '別');       -- the service charge comes on top
INSERT INTO "D_入湯税区分" ("CODE", "入湯税名称") VALUES
  (0, 'なし'),
  (1, 'あり');

-- Next reception number of facility 0.
INSERT INTO "T_受付番号" ("施設CODE", "受付番号") VALUES (0, 1);

-- The two day-ledger column definitions, every column still without a department (100).
INSERT INTO "M_横軸設定" ("横軸種別") VALUES (0), (1);

-- ---------------------------------------------------------------------------------------------
-- Code ranges of the masters. The maintenance windows edit these rows and never add one;
-- an empty name marks a code out of use.

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999)
INSERT INTO "M_部屋マスタ" ("施設CODE", "部屋CODE", "略称", "名称", "タイプCODE", "予約状況タブに表示")
SELECT 0, i, '', '', 0, 0 FROM n;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
INSERT INTO "M_タイプマスタ" ("施設CODE", "タイプCODE", "タイプ略称", "タイプ名称", "色表示する", "表示色", "文字色")
SELECT 0, i, '', '', 0, 16777215, 0 FROM n;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
INSERT INTO "M_売上部門" ("部門CODE", "部門名称", "数量固定", "宿泊部門")
SELECT i, '', 0, 0 FROM n;

-- A new item is made by naming a free code; its service rate starts at the usual 10 %.
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999)
INSERT INTO "M_売上科目" ("売上CODE", "名称", "英字名称", "部門CODE", "単価", "消費税区分", "サービス区分",
  "サービス率", "入湯区分", "項目区分CODE", "分散セット", "ルームチャージ")
SELECT i, '', '', 0, 0, 0, 0, 10, 0, 0, 0, 0 FROM n;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
INSERT INTO "M_入金マスタ" ("入金CODE", "入金名称", "入金英字名称", "入金単価", "前受け", "予約", "クレジット",
  "売掛金", "入金部門CODE")
SELECT i, '', '', 0, 0, 0, 0, 0, NULL FROM n;

-- Payment departments and item categories carry one-digit codes.
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9)
INSERT INTO "M_入金部門" ("入金部門CODE", "入金部門名称") SELECT i, '' FROM n;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9)
INSERT INTO "M_項目区分" ("項目区分CODE", "項目区分名称") SELECT i, '' FROM n;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
INSERT INTO "M_担当者マスタ" ("担当CODE", "担当名") SELECT i, '' FROM n;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
INSERT INTO "M_部屋備考" ("備考CODE", "備考") SELECT i, '' FROM n;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9)
INSERT INTO "M_勤務マスタ" ("勤務コード", "勤務名", "勤務背景色", "勤務文字色")
SELECT i, '', 16777215, 0 FROM n;

-- Free-item values 00-99; 99 is the value every sales-only entry carries.
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
INSERT INTO "M_自由項目マスタ１" ("CODE", "名称") SELECT i, '' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
INSERT INTO "M_自由項目マスタ２" ("CODE", "名称") SELECT i, '' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
INSERT INTO "M_自由項目マスタ３" ("CODE", "名称") SELECT i, '' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
INSERT INTO "M_自由項目マスタ４" ("CODE", "名称") SELECT i, '' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
INSERT INTO "M_自由項目マスタ５" ("CODE", "名称") SELECT i, '' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
INSERT INTO "M_自由項目マスタ６" ("CODE", "名称") SELECT i, '' FROM n;

-- Prefectures: no window maintains them, so every data file carries the full list.
INSERT INTO "M_県名" ("県CD", "県名") VALUES
  (1, '北海道'), (2, '青森県'), (3, '岩手県'), (4, '宮城県'), (5, '秋田県'), (6, '山形県'),
  (7, '福島県'), (8, '茨城県'), (9, '栃木県'), (10, '群馬県'), (11, '埼玉県'), (12, '千葉県'),
  (13, '東京都'), (14, '神奈川県'), (15, '新潟県'), (16, '富山県'), (17, '石川県'), (18, '福井県'),
  (19, '山梨県'), (20, '長野県'), (21, '岐阜県'), (22, '静岡県'), (23, '愛知県'), (24, '三重県'),
  (25, '滋賀県'), (26, '京都府'), (27, '大阪府'), (28, '兵庫県'), (29, '奈良県'), (30, '和歌山県'),
  (31, '鳥取県'), (32, '島根県'), (33, '岡山県'), (34, '広島県'), (35, '山口県'), (36, '徳島県'),
  (37, '香川県'), (38, '愛媛県'), (39, '高知県'), (40, '福岡県'), (41, '佐賀県'), (42, '長崎県'),
  (43, '熊本県'), (44, '大分県'), (45, '宮崎県'), (46, '鹿児島県'), (47, '沖縄県');

-- ---------------------------------------------------------------------------------------------
-- The customer of sales-only entries: the reservation window loads it by the number
-- "99999999999" and shows its name fixed; its six free items are 99.

INSERT INTO "T_顧客" ("key", "inkey", "tel1", "tel2", "tel3", "shimei", "kaisya", "seibetu", "yubin", "ken",
  "jusyo1", "jusyo2", "mail", "free1", "free2", "free3", "free4", "free5", "free6", "memo", "seinen",
  "zenkai", "kaisu")
VALUES (1, '99999999999', '', '', '', '科目入力', '', 0, '', 0, '', '', '', 99, 99, 99, 99, 99, 99, '',
  NULL, '', 0);
INSERT INTO "T_顧客KEY" ("電話番号", "顧客KEY") VALUES ('99999999999', 1);
