// The monthly summary by sales department and free item on the generated inn: the two-level build
// of a month (department, then free item 1) through the window's own build (source read, the
// keys and registrations booked in memory, the listing into a RecordingSink, the work rows of
// W_Prt and W_PrtUke with their shares, and the print rows), against the bare read of its source
// query. Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "platform/db/Database.h"
#include "reports/F_Getuji1.h"
#include "reports/GridSink.h"

#include <QApplication>
#include <QCheckBox>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

using namespace Qt::StringLiterals;

namespace {

const QString kMonthFrom = u"2026/06/01"_s;
const QString kMonthTo = u"2026/06/30"_s;

void BM_Build_FreeItemMonth(benchmark::State &state)
{
    app::G.Prt_Syubetu = 10;
    app::G.Hyoji_Hiduke = kMonthTo;
    F_Getuji1 w;
    w.Form_Load();
    w.Check1->setChecked(true); // second level: free item 1, the entry the list starts at
    reports::RecordingSink grid;
    for (auto _ : state) {
        grid.clear();
        w.Syukei_Build(grid);
    }
    state.counters["grid_rows"] = grid.rowCount();
}

void BM_Floor_FreeItemMonth(benchmark::State &state)
{
    db::Database &d = app::mainDb();
    auto st = d.prepare(d.query(u"Q_月次・自由項目集計"_s).sql);
    const auto bind = [&](const char *name, const QString &v) {
        if (const int i = sqlite3_bind_parameter_index(st.get(), name); i > 0)
            bench::bindText(st.get(), i, v);
    };
    const auto bindInt = [&](const char *name, int v) {
        if (const int i = sqlite3_bind_parameter_index(st.get(), name); i > 0)
            sqlite3_bind_int(st.get(), i, v);
    };
    bindInt(":Sisetu", app::G.Jisisetu_Code);
    bind(":Dymd1", kMonthFrom);
    bind(":Dymd2", kMonthTo);
    bindInt(":Group", 0);
    int rows = 0;
    for (auto _ : state)
        rows = bench::readAll(st.get());
    state.counters["rows"] = rows;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);

    bench::GeneratedInn inn;
    std::printf("generated: %d rooms, %d reservations, sales %d rows (summary)\n",
                inn.stats.rooms,
                inn.stats.headers,
                inn.stats.summaryRows);
    Kiteiti::System_Kiteiti_Get();
    Kiteiti::Sisetu_Teigi_Get();
    app::G.Jisisetu_Code = 0; // the generated inn's facility
    app::G.Free_Name = {u""_s, u"客層"_s, u"地域"_s, u"媒体"_s, u"年代"_s, u"目的"_s, u"案内"_s};

    benchmark::RegisterBenchmark("Build_FreeItemMonth", BM_Build_FreeItemMonth)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Floor_FreeItemMonth", BM_Floor_FreeItemMonth)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printRatios(reporter, {{"Build_FreeItemMonth", "Floor_FreeItemMonth"}});
    benchmark::Shutdown();
    return 0;
}
