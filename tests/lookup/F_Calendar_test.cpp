/*
 * Exercises the date picker F_Calendar, which reads a date text from app::G.Dlg_Text[1] and shows
 * it on its calendar. Only on acceptance does it write the chosen day back as yyyy/MM/dd and set
 * Dlg_Kekka to -1. Every other way of closing sets Dlg_Kekka to 0 and leaves the text untouched.
 * Modal runs through pick or the window registry are played by the callbacks the tests assign to
 * onModal. Keyboard tests type straight into the calendar's focused day view.
 */
#include "ScriptedUi.h"
#include "UserInput.h"
#include "app/Globals.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "lookup/F_Calendar.h"
#include "lookup/Windows.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct FCalendarTest : ::testing::Test
{
    ScriptedUi ui;

    // Dlg_Text and Dlg_Kekka outlive any one window, so they are reset on both sides of each test.
    void SetUp() override { app::resetGlobals(); }

    void TearDown() override { app::resetGlobals(); }
};

} // namespace

TEST_F(FCalendarTest, OkHandsBackTheChosenDateAsStoredText)
{
    // Text that is empty or names no day, such as 29 February 2023, shows 2026/12/12, the day
    // these cases treat as today. Loose or two-digit-year text is widened to yyyy/MM/dd, so
    // 24/12/31 becomes 2024/12/31.
    const struct
    {
        const char *name;
        QString given;
        QDate shown;
        std::optional<QDate> picked; // nullopt: OK without a change
        QString returned;
    } cases[] = {
        {"LeapDayUnchanged", u"2024/02/29"_s, QDate(2024, 2, 29), {}, u"2024/02/29"_s},
        {"OtherDayPicked", u"2024/02/29"_s, QDate(2024, 2, 29), QDate(2024, 3, 1), u"2024/03/01"_s},
        {"LooseTextWidened", u"2024/3/5"_s, QDate(2024, 3, 5), {}, u"2024/03/05"_s},
        {"ShortYearIs20yy", u"24/12/31"_s, QDate(2024, 12, 31), {}, u"2024/12/31"_s},
        {"EmptyShowsToday", u""_s, QDate(2026, 12, 12), {}, u"2026/12/12"_s},
        {"NoSuchDayShowsToday", u"2023/02/29"_s, QDate(2026, 12, 12), {}, u"2026/12/12"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Dlg_Kekka is cleared first, so the check after construction proves that loading sets no
        // result.
        app::G.Dlg_Kekka = 0;
        app::G.Dlg_Text[1] = c.given;
        F_Calendar w;
        EXPECT_EQ(w.windowTitle(), u"Kelvane2"_s);
        EXPECT_EQ(w.Calendar1->firstDayOfWeek(), Qt::Sunday);
        EXPECT_EQ(w.Calendar1->selectedDate(), c.shown);
        EXPECT_EQ(w.Calendar1->yearShown(), c.shown.year());
        EXPECT_EQ(w.Calendar1->monthShown(), c.shown.month());
        EXPECT_EQ(app::G.Dlg_Kekka, 0) << "loading sets no result";
        if (c.picked)
            w.Calendar1->setSelectedDate(*c.picked);
        // OK accepts and writes the selected day; an unchanged selection still counts as a choice.
        w.OKButton->click();
        EXPECT_EQ(app::G.Dlg_Text[1], c.returned);
        EXPECT_EQ(app::G.Dlg_Kekka, -1);
        EXPECT_EQ(w.result(), int(QDialog::Accepted));
    }
}

TEST_F(FCalendarTest, EveryOtherCloseLeavesZeroAndTheCallersDate)
{
    const struct
    {
        const char *name;
        std::function<void(F_Calendar &)> close;
    } ways[] = {
        {"CancelButton",
         [](F_Calendar &w) {
             w.CancelButton->click();
         }},
        {"EscOnTheCalendar",
         [](F_Calendar &w) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(w.Calendar1, &esc);
         }},
        {"TitleBarOrAltF4",
         [](F_Calendar &w) {
             w.close();
         }},
    };

    // Cancel, Esc reaching the calendar, and a plain close must all reject the dialog.
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        app::G.Dlg_Text[1] = u"2024/02/29"_s;
        app::G.Dlg_Kekka = -1; // left by an earlier dialog that was accepted
        F_Calendar w;
        // The dialog is shown so isVisible can prove each way hides it, and the changed selection
        // must not reach the text.
        w.show();
        w.Calendar1->setSelectedDate(QDate(2024, 3, 10));
        way.close(w);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), int(QDialog::Rejected));
        // Even a leftover -1 is replaced by 0, so the caller learns about this close alone.
        EXPECT_EQ(app::G.Dlg_Kekka, 0);
        EXPECT_EQ(app::G.Dlg_Text[1], u"2024/02/29"_s);
    }
}

TEST_F(FCalendarTest, PickRunsTheProtocolForTheCaller)
{
    app::G.Dlg_Text[1] = u"2024/12/31"_s;
    // Moves the shown 2024/12/31 one day on, across the year end, and accepts through the OK
    // handler.
    ui.onModal = [](QDialog &d) {
        auto &w = dynamic_cast<F_Calendar &>(d);
        w.Calendar1->setSelectedDate(w.Calendar1->selectedDate().addDays(1));
        w.OKButton_Click();
        return w.result();
    };
    EXPECT_TRUE(F_Calendar::pick(nullptr));
    EXPECT_EQ(app::G.Dlg_Text[1], u"2025/01/01"_s);

    // The second use, ended without the OK button, speaks for itself even after an accepted one.
    ui.onModal = [](QDialog &d) {
        dynamic_cast<F_Calendar &>(d).Calendar1->setSelectedDate(QDate(2030, 1, 1));
        return int(QDialog::Rejected);
    };
    // A rejected run returns false, zeroes Dlg_Kekka and keeps 2025/01/01 although the calendar
    // was set to 2030.
    EXPECT_FALSE(F_Calendar::pick(nullptr));
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(app::G.Dlg_Text[1], u"2025/01/01"_s);

    // Opening by window name takes the same modal path, so two runs by pick and one by name make
    // three.
    lookup::registerWindows();
    EXPECT_TRUE(app::openWindow(win::F_Calendar, nullptr));
    EXPECT_EQ(ui.modalsOpened, 3);
}

TEST_F(FCalendarTest, SitsHalfWayDownTheMainWindowsHeightInTheScreensMiddle)
{
    QWidget main;
    main.setGeometry(30, 40, 500, 520);
    // The caller's own place plays no part: the picker's position comes from the main window above
    // it.
    QDialog caller(&main); // a window opened from the main window opens the picker
    caller.setGeometry(300, 300, 200, 100);
    F_Calendar w(&caller);
    const QRect screen = ui.screen;
    w.show(); // placed as it opens, and again once its frame is known
    QCoreApplication::processEvents();
    const QSize own = w.frameGeometry().size();
    // The main window's height with its frame.
    const int mainHeight = main.frameGeometry().height();
    // The frame's top sits at the screen top plus half the height difference, so a 560-high main
    // frame and a 300-high picker put it 130 below; horizontally it is centred on the screen.
    EXPECT_EQ(w.frameGeometry().top(), screen.top() + (mainHeight - own.height()) / 2);
    EXPECT_EQ(w.frameGeometry().left(), screen.left() + (screen.width() - own.width()) / 2);
}

// From the keyboard alone: the arrows move the day, Enter takes it as "OK" does.
TEST_F(FCalendarTest, EnterOnTheDaysAcceptsTheChosenDay)
{
    app::G.Dlg_Text[1] = u"2024/02/28"_s;
    F_Calendar w;
    input::showActive(w);
    QWidget *days = QApplication::focusWidget();
    ASSERT_NE(days, nullptr);
    ASSERT_TRUE(w.Calendar1->isAncestorOf(days));
    // Right moves from 2024/02/28 to the leap day 2024/02/29, and Return then accepts as OK does.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    input::settle();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(app::G.Dlg_Text[1], u"2024/02/29"_s);
}

// A date typed on the days and Enter pressed at once, with no pause for the calendar's own
// editor: the typed date is the one taken.
TEST_F(FCalendarTest, TypedDateThenEnterAtOnceIsTaken)
{
    // Digits are typed as yyyyMMdd or yyMMdd, and a short year reads as 20yy, so 270105 is
    // 2027/01/05.
    const struct
    {
        const char *name;
        QString given;
        const char *typed;
        QString returned;
    } cases[] = {
        {"OtherYear", u"2026/12/12"_s, "20261220", u"2026/12/20"_s},
        {"AcrossYears", u"2024/02/28"_s, "20300105", u"2030/01/05"_s},
        {"LeapDay", u"2026/12/12"_s, "20240229", u"2024/02/29"_s},
        {"ShortYear", u"2026/12/12"_s, "270105", u"2027/01/05"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        app::G.Dlg_Text[1] = c.given;
        app::G.Dlg_Kekka = 0;
        F_Calendar w;
        input::showActive(w);
        QWidget *days = QApplication::focusWidget();
        ASSERT_NE(days, nullptr);
        ASSERT_TRUE(w.Calendar1->isAncestorOf(days));
        // The digits and Return go back to back, and events are settled only after Return.
        QTest::keyClicks(days, QString::fromLatin1(c.typed));
        QTest::keyClick(days, Qt::Key_Return);
        input::settle();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(app::G.Dlg_Kekka, -1);
        EXPECT_EQ(app::G.Dlg_Text[1], c.returned);
    }
}

// Digits that make no day are refused with a beep and the picker stays open; Backspace puts them
// right, and Esc drops them before it closes the picker.
TEST_F(FCalendarTest, TypedTextThatIsNoDayIsRefused)
{
    app::G.Dlg_Text[1] = u"2026/12/12"_s;
    app::G.Dlg_Kekka = 0;
    F_Calendar w;
    input::showActive(w);
    QWidget *days = QApplication::focusWidget();
    ASSERT_NE(days, nullptr);
    // Month 13, day 32 makes no day, so Return beeps once and the picker stays open with no
    // result.
    QTest::keyClicks(days, u"20261332"_s);
    QTest::keyClick(days, Qt::Key_Return);
    input::settle();
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    // Four Backspaces drop 1332, and 1231 then completes 20261231.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(days, Qt::Key_Backspace);
    QTest::keyClicks(days, u"1231"_s);
    QTest::keyClick(days, Qt::Key_Escape); // drops the digits, the picker stays
    input::settle();
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(days, Qt::Key_Return); // the selected day, untouched by the typing
    input::settle();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    // Esc dropped the typed digits, so the selected 2026/12/12 is returned.
    EXPECT_EQ(app::G.Dlg_Text[1], u"2026/12/12"_s);
}
