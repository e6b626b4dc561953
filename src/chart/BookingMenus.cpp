/*
 * Builds and handles the popup menus of the booking chart. The menu classes add their items in
 * their constructors, each bound to a handler. The handlers read the globals in app::G that the
 * board presses set, and open windows through F_Main::Open_Window, putting further globals into
 * OpenOptions::globals. The ChartPopup helpers snapshot a board, fill the new-booking hand-over,
 * test whether a reservation may be worked on, and count and move a reservation's nights. The bulk
 * move runs in a fixed order: the usable test, the other-facility check, the chooser with the
 * night count, and then, only when the chooser returns Dlg_Kekka -1, the move in one transaction
 * followed by a redraw.
 */
#include "chart/BookingMenus.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/WindowNames.h"
#include "chart/ChartBox.h"
#include "chart/F_Main.h"
#include "chart/Hyoji.h"
#include "data/ChartCache.h"
#include "data/Keys.h"
#include "data/Siyo.h"
#include "data/Yoyaku.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString heldText = u"このデータは他の端末で使用中です"_s;
const QString heldForMoveText = u"他の端末で使用中なので移動できません"_s;

QDate chartDate()
{
    // A Hyoji_Hiduke that does not parse gives an invalid QDate instead of failing.
    return txt::parseDate(app::G.Hyoji_Hiduke).value_or(QDate());
}

// The nights are matched under the key the chart writes them with, the facility's index.
db::Params bulkParams(const QString &ukeban, qint32 heya, const QString &first)
{
    // Ikkatu_Kensu and Ikkatu_Ido both use these parameters, so the count shown in the chooser and
    // the rows moved come from the same selection.
    return {Keys::heyaSisetu(), {u"Ukeban"_s, ukeban}, {u"Heya"_s, heya}, {u"Dymd"_s, first}};
}

} // namespace

// ---- shared pieces ----------------------------------------------------------------------------

namespace ChartPopup {

qint32 roomCode(const QString &rid)
{
    // A value past 32 bits gives 0 instead of throwing out of the board snapshot.
    try {
        return txt::valLong(rid);
    } catch (const txt::Overflow &) {
        return 0;
    }
}

Select::Board board(const F_Main &w, int tab)
{
    // Holds one Select::Box per box, in board order: shown or hidden, selected or not, the status
    // from Waku_Status[tab], the reception number and the room code.
    Select::Board out;
    const auto add = [&](const ChartBox *box, qint16 status, const QString &rid) {
        out.push_back(
            Select::Box{!box->isHidden(), box->isSelected(), status, box->Ukeban, roomCode(rid)});
    };
    // Both the at() here and status[i] below assume that Waku_Status has this tab and one status
    // entry for each of its boxes.
    const auto &status = w.Waku_Status.at(std::size_t(tab));
    switch (tab) {
    case 0:
        for (std::size_t i = 0; i < w.Picture1.size(); ++i)
            add(w.Picture1[i], status[i], w.Picture1[i]->Rid);
        break;
    case 1:
        for (std::size_t i = 0; i < w.Picture2.size(); ++i)
            add(w.Picture2[i], status[i], w.Picture2[i]->Rid);
        break;
    case 2:
        for (std::size_t i = 0; i < w.Picture3.size(); ++i)
            add(w.Picture3[i], status[i], w.Picture3[i]->Rid);
        break;
    case 3:
        for (std::size_t i = 0; i < w.Picture4A.size(); ++i)
            add(w.Picture4A[i], status[i], w.Picture4[i / Select::weeklyColumns]->Rid);
        break;
    default:
        // Any other tab gives an empty board.
        break;
    }
    return out;
}

void storeShinki(const std::vector<Select::Entry> &entries)
{
    auto &g = app::G;
    // The count is clamped to shinkiMax, and slots are filled from index 1: three entries set
    // Shinki_Kensu to 3 and fill Shinki_Waku[1..3], leaving slot 0 as it was.
    const auto n = std::min<std::size_t>(entries.size(), app::Globals::shinkiMax);
    g.Shinki_Kensu = qint16(n);
    for (std::size_t k = 0; k < n; ++k)
        g.Shinki_Waku[k + 1] = entries[k];
}

bool usable(const QString &ukeban)
{
    // A temporary number belongs to a reservation that a terminal is still entering: its rows
    // have no header to lock and must not be changed under that terminal.
    if (Master::isTemporaryUkeban(txt::nullTrim(ukeban)))
        return false;
    // Otherwise the answer is Siyo_Check's answer for the reservation.
    return Siyo::Siyo_Check(ukeban);
}

qint16 Ikkatu_Kensu(const QString &ukeban, qint32 heya, const QString &first)
{
    db::Recordset rs(app::mainDb(), u"Q_一括移動"_s, bulkParams(ukeban, heya, first));
    const int n = rs.RecordCount();
    rs.Close();
    // The count is clamped so that narrowing it to qint16 cannot wrap to a negative number.
    return qint16(std::min(n, 32767));
}

BulkMove Ikkatu_Ido(const QString &ukeban, const QString &first, qint32 fromHeya, qint32 toHeya)
{
    db::Database &d = app::mainDb();
    // IMMEDIATE: between the tests below and the last row written no other terminal can book
    // the new room or take the reservation.
    db::Transaction tx(d);
    // Tested inside the transaction, so a mark taken by another terminal since the popup opened
    // still stops the move.
    if (!Siyo::Siyo_Check(ukeban))
        return BulkMove::Held;
    {
        // The destination check gets its own scope, so its recordset is closed before the nights
        // are opened for update.
        db::Recordset taken(d,
                            u"Q_一括移動_移動先確認"_s,
                            {Keys::heyaSisetu(),
                             {u"Ukeban"_s, ukeban},
                             {u"Heya"_s, fromHeya},
                             {u"Dymd"_s, first},
                             {u"NewHeya"_s, toHeya}});
        const bool any = taken.RecordCount() > 0;
        taken.Close();
        if (any)
            return BulkMove::Taken;
    }
    db::Recordset rs(d, u"Q_一括移動"_s, bulkParams(ukeban, fromHeya, first));
    // No rows means the nights are no longer in that room from that date, for example because they
    // were already moved.
    if (rs.RecordCount() == 0)
        return BulkMove::Nothing;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Each night is edited in place. A constraint violation is reported as Taken; any other
        // failure is thrown as a db::Error carrying the query's name.
        if (rs.Edit() && rs.Set(u"部屋CODE", toHeya) && rs.Update())
            continue;
        // Leaving now rolls every night already written back: the stay is never split.
        if (rs.lastErrorWasConstraint())
            return BulkMove::Taken;
        throw db::Error(rs.lastErrorCode(), rs.lastError(), rs.queryName());
    }
    rs.Close();
    // Commits only after every row has been updated.
    tx.commit();
    return BulkMove::Moved;
}

} // namespace ChartPopup

// ---- F_Main_Menu_Shinki0 ----------------------------------------------------------------------

F_Main_Menu_Shinki0::F_Main_Menu_Shinki0(F_Main &main)
    : MENU(u"MENU"_s)
    , m_main(main)
{
    SHINKI = MENU.addMenu(u"新規予約"_s);
    // The five captions match the five Haku slots; item i calls Haku_Click(i), which books i + 1
    // nights.
    const QStringList nights{u"１泊"_s, u"２泊"_s, u"３泊"_s, u"４泊"_s, u"５泊"_s};
    for (std::size_t i = 0; i < Haku.size(); ++i)
        Haku[i] = MENU.add(
            nights[qsizetype(i)], [this, i] { Haku_Click(int(i)); }, SHINKI);
}

void F_Main_Menu_Shinki0::popup()
{
    const int tab = app::G.Select_Tab;
    // Only the one-day boards 0 to 2 are snapshotted; each popup replaces that tab's stored board.
    if (tab >= 0 && tab <= 2)
        m_boards[tab] = ChartPopup::board(m_main, tab);
    MENU.popup(QCursor::pos());
}

const Select::Board &F_Main_Menu_Shinki0::boardOf(int tab)
{
    // Takes a fresh snapshot when the popup stored none for this tab.
    auto it = m_boards.find(tab);
    if (it == m_boards.end())
        it = m_boards.emplace(tab, ChartPopup::board(m_main, tab)).first;
    return it->second;
}

void F_Main_Menu_Shinki0::Haku_Click(int Index)
{
    auto &g = app::G;
    const int tab = g.Select_Tab;
    if (tab < 0 || tab > 2 || Index < 0 || Index >= int(Haku.size()))
        return;
    // Counted before anything changes: a selection the hand-over cannot hold opens nothing and
    // leaves the hand-over as it was.
    const auto entries = Select::collectOneDay(boardOf(tab), Index + 1, chartDate());
    if (!entries) {
        ui::services().beep();
        return;
    }
    F_Main::OpenOptions o;
    o.redrawOnOk = true;
    o.globals = [&] {
        ChartPopup::storeShinki(*entries);
        g.Yoyaku_Mode = 0;
        // Shinki_Haku_Skip is 0 here; the weekly board's path sets it to 1 before its own popup.
        g.Shinki_Haku_Skip = 0;
        g.Shinki_Haku = qint16(Index + 1);
        g.Nyuryoku_Mode = 0;
    };
    m_main.Open_Window(win::F_Yoyaku, o);
}

// ---- F_Main_Menu_Shinki -----------------------------------------------------------------------

F_Main_Menu_Shinki::F_Main_Menu_Shinki(F_Main &main)
    : MENU0(u"MENU"_s)
    , m_main(main)
{
    Shinki_Yoyaku = MENU0.add(u"新規予約"_s, [this] { Shinki_Yoyaku_Click(); });
}

void F_Main_Menu_Shinki::popup()
{
    MENU0.popup(QCursor::pos());
}

void F_Main_Menu_Shinki::Shinki_Yoyaku_Click()
{
    // The hand-over and Shinki_Haku_Skip = 1 were set by the weekly board before the popup;
    // Shinki_Haku keeps its value.
    auto &g = app::G;
    F_Main::OpenOptions o;
    o.redrawOnOk = true;
    // Only the modes are reset: the hand-over filled by the weekly board is left as it stands.
    o.globals = [&] {
        g.Yoyaku_Mode = 0;
        g.Nyuryoku_Mode = 0;
    };
    m_main.Open_Window(win::F_Yoyaku, o);
}

// ---- BookingMenu ------------------------------------------------------------------------------

void BookingMenu::openReservation(int mode)
{
    auto &g = app::G;
    if (!ChartPopup::usable(g.Select_Ukeban)) {
        ui::services().message(heldText);
        return;
    }
    F_Main::OpenOptions o;
    o.redrawOnOk = true;
    // The mode is captured by value, so the callback does not depend on this function's frame.
    o.globals = [&g, mode] {
        g.Yoyaku_Mode = mode;
        g.Nyuryoku_Mode = 0;
    };
    m_main.Open_Window(win::F_Yoyaku, o);
}

bool BookingMenu::otherFacilitys(const QString &ukeban)
{
    // Returns true only when Tasisetu_Text yields a message, which is shown first.
    const auto text = Yoyaku::Tasisetu_Text(txt::nullTrim(ukeban));
    if (text)
        ui::services().message(*text);
    return text.has_value();
}

void BookingMenu::bulkMove(QString first)
{
    auto &g = app::G;
    if (!ChartPopup::usable(g.Select_Ukeban)) {
        ui::services().message(heldForMoveText);
        return;
    }
    // The move acts on what was clicked, whatever the chooser leaves in the globals.
    const QString ukeban = g.Waku_Ukeban;
    if (otherFacilitys(ukeban))
        return;
    // The source room is taken before the chooser opens, just like the reception number.
    const qint32 from = g.Waku_Heya;
    // The timer stays off while the chooser is open: a timed redraw would reload the chart
    // cache the chooser judges the nights by.
    F_Main::OpenOptions o;
    o.globals = [&] {
        g.Waku_Hiduke = first;
        // Ido_Haku gives the chooser the number of nights the move would touch.
        g.Ido_Haku = ChartPopup::Ikkatu_Kensu(ukeban, from, first);
    };
    // Nothing moves unless the chooser opened and returned -1.
    if (!m_main.Open_Window(win::F_Ido_Select, o) || g.Dlg_Kekka != -1)
        return;
    // The chosen room code is read from Dlg_Text[1].
    const qint32 to = txt::valLong(g.Dlg_Text[1]);
    const auto result = ChartPopup::Ikkatu_Ido(ukeban, first, from, to);
    // The chart is redrawn whatever the result, so it shows the rows as they now stand in the
    // database.
    Hyoji::Hyoji_Main(m_main);
    switch (result) {
    case ChartPopup::BulkMove::Taken:
        ui::services().beep();
        break;
    case ChartPopup::BulkMove::Held:
        ui::services().message(heldForMoveText);
        break;
    case ChartPopup::BulkMove::Moved:
    case ChartPopup::BulkMove::Nothing:
        break;
    }
}

// ---- F_Menu_Henko -----------------------------------------------------------------------------

F_Menu_Henko::F_Menu_Henko(F_Main &main)
    : BookingMenu(main)
    , Menu1(u"Menu1"_s)
{
    checkin = Menu1.add(u"チェックイン"_s, [this] { checkin_Click(); });
    Henko = Menu1.add(u"予約変更"_s, [this] { Henko_Click(); });
}

void F_Menu_Henko::popup()
{
    Menu1.popup(QCursor::pos());
}

void F_Menu_Henko::checkin_Click()
{
    // Mode 2 opens the reservation for check-in and mode 1 for a change, in each menu class.
    openReservation(2);
}

void F_Menu_Henko::Henko_Click()
{
    openReservation(1);
}

// ---- F_Menu_Henko1 ----------------------------------------------------------------------------

F_Menu_Henko1::F_Menu_Henko1(F_Main &main)
    : BookingMenu(main)
    , Menu1(u"Menu1"_s)
{
    checkin = Menu1.add(u"チェックイン"_s, [this] { checkin_Click(); });
    Henko = Menu1.add(u"予約変更"_s, [this] { Henko_Click(); });
    Ido = Menu1.addMenu(u"部屋移動"_s);
    Ido1 = Menu1.add(
        u"この日だけ移動"_s, [this] { Ido1_Click(); }, Ido);
    Ido2 = Menu1.add(
        u"この日以降を全泊移動"_s, [this] { Ido2_Click(); }, Ido);
}

void F_Menu_Henko1::popup()
{
    Menu1.popup(QCursor::pos());
}

void F_Menu_Henko1::checkin_Click()
{
    openReservation(2);
}

void F_Menu_Henko1::Henko_Click()
{
    openReservation(1);
}

void F_Menu_Henko1::Ido1_Click()
{
    auto &g = app::G;
    // The test and the marks in one step: two terminals cannot both start a move, nor one move
    // while another opens the reservation. A reservation without a header is held by its rows.
    if (Master::isTemporaryUkeban(txt::nullTrim(g.Select_Ukeban))) {
        ui::services().message(heldForMoveText);
        return;
    }
    if (otherFacilitys(g.Select_Ukeban))
        return;
    // The header mark is claimed only after the temporary-number and other-facility tests, so a
    // refused move leaves no mark behind.
    if (!Siyo::Siyo_Claim(g.Select_Ukeban)) {
        ui::services().message(heldForMoveText);
        return;
    }
    // Move mode records its source: the reservation, the clicked room and the chart date.
    g.Ido_Mode = 1;
    g.Ido_Ukeban = g.Select_Ukeban;
    g.Ido_Heya = g.Waku_Heya;
    g.Ido_Hiduke = g.Hyoji_Hiduke;
    Hyoji::Ido_Mode_Disp(m_main);
}

void F_Menu_Henko1::Ido2_Click()
{
    // The one-day board moves from the chart date, while the weekly menu moves from the clicked
    // column's date.
    bulkMove(app::G.Hyoji_Hiduke);
}

// ---- F_Menu_Henko2 ----------------------------------------------------------------------------

F_Menu_Henko2::F_Menu_Henko2(F_Main &main)
    : BookingMenu(main)
    , Menu2(u"Menu2"_s)
{
    checkin = Menu2.add(u"チェックイン"_s, [this] { checkin_Click(); });
    Henko = Menu2.add(u"予約変更"_s, [this] { Henko_Click(); });
    Ido2 = Menu2.add(u"この日以降を全泊移動"_s, [this] { Ido2_Click(); });
}

void F_Menu_Henko2::popup()
{
    Menu2.popup(QCursor::pos());
}

void F_Menu_Henko2::checkin_Click()
{
    openReservation(2);
}

void F_Menu_Henko2::Henko_Click()
{
    openReservation(1);
}

void F_Menu_Henko2::Ido2_Click()
{
    bulkMove(app::G.Waku_Hiduke);
}

// ---- F_Menu_Checkin ---------------------------------------------------------------------------

F_Menu_Checkin::F_Menu_Checkin(F_Main &main)
    : BookingMenu(main)
    , MENU(u"MENU"_s)
{
    checkin[0] = MENU.add(u"請求書作成"_s, [this] { checkin_Click(0); });
    checkin[1] = MENU.add(u"内容変更"_s, [this] { checkin_Click(1); });
}

void F_Menu_Checkin::popup()
{
    MENU.popup(QCursor::pos());
}

void F_Menu_Checkin::checkin_Click(int Index)
{
    // Item 1 opens the reservation for check-in, item 0 opens the invoice, and any other index
    // does nothing.
    if (Index == 1) {
        openReservation(2);
        return;
    }
    if (Index != 0)
        return;
    if (!ChartPopup::usable(app::G.Select_Ukeban)) {
        ui::services().message(heldText);
        return;
    }
    F_Main::OpenOptions o;
    o.redrawOnOk = true;
    m_main.Open_Window(win::F_Seikyusyo, o);
}
