/*
 * Tests for the NitijiBuild report builders: the business, invoice and reception listings, the
 * summing of work-table lines by key, and the number formatters. Each listing writes its screen
 * grid into a RecordingSink and returns print rows; the tests compare the grid, read as text lines
 * with " s" or " T" after shaded rows, against expected lines. They also check print-row fields by
 * name. The NitijiWorkTableTest cases use the ReportsFixture print database: they fill a work or
 * data table one way, read it back, and require the in-memory builder to give the same rows.
 * ControlBreak, which the listings' subtotals come from, is tested directly.
 */
#include "ReportsFixture.h"
#include "app/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "reports/ControlBreak.h"
#include "reports/GridSink.h"
#include "reports/NitijiBuild.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
// The builder's names are taken in this file's own namespace only, so that they never meet
// another test file's in a unity build.
namespace nitiji_build_test {
using namespace NitijiBuild;
using reports::RecordingSink;

namespace {

// A line kind of Q_日次・精算明細: the leading number of the text, 0 (also for no number) a
// sales line, any other a payment line.
bool isPaymentKind(const QString &kind)
{
    // txt::val reads the leading number, so "" and "0" give 0 (a sales line), while "1", "2" and
    // "-1" all count as payment lines.
    return txt::val(kind) != 0;
}

// A row of Q_日次・精算明細, the stored reading of the lines the listing builds in memory.
InvoiceLine readInvoiceLine(const db::RowReader &rs)
{
    using reports::figure;
    using reports::text;
    using reports::whole;
    // Fields are taken as text in the same shape invoiceLinesByReception builds, so that lineText
    // can compare the two readings field by field.
    InvoiceLine l;
    l.受付番号 = text(rs, u"受付番号");
    l.氏名 = text(rs, u"氏名");
    l.泊数 = text(rs, u"泊数");
    l.イン = text(rs, u"イン");
    l.アウト = text(rs, u"アウト");
    l.人数 = text(rs, u"人数");
    l.行 = text(rs, u"行");
    l.payment = isPaymentKind(text(rs, u"種類"));
    // The line kind picks which pair of columns holds the item and amount: 入金科目/入金 for payments,
    // 売上科目/売上 for sales.
    const QStringView name = l.payment ? u"入金科目" : u"売上科目";
    const QStringView amount = l.payment ? u"入金" : u"売上";
    l.科目 = text(rs, name);
    // The formatted amount sits in a column named after the amount column with 'T' appended, e.g.
    // 入金 gives 入金T.
    l.amountText = text(rs, QString(amount.toString() + u'T'));
    // hasAmount is decided by whether the raw amount text is empty, separately from the figure
    // read on the next line.
    l.hasAmount = !text(rs, amount).isEmpty();
    l.amount = whole(figure(rs, amount));
    return l;
}

// Builds a sales work line whose names are derived from its codes, so expected grids read e.g.
// 部01, 区1 and 科5; 基本金額 is set equal to the amount.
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
    w.parts.基本金額 = amount;
    return w;
}

// Builds a payment work line with 明細種 1 and an 入金CODE; no amount parts are set, and the names
// carry the 入 and 払 prefixes.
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
    // One text per grid row, from row 1 to rowCount.
    QStringList out;
    for (int r = 1; r <= grid.rowCount(); ++r) {
        QString l = grid.line(r, 1, 8);
        // backColor takes the column first and the row second, the reverse of line(); the shading
        // is judged on column 3 only.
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

// The kind picks what is listed, as the expected print count below shows: 3 lists sales only, 4
// payments only, and 2 both. The average column is amount over quantity, e.g. department 01 in the
// second case is 300 / 2 = 150, and it is empty for quantity 0.
TEST(NitijiBuildTest, BusinessListingWritesBreaksAndTotalsOncePerGroup)
{
    // Each expected grid line is columns 1 to 8 joined by "|"; subtotal rows end in " s" and the
    // closing total row in " T".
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
        // businessListing fills the grid and returns one print row per detail line.
        const auto print = businessListing(c.kind, c.sales, c.payments, grid);
        EXPECT_EQ(lines(grid), c.grid);
        // Print rows are the detail rows, sales first.
        size_t expected =
            (c.kind == 4 ? 0 : c.sales.size()) + (c.kind == 3 ? 0 : c.payments.size());
        ASSERT_EQ(print.size(), expected);
        if (!print.empty()) {
            // The first field of the first print row is "0" for a sales row and "1" when kind 4
            // starts with a payment.
            EXPECT_EQ(print.front().front().second.toString(), c.kind == 4 ? u"1"_s : u"0"_s);
        }
    }
}

TEST(NitijiBuildTest, AverageIsSignedAndEmptyForZeroQuantity)
{
    // As the values show, the quotient is rounded to the nearest whole: 1000 / 3 gives 333, 500 /
    // 200 = 2.5 gives 3, and the sign follows the quotient. A zero quantity gives an empty string
    // instead of a division.
    EXPECT_EQ(average(1000, 3), u"333"_s);
    EXPECT_EQ(average(500, 200), u"3"_s);
    EXPECT_EQ(average(-1000, 2), u"-500"_s);
    EXPECT_EQ(average(1000, -3), u"-333"_s);
    EXPECT_EQ(average(1000, 0), QString());
}

TEST(NitijiBuildTest, AmountsAreWrittenAsTheirFormatWritesThem)
{
    // The qint64 extremes are included so that yen and digits must agree with txt::formatAs at
    // both ends of the range, not just for ordinary amounts.
    const qint64 amounts[] = {0,
                              1,
                              -1,
                              999,
                              1000,
                              -1000,
                              12345,
                              -999999,
                              1000000,
                              std::numeric_limits<qint64>::max(),
                              std::numeric_limits<qint64>::min()};
    for (const qint64 v : amounts)
        EXPECT_EQ(reports::yen(v), txt::formatAs(QVariant(qlonglong(v)), u"#,##0")) << v;
    // A worked case of grouping: -1234567 becomes -1,234,567.
    EXPECT_EQ(reports::yen(-1234567), u"-1,234,567"_s);
    // digits(v, n) must pad like a format of n zeros, e.g. 5 with "000" gives "005", as in the
    // code column of the business grid.
    for (const QString &format : {u"0"_s, u"00"_s, u"000"_s})
        for (const qint64 v : amounts)
            EXPECT_EQ(reports::digits(v, int(format.size())),
                      txt::formatAs(QVariant(qlonglong(v)), format))
                << v << " " << format.toStdString();
}

TEST(NitijiBuildTest, SalesPrintRowCarriesUnroundedUnitPriceOnlyWithQuantity)
{
    RecordingSink grid;
    // The second line has quantity 0, so it gets no unit price.
    const auto print = businessListing(
        3, {sale(u"01"_s, u"1"_s, 5, 3, 1000), sale(u"01"_s, u"1"_s, 6, 0, 10)}, {}, grid);
    ASSERT_EQ(print.size(), 2u);
    // Looks a field up by name in a print row; an absent field yields an invalid QVariant.
    auto field = [](const reports::WorkRow &row, const QString &name) -> QVariant {
        for (const auto &[f, v] : row)
            if (f == name)
                return v;
        return {};
    };
    // TANKA is the unrounded quotient 1000 / 3, unlike the rounded 333 that the grid would show.
    EXPECT_DOUBLE_EQ(field(print[0], u"TANKA"_s).toDouble(), 1000.0 / 3);
    EXPECT_FALSE(field(print[1], u"TANKA"_s).isValid());
    // CODE2 carries the class code and KING the amount of the line.
    EXPECT_EQ(field(print[0], u"CODE2"_s).toString(), u"1"_s);
    EXPECT_EQ(field(print[0], u"KING"_s).toLongLong(), 1000);
    // A detail quantity is shown unformatted, a sum formatted.
    RecordingSink big;
    businessListing(3, {sale(u"01"_s, u"1"_s, 5, 1200, 1200)}, {}, big);
    // Column 5, row 1 is the detail quantity, written as plain 1200; row 2 is the class subtotal,
    // written grouped as 1,200.
    EXPECT_EQ(big.text(5, 1), u"1200"_s);
    EXPECT_EQ(big.text(5, 2), u"1,200"_s);
}

namespace {

// Every row of the business report's work table, in id order.
QStringList workTable(ReportsFixture &f)
{
    // The rows are ordered by id, so insertion order is part of what two fillings must share.
    return f.printRows(u"SELECT * FROM W_PrtWork2 ORDER BY id"_s);
}

// The work table as a find-or-add per source line leaves it: each line looked up by its key
// through Q_日次・営業報告_更新 and added to the row found, or added as a new row.
void findOrAddPerLine(const std::vector<WorkLine> &source)
{
    // All lines are written in one transaction. QW_PrtWork2 is emptied first so that each case
    // starts from an empty table.
    db::WorkTransaction wt(app::printDb());
    {
        db::Recordset work(wt.db(), u"QW_PrtWork2"_s);
        db::steps::deleteAll(work);
    }
    for (const WorkLine &line : source) {
        // The lookup key is the line kind (syu) together with the sales and payment codes;
        // department and class are not part of it.
        db::Recordset rs(wt.db(),
                         u"Q_日次・営業報告_更新"_s,
                         {{u"syu"_s, line.明細種},
                          {u"Code1"_s, qlonglong(line.売上CODE)},
                          {u"Code2"_s, qlonglong(line.入金CODE)}});
        // A key already present is merged: summedFields combines the new line with the stored row
        // read back, and otherwise newFields writes the line as it stands.
        const bool found = rs.RecordCount() > 0;
        const auto fields =
            found ? summedFields(line, readWorkLine(rs, line.明細種)) : newFields(line);
        // The first callback writes every computed field; the second is given nothing to do.
        const auto written = db::editOrAdd(
            rs,
            [&](db::Recordset &r) {
                for (const auto &[field, value] : fields)
                    db::steps::set(r, field, value);
            },
            [](db::Recordset &) {});
        // In this void helper a failed ASSERT returns from the helper, so the commit below is
        // skipped.
        ASSERT_NE(written, db::EditOrAdd::Failed);
    }
    wt.commit();
}

// Fixture type for the tests that need the print database.
struct NitijiWorkTableTest : ReportsFixture
{
};

} // namespace

// For each case the row-at-a-time fill gives the expected table. sumByKey, then newFields per
// summed line and storeRows, must leave identical rows.
TEST_F(NitijiWorkTableTest, RowsSummedByKeyAreTheRowsOfAFindOrAddPerLine)
{
    // Same key as the first sale of the third case (code 5) but other department, class and name;
    // the expected table keeps the first line's names.
    WorkLine renamed = nitiji_build_test::sale(u"02"_s, u"3"_s, 5, 1, 70);
    renamed.科目名称 = u"別名"_s;
    // A payment with empty department code and name, sent twice so that the empty values must
    // survive both adding and summing.
    WorkLine noDepartment = nitiji_build_test::payment(QString(), 4, 1, 100);
    noDepartment.部門名称.clear();
    // Sent twice, so its 消費税内 and サービス料外 parts are summed to 400 and -30.
    WorkLine taxed = nitiji_build_test::sale(u"01"_s, u"1"_s, 7, 2, 2200);
    taxed.parts.消費税内 = 200;
    taxed.parts.サービス料外 = -15;

    const struct
    {
        const char *name;
        std::vector<WorkLine> source;
    } cases[] = {
        {"no line", {}},
        {"one line", {nitiji_build_test::sale(u"01"_s, u"1"_s, 5, 2, 1000)}},
        {"a key again after another: the first line's names, figures summed",
         {nitiji_build_test::sale(u"01"_s, u"1"_s, 5, 2, 1000),
          nitiji_build_test::sale(u"01"_s, u"2"_s, 6, 1, 300),
          renamed,
          taxed,
          taxed}},
        {"the same code as a sale and as a payment",
         {nitiji_build_test::sale(u"01"_s, u"1"_s, 1, 1, 500), nitiji_build_test::payment(u"1"_s, 1, 1, 500)}},
        {"figures netting zero and a refund",
         {nitiji_build_test::payment(u"1"_s, 2, 1, 3000),
          nitiji_build_test::payment(u"1"_s, 2, -1, -3000),
          nitiji_build_test::payment(u"1"_s, 3, 1, -800)}},
        {"a payment kind without department", {noDepartment, noDepartment}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        findOrAddPerLine(c.source);
        const QStringList expected = workTable(*this);

        std::vector<reports::WorkRow> rows;
        for (const WorkLine &w : sumByKey(c.source))
            rows.push_back(newFields(w));
        reports::storeRows(app::printDb(), u"QW_PrtWork2"_s, rows);
        // Both fillings must give the same text for every row, ids included.
        EXPECT_EQ(workTable(*this), expected);
    }
}

// A key's figures summed past 64 bits throw instead of wrapping, whichever way they are summed.
TEST(NitijiBuildTest, FiguresSummedPastSixtyFourBitsThrow)
{
    // Each case sets one figure to an extreme. Adding the line to itself (max + max or min + min)
    // leaves the qint64 range, and both summing paths must throw txt::Overflow.
    const struct
    {
        const char *name;
        void (*set)(WorkLine &);
    } cases[] = {
        {"quantity", [](WorkLine &l) { l.数量 = std::numeric_limits<qint64>::max(); }},
        {"amount", [](WorkLine &l) { l.金額 = std::numeric_limits<qint64>::max(); }},
        {"a part", [](WorkLine &l) { l.parts.消費税外 = std::numeric_limits<qint64>::max(); }},
        {"a part below", [](WorkLine &l) { l.parts.基本金額 = std::numeric_limits<qint64>::min(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WorkLine line = nitiji_build_test::sale(u"01"_s, u"1"_s, 5, 1, 1000);
        c.set(line);
        EXPECT_THROW(sumByKey({line, line}), txt::Overflow);
        EXPECT_THROW(summedFields(line, line), txt::Overflow);
    }
}

TEST(NitijiBuildTest, ControlBreakClosesInnerLevelsFirstAndOnceAtTheEnd)
{
    QStringList closed;
    // Two key levels and one sum. The callback records each closed level with its sum as
    // "level:sum".
    reports::ControlBreak b(2, 1, [&](int level, const reports::ControlBreak::Sums &s) {
        closed << u"%1:%2"_s.arg(level).arg(s[0]);
    });
    // The first call returns 0, a repeat of both keys returns 2, and a change of the first key
    // returns 0 again.
    EXPECT_EQ(b.next({u"A"_s, u"1"_s}), 0);
    b.add({5});
    EXPECT_EQ(b.next({u"A"_s, u"1"_s}), 2);
    b.add({-5});
    // The change to B closes level 1 and then level 0, each with 5 + -5 = 0; a group netting zero
    // is still closed.
    EXPECT_EQ(b.next({u"B"_s, u"1"_s}), 0);
    b.add({7});
    // finish closes the open group innermost first, giving 1:7 and 0:7. The running total holds
    // only 7, as the first group netted zero.
    b.finish();
    EXPECT_EQ(closed, (QStringList{u"1:0"_s, u"0:0"_s, u"1:7"_s, u"0:7"_s}));
    EXPECT_EQ(b.total()[0], 7);
}

namespace {

// Builds an invoice line with fixed stay fields; its amount text is formatted by reports::yen, as
// the listing shows it.
InvoiceLine invoiceLine(const QString &uke, bool payment, const QString &item, qint64 amount)
{
    InvoiceLine l;
    l.受付番号 = uke;
    l.氏名 = u"客"_s + uke;
    l.泊数 = u"2"_s;
    l.イン = u"2005/01/29"_s;
    l.アウト = u"2005/01/31"_s;
    l.人数 = u"3"_s;
    l.payment = payment;
    l.科目 = item;
    l.amount = amount;
    l.hasAmount = true;
    l.amountText = reports::yen(amount);
    return l;
}

// Columns 1-12 of every row, " s" / " T" after shaded rows.
QStringList invoiceLines(const RecordingSink &grid)
{
    QStringList out;
    for (int r = 1; r <= grid.rowCount(); ++r) {
        // Columns 1 to 10 are joined; the shading is read from column 13.
        QString l = grid.line(r, 1, 10);
        const qint32 c = grid.backColor(13, r);
        if (c == SubtotalColor)
            l += u" s"_s;
        else if (c == TotalColor)
            l += u" T"_s;
        out << l;
    }
    return out;
}

QVariant fieldOf(const reports::WorkRow &row, const QString &name)
{
    for (const auto &[f, v] : row)
        if (f == name)
            return v;
    return {};
}

} // namespace

// Each run of one reception is its own group, so A, B, A gives three subtotals rather than merging
// the two runs of A. Subtotal rows show the sales sum in column 8 and the payment sum in column
// 10, e.g. 10000 - 500 = 9,500. The dates are shown as month/day, e.g. 2005/01/29 as 01/29.
TEST(NitijiBuildTest, InvoiceListingTotalsEachRunOfAReceptionAndTheDayOnce)
{
    const struct
    {
        const char *name;
        std::vector<InvoiceLine> lines;
        QStringList grid;
    } cases[] = {
        {"nothing listed: no rows", {}, {}},
        {"one reception, two sales and a payment",
         {invoiceLine(u"A"_s, false, u"宿泊"_s, 10000),
          invoiceLine(u"A"_s, false, u"夕食"_s, -500),
          invoiceLine(u"A"_s, true, u"現金"_s, 9500)},
         {u"A|客A|2|01/29|01/31|3|宿泊|10,000||"_s,
          u"||||||夕食|-500||"_s,
          u"||||||||現金|9,500"_s,
          u" | | | | | | |9,500| |9,500 s"_s,
          u" | | | | | | |9,500| |9,500 T"_s}},
        {"receptions A, B, A: three groups, the day counted once",
         {invoiceLine(u"A"_s, false, u"宿泊"_s, 100),
          invoiceLine(u"B"_s, true, u"現金"_s, 40),
          invoiceLine(u"A"_s, true, u"カード"_s, 60)},
         {u"A|客A|2|01/29|01/31|3|宿泊|100||"_s,
          u" | | | | | | |100| |0 s"_s,
          u"B|客B|2|01/29|01/31|3|||現金|40"_s,
          u" | | | | | | |0| |40 s"_s,
          u"A|客A|2|01/29|01/31|3|||カード|60"_s,
          u" | | | | | | |0| |60 s"_s,
          u" | | | | | | |100| |100 T"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink grid;
        const auto print = invoiceListing(c.lines, grid);
        EXPECT_EQ(invoiceLines(grid), c.grid);
        // One print row per input line, in input order.
        ASSERT_EQ(print.size(), c.lines.size());
        // Every print row carries its reception and the kind of its line.
        for (size_t i = 0; i < print.size(); ++i) {
            EXPECT_EQ(fieldOf(print[i], u"CODE0"_s).toString(), c.lines[i].受付番号);
            EXPECT_EQ(fieldOf(print[i], u"NAME0"_s).toString(), c.lines[i].氏名);
            EXPECT_EQ(fieldOf(print[i], u"CIN"_s).toString(), u"01/29"_s);
            // CODE1 carries the line kind: 1 for a payment, 0 for a sale.
            EXPECT_EQ(fieldOf(print[i], u"CODE1"_s).toInt(), c.lines[i].payment ? 1 : 0);
            EXPECT_EQ(fieldOf(print[i], u"KING"_s).toLongLong(), c.lines[i].amount);
        }
    }
}

// The first table checks isPaymentKind, the second the remark, note and query names that
// invoiceBasis picks from the two options.
TEST(NitijiBuildTest, InvoiceLineKindsAndDateBases)
{
    const struct
    {
        QString kind;
        bool payment;
    } kinds[] = {{u""_s, false}, {u"0"_s, false}, {u"1"_s, true}, {u"2"_s, true}, {u"-1"_s, true}};

    for (const auto &k : kinds)
        EXPECT_EQ(isPaymentKind(k.kind), k.payment) << k.kind.toStdString();

    const struct
    {
        bool option0, option1;
        QString remark, note, sales, payments;
    } bases[] = {
        {true,
         false,
         u"<<売上日で集計>>"_s,
         u"<売上日で集計>"_s,
         u"Q_日次・請求明細(売上日)"_s,
         u"Q_日次・精算明細（入金当日）"_s},
        {false,
         true,
         u"<<チェックアウト日で集計>>"_s,
         u"<チェックアウト日で集計>"_s,
         u"Q_日次・請求明細(アウト日)"_s,
         u"Q_日次・精算明細（入金アウト日）"_s},
        {false,
         false,
         u"<<チェックアウト前日で集計>>"_s,
         u"<チェックアウト前日で集計>"_s,
         u"Q_日次・請求明細(アウト前日)"_s,
         u"Q_日次・精算明細（入金アウト前日）"_s},
        // Option 0 is tested first.
        {true,
         true,
         u"<<売上日で集計>>"_s,
         u"<売上日で集計>"_s,
         u"Q_日次・請求明細(売上日)"_s,
         u"Q_日次・精算明細（入金当日）"_s},
    };

    for (const auto &b : bases) {
        // invoiceBasis chooses by option 0, then option 1, then neither; with both set it gives
        // the option 0 choice.
        const auto got = invoiceBasis(b.option0, b.option1);
        EXPECT_EQ(got.remark, b.remark);
        EXPECT_EQ(got.note, b.note);
        EXPECT_EQ(got.salesQuery, b.sales);
        EXPECT_EQ(got.paymentQuery, b.payments);
    }
}

// 行 numbers the rows from 1 through the sales and then on through the payments, and テキスト５ holds
// the kind. A sale carries its amount formatted in テキスト１ and raw in データ１. A payment carries it in
// テキスト１０ with its name in テキスト９, and has no データ１.
TEST(NitijiBuildTest, InvoiceDataRowsNumberSalesThenPayments)
{
    InvoiceSource s;
    s.受付番号 = u"000001"_s;
    s.amount = 2160;
    InvoiceSource p = s;
    p.payment = true;
    p.入金名称 = u"現金"_s;
    p.amount = 15000;
    // Three sales and two payments give five rows, numbered 1 to 5.
    const auto rows = invoiceDataRows({s, s, s}, {p, p});
    ASSERT_EQ(rows.size(), 5u);
    QStringList numbered;
    for (const auto &r : rows)
        numbered << fieldOf(r, u"行"_s).toString() + u':' + fieldOf(r, u"テキスト５"_s).toString();
    EXPECT_EQ(numbered, (QStringList{u"1:0"_s, u"2:0"_s, u"3:0"_s, u"4:1"_s, u"5:1"_s}));
    EXPECT_EQ(fieldOf(rows[0], u"テキスト１"_s).toString(), u"2,160"_s);
    EXPECT_EQ(fieldOf(rows[0], u"データ１"_s).toLongLong(), 2160);
    EXPECT_FALSE(fieldOf(rows[0], u"データ２"_s).isValid());
    EXPECT_EQ(fieldOf(rows[3], u"テキスト１０"_s).toString(), u"15,000"_s);
    EXPECT_EQ(fieldOf(rows[3], u"テキスト９"_s).toString(), u"現金"_s);
    EXPECT_FALSE(fieldOf(rows[3], u"データ１"_s).isValid());
}

namespace {

// An invoice source line of reception `uke`.
InvoiceSource invoiceSource(const QString &uke, bool payment, const QString &item, qint64 amount)
{
    InvoiceSource s;
    s.payment = payment;
    s.受付番号 = uke;
    s.氏名 = u"客"_s + uke;
    s.チェックイン = u"2005/01/29"_s;
    s.泊数 = u"2"_s;
    s.チェックアウト = u"2005/01/31"_s;
    s.人数 = u"3"_s;
    (payment ? s.入金名称 : s.名称) = item;
    s.amount = amount;
    return s;
}

// An invoice line as one text, every field the listing uses.
QString lineText(const InvoiceLine &l)
{
    // One text per line holding every field the listing uses, 行 included, so the two readings
    // compare in full, numbering too.
    return QStringList{l.受付番号,
                       l.氏名,
                       l.泊数,
                       l.イン,
                       l.アウト,
                       l.人数,
                       l.payment ? u"入"_s : u"売"_s,
                       l.科目,
                       l.amountText,
                       QString::number(l.amount),
                       l.hasAmount ? u"有"_s : u"無"_s,
                       l.行}
        .join(u'|');
}

} // namespace

// The data rows are stored in Q_帳票データ and read back through Q_日次・精算明細. invoiceLinesByReception
// must give the same lines in the same order without the database.
TEST_F(NitijiWorkTableTest, InvoiceLinesComeInTheOrderTheReportRowsAreReadBackIn)
{
    // Receptions out of order, numbers of other lengths and of non-ASCII text, an empty one,
    // payments of a reception listed before another's sales, a line without a name.
    const std::vector<InvoiceSource> sales{
        invoiceSource(u"000010"_s, false, u"宿泊"_s, 10000),
        invoiceSource(u"9"_s, false, u"夕食"_s, -500),
        invoiceSource(u"000002"_s, false, QString(), 0),
        invoiceSource(u"000010"_s, false, u"朝食"_s, 1500),
        invoiceSource(u"受付Ａ"_s, false, u"宿泊"_s, 8000),
        invoiceSource(QString(), false, u"売店"_s, 300),
        invoiceSource(u"0000010"_s, false, u"宿泊"_s, 7000),
    };
    const std::vector<InvoiceSource> payments{
        invoiceSource(u"000010"_s, true, u"現金"_s, 11500),
        invoiceSource(u"000002"_s, true, u"カード"_s, -20),
        invoiceSource(u"受付Ａ"_s, true, u"現金"_s, 8000),
        invoiceSource(u"9"_s, true, u"現金"_s, 0),
    };

    // Sales and payments are numbered and stored in a single call.
    reports::storeRows(app::printDb(), u"Q_帳票データ"_s, invoiceDataRows(sales, payments));
    QStringList readBack;
    for (const InvoiceLine &l :
         reports::readRows(app::printDb(), u"Q_日次・精算明細"_s, {}, readInvoiceLine))
        readBack << lineText(l);
    QStringList inMemory;
    for (const InvoiceLine &l : invoiceLinesByReception(sales, payments))
        inMemory << lineText(l);
    EXPECT_EQ(inMemory, readBack);
    // 7 sales and 4 payments give 11 lines.
    ASSERT_EQ(inMemory.size(), 11);
    // The line with an empty reception comes first; its name is 客 plus an empty reception, so its
    // text starts with "|客|".
    EXPECT_TRUE(inMemory.front().startsWith(u"|客|"_s)) << inMemory.front().toStdString();
}

namespace {

ReceptionLine receptionLine(const QString &uke, const QString &name, qint64 qty, qint64 amount)
{
    ReceptionLine l;
    l.受付番号 = uke;
    l.氏名 = name;
    l.code = u"001"_s;
    l.名称 = u"宿泊"_s;
    l.部門名称 = u"宿泊部"_s;
    l.売上日 = u"2005/01/30"_s;
    l.数量 = qty;
    // 単価 is the integer quotient, 0 for a zero quantity, e.g. 1000 over 2 gives 500; 消費税外 is minus
    // a tenth of the amount, e.g. 1000 gives -100.
    l.単価 = qty == 0 ? 0 : amount / qty;
    l.金額 = amount;
    l.parts.基本金額 = amount;
    l.parts.消費税外 = -amount / 10;
    return l;
}

// Columns 1-2, 6-9 and 12-14 of every row, " s" / " T" after shaded rows.
QStringList receptionLines(const RecordingSink &grid)
{
    QStringList out;
    for (int r = 1; r <= grid.rowCount(); ++r) {
        // Columns 1-2, 6-9 and 12-14 are joined; the shading is read from column 1.
        QString l = grid.line(r, 1, 2) + u'|' + grid.line(r, 6, 9) + u'|' + grid.line(r, 12, 14);
        const qint32 c = grid.backColor(1, r);
        if (c == SubtotalColor)
            l += u" s"_s;
        else if (c == TotalColor)
            l += u" T"_s;
        out << l;
    }
    return out;
}

} // namespace

// Every reception gets a subtotal even when it nets zero or less, and an empty day still gets one
// total row of zeros. A guest name repeating the previous reception's is blanked in the grid but
// kept in the print row's NAME0. The grid shows 2005/01/30 as 01/30, while DYMD keeps it in full.
TEST(NitijiBuildTest, ReceptionListingClosesEveryReceptionWhateverItsSign)
{
    const struct
    {
        const char *name;
        std::vector<ReceptionLine> lines;
        QStringList grid;
    } cases[] = {
        {"an empty day: the total row of 0", {}, {u"||||0|0|0|0| T"_s}},
        {"a last reception netting 0 gets its subtotal",
         {receptionLine(u"1"_s, u"山田"_s, 1, 1000),
          receptionLine(u"2"_s, u"佐藤"_s, 1, 500),
          receptionLine(u"2"_s, u"佐藤"_s, 1, -500)},
         {u"1|山田|1|1,000|1,000|1,000|-100|0|01/30"_s,
          u"||||1,000|1,000|-100|0| s"_s,
          u"2|佐藤|1|500|500|500|-50|0|01/30"_s,
          u"||1|-500|-500|-500|50|0|01/30"_s,
          u"||||0|0|0|0| s"_s,
          u"||||1,000|1,000|-100|0| T"_s}},
        {"a last reception netting -500 gets its subtotal; the same guest name is left out",
         {receptionLine(u"1"_s, u"山田"_s, 2, 1000), receptionLine(u"2"_s, u"山田"_s, 1, -500)},
         {u"1|山田|2|500|1,000|1,000|-100|0|01/30"_s,
          u"||||1,000|1,000|-100|0| s"_s,
          u"2||1|-500|-500|-500|50|0|01/30"_s,
          u"||||-500|-500|50|0| s"_s,
          u"||||500|500|-50|0| T"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink grid;
        // One print row per reception line, in input order.
        const auto print = receptionListing(c.lines, grid);
        EXPECT_EQ(receptionLines(grid), c.grid);
        ASSERT_EQ(print.size(), c.lines.size());
        for (size_t i = 0; i < print.size(); ++i) {
            // The print carries every name and the sales date in full.
            EXPECT_EQ(fieldOf(print[i], u"NAME0"_s).toString(), c.lines[i].氏名);
            EXPECT_EQ(fieldOf(print[i], u"DYMD"_s).toString(), u"2005/01/30"_s);
            // ZEI_S carries the line's own 消費税外 part, e.g. -100 for an amount of 1000.
            EXPECT_EQ(fieldOf(print[i], u"ZEI_S"_s).toLongLong(), c.lines[i].parts.消費税外);
        }
    }
}

} // namespace nitiji_build_test
