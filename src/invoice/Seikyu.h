#pragma once

// The data side of invoicing: the invoice records of a reception (its splits), the lines of
// each split and what they add up to, the window's copy of the payment lines, the print work
// data of the invoice layout (header rows and print lines) and the printing of the splits.
// Failures throw db::Error (txt::Overflow for an amount past 32 bits); nothing here shows a
// message but the print itself, or opens a transaction on the main file: registering runs these
// inside its own db::Transaction.

#include "data/Records.h"
#include "platform/text/Text.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <vector>

class QWidget;

namespace db {
class Recordset;
}

namespace Seikyu {

// A whole signed amount of a stored field of the current row; null counts 0.
qint64 amount(const db::Recordset &rs, QStringView field);

// An amount as the invoice windows and print show it ("#,##0").
QString yen(qint64 v);

// An amount as a list of the invoice window holds it: a sum of 32-bit lines may itself pass 32
// bits.
qint64 cellAmount(QStringView text);

// One split of a reception as the split list holds it (texts as shown, "" for none).
struct Split : Seikyusyo_Rec
{
    QString 部屋名; // the list's copy of the room notation: shown, never stored
};

// The addressee line of a split. "両方" joins company, two blanks and name; with nameFirst (the
// all-splits print) name, two blanks and company. "無記名" or anything else gives "".
QString
Atesaki(const QString &option, const QString &name, const QString &company, bool nameFirst = false);

// What one billed work row stands for in the amount column of the invoice window: 数量 × 泊数 ×
// 金額, every night counted whichever view the row belongs to.
qint64 Uriage_Gaku(const db::Recordset &rs);

// What one payment row stands for: 数量 × 単価.
qint64 Nyukin_Gaku(const db::Recordset &rs);

// A billed work row as the invoice window lists it.
struct Uriage_Line
{
    QString code; // 売上CODE, "000"
    QString name;
    qint64 count = 0;  // 数量 × 泊数
    qint64 amount = 0; // Uriage_Gaku
    QString date;
    QString gyo;
    QString shikibetu;
    QString heya;
};

// The billed work rows of split `edaban` (0: of none) in view `group` (0 by night, 1 one row per
// line), in the view's order, and what they add up to: every night counts in either view.
struct Uriage_Lines
{
    std::vector<Uriage_Line> rows;
    qint64 amount = 0;  // the amount column summed: the split's 請求額
    qint64 kihon = 0;   // base × count
    qint64 service = 0; // service charge in and out × count
    qint64 zei = 0;     // tax in and out × count
};

Uriage_Lines Uriage_Lines_Get(int group, int edaban);

// A payment work row as the invoice window lists it.
struct Nyukin_Line
{
    QString code; // 入金CODE, "00"
    QString name;
    qint64 amount = 0; // Nyukin_Gaku
    QString date;
    QString gyo;
};

// The payment work rows of split `edaban` (0: of none) of the reception, by line number, and
// what they add up to.
struct Nyukin_Lines
{
    std::vector<Nyukin_Line> rows;
    qint64 amount = 0; // every row: the split's 入金額
    qint64 nyukin = 0; // rows that are neither an advance (前受け) nor a reservation payment
    qint64 maeuke = 0; // advances and reservation payments
};

Nyukin_Lines Nyukin_Lines_Get(const QString &ukeban, int edaban);

// The billed amount of split `edaban` over the billed work rows of view `group` (0 by night, 1
// one row per line): Σ (base + service in + service out + tax in + tax out) × quantity × nights,
// amounts read signed.
qint32 Seikyu_Gokei(int group, qint16 edaban);

// A registration or print refused because the billed amount of these splits (numbered from 1,
// in list order) passes what an invoice can bill.
class TooLarge : public txt::Overflow
{
public:
    explicit TooLarge(std::vector<int> splits);
    std::vector<int> splits;
};

// The stored invoices of the reception, by split number.
std::vector<Split> Seikyu_List_Read(const QString &ukeban);

// Replaces the stored invoices of the reception by `splits`, numbered 1 to n in list order, each
// with its own addressee line and billed amount (computed over view `group`). Throws TooLarge
// naming every split whose billed amount passes what an invoice can bill, before anything is
// written.
void Seikyu_List_Save(const QString &ukeban, const std::vector<Split> &splits, int group);


// ---- printing ------------------------------------------------------------------------------

// Fills the print header rows (Qw_請求書) with one row per split for printing the split being
// edited: 個人 and 団体 only when above 0, the nights text `haku` unless the split asks not to
// print it.
void Work_Seikyu_Set(const QString &ukeban,
                     const std::vector<Split> &splits,
                     int group,
                     const QString &haku);

// Stages every split for the all-splits print (QWP_請求書), 個人 and 団体 unchanged.
void Work_SeikyuAll_Set(const QString &ukeban, const std::vector<Split> &splits, int group);

// The staged split number `n` (1-based row of QWP_請求書) made the only header row of
// Qw_請求書: addressee name first, nights text `haku` unless the split asks not to print it.
// Returns the split's options through `noNights` and `english`; false when no such row.
bool Prt_Seikyu_One(int n, const QString &haku, qint16 &edaban, bool &noNights, bool &english);

// What the print lines of one split are built from.
struct Insatu_Opts
{
    QString ukeban;
    qint16 edaban = 0;
    int group = 0;         // "連泊１行": 0 by night, 1 one line per sales line
    bool noNights = false; // "泊数とアウト日を印字しない"
    bool english = false;  // "英字で印字"
    QString checkin;       // the stay as the invoice window shows it
    QString checkout;
    QString haku;
};

// Builds the print lines of one split (QW_請求書（印字明細）): its sales lines (each followed by
// its outside service charge when it has one), a spacer, the total and the tax line, then its
// payments. Sales by date, then line number; payments by line number. One commit.
void Insatu_Meisai_Set(const Insatu_Opts &o);

// The stay as the invoice window shows it: what the print of each of its splits carries.
struct Stay
{
    QString ukeban;
    int group = 0; // "連泊１行": 0 by night, 1 one line per sales line
    QString checkin;
    QString checkout;
    QString haku;
};

// Prepares split `edaban` for the confirmation window: the header rows of every split and the
// print lines of this one, with its print options (handed over in Dlg_Value 3 and 4 too). Only
// this split's own total must be one an invoice can bill: otherwise TooLarge naming it, before
// anything is written. Another split past it keeps its header row, without a billed amount.
void Print_Edit_Set(
    const Stay &stay, const std::vector<Split> &splits, int edaban, bool noNights, bool english);

// Prints every split in list order, each its own document named "請求書 <reception>-<split>".
// Stops at the first split that is not printed. Returns that split's number when it failed here
// (its reason logged, for the caller to tell), otherwise 0: every split printed, or the print
// stopped the run and has said so itself. Throws TooLarge naming every split whose total passes
// what an invoice can bill, before any print.
[[nodiscard]] int Print_All(const Stay &stay, const std::vector<Split> &splits, QWidget *parent);

} // namespace Seikyu
