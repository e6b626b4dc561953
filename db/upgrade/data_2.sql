-- kelvane_d.imp, version 2: indexes that let the day and month reports read only the stays of
-- their day or month (check-out day, the day before it, the month of check-in, the room-nights of
-- a date) instead of every stay of the facility. Nothing else changes.
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_アウト日" ON "T_ヘッダ" (
  replace(date(replace("チェックイン", '/', '-'), '+' || coalesce("泊数", 0) || ' days'), '-', '/'));
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_アウト日_日次" ON "T_ヘッダ" (
  replace(date(replace("チェックイン", '/', '-'), coalesce("泊数", 0) || ' days'), '-', '/'));
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_アウト前日_日次" ON "T_ヘッダ" (
  replace(date(replace("チェックイン", '/', '-'), (coalesce("泊数", 0) - 1) || ' days'), '-', '/'));
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_最終泊" ON "T_ヘッダ" (
  replace(date(replace("チェックイン", '/', '-'), '+' || max(coalesce("泊数", 0) - 1, 0) || ' days'),
          '-', '/'));
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_チェックイン年月" ON "T_ヘッダ" (substr("チェックイン", 1, 7));
CREATE INDEX IF NOT EXISTS "IX_T_ヘッダ_チェックイン年月_yy" ON "T_ヘッダ" (substr("チェックイン", 3, 5));
CREATE INDEX IF NOT EXISTS "IX_T_部屋予約_日付" ON "T_部屋予約" ("日付");
