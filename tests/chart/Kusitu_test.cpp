#include "ScriptedUi.h"
#include "SqlRows.h"
#include "TempInstall.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/PCDef.h"
#include "chart/Kusitu.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/text/Color.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using Hyoji::Kusitu_Booking;
using Hyoji::Kusitu_Model;
using Hyoji::Kusitu_Room;

namespace {

// Status colours as the per-PC table gives them: rows 0, 1, 2 and 4.
constexpr qint32 vacantColour = 0xFFFFFF;
constexpr qint32 reservedColour = 0x00FF00;
constexpr qint32 inHouseColour = 0x0080FF;
constexpr qint32 checkedOutColour = 0xFF8000;
constexpr qint32 unusedRow3Colour = 0x123456;

void setStatusColours()
{
    auto &c = app::G.Hyoji_Color;
    c[0].Col2 = vacantColour;
    c[1].Col2 = reservedColour;
    c[2].Col2 = inHouseColour;
    c[3].Col2 = unusedRow3Colour;
    c[4].Col2 = checkedOutColour;
}

const std::vector<Kusitu_Room> threeRooms{{101, u"松"_s}, {102, u"竹"_s}, {201, u"梅"_s}};

// The statuses of one day, line by line.
std::vector<qint16> column(const Kusitu_Model &m, int day)
{
    std::vector<qint16> out;
    for (int line = 0; line < int(m.rooms().size()); ++line)
        out.push_back(m.status(line, day));
    return out;
}

} // namespace

TEST(KusituModel, DaysOfTheMonthHoldingTheDate)
{
    const struct
    {
        QDate day;
        int days;
        const char *month;
    } cases[] = {
        {QDate(2024, 2, 10), 29, "2024/02"}, // leap year
        {QDate(2023, 2, 28), 28, "2023/02"},
        {QDate(2000, 2, 1), 29, "2000/02"}, // divisible by 400
        {QDate(2100, 2, 1), 28, "2100/02"}, // divisible by 100 only
        {QDate(2024, 4, 30), 30, "2024/04"},
        {QDate(2024, 12, 31), 31, "2024/12"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.month);
        const Kusitu_Model m(c.day, threeRooms, {});
        EXPECT_EQ(m.days(), c.days);
        EXPECT_EQ(m.month(), QString::fromUtf8(c.month));
        EXPECT_EQ(m.first(), QDate(c.day.year(), c.day.month(), 1));
        EXPECT_EQ(m.vacant(c.days), 3);
        EXPECT_THROW(m.status(0, c.days + 1), std::out_of_range);
    }
    EXPECT_EQ(Kusitu_Model::dayHead(1), u"01"_s);
    EXPECT_EQ(Kusitu_Model::dayHead(29), u"29"_s);

    const Kusitu_Model none(QDate(), threeRooms, {});
    EXPECT_EQ(none.days(), 0);
    EXPECT_EQ(none.month(), QString());
}

TEST(KusituModel, WeekdayOfTheFirstDay)
{
    const struct
    {
        QDate first;
        QString text;
        std::optional<qint32> back;
        qint32 fore;
    } cases[] = {
        {QDate(2024, 9, 1), u"日"_s, 0x0000FF, 0xFFFFFF}, // Sunday: white on red
        {QDate(2024, 6, 1), u"土"_s, 0xB40000, 0xFFFFFF}, // Saturday: white on dark blue
        {QDate(2024, 1, 1), u"月"_s, std::nullopt, 0},    // weekdays: black on button face
        {QDate(2024, 3, 1), u"金"_s, std::nullopt, 0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto look = Hyoji::Kusitu_Weekday(c.first);
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.back, c.back);
        EXPECT_EQ(look.fore, c.fore);
    }
}

TEST(KusituModel, StatusesAndVacantCounts)
{
    const std::vector<Kusitu_Booking> rows{
        {101, u"2024/02/01"_s, 1},
        {102, u"2024/02/01"_s, 2},
        {201, u"2024/02/02"_s, 3},
        {102, u"2024/02/03"_s, 5}, // unknown status: occupied
        {101, u"2024/02/04"_s, 0}, // a vacant row stays vacant
        {101, u"2024/02/05"_s, 1},
        {101, u"2024/02/05"_s, 0}, // the later row for a cell wins
        {999, u"2024/02/06"_s, 1}, // a room without a line counts nowhere
        {102, u"2024/01/31"_s, 1}, // other months are passed over
        {102, u"2024/03/01"_s, 1},
        {201, u"2024/02/30"_s, 1}, // no such date
        {201, u"29/02/2024"_s, 1},
        {201, u"2024/02/29"_s, 2}, // leap day
    };
    const Kusitu_Model m(QDate(2024, 2, 15), threeRooms, rows);

    const struct
    {
        int day;
        std::vector<qint16> statuses;
        int vacant;
    } days[] = {
        {1, {1, 2, 0}, 1},
        {2, {0, 0, 3}, 2},
        {3, {0, 5, 0}, 2},
        {4, {0, 0, 0}, 3},
        {5, {0, 0, 0}, 3},
        {6, {0, 0, 0}, 3},
        {29, {0, 0, 2}, 2},
        {28, {0, 0, 0}, 3},
    };

    for (const auto &d : days) {
        SCOPED_TRACE(d.day);
        EXPECT_EQ(column(m, d.day), d.statuses);
        EXPECT_EQ(m.vacant(d.day), d.vacant);
    }
}

TEST(KusituModel, CountsNeverGoBelowZero)
{
    // Every line booked, plus bookings of rooms that have no line any more.
    std::vector<Kusitu_Booking> rows;
    for (qint32 code : {101, 102, 201, 301, 302})
        rows.push_back({code, u"2024/02/10"_s, 1});
    rows.push_back({101, u"2024/02/10"_s, 2}); // a second row for one cell
    const Kusitu_Model m(QDate(2024, 2, 1), threeRooms, rows);
    EXPECT_EQ(m.vacant(10), 0);
    EXPECT_EQ(m.vacant(11), 3);

    const Kusitu_Model empty(QDate(2024, 2, 1), {}, rows);
    EXPECT_EQ(empty.vacant(10), 0);
}

TEST(KusituModel, ARoomOnTwoLinesIsPaintedOnBoth)
{
    const std::vector<Kusitu_Room> rooms{{101, u"松"_s}, {101, u"松"_s}, {102, u"竹"_s}};
    const Kusitu_Model m(QDate(2024, 2, 1), rooms, {{101, u"2024/02/03"_s, 1}});
    EXPECT_EQ(column(m, 3), (std::vector<qint16>{1, 1, 0}));
    EXPECT_EQ(m.vacant(3), 1);
}

// ---- painting into a grid, without a database ----------------------------------------------

namespace {

struct KusituPaintTest : ::testing::Test
{
    Grid g;

    void SetUp() override
    {
        app::resetGlobals();
        setStatusColours();
    }

    void TearDown() override
    {
        app::resetGlobals();
    }

    void paint(QDate day, std::vector<Kusitu_Room> rooms, const std::vector<Kusitu_Booking> &rows)
    {
        Hyoji::Kusitu_Paint(g, Kusitu_Model(day, std::move(rooms), rows));
    }

    // The count line's texts from day 1 on.
    QStringList counts() const
    {
        QStringList out;
        for (int col = 2; col <= g.maxCols(); ++col)
            out << g.text(col, 1);
        return out;
    }

    QStringList lines() const
    {
        QStringList out;
        for (int row = 2; row <= g.maxRows(); ++row)
            out << g.text(0, row) + u' ' + g.text(1, row);
        return out;
    }
};

QStringList repeat(const QString &s, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << s;
    return out;
}

} // namespace

TEST_F(KusituPaintTest, BuildsTheMonthsLines)
{
    paint(QDate(2024, 9, 15), threeRooms, {{102, u"2024/09/02"_s, 2}});

    EXPECT_EQ(Hyoji::Kusitu_Month, u"2024/09"_s);
    EXPECT_EQ(g.maxCols(), 31); // code, name, 30 days
    EXPECT_EQ(g.maxRows(), 4);  // count line and three rooms
    EXPECT_EQ(g.operationMode(), Grid::OperationMode::ReadOnly);
    EXPECT_EQ(g.text(2, 0), u"01"_s);
    EXPECT_EQ(g.text(31, 0), u"30"_s);
    EXPECT_EQ(g.foreColor(2, 0), 0);

    // Count line: "000", the first day's weekday (a Sunday), the vacant rooms per day.
    EXPECT_EQ(g.text(0, 1), u"000"_s);
    EXPECT_EQ(g.text(1, 1), u"日"_s);
    EXPECT_EQ(g.backColor(1, 1), 0x0000FF);
    EXPECT_EQ(g.foreColor(1, 1), 0xFFFFFF);
    EXPECT_TRUE(g.isButton(1, 1));
    EXPECT_EQ(g.text(2, 1), u"3"_s);
    EXPECT_EQ(g.text(3, 1), u"2"_s);
    EXPECT_EQ(g.align(3, 1), Grid::AlignCenter);
    EXPECT_TRUE(g.isButton(3, 1));

    EXPECT_EQ(lines(), QStringList({u"101 松"_s, u"102 竹"_s, u"201 梅"_s}));
    EXPECT_EQ(g.align(0, 3), Grid::AlignCenter);
    EXPECT_EQ(g.align(1, 3), Grid::AlignCenter);

    // Room-day cells: locked buttons without text in the colour of their status.
    EXPECT_EQ(g.backColor(3, 3), inHouseColour);
    EXPECT_EQ(g.backColor(3, 2), vacantColour);
    for (int row = 1; row <= g.maxRows(); ++row) {
        for (int col = 1; col <= g.maxCols(); ++col) {
            SCOPED_TRACE(testing::Message() << col << "," << row);
            EXPECT_TRUE(g.isLocked(col, row));
        }
    }
    EXPECT_TRUE(g.isButton(3, 3));
    EXPECT_EQ(g.text(3, 3), QString());
}

TEST_F(KusituPaintTest, EveryStatusTakesItsColour)
{
    paint(QDate(2024, 2, 1),
          threeRooms,
          {{101, u"2024/02/01"_s, 1},
           {101, u"2024/02/02"_s, 2},
           {101, u"2024/02/03"_s, 3}, // row 4 of the colour table, not row 3
           {101, u"2024/02/04"_s, 7}, // unknown: black
           {101, u"2024/02/05"_s, 0}});
    const qint32 expected[] = {reservedColour, inHouseColour, checkedOutColour, 0, vacantColour};
    for (int d = 1; d <= 5; ++d)
        EXPECT_EQ(g.backColor(d + 1, 2), expected[d - 1]) << "day " << d;
    EXPECT_EQ(counts().mid(0, 5), QStringList({u"2"_s, u"2"_s, u"2"_s, u"2"_s, u"3"_s}));
}

TEST_F(KusituPaintTest, ACancelledBookingTurnsVacantAtTheNextDraw)
{
    const std::vector<Kusitu_Booking> before{
        {101, u"2024/02/10"_s, 1}, {102, u"2024/02/10"_s, 1}, {102, u"2024/02/11"_s, 1}};
    paint(QDate(2024, 2, 10), threeRooms, before);
    ASSERT_EQ(g.backColor(11, 3), reservedColour);
    ASSERT_EQ(g.text(11, 1), u"1"_s);

    g.setText(0, 0, u"mark"_s); // a rebuild would clear the corner: this draw must not rebuild
    paint(QDate(2024, 2, 20), threeRooms, {{101, u"2024/02/10"_s, 1}});
    EXPECT_EQ(g.text(0, 0), u"mark"_s);
    EXPECT_EQ(g.backColor(11, 3), vacantColour);
    EXPECT_EQ(g.backColor(12, 3), vacantColour);
    EXPECT_EQ(g.backColor(11, 2), reservedColour);
    EXPECT_EQ(g.text(11, 1), u"2"_s);
    EXPECT_EQ(g.text(12, 1), u"3"_s);
}

TEST_F(KusituPaintTest, CountsGoByStatusNotByColour)
{
    // A checked-out colour set equal to the vacant colour still counts the room-night.
    app::G.Hyoji_Color[4].Col2 = vacantColour;
    paint(QDate(2024, 2, 1), threeRooms, {{201, u"2024/02/07"_s, 3}});
    EXPECT_EQ(g.backColor(8, 4), vacantColour);
    EXPECT_EQ(g.text(8, 1), u"2"_s);
}

TEST_F(KusituPaintTest, RoomListChangesRebuildTheLines)
{
    paint(QDate(2024, 2, 1), threeRooms, {{201, u"2024/02/01"_s, 1}});
    ASSERT_EQ(counts().first(), u"2"_s);

    // A room removed: its line goes, the counts stay within the lines shown.
    const std::vector<Kusitu_Room> two{{101, u"松"_s}, {102, u"竹"_s}};
    paint(QDate(2024, 2, 1), two, {{201, u"2024/02/01"_s, 1}, {102, u"2024/02/01"_s, 1}});
    EXPECT_EQ(lines(), QStringList({u"101 松"_s, u"102 竹"_s}));
    EXPECT_EQ(counts().first(), u"1"_s);
    EXPECT_EQ(counts().mid(1), repeat(u"2"_s, 28));

    // A room added gets a line of its own.
    std::vector<Kusitu_Room> four = threeRooms;
    four.push_back({305, u"305"_s});
    paint(QDate(2024, 2, 1), four, {{305, u"2024/02/29"_s, 2}});
    EXPECT_EQ(lines().last(), u"305 305"_s);
    EXPECT_EQ(g.backColor(30, 5), inHouseColour);
    EXPECT_EQ(counts().last(), u"3"_s);
    EXPECT_EQ(counts().first(), u"4"_s);

    // A renamed room is redrawn with its new name.
    four[0].略称 = u"松風"_s;
    paint(QDate(2024, 2, 1), four, {});
    EXPECT_EQ(lines().first(), u"101 松風"_s);
}

TEST_F(KusituPaintTest, AnotherMonthRebuildsItsColumns)
{
    paint(QDate(2024, 2, 29), threeRooms, {{101, u"2024/02/29"_s, 1}});
    EXPECT_EQ(g.maxCols(), 30);
    EXPECT_EQ(g.text(30, 0), u"29"_s);
    EXPECT_EQ(g.text(1, 1), u"木"_s);                // 2024/02/01
    EXPECT_EQ(g.backColor(1, 1), g.backColor(0, 1)); // button face

    paint(QDate(2024, 3, 1), threeRooms, {{101, u"2024/03/31"_s, 2}});
    EXPECT_EQ(Hyoji::Kusitu_Month, u"2024/03"_s);
    EXPECT_EQ(g.maxCols(), 32);
    EXPECT_EQ(g.text(32, 0), u"31"_s);
    EXPECT_EQ(g.text(1, 1), u"金"_s);
    EXPECT_EQ(g.backColor(30, 2), vacantColour); // no colour of February left over
    EXPECT_EQ(g.backColor(32, 2), inHouseColour);

    // Back to a month seen before: built again.
    Hyoji::Kusitu_Reset();
    EXPECT_EQ(Hyoji::Kusitu_Month, u"2000/01"_s);
    paint(QDate(2024, 2, 1), threeRooms, {});
    EXPECT_EQ(g.maxCols(), 30);
    EXPECT_EQ(g.backColor(30, 2), vacantColour);
}

TEST_F(KusituPaintTest, AMonthChangeKeepsTheCellsOfItsRooms)
{
    const qint32 face = g.backColor(0, 1);
    paint(QDate(2024, 6, 1), threeRooms, {{102, u"2024/06/03"_s, 1}});
    // A mark on one cell (room 102, day 3) that only a cell made anew would lose.
    constexpr int markRole = Qt::UserRole + 100;
    auto marked = [&] {
        const QTableWidgetItem *cell = g.table()->item(2, 4);
        return cell && cell->data(markRole).toBool();
    };
    g.table()->item(2, 4)->setData(markRole, true);
    ASSERT_EQ(g.backColor(1, 1), 0xB40000); // 2024/06/01: a Saturday

    const struct
    {
        QDate day;
        int days;
        const char *weekday;
        qint32 weekdayBack; // -1: the button face
    } months[] = {
        {QDate(2024, 9, 10), 30, "日", 0x0000FF}, // same length
        {QDate(2024, 10, 31), 31, "火", -1},      // one day more
        {QDate(2024, 2, 29), 29, "木", -1},       // two days fewer
        {QDate(2024, 3, 1), 31, "金", -1},
        {QDate(2024, 6, 30), 30, "土", 0xB40000},
    };
    for (const auto &m : months) {
        SCOPED_TRACE(m.day.toString(Qt::ISODate).toStdString());
        const QString last = u"%1/%2"_s.arg(m.day.year()).arg(m.day.month(), 2, 10, QChar(u'0')) +
                             u"/%1"_s.arg(m.days);
        paint(m.day, threeRooms, {{201, last, 2}});
        EXPECT_TRUE(marked());
        EXPECT_EQ(Hyoji::Kusitu_Month, txt::formatAs(m.day, u"yyyy/mm"));
        EXPECT_EQ(g.maxCols(), m.days + 1);
        EXPECT_EQ(g.text(m.days + 1, 0), u"%1"_s.arg(m.days));
        EXPECT_EQ(g.text(1, 1), QString::fromUtf8(m.weekday));
        EXPECT_EQ(g.backColor(1, 1), m.weekdayBack < 0 ? face : m.weekdayBack);
        // The last day's cells, new or kept: locked buttons in the colour of their status.
        EXPECT_EQ(g.backColor(m.days + 1, 4), inHouseColour);
        EXPECT_EQ(g.backColor(m.days + 1, 2), vacantColour);
        EXPECT_EQ(g.backColor(4, 3), vacantColour); // the June booking is gone
        for (int row = 1; row <= 4; ++row) {
            EXPECT_TRUE(g.isButton(m.days + 1, row));
            EXPECT_TRUE(g.isLocked(m.days + 1, row));
        }
        EXPECT_EQ(g.text(m.days + 1, 1), u"2"_s);
        EXPECT_EQ(g.text(2, 1), u"3"_s);
    }

    // Another room list makes the cells anew, the month's weekday included.
    const std::vector<Kusitu_Room> two{{101, u"松"_s}, {201, u"梅"_s}};
    paint(QDate(2024, 6, 30), two, {});
    EXPECT_FALSE(marked());
    EXPECT_EQ(lines(), QStringList({u"101 松"_s, u"201 梅"_s}));
    EXPECT_EQ(g.text(1, 1), u"土"_s);
    EXPECT_EQ(g.backColor(1, 1), 0xB40000);
    EXPECT_EQ(g.text(31, 0), u"30"_s);
    EXPECT_TRUE(g.isLocked(31, 3));
}

TEST_F(KusituPaintTest, PaintsOffscreenAndIgnoresTheUser)
{
    paint(QDate(2024, 6, 1), threeRooms, {{102, u"2024/06/03"_s, 1}});
    g.resize(900, 300);
    g.show();
    QCoreApplication::processEvents();

    const QImage shot = g.table()->viewport()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Inside the raised edge, clear of the caption.
    auto pixelOf = [&](int col, int row) {
        const QRect r = g.table()->visualRect(g.table()->model()->index(row - 1, col));
        return shot.pixelColor(r.topLeft() + QPoint(3, 3));
    };
    EXPECT_EQ(pixelOf(4, 3), txt::fromBgr(reservedColour));
    EXPECT_EQ(pixelOf(4, 2), txt::fromBgr(vacantColour));
    EXPECT_EQ(pixelOf(1, 1), txt::fromBgr(0xB40000)); // Saturday's weekday

    // Clicks and keys change nothing.
    const QPoint at = g.table()->visualRect(g.table()->model()->index(2, 4)).center();
    for (auto type : {QEvent::MouseButtonPress,
                      QEvent::MouseButtonRelease,
                      QEvent::MouseButtonDblClick,
                      QEvent::MouseButtonRelease}) {
        QMouseEvent e(type,
                      at,
                      g.table()->viewport()->mapToGlobal(at),
                      Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(g.table()->viewport(), &e);
    }
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
    QCoreApplication::sendEvent(g.table(), &key);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.backColor(4, 3), reservedColour);
    EXPECT_EQ(g.text(4, 3), QString());
    EXPECT_TRUE(g.selectedRows().empty());
    const QImage after = g.table()->viewport()->grab().toImage();
    EXPECT_EQ(after.pixelColor(g.table()->visualRect(g.table()->model()->index(2, 4)).center()),
              txt::fromBgr(reservedColour));
}

namespace {

// The region of every paint of a widget, added up.
struct PaintedRegion : QObject
{
    QRegion region;

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(e)->region();
        return false;
    }
};

} // namespace

TEST_F(KusituPaintTest, ARedrawPaintsOnlyWhatChanged)
{
    const std::vector<Kusitu_Booking> june{{102, u"2024/06/03"_s, 1}};
    paint(QDate(2024, 6, 1), threeRooms, june);
    g.resize(900, 300);
    g.show();
    QCoreApplication::processEvents();
    PaintedRegion painted;
    g.table()->viewport()->installEventFilter(&painted);
    const auto rectOf = [&](int col, int row) {
        return g.table()->visualRect(g.table()->model()->index(row - 1, col));
    };

    // The same rows again: nothing to paint.
    paint(QDate(2024, 6, 10), threeRooms, june);
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.region.isEmpty());

    // Room 201 booked on the 5th: its cell and the day's count are painted, the next day not.
    paint(QDate(2024, 6, 10), threeRooms, {{102, u"2024/06/03"_s, 1}, {201, u"2024/06/05"_s, 2}});
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.region.contains(rectOf(6, 4)));
    EXPECT_TRUE(painted.region.contains(rectOf(6, 1)));
    EXPECT_FALSE(painted.region.intersects(rectOf(7, 4)));
    const QImage shot = g.table()->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(rectOf(6, 4).topLeft() + QPoint(3, 3)), txt::fromBgr(inHouseColour));
    EXPECT_EQ(g.text(6, 1), u"2"_s);

    // Another month paints the whole view.
    painted.region = QRegion();
    paint(QDate(2024, 7, 1), threeRooms, {});
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.region.contains(g.table()->viewport()->rect()));
    g.table()->viewport()->removeEventFilter(&painted);
}

// ---- the draw from the stored queries -------------------------------------------------------

namespace {

// The sample inn's twenty rooms, with a chart month far from the sample's own bookings, so
// that each test's rows are the only ones of the month.
struct KusituDrawTest : ::testing::Test, MainFileSql
{
    TempInstall inst{TempInstall::Data::Sample};
    ScriptedUi ui;
    Grid g;

    void SetUp() override
    {
        app::resetGlobals();
        app::openConnections();
        PCDef::Color_Get();
        app::G.Jisisetu_Code = 0;
        app::G.Hyoji_Hiduke = u"2040/02/15"_s;
    }

    void TearDown() override
    {
        app::closeConnections();
        app::resetGlobals();
    }

    void night(int room, const QString &day, int status, const QString &uke = u"000777"_s)
    {
        exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"種別\", "
             u"\"削除\", "
             u"\"受付番号\", \"ステータス\", \"使用中\") VALUES (0, %1, '%2', 0, 0, '%3', %4, 0)"_s
                 .arg(room)
                 .arg(day, uke)
                 .arg(status));
    }

    // The grid line of a room, 0 when it has none.
    int lineOf(int room) const
    {
        const QString code = u"%1"_s.arg(room, 3, 10, QChar(u'0'));
        for (int row = 2; row <= g.maxRows(); ++row)
            if (g.text(0, row) == code)
                return row;
        return 0;
    }

    qint32 colour(int status) const { return app::G.Hyoji_Color[status == 3 ? 4 : status].Col2; }
};

} // namespace

TEST_F(KusituDrawTest, DrawsTheChartDatesMonthFromTheStoredRows)
{
    night(101, u"2040/02/01"_s, 1);
    night(101, u"2040/02/02"_s, 2);
    night(203, u"2040/02/29"_s, 3);
    night(305, u"2040/01/31"_s, 1); // the months on either side stay off the chart
    night(305, u"2040/03/01"_s, 1);
    Hyoji::Kusitu_Chart_Disp(g);

    EXPECT_EQ(Hyoji::Kusitu_Month, u"2040/02"_s);
    EXPECT_EQ(g.maxCols(), 30);
    EXPECT_EQ(g.maxRows(), 21);
    EXPECT_EQ(g.text(0, 2), u"101"_s);
    EXPECT_EQ(g.text(1, 2), u"松"_s);
    EXPECT_EQ(g.text(1, 1), u"水"_s); // 2040/02/01

    const int r101 = lineOf(101), r203 = lineOf(203), r305 = lineOf(305);
    ASSERT_GT(r101, 0);
    ASSERT_GT(r203, 0);
    ASSERT_GT(r305, 0);
    EXPECT_EQ(g.backColor(2, r101), colour(1));
    EXPECT_EQ(g.backColor(3, r101), colour(2));
    EXPECT_EQ(g.backColor(30, r203), colour(3));
    EXPECT_EQ(g.backColor(2, r305), colour(0));
    EXPECT_EQ(g.backColor(30, r305), colour(0));
    EXPECT_EQ(g.text(2, 1), u"19"_s);
    EXPECT_EQ(g.text(4, 1), u"20"_s);
    EXPECT_EQ(g.text(30, 1), u"19"_s);
}

TEST_F(KusituDrawTest, CancellationsAndRoomChangesShowAtTheNextDraw)
{
    night(102, u"2040/02/10"_s, 1, u"000801"_s);
    night(102, u"2040/02/11"_s, 1, u"000801"_s);
    night(104, u"2040/02/10"_s, 2, u"000802"_s);
    Hyoji::Kusitu_Chart_Disp(g);
    ASSERT_EQ(g.text(11, 1), u"18"_s);

    // The booking is cancelled, a room is taken out of use and a booking lands on it.
    exec(u"DELETE FROM \"T_部屋予約\" WHERE \"受付番号\" = '000801'"_s);
    exec(u"UPDATE \"M_部屋マスタ\" SET \"略称\" = '', \"名称\" = '' "
         u"WHERE \"施設CODE\" = 0 AND \"部屋CODE\" = 404"_s);
    night(404, u"2040/02/12"_s, 1);
    app::G.Hyoji_Hiduke = u"2040/02/16"_s;
    Hyoji::Kusitu_Chart_Disp(g);

    EXPECT_EQ(g.maxRows(), 20);
    EXPECT_EQ(lineOf(404), 0);
    EXPECT_EQ(g.backColor(11, lineOf(102)), colour(0));
    EXPECT_EQ(g.backColor(12, lineOf(102)), colour(0));
    EXPECT_EQ(g.backColor(11, lineOf(104)), colour(2));
    EXPECT_EQ(g.text(11, 1), u"18"_s);
    EXPECT_EQ(g.text(12, 1), u"19"_s);
    EXPECT_EQ(g.text(13, 1), u"19"_s);
}

TEST_F(KusituDrawTest, WithoutAChartDateNothingIsDrawn)
{
    for (const QString &date : {QString(), u"2040/02/30"_s}) {
        app::G.Hyoji_Hiduke = date;
        EXPECT_NO_THROW(Hyoji::Kusitu_Chart_Disp(g));
        EXPECT_EQ(g.maxRows(), 0);
        EXPECT_EQ(Hyoji::Kusitu_Month, u"2000/01"_s);
    }
}

TEST_F(KusituDrawTest, UnreadableRoomNightsKeepTheLastDrawing)
{
    night(101, u"2040/02/05"_s, 1);
    Hyoji::Kusitu_Chart_Disp(g);
    ASSERT_EQ(g.backColor(6, 2), colour(1));

    exec(u"DELETE FROM \"main\".\"_StoredQuery\" WHERE \"name\" = 'Q_空室チャート用'"_s);
    app::DB.Db_Main->reloadCatalog();
    exec(u"DELETE FROM \"T_部屋予約\""_s);
    app::G.Hyoji_Hiduke = u"2040/03/01"_s;
    EXPECT_NO_THROW(Hyoji::Kusitu_Chart_Disp(g));
    EXPECT_EQ(Hyoji::Kusitu_Month, u"2040/02"_s);
    EXPECT_EQ(g.backColor(6, 2), colour(1));
    EXPECT_EQ(g.text(6, 1), u"19"_s);

    // Without the room list the draw cannot start: the caller hears of it.
    exec(u"DELETE FROM \"main\".\"_StoredQuery\" WHERE \"name\" = 'Q_部屋マスタ_ALLLIST'"_s);
    app::DB.Db_Main->reloadCatalog();
    EXPECT_THROW(Hyoji::Kusitu_Chart_Disp(g), db::Error);
}
