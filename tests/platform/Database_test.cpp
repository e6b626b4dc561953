// The database connection: opening, links and attachments, journal modes, compaction, the
// file a failure names and the cache of prepared statements.

#include "DbFixture.h"
#include "SqlRows.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using dbtest::DbFixture;
using dbtest::openError;
using dbtest::dump;
using dbtest::FaultyDisk;

TEST_F(DbFixture, OpeningErrorsReachTheCaller)
{
    db::Database l(localPath);

    const struct
    {
        const char *name;
        QString query;
        db::Params params;
        db::ErrorKind kind;
    } cases[] = {
        {"MissingQuery", u"Q_NONE"_s, {}, db::ErrorKind::MissingQuery},
        {"UnknownParameter",
         u"Q_GET"_s,
         {{u"Sisetu"_s, 0}, {u"Uke"_s, u"1"_s}, {u"x"_s, 1}},
         db::ErrorKind::Parameter},
        {"ParameterNotSet", u"Q_GET"_s, {{u"Sisetu"_s, 0}}, db::ErrorKind::Parameter},
        {"NotANumber",
         u"Q_GET"_s,
         {{u"Sisetu"_s, u"abc"_s}, {u"Uke"_s, u"1"_s}},
         db::ErrorKind::Parameter},
        {"WidthMatters", u"Q＿GET"_s, {}, db::ErrorKind::MissingQuery},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            db::Recordset(l, c.query, c.params);
            ADD_FAILURE() << "expected an error";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.kind(), c.kind);
        }
    }
    try {
        db::Database(dir.filePath(u"missing.imp"_s));
        ADD_FAILURE() << "expected an error";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Unreachable);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(u"missing.imp"_s)));
}

namespace {

// Runs `check` as a user whom file modes bind and returns what it found wrong ("" when
// nothing): in this process, or for root, whom no mode refuses, in a child process that gives up
// root first (to the user and group nobody).
std::string asUserBoundByModes(const std::function<std::string()> &check)
{
    if (geteuid() != 0)
        return check();
    int out[2];
    if (pipe(out) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        const std::string found =
            setgid(65534) == 0 && setuid(65534) == 0 ? check() : "root could not be given up";
        (void)!write(out[1], found.data(), found.size());
        _exit(0);
    }
    close(out[1]);
    std::string found;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        found.append(buf, std::size_t(n));
    close(out[0]);
    waitpid(child, nullptr, 0);
    return found;
}

// What opening `open` throws, as "kind where"; "opened" when it throws nothing.
std::string openOutcome(const std::function<void()> &open)
{
    try {
        open();
    } catch (const db::Error &e) {
        return std::to_string(int(e.kind())) + ' ' + e.where().toStdString();
    }
    return "opened";
}

} // namespace

// A file whose mode lets nobody read or write it (000) is denied, not missing nor read-only,
// whether it is opened or reached through a link, and the failure names the file.
TEST_F(DbFixture, AFileWithoutPermissionIsDeniedAndNamed)
{
    // Files other users may read in a folder they may enter, all but the shared file.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(localPath).constData(), 0644), 0);
    ASSERT_EQ(chmod(QFile::encodeName(dataPath).constData(), 0), 0);
    const std::string denied = std::to_string(int(db::ErrorKind::Denied)) + ' ';
    const std::string found = asUserBoundByModes([&]() -> std::string {
        std::string wrong;
        const std::string direct = openOutcome([&] { db::Database d(dataPath); });
        if (direct != denied + dataPath.toStdString())
            wrong += "opened directly: " + direct + "; ";
        const std::string linked = openOutcome([&] {
            db::Database l(localPath);
            db::Recordset rs(l, u"Q_ALL"_s);
        });
        if (linked != denied + dataPath.toStdString())
            wrong += "through its link: " + linked + "; ";
        return wrong;
    });
    chmod(QFile::encodeName(dataPath).constData(), 0644);
    EXPECT_EQ(found, "");
    // The same files with the shared file's mode given back open as before.
    db::Database l(localPath);
    EXPECT_EQ(db::Recordset(l, u"Q_ALL"_s).RecordCount(), 3);
}

TEST_F(DbFixture, LinksReplaceLocalTablesAndFollowTheSource)
{
    // A local table of a linked name gives way to the link.
    db::Database l(localPath);
    l.exec(u"CREATE TABLE \"T_ローカル\"(\"x\")"_s);
    {
        db::Database d(dataPath);
        d.exec(u"CREATE TABLE \"T_ローカル\"(\"x\"); INSERT INTO \"T_ローカル\" VALUES (1)"_s);
    }
    EXPECT_THROW(l.link(u"T_ローカル"_s, dataPath), db::Error); // must be dropped first
    EXPECT_TRUE(l.dropTable(u"T_ローカル"_s));
    l.link(u"T_ローカル"_s, dataPath);
    EXPECT_EQ(l.schemaOf(u"T_ローカル"_s), u"src1"_s);
    // Dropping a link removes it; dropping it again finds nothing.
    EXPECT_TRUE(l.dropTable(u"T_ローカル"_s));
    EXPECT_FALSE(l.dropTable(u"T_ローカル"_s));
    EXPECT_EQ(l.links().size(), 2u); // T_予約 and T_履歴
    // A table the source lacks, and a source that does not exist, cannot be linked.
    EXPECT_THROW(l.link(u"T_なし"_s, dataPath), db::Error);
    EXPECT_THROW(l.link(u"T_予約"_s, dir.filePath(u"none.imp"_s)), db::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"none.imp"_s)));
    l.close();

    // When the data file has gone, the local file still opens (so it can be relinked) and the
    // first query names the unreachable file.
    QDir(dir.path()).rename(u"data.imp"_s, u"moved.imp"_s);
    db::Database again(localPath);
    EXPECT_EQ(again.unreachableSources().size(), 1);
    try {
        db::Recordset rs(again, u"Q_ALL"_s);
        FAIL() << "expected an error";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(u"data.imp"_s)) << e.what();
        EXPECT_EQ(e.kind(), db::ErrorKind::Unreachable);
    }
    EXPECT_TRUE(again.dropTable(u"T_予約"_s));
    again.link(u"T_予約"_s, dir.filePath(u"moved.imp"_s));
    db::Recordset rs(again, u"Q_ALL"_s);
    EXPECT_EQ(rs.RecordCount(), 3);
}

TEST_F(DbFixture, ASourceLinkedAfterAnotherWasDetachedGetsANameOfItsOwn)
{
    // Three sources attached one after the other; the first loses its last links and is
    // detached, then a fourth is linked: its name must not be that of one still attached.
    const auto source = [&](const QString &file, const QString &table) {
        const QString path = dir.filePath(file);
        db::Database::create(path);
        db::Database s(path);
        s.exec(u"CREATE TABLE \""_s + table + u"\"(\"x\"); INSERT INTO \""_s + table +
               u"\" VALUES ('"_s + file + u"')"_s);
        return path;
    };
    db::Database l(localPath); // T_予約 and T_履歴 of data.imp
    l.link(u"T_A"_s, source(u"a.imp"_s, u"T_A"_s));
    l.link(u"T_B"_s, source(u"b.imp"_s, u"T_B"_s));
    ASSERT_TRUE(l.dropTable(u"T_予約"_s));
    ASSERT_TRUE(l.dropTable(u"T_履歴"_s)); // data.imp is detached
    l.link(u"T_C"_s, source(u"c.imp"_s, u"T_C"_s));
    for (const QString &t : {u"T_A"_s, u"T_B"_s, u"T_C"_s}) {
        auto st = l.prepare(u"SELECT \"x\" FROM \""_s + t + u'"');
        ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW) << t.toStdString();
        EXPECT_EQ(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))),
            t.mid(2).toLower() + u".imp"_s);
    }
    EXPECT_EQ(l.schemaOf(u"T_予約"_s), QString());
}

TEST_F(DbFixture, CompactionMakesAVerifiedCopyAndNeverOverwrites)
{
    const QString target = dir.filePath(u"copy.imp"_s);
    db::Database::compactFile(dataPath, target);
    {
        db::Database c(target);
        auto st = c.prepare(u"SELECT count(*) FROM \"T_予約\""_s);
        ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st.get(), 0), 3);
    }
    EXPECT_THROW(db::Database::compactFile(dataPath, target), db::Error); // stale target refused
    EXPECT_THROW(db::Database::compactFile(dir.filePath(u"none.imp"_s), dir.filePath(u"c2"_s)),
                 db::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"c2"_s)));
}

TEST_F(DbFixture, WalFilesOfTheOwnFolderStayWalSharedFilesOfOthersAreRollback)
{
    // A file of another folder that something outside this program put in WAL mode.
    const QString shared = dir.filePath(u"shared/s.imp"_s);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"shared"_s)));
    db::Database::create(shared);
    {
        db::Database s(shared);
        s.exec(u"CREATE TABLE \"T_共有\"(\"x\"); PRAGMA journal_mode=WAL"_s);
    }
    ASSERT_TRUE(db::Database::isWal(shared));
    {
        db::Database l(localPath);
        l.link(u"T_共有"_s, shared);
    }
    ASSERT_FALSE(db::Database::isWal(localPath));
    ASSERT_TRUE(db::Database::switchToWal(localPath));
    EXPECT_TRUE(db::Database::switchToWal(localPath)); // already WAL

    // A second file of the same folder that links the WAL file's table.
    const QString other = dir.filePath(u"other.imp"_s);
    db::Database::create(other);
    {
        db::Database o(other);
        o.link(u"W_作業"_s, localPath);
    }

    db::Database l(localPath);
    EXPECT_EQ(journalOf(l, u"main"_s), u"wal/1"_s);
    EXPECT_EQ(journalOf(l, l.schemaOf(u"T_予約"_s)), u"delete/2"_s);
    EXPECT_EQ(journalOf(l, l.schemaOf(u"T_共有"_s)), u"delete/2"_s);
    EXPECT_FALSE(db::Database::isWal(shared));
    EXPECT_FALSE(db::Database::isWal(dataPath));

    // Attached from the same folder the WAL file keeps its mode, and each connection reads what
    // the other committed.
    db::Database o(other);
    EXPECT_EQ(journalOf(o, o.schemaOf(u"W_作業"_s)), u"wal/1"_s);
    o.exec(u"INSERT INTO \"W_作業\"(\"名称\") VALUES ('from other')"_s);
    {
        auto st = l.prepare(u"SELECT \"名称\" FROM \"W_作業\""_s);
        ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)),
                     "from other");
    }
    l.exec(u"UPDATE \"W_作業\" SET \"名称\" = 'from local'"_s);
    auto st = o.prepare(u"SELECT \"名称\" FROM \"W_作業\""_s);
    ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)), "from local");
    st.reset();
    o.close();
    l.close();
    EXPECT_TRUE(db::Database::isWal(localPath));
}

TEST_F(DbFixture, SwitchToWalLeavesAFileInUseAsItIs)
{
    {
        db::Database reader(dataPath);
        reader.exec(u"BEGIN; SELECT count(*) FROM \"T_予約\""_s);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(db::Database::switchToWal(dataPath));
        EXPECT_LT(clock.elapsed(), 2000); // no busy wait
        reader.exec(u"COMMIT"_s);
    }
    EXPECT_FALSE(db::Database::isWal(dataPath));
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\""_s), 3);
    EXPECT_FALSE(db::Database::switchToWal(dir.filePath(u"none.imp"_s)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"none.imp"_s)));
}

TEST_F(DbFixture, CompactionOfAWalFileKeepsItsModeAndIsRefusedWhileItIsOpen)
{
    ASSERT_TRUE(db::Database::switchToWal(dataPath));
    const QString target = dir.filePath(u"copy.imp"_s);
    {
        // Another connection with a row committed to its -wal only.
        db::Database other(dataPath);
        other.exec(u"INSERT INTO \"T_予約\"(\"施設CODE\", \"受付番号\", \"行\") "
                   u"VALUES (0, '000009', 1)"_s);
        ASSERT_TRUE(QFile::exists(dataPath + u"-wal"_s));
        try {
            db::Database::compactFile(dataPath, target);
            ADD_FAILURE() << "compacted a file another connection has open";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Busy);
        }
        EXPECT_FALSE(QFile::exists(target));
    }
    db::Database::compactFile(dataPath, target);
    EXPECT_TRUE(db::Database::isWal(target));
    EXPECT_TRUE(db::Database::isWal(dataPath));
    for (const QString &f : {dataPath, target})
        for (const char16_t *end : {u"-wal", u"-shm"})
            EXPECT_FALSE(QFile::exists(f + QString::fromUtf16(end))) << qPrintable(f);
    db::Database c(target);
    auto st = c.prepare(u"SELECT count(*) FROM \"T_予約\""_s);
    ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st.get(), 0), 4);
}

// A failure of a file names the file that failed, not the terminal's own file that attaches it:
// the staff and the administrator must be sent to the file another terminal actually holds.
TEST_F(DbFixture, AFileFailureNamesTheFileThatIsHeld)
{
    enum class Holder { DataFile, LocalFile, DiskError };
    using Step = std::function<void(db::Database &)>;
    const Step beginWrite = [](db::Database &l) {
        db::Transaction tx(l);
    };
    const Step editShared = [](db::Database &l) {
        db::Recordset rs(l, u"Q_ALL"_s);
        if (rs.MoveFirst() && rs.Edit() && rs.Set(u"氏名", u"佐藤"_s)) {
            EXPECT_TRUE(rs.Update());
        }
    };
    const Step addLocal = [](db::Database &l) {
        db::Recordset rs(l, u"Q_LOCAL"_s);
        if (rs.AddNew() && rs.Set(u"名称", u"a"_s)) {
            EXPECT_TRUE(rs.Update());
        }
    };

    const struct
    {
        const char *name;
        Holder holder;
        Step step;
        db::ErrorKind kind;
        QString file;  // the file the error names
        QString query; // the stored query the log still names, if any
    } cases[] = {
        {"TransactionOnHeldDataFile",
         Holder::DataFile,
         beginWrite,
         db::ErrorKind::Busy,
         dataPath,
         {}},
        {"SharedRowOnHeldDataFile",
         Holder::DataFile,
         editShared,
         db::ErrorKind::Busy,
         dataPath,
         u"Q_ALL"_s},
        // Another connection of this program writing the local file: that file is the one held.
        {"TransactionOnHeldLocalFile",
         Holder::LocalFile,
         beginWrite,
         db::ErrorKind::Busy,
         localPath,
         {}},
        {"LocalRowOnHeldLocalFile",
         Holder::LocalFile,
         addLocal,
         db::ErrorKind::Busy,
         localPath,
         u"Q_LOCAL"_s},
        {"SharedRowOnFailingDisk",
         Holder::DiskError,
         editShared,
         db::ErrorKind::Io,
         dataPath,
         u"Q_ALL"_s},
    };

    FaultyDisk disk("data.imp");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Database l(localPath);
        sqlite3_busy_timeout(l.handle(), 50);
        std::unique_ptr<db::Database> other;
        std::unique_ptr<db::WorkTransaction> work;
        if (c.holder == Holder::DataFile) {
            other = std::make_unique<db::Database>(dataPath);
            other->exec(u"BEGIN IMMEDIATE"_s);
        } else if (c.holder == Holder::LocalFile) {
            // A fill under way: it locks local.imp at its first write, never data.imp.
            work = std::make_unique<db::WorkTransaction>(l);
            work->db().exec(u"DELETE FROM \"W_作業\""_s);
        }
        FaultyDisk::arm(c.holder == Holder::DiskError ? SQLITE_IOERR_WRITE : 0);
        std::optional<db::Error> thrown;
        try {
            c.step(l);
        } catch (const db::Error &e) {
            thrown = e;
        }
        FaultyDisk::arm(0);
        work.reset();
        other.reset();
        ASSERT_TRUE(thrown.has_value());
        EXPECT_EQ(thrown->kind(), c.kind) << thrown->what();
        EXPECT_EQ(thrown->where(), c.file) << thrown->what();
        EXPECT_TRUE(QString::fromUtf8(thrown->what()).contains(c.query)) << thrown->what();
    }
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(DbFixture, ClosingLeavesLiveStatementsToTheirOwners)
{
    db::Database l(localPath);
    db::StmtPtr st = l.prepare(u"SELECT 41 + 1"_s);
    l.close(); // the connection lives on until the statement is finalised by its owner
    ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st.get(), 0), 42);
    st.reset();
    l.close();
}

TEST_F(DbFixture, CachedStatementsAreLentToOneUserAtATime)
{
    db::Database l(localPath);
    const QString sql = u"SELECT ?1"_s;
    sqlite3_stmt *lent[2] = {};
    {
        auto a = l.cached(sql);
        auto b = l.cached(sql); // the text is lent twice at once: two statements
        EXPECT_FALSE(a.reused());
        EXPECT_FALSE(b.reused());
        EXPECT_NE(a.get(), b.get());
        lent[0] = a.get();
        lent[1] = b.get();
        sqlite3_bind_int(a.get(), 1, 7);
        ASSERT_EQ(sqlite3_step(a.get()), SQLITE_ROW); // a is given back mid-way
    }
    {
        auto again = l.cached(sql);
        EXPECT_TRUE(again.reused());
        EXPECT_TRUE(again.get() == lent[0] || again.get() == lent[1]);
        // It comes back reset, its old binding cleared.
        ASSERT_EQ(sqlite3_step(again.get()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_type(again.get(), 0), SQLITE_NULL);

        // A lease replaced by another (a forward reader letting go after its last row) goes
        // back as well, reset, instead of being finalised.
        sqlite3_stmt *held = again.get();
        again = db::CachedStatement();
        EXPECT_EQ(again.get(), nullptr);
        auto next = l.cached(sql);
        EXPECT_TRUE(next.reused());
        EXPECT_EQ(next.get(), held);
        ASSERT_EQ(sqlite3_step(next.get()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_type(next.get(), 0), SQLITE_NULL);
    }

    // Two results of one query open at once each keep their own rows and write their own rows.
    db::Recordset one(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000001"_s}});
    db::Recordset two(l, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000002"_s}});
    EXPECT_EQ(one.RecordCount(), 2);
    EXPECT_EQ(two.RecordCount(), 1);
    ASSERT_TRUE(one.MoveFirst() && one.Edit() && one.Set(u"氏名", u"一"_s));
    ASSERT_TRUE(two.MoveFirst() && two.Edit() && two.Set(u"氏名", u"二"_s));
    ASSERT_TRUE(two.Update());
    ASSERT_TRUE(one.Update());
    EXPECT_EQ(rows(), (QStringList{u"000001/1/一/1000"_s, u"000001/2//"_s, u"000002/1/二/2000"_s}));
    db::Recordset w1(l, u"Q_LOCAL"_s), w2(l, u"Q_LOCAL"_s);
    ASSERT_TRUE(w1.AddNew() && w2.AddNew());
    ASSERT_TRUE(w1.Set(u"名称", u"甲"_s) && w2.Set(u"名称", u"乙"_s));
    ASSERT_TRUE(w2.Update() && w1.Update());
    db::Recordset all(l, u"Q_LOCAL"_s);
    EXPECT_EQ(dump(all), (QStringList{u"key|名称"_s, u"key=1|名称=乙"_s, u"key=2|名称=甲"_s}));
}

TEST_F(DbFixture, CachedResultsEqualFreshOnesAndFollowSchemaChanges)
{
    // A connection that has opened each query before (its statement and shape kept) gives what a
    // new connection's first open gives.
    const struct
    {
        QString query;
        db::Params params;
    } queries[] = {
        {u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000001"_s}}},
        {u"Q_GET"_s, {{u"Sisetu"_s, u"0"_s}, {u"Uke"_s, 2}}},
        {u"Q_ALL"_s, {}},
        {u"Q_LIKE"_s, {{u"p"_s, u"*%*"_s}}},
        {u"Q_LIKE"_s, {{u"p"_s, u"*"_s}}},
        {u"Q_履歴"_s, {}},
    };

    db::Database warm(localPath);
    for (int round = 0; round < 2; ++round)
        for (const auto &q : queries) {
            SCOPED_TRACE(q.query.toStdString());
            db::Database fresh(localPath);
            db::Recordset a(fresh, q.query, q.params);
            db::Recordset b(warm, q.query, q.params);
            EXPECT_EQ(dump(a), dump(b));
        }

    // A column added by another connection shows at the next open and is written by its type.
    {
        db::Recordset before(warm, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000002"_s}});
        EXPECT_FALSE(before.hasField(u"備考"));
        db::Database other(dataPath);
        other.exec(u"ALTER TABLE \"T_予約\" ADD COLUMN \"備考\" TEXT"_s);
    }
    {
        db::Recordset after(warm, u"Q_GET"_s, {{u"Sisetu"_s, 0}, {u"Uke"_s, u"000002"_s}});
        ASSERT_TRUE(after.hasField(u"備考"));
        ASSERT_TRUE(after.MoveFirst() && after.Edit() && after.Set(u"備考", 12) && after.Update());
        EXPECT_EQ(count(u"SELECT count(*) FROM \"T_予約\" WHERE \"備考\" = '12'"_s), 1);
    }

    // A TEMP table of the base table's name shadows it on this connection from then on, for
    // reading and writing, as it does for a statement prepared afresh.
    {
        db::Recordset before(warm, u"Q_LOCAL"_s);
        EXPECT_FALSE(before.hasField(u"影"));
    }
    warm.exec(uR"(CREATE TEMP TABLE "W_作業"("key" INTEGER PRIMARY KEY, "名称" TEXT, "影" TEXT);
                  INSERT INTO temp."W_作業" VALUES (5, '一時', 'x');)"_s);
    {
        db::Recordset shadowed(warm, u"Q_LOCAL"_s);
        EXPECT_EQ(dump(shadowed), (QStringList{u"key|名称|影"_s, u"key=5|名称=一時|影=x"_s}));
        ASSERT_TRUE(shadowed.AddNew() && shadowed.Set(u"名称", u"新"_s) && shadowed.Update());
    }
    warm.exec(u"DROP TABLE temp.\"W_作業\""_s);
    {
        db::Recordset local(warm, u"Q_LOCAL"_s);
        EXPECT_EQ(local.RecordCount(), 0); // the write went to the TEMP table only
        EXPECT_FALSE(local.hasField(u"影"));
    }

    // A base table dropped by another connection fails as it fails a first open.
    {
        db::Database other(localPath);
        other.exec(u"DROP TABLE \"W_作業\""_s);
    }
    db::Database fresh(localPath);
    const QString expected = openError(fresh, u"Q_LOCAL"_s);
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(openError(warm, u"Q_LOCAL"_s), expected);
    EXPECT_EQ(openError(warm, u"Q_LOCAL"_s), expected); // and again: nothing stale was kept
}
