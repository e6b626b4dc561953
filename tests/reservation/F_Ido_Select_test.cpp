/*
 * Tests the bulk-move room chooser, both on its own and as the chart's "move every night from this
 * day on" command opens it. The fixture seeds a three-night stay of reception 000123 in room 101
 * and sets the globals the window reads when it loads: the room being left, the first night and
 * the number of nights. Each test calls Form_Load first. Command3_Click fills the grid with
 * candidate rooms, and Command2_Click tries the active row. The outcome comes back through app::G:
 * Dlg_Kekka is -1 when a room is chosen and 0 otherwise, and Dlg_Text carries the room's code and
 * abbreviation.
 */
#include "EditFixture.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "chart/ChartFixture.h"
#include "chart/Hyoji.h"
#include "platform/ui/Grid.h"
#include "reservation/F_Ido_Select.h"
#include "reservation/Windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// On a terminal of own facility code 0 and of code 1 (its rooms kept under the facility's
// index 0).
struct FIdoSelectTest : EditFixture, ::testing::WithParamInterface<int>
{
    // Moving 000123 out of room 101 for three nights from 2030/12/30.
    void SetUp() override
    {
        // The base SetUp resets the globals and opens the connections, so the facility code must
        // be set after it, or the reset would undo it.
        EditFixture::SetUp();
        ChartFixture::ownFacility(GetParam());
        auto &g = app::G;
        // These three values are read by Form_Load, so they must be set before any window is
        // built.
        g.Waku_Heya = 101;
        g.Waku_Hiduke = u"2030/12/30"_s;
        g.Ido_Haku = 3;
        for (const QString &d : {u"2030/12/30"_s, u"2030/12/31"_s, u"2031/01/01"_s})
            night(u"000123"_s, 101, d, u"山田"_s);
    }

    // The grid row of room `code`, 0 when it is not listed.
    static int rowOf(const F_Ido_Select &w, const QString &code)
    {
        // Row 0 of the grid holds headers, so room rows start at 1, and column 0 holds the room
        // code.
        for (int r = 1; r <= w.Spread1->maxRows(); ++r)
            if (w.Spread1->text(0, r) == code)
                return r;
        return 0;
    }

    static void choose(F_Ido_Select &w, const QString &code)
    {
        const int row = rowOf(w, code);
        // A failing ASSERT returns only from this helper, so the test goes on without clicking
        // Command2.
        ASSERT_GT(row, 0) << code.toStdString();
        w.Spread1->setActiveRow(row);
        w.Command2_Click();
    }
};

INSTANTIATE_TEST_SUITE_P(OwnFacilityCode, FIdoSelectTest, ::testing::Values(0, 1), ownFacilityName);

TEST_P(FIdoSelectTest, OpensOnTheRoomLeftWithItsTypeAndTheMovedNights)
{
    F_Ido_Select w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 <一括移動>"_s);
    EXPECT_EQ(w.Label5->text(), u"松"_s);
    EXPECT_EQ(w.Label6->text(), u"松の間"_s);
    // The date label and the grid's column headers come from Waku_Hiduke. With Ido_Haku 3, the
    // grid has one abbreviation column plus one column per night, 12/30 to 01/01.
    EXPECT_EQ(w.Label1->text(), u"30年12月30日 (月)"_s);
    EXPECT_EQ(w.Label3->text(), u"3"_s);
    EXPECT_EQ(w.Keyin_Type->text(), u"01"_s);
    EXPECT_EQ(w.Lbl_Type->text(), u"和室10畳"_s);
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_EQ(w.Spread1->maxCols(), 4);
    EXPECT_EQ(w.Spread1->text(1, 0), u"略称"_s);
    EXPECT_EQ(w.Spread1->text(2, 0), u"12/30"_s);
    EXPECT_EQ(w.Spread1->text(4, 0), u"01/01"_s);
}

TEST_P(FIdoSelectTest, OnlyARoomFreeOnEveryNightIsChosen)
{
    // Room 102 is booked without a guest name on the second night; 103 by a named guest on the
    // third; 104 and 105 are free.
    night(u"000200"_s, 102, u"2030/12/31"_s, QString());
    night(u"000201"_s, 103, u"2031/01/01"_s, u"佐藤"_s);
    F_Ido_Select w;
    w.Form_Load();
    // Booked by another terminal after the window opened: the search still sees it.
    night(u"000202"_s, 104, u"2030/12/30"_s, u"中村"_s);
    w.Command3_Click();

    ASSERT_EQ(w.Spread1->maxRows(), 5);
    EXPECT_EQ(w.Spread1->text(0, 1), u"101"_s);
    EXPECT_EQ(w.Spread1->text(2, 1), u"山田"_s);
    EXPECT_EQ(w.Spread1->text(3, rowOf(w, u"102"_s)), u"000200"_s); // shown by its number
    EXPECT_EQ(w.Spread1->text(4, rowOf(w, u"103"_s)), u"佐藤"_s);
    EXPECT_EQ(w.Spread1->text(2, rowOf(w, u"104"_s)), u"中村"_s);

    auto &g = app::G;
    for (const QString &taken : {u"101"_s, u"102"_s, u"103"_s, u"104"_s}) {
        SCOPED_TRACE(taken.toStdString());
        // The record is cleared for each room, so exactly one beep per refused room is counted.
        ui.clearRecord();
        choose(w, taken);
        EXPECT_EQ(ui.beeps, 1);
        EXPECT_EQ(g.Dlg_Kekka, 0);
    }
    choose(w, u"105"_s);
    // Dlg_Text[1] receives the room code and Dlg_Text[2] its abbreviation, the same text Label5
    // shows for 101.
    EXPECT_EQ(g.Dlg_Kekka, -1);
    EXPECT_EQ(g.Dlg_Text[1], u"105"_s);
    EXPECT_EQ(g.Dlg_Text[2], u"菊"_s);
}

TEST_P(FIdoSelectTest, NoNightsAcceptsAnyCandidateAndNoRowChoosesNothing)
{
    // With zero nights, no night column is drawn and there is no night a room could be taken on,
    // so even room 101 itself is accepted.
    app::G.Ido_Haku = 0;
    F_Ido_Select w;
    w.Form_Load();
    EXPECT_EQ(w.Spread1->maxCols(), 1);
    // No row has been made active yet, so nothing is chosen and Dlg_Kekka stays 0.
    w.Command2_Click(); // no row yet
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    w.Command3_Click();
    choose(w, u"101"_s);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(app::G.Dlg_Text[1], u"101"_s);
}

TEST_P(FIdoSelectTest, TypeBoxLooksUpWhatIsTypedAndDefaultsOnlyWhenEmpty)
{
    F_Ido_Select w;
    w.Form_Load();

    const struct
    {
        QString typed;
        QString box;
        QString name;
    } steps[] = {
        {u""_s, u"01"_s, u"和室10畳"_s},
        {u"3"_s, u"03"_s, u"洋室ツイン"_s},
        {u"99"_s, u""_s, u""_s},              // no such type: box and name emptied
        {u"4"_s, u"04"_s, u"特別室露天付"_s}, // looked up as typed, not replaced by "01"
        {u"x"_s, u""_s, u""_s},
    };

    // The steps run in order on one window, each starting from the box the previous step left.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.typed.toStdString());
        w.Keyin_Type->setText(s.typed);
        w.Keyin_Type_LostFocus();
        EXPECT_EQ(w.Keyin_Type->text(), s.box);
        EXPECT_EQ(w.Lbl_Type->text(), s.name);
    }
    // The search lists the type in the box; the focus coming back empties the list.
    w.Keyin_Type->setText(u"2"_s);
    w.Keyin_Type_LostFocus();
    w.Command3_Click();
    EXPECT_EQ(w.Spread1->maxRows(), 5);
    EXPECT_EQ(w.Spread1->text(0, 1), u"201"_s);
    // Getting focus back clears the list, so a list found for the old type cannot be chosen after
    // the type changes.
    w.Keyin_Type_GotFocus();
    EXPECT_EQ(w.Spread1->maxRows(), 0);
}

TEST_P(FIdoSelectTest, TypePickerSetsTheBoxAndEmptiesTheList)
{
    // The registered opener answers as the type picker would: chosen (-1), code 3 and that type's
    // name.
    app::registerWindow(win::F_Select_Type, [](QWidget *) {
        app::G.Dlg_Kekka = -1;
        app::G.Dlg_Code = 3;
        app::G.Dlg_Name = u"洋室ツイン"_s;
    });
    F_Ido_Select w;
    w.Form_Load();
    w.Command3_Click();
    ASSERT_GT(w.Spread1->maxRows(), 0);
    w.Cmd_Type_Click();
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_EQ(w.Keyin_Type->text(), u"03"_s);
    EXPECT_EQ(w.Lbl_Type->text(), u"洋室ツイン"_s);
    w.Command3_Click();
    // The search after the pick lists six rooms of type 03.
    EXPECT_EQ(w.Spread1->maxRows(), 6);
}

TEST_P(FIdoSelectTest, CloseReturnsNothing)
{
    auto &g = app::G;
    g.Dlg_Text[1] = u"keep"_s;
    // onModal runs in place of the dialog's own loop. Row 5 is made active, but Command1 closes
    // the dialog, so nothing is handed back and Dlg_Text[1] keeps its earlier value.
    ui.onModal = [](QDialog &d) {
        auto &w = dynamic_cast<F_Ido_Select &>(d);
        w.Command3_Click();
        w.Spread1->setActiveRow(5);
        w.Command1_Click();
        return int(QDialog::Rejected);
    };
    reservation::registerWindows();
    EXPECT_TRUE(app::openWindow(win::F_Ido_Select, nullptr));
    EXPECT_EQ(g.Dlg_Kekka, 0);
    EXPECT_EQ(g.Dlg_Text[1], u"keep"_s);
}

} // namespace

// ---- through the chart's bulk move --------------------------------------------------------------

namespace {

struct IdoSelectChartTest : ChartFixture
{
};

TEST_F(IdoSelectChartTest, ChartMovesTheStayIntoTheChosenFreeRoom)
{
    for (const QString &d : {u"2030/12/30"_s, u"2030/12/31"_s})
        exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"種別\", "
             u"\"削除\", "
             "\"受付番号\", \"ステータス\", \"使用中\", \"氏名\") "
             "VALUES (0, 101, '%1', 0, 0, '000123', 1, 0, '山田')"_s.arg(d));
    // A header row for the stay (check-in 12/30, two nights) is added alongside its two room
    // nights.
    exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"ステータス\", \"使用中\", "
         "\"チェックイン\", \"泊数\") VALUES (0, '000123', 1, 0, '2030/12/30', 2)"_s);
    // Room 102 carries a booking without a name on the second night.
    exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"種別\", \"削除\", "
         "\"受付番号\", \"ステータス\", \"使用中\") "
         "VALUES (0, 102, '2030/12/31', 0, 0, '000124', 1, 0)"_s);
    reservation::registerWindows();
    app::G.Hyoji_Hiduke = u"2030/12/30"_s;
    w = std::make_unique<F_Main>();
    w->Tab_Page.fill(1);
    {
        // The blocker stops the tab switch from running its change handler, so Hyoji_Main draws
        // the chart once with this page and date.
        const QSignalBlocker block(w->SSTab1);
        w->SSTab1->setCurrentIndex(3);
        Hyoji::Hyoji_Main(*w);
    }
    int beepsInChooser = -1;
    ui.onModal = [&](QDialog &d) {
        auto &c = dynamic_cast<F_Ido_Select &>(d);
        c.Command3_Click();
        // Rows follow room order here, so row 2 is room 102, which has a booking on the stay's
        // second night and is refused with a beep.
        c.Spread1->setActiveRow(2); // 102: taken on the second night
        c.Command2_Click();
        c.Spread1->setActiveRow(3); // 103
        c.Command2_Click();
        beepsInChooser = ui.beeps;
        return int(QDialog::Accepted);
    };
    // This menu entry moves every night of the stay from the clicked day on.
    ui.popupChoice = u"この日以降を全泊移動"_s;
    w->Select_Waku4(0, 2, 0);

    // Only the refusal of 102 beeps; choosing 103 does not.
    EXPECT_EQ(beepsInChooser, 1);
    EXPECT_EQ(
        value(u"SELECT group_concat(\"日付\" || ' ' || \"部屋CODE\", ', ') FROM (SELECT * FROM "
              "\"T_部屋予約\" WHERE \"受付番号\" = '000123' ORDER BY \"日付\")"_s),
        u"2030/12/30 103, 2030/12/31 103"_s);
}

} // namespace
