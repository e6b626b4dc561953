#include "platform/db/Transaction.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace db {

Transaction::Transaction(Database &db, Begin begin)
    : m_db(db)
    , m_level(db.m_txDepth)
{
    if (m_db.m_readScope)
        throw Error(0,
                    u"a write scope cannot begin inside a read scope: end the read scope first"_s,
                    m_db.path());
    if (m_level == 0) {
        m_db.exec(begin == Begin::Immediate ? u"BEGIN IMMEDIATE"_s : u"BEGIN DEFERRED"_s);
        m_db.m_lockOnTouch = begin == Begin::Deferred;
    } else {
        m_db.exec(u"SAVEPOINT k2_sp"_s + QString::number(m_level));
    }
    ++m_db.m_txDepth;
}

Transaction::~Transaction()
{
    if (m_done || !m_db.isOpen())
        return;
    --m_db.m_txDepth;
    if (m_level == 0)
        m_db.m_lockOnTouch = false;
    const QString sql = m_level == 0 ? u"ROLLBACK"_s
                                     : u"ROLLBACK TO k2_sp"_s + QString::number(m_level) +
                                           u"; RELEASE k2_sp"_s + QString::number(m_level);
    sqlite3_exec(m_db.handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    if (m_done)
        return;
    if (m_level == 0)
        m_db.exec(u"COMMIT"_s); // throws on BUSY; the destructor then rolls back
    else
        m_db.exec(u"RELEASE k2_sp"_s + QString::number(m_level));
    m_done = true;
    --m_db.m_txDepth;
    if (m_level == 0)
        m_db.m_lockOnTouch = false;
}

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
