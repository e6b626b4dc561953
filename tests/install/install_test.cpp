#include "SqlRows.h"
#include "TempInstall.h"
#include "app/Db.h"
#include "app/Links.h"
#include "app/Paths.h"
#include "app/Schema.h"
#include "install/Install.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

qint64 scalar(db::Database &d, const QString &sql)
{
    auto st = d.prepare(sql);
    return sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : -1;
}

const QStringList localFiles{
    u"kelvane.imp"_s, u"kelvane_p.imp"_s, u"kelvane_pc.imp"_s, u"kelvane_s.imp"_s};

} // namespace

TEST(Install, MakesSixFilesWithEveryLinkResolvingToItsSource)
{
    TempInstall inst(TempInstall::Data::Empty, true, TempInstall::Make::Fresh);
    for (const QString &f : localFiles)
        EXPECT_TRUE(QFile::exists(inst.terminalFile(f))) << qPrintable(f);
    EXPECT_TRUE(QFile::exists(inst.dataFile(u"kelvane_d.imp"_s)));
    EXPECT_TRUE(QFile::exists(inst.dataFile(u"kelvane_save.imp"_s)));

    ASSERT_EQ(Links::steps().size(), 120u);
    for (const QString &f : localFiles) {
        db::Database d(inst.terminalFile(f));
        EXPECT_TRUE(d.unreachableSources().isEmpty());
        for (const auto &s : Links::steps()) {
            if (s.target != f)
                continue;
            SCOPED_TRACE(s.number);
            const QString schema = d.schemaOf(s.table);
            EXPECT_TRUE(schema.startsWith(u"src"_s))
                << qPrintable(s.table) << " in " << qPrintable(f);
        }
        // Every stored query of the file compiles against its tables and links.
        EXPECT_EQ(db::validateCatalog(d), QStringList()) << qPrintable(f);
    }

    // kelvane.ini: the data folder with its trailing separator, on one CRLF line.
    QFile ini(inst.terminalFile(u"kelvane.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(ini.readAll()), inst.data() + u"\r\n"_s);
    QString folder;
    ASSERT_TRUE(Links::Ini_Read(folder));
    EXPECT_EQ(folder, inst.data());
}

TEST(Install, NewDataFileHoldsTheRowsEveryStartNeeds)
{
    TempInstall inst;
    db::Database d(inst.dataFile(u"kelvane_d.imp"_s));
    EXPECT_EQ(scalar(d, u"SELECT count(*) FROM \"D_システム規定値\""_s), 1);
    EXPECT_GE(scalar(d, u"SELECT count(*) FROM \"D_施設定義\""_s), 1);
    EXPECT_GE(scalar(d, u"SELECT count(*) FROM \"T_受付番号\""_s), 1);
    EXPECT_EQ(scalar(d, u"SELECT count(*) FROM \"M_横軸設定\""_s), 2);
    EXPECT_EQ(scalar(d, u"SELECT count(*) FROM \"T_ヘッダ\""_s), 0);
    db::Database pc(inst.terminalFile(u"kelvane_pc.imp"_s));
    EXPECT_GE(scalar(pc, u"SELECT count(*) FROM sqlite_master WHERE type = 'table'"_s), 4);
}

TEST(Install, SampleInnHasRoomsAndBookings)
{
    TempInstall inst(TempInstall::Data::Sample);
    db::Database d(inst.dataFile(u"kelvane_d.imp"_s));
    const qint64 rooms =
        scalar(d, u"SELECT count(*) FROM \"M_部屋マスタ\" WHERE coalesce(\"名称\", '') <> ''"_s);
    EXPECT_GE(rooms, 15);
    EXPECT_LE(rooms, 30);
    EXPECT_GE(scalar(d, u"SELECT count(*) FROM \"T_ヘッダ\""_s), 5);
    EXPECT_GE(scalar(d, u"SELECT count(*) FROM \"T_部屋予約\""_s), 10);
    // Every room-night belongs to a header, and no header's nights are missing.
    EXPECT_EQ(scalar(d,
                     u"SELECT count(*) FROM \"T_部屋予約\" r WHERE NOT EXISTS (SELECT 1 FROM "
                     u"\"T_ヘッダ\" h WHERE h.\"受付番号\" = r.\"受付番号\" AND "
                     u"h.\"施設CODE\" = r.\"施設CODE\")"_s),
              0);
}

TEST(Install, ExistingDataIsKeptAndTerminalsAreUpdatedInPlace)
{
    TempInstall inst;
    {
        db::Database d(inst.dataFile(u"kelvane_d.imp"_s));
        d.exec(u"INSERT INTO \"T_メモ\"(\"メモ\") VALUES ('keep me')"_s);
    }
    EXPECT_FALSE(install::makeData(inst.data(), true).made); // never overwritten, sample or not
    install::makeTerminal(inst.terminal());                  // refresh: links and rows stay
    db::Database m(inst.terminalFile(u"kelvane.imp"_s));
    EXPECT_EQ(m.links().size(), 47u);
    EXPECT_EQ(scalar(m, u"SELECT count(*) FROM \"T_メモ\" WHERE \"メモ\" = 'keep me'"_s), 1);
    EXPECT_EQ(scalar(m, u"SELECT count(*) FROM \"T_ヘッダ\""_s), 0);
}

TEST(Install, UpdateGivesOldBilledWorkRowsTheirUniqueCodeIndex)
{
    TempInstall inst;
    {
        // A terminal of an older build: no index, and rows that repeat a code.
        db::Database m(inst.terminalFile(u"kelvane.imp"_s));
        m.exec(u"DROP INDEX \"UX_W_売上データ（請求）_識別コード\"; "
               u"INSERT INTO \"W_売上データ（請求）\" (\"識別コード\") VALUES (0), (0)"_s);
    }
    install::makeTerminal(inst.terminal());
    db::Database m(inst.terminalFile(u"kelvane.imp"_s));
    EXPECT_EQ(
        scalar(
            m,
            u"SELECT count(*) FROM sqlite_master WHERE name = 'UX_W_売上データ（請求）_識別コード'"_s),
        1);
    EXPECT_EQ(scalar(m, u"SELECT count(*) FROM \"W_売上データ（請求）\""_s), 0);
    // Once the index is there, an update keeps the rows of the open window.
    m.exec(u"INSERT INTO \"W_売上データ（請求）\" (\"識別コード\") VALUES (1)"_s);
    install::makeTerminal(inst.terminal());
    EXPECT_EQ(scalar(m, u"SELECT count(*) FROM \"W_売上データ（請求）\""_s), 1);
}

TEST(Install, AutonumberKeysAreNeverReused)
{
    TempInstall inst;
    db::Database d(inst.dataFile(u"kelvane_d.imp"_s));
    d.exec(u"INSERT INTO \"T_顧客\"(\"shimei\") VALUES ('a'); INSERT INTO \"T_顧客\"(\"shimei\") "
           u"VALUES ('b')"_s);
    const qint64 last = scalar(d, u"SELECT max(\"key\") FROM \"T_顧客\""_s);
    d.exec(u"DELETE FROM \"T_顧客\" WHERE \"key\" = "_s + QString::number(last));
    d.exec(u"INSERT INTO \"T_顧客\"(\"shimei\") VALUES ('c')"_s);
    EXPECT_EQ(scalar(d, u"SELECT \"key\" FROM \"T_顧客\" WHERE \"shimei\" = 'c'"_s), last + 1);
}

TEST(Install, FailedLinkLeavesItsFileUnlinkedNamesTheStepAndRemovesTheIni)
{
    // The links of one file are made in one transaction: a failure on any of them leaves that
    // file without a single new link; the files before it keep theirs.
    const struct
    {
        const char *what;
        std::function<void(const TempInstall &)> spoil;
        const char16_t *label;
        int mainLinks; // links of kelvane.imp afterwards
    } cases[] = {
        {"archive file missing",
         [](const TempInstall &i) { QFile::remove(i.terminalFile(u"kelvane_s.imp"_s)); },
         u"T_売上データ（通常）Save",
         47},
        {"last shared table of the main file missing",
         [](const TempInstall &i) {
             db::Database d(i.dataFile(u"kelvane_d.imp"_s));
             d.exec(u"DROP TABLE \"T_端末定義\""_s);
         },
         u"T_端末定義",
         0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempInstall inst(TempInstall::Data::Empty, false);
        c.spoil(inst);
        try {
            install::connectTerminal(inst.terminal(), inst.data());
            FAIL() << "expected a link to fail";
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      u"データファイルをLINKできません("_s + QString::fromUtf16(c.label) + u')');
        }
        EXPECT_FALSE(QFile::exists(inst.terminalFile(u"kelvane.ini"_s)));
        db::Database m(inst.terminalFile(u"kelvane.imp"_s));
        EXPECT_EQ(m.links().size(), size_t(c.mainLinks));
    }
}

TEST(Install, CopiedInstallReachesOnlyItsOwnFolders)
{
    // Tests copy one install made per test program: a copy's links and kelvane.ini must lead to
    // its own data folder, or tests would write into each other's files.
    TempInstall a, b;
    for (const QString &f : localFiles) {
        db::Database d(a.terminalFile(f));
        EXPECT_TRUE(d.unreachableSources().isEmpty()) << qPrintable(f);
        for (const auto &l : d.links())
            EXPECT_TRUE(l.source.startsWith(a.dir.path() + u'/'))
                << qPrintable(l.source) << " in " << qPrintable(f);
    }
    QString folder;
    ASSERT_TRUE(Links::Ini_Read(folder)); // b's program folder is the current one
    EXPECT_EQ(folder, b.data());
    {
        db::Database m(a.terminalFile(u"kelvane.imp"_s));
        m.exec(u"INSERT INTO \"T_メモ\"(\"メモ\") VALUES ('only in a')"_s);
    }
    db::Database da(a.dataFile(u"kelvane_d.imp"_s)), dbb(b.dataFile(u"kelvane_d.imp"_s));
    EXPECT_EQ(scalar(da, u"SELECT count(*) FROM \"T_メモ\""_s), 1);
    EXPECT_EQ(scalar(dbb, u"SELECT count(*) FROM \"T_メモ\""_s), 0);
}

TEST(Install, SetUpCutOffHalfWayLeavesNoIniSoTheNextStartSetsUpAgain)
{
    TempInstall inst(TempInstall::Data::Empty, false);
    // The process killed while the links are being made.
    EXPECT_THROW(install::connectTerminal(inst.terminal(),
                                          inst.data(),
                                          std::nullopt,
                                          [](const Links::Step &s) {
                                              if (s.number == 60)
                                                  throw std::runtime_error("killed");
                                          }),
                 std::runtime_error);
    QString folder;
    EXPECT_FALSE(Links::Ini_Read(folder));
    install::connectTerminal(inst.terminal(), inst.data());
    ASSERT_TRUE(Links::Ini_Read(folder));
    EXPECT_EQ(folder, inst.data());
}

TEST(Install, SetupToolLinksATerminalUnderTheNumberGiven)
{
    TempInstall inst(TempInstall::Data::Empty, false);
    const auto run = [](const QStringList &args) {
        QProcess p;
        p.start(QString::fromUtf8(K2_SETUP_EXE), args);
        p.waitForFinished(60000);
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    };
    const QStringList both{u"--terminal"_s, inst.terminal(), u"--data"_s, inst.data()};

    // Linking needs the number; without it nothing is linked.
    const auto [refused, why] = run(both);
    EXPECT_EQ(refused, 2);
    EXPECT_TRUE(why.contains(u"--number"_s)) << why.toStdString();
    EXPECT_FALSE(QFile::exists(inst.terminalFile(u"kelvane.ini"_s)));

    const auto [done, err] = run(both + QStringList{u"--number"_s, u"7"_s});
    EXPECT_EQ(done, 0) << err.toStdString();
    EXPECT_TRUE(QFile::exists(inst.terminalFile(u"kelvane.ini"_s)));
    db::Database pc(inst.terminalFile(u"kelvane_pc.imp"_s));
    EXPECT_EQ(scalar(pc, u"SELECT \"自端末CODE\" FROM \"PC_端末規定値\""_s), 7);
}

TEST(Install, LinkStepsFollowTheirOrder)
{
    const auto &s = Links::steps();

    const struct
    {
        int number;
        const char16_t *target, *table, *label;
    } cases[] = {
        {1, u"kelvane.imp", u"D_サービス区分", u"D_サービス区分"},
        {47, u"kelvane.imp", u"T_端末定義", u"T_端末定義"},
        {48, u"kelvane_pc.imp", u"M_部屋マスタ", u"M_部屋マスタ"},
        {49, u"kelvane_p.imp", u"D_サービス区分", u"D_サービス区分"},
        {87, u"kelvane_p.imp", u"T_売上データ（請求）", u"T_売上データ（請求）"},
        {88, u"kelvane_p.imp", u"W_明細データ", u"W_明細データ"},
        {99, u"kelvane_s.imp", u"T_ヘッダ", u"T_ヘッダSave"},
        {112, u"kelvane_s.imp", u"T_売上データ（通常）_save", u"T_売上データ（通常）Save"},
        {120, u"kelvane_s.imp", u"T_前回", u"T_前回"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const auto &step = s.at(c.number - 1);
        EXPECT_EQ(step.number, c.number);
        EXPECT_EQ(step.target, QString::fromUtf16(c.target));
        EXPECT_EQ(step.table, QString::fromUtf16(c.table));
        EXPECT_EQ(step.label, QString::fromUtf16(c.label));
    }
    // The W_ links of the print file point at this terminal's own kelvane.imp.
    const QString folderBefore = Paths::programFolder();
    const QTemporaryDir terminal;
    ASSERT_TRUE(terminal.isValid());
    Paths::setProgramFolder(terminal.path());
    EXPECT_EQ(Links::sourcePath(s.at(87), u"/data/"_s), terminal.filePath(u"kelvane.imp"_s));
    EXPECT_EQ(Links::sourcePath(s.at(0), u"/data/"_s), u"/data/kelvane_d.imp"_s);
    Paths::setProgramFolder(folderBefore);
}

namespace {

// Every row of every table of a file, table by table, as text ("NULL" for a null).
std::map<QString, QStringList> dump(const QString &file)
{
    db::Database d(file);
    std::map<QString, QStringList> out;
    QStringList tables;
    {
        auto st = d.prepare(u"SELECT name FROM \"main\".sqlite_master WHERE type = 'table' AND "
                            u"name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"_s);
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            tables << QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    }
    for (const QString &t : tables) {
        auto st = d.prepare(u"SELECT * FROM \"main\".\""_s + t + u"\" ORDER BY rowid"_s);
        QStringList &rows = out[t];
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(st.get()); ++i) {
                const auto *v = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), i));
                cols << (v ? QString::fromUtf8(v) : u"NULL"_s);
            }
            rows << cols.join(u'|');
        }
    }
    return out;
}

void setVersion(const QString &file, int version)
{
    db::Database d(file);
    d.exec(u"PRAGMA user_version = "_s + QString::number(version));
}

} // namespace

TEST(Install, NewSharedFilesCarryTheVersionTheStepsReach)
{
    TempInstall inst(TempInstall::Data::Empty, false, TempInstall::Make::Fresh);
    EXPECT_EQ(Schema::fileVersion(inst.dataFile(u"kelvane_d.imp"_s)), Schema::dataVersion);
    EXPECT_EQ(Schema::fileVersion(inst.dataFile(u"kelvane_save.imp"_s)), Schema::saveVersion);
    EXPECT_EQ(Schema::Version_Check(inst.data()), QString());
    // A missing file is left to the step that opens it.
    ASSERT_TRUE(QFile::remove(inst.dataFile(u"kelvane_save.imp"_s)));
    EXPECT_EQ(Schema::Version_Check(inst.data()), QString());
    for (const auto &[family, version] :
         {std::pair{u"data"_s, Schema::dataVersion}, std::pair{u"save"_s, Schema::saveVersion}}) {
        const auto steps = install::upgradeSteps(family);
        ASSERT_EQ(steps.size(), size_t(version)) << qPrintable(family);
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_EQ(steps[i].version, int(i) + 1) << qPrintable(family);
    }
}

namespace {

// The column version 3 of kelvane_d.imp (and 2 of kelvane_save.imp) added to the room-nights:
// dropped to give a file of the version before, and read back as a null on every row the
// upgrade kept.
const QString keptAsideOrigin = u"退避元受付番号"_s;

void dropKeptAsideOrigin(const QString &file, const QString &table)
{
    db::Database d(file);
    d.exec(u"ALTER TABLE \""_s + table + u"\" DROP COLUMN \""_s + keptAsideOrigin + u'"');
}

// `rows` of a dump as they read after the upgrade added the null column at their end.
QStringList withNullOrigin(QStringList rows)
{
    for (QString &r : rows)
        r += u"|NULL"_s;
    return rows;
}

} // namespace

TEST(Install, OlderSharedFilesUpgradeKeepingEveryRowAndACopy)
{
    TempInstall inst(TempInstall::Data::Sample);
    const QString data = inst.dataFile(u"kelvane_d.imp"_s);
    const QString save = inst.dataFile(u"kelvane_save.imp"_s);
    {
        db::Database s(save);
        s.exec(u"UPDATE \"T_前回\" SET \"前回整理日\" = '2030/01/31'"_s);
        db::Database d(data);
        d.exec(u"INSERT INTO \"T_メモ\"(\"メモ\") VALUES ('keep me')"_s);
        // A file of an older build may lack a table; the upgrade adds it.
        d.exec(u"DROP TABLE \"T_勤務データ\""_s);
    }
    // A data file of version 2: without the kept-aside origin (3) and the shared copies of an
    // open change (4).
    const int olderData = 2;
    dropKeptAsideOrigin(data, u"T_部屋予約"_s);
    dropKeptAsideOrigin(save, u"T_部屋予約_save"_s);
    {
        db::Database d(data);
        d.exec(u"DROP TABLE \"T_変更前部屋予約\""_s);
        d.exec(u"DROP TABLE \"T_変更前入金\""_s);
    }
    setVersion(data, olderData);
    setVersion(save, Schema::saveVersion - 1);
    const auto dataBefore = dump(data), saveBefore = dump(save);
    ASSERT_GT(dataBefore.at(u"T_部屋予約"_s).size(), 10);
    EXPECT_TRUE(Schema::Version_Check(inst.data()).contains(u"kelvane2-setup --data"_s));

    const auto report = install::makeData(inst.data());
    EXPECT_FALSE(report.made);
    EXPECT_EQ(report.upgrades.size(), 2);

    EXPECT_EQ(Schema::fileVersion(data), Schema::dataVersion);
    EXPECT_EQ(Schema::fileVersion(save), Schema::saveVersion);
    EXPECT_EQ(Schema::Version_Check(inst.data()), QString());
    const auto dataAfter = dump(data), saveAfter = dump(save);
    for (const auto &[table, rows] : dataBefore)
        EXPECT_EQ(dataAfter.at(table), table == u"T_部屋予約"_s ? withNullOrigin(rows) : rows)
            << qPrintable(table);
    for (const auto &[table, rows] : saveBefore)
        EXPECT_EQ(saveAfter.at(table), table == u"T_部屋予約_save"_s ? withNullOrigin(rows) : rows)
            << qPrintable(table);
    EXPECT_TRUE(dataAfter.count(u"T_勤務データ"_s));
    EXPECT_TRUE(dataAfter.count(u"T_変更前部屋予約"_s));
    EXPECT_TRUE(dataAfter.count(u"T_変更前入金"_s));

    // The copies are the files as they were.
    const QString dataCopy =
        inst.dataFile(u"kelvane_d_v"_s + QString::number(olderData) + u".imp"_s);
    const QString saveCopy =
        inst.dataFile(u"kelvane_save_v"_s + QString::number(Schema::saveVersion - 1) + u".imp"_s);
    EXPECT_EQ(Schema::fileVersion(dataCopy), olderData);
    EXPECT_EQ(dump(dataCopy), dataBefore);
    EXPECT_EQ(dump(saveCopy), saveBefore);

    // Linked terminals reach the upgraded file as before.
    db::Database m(inst.terminalFile(u"kelvane.imp"_s));
    EXPECT_EQ(scalar(m, u"SELECT count(*) FROM \"T_メモ\" WHERE \"メモ\" = 'keep me'"_s), 1);
}

// The two shared files of a folder one version behind are raised together or not at all: when
// the archive file cannot be copied, is held by another program or its step fails, the data
// file is not raised either, no copy of this run is left, and the message names the archive
// file and the cause.
TEST(Install, UpgradeOfBothSharedFilesIsAllOrNothing)
{
    const struct
    {
        const char *name;
        std::function<void(const QString &save, std::optional<db::Database> &holder)> arrange;
        const char *cause;
    } cases[] = {
        {"ArchiveCopyCannotBeMade",
         [](const QString &save, std::optional<db::Database> &) {
             // What stands where the copy goes cannot be replaced by a file.
             QDir().mkpath(QFileInfo(save).dir().filePath(
                 u"kelvane_save_v"_s + QString::number(Schema::saveVersion - 1) + u".imp/x"_s));
         },
         "cannot copy"},
        {"ArchiveHeldByAnotherProgram",
         [](const QString &save, std::optional<db::Database> &holder) {
             holder.emplace(save);
             holder->exec(u"BEGIN EXCLUSIVE"_s);
         },
         "locked"},
        {"ArchiveStepFails",
         [](const QString &save, std::optional<db::Database> &) {
             db::Database d(save);
             d.exec(u"DROP TABLE \"T_部屋予約_save\""_s);
         },
         "T_部屋予約_save"},
    };

    const int wait = std::exchange(db::Database::busyTimeoutMs, 100);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempInstall inst(TempInstall::Data::Sample);
        const QString data = inst.dataFile(u"kelvane_d.imp"_s);
        const QString save = inst.dataFile(u"kelvane_save.imp"_s);
        dropKeptAsideOrigin(data, u"T_部屋予約"_s);
        dropKeptAsideOrigin(save, u"T_部屋予約_save"_s);
        setVersion(data, Schema::dataVersion - 1);
        setVersion(save, Schema::saveVersion - 1);
        std::optional<db::Database> holder;
        c.arrange(save, holder);
        const auto dataBefore = dump(data);
        const QStringList filesBefore = QDir(inst.data()).entryList(QDir::Files);

        QString message;
        try {
            install::makeData(inst.data());
        } catch (const std::exception &e) {
            message = QString::fromUtf8(e.what());
        }
        holder.reset();
        EXPECT_TRUE(message.startsWith(u"kelvane_save.imp: "_s)) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.cause))) << message.toStdString();
        EXPECT_EQ(Schema::fileVersion(data), Schema::dataVersion - 1);
        EXPECT_EQ(Schema::fileVersion(save), Schema::saveVersion - 1);
        EXPECT_EQ(dump(data), dataBefore);
        EXPECT_EQ(QDir(inst.data()).entryList(QDir::Files), filesBefore);
    }
    db::Database::busyTimeoutMs = wait;
}

// Another program holds the data file or the archive file (an archiving or backup run) while the
// data folder is brought up to date: the set-up waits for the file once, as long as the
// program's start waits for it (one busy wait), not once for each step of opening it, and then
// says which file is locked, leaving both as they were.
TEST(Install, HeldSharedFileIsWaitedForOnceAsTheStartWaits)
{
    const int wait = std::exchange(db::Database::busyTimeoutMs, 500);
    for (const QString &name : {u"kelvane_d.imp"_s, u"kelvane_save.imp"_s}) {
        SCOPED_TRACE(name.toStdString());
        TempInstall inst(TempInstall::Data::Sample);
        const auto dataBefore = dump(inst.dataFile(u"kelvane_d.imp"_s));
        db::Database holder(inst.dataFile(name));
        holder.exec(u"BEGIN EXCLUSIVE"_s);
        QString message;
        // Waits are counted as they begin, not timed: a loaded machine stretches a wait, never
        // makes one more.
        int waits = 0;
        db::Database::lockWaitNotice = [&waits] { ++waits; };
        QElapsedTimer clock;
        clock.start();
        try {
            install::makeData(inst.data());
        } catch (const std::exception &e) {
            message = QString::fromUtf8(e.what());
        }
        const qint64 waited = clock.elapsed();
        db::Database::lockWaitNotice = nullptr;
        holder.exec(u"ROLLBACK"_s);
        EXPECT_EQ(waits, 1);
        EXPECT_GE(waited, db::Database::busyTimeoutMs);
        EXPECT_TRUE(message.startsWith(name + u": "_s)) << message.toStdString();
        EXPECT_TRUE(message.contains(u"locked"_s)) << message.toStdString();
        EXPECT_EQ(dump(inst.dataFile(u"kelvane_d.imp"_s)), dataBefore);
    }
    db::Database::busyTimeoutMs = wait;
}

// A data file of version 1 gets the indexes the day and month reports read by (version 2), and
// the reports' rows stay as they were.
TEST(Install, Version2AddsTheReportIndexes)
{
    TempInstall inst(TempInstall::Data::Sample, false);
    const QString data = inst.dataFile(u"kelvane_d.imp"_s);
    const QStringList added{u"IX_T_ヘッダ_アウト日"_s,
                            u"IX_T_ヘッダ_アウト日_日次"_s,
                            u"IX_T_ヘッダ_アウト前日_日次"_s,
                            u"IX_T_ヘッダ_最終泊"_s,
                            u"IX_T_ヘッダ_チェックイン年月"_s,
                            u"IX_T_ヘッダ_チェックイン年月_yy"_s,
                            u"IX_T_部屋予約_日付"_s};
    auto present = [&] {
        db::Database d(data);
        qint64 n = 0;
        for (const QString &ix : added)
            n += scalar(d,
                        u"SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '"_s +
                            ix + u"'"_s);
        return n;
    };
    ASSERT_EQ(present(), added.size());
    {
        db::Database d(data);
        for (const QString &ix : added)
            d.exec(u"DROP INDEX \""_s + ix + u"\""_s);
    }
    dropKeptAsideOrigin(data, u"T_部屋予約"_s);
    setVersion(data, 1);
    auto before = dump(data);
    ASSERT_EQ(present(), 0);

    install::makeData(inst.data());
    EXPECT_EQ(Schema::fileVersion(data), Schema::dataVersion);
    EXPECT_EQ(present(), added.size());
    before[u"T_部屋予約"_s] = withNullOrigin(before.at(u"T_部屋予約"_s));
    EXPECT_EQ(dump(data), before);
}

TEST(Install, UpgradeStepsRunInOrderInOneTransaction)
{
    TempInstall inst(TempInstall::Data::Sample, false);
    const QString data = inst.dataFile(u"kelvane_d.imp"_s);
    const int now = Schema::dataVersion;
    auto steps = install::upgradeSteps(u"data"_s);
    const auto before = dump(data);

    // A step that fails half-way leaves the file as it was: shape, rows and version.
    auto failing = steps;
    failing.push_back({now + 1,
                       u"ALTER TABLE \"T_ヘッダ\" ADD COLUMN \"x\" INTEGER; "
                       u"UPDATE \"T_ヘッダ\" SET \"x\" = 1; DELETE FROM \"T_部屋予約\"; "
                       u"INSERT INTO \"no such table\" VALUES (1);"_s});
    EXPECT_ANY_THROW(install::upgradeFile(data, now + 1, failing, u"data.sql"_s));
    EXPECT_EQ(Schema::fileVersion(data), now);
    EXPECT_EQ(dump(data), before);

    // Two further steps run in order over every row; the file is then newer than the program.
    steps.push_back({now + 1, u"ALTER TABLE \"T_ヘッダ\" ADD COLUMN \"x\" INTEGER;"_s});
    steps.push_back({now + 2, u"UPDATE \"T_ヘッダ\" SET \"x\" = 7;"_s});
    EXPECT_EQ(install::upgradeFile(data, now + 2, steps, u"data.sql"_s), now);
    EXPECT_EQ(Schema::fileVersion(data), now + 2);
    db::Database d(data);
    EXPECT_EQ(scalar(d, u"SELECT count(*) FROM \"T_ヘッダ\" WHERE \"x\" = 7"_s),
              qint64(before.at(u"T_ヘッダ"_s).size()));
    d.close();
    EXPECT_TRUE(Schema::Version_Check(inst.data()).contains(u"新しい"_s));
    EXPECT_ANY_THROW(install::makeData(inst.data())); // this program refuses to touch it
    EXPECT_EQ(Schema::fileVersion(data), now + 2);
}

TEST(Install, CopyTablesOfOneFamilyKeepTheLiveTablesColumns)
{
    // Rows move between a live table and its copies (TMP_ moved-out rows, _save archive, W_/WW_
    // editing copies of the open window) column by column: every copy carries exactly the live
    // table's columns, in order and with their types; a copy may lead with its own "id".
    TempInstall inst;

    struct Table
    {
        QString file, name;
        QList<std::pair<QString, QString>> columns; // name, declared type
    };

    std::vector<Table> tables;
    for (const QString &file : QStringList{inst.dataFile(u"kelvane_d.imp"_s),
                                           inst.dataFile(u"kelvane_save.imp"_s),
                                           inst.terminalFile(u"kelvane.imp"_s),
                                           inst.terminalFile(u"kelvane_p.imp"_s),
                                           inst.terminalFile(u"kelvane_s.imp"_s)}) {
        db::Database d(file);
        auto st = d.prepare(u"SELECT m.name, p.name, p.type FROM \"main\".sqlite_master m, "
                            u"pragma_table_info(m.name, 'main') p WHERE m.type = 'table' "
                            u"ORDER BY m.name, p.cid"_s);
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            auto text = [&](int i) {
                return QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(st.get(), i)));
            };
            if (tables.empty() || tables.back().name != text(0) || tables.back().file != file)
                tables.push_back({file, text(0), {}});
            tables.back().columns.append({text(1), text(2)});
        }
    }
    // Tables that share a family's name but hold something else: the archive run's selection
    // (keys only), the open window's history lines and billed-nights column, the invoice's print
    // rows (texts where the live table has codes).
    const QStringList notCopies{
        u"W_ヘッダ"_s, u"W_操作履歴"_s, u"WW_操作履歴"_s, u"W_明細データ"_s, u"W_請求書"_s};
    std::map<QString, const Table *> live;
    for (const auto &t : tables)
        if (t.name.startsWith(u"T_"_s) && !t.name.endsWith(u"_save"_s))
            live[t.name.mid(2)] = &t;
    // The shared file's copies of an open change lead with the terminal that keeps them.
    const std::map<QString, QString> changeCopies{{u"T_変更前部屋予約"_s, u"部屋予約"_s},
                                                  {u"T_変更前入金"_s, u"請求明細データ（入金）"_s}};
    const QList<std::pair<QString, QString>> changeCopyKey{{u"控えの施設CODE"_s, u"INTEGER"_s},
                                                           {u"控えの端末CODE"_s, u"INTEGER"_s}};
    int copies = 0;
    for (const auto &t : tables) {
        if (const auto c = changeCopies.find(t.name); c != changeCopies.end()) {
            ++copies;
            EXPECT_EQ(t.columns.mid(0, 2), changeCopyKey) << qPrintable(t.name);
            EXPECT_EQ(t.columns.mid(2), live.at(c->second)->columns) << qPrintable(t.name);
            continue;
        }
        QString stem = t.name;
        if (stem.endsWith(u"_save"_s))
            stem = stem.chopped(5).mid(2);
        else if (stem.startsWith(u"TMP_"_s))
            stem = stem.mid(4);
        else if (stem.startsWith(u"WW_"_s))
            stem = stem.mid(3);
        else if (stem.startsWith(u"W_"_s))
            stem = stem.mid(2);
        else
            continue;
        const auto l = live.find(stem);
        if (l == live.end() || notCopies.contains(t.name))
            continue;
        ++copies;
        auto columns = t.columns;
        if (!columns.isEmpty() && columns.first().first == u"id"_s &&
            !l->second->columns.contains(columns.first()))
            columns.removeFirst();
        EXPECT_EQ(columns, l->second->columns) << qPrintable(t.name);
    }
    EXPECT_GE(copies, 18); // the family members this check is about were all found
}

TEST(Install, TerminalUpdateRemakesWorkTablesOfAnOlderShapeOnly)
{
    // A terminal made by an older build: a work table without a column of today's, rows in a
    // work table of today's shape, a report's work table of an older shape holding the rows of its
    // last run, per-PC settings. The update makes the old-shaped work tables anew, the report's
    // empty (a column today's requires never holds the update back), and keeps everything else.
    TempInstall inst(TempInstall::Data::Sample);
    const QString main = inst.terminalFile(u"kelvane.imp"_s);
    {
        db::Database m(main);
        m.exec(u"DROP TABLE \"W_部屋予約\"; CREATE TABLE \"W_部屋予約\"(\"施設CODE\" INTEGER, "
               u"\"部屋CODE\" INTEGER); INSERT INTO \"W_部屋予約\" VALUES (0, 101); "
               u"INSERT INTO \"W_Prt\"(\"code1\", \"code2\") VALUES (1, 2); "
               u"DROP TABLE \"W_年度（部門）\"; CREATE TABLE \"W_年度（部門）\"(\"id\" INTEGER "
               u"PRIMARY KEY, \"部門名称\" TEXT); INSERT INTO \"W_年度（部門）\" VALUES (1, '客室')"_s);
    }
    const qint64 pcRows = [&] {
        db::Database pc(inst.terminalFile(u"kelvane_pc.imp"_s));
        return scalar(pc, u"SELECT count(*) FROM \"PC_表示タブ設定\""_s);
    }();
    ASSERT_GT(pcRows, 0);

    install::makeTerminal(inst.terminal());

    db::Database m(main);
    EXPECT_EQ(scalar(m, u"SELECT count(*) FROM pragma_table_info('W_部屋予約')"_s),
              scalar(m, u"SELECT count(*) FROM pragma_table_info('T_部屋予約')"_s));
    // The old-shaped table's rows are carried over: they may be the copies of a change left
    // open, which the next start puts back.
    EXPECT_EQ(sqlRows(m, u"SELECT \"施設CODE\", \"部屋CODE\", \"日付\" FROM \"W_部屋予約\""_s),
              QStringList{u"0|101|NULL"_s});
    EXPECT_EQ(scalar(m, u"SELECT count(*) FROM \"W_Prt\""_s), 1);
    EXPECT_EQ(scalar(m, u"SELECT count(*) FROM pragma_table_info('W_年度（部門）') "
                        u"WHERE name = '部門CODE' AND \"notnull\" = 1"_s),
              1);
    EXPECT_EQ(scalar(m, u"SELECT count(*) FROM \"W_年度（部門）\""_s), 0);
    EXPECT_EQ(m.links().size(), 47u);
    EXPECT_EQ(db::validateCatalog(m), QStringList());
    db::Database pc(inst.terminalFile(u"kelvane_pc.imp"_s));
    EXPECT_EQ(scalar(pc, u"SELECT count(*) FROM \"PC_表示タブ設定\""_s), pcRows);
}

TEST(Install, OnlyThePrintFileIsWalAndItsRowsReachEveryConnection)
{
    TempInstall inst;
    for (const QString &f : localFiles)
        EXPECT_EQ(db::Database::isWal(inst.terminalFile(f)), f == u"kelvane_p.imp"_s)
            << qPrintable(f);
    for (const QString &f : {u"kelvane_d.imp"_s, u"kelvane_save.imp"_s})
        EXPECT_FALSE(db::Database::isWal(inst.dataFile(f))) << qPrintable(f);

    app::openConnections();

    struct Close
    {
        ~Close() { app::closeConnections(); }
    } closeAtEnd;

    db::Database &print = app::printDb();
    db::Database &main = app::mainDb();
    EXPECT_EQ(journalOf(print, print.schemaOf(u"WP_ヘッダ"_s)), u"wal/1"_s);
    // A work table of kelvane.imp, and a shared table.
    EXPECT_EQ(journalOf(print, print.schemaOf(u"W_売上データ（請求）"_s)), u"delete/2"_s);
    EXPECT_EQ(journalOf(print, print.schemaOf(u"D_施設定義"_s)), u"delete/2"_s);
    EXPECT_EQ(journalOf(main, main.schemaOf(u"D_施設定義"_s)), u"delete/2"_s);
    EXPECT_EQ(journalOf(main, main.schemaOf(u"T_ヘッダ"_s)), u"delete/2"_s);

    // One fill writes the print file and a work table of kelvane.imp in one transaction.
    {
        db::WorkTransaction tx(print);
        tx.db().exec(u"INSERT INTO \"WP_ヘッダ\"(\"TXT1\") VALUES ('title');"
                     u"INSERT INTO \"W_売上データ（請求）\"(\"受付番号\") VALUES ('000042')"_s);
        tx.commit();
    }
    db::Database alone(inst.terminalFile(u"kelvane_p.imp"_s));
    EXPECT_EQ(scalar(alone, u"SELECT count(*) FROM \"WP_ヘッダ\" WHERE \"TXT1\" = 'title'"_s), 1);
    EXPECT_EQ(
        scalar(main,
               u"SELECT count(*) FROM \"W_売上データ（請求）\" WHERE \"受付番号\" = '000042'"_s),
        1);
    alone.exec(u"UPDATE \"WP_ヘッダ\" SET \"TXT1\" = 'again'"_s);
    EXPECT_EQ(scalar(print, u"SELECT count(*) FROM \"WP_ヘッダ\" WHERE \"TXT1\" = 'again'"_s), 1);
    alone.close();
    app::closeConnections();
    EXPECT_FALSE(QFile::exists(inst.terminalFile(u"kelvane_p.imp-wal"_s)));
    for (const QString &f : {u"kelvane_d.imp"_s, u"kelvane_save.imp"_s})
        EXPECT_FALSE(db::Database::isWal(inst.dataFile(f))) << qPrintable(f);
}

namespace {

// Every stored query the desk's files offer by name to the program's windows and to a person who
// opens the files with another tool: a query the program no longer reads itself stays, with its
// parameters and fields.
const QStringList namedQueries{
    u"QTMP_ヘッダ"_s, u"QTMP_売上データ（請求）"_s,
    u"QTMP_売上データ（通常）"_s, u"QTMP_売上データ（集計）"_s,
    u"QTMP_請求明細データ（入金）"_s, u"QW_Prt"_s, u"QW_PrtUke"_s,
    u"QW_PrtUke_Get"_s, u"QW_PrtUke_Put"_s,
    u"QW_Prt売上集計"_s, u"QW_Prt売上集計_UPD"_s, u"QW_ヘッダ"_s,
    u"QW_売上データ（請求）"_s, u"QW_売上データ（請求）_枝番とグループから抽出"_s,
    u"QW_売上データ（請求）_識別コードで抽出"_s, u"QW_売上データ（請求）・更新"_s,
    u"QW_売上データ（通常）"_s, u"QW_売上データ（通常）_FILL"_s,
    u"QW_売上データ（通常）・GET"_s, u"QW_売上データ（通常）・Spread"_s,
    u"QW_売上データ（通常）・更新"_s, u"QW_売上データ（集計）"_s,
    u"QW_売上データ（集計）・既存の分散基準単価を抽出"_s, u"QW_売上データ（集計）・更新"_s,
    u"QW_年度(部門)_GET"_s, u"QW_年度(部門)_LIST"_s,
    u"QW_年度（部門）"_s, u"QW_請求書・請求明細データ（入金）"_s,
    u"QW_請求書・請求明細データ（入金）_EDIT"_s,
    u"QW_請求書・請求明細データ（入金）_LIST"_s, u"QW_請求書明細_LIST(グループ)"_s,
    u"QW_請求書明細_LIST(枝番指定)"_s, u"QW_請求書（印字明細）"_s,
    u"Q_データ・当日滞在者_売上金額"_s, u"Q_ヘッダ"_s, u"Q_ヘッダ_GET"_s,
    u"Q_ヘッダ抽出"_s, u"Q_メモ"_s, u"Q_メモ・日付指定して抽出"_s,
    u"Q_メモ・更新"_s, u"Q_メンテ・入金部門_LIST"_s,
    u"Q_メンテ・項目区分_LIST"_s, u"Q_メンテ・顧客_使用中か確認"_s,
    u"Q_予約編集_更新"_s, u"Q_使用中"_s, u"Q_分散セット_GET"_s,
    u"Q_売上データ（請求）"_s, u"Q_売上データ（請求）＿受付番号から抽出"_s,
    u"Q_売上データ（通常）"_s, u"Q_売上データ（通常）＿受付番号から抽出"_s,
    u"Q_売上データ（集計）"_s, u"Q_売上データ（集計）＿受付番号から抽出"_s,
    u"Q_売上入力_日付で一覧"_s, u"Q_年度・売上科目"_s, u"Q_年度・売上部門"_s,
    u"Q_年度・自由1"_s, u"Q_年度・自由6"_s, u"Q_整合性_予約欠落のヘッダを抽出"_s,
    u"Q_整合性_行削除漏れ"_s, u"Q_整合性_行番号で削除（集計）"_s,
    u"Q_月次・入金科目集計"_s, u"Q_月次・入金科目集計(前日)"_s,
    u"Q_月次・入金科目集計(当日)"_s, u"Q_空室チャート用"_s, u"Q_端末規定値"_s,
    u"Q_精算・売上集計表（１売上）"_s, u"Q_精算・売上集計表（２更新）"_s,
    u"Q_精算・売上集計表（３入金）"_s, u"Q_精算・売上集計表（４最終）"_s,
    u"Q_精算・売上集計表（４最終）P1"_s, u"Q_精算・売上集計表（４最終）P2"_s,
    u"Q_精算・当日滞在者_売上金額"_s, u"Q_精算・当日滞在者_集計値"_s,
    u"Q_精算・精算明細表（１ヘッダ抽出）"_s, u"Q_精算・精算明細表（１ヘッダ抽出）月次"_s,
    u"Q_精算・精算明細表（１ヘッダ抽出）部屋"_s, u"Q_精算・精算明細表（２入金）"_s,
    u"Q_精算・精算明細表（３最終）部屋順"_s, u"Q_自由項目集計（１層更新）"_s,
    u"Q_自由項目集計（２層更新）"_s, u"Q_自由項目集計（３層更新）"_s,
    u"Q_表示タブ設定_施設指定"_s, u"Q_表示タブ設定_施設指定_更新用"_s, u"Q_表示色"_s,
    u"Q_表示項目"_s, u"Q_請求明細データ（入金）"_s,
    u"Q_請求明細データ（入金）_GET2"_s, u"Q_請求書・利用部屋一覧（受付番号から抽出）"_s,
    u"Q_過去データ・ヘッダGET"_s, u"Q_部屋マスタ_ALLLIST"_s, u"Q_部屋予約"_s,
    u"Q_部屋予約_編集(人数集計)"_s, u"Q_部屋予約・使用中かどうか調べる"_s,
    u"Q_部屋予約・既存データをGET"_s, u"Q_部屋予約・自分で使用中"_s,
    u"Q_部屋予約・自分で使用中FULL"_s, u"Q_部屋予約・請求明細データ（入金）_LIST"_s,
    u"Q_部屋予約・過去履歴"_s, u"Q_部屋予約・過去履歴から利用部屋"_s,
    u"Q_部屋予約・過去履歴（部屋を得る）"_s, u"Q_顧客"_s, u"Q_顧客KEY"_s,
    u"Q_顧客KEY_List"_s, u"Q_顧客_EDIT"_s, u"Q_顧客_GET"_s,
    u"Q_顧客_Keyからヘッダの回数"_s, u"Q_顧客_LIST"_s,
    u"Q_顧客_LISTメンテ"_s, u"Q_顧客_番号から件数確認"_s,
};

} // namespace

TEST(Install, FreshCatalogHoldsEveryNamedQuery)
{
    TempInstall inst(TempInstall::Data::Empty, true, TempInstall::Make::Fresh);
    QSet<QString> catalog;
    for (const QString &f : localFiles) {
        db::Database d(inst.terminalFile(f));
        for (const QString &name : d.queryNames())
            catalog.insert(name);
    }
    ASSERT_EQ(namedQueries.size(), 109);
    for (const QString &name : namedQueries)
        EXPECT_TRUE(catalog.contains(name)) << qPrintable(name);
}
