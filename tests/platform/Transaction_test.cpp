// The write and read scopes of a connection: files they span, the state a read holds, and a
// second writer.

#include "DbFixture.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;
using dbtest::DbFixture;

TEST_F(DbFixture, TransactionSpansTheAttachedFiles)
{
    db::Database l(localPath);
    try {
        db::Transaction tx(l);
        db::Recordset w(l, u"Q_LOCAL"_s);
        EXPECT_TRUE(w.AddNew());
        EXPECT_TRUE(w.Set(u"名称", u"a"_s));
        ASSERT_TRUE(w.Update());
        db::Recordset rs(l, u"Q_ALL"_s);
        ASSERT_TRUE(rs.MoveFirst());
        EXPECT_TRUE(rs.Delete());
        throw std::runtime_error("fails halfway");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\""_s), 3);
    db::Recordset w(l, u"Q_LOCAL"_s);
    EXPECT_EQ(w.RecordCount(), 0);
    {
        db::Transaction outer(l);
        {
            db::Transaction inner(l); // a savepoint: rolled back alone
            db::Recordset rs(l, u"Q_ALL"_s);
            rs.MoveFirst();
            EXPECT_TRUE(rs.Delete());
        }
        db::Recordset rs(l, u"Q_ALL"_s);
        EXPECT_EQ(rs.RecordCount(), 3);
        rs.MoveFirst();
        EXPECT_TRUE(rs.Edit());
        EXPECT_TRUE(rs.Set(u"氏名", u"確定"_s));
        EXPECT_TRUE(rs.Update());
        outer.commit();
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"氏名\" = '確定'"_s), 1);
}

TEST_F(DbFixture, ReadTransactionHoldsOneStateUntilItEnds)
{
    db::Database l(localPath);
    db::Database other(dataPath);
    sqlite3_busy_timeout(other.handle(), 50);
    const auto insert = [&] {
        other.exec(u"INSERT INTO \"T_予約\" VALUES (0, '000003', 1, 1, '追加', 1, 0, 0)"_s);
    };
    {
        db::ReadTransaction read(l);
        EXPECT_TRUE(l.inTransaction());
        db::Recordset rs(l, u"Q_ALL"_s);
        EXPECT_EQ(rs.RecordCount(), 3);
        // Another terminal's commit waits while the rows are being read, then gives up here.
        EXPECT_THROW(insert(), db::Error);
        read.end();
        EXPECT_FALSE(l.inTransaction());
        EXPECT_NO_THROW(insert());
    }
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\""_s), 4);
    // Inside an open write transaction it does nothing: the write scope keeps its rows.
    {
        db::Transaction tx(l);
        db::Recordset w(l, u"Q_LOCAL"_s);
        EXPECT_TRUE(w.AddNew());
        EXPECT_TRUE(w.Set(u"名称", u"b"_s));
        ASSERT_TRUE(w.Update());
        {
            db::ReadTransaction read(l);
            EXPECT_EQ(db::Recordset(l, u"Q_LOCAL"_s).RecordCount(), 1);
        }
        EXPECT_TRUE(l.inTransaction());
        tx.commit();
    }
    EXPECT_EQ(db::Recordset(l, u"Q_LOCAL"_s).RecordCount(), 1);
}

TEST_F(DbFixture, AWriteScopeIsRefusedInsideAReadScope)
{
    // Inside a read scope the shared file is read-locked; a write there would have to grow that
    // lock while another terminal holds the write lock, which SQLite refuses at once. The scope
    // is refused before anything is written, and the read scope goes on.
    db::Database l(localPath);
    db::Database other(dataPath);
    {
        db::ReadTransaction read(l);
        EXPECT_EQ(db::Recordset(l, u"Q_ALL"_s).RecordCount(), 3);
        other.exec(u"BEGIN IMMEDIATE"_s);
        try {
            db::Transaction write(l);
            db::Recordset rs(l, u"Q_ALL"_s);
            ADD_FAILURE() << "a write scope began inside a read scope";
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.message().contains(u"read scope"_s)) << e.what();
        }
        try {
            db::Transaction write(l, db::Transaction::Begin::Deferred);
            ADD_FAILURE() << "a write scope began inside a read scope";
        } catch (const db::Error &) {
        }
        EXPECT_TRUE(l.inTransaction());
        EXPECT_EQ(db::Recordset(l, u"Q_ALL"_s).RecordCount(), 3);
        other.exec(u"ROLLBACK"_s);
    }
    // Ended, a write scope begins, and a read scope inside it changes nothing.
    db::Transaction write(l);
    {
        db::ReadTransaction read(l);
        db::Transaction inner(l);
        inner.commit();
    }
    db::Recordset rs(l, u"Q_ALL"_s);
    ASSERT_TRUE(rs.MoveFirst());
    ASSERT_TRUE(rs.Delete());
    write.commit();
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\""_s), 2);
}

TEST_F(DbFixture, SecondWriterWaitsAndNothingIsLost)
{
    db::Database a(localPath);
    db::Database b(localPath);
    std::promise<void> bWaiting;
    auto waiting = bWaiting.get_future();
    bool signalled = false;

    // Wrap b's busy wait so the test learns when b is blocked, without any timing.
    struct Hook
    {
        std::promise<void> *p;
        bool *signalled;
    } hook{&bWaiting, &signalled};

    sqlite3_busy_handler(
        b.handle(),
        [](void *h, int) -> int {
            auto *hk = static_cast<Hook *>(h);
            if (!*hk->signalled) {
                *hk->signalled = true;
                hk->p->set_value();
            }
            sqlite3_sleep(5);
            return 1;
        },
        &hook);

    auto txA = std::make_unique<db::Transaction>(a);
    {
        db::Recordset rs(a, u"Q_ALL"_s);
        EXPECT_TRUE(rs.AddNew());
        EXPECT_TRUE(rs.Set(u"施設CODE", 0));
        EXPECT_TRUE(rs.Set(u"受付番号", u"000010"_s));
        EXPECT_TRUE(rs.Set(u"行", 1));
        ASSERT_TRUE(rs.Update());
    }
    std::thread writer([&] {
        db::Transaction txB(b);
        db::Recordset rs(b, u"Q_ALL"_s);
        EXPECT_TRUE(rs.AddNew());
        EXPECT_TRUE(rs.Set(u"施設CODE", 0));
        EXPECT_TRUE(rs.Set(u"受付番号", u"000011"_s));
        EXPECT_TRUE(rs.Set(u"行", 1));
        EXPECT_TRUE(rs.Update());
        txB.commit();
    });
    waiting.wait(); // b is blocked on a's write lock
    txA->commit();
    txA.reset();
    writer.join();
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"受付番号\" IN ('000010','000011')"_s),
              2);
}

TEST_F(DbFixture, ACommitWaitingForAReadScopeGoesOnSoonAfterTheScopeEnds)
{
    // Another terminal's read scope holds the shared file past the first pauses of the writer's
    // wait; the writer's commit follows the end of that scope within a few milliseconds, not
    // after a pause of up to 100 ms between its tries. The shortest of three tries is judged, so
    // that a loaded machine's slow disk sync or late thread does not decide it.
    using Clock = std::chrono::steady_clock;
    db::Database reader(localPath), writer(localPath);
    Clock::duration shortest = Clock::duration::max();
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto scope = std::make_unique<db::ReadTransaction>(reader);
        {
            db::Recordset rs(reader, u"Q_ALL"_s);
            ASSERT_FALSE(rs.Eof()); // the scope holds the shared file's read lock from here
        }
        Clock::time_point committed;
        std::thread w([&] {
            db::Transaction tx(writer);
            db::Recordset rs(writer, u"Q_ALL"_s);
            EXPECT_TRUE(rs.AddNew());
            EXPECT_TRUE(rs.Set(u"施設CODE", 0));
            EXPECT_TRUE(rs.Set(u"受付番号", QString::number(1000020 + attempt).mid(1)));
            EXPECT_TRUE(rs.Set(u"行", 1));
            EXPECT_TRUE(rs.Update());
            tx.commit();
            committed = Clock::now();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(240));
        scope.reset();
        const Clock::time_point ended = Clock::now();
        w.join();
        shortest = std::min(shortest, committed - ended);
    }
    EXPECT_LT(shortest, std::chrono::milliseconds(40));
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"受付番号\" IN "
                    "('000020', '000021', '000022')"_s),
              3);
}
