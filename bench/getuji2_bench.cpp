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

// The floor: the month's summary rows of the group by the sales-date index, with the columns
// the build sums per department and item (their names too), and the number of the line's rows,
// which spreads a line's quantity over them: one probe of the line's key per row.
const char *const kMonthRowsSql = R"(SELECT k."部門CODE", s."売上CODE", b."部門名称", k."名称",
  s."数量", s."泊数", s."基本金額", s."消費税（内）", s."消費税（外）", s."サービス料（内）",
  s."サービス料（外）",
  (SELECT count(DISTINCT o."売上日") FROM "T_売上データ（集計）" AS o
   WHERE o."施設CODE" = s."施設CODE" AND o."受付番号" = s."受付番号" AND o."行番号" = s."行番号"
     AND o."集計グループ" = s."集計グループ" AND o."削除" = 0)
FROM "T_売上データ（集計）" AS s INDEXED BY "IX_T_売上データ（集計）_売上日"
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE"
LEFT JOIN "M_売上部門" AS b ON b."部門CODE" = k."部門CODE"
WHERE s."売上日" BETWEEN ?1 AND ?2 AND s."集計グループ" = ?3 AND s."施設CODE" = ?4
  AND s."削除" = 0)";

void BM_Floor_SalesByItem(benchmark::State &state, bench::FloorDbs &dbs, int group)
{
    bench::Floor rows(dbs.get("kelvane.imp"), kMonthRowsSql);
    rows.bind(1, kMonthStart).bind(2, kReportDate).bind(3, group).bind(4, app::G.Jisisetu_Code);
    bench::readInLoop(state, rows, "source_lines");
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

    bench::Pairs pairs;
    for (int group = 0; group < 2; ++group)
        pairs.add(
            group ? "SalesByItem_Bunsan" : "SalesByItem",
            [group](benchmark::State &s) { BM_Build_SalesByItem(s, group); },
            [group](benchmark::State &s, bench::FloorDbs &dbs) {
                BM_Floor_SalesByItem(s, dbs, group);
            });
    pairs.registerAll();

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printPairs(reporter, pairs.names());
    benchmark::Shutdown();
    return 0;
}
