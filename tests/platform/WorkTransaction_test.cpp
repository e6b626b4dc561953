#include "TempInstall.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

qint64 scalar(db::Database &d, const QString &sql)
{
    auto st = d.prepare(sql);
    return sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : -1;
}

// Adds `n` summary rows to the work table W_Prt through its stored query, as a report fill does.
void addWorkRows(db::Database &d, int first, int n)
{
    db::Recordset rs(d, u"QW_Prt"_s);
    for (int i = first; i < first + n; ++i)
        ASSERT_TRUE(rs.AddNew() && rs.Set(u"code1", i) && rs.Set(u"code2", 1) &&
                    rs.Set(u"金額", 100 * i) && rs.Update());
}

// The shared rows a fill reads: the rooms of facility 0, read when the query opens.
int readRooms(db::Database &d)
{
    db::Recordset rs(d, u"Q_部屋マスタ_ALLLIST"_s, {{u"HeyaSisetu"_s, 0}});
    return rs.RecordCount();
}

} // namespace

TEST(WorkTransaction, FillBesideARegistrationOfAnotherTerminal)
{
    // Terminal A fills its work table in one transaction, reading shared rows between its writes;
    // meanwhile terminal B registers (a write transaction on the shared file). In a work
    // transaction B goes through at once and A's later reads see B's row; a write transaction
    // over A's connection locks the shared file too, and B gives up waiting.
    struct Fill
    {
        const char *scope;
        std::function<db::Database &(db::Database &)> begin; // the connection to write through
        std::function<void()> commit;
        bool registrationPasses;
    };

    std::unique_ptr<db::WorkTransaction> work;
    std::unique_ptr<db::Transaction> whole;
    const Fill fills[] = {
        {"work transaction",
         [&](db::Database &a) -> db::Database & {
             work = std::make_unique<db::WorkTransaction>(a);
             return work->db();
         },
         [&] { work->commit(); },
         true},
        {"write transaction",
         [&](db::Database &a) -> db::Database & {
             whole = std::make_unique<db::Transaction>(a);
             return a;
         },
         [&] { whole->commit(); },
         false},
    };
    for (const Fill &f : fills) {
        SCOPED_TRACE(f.scope);
        TempInstall inst(TempInstall::Data::Sample);
        db::Database a(inst.terminalFile(u"kelvane.imp"_s));
        // Another terminal's registration reaches the shared file from its own program folder.
        db::Database b(inst.dataFile(u"kelvane_d.imp"_s));
        sqlite3_busy_timeout(b.handle(), 200);

        db::Database &out = f.begin(a);
        const int rooms = readRooms(a);
        ASSERT_GT(rooms, 0);
        addWorkRows(out, 1, rooms);

        bool registered = false;
        try {
            db::Transaction reg(b);
            b.exec(u"INSERT INTO \"T_メモ\"(\"メモ\") VALUES ('registered meanwhile')"_s);
            reg.commit();
            registered = true;
        } catch (const db::Error &e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Busy) << e.what();
        }
        EXPECT_EQ(registered, f.registrationPasses);

        EXPECT_EQ(readRooms(a), rooms);
        addWorkRows(out, rooms + 1, rooms);
        if (f.registrationPasses) { // no state of the shared file is held across the fill
            EXPECT_EQ(scalar(a,
                             u"SELECT count(*) FROM \"T_メモ\" WHERE \"メモ\" = "
                             u"'registered meanwhile'"_s),
                      1);
        }
        f.commit();
        work.reset();
        whole.reset();
        EXPECT_EQ(scalar(a, u"SELECT count(*) FROM \"W_Prt\""_s), 2 * rooms);
    }
}

TEST(WorkTransaction, AFillWaitsForAnotherWriterOfItsFileWhateverItsFirstStatement)
{
    // Another connection holds the write lock of kelvane.imp; the fill, in a thread of its own,
    // must wait for it (SQLite's busy handler runs) and then write, whatever it reads first.
    struct Fill
    {
        const char *shape;
        std::function<void(db::Database &)> write;
    };
    const Fill fills[] = {
        {"rows replaced through an appender (its query's shape read first)",
         [](db::Database &w) {
             db::RowAppender add(w, u"QW_Prt"_s, {u"code1"_s, u"code2"_s, u"金額"_s});
             add.deleteAll();
             add.add({1, 1, 100});
         }},
        {"a recordset opened, then a row added",
         [](db::Database &w) {
             db::Recordset rs(w, u"QW_Prt"_s);
             ASSERT_TRUE(rs.AddNew() && rs.Set(u"code1", 1) && rs.Set(u"code2", 1) &&
                         rs.Set(u"金額", 100) && rs.Update());
         }},
        {"a read by hand, then a write",
         [](db::Database &w) {
             w.exec(u"SELECT count(*) FROM \"W_Prt\""_s);
             w.exec(u"INSERT INTO \"W_Prt\"(\"code1\", \"code2\") VALUES (1, 1)"_s);
         }},
    };
    for (const Fill &f : fills) {
        SCOPED_TRACE(f.shape);
        TempInstall inst(TempInstall::Data::Sample);
        const QString file = inst.terminalFile(u"kelvane.imp"_s);
        db::Database a(file);
        db::Database other(file, db::Database::Attach::SameFolder);
        other.exec(u"BEGIN IMMEDIATE; INSERT INTO \"W_Prt\"(\"code1\", \"code2\") "
                   u"VALUES (9, 9)"_s);

        std::promise<void> waitingOrDone;
        std::atomic<bool> signalled = false;
        const auto signal = [&] {
            if (!signalled.exchange(true))
                waitingOrDone.set_value();
        };
        struct Hook
        {
            std::function<void()> *signal;
            int calls = 0;
        };
        std::function<void()> signalFn = signal;
        Hook hook{&signalFn};
        QString failure;
        std::thread fill([&] {
            try {
                db::WorkTransaction tx(a);
                sqlite3_busy_handler(
                    tx.db().handle(),
                    [](void *p, int) -> int {
                        auto *h = static_cast<Hook *>(p);
                        (*h->signal)();
                        sqlite3_sleep(5);
                        return ++h->calls < 2000; // 10 s, the program's busy timeout
                    },
                    &hook);
                f.write(tx.db());
                tx.commit();
            } catch (const db::Error &e) {
                failure = QString::fromUtf8(e.what());
            }
            signal();
        });
        EXPECT_EQ(waitingOrDone.get_future().wait_for(std::chrono::seconds(20)),
                  std::future_status::ready);
        other.exec(u"COMMIT"_s);
        fill.join();
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_GT(hook.calls, 0) << "the fill did not wait";
        EXPECT_EQ(scalar(a, u"SELECT count(*) FROM \"W_Prt\" WHERE \"code1\" = 1"_s), 1);
    }
}

TEST(WorkTransaction, AFillLocksOnlyTheFilesItTouches)
{
    // A fill of kelvane_p.imp's own table leaves kelvane.imp free for another writer, and the
    // other way round.
    TempInstall inst(TempInstall::Data::Sample);
    db::Database p(inst.terminalFile(u"kelvane_p.imp"_s));
    db::Database main(inst.terminalFile(u"kelvane.imp"_s), db::Database::Attach::SameFolder);
    db::Database print(inst.terminalFile(u"kelvane_p.imp"_s), db::Database::Attach::SameFolder);
    sqlite3_busy_timeout(main.handle(), 0);
    sqlite3_busy_timeout(print.handle(), 0);
    {
        db::WorkTransaction tx(p);
        db::RowAppender add(tx.db(), u"QWP_ヘッダ"_s, {u"CODE"_s, u"TXT1"_s});
        add.deleteAll();
        add.add({1, u"title"_s});
        EXPECT_NO_THROW(main.exec(u"INSERT INTO \"W_Prt\"(\"code1\") VALUES (1)"_s));
        EXPECT_THROW(print.exec(u"INSERT INTO \"WP_ヘッダ\"(\"TXT1\") VALUES ('x')"_s),
                     db::Error);
        tx.commit();
    }
    EXPECT_EQ(scalar(p, u"SELECT count(*) FROM \"WP_ヘッダ\""_s), 1);
}

TEST(WorkTransaction, WritesOnlyLocalFilesAllOrNothing)
{
    TempInstall inst(TempInstall::Data::Sample);
    db::Database p(inst.terminalFile(u"kelvane_p.imp"_s));
    db::Database m(inst.terminalFile(u"kelvane.imp"_s));
    {
        db::WorkTransaction tx(p);
        // The print file's work tables and those it links from kelvane.imp are reachable...
        tx.db().exec(u"INSERT INTO \"WP_ヘッダ\"(\"TXT1\") VALUES ('title')"_s);
        tx.db().exec(u"INSERT INTO \"W_明細データ\"(\"泊数\") VALUES (3)"_s);
        // ...the shared tables are not: the scope can neither lock nor write the shared file.
        EXPECT_THROW(tx.db().exec(u"SELECT count(*) FROM \"T_ヘッダ\""_s), db::Error);
        EXPECT_THROW(tx.db().exec(u"DELETE FROM \"M_部屋マスタ\""_s), db::Error);
        // Nothing is seen elsewhere before the commit.
        EXPECT_EQ(scalar(p, u"SELECT count(*) FROM \"WP_ヘッダ\""_s), 0);
    } // no commit: both files roll back
    EXPECT_EQ(scalar(p, u"SELECT count(*) FROM \"WP_ヘッダ\""_s), 0);
    EXPECT_EQ(scalar(m, u"SELECT count(*) FROM \"W_明細データ\""_s), 0);
    {
        db::WorkTransaction tx(p);
        tx.db().exec(u"INSERT INTO \"WP_ヘッダ\"(\"TXT1\") VALUES ('title')"_s);
        tx.db().exec(u"INSERT INTO \"W_明細データ\"(\"泊数\") VALUES (3)"_s);
        tx.commit();
    }
    EXPECT_EQ(scalar(p, u"SELECT count(*) FROM \"WP_ヘッダ\""_s), 1);
    EXPECT_EQ(scalar(m, u"SELECT count(*) FROM \"W_明細データ\""_s), 1);
    EXPECT_GT(scalar(p, u"SELECT count(*) FROM \"M_部屋マスタ\""_s), 0); // untouched

    // Begun inside a transaction of its own file, its commit would wait on that transaction's
    // lock: refused at once instead.
    db::ReadTransaction read(p);
    EXPECT_EQ(scalar(p, u"SELECT count(*) FROM \"WP_ヘッダ\""_s), 1);
    EXPECT_THROW(db::WorkTransaction{p}, db::Error);
}

TEST(WorkTransaction, ConnectionKeptBetweenScopesUntilTheLinksChange)
{
    TempInstall inst(TempInstall::Data::Sample);
    db::Database p(inst.terminalFile(u"kelvane_p.imp"_s));
    const auto fill = [&](const char *table) {
        db::WorkTransaction tx(p);
        tx.db().exec(u"INSERT INTO \""_s + QString::fromUtf8(table) + u"\"(\"泊数\") VALUES (1)"_s);
        sqlite3 *used = tx.db().handle();
        tx.commit();
        return used;
    };

    // A report fill after another writes through the same connection, its statements prepared.
    sqlite3 *first = fill("W_明細データ");
    EXPECT_EQ(fill("W_明細データ"), first);
    EXPECT_EQ(scalar(p, u"SELECT count(*) FROM \"W_明細データ\""_s), 2);

    // A table linked from another local file after the connection was opened resolves in the
    // next fill.
    const QString extraFile = QFileInfo(p.path()).absolutePath() + u"/extra.imp"_s;
    db::Database::create(extraFile);
    {
        db::Database extra(extraFile);
        extra.exec(u"CREATE TABLE \"W_追加\"(\"泊数\" INTEGER)"_s);
    }
    EXPECT_THROW(fill("W_追加"), db::Error);
    p.link(u"W_追加"_s, extraFile);
    fill("W_追加");
    EXPECT_EQ(scalar(p, u"SELECT count(*) FROM \"W_追加\""_s), 1);

    // A failed fill rolls back and leaves the kept connection usable.
    EXPECT_THROW(
        {
            db::WorkTransaction tx(p);
            tx.db().exec(u"INSERT INTO \"W_明細データ\"(\"泊数\") VALUES (9)"_s);
            tx.db().exec(u"INSERT INTO \"no such table\" VALUES (1)"_s);
        },
        db::Error);
    fill("W_明細データ");
    EXPECT_EQ(scalar(p, u"SELECT count(*) FROM \"W_明細データ\" WHERE \"泊数\" = 9"_s), 0);
    EXPECT_EQ(scalar(p, u"SELECT count(*) FROM \"W_明細データ\""_s), 3);

    p.close();
    EXPECT_THROW(db::WorkTransaction{p}, db::Error);
}
