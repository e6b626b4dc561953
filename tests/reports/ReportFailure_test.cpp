/*
 * Checks that a report window whose build fails shows exactly one critical message naming the
 * report and the cause in words the staff read, while the technical reason goes to one stderr log
 * line. TestReport sends Prt_Refresh through runBuild with a function each case supplies, so every
 * failure passes through the same handler. The cases cover database errors, a missing query field,
 * an amount overflow and a write refused by a trigger. A second test checks that reading an absent
 * field throws MissingField instead of giving zero.
 */
#include "ReportsFixture.h"
#include "app/Db.h"
#include "data/Master.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "reports/Build.h"
#include "reports/ReportWindow.h"

#include <QtGlobal>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A report window whose build is the test's.
class TestReport : public ReportWindow
{
public:
    std::function<void()> build;

    // The expected message and log line quote the name inside this title's angle brackets.
    TestReport() { setWindowTitle(u"Kelvane2 <テスト集計表>"_s); }

    // runBuild is expected to catch whatever the build throws, leaving built() false and one
    // message shown.
    void Prt_Refresh() override { runBuild(build); }

    void Prt_Print() override {}
};

// The failure lines the program wrote to stderr ("kelvane2: where: why"), each as written.
QStringList failureLines(const std::string &err)
{
    QStringList lines;
    // Splitting on '\n' leaves an empty last piece; the prefix check drops it.
    for (const QString &line : QString::fromStdString(err).split(u'\n'))
        if (line.startsWith(u"kelvane2: "_s))
            lines << line;
    return lines;
}

struct ReportFailureTest : ReportsFixture
{
};

} // namespace

TEST_F(ReportFailureTest, AFailedBuildNamesTheReportAndTheCauseInWords)
{
    struct Case
    {
        const char *name;
        std::function<void()> fail;
        QString cause; // the words the staff read: for a file, the words a failed handler shows
    };

    // Each file error carries this path, and the expected cause ends with it on its own line.
    const QString held = u"/data/kelvane_d.imp"_s;
    const Case cases[] = {
        {"another terminal writing",
         [&] { throw db::Error(SQLITE_BUSY, u"database is locked"_s, held); },
         u"データファイルが他の端末に使用されています。しばらくしてからもう一度行って下さい。\n"_s +
             held},
        {"disk full",
         [&] { throw db::Error(SQLITE_FULL, u"database or disk is full"_s, held); },
         u"ディスクに空きがありません。\n"_s + held},
        {"damaged file",
         [&] { throw db::Error(SQLITE_CORRUPT, u"database disk image is malformed"_s, held); },
         u"ファイルが空か壊れています。\n"_s + held},
        {"read-only file",
         [&] { throw db::Error(SQLITE_READONLY, u"attempt to write a readonly database"_s, held); },
         u"ファイルに書き込めません（読み取り専用です）。\n"_s + held},
        {"a failing disk",
         [&] { throw db::Error(SQLITE_IOERR_WRITE, u"disk I/O error"_s, held); },
         u"ファイルを読み書きできません。\n"_s + held},
        {"a file that cannot be opened",
         [&] { throw db::Error(SQLITE_CANTOPEN, u"unable to open database file"_s, held); },
         u"ファイルに接続できません。\n"_s + held},
        {"a field the query lacks",
         [] {
             // QW_Prt has no 金額3 field, so figure throws a MissingField error rather than
             // returning zero.
             db::Recordset rs(app::mainDb(), u"QW_Prt"_s);
             (void)reports::figure(rs, u"金額3");
         },
         u"プログラムフォルダのファイルが古いか壊れています。"_s},
        {"an amount too large",
         [] { throw txt::Overflow(); },
         u"金額が大きすぎるため集計できません。"_s},
        // A work row refused by the file (here by a trigger, as a full disk would refuse it):
        // the layer's own text ("refused [QWP_ヘッダ] (1811)") is for the log only.
        {"a refused work row",
         [] { Master::Prt_Header_Set(u"表題"_s, {}, {}, {}); },
         u"集計のデータを読み書きできませんでした。"_s},
    };
    // This trigger aborts every insert into WP_ヘッダ, so Master::Prt_Header_Set fails inside the
    // refused-work-row case.
    printDb->exec(u"CREATE TRIGGER \"refuse_header\" BEFORE INSERT ON \"WP_ヘッダ\" "
                  u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    // Declared outside the loop, so after the loop it still holds the last case's lines, those of
    // the refused row.
    QStringList logged;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the record leaves ui.shown with only this case's message.
        ui.clearRecord();
        TestReport w;
        w.build = c.fail;
        ::testing::internal::CaptureStderr();
        w.Prt_Refresh();
        logged = failureLines(::testing::internal::GetCapturedStderr());
        EXPECT_FALSE(w.built());
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].message.text,
                  u"「テスト集計表」を作成できませんでした。\n"_s + c.cause);
        EXPECT_EQ(ui.shown[0].message.icon, ui::Icon::Critical);
        // The technical reason is in the log, never in the message.
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged[0].contains(u"テスト集計表"_s)) << logged[0].toStdString();
    }
    // The refused row's log line carries the layer's own text, which the shown message must not
    // include.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(u"refused"_s)) << logged[0].toStdString();
}

TEST_F(ReportFailureTest, AFieldTheSourceLacksIsAnErrorNeverAZero)
{
    // One row where 金额 is 500, so reading an existing field gives its value: 500 as a figure and
    // "500" as text.
    exec(u"INSERT INTO \"W_Prt\" (\"code1\", \"code2\", \"金額\") VALUES (1, 1, 500)"_s);
    db::Recordset rs(app::mainDb(), u"QW_Prt"_s);
    ASSERT_TRUE(rs.MoveFirst());
    EXPECT_EQ(reports::figure(rs, u"金額"), 500);
    EXPECT_EQ(reports::text(rs, u"金額"), u"500"_s);
    const std::function<void()> reads[] = {
        [&] { (void)reports::figure(rs, u"金額3"); },
        [&] { (void)reports::text(rs, u"金額3"); },
        [&] { (void)reports::field(rs, u"金額3"); },
    };
    // Each reader must throw db::Error; if it returns, the test fails.
    for (const auto &read : reads) {
        try {
            read();
            ADD_FAILURE() << "a missing field was read";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::MissingField);
            EXPECT_TRUE(e.message().contains(u"金額3"_s)) << e.what();
            // where() names the query that lacks the field.
            EXPECT_EQ(e.where(), u"QW_Prt"_s);
        }
    }
}
