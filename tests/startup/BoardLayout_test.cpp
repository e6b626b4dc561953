#include "ColumnFit.h"
#include "UserInput.h"
#include "app/Globals.h"
#include "app/PCDef.h"
#include "chart/ChartBox.h"
#include "chart/ChartFixture.h"
#include "chart/F_Main.h"
#include "masters/F_Ment_Hyoji.h"
#include "masters/F_Ment_Page.h"
#include "startup/Windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using BoardLayoutTest = ChartFixture;

// Row (y) and column (x) of `w` in the grid that holds it; (-1, -1) when none does.
QPoint cellOf(const QWidget *w)
{
    for (const QGridLayout *g : w->parentWidget()->findChildren<QGridLayout *>()) {
        const int i = g->indexOf(w);
        if (i < 0)
            continue;
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        g->getItemPosition(i, &row, &col, &rowSpan, &colSpan);
        return {col, row};
    }
    return {-1, -1};
}

// The cells of a board's boxes, counted from the cell of its first box.
template <class Boxes> std::vector<QPoint> arrangement(const Boxes &boxes)
{
    std::vector<QPoint> out;
    for (const auto *box : boxes)
        out.push_back(cellOf(box) - cellOf(boxes[0]));
    return out;
}

// The chart and the layout editor show every board in one arrangement: a room the editor puts
// into a box sits in the same row and column of the chart.
TEST_F(BoardLayoutTest, ChartAndEditorPlaceEveryBoxAlike)
{
    w = std::make_unique<F_Main>();
    masters::F_Ment_Page editor;
    const std::array<std::vector<QPoint>, 4> chart{arrangement(w->Picture1),
                                                   arrangement(w->Picture2),
                                                   arrangement(w->Picture3),
                                                   arrangement(w->Picture4)};
    for (std::size_t t = 0; t < chart.size(); ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(chart[t], arrangement(editor.Boards[t].Panel));
        EXPECT_EQ(int(chart[t].size()), PCDef::boards[t].boxes);
    }
    // "当日(20)": five rows of four, positions in reading order.
    EXPECT_EQ(chart[0][3], QPoint(3, 0));
    EXPECT_EQ(chart[0][4], QPoint(0, 1));
    EXPECT_EQ(chart[0][19], QPoint(3, 4));
    // "週間": one room row under the other.
    EXPECT_EQ(chart[3][11], QPoint(0, 11));
}

// A page the editor takes away while the chart shows it: the board goes to a page it has, and
// its label and page buttons say so.
TEST_F(BoardLayoutTest, ARemovedPageKeepsTheChartsPageWithinRange)
{
    std::vector<PCDef::Tab_Row> rows{{0, 1, 2, 1, 101, {}}};
    for (int k = 1; k <= 4; ++k)
        rows.push_back({0, 2, 2, k, 101 + k, {}});
    ASSERT_TRUE(PCDef::Tab_Settei_Save(0, rows));
    PCDef::Tab_Settei_Get(0);
    startup::registerWindows();
    w = std::make_unique<F_Main>();
    {
        const QSignalBlocker block(w->SSTab1);
        w->SSTab1->setCurrentIndex(0);
    }
    w->Form_Load();
    w->Cmd_Page_Click(1);
    ASSERT_EQ(w->Lbal_Page->text(), u" 2/ 2"_s);

    // Page 1's only room taken off and the layout registered: the old page 2 is page 1 now.
    ui.onModal = [this](QDialog &d) {
        auto &editor = dynamic_cast<masters::F_Ment_Page &>(d);
        ui.popupChoice = editor.Menu.Kaijo->text();
        editor.Box_MouseDown(0, 0);
        editor.Command2_Click();
        return d.result();
    };
    w->Menu_Page->trigger();
    ui.onModal = nullptr;

    EXPECT_EQ(app::G.Tab_Settei[0].ページ数, 1);
    EXPECT_EQ(w->Tab_Page[0], 1);
    EXPECT_EQ(w->Lbal_Page->text(), u" 1/ 1"_s);
    EXPECT_FALSE(w->Cmd_Page[0]->isEnabled());
    EXPECT_FALSE(w->Cmd_Page[1]->isEnabled()); // 次頁
    EXPECT_FALSE(w->Picture1[0]->isHidden());
    EXPECT_EQ(w->Picture1[0]->Rid, u"102"_s);
}

// A control as a test names it: its caption, or its kind and place in its window.
QString stopName(const QWidget *w)
{
    if (!w)
        return u"(none)"_s;
    if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
        return b->text();
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return QString::fromLatin1(w->metaObject()->className()) + u"@%1,%2"_s.arg(at.x()).arg(at.y());
}

// The controls Tab meets from the control with focus, in order, until it comes back to that
// control (at most `limit` presses); Shift+Tab with `forward` false. Real key presses, each to
// the control that has the focus.
std::string tabRing(bool forward, int limit = 40)
{
    const QWidget *first = QApplication::focusWidget();
    QStringList ring{stopName(first)};
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(),
                        forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        const QWidget *now = QApplication::focusWidget();
        if (now == first)
            return ring.join(u" → "_s).toStdString();
        ring << stopName(now);
    }
    ring << u"(never back)"_s;
    return ring.join(u" → "_s).toStdString();
}

// The page-layout and display-item settings, opened from the chart's menu on the sample inn with
// its rooms placed as the clerk opens them, at the desktop's own face and at each face the
// program ships: every tab of the board shows in the tab row, and Tab and Shift+Tab (the one
// backwards of the other) are one closed ring from the tab row through every control of the
// board shown and the two buttons.
TEST_F(BoardLayoutTest, SettingsWindowsOpenedFromTheChartRingThroughTheirButtons)
{
    startup::registerWindows();
    w = std::make_unique<F_Main>();
    w->Form_Load();
    input::showActive(*w);

    const struct
    {
        const char *name;
        QAction *open;
        std::function<std::vector<QWidget *>(QDialog &)> stops; // the ring from the tab row
    } windows[] = {
        {"表示ページの設定",
         w->Menu_Page,
         [](QDialog &d) -> std::vector<QWidget *> {
             auto &e = dynamic_cast<masters::F_Ment_Page &>(d);
             EXPECT_EQ(e.Boards[0].Code[0]->text(), u"101"_s); // the rooms are placed
             const auto &b = e.Boards[0];
             return {e.SSTab1->tabBar(),
                     b.txtName,
                     b.Cmd_Page[1],
                     b.Cmd_Ido[1],
                     e.Command2,
                     e.Command1};
         }},
        {"表項目の設定",
         w->Menu_Komoku,
         [](QDialog &d) -> std::vector<QWidget *> {
             auto &e = dynamic_cast<masters::F_Ment_Hyoji &>(d);
             std::vector<QWidget *> ring{e.SSTab1->tabBar()};
             for (QComboBox *c : e.Hyoji) // line by line, left to right
                 ring.push_back(c);
             ring.push_back(e.Command2[0]);
             ring.push_back(e.Command2[1]);
             return ring;
         }},
    };

    std::vector<const char *> faces{nullptr}; // the desktop's own first
    faces.insert(faces.end(), std::begin(columns::ShippedFaces), std::end(columns::ShippedFaces));
    for (const char *face : faces) {
        SCOPED_TRACE(face ? face : "desktop face");
        std::optional<columns::AppFace> shown;
        if (face)
            shown.emplace(face);
        for (const auto &c : windows) {
            SCOPED_TRACE(c.name);
            bool opened = false;
            ui.onModal = [&](QDialog &d) {
                input::showActive(d);
                opened = true;
                const QTabBar *tabs = d.findChild<QTabBar *>();
                for (int i = 0; i < tabs->count(); ++i)
                    EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i)))
                        << tabs->tabText(i).toStdString();
                const std::vector<QWidget *> stops = c.stops(d);
                QStringList expected;
                for (const QWidget *stop : stops)
                    expected << stopName(stop);
                EXPECT_EQ(QApplication::focusWidget(), stops.front()); // it opens there
                EXPECT_EQ(tabRing(true), expected.join(u" → "_s).toStdString());
                QStringList backwards{expected.front()};
                for (auto it = expected.crbegin(); it != expected.crend() - 1; ++it)
                    backwards << *it;
                EXPECT_EQ(tabRing(false), backwards.join(u" → "_s).toStdString());
                return int(QDialog::Rejected);
            };
            c.open->trigger();
            ui.onModal = nullptr;
            EXPECT_TRUE(opened);
        }
    }
}

} // namespace
