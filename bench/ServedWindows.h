#pragma once

// Windows opened, shown, painted and closed as the clerk does, for the benchmarks that measure a
// process whose heap has served windows as the program's has (window_memory_bench,
// ukeban_bench).

#include "app/Globals.h"
#include "invoice/F_Seikyusyo.h"
#include "reservation/F_Yoyaku.h"

#include <QApplication>
#include <QEvent>
#include <QString>

#include <stdexcept>

namespace bench {

// Lets a window paint as the event loop of its modal run would, and deletes what was left for
// deletion.
inline void settleEvents()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The invoice window opened on `uke`, shown and painted, closed by 閉じる and deleted.
inline void serveInvoice(const QString &uke)
{
    app::G.Select_Ukeban = uke;
    app::G.Dlg_Kekka = 0;
    auto *w = new F_Seikyusyo;
    if (!w->Form_Load())
        throw std::runtime_error("the invoice window did not open");
    w->show();
    settleEvents();
    w->Command2_Click();
    settleEvents();
    delete w;
    settleEvents();
}

// The reservation window opened on `uke` to change it, as the chart's menu opens it, shown and
// painted, closed unchanged and deleted.
inline void serveReservation(const QString &uke)
{
    auto &g = app::G;
    g.Yoyaku_Mode = 1;
    g.Nyuryoku_Mode = 0;
    g.Select_Ukeban = uke;
    g.Dlg_Kekka = 0;
    auto *y = new F_Yoyaku;
    if (!y->Form_Load())
        throw std::runtime_error("the reservation window did not open");
    y->show();
    settleEvents();
    y->Command2_Click(1);
    settleEvents();
    delete y;
    settleEvents();
}

} // namespace bench
