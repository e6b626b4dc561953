#pragma once

// Module Nyukin: the payment lines of one reception as the reservation and invoice windows keep
// them: the stored lines (Jisisetu_Code, reception number) and the work copy both windows take
// of them while a reception is open (QW_請求明細データ（入金）: the reservation window's backup,
// the invoice window's working lines).
//
// Everything runs on Db_Main, inside the caller's transaction unless said otherwise; a write that
// fails throws db::Error.

#include "data/Records.h"

#include "platform/db/Recordset.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace Nyukin {

// One payment line as a list shows it.
struct Line
{
    qint32 code = 0;   // 入金CODE
    QString name;      // 入金名称
    qint64 amount = 0; // 数量 × 単価
    QString date;      // 入金日
};

// The payment lines of `ukeban` as a list shows them, their line numbers made 1 to n without gaps
// (in a write transaction of its own, or the caller's).
std::vector<Line> Lines_Read(const QString &ukeban);

// Deletes the payment lines of `ukeban`.
void Lines_Del(const QString &ukeban);

// Moves the payment lines of `old` to reception number `now`.
void Ukeban_Set(const QString &old, const QString &now);

// Replaces the work copy by the payment lines of `ukeban`, every stored field as it is.
void Work_Load(const QString &ukeban);

// The same in two steps, so that the lines can be read while the shared file is locked and the
// copy written after, without that lock: Work_Source reads the stored lines of `ukeban` now;
// Work_Copy replaces the work copy by them through `local` (Db_Main or a db::WorkTransaction's
// connection to it).
db::Recordset Work_Source(const QString &ukeban);
void Work_Copy(db::Recordset &source, db::Database &local);

// Replaces the payment lines of `ukeban` by the work copy, numbered 1 to n in the copy's order.
void Work_Save(const QString &ukeban);

// Adds the work copy to the stored lines as it is (line numbers and receptions as copied): the
// put-back of a backup whose reception's lines were deleted first.
void Work_Restore();

// ---- one line -----------------------------------------------------------------------------------

// Where a line is read: the stored lines, or the work copy (which also holds the lines added while
// the invoice window is open).
enum class From { Stored, Work };

// Line (Jisisetu_Code, ukeban, gyo) with its payment kind's name; nothing when there is none. Only
// 削除, 入金CODE, 入金名称, 数量, 単価 and 入金日 are read.
std::optional<Nyukin_Rec> Line_Get(From from, const QString &ukeban, qint32 gyo);

// Puts line `gyo` of the work copy on invoice split `edaban`; a missing line changes nothing.
void Work_Line_Split_Set(const QString &ukeban, qint32 gyo, qint32 edaban);

// Deletes line `gyo` of the work copy; a missing line changes nothing.
void Work_Line_Del(const QString &ukeban, qint32 gyo);

} // namespace Nyukin
