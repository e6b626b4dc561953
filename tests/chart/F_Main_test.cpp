/*
 * Drives the main board window F_Main against the sample inn, with a scripted UI whose clock the
 * fixture fixes and whose modals, messages and popups the tests answer and read back. Each test
 * builds a window through loaded(), which constructs F_Main and runs Form_Load. It then clicks
 * date or page buttons, switches tabs, ticks the timer or sends mouse presses, and checks globals,
 * labels, board boxes and database rows. The helpers night() and memo() write rows straight into
 * T_部屋予約 and T_メモ, before the load or after it, so tests can see whether a redraw picks them up.
 */
#include "ChartFixture.h"
#include "UserInput.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/PCDef.h"
#include "app/Paths.h"
#include "chart/ChartBox.h"
#include "chart/F_Main.h"
#include "chart/Hyoji.h"
#include "chart/Kusitu.h"
#include "data/ChartCache.h"
#include "lookup/F_Calendar.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IntervalTimer.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The sample inn on a chart date (2030/12/30, a Monday) far from the sample's own bookings.
struct FMainTest : ChartFixture
{
    void SetUp() override { ChartFixture::SetUp(); }

    // A room-night row; `pc`/`fac` name the terminal holding it ("NULL" for none).
    void night(const QString &uke,
               int room,
               const QString &day,
               int inUse = 0,
               const QString &pc = u"NULL"_s,
               const QString &fac = u"NULL"_s)
    {
        // Values are pasted into the SQL text, so pc and fac default to the literal NULL. Every
        // row is status 1, the first of a one-night stay under facility 0, with guest 客.
        exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\", "
             "\"ステータス\", \"使用中\", \"使用中の端末CODE\", \"使用中の施設CODE\", \"氏名\", "
             "\"何泊目\", \"全体泊数\") VALUES (0, %1, '%2', '%3', 1, %4, %5, %6, '客', 1, 1)"_s
                 .arg(room)
                 .arg(day, uke)
                 .arg(inUse)
                 .arg(pc, fac));
    }

    void memo(const QString &text, const QString &day, int colour = 0)
    {
        // Each memo is by staff 山田 with 連日 0 and the given colour number.
        exec(u"INSERT INTO \"T_メモ\" (\"メモ\", \"担当\", \"日付\", \"色\", \"連日\") "
             "VALUES ('%1', '山田', '%2', %3, 0)"_s.arg(text, day)
                 .arg(colour));
    }

    std::unique_ptr<F_Main> loaded()
    {
        // Construction alone does not load: Form_Load performs the first load and draw that the
        // tests inspect.
        auto w = std::make_unique<F_Main>();
        w->Form_Load();
        return w;
    }

    // The label's Window role is the background colour the board sets; WindowText below is its
    // text colour.
    static QColor labelBack(const QLabel *l) { return l->palette().color(QPalette::Window); }

    static QColor labelText(const QLabel *l) { return l->palette().color(QPalette::WindowText); }
};

void press(QWidget *target, Qt::MouseButton button)
{
    // A single press at (3, 3) is sent straight to the widget, with no release, so handlers that
    // act on mouse-down run on their own.
    const QPointF at(3, 3);
    QMouseEvent e(
        QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

} // namespace

TEST_F(FMainTest, LoadShowsTodayOnTheSavedTabWithEveryPageOne)
{
    // tab.txt holds the saved tab number. CRLF and LF endings both read, and a number with no such
    // tab falls back to tab 0.
    const struct
    {
        const char *name;
        std::optional<QByteArray> tabTxt; // nullopt: no file
        int tab;
    } cases[] = {
        {"NoFile", std::nullopt, 0},
        {"Weekly", QByteArray("3\r\n"), 3},
        {"Memos", QByteArray("5\n"), 5},
        {"NoSuchTab", QByteArray("9\r\n"), 0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A file left by the previous case is removed so that the NoFile case really has none.
        QFile::remove(Paths::currentPath(u"tab.txt"_s));
        if (c.tabTxt) {
            QFile f(Paths::currentPath(u"tab.txt"_s));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.tabTxt);
        }
        // Stale values let the checks below prove that the load resets the chart date to today and
        // the month chart to 2000/01.
        app::G.Hyoji_Hiduke = u"2000/01/01"_s;
        Hyoji::Kusitu_Month = u"2030/11"_s;
        const auto w = loaded();
        EXPECT_EQ(w->windowTitle(), u"Kelvane2"_s);
        EXPECT_EQ(w->LblSisetu->text(), u"湯の宿 山海荘"_s);
        EXPECT_TRUE(w->LblSisetu->isHidden());
        EXPECT_EQ(w->SSTab1->currentIndex(), c.tab);
        // Every tab's page is reset to 1 on load, not only the restored tab's.
        for (int t = 0; t <= 6; ++t)
            EXPECT_EQ(w->Tab_Page[std::size_t(t)], 1);
        EXPECT_EQ(app::G.Hyoji_Hiduke, u"2030/12/30"_s);
        EXPECT_EQ(w->L_Dymd->text(), u"30/12/30 月"_s);
        // Today is not in the future, so the label is grey with black text; a later date turns it
        // black with white text in the date tests.
        EXPECT_EQ(labelBack(w->L_Dymd), QColor(192, 192, 192));
        EXPECT_EQ(labelText(w->L_Dymd), QColor(Qt::black));
        EXPECT_EQ(Hyoji::Kusitu_Month, u"2000/01"_s); // the month chart builds afresh
        // Only the restored tab was drawn, and drawn for today.
        EXPECT_EQ(w->Picture1[0]->isHidden(), c.tab != 0);
        // Hiduke0 carries today's date only when the weekly tab (3) was the one drawn.
        EXPECT_EQ(w->Hiduke0[0]->text(), c.tab == 3 ? u"30/12/30 月"_s : u""_s);
    }
}

TEST_F(FMainTest, LoadStartsTheTimerOnlyWithAMonitoringInterval)
{
    for (const int kankaku : {0, 1, 60}) {
        SCOPED_TRACE(kankaku);
        app::G.Kansi_Kankaku = kankaku;
        const auto w = loaded();
        // Any nonzero interval, 1 or 60, gives the same 65000 timer interval; Kansi_Kankaku counts
        // ticks between redraws, as the timer test shows.
        EXPECT_EQ(w->Timer1->interval(), kankaku ? 65000 : 0);
        EXPECT_EQ(w->Timer1->isEnabled(), kankaku != 0);
        EXPECT_EQ(w->Timer1->isRunning(), kankaku != 0);
        EXPECT_EQ(w->Kansi_Count, 0);
    }
}

TEST_F(FMainTest, LoadReleasesOnlyThisTerminalNumbersRoomNightsAndClearsItsLeftOvers)
{
    // This process is terminal 2 of facility 0, which decides which marks count as its own.
    app::G.Jitanmatu_Code = 2;
    app::G.Jisisetu_Code = 0;
    night(u"0002??"_s, 101, u"2030/12/30"_s, 1, u"2"_s, u"0"_s); // own abandoned entry
    night(u"000040"_s, 102, u"2030/12/31"_s, 1, u"2"_s, u"0"_s); // own unfinished change
    night(u"0003??"_s, 103, u"2030/12/30"_s, 1, u"3"_s, u"0"_s); // terminal 3 is entering
    night(u"000041"_s, 104, u"2030/12/30"_s, 1, u"2"_s, u"1"_s); // terminal 2 of facility 1
    exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"使用中\", \"使用中の端末CODE\", "
         "\"使用中の施設CODE\") VALUES (0, '000040', 1, 2, 0)"_s);

    // The release runs within Form_Load, before the board is first drawn.
    const auto w = loaded();
    // Joins 使用中, terminal and facility with "|", spelling NULL out, so one string compares all
    // three fields.
    const auto row = [&](const char *uke) {
        return value(
            u"SELECT \"使用中\" || '|' || ifnull(\"使用中の端末CODE\", 'NULL') || '|' || "
            "ifnull(\"使用中の施設CODE\", 'NULL') FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1'"_s
                .arg(QString::fromUtf8(uke)));
    };
    EXPECT_EQ(row("0002??"), u""_s); // released, then purged by the first draw
    // Its own unfinished change is released in the room night and, below, in T_ヘッダ too.
    EXPECT_EQ(row("000040"), u"0|NULL|NULL"_s);
    // Another terminal's live mark in the same facility is left as it was.
    EXPECT_EQ(row("0003??"), u"1|3|0"_s);
    // Terminal 2 of facility 1 is not running (this one holds number 2): its mark is a stopped
    // change's, released under its facility as that terminal's own start would, and told.
    EXPECT_EQ(row("000041"), u"0|NULL|NULL"_s);
    const QStringList told = ui.texts().filter(u"（施設CODE 1）の端末が変更の途中で終了"_s);
    // Exactly one message about facility 1's stopped terminal is expected, and it names that
    // terminal's number.
    ASSERT_EQ(told.size(), 1) << ui.texts().join(u'\n').toStdString();
    EXPECT_TRUE(told[0].contains(u"受付番号: 000041"_s)) << told[0].toStdString();
    EXPECT_EQ(value(u"SELECT \"使用中\" FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000040'"_s),
              u"0"_s);

    EXPECT_EQ(w->Picture1[0]->Ukeban, u""_s);
    // The board shows the released slot empty and terminal 3's still-held number;
    // Waku_Status[0][2] reads the status 1 that night() stores.
    EXPECT_EQ(w->Picture1[2]->Ukeban, u"0003??"_s);
    EXPECT_EQ(w->Waku_Status[0][2], 1);

    // Released rows are not touched again; a second run changes nothing.
    w->Heya_Siyo_Clear();
    EXPECT_EQ(row("0003??"), u"1|3|0"_s);
}

TEST_F(FMainTest, DateButtonsMoveTheChartDateAndColourTheLabel)
{
    const QColor grey(192, 192, 192);

    // Button 0 steps back a day, 1 returns to today and 2 steps forward; indices 3 and -1 are
    // ignored. From 2028/03/01, one step back lands on the leap day 2028/02/29.
    const struct
    {
        const char *name;
        QDate today;
        std::vector<int> clicks;
        QString chartDate;
        QString label;
        bool future;
    } cases[] = {
        {"NextIsFuture", QDate(2030, 12, 30), {2}, u"2030/12/31"_s, u"30/12/31 火"_s, true},
        {"NextAcrossTheYear", QDate(2030, 12, 30), {2, 2}, u"2031/01/01"_s, u"31/01/01 水"_s, true},
        {"BackToToday", QDate(2030, 12, 30), {2, 0}, u"2030/12/30"_s, u"30/12/30 月"_s, false},
        {"PastIsGrey", QDate(2030, 12, 30), {0, 0}, u"2030/12/28"_s, u"30/12/28 土"_s, false},
        {"TodayFromAnywhere",
         QDate(2030, 12, 30),
         {2, 2, 2, 1},
         u"2030/12/30"_s,
         u"30/12/30 月"_s,
         false},
        {"LeapDay", QDate(2028, 3, 1), {0}, u"2028/02/29"_s, u"28/02/29 火"_s, false},
        {"NoSuchButton", QDate(2030, 12, 30), {3, -1}, u"2030/12/30"_s, u"30/12/30 月"_s, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads a fresh window on its own today, so the clicks start from that date.
        ui.clock = QDateTime(c.today, QTime(9, 0));
        const auto w = loaded();
        w->Tab_Page[0] = 1;
        for (const int i : c.clicks)
            w->Cmd_Hiduke_Click(i);
        EXPECT_EQ(app::G.Hyoji_Hiduke, c.chartDate);
        EXPECT_EQ(w->L_Dymd->text(), c.label);
        EXPECT_EQ(labelBack(w->L_Dymd), c.future ? QColor(Qt::black) : grey);
        EXPECT_EQ(labelText(w->L_Dymd), c.future ? QColor(Qt::white) : QColor(Qt::black));
    }
}

// 前日 and 翌日 stop at the days the date label and the stored dates can hold: past either end the
// staff are told, and the chart stays on its date.
TEST_F(FMainTest, DayButtonsStopAtTheDatesTheLabelCanHold)
{
    const struct
    {
        const char *name;
        QString chart;
        int button;
        QString after;
        bool refused;
    } cases[] = {
        {"LastDayThenNext", u"9999/12/31"_s, 2, u"9999/12/31"_s, true},
        {"DayBeforeLastThenNext", u"9999/12/30"_s, 2, u"9999/12/31"_s, false},
        {"FirstDayThenPrevious", u"0001/01/01"_s, 0, u"0001/01/01"_s, true},
    };
    const auto w = loaded();
    // The window is made active before real mouse clicks are sent, and settle runs after each
    // click before the checks.
    input::showActive(*w);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The list is cleared per case so that the count below covers only this click.
        ui.shown.clear();
        app::G.Hyoji_Hiduke = c.chart;
        w->L_Dymd->setText(txt::formatAs(c.chart, u"yy/mm/dd aaa"));
        QTest::mouseClick(w->Cmd_Hiduke[std::size_t(c.button)], Qt::LeftButton);
        input::settle();
        EXPECT_EQ(app::G.Hyoji_Hiduke, c.after);
        EXPECT_EQ(w->L_Dymd->text(), txt::formatAs(c.after, u"yy/mm/dd aaa"));
        // A refused step shows exactly one message; a permitted step shows none.
        ASSERT_EQ(ui.shown.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(ui.shown[0].message.text,
                      u"この日付は指定できません（0001/01/01～9999/12/31）。"_s);
        }
    }
}

TEST_F(FMainTest, DateChangeRedrawsTheBoardAndTheMemoMarkerKeepingPages)
{
    // Both rows lie on the day after today, so they appear only after the next-day button.
    night(u"000050"_s, 101, u"2030/12/31"_s);
    memo(u"大晦日"_s, u"2030/12/31"_s);
    const auto w = loaded();
    EXPECT_TRUE(w->L_Memo->isHidden());
    EXPECT_EQ(w->Picture1[0]->Ukeban, u""_s);
    // The weekly tab is set to page 2 to show that a date change keeps each tab's page.
    w->Tab_Page[3] = 2;

    w->Cmd_Hiduke_Click(2);
    EXPECT_FALSE(w->L_Memo->isHidden());
    EXPECT_EQ(w->Picture1[0]->Ukeban, u"000050"_s);
    EXPECT_EQ(w->M_Memo[0]->text(), u"大晦日"_s); // the memo list follows on any tab
    EXPECT_EQ(w->Tab_Page[3], 2);
    // Tab 0 has one page: its buttons come back as the board sets them.
    EXPECT_FALSE(w->Cmd_Page[1]->isEnabled());

    // Button 1 returns to today, where there is neither the memo nor the night.
    w->Cmd_Hiduke_Click(1);
    EXPECT_TRUE(w->L_Memo->isHidden());
    EXPECT_EQ(w->Picture1[0]->Ukeban, u""_s);
    EXPECT_EQ(w->Tab_Page[3], 2);
}

// The chart's date picker: a date typed and Enter pressed at once is the new chart date.
TEST_F(FMainTest, TypedDateWithEnterAtOnceBecomesTheChartDate)
{
    const auto w = loaded();
    // The picker is answered by typing 20310102 and pressing Enter, which is expected to read as
    // 2031/01/02.
    ui.onModal = [](QDialog &d) {
        return input::typeThenEnter(d, u"20310102"_s);
    };
    w->L_Dymd_Click();
    EXPECT_EQ(ui.modalsOpened, 1);
    EXPECT_EQ(app::G.Hyoji_Hiduke, u"2031/01/02"_s);
    EXPECT_EQ(w->L_Dymd->text(), u"31/01/02 木"_s);
}

TEST_F(FMainTest, CalendarChoiceBecomesTheChartDateAndCancelChangesNothing)
{
    memo(u"年始"_s, u"2031/01/02"_s);
    const auto w = loaded();
    QString shown;
    // The handler records the date handed to the picker through Dlg_Text[1], selects 2031/01/02
    // and confirms with OK.
    ui.onModal = [&](QDialog &d) {
        auto &c = dynamic_cast<F_Calendar &>(d);
        shown = app::G.Dlg_Text[1];
        c.Calendar1->setSelectedDate(QDate(2031, 1, 2));
        c.OKButton_Click();
        return c.result();
    };
    w->L_Dymd_Click();
    EXPECT_EQ(shown, u"2030/12/30"_s);
    EXPECT_EQ(app::G.Hyoji_Hiduke, u"2031/01/02"_s);
    EXPECT_EQ(w->L_Dymd->text(), u"31/01/02 木"_s);
    // 2031/01/02 is after today, so the label turns black, and the memo on that day shows the
    // marker.
    EXPECT_EQ(labelBack(w->L_Dymd), QColor(Qt::black));
    EXPECT_FALSE(w->L_Memo->isHidden());

    // A rejected picker leaves the chart date alone even though a different date was selected.
    ui.onModal = [](QDialog &d) {
        dynamic_cast<F_Calendar &>(d).Calendar1->setSelectedDate(QDate(2030, 1, 1));
        return int(QDialog::Rejected);
    };
    w->L_Dymd_Click();
    EXPECT_EQ(app::G.Hyoji_Hiduke, u"2031/01/02"_s);
    EXPECT_EQ(w->L_Dymd->text(), u"31/01/02 木"_s);
    EXPECT_EQ(ui.modalsOpened, 2);

    // A click on the label opens the picker.
    press(w->L_Dymd, Qt::LeftButton);
    // A press followed by a release on the label is a full click, and it opens the third picker.
    QMouseEvent up(QEvent::MouseButtonRelease,
                   QPointF(3, 3),
                   w->L_Dymd->mapToGlobal(QPointF(3, 3)),
                   Qt::LeftButton,
                   Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(w->L_Dymd, &up);
    EXPECT_EQ(ui.modalsOpened, 3);
}

TEST_F(FMainTest, PageButtonsStepWithinTheLayoutAndEachTabKeepsItsPage)
{
    const auto w = loaded();
    w->SSTab1->setCurrentIndex(3); // the weekly board has two pages
    // Draws clear selection, so redrawn() selects a box, runs the step and reports whether the
    // selection was cleared.
    const auto redrawn = [&](auto step) {
        w->Picture4A[0]->setSelected(true); // a draw clears it
        step();
        return !w->Picture4A[0]->isSelected();
    };
    EXPECT_FALSE(redrawn([&] { w->Cmd_Page_Click(0); })); // page 1: no previous page
    EXPECT_EQ(w->Tab_Page[3], 1);
    EXPECT_TRUE(redrawn([&] { w->Cmd_Page_Click(1); }));
    EXPECT_EQ(w->Tab_Page[3], 2);
    EXPECT_EQ(w->Lbal_Page->text(), u" 2/ 2"_s);
    w->Picture4A[0]->setSelected(true);
    w->Cmd_Page_Click(1); // the last page: nothing, not even a redraw
    EXPECT_TRUE(w->Picture4A[0]->isSelected());
    EXPECT_EQ(w->Tab_Page[3], 2);

    // Switching tabs shows each tab's own page: tab 0 labels 1 of 1, and the weekly tab comes back
    // on page 2.
    w->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(w->Lbal_Page->text(), u" 1/ 1"_s);
    w->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(w->Tab_Page[3], 2);
    EXPECT_EQ(w->Lbal_Page->text(), u" 2/ 2"_s);
    EXPECT_TRUE(w->Picture4[8]->isHidden());

    // A page the layout lost: the previous-page button walks back to the layout.
    w->SSTab1->setCurrentIndex(1);
    // Tab 1 is forced to page 3 of its single page, and Hyoji_Main redraws it to label " 3/ 1".
    w->Tab_Page[1] = 3;
    Hyoji::Hyoji_Main(*w);
    EXPECT_EQ(w->Lbal_Page->text(), u" 3/ 1"_s);
    // Past the last page, next stays enabled but does not move; two presses of previous walk 3 to
    // 2 to 1.
    EXPECT_TRUE(w->Cmd_Page[1]->isEnabled());
    w->Cmd_Page_Click(1);
    EXPECT_EQ(w->Tab_Page[1], 3);
    w->Cmd_Page_Click(0);
    w->Cmd_Page_Click(0);
    EXPECT_EQ(w->Tab_Page[1], 1);
    EXPECT_EQ(w->Lbal_Page->text(), u" 1/ 1"_s);
}

TEST_F(FMainTest, EveryTabDrawsWhenSelected)
{
    memo(u"点検"_s, u"2030/12/30"_s, 3);
    night(u"000060"_s, 105, u"2030/12/30"_s);
    const auto w = loaded();
    EXPECT_EQ(w->SSTab1->count(), 6);
    const QStringList captions{
        u"当日(20)"_s, u"当日(36)"_s, u"当日(72)"_s, u"週間"_s, u"予約状況"_s, u"メモ"_s};
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(w->SSTab1->tabText(t), captions[t]);

    w->SSTab1->setCurrentIndex(1);
    // Room 105's night shows in box 4 of tabs 1 and 2, and at box 4 * 7 of the weekly board.
    EXPECT_EQ(w->Picture2[4]->Ukeban, u"000060"_s);
    w->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(w->Picture3[4]->Ukeban, u"000060"_s);
    w->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(w->Picture4A[4 * 7]->Ukeban, u"000060"_s);
    // The page button is switched on first so that the month chart tab can be seen to turn both
    // page buttons off.
    w->Cmd_Page[0]->setEnabled(true);
    w->SSTab1->setCurrentIndex(4);
    EXPECT_EQ(Hyoji::Kusitu_Month, u"2030/12"_s);
    EXPECT_GT(w->Spread_Kusitu->maxRows(), 20);
    EXPECT_FALSE(w->Cmd_Page[0]->isEnabled());
    EXPECT_FALSE(w->Cmd_Page[1]->isEnabled());
    w->SSTab1->setCurrentIndex(5);
    EXPECT_FALSE(w->M_Waku[0]->isHidden());
    EXPECT_EQ(w->M_Memo[0]->text(), u"点検"_s);

    // The memo marker switches to the memo tab.
    w->SSTab1->setCurrentIndex(0);
    // The memo marker's click selects the memo tab, index 5.
    w->L_Memo_Click();
    EXPECT_EQ(w->SSTab1->currentIndex(), 5);
}

TEST_F(FMainTest, TabChangeEndsMoveMode)
{
    const auto w = loaded();
    // Move mode shows Lbl_Move and hides the today button.
    app::G.Ido_Mode = 1;
    Hyoji::Ido_Mode_Disp(*w);
    EXPECT_FALSE(w->Lbl_Move->isHidden());
    EXPECT_TRUE(w->Cmd_Hiduke[1]->isHidden());

    // A tab change sets Ido_Mode back to 0, shows every date button again and draws the new tab.
    w->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(app::G.Ido_Mode, 0);
    EXPECT_TRUE(w->Lbl_Move->isHidden());
    for (auto *b : w->Cmd_Hiduke)
        EXPECT_FALSE(b->isHidden());
    EXPECT_FALSE(w->Picture3[0]->isHidden());
}

TEST_F(FMainTest, TimerRedrawsAtTheIntervalAndCountsNothingWithoutOne)
{
    // Ticks count up to Kansi_Kankaku, then redraw and reset the count to 0. A count of 5 above a
    // lowered interval of 3 redraws at once. With interval 0, 40000 ticks, more than a qint16 can
    // count, leave the count at 0 and draw nothing.
    const struct
    {
        const char *name;
        qint16 kankaku;
        qint16 countBefore;
        int ticks;
        bool redrawnAtLastTick;
        qint16 countAfter;
    } cases[] = {
        {"EveryTick", 1, 0, 1, true, 0},
        {"NotYet", 3, 0, 2, false, 2},
        {"Reached", 3, 0, 3, true, 0},
        {"LoweredMeanwhile", 3, 5, 1, true, 0},
        {"NoInterval", 0, 0, 40000, false, 0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto w = loaded();
        app::G.Kansi_Kankaku = c.kankaku;
        w->Kansi_Count = c.countBefore;
        for (int i = 0; i < c.ticks; ++i) {
            // Selection is set before every tick, so only the last tick's redraw is judged.
            w->Picture1[0]->setSelected(true);
            w->Timer1_Timer();
        }
        EXPECT_EQ(!w->Picture1[0]->isSelected(), c.redrawnAtLastTick);
        EXPECT_EQ(w->Kansi_Count, c.countAfter);
    }

    // The redraw shows what other terminals stored meanwhile.
    app::G.Kansi_Kankaku = 1;
    const auto w = loaded();
    // The night is written after the load, so only the timer's redraw can show it.
    night(u"000070"_s, 101, u"2030/12/30"_s);
    EXPECT_EQ(w->Picture1[0]->Ukeban, u""_s);
    w->Timer1_Timer();
    EXPECT_EQ(w->Picture1[0]->Ukeban, u"000070"_s);
}

TEST_F(FMainTest, MemoTabRightClicksOpenTheirPopups)
{
    // Seven memos with colours 0 to 6; memo 2's staff is then padded with spaces so that the
    // trimmed hand-over shows.
    for (int i = 0; i < 7; ++i)
        memo(u"メモ%1"_s.arg(i), u"2030/12/30"_s, i);
    exec(u"UPDATE \"T_メモ\" SET \"担当\" = ' 佐藤 ' WHERE \"メモ\" = 'メモ2'"_s);
    const int key2 = value(u"SELECT \"key\" FROM \"T_メモ\" WHERE \"メモ\" = 'メモ2'"_s).toInt();
    const auto w = loaded();
    w->SSTab1->setCurrentIndex(5);
    // Seven memos: the free area offers a new memo.
    ui.popups.clear();
    // The tab's own page widget is the free area outside the memo boxes.
    press(w->SSTab1->widget(5), Qt::RightButton);
    EXPECT_EQ(ui.popups, std::vector<QStringList>{{u"メモの追加"_s}});

    // A memo box, its text or its staff: that memo's popup, with the memo handed over.
    for (QWidget *target : {static_cast<QWidget *>(w->M_Memo[2]),
                            static_cast<QWidget *>(w->M_Tanto[2]),
                            static_cast<QWidget *>(w->M_Waku[2])}) {
        // Globals are cleared before each press so that each widget has to hand the memo over
        // again.
        app::G.Memo_Key = 0;
        app::G.Memo_Text.clear();
        ui.popups.clear();
        press(target, Qt::RightButton);
        const std::vector<QStringList> memoItems{{u"変更"_s, u"削除"_s, u"明日へコピー"_s}};
        EXPECT_EQ(ui.popups, memoItems);
        EXPECT_EQ(app::G.Memo_Key, key2);
        EXPECT_EQ(app::G.Memo_Text, u"メモ2"_s);
        // The staff arrives trimmed, " 佐藤 " becoming 佐藤, and the colour is memo 2's 2.
        EXPECT_EQ(app::G.Memo_Tanto, u"佐藤"_s);
        EXPECT_EQ(app::G.Memo_Iro, 2);
    }

    // Other buttons do nothing.
    app::G.Memo_Key = 0;
    ui.popups.clear();
    press(w->M_Memo[2], Qt::LeftButton);
    EXPECT_TRUE(ui.popups.empty());
    EXPECT_EQ(app::G.Memo_Key, 0);

    // Eight memos fill the tab: no new memo.
    memo(u"メモ7"_s, u"2030/12/30"_s);
    Hyoji::Memo_Disp(*w);
    ui.popups.clear();
    press(w->SSTab1->widget(5), Qt::RightButton);
    EXPECT_TRUE(ui.popups.empty());

    // Nor on another tab.
    exec(u"DELETE FROM \"T_メモ\" WHERE \"メモ\" = 'メモ7'"_s);
    Hyoji::Memo_Disp(*w);
    w->SSTab1->setCurrentIndex(0);
    ui.popups.clear();
    // With tab 0 current, a right press passed straight to the tab handler opens no popup.
    w->SSTab1_MouseDown(Qt::RightButton, Qt::NoModifier);
    EXPECT_TRUE(ui.popups.empty());

    // The item chosen runs once the popup has closed: "削除" deletes that memo.
    w->SSTab1->setCurrentIndex(5);
    // popupChoice picks 削除 on the next popup; once it runs, memo 2 is deleted and box 2 shows the
    // next memo, メモ3.
    ui.popupChoice = u"削除"_s;
    press(w->M_Memo[2], Qt::RightButton);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_メモ\" WHERE \"key\" = %1"_s.arg(key2)), u"0"_s);
    EXPECT_EQ(w->M_Memo[2]->text(), u"メモ3"_s);
}

TEST_F(FMainTest, MenuBarCarriesTheTopLevelMenus)
{
    // A bare F_Main without Form_Load already carries the menu bar.
    F_Main w;
    QStringList captions;
    for (QAction *a : w.menuBar()->actions())
        captions << a->text();
    EXPECT_EQ(captions,
              (QStringList{u"終了(&E)"_s,
                           u"精算帳票(&D)"_s,
                           u"日次帳票(&N)"_s,
                           u"月次帳票(&G)"_s,
                           u"年間帳票(&N)"_s,
                           u"設定(&S)"_s,
                           u"その他(&H)"_s,
                           u"情報(&J)"_s}));
    EXPECT_EQ(w.Joho->menu(), nullptr);
}

TEST_F(FMainTest, ClosingRunsTheExitSequenceOnceWithTheTimerStopped)
{
    app::G.Kansi_Kankaku = 1;
    int runs = 0;
    bool timerWasOn = true;
    // The hook counts the runs of the exit sequence and records whether the timer was still
    // running when it began.
    F_Main::Exit_Hook = [&](F_Main &m) {
        ++runs;
        timerWasOn = m.Timer1->isRunning();
    };
    const auto w = loaded();
    ASSERT_TRUE(w->Timer1->isRunning());
    w->show();
    // close() succeeds and runs the sequence once with the timer stopped; a later Form_Unload does
    // not run it again.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(timerWasOn);
    w->Form_Unload();
    EXPECT_EQ(runs, 1);
}
