/*
 * Holds the single Globals instance and the registered reset functions; resetGlobals restores G's
 * defaults, then calls each registered reset.
 */
#include "app/Globals.h"

#include <vector>

namespace app {

Globals G;

namespace {
std::vector<void (*)()> &resets()
{
    static std::vector<void (*)()> all;
    return all;
}
} // namespace

ResetRegistration::ResetRegistration(void (*reset)())
{
    resets().push_back(reset);
}

void resetGlobals()
{
    G = Globals{};
    for (auto *reset : resets())
        reset();
}

} // namespace app
