#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// What went wrong, for callers that answer differently to a busy file and a broken one.
enum class ErrorKind {
    Other,        // an SQL or program error without a kind of its own
    MissingQuery, // no stored query of that name
    Parameter,    // a parameter unknown, not set, or not convertible
    Unreachable,  // a file that cannot be opened (missing, moved data folder)
    Busy,         // another connection holds the lock beyond the busy timeout (BUSY, LOCKED)
    Io,           // a read or write of the file failed (IOERR)
    Full,         // the disk is full (FULL)
    Corrupt,      // the file is damaged or not a database (CORRUPT, NOTADB)
    ReadOnly,     // the file cannot be written (READONLY)
    Denied,       // the file's permissions let this user neither read nor write it (CANTOPEN
                  // with the system's EACCES or EPERM)
    MissingField, // a field the query's result does not have: program and stored query disagree
};

// The kind of an SQLite result code; Other for codes without one.
ErrorKind kindOfCode(int code) noexcept;
// The same, told apart by the system's error behind it (sqlite3_system_errno): a file that
// cannot be opened for lack of permission is Denied, not Unreachable.
ErrorKind kindOfCode(int code, int systemErrno) noexcept;

// True for the codes a step never hides behind `false`: the file or the machine failed, not the
// row (busy after the timeout, locked, I/O, full, corrupt, not a database, cannot open, read-only).
bool isEnvironmental(int code) noexcept;

// An error of the database layer: a file that cannot be opened, a stored query or parameter that
// does not exist, or an SQLite failure that the caller has to see. `code` is SQLite's extended
// result code (0 when the error is our own), `where` the query name or file path concerned.
class Error : public std::runtime_error
{
public:
    // The kind follows from the code.
    Error(int code, const QString &message, const QString &where = {});
    Error(ErrorKind kind, int code, const QString &message, const QString &where = {});

    ErrorKind kind() const noexcept { return m_kind; }

    int code() const noexcept { return m_code; }

    const QString &message() const noexcept { return m_message; }

    const QString &where() const noexcept { return m_where; }

private:
    ErrorKind m_kind;
    int m_code;
    QString m_message;
    QString m_where;
};

} // namespace db
