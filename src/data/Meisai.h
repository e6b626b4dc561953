#pragma once

// Module Meisai: the detail work table and the identification codes by which the invoice window
// finds one billed row. Failures throw db::Error.

#include "app/Db.h"

#include <QString>
#include <QtGlobal>

namespace Meisai {

// Deletes every row of the detail work table.
void Meisai_Clear(db::Database &work = app::mainDb());

// Numbers 識別コード of the rows of reception `ukeban` and kind `kind` 1, 2, 3 … in the order the
// query returns them. Kind 0 covers every billed work row of the reception; the count starts
// again at 1 for each kind. The codes never collide on the way (the table keeps them unique).
void Meisai_Sikibetu_Set(const QString &ukeban, qint32 kind, db::Database &work = app::mainDb());

} // namespace Meisai
