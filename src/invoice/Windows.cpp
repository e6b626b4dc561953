/*
 * Maps the window name F_Seikyusyo to a function that runs the invoice form over the given parent.
 */
#include "invoice/Windows.h"

#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "invoice/F_Seikyusyo.h"

namespace invoice {

void registerWindows()
{
    app::registerWindow(win::F_Seikyusyo, [](QWidget *parent) { F_Seikyusyo::run(parent); });
}

} // namespace invoice
