#pragma once

// What the benchmarks share: the bare read that makes a floor, and a console reporter that keeps
// the real time of each run so that a benchmark can print its results as ratios to its floors.

#include "platform/db/Database.h"

#include <QString>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <utility>
#include <vector>

namespace bench {

// One bare read: every row of the bound statement stepped and every column read once, nothing
// converted or kept; the statement is reset for the next read. Returns the rows. Not inlined, so
// that a profiler can count it alone: valgrind --tool=callgrind --toggle-collect='*readAll*'.
[[gnu::noinline]] inline int readAll(sqlite3_stmt *s)
{
    const int columns = sqlite3_column_count(s);
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(s, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
            else
                benchmark::DoNotOptimize(sqlite3_column_int64(s, c));
        }
        ++rows;
    }
    sqlite3_reset(s);
    return rows;
}

// Console output as usual, plus the real time per iteration (ms) of every run: the median of the
// repetitions when there are any, else the single run.
class TimesReporter : public benchmark::ConsoleReporter
{
public:
    TimesReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const auto &r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type != Run::RT_Iteration && !median)
                continue;
            if (!m_times.count(r.run_name.str()))
                m_order.push_back(r.run_name.str());
            m_times[r.run_name.str()] =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Milliseconds of a run by name, or a negative number when it did not run.
    double ms(const std::string &name) const
    {
        const auto it = m_times.find(name);
        return it == m_times.end() ? -1.0 : it->second;
    }

    // Run names in the order they ran.
    const std::vector<std::string> &order() const { return m_order; }

private:
    std::map<std::string, double> m_times;
    std::vector<std::string> m_order;
};

// Prints each build's real time against its floor's (pairs of run names without "/real_time",
// as UseRealTime names them) and whether it is within 2x.
inline void printRatios(const TimesReporter &reporter,
                        const std::vector<std::pair<std::string, std::string>> &pairs)
{
    std::printf(
        "\n%-24s %12s %12s %9s %s\n", "build", "time (ms)", "floor (ms)", "ratio", "within 2x");
    for (const auto &[build, floor] : pairs) {
        const double b = reporter.ms(build + "/real_time"), f = reporter.ms(floor + "/real_time");
        if (b > 0 && f > 0)
            std::printf("%-24s %12.2f %12.2f %8.2fx %s\n",
                        build.c_str(),
                        b,
                        f,
                        b / f,
                        b <= 2 * f ? "yes" : "no");
    }
}

} // namespace bench
