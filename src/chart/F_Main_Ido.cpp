// Move mode on the one-day boards: the left press that picks the target box, and the move of the
// one room-night the popup item "この日だけ移動" chose (Ido_Ukeban, Ido_Heya, Ido_Hiduke).

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "chart/ChartBox.h"
#include "chart/F_Main.h"
#include "chart/Hyoji.h"
#include "data/Keys.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"

#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

enum class IdoResult {
    Moved,
    TargetTaken, // the target room-night holds a row (booked since the board was drawn)
    SourceGone,  // the reservation has no row in the source room on that night any more
};

// Moves the night `date` of reservation `ukeban` from room `from` to room `to`, in one write
// transaction that first makes sure the target room-night holds no row at all.
IdoResult moveNight(db::Database &d,
                    qint32 sisetu,
                    const QString &ukeban,
                    qint32 from,
                    qint32 to,
                    const QString &date)
{
    // IMMEDIATE: another terminal's booking of the target cannot slip in between test and move.
    db::Transaction tx(d);
    {
        db::Recordset target(d,
                             u"Q_部屋予約_移動先"_s,
                             {Keys::heyaSisetu(sisetu), {u"Heya"_s, to}, {u"Dymd"_s, date}});
        if (!target.Eof())
            return IdoResult::TargetTaken;
    }
    db::Recordset rs(
        d,
        u"Q_部屋予約_移動"_s,
        {Keys::heyaSisetu(sisetu), {u"Ukeban"_s, ukeban}, {u"Heya"_s, from}, {u"Dymd"_s, date}});
    if (!rs.MoveFirst() || !rs.Edit())
        return IdoResult::SourceGone;
    if (!rs.Set(u"部屋CODE", to) || !rs.Update()) {
        const bool taken = rs.lastErrorWasConstraint();
        rs.CancelUpdate();
        return taken ? IdoResult::TargetTaken : IdoResult::SourceGone;
    }
    rs.Close();
    tx.commit();
    return IdoResult::Moved;
}

} // namespace

void F_Main::Ido_Click(int board, int Index)
{
    ChartBox *box = nullptr;
    if (board == 1 && Index >= 0 && Index < int(Picture1.size()))
        box = Picture1[Index];
    else if (board == 2 && Index >= 0 && Index < int(Picture2.size()))
        box = Picture2[Index];
    else if (board == 3 && Index >= 0 && Index < int(Picture3.size()))
        box = Picture3[Index];
    if (!box || box->isHidden())
        return;
    const qint32 room = txt::valLong(box->Rid);
    // The board as last drawn: an occupied box is refused at once and move mode stays on.
    if (Waku_Status[board - 1][Index] != 0) {
        ui::services().beep();
        return;
    }
    Heya_Ido(app::G.Ido_Heya, room, app::G.Ido_Hiduke);
}

// Moves the night of Ido_Ukeban and ends move mode, with a beep when nothing could be moved. A
// target booked since the board was drawn keeps move mode on, so another box can be chosen.
void F_Main::Heya_Ido(qint32 fromRoom, qint32 toRoom, const QString &date)
{
    auto &g = app::G;
    IdoResult result = IdoResult::SourceGone;
    if (app::connected()) {
        try {
            result = moveNight(app::mainDb(), g.Sisetu_Index, g.Ido_Ukeban, fromRoom, toRoom, date);
        } catch (const db::Error &e) {
            // Nothing moved (the transaction rolled back); the beep below says so.
            Module1::Error_Put(u"Heya_Ido"_s, QString::fromUtf8(e.what()));
        }
    }
    if (result == IdoResult::TargetTaken) {
        // Booked meanwhile on another terminal: show it, and let the user pick another box.
        ui::services().beep();
        Hyoji::Hyoji_Main(*this);
        return;
    }
    if (result != IdoResult::Moved)
        ui::services().beep();
    switch (SSTab1->currentIndex()) {
    case 0:
        Cursol_Reset1();
        break;
    case 1:
        Cursol_Reset2();
        break;
    case 2:
        Cursol_Reset3();
        break;
    default:
        break;
    }
    Hyoji::Ido_Mode_End(*this);
    Hyoji::Hyoji_Main(*this);
}
