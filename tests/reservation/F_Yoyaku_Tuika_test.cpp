/*
 * These tests cover adding rooms to an existing reception and the compact per-night room view. The
 * fixture makes reception 000500 current and gives it one night of room 101. Each test loads a
 * fresh form, fills the type, date and nights boxes, and clicks search. It then checks the room
 * grid, the mark buttons, the selected-room label, or the nights stored per reception. Refusals
 * are judged by the beep count, the message said and the box left with the focus.
 */
#include "EditFixture.h"
#include "UserInput.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reservation/F_Yoyaku_Edit.h"
#include "reservation/F_Yoyaku_Edit2.h"
#include "reservation/F_Yoyaku_Tuika.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Adding rooms to reception 000500 (held, room 101 on 2030/12/30), today being 2030/12/30.
struct FYoyakuTuikaTest : EditFixture
{
    void SetUp() override
    {
        EditFixture::SetUp();
        auto &g = app::G;
        // Old and current reception number are both 000500, so the rooms added and the nights
        // already held belong to the same reception.
        g.Old_Ukeban = g.Now_Ukeban = u"000500"_s;
        g.Kikan_Cin = u"2030/12/30"_s;
        Master::Heya_Row.Heya_Status = 1;
        // The room name set here is the name every added night carries, as the registration test's
        // stored rows show.
        Master::Heya_Row.Heya_Shimei = u"山田"_s;
        night(u"000500"_s, 101, u"2030/12/30"_s, u"山田"_s, 0);
    }

    // The type box is left through its LostFocus handler before the dates are typed. The date and
    // nights boxes are only set, never left, so only Command3_Click's own checks judge them.
    void search(F_Yoyaku_Tuika &w,
                const QString &type,
                const QString &yy,
                const QString &mm,
                const QString &dd,
                const QString &haku)
    {
        w.Keyin_Type->setText(type);
        w.Keyin_Type_LostFocus();
        w.YY->setText(yy);
        w.MM->setText(mm);
        w.DD->setText(dd);
        w.Haku->setText(haku);
        w.Command3_Click();
    }

    QString nights(const QString &uke)
    {
        // The nights come back as "date room name in-use", ordered by room then date and joined by
        // ", ", so one string comparison checks a whole reception.
        return value(
            u"SELECT group_concat(r, ', ') FROM (SELECT \"日付\" || ' ' || \"部屋CODE\" || ' ' "
            "|| \"氏名\" || ' ' || \"使用中\" AS r FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1' "
            "ORDER BY \"部屋CODE\", \"日付\")"_s.arg(uke));
    }
};

// A search is accepted from today up to a year ahead and for 1 to 99 nights. Outside that, or on a
// date that does not exist, it is refused with a beep.
TEST_F(FYoyakuTuikaTest, SearchTakesTodayToAYearAheadAndOneTo99Nights)
{
    const struct
    {
        const char *name;
        QString yy, mm, dd, haku;
        int rows;      // rooms listed, -1: refused
        QString focus; // the box refused
    } cases[] = {
        {"Today", u"30"_s, u"12"_s, u"30"_s, u"1"_s, 5, {}},
        {"Yesterday", u"30"_s, u"12"_s, u"29"_s, u"1"_s, -1, u"YY"_s},
        {"AYearAhead", u"31"_s, u"12"_s, u"30"_s, u"1"_s, 5, {}},
        {"OneDayMore", u"31"_s, u"12"_s, u"31"_s, u"1"_s, -1, u"YY"_s},
        {"YearTooFar", u"33"_s, u"01"_s, u"01"_s, u"1"_s, -1, u"YY"_s},
        {"ThirtyFirstOfApril", u"31"_s, u"04"_s, u"31"_s, u"1"_s, -1, u"YY"_s},
        {"MonthThirteen", u"31"_s, u"13"_s, u"01"_s, u"1"_s, -1, u"YY"_s},
        {"NoNights", u"30"_s, u"12"_s, u"30"_s, u"0"_s, -1, u"Haku"_s},
        {"NinetyNineNights", u"30"_s, u"12"_s, u"30"_s, u"99"_s, 5, {}},
        {"HundredNights", u"30"_s, u"12"_s, u"30"_s, u"100"_s, -1, u"Haku"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's record of beeps and messages lives across the loop, so each case clears it
        // first.
        ui.clearRecord();
        F_Yoyaku_Tuika w;
        w.Form_Load();
        search(w, u"1"_s, c.yy, c.mm, c.dd, c.haku);
        // Every refused case beeps exactly once; every accepted one stays silent.
        EXPECT_EQ(ui.beeps, c.rows < 0 ? 1 : 0);
        // A refused search lists nothing: std::max turns the -1 marker into 0 rows.
        EXPECT_EQ(w.Spread1->maxRows(), std::max(c.rows, 0));
        if (c.rows > 0) {
            // The grid has three fixed columns plus one per night, e.g. 99 nights gives 102
            // columns.
            EXPECT_EQ(w.Spread1->maxCols(), 3 + txt::valLong(c.haku));
        }
    }
}

TEST_F(FYoyakuTuikaTest, AnOccupiedRoomCannotBeMarked)
{
    night(u"000600"_s, 102, u"2030/12/31"_s, u"他"_s);
    F_Yoyaku_Tuika w;
    w.Form_Load();
    search(w, u"1"_s, u"30"_s, u"12"_s, u"30"_s, u"2"_s);
    ASSERT_EQ(w.Spread1->maxRows(), 5);
    // Column 4 heads the first searched night; column 5, row 2 is room 102 on 2030/12/31, drawn in
    // the occupied colour.
    EXPECT_EQ(w.Spread1->text(4, 0), u"30/12/30"_s);
    EXPECT_EQ(w.Spread1->backColor(5, 2), app::G.Hyoji_Color[1].Col2);
    // 101 carries this reservation's own night, 102 another's: neither can be marked.
    EXPECT_FALSE(w.Spread1->isButton(3, 1));
    EXPECT_FALSE(w.Spread1->isButton(3, 2));
    EXPECT_TRUE(w.Spread1->isButton(3, 3));
    // Auto-marking two rooms skips row 2 (room 102, taken) and marks the next free rows, 3 and 4,
    // then counts them in Label6.
    w.JidoKen->setText(u"2"_s);
    w.Command6_Click();
    EXPECT_EQ(w.Spread1->text(3, 2), u""_s);
    EXPECT_EQ(w.Spread1->text(3, 3), u"*"_s);
    EXPECT_EQ(w.Spread1->text(3, 4), u"*"_s);
    EXPECT_EQ(w.Spread1->text(3, 5), u""_s);
    EXPECT_EQ(w.Label6->text(), u" 2室を選択中"_s);
    // A second click on a marked button unmarks it, so the count drops from 2 to 1.
    w.Spread1_ButtonClicked(3, 3);
    EXPECT_EQ(w.Label6->text(), u" 1室を選択中"_s);
    w.Spread1_ButtonClicked(3, 2); // no button there
    // Marking all takes every row that has a button, rows 3 to 5, giving 3 rooms; Command4 then
    // clears every mark and empties the label.
    w.Command5_Click();
    EXPECT_EQ(w.Label6->text(), u" 3室を選択中"_s);
    w.Command4_Click();
    EXPECT_EQ(w.Label6->text(), u""_s);
}

TEST_F(FYoyakuTuikaTest, RegisterAddsTheSearchedPeriodAndLeavesOutARoomTakenMeanwhile)
{
    // With every night deleted, rooms 101 to 103 are all free for both searched nights.
    exec(u"DELETE FROM \"T_部屋予約\""_s);
    F_Yoyaku_Tuika w;
    w.Form_Load();
    search(w, u"1"_s, u"30"_s, u"12"_s, u"30"_s, u"2"_s);
    w.JidoKen->setText(u"3"_s);
    w.Command6_Click(); // 101, 102, 103
    // The year box changed after the search: the grid still stands for 2030/12/30.
    w.YY->setText(u"31"_s);
    w.YY_LostFocus();
    ASSERT_EQ(w.Spread1->maxRows(), 5);
    night(u"000600"_s, 102, u"2030/12/31"_s, u"他"_s, 5); // another terminal, meanwhile
    // Registration rechecks each marked room night by night. Room 102 now has another booking on
    // 2030/12/31, so it is named in the message and stored for neither night. Rooms 101 and 103
    // are still added for 2030/12/30 and 12/31.
    w.Command2_Click();
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(ui.last().text,
              u"次の部屋は他の予約が入ったため追加できませんでした。\n竹の間 (102)"_s);
    EXPECT_EQ(nights(u"000500"_s),
              u"2030/12/30 101 山田 1, 2030/12/31 101 山田 1, 2030/12/30 103 山田 1, "
              "2030/12/31 103 山田 1"_s);
    EXPECT_EQ(nights(u"000600"_s), u"2030/12/31 102 他 1"_s);
}

TEST_F(FYoyakuTuikaTest, EmptyBoxesTakeTheStaysFirstNight)
{
    F_Yoyaku_Tuika w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), u"Kelvane2<予約の追加>"_s);
    EXPECT_EQ(w.JidoKen->text(), u"1"_s);
    // Searching before the day box was visited beeps and fills the year from the stay's first
    // night.
    w.Command3_Click(); // the day box never visited
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(w.YY->text(), u"30"_s);
    // Leaving the empty month, day and nights boxes fills them from the same night and with one
    // night.
    w.MM_LostFocus();
    w.DD_LostFocus();
    w.Haku_LostFocus();
    EXPECT_EQ(w.MM->text(), u"12"_s);
    EXPECT_EQ(w.DD->text(), u"30"_s);
    EXPECT_EQ(w.Haku->text(), u"1"_s);
    // Option 0 searches without a room type, so every room of the house is listed instead of type
    // 1's five.
    w.Option1[0]->setChecked(true);
    w.Option1_Click(0);
    w.Command3_Click();
    EXPECT_EQ(w.Spread1->maxRows(), 20); // every room of the house
}

// ---- the compact view -------------------------------------------------------------------------

TEST_F(FYoyakuTuikaTest, CompactViewListsTheRoomsUnderTheNightsDates)
{
    night(u"000500"_s, 103, u"2030/12/31"_s, u"山田"_s, 0);
    night(u"000500"_s, 101, u"2030/12/31"_s, u"山田"_s, 0);
    F_Yoyaku_Edit2 w;
    // The view gets the first date, the check-out date and the nights, and lists one row per room
    // of the reception (101 and 103) with one column per night.
    w.Form_Load(u"30/12/30 月"_s, u"31/01/01 水"_s, u"2"_s);
    EXPECT_EQ(w.Lbl_Haku->text(), u"2"_s);
    ASSERT_EQ(w.Spread1->maxRows(), 2);
    EXPECT_EQ(w.Spread1->text(0, 1), u"101"_s);
    EXPECT_EQ(w.Spread1->text(1, 2), u"梅"_s);
    EXPECT_EQ(w.Spread1->maxCols(), 3);
    EXPECT_EQ(w.Spread1->text(2, 0), u"12/30"_s);
    EXPECT_EQ(w.Spread1->text(3, 0), u"12/31"_s);
    // Room 103's 2030/12/31 cell, a night of the reception, is locked.
    EXPECT_TRUE(w.Spread1->isLocked(3, 2));
    w.Command2_Click(0);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
}

} // namespace

// The two search options are one stop of the tab order, entered on the option selected.
TEST_F(FYoyakuTuikaTest, TabEntersTheTypeOptionsOnTheSelectedOption)
{
    F_Yoyaku_Tuika w;
    w.Form_Load();
    input::showActive(w);
    // Option 1, search by type, is the one selected at load.
    ASSERT_TRUE(w.Option1[1]->isChecked());
    input::checkOptionFrame({w.Option1.begin(), w.Option1.end()});
}

// The vacancy search says what it takes when it refuses, once per refusal, the cursor in the box
// to put right: its nights box on leaving it (without the beep it never had), the search after
// its beep. Each box is typed into and left by Enter; the last one is left by a click on the
// search, when the case searches.
TEST_F(FYoyakuTuikaTest, ARefusedSearchSaysWhatItTakes)
{
    using Box = QLineEdit *F_Yoyaku_Tuika::*;

    // Each case names boxes as member pointers, since no window exists yet; the loop binds them to
    // the fresh window.
    const struct
    {
        const char *name;
        std::vector<std::pair<Box, QString>> typed;
        bool search;
        QString said;
        int beeps;
        Box cursor;
    } cases[] = {
        {"LettersForNights",
         {{&F_Yoyaku_Tuika::Haku, u"1x"_s}},
         false,
         u"泊数は数字で入力して下さい。"_s,
         0,
         &F_Yoyaku_Tuika::Haku},
        {"NoDayYet", {}, true, u"日付を入力して下さい。"_s, 1, &F_Yoyaku_Tuika::YY},
        {"NoType",
         {{&F_Yoyaku_Tuika::YY, u"30"_s},
          {&F_Yoyaku_Tuika::MM, u"12"_s},
          {&F_Yoyaku_Tuika::DD, u"30"_s},
          {&F_Yoyaku_Tuika::Haku, u"1"_s}},
         true,
         u"部屋タイプコードを入力して下さい。"_s,
         1,
         &F_Yoyaku_Tuika::Keyin_Type},
        {"NoNights",
         {{&F_Yoyaku_Tuika::Keyin_Type, u"1"_s},
          {&F_Yoyaku_Tuika::YY, u"30"_s},
          {&F_Yoyaku_Tuika::MM, u"12"_s},
          {&F_Yoyaku_Tuika::DD, u"30"_s},
          {&F_Yoyaku_Tuika::Haku, u"0"_s}},
         true,
         u"泊数は1～99で入力して下さい。"_s,
         1,
         &F_Yoyaku_Tuika::Haku},
        {"Yesterday",
         {{&F_Yoyaku_Tuika::Keyin_Type, u"1"_s},
          {&F_Yoyaku_Tuika::YY, u"30"_s},
          {&F_Yoyaku_Tuika::MM, u"12"_s},
          {&F_Yoyaku_Tuika::DD, u"29"_s},
          {&F_Yoyaku_Tuika::Haku, u"1"_s}},
         true,
         u"日付は今日から365日後までの日を入力して下さい。"_s,
         1,
         &F_Yoyaku_Tuika::YY},
        {"ThirtyFirstOfApril",
         {{&F_Yoyaku_Tuika::Keyin_Type, u"1"_s},
          {&F_Yoyaku_Tuika::YY, u"31"_s},
          {&F_Yoyaku_Tuika::MM, u"04"_s},
          {&F_Yoyaku_Tuika::DD, u"31"_s},
          {&F_Yoyaku_Tuika::Haku, u"1"_s}},
         true,
         u"日付を正しく入力して下さい。"_s,
         1,
         &F_Yoyaku_Tuika::YY},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        F_Yoyaku_Tuika w;
        w.Form_Load();
        input::showActive(w);
        std::vector<std::pair<QLineEdit *, QString>> typed;
        for (const auto &[box, text] : c.typed)
            typed.emplace_back(w.*box, text);
        // Typing alone says nothing.
        input::typeAndEnd(typed,
                          c.search ? input::Ending::Click : input::Ending::Enter,
                          w.Command3,
                          [&] { EXPECT_TRUE(ui.shown.empty()); });
        // Each refusal says exactly one message.
        EXPECT_EQ(ui.texts(), QStringList{c.said});
        EXPECT_EQ(ui.beeps, c.beeps);
        // The focus is left in the box that has to be put right.
        EXPECT_EQ(QApplication::focusWidget(), w.*c.cursor);
        // No refused search fills the grid.
        EXPECT_EQ(w.Spread1->maxRows(), 0);
        w.close();
    }
}
