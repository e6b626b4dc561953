#pragma once

// Statements a connection runs over and over (a write per row of a result) are prepared once per
// connection and text and kept for the next use. Internal to the data layer.

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Database;

// One use of a kept statement: prepared on first use, handed out reset and unbound, and reset
// again when the use ends, so that no kept statement holds a lock between uses.
class ReusedStatement
{
public:
    ReusedStatement(const Database &db, const QString &sql, const QString &where);
    ~ReusedStatement();
    ReusedStatement(const ReusedStatement &) = delete;
    ReusedStatement &operator=(const ReusedStatement &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3 *m_handle;
    QString m_sql;
    sqlite3_stmt *m_stmt;
};

// Finalises every statement kept for the connection: before it closes, and before anything that
// may change what its names stand for (statements run by hand, links, attachments).
void forgetStatements(sqlite3 *handle) noexcept;

} // namespace db
