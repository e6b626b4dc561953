// Chart benchmarks: the period load of the chart cache against the bare SQLite read of the same
// rows, on a generated inn of 200 rooms with a year of bookings at about 80 % occupancy.
// Run: see bench/README.md. Each result is also printed as a ratio to its floor.

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Paths.h"
#include "chart/ChartCache.h"
#include "install/Install.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRooms = 200;
const QDate kYearStart(2026, 1, 1);
constexpr int kYearDays = 365;
// The chart date of every measured redraw: mid-year, so each period lies inside the bookings.
const QDate kChartDate(2026, 6, 15);

struct Stats
{
    int rooms = 0;
    int headers = 0;
    int roomNights = 0;
};

void bindText(sqlite3_stmt *s, int i, const QString &v)
{
    const QByteArray b = v.toUtf8();
    sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void stepDone(sqlite3_stmt *s)
{
    if (sqlite3_step(s) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(s)));
    sqlite3_reset(s);
}

// Writes the rooms, customers, reservation headers and room-night rows of the generated inn
// into the data file, in one transaction. Rooms are 101-125 ... 801-825; each room is booked
// in stays of 1 to 4 nights with gaps of 0 to 3 nights (about 80 % of the room-nights taken).
Stats generate(const QString &dataFile)
{
    db::Database d(dataFile);
    db::Transaction tx(d);
    d.exec(uR"(
UPDATE "M_タイプマスタ" SET "タイプ略称" = '和室', "タイプ名称" = '和室10畳' WHERE "タイプCODE" = 1;
UPDATE "M_タイプマスタ" SET "タイプ略称" = '和洋', "タイプ名称" = '和洋室', "色表示する" = -1,
  "表示色" = 16772300 WHERE "タイプCODE" = 2;
UPDATE "M_タイプマスタ" SET "タイプ略称" = '洋室', "タイプ名称" = '洋室ツイン' WHERE "タイプCODE" = 3;
UPDATE "M_タイプマスタ" SET "タイプ略称" = '特別', "タイプ名称" = '特別室', "色表示する" = -1,
  "表示色" = 128, "文字色" = 16777215 WHERE "タイプCODE" = 4;
UPDATE "M_自由項目マスタ１" SET "名称" = '区分' || "CODE" WHERE "CODE" BETWEEN 1 AND 9;
UPDATE "M_自由項目マスタ２" SET "名称" = '目的' || "CODE" WHERE "CODE" BETWEEN 1 AND 9;
UPDATE "M_自由項目マスタ３" SET "名称" = '経路' || "CODE" WHERE "CODE" BETWEEN 1 AND 9;
UPDATE "M_自由項目マスタ４" SET "名称" = '地域' || "CODE" WHERE "CODE" BETWEEN 1 AND 9;
UPDATE "M_自由項目マスタ５" SET "名称" = '年代' || "CODE" WHERE "CODE" BETWEEN 1 AND 9;
UPDATE "M_自由項目マスタ６" SET "名称" = '案内' || "CODE" WHERE "CODE" BETWEEN 1 AND 9;
)"_s);

    Stats stats;
    std::mt19937 rng(20260615);
    auto pick = [&](int n) {
        return int(rng() % unsigned(n));
    };

    std::vector<int> rooms;
    {
        auto st =
            d.prepare(uR"(UPDATE "M_部屋マスタ" SET "略称" = ?1, "名称" = ?2, "タイプCODE" = ?3
WHERE "施設CODE" = 0 AND "部屋CODE" = ?4)"_s);
        for (int floor = 1; floor <= 8; ++floor) {
            for (int k = 1; k <= kRooms / 8; ++k) {
                const int code = floor * 100 + k;
                bindText(st.get(), 1, QString::number(code));
                bindText(st.get(), 2, u"客室"_s + QString::number(code));
                sqlite3_bind_int(st.get(), 3, 1 + (floor - 1) / 2);
                sqlite3_bind_int(st.get(), 4, code);
                stepDone(st.get());
                rooms.push_back(code);
            }
        }
        stats.rooms = int(rooms.size());
    }

    constexpr int customers = 3000;
    {
        auto st = d.prepare(uR"(INSERT INTO "T_顧客" ("inkey", "shimei", "kaisya", "free1", "free2",
  "free3", "free4", "free5", "free6") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9))"_s);
        for (int i = 0; i < customers; ++i) {
            bindText(st.get(), 1, u"03%1"_s.arg(i, 8, 10, QChar(u'0')));
            bindText(st.get(), 2, u"宿泊 太郎%1"_s.arg(i));
            bindText(st.get(), 3, i % 3 == 0 ? u"山海商事"_s : QString());
            for (int f = 4; f <= 9; ++f)
                sqlite3_bind_int(st.get(), f, 1 + pick(9));
            stepDone(st.get());
        }
    }

    auto header =
        d.prepare(uR"(INSERT INTO "T_ヘッダ" ("施設CODE", "受付番号", "削除", "ステータス",
  "使用中", "人数１", "人数２", "顧客KEY", "電話番号", "氏名", "会社", "チェックイン", "泊数", "色表示")
  SELECT 0, ?1, 0, ?2, 0, ?3, ?4, c."key", c."inkey", c."shimei", c."kaisya", ?5, ?6, ?7
  FROM "T_顧客" AS c WHERE c."key" = ?8)"_s);
    auto night =
        d.prepare(uR"(INSERT INTO "T_部屋予約" ("施設CODE", "部屋CODE", "日付", "種別", "削除",
  "受付番号", "ステータス", "使用中", "人数１", "人数２", "人数３", "人数４", "氏名", "会社", "備考１",
  "備考２", "何泊目", "全体泊数") VALUES (0, ?1, ?2, 0, 0, ?3, ?4, 0, ?5, ?6, 0, 0, ?7, ?8, ?9, '', ?10, ?11))"_s);

    int reception = 0;
    for (int code : rooms) {
        int day = 0;
        while (true) {
            const int r = pick(20); // gap: 0 (55 %), 1 (30 %), 2 (10 %), 3 (5 %)
            day += r < 11 ? 0 : r < 17 ? 1 : r < 19 ? 2 : 3;
            if (day >= kYearDays)
                break;
            const int nights = std::min(1 + pick(4), kYearDays - day);
            const QDate cin = kYearStart.addDays(day);
            const QDate cout = cin.addDays(nights);
            const int status = cout <= kChartDate ? 3 : cin <= kChartDate ? 2 : 1;
            const int customer = 2 + pick(customers); // key 1 is the sales-only customer
            const int adults = 1 + pick(3);
            const int children = pick(2);
            const QString uke = u"%1"_s.arg(++reception, 6, 10, QChar(u'0'));
            const QString name = u"宿泊 太郎%1"_s.arg(customer - 2);
            const QString company = (customer - 2) % 3 == 0 ? u"山海商事"_s : QString();

            bindText(header.get(), 1, uke);
            sqlite3_bind_int(header.get(), 2, status);
            sqlite3_bind_int(header.get(), 3, adults);
            sqlite3_bind_int(header.get(), 4, children);
            bindText(header.get(), 5, txt::ymd(cin));
            sqlite3_bind_int(header.get(), 6, nights);
            sqlite3_bind_int(header.get(), 7, pick(10) == 0 ? 10526975 : 0);
            sqlite3_bind_int(header.get(), 8, customer);
            stepDone(header.get());
            ++stats.headers;

            for (int k = 1; k <= nights; ++k) {
                sqlite3_bind_int(night.get(), 1, code);
                bindText(night.get(), 2, txt::ymd(cin.addDays(k - 1)));
                bindText(night.get(), 3, uke);
                sqlite3_bind_int(night.get(), 4, status);
                sqlite3_bind_int(night.get(), 5, adults);
                sqlite3_bind_int(night.get(), 6, children);
                bindText(night.get(), 7, name);
                bindText(night.get(), 8, company);
                bindText(night.get(), 9, pick(5) == 0 ? u"禁煙"_s : QString());
                sqlite3_bind_int(night.get(), 10, k);
                sqlite3_bind_int(night.get(), 11, nights);
                stepDone(night.get());
                ++stats.roomNights;
            }
            day += nights;
        }
    }
    header.reset();
    night.reset();
    tx.commit();
    return stats;
}

// The generated inn, made once through the install code and opened as a running terminal
// opens it (app::DB), with the chart's room table built.
struct DataSet
{
    QTemporaryDir dir;
    Stats stats;

    DataSet()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        // K2_BENCH_KEEP=1 keeps the generated folders for a look with the sqlite3 shell.
        if (qEnvironmentVariableIntValue("K2_BENCH_KEEP") == 1) {
            dir.setAutoRemove(false);
            std::printf("data kept in %s\n", qPrintable(dir.path()));
        }
        const QString data = dir.filePath(u"data"_s);
        const QString terminal = dir.filePath(u"terminal"_s);
        install::makeData(data);
        install::makeTerminal(terminal);
        Paths::setProgramFolder(terminal);
        install::connectTerminal(terminal, data);
        stats = generate(QDir(data).filePath(u"kelvane_d.imp"_s));
        app::resetGlobals();
        app::openConnections();
        // K2_BENCH_CACHE_KB=n gives every file of the main connection an n KiB page cache, to
        // see what the platform's default cache (about 2 MB per file) costs.
        if (const int kb = qEnvironmentVariableIntValue("K2_BENCH_CACHE_KB"); kb > 0) {
            auto list = app::DB.Db_Main->prepare(u"SELECT name FROM pragma_database_list"_s);
            QStringList schemas;
            while (sqlite3_step(list.get()) == SQLITE_ROW)
                schemas << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(list.get(), 0)));
            list.reset();
            for (const QString &schema : schemas)
                app::DB.Db_Main->exec(u"PRAGMA \"%1\".cache_size = -%2"_s.arg(schema).arg(kb));
            std::printf("page cache: %d KiB per file\n", kb);
        }
        Master::Heya_List_Load();
    }

    ~DataSet() { app::closeConnections(); }
};

QString periodSql()
{
    return app::DB.Db_Main->query(u"Q_部屋予約_GET期間"_s).sql;
}

// The period query prepared once, bound to the period of `days` from the chart date.
db::StmtPtr preparePeriod(int days)
{
    auto st = app::DB.Db_Main->prepare(periodSql());
    sqlite3_stmt *s = st.get();
    sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":Sisetu"), app::G.Sisetu_Index);
    bindText(s, sqlite3_bind_parameter_index(s, ":Dymd1"), txt::ymd(kChartDate.addDays(-1)));
    bindText(s, sqlite3_bind_parameter_index(s, ":Dymd2"), txt::ymd(kChartDate.addDays(days)));
    return st;
}

// ---- the chart cache ---------------------------------------------------------------------------

void BM_Yoyaku_Kikan_Load(benchmark::State &state)
{
    const auto days = qint16(state.range(0));
    const QString start = txt::ymd(kChartDate);
    for (auto _ : state)
        Master::Yoyaku_Kikan_Load(start, days);
    int booked = 0;
    for (int i = 0; i < Master::ChartCache::rowCount; ++i)
        for (int d = 0; d < days; ++d)
            booked += Master::Heya_Chart.day(i, d).ステータス != 0;
    state.counters["booked"] = booked;
}

// Floor: the same SQL over the same tables as a bare prepared statement, every column of every
// row read once, nothing converted or stored.
void BM_Floor_SQLite(benchmark::State &state)
{
    auto st = preparePeriod(int(state.range(0)));
    sqlite3_stmt *s = st.get();
    const int columns = sqlite3_column_count(s);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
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
    }
    state.counters["rows"] = rows;
}

// ---- board draws -------------------------------------------------------------------------------
// The one-day board, weekly board and month chart draws (offscreen F_Main) go here, each
// registered in main() with its floor in kFloors below, once the main window exists.

// Each measured name and the floor it is compared with (both carry the same argument).
const std::map<std::string, std::string> kFloors = {
    {"Yoyaku_Kikan_Load", "Floor_SQLite"},
};

// Console output as usual, plus the real time per iteration of every run for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const auto &r : runs) {
            // The median of repetitions when there are any, else the single run.
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type != Run::RT_Iteration && !median)
                continue;
            if (!times.count(r.run_name.str()))
                order.push_back(r.run_name.str());
            times[r.run_name.str()] =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        std::printf("\n%-28s %12s %12s %8s\n", "benchmark", "time (ms)", "floor (ms)", "ratio");
        for (const auto &name : order) {
            const double ms = times.at(name);
            const auto slash = name.find('/');
            const auto it = kFloors.find(name.substr(0, slash));
            if (it == kFloors.end())
                continue;
            const std::string floorName =
                it->second + (slash == std::string::npos ? std::string() : name.substr(slash));
            const auto f = times.find(floorName);
            if (f == times.end())
                continue;
            std::printf(
                "%-28s %12.3f %12.3f %7.2fx\n", name.c_str(), ms, f->second, ms / f->second);
        }
    }

private:
    std::map<std::string, double> times;
    std::vector<std::string> order;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);

    DataSet data;
    std::printf("generated: %d rooms, %d reservations, %d room-nights (%.1f %% of %d room-days)\n",
                data.stats.rooms,
                data.stats.headers,
                data.stats.roomNights,
                100.0 * data.stats.roomNights / (data.stats.rooms * kYearDays),
                data.stats.rooms * kYearDays);
    {
        auto plan = app::DB.Db_Main->prepare(u"EXPLAIN QUERY PLAN "_s + periodSql());
        std::printf("plan of Q_部屋予約_GET期間:\n");
        while (sqlite3_step(plan.get()) == SQLITE_ROW)
            std::printf("  %s\n",
                        reinterpret_cast<const char *>(sqlite3_column_text(plan.get(), 3)));
    }

    for (int days : {1, 7, 31}) {
        benchmark::RegisterBenchmark("Yoyaku_Kikan_Load", BM_Yoyaku_Kikan_Load)
            ->Arg(days)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Floor_SQLite", BM_Floor_SQLite)
            ->Arg(days)
            ->Unit(benchmark::kMillisecond);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
