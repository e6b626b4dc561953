#pragma once

#include <QString>

#include <functional>
#include <vector>

// The table links of the four local database files and the configuration file that names the
// data folder: what the first-run set-up makes, and what the install tool makes the same way.
namespace Links {

enum class Source {
    DataFile,  // kelvane_d.imp in the data folder
    SaveFile,  // kelvane_save.imp in the data folder
    LocalMain, // kelvane.imp in the program folder
};

struct Step
{
    int number;     // 1..120, the order the links are made in
    QString target; // local file in the program folder
    QString table;
    Source source;
    QString label; // names the step in the failure message
};

// The 120 links, in order.
const std::vector<Step> &steps();

// Full path of a step's source file.
QString sourcePath(const Step &step, const QString &dataFolder);

// Makes every link in order, the links of one target file on one connection and in one
// transaction, each replacing an older link or a local table of its name. Stops at the first
// failure: that file is left as it was, kelvane.ini is deleted from the program folder (so the
// next start sets up again), and the failed step's label is returned; an empty text when all were
// made. `progress` is told each step before it runs.
QString Link_All(const QString &dataFolder, const std::function<void(const Step &)> &progress = {});

// The set-up of a terminal folder for the data folder: every link, then kelvane.ini, written last
// so that a set-up cut off half-way leaves none and the next start sets up again. Returns the
// label of the link that failed, or an empty text; throws std::runtime_error when kelvane.ini
// cannot be written.
QString Set_Up(const QString &dataFolder, const std::function<void(const Step &)> &progress = {});

// Where the links of the shared tables lead when it is not into `dataFolder`: the folder (with its
// trailing "/") of the first link of a shared-file table whose source is not that table's file in
// `dataFolder`; an empty text when every such link of the four local files leads there. Reads
// only the local files' link lists: no shared file is opened. Throws db::Error when a local file
// cannot be opened.
QString Linked_Elsewhere(const QString &dataFolder);

// True when folder + "kelvane_d.imp" can be opened for reading.
bool Data_File_Check(const QString &folder);

// kelvane.ini: one line, the data folder with its trailing "/", UTF-8 with CRLF.
QString iniPath();
// The first line, or nullopt-like false when the file is missing, unreadable or holds no line.
bool Ini_Read(QString &dataFolder);
// Creates or replaces the file; throws std::runtime_error when it cannot be written.
void Ini_Write(const QString &dataFolder);

} // namespace Links
