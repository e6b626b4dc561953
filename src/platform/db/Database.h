#pragma once

#include "platform/db/Error.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

struct SqliteClose
{
    void operator()(sqlite3 *p) const noexcept;
};

struct StmtFinalize
{
    void operator()(sqlite3_stmt *p) const noexcept;
};

using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

struct ResultShape; // what a Recordset learns of a statement's result columns (Recordset.h)
class Database;

// A statement of the connection's cache of prepared statements, lent to one user at a time: while
// it is lent no one else gets it, and when the lease ends it goes back reset, its bindings
// cleared. SQLite prepares a kept statement again by itself when the schema it reads has changed
// (another connection's ALTER, a TEMP table that now shadows a name); what the user derived from
// the statement (its ResultShape) is kept beside it and counts as gone from then on.
class CachedStatement
{
public:
    CachedStatement() = default;
    CachedStatement(CachedStatement &&other) noexcept;
    CachedStatement &operator=(CachedStatement &&other) noexcept;
    ~CachedStatement();

    sqlite3_stmt *get() const { return m_entry ? m_entry->stmt.get() : nullptr; }

    // Whether the statement was kept from an earlier lease rather than prepared for this one.
    bool reused() const { return m_reused; }

    // The shape kept with the statement; null when none was kept or SQLite has prepared the
    // statement again since (the schema changed). Ask after the first step, which is where
    // SQLite prepares a statement again.
    std::shared_ptr<const ResultShape> shape() const;
    void keepShape(std::shared_ptr<const ResultShape> shape);

    // Finalises the statement now instead of giving it back.
    void discard();

    struct Entry
    {
        StmtPtr stmt;
        std::shared_ptr<const ResultShape> shape;
        int shapedAt = -1; // SQLite's count of preparing the statement again, when shaped
    };

private:
    friend class Database;
    CachedStatement(const Database *db, QString sql, std::unique_ptr<Entry> entry, bool reused);

    const Database *m_db = nullptr;
    QString m_sql;
    std::unique_ptr<Entry> m_entry;
    bool m_reused = false;
    quint64 m_generation = 0;
};

// How a declared parameter converts the value it is given, as a declared parameter of a stored
// query did: a code handed over as the text "12" to a Long parameter becomes the number 12.
enum class ParamType {
    Long,    // 32-bit whole number
    Short,   // 16-bit whole number
    Double,  // floating-point number
    Text,    // text (numbers become their text)
    Pattern, // text holding the wildcards * and ?; the SQL compares it with LIKE ... ESCAPE '\'
};

struct ParamDecl
{
    QString name;
    ParamType type = ParamType::Text;
};

struct StoredQuery
{
    QString name;
    QString sql;
    std::vector<ParamDecl> params;
    QString baseTable; // set for updatable queries: the table whose rows edit, add and delete touch

    const ParamDecl *param(const QString &paramName) const;
};

struct Link
{
    QString table;
    QString source; // full path of the file that holds the table
};

// One connection to a database file. A local file reaches tables of other files through its
// links: opening it attaches every source file, so that the linked names resolve. Stored queries
// are rows of the catalog table inside the file.
class Database
{
public:
    static constexpr const char *catalogTable = "_StoredQuery";
    static constexpr const char *linkTable = "_Link";

    // How long a connection waits for a lock another connection holds before it gives up with
    // SQLITE_BUSY: another terminal's write is waited for. Set for the connections opened later.
    static int busyTimeoutMs;

    // Called when a connection begins to wait for a lock another connection holds (the first
    // pause of its wait), e.g. to say on screen what the program is waiting for. It runs inside
    // SQLite's call and must use no database. Empty: nothing is told.
    static std::function<void()> lockWaitNotice;

    // Called at every pause of such a wait, the first included (after lockWaitNotice), between
    // the tries of the lock a few milliseconds apart, e.g. to keep the program's windows painted
    // while it waits. It runs inside SQLite's call and must use no database. Empty: the wait
    // only sleeps.
    static std::function<void()> lockWaitPause;

    // Tries the file at `path` the way the first write of a run uses it, writing nothing: opens
    // it for reading and writing, takes its write lock (waiting for another connection's up to
    // busyTimeoutMs, as every connection does) and reads its schema. Throws Error naming the
    // file when it fails: busy past the wait, read-only, denied, not a database, and so on.
    static void tryWrite(const QString &path);

    // Which link sources an opened file attaches.
    enum class Attach {
        All,        // every source: the linked names of the shared files resolve
        SameFolder, // only sources in the file's own folder (a terminal's other local files)
    };

    // Opens an existing file; a missing file is an error naming it (nothing is created).
    explicit Database(const QString &path, Attach attach = Attach::All);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Makes a new, empty database file with an empty catalog and link list (install code only).
    static void create(const QString &path);

    sqlite3 *handle() const { return m_db.get(); }

    const QString &path() const { return m_path; }

    bool isOpen() const { return m_db != nullptr; }

    // Closes the connection. A statement still owned by a StmtPtr stays valid until that pointer
    // finalises it; SQLite frees the connection then. Safe to call twice.
    void close();

    // The stored query of that exact name; throws when the file has none.
    const StoredQuery &query(const QString &name) const;
    bool hasQuery(const QString &name) const;
    QStringList queryNames() const;
    void reloadCatalog();

    // Runs statements that take no parameters (install code and DDL; the program itself reads
    // and writes through stored queries only).
    void exec(const QString &sql);

    // Prepares one statement; throws with SQLite's text on failure, and on a text that holds more
    // than one statement (SQLite would run the first and silently drop the rest).
    StmtPtr prepare(const QString &sql, const QString &where = {}) const;

    // The same statement lent from the connection's cache (prepared on the first use of the text,
    // or when `fresh` is set); it fails as prepare() does. Readers and writers that run one text
    // many times (Recordset opens and writes) take their statements here, so that the text is
    // not parsed again each time. The lease must end before the Database is destroyed.
    CachedStatement cached(const QString &sql, const QString &where = {}, bool fresh = false) const;

    // --- table links -----------------------------------------------------------------------
    std::vector<Link> links() const;
    // Removes the link of that name, or else the local table of that name. False when there
    // was neither.
    bool dropTable(const QString &name);
    // Links `table` of the file `sourceFile` under the same name. The source file must exist and
    // hold the table; a local table or an older link of that name must have been dropped first.
    // Inside a transaction only a source attached before it began can be linked.
    void link(const QString &table, const QString &sourceFile);
    // Attaches the file `sourceFile` (outside a transaction), so that several links to it can
    // then be made in one transaction. Throws when the file is missing or unreadable.
    void attachSource(const QString &sourceFile);

    // Source files that could not be attached when the file was opened (moved data folder).
    const QStringList &unreachableSources() const { return m_unreachable; }

    // The schema ("main" or an attachment) that an unqualified table name resolves to, or an
    // empty text when no schema has that table.
    QString schemaOf(const QString &table) const;

    // The path of the file behind a schema of the connection ("main" or an attachment), or an
    // empty text for an unknown schema.
    QString fileOf(const QString &schema) const;

    // The file to name for a failure of the files themselves (`code` busy, locked, I/O, full…),
    // which is not always the connection's own file: the shared file is attached to it. For a
    // busy or locked file, the file of this connection that another connection holds
    // write-locked; failing that, the file of `schema` (the schema the statement wrote) when
    // given; else an empty text. Call it right after the failure, before the next statement.
    QString failedFile(int code, const QString &schema = {}) const;

    // Whether `column` of `schema`.`table` is the table's rowid: "rowid" itself or the INTEGER
    // PRIMARY KEY that stands for it.
    bool isRowidColumn(const QString &schema, const QString &table, const QString &column) const;

    // --- transactions ----------------------------------------------------------------------
    bool inTransaction() const { return m_txDepth > 0; }

    // True inside a db::Transaction and also inside a transaction begun by hand (exec("BEGIN")),
    // where ATTACH and a second BEGIN fail just the same.
    bool inAnyTransaction() const;

    // --- journal mode -----------------------------------------------------------------------
    // Puts the file `path` in WAL mode, which the file keeps for every later connection, unless
    // it is in WAL mode already. For a file that one PC alone opens (WAL needs one host). Never
    // waits: a file that another connection is using, or cannot be switched, stays as it is and
    // false is returned.
    static bool switchToWal(const QString &path);
    // Whether the file `path` is in WAL mode (as its header says).
    static bool isWal(const QString &path);

    // --- compaction -------------------------------------------------------------------------
    // Writes a compacted copy of the database file `source` to `target`, which must not exist,
    // and checks the copy's integrity. The copy keeps the journal mode of `source`. A source in
    // WAL mode is compacted only while no other connection has it open (Error of kind Busy
    // otherwise), and is left with its WAL written back into it and no -wal file beside it. On
    // any failure the copy is removed and Error is thrown; the content of `source` is never
    // touched.
    static void compactFile(const QString &source, const QString &target);

private:
    friend class Transaction;
    friend class ReadTransaction;
    friend class WorkTransaction;
    void attachSources();

    // Lets go of the kept work connection (a scope still writing through it keeps it to its
    // end): its attachments, links or catalog may no longer be this connection's.
    void dropWorkConnection() const { m_work.reset(); }

    void attach(const QString &source);
    // In a scope begun with Transaction::Begin::Deferred: write-locks every file the statement
    // `sql` reads or writes that the scope has not touched yet, before the statement runs. SQLite
    // waits (busy timeout) for another writer only when a file's lock is taken from nothing; a
    // read lock held in a transaction that must then grow into a write lock fails at once.
    void lockFilesFor(const QString &sql) const;
    // The schemas (by index) whose files a statement of this text locks when it runs.
    const std::vector<int> &filesTouchedBy(const QString &sql) const;
    void loadCatalog() const;
    [[noreturn]] void fail(int rc, const QString &where) const;
    // Throws the connection's last failure, met reading `table` of `schema`: an Error naming the
    // failing file (for a busy one, the file another connection holds).
    [[noreturn]] void failOn(const QString &schema, const QString &table) const;
    friend class CachedStatement;
    void
    giveBack(const QString &sql, std::unique_ptr<CachedStatement::Entry> entry, quint64 gen) const;
    void clearStatementCache() const;

    std::unique_ptr<sqlite3, SqliteClose> m_db;
    QString m_path;
    QHash<QString, QString> m_attached; // source path -> schema name
    int m_attachCount = 0;              // attachments made so far: the next is "src" + count + 1
    QStringList m_unreachable;
    QStringList m_busy;   // the unreachable sources another connection held locked
    QStringList m_denied; // the unreachable sources whose permissions refused this user
    Attach m_attach = Attach::All;
    int m_txDepth = 0;
    bool m_readScope = false;   // the outermost scope is a ReadTransaction: no write scope inside
    bool m_lockOnTouch = false; // the outermost scope is a Deferred Transaction: lockFilesFor()
    mutable QHash<QString, std::vector<int>> m_touches; // filesTouchedBy(), by statement text
    mutable bool m_catalogLoaded = false;
    mutable QHash<QString, StoredQuery> m_catalog;
    // Idle statements of the cache by SQL text; several per text when several were lent at once.
    mutable std::unordered_map<QString, std::vector<std::unique_ptr<CachedStatement::Entry>>>
        m_idle;
    mutable int m_idleCount = 0;
    mutable quint64 m_cacheGeneration = 1; // statements lent before a clear are not taken back
    // The connection db::WorkTransaction writes this file through, kept open between scopes so
    // that each report fill does not open the file, read its schema and prepare its statements
    // again. Let go of when this connection closes or its links or catalog change.
    mutable std::shared_ptr<Database> m_work;
};

// Text of SQLite's message for the connection's last error.
QString lastErrorText(sqlite3 *db);

// Normalised key under which a field name is looked up: ASCII case folded, full-width digits and
// parentheses made half-width, so that "人数１" finds "人数1" and "サービス料（内）" finds
// "サービス料(内)".
QString fieldKey(QStringView name);

// A search pattern as the windows take it (* any run, ? one character, [x] the character x
// itself) to an SQL LIKE pattern with '\' as the escape character.
QString likePattern(QStringView jetPattern);
// Protects typed text so that likePattern() matches its * and ? literally.
QString likeLiteral(QStringView typed);

} // namespace db
