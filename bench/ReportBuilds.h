#pragma once

// Month and year builds that more than one benchmark times, each set as its window sets it: the
// monthly summary by department and free item (getuji1_bench, scale_bench), the request of the
// month's summary by three free items (syukei_bench, scale_bench) and the annual summary
// (nendo_bench, scale_bench).

#include "app/Db.h"
#include "app/Globals.h"
#include "platform/db/Database.h"
#include "reports/F_Getuji1.h"
#include "reports/F_Nendo_Bumon2.h"
#include "reports/FreeItemBuild.h"
#include "reports/GridSink.h"
#include "reports/ReportWindow.h"

#include <QCheckBox>

#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <exception>

namespace bench {

// The two-level monthly summary (department, then free item 1) of the month that ends on
// `monthEnd`, through the window's own build, once per iteration; its grid rows as "grid_rows".
inline void buildFreeItemMonth(benchmark::State &state, const QString &monthEnd)
{
    app::G.Prt_Syubetu = 10;
    app::G.Hyoji_Hiduke = monthEnd;
    F_Getuji1 w;
    w.Form_Load();
    w.Check1->setChecked(true); // second level: free item 1, the entry the list starts at
    reports::RecordingSink grid;
    for (auto _ : state) {
        grid.clear();
        w.Syukei_Build(grid);
    }
    state.counters["grid_rows"] = grid.rowCount();
}

// The summary by free items 1 to 3 of the month up to `date`, zero days included.
inline FreeItemBuild::Request freeItem3Request(const QString &date)
{
    FreeItemBuild::Request r;
    r.facility = app::G.Jisisetu_Code;
    r.date = date;
    r.firstDay = ReportWindow::monthStart(date);
    r.items = {1, 2, 3};
    r.levels = 3;
    r.includeZeroDay = true;
    return r;
}

// The annual summary of fiscal year `year` of one kind (1 by department, 2 by free item 1), as
// "集計開始" runs it, once per iteration; returns the rows of its work table.
inline int aggregateYear(benchmark::State &state, int kind, const QString &year)
{
    app::G.Nendo_Syubetu = kind;
    for (auto _ : state) {
        F_Nendo_Bumon2 run(year, 0);
        run.Form_Load();
        run.Form_Activate();
        if (run.failure())
            std::rethrow_exception(run.failure());
    }
    auto st = app::mainDb().prepare(QStringLiteral("SELECT count(*) FROM \"W_年度（部門）\""));
    sqlite3_step(st.get());
    return sqlite3_column_int(st.get(), 0);
}

} // namespace bench
