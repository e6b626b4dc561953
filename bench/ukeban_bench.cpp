// The reception counter on the generated inn of 1 and 10 years with a second facility added as
// the README adds one (別館, code 1, its counter at 1): the second facility's first number, for
// which every number the first facility's stays hold is passed over, and an ordinary number (the
// first facility's counter on a free number). Each number is taken as a registration takes it,
// inside the write transaction of the main connection, and rolled back, so that every iteration
// finds the same number; the time is the time the write lock was held. Both are measured before
// any window was opened, and again with the main window open on its drawn tabs after the
// reservation and invoice windows were served over it, as in a running program. Beside the
// second facility's first number another terminal writes to the data file on its own
// connection, with the program's busy wait: its wait is the time the allocation keeps every
// other terminal from writing.
// Run: see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "BenchUi.h"
#include "ServedWindows.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "chart/F_Main.h"
#include "chart/Hyoji.h"
#include "chart/Kusitu.h"
#include "data/Yoyaku.h"
#include "invoice/Windows.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"
#include "platform/ui/Style.h"
#include "reservation/Windows.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSignalBlocker>

#include <sqlite3.h>

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

bench::BenchUi g_ui;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The number facility `code` is handed out, the write lock held from the transaction's start to
// the number and then rolled back; the lock's time is the iteration's.
qint32 takeAndRollBack(benchmark::State &state, qint32 code)
{
    app::G.Jisisetu_Code = code;
    const auto t0 = Clock::now();
    db::Transaction tx(app::mainDb());
    const qint32 number = Yoyaku::Ukeban_Get();
    state.SetIterationTime(seconds(t0));
    return number;
}

void BM_Number(benchmark::State &state, qint32 code)
{
    qint32 number = 0;
    for (auto _ : state)
        number = takeAndRollBack(state, code);
    state.counters["number"] = number;
    app::G.Jisisetu_Code = 0;
}

// Another terminal's write beside the second facility's first number: its own connection to the
// data file with the program's busy wait begins a write as soon as the allocation holds the
// lock. The iteration's time is the other terminal's wait; "failed" counts writes refused.
void BM_OtherTerminalsWrite(benchmark::State &state, const QString &dataFile)
{
    sqlite3 *other = nullptr;
    if (sqlite3_open(dataFile.toUtf8().constData(), &other) != SQLITE_OK)
        throw std::runtime_error("the data file did not open for the other terminal");
    sqlite3_busy_timeout(other, 10000);
    int failed = 0;
    for (auto _ : state) {
        std::atomic<bool> locked = false;
        double waited = 0;
        std::thread writer([&] {
            while (!locked)
                std::this_thread::yield();
            const auto t0 = Clock::now();
            const int rc = sqlite3_exec(other,
                                        "BEGIN IMMEDIATE; UPDATE \"T_受付番号\" SET \"受付番号\" = "
                                        "\"受付番号\" WHERE \"施設CODE\" = 0; COMMIT;",
                                        nullptr,
                                        nullptr,
                                        nullptr);
            waited = seconds(t0);
            if (rc != SQLITE_OK) {
                ++failed;
                sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        });
        app::G.Jisisetu_Code = 1;
        {
            db::Transaction tx(app::mainDb());
            locked = true;
            Yoyaku::Ukeban_Get();
        }
        writer.join();
        state.SetIterationTime(waited);
    }
    state.counters["failed"] = failed;
    app::G.Jisisetu_Code = 0;
    sqlite3_close(other);
}

int envOr(const char *name, int fallback)
{
    const int v = qEnvironmentVariableIntValue(name);
    return v > 0 ? v : fallback;
}

// Registers the benchmarks of one inn and one state of the heap, and runs them.
void run(int years, const char *heap, const QString &dataFile)
{
    const std::string tail = "/years:" + std::to_string(years) + "/" + heap;
    benchmark::RegisterBenchmark(("OrdinaryNumber" + tail).c_str(),
                                 [](benchmark::State &s) { BM_Number(s, 0); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(envOr("K2_BENCH_ORDINARY_ITERATIONS", 1000))
        ->UseManualTime();
    benchmark::RegisterBenchmark(("SecondFacilityFirstNumber" + tail).c_str(),
                                 [](benchmark::State &s) { BM_Number(s, 1); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(envOr("K2_BENCH_FIRST_ITERATIONS", 10))
        ->UseManualTime();
    benchmark::RegisterBenchmark(
        ("OtherTerminalsWrite" + tail).c_str(),
        [dataFile](benchmark::State &s) { BM_OtherTerminalsWrite(s, dataFile); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(envOr("K2_BENCH_OTHER_ITERATIONS", 3))
        ->UseManualTime();
    // One reporter for every run: the library's own default is made for one run per process.
    static benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
}

// Stays of the summer of 2026 that the served windows open.
std::vector<QString> summerStays(int count)
{
    std::vector<QString> out;
    auto st = app::mainDb().prepare(uR"(SELECT h."受付番号" FROM "T_ヘッダ" AS h
WHERE h."チェックイン" BETWEEN '2026/06/16' AND '2026/08/31' AND h."泊数" >= 2
  AND h."施設CODE" = 0 ORDER BY h."受付番号" LIMIT ?1)"_s);
    sqlite3_bind_int(st.get(), 1, count);
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        out.push_back(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))));
    if (out.empty())
        throw std::runtime_error("no stay in the summer of 2026");
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // K2_BENCH_FIXED_TRIM=1 holds glibc's trim and mmap thresholds at their first values (128 KiB),
    // as in a process that never freed a block large enough to raise them: the heap is then given
    // back to the kernel whenever a freed block leaves that much free at its top.
    if (qEnvironmentVariableIntValue("K2_BENCH_FIXED_TRIM") == 1) {
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    }
    QApplication qapp(argc, argv);
    ui::useProgramStyle();
    benchmark::Initialize(&argc, argv);
    ui::setServices(&g_ui);
    const int windows = envOr("K2_BENCH_WINDOWS", 200);

    std::vector<int> history{1, 10};
    if (const int only = qEnvironmentVariableIntValue("K2_BENCH_YEARS"); only > 0)
        history = {only};
    for (int years : history) {
        std::printf("\n%d year(s) of history\n", years);
        bench::GeneratedInn inn(years);
        bench::openForReports(inn);
        bench::loadForWindows();
        reservation::registerWindows();
        invoice::registerWindows();
        // The second facility as the README adds it; the first facility's counter after its
        // last stay, as a running inn's is.
        app::mainDb().exec(uR"(
INSERT INTO "D_施設定義" ("施設CODE", "施設名称", "最大部屋数") VALUES (1, '別館', 1000);
INSERT INTO "T_受付番号" ("施設CODE", "受付番号") VALUES (1, 1);
UPDATE "T_受付番号" SET "受付番号" = (SELECT max(CAST("受付番号" AS INTEGER)) + 1
  FROM "T_ヘッダ" WHERE "施設CODE" = 0) WHERE "施設CODE" = 0;)"_s);
        const QString dataFile = QDir(inn.dir.filePath(u"data"_s)).filePath(u"kelvane_d.imp"_s);

        run(years, "before-windows", dataFile);
        const auto t0 = Clock::now();
        // The main window on the chart date, each tab drawn, open under the windows served and
        // through the measurements after them, as in the running program.
        app::G.Hyoji_Hiduke = txt::ymd(bench::kChartDate);
        Hyoji::Kusitu_Reset();
        F_Main main;
        main.Tab_Page.fill(1);
        main.L_Dymd->setText(txt::formatAs(bench::kChartDate, u"yy/mm/dd aaa"));
        main.show();
        for (int tab : {0, 1, 2, 3, 4}) {
            {
                const QSignalBlocker block(main.SSTab1);
                main.SSTab1->setCurrentIndex(tab);
            }
            Hyoji::Hyoji_Main(main);
            bench::settleEvents();
        }
        const std::vector<QString> stays = summerStays(windows);
        for (int i = 0; i < windows; ++i) {
            const QString &uke = stays[std::size_t(i) % stays.size()];
            bench::serveReservation(uke);
            bench::serveInvoice(uke);
        }
        std::printf("served the main window's tabs, %d reservation and %d invoice windows in "
                    "%.1f s\n",
                    windows,
                    windows,
                    seconds(t0));
        if (!g_ui.refused.isEmpty())
            std::printf("messages shown: %s\n", qPrintable(g_ui.refused.join(u" / "_s)));
        run(years, "after-windows", dataFile);
    }
    ui::setServices(nullptr);
    benchmark::Shutdown();
    return 0;
}
