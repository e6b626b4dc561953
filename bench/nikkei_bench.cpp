// Day ledger benchmarks on the generated inn: the rebuild of the sales and the payments ledger
// of a month through the window's own rebuild (the column definition, the day rows, the source
// reads, the sums, the grid and the print rows with their commit), against the bare read of the
// queries it reads. Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "platform/db/Database.h"
#include "platform/ui/Grid.h"
#include "reports/F_Getuji_NIkkei.h"
#include "reports/NikkeiBuild.h"

#include <QApplication>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The month measured: June of the generated year, complete (the chart date after it).
const QString kMonth = u"2026/06/01"_s;
const QString kYymm = u"2026/06"_s;
const QString kChart = u"2026/12/31"_s;

using bench::Bare;

void BM_Build(benchmark::State &state, int kind)
{
    app::G.Hyoji_Hiduke = kChart;
    F_Getuji_NIkkei w(kind);
    w.Form_Load();
    w.setReportMonth(kMonth);
    for (auto _ : state)
        w.Prt_Refresh();
    if (!w.built())
        state.SkipWithError("the build failed");
    state.counters["grid_rows"] = w.Spread1->maxRows();
    state.counters["cross_total"] = double(w.Nikkei.crossTotal());
}

void BM_Floor(benchmark::State &state, int kind)
{
    const auto &k = NikkeiBuild::kind(kind);
    Bare definition(app::printDb(), QString::fromUtf16(k.readQuery));
    definition.bind(":pCode", kind);
    Bare amounts(app::printDb(), QString::fromUtf16(k.amountQuery[2]));
    amounts.bind(":Sisetu", 0);
    amounts.bind(":Group", 0);
    amounts.bind(":Yymm", kYymm);
    Bare guests(app::printDb(), u"Q_売上部門日計表（人数）"_s);
    guests.bind(":Sisetu", 0);
    guests.bind(":Yymm", kYymm);
    int rows = 0;
    for (auto _ : state) {
        rows = definition.read() + amounts.read();
        if (k.sales)
            rows += guests.read();
    }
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
    const auto &s = inn.stats;
    std::printf("generated: %d rooms, %d reservations, %d room-nights, sales %d lines (normal), "
                "%d rows (summary), %d payment lines\n",
                s.rooms,
                s.headers,
                s.roomNights,
                s.salesLines,
                s.summaryRows,
                s.paymentLines);
    Kiteiti::System_Kiteiti_Get();
    Kiteiti::Sisetu_Teigi_Get();
    app::G.Jisisetu_Code = 0;

    const std::vector<std::pair<std::string, std::string>> pairs{
        {"Build_UriageNikkei", "Floor_UriageNikkei"}, {"Build_NyukinNikkei", "Floor_NyukinNikkei"}};
    benchmark::RegisterBenchmark("Build_UriageNikkei", BM_Build, 1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Floor_UriageNikkei", BM_Floor, 1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Build_NyukinNikkei", BM_Build, 0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Floor_NyukinNikkei", BM_Floor, 0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printRatios(reporter, pairs);
    benchmark::Shutdown();
    return 0;
}
