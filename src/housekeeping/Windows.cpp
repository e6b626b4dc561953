#include "housekeeping/Windows.h"

#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "housekeeping/F_HedDel.h"

namespace housekeeping {

void registerWindows()
{
    app::registerWindow(win::F_HedDel, [](QWidget *parent) { F_HedDel::run(parent); });
}

} // namespace housekeeping
