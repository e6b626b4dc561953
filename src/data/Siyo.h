#pragma once

// The in-use marks between terminals. A reservation a terminal works on carries the fields 使用中
// (0 free, else in use), 使用中の端末CODE and 使用中の施設CODE in its header and room-night rows. A
// null 使用中 counts as free, and these procedures only ever write 0 or 1. Opening a stored query
// is not guarded (its failure reaches the caller); after that a failing step is skipped. All run on
// Db_Main.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace Siyo {

// True when a mark with these values lets this terminal (facility `jisisetu`, terminal
// `jitanmatu`) use the row: the flag is 0 or null, or both codes name this terminal.
bool siyoFree(const QVariant &siyo,
              const QVariant &sisetu,
              const QVariant &tanmatu,
              qint32 jisisetu,
              qint32 jitanmatu);

// Clears the flag of every header this terminal marked (codes are left as they are).
void Siyo_Clear_All();

// The reception numbers of the headers this terminal marked, in the order they are stored.
QStringList Siyo_Ukeban();

// True when reservation `ukeban` may be used by this terminal: its first row as
// Q_部屋予約・使用中かどうか調べる returns them (marked rows first) is free or held by this
// terminal, or there is no row at all.
bool Siyo_Check(const QString &ukeban);

// Marks the header of Select_Ukeban as held by this terminal; without a header nothing is written.
// Does not test first: callers that test and then set use Siyo_TestAndSet.
void Siyo_Set();

// Clears the mark on the header of Select_Ukeban (flag 0, codes null).
void Siyo_Reset();
// The same for the header of `ukeban`.
void Siyo_Reset(const QString &ukeban);

// Test and set in one write transaction: marks the header of `ukeban` as held by this terminal
// when the header is free or already this terminal's and no room-night row of the reservation is
// held by another terminal. True only when exactly that header row was written; false when
// another terminal holds the reservation or it has no header. A second terminal asking at the
// same moment waits for this transaction and then sees the mark.
bool Siyo_TestAndSet(const QString &ukeban);

// Claims a whole reservation for this terminal in one write transaction (a savepoint inside the
// caller's): its header (when there is one) and every room-night row get this terminal's mark,
// but only when none of them is held by another terminal. True when the claim holds, also for a
// reservation that has only room-night rows or nothing at all; false, with nothing written, when
// another terminal holds any part of it. A write that fails throws db::Error.
[[nodiscard]] bool Siyo_Claim(const QString &ukeban);

// Releases what this terminal holds of a reservation: the header and the room-night rows whose
// mark names this terminal get flag 0 and null codes; another terminal's marks stay. One write
// transaction; a write that fails throws db::Error.
void Siyo_Release(const QString &ukeban);

} // namespace Siyo
