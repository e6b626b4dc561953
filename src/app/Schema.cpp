/*
 * Reads the SQLite user_version of each shared file and compares it with the version this program
 * is built for. Version_Check stops at the first file whose version differs and returns the
 * refusal message; it returns empty when every existing file matches. fileVersion(path) opens its
 * own connection, which lives only for that call.
 */
#include "app/Schema.h"

#include "app/Paths.h"
#include "platform/db/Database.h"

#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace Schema {

int fileVersion(db::Database &d)
{
    auto st = d.prepare(u"PRAGMA \"main\".user_version"_s);
    if (sqlite3_step(st.get()) != SQLITE_ROW)
        throw db::Error(
            sqlite3_extended_errcode(d.handle()), db::lastErrorText(d.handle()), d.path());
    return sqlite3_column_int(st.get(), 0);
}

int fileVersion(const QString &path)
{
    db::Database d(path);
    return fileVersion(d);
}

QString Version_Check(const QString &dataFolder)
{
    for (const SharedFile &f : sharedFiles) {
        const QString name = QString::fromUtf16(f.name);
        const QString path = Paths::inFolder(dataFolder, name);
        // A missing file has no version to be wrong about: the step that needs it reports it.
        if (!QFileInfo::exists(path))
            continue;
        // An existing file that cannot be opened or read throws db::Error, which passes out of
        // Version_Check to its caller.
        const int version = fileVersion(path);
        if (version > f.version)
            return u"データファイル "_s + name + u" はこのプログラムより新しい版です（ファイル "_s +
                   QString::number(version) + u"、プログラム "_s + QString::number(f.version) +
                   u"）。\n新しいプログラムを導入してください。"_s;
        // Example: kelvane_d.imp at version 3 against dataVersion 4 returns a message naming the
        // setup command, with the folder quoted by commandArg.
        if (version < f.version)
            return u"データファイル "_s + name + u" は古い版です（ファイル "_s +
                   QString::number(version) + u"、プログラム "_s + QString::number(f.version) +
                   u"）。\n次のコマンドで更新してから起動してください。\nkelvane2-setup --data "_s +
                   Paths::commandArg(dataFolder);
    }
    return {};
}

} // namespace Schema
