#include "reservation/Windows.h"

#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "reservation/F_Ido_Select.h"
#include "reservation/F_Yoyaku.h"

namespace reservation {

void registerWindows()
{
    app::registerWindow(win::F_Ido_Select, [](QWidget *parent) { F_Ido_Select::run(parent); });
    app::registerWindow(win::F_Yoyaku, [](QWidget *parent) { F_Yoyaku::run(parent); });
}

} // namespace reservation
