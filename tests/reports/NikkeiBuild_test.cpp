/*
 * Checks the day-ledger builder's pure steps and how it reads column settings. slotOf picks the
 * grid column for a department from a column definition, and dayFrame and frame lay out the days
 * of a month. ReportWindow::stepMonth moves between months, and readYoko turns a settings row into
 * column titles and codes. The last test edits the settings table in the fixture's print database
 * and reads it back through the kind's own query.
 */
#include "DayLedgerFixture.h"
#include "app/Db.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "reports/GridSink.h"
#include "reports/NikkeiBuild.h"
#include "reports/ReportWindow.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using NikkeiBuild::NoBumon;

namespace {

// Adds nothing to DayLedgerFixture and only gives the database test its own fixture name.
struct NikkeiBuildTest : DayLedgerFixture
{
};

} // namespace

TEST(NikkeiBuild, ColumnAssignmentTakesCodeABeforeCodeB)
{
    const auto &k = NikkeiBuild::kind(0);
    NikkeiBuild::Yoko y;
    // Yoko_Code holds code A of each column and Yoko_Code2 holds code B, and NoBumon marks a
    // column with no code.
    y.Yoko_Code = {7, 8, 5, 8, NoBumon, NoBumon, NoBumon, NoBumon, NoBumon, NoBumon, NoBumon};
    y.Yoko_Code2[0] = 5; // department 5: code B of the first column, code A of the third
    y.Yoko_Code2[3] = 9;

    const struct
    {
        const char *name;
        std::optional<qint64> code;
        int slot;
    } cases[] = {
        {"CodeAWinsOverAnEarlierCodeB", 5, 2},
        {"CodeAOfTwoColumnsGoesToTheFirst", 8, 1},
        {"CodeBAlone", 9, 3},
        {"NoSlotGoesToTheRest", 42, 7},
        {"NullDepartmentGoesToTheRest", std::nullopt, 7},
        {"DepartmentZeroIsNoNull", 0, 7},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NikkeiBuild::slotOf(y, k, c.code), c.slot);
    }
    // A department that matches no column goes to the last slot of its kind: 7 for kind 0 and 6
    // for kind 1.
    EXPECT_EQ(NikkeiBuild::slotOf(y, NikkeiBuild::kind(1), 42), 6);
}

TEST(NikkeiBuild, DayFrameAndMonthSteps)
{
    const struct
    {
        const char *name;
        QString date;
        int days;
        QString first;
    } frames[] = {
        {"LeapFebruary", u"2004/02/15"_s, 29, u"2004/02/01"_s},
        {"February", u"2009/02/28"_s, 28, u"2009/02/01"_s},
        {"April", u"2009/04/30"_s, 30, u"2009/04/01"_s},
        {"January", u"2009/01/01"_s, 31, u"2009/01/01"_s},
        {"Unreadable", u"2009/13/01"_s, 0, QString()},
    };

    for (const auto &f : frames) {
        SCOPED_TRACE(f.name);
        // Gives one entry per day of the date's month, starting on the 1st, and none when the date
        // can't be read, as with month 13.
        const auto days = NikkeiBuild::dayFrame(f.date);
        ASSERT_EQ(int(days.size()), f.days);
        if (!days.empty()) {
            EXPECT_EQ(txt::ymd(days.front()), f.first);
        }
    }
    reports::RecordingSink grid;
    NikkeiBuild::frame(grid, NikkeiBuild::kind(1), NikkeiBuild::dayFrame(u"2004/05/20"_s));
    // Row 1 holds the day's two-digit number and its weekday, since 2004/05/01 fell on a Saturday.
    // Column 15 of row 31 holds a single space.
    EXPECT_EQ(grid.line(1, 0, 1), u"01|土"_s);
    EXPECT_EQ(grid.text(15, 31), u" "_s);

    const struct
    {
        const char *name;
        QString from;
        int index;
        QString to;
    } steps[] = {
        {"BackFromTheLastDay", u"2009/03/31"_s, 0, u"2009/02/01"_s},
        {"OnFromTheLastDayNeverSpills", u"2009/01/31"_s, 2, u"2009/02/01"_s},
        {"DecemberToJanuary", u"2009/12/15"_s, 2, u"2010/01/01"_s},
        {"JanuaryToDecember", u"2010/01/01"_s, 0, u"2009/12/01"_s},
        {"ThisMonthIsTheChartDate", u"2010/01/01"_s, 1, u"2009/03/15"_s},
    };

    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        // Index 0 goes to the first of the previous month and index 2 to the first of the next, so
        // a 31st never spills over. Index 1 returns the chart date.
        EXPECT_EQ(ReportWindow::stepMonth(s.from, s.index, u"2009/03/15"_s), s.to);
    }
}

TEST_F(NikkeiBuildTest, ColumnDefinitionReadsNamesKindsAndNulls)
{
    // opt NULL keeps one code and opt 1 keeps two. Columns 3 and 4 point at code 9, which has no
    // name, so that code is dropped and its part of the title left empty.
    exec(u"UPDATE \"M_横軸設定\" SET \"横軸1\" = 1, \"opt1\" = NULL, \"横軸1b\" = 2, "
         "\"横軸2\" = 2, \"opt2\" = 1, \"横軸2b\" = 3, \"横軸3\" = 9, \"opt3\" = 0, "
         "\"横軸4\" = 9, \"opt4\" = 1, \"横軸4b\" = 1, \"横軸5\" = NULL, \"opt5\" = 1, "
         "\"横軸5b\" = NULL WHERE \"横軸種別\" = 0"_s);
    const auto &k = NikkeiBuild::kind(0);
    db::Recordset rs(app::printDb(), QString::fromUtf16(k.readQuery), {{u"pCode"_s, 0}});
    rs.MoveFirst();
    const auto y = NikkeiBuild::readYoko(rs, k);

    const struct
    {
        const char *name;
        int slot;
        QString title;
        qint32 a, b;
    } cases[] = {
        {"NullKindIsSingleCode", 0, u"入金1"_s, 1, NoBumon},
        {"TwoCodes", 1, u"入金2・入金3"_s, 2, 3},
        {"CodeWithoutNameIsUndefined", 2, QString(), NoBumon, NoBumon},
        {"TwoCodesWithoutNameA", 3, u"・入金1"_s, NoBumon, 1},
        {"TwoNullCodes", 4, u"・"_s, NoBumon, NoBumon},
        {"NeverSet", 6, QString(), NoBumon, NoBumon},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(y.Yoko_Name[size_t(c.slot)], c.title);
        EXPECT_EQ(y.Yoko_Code[size_t(c.slot)], c.a);
        EXPECT_EQ(y.Yoko_Code2[size_t(c.slot)], c.b);
    }
    // No row: every column undefined.
    exec(u"DELETE FROM \"M_横軸設定\" WHERE \"横軸種別\" = 0"_s);
    db::Recordset none(app::printDb(), QString::fromUtf16(k.readQuery), {{u"pCode"_s, 0}});
    none.MoveFirst();
    const auto empty = NikkeiBuild::readYoko(none, k);
    EXPECT_EQ(empty.Yoko_Name[0], QString());
    EXPECT_EQ(empty.Yoko_Code[0], NoBumon);
}
