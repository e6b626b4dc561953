// The report windows as their user sees them: the grid after a fill, the keyboard through the
// grid and the date labels, the width of the window and the bottom panel.

#include "ReportsFixture.h"
#include "UserInput.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reports/F_Getuji1.h"
#include "reports/F_Getuji2.h"
#include "reports/F_Getuji5.h"
#include "reports/F_Getuji_NIkkei.h"
#include "reports/F_Nendo_Bumon.h"
#include "reports/F_Prt_Nitiji.h"
#include "reports/F_Prt_Seisan.h"
#include "reports/F_Prt_Syukei.h"
#include "reports/Windows.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct ReportWindowTest : ReportsFixture
{
    QStringList opened; // windows opened by name, with the reception handed over

    void SetUp() override
    {
        ReportsFixture::SetUp();
        app::clearWindows();
        reports::registerWindows();
        for (QStringView name : {win::F_Yoyaku, win::F_Seikyusyo}) {
            const QString n = name.toString();
            app::registerWindow(
                name, [this, n](QWidget *) { opened << n + u' ' + app::G.Select_Ukeban; });
        }
        ui.screen = QRect(0, 0, 1024, 768);
        app::G.Hyoji_Hiduke = u"2005/01/31"_s;
        exec(u"UPDATE \"M_売上科目\" SET \"名称\" = '宿泊', \"部門CODE\" = 1, "
             "\"項目区分CODE\" = 2 WHERE \"売上CODE\" = 1"_s);
        exec(u"UPDATE \"M_売上部門\" SET \"部門名称\" = '宿泊部' WHERE \"部門CODE\" = 1"_s);
    }

    void TearDown() override
    {
        app::clearWindows();
        ReportsFixture::TearDown();
    }

    // `count` one-night stays from the chart date on, three rooms a night.
    void stays(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString uke = u"%1"_s.arg(i + 1, 6, 10, QChar(u'0'));
            const QString day = txt::ymd(QDate(2005, 1, 31).addDays(i / 3));
            header(uke, u"客%1"_s.arg(i + 1), day, 1);
            nights(uke, 101 + i % 3, day, 1);
        }
    }

    // The cells whose text the grid would cut with "…": "col,row:text".
    static QStringList cutCells(const Grid &g)
    {
        const QTableWidget *t = g.table();
        const QFontMetrics fm = t->fontMetrics();
        // The item view's text margins on both sides, and the grid line.
        const int margin =
            2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) + 1;
        QStringList cut;
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) {
                const QTableWidgetItem *item = t->item(r, c);
                if (!item || t->isColumnHidden(c) || t->columnSpan(r, c) > 1)
                    continue;
                if (fm.horizontalAdvance(item->text()) + margin > t->columnWidth(c))
                    cut << u"%1,%2:%3"_s.arg(c).arg(r + 1).arg(item->text());
            }
        return cut;
    }
};

} // namespace

// Amounts and names of every width the lines hold show whole, 8-digit amounts included.
TEST_F(ReportWindowTest, NoTextOfAFilledGridIsCut)
{
    header(u"000001"_s, u"長い名前のお客様御一行様"_s, u"2005/01/30"_s, 2);
    nights(u"000001"_s, 101, u"2005/01/30"_s, 2);
    sale(u"000001"_s, 1, 1, 999, 2, 16500, 1650, 1815, true);
    sale(u"000001"_s, 2, 1, 3, 1, 16500);
    app::G.Hyoji_Hiduke = u"2005/01/30"_s;

    const struct
    {
        const char *name;
        std::function<std::unique_ptr<ReportWindow>()> open;
    } cases[] = {
        {"SalesByReception",
         [] {
             app::G.Prt_Syubetu = 0;
             auto w = std::make_unique<F_Prt_Nitiji>();
             w->Form_Load();
             return w;
         }},
        {"BusinessReport",
         [] {
             app::G.Prt_Syubetu = 2;
             auto w = std::make_unique<F_Prt_Nitiji>();
             w->Form_Load();
             return w;
         }},
        {"ReservationList",
         [] {
             app::G.Prt_Syubetu = 0;
             auto w = std::make_unique<F_Prt_Seisan>();
             w->Form_Load();
             return w;
         }},
        {"MonthlyByDepartment",
         [] {
             app::G.Prt_Syubetu = 10;
             auto w = std::make_unique<F_Getuji1>();
             w->Form_Load();
             return w;
         }},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto w = c.open();
        ASSERT_GT(w->Spread1->maxRows(), 0);
        EXPECT_EQ(cutCells(*w->Spread1), QStringList());
    }
}

// A fill leaves the list at its top with no row chosen, so the total row shows its own colour
// and "選択行を編集" opens nothing; the keyboard then walks into the list, down its rows and
// out of it again.
TEST_F(ReportWindowTest, AFillShowsTheFirstRowsAndTabLeavesTheList)
{
    stays(40);
    app::G.Prt_Syubetu = 0;
    F_Prt_Seisan w;
    w.Form_Load();
    input::showActive(w);
    QTableWidget *t = w.Spread1->table();
    ASSERT_GT(t->verticalScrollBar()->maximum(), 0); // more rows than the list shows
    const auto afterFill = [&] {
        EXPECT_EQ(w.Spread1->activeRow(), 0);
        EXPECT_TRUE(w.Spread1->selectedRows().empty());
        EXPECT_EQ(t->verticalScrollBar()->value(), 0);
    };
    afterFill();
    w.Cmd_Hiduke_Click(2); // a rebuild the same
    afterFill();
    input::click(w.Command3);
    EXPECT_EQ(opened, QStringList());

    w.Cmd_Hiduke[2]->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.Cmd_Hiduke[2], Qt::Key_Tab);
    input::settle();
    ASSERT_EQ(QApplication::focusWidget(), t);
    EXPECT_EQ(w.Spread1->selectedRows(), std::vector<int>{1});
    QTest::keyClick(t, Qt::Key_Down);
    EXPECT_EQ(w.Spread1->selectedRows(), std::vector<int>{2});
    const QString second = w.Spread1->text(15, 2);
    QTest::keyClick(t, Qt::Key_Tab);
    input::settle();
    EXPECT_EQ(QApplication::focusWidget(), w.Command2[0]);
    QTest::keyClick(w.Command2[0], Qt::Key_Backtab, Qt::ShiftModifier);
    input::settle();
    EXPECT_EQ(QApplication::focusWidget(), t);
    QTest::keyClick(t, Qt::Key_Backtab, Qt::ShiftModifier);
    input::settle();
    EXPECT_EQ(QApplication::focusWidget(), w.Cmd_Hiduke[2]);

    input::click(w.Command3);
    EXPECT_EQ(opened, QStringList{u"F_Yoyaku "_s + second});
    w.Command1_Click();
}

// The date labels are stops of the tab order; Space or Enter opens the date picker, and the
// date picked is shown and listed. The window still opens on its first button.
TEST_F(ReportWindowTest, DateLabelsTakeTabAndOpenThePickerWithSpaceOrEnter)
{
    stays(3);
    app::G.Prt_Syubetu = 0;
    F_Prt_Seisan w;
    w.Form_Load();
    QStringList picked{u"2005/03/10"_s, u"2005/02/01"_s};
    int pickers = 0;
    ui.onModal = [&](QDialog &) {
        app::G.Dlg_Text[1] = picked.value(pickers++);
        app::G.Dlg_Kekka = -1;
        return int(QDialog::Accepted);
    };
    input::showActive(w);
    EXPECT_EQ(QApplication::focusWidget(), w.Cmd_Hiduke[0]);

    QTest::keyClick(w.Cmd_Hiduke[0], Qt::Key_Backtab, Qt::ShiftModifier);
    input::settle();
    ASSERT_EQ(QApplication::focusWidget(), w.L_Dymd2);
    QTest::keyClick(w.L_Dymd2, Qt::Key_Space);
    input::settle();
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(w.Prt_Dymd2, u"2005/03/10"_s);

    QTest::keyClick(w.L_Dymd2, Qt::Key_Backtab, Qt::ShiftModifier);
    input::settle();
    ASSERT_EQ(QApplication::focusWidget(), w.L_Dymd);
    QTest::keyClick(w.L_Dymd, Qt::Key_Return);
    input::settle();
    EXPECT_EQ(pickers, 2);
    EXPECT_EQ(w.Prt_Dymd, u"2005/02/01"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.L_Dymd); // Enter opened it, and moved nowhere
    QTest::keyClick(w.L_Dymd, Qt::Key_Tab);
    input::settle();
    EXPECT_EQ(QApplication::focusWidget(), w.L_Dymd2);
    w.Command1_Click();
}

// The year window opens as wide as its grid where the screen allows; on a narrower screen it
// takes the whole width of the available area and no more.
TEST_F(ReportWindowTest, YearWindowOpensWideEnoughForItsGrid)
{
    app::G.Nendo_Kaisi = u"04/01"_s;
    for (const int screenWidth : {1600, 1024}) {
        SCOPED_TRACE(screenWidth);
        ui.screen = QRect(0, 0, screenWidth, 768);
        F_Nendo_Bumon w;
        w.Form_Load();
        input::showActive(w);
        const QTableWidget *t = w.Spread1->table();
        if (t->horizontalHeader()->length() > t->viewport()->width()) {
            EXPECT_EQ(w.frameGeometry().width(), screenWidth); // as wide as the screen allows
        }
        EXPECT_LE(w.frameGeometry().right(), screenWidth - 1);
        EXPECT_GE(w.frameGeometry().left(), 0);
        if (screenWidth == 1600) {
            EXPECT_LE(t->horizontalHeader()->length(), t->viewport()->width());
        }
        w.Command1_Click();
    }
}

// "閉じる(&N)" at the left end of the bottom panel, the print buttons at its right.
TEST_F(ReportWindowTest, CloseAtTheLeftPrintingAtTheRight)
{
    app::G.Hyoji_Hiduke = u"2009/03/15"_s;

    const struct
    {
        const char *name;
        std::function<std::unique_ptr<ReportWindow>()> open;
        std::vector<int> printOrder; // Command2 indices, left to right
    } cases[] = {
        {"PaymentsLedger",
         [] {
             auto w = std::make_unique<F_Getuji_NIkkei>(0);
             w->Form_Load();
             return w;
         },
         {0, 1}},
        {"SalesLedger",
         [] {
             auto w = std::make_unique<F_Getuji_NIkkei>(1);
             w->Form_Load();
             return w;
         },
         {0, 1}},
        {"MonthlyByDepartment",
         [] {
             app::G.Prt_Syubetu = 10;
             auto w = std::make_unique<F_Getuji1>();
             w->Form_Load();
             return w;
         },
         {1, 0}},
        {"MonthlyList",
         [] {
             auto w = std::make_unique<F_Getuji5>();
             w->Form_Load();
             return w;
         },
         {1, 0}},
        {"Year",
         [] {
             auto w = std::make_unique<F_Nendo_Bumon>();
             w->Form_Load();
             return w;
         },
         {0, 1}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto w = c.open();
        input::showActive(*w);
        const int panel = w->SSPanel1->width();
        EXPECT_LT(w->Command1->x(), panel / 4);
        const QPushButton *left = w->Command2[size_t(c.printOrder[0])];
        const QPushButton *right = w->Command2[size_t(c.printOrder[1])];
        EXPECT_GT(left->x(), panel / 2);
        EXPECT_GT(right->x(), left->x());
        EXPECT_GT(right->geometry().right(), panel - 40);
        w->Command1_Click();
    }
}

TEST(ReportWindowDates, MonthStartTakesTheReportMonth)
{
    EXPECT_EQ(ReportWindow::monthStart(u"2024/03/15"_s), u"2024/03/01"_s);
    EXPECT_EQ(ReportWindow::monthStart(u"2025/01/01"_s), u"2025/01/01"_s);
}

// A date typed in the picker and Enter pressed at once is the report's new date.
TEST_F(ReportWindowTest, TypedDateWithEnterAtOnceBecomesTheReportDate)
{
    app::G.Prt_Syubetu = 0;
    F_Prt_Nitiji w;
    w.Form_Load();
    input::showActive(w);
    ui.onModal = [](QDialog &d) {
        return input::typeThenEnter(d, u"20261220"_s);
    };
    QTest::mouseClick(w.L_Dymd, Qt::LeftButton);
    input::settle();
    EXPECT_EQ(ui.modalsOpened, 1);
    EXPECT_EQ(w.Prt_Dymd, u"2026/12/20"_s);
    EXPECT_EQ(w.L_Dymd->text(), u"26/12/20 日"_s);
    w.Command1_Click();
}

// A day the date label and the stored dates cannot hold is refused with a message, and the
// date, its label and the list stay; the days and months inside the range step as ever.
TEST_F(ReportWindowTest, DayButtonsStopAtTheDatesTheLabelCanHold)
{
    const QString refusal = u"この日付は指定できません（0001/01/01～9999/12/31）。"_s;

    const struct
    {
        const char *name;
        QString chart;
        int index;
        QString after; // Prt_Dymd after the press
        QString label; // L_Dymd after the press
        bool refused;
    } days[] = {
        {"LastDayThenNext", u"9999/12/31"_s, 2, u"9999/12/31"_s, u"99/12/31 金"_s, true},
        {"DayBeforeLastThenNext", u"9999/12/30"_s, 2, u"9999/12/31"_s, u"99/12/31 金"_s, false},
        {"FirstDayThenPrevious", u"0001/01/01"_s, 0, u"0001/01/01"_s, u"01/01/01 月"_s, true},
    };

    app::G.Prt_Syubetu = 0;
    for (const auto &c : days) {
        SCOPED_TRACE(c.name);
        ui.shown.clear();
        app::G.Hyoji_Hiduke = c.chart;
        F_Prt_Nitiji w;
        w.Form_Load();
        input::showActive(w);
        QTest::mouseClick(w.Cmd_Hiduke[size_t(c.index)], Qt::LeftButton);
        input::settle();
        EXPECT_EQ(w.Prt_Dymd, c.after);
        EXPECT_EQ(w.L_Dymd->text(), c.label);
        ASSERT_EQ(ui.shown.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(ui.shown[0].message.text, refusal);
        }
        w.Command1_Click();
    }

    // A monthly window's "翌月" past December 9999 is refused the same way.
    ui.shown.clear();
    app::G.Hyoji_Hiduke = u"9999/12/15"_s;
    F_Getuji5 m;
    m.Form_Load();
    const QString shown = m.L_Dymd->text();
    EXPECT_EQ(shown, u"9999年12月"_s);
    QTest::mouseClick(m.Cmd_Hiduke[2], Qt::LeftButton);
    EXPECT_EQ(m.L_Dymd->text(), shown);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text, refusal);
    QTest::mouseClick(m.Cmd_Hiduke[0], Qt::LeftButton);
    EXPECT_EQ(m.L_Dymd->text(), u"9999年11月"_s);
    EXPECT_EQ(ui.shown.size(), 1u);
}

// Every option frame of the report windows is one stop of the tab order, entered on the option
// selected; Space there changes nothing.
TEST_F(ReportWindowTest, TabEntersEachOptionFrameOnTheSelectedOption)
{
    const struct
    {
        const char *name;
        std::function<void()> run;
    } cases[] = {
        {"InvoiceDetailBasis",
         [] {
             app::G.Prt_Syubetu = 1;
             F_Prt_Nitiji w;
             w.Form_Load();
             input::showActive(w);
             ASSERT_TRUE(w.Option1[2]->isChecked());
             input::checkOptionFrame({w.Option1.begin(), w.Option1.end()});
         }},
        {"SettlementCheckOutDay",
         [] {
             app::G.Prt_Syubetu = 4;
             F_Prt_Seisan w;
             w.Form_Load();
             input::showActive(w);
             input::checkOptionFrame({w.Option1, w.Option2});
         }},
        {"FreeItemLevels",
         [] {
             F_Prt_Syukei w;
             w.Form_Load();
             input::showActive(w);
             input::checkOptionFrame({w.Option1.begin(), w.Option1.end()});
         }},
        {"MonthlySumsDateBasis",
         [] {
             F_Getuji2 w;
             w.Form_Load();
             input::showActive(w);
             input::checkOptionFrame({w.Option1.begin(), w.Option1.end()});
         }},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}
