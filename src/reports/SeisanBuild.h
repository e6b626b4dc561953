#pragma once

// The builders of the front-desk lists of F_Prt_Seisan: plain functions from the rows the
// window has read to grid lines (through a GridSink), work rows and totals, built as every
// report is (Build.h): the window reads the sources and stores the work rows.

#include "data/AmountParts.h"
#include "data/Records.h"
#include "reports/Build.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace db {
class Recordset;
class RowReader;
} // namespace db

namespace reports {
class GridSink;
}

namespace SeisanBuild {

// Back colour of the guest lists' total row (red 192, green 255, blue 255).
inline constexpr qint32 TotalColor = 192 + 255 * 256 + 255 * 65536;

// ---- guest lists (kinds 0-3) -----------------------------------------------------------------

// One room-night of a guest list's source query, read from fresh values.
struct GuestRow
{
    QString 受付番号;
    QString 氏名;
    QString チェックイン;
    QString 略称;
    QString 備考１;
    QString 備考２;
    QString ステータス;
    QString 電話番号;
    QString 会社;
    qint64 全体泊数 = 0;
    qint64 何泊目 = 0;
    qint64 泊数 = 0;
    qint64 部屋CODE = 0;
    std::array<qint64, 4> 人数{};
};

// The rows of a guest list, in order. A year's list reads tens of thousands: kept in blocks, so
// the rows read so far are not moved as more come (and a listed row's pointer stays good).
using GuestRows = std::deque<GuestRow>;

// Every row of a guest list's source query, in its order, each field found once. The stay's own
// fields (name, check-in, nights, customer number, company) come from its header, one per
// reception number, so a row of the same reception as the row before shares that row's texts.
GuestRows readGuestRows(db::RowReader &rows);

// The reservation list of a period reads its sources apart in its read scope, each without a
// join or an order of its own, and puts them together after it. Inside the scope each row is
// kept as it is stored (texts as their UTF-8 bytes in one buffer, numbers as read), so that the
// scope steps the rows and little more; the texts, the look-ups and the sums come after it.

// Texts of many rows as SQLite stores them, their bytes in one buffer: add() keeps the current
// row's value of a column, text() gives it as reports::textAt would have read it then.
class StoredTexts
{
public:
    struct Ref
    {
        quint32 at = 0;
        quint32 size = 0;
    };

    Ref add(const db::RowReader &rows, int column);
    QString text(Ref r) const;
    QByteArrayView bytes(Ref r) const { return QByteArrayView(m_bytes.data() + r.at, r.size); }

private:
    Ref append(QByteArrayView bytes);

    std::string m_bytes;
};

// The rows of a period's list as the scope keeps them.
struct PeriodRows
{
    // A room-night of Q_データ・予約一覧・部屋: its reception, date, remarks and status, and its
    // figures read as whole numbers.
    struct Night
    {
        StoredTexts::Ref 受付番号, 日付, 備考１, 備考２, ステータス;
        qint64 全体泊数 = 0;
        qint64 何泊目 = 0;
        qint64 部屋CODE = 0;
        std::array<qint64, 4> 人数{};
        bool stay = false; // its reception is stored as a text, which a header can match
    };

    // A header of Q_データ・予約一覧・ヘッダ.
    struct Header
    {
        StoredTexts::Ref 受付番号, 氏名, チェックイン, 電話番号, 会社;
        qint64 泊数 = 0;
    };

    // A sales line of Q_精算・予約一覧_売上金額: its reception, SURYO and the five amounts
    // receptionTotals adds (base, service and tax inside and outside).
    struct Line
    {
        StoredTexts::Ref 受付番号;
        double suryo = 0;
        std::array<double, 5> amounts{};
    };

    StoredTexts texts;
    std::vector<Night> nights;
    std::vector<Header> headers;
    std::vector<Line> lines;
    QHash<qint64, QString> rooms;
};

// Inside the scope:
// - the period's room-nights as stored (Q_データ・予約一覧・部屋), in the order they come;
void readPeriodNights(db::RowReader &rows, PeriodRows &into);
// - the reception numbers of the nights read, each once (stored texts; a null names no stay), as
//   the JSON array of texts the header and line queries take (Stays);
QString periodStays(const PeriodRows &read);
// - the headers of the stays listed (Q_データ・予約一覧・ヘッダ): name, check-in, nights, phone
//   number and company;
void readPeriodHeaders(db::RowReader &rows, PeriodRows &into);
// - the room master's short names by room code (Q_データ・予約一覧・部屋名);
QHash<qint64, QString> readRoomNames(db::RowReader &rows);
// - the sales lines of the stays (Q_精算・予約一覧_売上金額), a reception's lines together and
//   in the order its own total adds them.
void readPeriodSales(db::RowReader &lines, PeriodRows &into);

// After the scope: the list's rows as Q_データ・予約一覧 gives them: each night of a stay whose
// header was read, with the header's fields and its room's short name (none for a room the
// master lacks), by reception number, room code and date.
GuestRows periodList(const PeriodRows &read);

// After the scope: each reception's gross total of the lines read, as receptionTotals sums them.
QHash<QString, qint64> periodSales(const PeriodRows &read);

// The gross total of a reception's sales lines as the two reception-total queries return them:
// over every row, base, service and tax (inside and outside) each times SURYO, rounded to a
// whole number after every addition.
qint64 receptionTotal(db::Recordset &rs);

// The gross totals of many receptions from one read of their sales lines: the fields of the
// reception-total queries and the line's 受付番号, a reception's lines together and in the order
// its own query returns them. Each total is summed as receptionTotal sums it; a reception without
// lines has no entry.
QHash<QString, qint64> receptionTotals(db::RowReader &lines);

// The check totals of many receptions from one read of their lines as sold in the summary view:
// each row's amounts, its 数量泊数 (quantity times nights, carried by every row of a line) and
// its 受付番号 and 行番号, a line's rows together and in the order they are summed. A line of n
// rows counts 数量泊数 / n on each (a null 数量泊数 counts 0); then every row is summed as
// receptionTotals sums a row with that SURYO.
QHash<QString, qint64> checkTotals(db::RowReader &rows);

// A listed row's row of WP_滞在者一覧: its source row and, on the first row of a reception, the
// reception's sales amount (a further row of the same reception leaves the check-in and the
// amount null). Points into the rows the list was built from.
struct GuestWork
{
    const GuestRow *row = nullptr;
    std::optional<qint64> 売上金額;
};

// The fields of WP_滞在者一覧 a guest list writes, in order, and a listed row's values for them
// (`values` is reused from row to row: a year's list writes tens of thousands).
const QStringList &guestWorkFields();
void guestWorkValues(const GuestWork &w, std::vector<QVariant> &values);

struct GuestList
{
    std::vector<GuestWork> work; // rows of WP_滞在者一覧
    qint64 sales = 0;
    std::array<qint64, 4> people{};
    int listed = 0; // source rows listed
};

// The texts of grid columns 1-15 of a listed row (index = column; [0] stays ""). The first row of
// a reception shows its name, nights, dates and sales `amount`; a further row of the same
// reception (`first` false) leaves columns 1-6 empty.
std::array<QString, 16> guestTexts(int kind, const GuestRow &r, bool first, qint64 amount);

// Lists the rows of kind `kind` (0 the reservation list, 1-3 the day lists). The first row of
// each reception shows the reception's name, nights, dates and sales amount (`salesOf`, by
// reception number; a missing one reads 0); further rows of the same reception leave columns 1-6
// empty. Every row carries the reception number in column 15. After the last row a total row.
GuestList guestList(int kind,
                    const GuestRows &rows,
                    const QHash<QString, qint64> &salesOf,
                    reports::GridSink &grid);

// ---- settlement detail (kind 4) ---------------------------------------------------------

// Back colour of the settlement detail's total row (silver).
inline constexpr qint32 SilverColor = 0xC0C0C0;

// One payment line of a reception. A null department counts in no column.
struct Payment
{
    double 数量 = 0;
    double 単価 = 0;
    std::optional<qint64> 部門;
};

// The payment lines of many receptions from one read (受付番号, 数量, 単価, 入金部門CODE), by
// reception number; a reception without lines has no entry.
QHash<QString, std::vector<Payment>> paymentsByReception(db::RowReader &lines);

// The payments of a reception by department code 0-9 (codes outside 0-9 count nowhere).
std::array<qint64, 10> paymentsByDepartment(const std::vector<Payment> &payments);

// One reception checking out, with what the build gathered for it.
struct Settlement
{
    QString 受付番号;
    QString チェックイン;
    QString 氏名;
    QString 会社;
    qint64 区分 = 0;
    qint64 泊数 = 0;
    std::array<qint64, 4> 人数{};
    qint64 部屋CODE = 0; // first room; 999 for a sales-only entry
    QString 略称;        // its short name; "9999" for a sales-only entry
    std::vector<Payment> payments;
    qint64 売上金額 = 0;
    qint64 集計値 = 0;
};

// The day's receptions from the header query, one row each with its first room (部屋CODE,
// 略称): a stay without a room-night shows room 0 and "", a sales-only entry (区分 other than 0)
// room 999 and "9999".
std::vector<Settlement> readSettlementHeaders(db::RowReader &rows);

// The rows of WP_精算明細表, one per reception, in order.
std::vector<reports::WorkRow> settlementRows(const std::vector<Settlement> &list);

// A row of the final query (room order).
struct SettlementLine
{
    QString 受付番号;
    QString 氏名;
    QString チェックイン;
    QString 略称;
    qint64 泊数 = 0;
    qint64 人数 = 0;
    qint64 売上金額 = 0;
    qint64 集計値 = 0;
    std::array<qint64, 10> 入金{};
};

// The lines of the receptions as the grid lists them: in room order (room code, then reception
// number, then as listed), as the print's source orders the work rows of settlementRows.
std::vector<SettlementLine> settlementLines(const std::vector<Settlement> &list);

struct SettlementTotals
{
    qint64 sales = 0;   // 売上金額
    qint64 summary = 0; // 集計値
    qint64 paid = 0;    // the payment sums of the lines
    std::array<qint64, 10> columns{};
    int listed = 0;
};

// Lists the lines: columns 1-21 of the settlement detail (21: the reception number when its
// sales amount and check total differ), then a silver total row when a line was listed.
SettlementTotals settlementGrid(const std::vector<SettlementLine> &lines, reports::GridSink &grid);

// The captions of the ten payment columns from the department list: the name of department code
// k for column k, " " where the list has no such code.
std::array<QString, 10> departmentCaptions(const std::vector<Code_Name> &list);

// ---- sales summary (kind 5) -----------------------------------------------------------------

// Back colour of the sales summary's subtotal rows.
inline constexpr qint32 GreyColor = 0xE0E0E0;

using CodeName = Code_Name;

// A sales line with its item category (a null category reads as code 0, empty name).
struct SalesLine
{
    qint64 項目区分 = 0;
    QString 名称;
    double SURYO = 0;
    AmountParts unit; // the amount of one unit, part by part
};

std::vector<SalesLine> readSalesLines(db::RowReader &rows);

// A payment line with its department; a null department counts nowhere.
struct PaymentLine
{
    std::optional<qint64> 部門;
    QString 名称;
    double 数量 = 0;
    double 単価 = 0;
};

std::vector<PaymentLine> readPaymentLines(db::RowReader &rows);

// One row of WP_売上集計表 as the build sums it.
struct SummaryRow
{
    qint64 code1 = 0; // 0 sales by item category, 1 payments by department
    qint64 code2 = 0;
    QString 名称２;
    bool preFilled = false; // from the master list
    qint64 金額 = 0;
    AmountParts parts;

    // The fields written to the work row (CODE, CODE1, CODE2, names, amounts and their texts).
    reports::WorkRow fields() const;
};

// Every category and department of the lists, then the lines summed into them: one row per
// (group, code), in group and code order. A key no list names gets a row of its own.
std::vector<SummaryRow> summaryRows(const std::vector<CodeName> &categories,
                                    const std::vector<CodeName> &departments,
                                    const std::vector<SalesLine> &sales,
                                    const std::vector<PaymentLine> &payments);

// A row of the final query.
struct SummaryLine
{
    QString 名称１;
    QString 名称２;
    qint64 code1 = 0;
    qint64 金額 = 0;
    AmountParts parts;
};

// The rows as the grid lists them (they are in group and code order already).
std::vector<SummaryLine> summaryLines(const std::vector<SummaryRow> &rows);

// The totals the print shows: [0] the payment total; [1]-[7] of the sales group: amount, base,
// tax inside, service inside, tax outside, service outside, tax inside + outside.
using SummaryTotals = std::array<qint64, 8>;

// Lists the rows, each group closed by a grey subtotal row (sales: the seven totals; payments:
// the amount). Figures are signed; the totals start from 0 at every build.
SummaryTotals summaryGrid(const std::vector<SummaryLine> &lines, reports::GridSink &grid);

// ---- shared ----------------------------------------------------------------------------------

// The check-out day of the settlement lists: the report date, or the day after it for the
// "明日チェックアウト分" option.
QString checkOutDay(const QString &reportDate, bool tomorrow);

} // namespace SeisanBuild
