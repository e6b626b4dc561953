#include "startup/Windows.h"

#include "app/WindowOpener.h"
#include "chart/Windows.h"
#include "lookup/Windows.h"
#include "masters/Masters.h"

namespace startup {

void registerWindows()
{
    app::registerWindows();
    chart::registerWindows();
    lookup::registerWindows();
    masters::registerWindows();
}

} // namespace startup
