#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

// The exit sequence: what the program does when its main window closes. It releases what this
// terminal holds, remembers the tab shown, purges old operation history, signs off, compacts the
// local database files and may offer the backup of the shared data file. The caller ends the
// process afterwards.
namespace Exit {

struct Context
{
    std::function<void()> Heya_Siyo_Clear; // release the room-night rows this terminal holds
    std::function<void()> Timer_Off;       // the main window's refresh timer
    int currentTab = 0;
    QWidget *window = nullptr; // owner of the messages and the backup dialog
};

void Exit_Sequence(const Context &ctx);

// Deletes operation history dated more than 365 days before today.
void Rireki_Seiri();
// A whole number from 1 to 60, drawn afresh at each call (ui::services().randomNumber).
qint16 Ransu_Get();

// The longest the exit waits in all for a shared data file that another program holds locked;
// what is left undone then is told to the user (tests shorten it; app::resetGlobals puts back
// 10000).
extern int Busy_Budget_Ms;

// Compacts a local database file in place through kelvane3.imp beside it. The original is
// replaced only by a verified, synced copy with its mode and group (a symbolic link keeps
// pointing at the compacted file); on failure it stays as it was. False on failure.
bool Compact_Local(const QString &fileName);

} // namespace Exit
