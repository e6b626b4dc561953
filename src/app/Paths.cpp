/*
 * Keeps the program folder in a function-local static and builds every path from it: programPath
 * and currentPath both resolve a name against that folder, and commandArg turns a folder into a
 * shell-ready argument.
 */
#include "app/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace Paths {

namespace {
QString &folderStore()
{
    static QString folder;
    return folder;
}
} // namespace

void setProgramFolder(const QString &folder)
{
    folderStore() = QDir(folder).absolutePath();
}

QString programFolder()
{
    // Before setProgramFolder runs, the executable's folder is used, but only once a
    // QCoreApplication exists; otherwise the result is empty.
    if (folderStore().isEmpty() && QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return folderStore();
}

QString programPath(const QString &name)
{
    return QDir(programFolder()).filePath(name);
}

QString currentPath(const QString &name)
{
    return QDir(programFolder()).filePath(name);
}

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

QString commandArg(const QString &folder)
{
    // Example: "/srv/my data/" loses its slash and, because of the space, becomes '/srv/my data'.
    // A lone "/" keeps its slash. An embedded ' becomes '\'' (close the quote, escaped quote,
    // reopen).
    QString arg = folder;
    if (arg.endsWith(u'/') && arg.size() > 1)
        arg.chop(1);
    static const QRegularExpression plain(u"^[A-Za-z0-9_./+,:@%=-]+$"_s);
    if (!plain.match(arg).hasMatch())
        arg = u'\'' + QString(arg).replace(u"'"_s, u"'\\''"_s) + u'\'';
    return arg;
}

} // namespace Paths
