#pragma once

#include <QString>

namespace db {
class Database;
}

// Versions of the two shared files of the data folder. Each carries its version in the file
// (PRAGMA user_version); kelvane2-setup --data raises an older file to these by ordered steps
// (db/upgrade/), and the program starts only on files of exactly these versions.
namespace Schema {

constexpr int dataVersion = 4; // kelvane_d.imp
constexpr int saveVersion = 2; // kelvane_save.imp

struct SharedFile
{
    const char16_t *name;
    int version; // the version this program works with
};

constexpr SharedFile sharedFiles[] = {
    {u"kelvane_d.imp", dataVersion},
    {u"kelvane_save.imp", saveVersion},
};

// The version a database file carries, read on an open connection or by opening the file.
// Throws db::Error when it cannot be opened or read.
int fileVersion(db::Database &d);
int fileVersion(const QString &path);

// Checks both shared files of the data folder (a missing one is left to the step that opens
// it). Empty when the program can work on them;
// otherwise the message that refuses the start: a file newer than the program needs a newer
// program, an older one needs `kelvane2-setup --data` run on the data folder.
QString Version_Check(const QString &dataFolder);

} // namespace Schema
