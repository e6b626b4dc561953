#include "app/Paths.h"

#include <QCoreApplication>
#include <QDir>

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

} // namespace Paths
