#pragma once

// How every report of this folder is built. The window runs a fill in three steps, and the
// builder (NitijiBuild, NikkeiBuild, …) gives the plain functions of each:
// 1. Read: every source row the fill needs is read from the shared files in one SourceRead
//    (below), through the builder's read functions, each turning the current row of a source
//    into a plain value (or folding it into a plain sum as it is read). Nothing else happens
//    inside: no work-table write, no grid, no message, no repaint. The scope ends before step 2,
//    so another terminal's registration waits at most for the reading, never for the fill.
// 2. Build: plain functions of the rows read give the work rows, the grid lines (through a
//    GridSink) and the print rows; they read and write no database.
// 3. Store: the work rows of one local file are written in one db::WorkTransaction on its own
//    connection (replaceRows, storeRows), which never locks the shared file, and committed only
//    when the whole build succeeded; a failing step throws, so a failed build stores no row. A
//    fill may read its own work tables back inside that scope (stored queries that sort or join
//    them). Nothing may write through app::mainDb()/app::printDb() while a scope is open
//    (kelvane_p.imp's scope reserves kelvane.imp too): write the report header
//    (Master::Prt_Header_Set) before it.
// Reading a row: each line from fresh values; a null figure or count reads 0, a null text "",
// figures are read signed, totals are kept in 64 bits. A field the source lacks is an error of
// the program and its stored queries, never a zero or an empty text: it throws db::Error
// (MissingField) naming the field and the query (field(), text(), figure() below, and
// requiredField() of Recordset and RowReader for readers that find their columns first).

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace db {
class ReadTransaction;
}

namespace reports {

// The read step of a fill: a read scope (db::ReadTransaction) on each connection given (a null
// one is skipped), so that every source read inside comes from one state of the files. Keep it
// to the reading; end() lets go of the read locks before the build goes on, as the destructor
// does on a failure.
class SourceRead
{
public:
    explicit SourceRead(std::initializer_list<db::Database *> connections);
    ~SourceRead();
    SourceRead(const SourceRead &) = delete;
    SourceRead &operator=(const SourceRead &) = delete;

    void end();

private:
    std::vector<std::unique_ptr<db::ReadTransaction>> m_scopes;
};

// Every row of a stored query, each turned into a plain row by `read` (a function of the
// Recordset or the RowReader at its current row), in the query's order. A function of a
// RowReader reads each row as SQLite steps to it, without keeping every value of every row.
template <class Read>
auto readRows(db::Database &d, const QString &query, const db::Params &params, Read &&read)
{
    if constexpr (std::is_invocable_v<Read &, const db::RowReader &>) {
        db::RowReader rd(d, query, params);
        std::vector<std::decay_t<decltype(read(rd))>> out;
        while (rd.next())
            out.push_back(read(rd));
        return out;
    } else {
        db::Recordset rs(d, query, params);
        std::vector<decltype(read(rs))> out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            out.push_back(read(rs));
        return out;
    }
}

// The fields of one work row, in the order they are written.
using WorkRow = std::vector<std::pair<QString, QVariant>>;

// The number a stored figure stands for, read signed: whole and decimal numbers as they are,
// numeric text read with its sign ("-500"), null, empty or other text 0.
double figure(const QVariant &v);
// A field of the current row (null without a current row); a field the source lacks throws.
QVariant field(const db::Recordset &rs, QStringView name);
// The figure of a field of the current row.
double figure(const db::Recordset &rs, QStringView field);
// A figure as a whole number (halves to even), in 64 bits.
qint64 whole(double v);
// A field's text as shown (Null_Trim): null gives "". A field the source lacks throws.
QString text(const db::Recordset &rs, QStringView field);
// The same three over a RowReader's current row.
QVariant field(const db::RowReader &rd, QStringView name);
double figure(const db::RowReader &rd, QStringView field);
QString text(const db::RowReader &rd, QStringView field);
// The same two of a column found once (RowReader::requiredField), for readers of many rows.
double figureAt(const db::RowReader &rd, int column);
QString textAt(const db::RowReader &rd, int column);

// textAt of a column whose text mostly repeats from one row to the next (db::RepeatedText): a
// stored text is converted only when its bytes differ from the last row's.
class RepeatedText
{
public:
    explicit RepeatedText(int column)
        : m_stored(column)
    {
    }

    QString operator()(const db::RowReader &rd);

private:
    db::RepeatedText m_stored;
};

// "#,##0" of an amount.
QString yen(qint64 v);
// A code in at least `width` digits, zeros in front: what a format of `width` "0"s gives.
QString digits(qint64 v, int width);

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
