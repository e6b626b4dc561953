#include "ScriptedUi.h"
#include "TempInstall.h"
#include "app/Db.h"
#include "app/F_Backup.h"
#include "app/F_Kiteiti.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/Links.h"
#include "app/PCDef.h"
#include "app/Paths.h"
#include "app/Presence.h"
#include "app/Schema.h"
#include "data/ChartCache.h"
#include "data/Master.h"
#include "install/Install.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "startup/Exit.h"
#include "startup/F_Version.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QExposeEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPaintEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct StartupTest : ::testing::Test
{
    ScriptedUi ui;

    void SetUp() override { app::resetGlobals(); }

    void TearDown() override
    {
        app::closeConnections();
        Presence::Leave();
        app::resetGlobals();
    }

    static QString scalar(const QString &file, const QString &sql)
    {
        db::Database d(file);
        auto st = d.prepare(sql);
        if (sqlite3_step(st.get()) != SQLITE_ROW)
            return u"<none>"_s;
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0));
        return t ? QString::fromUtf8(t) : u"<null>"_s;
    }

    static QString terminalRow(const TempInstall &inst, int code)
    {
        return scalar(
            inst.dataFile(u"kelvane_d.imp"_s),
            u"SELECT \"NAME\" || ':' || \"use\" FROM \"T_端末定義\" WHERE \"PC_ID\" = "_s +
                QString::number(code));
    }

    // The defaults dialog, answered with a terminal number (or closed without OK).
    void answerDefaults(std::optional<QString> terminal)
    {
        ui.onModal = [terminal](QDialog &d) {
            auto *k = dynamic_cast<F_Kiteiti *>(&d);
            if (!k || !terminal)
                return int(QDialog::Rejected);
            k->Text1->setText(*terminal);
            k->Text2->setText(u"1"_s);
            k->Text3->setText(u"4"_s);
            k->Command1_Click();
            return int(QDialog::Accepted);
        };
    }
};

} // namespace

TEST_F(StartupTest, FirstRunRefusalsWriteNothing)
{
    TempInstall inst(TempInstall::Data::Empty, false);
    const QString empty = inst.dir.filePath(u"empty"_s);
    QDir().mkpath(empty);

    const struct
    {
        const char *name;
        QString folder;
        QString message;
    } cases[] = {
        {"Cancelled", u""_s, u"Kelvaneを終了します"_s},
        {"OnlySpaces", u"   "_s, u"Kelvaneを終了します"_s},
        {"NoDataFile", empty, u"指定のフォルダに kelvane_d.imp がありません"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        ui.folderAnswer = c.folder;
        F_Version w;
        EXPECT_FALSE(w.Form_Activate());
        ASSERT_EQ(ui.folderRequests.size(), 1u);
        EXPECT_EQ(ui.folderRequests[0].prompt,
                  u"<<初期設定>> 接続先のデータフォルダを選択してください"_s);
        EXPECT_EQ(ui.folderRequests[0].initial, inst.terminal());
        EXPECT_EQ(ui.texts(), QStringList{c.message});
        EXPECT_FALSE(QFile::exists(inst.terminalFile(u"kelvane.ini"_s)));
        db::Database main(inst.terminalFile(u"kelvane.imp"_s));
        EXPECT_TRUE(main.links().empty());
    }
}

TEST_F(StartupTest, FirstRunLinksAsksDefaultsAndMovesTheSignOn)
{
    TempInstall inst(TempInstall::Data::Sample, false);
    ui.folderAnswer = inst.dir.filePath(u"data"_s);
    answerDefaults(u"3"_s);
    F_Version w;
    ASSERT_TRUE(w.Form_Activate()) << ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(w.Syoki_Flag, 1);
    QString folder;
    ASSERT_TRUE(Links::Ini_Read(folder));
    EXPECT_EQ(folder, inst.data());
    EXPECT_EQ(ui.modalsOpened, 1);
    EXPECT_EQ(app::G.Jitanmatu_Code, 3);
    EXPECT_EQ(app::G.Log_Prefix.left(3), u"03B"_s); // 12 December: the second third of the month
    // Signed on under the old code (0) first; that row is signed off, the new one on.
    EXPECT_EQ(terminalRow(inst, 0), u"FRONT01:0"_s);
    EXPECT_EQ(terminalRow(inst, 3), u"FRONT01:-1"_s);
    EXPECT_EQ(scalar(inst.terminalFile(u"kelvane_pc.imp"_s),
                     u"SELECT \"自端末CODE\" FROM \"PC_端末規定値\""_s),
              u"3"_s);
    db::Database main(inst.terminalFile(u"kelvane.imp"_s));
    EXPECT_EQ(main.links().size(), 47u);
}

// A number another running terminal holds is refused in the defaults dialog, where it can still
// be changed: stored, it would keep this PC from ever starting while that terminal runs.
TEST_F(StartupTest, FirstRunRefusesANumberARunningTerminalHolds)
{
    TempInstall inst(TempInstall::Data::Sample, false);
    // Another PC running as terminal 3: a process of its own holding that number.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t other = fork();
    if (other == 0) {
        Presence::Leave();
        QString holder;
        const auto r = Presence::HoldNumber(inst.data(), 3, u"FRONT02"_s, holder);
        char c = r == Presence::Number::Held ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    ui.folderAnswer = inst.dir.filePath(u"data"_s);
    std::vector<int> kekka;
    ui.onModal = [&kekka](QDialog &d) {
        auto *k = dynamic_cast<F_Kiteiti *>(&d);
        if (!k)
            return int(QDialog::Rejected);
        k->Text2->setText(u"1"_s);
        k->Text3->setText(u"4"_s);
        for (const QString &number : {u"3"_s, u"5"_s}) {
            k->Text1->setText(number);
            k->Command1_Click();
            kekka.push_back(app::G.Dlg_Kekka);
        }
        return int(QDialog::Accepted);
    };
    F_Version w;
    const bool started = w.Form_Activate();
    (void)!write(release[1], &c, 1);
    waitpid(other, nullptr, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);

    ASSERT_TRUE(started) << ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(kekka, (std::vector<int>{0, -1})); // 3 refused, the dialog stays; 5 accepted
    EXPECT_EQ(ui.texts(),
              QStringList{u"端末番号 3 は FRONT02 が使用中です。\n"_s
                          u"端末番号が他の端末と重複していないか確かめて下さい。"_s});
    EXPECT_EQ(app::G.Jitanmatu_Code, 5);
    EXPECT_EQ(scalar(inst.terminalFile(u"kelvane_pc.imp"_s),
                     u"SELECT \"自端末CODE\" FROM \"PC_端末規定値\""_s),
              u"5"_s);
}

TEST_F(StartupTest, FirstRunEndsWhenTheDefaultsAreNotGiven)
{
    TempInstall inst(TempInstall::Data::Empty, false);
    ui.folderAnswer = inst.dir.filePath(u"data"_s);
    answerDefaults(std::nullopt);
    F_Version w;
    EXPECT_FALSE(w.Form_Activate());
    EXPECT_TRUE(ui.texts().isEmpty());                               // no message
    EXPECT_TRUE(QFile::exists(inst.terminalFile(u"kelvane.ini"_s))); // the set-up stays
    EXPECT_EQ(terminalRow(inst, 0), u"FRONT01:0"_s);                 // not left signed on
}

TEST_F(StartupTest, NormalStartNeedsNoInputAndLogsInitEnd)
{
    TempInstall inst(TempInstall::Data::Sample);
    QFile marker(Paths::currentPath(u"log.txt"_s));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ui.clock = QDateTime(QDate(2009, 2, 25), QTime(9, 30));
    F_Version w;
    ASSERT_TRUE(w.Form_Load());
    ASSERT_TRUE(w.Form_Activate()) << ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(w.Syoki_Flag, 0);
    EXPECT_EQ(ui.modalsOpened, 0);
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(app::G.Log_Flag, 1);
    EXPECT_EQ(app::G.Log_Prefix, u"00C200902"_s);
    EXPECT_EQ(app::G.Data_Folder, inst.data());
    EXPECT_EQ(app::G.Syohizei_Ritu, 10);
    EXPECT_EQ(app::G.Sisetu_Index, 0);
    EXPECT_TRUE(app::G.Jisisetu_Name.isEmpty());
    EXPECT_FALSE(app::G.Free_Name[1].isEmpty());
    EXPECT_EQ(terminalRow(inst, 0), u"FRONT01:-1"_s);
    QFile log(inst.dataFile(u"log/00C200902LOGA.TXT"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), QByteArray("2009/02/25 09:30,Init End\r\n"));
}

TEST_F(StartupTest, SecondCopyIsRefused)
{
    TempInstall inst;
    ui.singleInstanceAnswer = false;
    F_Version w;
    EXPECT_FALSE(w.Form_Load());
    EXPECT_EQ(ui.texts(), QStringList{u"Kelvane2は既に起動されています。"_s});
}

TEST_F(StartupTest, MissingLocalFileStopsWithAMessage)
{
    TempInstall inst;
    QFile::remove(inst.terminalFile(u"kelvane_p.imp"_s));
    F_Version w;
    EXPECT_FALSE(w.Form_Activate());
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(u"kelvane_p.imp"_s));
    EXPECT_EQ(ui.last().icon, ui::Icon::Critical);
}

TEST_F(StartupTest, DataFileOfAnotherVersionIsRefused)
{
    // kelvane_d.imp or kelvane_save.imp older than the program: run the install on it; newer:
    // install a newer program. Either way the terminal is not signed on.
    const struct
    {
        const char16_t *file;
        int offset;
        const char16_t *says;
    } cases[] = {
        {u"kelvane_d.imp", -1, u"kelvane2-setup --data "},
        {u"kelvane_save.imp", -1, u"kelvane2-setup --data "},
        {u"kelvane_d.imp", +1, u"新しいプログラムを導入してください"},
        {u"kelvane_save.imp", +1, u"新しいプログラムを導入してください"},
    };

    for (const auto &c : cases) {
        const QString file = QString::fromUtf16(c.file);
        SCOPED_TRACE(file.toStdString() + (c.offset < 0 ? " older" : " newer"));
        ui.clearRecord();
        TempInstall inst(TempInstall::Data::Sample);
        const int version = Schema::fileVersion(inst.dataFile(file));
        {
            db::Database d(inst.dataFile(file));
            d.exec(u"PRAGMA user_version = "_s + QString::number(version + c.offset));
        }
        F_Version w;
        EXPECT_FALSE(w.Form_Activate());
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].contains(file)) << ui.texts()[0].toStdString();
        EXPECT_TRUE(ui.texts()[0].contains(QString::fromUtf16(c.says)))
            << ui.texts()[0].toStdString();
        if (c.offset < 0) { // the command names this data folder, ready to run
            EXPECT_TRUE(ui.texts()[0].endsWith(inst.dir.filePath(u"data"_s)))
                << ui.texts()[0].toStdString();
        }
        EXPECT_EQ(ui.last().icon, ui::Icon::Critical);
        EXPECT_NE(terminalRow(inst, 0), u"FRONT01:-1"_s); // never signed on
    }
}

namespace {

// What a start in another process showed.
struct OtherStart
{
    bool started = false;
    QStringList messages;
};

// Starts a terminal in a process of its own: this test program run again with only the start
// below selected, told its program folder and computer name through the environment.
OtherStart startInAnotherProcess(const QString &programFolder, const QString &computer)
{
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(u"K2_START_PROGRAM_FOLDER"_s, programFolder);
    env.insert(u"K2_START_COMPUTER"_s, computer);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {u"--gtest_filter=StartupInAnotherProcess.DISABLED_Start"_s,
             u"--gtest_also_run_disabled_tests"_s});
    p.waitForFinished(120000);
    OtherStart out;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(u"RESULT:"_s))
            out.started = line.mid(7) == u"1"_s;
        else if (line.startsWith(u"MESSAGE:"_s))
            out.messages << line.mid(8).replace(u"\\n"_s, u"\n"_s);
    }
    return out;
}

QString terminalRows(const TempInstall &inst)
{
    db::Database d(inst.dataFile(u"kelvane_d.imp"_s));
    auto st = d.prepare(u"SELECT group_concat(\"PC_ID\" || ':' || \"NAME\" || ':' || \"use\") FROM "
                        u"\"T_端末定義\""_s);
    if (sqlite3_step(st.get()) != SQLITE_ROW || !sqlite3_column_text(st.get(), 0))
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
}

} // namespace

// The other process of the tests below; skipped in a normal run.
TEST(StartupInAnotherProcess, DISABLED_Start)
{
    const QString folder = qEnvironmentVariable("K2_START_PROGRAM_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "started by other tests";
    app::resetGlobals();
    ScriptedUi ui;
    ui.computerNameValue = qEnvironmentVariable("K2_START_COMPUTER");
    Paths::setProgramFolder(folder);
    F_Version w;
    const bool started = w.Form_Activate();
    std::printf("RESULT:%d\n", started ? 1 : 0);
    for (QString t : ui.texts())
        std::printf("MESSAGE:%s\n", qUtf8Printable(t.replace(u'\n', u"\\n"_s)));
    std::fflush(stdout);
    app::closeConnections();
}

TEST_F(StartupTest, StartRefusedWhileTheBackupHoldsTheDataFolder)
{
    TempInstall inst(TempInstall::Data::Sample);
    const QString before = terminalRows(inst);
    const Presence::Exclusive backup(inst.data());
    ASSERT_TRUE(backup.held());
    const OtherStart other = startInAnotherProcess(inst.terminal(), u"FRONT02"_s);
    EXPECT_FALSE(other.started);
    EXPECT_EQ(other.messages,
              QStringList{u"バックアップ中です。しばらくしてから起動して下さい。"_s});
    EXPECT_EQ(terminalRows(inst), before); // not signed on: the data file was not opened
}

TEST_F(StartupTest, TwoRunningTerminalsNeverShareANumber)
{
    TempInstall inst(TempInstall::Data::Sample);
    // A second PC's terminal folder, set up under the same number 0 by mistake.
    const QString second = inst.dir.filePath(u"terminal2"_s);
    install::makeTerminal(second);
    install::connectTerminal(second, inst.dir.filePath(u"data"_s), 0);
    Paths::setProgramFolder(inst.terminal());

    F_Version first;
    ASSERT_TRUE(first.Form_Activate()) << ui.texts().join(u'\n').toStdString();
    const OtherStart refused = startInAnotherProcess(second, u"FRONT02"_s);
    EXPECT_FALSE(refused.started);
    ASSERT_EQ(refused.messages.size(), 1);
    EXPECT_TRUE(refused.messages[0].startsWith(u"端末番号 0 は FRONT01 が使用中です。"_s))
        << refused.messages[0].toStdString();
    EXPECT_EQ(terminalRow(inst, 0), u"FRONT01:-1"_s); // the running terminal's sign-on stands

    // Under a number of its own it starts; a process that ended holds its number no longer.
    Paths::setProgramFolder(second);
    ASSERT_TRUE(PCDef::Tanmatu_Code_Put(4));
    Paths::setProgramFolder(inst.terminal());
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const OtherStart own = startInAnotherProcess(second, u"FRONT02"_s);
        EXPECT_TRUE(own.started) << own.messages.join(u'\n').toStdString();
    }
}

TEST_F(StartupTest, FailedMainWindowLoadEndsTheProgramAndSignsOff)
{
    TempInstall inst(TempInstall::Data::Sample);
    F_Version w;
    ASSERT_TRUE(w.Form_Activate());
    EXPECT_EQ(terminalRow(inst, 0), u"FRONT01:-1"_s);
    F_Version::Show_Main = [] {
        throw db::Error(db::ErrorKind::Busy, SQLITE_BUSY, u"database is locked"_s, u"Q_x"_s);
    };
    ui.answer(ui::Answer::No); // the desk gives the start up instead of waiting again
    w.Timer1_Timer();
    EXPECT_TRUE(w.ended());
    EXPECT_EQ(terminalRow(inst, 0), u"FRONT01:0"_s);
    // One question: which file another terminal uses, and whether to wait for it once more.
    EXPECT_EQ(ui.texts(),
              QStringList{u"データファイルが他の端末に使用されています。\n"_s +
                          inst.dataFile(u"kelvane_d.imp"_s) +
                          u"\n待ってもう一度試しますか？（いいえ: 起動を中止します）"_s});
    EXPECT_EQ(ui.last().icon, ui::Icon::Question);
}

TEST_F(StartupTest, StartFailingAfterTheSignOnSignsOffAgain)
{
    TempInstall inst(TempInstall::Data::Sample);
    F_Version::Heya_List_Load = [] {
        throw db::Error(db::ErrorKind::Io, SQLITE_IOERR, u"disk I/O error"_s, u"Q_x"_s);
    };
    F_Version w;
    EXPECT_FALSE(w.Form_Activate());
    EXPECT_EQ(terminalRow(inst, 0), u"FRONT01:0"_s);
    EXPECT_EQ(
        ui.texts(),
        QStringList{u"ファイルを読み書きできません。\n"_s + inst.dataFile(u"kelvane_d.imp"_s)});
}

TEST_F(StartupTest, StartupFailuresSayWhatIsWrongAndNameTheFile)
{
    const struct
    {
        const char *name;
        std::function<void(TempInstall &)> arrange;
        std::function<QString(TempInstall &)> message;
        bool atLoad; // refused by Form_Load, before the sequence
    } cases[] = {
        {"ReadOnlyDataFile",
         [](TempInstall &i) {
             chmod(QFile::encodeName(i.dataFile(u"kelvane_d.imp"_s)).constData(), 0444);
         },
         [](TempInstall &i) -> QString {
             return u"ファイルに書き込めません（読み取り専用です）。\n"_s +
                    i.dataFile(u"kelvane_d.imp"_s);
         },
         false},
        // Neither readable nor writable: said as such, not as a read-only file (as root too,
        // where the start goes by the file's mode bits as it does for a read-only file).
        {"UnreadableDataFile",
         [](TempInstall &i) {
             chmod(QFile::encodeName(i.dataFile(u"kelvane_d.imp"_s)).constData(), 0);
         },
         [](TempInstall &i) -> QString {
             return u"ファイルを読み込めません（アクセス権がありません）。\n"_s +
                    i.dataFile(u"kelvane_d.imp"_s);
         },
         false},
        {"UnreadableArchiveFile",
         [](TempInstall &i) {
             chmod(QFile::encodeName(i.dataFile(u"kelvane_save.imp"_s)).constData(), 0);
         },
         [](TempInstall &i) -> QString {
             return u"ファイルを読み込めません（アクセス権がありません）。\n"_s +
                    i.dataFile(u"kelvane_save.imp"_s);
         },
         false},
        {"EmptyDataFile",
         [](TempInstall &i) { QFile(i.dataFile(u"kelvane_d.imp"_s)).resize(0); },
         [](TempInstall &i) -> QString {
             return u"ファイルが空か壊れています。\n"_s + i.dataFile(u"kelvane_d.imp"_s);
         },
         false},
        {"MissingDataFile",
         [](TempInstall &i) { QFile::remove(i.dataFile(u"kelvane_d.imp"_s)); },
         [](TempInstall &i) -> QString {
             return u"データファイルが見つかりません。\n"_s + i.dataFile(u"kelvane_d.imp"_s);
         },
         false},
        {"MissingDataFolder",
         [](TempInstall &i) {
             QFile ini(i.terminalFile(u"kelvane.ini"_s));
             ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
             ini.write(QFile::encodeName(i.dir.filePath(u"moved/"_s)) + "\r\n");
         },
         [](TempInstall &i) -> QString {
             return u"データフォルダが見つかりません。\n"_s + i.dir.filePath(u"moved/"_s);
         },
         false},
        {"PresenceLockUnusable",
         [](TempInstall &i) { QDir().mkpath(i.dataFile(u"kelvane_use.lck"_s)); },
         [](TempInstall &i) -> QString {
             return u"データフォルダの使用状況ファイルを開けません。\n"_s +
                    i.dataFile(u"kelvane_use.lck"_s);
         },
         false},
        {"EmptyFirstLineOfTheIni",
         [](TempInstall &i) {
             QFile ini(i.terminalFile(u"kelvane.ini"_s));
             ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
             ini.write("\r\nsomething else\r\n");
         },
         [](TempInstall &i) -> QString {
             return u"kelvane.ini にデータフォルダが書かれていません。\n"_s +
                    i.terminalFile(u"kelvane.ini"_s);
         },
         false},
        {"ReadOnlyProgramFolder",
         [](TempInstall &i) { chmod(QFile::encodeName(i.terminal()).constData(), 0555); },
         [](TempInstall &i) -> QString {
             return u"プログラムフォルダに書き込めません。\n"_s + i.terminal();
         },
         true},
        {"MissingProgramFolder",
         [](TempInstall &i) { Paths::setProgramFolder(i.dir.filePath(u"gone"_s)); },
         [](TempInstall &i) -> QString {
             return u"プログラムフォルダがありません。\n"_s + i.dir.filePath(u"gone"_s);
         },
         true},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        TempInstall inst(TempInstall::Data::Sample);
        const QString before = terminalRows(inst);
        c.arrange(inst);
        {
            F_Version w;
            EXPECT_FALSE(c.atLoad ? w.Form_Load() : w.Form_Activate());
        }
        EXPECT_EQ(ui.texts(), QStringList{c.message(inst)});
        EXPECT_TRUE(ui.folderRequests.empty()); // no set-up ran
        chmod(QFile::encodeName(inst.terminal()).constData(), 0755);
        chmod(QFile::encodeName(inst.dataFile(u"kelvane_d.imp"_s)).constData(), 0644);
        chmod(QFile::encodeName(inst.dataFile(u"kelvane_save.imp"_s)).constData(), 0644);
        if (QFileInfo(inst.dataFile(u"kelvane_d.imp"_s)).size() > 0) {
            EXPECT_EQ(terminalRows(inst), before); // never signed on
        }
        app::closeConnections();
        Presence::Leave();
    }
}

// A data file another program holds past the wait asks the one question of a busy start: はい
// waits as long again (and the start goes on once the file is free), いいえ gives the start up
// with nothing else said and nothing signed on.
TEST_F(StartupTest, DataFileLockedByAnotherProgramAsksWhetherToWait)
{
    const struct
    {
        const char *name;
        std::vector<ui::Answer> answers;
        bool freedAtSecondQuestion; // the other program lets go while the second question shows
        bool started;
    } cases[] = {
        {"GivenUp", {ui::Answer::No}, false, false},
        {"WaitedThenGivenUp", {ui::Answer::Yes, ui::Answer::No}, false, false},
        {"WaitedUntilFree", {ui::Answer::Yes, ui::Answer::Yes}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempInstall inst(TempInstall::Data::Sample);
        const QString dataFile = inst.dataFile(u"kelvane_d.imp"_s);
        const QString before = terminalRow(inst, 0);
        ui.clearRecord();
        for (const ui::Answer a : c.answers)
            ui.answer(a);
        std::optional<db::Database> other(std::in_place, dataFile);
        other->exec(u"BEGIN EXCLUSIVE"_s);
        int asked = 0;
        ui.onMessage = [&](const ui::Message &) {
            if (++asked == 2 && c.freedAtSecondQuestion) {
                other->exec(u"ROLLBACK"_s);
                other.reset();
            }
        };
        const int wait = std::exchange(db::Database::busyTimeoutMs, 100);
        bool started = false;
        {
            F_Version w;
            started = w.Form_Activate();
        }
        db::Database::busyTimeoutMs = wait;
        ui.onMessage = nullptr;
        if (other)
            other->exec(u"ROLLBACK"_s);
        EXPECT_EQ(started, c.started);
        const QString question = u"データファイルが他の端末に使用されています。\n"_s + dataFile +
                                 u"\n待ってもう一度試しますか？（いいえ: 起動を中止します）"_s;
        EXPECT_EQ(ui.texts(), QStringList(qsizetype(c.answers.size()), question));
        if (!c.started) {
            EXPECT_EQ(terminalRow(inst, 0), before); // never signed on
        }
        app::closeConnections();
        Presence::Leave();
    }
}

namespace {

// Records the text of a label each time it is painted: what the desk saw on it.
class PaintedTexts : public QObject
{
public:
    explicit PaintedTexts(QLabel *label)
        : m_label(label)
    {
        label->installEventFilter(this);
    }

    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint &&
            (texts.isEmpty() || texts.last() != m_label->text()))
            texts << m_label->text();
        return false;
    }

private:
    QLabel *m_label;
};

} // namespace

// Another program holds the data file while the start waits for it, at the start's check of the
// file or at the main window's load: the splash says that the start waits for the data file
// another terminal uses. At the load the desk is then asked once whether to wait again; the
// other program lets go meanwhile, and the start goes on.
TEST_F(StartupTest, WhileTheStartWaitsForTheDataFileTheSplashSaysSo)
{
    const QString waiting = u"他の端末が使用中のデータファイルが空くのを待っています…"_s;
    for (const bool atLoad : {false, true}) {
        SCOPED_TRACE(atLoad ? "AtTheMainWindowsLoad" : "AtTheCheckOfTheFile");
        ui.clearRecord();
        TempInstall inst(TempInstall::Data::Sample);
        const QString dataFile = inst.dataFile(u"kelvane_d.imp"_s);
        std::optional<db::Database> other;
        const auto hold = [&] {
            other.emplace(dataFile);
            other->exec(u"BEGIN EXCLUSIVE"_s);
        };
        const int wait = std::exchange(db::Database::busyTimeoutMs, 200);
        {
            F_Version w;
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            const PaintedTexts splash(w.Label1);
            if (!atLoad) {
                hold();
                ui.answer(ui::Answer::No);
                EXPECT_FALSE(w.Form_Activate());
                EXPECT_EQ(
                    ui.texts(),
                    QStringList{u"データファイルが他の端末に使用されています。\n"_s + dataFile +
                                u"\n待ってもう一度試しますか？（いいえ: 起動を中止します）"_s});
            } else {
                ASSERT_TRUE(w.Form_Activate()) << ui.texts().join(u'\n').toStdString();
                EXPECT_FALSE(splash.texts.contains(waiting)) << "waited on a free file";
                F_Version::Show_Main = [] {
                    Master::Heya_List_Load();
                };
                hold();
                ui.onMessage = [&](const ui::Message &) {
                    EXPECT_TRUE(splash.texts.contains(waiting))
                        << splash.texts.join(u'|').toStdString();
                    other.reset(); // lets go: rolled back
                };
                ui.answer(ui::Answer::Yes);
                w.Timer1_Timer();
                ui.onMessage = nullptr;
                EXPECT_FALSE(w.ended());
                EXPECT_EQ(
                    ui.texts(),
                    QStringList{u"データファイルが他の端末に使用されています。\n"_s + dataFile +
                                u"\n待ってもう一度試しますか？（いいえ: 起動を中止します）"_s});
            }
            EXPECT_TRUE(splash.texts.contains(waiting)) << splash.texts.join(u'|').toStdString();
        }
        db::Database::busyTimeoutMs = wait;
        other.reset();
        app::closeConnections();
        Presence::Leave();
        app::resetGlobals();
    }
}

namespace {

// Records what the splash drew, in the stage of the start it drew it in: the texts its line
// painted, and the requests of the window system to draw an area of it again (after another
// window over it has gone) that it handled.
class SplashPaints : public QObject
{
public:
    SplashPaints(QWidget &splash, QLabel *line)
        : m_line(line)
    {
        line->installEventFilter(this);
        splash.windowHandle()->installEventFilter(this);
    }

    int stage = 0;
    std::map<int, QStringList> lines;
    std::map<int, int> exposes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_line && event->type() == QEvent::Paint)
            lines[stage] << m_line->text();
        else if (watched != m_line && event->type() == QEvent::Expose)
            ++exposes[stage];
        return false;
    }

private:
    QLabel *m_line;
};

} // namespace

// The program shows the splash and starts at once; another program holds the data file or its
// archive file all the while, from the start's check of the files or from the main window's
// load on. The splash is painted during the first wait (under a second here), its line saying
// what the start waits for, before the question; the question is answered はい with a click on a
// real box over the splash, and while the start waits again the splash draws the area the closed
// box covered, as the window system asks it to once the box is gone (offscreen, the test posts
// that request). The second question is answered いいえ. No timer runs inside a wait.
TEST_F(StartupTest, TheSplashIsPaintedThroughEveryWaitOfABusyStart)
{
    const QString waiting = u"他の端末が使用中のデータファイルが空くのを待っています…"_s;
    const struct
    {
        const char *name;
        QString held;
        bool atLoad;
    } cases[] = {
        {"DataFileAtTheCheck", u"kelvane_d.imp"_s, false},
        {"ArchiveFileAtTheCheck", u"kelvane_save.imp"_s, false},
        {"DataFileAtTheMainWindowsLoad", u"kelvane_d.imp"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        TempInstall inst(TempInstall::Data::Sample);
        std::optional<db::Database> other;
        const int wait = std::exchange(db::Database::busyTimeoutMs, 500);
        {
            F_Version w;
            w.show(); // not yet painted: the window system has not exposed it
            if (c.atLoad) {
                ASSERT_TRUE(w.Form_Activate()) << ui.texts().join(u'\n').toStdString();
                F_Version::Show_Main = [] {
                    Master::Heya_List_Load();
                };
            }
            other.emplace(inst.dataFile(c.held));
            other->exec(u"BEGIN EXCLUSIVE"_s);
            SplashPaints paints(w, w.Label1);
            enum Stage { FirstWait, Question, SecondWait, SecondQuestion };
            // A timer of the program is not run inside a wait (it could reach the database).
            std::map<int, int> timerRuns;
            QTimer timer;
            timer.setInterval(5);
            QObject::connect(&timer, &QTimer::timeout, [&] { ++timerRuns[paints.stage]; });
            timer.start();
            ui.onMessage = [&](const ui::Message &m) {
                if (paints.stage != FirstWait) {
                    paints.stage = SecondQuestion;
                    return;
                }
                paints.stage = Question;
                QMessageBox box(QMessageBox::Question, m.title, m.text,
                                QMessageBox::Yes | QMessageBox::No, &w);
                box.move(w.pos()); // over the splash
                box.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
                const QRect frame = box.frameGeometry();
                const QRect covered =
                    QRect(w.mapFromGlobal(frame.topLeft()), frame.size()) & w.rect();
                ASSERT_FALSE(covered.isEmpty());
                QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
                EXPECT_FALSE(box.isVisible());
                QCoreApplication::postEvent(w.windowHandle(), new QExposeEvent(QRegion(covered)));
                paints.stage = SecondWait;
            };
            ui.answer({ui::Answer::Yes, ui::Answer::No});
            if (c.atLoad) {
                w.Timer1_Timer();
                EXPECT_TRUE(w.ended());
            } else {
                EXPECT_FALSE(w.Form_Activate());
            }
            ui.onMessage = nullptr;
            EXPECT_EQ(ui.texts().size(), 2) << ui.texts().join(u'\n').toStdString();
            EXPECT_TRUE(paints.lines[FirstWait].contains(waiting))
                << "before the question: " << paints.lines[FirstWait].join(u'|').toStdString();
            EXPECT_GT(paints.exposes[SecondWait], 0)
                << "the area the closed question covered was not drawn again while it waited";
            EXPECT_EQ(w.Label1->text(), waiting);
            EXPECT_EQ(timerRuns[FirstWait] + timerRuns[SecondWait], 0);
        }
        db::Database::busyTimeoutMs = wait;
        other->exec(u"ROLLBACK"_s);
        other.reset();
        app::closeConnections();
        Presence::Leave();
        app::resetGlobals();
    }
}

// Another program holds the archive file beside the data file (an archiving or backup run): the
// start says the file is in use, naming the archive file, after the start's own wait, and
// leaves it as it was.
TEST_F(StartupTest, ArchiveFileLockedByAnotherProgramIsSaidSo)
{
    TempInstall inst(TempInstall::Data::Sample);
    const QString archive = inst.dataFile(u"kelvane_save.imp"_s);
    const QByteArray bytes = [&] {
        QFile f(archive);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(bytes.isEmpty());
    db::Database other(archive);
    other.exec(u"BEGIN EXCLUSIVE"_s);
    const int wait = std::exchange(db::Database::busyTimeoutMs, 100);
    ui.answer(ui::Answer::No);
    {
        F_Version w;
        EXPECT_FALSE(w.Form_Activate());
    }
    db::Database::busyTimeoutMs = wait;
    other.exec(u"ROLLBACK"_s);
    EXPECT_EQ(ui.texts(),
              QStringList{u"データファイルが他の端末に使用されています。\n"_s + archive +
                          u"\n待ってもう一度試しますか？（いいえ: 起動を中止します）"_s});
    QFile f(archive);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

// Another program takes the data file whole between the start's check of the file and the
// opening of its links, and holds it past the wait: the first read of a shared table says that
// the data file is in use and names it, not that a table is missing, and nothing is written.
TEST_F(StartupTest, DataFileLockedWhileTheLinksOpenIsSaidSo)
{
    TempInstall inst(TempInstall::Data::Sample);
    const QString dataFile = inst.dataFile(u"kelvane_d.imp"_s);
    const QString before = terminalRow(inst, 0);
    db::Database other(dataFile);
    other.exec(u"BEGIN EXCLUSIVE"_s);
    const int wait = std::exchange(db::Database::busyTimeoutMs, 100);
    app::openConnections();
    db::Database::busyTimeoutMs = wait;
    try {
        Kiteiti::System_Kiteiti_Get();
        ADD_FAILURE() << "the locked data file was read";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Busy) << e.what();
        EXPECT_EQ(F_Version::failureText(e),
                  u"データファイルが他の端末に使用されています。しばらくしてから起動して下さい。"
                  u"\n"_s +
                      dataFile);
    }
    other.exec(u"ROLLBACK"_s);
    app::closeConnections();
    EXPECT_EQ(terminalRow(inst, 0), before);
}

// Another program takes the data file's write lock after the sign-on and still holds it when the
// failure message is answered, so the sign-off cannot be written either: the log names the file
// it waited for, and the next start clears the sign-on that was left.
TEST_F(StartupTest, StartFailingOnABusyDataFileLogsTheFileAndTheNextStartSignsOff)
{
    TempInstall inst(TempInstall::Data::Sample);
    const QString dataFile = inst.dataFile(u"kelvane_d.imp"_s);
    std::optional<db::Database> other;
    F_Version::Heya_List_Load = [&] {
        other.emplace(dataFile);
        other->exec(u"BEGIN EXCLUSIVE"_s);
        sqlite3_busy_timeout(app::mainDb().handle(), 100);
        Master::Heya_List_Load();
    };
    testing::internal::CaptureStderr();
    {
        F_Version w;
        EXPECT_FALSE(w.Form_Activate());
    }
    const QString log = QString::fromStdString(testing::internal::GetCapturedStderr());
    ASSERT_TRUE(other);
    other->exec(u"ROLLBACK"_s);
    other.reset();
    EXPECT_EQ(ui.texts(),
              QStringList{u"データファイルが他の端末に使用されています。しばらくしてから起動"
                          u"して下さい。\n"_s +
                          dataFile});
    const QStringList signOff =
        log.split(u'\n').filter(QRegularExpression(u"^kelvane2: sign-off: "_s));
    ASSERT_EQ(signOff.size(), 1) << log.toStdString();
    EXPECT_TRUE(signOff[0].contains(dataFile)) << signOff[0].toStdString();
    EXPECT_FALSE(log.contains(u"not found"_s)) << log.toStdString();
    EXPECT_EQ(terminalRow(inst, 0), u"FRONT01:-1"_s);

    app::closeConnections();
    Presence::Leave();
    ui.clearRecord();
    F_Version::Heya_List_Load = [] {
        throw db::Error(db::ErrorKind::Io, SQLITE_IOERR, u"disk I/O error"_s, u"Q_x"_s);
    };
    F_Version next;
    EXPECT_FALSE(next.Form_Activate());
    EXPECT_EQ(terminalRow(inst, 0), u"FRONT01:0"_s);
}

namespace {

// Every file and folder below a folder with a digest of its bytes, to show that nothing was
// written there.
std::map<std::string, std::string> filesBelow(const QString &folder)
{
    std::map<std::string, std::string> out;
    QDirIterator it(folder,
                    QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        out[path.toStdString()] =
            f.open(QIODevice::ReadOnly)
                ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                      .toHex()
                      .toStdString()
                : "<folder>";
    }
    return out;
}

} // namespace

// kelvane.ini names another inn's data folder than the one the links lead into: the terminal
// would work on the linked data with its locks in the other folder, unseen by the backup of the
// data it works on. It is refused with both folders and the command that relinks it, and neither
// folder is written.
TEST_F(StartupTest, IniAndLinksLeadingIntoDifferentFoldersAreRefused)
{
    const struct
    {
        const char *name;
        bool archiveOnly; // only kelvane_s.imp links into the other folder
    } cases[] = {{"IniNamesAnotherFolder", false}, {"ArchiveLinksLeadElsewhere", true}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        TempInstall inst(TempInstall::Data::Sample);
        ASSERT_TRUE(PCDef::Tanmatu_Code_Put(4));
        // Another inn's data folder, a copy of this one.
        const QString other = inst.dir.filePath(u"other inn"_s) + u'/';
        QDir().mkpath(other);
        for (const QString &f : {u"kelvane_d.imp"_s, u"kelvane_save.imp"_s})
            ASSERT_TRUE(QFile::copy(inst.dataFile(f), other + f));
        QString iniFolder = other, linkedFolder = inst.data();
        if (c.archiveOnly) {
            std::swap(iniFolder, linkedFolder);
            db::Database archive(inst.terminalFile(u"kelvane_s.imp"_s));
            for (const QString &f : {u"kelvane_d.imp"_s, u"kelvane_save.imp"_s})
                archive.attachSource(other + f);
            db::Transaction tx(archive);
            for (const Links::Step &s : Links::steps()) {
                if (s.target != u"kelvane_s.imp"_s || s.source == Links::Source::LocalMain)
                    continue;
                archive.dropTable(s.table);
                archive.link(s.table, Links::sourcePath(s, other));
            }
            tx.commit();
        } else {
            Links::Ini_Write(other);
        }
        // The folder with a blank is quoted for the shell.
        const QString dataArg =
            iniFolder == other ? u'\'' + other.chopped(1) + u'\'' : iniFolder.chopped(1);
        const auto dataBefore = filesBelow(inst.data());
        const auto otherBefore = filesBelow(other);

        {
            F_Version w;
            EXPECT_FALSE(w.Form_Activate());
        }
        EXPECT_EQ(ui.texts(),
                  QStringList{u"kelvane.ini のデータフォルダとテーブルのリンク先が違います。\n"_s
                              u"kelvane.ini: "_s +
                              iniFolder + u"\nリンク先: "_s + linkedFolder +
                              u"\n次のコマンドでこの端末をリンクし直してから起動してください。\n"_s
                              u"kelvane2-setup --terminal "_s +
                              inst.terminal() + u" --data "_s + dataArg + u" --number 4"_s})
            << ui.texts().join(u'\n').toStdString();
        EXPECT_EQ(ui.last().icon, ui::Icon::Critical);
        EXPECT_FALSE(app::connected());
        EXPECT_EQ(filesBelow(inst.data()), dataBefore);
        EXPECT_EQ(filesBelow(other), otherBefore);
        Presence::Leave();
    }
}

namespace {

struct ExitTest : StartupTest
{
    TempInstall inst{TempInstall::Data::Sample};
    QString backupDir;

    void SetUp() override
    {
        StartupTest::SetUp();
        backupDir = inst.dir.filePath(u"backup"_s);
        QDir().mkpath(backupDir);
        F_Version w;
        ASSERT_TRUE(w.Form_Activate());
        ui.onModal = [this](QDialog &d) {
            auto &b = dynamic_cast<F_Backup &>(d);
            b.Label1->setText(backupDir + u'/');
            b.Command1_Click();
            return int(QDialog::Accepted);
        };
    }

    void exitWith(int terminal, qint16 draw)
    {
        app::G.Jitanmatu_Code = terminal;
        ui.randomAnswers = {draw};
        Exit::Context ctx;
        ctx.currentTab = 4;
        Exit::Exit_Sequence(ctx);
    }

    bool backedUp() const { return QFile::exists(backupDir + u"/kelvane_dbak.imp"_s); }
};

} // namespace

TEST_F(ExitTest, MainPcIsOfferedTheBackupAndSignsOff)
{
    ui.answer(ui::Answer::Yes);
    exitWith(0, 3);
    ASSERT_EQ(ui.sounds.size(), 1u);
    EXPECT_TRUE(ui.sounds[0].path.endsWith(u"/kelvane7.kvl"_s));
    EXPECT_TRUE(ui.sounds[0].waitToEnd);
    EXPECT_EQ(ui.texts(), QStringList{u"バックアップと最適化を行いますか？"_s});
    EXPECT_TRUE(backedUp());
    EXPECT_EQ(terminalRow(inst, 0), u"FRONT01:0"_s);
    EXPECT_EQ(app::DB.Db_Main, nullptr);
    QFile tab(Paths::currentPath(u"tab.txt"_s));
    ASSERT_TRUE(tab.open(QIODevice::ReadOnly));
    EXPECT_EQ(tab.readAll().trimmed(), QByteArray("4"));
    // The compacted local files still open and hold their stored queries.
    db::Database main(inst.terminalFile(u"kelvane.imp"_s));
    EXPECT_TRUE(main.hasQuery(u"Q_ヘッダ_GET"_s));
    EXPECT_FALSE(QFile::exists(inst.terminalFile(u"kelvane3.imp"_s)));
}

TEST_F(ExitTest, OtherTerminalsAreAskedNowAndThen)
{
    const struct
    {
        const char *name;
        qint16 draw;
        QString sound, question;
    } cases[] = {
        {"Seven",
         7,
         u"kelvane7.kvl"_s,
         u"できればそろそろ・・バックアップと最適化を実行しましょう"_s},
        {"Six",
         6,
         u"kelvane2.kvl"_s,
         u"たまにはこのPCからバックアップと最適化を実行しませんか？"_s},
        {"Seventeen",
         17,
         u"kelvane2.kvl"_s,
         u"たまにはこのPCからバックアップと最適化を実行しませんか？"_s},
        {"Three", 3, QString(), QString()},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        app::openConnections(); // each exit closes them
        ui.answer(ui::Answer::No);
        if (c.question.isEmpty())
            ui.answers.clear();
        exitWith(5, c.draw);
        if (c.question.isEmpty()) {
            EXPECT_TRUE(ui.texts().isEmpty());
            EXPECT_TRUE(ui.sounds.empty());
        } else {
            EXPECT_EQ(ui.texts(), QStringList{c.question});
            ASSERT_EQ(ui.sounds.size(), 1u);
            EXPECT_TRUE(ui.sounds[0].path.endsWith(c.sound));
        }
    }
    EXPECT_FALSE(backedUp());
}

TEST_F(ExitTest, BackupRefusedWhileAnotherTerminalIsSignedOn)
{
    {
        db::Database d(inst.dataFile(u"kelvane_d.imp"_s));
        d.exec(
            u"INSERT INTO \"T_端末定義\"(\"PC_ID\", \"NAME\", \"use\") VALUES (7, 'FRONT02', -1),"
            u" (8, 'FRONT03', -1), (9, 'FRONT01', -1)"_s);
    }
    ui.answer(ui::Answer::Yes);
    exitWith(5, 6);
    EXPECT_EQ(ui.texts().last(),
              u"申し訳ないっす FRONT02 がKelvaneを使用中です。最適化できせんでした"_s);
    EXPECT_FALSE(backedUp());
}

TEST_F(ExitTest, FailedCompactionKeepsTheLocalFile)
{
    app::closeConnections();
    // A stale temporary file from an interrupted exit, and a print file that cannot be compacted.
    QFile stale(inst.terminalFile(u"kelvane3.imp"_s));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    QFile print(inst.terminalFile(u"kelvane_p.imp"_s));
    ASSERT_TRUE(print.open(QIODevice::WriteOnly | QIODevice::Truncate));
    print.write("not a database");
    print.close();
    EXPECT_TRUE(Exit::Compact_Local(u"kelvane.imp"_s));
    EXPECT_FALSE(Exit::Compact_Local(u"kelvane_p.imp"_s));
    ASSERT_TRUE(print.open(QIODevice::ReadOnly));
    EXPECT_EQ(print.readAll(), QByteArray("not a database"));
    EXPECT_FALSE(QFile::exists(inst.terminalFile(u"kelvane3.imp"_s)));
    db::Database main(inst.terminalFile(u"kelvane.imp"_s));
    EXPECT_TRUE(main.hasQuery(u"Q_ヘッダ_GET"_s));
}

TEST_F(ExitTest, DataFileLockedAtExitBoundsTheWaitAndSaysSo)
{
    db::Database other(inst.dataFile(u"kelvane_d.imp"_s));
    other.exec(u"BEGIN EXCLUSIVE"_s);
    Exit::Busy_Budget_Ms = 300;
    QElapsedTimer clock;
    clock.start();
    exitWith(0, 5);
    const qint64 waited = clock.elapsed();
    other.exec(u"ROLLBACK"_s);
    // Well under one busy timeout of 10 s, where each shared-file step used to wait one.
    EXPECT_LT(waited, 5000);
    EXPECT_EQ(ui.texts(),
              QStringList{u"データファイルが他の端末に使用されています。終了時の処理の一部を"
                          u"行えませんでした。\n"_s +
                          inst.dataFile(u"kelvane_d.imp"_s)});
    // The sign-off is left to the next start's sign-on; the local files were still compacted.
    EXPECT_EQ(terminalRow(inst, 0), u"FRONT01:-1"_s);
    EXPECT_EQ(app::DB.Db_Main, nullptr);
}

TEST_F(ExitTest, HistoryOlderThanAYearIsPurged)
{
    {
        db::Database d(inst.dataFile(u"kelvane_d.imp"_s));
        d.exec(u"INSERT INTO \"T_操作履歴\"(\"日時\", \"履歴\") VALUES"
               u" ('2025/12/11 23:59:59', 'old'), ('2025/12/12 00:00:00', 'cut-off day'),"
               u" ('2026/06/01 10:00:00', 'new')"_s);
    }
    Exit::Rireki_Seiri();
    EXPECT_EQ(scalar(inst.dataFile(u"kelvane_d.imp"_s),
                     u"SELECT group_concat(\"履歴\") FROM \"T_操作履歴\""_s),
              u"cut-off day,new"_s);
}

// One table of failure words: the start-up tells a failure of the data files in the words a
// handler uses for the same cause, with its own additions around them (the file, and for a busy
// file that the start is to be tried later).
TEST(StartupWordsTest, StartUpSaysTheDesksCauseWithTheFile)
{
    ScriptedUi ui;
    const QString file = u"/srv/inn/kelvane_d.imp"_s;

    const struct
    {
        const char *name;
        db::ErrorKind kind;
        int code;
        QString cause; // the first sentence, as a handler says it
        QString shown;
    } cases[] = {
        {"Busy",
         db::ErrorKind::Busy,
         SQLITE_BUSY,
         u"データファイルが他の端末に使用されています。"_s,
         u"データファイルが他の端末に使用されています。しばらくしてから起動して下さい。\n"_s +
             file},
        {"ReadOnly",
         db::ErrorKind::ReadOnly,
         SQLITE_READONLY,
         u"ファイルに書き込めません（読み取り専用です）。"_s,
         u"ファイルに書き込めません（読み取り専用です）。\n"_s + file},
        {"Denied",
         db::ErrorKind::Denied,
         SQLITE_CANTOPEN,
         u"ファイルを読み込めません（アクセス権がありません）。"_s,
         u"ファイルを読み込めません（アクセス権がありません）。\n"_s + file},
        {"Corrupt",
         db::ErrorKind::Corrupt,
         SQLITE_CORRUPT,
         u"ファイルが空か壊れています。"_s,
         u"ファイルが空か壊れています。\n"_s + file},
        {"Full",
         db::ErrorKind::Full,
         SQLITE_FULL,
         u"ディスクに空きがありません。"_s,
         u"ディスクに空きがありません。\n"_s + file},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const db::Error e(c.kind, c.code, u"reason"_s, file);
        EXPECT_EQ(F_Version::failureText(e), c.shown);
        EXPECT_TRUE(ui::deskText(e).startsWith(c.cause)) << ui::deskText(e).toStdString();
    }
}
