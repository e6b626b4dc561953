// Daily report benchmarks on the generated inn: the builds of the five daily reports of a busy day
// (sales by reception, invoice detail, business report, sales detail, payment detail), each run
// through the window's own build (source reads, grid rows into a RecordingSink, work-table writes
// and the read-back of what it lists), against the bare read of the source queries it reads.
// Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "platform/db/Database.h"
#include "reports/F_Prt_Nitiji.h"
#include "reports/GridSink.h"
#include "reports/Rpt_Nitiji.h"

#include <QApplication>
#include <QRadioButton>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using bench::Bare;

namespace {

QString busyDay; // the date with the most sales and payment lines

// The window of one kind on the busy day, set as its opening sets it, without building.
struct Window
{
    F_Prt_Nitiji w;

    explicit Window(int kind)
    {
        app::G.Prt_Syubetu = kind;
        w.Prt_Dymd = busyDay;
        w.Option1[2]->setChecked(true); // the day before check-out, as the window opens
    }
};

// A build of one kind through the window's build function, into a recording grid.
void BM_Build(benchmark::State &state, int kind, void (F_Prt_Nitiji::*build)(reports::GridSink &))
{
    Window win(kind);
    reports::RecordingSink grid;
    for (auto _ : state)
        (win.w.*build)(grid);
    state.counters["grid_rows"] = grid.rowCount();
}

// The bare read of the stored queries of one build, with the busy day and the facility bound.
void BM_Floor(benchmark::State &state, std::vector<std::pair<QString, int>> queries)
{
    std::vector<Bare> bare;
    for (const auto &[query, syu] : queries) {
        db::Database &d = app::printDb();
        bare.emplace_back(d, query);
        bare.back().bind(":Sisetu", app::G.Jisisetu_Code);
        bare.back().bind(":Dymd", busyDay);
        bare.back().bind(":Group", 0);
        bare.back().bind(":syu", syu);
    }
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (Bare &b : bare)
            rows += b.read();
    }
    state.counters["rows"] = rows;
}

// The date of 2026 with the most sales lines as sold and payment lines together.
QString busiestSalesDay()
{
    return bench::busyDay(uR"(SELECT s."売上日", count(*) + (SELECT count(*)
  FROM "T_請求明細データ（入金）" AS p WHERE p."入金日" = s."売上日" AND p."削除" = 0) AS n
FROM "T_売上データ（集計）" AS s
WHERE s."集計グループ" = 0 AND s."削除" = 0 AND s."売上日" BETWEEN '2026/01/01' AND '2026/12/31'
GROUP BY s."売上日" ORDER BY n DESC, s."売上日" LIMIT 1)"_s,
                          "sales rows and payment lines");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);

    bench::GeneratedInn inn;
    bench::openForReports(inn);
    busyDay = busiestSalesDay();

    const QString sales = u"Q_日次・営業報告（売上）"_s;
    const QString payments = u"Q_日次・営業報告（入金）"_s;
    const QString listed = u"Q_日次・営業報告"_s;

    struct Kind
    {
        std::string name;
        int kind;
        void (F_Prt_Nitiji::*build)(reports::GridSink &);
        std::vector<std::pair<QString, int>> sources;
    };

    // Each build runs before its floor, so that the floor's read of a work table finds the rows
    // the build leaves.
    const std::vector<Kind> kinds{
        {"SalesByReception",
         0,
         &F_Prt_Nitiji::Uketuke_Ichiran_Build,
         {{u"Q_日次・受付別売上一覧"_s, 0}}},
        {"InvoiceDetail",
         1,
         &F_Prt_Nitiji::Seikyu_Meisai_Build,
         {{u"Q_日次・請求明細(アウト前日)"_s, 0},
          {u"Q_日次・精算明細（入金アウト前日）"_s, 0},
          {u"Q_日次・精算明細"_s, 0}}},
        {"BusinessReport",
         2,
         &F_Prt_Nitiji::Eigyo_Hokoku_Build,
         {{sales, 0}, {payments, 0}, {listed, 0}, {listed, 1}}},
        {"SalesDetail", 3, &F_Prt_Nitiji::Eigyo_Hokoku_Build, {{sales, 0}, {listed, 0}}},
        {"PaymentDetail", 4, &F_Prt_Nitiji::Eigyo_Hokoku_Build, {{payments, 0}, {listed, 1}}},
    };
    for (const Kind &k : kinds) {
        benchmark::RegisterBenchmark(("Build_" + k.name).c_str(), BM_Build, k.kind, k.build)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Floor_" + k.name).c_str(), BM_Floor, k.sources)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Kind &k : kinds)
        pairs.emplace_back("Build_" + k.name, "Floor_" + k.name);
    bench::printRatios(reporter, pairs);
    benchmark::Shutdown();
    return 0;
}
