/*
 * Generates the benchmark inn's data deterministically. roomCodes chooses the room codes. generate
 * then, in one transaction, names master rows, labels the rooms and adds customers. After that it
 * walks each year room by room, writing stays back to back with random gaps: a header, a row per
 * night, the sales lines in three views, and payments. bindText and stepDone are the binding and
 * stepping helpers every insert uses, and Stats counts what was written.
 */
#include "InnData.h"

#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

#include <sqlite3.h>

#include <random>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bench {

// K2_BENCH_ROOMS from 1 to 999 gives codes 1..n. Any other value gives eight floors of 25:
// 101..125, 201..225 up to 801..825. That default is also 200 rooms, which is why 200 is sent to
// it.
std::vector<int> roomCodes()
{
    std::vector<int> codes;
    const int n = qEnvironmentVariableIntValue("K2_BENCH_ROOMS");
    if (n >= 1 && n <= 999 && n != 200) {
        for (int code = 1; code <= n; ++code)
            codes.push_back(code);
        return codes;
    }
    for (int floor = 1; floor <= 8; ++floor)
        for (int k = 1; k <= 25; ++k)
            codes.push_back(floor * 100 + k);
    return codes;
}

void bindText(sqlite3_stmt *s, int i, const QString &v)
{
    const QByteArray b = v.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since `b` is gone when this returns.
    sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void stepDone(sqlite3_stmt *s)
{
    // A returned row counts as a failure here too. The reset after success lets the caller bind
    // and step the same statement again.
    if (sqlite3_step(s) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(s)));
    sqlite3_reset(s);
}

Stats generate(const QString &dataFile, const std::vector<int> &codes, int years)
{
    db::Database d(dataFile);
    db::Transaction tx(d);
    // Gives the master rows the names and prices the sales below refer to, such as sales codes 1,
    // 21 and 51 and payment codes 1 and 2.
    d.exec(uR"(
UPDATE "M_タイプマスタ" SET "タイプ略称" = '和室', "タイプ名称" = '和室10畳' WHERE "タイプCODE" = 1;
UPDATE "M_タイプマスタ" SET "タイプ略称" = '和洋', "タイプ名称" = '和洋室', "色表示する" = -1,
  "表示色" = 16772300 WHERE "タイプCODE" = 2;
UPDATE "M_タイプマスタ" SET "タイプ略称" = '洋室', "タイプ名称" = '洋室ツイン' WHERE "タイプCODE" = 3;
UPDATE "M_タイプマスタ" SET "タイプ略称" = '特別', "タイプ名称" = '特別室', "色表示する" = -1,
  "表示色" = 128, "文字色" = 16777215 WHERE "タイプCODE" = 4;
UPDATE "M_自由項目マスタ１" SET "名称" = '区分' || "CODE" WHERE "CODE" BETWEEN 1 AND 9;
UPDATE "M_自由項目マスタ２" SET "名称" = '目的' || "CODE" WHERE "CODE" BETWEEN 1 AND 9;
UPDATE "M_自由項目マスタ３" SET "名称" = '経路' || "CODE" WHERE "CODE" BETWEEN 1 AND 9;
UPDATE "M_自由項目マスタ４" SET "名称" = '地域' || "CODE" WHERE "CODE" BETWEEN 1 AND 9;
UPDATE "M_自由項目マスタ５" SET "名称" = '年代' || "CODE" WHERE "CODE" BETWEEN 1 AND 9;
UPDATE "M_自由項目マスタ６" SET "名称" = '案内' || "CODE" WHERE "CODE" BETWEEN 1 AND 9;
UPDATE "M_項目区分" SET "項目区分名称" = '宿泊料' WHERE "項目区分CODE" = 1;
UPDATE "M_項目区分" SET "項目区分名称" = '飲物' WHERE "項目区分CODE" = 3;
UPDATE "M_項目区分" SET "項目区分名称" = '立替・その他' WHERE "項目区分CODE" = 5;
UPDATE "M_売上科目" SET "名称" = '1泊2食', "単価" = 16500, "項目区分CODE" = 1 WHERE "売上CODE" = 1;
UPDATE "M_売上科目" SET "名称" = 'ビール', "単価" = 700, "項目区分CODE" = 3 WHERE "売上CODE" = 21;
UPDATE "M_売上科目" SET "名称" = '入湯税', "単価" = 150, "項目区分CODE" = 5 WHERE "売上CODE" = 51;
UPDATE "M_入金部門" SET "入金部門名称" = '現金' WHERE "入金部門CODE" = 0;
UPDATE "M_入金部門" SET "入金部門名称" = 'クレジット' WHERE "入金部門CODE" = 1;
UPDATE "M_入金マスタ" SET "入金名称" = '現金', "入金部門CODE" = 0 WHERE "入金CODE" = 1;
UPDATE "M_入金マスタ" SET "入金名称" = 'クレジットカード', "入金部門CODE" = 1 WHERE "入金CODE" = 2;
)"_s);

    Stats stats;
    // Fixed seeds give the same bookings on every run.
    std::mt19937 rng(20260615);
    auto pick = [&](int n) {
        return int(rng() % unsigned(n));
    };
    // Sales draw from a stream of their own, so that the bookings stay those of the chart figures.
    std::mt19937 salesRng(20261212);
    auto pickSales = [&](int n) {
        return int(salesRng() % unsigned(n));
    };

    std::vector<int> rooms;
    {
        auto st =
            d.prepare(uR"(UPDATE "M_部屋マスタ" SET "略称" = ?1, "名称" = ?2, "タイプCODE" = ?3
WHERE "施設CODE" = 0 AND "部屋CODE" = ?4)"_s);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const int code = codes[i];
            bindText(st.get(), 1, QString::number(code));
            bindText(st.get(), 2, u"客室"_s + QString::number(code));
            sqlite3_bind_int(
                st.get(),
                3,
                1 + int(i * 4 / codes.size())); // four types, a quarter of the rooms each
            sqlite3_bind_int(st.get(), 4, code);
            stepDone(st.get());
            rooms.push_back(code);
        }
        stats.rooms = int(rooms.size());
        stats.roomCodes = rooms;
    }

    constexpr int customers = 3000;
    {
        auto st = d.prepare(uR"(INSERT INTO "T_顧客" ("inkey", "shimei", "kaisya", "free1", "free2",
  "free3", "free4", "free5", "free6") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9))"_s);
        for (int i = 0; i < customers; ++i) {
            // Each phone text is "03" followed by the index zero-padded to eight digits. Every
            // third customer gets a company.
            bindText(st.get(), 1, u"03%1"_s.arg(i, 8, 10, QChar(u'0')));
            bindText(st.get(), 2, u"宿泊 太郎%1"_s.arg(i));
            bindText(st.get(), 3, i % 3 == 0 ? u"山海商事"_s : QString());
            for (int f = 4; f <= 9; ++f)
                sqlite3_bind_int(st.get(), f, 1 + pick(9));
            stepDone(st.get());
        }
    }

    // Phone, name and company are copied from the customer row whose key is ?8 rather than bound.
    auto header =
        d.prepare(uR"(INSERT INTO "T_ヘッダ" ("施設CODE", "受付番号", "削除", "ステータス",
  "使用中", "人数１", "人数２", "顧客KEY", "電話番号", "氏名", "会社", "チェックイン", "泊数", "色表示")
  SELECT 0, ?1, 0, ?2, 0, ?3, ?4, c."key", c."inkey", c."shimei", c."kaisya", ?5, ?6, ?7
  FROM "T_顧客" AS c WHERE c."key" = ?8)"_s);
    // One row per night of a stay, carrying which night it is (?10) and the stay's nights (?11).
    auto night =
        d.prepare(uR"(INSERT INTO "T_部屋予約" ("施設CODE", "部屋CODE", "日付", "種別", "削除",
  "受付番号", "ステータス", "使用中", "人数１", "人数２", "人数３", "人数４", "氏名", "会社", "備考１",
  "備考２", "何泊目", "全体泊数") VALUES (0, ?1, ?2, 0, 0, ?3, ?4, 0, ?5, ?6, 0, 0, ?7, ?8, ?9, '', ?10, ?11))"_s);

    // The sales lines of a stay in their three views, and its payments. Normal view: one row per
    // line, amounts per unit and night. Summary view: as sold (group 0) and split (group 1, the
    // same here: no packages), a lodging line with a row per night, each with the line's nights.
    // Billed view: night by night (group 0) and one row per line (group 1).
    auto normal =
        d.prepare(uR"(INSERT INTO "T_売上データ（通常）" ("施設CODE", "受付番号", "行番号",
  "削除", "売上CODE", "数量", "単価", "金額", "基本金額", "サービス料（内）", "サービス料（外）",
  "消費税（内）", "消費税（外）", "売上日", "泊数", "人数", "部屋表記")
  VALUES (0, ?1, ?2, 0, ?3, ?4, ?5, ?5, ?6, ?7, 0, ?8, 0, ?9, ?10, ?4, ?11))"_s);
    auto summary =
        d.prepare(uR"(INSERT INTO "T_売上データ（集計）" ("施設CODE", "受付番号", "行番号",
  "売上日", "集計グループ", "通番", "削除", "売上CODE", "数量", "単価", "金額", "基本金額",
  "サービス料（内）", "サービス料（外）", "消費税（内）", "消費税（外）", "泊数", "人数", "部屋表記")
  VALUES (0, ?1, ?2, ?9, ?12, 0, 0, ?3, ?4, ?5, ?4 * ?5, ?6, ?7, 0, ?8, 0, ?10, ?4, ?11))"_s);
    // The amount is computed in SQL: quantity × price × ?10. Night rows bind 1 there, and the
    // whole-line row binds the line's nights.
    auto billed =
        d.prepare(uR"(INSERT INTO "T_売上データ（請求）" ("施設CODE", "受付番号", "行番号",
  "売上日", "集計グループ", "削除", "売上CODE", "数量", "単価", "金額", "基本金額",
  "サービス料（内）", "サービス料（外）", "消費税（内）", "消費税（外）", "泊数", "人数", "部屋表記")
  VALUES (0, ?1, ?2, ?9, ?12, 0, ?3, ?4, ?5, ?4 * ?5 * ?10, ?6, ?7, 0, ?8, 0, ?10, ?4, ?11))"_s);
    auto payment = d.prepare(uR"(INSERT INTO "T_請求明細データ（入金）" ("施設CODE", "受付番号",
  "行番号", "削除", "入金CODE", "数量", "単価", "入金日") VALUES (0, ?1, ?2, 0, ?3, 1, ?4, ?5))"_s);

    struct Item
    {
        int code, price, base, service, tax;
    };

    // Each price is split into base + service + tax: 13636 + 1364 + 1500 = 16500, and 636 + 0 + 64
    // = 700.
    const Item lodging{1, 16500, 13636, 1364, 1500};
    const Item beer{21, 700, 636, 0, 64};
    const Item bathTax{51, 150, 150, 0, 0};

    // One sales line in every view: `nights` is the line's nights (the stay's for lodging and
    // bath tax, 1 for a drink); a lodging line has a row per night in the summary and billed views.
    auto addLine = [&](const QString &uke,
                       int line,
                       const Item &item,
                       int quantity,
                       int nights,
                       const QDate &cin,
                       const QString &room,
                       bool perNight) {
        // Binds parameters 1 to 11, which all three views share. The group (?12) exists only in
        // the summary and billed inserts and is bound after this.
        auto bindLine = [&](sqlite3_stmt *s, const QDate &day, int lineNights) {
            bindText(s, 1, uke);
            sqlite3_bind_int(s, 2, line);
            sqlite3_bind_int(s, 3, item.code);
            sqlite3_bind_int(s, 4, quantity);
            sqlite3_bind_int(s, 5, item.price);
            sqlite3_bind_int(s, 6, item.base);
            sqlite3_bind_int(s, 7, item.service);
            sqlite3_bind_int(s, 8, item.tax);
            bindText(s, 9, txt::ymd(day));
            sqlite3_bind_int(s, 10, lineNights);
            bindText(s, 11, room);
        };
        bindLine(normal.get(), cin, nights);
        stepDone(normal.get());
        ++stats.salesLines;
        // A 3-night lodging line writes 1 normal row, 2 groups × 3 = 6 summary rows, and 3 night
        // rows plus 1 line row = 4 billed rows. A bath-tax line writes 1, 2 and 2.
        const int rows = perNight ? nights : 1;
        for (int group = 0; group <= 1; ++group) {
            for (int k = 0; k < rows; ++k) {
                bindLine(summary.get(), cin.addDays(k), nights);
                sqlite3_bind_int(summary.get(), 12, group);
                stepDone(summary.get());
                ++stats.summaryRows;
            }
        }
        for (int k = 0; k < rows; ++k) {
            bindLine(billed.get(), cin.addDays(k), perNight ? 1 : nights);
            sqlite3_bind_int(billed.get(), 12, 0);
            stepDone(billed.get());
            ++stats.billedRows;
        }
        bindLine(billed.get(), cin, nights);
        sqlite3_bind_int(billed.get(), 12, 1);
        stepDone(billed.get());
        ++stats.billedRows;
        // For example, 2 guests × 16500 × 3 nights = 99000. A drink is passed 1 night.
        return qint64(item.price) * quantity * nights;
    };
    // Each payment is one unit, with the amount as its price.
    auto addPayment = [&](const QString &uke, int line, int kind, qint64 amount, const QDate &day) {
        bindText(payment.get(), 1, uke);
        sqlite3_bind_int(payment.get(), 2, line);
        sqlite3_bind_int(payment.get(), 3, kind);
        sqlite3_bind_int64(payment.get(), 4, amount);
        bindText(payment.get(), 5, txt::ymd(day));
        stepDone(payment.get());
        ++stats.paymentLines;
    };

    // The counter runs across all years and rooms, so receipt numbers stay distinct; each is
    // padded to six digits.
    int reception = 0;
    for (int back = 0; back < years; ++back) {
        // Each earlier year of history draws from streams of its own: 2026 stays as it is.
        if (back > 0) {
            // Reseeding only for earlier years leaves the first year's draws as they were.
            rng.seed(20260615 + back);
            salesRng.seed(20261212 + back);
        }
        const QDate yearStart(kYearStart.year() - back, 1, 1);
        // This is 365 or 366 days, depending on the year.
        const int yearDays = int(yearStart.daysTo(yearStart.addYears(1)));
        for (int code : rooms) {
            int day = 0;
            while (true) {
                const int r = pick(20); // gap: 0 (55 %), 1 (30 %), 2 (10 %), 3 (5 %)
                day += r < 11 ? 0 : r < 17 ? 1 : r < 19 ? 2 : 3;
                if (day >= yearDays)
                    break;
                // A stay lasts 1 to 4 nights, cut to the days left in the year. Two days before
                // the end, it is at most 2.
                const int nights = std::min(1 + pick(4), yearDays - day);
                const QDate cin = yearStart.addDays(day);
                const QDate cout = cin.addDays(nights);
                // Status 3 is for a stay that has left by the chart date, 2 for one that has begun
                // by then, and 1 for one still to come.
                const int status = cout <= kChartDate ? 3 : cin <= kChartDate ? 2 : 1;
                const int customer = 2 + pick(customers); // key 1 is the sales-only customer
                const int adults = 1 + pick(3);
                const int children = pick(2);
                const QString uke = u"%1"_s.arg(++reception, 6, 10, QChar(u'0'));
                // Rebuilds the text the customer insert wrote for index customer − 2, so night
                // rows carry the same name and company as the header.
                const QString name = u"宿泊 太郎%1"_s.arg(customer - 2);
                const QString company = (customer - 2) % 3 == 0 ? u"山海商事"_s : QString();

                bindText(header.get(), 1, uke);
                sqlite3_bind_int(header.get(), 2, status);
                sqlite3_bind_int(header.get(), 3, adults);
                sqlite3_bind_int(header.get(), 4, children);
                bindText(header.get(), 5, txt::ymd(cin));
                sqlite3_bind_int(header.get(), 6, nights);
                // One header in ten gets this colour value; the others get 0.
                sqlite3_bind_int(header.get(), 7, pick(10) == 0 ? 10526975 : 0);
                sqlite3_bind_int(header.get(), 8, customer);
                stepDone(header.get());
                ++stats.headers;

                for (int k = 1; k <= nights; ++k) {
                    sqlite3_bind_int(night.get(), 1, code);
                    bindText(night.get(), 2, txt::ymd(cin.addDays(k - 1)));
                    bindText(night.get(), 3, uke);
                    sqlite3_bind_int(night.get(), 4, status);
                    sqlite3_bind_int(night.get(), 5, adults);
                    sqlite3_bind_int(night.get(), 6, children);
                    bindText(night.get(), 7, name);
                    bindText(night.get(), 8, company);
                    // One night in five gets a remark.
                    bindText(night.get(), 9, pick(5) == 0 ? u"禁煙"_s : QString());
                    sqlite3_bind_int(night.get(), 10, k);
                    sqlite3_bind_int(night.get(), 11, nights);
                    stepDone(night.get());
                    ++stats.roomNights;
                }

                // Sales: lodging for everyone, a bath tax for the adults, drinks in two stays of
                // three; paid in cash, or part by card in every other stay.
                const QString room = QString::number(code);
                qint64 total = addLine(uke, 1, lodging, adults + children, nights, cin, room, true);
                total += addLine(uke, 2, bathTax, adults, nights, cin, room, false);
                // The drink is drawn from salesRng, so whether a stay has one does not shift the
                // booking draws.
                if (pickSales(3) != 0)
                    total += addLine(uke, 3, beer, 1 + pickSales(4), 1, cin, room, false);
                // Even receipt numbers split the payment. The card gets total / 2 and cash the
                // rest, so the parts always add to the total: 16650 gives 8325 + 8325.
                if (reception % 2 == 0) {
                    const qint64 card = total / 2;
                    addPayment(uke, 1, 2, card, cout);
                    addPayment(uke, 2, 1, total - card, cout);
                } else {
                    addPayment(uke, 1, 1, total, cout);
                }
                // The next gap starts at check-out, so stays in one room never overlap.
                day += nights;
            }
        }
    }
    // Every statement is released before the commit.
    header.reset();
    night.reset();
    normal.reset();
    summary.reset();
    billed.reset();
    payment.reset();
    tx.commit();
    return stats;
}

} // namespace bench
