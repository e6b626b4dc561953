#include "app/WindowOpener.h"

#include <QHash>

namespace app {

namespace {
QHash<QString, WindowFactory> &registry()
{
    static QHash<QString, WindowFactory> windows;
    return windows;
}
} // namespace

void registerWindow(const QString &name, WindowFactory open)
{
    registry().insert(name, std::move(open));
}

bool hasWindow(const QString &name)
{
    return registry().contains(name);
}

bool openWindow(const QString &name, QWidget *parent)
{
    const auto it = registry().constFind(name);
    if (it == registry().cend() || !*it)
        return false;
    (*it)(parent);
    return true;
}

void clearWindows()
{
    registry().clear();
}

} // namespace app
