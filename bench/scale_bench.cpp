// How the reports scale with the history stored: each day report of one day of 2026, each month
// report of June 2026 and each year report of 2026 built on the generated inn with 1, 2 and 4
// years of bookings (2026 and the years before it: the period's rows are the same in every inn,
// but for the annual summaries' year before). A report should cost its period's rows, not the
// years kept. Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "ReportBuilds.h"
#include "app/Globals.h"
#include "housekeeping/F_SeigoSei.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reports/F_Getuji2.h"
#include "reports/F_Getuji_NIkkei.h"
#include "reports/F_Prt_Nitiji.h"
#include "reports/F_Prt_Seisan.h"
#include "reports/F_Prt_Syukei2.h"
#include "reports/GridSink.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString salesDay;    // the day with the most sales and payment lines
QString checkOutDay; // the day with the most check-outs

// A day report: the window that builds it, its kind and its build.
struct DayReport
{
    bool frontDesk; // F_Prt_Seisan on the check-out day, else F_Prt_Nitiji on the sales day
    int kind;
    void (F_Prt_Seisan::*seisan)(reports::GridSink &);
    void (F_Prt_Nitiji::*nitiji)(reports::GridSink &);
};

// The window of one kind, set as its opening sets it (the report date's own check-outs; the
// invoice detail by the day before check-out), then its builds into a recording grid.
void BM_Day(benchmark::State &state, const DayReport &r)
{
    app::G.Prt_Syubetu = r.kind;
    reports::RecordingSink grid;
    if (r.frontDesk) {
        F_Prt_Seisan w;
        w.Prt_Title = u"bench"_s;
        w.Prt_Dymd = checkOutDay;
        w.Option2->setChecked(true);
        w.NyukinBumon_Name_Set();
        for (auto _ : state)
            (w.*(r.seisan))(grid);
    } else {
        F_Prt_Nitiji w;
        w.Prt_Dymd = salesDay;
        w.Option1[2]->setChecked(true);
        for (auto _ : state)
            (w.*(r.nitiji))(grid);
    }
    state.counters["grid_rows"] = grid.rowCount();
}

// ---- month and year reports, each set as its own benchmark in this folder sets it -------------

const QString kMonthFrom = u"2026/06/01"_s;
const QString kMonthTo = u"2026/06/30"_s;

// The monthly sales-by-item summary as sold (getuji2_bench).
void BM_SalesByItem(benchmark::State &state)
{
    app::G.Prt_Syubetu = 1;
    F_Getuji2 w;
    w.Syukei_Title = u"月次・売上科目集計表"_s;
    w.Bumon_Flag = 0;
    w.Option1[2]->setChecked(true);
    w.Check1->setChecked(false);
    w.Prt_Dymd = kMonthTo;
    reports::RecordingSink grid;
    for (auto _ : state)
        w.Syukei_Build(grid);
    state.counters["grid_rows"] = grid.rowCount();
}

// The month's summary by free items 1 to 3 (syukei_bench).
void BM_FreeItem3(benchmark::State &state)
{
    reports::RecordingSink grid;
    for (auto _ : state)
        F_Prt_Syukei2::Jiyu_Build(bench::freeItem3Request(kMonthTo), grid);
    state.counters["grid_rows"] = grid.rowCount();
}

// A day ledger of the month, of sales (kind 1) or of payments (kind 0) (nikkei_bench).
void BM_Ledger(benchmark::State &state, int kind)
{
    app::G.Hyoji_Hiduke = u"2026/12/31"_s;
    F_Getuji_NIkkei w(kind);
    w.Form_Load();
    w.setReportMonth(kMonthFrom);
    for (auto _ : state)
        w.Prt_Refresh();
    if (!w.built())
        state.SkipWithError("the build failed");
    state.counters["grid_rows"] = w.Spread1->maxRows();
}

// The month's consistency check (kako_bench).
void BM_CheckMonth(benchmark::State &state)
{
    app::G.Hyoji_Hiduke = u"2026/06/15"_s;
    for (auto _ : state) {
        housekeeping::F_SeigoSei w;
        w.Form_Activate();
    }
}

// The annual summary of fiscal year 2026 (April start) by department (kind 1) or free item 1
// (kind 2) (nendo_bench, without its archived quarter).
void BM_Annual(benchmark::State &state, int kind)
{
    app::G.Nendo_Kaisi = u"04/01"_s;
    state.counters["grid_rows"] = bench::aggregateYear(state, kind, u"2026"_s);
}

// The reservation list of the whole of 2026 (seisan_bench).
void BM_ReservationList(benchmark::State &state)
{
    app::G.Prt_Syubetu = 0;
    F_Prt_Seisan w;
    w.Prt_Title = u"bench"_s;
    w.Prt_Dymd = txt::ymd(bench::kYearStart);
    w.Prt_Dymd2 = txt::ymd(bench::kYearStart.addDays(bench::kYearDays - 1));
    reports::RecordingSink grid;
    for (auto _ : state)
        w.Taizaisya_List_Build(grid);
    state.counters["grid_rows"] = grid.rowCount();
}

// A report of the run: its name, its period and its build.
struct Report
{
    std::string name;
    const char *period;
    std::function<void(benchmark::State &)> run;
};

const std::vector<Report> &allReports()
{
    using S = F_Prt_Seisan;
    using N = F_Prt_Nitiji;
    const auto day = [](DayReport r) {
        return [r](benchmark::State &state) { BM_Day(state, r); };
    };
    static const std::vector<Report> all{
        {"GuestsInHouse", "day", day({true, 1, &S::Taizaisya_List_Build, nullptr})},
        {"CheckIns", "day", day({true, 2, &S::Taizaisya_List_Build, nullptr})},
        {"CheckOuts", "day", day({true, 3, &S::Taizaisya_List_Build, nullptr})},
        {"Settlement", "day", day({true, 4, &S::Seisan_Meisai_Build, nullptr})},
        {"SalesSummary", "day", day({true, 5, &S::Uriage_Syukei_Build, nullptr})},
        {"SalesByReception", "day", day({false, 0, nullptr, &N::Uketuke_Ichiran_Build})},
        {"InvoiceDetail", "day", day({false, 1, nullptr, &N::Seikyu_Meisai_Build})},
        {"BusinessReport", "day", day({false, 2, nullptr, &N::Eigyo_Hokoku_Build})},
        {"SalesDetail", "day", day({false, 3, nullptr, &N::Eigyo_Hokoku_Build})},
        {"PaymentDetail", "day", day({false, 4, nullptr, &N::Eigyo_Hokoku_Build})},
        {"FreeItemMonth",
         "month",
         [](benchmark::State &s) { bench::buildFreeItemMonth(s, kMonthTo); }},
        {"SalesByItem", "month", BM_SalesByItem},
        {"FreeItem3", "month", BM_FreeItem3},
        {"UriageNikkei", "month", [](benchmark::State &s) { BM_Ledger(s, 1); }},
        {"NyukinNikkei", "month", [](benchmark::State &s) { BM_Ledger(s, 0); }},
        {"CheckMonth", "month", BM_CheckMonth},
        {"Departments", "year", [](benchmark::State &s) { BM_Annual(s, 1); }},
        {"FreeItem1", "year", [](benchmark::State &s) { BM_Annual(s, 2); }},
        {"ReservationList", "year", BM_ReservationList},
    };
    return all;
}

QString busiestSalesDay()
{
    return bench::busyDay(uR"(SELECT s."売上日", count(*) + (SELECT count(*)
  FROM "T_請求明細データ（入金）" AS p WHERE p."入金日" = s."売上日" AND p."削除" = 0) AS n
FROM "T_売上データ（集計）" AS s
WHERE s."集計グループ" = 0 AND s."削除" = 0 AND s."売上日" BETWEEN '2026/01/01' AND '2026/12/31'
GROUP BY s."売上日" ORDER BY n DESC, s."売上日" LIMIT 1)"_s,
                          "sales rows and payment lines");
}

QString busiestCheckOutDay()
{
    return bench::busyDay(uR"(SELECT replace(date(replace("チェックイン", '/', '-'),
  '+' || "泊数" || ' days'), '-', '/') AS d, count(*) AS n FROM "T_ヘッダ"
WHERE "削除" = 0 AND "チェックイン" >= '2026/01/01' GROUP BY d HAVING d <= '2026/12/31'
ORDER BY n DESC, d LIMIT 1)"_s,
                          "check-outs");
}

// The real times of TimesReporter, with the CPU time and the grid rows of each run beside them
// (the median of the repetitions when there are any).
class ScaleReporter : public bench::TimesReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const auto &r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type != Run::RT_Iteration && !median)
                continue;
            cpu[r.run_name.str()] =
                r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
            if (const auto c = r.counters.find("grid_rows"); c != r.counters.end())
                rows[r.run_name.str()] = int(c->second.value);
        }
        TimesReporter::ReportRuns(runs);
    }

    std::map<std::string, double> cpu;
    std::map<std::string, int> rows;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);

    const std::vector<int> history{1, 2, 4};
    ScaleReporter reporter;
    for (int years : history) {
        std::printf("\n%d year(s) of history\n", years);
        bench::GeneratedInn inn(years);
        bench::openForReports(inn);
        // The days of the one-year inn in every inn: its 2026 is the same.
        if (salesDay.isEmpty()) {
            salesDay = busiestSalesDay();
            checkOutDay = busiestCheckOutDay();
        }
        app::G.Free_Name = {
            u""_s, u"客層"_s, u"地域"_s, u"媒体"_s, u"年代"_s, u"目的"_s, u"案内"_s};
        for (const Report &r : allReports())
            benchmark::RegisterBenchmark((r.name + "/years:" + std::to_string(years)).c_str(),
                                         r.run)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::ClearRegisteredBenchmarks();
    }

    // Real time, then CPU time in brackets; the grid rows of the period at 1 and 4 years.
    std::printf("\n%-18s %-5s", "report (ms)", "of a");
    for (int years : history)
        std::printf(" %17d y", years);
    std::printf(" %12s %8s %s\n", "4 y / 1 y", "rows", "within 1.3x");
    for (const Report &r : allReports()) {
        if (reporter.ms(r.name + "/years:1/real_time") < 0)
            continue; // not run (--benchmark_filter)
        std::printf("%-18s %-5s", r.name.c_str(), r.period);
        std::vector<double> ms, cpu;
        std::vector<int> rows;
        for (int years : history) {
            const std::string run = r.name + "/years:" + std::to_string(years) + "/real_time";
            ms.push_back(reporter.ms(run));
            cpu.push_back(reporter.cpu[run]);
            rows.push_back(reporter.rows[run]);
            std::printf(" %9.2f (%6.2f)", ms.back(), cpu.back());
        }
        const double ratio = ms.back() / ms.front();
        std::printf(" %5.2fx (%4.2fx) %4d/%-4d %s\n",
                    ratio,
                    cpu.back() / cpu.front(),
                    rows.front(),
                    rows.back(),
                    ratio <= 1.3 ? "yes" : "no");
    }
    benchmark::Shutdown();
    return 0;
}
