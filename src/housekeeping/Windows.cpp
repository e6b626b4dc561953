/*
 * Ties each of the four housekeeping windows' names to a launcher that passes the given parent
 * widget to that window's static run.
 */
#include "housekeeping/Windows.h"

#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "housekeeping/F_HedDel.h"
#include "housekeeping/F_KakoData.h"
#include "housekeeping/F_Kako_Seiri.h"
#include "housekeeping/F_SeigoSei.h"

namespace housekeeping {

void registerWindows()
{
    app::registerWindow(win::F_HedDel, [](QWidget *parent) { F_HedDel::run(parent); });
    app::registerWindow(win::F_KakoData, [](QWidget *parent) { F_KakoData::run(parent); });
    // The archiving window's run only hosts the window; the archiving steps themselves are in
    // KakoSeiri, which has no widgets.
    app::registerWindow(win::F_Kako_Seiri, [](QWidget *parent) { F_Kako_Seiri::run(parent); });
    app::registerWindow(win::F_SeigoSei, [](QWidget *parent) { F_SeigoSei::run(parent); });
}

} // namespace housekeeping
