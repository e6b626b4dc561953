#pragma once

// Reservations as a whole: the temporary reception number of a reservation being entered, the
// clean-up of what such a reservation left behind, the allocation of the final reception number
// and the deletion of a stored reservation. Every procedure runs on Db_Main; a write that fails
// throws db::Error.

#include <QString>
#include <QtGlobal>

#include <stdexcept>

namespace Yoyaku {

// The number a new reservation carries on this terminal until it is registered: the own
// facility code as "00", the terminal code as "00", then "??" ("0103??").
QString Kari_Ukeban();

// Deletes the room-night rows and payment lines left under this terminal's temporary number
// (a reservation abandoned by a crash), in one write transaction. Rows under other terminals'
// numbers are never touched.
void Nokori_Del();

// The facility has no counter row: registration cannot hand out a number.
class NoCounter : public std::runtime_error
{
public:
    NoCounter();
};

// Hands out the next reception number of the own facility and advances the counter. Runs inside
// the caller's registration transaction, whose write lock keeps two terminals from reading the
// same counter. Numbers run 1 to 999999 and wrap to 1; 0 and negative counters start at 1; a
// number whose header exists is skipped. Throws NoCounter without a counter row.
qint32 Ukeban_Get();

// Deletes every stored row of reception `ukeban` of the own facility: header, sales lines of
// the three views, payment lines, room-night rows, invoices and operation history, in one
// write transaction. On any failure nothing is deleted.
void Yoyaku_Del(const QString &ukeban);

} // namespace Yoyaku
