/*
 * Each press, menu choice and room-night collection is worked out from the snapshot alone and
 * handed back as a value. Only boxes both shown and selected count anywhere. chooseMenu turns to
 * consecutiveDays for a new booking from the weekly board, and collectOneDay checks shinkiCount
 * against the hand-over limit before it builds anything.
 */
#include "chart/Select.h"

#include "platform/text/Text.h"

#include <array>

namespace Select {

namespace {

std::vector<bool> only(std::size_t size, std::size_t index)
{
    std::vector<bool> out(size, false);
    out[index] = true;
    return out;
}

bool counts(const Box &b)
{
    return b.shown && b.selected;
}

} // namespace

Click click(const std::vector<bool> &selected, int index, int button, int shift, bool moveMode)
{
    Click c;
    c.selected = selected;
    // An index off the board gives Action::None with the selection handed back unchanged.
    if (index < 0 || std::size_t(index) >= selected.size())
        return c;
    const auto i = std::size_t(index);
    const bool plain = shift == noShift;
    // In move mode only a plain left or right press acts; Ctrl or another button returns None with
    // the selection as it was.
    if (moveMode) {
        if (button == leftButton && plain) {
            c.action = Action::Move;
        } else if (button == rightButton && plain) {
            c.action = Action::EndMove;
            c.selected.assign(selected.size(), false);
        }
        return c;
    }
    if (button == leftButton && plain) {
        c.action = Action::Select;
        c.recordBox = true;
        c.selected = only(selected.size(), i);
    } else if (button == leftButton && shift == ctrlOnly) {
        c.action = Action::Toggle;
        // Only box i flips; every other box keeps its state.
        c.selected[i] = !selected[i];
    } else if (button == rightButton && plain) {
        c.action = Action::Menu;
        c.recordBox = true;
        // A right press on a selected box keeps the whole selection for the popup.
        if (!selected[i])
            c.selected = only(selected.size(), i);
    }
    return c;
}

bool consecutiveDays(const Board &weekly)
{
    std::array<bool, weeklyColumns> used{};
    // Box 9, for example, marks day column 9 % 7 = 2, whatever its row.
    for (std::size_t i = 0; i < weekly.size(); ++i)
        if (counts(weekly[i]))
            used[i % weeklyColumns] = true;
    int previous = -1;
    for (int d = 0; d < weeklyColumns; ++d) {
        if (!used[std::size_t(d)])
            continue;
        // With columns 1, 2 and 4 used, d = 4 meets previous = 2, so the days do not run on.
        if (previous >= 0 && d != previous + 1)
            return false;
        previous = d;
    }
    return true;
}

MenuChoice chooseMenu(const Board &board, bool weekly)
{
    MenuChoice c;
    bool mixed = false;
    for (const Box &b : board) {
        if (!counts(b))
            continue;
        // Reception numbers are compared trimmed, so surrounding spaces never make a selection
        // mixed.
        const QString ukeban = txt::nullTrim(b.ukeban);
        ++c.count;
        c.status = b.status;
        if (c.count == 1) {
            c.ukeban = ukeban;
        } else if (ukeban != c.ukeban) {
            mixed = true;
            // Stopping here leaves count and status as of the first box that differs.
            break;
        }
    }
    if (c.count == 0)
        return c;
    if (mixed) {
        c.menu = Menu::Beep;
        return c;
    }
    // An empty reception number marks vacant boxes and so a new booking; on the weekly board more
    // than one box must lie on consecutive days.
    if (txt::lenByte(c.ukeban) < 1) {
        if (!weekly)
            c.menu = Menu::Shinki0;
        else
            c.menu = c.count > 1 && !consecutiveDays(board) ? Menu::Beep : Menu::Shinki;
        return c;
    }
    switch (c.status) {
    case 1:
        if (c.count > 1)
            c.menu = Menu::Henko;
        else
            c.menu = weekly ? Menu::Henko2 : Menu::Henko1;
        break;
    case 2:
    case 3:
        c.menu = Menu::Checkin;
        break;
    // Vacant (0) and any unknown status give no popup.
    default:
        break;
    }
    return c;
}

int shinkiCount(const Board &board, int nights)
{
    int boxes = 0;
    for (const Box &b : board)
        if (counts(b))
            ++boxes;
    // Nights below 0 count as 0: 3 boxes for 2 nights give 6, and for -1 nights give 0.
    return boxes * std::max(nights, 0);
}

std::optional<std::vector<Entry>> collectOneDay(const Board &board, int nights, QDate first)
{
    // The limit is checked before anything is built, so an oversized selection yields nothing at
    // all; zero nights yield an empty list.
    if (!first.isValid() || shinkiCount(board, nights) > app::Globals::shinkiMax)
        return std::nullopt;
    std::vector<Entry> out;
    for (int d = 0; d < nights; ++d) {
        const QString day = txt::ymd(first.addDays(d));
        for (const Box &b : board)
            if (counts(b))
                out.push_back(Entry{b.ukeban, day, b.heya});
    }
    return out;
}

std::vector<Entry> collectWeekly(const Board &weekly, QDate first)
{
    std::vector<Entry> out;
    if (!first.isValid())
        return out;
    for (int d = 0; d < weeklyColumns; ++d) {
        const QString day = txt::ymd(first.addDays(d));
        for (int r = 0; r < weeklyRows; ++r) {
            const auto i = std::size_t(r * weeklyColumns + d);
            // The bound check lets a board shorter than 7 × 12 boxes skip its missing rows.
            if (i < weekly.size() && counts(weekly[i]))
                out.push_back(Entry{weekly[i].ukeban, day, weekly[i].heya});
        }
    }
    return out;
}

} // namespace Select
