/*
 * Checks the monthly summary builder. Work_Add folds source lines into one work row per department
 * and item. The listing functions write those rows into a recording sink as item lines, department
 * subtotals and a grand total, after setShares has filled in each row's share of the month. The
 * helpers build rows directly and read the sink back as one pipe-joined string per row, so each
 * check compares whole rows.
 */
#include "reports/Getuji2Build.h"
#include "reports/GridSink.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
// The builder's names are taken in this file's own namespace only, so that they never meet
// another test file's in a unity build.
namespace getuji2_build_test {
using namespace Getuji2Build;

namespace {

// A work row of department `dept` and item `item` with a month amount (and base) of `amount`.
WorkLine row(qint64 dept, const QString &deptName, qint64 item, qint64 amount, qint64 qty = 1)
{
    // code2 holds the department and code3 the item, and name2 is built from the item, so item 3
    // reads 品3 in the listings.
    WorkLine w;
    w.code2 = dept;
    w.code3 = item;
    w.name1 = deptName;
    w.name2 = u"品"_s + QString::number(item);
    w.month[Suryo] = qty;
    w.month[Kingaku] = amount;
    w.month[Kihon] = amount;
    return w;
}

QStringList lines(const reports::RecordingSink &g, int last)
{
    QStringList out;
    // Reads rows 1 through rowCount, columns 1 to last, so last 5 gives five cells joined by |.
    for (int r = 1; r <= g.rowCount(); ++r)
        out << g.line(r, 1, last);
    return out;
}

SourceLine line(qint64 dept, qint64 item, const QString &name, qint64 qty, qint64 amount)
{
    SourceLine l;
    l.bumon = dept;
    l.code = item;
    l.bumonName = u"部"_s + QString::number(dept);
    l.name = name;
    l.figures[Suryo] = qty;
    l.figures[Kingaku] = amount;
    return l;
}

} // namespace

TEST(Getuji2Build, WorkAddSumsOneRowPerKeyAndKeepsTheFirstLine)
{
    WorkTable t;
    // The department-2 line is added first but sorts after department 1, and the two department-1
    // lines share a key and fold into one row.
    t.Work_Add(1, line(2, 7, u"後"_s, 1, 300));
    t.Work_Add(1, line(1, 7, u"現金"_s, 2, 1500));
    t.Work_Add(1, line(1, 7, u"別名"_s, 1, -200));
    const auto rows = t.rows();
    ASSERT_EQ(rows.size(), 2u); // the same item under two departments: two rows
    EXPECT_EQ(rows[0].code2, 1);
    EXPECT_EQ(rows[0].name2, u"現金"_s);
    // first keeps the figures of the first line added for the key (2 and 1,500), while month sums
    // both lines: 2+1=3 and 1,500-200=1,300.
    EXPECT_EQ(rows[0].first[Suryo], 2);
    EXPECT_EQ(rows[0].first[Kingaku], 1500);
    EXPECT_EQ(rows[0].month[Suryo], 3);
    EXPECT_EQ(rows[0].month[Kingaku], 1300);
    EXPECT_EQ(rows[1].code2, 2);
    EXPECT_EQ(rows[1].month[Kingaku], 300);
}

TEST(Getuji2Build, ListingsCloseEveryDepartmentAndTheTotalWhateverTheSign)
{
    // A month netting -100: the last department and the total are still listed.
    const std::vector<WorkLine> rows{row(1, u"現金部"_s, 1, 500), row(2, u"カード部"_s, 3, -600)};
    reports::RecordingSink byItem;
    paymentListing(false, rows, byItem);
    EXPECT_EQ(lines(byItem, 5),
              (QStringList{u"001|品1|1|500|"_s,
                           u"|現金部 (小計)||500|"_s,
                           u"003|品3|1|-600|"_s,
                           u"|カード部 (小計)||-600|"_s,
                           u"|||-100|"_s}));
    // backColor takes column then row: the subtotal colour sits in column 5 of row 4, the total
    // colour on row 5, and an item row gives -1 for no colour.
    EXPECT_EQ(byItem.backColor(5, 4), SubtotalColor);
    EXPECT_EQ(byItem.backColor(1, 5), TotalColor);
    EXPECT_EQ(byItem.backColor(1, 1), -1);

    reports::RecordingSink byDept;
    paymentListing(true, rows, byDept);
    EXPECT_EQ(lines(byDept, 4),
              (QStringList{u"1|現金部||500"_s, u"2|カード部||-600"_s, u"|||-100"_s}));
    EXPECT_EQ(byDept.backColor(1, 2), -1);

    reports::RecordingSink sales;
    // The grid shows two-digit department codes, but the returned print rows pad them to three, so
    // department 2 reads 002.
    const auto print = salesListing(true, rows, sales);
    EXPECT_EQ(
        lines(sales, 5),
        (QStringList{u"01|現金部||500|500"_s, u"02|カード部||-600|-600"_s, u"|||-100|-100"_s}));
    ASSERT_EQ(print.size(), 2u);
    EXPECT_EQ(print[1][0].second.toString(), u"002"_s);

    reports::RecordingSink empty;
    paymentListing(false, {}, empty);
    EXPECT_EQ(empty.rowCount(), 0); // no line read: not even a total row
}

TEST(Getuji2Build, SharesOfTheMonthAndBlankOverAZeroTotal)
{
    std::vector<WorkLine> rows{
        row(1, u"A"_s, 1, 100), row(1, u"A"_s, 2, 300), row(2, u"B"_s, 3, 600, 2)};
    // Each share is the row's month amount over the month total: 100 of 1,000 gives 10.00 and 600
    // gives 60.00. Subtotal and total rows leave the share cell blank.
    setShares(rows);
    reports::RecordingSink g;
    EXPECT_TRUE(salesListing(false, rows, g).empty());
    EXPECT_EQ(lines(g, 11),
              (QStringList{u"001|品1|1|100|100|0|0|0|0|10.00|"_s,
                           u"002|品2|1|300|300|0|0|0|0|30.00|"_s,
                           u"|A (小計)||400|400|0|0|0|0||"_s,
                           u"003|品3|2|600|600|0|0|0|0|60.00|"_s,
                           u"|B (小計)||600|600|0|0|0|0||"_s,
                           u"|||1,000|1,000|0|0|0|0||"_s}));
    EXPECT_EQ(g.backColor(11, 3), SubtotalColor);
    EXPECT_EQ(g.backColor(11, 6), TotalColor);

    // 648 and -648 net to zero, so setShares leaves every share empty instead of dividing, and the
    // total row still prints zeros.
    std::vector<WorkLine> zero{row(1, u"A"_s, 1, 648), row(2, u"B"_s, 2, -648)};
    setShares(zero);
    EXPECT_EQ(zero[0].share, QString());
    reports::RecordingSink z;
    salesListing(false, zero, z);
    EXPECT_EQ(z.rowCount(), 5);
    EXPECT_EQ(z.line(5, 4, 10), u"0|0|0|0|0|0|"_s);
    // share rounds to two decimals and keeps the sign.
    EXPECT_EQ(share(1, 3), u"33.33"_s);
    EXPECT_EQ(share(-50, 200), u"-25.00"_s);
}

TEST(Getuji2Build, ADepartmentSplitInTwoRunsClosesEachRun)
{
    const std::vector<WorkLine> rows{
        row(1, u"A"_s, 1, 100), row(2, u"B"_s, 2, 200), row(1, u"A"_s, 3, 300)};
    reports::RecordingSink g;
    // Rows are not regrouped, so department 1 coming back after department 2 opens a new run and
    // gets its own subtotal.
    paymentListing(false, rows, g);
    EXPECT_EQ(lines(g, 4),
              (QStringList{u"001|品1|1|100"_s,
                           u"|A (小計)||100"_s,
                           u"002|品2|1|200"_s,
                           u"|B (小計)||200"_s,
                           u"003|品3|1|300"_s,
                           u"|A (小計)||300"_s,
                           u"|||600"_s}));
}

} // namespace getuji2_build_test
