#pragma once

// The monthly department day ledgers: one row per day of a month, one column per user-defined
// group of departments (payment departments for the payments ledger, sales departments for the
// sales ledger), the rest column "それ以外", the row total "横計" and, in the sales ledger, the
// guests of each night. The two ledgers differ only by their Kind; everything here is a plain
// function of source rows, so that the window, the tests and the benchmark run the same code, and
// the window reads the sources and writes the print rows as every report does (Build.h).
//
// A line counts when its entered date is not after the chart date (full dates: past months are
// complete, later months empty) and its 集計日 lies in the month on show; it goes to the day of
// its 集計日. Only the days up to the chart date get figures and a print row.

#include "platform/db/Recordset.h"
#include "reports/Build.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace db {
class Recordset;
class RowReader;
} // namespace db

namespace reports {
class GridSink;
}

namespace NikkeiBuild {

// The code that stands for no department.
constexpr qint32 NoBumon = 100;
// Slots of the column definition (the ledger uses the first Kind::columns).
constexpr int Slots = 11;
// Back colour of the total row, RGB (192, 192, 192).
constexpr qint32 TotalColor = 12632256;

struct Kind
{
    int pCode;   // 0 payments, 1 sales: the row of M_横軸設定
    int columns; // user-defined columns; the rest column follows them
    bool sales;  // guests and "分散集計"
    const char16_t *title;
    const char16_t *status;
    const char16_t *readQuery;
    const char16_t *amountQuery[3]; // by date basis: 前日, 当日, 日付
    const char16_t *enteredField;   // the entered date the chart date cuts off
    const char16_t *codeField;      // the department of a line
    int firstAmountCol;             // grid column of the first user column
    int widths[16];                 // grid column widths, columns 0 to lastCol()

    int restSlot() const { return columns; }

    int restCol() const { return firstAmountCol + columns; }

    int totalCol() const { return restCol() + 1; }

    int lastCol() const { return totalCol() + 1; }
};

// 0 payments, 1 sales (any other value: sales).
const Kind &kind(int pCode);

// A ledger's column definition: the title and codes A and B of each column; a single-code column
// has code B 100, an undefined column the empty title and both codes 100.
struct Yoko
{
    std::array<QString, Slots> Yoko_Name;
    std::array<qint32, Slots> Yoko_Code;
    std::array<qint32, Slots> Yoko_Code2;

    Yoko();
};

// The definition of the row `rs` stands on (a definition query of the kind), or every column
// undefined when it stands on none. A column takes code A only with a department name; a
// two-code column (opt not 0; Null is 0) takes code B and the title "A・B" whatever name A is.
Yoko readYoko(const db::Recordset &rs, const Kind &k);

// The slot of a department: the first column with it as code A, else the first with it as code
// B, else (and for a line without a department) the rest column.
int slotOf(const Yoko &y, const Kind &k, std::optional<qint64> code);

// The days of the month of a date "yyyy/mm/dd" (any day of it); empty for an unreadable date.
std::vector<QDate> dayFrame(const QString &getuji);

// The header row of the grid, columns 0 to lastCol() (people captions 1-4 for the sales ledger).
QStringList titles(const Kind &k, const Yoko &y, const std::array<QString, 5> &ninName);

// One source line: its entered date, 集計日, department and whole amount.
struct Line
{
    QString entered;
    QString day;
    std::optional<qint64> code;
    qint64 amount = 0;
};

// The guests of one night.
struct Guests
{
    QString date;
    std::array<qint64, 4> n{};
};

Guests readGuests(const db::Recordset &rs);

struct Ledger
{
    std::vector<QDate> days;
    int shown = 0; // days 1..shown are not after the chart date
    std::array<std::array<qint64, Slots>, 32> amounts{}; // [day][slot]
    std::array<std::array<qint64, 5>, 32> guests{};      // [day][category 1-4]
    std::array<qint64, Slots> totals{};                  // column totals of the shown days
    std::array<qint64, 5> guestTotals{};

    qint64 dayTotal(int day) const;
    qint64 crossTotal() const;
};

// Sums the lines and guests of the month of `getuji` up to the chart date `chart`.
Ledger sum(const Kind &k,
           const Yoko &y,
           const QString &getuji,
           const QString &chart,
           const std::vector<Line> &lines,
           const std::vector<Guests> &guests);

// The sums of sum(), taken one line at a time as the lines are read, so that the lines of a
// month need not be kept.
class Summer
{
public:
    Summer(const Kind &k, const Yoko &y, const QString &getuji, const QString &chart);
    void add(const Line &line);
    void add(const Guests &g); // the sales ledger's only
    // The ledger with the totals of the days up to the chart date.
    Ledger finish();

private:
    int dayOf(const QString &date) const;
    bool counted(const QString &entered) const;

    const Kind &m_k;
    const Yoko &m_y;
    QString m_chart;
    Ledger m_l;
    mutable QString m_lastDate; // the date dayOf() read last, and its day
    mutable int m_lastDay = 0;
};

// Adds every line of an amount query of the kind (payments: 数量 x 単価; sales: 金額) to `into`,
// fields found once by name; Null figures read 0.
void readLines(db::RowReader &rows, const Kind &k, Summer &into);

// The day rows: "dd" in column 0, the weekday in column 1, a blank in the last column.
void frame(reports::GridSink &grid, const Kind &k, const std::vector<QDate> &days);

// Writes the figures of the shown days and the total row into the frame and returns the print
// rows of QWP_日計表, one per shown day.
std::vector<reports::WorkRow> list(reports::GridSink &grid, const Kind &k, const Ledger &l);

// The print rows' query.
QString recordSource();

// The parameters of the kind's amount queries for the month `yymm` ("yyyy/mm"): the lines of the
// own facility under the reception key (the facility whose guests the sales ledger counts under
// the room-side key), and for the sales ledger "分散集計" (`bunsan`) as Group.
db::Params amountParams(const Kind &k, const QString &yymm, bool bunsan);

// The parameters of the sales ledger's guest query: the own facility's room-nights.
db::Params guestParams(const QString &yymm);

} // namespace NikkeiBuild
