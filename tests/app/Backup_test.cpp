#include "ScriptedUi.h"
#include "TempInstall.h"
#include "app/F_Backup.h"
#include "app/Globals.h"
#include "app/Paths.h"
#include "app/Presence.h"
#include "app/TabTxt.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct BackupTest : ::testing::Test
{
    TempInstall inst;
    ScriptedUi ui;
    QString backupDir;

    void SetUp() override
    {
        app::resetGlobals();
        backupDir = inst.dir.filePath(u"backup"_s);
        QDir().mkpath(backupDir);
        ui.clock = QDateTime(QDate(2009, 2, 25), QTime(14, 7));
    }

    void TearDown() override { Presence::Leave(); }

    // The dialog's 実行 with the backup folder typed in, or its 取消.
    void chooseFolder(const QString &folder, bool accept = true)
    {
        ui.onModal = [folder, accept](QDialog &d) {
            auto &w = static_cast<F_Backup &>(d);
            if (!accept) {
                w.Command2_Click();
                return int(QDialog::Rejected);
            }
            if (!folder.isEmpty())
                w.Label1->setText(folder);
            w.Command1_Click();
            return int(QDialog::Accepted);
        };
    }

    qint64 memoCount(const QString &path)
    {
        db::Database d(path);
        auto st = d.prepare(u"SELECT count(*) FROM \"T_メモ\""_s);
        return sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : -1;
    }
};

} // namespace

TEST_F(BackupTest, MovesTheOldFileCompactsAndLeavesADatedCopy)
{
    {
        db::Database d(inst.dataFile(u"kelvane_d.imp"_s));
        d.exec(u"INSERT INTO \"T_メモ\"(\"メモ\") VALUES ('a')"_s);
    }
    chooseFolder(backupDir + u'/');
    EXPECT_EQ(Data_Backup(inst.data(), nullptr), QString());

    EXPECT_TRUE(QFile::exists(backupDir + u"/kelvane_dbak.imp"_s));
    EXPECT_TRUE(QFile::exists(inst.dataFile(u"kelvane0902251407.mdb"_s)));
    EXPECT_FALSE(QFile::exists(inst.dataFile(u"kelvane_d3.imp"_s)));
    EXPECT_EQ(memoCount(inst.dataFile(u"kelvane_d.imp"_s)), 1);
    EXPECT_EQ(memoCount(backupDir + u"/kelvane_dbak.imp"_s), 1);

    // backup.txt remembers the folder, and the next dialog offers it.
    QFile txt(Paths::programPath(u"backup.txt"_s));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(txt.readAll()), backupDir + u"/\r\n"_s);
    app::G.Dlg_Text[1] = inst.data();
    F_Backup again;
    EXPECT_EQ(again.Label1->text(), backupDir + u'/');
}

TEST_F(BackupTest, CancelTouchesNothing)
{
    chooseFolder(backupDir + u'/', false);
    EXPECT_EQ(Data_Backup(inst.data(), nullptr), QString());
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_FALSE(QFile::exists(backupDir + u"/kelvane_dbak.imp"_s));
    // The dialog made backup.txt with the data folder when it opened; the cancel left it so.
    QFile txt(Paths::programPath(u"backup.txt"_s));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(txt.readAll()), inst.data() + u"\r\n"_s);
}

TEST_F(BackupTest, EmptyBackupTxtCountsAsMissing)
{
    QFile f(Paths::programPath(u"backup.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    app::G.Dlg_Text[1] = inst.data();
    F_Backup w;
    EXPECT_EQ(w.Label1->text(), inst.data());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), inst.data() + u"\r\n"_s);
}

TEST_F(BackupTest, FailedCompactionKeepsTheDataFileAndThePreviousBackup)
{
    QFile prev(backupDir + u"/kelvane_dbak.imp"_s);
    ASSERT_TRUE(prev.open(QIODevice::WriteOnly));
    prev.write("previous backup");
    prev.close();
    // A stale compacted copy from an interrupted run, and a data file that cannot be read.
    QFile stale(inst.dataFile(u"kelvane_d3.imp"_s));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    QFile data(inst.dataFile(u"kelvane_d.imp"_s));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly | QIODevice::Truncate));
    data.write("this is not a database file, but it is all the inn has");
    data.close();

    chooseFolder(backupDir + u'/');
    EXPECT_FALSE(Data_Backup(inst.data(), nullptr).isEmpty());
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    EXPECT_EQ(data.readAll(), QByteArray("this is not a database file, but it is all the inn has"));
    ASSERT_TRUE(prev.open(QIODevice::ReadOnly));
    EXPECT_EQ(prev.readAll(), QByteArray("previous backup"));
    EXPECT_FALSE(QFile::exists(inst.dataFile(u"kelvane_d3.imp"_s)));
}

TEST_F(BackupTest, RefusedWhileAnotherTerminalRuns)
{
    ASSERT_TRUE(Presence::Join(inst.data()));
    EXPECT_TRUE(Presence::Alone(inst.data())); // our own lock does not count

    // Another terminal: a second process holding the presence lock.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Presence::Leave();
        const bool ok = Presence::Join(inst.data());
        char c = ok ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    EXPECT_FALSE(Presence::Alone(inst.data()));
    chooseFolder(backupDir + u'/');
    EXPECT_FALSE(Data_Backup(inst.data(), nullptr).isEmpty());
    EXPECT_FALSE(QFile::exists(backupDir + u"/kelvane_dbak.imp"_s));
    EXPECT_EQ(ui.count(ui::Icon::Information), 1);

    (void)!write(release[1], &c, 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(Presence::Alone(inst.data()));
}

TEST_F(BackupTest, TabTxtRoundTrip)
{
    EXPECT_EQ(TabTxt::Tab_Txt_Load(), std::nullopt);
    TabTxt::Tab_Txt_Save(4);
    EXPECT_EQ(TabTxt::Tab_Txt_Load(), 4);
    QFile f(Paths::currentPath(u"tab.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(" 3 \n");
    f.close();
    EXPECT_EQ(TabTxt::Tab_Txt_Load(), 3);
}
