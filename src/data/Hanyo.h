#pragma once

// The room pick list of a reception: the rooms its nights use, kept in the work list QW_汎用
// that the sales-line dialog offers for a line's room notation.

#include "app/Db.h"

#include <QString>

namespace Master {

// Replaces the pick list with the rooms of reception `ukeban` (its nights under the facility
// index), whole or not at all, then sets Hanyo_Kensu to the rooms listed and Hanyo_Name to the
// first one's short name ("" when it has none). The rooms are read before the list is written,
// so that only the local file is locked for the write; inside a caller's transaction the write
// is part of it. The list is written through `local`: Db_Main or a db::WorkTransaction's
// connection to it. Throws db::Error; the globals are then as they were.
void Hanyo_Set(const QString &ukeban, db::Database &local = app::mainDb());

} // namespace Master
