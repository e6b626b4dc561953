#pragma once

// Module Edit: the room-night operations behind the room editor. Every row it writes or deletes
// is a row of the reception the editor works on (Old_Ukeban) held by this terminal; the next
// guest's night in the same room is never reached. New rows carry Now_Ukeban and the values of
// Master::Heya_Row, as the chart's own insert writes them.
//
// The procedures run on Db_Main and write without a transaction of their own: the editor wraps
// each operation in one, so an operation is written whole or not at all.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace Edit {

inline constexpr int slotCount = 5; // room rows of a page
inline constexpr int dayCount = 7;  // nights shown
inline constexpr int cellCount = slotCount * dayCount;

// The first night the editor shows ("yyyy/mm/dd"); column d shows Edit_Hiduke + d days.
extern QString Edit_Hiduke;
// The reach of a change chosen in the input dialog: 0 the selected cells, 1 every held row of
// the reception, 2 the held rows of the rooms of the selected cells.
extern qint16 Tekiyo_Hani;

// Cell index 0..34 into its room row (slot 0..4) and column (day 0..6).
void Edit_Cell_Pos(int index, int &day, int &slot);

// Adds the held row of room `heya` on `date`, taking back the night when this change keeps it
// aside. False when the database refuses it: another booking took that room and night meanwhile.
bool Edit_Heya_Add(qint32 heya, const QString &date);

// Rewrites status, counts, remarks and name of the reception's held row of that room and night
// from Master::Heya_Row; returns how many rows were written.
int Edit_Heya_Update(qint32 heya, const QString &date);

// Removes the reception's held row of that room and night from the reservation; returns how
// many were removed. The row is kept aside under Yoyaku::Taihi_Ukeban, still held by this
// terminal, until the reservation window registers (it is deleted) or is closed (the night comes
// back from the copy).
int Edit_Heya_Del(qint32 heya, const QString &date);

// Counts, remarks and name (not the status) from Master::Heya_Row into every held row of the
// reception, or of room `heya` only; returns how many rows were written.
int Heya_Apply(std::optional<qint32> heya);

// The held stay into Kikan_Cin, Kikan_Cout and Kikan_Haku (Master::Kikan_Disp).
void Edit_Kikan_Calc();

// The first night the editor shows for the stay in Kikan_Cin: that night, or an earlier night
// the change keeps aside from the reception, so that every night the change can take back is on
// show (a room whose only night was kept aside too).
QString Edit_Start();

// The four people counts of reception `ukeban`'s rows on `date` added up; `found` tells whether
// the reception has a row that night.
std::array<qint32, 4>
Edit_Ninzu_Sum(const QString &ukeban, const QString &date, bool *found = nullptr);

// How many room-night rows Old_Ukeban has now.
int Heya_Count();

// ---- snapshot and history --------------------------------------------------------------------

// Copies every room-night row of Old_Ukeban, and the nights its change keeps aside, into the
// editor's snapshot (QWW_部屋予約), replacing the last one. `local` is a db::WorkTransaction's
// connection to this terminal's file: the shared file is only read.
void Heya_Backup(db::Database &local);

// Puts the snapshot back: the reception's rows now stored are deleted and the snapshot's rows
// added as they were, marks included; a night removed since and kept aside comes back. A night
// another booking took meanwhile cannot come back; it is left out and named in the result as
// "room short name (code) yyyy/mm/dd".
QStringList Heya_Restore();

// Adds every row of `from` (a copy of room-night rows) through `to` as it was, marks included
// (Yoyaku::Heya_Putback). A night another booking took meanwhile is left out and named in the
// result as Heya_Restore names it; any other failure throws.
QStringList Heya_Putback(db::Recordset &from, db::Recordset &to);

// The one warning that names the nights a restore could not put back; nothing when none.
void Heya_Lost_Warn(const QStringList &lost);

// The name of a room for messages, "松の間 (101)", and of a room-night, "松の間 (101) 2030/12/31".
QString roomName(qint32 heya);
QString nightName(qint32 heya, const QString &date);

} // namespace Edit
