/*
 * Each clock reading opens a separate SQLite connection that tries BEGIN IMMEDIATE without
 * waiting, counts free or locked, rolls back, then returns the scripted clock. A failed open
 * counts neither.
 */
#include "SharedLockProbe.h"

#include <sqlite3.h>

QDateTime SharedLockProbe::now()
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(h, 0);
        if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            ++free;
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        } else {
            ++locked;
        }
    }
    sqlite3_close(h);
    return ScriptedUi::now();
}
