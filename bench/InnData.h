#pragma once

// The generated inn's rows: masters, rooms, customers, reservation headers, room-nights, sales
// lines in their three views and payment lines, written with plain SQL in one transaction. The
// chart, report and booking benchmarks run on it (BenchInn.h).

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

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

// Steps a statement that returns no row, then resets it; throws on failure.
void stepDone(sqlite3_stmt *s);

// Writes the masters, the rooms `rooms` of facility 0, customers, reservation headers,
// room-nights, sales lines (normal, summary and billed views) and payment lines into the data
// file, in one transaction. The bookings of 2026 come first and are the same whatever `years`
// is; `years` - 1 earlier years of history (2025, 2024, ...) follow, each from a random stream
// of its own, with reception numbers after those of 2026.
Stats generate(const QString &dataFile, const std::vector<int> &rooms, int years = 1);

} // namespace bench
