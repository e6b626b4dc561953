#pragma once

// Module Uketuke: the stored rows of the reception the reservation window has open, apart from
// the window: its opening (the nights or the stored reception claimed, the backups taken), the
// nights it holds under its own number, the payment lines, and the writes of registration,
// closing and deletion. The window reads its boxes into the values these procedures take and
// shows what they return; nothing here touches a widget or asks the user anything.
//
// Everything runs on Db_Main. The procedures named for a whole user action (Open, Toroku,
// Tojiru, Massyo) run in one write transaction of their own; the others run inside the caller's
// (a savepoint where they need one). A write that fails throws db::Error.

#include "data/Nyukin.h"
#include "data/Records.h"
#include "data/Uriage.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <stdexcept>
#include <vector>

namespace Uketuke {

// ---- payment lines ----------------------------------------------------------------------------

// The payment lines of Now_Ukeban, their line numbers made 1 to n without gaps.
std::vector<Nyukin::Line> Nyukin_Read();

// Deletes the payment lines of Now_Ukeban.
void Nyukin_Del();

// ---- opening ----------------------------------------------------------------------------------

// What an opening found.
struct Opening
{
    // Nothing is held and nothing was written: every chosen night of a new booking was taken
    // meanwhile (named in `taken`), or another terminal holds the stored reception.
    bool refused = false;
    // Refused as well, for a stored reception whose number another facility's stay holds: the
    // desk's message (Yoyaku::Tasisetu_Text).
    QString otherFacility;
    QStringList taken;                  // chosen nights that could not be held
    std::vector<Uriage::Fill_Gap> gaps; // invoice branches the sales copies lacked
    std::vector<Nyukin::Line> payments;  // a stored reception's payment lines
};

// The opening of the reservation window in Yoyaku_Mode, in two write transactions. First the
// shared file alone: for a new reception (mode 0) what this terminal left under its temporary
// number deleted and the chart boxes chosen (Shinki_Waku) held under it; for a stored one (modes
// 1 and 2, Select_Ukeban) its room-night rows and payment lines read, then the whole reception
// claimed. Then this terminal's work tables alone (db::WorkTransaction, no lock on the shared
// file): the history, room and sales work tables emptied, the rows read before the claim copied
// aside (marks as they were), the sales lines copied into the work tables, and the room pick list
// (Hanyo_Set). A refusal writes nothing; a failure of the copies rolls them back and releases
// what the first transaction took (the claim, or the nights held), then throws. A stop between
// the two leaves marks or held nights without copies, which the next start clears.
Opening Open();

// ---- held room-night rows ---------------------------------------------------------------------

// Holds the chart boxes chosen for a new booking under Now_Ukeban; returns the nights that could
// not be held (taken meanwhile), named for a message.
QStringList Heya_Kakuho();

// A run of nights in one room as the room grid shows it: the first night as shown ("yy/mm/dd")
// and the number of nights.
struct Stay
{
    qint32 heya = 0;
    QString first;
    int nights = 0;
};

// The stay period of `stays`: the first night as shown and the nights to the last departure;
// nothing when no stay has a date.
struct Period
{
    QString cin;
    int haku = 0;
};

std::optional<Period> Cin_Haku(const std::vector<Stay> &stays);

// The nights of `stays` that this terminal no longer holds under Old_Ukeban, named for a message.
QStringList Heya_Check(const std::vector<Stay> &stays);

// Deletes the rows this window took itself: those of Old_Ukeban this terminal holds.
void Shiyochu_Del();

// Rebuilds the room pick list (QW_汎用), Hanyo_Kensu and Hanyo_Name from the rooms of Old_Ukeban.
void Hanyo_Set();

// ---- backups ----------------------------------------------------------------------------------

// Copies the room-night rows of Select_Ukeban into the backup, marks as they are.
void Work_Save();
// Puts the backed-up rows back; returns the nights that could not come back (taken meanwhile).
QStringList Work_Restor();

// ---- registration, closing, deletion ----------------------------------------------------------

// What registration stores, as the window's boxes hold it.
struct Toroku_Data
{
    QString old;             // the number the reception's rows carry while it is entered
    std::vector<Stay> stays; // the room grid
    Kokyaku_Rec customer;    // the customer as the boxes show it
    enum class Customer { Add, Update, Keep } customerWrite = Customer::Keep;
    QString key;       // the customer key the header carries unless one is added
    QStringList lines; // history lines of the answers given before registration
    Header_Rec header; // every field but the reception number and the customer key
    QString cin;       // the first night as shown ("yy/mm/dd"): the rows' night counts
    QString name;      // the room users' name and company
    QString company;
    bool checkIn = false; // rows get status 2 instead of 1
    bool replace = false; // every row takes the name and company, not only empty ones
    QString tanto;        // the staff member the history is stored under
};

// Registration stops before writing anything: these nights of the grid are no longer held.
class NightsMissing : public std::runtime_error
{
public:
    explicit NightsMissing(QStringList nights);
    QStringList nights;
};

struct Toroku_Result
{
    QString now; // the reception's number (a new one is handed out here)
    QString key; // the customer key the header carries
};

// Registers the reception in one write transaction: a new one (Yoyaku_Mode 0) gets its number;
// the customer, room-night rows, sales lines, payment lines, header and history are stored
// under it and every mark and work copy of the window let go. Throws NightsMissing, NoCounter or
// NoFreeNumber (Yoyaku) or db::Error; then nothing is stored and everything stays held as it was.
Toroku_Result Toroku(const Toroku_Data &d);

// Closes the window without registering, in one write transaction: the rows it took and the
// payment lines of Now_Ukeban deleted, a stored reception's rows and lines put back from their
// backups and its marks released, the nights kept aside and the work copies let go. Returns the
// nights that could not come back (another booking took them meanwhile).
QStringList Tojiru();

// Deletes stored reception `ukeban` with what the window keeps aside for it, in one write
// transaction.
void Massyo(const QString &ukeban);

} // namespace Uketuke
