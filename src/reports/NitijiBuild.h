#pragma once

// The builders of the daily reports of F_Prt_Nitiji: plain functions from the rows the window
// has read to work rows, grid lines (through a GridSink) and print rows of WP_汎用集計. They
// read no database; the window reads the sources and writes the work tables (Build.h).

#include "reports/Build.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace db {
class Recordset;
}

namespace reports {
class GridSink;
}

namespace NitijiBuild {

// Back colours of subtotal rows (light grey) and total rows (silver), as 0x00BBGGRR.
inline constexpr qint32 SubtotalColor = 0xE0E0E0;
inline constexpr qint32 TotalColor = 0xC0C0C0;

// "#,##0" of amount / quantity with its sign (halves away from zero); "" for quantity 0.
QString average(qint64 amount, qint64 quantity);

// ---- business report, sales detail, payment detail (kinds 2-4) -----------------------------

// One row of the business report's work table: its key, codes and names (those of the first
// source line of the key) and the seven summed figures.
struct WorkLine
{
    qint32 明細種 = 0; // 0 sales, 1 payment
    qint64 売上CODE = 0;
    qint64 入金CODE = 0;
    QString 部門CODE;
    QString 部門名称;
    QString 科目名称;
    QString 項目区分CODE;
    QString 項目区分;
    qint64 数量 = 0;
    qint64 金額 = 0;
    qint64 基本金額 = 0;
    qint64 税内 = 0;
    qint64 サ内 = 0;
    qint64 税外 = 0;
    qint64 サ外 = 0;
};

// A row of Q_日次・営業報告（売上）: the five unit amounts times the quantity, the line amount
// their sum; the department code as "00", the item class as "0".
WorkLine readSalesSource(const db::Recordset &rs);
// A row of Q_日次・営業報告（入金）: amount = unit price times quantity, the department code as
// stored.
WorkLine readPaymentSource(const db::Recordset &rs);

// The seven summed fields of a work row with a line's figures added to `base`.
reports::WorkRow summedFields(const WorkLine &line, const WorkLine &base);
// Every field of a new work row.
reports::WorkRow newFields(const WorkLine &line);

// A row of Q_日次・営業報告.
WorkLine readWorkLine(const db::Recordset &rs, qint32 syu);

// Lays out the 16 columns and the headings of kind 2, 3 or 4.
QStringList businessHeadings(int kind);

// Lists the sales rows (kinds 2 and 3) and then the payment rows (kinds 2 and 4) of the work
// table: detail rows with item-class, department and total rows in the grid, the detail rows
// alone as print rows, in the grid's order.
std::vector<reports::WorkRow> businessListing(int kind,
                                              const std::vector<WorkLine> &sales,
                                              const std::vector<WorkLine> &payments,
                                              reports::GridSink &grid);

} // namespace NitijiBuild
