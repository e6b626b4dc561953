#pragma once

// Module CopyRows: every row of one stored query appended to the base table of another, field
// for field, as the moves, backups and restores of stored rows make them.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace db {
class Recordset;
class RowAppender;
} // namespace db

namespace CopyRows {

// What becomes of a source row once the target has taken it.
enum class Source { Keep, Delete };

// Called for each row before it is added: `row` holds the source's values of the target's fields,
// in the order of RowAppender::fields(), and `n` is the row's place in the source (1, 2, 3 …).
// It may change the values; it returns whether the copy goes on after this row.
using Each = std::function<bool(std::vector<QVariant> &row, qint32 n)>;

// Appends every row of `source`, first to last, to `target`: each of the target's fields takes
// the source's value of the field of that name. With Source::Delete each source row is deleted
// just after it is added, so a failure leaves no row deleted that was not copied. Returns the
// rows added. Throws db::Error: a field the source lacks (before any row is added), a row the
// target refuses, a source row that cannot be deleted. The added rows are not read back: nothing
// may read the target's table while the copy runs.
qint32 copy(db::Recordset &source,
            db::RowAppender &target,
            const Each &each = {},
            Source after = Source::Keep);

// The fields `names` of `source`, found by name once: a field the source lacks throws db::Error
// here, before a row is written, never a Null in the copy. For copies that write a source row
// through a Recordset, with fields of their own beside the copied ones or as more than one row.
class Fields
{
public:
    Fields(const db::Recordset &source, QStringList names);

    // Sets each of the fields of `target`'s new or edited row to the source's current value.
    void setInto(db::Recordset &target) const;

    // The source's current values, in the order of the names.
    std::vector<QVariant> values() const;

    const QStringList &names() const { return m_names; }

private:
    const db::Recordset *m_source;
    QStringList m_names;
    std::vector<int> m_columns;
};

// `n` as a 16-bit identification code (識別コード); txt::Overflow above 32767.
qint16 code(qint32 n);

// The field names of a list of stored fields, as a RowAppender takes them.
template <class Names> QStringList fieldList(const Names &names)
{
    QStringList list;
    for (const QStringView n : names)
        list << n.toString();
    return list;
}

} // namespace CopyRows
