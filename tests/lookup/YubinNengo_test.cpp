/*
 * Tests the two postal-code pickers and the era-year picker by calling their handlers directly,
 * and checks the grid rows and the dialog globals they write. The first postal picker searches the
 * typed address with Command3_Click, while the second lists codes that begin with Dlg_Name as soon
 * as it is built. The era picker rebuilds its list on Option1_Click, and the fixture's clock sets
 * the last year of the current era.
 */
#include "LookupFixture.h"
#include "UserInput.h"
#include "lookup/F_Select_Nengo.h"
#include "lookup/F_Select_Yubin1.h"
#include "lookup/F_Select_Yubin2.h"
#include "platform/ui/Grid.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

struct YubinNengoTest : LookupFixture
{
};

TEST_F(YubinNengoTest, BothPostalPickersReturnTheCodeWithItsLeadingZero)
{
    // By address.
    {
        F_Select_Yubin1 w;
        EXPECT_EQ(w.Spread1->maxRows(), 0);
        w.Jusyo1->setText(u"   "_s);
        w.Command3_Click(); // blanks alone search nothing
        EXPECT_EQ(w.Spread1->maxRows(), 0);
        w.Jusyo1->setText(u" 札幌 "_s);
        w.Command3_Click();
        // The padded " 札幌 " still finds exactly one row, so the blanks around the word are
        // ignored.
        ASSERT_EQ(w.Spread1->maxRows(), 1);
        w.Spread1->setActiveRow(1);
        w.Command2_Click();
        EXPECT_EQ(app::G.Dlg_Kekka, -1);
        // The code comes back as text, with its leading zero kept.
        EXPECT_EQ(app::G.Dlg_Text[1], u"0600042"_s);
        EXPECT_EQ(app::G.Dlg_Text[2], u"北海道"_s);
        EXPECT_EQ(app::G.Dlg_Text[3], u"札幌市中央区大通西"_s);
        EXPECT_EQ(app::G.Dlg_Text[4], u"01"_s);
    }
    // By the beginning of the code.
    app::resetGlobals();
    // Set before construction, because the second picker fills its grid when it is built, as the
    // row count checked next shows.
    app::G.Dlg_Name = u"060"_s;
    F_Select_Yubin2 w;
    ASSERT_EQ(w.Spread1->maxRows(), 1);
    // Only the state after the second double-click, made with row 1 active, is checked.
    w.Spread1_DblClick(1, 1);
    w.Spread1->setActiveRow(1);
    w.Spread1_DblClick(1, 1);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(app::G.Dlg_Text[1], u"0600042"_s);
}

TEST_F(YubinNengoTest, AddressSearchMatchesPercentLiterally)
{
    exec(u"INSERT INTO \"M_郵便番号\" (\"yubin\", \"KEN\", \"JUSYO\", \"県CD\") VALUES "
         "('1000005', '東京都', '千代田区丸の内100%ビル', '13')"_s);
    F_Select_Yubin1 w;
    // A lone "%" finds only the row that contains that character, not every row as a LIKE wildcard
    // would.
    w.Jusyo1->setText(u"%"_s);
    w.Command3_Click();
    ASSERT_EQ(w.Spread1->maxRows(), 1);
    EXPECT_EQ(w.Spread1->text(0, 1), u"1000005"_s);

    // Without a prefix the second picker lists every postal row.
    app::G.Dlg_Name.clear();
    F_Select_Yubin2 all;
    // Nine rows: every postal row in the fixture plus the row inserted above.
    EXPECT_EQ(all.Spread1->maxRows(), 9);
}

TEST_F(YubinNengoTest, EraListsRunFromMeijiToThisYearWithBoundaryYearsInBothEras)
{
    // A clock fixed in 2027 makes the current era end at year 09.
    ui.clock = QDateTime(QDate(2027, 3, 1), QTime(9, 0));
    F_Select_Nengo w;
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 <年号の選択>"_s);
    // Opens on 昭和.
    ASSERT_EQ(w.Spread1->maxRows(), 64);
    EXPECT_EQ(w.Spread1->text(0, 1), u" 1926"_s);
    EXPECT_EQ(w.Spread1->text(1, 1), u"昭和 01 年"_s);

    // The boundary years 1989 and 2019 are the last row of one era and the first row of the next;
    // column 0 holds the year and column 1 the era label.
    const struct
    {
        int option;
        int rows;
        QString first, firstEra, last, lastEra;
    } eras[] = {
        {0, 11, u" 1901"_s, u"明治 34 年"_s, u" 1911"_s, u"明治 44 年"_s},
        {1, 14, u" 1912"_s, u"大正 01 年"_s, u" 1925"_s, u"大正 14 年"_s},
        {2, 64, u" 1926"_s, u"昭和 01 年"_s, u" 1989"_s, u"平成 01 年"_s},
        {3, 31, u" 1989"_s, u"平成 01 年"_s, u" 2019"_s, u"令和 01 年"_s},
        {4, 9, u" 2019"_s, u"令和 01 年"_s, u" 2027"_s, u"令和 09 年"_s},
    };

    for (const auto &e : eras) {
        SCOPED_TRACE(e.option);
        // Since the handler is called directly, the option is checked by hand first, as a click
        // would do.
        w.Option1[std::size_t(e.option)]->setChecked(true);
        w.Option1_Click(e.option);
        const Grid &g = *w.Spread1;
        ASSERT_EQ(g.maxRows(), e.rows);
        EXPECT_EQ(g.text(0, 1), e.first);
        EXPECT_EQ(g.text(1, 1), e.firstEra);
        EXPECT_EQ(g.text(0, e.rows), e.last);
        EXPECT_EQ(g.text(1, e.rows), e.lastEra);
    }

    // A double-click takes the row it lands on; the heading row takes nothing.
    w.Option1[3]->setChecked(true);
    w.Option1_Click(3);
    w.Spread1_DblClick(1, 0);
    // A double-click on the heading row leaves Kekka at 0 and writes no text.
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    w.Spread1_DblClick(1, 31);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(app::G.Dlg_Text[1], u" 2019"_s);
    EXPECT_EQ(app::G.Dlg_Text[2], u"令和 01 年"_s);
}

} // namespace

// The era options are one stop of the tab order, entered on the era listed.
TEST_F(YubinNengoTest, TabEntersTheEraOptionsOnTheSelectedEra)
{
    // Showing the window and activating it is needed for focus and Tab keys to reach it.
    F_Select_Nengo w;
    input::showActive(w);
    ASSERT_TRUE(w.Option1[2]->isChecked());
    input::checkOptionFrame({w.Option1.begin(), w.Option1.end()});
}
