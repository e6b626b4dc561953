#pragma once

// The generated inn every chart and report benchmark runs on: made through the install code in a
// temporary folder, then filled with plain SQL in one transaction (see bench/README.md), and
// opened as a running terminal opens it (app::openConnections).

#include "InnData.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <vector>

struct sqlite3_stmt;

namespace bench {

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

    // `years` of bookings: 2026 and the years before it (see generate).
    explicit GeneratedInn(int years = 1);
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
