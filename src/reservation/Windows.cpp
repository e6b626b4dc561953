#include "reservation/Windows.h"

#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "reservation/F_Ido_Select.h"

namespace reservation {

void registerWindows()
{
    app::registerWindow(win::F_Ido_Select, [](QWidget *parent) { F_Ido_Select::run(parent); });
}

} // namespace reservation
