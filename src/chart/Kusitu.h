#pragma once

// The month vacancy chart of the main window's tab "予約状況": one line per room, one column per
// day of the month holding the chart date, each room-day cell coloured by the status of its
// room-night, and a count line of vacant rooms per day above the rooms.
//
// Grid layout: column 0 the room code "000", column 1 the room short name, column d + 1 day d.
// The heading row carries the days "01".."31"; line 1 is the count line (code "000", the
// weekday of the month's first day in column 1), lines 2 onward the rooms in the room list's
// order. Every cell is locked and the grid is read-only.
//
// Every draw reads the room list and the month's room-nights again and paints every room-day
// cell from them, so a cancelled booking turns vacant at the next draw. The cells are made anew
// only when the room list differs from what the grid holds; another month keeps them, adding or
// dropping the day columns its length differs by. Vacant counts come from the
// statuses (not from cell colours) of the rooms that have a line, so they never go below 0.
//
// Kusitu_Model is the pure part (no database, no widgets); Kusitu_Paint writes a model into a
// grid; Kusitu_Chart_Disp reads the stored queries and does both.

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class Grid;

namespace Hyoji {

// The month ("yyyy/mm") whose lines the chart's grid holds; "2000/01" before the first build.
// The main window calls Kusitu_Reset() when it loads, so its first draw builds the grid.
extern QString Kusitu_Month;
void Kusitu_Reset();

// One room of the room list (Q_部屋マスタ_ALLLIST).
struct Kusitu_Room
{
    qint32 部屋CODE = 0;
    QString 略称;

    bool operator==(const Kusitu_Room &) const = default;
};

// One room-night of the month (Q_空室チャート用).
struct Kusitu_Booking
{
    qint32 部屋CODE = 0;
    QString 日付;          // "yyyy/mm/dd"
    qint16 ステータス = 0; // 0 vacant, 1 reserved, 2 checked in, 3 checked out
};

// A caption with its colours (0x00BBGGRR); no back colour means the button face.
struct Kusitu_Look
{
    QString text;
    std::optional<qint32> back;
    qint32 fore = 0;
};

// The count line's column 1: the weekday of `first` as one character, "日" white on red,
// "土" white on dark blue, any other day black on the button face.
Kusitu_Look Kusitu_Weekday(QDate first);

class Kusitu_Model
{
public:
    // The month holding `day` with `rooms` as its lines. Each booking dated in that month paints
    // the day of every line of its room (a later booking for the same cell wins); bookings of
    // other months, of rooms without a line, or with unreadable dates are passed over. An
    // invalid `day` gives a model of no days.
    Kusitu_Model(QDate day,
                 std::vector<Kusitu_Room> rooms,
                 const std::vector<Kusitu_Booking> &bookings);

    QDate first() const { return m_first; } // first day of the month

    QString month() const; // "yyyy/mm"

    int days() const { return m_days; } // 28 to 31

    static QString dayHead(int day); // "01".."31"

    const std::vector<Kusitu_Room> &rooms() const { return m_rooms; }

    // Status of room line `line` (0 = first room) on day `day` (1 = first day), 0 when vacant.
    // Throws std::out_of_range outside the model.
    qint16 status(int line, int day) const;
    // Rooms whose status on `day` is 0. Any other status (outside 1..3 too) is occupied.
    int vacant(int day) const;

private:
    QDate m_first;
    int m_days = 0;
    std::vector<Kusitu_Room> m_rooms;
    std::vector<qint16> m_status; // line-major: line * m_days + day - 1
};

// Writes `model` into the grid: builds the lines when the room list differs from the grid's,
// sets up the month's days and weekday (and Kusitu_Month) when the month differs, then gives
// every room-day cell the colour of its status (Kusitu_Status_Color) and the count line the
// vacant counts. The view is painted again whole after new lines or another month, else only
// where a colour or count changed.
void Kusitu_Paint(Grid &Spread_Kusitu, const Kusitu_Model &model);

// Draws the month of the chart date Hyoji_Hiduke for the own facility (Jisisetu_Code) on
// app::mainDb(). Without a readable chart date nothing is drawn. A room list that cannot be
// opened throws db::Error to the caller; room-nights that cannot be read leave the grid as it
// was (and are written to the log). The main window disables its page buttons for this tab.
void Kusitu_Chart_Disp(Grid &Spread_Kusitu);

} // namespace Hyoji
