#pragma once

// The free-item summaries: sales lines booked under a key of one to three codes, with the day's
// figures and the month's to date, each reception registered once per key so that parties and
// guests are counted per stay, and the listing into grid lines and print rows with each key's
// share of the listed amounts. Both free-item windows book and list through it: the free-item
// summary (F_Prt_Syukei2) keys a line by up to three of the customer's free items; the monthly
// summary (F_Getuji1, Getuji1Build) by its department and an optional second level, with its
// own source, grid plan and work tables. Everything here but readLines() and store() is plain:
// it reads and writes no database.

#include "data/AmountParts.h"
#include "reports/Build.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace db {
class Database;
class RowReader;
} // namespace db

namespace reports {
class GridSink;
}

namespace FreeItemBuild {

// Back colours of month-to-date lines (light grey) and total lines (silver), as 0x00BBGGRR.
inline constexpr qint32 MonthColor = 0xE0E0E0;
inline constexpr qint32 TotalColor = 0xC0C0C0;

// The codes of a key, level 1 first; a level a summary does not use is 0.
using Codes = std::array<qint64, 3>;
using Names = std::array<QString, 3>;

// The seven figures of a line or a key, in 64 bits; a sum past 64 bits throws txt::Overflow.
struct Figures
{
    qint64 suryo = 0; // quantity
    qint64 king = 0;  // amount
    AmountParts parts;

    void add(const Figures &f);
    bool operator==(const Figures &) const = default;
};

// The figures of a source row that gives its share of the quantity and the amounts of one unit:
// each amount times the quantity, the amount the sum of the five products.
Figures
unitFigures(double quantity, double kihon, double zeiU, double zeiS, double serU, double serS);

// One sales line as a summary books it: its key, its figures, the reception's people and
// whether the line lies on the report date (then it counts for the day and the month).
struct Line
{
    Codes codes{};
    Names names;
    Figures figures;
    qint64 people = 0;
    QString ukeban;
    bool today = false;
};

// Guests and parties of a key: the day's and the month's to date.
struct Counts
{
    qint64 ninzu = 0;
    qint64 kumisu = 0;
    qint64 ninzu2 = 0;
    qint64 kumisu2 = 0;

    bool operator==(const Counts &) const = default;
};

// One key with its sums (the names of the line that first showed it); the listing adds its
// counts and shares when it lists the key.
struct KeyRow
{
    Codes codes{};
    Names names;
    Figures day;
    Figures month;
    qint64 dayPeople = 0;   // the people of the key's report-day lines, added up
    qint64 monthPeople = 0; // and of all its lines
    bool listed = false;
    Counts counts;
    std::optional<double> kosei;  // share of the day amount, per cent; none when not computed
    std::optional<double> kosei2; // share of the month-to-date amount
};

// One reception registered under one key: day flag and guests of its latest report-day line,
// guests of the first line that registered it.
struct Reception
{
    Codes codes{};
    QString ukeban;
    bool today = false;
    qint64 ninzu = 0;
    qint64 ninzu2 = 0;
};

// Books lines under their keys, one key row per key and one registration per key and reception.
class Accumulator
{
public:
    void add(const Line &line);

    // The key rows in the order of their codes (as the result queries list them).
    std::vector<KeyRow> rows() const;

    // The registrations in the order they were made.
    const std::vector<Reception> &receptions() const { return m_receptions; }

    // Whether a line has been booked under the key.
    bool hasKey(const Codes &codes) const;

    // Guests and parties of one key from its registrations.
    Counts count(const Codes &codes) const;

private:
    std::map<Codes, KeyRow> m_keys;
    std::map<std::pair<Codes, QString>, size_t> m_registered;
    std::map<Codes, std::vector<size_t>> m_byKey;
    std::vector<Reception> m_receptions;
};

// The grid a listing fills: where the listing writes (name columns 1..names; the eight figures
// (guests, parties, amount, base, tax inside, service inside, tax outside, service outside) from
// column `first`, the share after them; the "0" of every month-to-date line and of the month
// total line; the columns that month-to-date and total lines are shaded on) and how the window
// lays the grid out (the widths of columns 0.. as far as they are set, the others keeping the
// grid's own; the headings of columns 1..columns()).
struct GridPlan
{
    int names = 1;
    int first = 2;
    int monthZero = 11;
    int totalZero = 13;
    int shadeFirst = 1;
    int shadeLast = 14;
    std::vector<double> widths;
    QStringList headings;

    int columns() const { return int(headings.size()); }

    // The name columns (centred) and the columns after them (right-aligned).
    std::set<int> nameColumns() const;
    std::set<int> figureColumns() const;

    // The free-item summary window's grid for one to three levels, headed by the level names.
    static GridPlan forLevels(int levels, const Names &names = {});
};

// Lists the key rows in their order: with `includeZeroDay` false a key whose day amount is 0 is
// left out of the grid, the print rows and both share bases. Each listed key gets a day line and
// a shaded month-to-date line, its counts (`count`) and its shares (none while a base is 0); two
// total lines close the grid. Marks the listed rows and returns their print rows (fields of
// WP_自由項目集計2), in listing order.
std::vector<reports::WorkRow> list(std::vector<KeyRow> &rows,
                                   const std::function<Counts(const KeyRow &)> &count,
                                   bool includeZeroDay,
                                   const GridPlan &plan,
                                   reports::GridSink &grid);

// The listing with each key's counts from the registrations of `acc` (the key rows it gave).
std::vector<reports::WorkRow> list(const Accumulator &acc,
                                   std::vector<KeyRow> &rows,
                                   bool includeZeroDay,
                                   const GridPlan &plan,
                                   reports::GridSink &grid);

// The fields of a key row (counts and shares as the listing left them), as both the key table
// WP_自由項目集計 and the print rows WP_自由項目集計2 take them, and of a registration of
// WP_PrtUke.
reports::WorkRow keyFields(const KeyRow &row);
reports::WorkRow receptionFields(const Reception &r);

// ---- the free-item summary window's source and store ----------------------------------------

// What a build of the free-item summary needs: the report date ("yyyy/mm/dd") and the first day
// of its month (ReportWindow::monthStart()), the free item (1-6) of each level and the number of
// levels (1-3); an item outside 1-6 keys every line 0.
struct Request
{
    int facility = 0;
    QString date;
    QString firstDay;
    std::array<int, 3> items{};
    int levels = 1;
    bool includeZeroDay = true;
};

// A text of the current row of a source read forward, as shown (Null_Trim): null gives "". The
// summaries' sources give their figures as numbers (the sales views' INTEGER columns and the
// quantity's share), which RowReader::realAt reads without a QVariant.
QString shownAt(const db::RowReader &rd, int column);

// Reads the lines of Q_自由項目集計 from `source`, the first day to the report date, and books
// them under their keys.
Accumulator readLines(db::Database &source, const Request &req);

// Empties the key rows, registrations and print rows of `work` (a scope on kelvane_p.imp) and
// writes the build's rows; throws db::Error when one cannot be written.
void store(db::Database &work,
           const std::vector<KeyRow> &rows,
           const std::vector<Reception> &receptions,
           const std::vector<reports::WorkRow> &printRows);

} // namespace FreeItemBuild
