#pragma once

#include <QString>
#include <QTemporaryDir>

// A terminal folder and a data folder made by the install code in a fresh temporary folder, and
// linked as the first-run set-up links them. Safe under parallel test runs.
//
// The install itself runs once per build of a test program (a template beside the executable,
// made under a lock); each TempInstall copies it and points the copied links and kelvane.ini at
// its own folders, so every test still gets files of its own made by the real install.
struct TempInstall
{
    enum class Data { Empty, Sample };
    enum class Make { Copy, Fresh }; // Fresh runs the whole install in this folder

    explicit TempInstall(Data data = Data::Empty, bool connect = true, Make make = Make::Copy);

    QString terminal() const;
    QString data() const; // with its trailing "/", as kelvane.ini holds it
    QString terminalFile(const QString &name) const;
    QString dataFile(const QString &name) const;

    QTemporaryDir dir;
};

// The settings every board draws with, read as a terminal's start-up reads them for facility 0
// (without signing the terminal on). The connections must be open.
void loadBoardSettings();
