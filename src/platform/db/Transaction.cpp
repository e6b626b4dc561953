#include "platform/db/Transaction.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace db {

ReadTransaction::ReadTransaction(Database &db)
    : m_db(db)
{
    if (db.inAnyTransaction())
        return; // the open transaction already gives one state of the files
    m_db.exec(u"BEGIN DEFERRED"_s);
    ++m_db.m_txDepth;
    m_db.m_readScope = true; // a write scope inside is refused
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
    m_db.m_readScope = false;
    if (m_db.isOpen()) // nothing was written here: ending it only releases the shared lock
        sqlite3_exec(m_db.handle(), "COMMIT", nullptr, nullptr, nullptr);
}

WorkTransaction::WorkTransaction(const Database &file)
{
    if (!file.isOpen())
        throw Error(0, u"database closed"_s, file.path());
    if (file.inAnyTransaction())
        throw Error(
            0, u"a work transaction cannot begin inside another transaction"_s, file.path());
    if (file.m_work && file.m_work->isOpen() && !file.m_work->inAnyTransaction()) {
        m_db = file.m_work;
    } else {
        m_db = std::make_shared<Database>(file.path(), Database::Attach::SameFolder);
        // The catalog is read now, outside the scope, which would otherwise lock the file for
        // reading it even when the fill writes only another file's tables.
        m_db->loadCatalog();
        if (!file.m_work || !file.m_work->inAnyTransaction())
            file.m_work = m_db;
    }
    m_tx = std::make_unique<Transaction>(*m_db, Transaction::Begin::Deferred);
}

WorkTransaction::~WorkTransaction()
{
    m_tx.reset(); // rolls back unless committed
    // A connection left inside a transaction (a rollback that failed) is not kept for the next
    // scope; one that is no longer the file's is closed with its last owner.
    if (m_db && m_db->inAnyTransaction())
        m_db->close();
}

void WorkTransaction::commit()
{
    m_tx->commit();
}

} // namespace db
