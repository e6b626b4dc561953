/*
 * Module1's logging and small file helpers are covered here: the log-file prefix built from a
 * terminal number and a date, the LOGA and LOGB files appended under the data folder's log
 * directory, the failure path to stderr and the log, the routing of Qt messages, the printer.txt
 * key/value reader, and reading and writing the stored archive date. The fixtures point the
 * program folder and the data folder at a temporary directory and fix ScriptedUi's clock so that
 * timestamps are predictable. Writes depend on Log_Flag, Log_Prefix and Data_Folder, which each
 * test sets after resetGlobals.
 */
#include "ScriptedUi.h"
#include "TempInstall.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/Paths.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Returns the marker "<missing>" when the file cannot be opened, so the comparisons can tell an
// absent file from an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Logs and printer.txt in a temporary program folder and data folder, with a fixed clock.
struct Module1LogTest : ::testing::Test
{
    QTemporaryDir dir;
    ScriptedUi ui;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        app::resetGlobals();
        Paths::setProgramFolder(dir.path());
        QDir(dir.path()).mkdir(u"data"_s);
        // Data_Folder carries a trailing slash, and the log directory is created beneath it as
        // data/log.
        app::G.Data_Folder = dir.filePath(u"data"_s) + u'/';
        // The time 14:05:59 checks that timestamps are cut to the minute: the lines below show
        // 14:05, and after 60 more seconds they show 14:06.
        ui.clock = QDateTime(QDate(2012, 6, 21), QTime(14, 5, 59));
    }

    void TearDown() override { app::resetGlobals(); }

    QString logFolder() const { return dir.filePath(u"data/log"_s); }

    void writePrinterTxt(const QByteArray &bytes)
    {
        // Each write truncates printer.txt at the path Paths::currentPath gives, so every case
        // fully replaces the previous text.
        QFile f(Paths::currentPath(u"printer.txt"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

} // namespace

// The prefix is the terminal number padded to two digits, then a letter for the part of the month
// (A for days 1 to 10, B for 11 to 20, C from 21), then the year and month. For example, terminal
// 3 on 25 February 2009 gives 03C200902. Wider numbers are not cut, so terminal 100 gives
// 100A200902.
TEST(Module1LogPrefix, TerminalLetterByDayAndMonth)
{
    const struct
    {
        int terminal;
        QDate day;
        QString prefix;
    } cases[] = {
        {3, QDate(2009, 2, 25), u"03C200902"_s},
        {1, QDate(2012, 6, 21), u"01C201206"_s},
        {0, QDate(2009, 2, 1), u"00A200902"_s},
        {0, QDate(2009, 2, 10), u"00A200902"_s},
        {0, QDate(2009, 2, 11), u"00B200902"_s},
        {0, QDate(2009, 2, 20), u"00B200902"_s},
        {0, QDate(2009, 12, 31), u"00C200912"_s},
        {100, QDate(2009, 2, 1), u"100A200902"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(Module1::logPrefixFor(c.terminal, c.day), c.prefix);
    }
}

TEST_F(Module1LogTest, LinesAreAppendedInCp932WithCrLf)
{
    app::G.Log_Flag = 1;
    app::G.Log_Prefix = Module1::logPrefixFor(1, ui.today());
    // The log folder must not exist yet, so the checks below also prove that the first write
    // creates it.
    ASSERT_FALSE(QFile::exists(logFolder())); // made by the first write

    Module1::LogA_Put(u"Init End"_s);
    Module1::LogB_Put(u"入力変更開始"_s, u"000123"_s);
    // A 49-dash first field and a single-blank second field show that LOGB joins its two fields
    // with a comma and leaves them unchanged.
    Module1::LogB_Put(QString(49, u'-'), u" "_s);
    ui.clock = ui.clock.addSecs(60);
    Module1::LogA_Put(u"Program END"_s);

    // LOGA holds only ASCII here, so its expected bytes are the same in CP932. LOGB's Japanese
    // text is compared after conversion with txt::toCp932.
    EXPECT_EQ(readAll(logFolder() + u"/01C201206LOGA.TXT"_s),
              QByteArray("2012/06/21 14:05,Init End\r\n2012/06/21 14:06,Program END\r\n"));
    EXPECT_EQ(readAll(logFolder() + u"/01C201206LOGB.TXT"_s),
              txt::toCp932(QString(u"2012/06/21 14:05,入力変更開始,000123\r\n2012/06/21 14:05,"_s +
                                   QString(49, u'-') + u", \r\n"_s)));
}

TEST_F(Module1LogTest, LoggingOffTouchesNothing)
{
    app::G.Log_Flag = 0;
    app::G.Log_Prefix = u"01C201206"_s;
    Module1::LogA_Put(u"Init End"_s);
    Module1::LogB_Put(u"a"_s, u"b"_s);
    EXPECT_FALSE(QFile::exists(logFolder()));
}

TEST_F(Module1LogTest, WriteFailuresDropTheLine)
{
    app::G.Log_Flag = 1;
    app::G.Log_Prefix = u"01C201206"_s;
    {
        // "log" is a file: the folder cannot be made.
        QFile blocker(logFolder());
        // A plain file named log blocks the creation of the directory. The write must fail quietly
        // and leave the blocking file empty.
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_NO_THROW(Module1::LogA_Put(u"lost"_s));
    EXPECT_EQ(readAll(logFolder()), QByteArray());

    // The log file's name is taken by a folder: the file cannot be opened.
    QFile::remove(logFolder());
    // mkpath creates a directory under the LOGB file's name, so only the open of that one file
    // fails.
    ASSERT_TRUE(QDir().mkpath(logFolder() + u"/01C201206LOGB.TXT"_s));
    EXPECT_NO_THROW(Module1::LogB_Put(u"lost"_s, u"x"_s));
    // The other log goes on working.
    Module1::LogA_Put(u"kept"_s);
    EXPECT_EQ(readAll(logFolder() + u"/01C201206LOGA.TXT"_s),
              QByteArray("2012/06/21 14:05,kept\r\n"));

    // No data folder known yet: nothing is written anywhere.
    app::G.Data_Folder.clear();
    EXPECT_NO_THROW(Module1::LogA_Put(u"lost"_s));
    // With an empty Data_Folder, no log folder may appear under Paths::currentPath either.
    EXPECT_FALSE(QFile::exists(Paths::currentPath(u"log"_s)));
}

TEST_F(Module1LogTest, FailuresGoToStderrAlwaysAndToTheLogOnceItIsKnown)
{
    const struct
    {
        const char *name;
        int logFlag;
        QString prefix;
        QByteArray logged;
    } cases[] = {
        // Early in the start-up: the prefix is not fixed yet.
        {"BeforeThePrefix", 1, QString(), QByteArray("<missing>")},
        {"LoggingOff", 0, u"01C201206"_s, QByteArray("<missing>")},
        {"LoggingOn",
         1,
         u"01C201206"_s,
         QByteArray("2012/06/21 14:05,ERROR,link 3 D_施設定義: disk I/O error\r\n")},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no log folder, so a case that must not write sees <missing> rather
        // than a file left by an earlier case.
        QDir(logFolder()).removeRecursively();
        app::G.Log_Flag = c.logFlag;
        app::G.Log_Prefix = c.prefix;
        ::testing::internal::CaptureStderr();
        Module1::Error_Put(u"link 3 D_施設定義"_s, u"disk I/O error"_s);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // In every case stderr gets the context and the message joined by ": " after a fixed
        // prefix, ending in a plain newline. The log line adds ERROR and ends in CRLF.
        EXPECT_EQ(QString::fromStdString(err), u"kelvane2: link 3 D_施設定義: disk I/O error\n"_s);
        EXPECT_EQ(readAll(logFolder() + u"/01C201206LOGA.TXT"_s),
                  txt::toCp932(QString::fromUtf8(c.logged)));
    }
}

TEST_F(Module1LogTest, QtWarningsGoThroughTheFailureLog)
{
    app::G.Log_Flag = 1;
    app::G.Log_Prefix = u"01C201206"_s;
    Module1::Route_Qt_Messages();
    ::testing::internal::CaptureStderr();
    qWarning("printer %s not found", "P1");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Passing nullptr restores Qt's default handler, so later tests' warnings are not routed into
    // this test's log.
    qInstallMessageHandler(nullptr);
    // Qt messages are tagged "qt: " and then take the same path as Error_Put, reaching both stderr
    // and LOGA.
    EXPECT_EQ(err, "kelvane2: qt: printer P1 not found\n");
    EXPECT_EQ(readAll(logFolder() + u"/01C201206LOGA.TXT"_s),
              QByteArray("2012/06/21 14:05,ERROR,qt: printer P1 not found\r\n"));
}

TEST_F(Module1LogTest, PrinterTxtReadsKeyAndValueLinePairs)
{
    // Globals before each read: dialog 7, footer 8, check-in left 9, totals top 10.
    const struct
    {
        const char *name;
        QString text; // written in cp932
        // These are the values expected after the read; 7, 8, 9 or 10 means that key was not
        // taken. In ValueReadings, -10 for the dialog key and text for the footer both read as 0,
        // and a padded 12 reads as 12.
        int dialog, footer, cinLeft, gokeiTop;
    } cases[] = {
        {"TwoKeys", u"ダイアログ\r\n1\r\nフッタ高さ\r\n500\r\n"_s, 1, 500, 9, 10},
        {"AllKeysLf",
         u"ダイアログ\n0\nフッタ高さ\n300\nチェックイン:LEFT\n1200\n合計欄:TOP\n4500\n"_s,
         0,
         300,
         1200,
         4500},
        {"AllKeysCrNoFinalEnd",
         u"ダイアログ\r1\rフッタ高さ\r300\rチェックイン:LEFT\r1200\r合計欄:TOP\r4500"_s,
         1,
         300,
         1200,
         4500},
        // Other keys are passed over one line at a time, their values included.
        {"OtherKeysSkipped",
         u"プリンタ\r\nPDF\r\n余白上\r\n300\r\n合計欄:TOP\r\n4500\r\n"_s,
         7,
         8,
         9,
         4500},
        // A key with a trailing blank is no key; the line after it is read as the next key.
        {"TrailingBlank", u"ダイアログ \r\nフッタ高さ\r\n5\r\n"_s, 7, 5, 9, 10},
        {"LeadingBlank", u" ダイアログ\r\n1\r\n"_s, 7, 8, 9, 10},
        {"ValueReadings",
         u"ダイアログ\r\n-10\r\nフッタ高さ\r\nabc\r\nチェックイン:LEFT\r\n 12 \r\n"_s,
         0,
         0,
         12,
         10},
        {"LastValueWins", u"フッタ高さ\r\n1\r\nフッタ高さ\r\n2\r\n"_s, 7, 2, 9, 10},
        {"KeyWithoutValue", u"フッタ高さ\r\n1\r\n合計欄:TOP"_s, 7, 1, 9, 10},
        // A value its global cannot hold keeps the old one; the 32-bit ones take it.
        {"Range",
         u"フッタ高さ\r\n70000\r\n合計欄:TOP\r\n70000\r\nチェックイン:LEFT\r\n99999999999\r\n"_s,
         7,
         8,
         9,
         70000},
        {"Empty", u""_s, 7, 8, 9, 10},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The text is stored in CP932, so the reader must decode that encoding to match the
        // Japanese keys.
        writePrinterTxt(txt::toCp932(c.text));
        app::G.Printer_Dialog = 7;
        app::G.Printer_Footer = 8;
        app::G.Printer_Cin_Left = 9;
        app::G.Printer_Gokei_Top = 10;
        Module1::Printer_Txt_Read();
        EXPECT_EQ(app::G.Printer_Dialog, c.dialog);
        EXPECT_EQ(app::G.Printer_Footer, c.footer);
        EXPECT_EQ(app::G.Printer_Cin_Left, c.cinLeft);
        EXPECT_EQ(app::G.Printer_Gokei_Top, c.gokeiTop);
    }

    // A missing printer.txt is no error and leaves the globals as they were.
    QFile::remove(Paths::currentPath(u"printer.txt"_s));
    EXPECT_NO_THROW(Module1::Printer_Txt_Read());
    EXPECT_EQ(app::G.Printer_Gokei_Top, 10);
}

namespace {

struct Module1ZenkaiTest : ::testing::Test
{
    TempInstall inst;

    void SetUp() override { app::resetGlobals(); }

    void TearDown() override { app::resetGlobals(); }

    // save and rows each open their own connection to the archive database and close it on return,
    // so every call sees the file as it is at that moment.
    void save(const QString &sql)
    {
        db::Database d(inst.dataFile(u"kelvane_save.imp"_s));
        d.exec(sql);
    }

    qint64 rows()
    {
        db::Database d(inst.dataFile(u"kelvane_save.imp"_s));
        auto st = d.prepare(u"SELECT count(*) FROM \"T_前回\""_s);
        // count(*) always yields one row, so -1 appears only when stepping does not return
        // SQLITE_ROW.
        return sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : -1;
    }
};

} // namespace

TEST_F(Module1ZenkaiTest, GetAndPutTheArchiveDate)
{
    // The new archive file holds the row with no date: the global stays as it was.
    app::G.Zenkai_SeiriBi = u"before"_s;
    // The seeded row has a NULL date, so Zenkai_Get keeps the global instead of blanking it.
    Module1::Zenkai_Get();
    EXPECT_EQ(app::G.Zenkai_SeiriBi, u"before"_s);

    // Zenkai_Put returns true and also sets the global. After resetGlobals, Zenkai_Get must read
    // the date back from the file.
    EXPECT_TRUE(Module1::Zenkai_Put(u"2011/06/21"_s));
    EXPECT_EQ(app::G.Zenkai_SeiriBi, u"2011/06/21"_s);
    EXPECT_EQ(rows(), 1);
    app::resetGlobals();
    Module1::Zenkai_Get();
    EXPECT_EQ(app::G.Zenkai_SeiriBi, u"2011/06/21"_s);

    // Stored text is taken as it is.
    save(u"UPDATE \"T_前回\" SET \"前回整理日\" = ' 2010/01/05'"_s);
    Module1::Zenkai_Get();
    EXPECT_EQ(app::G.Zenkai_SeiriBi, u" 2010/01/05"_s);
}

TEST_F(Module1ZenkaiTest, PutAddsTheRowWhenThereIsNone)
{
    save(u"DELETE FROM \"T_前回\""_s);
    app::G.Zenkai_SeiriBi = u"before"_s;
    Module1::Zenkai_Get();
    EXPECT_EQ(app::G.Zenkai_SeiriBi, u"before"_s);

    EXPECT_TRUE(Module1::Zenkai_Put(u"2011/06/21"_s));
    EXPECT_EQ(app::G.Zenkai_SeiriBi, u"2011/06/21"_s);
    EXPECT_EQ(rows(), 1);
    app::resetGlobals();
    Module1::Zenkai_Get();
    EXPECT_EQ(app::G.Zenkai_SeiriBi, u"2011/06/21"_s);

    // A second run edits that row instead of adding another.
    EXPECT_TRUE(Module1::Zenkai_Put(u"2012/06/21"_s));
    EXPECT_EQ(rows(), 1);
}

TEST_F(Module1ZenkaiTest, MissingArchiveFileReachesTheCaller)
{
    QFile::remove(inst.terminalFile(u"kelvane_s.imp"_s));
    app::G.Zenkai_SeiriBi = u"before"_s;
    // Both calls let db::Error escape, and the failed Zenkai_Put leaves the global unchanged.
    EXPECT_THROW(Module1::Zenkai_Get(), db::Error);
    EXPECT_THROW(Module1::Zenkai_Put(u"2011/06/21"_s), db::Error);
    EXPECT_EQ(app::G.Zenkai_SeiriBi, u"before"_s);
}
