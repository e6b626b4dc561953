-- kelvane_pc.imp: rows every new per-PC settings file holds.
-- Terminal defaults, the colour table and the display items of the four boards.

-- Own facility 0 and terminal 0 (the main PC) until the first-run dialog sets the terminal.
INSERT INTO "PC_端末規定値" ("id", "最大施設数", "自施設CODE", "自端末CODE") VALUES (1, 1, 0, 0);

-- Colours are written as R + 256 * G + 65536 * B (stored 0x00BBGGRR).
-- State rows 0-4 and 11 use Col2/Col2t (box back and text colour), row 5 uses Col1 (the
-- selection colour, which must differ from every state colour: a box is "selected" when its
-- back colour equals it). Window rows 6-8, 12, 13: Col1 window, Col2/Col2t panels and labels,
-- Col3 the focus colour of input fields. Rows 9 and 10 are not used.
INSERT INTO "PC_表示色" ("code", "Col1", "Col2", "Col2t", "Col3") VALUES
  -- 0 空室: white
  (0,  255 + 256 * 255 + 65536 * 255, 255 + 256 * 255 + 65536 * 255, 0, 255 + 256 * 255 + 65536 * 0),
  -- 1 宿泊予約: light blue
  (1,  255 + 256 * 255 + 65536 * 255, 192 + 256 * 224 + 65536 * 255, 0, 255 + 256 * 255 + 65536 * 0),
  -- 2 チェックイン済み: light pink
  (2,  255 + 256 * 255 + 65536 * 255, 255 + 256 * 200 + 65536 * 200, 0, 255 + 256 * 255 + 65536 * 0),
  -- 3 チェックアウト予定: light orange
  (3,  255 + 256 * 255 + 65536 * 255, 255 + 256 * 224 + 65536 * 192, 0, 255 + 256 * 255 + 65536 * 0),
  -- 4 チェックアウト済み: light green
  (4,  255 + 256 * 255 + 65536 * 255, 200 + 256 * 240 + 65536 * 200, 0, 255 + 256 * 255 + 65536 * 0),
  -- 5 カーソル色: amber
  (5,  255 + 256 * 200 + 65536 *   0, 255 + 256 * 255 + 65536 * 255, 0, 255 + 256 * 255 + 65536 * 0),
  -- 6 新規予約画面: pale blue window, blue-grey panels, yellow focus
  (6,  236 + 256 * 244 + 65536 * 255, 200 + 256 * 220 + 65536 * 245, 0, 255 + 256 * 255 + 65536 * 0),
  -- 7 予約変更画面: pale green
  (7,  240 + 256 * 255 + 65536 * 240, 200 + 256 * 235 + 65536 * 200, 0, 255 + 256 * 255 + 65536 * 0),
  -- 8 チェックイン画面: pale pink
  (8,  255 + 256 * 240 + 65536 * 245, 245 + 256 * 205 + 65536 * 215, 0, 255 + 256 * 255 + 65536 * 0),
  -- 9 日帰り（昼）, 10 日帰り（夜）: not used
  (9,  255 + 256 * 255 + 65536 * 255, 255 + 256 * 255 + 65536 * 255, 0, 255 + 256 * 255 + 65536 * 0),
  (10, 255 + 256 * 255 + 65536 * 255, 255 + 256 * 255 + 65536 * 255, 0, 255 + 256 * 255 + 65536 * 0),
  -- 11 その他 (other reservations in the room editor): grey
  (11, 255 + 256 * 255 + 65536 * 255, 192 + 256 * 192 + 65536 * 192, 0, 255 + 256 * 255 + 65536 * 0),
  -- 12 請求書作成画面: pale cream, tan panels
  (12, 255 + 256 * 250 + 65536 * 230, 240 + 256 * 225 + 65536 * 180, 0, 255 + 256 * 255 + 65536 * 0),
  -- 13 科目入力画面: pale lavender
  (13, 245 + 256 * 240 + 65536 * 255, 220 + 256 * 210 + 65536 * 245, 0, 255 + 256 * 255 + 65536 * 0);

-- Display items, one row per board in reading order; the window updates them and never adds a
-- row. Rows 4 and 5 are kept for the two boards no window uses. Only fixed item words are used
-- here: free-item and people-category names belong to the data file and may change.
INSERT INTO "PC_表示項目" ("施設CODE", "表示順", "表示項目１", "表示項目２", "表示項目３", "表示項目４",
  "表示項目５", "表示項目６", "表示項目７", "表示項目８", "表示項目９", "表示項目１０") VALUES
  -- 当日(20): lines 1 2 / 3 / 4 5 / 6 / 7 8 / 9 10
  (0, 0, '部屋番号', '部屋略称', '氏名', 'タイプ略称', '宿泊数', '会社', '人数計', '', '備考１', '備考２'),
  -- 当日(36): lines 1 2 / 3 / 4 5
  (0, 1, '部屋番号', '部屋略称', '氏名', '宿泊数', '人数計', '', '', '', '', ''),
  -- 当日(72): lines 1 2 / 3 / 4
  (0, 2, '部屋番号', '部屋略称', '氏名', '宿泊数', '', '', '', '', '', ''),
  -- 週間: three lines per day
  (0, 3, '氏名', '宿泊数', '人数計', '', '', '', '', '', '', ''),
  (0, 4, '', '', '', '', '', '', '', '', '', ''),
  (0, 5, '', '', '', '', '', '', '', '', '', '');

-- No chart layout rows: which room sits in which box is set per PC in the page layout window
-- (a board without rows shows empty pages). pc_sample.sql places the sample inn's rooms.
