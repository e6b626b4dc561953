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

// The floor of a ledger: its column definition and the names of the departments, then the
// month's lines by the date index with the columns the rebuild sums (the sales ledger also the
// people of the month's room-nights by the (facility, date) key).
const std::string kSalesLinesSql = R"(SELECT s."売上日", k."部門CODE", s."数量", s."泊数",
  s."基本金額", s."消費税（内）", s."消費税（外）", s."サービス料（内）", s."サービス料（外）", )" +
                                   bench::kOtherNightsSql + R"(
FROM "T_売上データ（集計）" AS s INDEXED BY "IX_T_売上データ（集計）_売上日"
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE")" +
                                   bench::kPeriodAsSoldSql;

const char *const kPaymentLinesSql = R"(SELECT p."入金日", n."入金部門CODE", p."数量", p."単価"
FROM "T_請求明細データ（入金）" AS p INDEXED BY "IX_T_請求明細データ（入金）_入金日"
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE"
WHERE p."入金日" BETWEEN ?1 AND ?2 AND p."施設CODE" = ?3 AND p."削除" = 0)";

const char *const kGuestsSql = R"(SELECT "日付", "受付番号", "人数１", "人数２", "人数３", "人数４"
FROM "T_部屋予約" INDEXED BY "UX_T_部屋予約"
WHERE "施設CODE" = ?3 AND "日付" BETWEEN ?1 AND ?2 AND "削除" = 0)";

void BM_Floor(benchmark::State &state, bench::FloorDbs &dbs, int kind)
{
    const auto &k = NikkeiBuild::kind(kind);
    db::Database &d = dbs.get("kelvane_p.imp");
    bench::Floor definition(d, R"(SELECT * FROM "M_横軸設定" WHERE "横軸種別" = ?1)");
    definition.bind(1, kind);
    bench::Floor names(d,
                       k.sales ? R"(SELECT "部門CODE", "部門名称" FROM "M_売上部門")"
                               : R"(SELECT "入金部門CODE", "入金部門名称" FROM "M_入金部門")");
    bench::Floor lines(d, k.sales ? kSalesLinesSql.c_str() : kPaymentLinesSql);
    bench::Floor guests(d, kGuestsSql);
    for (bench::Floor *f : {&lines, &guests})
        f->bind(1, kYymm + u"/01"_s).bind(2, kYymm + u"/31"_s).bind(3, 0);
    int rows = 0;
    for (auto _ : state) {
        rows = definition.read() + names.read() + lines.read();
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

    bench::Pairs pairs;
    for (const auto &[name, kind] : {std::pair{"UriageNikkei", 1}, std::pair{"NyukinNikkei", 0}})
        pairs.add(
            name,
            [kind](benchmark::State &s) { BM_Build(s, kind); },
            [kind](benchmark::State &s, bench::FloorDbs &dbs) { BM_Floor(s, dbs, kind); });
    pairs.registerAll();

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printPairs(reporter, pairs.names());
    benchmark::Shutdown();
    return 0;
}
