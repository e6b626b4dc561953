#pragma once

// What Recordset, RowReader and RowAppender share, for the files of platform/db only: the value
// rules between a stored value and a QVariant, and the opening of a stored query's statement.

#include "platform/db/Recordset.h"

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

namespace db::detail {

// --- values (Values.cpp) ---

QString columnText(sqlite3_stmt *stmt, int i);
QVariant columnValue(sqlite3_stmt *stmt, int i);
int bindValue(sqlite3_stmt *stmt, int idx, const QVariant &v);
bool isNumberType(const QVariant &v);
// How a column of a declared type converts what is stored in it (SQLite's column affinity).
enum class Affinity { Integer, Real, Numeric, Text, Blob };
Affinity affinityOf(const QString &declType);
// A whole text that is one number: optional blanks around it, an optional sign, digits with at
// most one decimal point, an optional exponent. Anything else is not a number.
std::optional<double> parseWholeNumber(QStringView text);
// The value a column stores for `v`, converted by the column's affinity; a QVariantMap marks a
// value that does not convert.
QVariant storedValue(const ResultShape::Column &c, const QVariant &v);
// Binds to parameter `idx` what column `c` stores for `v`, as storedValue converts it; false
// when `v` does not convert (nothing is bound then). A text may be bound in place: keep `v`
// until the statement has stepped and its bindings are cleared. With `ascii`, a text of ASCII
// characters alone is bound as its bytes from that buffer (kept as long): SQLite then stores it
// without converting it from UTF-16 into a copy of its own.
bool bindStored(sqlite3_stmt *stmt,
                int idx,
                const ResultShape::Column &c,
                const QVariant &v,
                std::string *ascii = nullptr);

// --- results (Result.cpp) ---

QString quoted(const QString &identifier);
// The error of a failed SQLite step of `query` on `db`. A failure of a file (busy, locked, I/O,
// full…) names the file that failed, so that the staff are sent to that file and not to the
// terminal's own file that attaches it; the query stays in the message for the log. `schema` is
// the schema the step wrote, if any. Every other failure names the query.
Error stepError(const Database &db, const QString &query, const QString &schema = {});
// The error of a field the result of `query` does not have.
Error missingField(QStringView field, const QString &query);
// The shape of a prepared statement's result, for the query `query` whose base table is
// `baseTable` (empty when it is not updatable). Throws when an updatable query's result cannot be
// written back.
std::shared_ptr<ResultShape>
readShape(const Database &db, sqlite3_stmt *stmt, const QString &baseTable, const QString &query);
// Checks the parameters against the query's declarations, binds them to the query's statement
// from the connection's cache and steps it for the first time. Returns SQLite's code of that
// step (a row or done); anything else is thrown.
int openStatement(Database &db, const StoredQuery &q, const Params &params, CachedStatement &stmt);
// Throws when `params` name a parameter the query does not declare or leave one out.
void checkParams(const StoredQuery &q, const Params &params);
// Converts each parameter by its declaration and binds it by name; a statement built around the
// query's text binds them as the query itself does.
void bindParams(sqlite3_stmt *stmt, const StoredQuery &q, const Params &params);
// The query's one statement as SQLite prepared it, without what its stored text may carry after
// it (the ';' and comments), to be built into a larger statement.
QString statementText(const Database &db, const StoredQuery &q);
// The column of a result whose name matches `field` as fieldKey() matches, or -1.
int matchColumn(const ResultShape &shape, QStringView field);
// Whether result column `i` shows a column of the base table that a write can set.
bool writable(const ResultShape &shape, int i);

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

} // namespace db::detail
