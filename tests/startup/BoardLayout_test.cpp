#include "app/Globals.h"
#include "app/PCDef.h"
#include "chart/ChartBox.h"
#include "chart/ChartFixture.h"
#include "chart/F_Main.h"
#include "masters/F_Ment_Page.h"
#include "startup/Windows.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <gtest/gtest.h>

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

} // namespace
