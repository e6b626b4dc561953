/*
 * Turns a stored query into an open statement and describes its result, for Recordset, RowReader
 * and RowAppender alike. openStatement checks the parameters against the declarations, then lets
 * firstStep bind them through bindParams on the connection's cached statement and step it once.
 * readShape records each column's name, match key and, for updatable queries, its origin and
 * declared type, and checks that `_rowid_` is the base table's rowid. matchColumn and writable
 * answer field look-ups against that shape, and stepError and missingField build the errors every
 * caller throws.
 */
#include "platform/db/RecordsetInternal.h"
#include "platform/text/Text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Opening a stored query's statement, the shape of its result, and how a field name finds its
// column.

namespace db::detail {

namespace {

// The character a field name is matched by: fieldKey() one character at a time.
char16_t keyChar(char16_t u)
{
    // Folds one character of a field name the way the column keys are already folded: 'A' (0x41) +
    // 32 gives 'a' (0x61); every character maps to exactly one, so lengths never change.
    if (u >= u'A' && u <= u'Z')
        return char16_t(u + 32);
    // Example: U+FF13 - 0xFF10 + '0' gives '3'.
    if (u >= 0xFF10 && u <= 0xFF19) // full-width digits
        return char16_t(u - 0xFF10 + u'0');
    if (u == 0xFF08)
        return u'(';
    if (u == 0xFF09)
        return u')';
    return u;
}

// A computed column gets no table or origin name from SQLite, so its origin stays empty and the
// declared-type look-up is skipped.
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
    // The declared type comes from the base table's own column metadata; when the look-up fails,
    // declType stays empty.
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

} // namespace

// Converts each parameter by its declaration and binds it.
void bindParams(sqlite3_stmt *stmt, const StoredQuery &q, const Params &params)
{
    for (const auto &[name, value] : params) {
        // `decl` is used without a null check: openStatement runs checkParams first, which throws
        // for a name the query does not declare.
        const ParamDecl *decl = q.param(name);
        const QByteArray key = (u':' + name).toUtf8();
        const int idx = sqlite3_bind_parameter_index(stmt, key.constData());
        QVariant bound;
        // A null or invalid value leaves `bound` an invalid QVariant for every parameter type.
        const bool isNull = !value.isValid() || value.isNull();
        switch (decl->type) {
        case ParamType::Long:
        case ParamType::Short: {
            if (isNull)
                break;
            std::optional<qint32> whole;
            if (value.typeId() == QMetaType::QString) {
                // Text is read as a whole number: "12" binds 12, "12a" throws, and a text that
                // nullTrim leaves empty binds as a null.
                if (txt::nullTrim(value).isEmpty())
                    break; // empty text matches nothing, as a null would
                whole = readWholeOfText(value);
            } else {
                whole = readWholeOfValue(value);
            }
            // A Short outside -32768..32767 is rejected, so 40000 throws even though it fits a
            // qint32.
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
            // A numeric QVariant is taken as is; a text must parse whole, so " 1.5e3 " binds
            // 1500.0 and "abc" throws.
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
        // With duplicate names in `params` each is bound in turn, and the last binding of the
        // parameter is the one that stays.
        if (idx > 0) // a declared parameter the SQL does not use binds nothing
            bindValue(stmt, idx, bound);
    }
}

QString quoted(const QString &identifier)
{
    QString q = identifier;
    // Doubling each quote keeps the name one identifier: a"b becomes "a""b".
    q.replace(u'"', u"\"\""_s);
    return u'"' + q + u'"';
}

Error stepError(const Database &db, const QString &query, const QString &schema)
{
    sqlite3 *h = db.handle();
    const int code = sqlite3_extended_errcode(h);
    const QString text = lastErrorText(h);
    // Only an environmental failure for which the database names a file is reported against that
    // file, with the query moved into the text; every other failure names the query.
    const QString file = isEnvironmental(code) ? db.failedFile(code, schema) : QString();
    if (file.isEmpty())
        return Error(code, text, query);
    return Error(code, query + u": "_s + text, file);
}

Error missingField(QStringView field, const QString &query)
{
    return Error(ErrorKind::MissingField, 0, u"no such field: "_s + field.toString(), query);
}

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
        // The name is compared exactly, so the query must alias the rowid as `_rowid_` in lower
        // case.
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
        // An updatable result must pass three checks: the base table exists in some schema,
        // `_rowid_` is returned, and that column is the rowid of the base table in that schema.
        // Schema names are compared exactly, table names without regard to case.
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

void checkParams(const StoredQuery &q, const Params &params)
{
    for (const auto &[name, value] : params) {
        Q_UNUSED(value)
        if (!q.param(name))
            throw Error(ErrorKind::Parameter, 0, u"the query has no parameter "_s + name, q.name);
    }
    // The first loop rejects names the query does not declare, and this one rejects declarations
    // left unset, so both directions fail before anything is prepared.
    for (const auto &decl : q.params) {
        const bool given = std::any_of(
            params.begin(), params.end(), [&](const auto &p) { return p.first == decl.name; });
        if (!given)
            throw Error(ErrorKind::Parameter, 0, u"parameter not set: "_s + decl.name, q.name);
    }
}

QString statementText(const Database &db, const StoredQuery &q)
{
    const CachedStatement stmt = db.cached(q.sql, q.name);
    QString text = QString::fromUtf8(sqlite3_sql(stmt.get())).trimmed();
    // Stripping repeatedly turns "SELECT 1 ;;" into "SELECT 1", ready to be embedded in a larger
    // statement.
    while (text.endsWith(u';'))
        text = text.chopped(1).trimmed();
    return text;
}

int openStatement(Database &db, const StoredQuery &q, const Params &params, CachedStatement &stmt)
{
    checkParams(q, params);
    // checkParams runs before preparing, so a parameter error is thrown ahead of any SQLite error.
    stmt = db.cached(q.sql, q.name);
    const int rc =
        firstStep(db, stmt, q.sql, q.name, [&](sqlite3_stmt *st) { bindParams(st, q, params); });
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw stepError(db, q.name);
    return rc;
}

// A plain scan: results have a few dozen columns, and matching in place needs no key text.
int matchColumn(const ResultShape &shape, QStringView field)
{
    const auto &columns = shape.columns;
    for (int i = 0; i < int(columns.size()); ++i) {
        const QString &key = columns[size_t(i)].key;
        // Because keyChar maps one character to one, a key of a different length can never match;
        // only the field side needs folding.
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

bool writable(const ResultShape &shape, int i)
{
    const ResultShape::Column &c = shape.columns[size_t(i)];
    // A column can be written only if it is not the rowid, comes from a real column, and that
    // column belongs to the base table in the base schema; a column of a joined table fails this.
    return i != shape.rowidColumn && !c.originColumn.isEmpty() &&
           c.originSchema == shape.baseSchema &&
           c.originTable.compare(shape.baseTable, Qt::CaseInsensitive) == 0;
}

} // namespace db::detail
