#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// An error of the database layer: a file that cannot be opened, a stored query or parameter that
// does not exist, or an SQLite failure that the caller has to see. `code` is SQLite's extended
// result code (0 when the error is our own), `where` the query name or file path concerned.
class Error : public std::runtime_error
{
public:
    Error(int code, const QString &message, const QString &where = {});

    int code() const noexcept { return m_code; }

    const QString &message() const noexcept { return m_message; }

    const QString &where() const noexcept { return m_where; }

private:
    int m_code;
    QString m_message;
    QString m_where;
};

} // namespace db
