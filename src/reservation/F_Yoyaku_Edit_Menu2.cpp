/*
 * Holds the room editor's popup for nights already booked to the reservation, with items to change
 * their values, delete the selected nights, or delete from a night to the end of the stay. Each
 * item writes inside one database transaction, adds a history line only when at least one row was
 * written or deleted, and commits. Changes use the values and scope that the input dialog left in
 * Master::Heya_Row and Edit::Tekiyo_Hani.
 */
#include "reservation/F_Yoyaku_Edit_Menu2.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/Rireki.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"
#include "reservation/Edit.h"
#include "reservation/F_Yoyaku_Edit.h"

#include <QCursor>
#include <QLabel>

#include <set>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

F_Yoyaku_Edit_Menu2::F_Yoyaku_Edit_Menu2(F_Yoyaku_Edit &edit)
    : Menu2(u"MENU"_s)
    , m_edit(edit)
{
    Hensyu = Menu2.add(u"内容変更"_s, [this] { Hensyu_Click(); });
    Sakujo = Menu2.add(u"この日を削除"_s, [this] { Sakujo_Click(); });
    IkkatuSakujo = Menu2.add(u"この日以降を一括削除"_s, [this] { IkkatuSakujo_Click(); });
}

void F_Yoyaku_Edit_Menu2::popup()
{
    Menu2.popup(QCursor::pos());
}

void F_Yoyaku_Edit_Menu2::Hensyu_Click()
{
    auto &g = app::G;
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Yoyaku_Edit_Input, &m_edit);
    if (g.Dlg_Kekka != -1)
        return;
    {
        db::Transaction tx(app::mainDb());
        int written = 0;
        const auto cells = m_edit.selectedCells();
        // For scope 0, each selected cell's room-night is updated. Scope 1 applies the values to
        // every room. Scope 2 applies them once per distinct room of the selection; with dayCount
        // 7, cells 2 and 5 are both in slot 0, so that room is applied to only once.
        switch (Edit::Tekiyo_Hani) {
        case 0:
            for (int i : cells) {
                int day = 0;
                int slot = 0;
                Edit::Edit_Cell_Pos(i, day, slot);
                written += Edit::Edit_Heya_Update(m_edit.roomOfSlot(slot), m_edit.nightOfDay(day));
            }
            break;
        case 1:
            written = Edit::Heya_Apply(std::nullopt);
            break;
        case 2: {
            std::set<qint32> rooms;
            for (int i : cells)
                rooms.insert(m_edit.roomOfSlot(i / Edit::dayCount));
            for (qint32 heya : rooms)
                written += Edit::Heya_Apply(heya);
            break;
        }
        default:
            break;
        }
        if (written > 0)
            Rireki::Rireki_Add(u"（部屋編集）部屋内容の編集"_s, Rireki::Work::Editor);
        tx.commit();
    }
    m_edit.redraw();
}

void F_Yoyaku_Edit_Menu2::Sakujo_Click()
{
    // One question covers every selected night.
    if (!ui::services().ask(u"選択した予約を削除しますか？"_s))
        return;
    {
        db::Transaction tx(app::mainDb());
        int deleted = 0;
        for (int i : m_edit.selectedCells()) {
            int day = 0;
            int slot = 0;
            Edit::Edit_Cell_Pos(i, day, slot);
            deleted += Edit::Edit_Heya_Del(m_edit.roomOfSlot(slot), m_edit.nightOfDay(day));
        }
        if (deleted > 0)
            Rireki::Rireki_Add(u"（部屋編集）この日を削除"_s, Rireki::Work::Editor);
        tx.commit();
    }
    m_edit.redraw();
}

void F_Yoyaku_Edit_Menu2::IkkatuSakujo_Click()
{
    // One question per room row, asked before anything is written: the deletes then run in one
    // transaction, never across a message box.
    const auto cells = m_edit.selectedCells();
    std::vector<std::pair<qint32, QDate>> runs; // room, first night deleted
    // In each room row, the run starts at the first selected cell in index order, and any later
    // selected cells in that row add nothing. With dayCount 7, cell 9 is slot 1, day 2.
    for (int slot = 0; slot < Edit::slotCount; ++slot) {
        int first = -1;
        for (int i : cells)
            if (i / Edit::dayCount == slot) {
                first = i;
                break;
            }
        if (first < 0)
            continue;
        const int day = first % Edit::dayCount;
        ui::services().beep();
        const QString question = m_edit.RName[std::size_t(slot)]->text() + u" の<"_s +
                                 m_edit.Hiduke0[std::size_t(day)]->text() +
                                 u"曜日> 以降の予約を削除しますか？"_s;
        // Answering no skips only that room; the other rows are still asked.
        if (!ui::services().ask(question))
            continue;
        // A room whose night does not parse as a date is left out of the deletes.
        if (const auto night = txt::parseDate(m_edit.nightOfDay(day)))
            runs.emplace_back(m_edit.roomOfSlot(slot), *night);
    }
    // The run ends with the stay's last night (the day before the check-out).
    const auto out = txt::parseDate(app::G.Kikan_Cout);
    int deleted = 0;
    {
        db::Transaction tx(app::mainDb());
        for (const auto &[heya, first] : runs)
            for (QDate d = first; out && d < *out; d = d.addDays(1))
                deleted += Edit::Edit_Heya_Del(heya, txt::ymd(d));
        if (deleted > 0)
            Rireki::Rireki_Add(u"（部屋編集）この日以降を一括削除"_s, Rireki::Work::Editor);
        tx.commit();
    }
    // Unlike the other items, the redraw happens only when something was deleted.
    if (deleted > 0)
        m_edit.redraw();
}
