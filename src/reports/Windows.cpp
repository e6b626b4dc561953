/*
 * Binds each report window name to a launcher that runs that report's window over the parent it is
 * handed, so the app's opener can start any report from its name alone.
 */
#include "reports/Windows.h"

#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "reports/F_Prt_Nitiji.h"
#include "reports/F_Getuji1.h"
#include "reports/F_Getuji2.h"
#include "reports/F_Nendo_Bumon.h"
#include "reports/F_Getuji5.h"
#include "reports/F_Getuji_NIkkei.h"
#include "reports/F_Prt_Seisan.h"
#include "reports/F_Prt_Syukei.h"

namespace reports {

void registerWindows()
{
    app::registerWindow(win::F_Prt_Seisan, [](QWidget *parent) { F_Prt_Seisan::run(parent); });
    app::registerWindow(win::F_Prt_Nitiji, [](QWidget *parent) { F_Prt_Nitiji::run(parent); });
    app::registerWindow(win::F_Getuji1, [](QWidget *parent) { F_Getuji1::run(parent); });
    app::registerWindow(win::F_Getuji2, [](QWidget *parent) { F_Getuji2::run(parent); });
    app::registerWindow(win::F_Nendo_Bumon, [](QWidget *parent) { F_Nendo_Bumon::run(parent); });
    app::registerWindow(win::F_Prt_Syukei, [](QWidget *parent) { F_Prt_Syukei::run(parent); });
    // Two names share one window class; only the first argument, 0 here and 1 below, tells the two
    // runs apart.
    app::registerWindow(win::F_Getuji3_NyukinNIkkei,
                        [](QWidget *parent) { F_Getuji_NIkkei::run(0, parent); });
    app::registerWindow(win::F_Getuji4_UriageNIkkei,
                        [](QWidget *parent) { F_Getuji_NIkkei::run(1, parent); });
    app::registerWindow(win::F_Getuji5, [](QWidget *parent) { F_Getuji5::run(parent); });
}

} // namespace reports
