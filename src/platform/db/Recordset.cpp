#include "platform/db/Recordset.h"

#include "platform/text/Text.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace db {

namespace {

QString quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(u'"', u"\"\""_s);
    return u'"' + q + u'"';
}

QString columnText(sqlite3_stmt *stmt, int i)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt, i)) : QString();
}

QVariant columnValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(columnText(stmt, i));
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(stmt, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(stmt, i)));
    }
    default:
        return QVariant();
    }
}

int bindValue(sqlite3_stmt *stmt, int idx, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(stmt, idx);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int64(stmt, idx, v.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::UChar:
        return sqlite3_bind_int64(stmt, idx, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, idx, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(stmt, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

bool isNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Char:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// A whole text that is one number: optional blanks around it, an optional sign, digits with at
// most one decimal point, an optional exponent. Anything else is not a number.
std::optional<double> parseWholeNumber(QStringView text)
{
    const QString t = text.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QByteArray a = t.toLatin1();
    for (QChar c : t)
        if (c.unicode() > 0x7f)
            return std::nullopt;
    const char *b = a.constData();
    const char *e = b + a.size();
    const char *p = b;
    bool negative = false;
    if (p < e && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == e || *p == '+' || *p == '-')
        return std::nullopt;
    QByteArray body(p, int(e - p));
    body.replace('d', 'e').replace('D', 'e');
    double value = 0;
    const auto r = std::from_chars(
        body.constData(), body.constData() + body.size(), value, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != body.constData() + body.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<qint32> toWhole(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    const double r = std::nearbyint(d); // halves to even under the default rounding mode
    if (r < double(std::numeric_limits<qint32>::min()) ||
        r > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(r);
}

enum class Affinity { Integer, Real, Numeric, Text, Blob };

Affinity affinityOf(const QString &declType)
{
    const QString t = declType.toUpper();
    if (t.contains(u"INT"_s))
        return Affinity::Integer;
    if (t.contains(u"CHAR"_s) || t.contains(u"CLOB"_s) || t.contains(u"TEXT"_s))
        return Affinity::Text;
    if (t.contains(u"BLOB"_s) || t.isEmpty())
        return Affinity::Blob;
    if (t.contains(u"REAL"_s) || t.contains(u"FLOA"_s) || t.contains(u"DOUB"_s))
        return Affinity::Real;
    return Affinity::Numeric;
}

// The error of a failed SQLite step of `query` on `db`. A failure of a file (busy, locked, I/O,
// full…) names the file that failed, so that the staff are sent to that file and not to the
// terminal's own file that attaches it; the query stays in the message for the log. `schema` is
// the schema the step wrote, if any. Every other failure names the query.
Error stepError(const Database &db, const QString &query, const QString &schema = {})
{
    sqlite3 *h = db.handle();
    const int code = sqlite3_extended_errcode(h);
    const QString text = lastErrorText(h);
    const QString file = isEnvironmental(code) ? db.failedFile(code, schema) : QString();
    if (file.isEmpty())
        return Error(code, text, query);
    return Error(code, query + u": "_s + text, file);
}

// The error of a field the result of `query` does not have.
Error missingField(QStringView field, const QString &query)
{
    return Error(ErrorKind::MissingField, 0, u"no such field: "_s + field.toString(), query);
}

// The character a field name is matched by: fieldKey() one character at a time.
char16_t keyChar(char16_t u)
{
    if (u >= u'A' && u <= u'Z')
        return char16_t(u + 32);
    if (u >= 0xFF10 && u <= 0xFF19) // full-width digits
        return char16_t(u - 0xFF10 + u'0');
    if (u == 0xFF08)
        return u'(';
    if (u == 0xFF09)
        return u')';
    return u;
}

// Binds a statement of the cache with `bind` and steps it for the first time. A statement kept
// from before a schema change that no longer compiles (its table dropped) fails at this step
// where a fresh one fails to prepare: it is then prepared afresh, so that the failure is the one
// a first open reports. Nothing of a failed first step is written.
template <class Bind>
int firstStep(const Database &db,
              CachedStatement &stmt,
              const QString &sql,
              const QString &where,
              Bind &&bind)
{
    bind(stmt.get());
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW || rc == SQLITE_DONE || !stmt.reused())
        return rc;
    const int primary = sqlite3_errcode(db.handle()) & 0xff;
    if (primary != SQLITE_ERROR && primary != SQLITE_SCHEMA)
        return rc;
    stmt.discard();
    stmt = db.cached(sql, where, true);
    bind(stmt.get());
    return sqlite3_step(stmt.get());
}

void readOrigin(const Database &db, sqlite3_stmt *stmt, int i, ResultShape::Column &c)
{
    if (const char *t = sqlite3_column_table_name(stmt, i))
        c.originTable = QString::fromUtf8(t);
    if (const char *s = sqlite3_column_database_name(stmt, i))
        c.originSchema = QString::fromUtf8(s);
    if (const char *o = sqlite3_column_origin_name(stmt, i))
        c.originColumn = QString::fromUtf8(o);
    if (c.originTable.isEmpty() || c.originColumn.isEmpty())
        return;
    const char *declType = nullptr;
    const QByteArray schema = c.originSchema.toUtf8();
    const QByteArray table = c.originTable.toUtf8();
    const QByteArray column = c.originColumn.toUtf8();
    if (sqlite3_table_column_metadata(db.handle(),
                                      schema.constData(),
                                      table.constData(),
                                      column.constData(),
                                      &declType,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr) == SQLITE_OK &&
        declType)
        c.declType = QString::fromUtf8(declType);
}

// The shape of a prepared statement's result, for the query `query` whose base table is
// `baseTable` (empty when it is not updatable). Throws when an updatable query's result cannot be
// written back.
std::shared_ptr<ResultShape>
readShape(const Database &db, sqlite3_stmt *stmt, const QString &baseTable, const QString &query)
{
    auto shape = std::make_shared<ResultShape>();
    shape->baseTable = baseTable;
    const int n = sqlite3_column_count(stmt);
    shape->columns.reserve(n);
    for (int i = 0; i < n; ++i) {
        ResultShape::Column c;
        c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        c.key = fieldKey(c.name);
        if (c.name == u"_rowid_"_s)
            shape->rowidColumn = i;
        // Where a column comes from matters only for writing it back: the result of a query that
        // is not updatable skips the look-up.
        if (!baseTable.isEmpty())
            readOrigin(db, stmt, i, c);
        c.affinity = int(affinityOf(c.declType));
        shape->columns.push_back(std::move(c));
    }
    if (!baseTable.isEmpty()) {
        shape->baseSchema = db.schemaOf(baseTable);
        if (shape->baseSchema.isEmpty())
            throw Error(0, u"base table not found: "_s + baseTable, query);
        if (shape->rowidColumn < 0)
            throw Error(0, u"an updatable query must return _rowid_"_s, query);
        const ResultShape::Column &r = shape->columns[shape->rowidColumn];
        if (r.originSchema != shape->baseSchema ||
            r.originTable.compare(baseTable, Qt::CaseInsensitive) != 0 ||
            !db.isRowidColumn(r.originSchema, r.originTable, r.originColumn))
            throw Error(0, u"_rowid_ is not the rowid of "_s + baseTable, query);
    }
    return shape;
}

} // namespace

// --- reading kinds -------------------------------------------------------------------------

QString readText(const QVariant &v)
{
    // Stored text without blanks at either end reads as itself: shared, not copied.
    if (v.typeId() == QMetaType::QString) {
        const QString &s = *static_cast<const QString *>(v.constData());
        if (!s.isEmpty() && s.front() != u' ' && s.back() != u' ')
            return s;
    }
    return txt::nullTrim(v);
}

std::optional<qint32> readNumberOfText(const QVariant &v)
{
    return toWhole(txt::val(txt::nullTrim(v)));
}

std::optional<qint32> readWholeOfText(const QVariant &v)
{
    const auto d = parseWholeNumber(txt::nullTrim(v));
    if (!d)
        return std::nullopt;
    return toWhole(*d);
}

std::optional<qint32> readWholeOfValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // A stored integer (what SQLite gives) is whole already: the same as through toWhole below.
    if (v.typeId() == QMetaType::LongLong) {
        const qint64 n = v.toLongLong();
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return qint32(n);
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (isNumberType(v))
        return toWhole(v.toDouble());
    return readWholeOfText(v);
}

namespace {

// Converts each parameter by its declaration and binds it.
void bindParams(sqlite3_stmt *stmt, const StoredQuery &q, const Params &params)
{
    for (const auto &[name, value] : params) {
        const ParamDecl *decl = q.param(name);
        const QByteArray key = (u':' + name).toUtf8();
        const int idx = sqlite3_bind_parameter_index(stmt, key.constData());
        QVariant bound;
        const bool isNull = !value.isValid() || value.isNull();
        switch (decl->type) {
        case ParamType::Long:
        case ParamType::Short: {
            if (isNull)
                break;
            std::optional<qint32> whole;
            if (value.typeId() == QMetaType::QString) {
                if (txt::nullTrim(value).isEmpty())
                    break; // empty text matches nothing, as a null would
                whole = readWholeOfText(value);
            } else {
                whole = readWholeOfValue(value);
            }
            if (!whole || (decl->type == ParamType::Short && (*whole < -32768 || *whole > 32767)))
                throw Error(ErrorKind::Parameter,
                            0,
                            u"parameter "_s + name + u" cannot take the value \""_s +
                                value.toString() + u'"',
                            q.name);
            bound = qint64(*whole);
            break;
        }
        case ParamType::Double:
            if (isNull)
                break;
            if (isNumberType(value)) {
                bound = value.toDouble();
            } else {
                const auto d = parseWholeNumber(txt::nullTrim(value));
                if (!d) {
                    if (txt::nullTrim(value).isEmpty())
                        break;
                    throw Error(ErrorKind::Parameter,
                                0,
                                u"parameter "_s + name + u" is not a number"_s,
                                q.name);
                }
                bound = *d;
            }
            break;
        case ParamType::Text:
            if (!isNull)
                bound = isNumberType(value) ? txt::nullTrim(value) : value.toString();
            break;
        case ParamType::Pattern:
            if (!isNull)
                bound = likePattern(isNumberType(value) ? txt::nullTrim(value) : value.toString());
            break;
        }
        if (idx > 0) // a declared parameter the SQL does not use binds nothing
            bindValue(stmt, idx, bound);
    }
}

// Checks the parameters against the query's declarations, binds them to the query's statement
// from the connection's cache and steps it for the first time. Returns SQLite's code of that
// step (a row or done); anything else is thrown.
int openStatement(Database &db, const StoredQuery &q, const Params &params, CachedStatement &stmt)
{
    for (const auto &[name, value] : params) {
        Q_UNUSED(value)
        if (!q.param(name))
            throw Error(ErrorKind::Parameter, 0, u"the query has no parameter "_s + name, q.name);
    }
    for (const auto &decl : q.params) {
        const bool given = std::any_of(
            params.begin(), params.end(), [&](const auto &p) { return p.first == decl.name; });
        if (!given)
            throw Error(ErrorKind::Parameter, 0, u"parameter not set: "_s + decl.name, q.name);
    }
    stmt = db.cached(q.sql, q.name);
    const int rc =
        firstStep(db, stmt, q.sql, q.name, [&](sqlite3_stmt *st) { bindParams(st, q, params); });
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw stepError(db, q.name);
    return rc;
}

// The column of a result whose name matches `field` as fieldKey() matches, or -1. A plain scan:
// results have a few dozen columns, and matching in place needs no key text.
int matchColumn(const ResultShape &shape, QStringView field)
{
    const auto &columns = shape.columns;
    for (int i = 0; i < int(columns.size()); ++i) {
        const QString &key = columns[size_t(i)].key;
        if (key.size() != field.size())
            continue;
        const QChar *k = key.constData();
        qsizetype j = 0;
        while (j < field.size() && keyChar(field[j].unicode()) == k[j].unicode())
            ++j;
        if (j == field.size())
            return i;
    }
    return -1;
}

} // namespace

// --- opening -------------------------------------------------------------------------------

Recordset::Recordset(Database &db, const QString &queryName, const Params &params)
    : m_db(&db)
    , m_query(queryName)
{
    const StoredQuery &q = db.query(queryName);
    m_baseTable = q.baseTable;
    CachedStatement stmt;
    int rc = openStatement(db, q, params, stmt);
    // Read after the first step: that is where SQLite prepares a statement again after a schema
    // change, and a shape kept from before it no longer counts.
    m_shape = stmt.shape();
    if (!m_shape || m_shape->baseTable != m_baseTable) {
        auto shape = readShape(db, stmt.get(), m_baseTable, queryName);
        stmt.keepShape(shape);
        m_shape = std::move(shape);
    }
    const int n = int(m_shape->columns.size());
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt.get())) {
        Row r;
        r.values.reserve(n);
        for (int i = 0; i < n; ++i)
            r.values.push_back(columnValue(stmt.get(), i));
        m_rows.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE)
        throw stepError(db, queryName);
    // The statement goes back to the cache reset here: no read lock on the shared file outlives
    // the open.
}

// --- reading forward -----------------------------------------------------------------------

RowReader::RowReader(Database &db, const QString &queryName, const Params &params)
    : m_db(&db)
    , m_query(queryName)
{
    const StoredQuery &q = db.query(queryName);
    m_rc = openStatement(db, q, params, m_stmt);
    // Any shape kept with the statement will do: only the column names are read here.
    m_shape = m_stmt.shape();
    if (!m_shape) {
        auto shape = readShape(db, m_stmt.get(), {}, queryName);
        m_stmt.keepShape(shape);
        m_shape = std::move(shape);
    }
}

bool RowReader::next()
{
    if (m_begun && m_rc == SQLITE_ROW)
        m_rc = sqlite3_step(m_stmt.get());
    m_begun = true;
    if (m_rc == SQLITE_ROW)
        return true;
    if (m_rc != SQLITE_DONE)
        throw stepError(*m_db, m_query);
    m_stmt = CachedStatement(); // back to the cache: no lock outlives the last row
    return false;
}

int RowReader::fieldIndex(QStringView field) const
{
    return matchColumn(*m_shape, field);
}

int RowReader::requiredField(QStringView field) const
{
    const int c = fieldIndex(field);
    if (c < 0)
        throw missingField(field, m_query);
    return c;
}

QVariant RowReader::valueAt(int column) const
{
    if (!m_begun || m_rc != SQLITE_ROW || column < 0 || column >= int(m_shape->columns.size()))
        return QVariant();
    return columnValue(m_stmt.get(), column);
}

// --- positioning and reading ---------------------------------------------------------------

bool Recordset::MoveFirst()
{
    CancelUpdate(); // a move ends a pending edit or add, unwritten
    m_pos = 0;
    while (m_pos < int(m_rows.size()) && m_rows[m_pos].deleted)
        ++m_pos;
    if (m_pos >= int(m_rows.size()))
        return failStep(SQLITE_NOTFOUND, u"no current record"_s);
    return true;
}

bool Recordset::MoveNext()
{
    CancelUpdate();
    if (m_pos >= int(m_rows.size()))
        return failStep(SQLITE_NOTFOUND, u"no current record"_s);
    ++m_pos;
    while (m_pos < int(m_rows.size()) && m_rows[m_pos].deleted)
        ++m_pos;
    return true;
}

bool Recordset::Eof() const
{
    return m_closed || m_pos >= int(m_rows.size());
}

int Recordset::RecordCount() const
{
    return int(
        std::count_if(m_rows.begin(), m_rows.end(), [](const Row &r) { return !r.deleted; }));
}

int Recordset::columnIndex(QStringView field) const
{
    return matchColumn(*m_shape, field);
}

int Recordset::requiredField(QStringView field) const
{
    const int c = columnIndex(field);
    if (c < 0)
        throw missingField(field, m_query);
    return c;
}

const Recordset::Row *Recordset::currentRow() const
{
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
    m_lastCode = code;
    m_lastError = text;
    return false;
}

bool Recordset::failSqlite(const QString &where)
{
    sqlite3 *h = m_db->handle();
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
        throw stepError(*m_db, where, m_shape->baseSchema);
    }
}

bool Recordset::lastErrorWasConstraint() const
{
    return (m_lastCode & 0xff) == SQLITE_CONSTRAINT;
}

bool Recordset::Edit()
{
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

namespace {

// The value a column stores for `v`, converted by the column's affinity; a QVariantMap marks a
// value that does not convert.
QVariant storedValue(const ResultShape::Column &c, const QVariant &v)
{
    const bool isNull = !v.isValid() || v.isNull();
    switch (Affinity(c.affinity)) {
    case Affinity::Text:
        if (isNull)
            return QVariant();
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? u"-1"_s : u"0"_s;
        return isNumberType(v) ? txt::nullTrim(v) : v.toString();
    case Affinity::Blob:
        return isNull ? QVariant() : v;
    default:
        break;
    }
    // Numeric columns: empty text is stored as null, numeric text as its number, flags as -1/0.
    if (isNull)
        return QVariant();
    if (v.typeId() == QMetaType::Bool)
        return qint64(v.toBool() ? -1 : 0);
    if (isNumberType(v))
        return v;
    const QString t = txt::nullTrim(v);
    if (t.isEmpty())
        return QVariant();
    const auto d = parseWholeNumber(t);
    if (!d)
        return QVariant(QMetaType(QMetaType::QVariantMap)); // marker: not convertible
    if (std::trunc(*d) == *d && std::fabs(*d) < 9.0e15)
        return qint64(*d);
    return *d;
}

} // namespace

bool Recordset::Set(QStringView field, const QVariant &v)
{
    if (m_mode == EditMode::None)
        return failStep(SQLITE_MISUSE, u"Set without Edit or AddNew"_s);
    const int i = columnIndex(field);
    if (i < 0) // a program's error: the row written without it would pass for saved
        throw missingField(field, m_query);
    if (!isBaseColumn(i))
        return failStep(SQLITE_PERM, u"field cannot be updated: "_s + field.toString());
    const Column &c = m_shape->columns[i];
    const QVariant stored = storedValue(c, v);
    if (stored.typeId() == QMetaType::QVariantMap)
        return failStep(SQLITE_MISMATCH, u"type mismatch for "_s + field.toString());
    for (auto &p : m_pending) {
        if (p.first == i) {
            p.second = stored;
            return true;
        }
    }
    m_pending.emplace_back(i, stored);
    return true;
}

namespace {

// Whether result column `i` shows a column of the base table that a write can set.
bool writable(const ResultShape &shape, int i)
{
    const ResultShape::Column &c = shape.columns[size_t(i)];
    return i != shape.rowidColumn && !c.originColumn.isEmpty() &&
           c.originSchema == shape.baseSchema &&
           c.originTable.compare(shape.baseTable, Qt::CaseInsensitive) == 0;
}

} // namespace

bool Recordset::isBaseColumn(int i) const
{
    return writable(*m_shape, i);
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
    const QString schema = quoted(m_shape->baseSchema);
    const QString table = quoted(m_baseTable);
    // The result column that shows each base column (the first, when several do).
    QHash<QString, int> shown;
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
            columnText(st.get(), 0).contains(u"AUTOINCREMENT"_s, Qt::CaseInsensitive)) {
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
            const bool unique = sqlite3_column_int(list.get(), 2) != 0;
            const bool partial = sqlite3_column_int(list.get(), 4) != 0;
            if (unique && !partial)
                uniques << columnText(list.get(), 1);
        }
    }
    for (const QString &index : uniques) {
        auto info = m_db->prepare(u"PRAGMA "_s + schema + u".index_info("_s + quoted(index) + u')',
                                  m_query);
        std::vector<int> cols;
        bool covered = true;
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            const int j = sqlite3_column_type(info.get(), 2) == SQLITE_NULL
                              ? -1
                              : shown.value(columnText(info.get(), 2).toLower(), -1);
            if (j < 0) {
                covered = false;
                break;
            }
            cols.push_back(j);
        }
        if (covered && !cols.empty()) {
            found = std::move(cols);
            return found;
        }
    }
    for (int j = 0; j < int(m_shape->columns.size()); ++j)
        if (isBaseColumn(j) && shown.value(m_shape->columns[j].originColumn.toLower()) == j)
            found.push_back(j);
    return found;
}

QString Recordset::rowMatch(int firstParam)
{
    const std::vector<int> &ids = identity();
    QString where = u" WHERE rowid = ?"_s + QString::number(firstParam);
    for (size_t k = 0; k < ids.size(); ++k)
        where += u" AND "_s + quoted(m_shape->columns[ids[k]].originColumn) + u" IS ?"_s +
                 QString::number(firstParam + 1 + int(k));
    return where;
}

void Recordset::bindRowMatch(sqlite3_stmt *stmt, int firstParam, const Row &row) const
{
    bindValue(stmt, firstParam, row.values[m_shape->rowidColumn]);
    const std::vector<int> &ids = *m_shape->identity; // found by rowMatch()
    for (size_t k = 0; k < ids.size(); ++k)
        bindValue(stmt, firstParam + 1 + int(k), row.values[ids[k]]);
}

template <class Build>
const QString &Recordset::writeSql(WriteKind kind,
                                   const std::vector<std::pair<int, QVariant>> &cols,
                                   Build &&build)
{
    std::vector<int> key;
    key.reserve(cols.size() + 1);
    key.push_back(int(kind));
    for (const auto &c : cols)
        key.push_back(c.first);
    auto it = m_writeSql.find(key);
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
        return quoted(m_shape->baseSchema) + u'.' + quoted(m_baseTable);
    };
    sqlite3 *h = m_db->handle();
    const auto pending = std::move(m_pending);
    const EditMode mode = m_mode;
    m_pending.clear();
    m_mode = EditMode::None;

    if (mode == EditMode::Edit) {
        // A move or Delete ends the edit, so the row edited is the current one; check anyway.
        if (!currentRow())
            return failStep(SQLITE_NOTFOUND, u"no current record"_s);
        Row &row = m_rows[m_pos];
        if (pending.empty())
            return true;
        const QString &sql = writeSql(WriteKind::Update, pending, [&]() -> QString {
            const QString target = table();
            QString sql = u"UPDATE "_s + target + u" SET "_s;
            for (size_t k = 0; k < pending.size(); ++k) {
                if (k)
                    sql += u", "_s;
                sql += quoted(m_shape->columns[pending[k].first].originColumn) + u" = ?"_s +
                       QString::number(k + 1);
            }
            return sql + rowMatch(int(pending.size()) + 1);
        });
        identity(); // bindRowMatch reads what rowMatch found
        CachedStatement stmt = m_db->cached(sql, m_query);
        const int rc = firstStep(*m_db, stmt, sql, m_query, [&](sqlite3_stmt *st) {
            for (size_t k = 0; k < pending.size(); ++k)
                bindValue(st, int(k + 1), pending[k].second);
            bindRowMatch(st, int(pending.size()) + 1, row);
        });
        if (rc != SQLITE_DONE)
            return failSqlite(m_query);
        if (sqlite3_changes(h) != 1)
            return failStep(SQLITE_NOTFOUND, u"the row no longer exists"_s);
        // Every result column that shows an updated base column takes the new value.
        for (const auto &[col, val] : pending) {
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
            sql += u" DEFAULT VALUES"_s;
        } else {
            QString cols, marks;
            for (size_t k = 0; k < pending.size(); ++k) {
                if (k) {
                    cols += u", "_s;
                    marks += u", "_s;
                }
                cols += quoted(m_shape->columns[pending[k].first].originColumn);
                marks += u'?' + QString::number(k + 1);
            }
            sql += u" ("_s + cols + u") VALUES ("_s + marks + u')';
        }
        return sql;
    });
    {
        CachedStatement stmt = m_db->cached(sql, m_query);
        const int rc = firstStep(*m_db, stmt, sql, m_query, [&](sqlite3_stmt *st) {
            for (size_t k = 0; k < pending.size(); ++k)
                bindValue(st, int(k + 1), pending[k].second);
        });
        if (rc != SQLITE_DONE)
            return failSqlite(m_query);
        m_lastInsert = sqlite3_last_insert_rowid(h);
    }

    // The new row joins the result at its end, read back so that defaults and keys show; the
    // current position stays where it was.
    Row added;
    added.values.resize(m_shape->columns.size());
    std::vector<int> fetched;
    for (size_t j = 0; j < m_shape->columns.size(); ++j) {
        const Column &c = m_shape->columns[j];
        if (!c.originColumn.isEmpty() && c.originSchema == m_shape->baseSchema &&
            c.originTable.compare(m_baseTable, Qt::CaseInsensitive) == 0)
            fetched.push_back(int(j));
    }
    if (!fetched.empty()) {
        const QString &sql = writeSql(WriteKind::ReadBack, {}, [&]() -> QString {
            QString select;
            for (int j : fetched) {
                if (!select.isEmpty())
                    select += u", "_s;
                select += j == m_shape->rowidColumn ? u"rowid"_s
                                                    : quoted(m_shape->columns[j].originColumn);
            }
            const QString target = table();
            return u"SELECT "_s + select + u" FROM "_s + target + u" WHERE rowid = ?1"_s;
        });
        CachedStatement back = m_db->cached(sql, m_query);
        const int rc = firstStep(*m_db, back, sql, m_query, [&](sqlite3_stmt *st) {
            sqlite3_bind_int64(st, 1, m_lastInsert);
        });
        if (rc == SQLITE_ROW) {
            for (size_t k = 0; k < fetched.size(); ++k)
                added.values[fetched[k]] = columnValue(back.get(), int(k));
        } else if (rc != SQLITE_DONE) {
            throw stepError(*m_db, m_query);
        }
    }
    const bool atEnd = m_pos >= int(m_rows.size());
    m_rows.push_back(std::move(added));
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
        return u"DELETE FROM "_s + quoted(m_shape->baseSchema) + u'.' + quoted(m_baseTable) +
               rowMatch(1);
    });
    identity(); // bindRowMatch reads what rowMatch found
    CachedStatement stmt = m_db->cached(sql, m_query);
    if (firstStep(*m_db, stmt, sql, m_query, [&](sqlite3_stmt *st) { bindRowMatch(st, 1, row); }) !=
        SQLITE_DONE)
        return failSqlite(m_query);
    if (sqlite3_changes(h) != 1)
        return failStep(SQLITE_NOTFOUND, u"the row no longer exists"_s);
    row.deleted = true;
    return true;
}

void Recordset::Close()
{
    m_closed = true;
    m_rows.clear();
    m_pending.clear();
    m_mode = EditMode::None;
}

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
        openStatement(db, q, {}, stmt);
        m_shape = stmt.shape();
        if (!m_shape || m_shape->baseTable != q.baseTable) {
            auto shape = readShape(db, stmt.get(), q.baseTable, queryName);
            stmt.keepShape(shape);
            m_shape = std::move(shape);
        }
    }
    m_table = quoted(m_shape->baseSchema) + u'.' + quoted(m_shape->baseTable);

    // Each field's place among the INSERT's parameters; a field named twice takes its last value,
    // as a second Set of a field does.
    QString cols, marks;
    std::vector<int> written;
    for (const QString &f : fields) {
        const int i = matchColumn(*m_shape, f);
        if (i < 0)
            throw missingField(f, queryName);
        if (!writable(*m_shape, i))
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
        cols += quoted(m_shape->columns[size_t(i)].originColumn);
        marks += u'?' + QString::number(written.size());
    }
    QString sql = u"INSERT INTO "_s + m_table;
    if (written.empty())
        sql += u" DEFAULT VALUES"_s;
    else
        sql += u" ("_s + cols + u") VALUES ("_s + marks + u')';
    m_insert = db.cached(sql, queryName);
}

void RowAppender::deleteAll()
{
    // The query's own statement, without what its stored text may carry after it (the ';' and
    // comments): SQLite keeps the text of the one statement it prepared.
    const StoredQuery &q = m_db->query(m_query);
    QString select;
    {
        const CachedStatement query = m_db->cached(q.sql, m_query);
        select = QString::fromUtf8(sqlite3_sql(query.get())).trimmed();
        while (select.endsWith(u';'))
            select = select.chopped(1).trimmed();
    }
    // Every row the query shows, in one statement (all or none). The query returns its base
    // table's rowid as _rowid_ (checked when it is stored); the line break ends a comment the
    // statement may close with.
    const QString sql = u"DELETE FROM "_s + m_table + u" WHERE rowid IN (SELECT \"_rowid_\" FROM ("_s +
                        select + u"\n))"_s;
    CachedStatement del = m_db->cached(sql, m_query);
    if (sqlite3_step(del.get()) != SQLITE_DONE)
        fail(del.get());
}

void RowAppender::add(const std::vector<QVariant> &values)
{
    if (values.size() != m_columns.size())
        throw Error(SQLITE_MISUSE, u"a row of the wrong number of fields"_s, m_query);
    sqlite3_stmt *st = m_insert.get();
    for (size_t k = 0; k < values.size(); ++k) {
        const QVariant stored = storedValue(m_shape->columns[size_t(m_columns[k])], values[k]);
        if (stored.typeId() == QMetaType::QVariantMap)
            throw Error(SQLITE_MISMATCH, u"type mismatch for "_s + m_fields[qsizetype(k)], m_query);
        bindValue(st, m_slots[k], stored);
    }
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE)
        fail(st);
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
            return stepError(*m_db, m_query, m_shape->baseSchema);
        }
    }();
    sqlite3_reset(stmt);
    throw e;
}

} // namespace db
