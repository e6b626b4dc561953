#pragma once

#include "ScriptedUi.h"

#include <QDateTime>
#include <QString>

// The clock of the scripted desktop, asked wherever the program stamps a line (the history lines
// of a window's opening): each time it is asked, a connection of its own, as another terminal
// would, tries to take the write lock of `file` at once, and counts whether it could. Installed
// over the desktop it is made on, for as long as it lives.
struct SharedLockProbe : ScriptedUi
{
    QString file;
    int locked = 0; // asked while another connection held the file's write lock
    int free = 0;   // asked while the lock could be taken

    QDateTime now() override;
};
