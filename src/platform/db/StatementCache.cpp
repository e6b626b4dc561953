#include "platform/db/Database.h"

#include <sqlite3.h>

#include <utility>

using namespace Qt::StringLiterals;

// The connection's cache of prepared statements (Database::cached) and the lease of one of them
// (CachedStatement).

namespace db {

namespace {

// Idle statements kept per connection; past this the cache starts again empty, so that texts
// used once (a write of an unusual set of fields) cannot crowd it for good.
constexpr int maxIdleStatements = 256;
// Idle statements kept per text: more are lent at once only by nested readers of one query.
constexpr size_t maxIdlePerText = 4;

int timesPreparedAgain(sqlite3_stmt *stmt)
{
    return sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
}

} // namespace

CachedStatement Database::cached(const QString &sql, const QString &where, bool fresh) const
{
    if (!m_db)
        throw Error(0, u"database closed"_s, m_path);
    lockFilesFor(sql);
    if (!fresh) {
        const auto it = m_idle.find(sql);
        if (it != m_idle.end() && !it->second.empty()) {
            auto entry = std::move(it->second.back());
            it->second.pop_back();
            --m_idleCount;
            return CachedStatement(this, sql, std::move(entry), true);
        }
    }
    auto entry = std::make_unique<CachedStatement::Entry>();
    entry->stmt = prepare(sql, where);
    return CachedStatement(this, sql, std::move(entry), false);
}

void Database::giveBack(const QString &sql,
                        std::unique_ptr<CachedStatement::Entry> entry,
                        quint64 generation) const
{
    sqlite3_stmt *stmt = entry->stmt.get();
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!m_db || generation != m_cacheGeneration)
        return; // the cache was emptied meanwhile (a closed connection): finalised here
    if (const auto it = m_idle.find(sql); it != m_idle.end() && it->second.size() >= maxIdlePerText)
        return;
    if (m_idleCount >= maxIdleStatements)
        clearStatementCache();
    m_idle[sql].push_back(std::move(entry));
    ++m_idleCount;
}

void Database::clearStatementCache() const
{
    m_idle.clear();
    m_idleCount = 0;
    ++m_cacheGeneration;
}

CachedStatement::CachedStatement(const Database *db,
                                 QString sql,
                                 std::unique_ptr<Entry> entry,
                                 bool reused)
    : m_db(db)
    , m_sql(std::move(sql))
    , m_entry(std::move(entry))
    , m_reused(reused)
    , m_generation(db->m_cacheGeneration)
{
}

CachedStatement::CachedStatement(CachedStatement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_sql(std::move(other.m_sql))
    , m_entry(std::move(other.m_entry))
    , m_reused(other.m_reused)
    , m_generation(other.m_generation)
{
}

CachedStatement &CachedStatement::operator=(CachedStatement &&other) noexcept
{
    if (this != &other) {
        // The lease held so far ends as it ends in the destructor: the statement goes back to the
        // cache (a reader that lets go of its statement after the last row keeps it for the next).
        if (m_db && m_entry)
            m_db->giveBack(m_sql, std::move(m_entry), m_generation);
        m_entry.reset();
        m_db = std::exchange(other.m_db, nullptr);
        m_sql = std::move(other.m_sql);
        m_entry = std::move(other.m_entry);
        m_reused = other.m_reused;
        m_generation = other.m_generation;
    }
    return *this;
}

CachedStatement::~CachedStatement()
{
    if (m_db && m_entry)
        m_db->giveBack(m_sql, std::move(m_entry), m_generation);
}

std::shared_ptr<const ResultShape> CachedStatement::shape() const
{
    if (!m_entry || !m_entry->shape || m_entry->shapedAt != timesPreparedAgain(get()))
        return nullptr;
    return m_entry->shape;
}

void CachedStatement::keepShape(std::shared_ptr<const ResultShape> shape)
{
    if (!m_entry)
        return;
    m_entry->shape = std::move(shape);
    m_entry->shapedAt = timesPreparedAgain(get());
}

void CachedStatement::discard()
{
    m_entry.reset();
    m_db = nullptr;
}

} // namespace db
