#include "ColumnFit.h"
#include "UserInput.h"
#include "platform/text/Color.h"
#include "platform/ui/Grid.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

namespace {

void pump()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void mouse(QWidget *target, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
}

void clickAt(QWidget *target, QPoint at)
{
    mouse(target, QEvent::MouseButtonPress, at);
    mouse(target, QEvent::MouseButtonRelease, at);
}

// Everything the grid reports, as "Click 2,1" etc., in order.
struct Recorder
{
    explicit Recorder(Grid &g)
    {
        QObject::connect(&g, &Grid::Click, [this](int c, int r) { add(u"Click"_s, c, r); });
        QObject::connect(&g, &Grid::DblClick, [this](int c, int r) { add(u"DblClick"_s, c, r); });
        QObject::connect(
            &g, &Grid::ButtonClicked, [this](int c, int r) { add(u"ButtonClicked"_s, c, r); });
    }

    void add(const QString &what, int c, int r)
    {
        events << what + u' ' + QString::number(c) + u',' + QString::number(r);
    }

    QStringList events;
};

struct GridTest : ::testing::Test
{
    Grid g;

    void SetUp() override
    {
        g.resize(600, 300);
        g.setMaxCols(3);
        g.setMaxRows(4);
    }

    // Shown, so that clicks land on laid-out cells.
    void show()
    {
        g.show();
        pump();
    }

    QTableWidgetItem *item(int col, int row) const { return g.table()->item(row - 1, col); }

    QPoint centreOf(int col, int row) const
    {
        return g.table()->visualRect(g.table()->model()->index(row - 1, col)).center();
    }

    void click(int col, int row) { clickAt(g.table()->viewport(), centreOf(col, row)); }

    bool editorOpen() const
    {
        for (auto *e : g.table()->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return true;
        return false;
    }
};

} // namespace

TEST_F(GridTest, NumbersRowsFromTheHeadingAndColumnsFromTheCodeColumn)
{
    // Counts are of data rows and columns; column 0 is a real column, row 0 the header.
    EXPECT_EQ(g.table()->columnCount(), 4);
    EXPECT_EQ(g.table()->rowCount(), 4);
    EXPECT_TRUE(g.table()->verticalHeader()->isHidden());

    g.setText(0, 0, u"No"_s);
    g.setText(2, 0, u"氏名"_s);
    g.setText(0, 1, u"001"_s);
    g.setText(3, 4, u"末尾"_s);
    EXPECT_EQ(g.table()->horizontalHeaderItem(0)->text(), u"No"_s);
    EXPECT_EQ(g.table()->horizontalHeaderItem(2)->text(), u"氏名"_s);
    EXPECT_EQ(item(0, 1)->text(), u"001"_s);
    EXPECT_EQ(g.table()->item(3, 3)->text(), u"末尾"_s);
    EXPECT_EQ(g.text(2, 0), u"氏名"_s);
    EXPECT_EQ(g.text(3, 4), u"末尾"_s);

    // Headings never written show nothing (a bare QTableWidget shows section numbers).
    EXPECT_EQ(g.table()->model()->headerData(1, Qt::Horizontal).toString(), QString());
    g.setMaxCols(5);
    EXPECT_EQ(g.table()->model()->headerData(5, Qt::Horizontal).toString(), QString());
}

TEST_F(GridTest, IgnoresCellsOutsideTheCounts)
{
    const struct
    {
        int col, row;
    } outside[] = {{4, 1}, {1, 5}, {-1, 1}, {1, -1}};

    for (const auto &c : outside) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        g.setText(c.col, c.row, u"x"_s);
        g.setBackColor(c.col, c.row, 255);
        EXPECT_EQ(g.text(c.col, c.row), QString());
    }
    for (int r = 0; r < g.table()->rowCount(); ++r)
        for (int c = 1; c < g.table()->columnCount(); ++c)
            EXPECT_EQ(g.table()->item(r, c), nullptr);
}

TEST_F(GridTest, ShrinkingDropsCellsAndGrowingStartsEmpty)
{
    g.setText(2, 4, u"old"_s);
    g.setBackColor(2, 4, 255);
    g.setMaxRows(2);
    EXPECT_EQ(g.maxRows(), 2);
    EXPECT_EQ(g.text(2, 4), QString());
    g.setMaxRows(4);
    EXPECT_EQ(g.text(2, 4), QString());
    EXPECT_NE(g.backColor(2, 4), 255);
    g.setMaxRows(-3);
    EXPECT_EQ(g.maxRows(), 0);
    EXPECT_EQ(g.table()->rowCount(), 0);
}

TEST_F(GridTest, ColumnsAddedOrDroppedLeaveTheOtherCellsAsTheyWere)
{
    for (int row = 1; row <= 4; ++row) {
        for (int col = 0; col <= 3; ++col)
            g.setText(col, row, u"%1,%2"_s.arg(col).arg(row));
        g.setBackColor(3, row, row);
    }
    g.setMaxCols(5);
    g.setText(5, 4, u"new"_s);
    g.setMaxCols(2);
    g.setMaxCols(3);
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(g.text(0, row), u"0,%1"_s.arg(row));
        EXPECT_EQ(g.text(2, row), u"2,%1"_s.arg(row));
        EXPECT_EQ(g.text(3, row), QString()); // dropped and added again: empty
        // Changes after the column changes reach their own cell and show.
        g.setText(1, row, u"x%1"_s.arg(row));
        EXPECT_EQ(g.table()->item(row - 1, 1)->text(), u"x%1"_s.arg(row));
        EXPECT_EQ(g.table()->model()->index(row - 1, 1).data().toString(), u"x%1"_s.arg(row));
    }
}

TEST_F(GridTest, ColumnZeroLooksLikeAHeaderAndIsNeverEditedOrSelected)
{
    g.setMaxRows(6); // rows added later get the header look too
    const QColor face = g.table()->palette().color(QPalette::Button);
    for (int r = 1; r <= 6; ++r) {
        SCOPED_TRACE(r);
        ASSERT_NE(item(0, r), nullptr);
        EXPECT_EQ(item(0, r)->flags(), Qt::ItemIsEnabled);
        EXPECT_EQ(item(0, r)->background().color(), face);
        EXPECT_TRUE(g.isLocked(0, r));
    }
    g.setLocked(0, 1, false);
    EXPECT_EQ(item(0, 1)->flags(), Qt::ItemIsEnabled);
    EXPECT_EQ(g.backColor(0, 1), txt::toBgr(face));
}

TEST_F(GridTest, ColoursAreStoredBgrAndReadBack)
{
    const struct
    {
        qint32 bgr;
        QColor shown;
    } cases[] = {
        {0x0000FF, QColor(255, 0, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {0x00FFFF, QColor(255, 255, 0)},
        {0xB40000, QColor(0, 0, 180)},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.bgr);
        g.setBackColor(1, 1, c.bgr);
        g.setForeColor(1, 1, c.bgr);
        EXPECT_EQ(item(1, 1)->background().color(), c.shown);
        EXPECT_EQ(item(1, 1)->foreground().color(), c.shown);
        EXPECT_EQ(item(1, 1)->data(Qt::UserRole).toInt(), c.bgr);
        EXPECT_EQ(g.backColor(1, 1), c.bgr);
        EXPECT_EQ(g.foreColor(1, 1), c.bgr);
    }

    // A heading takes colours as well.
    g.setBackColor(2, 0, 0x0000FF);
    EXPECT_EQ(g.table()
                  ->model()
                  ->headerData(2, Qt::Horizontal, Qt::BackgroundRole)
                  .value<QBrush>()
                  .color(),
              QColor(255, 0, 0));
    EXPECT_EQ(g.backColor(2, 0), 0x0000FF);
}

TEST_F(GridTest, CellsWithoutAColourReportWhatTheyShow)
{
    const QPalette &pal = g.table()->palette();
    g.setButton(3, 2, true);
    EXPECT_EQ(g.backColor(2, 2), txt::toBgr(pal.color(QPalette::Base)));
    EXPECT_EQ(g.foreColor(2, 2), txt::toBgr(pal.color(QPalette::Text)));
    EXPECT_EQ(g.backColor(3, 2), txt::toBgr(pal.color(QPalette::Button)));
    EXPECT_EQ(g.foreColor(3, 2), txt::toBgr(pal.color(QPalette::ButtonText)));
    EXPECT_EQ(g.backColor(2, 0), txt::toBgr(pal.color(QPalette::Button)));

    // A button given a colour shows it; taking the flag off keeps the colour.
    g.setBackColor(3, 2, 0x00FF00);
    EXPECT_EQ(item(3, 2)->background().color(), QColor(0, 255, 0));
    g.setButton(3, 2, false);
    EXPECT_EQ(item(3, 2)->background().color(), QColor(0, 255, 0));

    // A colour taken off again: the cell shows what it showed without one.
    g.clearBackColor(3, 2);
    EXPECT_EQ(g.backColor(3, 2), txt::toBgr(pal.color(QPalette::Base)));
    EXPECT_EQ(item(3, 2)->data(Qt::BackgroundRole), QVariant());
    g.setButton(3, 2, true);
    g.setBackColor(3, 2, 0x00FF00);
    g.clearBackColor(3, 2);
    EXPECT_EQ(g.backColor(3, 2), txt::toBgr(pal.color(QPalette::Button)));
    EXPECT_EQ(item(3, 2)->background().color(), pal.color(QPalette::Button));
}

TEST_F(GridTest, AlignmentCodes)
{
    const struct
    {
        int code;
        Qt::Alignment expected;
    } cases[] = {
        {Grid::AlignLeft, Qt::AlignLeft | Qt::AlignVCenter},
        {Grid::AlignRight, Qt::AlignRight | Qt::AlignVCenter},
        {Grid::AlignCenter, Qt::AlignHCenter | Qt::AlignVCenter},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        g.setAlign(1, 1, c.code);
        EXPECT_EQ(Qt::Alignment(item(1, 1)->textAlignment()), c.expected);
        EXPECT_EQ(g.align(1, 1), c.code);
        g.setAlign(2, 0, c.code);
        EXPECT_EQ(g.align(2, 0), c.code);
    }
    g.setAlign(1, 1, 7); // unknown code: unchanged
    EXPECT_EQ(g.align(1, 1), Grid::AlignCenter);
    EXPECT_EQ(g.align(3, 3), Grid::AlignLeft);
}

TEST_F(GridTest, LockedCellsAreNotEdited)
{
    show();
    g.setText(1, 1, u"a"_s);
    g.setText(2, 1, u"b"_s);
    g.setLocked(2, 1, true);
    EXPECT_TRUE(g.isLocked(2, 1));
    EXPECT_FALSE(g.isLocked(1, 1));

    g.table()->editItem(item(2, 1));
    EXPECT_FALSE(editorOpen());
    g.setLocked(2, 1, false);
    g.table()->editItem(item(2, 1));
    EXPECT_TRUE(editorOpen());
}

TEST_F(GridTest, WidthsAreInCharacters)
{
    const int digit = g.table()->fontMetrics().horizontalAdvance(u'0');
    g.setColWidth(0, 5);
    g.setColWidth(2, 12);
    g.setColWidth(3, 2.5);
    EXPECT_EQ(g.table()->columnWidth(0), digit * 5 + 6);
    EXPECT_EQ(g.table()->columnWidth(2), digit * 12 + 6);
    EXPECT_EQ(g.table()->columnWidth(3), qRound(digit * 2.5) + 6);

    g.setColHidden(2, true);
    EXPECT_TRUE(g.table()->isColumnHidden(2));
    EXPECT_TRUE(g.isColHidden(2));
    g.setText(2, 1, u"working"_s); // a hidden working column still holds its values
    EXPECT_EQ(g.text(2, 1), u"working"_s);
}

TEST_F(GridTest, RowHeightsKeepProportionButNeverClipALine)
{
    const int line = g.table()->fontMetrics().height();
    const double dpi = g.table()->logicalDpiY();
    g.setRowHeight(1, 48);
    g.setRowHeight(2, 1);
    EXPECT_EQ(g.table()->rowHeight(0), std::max(qRound(48 * dpi / 72), line));
    EXPECT_EQ(g.table()->rowHeight(1), line);
    EXPECT_GT(g.table()->rowHeight(0), g.table()->rowHeight(1));
}

TEST_F(GridTest, ButtonAndCheckCells)
{
    g.setText(1, 2, u"押す"_s);
    g.setButton(1, 2, true);
    EXPECT_TRUE(g.isButton(1, 2));
    EXPECT_EQ(g.align(1, 2), Grid::AlignCenter);
    EXPECT_FALSE(item(1, 2)->flags() & Qt::ItemIsEditable); // a caption, not an entry

    g.setCheckCell(2, 2, true);
    EXPECT_TRUE(g.isCheckCell(2, 2));
    EXPECT_FALSE(g.isChecked(2, 2));
    EXPECT_TRUE(item(2, 2)->flags() & Qt::ItemIsUserCheckable);
    g.setChecked(2, 2, true);
    EXPECT_TRUE(g.isChecked(2, 2));
    EXPECT_EQ(item(2, 2)->checkState(), Qt::Checked);
    g.setLocked(2, 2, true);
    EXPECT_FALSE(item(2, 2)->flags() & Qt::ItemIsUserCheckable);

    g.setChecked(3, 2, true); // not a check cell: nothing happens
    EXPECT_FALSE(g.isChecked(3, 2));
    EXPECT_FALSE(item(3, 2) && item(3, 2)->data(Qt::CheckStateRole).isValid());
    g.setCheckCell(2, 2, false);
    EXPECT_FALSE(item(2, 2)->data(Qt::CheckStateRole).isValid());
}

TEST_F(GridTest, SpansJoinDataCellsWithinTheGrid)
{
    g.setSpan(1, 1, 2, 3);
    EXPECT_EQ(g.table()->columnSpan(0, 1), 2);
    EXPECT_EQ(g.table()->rowSpan(0, 1), 3);
    g.setSpan(3, 4, 5, 5); // cut to the grid
    EXPECT_EQ(g.table()->columnSpan(3, 3), 1);
    EXPECT_EQ(g.table()->rowSpan(3, 3), 1);
    g.setSpan(1, 0, 2, 1); // headings cannot span
    g.clearSpans();
    EXPECT_EQ(g.table()->columnSpan(0, 1), 1);
}

TEST_F(GridTest, DisplayListModeSelectsTheActiveRow)
{
    g.setOperationMode(Grid::OperationMode::DisplayList);
    EXPECT_EQ(g.table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(g.table()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(g.table()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(g.table()->isSortingEnabled());

    EXPECT_EQ(g.activeRow(), 0);
    EXPECT_TRUE(g.selectedRows().empty());
    g.setActiveRow(3);
    EXPECT_EQ(g.activeRow(), 3);
    EXPECT_EQ(g.table()->currentRow(), 2);
    EXPECT_EQ(g.selectedRows(), std::vector<int>{3});
    g.setActiveRow(1);
    EXPECT_EQ(g.selectedRows(), std::vector<int>{1});

    // The current column skips column 0 and hidden working columns.
    g.setColHidden(1, true);
    g.setActiveRow(0);
    g.setActiveRow(2);
    EXPECT_EQ(g.table()->currentColumn(), 2);

    g.setActiveRow(0);
    EXPECT_EQ(g.activeRow(), 0);
    EXPECT_TRUE(g.selectedRows().empty());

    g.setActiveRow(4);
    g.setMaxRows(2); // the active row went away
    EXPECT_EQ(g.activeRow(), 0);
    g.setActiveRow(9);
    EXPECT_EQ(g.activeRow(), 0);

    g.setMaxRows(0);
    g.setActiveRow(1);
    EXPECT_EQ(g.activeRow(), 0);
    EXPECT_TRUE(g.selectedRows().empty());
}

TEST_F(GridTest, ClicksRaiseEventsAndMakeTheRowActive)
{
    g.setOperationMode(Grid::OperationMode::DisplayList);
    g.setButton(2, 1, true);
    g.setButton(3, 1, true);
    g.setLocked(3, 1, true);
    show();
    Recorder rec(g);

    click(1, 3);
    EXPECT_EQ(g.activeRow(), 3);
    EXPECT_EQ(g.selectedRows(), std::vector<int>{3});
    click(2, 1); // unlocked button
    click(3, 1); // locked button: a click, no button event
    click(0, 4); // column 0 reports a click too
    EXPECT_EQ(g.activeRow(), 4);
    EXPECT_EQ(rec.events,
              QStringList({u"Click 1,3"_s,
                           u"ButtonClicked 2,1"_s,
                           u"Click 2,1"_s,
                           u"Click 3,1"_s,
                           u"Click 0,4"_s}));

    rec.events.clear();
    const QPoint at = centreOf(2, 2);
    mouse(g.table()->viewport(), QEvent::MouseButtonPress, at);
    mouse(g.table()->viewport(), QEvent::MouseButtonRelease, at);
    mouse(g.table()->viewport(), QEvent::MouseButtonDblClick, at);
    mouse(g.table()->viewport(), QEvent::MouseButtonRelease, at);
    EXPECT_TRUE(rec.events.contains(u"DblClick 2,2"_s)) << rec.events.join(u"; ").toStdString();

    rec.events.clear();
    auto *header = g.table()->horizontalHeader();
    clickAt(header->viewport(),
            QPoint(header->sectionViewportPosition(2) + header->sectionSize(2) / 2,
                   header->height() / 2));
    EXPECT_EQ(rec.events, QStringList{u"Click 2,0"_s});
}

TEST_F(GridTest, CodeRaisesNoEvents)
{
    g.setButton(2, 1, true);
    g.setCheckCell(3, 1, true);
    show();
    Recorder rec(g);
    g.setText(2, 1, u"x"_s);
    g.setBackColor(2, 1, 255);
    g.setChecked(3, 1, true);
    g.setChecked(3, 1, false);
    g.setCheckCell(3, 2, true);
    g.setActiveRow(2);
    g.setMaxRows(6);
    g.setMaxCols(5);
    g.setOperationMode(Grid::OperationMode::DisplayList);
    pump();
    EXPECT_TRUE(rec.events.isEmpty()) << rec.events.join(u"; ").toStdString();
}

TEST_F(GridTest, UserTogglingACheckCellIsAButtonClick)
{
    g.setCheckCell(2, 1, true);
    g.setCheckCell(2, 2, true);
    g.setLocked(2, 2, true);
    g.setCheckCell(2, 3, true);
    show();
    Recorder rec(g);

    // By keyboard.
    auto *view = g.table();
    for (int row : {1, 2}) {
        view->setCurrentCell(row - 1, 2);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
        QCoreApplication::sendEvent(view, &down);
    }
    EXPECT_TRUE(g.isChecked(2, 1));
    EXPECT_FALSE(g.isChecked(2, 2)); // locked
    EXPECT_EQ(rec.events, QStringList{u"ButtonClicked 2,1"_s});

    // By mouse, on the box at the cell's left.
    rec.events.clear();
    const QRect r = view->visualRect(view->model()->index(2, 2));
    clickAt(view->viewport(), QPoint(r.left() + r.height() / 2, r.center().y()));
    EXPECT_TRUE(g.isChecked(2, 3));
    EXPECT_EQ(rec.events, QStringList({u"ButtonClicked 2,3"_s, u"Click 2,3"_s}));
}

TEST_F(GridTest, ReadOnlyModeNeitherEditsNorSelects)
{
    g.setOperationMode(Grid::OperationMode::ReadOnly);
    g.setText(1, 1, u"a"_s);
    show();
    const QPoint at = centreOf(1, 1);
    mouse(g.table()->viewport(), QEvent::MouseButtonPress, at);
    mouse(g.table()->viewport(), QEvent::MouseButtonRelease, at);
    mouse(g.table()->viewport(), QEvent::MouseButtonDblClick, at);
    mouse(g.table()->viewport(), QEvent::MouseButtonRelease, at);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, u"z"_s);
    QCoreApplication::sendEvent(g.table(), &key);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(g.table(), &f2);
    EXPECT_FALSE(editorOpen());
    EXPECT_TRUE(g.selectedRows().empty());
    EXPECT_EQ(g.text(1, 1), u"a"_s);
}

TEST_F(GridTest, FillHoldsRepaintsAndSignalsAndRestoresThem)
{
    {
        GridFill fill(g);
        EXPECT_FALSE(g.table()->updatesEnabled());
        EXPECT_TRUE(g.table()->signalsBlocked());
        {
            GridFill inner(g); // nested fills restore the outer state
        }
        EXPECT_FALSE(g.table()->updatesEnabled());
        EXPECT_TRUE(g.table()->signalsBlocked());
    }
    EXPECT_TRUE(g.table()->updatesEnabled());
    EXPECT_FALSE(g.table()->signalsBlocked());
}

TEST_F(GridTest, RedrawsOfColouredHeadingsKeepMemoryFlat)
{
#if !defined(__GLIBC__)
    GTEST_SKIP() << "counts the heap through glibc";
#else
    // A month of day headings, every one coloured, filled and painted again and again as the
    // month chart's timer does.
    constexpr int days = 31;
    g.setMaxCols(days);
    g.resize(1400, 200);
    show();
    QImage canvas(g.size(), QImage::Format_ARGB32_Premultiplied);
    auto redraw = [&](int n) {
        for (int c = 1; c <= days; ++c) {
            g.setText(c, 0, QString::number(c));
            g.setForeColor(c, 0, 0);
            g.setBackColor(c, 0, c % 7 == n % 7 ? 0x0000FF : 0xE0E0E0);
        }
        g.render(&canvas);
    };
    for (int n = 0; n < 30; ++n) // the style's and fonts' caches fill once
        redraw(n);
    // Before the mend every redraw kept about 10 KB, in every round. A cache that fills once
    // (or another thread's allocation on a loaded machine) can lift one round: the least growth
    // of three rounds is what the redraws themselves keep.
    // The rounds stay well within the style's pixmap cache (10 MB), which would bound the leak.
    constexpr int redraws = 200;
    double least = std::numeric_limits<double>::max();
    for (int round = 0; round < 3; ++round) {
        const std::size_t before = mallinfo2().uordblks;
        for (int n = 0; n < redraws; ++n)
            redraw(n);
        least = std::min(least, double(mallinfo2().uordblks) - double(before));
    }
    EXPECT_LT(least, 256.0 * redraws);

    // The headings still show their own colours (the style shades them a little).
    redraw(3);
    const QHeaderView *h = g.table()->horizontalHeader();
    auto shown = [&](int col) {
        const QPoint at(h->sectionViewportPosition(col) + 3, h->height() / 2);
        return canvas.pixelColor(h->geometry().topLeft() + at);
    };
    EXPECT_GT(shown(3).red() - shown(3).green(), 100);
    EXPECT_GT(shown(4).green(), 180);
    EXPECT_LT(std::abs(shown(4).red() - shown(4).blue()), 8);
#endif
}

TEST_F(GridTest, RowNumbersFollowTheRowsAdded)
{
    g.setRowNumbers(true);
    EXPECT_EQ(g.text(0, 1), u"1"_s);
    EXPECT_EQ(g.text(0, 4), u"4"_s);
    g.setMaxRows(0);
    g.setMaxRows(2);
    g.setMaxRows(3);
    EXPECT_EQ(g.text(0, 2), u"2"_s);
    EXPECT_EQ(g.text(0, 3), u"3"_s);
}

TEST_F(GridTest, AColumnIsNeverNarrowerThanItsHeading)
{
    const int digit = g.table()->fontMetrics().horizontalAdvance(u'0');
    const QFontMetrics head = g.table()->horizontalHeader()->fontMetrics();
    g.setColWidth(1, 4);
    g.setText(1, 0, u"幼児幼児"_s); // wider than four digits in any font
    EXPECT_GE(g.table()->columnWidth(1), head.horizontalAdvance(u"幼児幼児"_s));
    g.setText(2, 0, u"名"_s);
    g.setColWidth(2, 12); // a heading narrower than the width keeps the width
    EXPECT_EQ(g.table()->columnWidth(2), digit * 12 + 6);
    g.setColWidth(1, 2); // set again after the heading
    EXPECT_GE(g.table()->columnWidth(1), head.horizontalAdvance(u"幼児幼児"_s));
}

// Texts wider than their column widen it, so that the view cuts none with "…"; columns wider
// than their texts, hidden columns and texts of joined cells leave the widths alone.
TEST_F(GridTest, FittingWidensEachColumnToItsWidestText)
{
    g.setMaxCols(4);
    for (int c = 1; c <= 4; ++c)
        g.setColWidth(c, 4);
    g.setColWidth(2, 20);
    g.setColHidden(3, true);
    const int wide = g.table()->columnWidth(2);
    const int hiddenWidth = g.table()->columnWidth(3);
    g.setText(1, 2, u"12,345,678"_s);
    g.setText(1, 3, u"1"_s);
    g.setText(2, 1, u"短い"_s);
    g.setText(3, 1, u"99,999,999"_s);
    g.setText(4, 1, u"会席パック会席パック"_s);
    g.fitColumnsToText();

    const QFontMetrics fm = g.table()->fontMetrics();
    const int margin =
        2 * (g.table()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g.table()) +
             1) +
        1; // the grid line
    EXPECT_GE(g.table()->columnWidth(1), fm.horizontalAdvance(u"12,345,678"_s) + margin);
    EXPECT_GE(g.table()->columnWidth(4), fm.horizontalAdvance(u"会席パック会席パック"_s) + margin);
    EXPECT_EQ(g.table()->columnWidth(2), wide);
    EXPECT_EQ(g.table()->columnWidth(3), hiddenWidth);

    // A column spanned with its neighbour leaves its width to the two of them.
    Grid spanned;
    spanned.setMaxCols(2);
    spanned.setMaxRows(1);
    spanned.setColWidth(1, 4);
    spanned.setColWidth(2, 30);
    spanned.setText(1, 1, u"横に長い見出しの行"_s);
    spanned.setSpan(1, 1, 2, 1);
    const int before = spanned.table()->columnWidth(1);
    spanned.fitColumnsToText();
    EXPECT_EQ(spanned.table()->columnWidth(1), before);
}

// A column made to hold its widest text is widened just enough for it to show whole, whatever
// digits it holds; a column wide enough already keeps its width, as does one given nothing.
TEST_F(GridTest, HoldingAColumnShowsItsWidestTextWhole)
{
    g.setMaxCols(3);
    for (int c = 1; c <= 3; ++c)
        g.setColWidth(c, 4);
    g.setColWidth(3, 20);
    const int narrow = g.table()->columnWidth(2);
    const int wide = g.table()->columnWidth(3);
    for (const int c : {1, 3})
        g.holdWhole(c, u"-2147483647"_s);
    g.holdWhole(2, QString());

    for (const QString &text : {u"-2147483647"_s, u"-8888888888"_s, u"1111111111"_s})
        EXPECT_TRUE(columns::showsWhole(g, 1, text));
    EXPECT_FALSE(columns::showsWhole(g, 2, u"-2147483647"_s));
    EXPECT_EQ(g.table()->columnWidth(2), narrow);
    EXPECT_EQ(g.table()->columnWidth(3), wide);
}

namespace {

// Rows "r<row>c<col>" with column 2 right-aligned, counting the cells asked for.
struct CountedRows : GridRows
{
    mutable int asked = 0;

    QString text(int col, int row) const override
    {
        ++asked;
        return u"r%1c%2"_s.arg(row).arg(col);
    }

    int align(int col) const override { return col == 2 ? Grid::AlignRight : Grid::AlignLeft; }

    QStringList widestTexts(int col) const override
    {
        return col == 3 ? QStringList{u"短い"_s, u"とても長い部屋の名前です"_s} : QStringList();
    }
};

} // namespace

// Source rows are the grid's rows for reading, selecting and painting, but hold no cell: a paint
// asks only for the rows in view. A cell set on one, and the rows added after them, are the
// grid's own; dropping the rows ends the source.
TEST_F(GridTest, SourceRowsAreReadWhenShownAndHoldNoCells)
{
    auto rows = std::make_shared<CountedRows>();
    g.setOperationMode(Grid::OperationMode::DisplayList);
    g.setColWidth(3, 4);
    g.setSourceRows(rows, 10000);
    g.setMaxRows(10001); // a total row of its own
    g.setText(1, 10001, u"合計"_s);
    g.setText(2, 5, u"own"_s);

    EXPECT_EQ(g.maxRows(), 10001);
    EXPECT_EQ(g.text(1, 1), u"r1c1"_s);
    EXPECT_EQ(g.text(3, 10000), u"r10000c3"_s);
    EXPECT_EQ(g.text(2, 5), u"own"_s);
    EXPECT_EQ(g.text(1, 10001), u"合計"_s);
    EXPECT_EQ(g.text(4, 1), QString()); // outside the columns
    EXPECT_EQ(g.align(2, 7), int(Grid::AlignRight));
    EXPECT_EQ(g.align(1, 7), int(Grid::AlignLeft));
    EXPECT_EQ(item(1, 1), nullptr);
    EXPECT_EQ(item(0, 9999), nullptr);

    g.fitColumnsToText();
    EXPECT_GE(g.table()->columnWidth(3),
              g.table()->fontMetrics().horizontalAdvance(u"とても長い部屋の名前です"_s));

    show();
    rows->asked = 0;
    QImage canvas(g.size(), QImage::Format_ARGB32_Premultiplied);
    g.render(&canvas);
    EXPECT_GT(rows->asked, 0);
    EXPECT_LT(rows->asked, 4 * 100); // the rows in view, not ten thousand
    g.setActiveRow(9000);
    EXPECT_EQ(g.selectedRows(), std::vector<int>{9000});

    g.setMaxRows(3);
    EXPECT_EQ(g.text(1, 3), u"r3c1"_s);
    g.setMaxRows(0);
    g.setMaxRows(2);
    EXPECT_EQ(g.text(1, 1), QString());
}

// In a list or a read-only grid Tab and Shift+Tab go on to the next and previous control and
// the arrows move between rows; a grid being edited keeps Tab for moving between cells.
TEST(GridKeys, TabLeavesListsAndArrowsMoveBetweenRows)
{
    const struct
    {
        const char *name;
        Grid::OperationMode mode;
        bool tabLeaves;
    } cases[] = {
        {"DisplayList", Grid::OperationMode::DisplayList, true},
        {"ReadOnly", Grid::OperationMode::ReadOnly, true},
        {"Normal", Grid::OperationMode::Normal, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        auto *before = new QPushButton(u"前"_s, &w);
        auto *g = new Grid(&w);
        auto *after = new QPushButton(u"後"_s, &w);
        layout->addWidget(before);
        layout->addWidget(g);
        layout->addWidget(after);
        g->setOperationMode(c.mode);
        g->setMaxCols(3);
        g->setMaxRows(5);
        for (int r = 1; r <= 5; ++r)
            for (int col = 1; col <= 3; ++col)
                g->setText(col, r, QString::number(r * 10 + col));
        input::showActive(w);

        g->table()->setFocus(Qt::TabFocusReason);
        input::settle();
        g->table()->setCurrentCell(1, 1);
        QTest::keyClick(g->table(), Qt::Key_Down);
        EXPECT_EQ(g->table()->currentRow(), 2);
        QTest::keyClick(g->table(), Qt::Key_Up);
        EXPECT_EQ(g->table()->currentRow(), 1);

        QTest::keyClick(g->table(), Qt::Key_Tab);
        input::settle();
        EXPECT_EQ(QApplication::focusWidget() == after, c.tabLeaves);
        if (!c.tabLeaves) {
            EXPECT_EQ(g->table()->currentColumn(), 2); // the next cell of the row
        }
        g->table()->setFocus(Qt::TabFocusReason);
        input::settle();
        QTest::keyClick(g->table(), Qt::Key_Backtab, Qt::ShiftModifier);
        input::settle();
        EXPECT_EQ(QApplication::focusWidget() == before, c.tabLeaves);
    }
}

// A list with no row chosen takes the first Down or Up to choose its first row: after its rows
// were filled anew while it had the focus, and while a current row sits at its top unchosen (as
// the view's own focus-in leaves one), which Down used to step over. A chosen row moves on as ever.
TEST(GridKeys, TheFirstArrowInAListWithNoRowChosenChoosesTheFirstRow)
{
    const struct
    {
        const char *name;
        bool hiddenCurrent; // a current row left at the top, selecting nothing
    } states[] = {{"filled anew", false}, {"current row at the top", true}};

    for (const auto &state : states) {
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
            SCOPED_TRACE(std::string(state.name) + (key == Qt::Key_Down ? ", Down" : ", Up"));
            QWidget w;
            auto *layout = new QVBoxLayout(&w);
            auto *g = new Grid(&w);
            layout->addWidget(g);
            g->setOperationMode(Grid::OperationMode::DisplayList);
            g->setMaxCols(2);
            const auto fill = [g] {
                g->setMaxRows(0);
                g->setMaxRows(5);
                for (int r = 1; r <= 5; ++r)
                    g->setText(1, r, QString::number(100 + r));
            };
            fill();
            input::showActive(w);
            g->table()->setFocus(Qt::TabFocusReason);
            input::settle();
            ASSERT_EQ(g->selectedRows(), std::vector<int>{1});
            QTest::keyClick(g->table(), Qt::Key_Down);
            QTest::keyClick(g->table(), Qt::Key_Down);
            ASSERT_EQ(g->activeRow(), 3);

            fill(); // while the list has the focus
            if (state.hiddenCurrent)
                g->table()->selectionModel()->setCurrentIndex(g->table()->model()->index(0, 1),
                                                              QItemSelectionModel::NoUpdate);
            ASSERT_TRUE(g->table()->hasFocus());
            ASSERT_TRUE(g->selectedRows().empty());
            QTest::keyClick(g->table(), key);
            EXPECT_EQ(g->activeRow(), 1);
            EXPECT_EQ(g->selectedRows(), std::vector<int>{1});
            EXPECT_EQ(g->text(1, g->activeRow()), u"101"_s);
            QTest::keyClick(g->table(), Qt::Key_Down);
            EXPECT_EQ(g->selectedRows(), std::vector<int>{2});

            // With the view's first row hidden, the first row shown is the one chosen.
            fill();
            g->table()->setRowHidden(0, true);
            QTest::keyClick(g->table(), key);
            EXPECT_EQ(g->selectedRows(), std::vector<int>{2});
        }
    }
}

// Assistive technology reads each cell as the grid shows it: the headings first, then the rows,
// those a row source gives (which the view holds no cell of) as well as the grid's own.
TEST_F(GridTest, AssistiveTechnologyReadsTheTextOfEveryCellShown)
{
    auto rows = std::make_shared<CountedRows>();
    g.setOperationMode(Grid::OperationMode::DisplayList);
    for (int c = 0; c <= 3; ++c)
        g.setText(c, 0, u"見出し%1"_s.arg(c));
    g.setSourceRows(rows, 30);
    g.setMaxRows(31); // a total row of its own
    g.setText(1, 31, u"合計"_s);
    show();
    g.setActiveRow(2);

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(g.table());
    ASSERT_NE(table, nullptr);
    QAccessibleTableInterface *cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 31);
    EXPECT_EQ(cells->columnCount(), 4);
    EXPECT_EQ(table->childCount(), 32 * 4);
    for (int row = 0; row <= 31; ++row) {
        for (int col = 0; col <= 3; ++col) {
            SCOPED_TRACE(u"%1,%2"_s.arg(col).arg(row).toStdString());
            QAccessibleInterface *child = table->child(row * 4 + col);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->text(QAccessible::Name), g.text(col, row));
            EXPECT_EQ(table->indexOfChild(child), row * 4 + col);
            if (row == 0) {
                EXPECT_EQ(child->role(), QAccessible::ColumnHeader);
                continue;
            }
            QAccessibleInterface *cell = cells->cellAt(row - 1, col);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell, child);
            EXPECT_EQ(cell->text(QAccessible::Name), g.text(col, row));
        }
    }
    EXPECT_EQ(cells->cellAt(0, 1)->text(QAccessible::Name), u"r1c1"_s);
    EXPECT_EQ(cells->cellAt(30, 1)->text(QAccessible::Name), u"合計"_s);
    EXPECT_EQ(cells->selectedRows(), QList<int>{1});
    EXPECT_TRUE(cells->cellAt(1, 2)->state().selected);
    EXPECT_FALSE(cells->cellAt(2, 2)->state().selected);

    // A row found at a point of the screen is the row shown there.
    const QRect shown = cells->cellAt(4, 1)->rect();
    ASSERT_TRUE(shown.isValid());
    EXPECT_EQ(table->childAt(shown.center().x(), shown.center().y()), cells->cellAt(4, 1));
}
