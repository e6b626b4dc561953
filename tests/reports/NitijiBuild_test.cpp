#include "ReportsFixture.h"
#include "reports/ControlBreak.h"
#include "reports/GridSink.h"
#include "reports/NitijiBuild.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace NitijiBuild;
using reports::RecordingSink;

namespace {

WorkLine sale(const QString &dept, const QString &cls, qint64 code, qint64 qty, qint64 amount)
{
    WorkLine w;
    w.部門CODE = dept;
    w.部門名称 = u"部"_s + dept;
    w.項目区分CODE = cls;
    w.項目区分 = u"区"_s + cls;
    w.売上CODE = code;
    w.科目名称 = u"科"_s + QString::number(code);
    w.数量 = qty;
    w.金額 = amount;
    w.基本金額 = amount;
    return w;
}

WorkLine payment(const QString &dept, qint64 code, qint64 qty, qint64 amount)
{
    WorkLine w;
    w.明細種 = 1;
    w.部門CODE = dept;
    w.部門名称 = u"入"_s + dept;
    w.入金CODE = code;
    w.科目名称 = u"払"_s + QString::number(code);
    w.数量 = qty;
    w.金額 = amount;
    return w;
}

// Columns 1-8 of every grid row, with "*" after a shaded row (its colour of column 3).
QStringList lines(const RecordingSink &grid)
{
    QStringList out;
    for (int r = 1; r <= grid.rowCount(); ++r) {
        QString l = grid.line(r, 1, 8);
        const qint32 c = grid.backColor(3, r);
        if (c == SubtotalColor)
            l += u" s"_s;
        else if (c == TotalColor)
            l += u" T"_s;
        out << l;
    }
    return out;
}

} // namespace

TEST(NitijiBuildTest, BusinessListingWritesBreaksAndTotalsOncePerGroup)
{
    const struct
    {
        const char *name;
        int kind;
        std::vector<WorkLine> sales;
        std::vector<WorkLine> payments;
        QStringList grid;
    } cases[] = {
        {"one sales row",
         3,
         {sale(u"01"_s, u"1"_s, 5, 2, 1000)},
         {},
         {u"01|部01|005|科5|2|500|1,000|1,000"_s,
          u"|||区1計|2|500|1,000|1,000 s"_s,
          u"|部門計|||2|500|1,000|1,000 s"_s,
          u"|売上計|||||1,000|1,000 T"_s}},
        {"two classes in one department",
         3,
         {sale(u"01"_s, u"1"_s, 5, 1, 100), sale(u"01"_s, u"2"_s, 6, 1, 200)},
         {},
         {u"01|部01|005|科5|1|100|100|100"_s,
          u"|||区1計|1|100|100|100 s"_s,
          u"||006|科6|1|200|200|200"_s,
          u"|||区2計|1|200|200|200 s"_s,
          u"|部門計|||2|150|300|300 s"_s,
          u"|売上計|||||300|300 T"_s}},
        {"a department change keeping the class closes the class (quantity 0)",
         3,
         {sale(u"01"_s, u"1"_s, 5, 0, 500), sale(u"02"_s, u"1"_s, 7, 1, 100)},
         {},
         {u"01|部01|005|科5|0||500|500"_s,
          u"|||区1計|0||500|500 s"_s,
          u"|部門計|||0||500|500 s"_s,
          u"02|部02|007|科7|1|100|100|100"_s,
          u"|||区1計|1|100|100|100 s"_s,
          u"|部門計|||1|100|100|100 s"_s,
          u"|売上計|||||600|600 T"_s}},
        {"a zero-sum last department and a day netting 0 are still closed",
         3,
         {sale(u"01"_s, u"1"_s, 5, 1, 300), sale(u"02"_s, u"2"_s, 6, 1, -300)},
         {},
         {u"01|部01|005|科5|1|300|300|300"_s,
          u"|||区1計|1|300|300|300 s"_s,
          u"|部門計|||1|300|300|300 s"_s,
          u"02|部02|006|科6|1|-300|-300|-300"_s,
          u"|||区2計|1|-300|-300|-300 s"_s,
          u"|部門計|||1|-300|-300|-300 s"_s,
          u"|売上計|||||0|0 T"_s}},
        {"kind 2 lists payments after sales and shows the department again",
         2,
         {sale(u"1"_s, u"1"_s, 5, 1, 100)},
         {payment(u"1"_s, 3, 1, 100), payment(u"1"_s, 4, 2, -40)},
         {u"1|部1|005|科5|1|100|100|100"_s,
          u"|||区1計|1|100|100|100 s"_s,
          u"|部門計|||1|100|100|100 s"_s,
          u"|売上計|||||100|100 T"_s,
          u"1|入1|003|払3|1||100|"_s,
          u"||004|払4|2||-40|"_s,
          u"|部門計|||||60| s"_s,
          u"|入金計|||||60| T"_s}},
        {"kind 4 lists payments only, a zero last department closed",
         4,
         {sale(u"01"_s, u"1"_s, 5, 1, 100)},
         {payment(u"1"_s, 3, 1, 100), payment(u"2"_s, 4, 1, 0)},
         {u"1|入1|003|払3|1||100|"_s,
          u"|部門計|||||100| s"_s,
          u"2|入2|004|払4|1||0|"_s,
          u"|部門計|||||0| s"_s,
          u"|入金計|||||100| T"_s}},
        {"nothing listed: no rows", 2, {}, {}, {}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink grid;
        const auto print = businessListing(c.kind, c.sales, c.payments, grid);
        EXPECT_EQ(lines(grid), c.grid);
        // Print rows are the detail rows, sales first.
        size_t expected =
            (c.kind == 4 ? 0 : c.sales.size()) + (c.kind == 3 ? 0 : c.payments.size());
        ASSERT_EQ(print.size(), expected);
        if (!print.empty()) {
            EXPECT_EQ(print.front().front().second.toString(), c.kind == 4 ? u"1"_s : u"0"_s);
        }
    }
}

TEST(NitijiBuildTest, AverageIsSignedAndEmptyForZeroQuantity)
{
    EXPECT_EQ(average(1000, 3), u"333"_s);
    EXPECT_EQ(average(500, 200), u"3"_s);
    EXPECT_EQ(average(-1000, 2), u"-500"_s);
    EXPECT_EQ(average(1000, -3), u"-333"_s);
    EXPECT_EQ(average(1000, 0), QString());
}

TEST(NitijiBuildTest, SalesPrintRowCarriesUnroundedUnitPriceOnlyWithQuantity)
{
    RecordingSink grid;
    const auto print = businessListing(
        3, {sale(u"01"_s, u"1"_s, 5, 3, 1000), sale(u"01"_s, u"1"_s, 6, 0, 10)}, {}, grid);
    ASSERT_EQ(print.size(), 2u);
    auto field = [](const reports::WorkRow &row, const QString &name) -> QVariant {
        for (const auto &[f, v] : row)
            if (f == name)
                return v;
        return {};
    };
    EXPECT_DOUBLE_EQ(field(print[0], u"TANKA"_s).toDouble(), 1000.0 / 3);
    EXPECT_FALSE(field(print[1], u"TANKA"_s).isValid());
    EXPECT_EQ(field(print[0], u"CODE2"_s).toString(), u"1"_s);
    EXPECT_EQ(field(print[0], u"KING"_s).toLongLong(), 1000);
    // A detail quantity is shown unformatted, a sum formatted.
    RecordingSink big;
    businessListing(3, {sale(u"01"_s, u"1"_s, 5, 1200, 1200)}, {}, big);
    EXPECT_EQ(big.text(5, 1), u"1200"_s);
    EXPECT_EQ(big.text(5, 2), u"1,200"_s);
}

TEST(NitijiBuildTest, ControlBreakClosesInnerLevelsFirstAndOnceAtTheEnd)
{
    QStringList closed;
    reports::ControlBreak b(2, 1, [&](int level, const reports::ControlBreak::Sums &s) {
        closed << u"%1:%2"_s.arg(level).arg(s[0]);
    });
    EXPECT_EQ(b.next({u"A"_s, u"1"_s}), 0);
    b.add({5});
    EXPECT_EQ(b.next({u"A"_s, u"1"_s}), 2);
    b.add({-5});
    EXPECT_EQ(b.next({u"B"_s, u"1"_s}), 0);
    b.add({7});
    b.finish();
    EXPECT_EQ(closed, (QStringList{u"1:0"_s, u"0:0"_s, u"1:7"_s, u"0:7"_s}));
    EXPECT_EQ(b.total()[0], 7);
}
