#pragma once

#include <QString>

// The three places the program uses: the program folder (local database files, kelvane.ini,
// backup.txt), the files named without a folder (log.txt, tab.txt, printer.txt, sounds), which
// resolve against the program folder as well because launchers start in $HOME,
// and the data folder named by kelvane.ini.
namespace Paths {

// Set once at start from --program-folder, or the executable's folder.
void setProgramFolder(const QString &folder);
QString programFolder();
QString programPath(const QString &name);
QString currentPath(const QString &name);
// name inside a folder that may or may not end in "/".
QString inFolder(const QString &folder, const QString &name);
// A folder as an argument of a command the desk is told to run: without its trailing "/", and
// quoted for the shell when it holds anything beyond plain path characters.
QString commandArg(const QString &folder);

} // namespace Paths
