/*
 * Tests the Rpt_Jiyu_Syukei report at one, two and three group levels by feeding it fixed row sets
 * laid out as in Columns and reading the texts of the laid-out document by control name. The first
 * test sums each line field's printed amounts and checks them against the matching total field,
 * then checks which group headings and lines appear at each level. The other tests cover an empty
 * row set, which must still print zero totals, and the band width against the paper width.
 */
#include "ReportsFixture.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "reports/Rpt_Jiyu_Syukei.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The order must match what printRow pushes: six key columns, two counts, six day amounts, two
// more counts, six month amounts, then the two KOSEI values.
const QStringList Columns{u"CODE1"_s,   u"NAME1"_s,  u"CODE2"_s,  u"NAME2"_s,  u"CODE3"_s,
                          u"NAME3"_s,   u"NINZU"_s,  u"KUMISU"_s, u"KING"_s,   u"KIHON"_s,
                          u"ZEI_U"_s,   u"SER_U"_s,  u"ZEI_S"_s,  u"SER_S"_s,  u"NINZU2"_s,
                          u"KUMISU2"_s, u"KING2"_s,  u"KIHON2"_s, u"ZEI_U2"_s, u"SER_U2"_s,
                          u"ZEI_S2"_s,  u"SER_S2"_s, u"KOSEI"_s,  u"KOSEI2"_s};

// A print row: key codes, then the six amounts of the day from `day` up and of the month from
// `month` up (a step of 1 between columns).
std::vector<QVariant>
printRow(int c1, int c2, int c3, qint64 day, qint64 month, QVariant kosei = 50.0)
{
    // The names follow the codes, so key 1 of code 2 is "a2" and a heading can be traced back to
    // its row.
    std::vector<QVariant> row{
        c1, u"a%1"_s.arg(c1), c2, u"b%1"_s.arg(c2), c3, u"c%1"_s.arg(c3), 3, 1};
    for (int i = 0; i < 6; ++i)
        row.push_back(qlonglong(day + i));
    row.push_back(7);
    row.push_back(2);
    for (int i = 0; i < 6; ++i)
        row.push_back(qlonglong(month + i));
    // Both KOSEI columns take the same value; a null QVariant makes the line's Field11 print as an
    // empty text.
    row.push_back(kosei);
    row.push_back(kosei);
    return row;
}

// Every text laid out from a control, on every page, in order.
QStringList texts(const report::Document &doc, const QString &name)
{
    QStringList out;
    for (const auto &p : doc.pages)
        for (const auto &it : p.items)
            if (it.name == name)
                out << it.text;
    return out;
}

// The day totals of Field5 to Field10, in order; a total's month counterpart is its name plus "A".
const char16_t *const TotalLabels[] = {
    u"Field15", u"Field16", u"Field17", u"Field18", u"Field19", u"Field20"};

} // namespace

TEST(RptJiyuSyukeiTest, ReportTotalsAreTheSumsOfThePrintedLines)
{
    report::RowSet rows;
    rows.columns = Columns;
    // Two level-1 groups, the first with two level-2 groups; a refund in the last key.
    rows.rows = {printRow(1, 1, 1, 1000, 5000),
                 printRow(1, 1, 2, 2000, 6000),
                 printRow(1, 2, 1, 1500000, 2500000, QVariant()),
                 printRow(2, 1, 1, -300, 700)};
    for (int levels = 1; levels <= 3; ++levels) {
        SCOPED_TRACE(levels);
        Rpt_Jiyu_Syukei r(levels);
        EXPECT_EQ(r.caption, Rpt_Jiyu_Syukei::layoutName(levels));
        r.Prepare(report::RowSource::fixed(rows));
        const report::Document &doc = r.layOut();
        ASSERT_FALSE(doc.pages.empty());
        for (int i = 0; i < 6; ++i) {
            // Day field i is Field5 + i, and its month counterpart is that name plus "A", matching
            // the total labels.
            const QString day = u"Field"_s + QString::number(5 + i);
            const QString month = day + u"A"_s;
            qint64 daySum = 0;
            qint64 monthSum = 0;
            // amountOf is dereferenced, so every printed line amount must parse as a number.
            for (const QString &t : texts(doc, day))
                daySum += *report::amountOf(t);
            for (const QString &t : texts(doc, month))
                monthSum += *report::amountOf(t);
            EXPECT_EQ(texts(doc, QString::fromUtf16(TotalLabels[i])),
                      QStringList{txt::formatAs(QVariant(qlonglong(daySum)), u"#,##0")});
            EXPECT_EQ(texts(doc, QString::fromUtf16(TotalLabels[i]) + u"A"_s),
                      QStringList{txt::formatAs(QVariant(qlonglong(monthSum)), u"#,##0")});
        }
        // With the first amounts of the four rows: 1000 + 2000 + 1500000 - 300 = 1502700, printed
        // with grouping.
        EXPECT_EQ(texts(doc, u"Field15"_s), QStringList{u"1,502,700"_s});
        // One text per line; the third row's null kosei prints empty.
        EXPECT_EQ(texts(doc, u"Field11"_s), (QStringList{u"50.0"_s, u"50.0"_s, u""_s, u"50.0"_s}));
        // The line pair's key is the deepest level's; the levels above head their groups.
        EXPECT_EQ(texts(doc, u"Field1"_s).first(), u"01"_s);
        // The last line is row (2,1,1), so its key name is a2, b1 or c1, depending on the deepest
        // level shown.
        EXPECT_EQ(texts(doc, u"Field2"_s).last(),
                  QString(levels == 1   ? u"a2"_s
                          : levels == 2 ? u"b1"_s
                                        : u"c1"_s));
        // Level-1 headings appear only when a deeper level exists: one for each of keys 1 and 2.
        EXPECT_EQ(texts(doc, u"Field13"_s),
                  levels >= 2 ? (QStringList{u"a1"_s, u"a2"_s}) : QStringList{});
        // At three levels, the level-2 groups (1,1), (1,2) and (2,1) each get a heading.
        EXPECT_EQ(texts(doc, u"Field31"_s),
                  levels == 3 ? (QStringList{u"b1"_s, u"b2"_s, u"b1"_s}) : QStringList{});
        // One Line6 per level-2 group, printed only at three levels.
        EXPECT_EQ(texts(doc, u"Line6"_s).size(), levels == 3 ? 3 : 0);
    }
}

TEST(RptJiyuSyukeiTest, EmptyResultPrintsZeroTotals)
{
    report::RowSet rows;
    rows.columns = Columns;
    for (int levels = 1; levels <= 3; ++levels) {
        SCOPED_TRACE(levels);
        Rpt_Jiyu_Syukei r(levels);
        r.Prepare(report::RowSource::fixed(rows));
        const report::Document &doc = r.layOut();
        for (const char16_t *t : TotalLabels) {
            EXPECT_EQ(texts(doc, QString::fromUtf16(t)), QStringList{u"0"_s});
            EXPECT_EQ(texts(doc, QString::fromUtf16(t) + u"A"_s), QStringList{u"0"_s});
        }
        // With no rows, no line is laid out; the totals are still printed.
        EXPECT_TRUE(texts(doc, u"Field5"_s).isEmpty());
    }
}

TEST(RptJiyuSyukeiTest, BandsStayOnTheA4Page)
{
    for (int levels = 1; levels <= 3; ++levels) {
        Rpt_Jiyu_Syukei r(levels);
        // Checked at every level count, because the band layout depends on the number of levels.
        EXPECT_LE(r.page.leftMargin + r.printWidth + r.page.rightMargin, r.page.paperWidth);
    }
}
