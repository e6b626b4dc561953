#include "platform/db/ReusedStatement.h"

#include "platform/db/Database.h"

#include <QHash>

#include <sqlite3.h>

#include <unordered_map>

namespace db {

namespace {

// Idle kept statements by connection and text. A statement in use is taken out, so two uses of
// one text at once get a statement each. The program runs every query on one thread.
std::unordered_map<sqlite3 *, QHash<QString, sqlite3_stmt *>> &kept()
{
    static std::unordered_map<sqlite3 *, QHash<QString, sqlite3_stmt *>> k;
    return k;
}

} // namespace

ReusedStatement::ReusedStatement(const Database &db, const QString &sql, const QString &where)
    : m_handle(db.handle())
    , m_sql(sql)
    , m_stmt(nullptr)
{
    auto &all = kept();
    if (const auto it = all.find(m_handle); it != all.end())
        m_stmt = it->second.take(sql);
    if (!m_stmt)
        m_stmt = db.prepare(sql, where).release();
}

ReusedStatement::~ReusedStatement()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    auto &slot = kept()[m_handle];
    if (slot.contains(m_sql))
        sqlite3_finalize(m_stmt);
    else
        slot.insert(m_sql, m_stmt);
}

void forgetStatements(sqlite3 *handle) noexcept
{
    auto &all = kept();
    const auto it = all.find(handle);
    if (it == all.end())
        return;
    for (sqlite3_stmt *s : std::as_const(it->second))
        sqlite3_finalize(s);
    all.erase(it);
}

} // namespace db
