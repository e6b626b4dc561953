#pragma once

#include <QString>

// Every running terminal holds a shared lock on a small presence file in the data folder for as
// long as it runs. The backup replaces the shared data file, which Linux would let it do under
// the feet of a terminal that still has the file open: it goes ahead only when it can take the
// lock exclusively, that is when no other terminal runs. Byte-range locks work across the PCs
// on a file system that honours them, as SQLite's own locking needs anyway.
namespace Presence {

// Takes the shared lock for this run (the lock ends with the process). False when the file
// cannot be opened or locked; the program runs on, but backups will then refuse.
bool Join(const QString &dataFolder);
// True when no other process holds the presence lock of this data folder.
bool Alone(const QString &dataFolder);
// Drops this run's lock (tests; the exit leaves it to the end of the process).
void Leave();

} // namespace Presence
