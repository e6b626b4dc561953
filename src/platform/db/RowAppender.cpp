#include "platform/db/Recordset.h"
#include "platform/db/RecordsetInternal.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace db {

// --- adding many rows ----------------------------------------------------------------------

RowAppender::RowAppender(Database &db, const QString &queryName, const QStringList &fields)
    : m_db(&db)
    , m_query(queryName)
    , m_fields(fields)
{
    const StoredQuery &q = db.query(queryName);
    if (q.baseTable.isEmpty())
        throw Error(SQLITE_PERM, u"the query is not updatable"_s, queryName);
    {
        // The result's shape, as a Recordset open finds it (kept with the query's statement).
        CachedStatement stmt;
        detail::openStatement(db, q, {}, stmt);
        m_shape = stmt.shape();
        if (!m_shape || m_shape->baseTable != q.baseTable) {
            auto shape = detail::readShape(db, stmt.get(), q.baseTable, queryName);
            stmt.keepShape(shape);
            m_shape = std::move(shape);
        }
    }
    m_table = detail::quoted(m_shape->baseSchema) + u'.' + detail::quoted(m_shape->baseTable);

    // Each field's place among the INSERT's parameters; a field named twice takes its last value,
    // as a second Set of a field does.
    QString cols, marks;
    std::vector<int> written;
    for (const QString &f : fields) {
        const int i = detail::matchColumn(*m_shape, f);
        if (i < 0)
            throw detail::missingField(f, queryName);
        if (!detail::writable(*m_shape, i))
            throw Error(SQLITE_PERM, u"field cannot be updated: "_s + f, queryName);
        const auto at = std::find(written.begin(), written.end(), i);
        m_columns.push_back(i);
        m_slots.push_back(int(at - written.begin()) + 1);
        if (at != written.end())
            continue;
        if (!written.empty()) {
            cols += u", "_s;
            marks += u", "_s;
        }
        written.push_back(i);
        m_written << f;
        cols += detail::quoted(m_shape->columns[size_t(i)].originColumn);
        marks += u'?' + QString::number(written.size());
    }
    m_insertInto = u"INSERT INTO "_s + m_table;
    if (!written.empty())
        m_insertInto += u" ("_s + cols + u')';
    QString sql = m_insertInto;
    if (written.empty())
        sql += u" DEFAULT VALUES"_s;
    else
        sql += u" VALUES ("_s + marks + u')';
    m_insert = db.cached(sql, queryName);
}

namespace {

// The rows of `table` the statement `select` shows, as a DELETE's condition. The query returns its
// base table's rowid as _rowid_ (checked when it is stored); the line break ends a comment the
// statement may close with.
QString shownRows(const QString &select)
{
    return u" WHERE rowid IN (SELECT \"_rowid_\" FROM ("_s + select + u"\n))"_s;
}

// Every row of `table` the query shows, in one statement (all or none).
QString deleteShown(const Database &db, const StoredQuery &q, const QString &table)
{
    return u"DELETE FROM "_s + table + shownRows(detail::statementText(db, q));
}

// Whether the statement `select` of a query of `baseTable` shows every row of that table.
bool showsWholeTable(const QString &select, const QString &baseTable)
{
    // Only the plainest shape counts: SELECT <columns> FROM <the base table> [ORDER BY <terms>],
    // with no sub-query, comment (but whole lines before it), second table, filter, grouping or
    // limit anywhere. Anything else (also a shape this misreads) takes the rowids the query
    // shows.
    static const QRegularExpression plain(
        uR"re(^SELECT\s+[^();]*?\s+FROM\s+(?:"([^"]+)"|(\w+))\s*(?:ORDER\s+BY\s+[^();]*)?$)re"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption |
            QRegularExpression::UseUnicodePropertiesOption); // \w takes a Japanese table name
    static const QRegularExpression clause(
        uR"(--|/\*|\b(?:FROM|WHERE|JOIN|GROUP|HAVING|LIMIT|OFFSET|UNION|EXCEPT|INTERSECT|)"
        uR"(WINDOW|VALUES|DISTINCT)\b)"_s,
        QRegularExpression::CaseInsensitiveOption);
    // Whole comment lines before the SELECT (where a stored query keeps its description) are
    // not part of its shape; a comment anywhere after them still counts as one.
    static const QRegularExpression leadingComments(uR"(^(?:[ \t\r\n]*--[^\n]*(?:\n|$))+)"_s);
    const QString statement = QString(select).remove(leadingComments).trimmed();
    const QRegularExpressionMatch m = plain.match(statement);
    if (!m.hasMatch())
        return false;
    const int name = m.hasCaptured(1) ? 1 : 2;
    if (m.captured(name).compare(baseTable, Qt::CaseInsensitive) != 0)
        return false;
    // The columns and the order terms name no clause of their own: the one left is the FROM.
    QString outside = statement;
    outside.remove(m.capturedStart(name), m.capturedLength(name));
    return outside.count(clause) == 1;
}

} // namespace

void RowAppender::deleteAll()
{
    const QString select = detail::statementText(*m_db, m_db->query(m_query));
    // Every row the query shows, in one statement (all or none). A query that shows its whole
    // table (a work table's) empties it at once, as SQLite clears a table without a WHERE,
    // instead of collecting the rowids and deleting them one by one.
    QString sql = u"DELETE FROM "_s + m_table;
    if (!showsWholeTable(select, m_shape->baseTable))
        sql += shownRows(select);
    CachedStatement del = m_db->cached(sql, m_query);
    if (sqlite3_step(del.get()) != SQLITE_DONE)
        fail(del.get());
}

qint64 RowAppender::addAll(const QString &source, const Params &params)
{
    const StoredQuery &q = m_db->query(source);
    detail::checkParams(q, params);
    // The source's columns that give the written columns their values, by name.
    std::shared_ptr<const ResultShape> shape;
    {
        const CachedStatement select = m_db->cached(q.sql, source);
        shape = detail::readShape(*m_db, select.get(), {}, source);
    }
    QString picks;
    for (const QString &f : std::as_const(m_written)) {
        const int i = detail::matchColumn(*shape, f);
        if (i < 0)
            throw detail::missingField(f, source);
        if (!picks.isEmpty())
            picks += u", "_s;
        picks += detail::quoted(shape->columns[size_t(i)].name);
    }
    const QString sql = m_insertInto + u" SELECT "_s + picks + u" FROM ("_s +
                        detail::statementText(*m_db, q) + u"\n)"_s;
    CachedStatement insert = m_db->cached(sql, m_query);
    const int rc = detail::firstStep(
        *m_db, insert, sql, m_query, [&](sqlite3_stmt *st) { detail::bindParams(st, q, params); });
    if (rc != SQLITE_DONE)
        fail(insert.get());
    return sqlite3_changes64(m_db->handle());
}

void RowAppender::add(const std::vector<QVariant> &values)
{
    if (values.size() != m_columns.size())
        throw Error(SQLITE_MISUSE, u"a row of the wrong number of fields"_s, m_query);
    sqlite3_stmt *st = m_insert.get();
    // One byte buffer per field for its text when the text is ASCII, kept until the next row.
    m_ascii.resize(values.size());
    for (size_t k = 0; k < values.size(); ++k) {
        if (!detail::bindStored(
                st, m_slots[k], m_shape->columns[size_t(m_columns[k])], values[k], &m_ascii[k])) {
            sqlite3_clear_bindings(st); // texts bound in place point into `values`
            throw Error(SQLITE_MISMATCH, u"type mismatch for "_s + m_fields[qsizetype(k)], m_query);
        }
    }
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        sqlite3_clear_bindings(st);
        fail(st);
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

void RowAppender::fail(sqlite3_stmt *stmt)
{
    // A broken key or type is named by the query, as a failing step names it; a failure of the
    // file names the file.
    sqlite3 *h = m_db->handle();
    const int code = sqlite3_extended_errcode(h);
    Error e = [&] {
        switch (code & 0xff) {
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
        case SQLITE_TOOBIG:
            return Error(code, lastErrorText(h), m_query);
        default:
            return detail::stepError(*m_db, m_query, m_shape->baseSchema);
        }
    }();
    sqlite3_reset(stmt);
    throw e;
}

qint64 deleteRows(Database &db, const QString &queryName, const Params &params)
{
    const StoredQuery &q = db.query(queryName);
    if (q.baseTable.isEmpty())
        throw Error(SQLITE_PERM, u"the query is not updatable"_s, queryName);
    detail::checkParams(q, params);
    // The table as the query's own text names it, so that the DELETE reaches the rows it shows.
    const QString sql = deleteShown(db, q, detail::quoted(q.baseTable));
    CachedStatement del = db.cached(sql, queryName);
    const int rc = detail::firstStep(
        db, del, sql, queryName, [&](sqlite3_stmt *st) { detail::bindParams(st, q, params); });
    if (rc != SQLITE_DONE) {
        const Error e = detail::stepError(db, queryName, db.schemaOf(q.baseTable));
        sqlite3_reset(del.get());
        throw e;
    }
    return sqlite3_changes64(db.handle());
}

} // namespace db
