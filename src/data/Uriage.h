#pragma once

// Module Uriage: the sales lines of one reception in their three views - normal (the line as
// entered), summary (per night and per package part, what the reports total) and billed (what
// invoices are made of) - and the work tables in which the reservation and invoice windows edit
// them until they register.
//
// Every procedure opens its stored queries on app::mainDb() and reports any failure by
// throwing db::Error (txt::Overflow for a figure past 32 bits); none skips a row or shows a
// message. None opens a transaction of its own: the caller runs them inside its scope (the
// registration's db::Transaction, the sales-line dialog's local-work scope) and rolls the whole
// step back when one throws. The work tables hold the open reception only, so the procedures
// that walk a whole work table apply no condition.
//
// `work` is the connection the work tables are written through: the main connection, or the one
// of a db::WorkTransaction on kelvane.imp, which writes them without locking the shared file.
// Stored views and the item masters are always reached through the main connection.

#include "app/Db.h"
#include "data/AmountParts.h"
#include "data/Records.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace db {
class Recordset;
}

namespace Uriage {

// ---- opening a window: empty and fill the work tables ------------------------------------

void Work_Tujo_Clear(db::Database &work = app::mainDb());
void Work_Syukei_Clear(db::Database &work = app::mainDb());
void Work_Seikyu_Clear(db::Database &work = app::mainDb());

// The work table holds exactly the stored rows of reception Old_Ukeban, copied unchanged.
void Work_Tujo_Load(db::Database &work = app::mainDb());
void Work_Syukei_Load(db::Database &work = app::mainDb());
// As above; the rows' identification codes are numbered afresh 1, 2, 3 … in the table's order
// (the codes they were registered with, unless stored data repeated one).
void Work_Seikyu_Load(db::Database &work = app::mainDb());

// A lodging line whose nights cannot be dated: its sales date is no date.
struct Fill_Gap
{
    qint32 行番号 = 0;
    QString 名称;
    QString 売上日; // as stored
};

// When the billed work table is empty and the normal one is not: the billed rows of every
// normal line, on no invoice, each with its own identification code. A sales date that is no
// date is written as stored; a lodging line with such a date gets one row of all its nights in
// each group instead of a row a night, and is returned for the window to name.
std::vector<Fill_Gap> Work_Seikyu_Fill(db::Database &work = app::mainDb());
// The same built from the stored normal lines of Old_Ukeban, for a work table just loaded from
// them through `work` (a db::WorkTransaction's connection, which does not see the masters).
std::vector<Fill_Gap> Work_Seikyu_Fill_Stored(db::Database &work);
// The same from `fill`, rows as QW_売上データ（通常）_FILL gives them.
std::vector<Fill_Gap> Work_Seikyu_Fill(db::Recordset &fill, db::Database &work);

// The message that names those lines.
QString Fill_Gap_Text(const std::vector<Fill_Gap> &gaps);

// ---- one line of the normal work table ---------------------------------------------------

// Reads line (rec.受付番号, rec.行番号) with its item's master data. 数量, 人数 and 泊数 start
// at 0; a service rate of 0 or none reads 10. False, with rec otherwise untouched, when the work
// table has no such line.
[[nodiscard]] bool Work_Tujo_Get(Uriage_Rec &rec);

// Replaces line (rec.受付番号, rec.行番号) of the normal work table, or adds it.
void Work_Tujo_Put(const Uriage_Rec &rec, db::Database &work = app::mainDb());

// ---- the summary and billed rows of one line ---------------------------------------------

// One part of a package as the distribution left it: the part's item, its base unit price and
// the breakdown of that price for one unit.
struct Bunsan_Part
{
    qint32 売上CODE = 0;
    qint32 単価 = 0;
    AmountParts unit;
};

// Replaces the line's summary rows: group 0 the line as sold, group 1 the line split into
// `parts` (a package with parts) or the line itself; a lodging line once per night. Throws
// std::invalid_argument for a lodging line whose sales date is no date; nothing is deleted then.
void Syukei_Uriage_Save(const Uriage_Rec &rec,
                        bool lodging,
                        bool package,
                        const std::vector<Bunsan_Part> &parts,
                        db::Database &work = app::mainDb());

// Replaces the line's billed rows of group 0 (a lodging line one row per night, else one row)
// and of group 1 (one row with the line's nights), on invoice split `edaban`. New rows take
// identification codes no other row of the reception has.
void Seikyu_Uriage_Save0(const Uriage_Rec &rec,
                         bool lodging,
                         qint16 edaban,
                         db::Database &work = app::mainDb());
void Seikyu_Uriage_Save1(const Uriage_Rec &rec, qint16 edaban, db::Database &work = app::mainDb());

// The whole write of one line from the sales-line dialog: the normal row, the summary rows and
// both groups of billed rows. Everything is checked first (a date that exists, nights of a
// lodging line at least 1, 数量 × 単価 within 32 bits), so a refused line changes nothing:
// std::invalid_argument or txt::Overflow.
void Uriage_Line_Put(const Uriage_Rec &rec,
                     bool lodging,
                     bool package,
                     const std::vector<Bunsan_Part> &parts,
                     qint16 edaban,
                     db::Database &work = app::mainDb());

// ---- deleting a line ---------------------------------------------------------------------

// Removes line gyo of the reception from one work table (both groups of the billed one).
void Work_Tujo_Line_Del(qint16 gyo, const QString &ukeban, db::Database &work = app::mainDb());
void Work_Syukei_Line_Del(qint16 gyo, const QString &ukeban, db::Database &work = app::mainDb());
void Work_Seikyu_Line_Del(qint16 gyo, const QString &ukeban, db::Database &work = app::mainDb());

// Closes the gap that deleted line `gyo` left: every row of a line above it moves down by one.
// The same mapping in all three tables, so they agree also when a line has no rows in one.
void Work_Tujo_Renban(qint16 gyo, db::Database &work = app::mainDb());
void Work_Syukei_Renban(qint16 gyo, db::Database &work = app::mainDb());
void Work_Seikyu_Renban(qint16 gyo, db::Database &work = app::mainDb());

// The deletion of one line from all three work tables, as both windows run it.
void Uriage_Line_Del(qint16 gyo, const QString &ukeban, db::Database &work = app::mainDb());

// ---- registering the reception -----------------------------------------------------------

// Every row of a work table gets 受付番号 = the trimmed number (a new reservation's final one).
void Work_Tujo_Ukeban_Set(const QString &ukeban, db::Database &work = app::mainDb());
void Work_Syukei_Ukeban_Set(const QString &ukeban, db::Database &work = app::mainDb());
void Work_Seikyu_Ukeban_Set(const QString &ukeban, db::Database &work = app::mainDb());

// Deletes every stored row of the reception from one view.
void Uriage_Tujo_Del(const QString &ukeban);
void Uriage_Syukei_Del(const QString &ukeban);
void Uriage_Seikyu_Del(const QString &ukeban);

// Appends every work row to its stored view; the billed append numbers the stored rows'
// identification codes 1, 2, 3 … in the work table's order.
void Work_Tujo_Save();
void Work_Syukei_Save();
void Work_Seikyu_Save();

// Replaces the stored rows of reception `key` in the three views by the work rows: delete and
// append per view, normal, summary, billed. Run it inside the registration's db::Transaction.
void Uriage_Toroku(const QString &key);

} // namespace Uriage
