#pragma once

// Drawing of the main window's tabs: the three one-day boards, the weekly board and the memo
// list (the month vacancy chart draws itself, chart/Kusitu.h). Each draw reloads what it shows:
// the booking boards the chart cache for their period and the rooms of their current page (so a
// draw costs what the page shows, whatever the size of the inn, and shows what other terminals
// have stored by then), the memo list its rows. A draw only writes the controls and box state of
// the tab it draws. Errors reach the caller.

#include <QString>

class F_Main;

namespace Hyoji {

// Redraws the tab the tab strip shows: 0-2 the one-day boards, 3 the weekly board, 4 the month
// vacancy chart, 5 the memo list. Without a readable chart date (before the window's load has
// set one) nothing is drawn.
void Hyoji_Main(F_Main &w);

// Redraws the main window of this run when there is one (popup menus and other windows that
// change bookings call this); nothing otherwise.
void Hyoji_Main();

// One-day boards of 20, 36 and 72 boxes (tabs 0, 1, 2) for the chart date.
void Waku1_Disp(F_Main &w);
void Waku2_Disp(F_Main &w);
void Waku3_Disp(F_Main &w);

// The weekly board (tab 3): 12 rooms by the chart date and the six days after it.
void Waku4_Disp(F_Main &w);

// The second half of a booking board's draw (tabs 0-3): its boxes filled from the chart cache as
// it stands, without a read. The draws above first load the page's rooms for their period.
void Waku_Fill(F_Main &w, int tab);

// The memo list of the chart date: at most eight memo boxes, "MEMO" shown when there is one.
// Disables both page buttons (the memo tab has no pages) whatever tab is showing.
void Memo_Disp(F_Main &w);

// Move mode's marks on the window: with Ido_Mode 1 the prompt Lbl_Move is shown and the date
// buttons are hidden; otherwise the other way round.
void Ido_Mode_Disp(F_Main &w);

// Ends move mode when it is on: Ido_Mode 0, the window's marks back, and the header mark of
// Select_Ukeban released. Does nothing otherwise.
void Ido_Mode_End(F_Main &w);

// The hidden reception number a box keeps for a booking's stored reception number: six digits
// ("123" gives "000123"), empty for a vacant box ("", "0"), and the temporary number itself
// ("0102??") for a booking still being entered, so that it never passes for a registered one.
QString Waku_Ukeban(const QString &受付番号);

} // namespace Hyoji
