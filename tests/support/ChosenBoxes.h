#pragma once

// The chart boxes a clerk chooses before a new booking opens: what the chart hands the
// reservation window in app::G (Shinki_Waku, Shinki_Kensu, Shinki_Haku).

#include "app/Globals.h"
#include "platform/text/Text.h"

#include <QDate>
#include <QString>

#include <initializer_list>
#include <utility>

namespace chosen {

// Each (room, "yyyy/mm/dd") box in order, for a stay of `nights` nights.
inline void boxes(std::initializer_list<std::pair<int, QString>> chosenBoxes, int nights)
{
    auto &g = app::G;
    g.Shinki_Kensu = 0;
    for (const auto &[room, date] : chosenBoxes) {
        auto &e = g.Shinki_Waku[std::size_t(++g.Shinki_Kensu)];
        e.Heya = room;
        e.Hiduke = date;
    }
    g.Shinki_Haku = qint16(nights);
    g.Shinki_Haku_Skip = 0;
}

// Each room on each of `nights` nights from `first`.
inline void rooms(std::initializer_list<int> chosenRooms, int nights, QDate first = QDate(2030, 12, 30))
{
    auto &g = app::G;
    g.Shinki_Kensu = 0;
    for (const int room : chosenRooms)
        for (int k = 0; k < nights; ++k) {
            auto &e = g.Shinki_Waku[std::size_t(++g.Shinki_Kensu)];
            e.Heya = room;
            e.Hiduke = txt::ymd(first.addDays(k));
        }
    g.Shinki_Haku = qint16(nights);
    g.Shinki_Haku_Skip = 0;
}

} // namespace chosen
