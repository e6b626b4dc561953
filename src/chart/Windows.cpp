/*
 * Registers the memo window so that opening it by name runs F_Memo::run with its parent.
 */
#include "chart/Windows.h"

#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "chart/F_Memo.h"

namespace chart {

void registerWindows()
{
    app::registerWindow(win::F_Memo, [](QWidget *parent) { F_Memo::run(parent); });
}

} // namespace chart
