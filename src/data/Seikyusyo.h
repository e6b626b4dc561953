#pragma once

// The invoices of a reception as they are stored (the split list), in the live file or in the
// archive (kelvane_s.imp), each holding its own Q_請求書_LIST.

#include "data/Records.h"

#include <QString>

#include <vector>

namespace db {
class Database;
}

namespace Master {

// The invoices of reception (Jisisetu_Code, ukeban) on `d`, by split number; texts trimmed.
std::vector<Seikyusyo_Rec> Seikyusyo_List_Get(db::Database &d, const QString &ukeban);

// Deletes the invoices of reception (Jisisetu_Code, ukeban) on the live file, inside the
// caller's transaction. A row that cannot be deleted throws db::Error.
void Seikyusyo_List_Del(const QString &ukeban);

} // namespace Master
