#include "TempInstall.h"
#include "app/Links.h"
#include "app/Paths.h"
#include "install/Install.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QProcess>

#include <functional>

#include <gtest/gtest.h>
#include <sqlite3.h>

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
    EXPECT_FALSE(install::makeData(inst.data(), true)); // never overwritten, sample or not
    install::makeTerminal(inst.terminal());             // refresh: links and rows stay
    db::Database m(inst.terminalFile(u"kelvane.imp"_s));
    EXPECT_EQ(m.links().size(), 47u);
    EXPECT_EQ(scalar(m, u"SELECT count(*) FROM \"T_メモ\" WHERE \"メモ\" = 'keep me'"_s), 1);
    EXPECT_EQ(scalar(m, u"SELECT count(*) FROM \"T_ヘッダ\""_s), 0);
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
    Paths::setProgramFolder(u"/tmp/terminal"_s);
    EXPECT_EQ(Links::sourcePath(s.at(87), u"/data/"_s), u"/tmp/terminal/kelvane.imp"_s);
    EXPECT_EQ(Links::sourcePath(s.at(0), u"/data/"_s), u"/data/kelvane_d.imp"_s);
}
