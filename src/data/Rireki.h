#pragma once

// Operation history of receptions. A window collects its lines (time stamp and text) in a work
// table of this terminal while it is open and commits them to the stored history, with staff
// code, reception number and facility, only when it registers. The room editor keeps its own
// collection and hands it to the window's when it is confirmed.
//
// Every procedure runs on Db_Main. A line that cannot be written or deleted throws db::Error, so
// a registration that commits the history inside its transaction rolls back as a whole.

#include "app/Db.h"

#include <QString>

#include <vector>

namespace Rireki {

// Which collection: the open window's (QW_操作履歴) or the room editor's (QWW_操作履歴).
enum class Work { Window, Editor };

// Empties the collection; `local` is Db_Main or a db::WorkTransaction's connection to it.
void Rireki_Clear(Work work = Work::Window, db::Database &local = app::mainDb());

// Appends a line stamped with the clock's "yyyy/mm/dd hh:nn:ss"; the text is trimmed.
void Rireki_Add(const QString &text,
                Work work = Work::Window,
                db::Database &local = app::mainDb());

// Appends every line of the room editor's collection to the window's, stamps kept.
void Rireki_Editor_Save();

// Commits every line of the window's collection to the stored history of reception `ukeban`
// of the own facility with staff code `tanto` (both trimmed). The collection is kept.
void Rireki_Save(const QString &tanto, const QString &ukeban);

// One stored line as the history list shows it.
struct Rireki_Line
{
    QString 日時; // "yyyy/mm/dd hh:nn:ss"
    QString 担当名;
    QString 履歴;
};

// The stored history of reception `ukeban` of the own facility, in time order.
std::vector<Rireki_Line> Rireki_List(const QString &ukeban);

} // namespace Rireki
