/*
 * Tests SeisanBuild's building functions on their own, without the database: they write rows into
 * a RecordingSink or return values, which the tests compare with the expected cells, totals and
 * colours. Most tests loop over a table of cases under SCOPED_TRACE so that a failure names its
 * case. Together they cover the guest list, payments summed by department, the settlement grid
 * with its mismatch mark, the summary rows and grid with per-group totals, and the check-out date.
 */
#include "ReportsFixture.h"
#include "reports/GridSink.h"
#include "reports/SeisanBuild.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
// The builder's names are taken in this file's own namespace only, so that they never meet
// another test file's in a unity build.
namespace seisan_build_test {
using namespace SeisanBuild;
using reports::RecordingSink;

namespace {

// A room-night row of a guest who checked in on 2005/01/30 for `of` nights and is on night
// `night`; the room's short name is "R" plus its code.
GuestRow guest(const QString &uke, qint64 room, qint64 night, qint64 of, int people1)
{
    GuestRow r;
    r.受付番号 = uke;
    r.氏名 = u"客"_s + uke;
    r.チェックイン = u"2005/01/30"_s;
    r.泊数 = of;
    r.何泊目 = night;
    r.全体泊数 = of;
    r.部屋CODE = room;
    r.略称 = u"R"_s + QString::number(room);
    r.人数 = {people1, 1, 0, 0};
    r.ステータス = u"1"_s;
    return r;
}

TEST(SeisanBuildTest, GuestListCountsAReceptionOncePerRunAndPeopleEveryRow)
{
    // Sales by reception number; the negative amount checks that a refund is kept and added, not
    // dropped.
    const QHash<QString, qint64> sales{{u"000001"_s, 23100}, {u"000002"_s, -500}};

    // In kind 1, column 3 shows night/of; in kind 0 it shows the nights. A second row of the same
    // reception shows only its room. The sales are counted once per run of the same reception, but
    // people on every row (2 + 3 = 5). 000002 split by 000001 counts twice: -500 + 23100 - 500 =
    // 22100. The check-out is 01/30 plus 3 nights = 02/02.
    const struct
    {
        const char *name;
        int kind;
        GuestRows rows;
        QStringList lines; // columns 1-7
        QString total;     // columns 1-11 of the total row, "" for none
    } cases[] = {
        {"TwoRoomsOneReception",
         1,
         {guest(u"000001"_s, 101, 2, 3, 2), guest(u"000001"_s, 102, 2, 3, 3)},
         {u"000001|客000001|2/3|01/30|02/02|23,100|R101"_s, u"||||||R102"_s},
         u"合計|||||23,100||5|2|0|0"_s},
        {"ReservationListShowsNights",
         0,
         {guest(u"000001"_s, 101, 2, 3, 2)},
         {u"000001|客000001|3|01/30|02/02|23,100|R101"_s},
         u"合計|||||23,100||2|1|0|0"_s},
        {"SplitRunCountsTwiceNegativeKept",
         2,
         {guest(u"000002"_s, 101, 1, 1, 1),
          guest(u"000001"_s, 102, 1, 3, 1),
          guest(u"000002"_s, 103, 1, 1, 1)},
         {u"000002|客000002|1/1|01/30|01/31|-500|R101"_s,
          u"000001|客000001|1/3|01/30|02/02|23,100|R102"_s,
          u"000002|客000002|1/1|01/30|01/31|-500|R103"_s},
         u"合計|||||22,100||3|3|0|0"_s},
        {"NoRowsNoTotal", 3, {}, {}, QString()},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        const auto list = guestList(c.kind, c.rows, sales, sink);
        const int lines = int(c.lines.size());
        // The total row follows the lines only when there is at least one line.
        ASSERT_EQ(sink.rowCount(), lines + (c.total.isEmpty() ? 0 : 1));
        for (int r = 1; r <= lines; ++r) {
            EXPECT_EQ(sink.line(r, 1, 7), c.lines[r - 1]);
            // Column 15 carries each line's reception number; the total row leaves it empty.
            EXPECT_EQ(sink.text(15, r), c.rows[size_t(r - 1)].受付番号);
        }
        if (!c.total.isEmpty()) {
            EXPECT_EQ(sink.line(lines + 1, 1, 11), c.total);
            EXPECT_EQ(sink.text(15, lines + 1), QString());
            EXPECT_EQ(sink.backColor(13, lines + 1), TotalColor);
        }
        // One work row per guest row; the total row adds none.
        EXPECT_EQ(int(list.work.size()), lines);
    }
}

TEST(SeisanBuildTest, PaymentsByDepartmentCountOnlyCodesZeroToNine)
{
    // Read as quantity, price and department: department 0 gets 3×1000 + 500 = 3500, and
    // department 9 gets 2×2000 - 300 = 3700. Departments 12 and none are left out, so the ten sum
    // to 7200.
    const std::vector<Payment> payments = {
        {3, 1000, 0},
        {1, 500, 0},
        {2, 2000, 9},
        {1, 800, 12},
        {1, 700, std::nullopt},
        {1, 0, 4},    // a null price reads 0
        {1, -300, 9}, // a refund
    };
    const auto paid = paymentsByDepartment(payments);
    EXPECT_EQ(paid[0], 3500);
    EXPECT_EQ(paid[9], 3700);
    qint64 sum = 0;
    for (qint64 v : paid)
        sum += v;
    EXPECT_EQ(sum, 7200);
}

TEST(SeisanBuildTest, SettlementGridTotalsEqualTheLinesAndFlagsMismatches)
{
    // Checking in on 2024/12/30 for two nights crosses the year to a check-out of 01/01.
    SettlementLine a;
    a.受付番号 = u"000001"_s;
    a.チェックイン = u"2024/12/30"_s;
    a.泊数 = 2;
    a.人数 = 3;
    a.売上金額 = 23100;
    a.集計値 = 23100;
    // The paid total is 3500 + 4000 = 7500; 4000 is the tenth column, grid column 19.
    a.入金 = {3500, 0, 0, 0, 0, 0, 0, 0, 0, 4000};
    SettlementLine b = a;
    b.受付番号 = u"000002"_s;
    b.売上金額 = -1000;
    b.集計値 = 500;
    b.入金 = {-1000, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    RecordingSink sink;
    const auto t = settlementGrid({a, b}, sink);
    ASSERT_EQ(sink.rowCount(), 3);
    EXPECT_EQ(sink.line(1, 3, 10), u"2|12/30|01/01||3|23,100|7,500|3,500"_s);
    EXPECT_EQ(sink.text(19, 1), u"4,000"_s);
    EXPECT_EQ(sink.text(21, 1), QString());
    EXPECT_EQ(sink.text(21, 2), u"000002"_s);
    // Totals: sales 23100 - 1000 = 22100, paid 7500 - 1000 = 6500, first department 3500 - 1000 =
    // 2500. Column 20 sums the check values: 23100 + 500 = 23600.
    EXPECT_EQ(sink.line(3, 8, 10), u"22,100|6,500|2,500"_s);
    EXPECT_EQ(sink.text(20, 3), u"23,600"_s);
    EXPECT_EQ(sink.backColor(1, 3), SilverColor);
    EXPECT_EQ(t.sales, 22100);
    EXPECT_EQ(t.paid, 6500);
    EXPECT_EQ(t.columns[0], 2500);

    RecordingSink none;
    // No lines give no total row.
    settlementGrid({}, none);
    EXPECT_EQ(none.rowCount(), 0);
}

TEST(SeisanBuildTest, SummaryRowsSumSalesByCategoryAndPaymentsByDepartment)
{
    const std::vector<CodeName> categories{{0, u"宿泊"_s}, {1, u"料理"_s}};
    const std::vector<CodeName> departments{{0, u"現金"_s}, {1, u"カード"_s}};
    std::vector<SalesLine> sales(2);
    sales[0] = {1, u"料理"_s, 2, {9000, 0, 0, 0, 900}};
    sales[1] = {1, u"料理"_s, 1, {5000, 0, 0, 0, 500}};
    // Sales amounts are multiplied by quantity: 2×(9000 + 900) + (5000 + 500) = 25300. Payments:
    // 20000 + 2×2650 = 25300. Department 5, which has no master entry, gets its own row. The
    // payment with no department is dropped.
    const std::vector<PaymentLine> payments{{0, u"現金"_s, 1, 20000},
                                            {0, u"現金"_s, 2, 2650},
                                            {5, u"返金"_s, 1, -800},
                                            {std::nullopt, QString(), 1, 999}};
    const auto rows = summaryRows(categories, departments, sales, payments);
    QStringList got;
    for (const auto &r : rows) {
        QStringList f;
        // Every field except CODE, joined by "|"; listed categories without sales still get rows
        // of zeros.
        for (const auto &[name, value] : r.fields())
            if (name != u"CODE"_s)
                f << value.toString();
        got << f.join(u'|');
    }
    EXPECT_EQ(
        got,
        QStringList({u"0|0|売上|宿泊|0|0|0|0|0|0|0|0|0|0|0|0|0"_s,
                     u"0|1|売上|料理|25300|23000|0|0|0|2300|25,300|23,000|0|0|0|2,300|2,300"_s,
                     u"1|0|入金|現金|25300|0|0|0|0|0|25,300||||||"_s,
                     u"1|1|入金|カード|0|0|0|0|0|0|0||||||"_s,
                     u"1|5|入金|返金|-800|0|0|0|0|0|-800|0|0|0|0|0|0"_s}));
}

TEST(SeisanBuildTest, SummaryGridClosesEachGroupWithSignedTotals)
{
    // Code 0 makes a sales line and any other code a payment line, which decides the group and its
    // first name.
    auto line = [](qint64 code1, const QString &name, qint64 amount, qint64 base, qint64 taxOut) {
        SummaryLine l;
        l.code1 = code1;
        l.名称１ = code1 == 0 ? u"売上"_s : u"入金"_s;
        l.名称２ = name;
        l.金額 = amount;
        l.parts.基本金額 = base;
        l.parts.消費税外 = taxOut;
        return l;
    };

    const struct
    {
        const char *name;
        std::vector<SummaryLine> lines;
        QStringList grid; // columns 1-9
        SummaryTotals totals;
    } cases[] = {
        {"TwoGroups",
         {line(0, u"料理"_s, 25300, 23000, 2300),
          line(0, u"値引"_s, -1100, -1000, -100),
          line(1, u"現金"_s, 25300, 0, 0),
          line(1, u"返金"_s, -800, 0, 0)},
         {u"売上|料理|25,300|23,000|0|0|2,300|0|2,300"_s,
          u"売上|値引|-1,100|-1,000|0|0|-100|0|-100"_s,
          u"||24,200|22,000|0|0|2,200|0|2,200"_s,
          u"入金|現金|25,300||||||"_s,
          u"入金|返金|-800||||||"_s,
          u"||24,500||||||"_s},
         {24500, 24200, 22000, 0, 0, 2200, 0, 2200}},
        {"SalesOnly",
         {line(0, u"料理"_s, 1000, 1000, 0)},
         {u"売上|料理|1,000|1,000|0|0|0|0|0"_s, u"||1,000|1,000|0|0|0|0|0"_s},
         {0, 1000, 1000, 0, 0, 0, 0, 0}},
        {"PaymentsOnly",
         {line(1, u"現金"_s, 500, 0, 0)},
         {u"入金|現金|500||||||"_s, u"||500||||||"_s},
         {500, 0, 0, 0, 0, 0, 0, 0}},
        {"Empty", {}, {}, {}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        const auto totals = summaryGrid(c.lines, sink);
        QStringList got;
        for (int r = 1; r <= sink.rowCount(); ++r)
            got << sink.line(r, 1, 9);
        EXPECT_EQ(got, c.grid);
        EXPECT_EQ(totals, c.totals);
    }
}

TEST(SeisanBuildTest, CheckOutDayCrossesTheYear)
{
    // With true the day after is returned, across the year end or onto the leap day; with false
    // the date is returned unchanged.
    EXPECT_EQ(checkOutDay(u"2024/12/31"_s, true), u"2025/01/01"_s);
    EXPECT_EQ(checkOutDay(u"2024/12/31"_s, false), u"2024/12/31"_s);
    EXPECT_EQ(checkOutDay(u"2024/02/28"_s, true), u"2024/02/29"_s);
}

} // namespace

} // namespace seisan_build_test
