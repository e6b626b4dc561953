#pragma once

#include "platform/db/Database.h"

#include <memory>

namespace db {

// The three transaction scopes of a connection: Transaction (write), ReadTransaction (read) and
// WorkTransaction (a report fill's local work tables).

// A write transaction over the connection and every file it has attached. The outermost scope
// runs BEGIN IMMEDIATE, so a second terminal waits (busy timeout) before any of its writes
// instead of failing halfway; inner scopes are savepoints. Destruction without commit() rolls back.
class Transaction
{
public:
    // How the outermost scope locks the files. Immediate write-locks every attached file at once.
    // Deferred write-locks each file just before the first statement of the scope that reads or
    // writes it, so that only the files the scope touches take part in the commit (a single file
    // commits without a super-journal and its extra syncs). Either way a lock is taken before
    // the file is first read, so a scope waits for another writer up to the busy timeout
    // whatever its first statement.
    //
    // A write scope is refused inside a ReadTransaction: the read lock it holds on the shared
    // file would have to grow into a write lock, for which SQLite does not wait.
    enum class Begin { Immediate, Deferred };
    explicit Transaction(Database &db, Begin begin = Begin::Immediate);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    int m_level;
    bool m_done = false;
};

// A read scope: the rows of several stored queries read inside it come from one state of the
// files (BEGIN DEFERRED takes the shared lock at the first read and holds it to the end). Inside
// an open transaction it does nothing. Keep it short and end it before anything is shown or
// painted: while it lasts, another terminal's commit waits. A db::Transaction begun inside it is
// refused (db::Error): its first write would have to grow the read lock into a write lock, for
// which SQLite does not wait while another terminal writes.
class ReadTransaction
{
public:
    explicit ReadTransaction(Database &db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

    // Ends the scope before the destructor would.
    void end();

private:
    Database &m_db;
    bool m_began = false;
};

// The write scope of a report fill: the work tables of one local file written in one transaction
// (one commit instead of one per row), without ever locking the shared data file.
//
// It writes through a connection of its own to the file of `file`, which attaches only the local
// files beside it (the work tables linked from another local file stay reachable) and never the
// shared files: it locks local files only, each with its write lock before the first statement
// that reads or writes it (only the files touched take part in the commit; a fill waits for
// another writer of its file up to the busy timeout, whatever it does first), and a shared table
// is not even a name there. The fill reads shared rows through its usual connections outside this
// scope: each stored query reads its rows when it is opened and holds no lock afterwards, so
// another terminal's registration waits at most for one such read, never for the whole fill. (A
// ReadTransaction holds the shared file's read lock while it lasts: keep one to the few reads
// that must agree, never around the fill.)
//
// Open every work-table Recordset of the fill on db(). Rows written here are seen by other
// connections only after commit(); destruction without commit() rolls back. The connection is
// kept by `file` between scopes (its statements stay prepared), and let go of when `file`
// closes or its links or catalog change; a scope begun while another one on the same file is
// open gets a connection of its own, as a second terminal would. `file` must not be
// inside a transaction (its lock would hold the commit here until the busy timeout), and no
// other connection of this program writes the same local file while the scope lasts: two
// connections in one process lock each other like two terminals.
class WorkTransaction
{
public:
    explicit WorkTransaction(const Database &file);
    ~WorkTransaction();
    WorkTransaction(const WorkTransaction &) = delete;
    WorkTransaction &operator=(const WorkTransaction &) = delete;

    Database &db() { return *m_db; }

    void commit();

private:
    std::shared_ptr<Database> m_db;
    std::unique_ptr<Transaction> m_tx;
};

} // namespace db
