/*
 * Checks how the print file in a temporary install keeps its WAL journal. In the first test,
 * SafeFile::compactInPlace must fail with a reason while another connection has the file open, and
 * keep its data. Once allowed, it must leave WAL mode on, the data intact and no -wal or -shm file
 * behind. In the second test, app::openConnections must switch a rollback-journal file to WAL, but
 * not while another connection is inside a transaction on it. Globals are reset before and after
 * each test, and app connections are closed at teardown.
 */
#include "SqlRows.h"
#include "TempInstall.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/SafeFile.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

struct PrintFileTest : ::testing::Test
{
    TempInstall inst;
    // Path of the print file inside the temporary install's terminal directory.
    QString print = inst.terminalFile(u"kelvane_p.imp"_s);

    void SetUp() override { app::resetGlobals(); }

    void TearDown() override
    {
        // Closing the app connections before resetting the globals leaves no open handle on the
        // install's files for the next test.
        app::closeConnections();
        app::resetGlobals();
    }

    QString headers()
    {
        db::Database d(print);
        // Joins TXT1 of every header row with commas, so one inserted row reads back as exactly
        // its own text.
        return sqlValue(d, u"SELECT group_concat(\"TXT1\") FROM \"WP_ヘッダ\""_s);
    }
};

} // namespace

TEST_F(PrintFileTest, CompactionKeepsWalAndIsRefusedWhileAnotherConnectionHasItOpen)
{
    ASSERT_TRUE(db::Database::isWal(print));
    QString why;
    {
        db::Database other(print);
        other.exec(u"INSERT INTO \"WP_ヘッダ\"(\"TXT1\") VALUES ('kept')"_s);
        // The open `other` connection must make compaction fail and fill `why`, without losing the
        // row just written.
        EXPECT_FALSE(SafeFile::compactInPlace(print, u"kelvane3.imp"_s, why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(headers(), u"kept"_s);
    }
    // The refused attempt must leave no file of the second name in the terminal directory.
    EXPECT_FALSE(QFile::exists(inst.terminalFile(u"kelvane3.imp"_s)));
    EXPECT_TRUE(SafeFile::compactInPlace(print, u"kelvane3.imp"_s, why)) << why.toStdString();
    EXPECT_TRUE(db::Database::isWal(print));
    EXPECT_EQ(headers(), u"kept"_s);
    // After the successful compaction, no file in the terminal directory may end in -wal or -shm.
    for (const QString &name : QDir(inst.terminal()).entryList(QDir::Files))
        EXPECT_FALSE(name.endsWith(u"-wal"_s) || name.endsWith(u"-shm"_s)) << qPrintable(name);
}

TEST_F(PrintFileTest, OneOfAnEarlierInstallIsSwitchedToWalWhenOpened)
{
    // Reopens the file through raw SQLite and sets DELETE journal mode, giving a file in rollback
    // mode like one from an earlier install.
    auto toRollback = [&] {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(print.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_close_v2(raw);
        ASSERT_FALSE(db::Database::isWal(print));
    };
    toRollback();
    {
        // Held by another program: the connections open and the file stays as it is.
        db::Database other(print);
        // An open transaction with a read keeps this connection's lock, so the journal mode cannot
        // change while it lasts.
        other.exec(u"BEGIN; SELECT count(*) FROM \"WP_ヘッダ\""_s);
        app::openConnections();
        EXPECT_FALSE(db::Database::isWal(print));
        EXPECT_EQ(journalOf(app::printDb(), u"main"_s), u"delete/2"_s);
        app::closeConnections();
        other.exec(u"COMMIT"_s);
    }
    // With `other` closed, opening the connections again is expected to switch the file to WAL.
    app::openConnections();
    EXPECT_TRUE(db::Database::isWal(print));
    EXPECT_EQ(journalOf(app::printDb(), u"main"_s), u"wal/1"_s);
}
