// Monthly summary benchmark on the generated inn: the sales-by-item summary of a month (as sold
// and with packages distributed), run through the window's own build (the month's source read,
// the sums, the report header, the work rows with their commit and the grid rows into a
// RecordingSink), against the bare read of its source query and of the work rows it lists.
// Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "platform/db/Database.h"
#include "reports/F_Getuji2.h"
#include "reports/GridSink.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The report date: the last day of a mid-year month, so the summary covers a whole month.
const QString kReportDate = u"2026/06/30"_s;
const QString kMonthStart = u"2026/06/01"_s;

void BM_Build_SalesByItem(benchmark::State &state, int group)
{
    app::G.Prt_Syubetu = 1;
    F_Getuji2 w;
    w.Syukei_Title = u"月次・売上科目集計表"_s;
    w.Bumon_Flag = 0;
    w.Option1[2]->setChecked(true);
    w.Check1->setChecked(group == 1);
    w.Prt_Dymd = kReportDate;
    reports::RecordingSink grid;
    for (auto _ : state)
        w.Syukei_Build(grid);
    state.counters["grid_rows"] = grid.rowCount();
}

void BM_Floor_SalesByItem(benchmark::State &state, int group)
{
    db::Database &d = app::mainDb();
    auto source = d.prepare(d.query(u"Q_月次・売上科目集計"_s).sql);
    auto bindText = [&](const char *name, const QString &v) {
        bench::bindText(source.get(), sqlite3_bind_parameter_index(source.get(), name), v);
    };
    sqlite3_bind_int(
        source.get(), sqlite3_bind_parameter_index(source.get(), ":Sisetu"), app::G.Jisisetu_Code);
    bindText(":Dymd1", kMonthStart);
    bindText(":Dymd2", kReportDate);
    sqlite3_bind_int(source.get(), sqlite3_bind_parameter_index(source.get(), ":Group"), group);
    auto work = d.prepare(d.query(u"QW_Prt売上集計"_s).sql);
    int lines = 0, rows = 0;
    for (auto _ : state) {
        lines = bench::readAll(source.get());
        rows = bench::readAll(work.get());
    }
    state.counters["source_lines"] = lines;
    state.counters["work_rows"] = rows;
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
    std::printf("generated: %d rooms, %d reservations, %d summary rows, %d payment lines\n",
                s.rooms,
                s.headers,
                s.summaryRows,
                s.paymentLines);
    Kiteiti::System_Kiteiti_Get();
    Kiteiti::Sisetu_Teigi_Get();
    app::G.Jisisetu_Code = 0; // the generated inn's facility

    const std::vector<std::pair<std::string, std::string>> pairs{
        {"Build_SalesByItem", "Floor_SalesByItem"},
        {"Build_SalesByItem_Bunsan", "Floor_SalesByItem_Bunsan"}};
    // Each build runs before its floor, so that the floor's read of the work table finds the
    // rows a build leaves.
    for (int group = 0; group < 2; ++group) {
        const std::string suffix = group ? "_Bunsan" : "";
        benchmark::RegisterBenchmark(
            ("Build_SalesByItem" + suffix).c_str(), BM_Build_SalesByItem, group)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(
            ("Floor_SalesByItem" + suffix).c_str(), BM_Floor_SalesByItem, group)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printRatios(reporter, pairs);
    benchmark::Shutdown();
    return 0;
}
