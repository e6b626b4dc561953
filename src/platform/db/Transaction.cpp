#include "platform/db/Transaction.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace db {

ReadTransaction::ReadTransaction(Database &db)
    : m_db(db)
{
    if (db.inTransaction() || !sqlite3_get_autocommit(db.handle()))
        return; // the open transaction already gives one state of the files
    m_db.exec(u"BEGIN DEFERRED"_s);
    ++m_db.m_txDepth; // a write scope opened inside becomes a savepoint
    m_began = true;
}

ReadTransaction::~ReadTransaction()
{
    end();
}

void ReadTransaction::end()
{
    if (!m_began)
        return;
    m_began = false;
    --m_db.m_txDepth;
    if (m_db.isOpen()) // nothing was written here: ending it only releases the shared lock
        sqlite3_exec(m_db.handle(), "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace db
