/*
 * Maps SQLite result codes to the layer's error kinds and builds the exception that carries kind,
 * code, message and place. The what() text joins all three, so logs show it whole.
 */
#include "platform/db/Error.h"

#include <sqlite3.h>

#include <cerrno>

namespace db {

// For message "no such table", where "orders" and code 1 this gives "no such table [orders] (1)";
// an empty where or a zero code is left out.
static std::string composeWhat(int code, const QString &message, const QString &where)
{
    QString text = message;
    if (!where.isEmpty())
        text += QStringLiteral(" [") + where + QStringLiteral("]");
    if (code != 0)
        text += QStringLiteral(" (") + QString::number(code) + QStringLiteral(")");
    return text.toStdString();
}

ErrorKind kindOfCode(int code) noexcept
{
    // Masking keeps the primary code, so an extended code such as SQLITE_IOERR_READ (266) is
    // classed as SQLITE_IOERR (10).
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ErrorKind::Busy;
    case SQLITE_IOERR:
        return ErrorKind::Io;
    case SQLITE_FULL:
        return ErrorKind::Full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ErrorKind::Corrupt;
    case SQLITE_CANTOPEN:
        return ErrorKind::Unreachable;
    case SQLITE_READONLY:
        return ErrorKind::ReadOnly;
    default:
        return ErrorKind::Other;
    }
}

ErrorKind kindOfCode(int code, int systemErrno) noexcept
{
    const ErrorKind kind = kindOfCode(code);
    // Only a failed open is refined; every other kind passes through unchanged.
    if (kind == ErrorKind::Unreachable && (systemErrno == EACCES || systemErrno == EPERM))
        return ErrorKind::Denied;
    return kind;
}

bool isEnvironmental(int code) noexcept
{
    return kindOfCode(code) != ErrorKind::Other;
}

Error::Error(int code, const QString &message, const QString &where)
    : Error(kindOfCode(code), code, message, where)
{
}

Error::Error(ErrorKind kind, int code, const QString &message, const QString &where)
    : std::runtime_error(composeWhat(code, message, where))
    , m_kind(kind)
    , m_code(code)
    , m_message(message)
    , m_where(where)
{
}

} // namespace db
