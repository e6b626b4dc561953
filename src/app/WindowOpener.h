#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

class QWidget;

// Opens the windows of one subsystem from another without a link-time dependency between them:
// each library registers how its windows open (its registerWindows(), called at start-up), and
// menus and buttons ask by the window's name (app/WindowNames.h). A name that is not registered
// opens nothing and is logged as unknown.
namespace app {

using WindowFactory = std::function<void(QWidget *parent)>;

void registerWindow(QStringView name, WindowFactory open);
bool hasWindow(QStringView name);
// Every name registered, sorted (tests: the checks that go over all the program's windows).
QStringList windowNames();
// Opens the window modally when it is registered; returns whether it was.
bool openWindow(QStringView name, QWidget *parent);
void clearWindows(); // tests

// The registrations of this library's windows (F_Joho).
void registerWindows();

} // namespace app
