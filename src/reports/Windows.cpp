#include "reports/Windows.h"

#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "reports/F_Getuji5.h"
#include "reports/F_Getuji_NIkkei.h"
#include "reports/F_Prt_Seisan.h"

namespace reports {

void registerWindows()
{
    app::registerWindow(win::F_Prt_Seisan, [](QWidget *parent) { F_Prt_Seisan::run(parent); });
    app::registerWindow(win::F_Getuji3_NyukinNIkkei,
                        [](QWidget *parent) { F_Getuji_NIkkei::run(0, parent); });
    app::registerWindow(win::F_Getuji4_UriageNIkkei,
                        [](QWidget *parent) { F_Getuji_NIkkei::run(1, parent); });
    app::registerWindow(win::F_Getuji5, [](QWidget *parent) { F_Getuji5::run(parent); });
}

} // namespace reports
