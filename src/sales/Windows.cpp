/*
 * Adds the four sales windows to the registry app::registerWindow keeps, pairing each window name
 * with a lambda that passes the opener's parent widget to that window's static run.
 */
#include "sales/Windows.h"

#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "sales/F_Uriage_Nyuryoku.h"
#include "sales/F_Yoyaku_Nyukin.h"
#include "sales/F_Yoyaku_Uriage.h"
#include "sales/F_Yoyaku_Uriage_Tanka.h"

namespace sales {

void registerWindows()
{
    app::registerWindow(win::F_Yoyaku_Uriage,
                        [](QWidget *parent) { F_Yoyaku_Uriage::run(parent); });
    app::registerWindow(win::F_Yoyaku_Uriage_Tanka,
                        [](QWidget *parent) { F_Yoyaku_Uriage_Tanka::run(parent); });
    app::registerWindow(win::F_Yoyaku_Nyukin,
                        [](QWidget *parent) { F_Yoyaku_Nyukin::run(parent); });
    app::registerWindow(win::F_Uriage_Nyuryoku,
                        [](QWidget *parent) { F_Uriage_Nyuryoku::run(parent); });
}

} // namespace sales
