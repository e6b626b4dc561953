#pragma once

// Reservations as a whole: the temporary reception number of a reservation being entered, the
// clean-up of what such a reservation left behind, the allocation of the final reception number
// and the deletion of a stored reservation. Every procedure runs on Db_Main; a write that fails
// throws db::Error.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <stdexcept>
#include <vector>

namespace db {
class Recordset;
}

namespace Yoyaku {

// The number a new reservation carries on this terminal until it is registered: the own
// facility code as "00", the terminal code as "00", then "??" ("0103??").
QString Kari_Ukeban();

// True when the current row of a header or room-night query carries this terminal's in-use mark.
bool heldHere(const db::Recordset &rs);

// Deletes the room-night rows and payment lines left under this terminal's temporary number
// (a reservation abandoned by a crash), in one write transaction. Rows under other terminals'
// numbers are never touched.
void Nokori_Del();

// ---- nights a change keeps aside -------------------------------------------------------------
// A night the room editor removes from a reservation that is being entered or changed is not
// deleted while the change is open: its row stays, marked as this terminal's, under the number
// Taihi_Ukeban, so that no other terminal can book that room and night before the change ends;
// the row records in 退避元受付番号 the reception it was taken from. Registering deletes the rows
// kept aside; abandoning puts each night back as it was. The number
// ends in "??" like a temporary number, so the row counts nowhere as a booking and no other
// terminal opens or purges it while it is marked.

// This terminal's number for the nights kept aside: the own facility code as "00", the terminal
// code as "00", then "-??" ("0103-??").
QString Taihi_Ukeban();

// Deletes every night this terminal keeps aside for a change, in one write transaction (a
// savepoint inside the caller's). A night kept aside that names no reception is left held: no
// change of this run put it there, and deleting it would free a night a reservation may still
// count.
void Taihi_Del();

// Deletes the row of room `heya` on `date` that this terminal keeps aside, freeing that night for
// its own reservation again; returns the reception it was taken from ("" when it names none), or
// nothing when this terminal keeps no night there. Runs inside the caller's write transaction.
std::optional<QString> Taihi_Modosi(qint32 heya, const QString &date);

// ---- nights a change adds --------------------------------------------------------------------
// A night an open change adds to a stored reception is written under the reception's number,
// held by this terminal, with this terminal's temporary number (Kari_Ukeban) in 退避元受付番号:
// "added by the change this terminal has open, not registered yet". Registration clears the
// mark; a start of this terminal number that finds such a night deletes it, so that the shared
// file alone is enough to put an unfinished change back, even on a replacement PC. A night kept
// aside that carries the mark in 退避元受付番号 was added by the change and removed again.

// True when the night's 退避元受付番号 marks it as added by an open change (any terminal's).
bool addedByChange(const QString &origin);

// One room-night: room code and night "yyyy/mm/dd".
struct Night
{
    qint32 heya = 0;
    QString date;
};

// What a reservation this terminal was entering when it stopped left under its temporary number
// (Kari_Ukeban): the room-nights it held, by room and night, and the payment lines entered for
// it. Nokori_Del deletes them; a start reads them first to tell the desk what it discards.
struct Nokori
{
    std::vector<Night> nights;
    int payments = 0;
};

Nokori Nokori_Get();

// Adds every row of `from` (a copy of room-night rows) through `to` as it was, marks included;
// a night this terminal keeps aside is freed for it first. A night another booking took
// meanwhile is left out and returned; any other failure throws db::Error.
std::vector<Night> Heya_Putback(db::Recordset &from, db::Recordset &to);

// Empties the reservation window's copies of the room-night rows and payment lines it opened
// with (the terminal's own and their twins in the shared file), and the room editor's snapshot.
// Runs inside the caller's write transaction.
void Work_Copies_Del();

// Copies the room-night rows and payment lines of stored reception `ukeban`, as they are, into
// the shared file under this terminal (replacing any copies it kept there): the twins of the
// reservation window's own copies, taken when it opens the reception for a change and before
// it marks the rows, from which a start of this terminal number puts an unfinished change back
// even from another folder. Runs inside the caller's write transaction; a row the shared file
// refuses throws db::Error.
void Work_Copies_Share(const QString &ukeban);
// Empties only the twins in the shared file, for an opening whose own copies failed and that
// gives its claim back. Runs inside the caller's write transaction.
void Work_Copies_Unshare();

// What a start-up recovery did.
struct Recovered
{
    // The receptions put back as they were before an unfinished change, their marks released;
    // one with a night in `taken` is back without that night.
    QStringList restored;

    // Nights of a reception put back that another booking took meanwhile: left out of it, with
    // the reception that holds the night now ("" when its row cannot be read).
    struct Taken
    {
        QString ukeban;
        Night night;
        QString holder;
    };

    std::vector<Taken> taken;

    // Nights this terminal number keeps aside that name no reception: left where they are, still
    // held, with the reception of a neighbouring night of the same room when one has it ("" else).
    struct Unresolved
    {
        Night night;
        QString neighbour;
    };

    std::vector<Unresolved> unresolved;
};

// Run at start-up before this terminal's marks are cleared. When the program stopped while the
// reservation window had a stored reservation open for a change, its copies are still in the
// local work tables and the reservation still carries this terminal's marks: its room-night rows
// and payment lines are put back from the copies as they were when the window opened (but a night
// another booking took meanwhile, which stays that booking's), and its marks released, in one
// write transaction. The copies are read from the shared file
// (Work_Copies_Share), so a replacement PC started with the stopped one's number puts the change
// back whole, payment lines and nights edited in place included; the terminal's own copies serve
// only where the shared file keeps none (a change left open under a build that kept none there).
// Without any copy the shared file's marks still serve: a night this terminal number keeps
// aside goes back under the reception it was taken from, and a night the change added (see
// above) is deleted; only a night kept aside of a reception the copies bring back, or of a
// booking never registered, is deleted. Copies of a reservation this terminal no longer holds
// are only emptied. Each reception put back is written to the log, with every night put back
// and any night that could not come back. A failure throws db::Error with nothing written: the
// caller must then release none of this terminal's marks, so that the next start can still put
// the reservation back.
Recovered Work_Recover();

// The facility codes, other than this terminal's own, under which this terminal number left a
// change when it stopped (copies or marks in the shared file): a replacement PC made with the
// stopped one's number but given another facility code. Work_Recover and the start's release of
// marks, run with the own facility code set to each of them, put that change back under its
// facility's own keys, as the stopped terminal's own start would.
std::vector<qint32> Tasisetu_Nokori();

// The facility has no counter row: registration cannot hand out a number.
class NoCounter : public std::runtime_error
{
public:
    NoCounter();
};

// Every reception number is held by a stay of the data file: registration cannot hand one out.
class NoFreeNumber : public std::runtime_error
{
public:
    NoFreeNumber();
};

// Hands out the next reception number of the own facility and advances the counter. Runs inside
// the caller's registration transaction, whose write lock keeps two terminals from reading the
// same counter. Numbers run 1 to 999999 and wrap to 1; 0 and negative counters start at 1; a
// number any stay of the data file holds (a header of any facility, a room-night of the shared
// room side, a night kept aside from it) is skipped. Throws NoCounter without a counter row and
// NoFreeNumber when every number is held.
qint32 Ukeban_Get();

// Why this terminal may not open stored reception `ukeban` (for a change, a check-in, its
// invoice, a room move or a deletion): another facility's header carries the number. The
// facilities of one data file share their room side and find a reception's room-nights by the
// number alone, so a number under two facilities' headers (made before the counter passed over
// other facilities' numbers) has nights that cannot be told apart, and another facility's stay
// must not be opened as the own. The text names the number and the facilities, for the desk;
// nothing when the number is the own facility's alone (or nobody's).
std::optional<QString> Tasisetu_Text(const QString &ukeban);

// Deletes every stored row of reception `ukeban` of the own facility: header, sales lines of
// the three views, payment lines, room-night rows, invoices and operation history, in one
// write transaction. On any failure nothing is deleted.
void Yoyaku_Del(const QString &ukeban);

} // namespace Yoyaku
