#pragma once

// The builders of the monthly summary by sales department and free item (F_Getuji1): plain
// functions from the sales lines of the month to their keys, booked and listed as the free-item
// summaries are (FreeItemBuild: the grid lines through a GridSink and the print rows of
// WP_自由項目集計2), and to the work rows of W_Prt and W_PrtUke. They read no database; the
// window reads the source and writes the work tables (Build.h).

#include "reports/Build.h"
#include "reports/FreeItemBuild.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace Getuji1Build {

// Back colours of the month-to-date lines and of the total lines: those of the free-item listing.
inline constexpr qint32 MonthColor = FreeItemBuild::MonthColor;
inline constexpr qint32 TotalColor = FreeItemBuild::TotalColor;

// One sales line of Q_月次・自由項目集計, read into fresh values: a null code reads 0, a null name
// "", a null figure 0. The figures are those of the line (the unit amounts times its quantity),
// the people those of its reception (not multiplied).
struct Line
{
    qint64 部門CODE = 0;
    QString 部門名称;
    std::array<qint64, 7> free{};      // codes of free items 1..6 at indexes 1..6
    std::array<QString, 7> freeName{}; // their names
    QString 受付番号;
    QString 売上日;
    FreeItemBuild::Figures figures;
    qint64 人数 = 0;
};

// Every line of the source, read forward: each field's column is found once for all lines, and a
// field the source lacks reads 0 or empty.
std::vector<Line> readLines(db::RowReader &rd);

// What the second key of a line is: none (one level), the department, or free item 1..6.
inline constexpr int NoSecondLevel = 0;
inline constexpr int DepartmentLevel = -1;

// The second level of a run: none when two levels are off; the department when the entry picked
// begins with "売上部門"; else the lowest-numbered free item whose name (`names`, 1..6) equals
// the trimmed entry. NoSecondLevel when nothing matches.
int secondLevel(bool twoLevels,
                bool byDepartment,
                const QString &entry,
                const std::array<QString, 7> &names);

struct Key
{
    qint64 code1 = 0;
    qint64 code2 = 0;
    QString name1;
    QString name2;
};

// The key pair of a line at the second level `level` (secondLevel()).
Key keyOf(const Line &line, int level);

// Books the lines under their key pairs (the third code of every key 0): every line counts for
// the month, a line dated `reportDate` also for the day.
FreeItemBuild::Accumulator
accumulate(const std::vector<Line> &lines, int level, const QString &reportDate);

// The window's 13 columns headed by the names of the two levels (" " for none): the two names
// in 1 and 2, the figures from 3, the share in 11, the "0" of month-to-date and month total lines
// in 13, the shading on 3 to 11.
FreeItemBuild::GridPlan gridPlan(const QString &level1, const QString &level2);

// The fields of the key rows (with the shares the listing gave them) and of the registrations,
// as QW_Prt and QW_PrtUke store them.
std::vector<reports::WorkRow> summaryRows(const std::vector<FreeItemBuild::KeyRow> &rows);
std::vector<reports::WorkRow>
receptionRows(const std::vector<FreeItemBuild::Reception> &receptions);

} // namespace Getuji1Build
