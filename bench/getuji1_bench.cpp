// The monthly summary by sales department and free item on the generated inn: the two-level build
// of a month (department, then free item 1) through the window's own build (source read, the
// keys and registrations booked in memory, the listing into a RecordingSink, the work rows of
// W_Prt and W_PrtUke with their shares, and the print rows), against the bare read of its source
// query. Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "ReportBuilds.h"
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
    bench::buildFreeItemMonth(state, kMonthTo);
}

// The floor: the month's summary rows as sold by the sales-date index, with the columns the
// two-level build (department, then free item 1) consumes: the item's department, free item 1 of
// the stay's customer, the people of the stay, the amounts and whether the line has rows on other
// dates; and the names of the departments and of free item 1, each master read once (the build
// looks a name up by its code).
const std::string kMonthLinesSql = R"(SELECT k."部門CODE", c."free1", s."受付番号", s."数量",
  s."泊数", h."人数１", h."人数２", h."人数３", h."人数４", s."基本金額", s."消費税（内）",
  s."消費税（外）", s."サービス料（内）", s."サービス料（外）", s."売上日", )" +
                                   bench::kOtherNightsSql + bench::kRowsWithStaysSql + R"(
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE")" +
                                   bench::kPeriodAsSoldSql;

void BM_Floor_FreeItemMonth(benchmark::State &state, bench::FloorDbs &dbs)
{
    db::Database &d = dbs.get("kelvane.imp");
    bench::Floor lines(d, kMonthLinesSql.c_str());
    lines.bind(1, kMonthFrom).bind(2, kMonthTo).bind(3, app::G.Jisisetu_Code);
    bench::Floor departments(d, R"(SELECT "部門CODE", "部門名称" FROM "M_売上部門")");
    bench::Floor names1(d, R"(SELECT "CODE", "名称" FROM "M_自由項目マスタ１")");
    int rows = 0;
    for (auto _ : state) {
        departments.read();
        names1.read();
        rows = lines.read();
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
    std::printf("generated: %d rooms, %d reservations, sales %d rows (summary)\n",
                inn.stats.rooms,
                inn.stats.headers,
                inn.stats.summaryRows);
    Kiteiti::System_Kiteiti_Get();
    Kiteiti::Sisetu_Teigi_Get();
    app::G.Jisisetu_Code = 0; // the generated inn's facility
    app::G.Free_Name = {u""_s, u"客層"_s, u"地域"_s, u"媒体"_s, u"年代"_s, u"目的"_s, u"案内"_s};

    bench::Pairs pairs;
    pairs.add("FreeItemMonth", BM_Build_FreeItemMonth, BM_Floor_FreeItemMonth);
    pairs.registerAll();

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printPairs(reporter, pairs.names());
    benchmark::Shutdown();
    return 0;
}
