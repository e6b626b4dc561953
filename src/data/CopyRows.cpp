#include "data/CopyRows.h"

#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/text/Text.h"

#include <limits>

namespace CopyRows {

qint32 copy(db::Recordset &source, db::RowAppender &target, const Each &each, Source after)
{
    // Fields are found by name once for all rows.
    std::vector<int> columns;
    for (const QString &f : target.fields())
        columns.push_back(source.requiredField(f));
    std::vector<QVariant> row(columns.size());
    qint32 n = 0;
    for (source.MoveFirst(); !source.Eof(); source.MoveNext()) {
        for (size_t k = 0; k < columns.size(); ++k)
            row[k] = *source.valueAt(columns[k]);
        const bool more = !each || each(row, n + 1);
        target.add(row);
        ++n;
        // Only the row just added: its rowid and key as read.
        if (after == Source::Delete && !source.Delete())
            db::steps::fail(source);
        if (!more)
            break;
    }
    return n;
}

qint16 code(qint32 n)
{
    if (n > std::numeric_limits<qint16>::max())
        throw txt::Overflow();
    return qint16(n);
}

} // namespace CopyRows
