-- kelvane_d.imp: a small sample inn, run on top of seed.sql when a data folder is made with --sample.
-- Names for the masters, a few customers and about a dozen bookings around the day the file is made.

-- Colours are written as R + 256 * G + 65536 * B (stored 0x00BBGGRR).

-- ---------------------------------------------------------------------------------------------
-- The house

UPDATE "D_施設定義" SET "施設名称" = '湯の宿 山海荘', "最大部屋数" = 1000 WHERE "施設CODE" = 0;

UPDATE "D_システム規定値" SET
  "自由項目名１" = '顧客区分', "自由項目名２" = '来館目的', "自由項目名３" = '予約経路',
  "自由項目名４" = '地域',     "自由項目名５" = '年代',     "自由項目名６" = '案内状'
WHERE "id" = 1;

-- Room types (facility 0); types 2 and 4 paint their short name in the type colours.
WITH t(code, ryaku, name, flag, back, fore) AS (VALUES
  (1, '和室', '和室10畳',       0,  255 + 256 * 255 + 65536 * 255, 0),
  (2, '和洋', '和洋室',        -1,  204 + 256 * 236 + 65536 * 255, 0),
  (3, '洋室', '洋室ツイン',     0,  255 + 256 * 255 + 65536 * 255, 0),
  (4, '特別', '特別室露天付',  -1,  128 + 256 *   0 + 65536 *   0, 255 + 256 * 255 + 65536 * 255)
)
UPDATE "M_タイプマスタ" SET "タイプ略称" = t.ryaku, "タイプ名称" = t.name, "色表示する" = t.flag,
  "表示色" = t.back, "文字色" = t.fore
FROM t
WHERE "施設CODE" = 0 AND "タイプCODE" = t.code;

-- Twenty rooms on four floors, all shown on the month vacancy tab.
WITH r(code, ryaku, name, type) AS (VALUES
  (101, '松', '松の間', 1), (102, '竹', '竹の間', 1), (103, '梅', '梅の間', 1),
  (104, '桜', '桜の間', 1), (105, '菊', '菊の間', 1),
  (201, '萩', '萩の間', 2), (202, '藤', '藤の間', 2), (203, '桐', '桐の間', 2),
  (204, '楓', '楓の間', 2), (205, '椿', '椿の間', 2),
  (301, '301', '洋室301', 3), (302, '302', '洋室302', 3), (303, '303', '洋室303', 3),
  (304, '304', '洋室304', 3), (305, '305', '洋室305', 3), (306, '306', '洋室306', 3),
  (401, '月', '月見の間', 4), (402, '雪', '雪見の間', 4), (403, '花', '花見の間', 4),
  (404, '星', '星見の間', 4)
)
UPDATE "M_部屋マスタ" SET "略称" = r.ryaku, "名称" = r.name, "タイプCODE" = r.type, "予約状況タブに表示" = -1
FROM r
WHERE "施設CODE" = 0 AND "部屋CODE" = r.code;

-- ---------------------------------------------------------------------------------------------
-- Staff, remarks, duty types, free items

WITH s(code, name) AS (VALUES (1, '山田'), (2, '佐藤'), (3, '中村'), (4, '高橋'), (5, '田中'))
UPDATE "M_担当者マスタ" SET "担当名" = s.name
FROM s
WHERE "担当CODE" = s.code;

WITH b(code, text) AS (VALUES
  (1, '禁煙'), (2, '喫煙'), (3, 'ベッド追加'), (4, '子供用布団'), (5, '記念日'),
  (6, 'アレルギー有'), (7, '車椅子対応'), (8, '早着'), (9, '遅着'), (10, '清掃不要'))
UPDATE "M_部屋備考" SET "備考" = b.text
FROM b
WHERE "備考CODE" = b.code;

WITH k(code, name, back, fore) AS (VALUES
  (1, '日勤', 255 + 256 * 255 + 65536 * 192, 0),
  (2, '夜勤', 0 + 256 * 0 + 65536 * 128,     255 + 256 * 255 + 65536 * 255),
  (3, '早番', 192 + 256 * 255 + 65536 * 192, 0),
  (4, '遅番', 255 + 256 * 192 + 65536 * 192, 0),
  (5, '公休', 224 + 256 * 224 + 65536 * 224, 0)
)
UPDATE "M_勤務マスタ" SET "勤務名" = k.name, "勤務背景色" = k.back, "勤務文字色" = k.fore
FROM k
WHERE "勤務コード" = k.code;

WITH v(val, name) AS (VALUES
  (1, '一般'), (2, '会員'), (3, 'VIP'), (4, '法人'), (5, '団体'), (99, '科目入力'))
UPDATE "M_自由項目マスタ１" SET "名称" = v.name FROM v
WHERE "CODE" = v.val;

WITH v(val, name) AS (VALUES
  (1, '観光'), (2, '出張'), (3, '法事'), (4, '会合'), (5, '記念日'), (6, '湯治'), (99, '科目入力'))
UPDATE "M_自由項目マスタ２" SET "名称" = v.name FROM v
WHERE "CODE" = v.val;

WITH v(val, name) AS (VALUES
  (1, '電話'), (2, '直接来館'), (3, '旅行代理店'), (4, 'インターネット'), (5, '紹介'), (99, '科目入力'))
UPDATE "M_自由項目マスタ３" SET "名称" = v.name FROM v
WHERE "CODE" = v.val;

WITH v(val, name) AS (VALUES
  (1, '県内'), (2, '近県'), (3, '関東'), (4, '関西'), (5, 'その他国内'), (6, '海外'), (99, '科目入力'))
UPDATE "M_自由項目マスタ４" SET "名称" = v.name FROM v
WHERE "CODE" = v.val;

WITH v(val, name) AS (VALUES
  (1, '20代以下'), (2, '30代'), (3, '40代'), (4, '50代'), (5, '60代'), (6, '70代以上'), (99, '科目入力'))
UPDATE "M_自由項目マスタ５" SET "名称" = v.name FROM v
WHERE "CODE" = v.val;

WITH v(val, name) AS (VALUES
  (1, '送付する'), (2, '送付しない'), (99, '科目入力'))
UPDATE "M_自由項目マスタ６" SET "名称" = v.name FROM v
WHERE "CODE" = v.val;

-- ---------------------------------------------------------------------------------------------
-- Sales: departments, report categories, items and one package

WITH d(code, name, fixed, lodging) AS (VALUES
  (1, '宿泊', 0, -1), (2, '料理', 0, 0), (3, '飲物', 0, 0), (4, '売店', 0, 0),
  (5, '立替金', -1, 0), (6, 'その他', 0, 0))
UPDATE "M_売上部門" SET "部門名称" = d.name, "数量固定" = d.fixed, "宿泊部門" = d.lodging
FROM d
WHERE "部門CODE" = d.code;

WITH c(code, name) AS (VALUES (1, '宿泊料'), (2, '料理'), (3, '飲物'), (4, '売店'), (5, '立替・その他'))
UPDATE "M_項目区分" SET "項目区分名称" = c.name
FROM c
WHERE "項目区分CODE" = c.code;

-- tax: 0 included, 1 none; service: 0 none, 1 included, 2 on top; bath tax: 0 none, 1 due.
WITH i(code, name, ename, dept, price, tax, svc, bath, cat, pkg, rc) AS (VALUES
  (1,   '1泊2食',         'Room with 2 meals', 1, 16500, 0, 1, 1, 1,  0,  0),
  (2,   '素泊まり',       'Room only',         1,  8800, 0, 1, 1, 1,  0,  0),
  (3,   '室料',           'Room charge',       1, 11000, 0, 2, 1, 1,  0, -1),
  (11,  '夕食',           'Dinner',            2,  5500, 0, 1, 0, 2,  0,  0),
  (12,  '朝食',           'Breakfast',         2,  1650, 0, 1, 0, 2,  0,  0),
  (13,  '昼食',           'Lunch',             2,  2200, 0, 1, 0, 2,  0,  0),
  (21,  'ビール',         'Beer',              3,   700, 0, 0, 0, 3,  0,  0),
  (22,  '日本酒',         'Sake',              3,   900, 0, 0, 0, 3,  0,  0),
  (23,  'ソフトドリンク', 'Soft drink',        3,   400, 0, 0, 0, 3,  0,  0),
  (31,  'お土産',         'Souvenir',          4,  1080, 0, 0, 0, 4,  0,  0),
  (41,  '立替金',         'Advance',           5,     0, 1, 0, 0, 5,  0,  0),
  (51,  '入湯税',         'Bath tax',          6,   150, 1, 0, 0, 5,  0,  0),
  (101, '宿泊パック',     'Package plan',      1, 20000, 0, 1, 1, 1, -1,  0)
)
UPDATE "M_売上科目" SET "名称" = i.name, "英字名称" = i.ename, "部門CODE" = i.dept, "単価" = i.price,
  "消費税区分" = i.tax, "サービス区分" = i.svc, "サービス率" = 10, "入湯区分" = i.bath,
  "項目区分CODE" = i.cat, "分散セット" = i.pkg, "ルームチャージ" = i.rc
FROM i
WHERE "売上CODE" = i.code;

-- The package: line 1 takes what the other lines leave of the price.
INSERT INTO "M_分散セット" ("売上CODE1", "行番号", "売上CODE2", "単価") VALUES
  (101, 1, 2, 0),
  (101, 2, 11, 5500),
  (101, 3, 12, 1650);

-- ---------------------------------------------------------------------------------------------
-- Payments: departments (settlement columns) and payment kinds

WITH d(code, name) AS (VALUES
  (0, '現金'), (1, 'クレジット'), (2, '前受金'), (3, '売掛金'), (4, '金券'), (5, 'その他'))
UPDATE "M_入金部門" SET "入金部門名称" = d.name
FROM d
WHERE "入金部門CODE" = d.code;

WITH p(code, name, ename, adv, dep, card, acct, dept) AS (VALUES
  (1, '現金',             'Cash',          0,  0,  0,  0, 0),
  (2, 'クレジットカード', 'Credit card',   0,  0, -1,  0, 1),
  (3, '前受金',           'Advance',      -1,  0,  0,  0, 2),
  (4, '予約金',           'Deposit',       0, -1,  0,  0, 2),
  (5, '売掛金',           'On account',    0,  0,  0, -1, 3),
  (6, '商品券',           'Gift voucher',  0,  0,  0,  0, 4),
  (7, '電子マネー',       'E-money',       0,  0,  0,  0, 5)
)
UPDATE "M_入金マスタ" SET "入金名称" = p.name, "入金英字名称" = p.ename, "入金単価" = 0,
  "前受け" = p.adv, "予約" = p.dep, "クレジット" = p.card, "売掛金" = p.acct, "入金部門CODE" = p.dept
FROM p
WHERE "入金CODE" = p.code;

-- Day ledgers: payment departments 0-5 and sales departments 1-6 as single-code columns.
UPDATE "M_横軸設定" SET "横軸1" = 0, "横軸2" = 1, "横軸3" = 2, "横軸4" = 3, "横軸5" = 4, "横軸6" = 5
WHERE "横軸種別" = 0;
UPDATE "M_横軸設定" SET "横軸1" = 1, "横軸2" = 2, "横軸3" = 3, "横軸4" = 4, "横軸5" = 5, "横軸6" = 6
WHERE "横軸種別" = 1;

-- ---------------------------------------------------------------------------------------------
-- Postal codes

INSERT INTO "M_郵便番号" ("yubin", "KEN", "JUSYO", "県CD") VALUES
  ('0600042', '北海道',   '札幌市中央区大通西',       '01'),
  ('9800021', '宮城県',   '仙台市青葉区中央',         '04'),
  ('1000001', '東京都',   '千代田区千代田',           '13'),
  ('2200012', '神奈川県', '横浜市西区みなとみらい',   '14'),
  ('4130011', '静岡県',   '熱海市田原本町',           '22'),
  ('6008216', '京都府',   '京都市下京区東塩小路町',   '26'),
  ('5300001', '大阪府',   '大阪市北区梅田',           '27'),
  ('8100001', '福岡県',   '福岡市中央区天神',         '40');

-- ---------------------------------------------------------------------------------------------
-- Customers (key 1 is the sales-only customer of seed.sql) and their number index

INSERT INTO "T_顧客" ("key", "inkey", "tel1", "tel2", "tel3", "shimei", "kaisya", "seibetu", "yubin", "ken",
  "jusyo1", "jusyo2", "mail", "free1", "free2", "free3", "free4", "free5", "free6", "memo", "seinen",
  "zenkai", "kaisu")
VALUES
  (2, '0312345678', '0312345678', '09012345678', '', '鈴木 一郎', '', 0, '1000001', 13,
   '千代田区千代田1-1', '', 'suzuki@example.jp', 2, 1, 4, 3, 4, 1, '', '1970/05/12', '', 2),
  (3, '0661234567', '0661234567', '', '', '山本 花子', '株式会社山海商事', 1, '5300001', 27,
   '大阪市北区梅田1-1-1', '山海ビル5F', '', 4, 4, 1, 4, 3, 1, '請求書は会社宛', '1975/11/03', '', 3),
  (4, '09011112222', '09011112222', '', '', '佐々木 健', '', 0, '9800021', 4,
   '仙台市青葉区中央1-1', '', '', 1, 2, 3, 5, 2, 2, '', '', '', 2),
  (5, '08033334444', '08033334444', '', '', '伊藤 美咲', '', 1, '2200012', 14,
   '横浜市西区みなとみらい2-2', '', 'misaki@example.jp', 2, 5, 4, 3, 2, 1, '甲殻類アレルギー', '1988/02/20', '', 2),
  (6, '0557812345', '0557812345', '09055556666', '', '渡辺 修', '', 0, '4130011', 22,
   '熱海市田原本町1-1', '', '', 1, 6, 2, 1, 6, 1, '', '1948/08/08', '', 2),
  (7, '0752223333', '0752223333', '', '', '小林 由美', '', 1, '6008216', 26,
   '京都市下京区東塩小路町1', '', '', 1, 1, 4, 4, 3, 2, '', '', '', 1);

-- One index row for the customer number and one for each phone number, as registration writes them.
INSERT INTO "T_顧客KEY" ("電話番号", "顧客KEY")
SELECT "inkey", "key" FROM "T_顧客" WHERE "key" BETWEEN 2 AND 7
UNION ALL SELECT "tel1", "key" FROM "T_顧客" WHERE "key" BETWEEN 2 AND 7 AND "tel1" <> ''
UNION ALL SELECT "tel2", "key" FROM "T_顧客" WHERE "key" BETWEEN 2 AND 7 AND "tel2" <> ''
UNION ALL SELECT "tel3", "key" FROM "T_顧客" WHERE "key" BETWEEN 2 AND 7 AND "tel3" <> '';

-- ---------------------------------------------------------------------------------------------
-- Bookings around the day the file is made (offsets in days from today; status 1 reserved,
-- 2 checked in, 3 checked out). Receptions 000001 to 000012; 000013 and 000014 are the sales-only
-- entries below, and the counter goes on at 15.

WITH h(uke, status, cust, off, nights, n1, n2, n3, n4, memo, colour) AS (VALUES
  ('000001', 3, 2, -3, 2, 1, 1, 0, 0, '',                                   0),
  ('000002', 3, 3, -2, 2, 3, 1, 0, 0, '山海商事 研修旅行',                  255 + 256 * 255 + 65536 * 160),
  ('000003', 2, 4, -1, 3, 1, 0, 0, 0, '',                                   0),
  ('000004', 2, 3,  0, 1, 2, 2, 0, 0, '山海商事 会合',                      255 + 256 * 255 + 65536 * 160),
  ('000005', 2, 5,  0, 2, 0, 2, 1, 0, '記念日プラン ケーキ手配済',          0),
  ('000006', 1, 6,  0, 1, 2, 0, 0, 0, '18時着予定',                         0),
  ('000007', 1, 7,  1, 2, 2, 2, 1, 1, '',                                   0),
  ('000008', 1, 2,  2, 1, 1, 1, 0, 0, '',                                   0),
  ('000009', 1, 3,  3, 3, 4, 0, 0, 0, '山海商事 役員',                      255 + 256 * 255 + 65536 * 160),
  ('000010', 1, 4,  5, 1, 2, 0, 0, 0, '',                                   0),
  ('000011', 1, 5,  1, 1, 0, 2, 0, 0, '',                                   192 + 256 * 224 + 65536 * 255),
  ('000012', 3, 6, -1, 1, 1, 0, 0, 0, '',                                   0)
)
INSERT INTO "T_ヘッダ" ("施設CODE", "受付番号", "削除", "ステータス", "使用中", "使用中の端末CODE",
  "使用中の施設CODE", "人数１", "人数２", "人数３", "人数４", "顧客KEY", "電話番号", "氏名", "会社",
  "チェックイン", "泊数", "メモ", "色表示", "区分", "連泊１行", "KAKO")
SELECT 0, h.uke, 0, h.status, 0, NULL, NULL, h.n1, h.n2, h.n3, h.n4, c."key", c."inkey", c."shimei",
  c."kaisya", replace(date('now', 'localtime', printf('%+d days', h.off)), '-', '/'), h.nights, h.memo,
  h.colour, 0, 0, 0
FROM h
JOIN "T_顧客" c ON c."key" = h.cust;

-- One room-night row per room and night, carrying the header's status, name and company.
WITH RECURSIVE s(uke, room, off, nights, n1, n2, n3, n4, biko) AS (VALUES
  ('000001', 101, -3, 2, 1, 1, 0, 0, ''),
  ('000002', 201, -2, 2, 2, 0, 0, 0, ''),
  ('000002', 202, -2, 2, 1, 1, 0, 0, ''),
  ('000003', 102, -1, 3, 1, 0, 0, 0, '禁煙'),
  ('000004', 301,  0, 1, 1, 1, 0, 0, ''),
  ('000004', 302,  0, 1, 1, 1, 0, 0, ''),
  ('000005', 401,  0, 2, 0, 2, 1, 0, '記念日'),
  ('000006', 103,  0, 1, 2, 0, 0, 0, ''),
  ('000007', 104,  1, 2, 1, 1, 0, 0, ''),
  ('000007', 105,  1, 2, 1, 1, 1, 1, '子供用布団'),
  ('000008', 203,  2, 1, 1, 1, 0, 0, ''),
  ('000009', 402,  3, 3, 4, 0, 0, 0, ''),
  ('000010', 303,  5, 1, 1, 0, 0, 0, ''),
  ('000010', 304,  5, 1, 1, 0, 0, 0, ''),
  ('000011', 101,  1, 1, 0, 2, 0, 0, ''),
  ('000012', 303, -1, 1, 1, 0, 0, 0, '')
),
night(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM night WHERE k < 9)
INSERT INTO "T_部屋予約" ("施設CODE", "部屋CODE", "日付", "種別", "削除", "受付番号", "ステータス", "使用中",
  "使用中の端末CODE", "使用中の施設CODE", "人数１", "人数２", "人数３", "人数４", "氏名", "会社", "備考１",
  "備考２", "何泊目", "全体泊数")
SELECT 0, s.room, replace(date('now', 'localtime', printf('%+d days', s.off + night.k - 1)), '-', '/'), 0, 0,
  s.uke, h."ステータス", 0, NULL, NULL, s.n1, s.n2, s.n3, s.n4, h."氏名", h."会社", s.biko, '',
  night.k, s.nights
FROM s
JOIN night ON night.k <= s.nights
JOIN "T_ヘッダ" h ON h."施設CODE" = 0 AND h."受付番号" = s.uke;

-- Two sales-only entries ("区分" 1: sales without rooms) of the sales-only customer, dated today.
WITH e(uke, name, company) AS (VALUES
  ('000013', '日帰り入浴 団体', '山海観光バス'), ('000014', '売店 お買上げ', ''))
INSERT INTO "T_ヘッダ" ("施設CODE", "受付番号", "削除", "ステータス", "使用中", "使用中の端末CODE",
  "使用中の施設CODE", "人数１", "人数２", "人数３", "人数４", "顧客KEY", "電話番号", "氏名", "会社",
  "チェックイン", "泊数", "メモ", "色表示", "区分", "連泊１行", "KAKO")
SELECT 0, e.uke, 0, 3, 0, NULL, NULL, 0, 0, 0, 0, c."key", c."inkey", e.name, e.company,
  replace(date('now', 'localtime'), '-', '/'), 0, '', 0, 1, 0, 0
FROM e
JOIN "T_顧客" c ON c."key" = 1;

UPDATE "T_受付番号" SET "受付番号" = 15 WHERE "施設CODE" = 0;

-- ---------------------------------------------------------------------------------------------
-- Sales lines of some stays and of the two sales-only entries, in their three views. Amounts are
-- the breakdown of one unit at 10 % tax (service inside for the lodging items): per unit and
-- night, so a line stands for amount x 数量 x 泊数.

WITH item(code, price, kihon, svc, tax) AS (VALUES
  (1, 16500, 13636, 1364, 1500),
  (2,  8800,  7273,  727,  800),
  (21,  700,   637,    0,   63),
  (22,  900,   819,    0,   81),
  (31, 1080,   982,    0,   98)
),
line(uke, gyo, code, qty, nights, off, room) AS (VALUES
  ('000001', 1, 1, 2, 2, -3, '松'),
  ('000001', 2, 21, 2, 1, -3, '松'),
  ('000002', 1, 1, 4, 2, -2, '萩'),
  ('000002', 2, 22, 3, 1, -2, '萩'),
  ('000003', 1, 2, 1, 3, -1, '竹'),
  ('000003', 2, 31, 2, 1, 0, '竹'),
  ('000005', 1, 1, 3, 2, 0, '月'),
  ('000013', 1, 31, 5, 1, 0, ''),
  ('000013', 2, 21, 12, 1, 0, ''),
  ('000014', 1, 22, 1, 1, 0, ''),
  ('000014', 2, 31, 2, 1, 0, '')
)
INSERT INTO "T_売上データ（通常）" ("施設CODE", "受付番号", "行番号", "削除", "売上CODE", "数量", "単価",
  "金額", "基本金額", "サービス料（内）", "サービス料（外）", "消費税（内）", "消費税（外）", "売上日", "泊数",
  "人数", "部屋表記")
SELECT 0, l.uke, l.gyo, 0, l.code, l.qty, i.price, i.price, i.kihon, i.svc, 0, i.tax, 0,
  replace(date('now', 'localtime', printf('%+d days', l.off)), '-', '/'), l.nights,
  CASE WHEN l.nights > 1 OR l.code IN (1, 2) THEN l.qty ELSE 1 END, l.room
FROM line l JOIN item i ON i.code = l.code;

-- Summary rows: per night for a lodging item (departments with "宿泊部門"), once otherwise; group 0
-- as sold and group 1 the same again (no package among these lines).
WITH RECURSIVE night(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM night WHERE k < 9),
grp(g) AS (VALUES (0), (1))
INSERT INTO "T_売上データ（集計）" ("施設CODE", "受付番号", "行番号", "売上日", "集計グループ", "通番", "削除",
  "売上CODE", "数量", "単価", "金額", "基本金額", "サービス料（内）", "サービス料（外）", "消費税（内）",
  "消費税（外）", "泊数", "人数", "部屋表記")
SELECT t."施設CODE", t."受付番号", t."行番号",
  replace(date(replace(t."売上日", '/', '-'), printf('+%d days', night.k - 1)), '-', '/'), grp.g,
  night.k - 1, 0, t."売上CODE", t."数量", t."単価", t."数量" * t."単価", t."基本金額", t."サービス料（内）",
  t."サービス料（外）", t."消費税（内）", t."消費税（外）", t."泊数", t."人数", t."部屋表記"
FROM "T_売上データ（通常）" t
JOIN "M_売上科目" k ON k."売上CODE" = t."売上CODE"
JOIN "M_売上部門" b ON b."部門CODE" = k."部門CODE"
JOIN night ON night.k <= CASE WHEN b."宿泊部門" <> 0 THEN t."泊数" ELSE 1 END
CROSS JOIN grp;

-- Billed rows: group 0 night by night for a lodging item, group 1 one row per line; all on no
-- invoice yet, identification codes 1, 2, 3 … per reception in line, group and night order.
WITH RECURSIVE night(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM night WHERE k < 9),
r AS (
  SELECT t.*, 0 AS g, night.k AS k, CASE WHEN b."宿泊部門" <> 0 THEN 1 ELSE t."泊数" END AS haku
  FROM "T_売上データ（通常）" t
  JOIN "M_売上科目" i ON i."売上CODE" = t."売上CODE"
  JOIN "M_売上部門" b ON b."部門CODE" = i."部門CODE"
  JOIN night ON night.k <= CASE WHEN b."宿泊部門" <> 0 THEN t."泊数" ELSE 1 END
  UNION ALL
  SELECT t.*, 1, 1, t."泊数" FROM "T_売上データ（通常）" t
)
INSERT INTO "T_売上データ（請求）" ("施設CODE", "受付番号", "行番号", "売上日", "集計グループ", "削除",
  "売上CODE", "数量", "単価", "金額", "基本金額", "サービス料（内）", "サービス料（外）", "消費税（内）",
  "消費税（外）", "泊数", "人数", "部屋表記", "請求書枝番", "識別コード")
SELECT r."施設CODE", r."受付番号", r."行番号",
  replace(date(replace(r."売上日", '/', '-'), printf('+%d days', r.k - 1)), '-', '/'), r.g, 0,
  r."売上CODE", r."数量", r."単価", r."金額", r."基本金額", r."サービス料（内）", r."サービス料（外）",
  r."消費税（内）", r."消費税（外）", r.haku, r."人数", r."部屋表記", 0,
  row_number() OVER (PARTITION BY r."受付番号" ORDER BY r."行番号", r.g, r.k)
FROM r;

-- Payment lines of the two stays that have checked out and of one sales-only entry.
WITH p(uke, code, amount, off) AS (VALUES
  ('000001', 1, 67400, -1), ('000002', 2, 134700, 0), ('000013', 1, 13800, 0))
INSERT INTO "T_請求明細データ（入金）" ("施設CODE", "受付番号", "行番号", "削除", "入金CODE", "数量", "単価",
  "入金日", "枝番")
SELECT 0, p.uke, 1, 0, p.code, 1, p.amount, replace(date('now', 'localtime', printf('%+d days', p.off)), '-', '/'), 0
FROM p;

-- Two day memos for the memo tab.
INSERT INTO "T_メモ" ("メモ", "担当", "日付", "色", "連日") VALUES
  ('山海商事様 会合 18時から宴会場', '山田', replace(date('now', 'localtime'), '-', '/'), 0, 0),
  ('大浴場 点検 10時～12時',         '佐藤', replace(date('now', 'localtime', '+1 days'), '-', '/'), 3, 0);
