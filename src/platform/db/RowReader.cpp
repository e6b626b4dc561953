/*
 * Reads a stored query's rows forward, one at a time, over a statement leased from the
 * connection's cache, and gives typed access to the current row's columns. The constructor opens
 * the statement, and that opening already yields the first row's result code. next() must be
 * called before any value is read. Every accessor checks onRow first and gives a null, zero or
 * empty value when there is no current row. RepeatedText sits on top of a reader to decode a
 * repeating text column only once.
 */
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetInternal.h"

#include <sqlite3.h>

namespace db {

// --- reading forward -----------------------------------------------------------------------

RowReader::RowReader(Database &db, const QString &queryName, const Params &params)
    : m_db(&db)
    , m_query(queryName)
{
    const StoredQuery &q = db.query(queryName);
    // next() takes this code as the first row's result without stepping again.
    m_rc = detail::openStatement(db, q, params, m_stmt);
    // Any shape kept with the statement will do: only the column names are read here.
    m_shape = m_stmt.shape();
    if (!m_shape) {
        auto shape = detail::readShape(db, m_stmt.get(), {}, queryName);
        m_stmt.keepShape(shape);
        m_shape = std::move(shape);
    }
}

bool RowReader::next()
{
    // Steps only from the second call on, and only while on a row: after DONE or a failure the
    // statement is not stepped again, so a repeated call keeps returning false.
    if (m_begun && m_rc == SQLITE_ROW)
        m_rc = sqlite3_step(m_stmt.get());
    m_begun = true;
    if (m_rc == SQLITE_ROW)
        return true;
    if (m_rc != SQLITE_DONE)
        throw detail::stepError(*m_db, m_query);
    m_stmt = CachedStatement(); // back to the cache: no lock outlives the last row
    return false;
}

int RowReader::fieldIndex(QStringView field) const
{
    return detail::matchColumn(*m_shape, field);
}

int RowReader::requiredField(QStringView field) const
{
    const int c = fieldIndex(field);
    if (c < 0)
        throw detail::missingField(field, m_query);
    return c;
}

bool RowReader::onRow(int column) const
{
    // False before the first next(), after the last row, and for a column outside the shape. In
    // those cases each accessor below falls back to its null value.
    return m_begun && m_rc == SQLITE_ROW && column >= 0 && column < int(m_shape->columns.size());
}

QVariant RowReader::valueAt(int column) const
{
    return onRow(column) ? detail::columnValue(m_stmt.get(), column) : QVariant();
}

bool RowReader::isNullAt(int column) const
{
    // Off a row this counts as null, matching valueAt's empty QVariant.
    return !onRow(column) || sqlite3_column_type(m_stmt.get(), column) == SQLITE_NULL;
}

bool RowReader::isNumberAt(int column) const
{
    if (!onRow(column))
        return false;
    const int type = sqlite3_column_type(m_stmt.get(), column);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

RowReader::Type RowReader::typeAt(int column) const
{
    if (!onRow(column))
        return Type::Null;
    switch (sqlite3_column_type(m_stmt.get(), column)) {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Real;
    case SQLITE_TEXT:
        return Type::Text;
    case SQLITE_BLOB:
        return Type::Blob;
    default:
        return Type::Null;
    }
}

qint64 RowReader::integerAt(int column) const
{
    return onRow(column) ? qint64(sqlite3_column_int64(m_stmt.get(), column)) : 0;
}

double RowReader::realAt(int column) const
{
    return onRow(column) ? sqlite3_column_double(m_stmt.get(), column) : 0.0;
}

QString RowReader::textAt(int column) const
{
    return onRow(column) ? detail::columnText(m_stmt.get(), column) : QString();
}

QByteArrayView RowReader::utf8At(int column) const
{
    if (!onRow(column))
        return {};
    // The bytes stay valid only until the statement steps again; RepeatedText copies them for that
    // reason.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt.get(), column));
    return p ? QByteArrayView(p, sqlite3_column_bytes(m_stmt.get(), column)) : QByteArrayView();
}

QString RepeatedText::operator()(const RowReader &rd)
{
    // The type is asked first: reading a number's bytes would convert it.
    if (const auto t = rd.typeAt(m_column); t != RowReader::Type::Text && t != RowReader::Type::Blob)
        return rd.textAt(m_column);
    const QByteArrayView bytes = rd.utf8At(m_column);
    // m_kept tells a first call apart from a kept empty text. Equal bytes on the next row return
    // the same QString without decoding it again.
    if (!m_kept || bytes != QByteArrayView(m_bytes)) {
        m_text = QString::fromUtf8(bytes);
        m_bytes = bytes.toByteArray();
        m_kept = true;
    }
    return m_text;
}

} // namespace db
