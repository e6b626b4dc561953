/*
 * Tests the free-item summary builder in two layers. Accumulator takes one Line per sales line and
 * groups lines by their three codes into KeyRow day and month totals. It also keeps the receptions
 * from which count() derives guests and parties per key. list then writes the key rows, shares and
 * totals through a GridPlan into a sink, returns the print rows and marks which keys it listed.
 * The first tests feed hand-made lines and key rows to these pieces; the FreeItemInn tests seed
 * the print database so readLines and F_Prt_Syukei2::Jiyu_Build run against the real source query,
 * work tables and stored queries.
 */
#include "ReportsFixture.h"
#include "platform/text/Text.h"
#include "reports/F_Prt_Syukei2.h"
#include "reports/FreeItemBuild.h"
#include "reports/GridSink.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
// The builder's names are taken in this file's own namespace only, so that they never meet
// another test file's in a unity build.
namespace freeItem_build_test {
using namespace FreeItemBuild;
using reports::RecordingSink;

namespace {

// The names follow the codes, n<first> and m<second> with an empty third, so a test can tell whose
// names a key kept; the amount goes into both the total and its base part.
Line line(Codes codes, const QString &uke, bool today, qint64 people, qint64 king = 0)
{
    Line l;
    l.codes = codes;
    l.names = {u"n"_s + QString::number(codes[0]), u"m"_s + QString::number(codes[1]), {}};
    l.ukeban = uke;
    l.today = today;
    l.people = people;
    l.figures.king = king;
    l.figures.parts.基本金額 = king;
    return l;
}

// A key row with only a first code and day and month amounts; it holds no guests, which list takes
// from its counts callback.
KeyRow key(qint32 code, qint64 dayKing, qint64 monthKing)
{
    KeyRow r;
    r.codes = {code, 0, 0};
    r.names = {u"k"_s + QString::number(code), {}, {}};
    r.day.king = dayKing;
    r.month.king = monthKing;
    return r;
}

// A counts callback that gives every key zero guests and zero parties, for tests that look only at
// amounts and shares.
Counts noCounts(const KeyRow &)
{
    return {};
}

// Looks a field up by name in a work row's (field, value) pairs; a missing field gives a null
// QVariant, as a stored null does.
QVariant field(const reports::WorkRow &row, const QString &name)
{
    for (const auto &[f, v] : row)
        if (f == name)
            return v;
    return {};
}

} // namespace

TEST(FreeItemBuildTest, ReceptionsCountOncePerKey)
{
    const Codes a{1, 0, 0};
    const Codes b{2, 0, 0};

    // Guests are not summed over a reception's lines. The month figure keeps its first line's
    // count and the day figure its last line on the day, and the reception is one party under
    // every key it appears in. Receptions 1 (2 guests on the day) and 2 (3 before it) give day 2
    // in 1 party and month 5 in 2.
    const struct
    {
        const char *name;
        std::vector<Line> lines;
        Codes key;
        Counts expected; // day guests, day parties, month guests, month parties
    } cases[] = {
        {"lines before the day only",
         {line(a, u"1"_s, false, 3), line(a, u"1"_s, false, 5)},
         a,
         {0, 0, 3, 1}},
        {"before and on the day: day guests from the day line, month guests from the first",
         {line(a, u"1"_s, false, 3), line(a, u"1"_s, true, 4)},
         a,
         {4, 1, 3, 1}},
        {"two day lines: the later count wins",
         {line(a, u"1"_s, true, 2), line(a, u"1"_s, true, 6)},
         a,
         {6, 1, 2, 1}},
        {"one reception under two keys counts under each",
         {line(a, u"1"_s, true, 2), line(b, u"1"_s, true, 2)},
         b,
         {2, 1, 2, 1}},
        {"two receptions under one key",
         {line(a, u"1"_s, true, 2), line(a, u"2"_s, false, 3)},
         a,
         {2, 1, 5, 2}},
        {"a three-level key found again under the same three codes is one party",
         {line({1, 2, 3}, u"1"_s, false, 2),
          line({1, 2, 3}, u"1"_s, true, 2),
          line({1, 2, 4}, u"1"_s, true, 9)},
         {1, 2, 3},
         {2, 1, 2, 1}},
        {"a key without receptions", {line(a, u"1"_s, true, 2)}, b, {0, 0, 0, 0}},
    };

    // Each case starts a fresh Accumulator, and count looks the key up by all three codes, so a
    // key that no line carried counts all zeros.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Accumulator acc;
        for (const Line &l : c.lines)
            acc.add(l);
        EXPECT_EQ(acc.count(c.key), c.expected);
    }
}

TEST(FreeItemBuildTest, KeysAddTheirLinesAndKeepTheFirstNames)
{
    Accumulator acc;
    Line first = line({2, 0, 0}, u"1"_s, false, 1, 500);
    Line second = line({2, 0, 0}, u"2"_s, true, 1, -200); // a refund on the day
    second.names[0] = u"renamed"_s;
    acc.add(first);
    acc.add(second);
    acc.add(line({1, 0, 0}, u"3"_s, true, 1, 100));
    // rows() returns one row per distinct key, ordered by codes whatever order the lines came in.
    const auto rows = acc.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].codes[0], 1); // in the order of the codes
    // A key keeps the names of its first line, so the later rename does not show.
    EXPECT_EQ(rows[1].names[0], u"n2"_s);
    // The month amount takes in the day's line too: 500 + (-200) = 300, while the day amount holds
    // the refund alone.
    EXPECT_EQ(rows[1].month.king, 300);
    EXPECT_EQ(rows[1].day.king, -200);
    // One entry per reception number, here 1, 2 and 3, across both keys.
    EXPECT_EQ(acc.receptions().size(), 3u);
}

TEST(FreeItemBuildTest, SumsPast64BitsThrowInsteadOfWrapping)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    {
        SCOPED_TRACE("one key's amount");
        Accumulator acc;
        // The key's amount already stands at the 64-bit maximum, so adding 1 must throw rather
        // than wrap to a negative sum.
        acc.add(line({1, 0, 0}, u"1"_s, true, 1, max));
        EXPECT_THROW(acc.add(line({1, 0, 0}, u"2"_s, true, 1, 1)), txt::Overflow);
    }
    {
        SCOPED_TRACE("one key's people");
        Accumulator acc;
        // The guests stand at the maximum; the second reception's one month guest would carry the
        // key's month guests past it.
        acc.add(line({1, 0, 0}, u"1"_s, true, max));
        EXPECT_THROW(acc.add(line({1, 0, 0}, u"2"_s, false, 1)), txt::Overflow);
    }
    {
        SCOPED_TRACE("the listing's total of two keys");
        // Each key fits alone; only the listing's day total, max + 1, overflows, and list reports
        // it by throwing.
        std::vector<KeyRow> rows{key(1, max, 0), key(2, 1, 0)};
        RecordingSink grid;
        EXPECT_THROW(list(rows, noCounts, true, GridPlan::forLevels(1), grid), txt::Overflow);
    }
}

TEST(FreeItemBuildTest, ListingDropsKeysWithoutDaySalesWhenUnticked)
{
    // Key 2 has month-to-date sales only.
    for (const bool include : {true, false}) {
        SCOPED_TRACE(include ? "ticked" : "unticked");
        // For one level, each key's share sits in column 10 of its rows: the day share is its day
        // amount over the day total, and the month share is its month amount over the month total
        // of the listed keys.
        std::vector<KeyRow> rows{key(1, 3000, 6000), key(2, 0, 4000), key(3, 1000, 2000)};
        RecordingSink grid;
        const auto print = list(rows, noCounts, include, GridPlan::forLevels(1), grid);
        if (include) {
            ASSERT_EQ(print.size(), 3u);
            // Three keys of two rows each, plus the two total rows.
            EXPECT_EQ(grid.rowCount(), 8);
            EXPECT_EQ(grid.text(10, 1), u"75.0"_s); // 3000 of 4000
            // Key 2's day row has no share of the day's 4000.
            EXPECT_EQ(grid.text(10, 3), u"0.0"_s);
            EXPECT_EQ(grid.text(10, 4), u"33.3"_s); // 4000 of 12000
        } else {
            // Unticked, key 2 is neither printed nor given a month share, and the month total
            // drops its 4000.
            ASSERT_EQ(print.size(), 2u);
            EXPECT_EQ(grid.rowCount(), 6);
            EXPECT_EQ(field(print[0], u"code1"_s).toInt(), 1);
            EXPECT_EQ(field(print[1], u"code1"_s).toInt(), 3);
            EXPECT_FALSE(rows[1].listed);
            EXPECT_FALSE(rows[1].kosei2.has_value());
            // The month shares of the listed keys make 100.
            EXPECT_DOUBLE_EQ(*rows[0].kosei2 + *rows[2].kosei2, 100.0);
            EXPECT_EQ(grid.text(10, 2), u"75.0"_s); // 6000 of 8000
            EXPECT_EQ(grid.text(4, 6), u"8,000"_s); // month total without key 2
        }
    }
}

TEST(FreeItemBuildTest, SharesAndTotals)
{
    const struct
    {
        const char *name;
        std::vector<qint64> day;
        QStringList dayShares;
    } cases[] = {
        {"3000 and 1000", {3000, 1000}, {u"75.0"_s, u"25.0"_s}},
        {"three equal", {500, 500, 500}, {u"33.3"_s, u"33.3"_s, u"33.3"_s}},
        {"all day amounts 0", {0, 0}, {u""_s, u""_s}},
        {"a refund against a sale", {3000, -1000}, {u"150.0"_s, u"-50.0"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<KeyRow> rows;
        // Every key has a month amount of 100, so only the day shares differ.
        for (size_t i = 0; i < c.day.size(); ++i)
            rows.push_back(key(qint32(i + 1), c.day[i], 100));
        RecordingSink grid;
        const auto print = list(rows, noCounts, true, GridPlan::forLevels(1), grid);
        QStringList shares;
        // Day rows are the odd grid rows 1, 3 and 5, each with its share in column 10.
        for (int r = 1; r <= int(c.day.size()); ++r)
            shares << grid.text(10, 2 * r - 1);
        // Shares are rounded to one decimal, so 500 of 1500 gives 33.3. With a day total of 0 the
        // cells stay empty, and a refund can push shares past 100 or below 0: 3000 and -1000 of
        // 2000 give 150.0 and -50.0.
        EXPECT_EQ(shares, c.dayShares);
        for (size_t i = 0; i < print.size(); ++i)
            EXPECT_EQ(field(print[i], u"KOSEI"_s).isNull(), c.dayShares[qsizetype(i)].isEmpty());
    }
}

TEST(FreeItemBuildTest, GridPlacesColumnsByLevels)
{
    const struct
    {
        int levels;
        QString dayLine, monthLine, dayTotal, monthTotal;
    } cases[] = {
        {1,
         u"n7|2|1|3,000|3,000|0|0|0|0|100.0||||"_s,
         u"|5|2|4,000|4,000|0|0|0|0|100.0|0|||"_s,
         u"|2|1|3,000|3,000|0|0|0|0|||||"_s,
         u"|5|2|4,000|4,000|0|0|0|0||||0|"_s},
        {3,
         u"n7|m8||2|1|3,000|3,000|0|0|0|0|100.0||||"_s,
         u"|||5|2|4,000|4,000|0|0|0|0|100.0|0|||"_s,
         u"|||2|1|3,000|3,000|0|0|0|0|||||"_s,
         u"|||5|2|4,000|4,000|0|0|0|0||||0|"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.levels);
        Accumulator acc;
        // One reception before the day (3 guests, 1000) and one on it (2 guests, 3000) under key
        // 7/8. The day row shows 2 guests, 1 party and 3,000; the month row shows 5 guests, 2
        // parties and 4,000.
        acc.add(line({7, 8, 0}, u"1"_s, false, 3, 1000));
        acc.add(line({7, 8, 0}, u"2"_s, true, 2, 3000));
        auto rows = acc.rows();
        RecordingSink grid;
        // Here the counts come from the accumulator itself, so the guest and party columns are
        // filled.
        list(
            rows,
            [&](const KeyRow &r) { return acc.count(r.codes); },
            true,
            GridPlan::forLevels(c.levels),
            grid);
        // One key's day and month rows, then the day and month totals.
        ASSERT_EQ(grid.rowCount(), 4);
        // Each level adds a name column before the figures, so lines are read across 14 + levels -
        // 1 columns; with three levels, m8 and an empty third name come before the guests.
        EXPECT_EQ(grid.line(1, 1, 14 + c.levels - 1), c.dayLine);
        EXPECT_EQ(grid.line(2, 1, 14 + c.levels - 1), c.monthLine);
        EXPECT_EQ(grid.line(3, 1, 14 + c.levels - 1), c.dayTotal);
        EXPECT_EQ(grid.line(4, 1, 14 + c.levels - 1), c.monthTotal);
        // Day rows stay uncoloured; month rows are coloured through column 14 but not 15 in both
        // layouts, and total rows use TotalColor.
        EXPECT_EQ(grid.backColor(1, 1), -1);
        EXPECT_EQ(grid.backColor(14, 2), MonthColor);
        EXPECT_EQ(grid.backColor(15, 2), -1);
        EXPECT_EQ(grid.backColor(1, 3), TotalColor);
        EXPECT_EQ(grid.backColor(14, 4), TotalColor);
    }
}

TEST(FreeItemBuildTest, EmptyListingWritesOnlyZeroTotals)
{
    std::vector<KeyRow> rows;
    RecordingSink grid;
    // With no keys nothing is printed, but the grid still gets its two total rows.
    EXPECT_TRUE(list(rows, noCounts, true, GridPlan::forLevels(2), grid).empty());
    ASSERT_EQ(grid.rowCount(), 2);
    // The zero figures start in column 3, after the two name columns of a two-level plan, and end
    // with an empty share cell.
    EXPECT_EQ(grid.line(1, 3, 11), u"0|0|0|0|0|0|0|0|"_s);
    EXPECT_EQ(grid.line(2, 3, 14), u"0|0|0|0|0|0|0|0||||0"_s);
}

// ---- the source query and the store --------------------------------------------------------

namespace {

struct FreeItemInn : ReportsFixture
{
    void SetUp() override
    {
        // Six master tables with codes 1 to 3, each named f<item>-<code>; item 4 code 1 gives
        // 'f4-1'.
        ReportsFixture::SetUp();
        for (int item = 1; item <= 6; ++item)
            for (int code = 1; code <= 3; ++code)
                exec(QStringLiteral(
                         "INSERT OR REPLACE INTO \"M_自由項目マスタ%1\" (\"CODE\", \"名称\") "
                         "VALUES (%2, 'f%3-%2')")
                         .arg(QChar(u'０' + item))
                         .arg(code)
                         .arg(item));
    }

    // A customer whose free item n holds the code `free[n - 1]`, and a reception of theirs with
    // 2 + 1 guests.
    void guest(const QString &uke, int key, const std::array<int, 6> &free)
    {
        exec(QStringLiteral(
                 "INSERT OR REPLACE INTO \"T_顧客\" (\"key\", \"free1\", \"free2\", \"free3\", "
                 "\"free4\", \"free5\", \"free6\") VALUES (%1, %2, %3, %4, %5, %6, %7)")
                 .arg(key)
                 .arg(free[0])
                 .arg(free[1])
                 .arg(free[2])
                 .arg(free[3])
                 .arg(free[4])
                 .arg(free[5]));
        // The header ties the reception to the customer whose free items key its sales lines.
        exec(QStringLiteral("INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"ステータス\", "
                            "\"顧客KEY\", \"人数１\", \"人数２\") VALUES (1, '%1', 2, %2, 2, 1)")
                 .arg(uke)
                 .arg(key));
    }

    // A sales line of one row in the summary view: `qty` units of `base` plus 10% tax outside.
    void sale(const QString &uke, int gyo, const QString &date, int qty, int base)
    {
        // The tax is base / 10 in integer division, so base 500 carries 50.
        exec(QStringLiteral(
                 "INSERT INTO \"T_売上データ（集計）\" (\"施設CODE\", \"受付番号\", "
                 "\"行番号\", \"売上日\", \"集計グループ\", \"通番\", \"数量\", \"単価\", "
                 "\"基本金額\", \"消費税（外）\", \"泊数\") VALUES (1, '%1', %2, '%3', "
                 "0, 0, %4, %5, %5, %6, 1)")
                 .arg(uke)
                 .arg(gyo)
                 .arg(date)
                 .arg(qty)
                 .arg(base)
                 .arg(base / 10));
    }

    // Facility 1, report date 15 March and a month from the 1st, so sales in February or after the
    // 15th fall outside.
    Request request(std::array<int, 3> items, int levels)
    {
        Request r;
        r.facility = 1;
        r.date = u"2024/03/15"_s;
        r.firstDay = u"2024/03/01"_s;
        r.items = items;
        r.levels = levels;
        return r;
    }
};

// Formats each key as "c1/c2/c3 name1 name2 name3 day|month" in rows() order; empty names leave
// runs of spaces.
QStringList keysOf(const Accumulator &acc)
{
    QStringList out;
    for (const KeyRow &r : acc.rows())
        out << QStringLiteral("%1/%2/%3 %4 %5 %6 %7|%8")
                   .arg(r.codes[0])
                   .arg(r.codes[1])
                   .arg(r.codes[2])
                   .arg(r.names[0], r.names[1], r.names[2])
                   .arg(r.day.king)
                   .arg(r.month.king);
    return out;
}

} // namespace

TEST_F(FreeItemInn, SourceKeysLinesByTheChosenItems)
{
    guest(u"000001"_s, 1, {1, 2, 3, 1, 2, 3});
    guest(u"000002"_s, 2, {1, 2, 3, 1, 2, 1});      // differs from the first in item 6 only
    sale(u"000001"_s, 1, u"2024/03/15"_s, 2, 1000); // 2 x (1000 + 100)
    sale(u"000002"_s, 1, u"2024/03/10"_s, 1, 500);
    sale(u"000002"_s, 2, u"2024/02/29"_s, 1, 9000); // the month before
    sale(u"000001"_s, 2, u"2024/03/16"_s, 1, 9000); // after the report date

    // Items 3 and 5 hold codes 3 and 2 for both guests, so they share one key. Its day amount is
    // 2200 from guest 1 on the 15th, and its month amount 2200 + 550; the February line and the
    // 16th's are left out.
    EXPECT_EQ(keysOf(readLines(*printDb, request({3, 5, 0}, 2))),
              QStringList{u"3/2/0 f3-3 f5-2  2200|2750"_s});
    // Three levels reach item 6, where the guests differ (codes 3 and 1), which splits them into
    // two keys; guest 2 has no day sales.
    EXPECT_EQ(keysOf(readLines(*printDb, request({2, 4, 6}, 3))),
              (QStringList{u"2/1/1 f2-2 f4-1 f6-1 0|550"_s, u"2/1/3 f2-2 f4-1 f6-3 2200|2200"_s}));
    // With two levels item 6 is not read, the third code is 0, and the guests merge again.
    EXPECT_EQ(keysOf(readLines(*printDb, request({2, 4, 6}, 2))),
              QStringList{u"2/1/0 f2-2 f4-1  2200|2750"_s});
    // An item outside 1-6 keys every line 0 with an empty name.
    EXPECT_EQ(keysOf(readLines(*printDb, request({0, 0, 0}, 1))),
              QStringList{u"0/0/0    2200|2750"_s});

    const auto acc = readLines(*printDb, request({1, 0, 0}, 1));
    const auto rows = acc.rows();
    ASSERT_EQ(rows.size(), 1u);
    // The key's month figures: 2500 base and 250 outside tax, 2750 in all.
    EXPECT_EQ(rows[0].month, (Figures{3, 2750, {2500, 0, 0, 0, 250}}));
    // On the day, reception 000001 gives 2 + 1 guests in one party; over the month, both
    // receptions give 6 guests in 2 parties.
    EXPECT_EQ(acc.count(rows[0].codes), (Counts{3, 1, 6, 2}));
}

TEST_F(FreeItemInn, SourceReadsNullKeysAndFiguresAsZero)
{
    // A sales line whose reception has no header: no customer, no free items, no guests.
    sale(u"000009"_s, 1, u"2024/03/15"_s, 1, 800);
    // This runs before the second sale is inserted, so only the headerless line has a NULL tax.
    exec(u"UPDATE \"T_売上データ（集計）\" SET \"消費税（外）\" = NULL"_s);
    guest(u"000001"_s, 1, {1, 1, 1, 1, 1, 1});
    sale(u"000001"_s, 1, u"2024/03/15"_s, 1, 100);
    const auto acc = readLines(*printDb, request({1, 0, 0}, 1));
    // The headerless line falls under key 0/0/0 with empty names, and its NULL tax reads as 0,
    // giving 800 for the day and the month.
    EXPECT_EQ(keysOf(acc), (QStringList{u"0/0/0    800|800"_s, u"1/0/0 f1-1   110|110"_s}));
    // It still counts as one party on the day and in the month, with no guests.
    EXPECT_EQ(acc.count({0, 0, 0}), (Counts{0, 1, 0, 1}));
}

TEST_F(FreeItemInn, BuildStoresKeyRowsRegistrationsAndPrintRows)
{
    guest(u"000001"_s, 1, {1, 2, 3, 1, 2, 3});
    guest(u"000002"_s, 2, {1, 2, 1, 1, 2, 1});
    // Guest 2 differs in item 3 (code 1). Key 1/2/3 has 1100 on the day and 2200 in the month; key
    // 1/2/1 has only the 550 of the 14th.
    sale(u"000001"_s, 1, u"2024/03/15"_s, 1, 1000);
    sale(u"000001"_s, 2, u"2024/03/01"_s, 1, 1000);
    sale(u"000002"_s, 1, u"2024/03/14"_s, 1, 500);
    auto req = request({1, 2, 3}, 3);
    // Unticked, keys without day sales are stored but neither listed nor printed.
    req.includeZeroDay = false;
    RecordingSink grid;
    F_Prt_Syukei2::Jiyu_Build(req, grid);

    // Both keys stored, only the one with day sales listed and printed.
    EXPECT_EQ(printRows(u"SELECT \"code1\", \"code2\", \"code3\", \"king\", \"king2\", \"ninzu\", "
                        "\"kumisu2\", \"KOSEI\" FROM \"WP_自由項目集計\" ORDER BY \"id\""_s),
              (QStringList{u"1|2|1|0|550|0|0|NULL"_s, u"1|2|3|1100|2200|3|1|100.0"_s}));
    // One registration per reception under its key: 000001 is on the day with 3 guests for day and
    // month; 000002 is not on the day and has 3 month guests.
    EXPECT_EQ(
        printRows(u"SELECT \"code1\", \"code2\", \"code3\", \"受付番号\", \"当日\", \"人数\", "
                  "\"人数2\" FROM \"WP_PrtUke\" ORDER BY \"id\""_s),
        (QStringList{u"1|2|3|000001|1|3|3"_s, u"1|2|1|000002|0|0|3"_s}));
    EXPECT_EQ(printRows(u"SELECT \"CODE1\", \"NAME2\", \"CODE3\", \"NAME3\", \"NINZU\", "
                        "\"KUMISU\", \"KING\", \"KING2\", \"KOSEI\", \"KOSEI2\" FROM "
                        "\"WP_自由項目集計2\""_s),
              QStringList{u"1|f2-2|3|f3-3|3|1|1100|2200|100.0|100.0"_s});
    // The grid shows the listed key's two rows and the two totals.
    EXPECT_EQ(grid.rowCount(), 4);

    // The stored queries read the rows back as the layouts and result passes see them.
    db::Recordset result(*printDb, u"Q_自由項目集計（３層結果）"_s);
    // The result query sees both key rows, the update query finds one key by its three codes, the
    // registration query finds one reception, and the print query reads the one print row.
    EXPECT_EQ(result.RecordCount(), 2);
    db::Recordset found(*printDb,
                        u"Q_自由項目集計（３層更新）"_s,
                        {{u"prm1"_s, 1}, {u"prm2"_s, 2}, {u"prm3"_s, 3}});
    EXPECT_EQ(found.RecordCount(), 1);
    db::Recordset regs(
        *printDb, u"QW_PrtUke_Get"_s, {{u"pCode1"_s, 1}, {u"pCode2"_s, 2}, {u"pCode3"_s, 3}});
    EXPECT_EQ(regs.RecordCount(), 1);
    db::Recordset print(*printDb, u"Q_自由項目集計（プリント）"_s);
    EXPECT_EQ(print.RecordCount(), 1);

    // A second build replaces every row.
    req.includeZeroDay = true;
    F_Prt_Syukei2::Jiyu_Build(req, grid);
    // The earlier rows are replaced, not added to: two keys, both now printed.
    EXPECT_EQ(printRows(u"SELECT count(*) FROM \"WP_自由項目集計\""_s), QStringList{u"2"_s});
    EXPECT_EQ(printRows(u"SELECT count(*) FROM \"WP_自由項目集計2\""_s), QStringList{u"2"_s});
    // The same sink is refilled rather than appended to: two keys of two rows each, plus the
    // totals, give 6.
    EXPECT_EQ(grid.rowCount(), 6);
}

TEST_F(FreeItemInn, RefusedWriteStoresNothing)
{
    guest(u"000001"_s, 1, {1, 2, 3, 1, 2, 3});
    sale(u"000001"_s, 1, u"2024/03/15"_s, 1, 1000);
    RecordingSink grid;
    // A first build stores key 1 in both work tables.
    F_Prt_Syukei2::Jiyu_Build(request({1, 0, 0}, 1), grid);
    guest(u"000002"_s, 2, {2, 2, 3, 1, 2, 3});
    sale(u"000002"_s, 1, u"2024/03/15"_s, 1, 1000);
    // The second build adds a key 2, but every insert into WP_PrtUke now fails.
    refuseInPrintFile(u"INSERT"_s, u"WP_PrtUke"_s);
    // Jiyu_Build reports the refused write by throwing db::Error.
    EXPECT_THROW(F_Prt_Syukei2::Jiyu_Build(request({1, 0, 0}, 1), grid), db::Error);
    // The rows of the build before stay as they were.
    EXPECT_EQ(printRows(u"SELECT \"code1\" FROM \"WP_自由項目集計\""_s), QStringList{u"1"_s});
    EXPECT_EQ(printRows(u"SELECT \"code1\" FROM \"WP_自由項目集計2\""_s), QStringList{u"1"_s});
}

} // namespace freeItem_build_test
