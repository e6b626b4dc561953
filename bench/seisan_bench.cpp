// Front-desk list benchmarks on the generated inn: the builds of the reservation list over the
// whole year and of the settlement detail and the sales summary of a busy day, each run through
// the window's own build (source reads, grid rows into a RecordingSink, work-table writes), against
// the bare read of the source queries it reads. Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reports/F_Prt_Seisan.h"
#include "reports/GridSink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kYearFrom = txt::ymd(bench::kYearStart);
const QString kYearTo = txt::ymd(bench::kYearStart.addDays(bench::kYearDays - 1));
QString busyDay; // the check-out day with the most check-outs

// The window, set as its opening sets it for one kind, without building.
struct Window
{
    F_Prt_Seisan w;

    explicit Window(int kind)
    {
        app::G.Prt_Syubetu = kind;
        w.Prt_Title = u"bench"_s;
        if (kind == 0) {
            w.Prt_Dymd = kYearFrom;
            w.Prt_Dymd2 = kYearTo;
        } else {
            w.Prt_Dymd = busyDay;
            w.Option2->setChecked(true); // the report date's own check-outs
            w.NyukinBumon_Name_Set();
        }
    }
};

// A build of one kind through the window's build function, into a recording grid.
void BM_Build(benchmark::State &state, int kind, void (F_Prt_Seisan::*build)(reports::GridSink &))
{
    Window win(kind);
    reports::RecordingSink grid;
    for (auto _ : state)
        (win.w.*build)(grid);
    state.counters["grid_rows"] = grid.rowCount();
}

// ---- floors: the rows and columns each build consumes, by their indexes ----------------------

// The year's room-nights by the (facility, date) key, each with its stay's header by the
// reception's key and its room's short name, in the list's order; then, in one pass, the sales
// lines (normal view) of every listed stay by the sales key.
const char *const kYearNightsSql = R"(SELECT h."受付番号", h."氏名", r."全体泊数", r."何泊目",
  h."チェックイン", h."泊数", m."略称", r."部屋CODE", r."人数１", r."人数２", r."人数３", r."人数４",
  r."備考１", r."備考２", r."ステータス", h."電話番号", h."会社"
FROM "T_部屋予約" AS r INDEXED BY "UX_T_部屋予約"
CROSS JOIN "T_ヘッダ" AS h ON h."施設CODE" = ?4 AND h."受付番号" = r."受付番号"
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = r."施設CODE" AND m."部屋CODE" = r."部屋CODE"
WHERE r."施設CODE" = ?3 AND r."日付" BETWEEN ?1 AND ?2 AND r."削除" = 0
  AND h."削除" = 0 AND h."区分" = 0 AND h."チェックイン" <= ?2
ORDER BY h."受付番号", r."部屋CODE", r."日付")";

const char *const kYearSalesSql = R"(SELECT s."受付番号", s."基本金額", s."サービス料（内）",
  s."サービス料（外）", s."消費税（内）", s."消費税（外）", s."数量", s."泊数"
FROM "T_売上データ（通常）" AS s
WHERE s."施設CODE" = ?4 AND s."削除" = 0 AND s."受付番号" IN (
  SELECT "受付番号" FROM "T_部屋予約" INDEXED BY "UX_T_部屋予約"
  WHERE "施設CODE" = ?3 AND "日付" BETWEEN ?1 AND ?2 AND "削除" = 0))";

void BM_Floor_ReservationList(benchmark::State &state, bench::FloorDbs &dbs)
{
    bench::Floor nights(dbs.get("kelvane.imp"), kYearNightsSql);
    bench::Floor sales(dbs.get("kelvane_p.imp"), kYearSalesSql);
    for (bench::Floor *f : {&nights, &sales})
        f->bind(1, kYearFrom)
            .bind(2, kYearTo)
            .bind(3, app::G.Sisetu_Index)
            .bind(4, app::G.Jisisetu_Code);
    int rows = 0;
    for (auto _ : state)
        rows = nights.read() + sales.read();
    state.counters["rows"] = rows;
}

// The stays checking out on the day, by the index on the check-out expression (?1 the day, ?2
// the facility), and by each stay's key the rows the settlement and the summary read.
const std::string kCheckingOut = R"(
FROM "T_ヘッダ" AS h INDEXED BY "IX_T_ヘッダ_アウト日")";
const std::string kOutIsDay = R"(
WHERE replace(date(replace(h."チェックイン", '/', '-'), '+' || coalesce(h."泊数", 0) || ' days'),
              '-', '/') = ?1
  AND h."施設CODE" = ?2 AND h."削除" = 0)";
const std::string kTheirSales = R"(
CROSS JOIN "T_売上データ（通常）" AS s
  ON s."施設CODE" = h."施設CODE" AND s."受付番号" = h."受付番号" AND s."削除" = 0)";
const std::string kTheirPayments = R"(
CROSS JOIN "T_請求明細データ（入金）" AS p
  ON p."施設CODE" = h."施設CODE" AND p."受付番号" = h."受付番号" AND p."削除" = 0
LEFT JOIN "M_入金マスタ" AS n ON n."入金CODE" = p."入金CODE")";

// The headers with each stay's first room (its first night's room, by the reception index of
// the room-nights; ?3 the room-nights' facility index).
const std::string kSettlementHeadersSql = R"(SELECT h."受付番号", h."区分", h."チェックイン",
  h."泊数", h."人数１", h."人数２", h."人数３", h."人数４", h."氏名", h."会社", m."部屋CODE",
  m."略称")" + kCheckingOut + R"(
LEFT JOIN "M_部屋マスタ" AS m ON m."施設CODE" = ?3 AND m."部屋CODE" = (
  SELECT r."部屋CODE" FROM "T_部屋予約" AS r INDEXED BY "IX_T_部屋予約_受付番号"
  WHERE r."受付番号" = h."受付番号" AND r."施設CODE" = ?3 AND r."削除" = 0
  ORDER BY r."日付", r."部屋CODE" LIMIT 1))" +
                                          kOutIsDay + R"(
ORDER BY h."受付番号")";

const std::string kSettlementPaymentsSql =
    R"(SELECT p."受付番号", p."数量", p."単価", n."入金部門CODE")" + kCheckingOut + kTheirPayments +
    kOutIsDay;

const std::string kSettlementSalesSql = R"(SELECT s."受付番号", s."基本金額", s."サービス料（内）",
  s."サービス料（外）", s."消費税（内）", s."消費税（外）", s."数量", s."泊数")" +
                                        kCheckingOut + kTheirSales + kOutIsDay;

// The check total's rows: the summary view as sold, a line's rows together by the summary key.
const std::string kSettlementCheckSql = R"(SELECT s."受付番号", s."行番号", s."基本金額",
  s."サービス料（内）", s."サービス料（外）", s."消費税（内）", s."消費税（外）", s."数量", s."泊数")" +
                                        kCheckingOut + R"(
CROSS JOIN "T_売上データ（集計）" AS s ON s."施設CODE" = h."施設CODE"
  AND s."受付番号" = h."受付番号" AND s."集計グループ" = 0 AND s."削除" = 0)" +
                                        kOutIsDay;

void BM_Floor_Settlement(benchmark::State &state, bench::FloorDbs &dbs)
{
    std::vector<bench::Floor> floors;
    for (const std::string *sql : {&kSettlementHeadersSql,
                                   &kSettlementPaymentsSql,
                                   &kSettlementSalesSql,
                                   &kSettlementCheckSql})
        floors.emplace_back(dbs.get("kelvane_p.imp"), sql->c_str())
            .bind(1, busyDay)
            .bind(2, app::G.Jisisetu_Code)
            .bind(3, app::G.Sisetu_Index);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (bench::Floor &f : floors)
            rows += f.read();
    }
    state.counters["rows"] = rows;
}

// The item categories and payment departments (the summary's captions), the sales lines of the
// stays checking out with their item's category and the payment lines with their department.
const std::string kSummarySalesSql = R"(SELECT k."項目区分CODE", s."数量", s."泊数", s."基本金額",
  s."消費税（内）", s."サービス料（内）", s."消費税（外）", s."サービス料（外）")" +
                                     kCheckingOut + kTheirSales + R"(
LEFT JOIN "M_売上科目" AS k ON k."売上CODE" = s."売上CODE")" +
                                     kOutIsDay;

const std::string kSummaryPaymentsSql =
    R"(SELECT n."入金部門CODE", p."数量", p."単価")" + kCheckingOut + kTheirPayments + kOutIsDay;

void BM_Floor_SalesSummary(benchmark::State &state, bench::FloorDbs &dbs)
{
    db::Database &d = dbs.get("kelvane_p.imp");
    bench::Floor categories(d, R"(SELECT "項目区分CODE", "項目区分名称" FROM "M_項目区分")");
    bench::Floor departments(d, R"(SELECT "入金部門CODE", "入金部門名称" FROM "M_入金部門")");
    bench::Floor sales(d, kSummarySalesSql.c_str());
    bench::Floor payments(d, kSummaryPaymentsSql.c_str());
    for (bench::Floor *f : {&sales, &payments})
        f->bind(1, busyDay).bind(2, app::G.Jisisetu_Code);
    int rows = 0;
    for (auto _ : state)
        rows = categories.read() + departments.read() + sales.read() + payments.read();
    state.counters["rows"] = rows;
}

// The check-out day of 2026 with the most check-outs (check-in plus nights).
QString busiestCheckOutDay()
{
    return bench::busyDay(uR"(SELECT replace(date(replace("チェックイン", '/', '-'),
  '+' || "泊数" || ' days'), '-', '/') AS d, count(*) AS n FROM "T_ヘッダ"
WHERE "削除" = 0 AND "チェックイン" >= '2026/01/01' GROUP BY d HAVING d <= '2026/12/31'
ORDER BY n DESC, d LIMIT 1)"_s,
                          "check-outs");
}

// Bytes the heap holds live, large blocks (which malloc maps apart) included.
double heapMb()
{
    const auto m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// The reservation list as its window shows it: the first build of the process over the year (its
// page faults and first allocations included), a second build, and the heap the window holds
// with the list shown, for a month, a quarter and the year, so that the growth with the row count
// shows. Runs before the timed benchmarks, so that its first build is the process's first.
void windowFigures()
{
    const QDate start = bench::kYearStart;

    const struct
    {
        const char *name;
        QDate end;
    } periods[] = {{"year", start.addDays(bench::kYearDays - 1)},
                   {"quarter", start.addMonths(3).addDays(-1)},
                   {"month", start.addMonths(1).addDays(-1)}};

    std::printf("%-28s %10s %12s %16s\n",
                "reservation list window",
                "rows",
                "build (ms)",
                "window heap (MB)");
    for (const auto &p : periods) {
        for (int run = 0; run < 2; ++run) {
            const double before = heapMb();
            Window win(0);
            win.w.Prt_Dymd2 = txt::ymd(p.end);
            win.w.Grid_Layout_Set();
            QElapsedTimer t;
            t.start();
            win.w.Taizaisya_List_Make();
            const double ms = double(t.nsecsElapsed()) / 1e6;
            const double held = heapMb() - before;
            const std::string label =
                std::string(p.name) + (run == 0 && p.name == periods[0].name ? " (first)" : "");
            std::printf(
                "%-28s %10d %12.1f %16.1f\n", label.c_str(), win.w.Spread1->maxRows(), ms, held);
        }
    }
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
    busyDay = busiestCheckOutDay();
    if (qEnvironmentVariable("K2_BENCH_WINDOW") != u"0"_s)
        windowFigures();

    bench::Pairs pairs;
    pairs.add(
        "ReservationList",
        [](benchmark::State &s) { BM_Build(s, 0, &F_Prt_Seisan::Taizaisya_List_Build); },
        BM_Floor_ReservationList);
    pairs.add(
        "Settlement",
        [](benchmark::State &s) { BM_Build(s, 4, &F_Prt_Seisan::Seisan_Meisai_Build); },
        BM_Floor_Settlement);
    pairs.add(
        "SalesSummary",
        [](benchmark::State &s) { BM_Build(s, 5, &F_Prt_Seisan::Uriage_Syukei_Build); },
        BM_Floor_SalesSummary);
    pairs.registerAll();

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printPairs(reporter, pairs.names());
    benchmark::Shutdown();
    return 0;
}
