#include "reports/Windows.h"

#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "reports/F_Nendo_Bumon.h"
#include "reports/F_Prt_Seisan.h"

namespace reports {

void registerWindows()
{
    app::registerWindow(win::F_Prt_Seisan, [](QWidget *parent) { F_Prt_Seisan::run(parent); });
    app::registerWindow(win::F_Nendo_Bumon, [](QWidget *parent) { F_Nendo_Bumon::run(parent); });
}

} // namespace reports
