#pragma once

#include "app/Links.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The install code: makes a terminal's local database files and a data folder from the SQL
// compiled into the program, and connects the two the way the first-run set-up does. The tool
// kelvane2-setup and every test build their folders through it.
namespace install {

// Text of one compiled-in SQL source, e.g. "data.sql" or "queries/01_startup.sql".
QString sqlText(const QString &name);
// Names of the compiled-in stored-query sources.
QStringList querySources();

// Creates the four local files in `dir` (or brings existing ones up to date: missing tables are
// added and the stored queries replaced; links and per-PC rows are kept). `sampleLayout` places
// the sample inn's rooms on the chart boards of a newly made per-PC file.
void makeTerminal(const QString &dir, bool sampleLayout = false);

// Creates kelvane_d.imp (with the rows every start needs, and the sample inn when `sample`) and
// kelvane_save.imp in `dir`. An existing data file is never overwritten: only tables it lacks are
// added. Returns true when a new data file was made.
bool makeData(const QString &dir, bool sample = false);

// Stores the terminal number when one is given, makes every table link and writes kelvane.ini
// last, as the first-run set-up does: a run cut off half-way leaves no kelvane.ini. Throws
// std::runtime_error naming the step that failed. `progress` is told each link before it is made.
void connectTerminal(const QString &terminalDir,
                     const QString &dataDir,
                     std::optional<qint32> terminalNumber = std::nullopt,
                     const std::function<void(const Links::Step &)> &progress = {});

} // namespace install
