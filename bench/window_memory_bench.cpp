// The heap kept by opening and closing a window again and again: the invoice window on a stay of
// the generated inn, and the sales-line dialog on one of that stay's lines, each opened, shown,
// painted and closed as the clerk does, then deleted. After each block of openings Qt's pixmap
// cache is emptied (it keeps painted pixmaps up to its limit by design) and the live heap
// (mallinfo2) and resident set are printed: what a window keeps shows as a steady growth in every
// block. Not a Google Benchmark run: the figures are the heap's, not times.
// Run: build/bench/window_memory_bench [openings per window, 1000 by default]; see bench/README.md.

#include "BenchInn.h"
#include "BenchSupport.h"
#include "BenchUi.h"
#include "ServedWindows.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/PCDef.h"
#include "invoice/F_Seikyusyo.h"
#include "invoice/Windows.h"
#include "platform/db/Database.h"
#include "platform/ui/Services.h"
#include "platform/ui/Style.h"
#include "sales/F_Yoyaku_Uriage.h"
#include "sales/Windows.h"

#include <QApplication>
#include <QEvent>
#include <QPixmapCache>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <stdexcept>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

bench::BenchUi g_windowMemoryUi;

// The resident set and the bytes the heap holds live, after Qt's pixmap cache is emptied.
bench::Memory heapNow()
{
    QPixmapCache::clear();
    return bench::memoryNow();
}

using bench::settleEvents;

// A stay of the summer of 2026 with a few sales lines: the invoice window's grids hold rows.
QString stayWithLines()
{
    auto st = app::mainDb().prepare(uR"(SELECT h."受付番号" FROM "T_ヘッダ" AS h
WHERE h."チェックイン" BETWEEN '2026/06/16' AND '2026/08/31' AND h."泊数" >= 2
  AND h."施設CODE" = 0
  AND (SELECT COUNT(*) FROM "T_売上データ（通常）" AS u
       WHERE u."受付番号" = h."受付番号" AND u."施設CODE" = 0) >= 3
ORDER BY h."受付番号" LIMIT 1)"_s);
    if (sqlite3_step(st.get()) != SQLITE_ROW)
        throw std::runtime_error("no stay with three sales lines in the summer of 2026");
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
}

// The sales-line dialog on line 1 of the stay whose work copy the invoice window `owner` holds,
// shown and painted, closed by 閉じる and deleted.
void openSalesLine(QWidget *owner)
{
    auto &g = app::G;
    g.Uriage_Mode = 1;
    g.Uriage_Gyo = 1;
    g.Yobidasi_Moto = u"1"_s;
    g.Dlg_Kekka = 0;
    auto *w = new F_Yoyaku_Uriage(owner);
    if (!w->Form_Load())
        throw std::runtime_error("the sales-line dialog did not open");
    w->show();
    settleEvents();
    w->Command1_Click(); // 閉じる
    settleEvents();
    delete w;
    settleEvents();
}

// `openings` of `open`, the heap printed after every block of 100 (after 10% of a short run).
void measure(const char *what, int openings, const std::function<void()> &open)
{
    for (int i = 0; i < 20; ++i) // the style's, fonts' and queries' caches fill once
        open();
    const int block = std::max(1, std::min(100, openings / 10));
    std::printf(
        "\n%s, %d openings (after each block Qt's pixmap cache emptied):\n", what, openings);
    std::printf("%-10s %10s %10s %14s %14s\n",
                "openings",
                "RSS (MB)",
                "heap (MB)",
                "RSS +KB/open",
                "heap +KB/open");
    const bench::Memory start = heapNow();
    bench::Memory last = start;
    std::printf("%-10d %10.2f %10.2f\n", 0, start.rssKb / 1024, start.heapKb / 1024);
    for (int done = 0; done < openings;) {
        const int n = std::min(block, openings - done);
        for (int i = 0; i < n; ++i)
            open();
        done += n;
        const bench::Memory now = heapNow();
        std::printf("%-10d %10.2f %10.2f %14.2f %14.2f\n",
                    done,
                    now.rssKb / 1024,
                    now.heapKb / 1024,
                    (now.rssKb - last.rssKb) / n,
                    (now.heapKb - last.heapKb) / n);
        last = now;
    }
    std::printf("kept per opening over the run: RSS %.2f KB, heap %.2f KB (%.1f KB in all)\n",
                (last.rssKb - start.rssKb) / openings,
                (last.heapKb - start.heapKb) / openings,
                last.heapKb - start.heapKb);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // The program's style, as its start sets it; K2_BENCH_PLAIN_FUSION=1 paints with Qt's Fusion
    // alone, which the program used before its own style.
    if (qEnvironmentVariableIntValue("K2_BENCH_PLAIN_FUSION") == 1)
        QApplication::setStyle(u"Fusion"_s);
    else
        ui::useProgramStyle();
    ui::setServices(&g_windowMemoryUi);
    const int openings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    bench::GeneratedInn inn(1);
    bench::openForReports(inn);
    PCDef::PC_Kiteiti_Get();
    PCDef::Color_Get();
    PCDef::Tab_Settei_Get(0);
    PCDef::Komoku_Get(0);
    invoice::registerWindows();
    sales::registerWindows();
    const QString uke = stayWithLines();
    std::printf("stay %s\n", qPrintable(uke));

    measure("invoice window", openings, [&] { bench::serveInvoice(uke); });

    // The sales-line dialog over an open invoice window, as its buttons open it.
    app::G.Select_Ukeban = uke;
    F_Seikyusyo owner;
    if (!owner.Form_Load())
        throw std::runtime_error("the invoice window did not open");
    owner.show();
    settleEvents();
    measure("sales-line dialog", openings, [&] { openSalesLine(&owner); });
    if (qEnvironmentVariableIntValue("K2_BENCH_QUICK_EXIT") == 1) {
        // Ends here without freeing anything: heaptrack then lists what the openings kept (the
        // difference of a run of 100 and one of 300, heaptrack_print -d).
        std::fflush(stdout);
        _exit(0);
    }
    owner.Command2_Click();
    settleEvents();

    if (!g_windowMemoryUi.refused.isEmpty())
        std::printf("\nmessages shown: %s\n", qPrintable(g_windowMemoryUi.refused.join(u" / "_s)));
    ui::setServices(nullptr);
    return 0;
}
