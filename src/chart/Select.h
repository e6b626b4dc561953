#pragma once

// Box selection on the booking boards as pure functions over a snapshot of one board: what a
// mouse press does to the selection, which popup menu a selection calls for, whether the weekly
// board's selected days run on, and which room-nights a new booking takes from the selection.
// The main window builds the snapshot from its boxes and applies the results; nothing here
// touches a widget, a global or the database.

#include "app/Globals.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace Select {

// One box as the selection code sees it.
struct Box
{
    bool shown = false;
    bool selected = false;
    qint16 status = 0; // status drawn in the box: 0 vacant, 1 reserved, 2 checked in, 3 out
    QString ukeban;    // hidden reception number as drawn ("000123", "0102??" or empty)
    qint32 heya = 0;   // room code (on the weekly board: that of the box's row)
};

using Board = std::vector<Box>;

// The weekly board: box i is row i / 7 and day column i % 7.
constexpr int weeklyColumns = 7;
constexpr int weeklyRows = 12;

// Mouse buttons and shift states as the boards report them.
constexpr int leftButton = 1;
constexpr int rightButton = 2;
constexpr int noShift = 0;
constexpr int ctrlOnly = 2;

// ---- a press on a box ---------------------------------------------------------------------

enum class Action {
    None,    // the press does nothing
    Select,  // the box becomes the only selected one
    Toggle,  // the box's selection flips; the others stay
    Menu,    // the box is selected (alone when it was not yet), then the board's popup
    Move,    // move mode: the box is the target of the move
    EndMove, // move mode: the selection is cleared and move mode ends
};

struct Click
{
    Action action = Action::None;
    bool recordBox = false;     // the box's room and reception number become Waku_Heya/Ukeban
    std::vector<bool> selected; // the board's selection after the press
};

// One press on box `index` of a board whose boxes are selected as `selected`. `moveMode` only on
// the one-day boards while move mode is on. Buttons: 1 left, 2 right, anything else another
// button; shift: 0 none, 2 Ctrl alone, anything else another combination.
Click click(const std::vector<bool> &selected, int index, int button, int shift, bool moveMode);

// ---- the popup a selection calls for ------------------------------------------------------

enum class Menu {
    None,    // no popup, no sound
    Beep,    // refused: mixed selection or, on the weekly board, days that do not run on
    Shinki0, // new booking from a one-day board, 1 to 5 nights
    Shinki,  // new booking from the weekly board
    Henko,   // reserved booking in more than one box
    Henko1,  // reserved booking in one box of a one-day board
    Henko2,  // reserved booking in one box of the weekly board
    Checkin, // checked-in or checked-out booking
};

struct MenuChoice
{
    Menu menu = Menu::None;
    int count = 0;     // shown selected boxes scanned (up to the mixed one)
    QString ukeban;    // trimmed reception number of the first of them: Select_Ukeban
    qint16 status = 0; // status of the last box scanned
};

// Scans the shown selected boxes in index order. Without any there is no popup.
MenuChoice chooseMenu(const Board &board, bool weekly);

// True when the weekly board's day columns holding a shown selected box form one run of
// consecutive days. Rows are not compared.
bool consecutiveDays(const Board &weekly);

// ---- the room-nights of a new booking ------------------------------------------------------

using Entry = app::Globals::Shinki_Waku_Rec;

// Room-nights a new booking from a one-day board takes: shown selected boxes times nights.
int shinkiCount(const Board &board, int nights);

// The new booking's room-nights from a one-day board: night by night from `first`, within a
// night the shown selected boxes in index order. Nothing (nullopt) when they would not fit the
// hand-over's entries, so that a booking is never handed over cut short.
std::optional<std::vector<Entry>> collectOneDay(const Board &board, int nights, QDate first);

// The new booking's room-nights from the weekly board: day column by day column from `first`,
// within a column the shown selected boxes from the top row down.
std::vector<Entry> collectWeekly(const Board &weekly, QDate first);

} // namespace Select
