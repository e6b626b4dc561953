#pragma once

// What the benchmarks share: the bare read that makes a floor, and a console reporter that keeps
// the real time of each run so that a benchmark can print its results as ratios to its floors.

#include "app/Db.h"
#include "app/Paths.h"
#include "platform/db/Database.h"

#include <QString>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bench {

// Memory of the process: the resident set (from /proc/self/statm) and the bytes the heap holds
// live, in kB.
struct Memory
{
    double rssKb = 0;
    double heapKb = 0;
};

inline Memory memoryNow()
{
    Memory m;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        long size = 0;
        long resident = 0;
        if (std::fscanf(f, "%ld %ld", &size, &resident) == 2)
            m.rssKb = double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
        std::fclose(f);
    }
    m.heapKb = double(mallinfo2().uordblks) / 1024.0;
    return m;
}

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
            m_cpu[r.run_name.str()] =
                r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Milliseconds of a run by name, or a negative number when it did not run.
    double ms(const std::string &name) const
    {
        const auto it = m_times.find(name);
        return it == m_times.end() ? -1.0 : it->second;
    }

    // CPU milliseconds of the benchmark's thread for a run by name, or a negative number.
    double cpuMs(const std::string &name) const
    {
        const auto it = m_cpu.find(name);
        return it == m_cpu.end() ? -1.0 : it->second;
    }

    // Run names in the order they ran.
    const std::vector<std::string> &order() const { return m_order; }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_cpu;
    std::vector<std::string> m_order;
};

// A floor's own statement: SQL written for the floor (never a report's stored query), prepared
// once with sqlite3_prepare_v3 on the floor's connection, bound by position, read by readAll.
class Floor
{
public:
    Floor(const db::Database &d, const char *sql)
    {
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_prepare_v3(d.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(std::string("floor: ") + sqlite3_errmsg(d.handle()));
        m_st.reset(raw);
        // K2_BENCH_PLANS=1 prints the plan of every floor statement, to see that each reads by
        // the index that bounds its rows.
        if (qEnvironmentVariableIntValue("K2_BENCH_PLANS") == 1)
            printPlan(d.handle(), sql);
    }

    static void printPlan(sqlite3 *db, const char *sql)
    {
        sqlite3_stmt *plan = nullptr;
        const std::string explain = std::string("EXPLAIN QUERY PLAN ") + sql;
        if (sqlite3_prepare_v2(db, explain.c_str(), -1, &plan, nullptr) != SQLITE_OK)
            return;
        std::printf("plan of floor statement %.60s...:\n", sql);
        while (sqlite3_step(plan) == SQLITE_ROW)
            std::printf("  %s\n", reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
        sqlite3_finalize(plan);
    }

    Floor &bind(int i, int v)
    {
        sqlite3_bind_int(m_st.get(), i, v);
        return *this;
    }

    Floor &bind(int i, const QString &v)
    {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(m_st.get(), i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return *this;
    }

    // Every row stepped, every column read once; the statement reset. Returns the rows.
    int read() { return readAll(m_st.get()); }

    sqlite3_stmt *get() const { return m_st.get(); }

private:
    db::StmtPtr m_st;
};

// The warm loop of a floor of one statement: read on every iteration, its rows counted.
inline void readInLoop(benchmark::State &state, Floor &floor, const char *counter = "rows")
{
    int rows = 0;
    for (auto _ : state)
        rows = floor.read();
    state.counters[counter] = rows;
}

// SQL pieces of the floors that read summary rows (`s`, T_売上データ（集計）).
// Whether the row's line has rows of its group on other dates (then the row stands for its
// quantity, else for quantity times nights): one probe of the line's key per row.
inline const std::string kOtherNightsSql = R"(EXISTS (SELECT 1 FROM "T_売上データ（集計）" AS o
  WHERE o."施設CODE" = s."施設CODE" AND o."受付番号" = s."受付番号" AND o."行番号" = s."行番号"
    AND o."集計グループ" = s."集計グループ" AND o."売上日" <> s."売上日" AND o."削除" = 0))";
// The summary rows by the sales-date index, each with its stay's header (h) and customer (c).
inline const std::string kRowsWithStaysSql = R"(
FROM "T_売上データ（集計）" AS s INDEXED BY "IX_T_売上データ（集計）_売上日"
LEFT JOIN "T_ヘッダ" AS h ON h."施設CODE" = s."施設CODE" AND h."受付番号" = s."受付番号"
LEFT JOIN "T_顧客" AS c ON c."key" = h."顧客KEY")";
// The rows as sold from ?1 to ?2 of facility ?3.
inline const std::string kPeriodAsSoldSql = R"(
WHERE s."売上日" BETWEEN ?1 AND ?2 AND s."集計グループ" = 0 AND s."施設CODE" = ?3
  AND s."削除" = 0)";

// The connections the floors read on, one per file of the program folder: kept for the whole
// process for the warm runs, or made afresh for one cold run (an empty page cache).
class FloorDbs
{
public:
    db::Database &get(const char *file)
    {
        auto &d = m_open[file];
        if (!d)
            d = std::make_unique<db::Database>(Paths::programPath(QString::fromUtf8(file)));
        return *d;
    }

    void close() { m_open.clear(); }

private:
    std::map<std::string, std::unique_ptr<db::Database>> m_open;
};

inline FloorDbs &warmFloorDbs()
{
    static FloorDbs dbs;
    return dbs;
}

// Pairs of a build and its floor. Each is registered twice: first a cold run of one iteration
// ("Cold_" before its name), the build on the program's connections opened afresh (empty page
// and statement caches) and the floor on connections of its own opened for it, every cold run
// before any warm one; then the warm runs, the floors on connections kept between runs.
class Pairs
{
public:
    using BuildFn = std::function<void(benchmark::State &)>;
    using FloorFn = std::function<void(benchmark::State &, FloorDbs &)>;

    void add(std::string name, BuildFn build, FloorFn floor)
    {
        m_pairs.push_back({std::move(name), std::move(build), std::move(floor)});
    }

    // Registers every run; the builds run before their floors.
    void registerAll()
    {
        for (const Pair &p : m_pairs) {
            benchmark::RegisterBenchmark(("Cold_Build_" + p.name).c_str(),
                                         [b = p.build](benchmark::State &s) {
                                             app::openConnections();
                                             b(s);
                                         })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("Cold_Floor_" + p.name).c_str(),
                                         [f = p.floor](benchmark::State &s) {
                                             FloorDbs fresh;
                                             f(s, fresh);
                                         })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        for (const Pair &p : m_pairs) {
            benchmark::RegisterBenchmark(("Build_" + p.name).c_str(), p.build)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("Floor_" + p.name).c_str(),
                                         [f = p.floor](benchmark::State &s) {
                                             f(s, warmFloorDbs());
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Pair &p : m_pairs)
            out.push_back(p.name);
        return out;
    }

private:
    struct Pair
    {
        std::string name;
        BuildFn build;
        FloorFn floor;
    };
    std::vector<Pair> m_pairs;
};

// Prints each build against its floor, warm (median of the repetitions) and cold (first run on
// fresh connections), and whether it meets the goal: within 2x warm and within 3x cold (real
// time). The warm CPU times of the benchmark's thread follow: a build's real time also holds its
// waits for the disk (the commits of its work tables), which its CPU time does not.
inline void printPairs(const TimesReporter &reporter, const std::vector<std::string> &names)
{
    std::printf("\n%-22s %9s %9s %7s %9s %9s %7s %-7s %9s %9s %7s\n",
                "report",
                "warm ms",
                "floor",
                "ratio",
                "cold ms",
                "floor",
                "ratio",
                "goal",
                "warm CPU",
                "floor",
                "ratio");
    for (const std::string &n : names) {
        const std::string build = "Build_" + n + "/real_time", floor = "Floor_" + n + "/real_time";
        const double b = reporter.ms(build), f = reporter.ms(floor);
        const double cb = reporter.ms("Cold_Build_" + n + "/iterations:1/real_time");
        const double cf = reporter.ms("Cold_Floor_" + n + "/iterations:1/real_time");
        const double bc = reporter.cpuMs(build), fc = reporter.cpuMs(floor);
        if (b <= 0 || f <= 0)
            continue;
        const bool cold = cb > 0 && cf > 0;
        std::printf("%-22s %9.2f %9.2f %6.2fx %9.2f %9.2f %6.2fx %-7s %9.2f %9.2f %6.2fx\n",
                    n.c_str(),
                    b,
                    f,
                    b / f,
                    cb,
                    cf,
                    cold ? cb / cf : 0.0,
                    b <= 2 * f && (!cold || cb <= 3 * cf) ? "met" : "missed",
                    bc,
                    fc,
                    fc > 0 ? bc / fc : 0.0);
    }
}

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
