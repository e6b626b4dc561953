/*
 * Loads a stored query's whole result into memory when constructed, then gives a cursor over those
 * rows with typed reads and an edit, add and delete cycle that writes to the query's base table.
 * Deleting only flags a row, so positions never shift, and moves skip flagged rows. Writes go Edit
 * or AddNew, then Set for each field, then Update; a move or Delete drops a pending edit. Each
 * write finds its row again by rowid plus identity columns found once per shape. Row failures
 * return false with a code and text kept; file and SQL failures throw.
 */
#include "platform/db/Recordset.h"

#include "platform/db/RecordsetInternal.h"
#include "platform/text/Text.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace db {

// --- opening -------------------------------------------------------------------------------

Recordset::Recordset(Database &db, const QString &queryName, const Params &params)
    : m_db(&db)
    , m_query(queryName)
{
    const StoredQuery &q = db.query(queryName);
    m_baseTable = q.baseTable;
    CachedStatement stmt;
    int rc = detail::openStatement(db, q, params, stmt);
    // Read after the first step: that is where SQLite prepares a statement again after a schema
    // change, and a shape kept from before it no longer counts.
    m_shape = stmt.shape();
    // A shape kept with the statement is reused only if it was read for the same base table;
    // otherwise it is read afresh and kept for the next open.
    if (!m_shape || m_shape->baseTable != m_baseTable) {
        auto shape = detail::readShape(db, stmt.get(), m_baseTable, queryName);
        stmt.keepShape(shape);
        m_shape = std::move(shape);
    }
    const int n = int(m_shape->columns.size());
    // rc already holds the first step's result, so the loop reads that row before stepping again.
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt.get())) {
        Row r;
        r.values.reserve(n);
        for (int i = 0; i < n; ++i)
            r.values.push_back(detail::columnValue(stmt.get(), i));
        m_rows.push_back(std::move(r));
    }
    // A failure midway throws from the constructor, so no half-read result is ever handed out.
    if (rc != SQLITE_DONE)
        throw detail::stepError(db, queryName);
    // The statement goes back to the cache reset here: no read lock on the shared file outlives
    // the open.
}

// --- positioning and reading ---------------------------------------------------------------

bool Recordset::MoveFirst()
{
    CancelUpdate(); // a move ends a pending edit or add, unwritten
    m_pos = 0;
    // Deleted rows are skipped. If every row is deleted, m_pos ends at the size, so Eof() is true
    // and the call fails.
    while (m_pos < int(m_rows.size()) && m_rows[m_pos].deleted)
        ++m_pos;
    if (m_pos >= int(m_rows.size()))
        return failStep(SQLITE_NOTFOUND, u"no current record"_s);
    return true;
}

bool Recordset::MoveNext()
{
    CancelUpdate();
    // Only a move from Eof fails. A move past the last live row returns true and leaves Eof()
    // true: with rows A and B where B is deleted, MoveNext from A sets m_pos to 2.
    if (m_pos >= int(m_rows.size()))
        return failStep(SQLITE_NOTFOUND, u"no current record"_s);
    ++m_pos;
    while (m_pos < int(m_rows.size()) && m_rows[m_pos].deleted)
        ++m_pos;
    return true;
}

bool Recordset::Eof() const
{
    // m_closed is checked because Close() empties m_rows without resetting m_pos.
    return m_closed || m_pos >= int(m_rows.size());
}

int Recordset::RecordCount() const
{
    return int(
        std::count_if(m_rows.begin(), m_rows.end(), [](const Row &r) { return !r.deleted; }));
}

int Recordset::columnIndex(QStringView field) const
{
    return detail::matchColumn(*m_shape, field);
}

int Recordset::requiredField(QStringView field) const
{
    const int c = columnIndex(field);
    if (c < 0)
        throw detail::missingField(field, m_query);
    return c;
}

const Recordset::Row *Recordset::currentRow() const
{
    // A Delete leaves the position on the flagged row, so there is no current row until the next
    // move.
    if (Eof() || m_rows[m_pos].deleted)
        return nullptr;
    return &m_rows[m_pos];
}

bool Recordset::hasField(QStringView field) const
{
    return columnIndex(field) >= 0;
}

QStringList Recordset::fieldNames() const
{
    QStringList names;
    for (const auto &c : m_shape->columns)
        if (c.name != u"_rowid_"_s)
            names << c.name;
    return names;
}

const QVariant *Recordset::valueAt(int column) const
{
    const Row *r = currentRow();
    // An unknown field reaches here as column -1 from columnIndex and yields null, as does a
    // missing row.
    if (column < 0 || column >= int(m_shape->columns.size()) || !r)
        return nullptr;
    return &r->values[column];
}

std::optional<QVariant> Recordset::value(QStringView field) const
{
    const QVariant *v = valueAt(columnIndex(field));
    if (!v)
        return std::nullopt;
    return *v;
}

bool Recordset::getText(QStringView field, QString &target) const
{
    const auto v = value(field);
    if (!v)
        return false;
    target = readText(*v);
    return true;
}

namespace {

// One reading step: the field's value through a reading kind into `target`, which keeps its value
// when there is no such field or row, or the reading fails (or does not fit a 16-bit target).
template <class Int>
bool readInto(const std::optional<QVariant> &v,
              std::optional<qint32> (*kind)(const QVariant &),
              Int &target)
{
    if (!v)
        return false;
    const auto n = kind(*v);
    // For a qint16 target, a reading of 40000 is above 32767 and is refused, so the target keeps
    // its old value.
    if (!n || *n < std::numeric_limits<Int>::min() || *n > std::numeric_limits<Int>::max())
        return false;
    target = Int(*n);
    return true;
}

} // namespace

bool Recordset::getNumberOfText(QStringView field, qint32 &target) const
{
    return readInto(value(field), &readNumberOfText, target);
}

bool Recordset::getWholeOfText(QStringView field, qint32 &target) const
{
    return readInto(value(field), &readWholeOfText, target);
}

bool Recordset::getWholeOfValue(QStringView field, qint32 &target) const
{
    return readInto(value(field), &readWholeOfValue, target);
}

bool Recordset::getWholeOfText(QStringView field, qint16 &target) const
{
    return readInto(value(field), &readWholeOfText, target);
}

bool Recordset::getWholeOfValue(QStringView field, qint16 &target) const
{
    return readInto(value(field), &readWholeOfValue, target);
}

QString Recordset::text(QStringView field) const
{
    // Missing fields and failed readings give the empty or zero start value, so these two calls
    // cannot tell "absent" from "empty".
    QString t;
    getText(field, t);
    return t;
}

qint32 Recordset::number(QStringView field) const
{
    qint32 n = 0;
    getNumberOfText(field, n);
    return n;
}

// --- writing -------------------------------------------------------------------------------

bool Recordset::failStep(int code, const QString &text)
{
    // Successful calls leave m_lastCode alone, so it always describes the most recent failure, not
    // the most recent call.
    m_lastCode = code;
    m_lastError = text;
    return false;
}

bool Recordset::failSqlite(const QString &where)
{
    sqlite3 *h = m_db->handle();
    // For example, SQLITE_CONSTRAINT_UNIQUE (2067) masks to SQLITE_CONSTRAINT (19), so a duplicate
    // key is reported as this row's failure.
    const int code = sqlite3_extended_errcode(h);
    // A row that breaks a key or a type is this row's failure: the caller may skip it. Anything
    // else (the file busy after the timeout, locked, unreadable, full, damaged, read-only, or an
    // error of the SQL itself) is not, and must not pass as a skipped step.
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
        return failStep(code, lastErrorText(h));
    default:
        throw detail::stepError(*m_db, where, m_shape->baseSchema);
    }
}

bool Recordset::lastErrorWasConstraint() const
{
    return (m_lastCode & 0xff) == SQLITE_CONSTRAINT;
}

bool Recordset::Edit()
{
    // An empty base table marks a result that cannot be written, such as a query whose rows map to
    // no single table.
    if (m_baseTable.isEmpty())
        return failStep(SQLITE_PERM, u"the query is not updatable"_s);
    if (!currentRow())
        return failStep(SQLITE_NOTFOUND, u"no current record"_s);
    m_mode = EditMode::Edit;
    m_pending.clear();
    m_pending.reserve(m_shape->columns.size()); // Update() takes the list away each time
    return true;
}

bool Recordset::AddNew()
{
    // Edit needs no such check: after Close() there is no current row.
    if (m_closed)
        return failStep(SQLITE_MISUSE, u"result closed"_s);
    if (m_baseTable.isEmpty())
        return failStep(SQLITE_PERM, u"the query is not updatable"_s);
    m_mode = EditMode::Add;
    m_pending.clear();
    m_pending.reserve(m_shape->columns.size());
    return true;
}

void Recordset::CancelUpdate()
{
    m_mode = EditMode::None;
    m_pending.clear();
}

bool Recordset::Set(QStringView field, const QVariant &v)
{
    if (m_mode == EditMode::None)
        return failStep(SQLITE_MISUSE, u"Set without Edit or AddNew"_s);
    const int i = columnIndex(field);
    if (i < 0) // a program's error: the row written without it would pass for saved
        throw detail::missingField(field, m_query);
    // Computed or joined columns exist in the result but map to no column of the base table.
    if (!isBaseColumn(i))
        return failStep(SQLITE_PERM, u"field cannot be updated: "_s + field.toString());
    const Column &c = m_shape->columns[i];
    const QVariant stored = detail::storedValue(c, v);
    // A QVariantMap from storedValue is taken to mean the value could not be converted to the
    // column's type.
    if (stored.typeId() == QMetaType::QVariantMap)
        return failStep(SQLITE_MISMATCH, u"type mismatch for "_s + field.toString());
    // Setting the same field twice keeps only the last value, so each column appears once in the
    // write.
    for (auto &p : m_pending) {
        if (p.first == i) {
            p.second = stored;
            return true;
        }
    }
    m_pending.emplace_back(i, stored);
    return true;
}

bool Recordset::isBaseColumn(int i) const
{
    return detail::writable(*m_shape, i);
}

const std::vector<int> &Recordset::identity()
{
    // Found once per shape: the keys of the base table change only with the schema.
    if (!m_shape->identity)
        m_shape->identity = findIdentity();
    return *m_shape->identity;
}

std::vector<int> Recordset::findIdentity() const
{
    std::vector<int> found;
    const QString schema = detail::quoted(m_shape->baseSchema);
    const QString table = detail::quoted(m_baseTable);
    // The result column that shows each base column (the first, when several do).
    QHash<QString, int> shown;
    // Origin names are lowercased because SQLite column names ignore case.
    for (int j = 0; j < int(m_shape->columns.size()); ++j)
        if (isBaseColumn(j) && !shown.contains(m_shape->columns[j].originColumn.toLower()))
            shown.insert(m_shape->columns[j].originColumn.toLower(), j);

    // AUTOINCREMENT never hands a rowid out twice: the rowid alone identifies the row.
    {
        auto st = m_db->prepare(u"SELECT \"sql\" FROM "_s + schema +
                                    u".sqlite_master WHERE type = 'table' AND name = ?1 "
                                    u"COLLATE NOCASE"_s,
                                m_query);
        const QByteArray n = m_baseTable.toUtf8();
        sqlite3_bind_text(st.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st.get()) == SQLITE_ROW &&
            detail::columnText(st.get(), 0).contains(u"AUTOINCREMENT"_s, Qt::CaseInsensitive)) {
            return found;
        }
    }
    // Otherwise a rowid freed by deleting the last row is given to the next new row, so a write
    // also matches the row as it was read: by a unique key of the table when the result shows
    // all its columns, else by every base column it shows.
    QStringList uniques;
    {
        auto list =
            m_db->prepare(u"PRAGMA "_s + schema + u".index_list("_s + table + u')', m_query);
        while (sqlite3_step(list.get()) == SQLITE_ROW) {
            // In index_list rows, column 2 is the unique flag and column 4 the partial flag. A
            // partial index does not cover every row, so it cannot serve as a key.
            const bool unique = sqlite3_column_int(list.get(), 2) != 0;
            const bool partial = sqlite3_column_int(list.get(), 4) != 0;
            if (unique && !partial)
                uniques << detail::columnText(list.get(), 1);
        }
    }
    for (const QString &index : uniques) {
        auto info = m_db->prepare(
            u"PRAGMA "_s + schema + u".index_info("_s + detail::quoted(index) + u')', m_query);
        std::vector<int> cols;
        bool covered = true;
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            // index_info gives a NULL name for an expression column. That index, or one with a
            // column the result does not show, is not covered and is skipped.
            const int j = sqlite3_column_type(info.get(), 2) == SQLITE_NULL
                              ? -1
                              : shown.value(detail::columnText(info.get(), 2).toLower(), -1);
            if (j < 0) {
                covered = false;
                break;
            }
            cols.push_back(j);
        }
        // The first unique index whose columns are all shown wins.
        if (covered && !cols.empty()) {
            found = std::move(cols);
            return found;
        }
    }
    // The fallback takes only the first result column showing each base column, matching the map
    // built above.
    for (int j = 0; j < int(m_shape->columns.size()); ++j)
        if (isBaseColumn(j) && shown.value(m_shape->columns[j].originColumn.toLower()) == j)
            found.push_back(j);
    return found;
}

QString Recordset::rowMatch(int firstParam)
{
    const std::vector<int> &ids = identity();
    // With firstParam 3 and identity columns a and b this gives WHERE rowid = ?3 AND "a" IS ?4 AND
    // "b" IS ?5. IS also matches a NULL read value, which = would not.
    QString where = u" WHERE rowid = ?"_s + QString::number(firstParam);
    for (size_t k = 0; k < ids.size(); ++k)
        where += u" AND "_s + detail::quoted(m_shape->columns[ids[k]].originColumn) + u" IS ?"_s +
                 QString::number(firstParam + 1 + int(k));
    return where;
}

void Recordset::bindRowMatch(sqlite3_stmt *stmt, int firstParam, const Row &row) const
{
    detail::bindValue(stmt, firstParam, row.values[m_shape->rowidColumn]);
    // This dereferences the optional unchecked, so identity() must have run first; Update and
    // Delete call it before binding.
    const std::vector<int> &ids = *m_shape->identity; // found by rowMatch()
    for (size_t k = 0; k < ids.size(); ++k)
        detail::bindValue(stmt, firstParam + 1 + int(k), row.values[ids[k]]);
}

template <class Build>
const QString &Recordset::writeSql(WriteKind kind,
                                   const std::vector<std::pair<int, QVariant>> &cols,
                                   Build &&build)
{
    std::vector<int> key;
    key.reserve(cols.size() + 1);
    // The key is the write kind followed by the column indexes in the order they were set. Setting
    // columns 2 then 0 gives a different text from setting 0 then 2, because the parameter numbers
    // follow that order.
    key.push_back(int(kind));
    for (const auto &c : cols)
        key.push_back(c.first);
    auto it = m_writeSql.find(key);
    // build runs only when the key is new; later writes of the same shape reuse the stored text.
    if (it == m_writeSql.end())
        it = m_writeSql.emplace(std::move(key), build()).first;
    return it->second;
}

bool Recordset::Update()
{
    if (m_mode == EditMode::None)
        return failStep(SQLITE_MISUSE, u"Update without Edit or AddNew"_s);
    // Built only when a write's text is built.
    const auto table = [this]() -> QString {
        return detail::quoted(m_shape->baseSchema) + u'.' + detail::quoted(m_baseTable);
    };
    sqlite3 *h = m_db->handle();
    // The pending edit is taken and the mode reset before any check, so a failed Update needs a
    // new Edit or AddNew to retry.
    const auto pending = std::move(m_pending);
    const EditMode mode = m_mode;
    m_pending.clear();
    m_mode = EditMode::None;

    if (mode == EditMode::Edit) {
        // A move or Delete ends the edit, so the row edited is the current one; check anyway.
        if (!currentRow())
            return failStep(SQLITE_NOTFOUND, u"no current record"_s);
        Row &row = m_rows[m_pos];
        // An Edit with nothing set succeeds without touching the file.
        if (pending.empty())
            return true;
        const QString &sql = writeSql(WriteKind::Update, pending, [&]() -> QString {
            const QString target = table();
            QString sql = u"UPDATE "_s + target + u" SET "_s;
            for (size_t k = 0; k < pending.size(); ++k) {
                if (k)
                    sql += u", "_s;
                sql += detail::quoted(m_shape->columns[pending[k].first].originColumn) + u" = ?"_s +
                       QString::number(k + 1);
            }
            // The new values take ?1 to ?k, and the row match starts at ?k+1.
            return sql + rowMatch(int(pending.size()) + 1);
        });
        identity(); // bindRowMatch reads what rowMatch found
        CachedStatement stmt = m_db->cached(sql, m_query);
        const int rc = detail::firstStep(*m_db, stmt, sql, m_query, [&](sqlite3_stmt *st) {
            for (size_t k = 0; k < pending.size(); ++k)
                detail::bindValue(st, int(k + 1), pending[k].second);
            bindRowMatch(st, int(pending.size()) + 1, row);
        });
        if (rc != SQLITE_DONE)
            return failSqlite(m_query);
        // Zero changes means the row was deleted or changed since it was read, so the identity
        // columns no longer match. The local copy is then left as read.
        if (sqlite3_changes(h) != 1)
            return failStep(SQLITE_NOTFOUND, u"the row no longer exists"_s);
        // Every result column that shows an updated base column takes the new value.
        for (const auto &[col, val] : pending) {
            // This comparison also updates other result columns that show the same base column, so
            // the row reads consistently afterwards.
            for (size_t j = 0; j < m_shape->columns.size(); ++j)
                if (m_shape->columns[j].originColumn == m_shape->columns[col].originColumn &&
                    m_shape->columns[j].originTable == m_shape->columns[col].originTable)
                    row.values[j] = val;
        }
        return true;
    }

    const QString &sql = writeSql(WriteKind::Insert, pending, [&]() -> QString {
        const QString target = table();
        QString sql = u"INSERT INTO "_s + target;
        if (pending.empty()) {
            // With nothing set, the row is inserted from the table's defaults alone.
            sql += u" DEFAULT VALUES"_s;
        } else {
            QString cols, marks;
            for (size_t k = 0; k < pending.size(); ++k) {
                if (k) {
                    cols += u", "_s;
                    marks += u", "_s;
                }
                cols += detail::quoted(m_shape->columns[pending[k].first].originColumn);
                marks += u'?' + QString::number(k + 1);
            }
            sql += u" ("_s + cols + u") VALUES ("_s + marks + u')';
        }
        return sql;
    });
    {
        CachedStatement stmt = m_db->cached(sql, m_query);
        const int rc = detail::firstStep(*m_db, stmt, sql, m_query, [&](sqlite3_stmt *st) {
            for (size_t k = 0; k < pending.size(); ++k)
                detail::bindValue(st, int(k + 1), pending[k].second);
        });
        if (rc != SQLITE_DONE)
            return failSqlite(m_query);
        // Kept for the read-back below, which finds the new row by this rowid.
        m_lastInsert = sqlite3_last_insert_rowid(h);
    }

    // The new row joins the result at its end, read back so that defaults and keys show; the
    // current position stays where it was.
    Row added;
    added.values.resize(m_shape->columns.size());
    std::vector<int> fetched;
    for (size_t j = 0; j < m_shape->columns.size(); ++j) {
        const Column &c = m_shape->columns[j];
        // Only columns of the base table in its own schema can be read back by rowid; other
        // columns of the new row stay null.
        if (!c.originColumn.isEmpty() && c.originSchema == m_shape->baseSchema &&
            c.originTable.compare(m_baseTable, Qt::CaseInsensitive) == 0)
            fetched.push_back(int(j));
    }
    if (!fetched.empty()) {
        // The key has no columns because the fetched set depends only on the shape, so one text
        // serves every insert.
        const QString &sql = writeSql(WriteKind::ReadBack, {}, [&]() -> QString {
            QString select;
            for (int j : fetched) {
                if (!select.isEmpty())
                    select += u", "_s;
                select += j == m_shape->rowidColumn
                              ? u"rowid"_s
                              : detail::quoted(m_shape->columns[j].originColumn);
            }
            const QString target = table();
            return u"SELECT "_s + select + u" FROM "_s + target + u" WHERE rowid = ?1"_s;
        });
        CachedStatement back = m_db->cached(sql, m_query);
        const int rc = detail::firstStep(*m_db, back, sql, m_query, [&](sqlite3_stmt *st) {
            sqlite3_bind_int64(st, 1, m_lastInsert);
        });
        // If no row comes back, the added row keeps null values rather than failing the insert,
        // which is already written.
        if (rc == SQLITE_ROW) {
            for (size_t k = 0; k < fetched.size(); ++k)
                added.values[fetched[k]] = detail::columnValue(back.get(), int(k));
        } else if (rc != SQLITE_DONE) {
            throw detail::stepError(*m_db, m_query);
        }
    }
    const bool atEnd = m_pos >= int(m_rows.size());
    m_rows.push_back(std::move(added));
    // A cursor at Eof stays at Eof instead of landing on the new row: with 3 rows and m_pos 3, the
    // push makes 4 rows and m_pos becomes 4.
    if (atEnd)
        m_pos = int(m_rows.size());
    return true;
}

bool Recordset::Delete()
{
    CancelUpdate();
    if (m_baseTable.isEmpty())
        return failStep(SQLITE_PERM, u"the query is not updatable"_s);
    if (!currentRow())
        return failStep(SQLITE_NOTFOUND, u"no current record"_s);
    Row &row = m_rows[m_pos];
    sqlite3 *h = m_db->handle();
    const QString &sql = writeSql(WriteKind::Delete, {}, [&]() -> QString {
        return u"DELETE FROM "_s + detail::quoted(m_shape->baseSchema) + u'.' +
               detail::quoted(m_baseTable) + rowMatch(1);
    });
    identity(); // bindRowMatch reads what rowMatch found
    CachedStatement stmt = m_db->cached(sql, m_query);
    if (detail::firstStep(*m_db, stmt, sql, m_query, [&](sqlite3_stmt *st) {
            bindRowMatch(st, 1, row);
        }) != SQLITE_DONE)
        return failSqlite(m_query);
    // As in Update, zero changes means the row no longer matches what was read.
    if (sqlite3_changes(h) != 1)
        return failStep(SQLITE_NOTFOUND, u"the row no longer exists"_s);
    // The row is flagged rather than erased so that m_pos and the indexes of other rows stay
    // valid.
    row.deleted = true;
    return true;
}

void Recordset::Close()
{
    m_closed = true;
    // m_pos is kept as it was; Eof() answers true through m_closed.
    m_rows.clear();
    m_pending.clear();
    m_mode = EditMode::None;
}

} // namespace db
