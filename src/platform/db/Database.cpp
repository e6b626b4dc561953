#include "platform/db/Database.h"
#include "platform/db/RecordsetInternal.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace db {

int Database::busyTimeoutMs = 10000;
std::function<void()> Database::lockWaitNotice;
std::function<void()> Database::lockWaitPause;

namespace {

using detail::quoted;

// The wait for another connection's lock, up to the busy timeout (handed over as the handler's
// data). SQLite's own wait pauses 1, 2, 5 ... up to 100 ms between its tries, so a commit that
// waits for another terminal's read of a few hundred milliseconds goes on up to 100 ms after the
// read has ended; this one tries again every few milliseconds, whatever the wait so far.
int waitForLock(void *timeoutMs, int count)
{
    static constexpr int first[] = {1, 1, 2, 2};
    static constexpr int step = 5;
    const int timeout = int(reinterpret_cast<std::intptr_t>(timeoutMs));
    int prior = 0;
    for (int i = 0; i < std::min(count, 4); ++i)
        prior += first[i];
    if (count > 4)
        prior += (count - 4) * step;
    if (count == 0 && Database::lockWaitNotice)
        Database::lockWaitNotice();
    int pause = count < 4 ? first[count] : step;
    if (prior + pause > timeout) {
        pause = timeout - prior;
        if (pause <= 0)
            return 0;
    }
    if (Database::lockWaitPause)
        Database::lockWaitPause();
    sqlite3_sleep(pause);
    return 1;
}

// Sets the wait above on a connection.
void setLockWait(sqlite3 *raw, int timeoutMs)
{
    sqlite3_busy_handler(
        raw, &waitForLock, reinterpret_cast<void *>(static_cast<std::intptr_t>(timeoutMs)));
}

ParamType parseType(const QString &word, const QString &query)
{
    const QString t = word.trimmed().toUpper();
    if (t == u"LONG"_s || t == u"INTEGER"_s)
        return ParamType::Long;
    if (t == u"SHORT"_s)
        return ParamType::Short;
    if (t == u"DOUBLE"_s)
        return ParamType::Double;
    if (t == u"TEXT"_s)
        return ParamType::Text;
    if (t == u"PATTERN"_s)
        return ParamType::Pattern;
    throw Error(0, u"unknown parameter type "_s + word, query);
}

std::vector<ParamDecl> parseParams(const QString &text, const QString &query)
{
    std::vector<ParamDecl> out;
    const auto parts = text.split(u',', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList words = part.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        ParamDecl d;
        d.name = words.at(0);
        d.type = words.size() > 1 ? parseType(words.at(1), query) : ParamType::Text;
        out.push_back(d);
    }
    return out;
}

QString sourceUri(const QString &path)
{
    // A plain ATTACH of a missing file would create an empty one; mode=rw refuses instead.
    return u"file:"_s + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) + u"?mode=rw"_s;
}

// Whether the file's header is that of a database in WAL mode (its read and write versions 2).
// SQLite keeps the mode there: a file made WAL stays WAL for every connection that opens it.
bool walHeader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(20);
    return head.size() == 20 && head.startsWith("SQLite format 3") && head.at(18) == 2 &&
           head.at(19) == 2;
}

QString walPath(const QString &path)
{
    return path + u"-wal"_s;
}

QString shmPath(const QString &path)
{
    return path + u"-shm"_s;
}

// `rollback`: the file is a shared one, opened by several PCs, and is kept in (or brought back
// to) the rollback journal whatever its header says, since WAL needs one host. Otherwise a file
// in WAL mode keeps it (a terminal's own work file, made WAL by the install) and every other
// file gets the rollback journal.
void setFilePragmas(sqlite3 *db, const QString &schema, bool rollback)
{
    const QString s = quoted(schema);
    QByteArray mode;
    if (!rollback) {
        sqlite3_stmt *raw = nullptr;
        const QByteArray query = (u"PRAGMA "_s + s + u".journal_mode"_s).toUtf8();
        if (sqlite3_prepare_v2(db, query.constData(), int(query.size()), &raw, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(raw) == SQLITE_ROW)
            mode = reinterpret_cast<const char *>(sqlite3_column_text(raw, 0));
        sqlite3_finalize(raw);
    }
    // In WAL mode a commit with synchronous=NORMAL syncs nothing, and a power cut can at worst
    // roll back the last commits, never damage the file. The rollback journal needs FULL.
    const QString journal = mode == "wal"
                                ? u"synchronous=NORMAL"_s
                                : u"journal_mode=DELETE; PRAGMA "_s + s + u".synchronous=FULL"_s;
    const QString sql = u"PRAGMA "_s + s + u'.' + journal + u"; PRAGMA "_s + s +
                        u".locking_mode=NORMAL; PRAGMA "_s + s +
                        u".cache_size=-16384;"_s; // 16 MiB: a chart period reads many pages
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

// True when the text after a prepared statement holds nothing but blanks, semicolons and
// comments.
bool onlyBlanks(const char *p, const char *end)
{
    while (p < end) {
        const char c = *p;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == ';') {
            ++p;
        } else if (c == '-' && p + 1 < end && p[1] == '-') {
            while (p < end && *p != '\n')
                ++p;
        } else if (c == '/' && p + 1 < end && p[1] == '*') {
            p += 2;
            while (p + 1 < end && !(p[0] == '*' && p[1] == '/'))
                ++p;
            p = p + 1 < end ? p + 2 : end;
        } else {
            return false;
        }
    }
    return true;
}

// Whether a connection other than `db` holds the file of `schema` write-locked (reserved or
// more), in this program or another. The lock of `db`'s own write transaction is not counted.
bool heldElsewhere(sqlite3 *db, const QByteArray &schema)
{
    if (sqlite3_txn_state(db, schema.constData()) == SQLITE_TXN_WRITE)
        return false;
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, schema.constData(), SQLITE_FCNTL_FILE_POINTER, &file) !=
            SQLITE_OK ||
        !file || !file->pMethods)
        return false;
    int reserved = 0;
    return file->pMethods->xCheckReservedLock(file, &reserved) == SQLITE_OK && reserved != 0;
}

} // namespace

void SqliteClose::operator()(sqlite3 *p) const noexcept
{
    sqlite3_close_v2(p);
}

void StmtFinalize::operator()(sqlite3_stmt *p) const noexcept
{
    sqlite3_finalize(p);
}

QString lastErrorText(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"no connection"_s;
}

const ParamDecl *StoredQuery::param(const QString &paramName) const
{
    for (const auto &p : params)
        if (p.name == paramName)
            return &p;
    return nullptr;
}

QString fieldKey(QStringView name)
{
    QString k;
    k.reserve(name.size());
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            k += QChar(u + 32);
        else if (u >= 0xFF10 && u <= 0xFF19) // full-width digits
            k += QChar(u - 0xFF10 + u'0');
        else if (u == 0xFF08)
            k += u'(';
        else if (u == 0xFF09)
            k += u')';
        else
            k += c;
    }
    return k;
}

QString likePattern(QStringView jet)
{
    QString out;
    out.reserve(jet.size() + 4);
    for (qsizetype i = 0; i < jet.size(); ++i) {
        const QChar c = jet[i];
        if (c == u'[' && i + 2 < jet.size() && jet[i + 2] == u']') {
            const QChar lit = jet[i + 1];
            if (lit == u'%' || lit == u'_' || lit == u'\\')
                out += u'\\';
            out += lit;
            i += 2;
        } else if (c == u'*') {
            out += u'%';
        } else if (c == u'?') {
            out += u'_';
        } else if (c == u'%' || c == u'_' || c == u'\\') {
            out += u'\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

QString likeLiteral(QStringView typed)
{
    QString out;
    for (QChar c : typed) {
        if (c == u'*' || c == u'?' || c == u'[') {
            out += u'[';
            out += c;
            out += u']';
        } else {
            out += c;
        }
    }
    return out;
}

Database::Database(const QString &path, Attach attach)
    : m_path(path)
    , m_attach(attach)
{
    if (!QFileInfo(path).isFile())
        throw Error(SQLITE_CANTOPEN, u"database file not found"_s, path);
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(),
                                   &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    m_db.reset(raw); // a failed open still returns a handle that must be closed
    if (rc != SQLITE_OK) {
        const QString msg = lastErrorText(raw);
        const ErrorKind kind = kindOfCode(rc, raw ? sqlite3_system_errno(raw) : 0);
        m_db.reset();
        throw Error(kind, rc, msg, path);
    }
    sqlite3_extended_result_codes(raw, 1);
    setLockWait(raw, busyTimeoutMs); // another terminal may hold the write lock
    // Identifiers are always double-quoted here: a misspelt column must be an error, not the
    // string literal SQLite would otherwise make of it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    setFilePragmas(raw, u"main"_s, false);
    // A file that is not a database shows here rather than at the first query; one that another
    // program holds locked past the wait is busy, not damaged.
    char *err = nullptr;
    if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err) !=
        SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "unreadable database");
        sqlite3_free(err);
        const int code = sqlite3_extended_errcode(raw);
        const bool busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
        m_db.reset();
        throw Error(busy ? code : SQLITE_NOTADB, msg, path);
    }
    attachSources();
}

Database::~Database() = default;

void Database::tryWrite(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw Error(SQLITE_CANTOPEN, u"database file not found"_s, path);
    sqlite3 *raw = nullptr;
    int rc = sqlite3_open_v2(
        path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, SqliteClose> conn(raw);
    if (rc != SQLITE_OK)
        throw Error(
            kindOfCode(rc, raw ? sqlite3_system_errno(raw) : 0), rc, lastErrorText(raw), path);
    sqlite3_extended_result_codes(raw, 1);
    setLockWait(raw, busyTimeoutMs);
    // SQLite opens a file it may not write read-only without a word.
    if (sqlite3_db_readonly(raw, "main") == 1)
        throw Error(SQLITE_READONLY, u"the file is read-only"_s, path);
    // The write lock, without writing; the schema read shows a file that is no database.
    rc = sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return; // the connection's close rolls the empty transaction back
    const int code = sqlite3_extended_errcode(raw);
    throw Error(kindOfCode(code, sqlite3_system_errno(raw)), code, lastErrorText(raw), path);
}

void Database::create(const QString &path)
{
    if (QFileInfo::exists(path))
        throw Error(0, u"file already exists"_s, path);
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(
        path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, SqliteClose> guard(raw);
    if (rc != SQLITE_OK)
        throw Error(rc, lastErrorText(raw), path);
    const QString ddl =
        u"PRAGMA journal_mode=DELETE;"
        u"CREATE TABLE IF NOT EXISTS \"_StoredQuery\"(\"name\" TEXT PRIMARY KEY COLLATE BINARY,"
        u" \"params\" TEXT NOT NULL DEFAULT '', \"sql\" TEXT NOT NULL, \"base_table\" TEXT);"
        u"CREATE TABLE IF NOT EXISTS \"_Link\"(\"name\" TEXT PRIMARY KEY COLLATE NOCASE,"
        u" \"source\" TEXT NOT NULL);"_s;
    char *err = nullptr;
    if (sqlite3_exec(raw, ddl.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "");
        sqlite3_free(err);
        guard.reset();
        QFile::remove(path);
        throw Error(rc, msg, path);
    }
}

void Database::close()
{
    dropWorkConnection();
    if (!m_db)
        return;
    // sqlite3_close_v2 leaves statements alone: each StmtPtr still finalises its own, and the
    // connection is freed with the last of them. Finalising them here would finalise them twice.
    clearStatementCache();
    m_db.reset();
    m_txDepth = 0;
    m_readScope = false;
    m_lockOnTouch = false;
    m_touches.clear();
    m_attached.clear();
    m_catalog.clear();
    m_catalogLoaded = false;
}

void Database::fail(int rc, const QString &where) const
{
    throw Error(rc, lastErrorText(m_db.get()), where.isEmpty() ? m_path : where);
}

void Database::failOn(const QString &schema, const QString &table) const
{
    const int code = sqlite3_extended_errcode(m_db.get());
    const QString file = isEnvironmental(code) ? failedFile(code, schema) : QString();
    throw Error(code, table + u": "_s + lastErrorText(m_db.get()), file.isEmpty() ? m_path : file);
}

void Database::exec(const QString &sql)
{
    if (!m_db)
        throw Error(0, u"database closed"_s, m_path);
    char *err = nullptr;
    int rc = SQLITE_OK;
    if (!m_lockOnTouch) {
        rc = sqlite3_exec(m_db.get(), sql.toUtf8().constData(), nullptr, nullptr, &err);
    } else {
        // One statement at a time, as sqlite3_exec runs them, each after the files it touches
        // are write-locked.
        const QByteArray utf8 = sql.toUtf8();
        const char *p = utf8.constData();
        const char *end = p + utf8.size();
        while (rc == SQLITE_OK && p < end && !onlyBlanks(p, end)) {
            sqlite3_stmt *raw = nullptr;
            const char *tail = nullptr;
            rc = sqlite3_prepare_v2(m_db.get(), p, int(end - p), &raw, &tail);
            StmtPtr stmt(raw);
            if (rc != SQLITE_OK || !raw) {
                p = tail ? tail : end;
                continue;
            }
            lockFilesFor(QString::fromUtf8(p, int(tail - p)));
            while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            }
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
            p = tail;
        }
    }
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(m_db.get()));
        sqlite3_free(err);
        const int code = sqlite3_extended_errcode(m_db.get());
        // A BEGIN IMMEDIATE that waited in vain names the attached file another terminal holds.
        const QString file = isEnvironmental(code) ? failedFile(code) : QString();
        throw Error(code, msg, file.isEmpty() ? m_path : file);
    }
}

StmtPtr Database::prepare(const QString &sql, const QString &where) const
{
    if (!m_db)
        throw Error(0, u"database closed"_s, m_path);
    lockFilesFor(sql);
    sqlite3_stmt *raw = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db.get(), utf8.constData(), int(utf8.size()), &raw, &tail);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) {
        QString msg = lastErrorText(m_db.get());
        const int code = sqlite3_extended_errcode(m_db.get());
        ErrorKind kind = kindOfCode(code);
        if (!m_unreachable.isEmpty()) {
            msg += u"; unreachable data file: "_s + m_unreachable.join(u", "_s);
            // A file that could not be attached because another connection held it locked is
            // busy, not missing: the failure names that file.
            if (!m_busy.isEmpty()) {
                msg += u" (locked by another connection)"_s;
                throw Error(ErrorKind::Busy, code, msg, m_busy.first());
            }
            // One its permissions refused is denied to this user, and the failure names it.
            if (!m_denied.isEmpty()) {
                msg += u" (permission denied)"_s;
                throw Error(ErrorKind::Denied, code, msg, m_denied.first());
            }
            if (kind == ErrorKind::Other)
                kind = ErrorKind::Unreachable;
        }
        throw Error(kind, code, msg, where.isEmpty() ? m_path : where);
    }
    if (tail && !onlyBlanks(tail, utf8.constData() + utf8.size()))
        throw Error(0, u"more than one statement"_s, where.isEmpty() ? m_path : where);
    return stmt;
}

// --- catalog -------------------------------------------------------------------------------

void Database::loadCatalog() const
{
    m_catalog.clear();
    auto stmt = prepare(u"SELECT \"name\", \"params\", \"sql\", \"base_table\" FROM "
                        u"\"main\".\"_StoredQuery\""_s);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        StoredQuery q;
        q.name =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 0)));
        q.params = parseParams(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 1))),
            q.name);
        q.sql =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 2)));
        q.baseTable =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 3)));
        m_catalog.insert(q.name, q);
    }
    if (rc != SQLITE_DONE)
        fail(rc, m_path);
    m_catalogLoaded = true;
}

void Database::reloadCatalog()
{
    dropWorkConnection();
    m_catalogLoaded = false;
    loadCatalog();
}

const StoredQuery &Database::query(const QString &name) const
{
    if (!m_catalogLoaded)
        loadCatalog();
    const auto it = m_catalog.constFind(name);
    if (it == m_catalog.cend())
        throw Error(ErrorKind::MissingQuery,
                    0,
                    u"stored query not found in "_s + QFileInfo(m_path).fileName(),
                    name);
    return *it;
}

bool Database::hasQuery(const QString &name) const
{
    if (!m_catalogLoaded)
        loadCatalog();
    return m_catalog.contains(name);
}

QStringList Database::queryNames() const
{
    if (!m_catalogLoaded)
        loadCatalog();
    QStringList names = m_catalog.keys();
    names.sort();
    return names;
}

// --- links ---------------------------------------------------------------------------------

std::vector<Link> Database::links() const
{
    std::vector<Link> out;
    auto stmt = prepare(u"SELECT \"name\", \"source\" FROM \"main\".\"_Link\" ORDER BY rowid"_s);
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        out.push_back(
            {QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 0))),
             QString::fromUtf8(
                 reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 1)))});
    }
    return out;
}

void Database::attach(const QString &source)
{
    if (m_attached.contains(source))
        return;
    // A running count, not the number attached now: a source detached meanwhile leaves its
    // name behind in SQLite until the connection closes, and a name is never given twice.
    const QString schema = u"src"_s + QString::number(++m_attachCount);
    auto stmt = prepare(u"ATTACH ?1 AS "_s + quoted(schema));
    const QByteArray uri = sourceUri(source).toUtf8();
    sqlite3_bind_text(stmt.get(), 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_extended_errcode(m_db.get());
        throw Error(kindOfCode(code, sqlite3_system_errno(m_db.get())),
                    code,
                    lastErrorText(m_db.get()),
                    source);
    }
    m_attached.insert(source, schema);
    m_touches.clear(); // schema indexes moved
    // A file of another folder is a shared one (the data folder); the terminal's own files lie
    // beside the file opened.
    setFilePragmas(
        m_db.get(), schema, QFileInfo(source).absolutePath() != QFileInfo(m_path).absolutePath());
}

void Database::attachSources()
{
    m_unreachable.clear();
    m_busy.clear();
    m_denied.clear();
    const QString ownFolder = QFileInfo(m_path).absolutePath();
    for (const Link &l : links()) {
        if (m_attached.contains(l.source) || m_unreachable.contains(l.source))
            continue;
        if (m_attach == Attach::SameFolder && QFileInfo(l.source).absolutePath() != ownFolder)
            continue;
        try {
            attach(l.source);
        } catch (const Error &e) {
            // The data folder may have moved, or another program holds the file locked; the
            // links must still be replaceable, so the open goes on and the first query that
            // needs the file reports it.
            m_unreachable << l.source;
            if (e.kind() == ErrorKind::Busy)
                m_busy << l.source;
            if (e.kind() == ErrorKind::Denied)
                m_denied << l.source;
        }
    }
}

QString Database::schemaOf(const QString &table) const
{
    // The order SQLite resolves an unqualified name in: temp, main, then attachments in order.
    QStringList schemas{u"temp"_s, u"main"_s};
    auto list = prepare(u"PRAGMA database_list"_s);
    while (sqlite3_step(list.get()) == SQLITE_ROW) {
        const QString n =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list.get(), 1)));
        if (!schemas.contains(n))
            schemas << n;
    }
    list.reset();
    // The schema SQLite holds in memory answers for tables without reading (and, inside a
    // transaction, read-locking) any file; views and missing names are looked up in the files.
    const QByteArray t = table.toUtf8();
    for (const QString &schema : schemas) {
        if (sqlite3_table_column_metadata(m_db.get(),
                                          schema.toUtf8().constData(),
                                          t.constData(),
                                          nullptr,
                                          nullptr,
                                          nullptr,
                                          nullptr,
                                          nullptr,
                                          nullptr) == SQLITE_OK)
            return schema;
    }
    for (const QString &schema : schemas) {
        const QString master = schema == u"temp"_s ? u"sqlite_temp_master"_s : u"sqlite_master"_s;
        auto stmt = prepare(u"SELECT 1 FROM "_s + quoted(schema) + u"."_s + master +
                            u" WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE"_s);
        const QByteArray n = table.toUtf8();
        sqlite3_bind_text(stmt.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW)
            return schema;
        // A file that cannot be read (locked by another program, say) is not a missing table.
        if (rc != SQLITE_DONE)
            failOn(schema, table);
    }
    return {};
}

QString Database::fileOf(const QString &schema) const
{
    if (schema == u"main"_s)
        return m_path;
    for (auto it = m_attached.cbegin(); it != m_attached.cend(); ++it)
        if (it.value() == schema)
            return it.key();
    const char *file =
        m_db ? sqlite3_db_filename(m_db.get(), schema.toUtf8().constData()) : nullptr;
    return file && *file ? QString::fromUtf8(file) : QString();
}

QString Database::failedFile(int code, const QString &schema) const
{
    if (m_db && kindOfCode(code) == ErrorKind::Busy) {
        QStringList schemas = m_attached.values();
        std::sort(schemas.begin(), schemas.end());
        schemas.prepend(u"main"_s);
        for (const QString &s : schemas)
            if (heldElsewhere(m_db.get(), s.toUtf8()))
                return fileOf(s);
    }
    return schema.isEmpty() ? QString() : fileOf(schema);
}

bool Database::isRowidColumn(const QString &schema,
                             const QString &table,
                             const QString &column) const
{
    if (column.compare(u"rowid"_s, Qt::CaseInsensitive) == 0 ||
        column.compare(u"oid"_s, Qt::CaseInsensitive) == 0 ||
        column.compare(u"_rowid_"_s, Qt::CaseInsensitive) == 0)
        return true;
    const char *declType = nullptr;
    int primaryKey = 0;
    const QByteArray s = schema.toUtf8(), t = table.toUtf8(), c = column.toUtf8();
    if (const int rc = sqlite3_table_column_metadata(m_db.get(),
                                                     s.constData(),
                                                     t.constData(),
                                                     c.constData(),
                                                     &declType,
                                                     nullptr,
                                                     nullptr,
                                                     &primaryKey,
                                                     nullptr);
        rc != SQLITE_OK) {
        if (isEnvironmental(sqlite3_extended_errcode(m_db.get())))
            failOn(schema, table);
        return false;
    }
    if (!primaryKey || !declType ||
        QString::fromUtf8(declType).compare(u"INTEGER"_s, Qt::CaseInsensitive) != 0)
        return false;
    // An INTEGER PRIMARY KEY is the rowid only when it is the whole key.
    auto st = prepare(u"SELECT count(*) FROM pragma_table_info(?1, ?2) WHERE pk > 0"_s);
    sqlite3_bind_text(st.get(), 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st.get(), 2, s.constData(), int(s.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failOn(schema, table);
    return rc == SQLITE_ROW && sqlite3_column_int(st.get(), 0) == 1;
}

bool Database::dropTable(const QString &name)
{
    dropWorkConnection();
    {
        auto stmt = prepare(u"DELETE FROM \"main\".\"_Link\" WHERE \"name\" = ?1"_s);
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(stmt.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt.get()) != SQLITE_DONE)
            fail(sqlite3_extended_errcode(m_db.get()), name);
        if (sqlite3_changes(m_db.get()) > 0) {
            // Detach a source that no link needs any more, so the name stops resolving to it.
            QStringList stillUsed;
            for (const Link &l : links())
                stillUsed << l.source;
            for (auto it = m_attached.begin(); it != m_attached.end();) {
                if (!stillUsed.contains(it.key()) && !inTransaction()) {
                    exec(u"DETACH "_s + quoted(it.value()));
                    it = m_attached.erase(it);
                    m_touches.clear(); // schema indexes moved
                } else {
                    ++it;
                }
            }
            return true;
        }
    }
    auto check = prepare(u"SELECT name FROM \"main\".sqlite_master WHERE type = 'table' AND "
                         u"name = ?1 COLLATE NOCASE"_s);
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(check.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(check.get()) != SQLITE_ROW)
        return false;
    const QString actual =
        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0)));
    check.reset();
    exec(u"DROP TABLE \"main\"."_s + quoted(actual));
    return true;
}

bool Database::inAnyTransaction() const
{
    return inTransaction() || (m_db && !sqlite3_get_autocommit(m_db.get()));
}

void Database::attachSource(const QString &sourceFile)
{
    if (!QFileInfo(sourceFile).isFile())
        throw Error(SQLITE_CANTOPEN, u"source file not found"_s, sourceFile);
    const QString source = QFileInfo(sourceFile).absoluteFilePath();
    if (m_attached.contains(source))
        return;
    if (inAnyTransaction())
        throw Error(0, u"a file cannot be attached inside a transaction"_s, source);
    dropWorkConnection();
    attach(source);
    m_unreachable.removeAll(source);
    m_busy.removeAll(source);
    m_denied.removeAll(source);
}

void Database::link(const QString &table, const QString &sourceFile)
{
    dropWorkConnection();
    attachSource(sourceFile);
    const QString source = QFileInfo(sourceFile).absoluteFilePath();
    const QString schema = m_attached.value(source);
    {
        auto stmt = prepare(u"SELECT 1 FROM "_s + quoted(schema) +
                            u".sqlite_master WHERE type = 'table' AND name = ?1"_s);
        const QByteArray n = table.toUtf8();
        sqlite3_bind_text(stmt.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt.get()) != SQLITE_ROW)
            throw Error(0, u"table not found in "_s + source, table);
    }
    {
        auto local = prepare(u"SELECT 1 FROM \"main\".sqlite_master WHERE type = 'table' AND "
                             u"name = ?1 COLLATE NOCASE"_s);
        const QByteArray n = table.toUtf8();
        sqlite3_bind_text(local.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(local.get()) == SQLITE_ROW)
            throw Error(0, u"a local table has the name of the link"_s, table);
    }
    auto stmt = prepare(u"INSERT INTO \"main\".\"_Link\"(\"name\", \"source\") VALUES (?1, ?2)"_s);
    const QByteArray n = table.toUtf8();
    const QByteArray s = source.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt.get(), 2, s.constData(), int(s.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        fail(sqlite3_extended_errcode(m_db.get()), table);
}

// --- journal mode ----------------------------------------------------------------------------

bool Database::isWal(const QString &path)
{
    return walHeader(path);
}

bool Database::switchToWal(const QString &path)
{
    if (walHeader(path))
        return true;
    if (!QFileInfo(path).isFile())
        return false;
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(
        path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, SqliteClose> db(raw);
    if (rc != SQLITE_OK)
        return false;
    // No busy timeout: a file another connection is reading or writing is left for a later open.
    sqlite3_stmt *st = nullptr;
    QByteArray mode;
    if (sqlite3_prepare_v2(raw, "PRAGMA journal_mode=WAL", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        mode = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return mode == "wal";
}

// --- compaction ----------------------------------------------------------------------------

void Database::compactFile(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        throw Error(0, u"compaction target already exists"_s, target);
    if (!QFileInfo(source).isFile())
        throw Error(SQLITE_CANTOPEN, u"database file not found"_s, source);
    auto cleanup = [&] {
        QFile::remove(target);
        QFile::remove(walPath(target));
        QFile::remove(shmPath(target));
    };
    const bool wal = walHeader(source);
    {
        // A file in WAL mode is read in exclusive locking mode: the first read takes the file's
        // exclusive lock, which fails while any other connection has the file open (each holds a
        // shared lock as long as it is open), so frames of another connection's -wal can never
        // be missed; and its close writes the WAL back into the file and removes the -wal.
        sqlite3 *raw = nullptr;
        const int flags =
            (wal ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
        const int rc = sqlite3_open_v2(source.toUtf8().constData(), &raw, flags, nullptr);
        std::unique_ptr<sqlite3, SqliteClose> db(raw);
        if (rc != SQLITE_OK)
            throw Error(rc, lastErrorText(raw), source);
        if (wal) {
            sqlite3_extended_result_codes(raw, 1);
            if (sqlite3_exec(raw,
                             "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM sqlite_master",
                             nullptr,
                             nullptr,
                             nullptr) != SQLITE_OK) {
                const int code = sqlite3_extended_errcode(raw);
                throw Error(kindOfCode(code) == ErrorKind::Busy ? ErrorKind::Busy
                                                                : kindOfCode(code),
                            code,
                            u"another connection has the file open: "_s + lastErrorText(raw),
                            source);
            }
        } else {
            setLockWait(raw, busyTimeoutMs);
        }
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(raw, "VACUUM INTO ?1", -1, &st, nullptr) != SQLITE_OK)
            throw Error(sqlite3_extended_errcode(raw), lastErrorText(raw), source);
        StmtPtr stmt(st);
        const QByteArray t = target.toUtf8();
        sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE) {
            const Error e(sqlite3_extended_errcode(raw), lastErrorText(raw), target);
            stmt.reset();
            db.reset();
            cleanup();
            throw e;
        }
    }
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(
        target.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, SqliteClose> copy(raw);
    QString verdict;
    if (rc == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
            StmtPtr stmt(st);
            if (sqlite3_step(st) == SQLITE_ROW)
                verdict =
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        }
    }
    copy.reset();
    if (verdict != u"ok"_s) {
        cleanup();
        throw Error(
            SQLITE_CORRUPT, u"compacted copy failed its integrity check: "_s + verdict, target);
    }
    // VACUUM INTO always writes a file in rollback mode.
    if (wal && !switchToWal(target)) {
        cleanup();
        throw Error(0, u"the compacted copy could not be put in WAL mode"_s, target);
    }
}

// --- locking the files a deferred scope touches --------------------------------------------

const std::vector<int> &Database::filesTouchedBy(const QString &sql) const
{
    if (const auto it = m_touches.constFind(sql); it != m_touches.cend())
        return *it;
    // The program of the statement opens a transaction on each file it reads or writes (one
    // "Transaction" step per schema, its first operand the schema's index): the files it locks.
    static const std::vector<int> none;
    sqlite3_stmt *raw = nullptr;
    const QByteArray explain = (u"EXPLAIN "_s + sql).toUtf8();
    if (sqlite3_prepare_v2(m_db.get(), explain.constData(), int(explain.size()), &raw, nullptr) !=
            SQLITE_OK ||
        !raw) {
        sqlite3_finalize(raw);
        // A text that does not compile fails where it is prepared, with its own error; it is not
        // remembered, as it may compile once the schema has changed.
        return none;
    }
    StmtPtr stmt(raw);
    std::vector<int> schemas;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        if (std::strcmp(reinterpret_cast<const char *>(sqlite3_column_text(raw, 1)),
                        "Transaction") != 0)
            continue;
        const int index = sqlite3_column_int(raw, 2);
        if (index != 1 && std::find(schemas.begin(), schemas.end(), index) == schemas.end())
            schemas.push_back(index); // 1 is "temp": private to the connection
    }
    return *m_touches.insert(sql, std::move(schemas));
}

void Database::lockFilesFor(const QString &sql) const
{
    if (!m_lockOnTouch || !m_db)
        return;
    sqlite3 *h = m_db.get();
    for (const int index : filesTouchedBy(sql)) {
        const char *name = sqlite3_db_name(h, index);
        if (!name || sqlite3_txn_state(h, name) != SQLITE_TXN_NONE)
            continue; // locked before in this scope
        // A write that changes nothing takes the file's write lock, waiting for another writer
        // as any first lock of a file does. Every file this layer opens has the link table.
        const QByteArray lock = "DELETE FROM \"" + QByteArray(name).replace('"', "\"\"") + "\".\"" +
                                linkTable + "\" WHERE 0";
        sqlite3_stmt *raw = nullptr;
        int rc = sqlite3_prepare_v2(h, lock.constData(), int(lock.size()), &raw, nullptr);
        StmtPtr stmt(raw);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(raw);
        if (rc != SQLITE_DONE) {
            const int code = sqlite3_extended_errcode(h);
            const QString schema = QString::fromUtf8(name);
            const QString file = isEnvironmental(code) ? failedFile(code, schema) : QString();
            throw Error(code,
                        u"write lock of "_s + schema + u": "_s + lastErrorText(h),
                        file.isEmpty() ? fileOf(schema) : file);
        }
    }
}

} // namespace db
