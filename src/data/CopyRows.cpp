/*
 * Copies rows from one stored query into another query's base table. Fields resolves each target
 * field name to a source column once; values() and setInto() then read the source's current row
 * through those positions. copy() walks the source from first to last, passes each row to the
 * optional callback, which may edit it or stop the copy, then appends it, and deletes the source
 * row right after when Source::Delete is given.
 */
#include "data/CopyRows.h"

#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/text/Text.h"

#include <limits>
#include <utility>

namespace CopyRows {

Fields::Fields(const db::Recordset &source, QStringList names)
    : m_source(&source)
    , m_names(std::move(names))
{
    // Every name is resolved here, so a field the source lacks fails before any row is copied or
    // written.
    for (const QString &f : m_names)
        m_columns.push_back(source.requiredField(f));
}

void Fields::setInto(db::Recordset &target) const
{
    // m_names and m_columns have the same length and order, so position k pairs a target name with
    // its source column.
    for (size_t k = 0; k < m_columns.size(); ++k)
        db::steps::set(target, m_names.at(qsizetype(k)), *m_source->valueAt(m_columns[k]));
}

std::vector<QVariant> Fields::values() const
{
    std::vector<QVariant> row;
    row.reserve(m_columns.size());
    for (const int c : m_columns)
        row.push_back(*m_source->valueAt(c));
    return row;
}

qint32 copy(db::Recordset &source, db::RowAppender &target, const Each &each, Source after)
{
    // Fields are found by name once for all rows.
    const Fields fields(source, target.fields());
    qint32 n = 0;
    for (source.MoveFirst(); !source.Eof(); source.MoveNext()) {
        std::vector<QVariant> row = fields.values();
        // Without a callback every row is copied; with one, the row's 1-based place is n + 1.
        const bool more = !each || each(row, n + 1);
        target.add(row);
        ++n;
        // Only the row just added: its rowid and key as read.
        if (after == Source::Delete && !source.Delete())
            db::steps::fail(source);
        // The stop check comes after the add and the optional delete, so a callback returning
        // false on row 3 still copies that row and gives n = 3.
        if (!more)
            break;
    }
    return n;
}

qint16 code(qint32 n)
{
    // Only the upper bound is checked: 32767 passes, 32768 throws.
    if (n > std::numeric_limits<qint16>::max())
        throw txt::Overflow();
    return qint16(n);
}

} // namespace CopyRows
