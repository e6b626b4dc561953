#pragma once

// The builders of the daily reports of F_Prt_Nitiji: plain functions from the rows the window
// has read to work rows, grid lines (through a GridSink) and print rows of WP_汎用集計, built as
// every report is (Build.h): the window reads the sources and writes the work tables.

#include "data/AmountParts.h"
#include "reports/Build.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace db {
class Recordset;
class RowReader;
} // namespace db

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
    AmountParts parts;
};

// A row of Q_日次・営業報告（売上）: the five unit amounts times the quantity, the line amount
// their sum; the department code as "00", the item class as "0".
WorkLine readSalesSource(const db::RowReader &rs);
// A row of Q_日次・営業報告（入金）: amount = unit price times quantity, the department code as
// stored.
WorkLine readPaymentSource(const db::RowReader &rs);

// The seven summed fields of a work row with a line's figures added to `base`.
reports::WorkRow summedFields(const WorkLine &line, const WorkLine &base);
// Every field of a new work row.
reports::WorkRow newFields(const WorkLine &line);

// The work rows of the source lines: one per key (明細種, 売上CODE, 入金CODE), in the order of
// each key's first line, with that line's codes and names and the figures of all the key's lines
// summed. The work table is written from these, one row per key, instead of a find-or-add per
// source line.
std::vector<WorkLine> sumByKey(const std::vector<WorkLine> &lines);

// A row of Q_日次・営業報告.
WorkLine readWorkLine(const db::RowReader &rs, qint32 syu);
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

// ---- report header and rows (kinds 0 and 1) ---------------------------------------------

// The one row of Q_帳票ヘッダ: report 1, its title, date and remark.
reports::WorkRow reportHeader(const QString &title, const QString &ymd, const QString &remark);

// ---- invoice detail (kind 1) ---------------------------------------------------------------

// What a date basis of the invoice detail chooses: the header's remark, the printed note and
// the two source queries.
struct InvoiceBasis
{
    QString remark;
    QString note;
    QString salesQuery;
    QString paymentQuery;
};

// Option 0 the sales date, option 1 the check-out day; neither the day before check-out.
InvoiceBasis invoiceBasis(bool option0, bool option1);

// A sales or payment line of an invoice detail source, with its reception's stay.
struct InvoiceSource
{
    bool payment = false;
    QString 受付番号;
    QString 氏名;
    QString チェックイン;
    QString 泊数;
    QString チェックアウト;
    QString 名称;     // the item's name
    QString 入金名称; // payment lines
    QString 人数;     // the four people counts added up
    qint64 顧客KEY = 0;
    qint64 code = 0;   // the sales or payment item
    qint64 amount = 0; // sales: the five parts times the quantity; payment: quantity x price
};

// The columns of an invoice detail source (its sales or its payment query), found by name once
// for all its rows; a field the source lacks throws.
struct InvoiceColumns
{
    InvoiceColumns(const db::RowReader &rs, bool payment);

    int 受付番号, 名称, 氏名, チェックイン, 泊数, チェックアウト, 顧客KEY;
    int 人数[4];
    int code;             // sales CODE, payment 入金CODE
    int 数量;             // sales SURYO, payment 数量
    int parts[5] = {};    // sales: the five amount parts of one unit
    int 入金名称 = -1, 単価 = -1; // payment
};

// A line of an invoice detail source; `previous`, the line read before it, lends its stay when
// both belong to one reception. The forms with the columns are for a reader of many rows.
InvoiceSource readInvoiceSales(const db::RowReader &rs, const InvoiceSource *previous = nullptr);
InvoiceSource readInvoicePayment(const db::RowReader &rs, const InvoiceSource *previous = nullptr);
InvoiceSource readInvoiceSales(const db::RowReader &rs,
                               const InvoiceColumns &columns,
                               const InvoiceSource *previous);
InvoiceSource readInvoicePayment(const db::RowReader &rs,
                                 const InvoiceColumns &columns,
                                 const InvoiceSource *previous);

// The rows of Q_帳票データ: the sales lines, then the payment lines, numbered 1, 2, ...
std::vector<reports::WorkRow> invoiceDataRows(const std::vector<InvoiceSource> &sales,
                                              const std::vector<InvoiceSource> &payments);

// A line of the invoice listing, as the stored query Q_日次・精算明細 would read it back from
// W_帳票データ.
struct InvoiceLine
{
    QString 受付番号;
    QString 氏名;
    QString 泊数;
    QString イン;
    QString アウト;
    QString 人数;
    bool payment = false;
    QString 科目;       // the sales or the payment item's name
    QString amountText; // as the report row shows it
    qint64 amount = 0;
    bool hasAmount = false;
    QString 行;
};

// The lines of the rows invoiceDataRows gives, as Q_日次・精算明細 reads them back from
// W_帳票データ: one reception's lines together (receptions in the order of their numbers'
// bytes), in the rows' numbering inside it.
std::vector<InvoiceLine> invoiceLinesByReception(const std::vector<InvoiceSource> &sales,
                                                 const std::vector<InvoiceSource> &payments);

// Lists the lines reception by reception: a light-grey row of the reception's sales and payment
// totals after each reception (a reception that comes again is a new one), a silver day total
// row after the last, nothing when there is no line. Returns the print rows, one per line.
std::vector<reports::WorkRow> invoiceListing(const std::vector<InvoiceLine> &lines,
                                             reports::GridSink &grid);

// ---- sales by reception (kind 0) ---------------------------------------------------------

// A line of Q_日次・受付別売上一覧, read from fresh values: a null quantity or figure reads 0,
// every figure signed; the five parts are already multiplied by the quantity.
struct ReceptionLine
{
    QString 受付番号;
    QString 氏名;
    QString code; // "000"
    QString 名称;
    QString 部門名称;
    QString 売上日;
    qint64 数量 = 0;
    qint64 単価 = 0;
    qint64 金額 = 0;
    AmountParts parts;
};

ReceptionLine readReceptionLine(const db::RowReader &rs);

// Lists the lines with a light-grey subtotal row after each reception (the last one's too,
// whatever its sign) and a silver total row at the end, also when there is no line. The guest
// name is left out where it equals the previous line's. Returns the print rows, one per line.
std::vector<reports::WorkRow> receptionListing(const std::vector<ReceptionLine> &lines,
                                               reports::GridSink &grid);

} // namespace NitijiBuild
