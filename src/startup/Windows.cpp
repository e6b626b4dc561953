/*
 * Calls each library's own registerWindows() in turn, so that every window is entered under its
 * name before main() shows the start-up window and any window opens another by name.
 */
#include "startup/Windows.h"

#include "app/WindowOpener.h"
#include "chart/Windows.h"
#include "housekeeping/Windows.h"
#include "invoice/Windows.h"
#include "lookup/Windows.h"
#include "masters/Masters.h"
#include "reports/Windows.h"
#include "reservation/Windows.h"
#include "sales/Windows.h"

namespace startup {

void registerWindows()
{
    app::registerWindows();
    chart::registerWindows();
    invoice::registerWindows();
    lookup::registerWindows();
    masters::registerWindows();
    sales::registerWindows();
    reservation::registerWindows();
    reports::registerWindows();
    housekeeping::registerWindows();
}

} // namespace startup
