#include "app/WindowOpener.h"

#include "app/F_Joho.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/WindowNames.h"
#include "platform/ui/Services.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace app {

namespace {
QHash<QString, WindowFactory> &registry()
{
    static QHash<QString, WindowFactory> windows;
    return windows;
}

const ResetRegistration resetWindows(&clearWindows);

// A name nobody registered is a fault of the program (a misspelt or forgotten registration), so
// it is written down as a failure.
void logUnavailable(QStringView name)
{
    Module1::Error_Put(u"app::openWindow"_s, u"Unknown window: "_s + name);
}
} // namespace

void registerWindow(QStringView name, WindowFactory open)
{
    registry().insert(name.toString(), std::move(open));
}

bool hasWindow(QStringView name)
{
    return registry().contains(name.toString());
}

QStringList windowNames()
{
    QStringList names = registry().keys();
    names.sort();
    return names;
}

bool openWindow(QStringView name, QWidget *parent)
{
    const auto it = registry().constFind(name.toString());
    if (it == registry().cend() || !*it) {
        logUnavailable(name);
        return false;
    }
    (*it)(parent);
    return true;
}

void clearWindows()
{
    registry().clear();
}

void registerWindows()
{
    registerWindow(win::F_Joho, [](QWidget *parent) {
        F_Joho w(parent);
        ui::services().openModal(w);
    });
}

} // namespace app
