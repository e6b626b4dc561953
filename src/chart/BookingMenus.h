#pragma once

// The popup menus of the booking boards. Each host owns its menu (a ui::PopupMenu: each item
// declared once with its click handler) and the handlers; the main window makes one when a right
// press calls for it and pops it up at the cursor. The chosen item runs once the menu has closed,
// so that a window it opens does not run inside the menu's own loop. Items open the reservation,
// invoice and room-chooser windows through F_Main::Open_Window (timer off while they are open, a
// redraw when they return Dlg_Kekka = -1); a window that is not part of the program yet is not
// opened.
//
// The handlers work on the globals the boards' presses set: Select_Ukeban (the selection's
// reception number), Select_Tab, Waku_Heya, Waku_Ukeban, Waku_Hiduke and the new-booking
// hand-over Shinki_*.

#include "chart/Select.h"
#include "platform/ui/PopupMenu.h"

#include <QPoint>
#include <QString>

#include <array>
#include <map>
#include <vector>

class F_Main;
class QAction;
class QMenu;

namespace ChartPopup {

// The room code a box keeps as text ("105"); 0 for text that holds no room code.
qint32 roomCode(const QString &rid);

// A snapshot of board `tab` (0-2 the one-day boards, 3 the weekly board) of the main window.
Select::Board board(const F_Main &w, int tab);

// Puts `entries` into the new-booking hand-over: Shinki_Kensu and Shinki_Waku(1..n). Entries
// past the hand-over's 99 are never written (callers refuse such a selection first).
void storeShinki(const std::vector<Select::Entry> &entries);

// True when this terminal may work on reservation `ukeban`: no other terminal holds it, and it
// is not the temporary number of a reservation still being entered on some terminal.
bool usable(const QString &ukeban);

// ---- the bulk move ----------------------------------------------------------------------------

// Nights of reservation `ukeban` in room `heya` from `first` on.
qint16 Ikkatu_Kensu(const QString &ukeban, qint32 heya, const QString &first);

enum class BulkMove {
    Moved,   // every night moved
    Nothing, // the reservation has no night there any more
    Taken,   // a night of the new room is taken: nothing moved
    Held,    // another terminal holds the reservation now: nothing moved
};

// Moves every night of reservation `ukeban` in room `fromHeya` from `first` on to room
// `toHeya`, in one write transaction: the marks and the new room's nights are tested again
// inside it, and either every night moves or none does. A database failure rolls back and is
// thrown.
BulkMove Ikkatu_Ido(const QString &ukeban, const QString &first, qint32 fromHeya, qint32 toHeya);

} // namespace ChartPopup

// New booking from a one-day board: "新規予約" with "１泊" to "５泊".
class F_Main_Menu_Shinki0
{
public:
    explicit F_Main_Menu_Shinki0(F_Main &main);

    ui::PopupMenu MENU;
    QMenu *SHINKI = nullptr;
    std::array<QAction *, 5> Haku{};

    // Shows the popup at the cursor; the board of Select_Tab is read as it stands now, so a
    // timed redraw while the menu is open cannot change what is booked.
    void popup();

    // Index + 1 nights: collects the selected boxes of the board of Select_Tab for each night
    // and opens the reservation window for a new booking. More room-nights than the hand-over
    // holds: a beep, and nothing opens.
    void Haku_Click(int Index);

private:
    const Select::Board &boardOf(int tab);

    F_Main &m_main;
    std::map<int, Select::Board> m_boards; // boards as they stood when the popup opened
};

// New booking from the weekly board: "新規予約" (the main window has filled the hand-over).
class F_Main_Menu_Shinki
{
public:
    explicit F_Main_Menu_Shinki(F_Main &main);

    ui::PopupMenu MENU0;
    QAction *Shinki_Yoyaku = nullptr;

    void popup();
    void Shinki_Yoyaku_Click();

private:
    F_Main &m_main;
};

// What the booking menus share: the in-use test before an item, the reservation window in a
// mode, and the bulk move through the room chooser.
class BookingMenu
{
public:
    explicit BookingMenu(F_Main &main)
        : m_main(main)
    {
    }

protected:
    // Opens the reservation window on Select_Ukeban in `mode` (1 change, 2 check-in) unless
    // another terminal holds the reservation.
    void openReservation(int mode);
    // Moves the nights from `first` on, in room Waku_Heya, to the room chosen in F_Ido_Select.
    void bulkMove(QString first);
    // True, after telling the desk why, when another facility's stay holds reception `ukeban`:
    // its nights share the room side with the own and no move may touch them.
    static bool otherFacilitys(const QString &ukeban);

    F_Main &m_main;
};

// A reservation in more than one box: "チェックイン", "予約変更".
class F_Menu_Henko : public BookingMenu
{
public:
    explicit F_Menu_Henko(F_Main &main);

    ui::PopupMenu Menu1;
    QAction *checkin = nullptr;
    QAction *Henko = nullptr;

    void popup();
    void checkin_Click();
    void Henko_Click();
};

// A reservation in one box of a one-day board: "チェックイン", "予約変更", "部屋移動" with
// "この日だけ移動" and "この日以降を全泊移動".
class F_Menu_Henko1 : public BookingMenu
{
public:
    explicit F_Menu_Henko1(F_Main &main);

    ui::PopupMenu Menu1;
    QAction *checkin = nullptr;
    QAction *Henko = nullptr;
    QMenu *Ido = nullptr;
    QAction *Ido1 = nullptr;
    QAction *Ido2 = nullptr;

    void popup();
    void checkin_Click();
    void Henko_Click();
    // Starts move mode for the night of the chart date, taking the reservation's header mark
    // in one step with the test; records the move's source in Ido_Ukeban, Ido_Heya, Ido_Hiduke.
    void Ido1_Click();
    // Bulk move from the chart date on.
    void Ido2_Click();
};

// A reservation in one box of the weekly board: "チェックイン", "予約変更",
// "この日以降を全泊移動".
class F_Menu_Henko2 : public BookingMenu
{
public:
    explicit F_Menu_Henko2(F_Main &main);

    ui::PopupMenu Menu2;
    QAction *checkin = nullptr;
    QAction *Henko = nullptr;
    QAction *Ido2 = nullptr;

    void popup();
    void checkin_Click();
    void Henko_Click();
    // Bulk move from the clicked column's date (Waku_Hiduke) on.
    void Ido2_Click();
};

// A checked-in or checked-out reservation: "請求書作成" (0), "内容変更" (1).
class F_Menu_Checkin : public BookingMenu
{
public:
    explicit F_Menu_Checkin(F_Main &main);

    ui::PopupMenu MENU;
    std::array<QAction *, 2> checkin{};

    void popup();
    void checkin_Click(int Index);
};
