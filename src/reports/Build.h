#pragma once

// What every report build shares besides its grid (GridSink.h):
// - Reading: sources are read through app::mainDb()/app::printDb() (a db::Recordset reads its
//   rows when it is opened) into plain rows, each line from fresh values: a null figure or
//   count reads 0, figures are read signed, totals are kept in 64 bits.
// - Writing: the work rows of one local file are written in one db::WorkTransaction on its own
//   connection, and committed only when the whole build succeeded; a failing step throws, so a
//   failed build stores no row. Nothing may write through app::mainDb()/app::printDb() while a
//   scope is open (kelvane_p.imp's scope reserves kelvane.imp too): write the report header
//   (Master::Prt_Header_Set) before it.

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace reports {

// Every row of a stored query, each turned into a plain row by `read` (a function of the
// Recordset at its current row), in the query's order.
template <class Read>
auto readRows(db::Database &d, const QString &query, const db::Params &params, Read &&read)
{
    db::Recordset rs(d, query, params);
    std::vector<decltype(read(rs))> out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        out.push_back(read(rs));
    return out;
}

// The fields of one work row, in the order they are written.
using WorkRow = std::vector<std::pair<QString, QVariant>>;

// The number a stored figure stands for, read signed: whole and decimal numbers as they are,
// numeric text read with its sign ("-500"), null, empty or other text 0.
double figure(const QVariant &v);
// A field of the current row (null without a current row). A field the source lacks is an error
// of the program and its stored queries, never a zero total: it throws db::Error (MissingField)
// naming the field and the query, as Recordset::requiredField and RowReader::requiredField do
// for the builders that find their columns first.
QVariant field(const db::Recordset &rs, QStringView name);
// The figure of a field of the current row.
double figure(const db::Recordset &rs, QStringView field);
// A figure as a whole number (halves to even), in 64 bits.
qint64 whole(double v);
// A field's text as shown (Null_Trim): null gives "". A field the source lacks throws.
QString text(const db::Recordset &rs, QStringView field);

// "#,##0" of an amount.
QString yen(qint64 v);

// The headings of the six amount columns every sales list shows, in their order: the amount,
// its base, tax and service charge inside, tax and service charge outside.
const QStringList &amountHeadings();

// Empties the work table of `query` on the scope's connection `work` and adds `rows`, in order.
// A row that cannot be deleted, added or written throws db::Error.
void replaceRows(db::Database &work, const QString &query, const std::vector<WorkRow> &rows);

// Writes `rows` to `file`'s work table of `query` in one db::WorkTransaction, committed when
// every row was written.
void storeRows(db::Database &file, const QString &query, const std::vector<WorkRow> &rows);

} // namespace reports
