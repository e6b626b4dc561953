#pragma once

// The stay period of the room-night rows this terminal holds while a reservation is entered or
// changed: first night, check-out day and nights, kept in app::G.Kikan_Cin, Kikan_Cout and
// Kikan_Haku.

#include <QtGlobal>

class QLabel;

namespace Master {

// The labels of the reservation window that show the first night ("yy/mm/dd") and the nights.
// Either may be missing; a missing label is simply not written.
struct Kikan_Labels
{
    QLabel *CinLbl = nullptr;
    QLabel *HakuLbl = nullptr;
};

// Works out the held stay period from Q_部屋予約・自分で使用中FULL. Kikan_Cin is the earliest
// held night ("2999/12/31" when none), Kikan_Cout the day after the latest ("1900/01/02" when
// none). Mode 1 stops there; any other mode also sets Kikan_Haku (days from first night to
// check-out, 0 when nothing is held) and writes the labels. Several rooms on one night count
// once; a gap between held nights counts into the span. Opening the query throws db::Error; a
// row whose night cannot be read is skipped, and so is a night kept aside by an open change
// (Yoyaku::Taihi_Ukeban).
void Kikan_Disp(qint16 mode, const Kikan_Labels &labels = {});

} // namespace Master
