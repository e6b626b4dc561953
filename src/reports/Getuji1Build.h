#pragma once

// The builders of the monthly summary by sales department and free item (F_Getuji1): plain
// functions from the sales lines of the month to the work rows of W_Prt and W_PrtUke, and from
// those rows to the grid lines (through a GridSink) and the print rows of WP_自由項目集計2. They
// read no database; the window reads the sources and writes the work tables (Build.h).

#include "reports/Build.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace db {
class Recordset;
}

namespace reports {
class GridSink;
}

namespace Getuji1Build {

// Back colours of the month-to-date lines (light grey) and of the total lines (silver).
inline constexpr qint32 MonthColor = 0xE0E0E0;
inline constexpr qint32 TotalColor = 0xC0C0C0;

// The eight figures of a key for one period (the report day, or the month up to it).
struct Figures
{
    qint64 数量 = 0;
    qint64 金額 = 0;
    qint64 人数 = 0;
    qint64 基本金額 = 0;
    qint64 消費税内 = 0;
    qint64 消費税外 = 0;
    qint64 サービス料内 = 0;
    qint64 サービス料外 = 0;

    void add(const Figures &o);
};

// One sales line of Q_月次・自由項目集計, read into fresh values: a null code reads 0, a null name
// "", a null figure 0. The figures are those of the line (the unit amounts times its quantity,
// people not multiplied).
struct Line
{
    qint64 部門CODE = 0;
    QString 部門名称;
    std::array<qint64, 7> free{};      // codes of free items 1..6 at indexes 1..6
    std::array<QString, 7> freeName{}; // their names
    QString 受付番号;
    QString 売上日;
    Figures figures;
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

// A work row of W_Prt: a key pair with its names (those of its first line), its day figures and
// its month-to-date figures.
struct Summary
{
    Key key;
    Figures day;
    Figures month;
};

// A work row of W_PrtUke: one reception under one key pair. 当日 1 when one of its lines falls
// on the report day; 人数 the people of the last such line (0 when none), 人数2 those of its
// first line.
struct Reception
{
    qint64 code1 = 0;
    qint64 code2 = 0;
    QString 受付番号;
    int 当日 = 0;
    qint64 人数 = 0;
    qint64 人数2 = 0;
};

struct Work
{
    std::vector<Summary> summaries;    // in the order their keys were first met
    std::vector<Reception> receptions; // likewise
};

// Adds the lines up by key pair: every line counts for the month, a line dated `reportDate`
// also for the day.
Work accumulate(const std::vector<Line> &lines, int level, const QString &reportDate);

// The fields of the work rows, as QW_Prt and QW_PrtUke store them.
std::vector<reports::WorkRow> summaryRows(const Work &work);
std::vector<reports::WorkRow> receptionRows(const Work &work);

// A work row as the listing reads it back (QW_Prt_List), with the shares it holds.
struct Listed
{
    Summary summary;
    std::optional<double> 構成比;
    std::optional<double> 構成比2;
};

Listed readListed(const db::Recordset &rs);

// Guests and parties of a key, from its reception rows.
struct Counts
{
    qint64 dayGuests = 0;
    qint64 dayParties = 0;
    qint64 monthGuests = 0;
    qint64 monthParties = 0;
};

// A key is listed when zero days are included (`zeroDays`) or its day amount is not 0.
bool isListed(const Summary &s, bool zeroDays);

// The result of a listing: per work row the shares to store (nullopt: not listed, or its total
// is 0, and the row keeps what it holds), and the print rows in listing order.
struct Listing
{
    std::vector<std::optional<double>> dayShares;
    std::vector<std::optional<double>> monthShares;
    std::vector<reports::WorkRow> printRows;
};

// Lists the work rows in their order: for each listed key a day line and a month-to-date line,
// then the day total line and the month total line (written whatever the sign of the sums).
// `counts` holds the counts of each row (used for listed rows only). A share over a total of 0
// is left blank.
Listing listing(const std::vector<Listed> &rows,
                const std::vector<Counts> &counts,
                bool zeroDays,
                reports::GridSink &grid);

} // namespace Getuji1Build
