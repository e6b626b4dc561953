#include "ScriptedUi.h"
#include "TempInstall.h"
#include "app/F_Backup.h"
#include "app/Globals.h"
#include "app/Paths.h"
#include "app/Presence.h"
#include "app/SafeFile.h"
#include "app/TabTxt.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

    void TearDown() override
    {
        Presence::Leave();
        app::resetGlobals();
    }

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

// A backup that could not be made is told to the staff, who would otherwise take the closing
// program for a finished backup; the reason goes to the log.
TEST_F(BackupTest, FailureIsToldNotPassedOffAsDone)
{
    const struct
    {
        const char *name;
        bool unreadable; // the data file, else the backup folder is missing
    } cases[] = {{"BackupFolderMissing", false}, {"DataFileUnreadable", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        QString folder = backupDir + u'/';
        if (c.unreadable) {
            QFile data(inst.dataFile(u"kelvane_d.imp"_s));
            ASSERT_TRUE(data.open(QIODevice::WriteOnly | QIODevice::Truncate));
            data.write("not a database");
        } else {
            folder = inst.dir.filePath(u"no such folder/"_s);
        }
        chooseFolder(folder);
        EXPECT_FALSE(Data_Backup(inst.data(), nullptr).isEmpty());
        EXPECT_EQ(ui.texts(), QStringList{u"バックアップと最適化を行えませんでした。"_s});
        EXPECT_EQ(ui.count(ui::Icon::Warning), 1);
    }
}

namespace {

// Another terminal: a second process that takes the presence lock (or tries to) and reports.
struct OtherTerminal
{
    pid_t pid = -1;
    int ready[2] = {-1, -1}, release[2] = {-1, -1};

    // Starts the process; it holds what it took until finish().
    char start(const QString &dataFolder)
    {
        if (pipe(ready) != 0 || pipe(release) != 0)
            return 'e';
        pid = fork();
        if (pid == 0) {
            Presence::Leave(); // locks are not inherited; forget the parent's descriptors
            const auto r = Presence::Join(dataFolder);
            char c = r == Presence::Joined::Yes             ? 'y'
                     : r == Presence::Joined::BackupRunning ? 'b'
                                                            : 'n';
            (void)!write(ready[1], &c, 1);
            (void)!read(release[0], &c, 1);
            _exit(0);
        }
        char c = 0;
        return read(ready[0], &c, 1) == 1 ? c : 'e';
    }

    void finish()
    {
        if (pid <= 0)
            return;
        char c = 0;
        (void)!write(release[1], &c, 1);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        for (int fd : {ready[0], ready[1], release[0], release[1]})
            close(fd);
    }

    ~OtherTerminal() { finish(); }
};

} // namespace

TEST_F(BackupTest, RefusedWhileAnotherTerminalRuns)
{
    ASSERT_EQ(Presence::Join(inst.data()), Presence::Joined::Yes);
    {
        const Presence::Exclusive own(inst.data());
        EXPECT_TRUE(own.held()); // our own lock does not count
    }
    OtherTerminal other;
    ASSERT_EQ(other.start(inst.data()), 'y');
    EXPECT_FALSE(Presence::Exclusive(inst.data()).held());
    chooseFolder(backupDir + u'/');
    EXPECT_FALSE(Data_Backup(inst.data(), nullptr).isEmpty());
    EXPECT_FALSE(QFile::exists(backupDir + u"/kelvane_dbak.imp"_s));
    EXPECT_EQ(ui.count(ui::Icon::Information), 1);
    other.finish();
    EXPECT_TRUE(Presence::Exclusive(inst.data()).held());

    // A lock file that cannot be opened for writing is said so, not blamed on other terminals.
    Presence::Leave();
    QFile::remove(Presence::lockPath(inst.data()));
    QDir().mkpath(Presence::lockPath(inst.data()));
    ui.clearRecord();
    chooseFolder(backupDir + u'/');
    EXPECT_FALSE(Data_Backup(inst.data(), nullptr).isEmpty());
    EXPECT_EQ(
        ui.texts(),
        QStringList{
            u"使用状況ファイルに書き込めないため、バックアップと最適化を行いませんでした。\n"_s +
            Presence::lockPath(inst.data())});
    EXPECT_FALSE(QFile::exists(backupDir + u"/kelvane_dbak.imp"_s));
}

TEST_F(BackupTest, TerminalStartingDuringTheBackupIsKeptOutUntilTheLastFileStep)
{
    ASSERT_EQ(Presence::Join(inst.data()), Presence::Joined::Yes);
    std::vector<std::pair<std::string, char>> seen;
    Backup_Probe = [&](const char *step) {
        OtherTerminal other;
        seen.emplace_back(step, other.start(inst.data()));
    };
    chooseFolder(backupDir + u'/');
    EXPECT_EQ(Data_Backup(inst.data(), nullptr), QString());
    Backup_Probe = nullptr;
    const std::vector<std::pair<std::string, char>> expected{
        {"compacted", 'b'}, {"dated", 'b'}, {"copied", 'b'}};
    EXPECT_EQ(seen, expected);
    // Done: terminals start again, beside this one's shared lock.
    OtherTerminal after;
    EXPECT_EQ(after.start(inst.data()), 'y');
}

// The failure message waits for the staff: the backup's exclusive lock is gone by then, so a
// terminal starting meanwhile is not kept out for as long as the message stands.
TEST_F(BackupTest, FailureMessageDoesNotKeepOtherTerminalsOut)
{
    ASSERT_EQ(Presence::Join(inst.data()), Presence::Joined::Yes);
    QFile data(inst.dataFile(u"kelvane_d.imp"_s));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly | QIODevice::Truncate));
    data.write("not a database");
    data.close();
    char seen = 0;
    ui.onMessage = [&](const ui::Message &) {
        OtherTerminal other;
        seen = other.start(inst.data());
    };
    chooseFolder(backupDir + u'/');
    EXPECT_FALSE(Data_Backup(inst.data(), nullptr).isEmpty());
    ui.onMessage = nullptr;
    EXPECT_EQ(seen, 'y');
}

TEST_F(BackupTest, LockFilesAreWritableByEveryUserOfTheDataFolder)
{
    const mode_t oldMask = umask(022);
    ASSERT_EQ(chmod(QFile::encodeName(inst.data()).constData(), 0777), 0);
    const auto joined = Presence::Join(inst.data());
    QString holder;
    const auto number = Presence::HoldNumber(inst.data(), 3, u"FRONT01"_s, holder);
    umask(oldMask);
    ASSERT_EQ(joined, Presence::Joined::Yes);
    ASSERT_EQ(number, Presence::Number::Held);
    for (const QString &path :
         {Presence::lockPath(inst.data()), Presence::numberLockPath(inst.data(), 3)}) {
        SCOPED_TRACE(path.toStdString());
        struct stat st = {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0666, 0666u);
    }
}

namespace {

struct FileState
{
    mode_t mode = 0;
    gid_t gid = 0;
    bool link = false;
};

FileState stateOf(const QString &path)
{
    struct stat st = {};
    lstat(QFile::encodeName(path).constData(), &st);
    FileState s{st.st_mode & 07777, st.st_gid, S_ISLNK(st.st_mode)};
    if (s.link) {
        stat(QFile::encodeName(path).constData(), &st);
        s.mode = st.st_mode & 07777;
        s.gid = st.st_gid;
    }
    return s;
}

} // namespace

TEST_F(BackupTest, CompactionAndBackupKeepModeGroupAndSymbolicLink)
{
    const QString live = inst.dataFile(u"kelvane_d.imp"_s);
    const QString program = inst.terminalFile(u"kelvane_p.imp"_s);

    // The data file shared by a group, a local file made read-only, and a data file that is a
    // link to the real file elsewhere.
    const struct
    {
        const char *name;
        mode_t mode;
        bool viaLink;
        bool backup; // through the backup, else the compaction of a local file
    } cases[] = {
        {"SharedDataFile", 0664, false, true},
        {"DataFileBehindALink", 0660, true, true},
        {"ReadOnlyLocalFile", 0444, false, false},
        {"LocalFileBehindALink", 0640, true, false},
    };

    const gid_t group = 100; // any group other than the test's own
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = c.backup ? live : program;
        QString real = name;
        if (c.viaLink) {
            real = inst.dir.filePath(QString::fromUtf8(c.name) + u".real"_s);
            QFile::remove(real);
            ASSERT_TRUE(QFile::rename(name, real));
            ASSERT_TRUE(QFile::link(real, name));
        }
        ASSERT_EQ(chown(QFile::encodeName(real).constData(), uid_t(-1), group), 0);
        ASSERT_EQ(chmod(QFile::encodeName(real).constData(), c.mode), 0);
        if (c.backup) {
            chooseFolder(backupDir + u'/');
            EXPECT_EQ(Data_Backup(inst.data(), nullptr), QString());
        } else {
            QString why;
            EXPECT_TRUE(SafeFile::compactInPlace(name, u"kelvane3.imp"_s, why))
                << why.toStdString();
        }
        const FileState after = stateOf(name);
        EXPECT_EQ(after.link, c.viaLink);
        EXPECT_EQ(after.mode, c.mode);
        EXPECT_EQ(after.gid, group);
        if (c.viaLink) {
            EXPECT_EQ(SafeFile::resolved(name), QFileInfo(real).canonicalFilePath());
            QFile::remove(name);
            ASSERT_TRUE(QFile::rename(real, name));
        }
        ASSERT_EQ(chmod(QFile::encodeName(name).constData(), 0644), 0);
        QFile::remove(inst.dataFile(u"kelvane0902251407.mdb"_s));
    }
}

TEST_F(BackupTest, InterruptedBackupKeepsTheLastGoodCopyAndIsCleanedUpNextTime)
{
    const QString live = inst.dataFile(u"kelvane_d.imp"_s);
    const QString previous = backupDir + u"/kelvane_dbak.imp"_s;
    const QString dated = inst.dataFile(u"kelvane0902251407.mdb"_s);
    // A step at which the backup is cut off (the process killed), or a copy that fails.
    const char *steps[] = {"compacted", "dated", "copied", "copy fails"};
    for (const char *step : steps) {
        SCOPED_TRACE(step);
        QFile::remove(dated);
        QFile::remove(previous);
        ASSERT_TRUE(QFile::copy(live, previous)); // the last good backup: as many memos as now
        {
            db::Database d(live);
            d.exec(u"INSERT INTO \"T_メモ\"(\"メモ\") VALUES ('new')"_s);
        }
        const qint64 memos = memoCount(live);
        chooseFolder(backupDir + u'/');
        if (std::string(step) == "copy fails") {
            QDir().mkpath(previous + u".tmp/in the way"_s);
            EXPECT_FALSE(Data_Backup(inst.data(), nullptr).isEmpty());
            QDir(previous + u".tmp"_s).removeRecursively();
        } else {
            Backup_Probe = [step](const char *now) {
                if (std::string(now) == step)
                    throw std::runtime_error("killed");
            };
            EXPECT_THROW(Data_Backup(inst.data(), nullptr), std::runtime_error);
            Backup_Probe = nullptr;
        }
        // The live file is untouched, the backup folder holds a whole copy (the last good one,
        // or the new one once it was complete), and no dated name holds a broken copy.
        EXPECT_EQ(memoCount(live), memos);
        const qint64 backedUp = memoCount(previous);
        EXPECT_TRUE(backedUp == memos - 1 || (backedUp == memos && std::string(step) == "copied"))
            << backedUp;
        if (QFile::exists(dated)) {
            EXPECT_EQ(memoCount(dated), memos);
        }

        // The next backup removes what was left and completes.
        chooseFolder(backupDir + u'/');
        QFile::remove(dated);
        EXPECT_EQ(Data_Backup(inst.data(), nullptr), QString());
        EXPECT_EQ(memoCount(previous), memos);
        EXPECT_EQ(memoCount(live), memos);
        const QStringList left =
            QDir(inst.data()).entryList({u"*.tmp"_s, u"kelvane_d3.imp"_s}, QDir::Files) +
            QDir(backupDir).entryList({u"*.tmp"_s}, QDir::Files);
        EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    }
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
    // A number past 32 bits is ignored like any other error in the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("99999999999\r\n");
    f.close();
    EXPECT_EQ(TabTxt::Tab_Txt_Load(), std::nullopt);
}
