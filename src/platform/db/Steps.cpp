/*
 * Wraps Recordset write steps so that each false result throws db::Error, built from the
 * recordset's last error code, its text and the query name.
 */
#include "platform/db/Steps.h"

#include "platform/db/Error.h"

namespace db::steps {

void fail(const Recordset &rs)
{
    throw Error(rs.lastErrorCode(), rs.lastError(), rs.queryName());
}

void edit(Recordset &rs)
{
    if (!rs.Edit())
        fail(rs);
}

void set(Recordset &rs, QStringView field, const QVariant &v)
{
    if (!rs.Set(field, v))
        fail(rs);
}

void update(Recordset &rs)
{
    if (!rs.Update())
        fail(rs);
}

void addNew(Recordset &rs)
{
    if (!rs.AddNew())
        fail(rs);
}

void deleteAll(Recordset &rs)
{
    // Deletes from the first row until Eof and stops at the first failing Delete.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (!rs.Delete())
            fail(rs);
}

} // namespace db::steps
