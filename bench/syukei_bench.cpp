// Free-item summary benchmark on the generated inn: the three-level summary (free items 1, 2 and
// 3) of the last day of a month, run through the window's own build (the month's lines read
// through Q_自由項目集計, the keys, registrations and listing into a RecordingSink, the three work
// tables written and committed), against the bare read of its source query. Run: see
// bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "reports/F_Prt_Syukei2.h"
#include "reports/FreeItemBuild.h"
#include "reports/GridSink.h"

#include <QApplication>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The report date: the last day of June, a full month of sales up to it.
const QString kDate = txt::ymd(QDate(2026, 6, 30));

FreeItemBuild::Request request()
{
    FreeItemBuild::Request r;
    r.facility = app::G.Jisisetu_Code;
    r.date = kDate;
    r.items = {1, 2, 3};
    r.levels = 3;
    r.includeZeroDay = true;
    return r;
}

void BM_Build_FreeItem3(benchmark::State &state)
{
    reports::RecordingSink grid;
    for (auto _ : state)
        F_Prt_Syukei2::Jiyu_Build(request(), grid);
    state.counters["grid_rows"] = grid.rowCount();
}

void BM_Floor_FreeItem3(benchmark::State &state)
{
    db::Database &d = app::printDb();
    const db::StmtPtr st = d.prepare(d.query(u"Q_自由項目集計"_s).sql);
    const auto bind = [&](const char *name, const QString &v) {
        if (const int i = sqlite3_bind_parameter_index(st.get(), name); i > 0)
            bench::bindText(st.get(), i, v);
    };
    sqlite3_bind_int(
        st.get(), sqlite3_bind_parameter_index(st.get(), ":Sisetu"), app::G.Jisisetu_Code);
    bind(":Dymd1", FreeItemBuild::monthStart(kDate));
    bind(":Dymd2", kDate);
    for (const char *item : {":Item1", ":Item2", ":Item3"})
        if (const int i = sqlite3_bind_parameter_index(st.get(), item); i > 0)
            sqlite3_bind_int(st.get(), i, item[5] - '0');
    int rows = 0;
    for (auto _ : state)
        rows = bench::readAll(st.get());
    state.counters["lines"] = rows;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);

    bench::GeneratedInn inn;
    const auto &s = inn.stats;
    std::printf("generated: %d rooms, %d reservations, %d summary rows\n",
                s.rooms,
                s.headers,
                s.summaryRows);
    Kiteiti::System_Kiteiti_Get();
    Kiteiti::Sisetu_Teigi_Get();
    app::G.Jisisetu_Code = 0; // the generated inn's facility

    benchmark::RegisterBenchmark("Build_FreeItem3", BM_Build_FreeItem3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Floor_FreeItem3", BM_Floor_FreeItem3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printRatios(reporter, {{"Build_FreeItem3", "Floor_FreeItem3"}});
    benchmark::Shutdown();
    return 0;
}
