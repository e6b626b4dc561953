#pragma once

#include "app/Links.h"
#include "platform/db/Catalog.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The install code: makes a terminal's local database files and a data folder from the SQL
// compiled into the program, and connects the two the way the first-run set-up does. The tool
// kelvane2-setup and every test build their folders through it.
namespace install {

// Text of one compiled-in SQL source, e.g. "data.sql" or "queries/01_startup.sql".
QString sqlText(const QString &name);
// Names of the compiled-in stored-query sources.
QStringList querySources();
// The fragments of every stored-query source, for parsing any one of them.
db::Fragments queryFragments();

// Creates the four local files in `dir` (or brings existing ones up to date: missing tables are
// added, work tables whose columns changed are made anew and the stored queries replaced; links
// and per-PC rows are kept). `sampleLayout` places
// the sample inn's rooms on the chart boards of a newly made per-PC file.
void makeTerminal(const QString &dir, bool sampleLayout = false);

// What makeData did.
struct DataReport
{
    bool made = false;    // a new data file was made
    QStringList upgrades; // one line per shared file raised to a newer version
};

// Creates kelvane_d.imp (with the rows every start needs, and the sample inn when `sample`) and
// kelvane_save.imp in `dir`, stamped with this program's versions. An existing file is never
// overwritten: an older one is upgraded (see upgradeFile), tables it lacks are added, and one
// newer than this program is refused (std::runtime_error).
DataReport makeData(const QString &dir, bool sample = false);

// One upgrade step: the SQL that raises a shared file from `version` - 1 to `version`.
struct UpgradeStep
{
    int version;
    QString sql;
};

// The compiled-in steps (db/upgrade/) of "data" (kelvane_d.imp) or "save" (kelvane_save.imp),
// in order.
std::vector<UpgradeStep> upgradeSteps(const QString &family);

// Raises the shared file at `path` to `version`: keeps a copy of it beside it
// ("kelvane_d_v0.imp" for kelvane_d.imp at version 0), then, in one transaction, runs the steps
// above the file's version, runs `schemaSource` (whose CREATE ... IF NOT EXISTS add what the file
// lacks) and sets the version. A failure leaves the file as it was. A file of that version only
// gets the tables it lacks; one of a newer version is refused. Throws std::runtime_error or
// db::Error. Returns the version the file had.
int upgradeFile(const QString &path,
                int version,
                const std::vector<UpgradeStep> &steps,
                const QString &schemaSource);

// Stores the terminal number when one is given, makes every table link and writes kelvane.ini
// last, as the first-run set-up does: a run cut off half-way leaves no kelvane.ini. Throws
// std::runtime_error naming the step that failed. `progress` is told each link before it is made.
void connectTerminal(const QString &terminalDir,
                     const QString &dataDir,
                     std::optional<qint32> terminalNumber = std::nullopt,
                     const std::function<void(const Links::Step &)> &progress = {});

} // namespace install
