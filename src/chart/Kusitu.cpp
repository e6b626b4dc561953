#include "chart/Kusitu.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "chart/BoxText.h"
#include "data/Keys.h"
#include "data/Master.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"

#include <QHash>
#include <QSignalBlocker>
#include <QTableWidget>

#include <limits>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace Hyoji {

QString Kusitu_Month = u"2000/01"_s;

namespace {

const app::ResetRegistration resetMonth(&Kusitu_Reset);

constexpr qint32 black = 0;
constexpr qint32 white = 0xFFFFFF;
constexpr qint32 red = 0x0000FF;      // (255, 0, 0)
constexpr qint32 darkBlue = 0xB40000; // (0, 0, 180)

// Widths in characters and the room line height in points.
constexpr double codeWidth = 5;
constexpr double nameWidth = 12;
constexpr double dayWidth = 3;
constexpr double roomLineHeight = 12;

constexpr int countLine = 1;
constexpr int firstRoomLine = 2;

QString roomCodeText(qint32 code)
{
    return txt::formatAs(code, u"000");
}

// One field of the current row read as Recordset::getWholeOfValue reads it, by a column found
// once for the whole result.
template <class Int> bool wholeAt(const db::RowReader &rs, int column, Int &target)
{
    const QVariant v = rs.valueAt(column);
    if (!v.isValid())
        return false;
    const auto n = db::readWholeOfValue(v);
    if (!n || *n < std::numeric_limits<Int>::min() || *n > std::numeric_limits<Int>::max())
        return false;
    target = Int(*n);
    return true;
}

// The rows are read forward: each value converted as it is read, no row kept.
std::vector<Kusitu_Room> readRooms()
{
    std::vector<Kusitu_Room> rooms;
    for (Heya_Rec &r : Master::Heya_List())
        rooms.push_back({r.部屋CODE, std::move(r.略称)});
    return rooms;
}

// `expected`: about how many rows come (a row per room-night), so that they are not moved as
// more come.
std::vector<Kusitu_Booking> readBookings(const QString &month, std::size_t expected)
{
    db::RowReader rs(
        app::mainDb(), u"Q_空室チャート用"_s, {Keys::heyaSisetu(), {u"Date"_s, month}});
    const int code = rs.fieldIndex(u"部屋CODE");
    const int date = rs.fieldIndex(u"日付");
    const int status = rs.fieldIndex(u"ステータス");
    std::vector<Kusitu_Booking> rows;
    rows.reserve(expected);
    // The rows come by date: a date's text is made once and shared by the rows of that date.
    db::RepeatedText dateText(date);
    while (rs.next()) {
        Kusitu_Booking b;
        if (!wholeAt(rs, code, b.部屋CODE))
            continue;
        // Straight from the row: no QVariant per room-night.
        b.日付 = dateText(rs);
        wholeAt(rs, status, b.ステータス); // null stays 0: vacant
        rows.push_back(std::move(b));
    }
    return rows;
}

// Whether the grid already holds the lines of this room list (count line and one line per room,
// with their codes and names, and the room columns set up).
bool gridHoldsRooms(const Grid &g, const Kusitu_Model &m)
{
    if (g.maxCols() < 1 || g.maxRows() != int(m.rooms().size()) + 1 ||
        g.text(0, countLine) != roomCodeText(0))
        return false;
    for (int i = 0; i < int(m.rooms().size()); ++i) {
        const auto &room = m.rooms()[i];
        if (g.text(0, firstRoomLine + i) != roomCodeText(room.部屋CODE) ||
            g.text(1, firstRoomLine + i) != room.略称)
            return false;
    }
    return true;
}

void setLook(Grid &g, int col, int row, const Kusitu_Look &look)
{
    g.setText(col, row, look.text);
    if (look.back)
        g.setBackColor(col, row, *look.back);
    else
        g.clearBackColor(col, row); // the button face, whatever an earlier month gave
    g.setForeColor(col, row, look.fore);
}

// Gives the grid the columns of `days` days: columns past them are dropped, new ones get their
// heading and width and a locked button cell on every line (count line and rooms).
void setDays(Grid &g, int days)
{
    const int had = std::max(g.maxCols() - 1, 0);
    g.setMaxCols(days + 1);
    for (int d = had + 1; d <= days; ++d) {
        g.setColWidth(d + 1, dayWidth);
        g.setText(d + 1, 0, Kusitu_Model::dayHead(d));
        g.setForeColor(d + 1, 0, black);
        g.setAlign(d + 1, 0, Grid::AlignCenter);
    }
    // Thousands of cells change their look here, each change a signal the view would answer on
    // its own: the view is told once, after the draw.
    const QSignalBlocker quiet(g.table()->model());
    for (int line = countLine; line <= g.maxRows(); ++line) {
        for (int d = had + 1; d <= days; ++d) {
            g.setButton(d + 1, line, true);
            g.setLocked(d + 1, line, true);
        }
    }
}

// The lines of the room list, built anew: the grid emptied down to column 0, then the count line,
// one line per room and the day columns.
void buildLines(Grid &g, const Kusitu_Model &m)
{
    g.clearSpans();
    g.setMaxRows(0);
    g.setMaxCols(0);
    g.setOperationMode(Grid::OperationMode::ReadOnly);
    g.setMaxCols(1);
    g.setMaxRows(int(m.rooms().size()) + 1);
    g.setText(0, 0, QString());
    g.setColWidth(0, codeWidth);
    g.setColWidth(1, nameWidth);

    g.setText(0, countLine, roomCodeText(0));
    g.setAlign(0, countLine, Grid::AlignCenter);
    g.setButton(1, countLine, true);
    g.setLocked(1, countLine, true);

    for (int i = 0; i < int(m.rooms().size()); ++i) {
        const int line = firstRoomLine + i;
        g.setRowHeight(line, roomLineHeight);
        g.setText(0, line, roomCodeText(m.rooms()[i].部屋CODE));
        g.setAlign(0, line, Grid::AlignCenter);
        g.setText(1, line, m.rooms()[i].略称);
        g.setAlign(1, line, Grid::AlignCenter);
        g.setLocked(1, line, true);
    }
    setDays(g, m.days());
}

// What a draw changes in the grid beyond the room-day colours and the vacant counts.
struct LinesChange
{
    bool build = false; // the room list differs: every cell made anew
    bool days = false;  // another month's length: day columns added or dropped
    bool month = false; // another month: its weekday shown

    bool any() const { return build || days || month; }
};

LinesChange linesChange(const Grid &g, const Kusitu_Model &m)
{
    LinesChange c;
    c.build = !gridHoldsRooms(g, m);
    c.days = !c.build && g.maxCols() != m.days() + 1;
    c.month = c.build || Kusitu_Month != m.month();
    return c;
}

// Makes the grid hold the lines of the model's month and rooms. The cells are made anew only
// when the room list differs; another month keeps them (every draw colours every room-day cell
// anyway), adding or dropping the day columns its length differs by and showing its weekday.
void setUpLines(Grid &g, const Kusitu_Model &m, const LinesChange &c)
{
    if (c.build)
        buildLines(g, m);
    else if (c.days)
        setDays(g, m.days());
    if (c.month) {
        Kusitu_Month = m.month();
        setLook(g, 1, countLine, Kusitu_Weekday(m.first()));
    }
}

} // namespace

void Kusitu_Reset()
{
    Kusitu_Month = u"2000/01"_s;
}

Kusitu_Look Kusitu_Weekday(QDate first)
{
    Kusitu_Look look;
    look.text = txt::formatAs(first, u"aaa");
    switch (first.dayOfWeek()) {
    case Qt::Sunday:
        look.back = red;
        look.fore = white;
        break;
    case Qt::Saturday:
        look.back = darkBlue;
        look.fore = white;
        break;
    default:
        look.fore = black;
        break;
    }
    return look;
}

Kusitu_Model::Kusitu_Model(QDate day,
                           std::vector<Kusitu_Room> rooms,
                           const std::vector<Kusitu_Booking> &bookings)
    : m_rooms(std::move(rooms))
{
    if (!day.isValid())
        return;
    m_first = QDate(day.year(), day.month(), 1);
    m_days = m_first.daysInMonth();
    m_status.assign(m_rooms.size() * m_days, 0);

    // A room may stand on more than one line; each line of its code is painted.
    QHash<qint32, std::vector<int>> linesOf;
    for (int i = 0; i < int(m_rooms.size()); ++i)
        linesOf[m_rooms[i].部屋CODE].push_back(i);

    const int year = m_first.year();
    const int month = m_first.month();
    // Bookings come by date: a date's text is read once for the bookings of that date.
    QString lastText;
    std::optional<QDate> lastDate;
    for (const auto &b : bookings) {
        if (lastText.isNull() || b.日付 != lastText) {
            lastText = b.日付.isNull() ? u""_s : b.日付;
            lastDate = txt::parseDate(b.日付);
        }
        const auto &date = lastDate;
        if (!date)
            continue;
        int y = 0;
        int m = 0;
        int d = 0;
        date->getDate(&y, &m, &d);
        if (y != year || m != month)
            continue;
        const auto it = linesOf.constFind(b.部屋CODE);
        if (it == linesOf.constEnd())
            continue;
        for (int line : *it)
            m_status[line * m_days + d - 1] = b.ステータス;
    }
}

QString Kusitu_Model::month() const
{
    return m_first.isValid() ? txt::formatAs(m_first, u"yyyy/mm") : QString();
}

QString Kusitu_Model::dayHead(int day)
{
    return txt::formatAs(day, u"00");
}

qint16 Kusitu_Model::status(int line, int day) const
{
    if (line < 0 || line >= int(m_rooms.size()) || day < 1 || day > m_days)
        throw std::out_of_range("Kusitu_Model::status");
    return m_status[line * m_days + day - 1];
}

int Kusitu_Model::vacant(int day) const
{
    int free = 0;
    for (int line = 0; line < int(m_rooms.size()); ++line)
        free += status(line, day) == 0;
    return free;
}

void Kusitu_Paint(Grid &Spread_Kusitu, const Kusitu_Model &model)
{
    if (model.days() == 0)
        return;
    QTableWidget &view = *Spread_Kusitu.table();
    // New lines or another month: the grid is filled with its repaints held and painted whole
    // after. Otherwise only the cells whose colour or count changed are painted again (the
    // monitoring timer's redraws mostly change nothing).
    const LinesChange change = linesChange(Spread_Kusitu, model);
    std::optional<GridFill> fill;
    if (change.any())
        fill.emplace(Spread_Kusitu);
    setUpLines(Spread_Kusitu, model, change);

    std::vector<QModelIndex> changed;
    {
        const QSignalBlocker quiet(view.model()); // see buildLines
        const auto note = [&](int col, int row) {
            if (!fill)
                changed.push_back(view.model()->index(row - 1, col));
        };
        for (int i = 0; i < int(model.rooms().size()); ++i) {
            for (int d = 1; d <= model.days(); ++d) {
                // A room-day cell never holds a text: only its colour changes.
                const qint32 colour = Kusitu_Status_Color(model.status(i, d));
                if (Spread_Kusitu.backColor(d + 1, firstRoomLine + i) != colour) {
                    Spread_Kusitu.setBackColor(d + 1, firstRoomLine + i, colour);
                    note(d + 1, firstRoomLine + i);
                }
            }
        }
        for (int d = 1; d <= model.days(); ++d) {
            const QString vacant = QString::number(model.vacant(d));
            if (Spread_Kusitu.text(d + 1, countLine) != vacant ||
                Spread_Kusitu.foreColor(d + 1, countLine) != black) {
                Spread_Kusitu.setText(d + 1, countLine, vacant);
                Spread_Kusitu.setForeColor(d + 1, countLine, black);
                note(d + 1, countLine);
            }
        }
    }
    if (fill) {
        view.viewport()->update();
        return;
    }
    for (const QModelIndex &cell : changed)
        view.viewport()->update(view.visualRect(cell));
}

void Kusitu_Chart_Disp(Grid &Spread_Kusitu)
{
    const auto day = txt::parseDate(app::G.Hyoji_Hiduke);
    if (!day)
        return;
    auto rooms = readRooms();
    std::vector<Kusitu_Booking> bookings;
    try {
        bookings = readBookings(txt::formatAs(*day, u"yyyy/mm"), rooms.size() * 31);
    } catch (const db::Error &e) {
        // Painting without the room-nights would show every room vacant: keep the last drawing.
        Module1::Error_Put(u"Kusitu_Chart_Disp"_s, e.where() + u": "_s + e.message());
        return;
    }
    Kusitu_Paint(Spread_Kusitu, Kusitu_Model(*day, std::move(rooms), bookings));
}

} // namespace Hyoji
