/*
 * Holds the room editor's one-item popup for vacant nights and books the selected nights when the
 * item is chosen. The item opens the input dialog. Only when that dialog returns Dlg_Kekka -1 does
 * it add each selected cell's room-night in one transaction, log a history line if any night was
 * added, redraw the editor, and list the nights that could not be added.
 */
#include "reservation/F_Yoyaku_Edit_Menu1.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/Rireki.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Services.h"
#include "reservation/Edit.h"
#include "reservation/F_Yoyaku_Edit.h"

#include <QCursor>

using namespace Qt::StringLiterals;

F_Yoyaku_Edit_Menu1::F_Yoyaku_Edit_Menu1(F_Yoyaku_Edit &edit)
    : Menu1(u"MENU"_s)
    , m_edit(edit)
{
    tuika = Menu1.add(u"予約追加"_s, [this] { tuika_Click(); });
}

void F_Yoyaku_Edit_Menu1::popup()
{
    Menu1.popup(QCursor::pos());
}

void F_Yoyaku_Edit_Menu1::tuika_Click()
{
    auto &g = app::G;
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Yoyaku_Edit_Input, &m_edit);
    // A dialog closed with "閉じる(&N)" leaves Dlg_Kekka at 0, and nothing is added.
    if (g.Dlg_Kekka != -1)
        return;
    QStringList taken;
    {
        db::Transaction tx(app::mainDb());
        int added = 0;
        for (int i : m_edit.selectedCells()) {
            int day = 0;
            int slot = 0;
            Edit::Edit_Cell_Pos(i, day, slot);
            const qint32 heya = m_edit.roomOfSlot(slot);
            const QString night = m_edit.nightOfDay(day);
            // A night that cannot be added is named in the warning. The warning is shown after the
            // commit and the redraw, so it never waits with the transaction open.
            if (Edit::Edit_Heya_Add(heya, night))
                ++added;
            else
                taken << Edit::nightName(heya, night);
        }
        if (added > 0)
            Rireki::Rireki_Add(u"（部屋編集）部屋を追加"_s, Rireki::Work::Editor);
        tx.commit();
    }
    m_edit.redraw();
    if (!taken.isEmpty())
        ui::services().warn(u"次の泊は他の予約が入ったため追加できませんでした。\n"_s +
                            taken.join(u'\n'));
}
