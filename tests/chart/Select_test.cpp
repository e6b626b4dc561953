/*
 * Tests the selection logic of the chart, which works on plain box data without any widget. click
 * turns a button and modifier press on one box into an action and a new selection. chooseMenu
 * picks the popup for the selected shown boxes. consecutiveDays checks that weekly selections form
 * one unbroken run of days. collectOneDay and collectWeekly turn a selection into dated room
 * entries, and shinkiCount gives the room-night count. The helpers build boards with predictable
 * room numbers, so the expected entries can be read straight off the indices.
 */
#include "chart/Select.h"

#include <QDate>

#include <gtest/gtest.h>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

using Select::Action;
using Select::Board;
using Select::Box;
using Select::Menu;

// Builds a selection flag vector with the listed indices on; every index must be below size.
std::vector<bool> sel(std::initializer_list<int> on, std::size_t size = 5)
{
    std::vector<bool> out(size, false);
    for (int i : on)
        out[std::size_t(i)] = true;
    return out;
}

// A board of `size` shown vacant boxes, room 100 + index.
Board vacantBoard(std::size_t size)
{
    // Box i shows room 100 + i, so an entry for box 3 reads room 103.
    Board b(size);
    for (std::size_t i = 0; i < size; ++i) {
        b[i].shown = true;
        b[i].heya = qint32(100 + i);
    }
    return b;
}

// A reserved box, selected and shown unless told otherwise.
Box booked(const QString &uke, qint16 status, bool selected = true, bool shown = true)
{
    Box b;
    b.shown = shown;
    b.selected = selected;
    b.status = status;
    b.ukeban = uke;
    return b;
}

// A vacant box keeps the default room and an empty reservation number.
Box vacant(bool selected = true, bool shown = true)
{
    Box b;
    b.shown = shown;
    b.selected = selected;
    return b;
}

// The weekly board with boxes selected at (row, column).
Board weekly(std::initializer_list<std::pair<int, int>> cells)
{
    // Box (row, column) sits at row * weeklyColumns + column, and each row is one room, 200 + row;
    // for example, row 5 is room 205.
    Board b(std::size_t(Select::weeklyRows * Select::weeklyColumns));
    for (std::size_t i = 0; i < b.size(); ++i) {
        b[i].shown = true;
        b[i].heya = qint32(200 + i / Select::weeklyColumns);
    }
    for (auto [r, c] : cells)
        b[std::size_t(r * Select::weeklyColumns + c)].selected = true;
    return b;
}

// Button and shift codes follow the case names: button 1 is left, 2 right and 4 middle; shift 1 is
// Shift, 2 Ctrl and 4 Alt. Any other combination does nothing.
TEST(SelectClick, PressesOutsideMoveMode)
{
    const struct
    {
        const char *name;
        std::vector<bool> before;
        int index;
        int button;
        int shift;
        Action action;
        bool recordBox;
        std::vector<bool> after;
    } cases[] = {
        {"LeftSelectsAlone", sel({0, 3}), 1, 1, 0, Action::Select, true, sel({1})},
        {"LeftOnSelectedKeepsOnlyIt", sel({1, 3}), 3, 1, 0, Action::Select, true, sel({3})},
        {"CtrlAddsBox", sel({0}), 2, 1, 2, Action::Toggle, false, sel({0, 2})},
        {"CtrlRemovesBox", sel({0, 2}), 2, 1, 2, Action::Toggle, false, sel({0})},
        {"RightOnUnselectedSelectsAlone", sel({0, 2}), 4, 2, 0, Action::Menu, true, sel({4})},
        {"RightOnSelectedKeepsAll", sel({0, 2}), 2, 2, 0, Action::Menu, true, sel({0, 2})},
        {"ShiftLeftNothing", sel({0}), 2, 1, 1, Action::None, false, sel({0})},
        {"CtrlShiftLeftNothing", sel({0}), 2, 1, 3, Action::None, false, sel({0})},
        {"AltLeftNothing", sel({0}), 2, 1, 4, Action::None, false, sel({0})},
        {"CtrlRightNothing", sel({0}), 2, 2, 2, Action::None, false, sel({0})},
        {"MiddleNothing", sel({0}), 2, 4, 0, Action::None, false, sel({0})},
        {"IndexOutsideBoard", sel({0}), 5, 1, 0, Action::None, false, sel({0})},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = Select::click(c.before, c.index, c.button, c.shift, false);
        EXPECT_EQ(r.action, c.action);
        EXPECT_EQ(r.recordBox, c.recordBox);
        EXPECT_EQ(r.selected, c.after);
    }
}

TEST(SelectClick, PressesInMoveMode)
{
    const struct
    {
        const char *name;
        int button;
        int shift;
        Action action;
        std::vector<bool> after;
    } cases[] = {
        {"LeftPicksTarget", 1, 0, Action::Move, sel({1, 3})},
        {"RightCancelsAndClears", 2, 0, Action::EndMove, sel({})},
        {"CtrlLeftNothing", 1, 2, Action::None, sel({1, 3})},
        {"ShiftLeftNothing", 1, 1, Action::None, sel({1, 3})},
        {"ShiftRightNothing", 2, 1, Action::None, sel({1, 3})},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case presses box 2 with boxes 1 and 3 selected. A left press picks the target and
        // keeps the selection, a right press ends the move and clears everything, and any modifier
        // does nothing.
        const auto r = Select::click(sel({1, 3}), 2, c.button, c.shift, true);
        EXPECT_EQ(r.action, c.action);
        EXPECT_FALSE(r.recordBox); // the move's source stays as the popup recorded it
        EXPECT_EQ(r.selected, c.after);
    }
}

TEST(SelectChooseMenu, PopupBySelection)
{
    const struct
    {
        const char *name;
        Board board;
        bool weekly;
        Menu menu;
        int count;
        QString ukeban;
    } cases[] = {
        {"VacantOneDay", {vacant(), vacant(false), vacant()}, false, Menu::Shinki0, 2, u""_s},
        {"OneReservedOneDay",
         {vacant(false), booked(u"000123"_s, 1)},
         false,
         Menu::Henko1,
         1,
         u"000123"_s},
        {"OneReservedWeekly", {booked(u"000123"_s, 1)}, true, Menu::Henko2, 1, u"000123"_s},
        {"TwoBoxesOfOneReservation",
         {booked(u"000123"_s, 1), booked(u"000123"_s, 1)},
         false,
         Menu::Henko,
         2,
         u"000123"_s},
        {"TwoBoxesWeekly",
         {booked(u"000123"_s, 1), booked(u"000123"_s, 1)},
         true,
         Menu::Henko,
         2,
         u"000123"_s},
        {"CheckedIn", {booked(u"000123"_s, 2)}, false, Menu::Checkin, 1, u"000123"_s},
        {"CheckedOutLikeCheckedIn", {booked(u"000123"_s, 3)}, true, Menu::Checkin, 1, u"000123"_s},
        // The status of the last box scanned decides.
        {"LastStatusWins",
         {booked(u"000123"_s, 2), booked(u"000123"_s, 1)},
         false,
         Menu::Henko,
         2,
         u"000123"_s},
        {"UnknownStatusNoPopup", {booked(u"000123"_s, 5)}, false, Menu::None, 1, u"000123"_s},
        // The first box's number is kept, the scan stops at the first different one.
        {"TwoReservationsBeep",
         {booked(u"000123"_s, 1), booked(u"000456"_s, 1), booked(u"000789"_s, 1)},
         false,
         Menu::Beep,
         2,
         u"000123"_s},
        {"ReservationAndVacantBeep",
         {booked(u"000123"_s, 1), vacant()},
         false,
         Menu::Beep,
         2,
         u"000123"_s},
        {"VacantThenReservationBeep",
         {vacant(), booked(u"000123"_s, 1)},
         false,
         Menu::Beep,
         2,
         u""_s},
        {"HiddenSelectedBoxIgnored",
         {booked(u"000456"_s, 1, true, false), booked(u"000123"_s, 1)},
         false,
         Menu::Henko1,
         1,
         u"000123"_s},
        {"NumberIsTrimmed", {booked(u" 000123 "_s, 1)}, false, Menu::Henko1, 1, u"000123"_s},
        {"NothingSelected",
         {vacant(false), booked(u"000123"_s, 1, false)},
         false,
         Menu::None,
         0,
         u""_s},
        {"TemporaryNumberIsABooking",
         {booked(u"0102??"_s, 1)},
         false,
         Menu::Henko1,
         1,
         u"0102??"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = Select::chooseMenu(c.board, c.weekly);
        EXPECT_EQ(r.menu, c.menu);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.ukeban, c.ukeban);
    }
}

// On the weekly board, vacant boxes give Shinki only when their columns form one unbroken run of
// days, whatever the rooms; for example, room 200 on day 1 and room 205 on day 2 still run on.
TEST(SelectChooseMenu, WeeklyVacantDaysMustRunOn)
{
    const struct
    {
        const char *name;
        Board board;
        Menu menu;
    } cases[] = {
        {"OneBox", weekly({{0, 4}}), Menu::Shinki},
        {"Days1To3", weekly({{0, 1}, {0, 2}, {0, 3}}), Menu::Shinki},
        {"Days1And3", weekly({{0, 1}, {0, 3}}), Menu::Beep},
        {"RoomAThenRoomB", weekly({{0, 1}, {5, 2}}), Menu::Shinki},
        {"TwoRoomsOneDay", weekly({{0, 6}, {11, 6}}), Menu::Shinki},
        {"WholeWeek",
         weekly({{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}}),
         Menu::Shinki},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Select::chooseMenu(c.board, true).menu, c.menu);
        // In every case consecutiveDays agrees exactly with whether the popup is Shinki.
        EXPECT_EQ(Select::consecutiveDays(c.board), c.menu == Menu::Shinki);
    }
}

TEST(SelectConsecutiveDays, OnlyShownBoxesCount)
{
    // A box left selected on a row the page no longer shows must not bridge a gap the boxes on
    // show leave: the booking would be handed over with a hole in it.
    Board b = weekly({{0, 1}, {0, 3}});
    // This hidden box at row 11, column 2 would fill the day-2 gap if it were counted.
    b[std::size_t(11 * Select::weeklyColumns + 2)].selected = true;
    b[std::size_t(11 * Select::weeklyColumns + 2)].shown = false;
    EXPECT_FALSE(Select::consecutiveDays(b));
    EXPECT_EQ(Select::chooseMenu(b, true).menu, Menu::Beep);
}

// Formats each entry as "date room number"; an empty number leaves a trailing space, as in
// "2030/12/30 103 ".
QStringList entries(const std::vector<Select::Entry> &e)
{
    QStringList out;
    for (const auto &x : e)
        out << u"%1 %2 %3"_s.arg(x.Hiduke).arg(x.Heya).arg(x.Ukeban);
    return out;
}

TEST(SelectCollect, OneDayRunsNightByNightThenBoxByBox)
{
    Board b = vacantBoard(36);
    b[3].selected = true;
    b[7].selected = true;
    b[9].selected = true; // not on show: never counts, whatever its flag
    b[9].shown = false;
    // Three nights from 2030/12/30 for boxes 3 and 7 give 2 × 3 = 6 entries. They are ordered
    // night by night, then box by box, and the dates roll across the year end.
    const auto e = Select::collectOneDay(b, 3, QDate(2030, 12, 30));
    ASSERT_TRUE(e);
    EXPECT_EQ(entries(*e),
              (QStringList{u"2030/12/30 103 "_s,
                           u"2030/12/30 107 "_s,
                           u"2030/12/31 103 "_s,
                           u"2030/12/31 107 "_s,
                           u"2031/01/01 103 "_s,
                           u"2031/01/01 107 "_s}));
}

// Each night advances the date by one calendar day, so the year end and 2024's leap day come out
// right.
TEST(SelectCollect, OneDayAcrossYearEndAndLeapDay)
{
    const struct
    {
        const char *name;
        QDate first;
        int nights;
        QStringList days;
    } cases[] = {
        {"YearEnd", QDate(2024, 12, 31), 2, {u"2024/12/31"_s, u"2025/01/01"_s}},
        {"LeapDay", QDate(2024, 2, 28), 3, {u"2024/02/28"_s, u"2024/02/29"_s, u"2024/03/01"_s}},
        {"OneNight", QDate(2026, 4, 1), 1, {u"2026/04/01"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Board b = vacantBoard(20);
        b[0].selected = true;
        const auto e = Select::collectOneDay(b, c.nights, c.first);
        ASSERT_TRUE(e);
        QStringList days;
        for (const auto &x : *e)
            days << x.Hiduke;
        EXPECT_EQ(days, c.days);
    }
}

// shinkiCount is boxes × nights. The cases put the limit of collectOneDay between 99 room-nights
// (33 × 3, accepted) and 100 (20 × 5, refused), and a refusal returns no value.
TEST(SelectCollect, OneDayRefusesMoreThanTheHandOverHolds)
{
    const struct
    {
        const char *name;
        int boxes;
        int nights;
        bool fits;
    } cases[] = {
        {"TwentyForFive", 20, 5, false}, // 100 room-nights
        {"TwentyForFour", 20, 4, true},  // 80
        {"ThirtyThreeForThree", 33, 3, true},
        {"ThirtyFourForThree", 34, 3, false},
        {"SeventyTwoForTwo", 72, 2, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Board b = vacantBoard(72);
        for (int i = 0; i < c.boxes; ++i)
            b[std::size_t(i)].selected = true;
        EXPECT_EQ(Select::shinkiCount(b, c.nights), c.boxes * c.nights);
        const auto e = Select::collectOneDay(b, c.nights, QDate(2030, 12, 30));
        ASSERT_EQ(e.has_value(), c.fits);
        if (e) {
            EXPECT_EQ(int(e->size()), c.boxes * c.nights);
        }
    }
}

TEST(SelectCollect, WeeklyRunsColumnByColumnTopRowFirst)
{
    // The entries run by column, then by row from the top, and each column is one day from
    // 2030/12/29. Column 2 holds row 2 and gives 2030/12/31 room 202. Column 3 holds rows 0, 2 and
    // 5 and gives 2031/01/01 for rooms 200, 202 and 205. The hidden box at row 4, column 2 is
    // skipped.
    Board b = weekly({{5, 3}, {2, 2}, {0, 3}, {2, 3}});
    b[std::size_t(5 * Select::weeklyColumns + 3)].ukeban = u"000000"_s; // kept untrimmed as is
    b[std::size_t(4 * Select::weeklyColumns + 2)].selected = true;
    b[std::size_t(4 * Select::weeklyColumns + 2)].shown = false;
    EXPECT_EQ(entries(Select::collectWeekly(b, QDate(2030, 12, 29))),
              (QStringList{u"2030/12/31 202 "_s,
                           u"2031/01/01 200 "_s,
                           u"2031/01/01 202 "_s,
                           u"2031/01/01 205 000000"_s}));
}

} // namespace
