#pragma once

#include <QString>

#include <functional>

class QWidget;

// Opens the windows of one subsystem from another without a link-time dependency between them:
// each subsystem registers how its windows open, and menus and shortcuts ask by window name.
// A window whose subsystem is not part of the program is simply not opened.
namespace app {

using WindowFactory = std::function<void(QWidget *parent)>;

void registerWindow(const QString &name, WindowFactory open);
bool hasWindow(const QString &name);
// Opens the window modally when it is registered; returns whether it was.
bool openWindow(const QString &name, QWidget *parent);
void clearWindows(); // tests

} // namespace app
