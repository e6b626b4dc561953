#pragma once

// Steps of a write that must not be skipped: each throws db::Error with the step's failure
// (query name, SQLite's code and text) where the Recordset itself reports `false`. For data
// procedures whose caller rolls the whole write back when one row fails.

#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

namespace db::steps {

[[noreturn]] void fail(const Recordset &rs);

void edit(Recordset &rs);
void set(Recordset &rs, QStringView field, const QVariant &v);
void update(Recordset &rs);
void addNew(Recordset &rs);

// Deletes every row the result holds.
void deleteAll(Recordset &rs);

} // namespace db::steps
