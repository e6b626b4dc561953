#include "startup/Windows.h"

#include "app/WindowOpener.h"
#include "chart/Windows.h"

namespace startup {

void registerWindows()
{
    app::registerWindows();
    chart::registerWindows();
}

} // namespace startup
