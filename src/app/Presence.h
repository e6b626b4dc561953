#pragma once

#include <QString>

// Every running terminal holds a shared lock on a small presence file in the data folder for as
// long as it runs. The backup replaces the shared data file, which Linux would let it do under
// the feet of a terminal that still has the file open: it holds the lock exclusively from its
// check until its last file step, which it gets only when no other terminal runs, and a terminal
// that starts meanwhile finds the lock taken and does not open the data file. Byte-range locks
// work across the PCs on a file system that honours them, as SQLite's own locking needs anyway.
//
// Each running terminal also holds an exclusive lock on a lock file of its own terminal number,
// so that two running terminals never share a number. The system drops every lock when the
// process ends, so a crash never leaves a number or the data folder blocked.
namespace Presence {

enum class Joined {
    Yes,
    BackupRunning, // another process holds the presence lock exclusively
    CannotOpen,    // the lock file cannot be made or opened (folder or file permissions)
};

// The presence lock file of a data folder.
QString lockPath(const QString &dataFolder);

// Takes the shared lock for this run (the lock ends with the process).
Joined Join(const QString &dataFolder);
// Drops this run's locks, presence and number (tests; the exit leaves it to the end of the
// process).
void Leave();

// The presence lock held exclusively for as long as the object lives: from the backup's check
// to its last file step. `held()` is false when another process holds the lock in any way (or
// the file cannot be opened for writing); nothing is held then. This run's own shared lock does
// not count, and is held again afterwards.
class Exclusive
{
public:
    explicit Exclusive(const QString &dataFolder);
    ~Exclusive();
    Exclusive(const Exclusive &) = delete;
    Exclusive &operator=(const Exclusive &) = delete;

    bool held() const { return m_held; }

    // Not held because the lock file cannot be opened for writing, rather than because another
    // terminal runs.
    bool unusable() const { return m_unusable; }

private:
    int m_fd = -1; // its own descriptor when this run held no shared lock on the file
    bool m_held = false;
    bool m_unusable = false;
    bool m_usesJoined = false;
};

// ---- Terminal numbers -----------------------------------------------------------------------

enum class Number {
    Held,      // this run now holds the number
    InUse,     // a running terminal holds it; `holder` names its computer
    CannotOpen // the number's lock file cannot be made or opened
};

// The lock file of terminal number `code` in the data folder.
QString numberLockPath(const QString &dataFolder, qint32 code);

// Takes the number for this run and writes `computerName` into its lock file for others to
// read. A number held before by this run is given up first.
Number
HoldNumber(const QString &dataFolder, qint32 code, const QString &computerName, QString &holder);

} // namespace Presence
