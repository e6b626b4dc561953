#pragma once

// The generated inn every chart and report benchmark runs on: made through the install code in a
// temporary folder, then filled with plain SQL in one transaction (see bench/README.md), and
// opened as a running terminal opens it (app::openConnections).

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <vector>

struct sqlite3_stmt;

namespace bench {

const QDate kYearStart(2026, 1, 1);
constexpr int kYearDays = 365;
// The chart date of every measured redraw: mid-year, so each period lies inside the bookings.
const QDate kChartDate(2026, 6, 15);

// Rooms of the generated inn: 200 (101-125 ... 801-825), or with K2_BENCH_ROOMS=n (1 to 999)
// the codes 1 to n.
std::vector<int> roomCodes();

struct Stats
{
    int rooms = 0;
    int headers = 0;
    int roomNights = 0;
    int salesLines = 0;  // lines of the normal view
    int summaryRows = 0; // rows of the summary view
    int billedRows = 0;  // rows of the billed view
    int paymentLines = 0;
    std::vector<int> roomCodes; // in room order
};

void bindText(sqlite3_stmt *s, int i, const QString &v);

// A stored query prepared once as a bare statement on the connection that reads it: the floor
// of a build that opens the same query.
struct Bare
{
    db::StmtPtr st;

    Bare(db::Database &d, const QString &query);
    void bind(const char *name, int v);
    void bind(const char *name, const QString &v);
    // Every row stepped and every column read once (bench::readAll).
    int read();
};

// Steps a statement that returns no row, then resets it; throws on failure.
void stepDone(sqlite3_stmt *s);

// Writes the masters, rooms, customers, reservation headers, room-nights, sales lines (normal,
// summary and billed views) and payment lines of the generated inn into the data file, in one
// transaction.
Stats generate(const QString &dataFile);

// Boxes a page of each booking board holds: the three one-day boards and the weekly board's rows.
constexpr std::array<int, 4> kPerPage{20, 36, 72, 12};

// Places the rooms on the four booking boards in the terminal's per-PC file, as the page layout
// window stores them: in room order, page after page, every page full but the last.
void placeRooms(const std::vector<int> &rooms);

// The generated inn, made once through the install code and opened as a running terminal opens
// it. K2_BENCH_KEEP=1 keeps the folders (the path is printed).
struct GeneratedInn
{
    QTemporaryDir dir;
    Stats stats;

    GeneratedInn();
    ~GeneratedInn();
    GeneratedInn(const GeneratedInn &) = delete;
    GeneratedInn &operator=(const GeneratedInn &) = delete;
};

// Sets up the report benchmarks' terminal on the inn: prints the inn's figures, loads the system
// and facility settings and works for the generated inn's facility (0).
void openForReports(const GeneratedInn &inn);

// The day a report benchmark measures: column 0 of the first row of `sql` (a "yyyy/mm/dd" text)
// on the print connection, printed with column 1, the count of `what`; throws when there is none.
QString busyDay(const QString &sql, const char *what);

} // namespace bench
