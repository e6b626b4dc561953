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
#include "reports/Rpt_Seisan_Meisai.h"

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

using bench::Bare;

// The receptions a query lists (column 0), in order, each once.
std::vector<QString> receptions(Bare &q)
{
    std::vector<QString> out;
    while (sqlite3_step(q.st.get()) == SQLITE_ROW) {
        const QString uke =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q.st.get(), 0)));
        if (out.empty() || out.back() != uke)
            out.push_back(uke);
    }
    sqlite3_reset(q.st.get());
    return out;
}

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

// ---- the reservation list over the year --------------------------------------------------------

void BM_Floor_ReservationList(benchmark::State &state)
{
    Bare list(app::mainDb(), u"Q_データ・予約一覧"_s);
    Bare sales(app::printDb(), u"Q_精算・予約一覧_売上金額"_s);
    for (Bare *q : {&list, &sales}) {
        q->bind(":Sisetu", app::G.Jisisetu_Code);
        q->bind(":HeyaSisetu", app::G.Sisetu_Index);
        q->bind(":Dymd1", kYearFrom);
        q->bind(":Dymd2", kYearTo);
    }
    const auto ukes = receptions(list);
    int rows = 0;
    for (auto _ : state)
        rows = list.read() + sales.read();
    state.counters["receptions"] = double(ukes.size());
    state.counters["rows"] = rows;
}

// ---- the settlement detail of a busy day -------------------------------------------------------

void BM_Floor_Settlement(benchmark::State &state)
{
    const int sisetu = app::G.Jisisetu_Code;
    Bare headers(app::printDb(), u"Q_精算・精算明細表（１ヘッダ抽出）"_s);
    headers.bind(":Sisetu", sisetu);
    headers.bind(":Dymd", busyDay);
    const auto ukes = receptions(headers);
    Bare room(app::printDb(), u"Q_精算・精算明細表（１ヘッダ抽出）部屋"_s);
    Bare payments(app::printDb(), u"Q_精算・精算明細表（２入金）"_s);
    Bare sales(app::printDb(), u"Q_精算・当日滞在者_売上金額"_s);
    Bare check(app::printDb(), u"Q_精算・当日滞在者_集計値"_s);
    Bare lines(app::printDb(), Rpt_Seisan_Meisai::recordSource());
    for (Bare *q : {&payments, &sales, &check})
        q->bind(":Sisetu", sisetu);
    room.bind(":Sisetu", app::G.Sisetu_Index); // the room-nights' key
    int rows = 0;
    for (auto _ : state) {
        rows = headers.read();
        for (const QString &uke : ukes) {
            room.bind(":Uke", uke);
            payments.bind(":Uke", uke);
            sales.bind(":Ukeban", uke);
            check.bind(":Ukeban", uke);
            rows += room.read() + payments.read() + sales.read() + check.read();
        }
        rows += lines.read();
    }
    state.counters["receptions"] = double(ukes.size());
    state.counters["rows"] = rows;
}

// ---- the sales summary of a busy day -----------------------------------------------------------

void BM_Floor_SalesSummary(benchmark::State &state)
{
    Bare categories(app::mainDb(), u"Q_メンテ・項目区分_LIST"_s);
    Bare departments(app::mainDb(), u"Q_メンテ・入金部門_LIST"_s);
    Bare sales(app::printDb(), u"Q_精算・売上集計表（１売上）"_s);
    Bare payments(app::printDb(), u"Q_精算・売上集計表（３入金）"_s);
    Bare lines(app::printDb(), u"Q_精算・売上集計表（４最終）"_s);
    for (Bare *q : {&sales, &payments}) {
        q->bind(":Sisetu", app::G.Jisisetu_Code);
        q->bind(":Dymd", busyDay);
    }
    int rows = 0;
    for (auto _ : state)
        rows =
            categories.read() + departments.read() + sales.read() + payments.read() + lines.read();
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

    const std::vector<std::pair<std::string, std::string>> pairs{
        {"Build_ReservationList", "Floor_ReservationList"},
        {"Build_Settlement", "Floor_Settlement"},
        {"Build_SalesSummary", "Floor_SalesSummary"}};
    // Each build runs before its floor, so that the floor's read of the work table finds the
    // rows a build leaves.
    benchmark::RegisterBenchmark(
        "Build_ReservationList", BM_Build, 0, &F_Prt_Seisan::Taizaisya_List_Build)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Floor_ReservationList", BM_Floor_ReservationList)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(
        "Build_Settlement", BM_Build, 4, &F_Prt_Seisan::Seisan_Meisai_Build)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Floor_Settlement", BM_Floor_Settlement)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(
        "Build_SalesSummary", BM_Build, 5, &F_Prt_Seisan::Uriage_Syukei_Build)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Floor_SalesSummary", BM_Floor_SalesSummary)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printRatios(reporter, pairs);
    benchmark::Shutdown();
    return 0;
}
