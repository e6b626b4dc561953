// Free-item summary benchmark on the generated inn: the three-level summary (free items 1, 2 and
// 3) of the last day of a month, run through the window's own build (the month's lines read
// through Q_自由項目集計, the keys, registrations and listing into a RecordingSink, the three work
// tables written and committed), against the bare read of its source query. Run: see
// bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "ReportBuilds.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "reports/F_Prt_Syukei2.h"
#include "reports/FreeItemBuild.h"
#include "reports/GridSink.h"
#include "reports/ReportWindow.h"

#include <QApplication>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The report date: the last day of June, a full month of sales up to it.
const QString kDate = txt::ymd(QDate(2026, 6, 30));


void BM_Build_FreeItem3(benchmark::State &state)
{
    reports::RecordingSink grid;
    for (auto _ : state)
        F_Prt_Syukei2::Jiyu_Build(bench::freeItem3Request(kDate), grid);
    state.counters["grid_rows"] = grid.rowCount();
}

// The floor: the month's summary rows as sold by the sales-date index, with the columns the
// three-level build consumes: the reception and date, free items 1 to 3 of the stay's customer,
// the people of the stay, the amounts and whether the line has rows on other dates; and the names
// of the three free items, each master read once (the build looks a name up by its code).
const std::string kMonthLinesSql = R"(SELECT s."受付番号", s."売上日", c."free1", c."free2",
  c."free3", h."人数１", h."人数２", h."人数３", h."人数４", s."数量", s."泊数", s."基本金額",
  s."消費税（内）", s."消費税（外）", s."サービス料（内）", s."サービス料（外）", )" +
                                   bench::kOtherNightsSql + bench::kRowsWithStaysSql +
                                   bench::kPeriodAsSoldSql;

void BM_Floor_FreeItem3(benchmark::State &state, bench::FloorDbs &dbs)
{
    db::Database &p = dbs.get("kelvane_p.imp");
    bench::Floor lines(p, kMonthLinesSql.c_str());
    lines.bind(1, ReportWindow::monthStart(kDate)).bind(2, kDate).bind(3, app::G.Jisisetu_Code);
    bench::Floor names1(p, R"(SELECT "CODE", "名称" FROM "M_自由項目マスタ１")");
    bench::Floor names2(p, R"(SELECT "CODE", "名称" FROM "M_自由項目マスタ２")");
    bench::Floor names3(p, R"(SELECT "CODE", "名称" FROM "M_自由項目マスタ３")");
    int rows = 0;
    for (auto _ : state) {
        names1.read();
        names2.read();
        names3.read();
        rows = lines.read();
    }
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

    bench::Pairs pairs;
    pairs.add("FreeItem3", BM_Build_FreeItem3, BM_Floor_FreeItem3);
    pairs.registerAll();

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printPairs(reporter, pairs.names());
    benchmark::Shutdown();
    return 0;
}
