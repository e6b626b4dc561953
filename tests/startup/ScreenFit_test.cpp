/*
 * Opens each window on a 1024x768 and a 1280x1024 screen and checks that its frame fits the
 * screen's available area and that every command button it shows lies inside it. It also checks
 * the print preview's Alt+N close key and its page label. ui.screen sets the screen size, and
 * ui.onModal replaces each modal run, so the test can show, check and dismiss the window without
 * blocking. A master list's handler opens its detail window from inside the handler, so the
 * handler runs again for that window.
 */
#include "app/Globals.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "chart/ChartFixture.h"
#include "chart/F_Main.h"
#include "masters/MasterFrame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/PreviewDialog.h"
#include "startup/Windows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The sample inn with every window registered; the windows open on a screen of the size given.
struct ScreenFitTest : ChartFixture
{
    void SetUp() override
    {
        ChartFixture::SetUp();
        // Runs after the fixture's own set-up, so that the windows are registered on top of the
        // sample inn.
        startup::registerWindows();
    }

    // What a window shows when it opens: its frame inside the screen's available area, and every
    // command button it shows inside the window.
    void expectWhollyOnScreen(QWidget &w, const QString &what)
    {
        SCOPED_TRACE(what.toStdString());
        const QRect f = w.frameGeometry();
        EXPECT_TRUE(ui.screen.contains(f))
            << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
        int buttons = 0;
        for (QPushButton *b : w.findChildren<QPushButton *>()) {
            // Skips buttons that are hidden within w, and buttons whose top-level window is not w,
            // such as a dialog parented to w. Neither is part of what this window shows.
            if (!b->isVisibleTo(&w) || b->window() != &w)
                continue;
            ++buttons;
            // Maps the button's origin into w's coordinates, so a button nested in layouts is
            // compared against w.rect() itself.
            const QRect r(b->mapTo(&w, QPoint()), b->size());
            EXPECT_TRUE(w.rect().contains(r)) << b->text().toStdString();
        }
        // Keeps a window whose buttons were all skipped from passing with nothing checked.
        EXPECT_GT(buttons, 0);
    }
};

// Every window is shown as it opens and checked; a master list's 選択 opens its detail window on
// the first row, which is checked in turn.
TEST_F(ScreenFitTest, WindowsOpenWhollyOnTheScreenWithTheirButtonsVisible)
{
    const struct
    {
        const char *name;
        std::function<void()> open;
        int windows; // list and detail, or one window
    } cases[] = {
        {"RoomTypes", [] { app::openWindow(win::F_Ment_Type, nullptr); }, 2},
        {"SalesDepartments", [] { app::openWindow(win::F_Ment_Bumon, nullptr); }, 2},
        {"ItemCategories",
         [] {
             // The same window serves both lists; Prt_Syubetu picks which one, 1 here and 0 in the
             // next case.
             app::G.Prt_Syubetu = 1;
             app::openWindow(win::F_Ment_NyukinBumon, nullptr);
         },
         2},
        {"PaymentDepartments",
         [] {
             app::G.Prt_Syubetu = 0;
             app::openWindow(win::F_Ment_NyukinBumon, nullptr);
         },
         2},
        {"SalesItems", [] { app::openWindow(win::F_Ment_Uriage, nullptr); }, 2},
        {"CustomerSearch",
         [] {
             app::G.Dlg_Value[1] = 0;
             app::G.Dlg_Value[2] = 1;
             app::openWindow(win::F_Select_Kokyaku, nullptr);
         },
         1},
    };
    for (const QRect screen : {QRect(0, 0, 1024, 768), QRect(0, 0, 1280, 1024)}) {
        ui.screen = screen;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (screen.width() == 1024 ? " 1024x768" : " 1280x1024"));
            int shown = 0;
            // Stands in for the dialog's exec. processEvents lets the window take its final
            // geometry before it is measured. Command2_Click opens the detail window as another
            // modal, which re-enters this handler, so a list case counts 2. Returning Rejected
            // closes every window without accepting it.
            ui.onModal = [&](QDialog &d) {
                d.show();
                QCoreApplication::processEvents();
                ++shown;
                expectWhollyOnScreen(d, QString::fromUtf8(d.metaObject()->className()));
                if (auto *list = dynamic_cast<masters::MasterList *>(&d);
                    list && list->Spread1->maxRows() > 0) {
                    list->Spread1->setActiveRow(1);
                    list->Command2_Click();
                }
                // Hidden before returning, so that only the window being checked is on screen in
                // the next case.
                d.hide();
                return int(QDialog::Rejected);
            };
            c.open();
            EXPECT_EQ(shown, c.windows);
            // Cleared so that the main window and the preview below are not run through the hook.
            ui.onModal = nullptr;
        }

        // The main window and the preview are not modal windows of the protocol.
        w = std::make_unique<F_Main>();
        w->Form_Load();
        w->show();
        QCoreApplication::processEvents();
        expectWhollyOnScreen(*w, u"F_Main"_s);
        // Destroyed before the preview is built, so each window is measured alone.
        w.reset();

        ui::PrintJob job;
        job.title = u"請求書"_s;
        ui::PreviewDialog preview(job, nullptr);
        preview.show();
        QCoreApplication::processEvents();
        const QRect f = preview.frameGeometry();
        EXPECT_TRUE(screen.contains(f)) << f.width() << "x" << f.height();
    }
}

// The preview's 閉じる answers its access key as the windows' buttons do.
TEST_F(ScreenFitTest, PreviewClosesOnAltN)
{
    ui::PrintJob job;
    job.title = u"請求書"_s;
    ui::PreviewDialog preview(job, nullptr);
    preview.show();
    // The preview must be the active window for the Alt+N key click to reach its shortcut.
    QApplication::setActiveWindow(&preview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QTest::keyClick(&preview, Qt::Key_N, Qt::AltModifier);
    EXPECT_FALSE(preview.isVisible());
}

// The preview's page label follows the page its buttons go to.
TEST_F(ScreenFitTest, PreviewPageLabelFollowsThePageButtons)
{
    ui::PrintJob job;
    job.title = u"請求書"_s;
    job.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    job.pageCount = 3;
    // Each of the three pages paints nothing and reports success, which is enough to give the view
    // three pages.
    job.paintPage = [](QPainter &, int) { return true; };
    ui::PreviewDialog preview(job, nullptr);
    preview.show();
    QApplication::setActiveWindow(&preview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QCoreApplication::processEvents();
    ASSERT_EQ(preview.view()->pageCount(), 3);
    QLabel *label = nullptr;
    // Finds the page label by its " / " separator. If several labels match, the last one found is
    // kept.
    for (QLabel *l : preview.findChildren<QLabel *>())
        if (l->text().contains(u" / "_s))
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), u"1 / 3"_s);

    // Clicks the tool button whose action text matches. A missing button is reported without
    // stopping the remaining steps.
    const auto press = [&preview](const QString &text) {
        for (QToolButton *b : preview.findChildren<QToolButton *>())
            if (b->defaultAction() && b->defaultAction()->text() == text) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    };
    const struct
    {
        const char16_t *button;
        const char16_t *shown;
    } steps[] = {{u"次へ", u"2 / 3"}, {u"最後", u"3 / 3"}, {u"前へ", u"2 / 3"}, {u"先頭", u"1 / 3"}};
    for (const auto &step : steps) {
        SCOPED_TRACE(QString::fromUtf16(step.button).toStdString());
        press(QString::fromUtf16(step.button));
        // The expected page number is the first character of the label text: "2 / 3" gives "2",
        // which gives 2. This only holds while the page count stays in single digits.
        EXPECT_EQ(preview.view()->currentPage(),
                  QString::fromUtf16(step.shown).left(1).toInt());
        EXPECT_EQ(label->text(), QString::fromUtf16(step.shown));
    }
}

} // namespace
