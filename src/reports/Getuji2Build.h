#pragma once

// The builders of the monthly payment and sales summaries of F_Getuji2: plain functions from the
// lines the window has read to the work rows of W_Prt売上集計 (one per department and item), the
// grid's listing (through a GridSink) and the sales departments' print rows of WP_汎用集計,
// built as every report is (Build.h): the window reads the sources and writes the work tables.

#include "reports/Build.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace db {
class Recordset;
class RowReader;
} // namespace db

namespace reports {
class GridSink;
}

namespace Getuji2Build {

// Back colours of subtotal rows (light grey) and total rows (silver), as 0x00BBGGRR.
inline constexpr qint32 SubtotalColor = 0xE0E0E0;
inline constexpr qint32 TotalColor = 0xC0C0C0;

// The seven figures of a line or work row, in the order the work row's writer takes them.
enum Figure { Suryo, Kihon, Kingaku, ZeiUti, ZeiSoto, SerUti, SerSoto, FigureCount };

using Figures = std::array<qint64, FigureCount>;

// One line of a source query: department (CODE2) and item (CODE3) with their names, and its
// figures. Every line starts from fresh values: a null code is code 0, a null name "", a null
// figure 0.
struct SourceLine
{
    qint64 bumon = 0;
    qint64 code = 0;
    QString bumonName;
    QString name;
    Figures figures{};
};

// Reads the lines of a source result, its columns found by name once for all its rows.
// Payments (Q_月次・入金科目集計…): the amount is the unit price times the quantity, nothing
// else. Sales (Q_月次・売上科目集計…): the quantity taken whole (halves to even), and each of the
// five unit amounts, and their sum as the amount, times that quantity.
class SourceReader
{
public:
    SourceReader(const db::Recordset &rs, bool sales);
    // The same over a source read forward, its values read without a QVariant.
    SourceReader(const db::RowReader &rd, bool sales);

    // The line of the result's current row.
    SourceLine line() const;

private:
    double number(int column) const;
    QString name(int column) const;

    template <class Source> void findColumns(const Source &source);

    const db::Recordset *m_rs = nullptr;
    const db::RowReader *m_rd = nullptr;
    bool m_sales;
    std::array<int, 10> m_columns{};
};

// One row of W_Prt売上集計: the key, the names and figures of the key's first line, the month's
// sums of every line (the columns ending in 2) and the share 構成比2.
struct WorkLine
{
    qint64 code1 = 1;
    qint64 code2 = 0;
    qint64 code3 = 0;
    QString name1;
    QString name2;
    Figures first{};
    Figures month{};
    QString share;
};

// The work table of one build, summed in memory: one row per key, added to in 64 bits.
class WorkTable
{
public:
    // Adds a line under (kind, department, item): a new key takes the line's names and figures
    // as its first ones.
    void Work_Add(qint64 kind, const SourceLine &line);

    // The rows in the order QW_Prt売上集計 lists them (CODE1, CODE2, CODE3).
    std::vector<WorkLine> rows() const;

private:
    std::map<std::array<qint64, 3>, WorkLine> m_rows;
};

// The month total the shares are taken of: the sum of 金額2 over the rows.
qint64 monthTotal(const std::vector<WorkLine> &rows);
// "#,##0.00" of amount as a percentage of total; "" over a zero total.
QString share(qint64 amount, qint64 total);
// Sets every row's 構成比2 to its share of the month total (the sales-by-item kind).
void setShares(std::vector<WorkLine> &rows);

// The fields of a work row as the work-row writer stores them.
reports::WorkRow workFields(const WorkLine &w);
// A row of QW_Prt売上集計.
WorkLine readWorkLine(const db::Recordset &rs);

// Lists the payment rows: by item (bumon false) the item rows of each department and its grey
// subtotal row, by department one row per department; a silver total row ends a listing that
// read a row. A department closes wherever CODE2 changes.
void paymentListing(bool bumon, const std::vector<WorkLine> &rows, reports::GridSink &grid);

// Lists the sales rows in the same way with the six amount columns and, by item, the share;
// returns by department the print rows of WP_汎用集計 (one per department, none by item).
std::vector<reports::WorkRow>
salesListing(bool bumon, const std::vector<WorkLine> &rows, reports::GridSink &grid);

} // namespace Getuji2Build
