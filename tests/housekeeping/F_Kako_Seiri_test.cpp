#include "ScriptedUi.h"
#include "app/Paths.h"
#include "data/DataFixture.h"
#include "housekeeping/F_Kako_Seiri.h"
#include "housekeeping/KakoSeiri.h"
#include "platform/db/Error.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using housekeeping::F_Kako_Seiri;

namespace {

// The live tables a stay's rows are moved out of, each with its archive table.
const std::pair<QString, QString> tables[] = {
    {u"T_請求書"_s, u"T_請求書_save"_s},
    {u"T_請求明細データ（入金）"_s, u"T_請求明細データ（入金）_save"_s},
    {u"T_売上データ（集計）"_s, u"T_売上データ（集計）_save"_s},
    {u"T_売上データ（請求）"_s, u"T_売上データ（請求）_save"_s},
    {u"T_売上データ（通常）"_s, u"T_売上データ（通常）_save"_s},
    {u"T_部屋予約"_s, u"T_部屋予約_save"_s},
};

struct FKakoSeiriTest : DataFixture
{
    ScriptedUi ui; // today is 2026/12/12: the cut-off is 2025/12/12
    std::unique_ptr<db::Database> kako;
    int rooms = 0;

    void SetUp() override
    {
        DataFixture::SetUp();
        kako = std::make_unique<db::Database>(Paths::programPath(u"kelvane_s.imp"_s));
    }

    void TearDown() override
    {
        kako.reset();
        DataFixture::TearDown();
    }

    // A stay with rows in every table the run moves, and history and print lines it never moves.
    // Values differ by stay, and the deleted flag and in-use marks are set, so that a copy that
    // drops or mixes a field shows.
    void stay(int facility, const QString &uke, const QString &checkIn)
    {
        const int n = ++rooms;
        exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"氏名\", \"会社\", "
             "\"チェックイン\", \"泊数\") VALUES (%1, '%2', '客%3', '社%3', '%4', 2);"
             "INSERT INTO \"T_部屋予約\" VALUES (0, %3, '%4', 0, 1, '%2', 3, 1, 2, 0, 1, 2, 3, "
             "4, '客%3', '社%3', '備%3', '考%3', 1, 2, NULL);"
             "INSERT INTO \"T_部屋予約\" VALUES (0, %3, '%4+', 0, 0, '%2', 3, 0, NULL, NULL, 1, "
             "0, 0, 0, '客%3', NULL, NULL, NULL, 2, 2, NULL);"
             "INSERT INTO \"T_売上データ（通常）\" VALUES (%1, '%2', 1, 0, 10, 2, 5000, %5, "
             "4000, 100, 200, 300, 400, '%4', 2, 3, '10%3'), (%1, '%2', 2, 1, 11, 1, -500, -500, "
             "-500, 0, 0, 0, 0, '%4', 1, 1, NULL);"
             "INSERT INTO \"T_売上データ（集計）\" VALUES (%1, '%2', 1, '%4', 0, 1, 0, 10, 2, "
             "5000, %5, 4000, 100, 200, 300, 400, 2, 3, '10%3'), (%1, '%2', 1, '%4', 1, 2, 0, "
             "12, 1, 700, 700, 700, 0, 0, 0, 0, 1, 1, NULL), (%1, '%2', 2, '%4', 0, 1, 1, 11, 1, "
             "-500, -500, -500, 0, 0, 0, 0, 1, 1, NULL);"
             "INSERT INTO \"T_売上データ（請求）\" VALUES (%1, '%2', 1, '%4', 0, 0, 10, 2, 5000, "
             "%5, 4000, 100, 200, 300, 400, 2, 3, '10%3', 2, 7%3);"
             "INSERT INTO \"T_請求書\" VALUES (%1, '%2', 1, '客%3', %5, 900, '社%3', 2, '%4', "
             "'%4', 1, '10%3', '備考%3', 1, 0, 1, 0, '宛%3', %6);"
             "INSERT INTO \"T_請求明細データ（入金）\" VALUES (%1, '%2', 1, 0, 1, 1, %5, '%4', "
             "1), (%1, '%2', 2, 1, 2, 2, -300, '%4', 0);"
             "INSERT INTO \"T_操作履歴\" (\"施設CODE\", \"受付番号\", \"履歴\") VALUES (%1, '%2', "
             "'新規');"
             "INSERT INTO \"T_請求書（印字明細）\" (\"施設CODE\", \"受付番号\", \"枝番\") VALUES "
             "(%1, '%2', 1)"_s.arg(facility)
                 .arg(uke)
                 .arg(n)
                 .arg(checkIn)
                 .arg(n * 1000)
                 .arg(n * 1000 + 100));
    }

    // The columns an archive table shares with its live table, but the billed line's invoice
    // split, which is not carried.
    QString columnsOf(const QString &save)
    {
        QStringList cols;
        for (const QString &c :
             rowsOf(*kako, u"SELECT name FROM pragma_table_info('%1')"_s.arg(save)))
            if (c != u"請求書枝番"_s)
                cols << u'"' + c + u'"';
        return cols.join(u", "_s);
    }

    // Every row of a table for the given stays (facility:number; room-nights by number alone),
    // every shared column, in order.
    QStringList rowsFor(const QString &table, const QString &save, const QStringList &stays)
    {
        QStringList keys;
        for (const QString &s : stays)
            keys << u"'"_s + s + u"'"_s;
        const QString match = table.startsWith(u"T_部屋予約"_s)
                                  ? u"\"受付番号\""_s
                                  : u"\"施設CODE\" || ':' || \"受付番号\""_s;
        const QString cols = columnsOf(save);
        return rowsOf(*kako,
                      u"SELECT %1 FROM \"%2\" WHERE %3 IN (%4) ORDER BY %1"_s.arg(
                          cols, table, match, keys.join(u", "_s)));
    }

    int rowsIn(const QString &table) { return count2(u"SELECT count(*) FROM \"%1\""_s.arg(table)); }

    int count2(const QString &sql)
    {
        const QStringList r = rowsOf(*kako, sql);
        return r.isEmpty() ? 0 : r.first().toInt();
    }

    // The amounts the annual figures add up, over the live and the archive table together.
    QString totals()
    {
        QStringList t;
        for (const char *view : {"通常", "集計", "請求"})
            t << rowsOf(
                *kako,
                u"SELECT (SELECT total(\"金額\" * \"数量\") FROM \"T_売上データ（%1）\") + "
                "(SELECT total(\"金額\" * \"数量\") FROM \"T_売上データ（%1）_save\")"_s.arg(
                    QString::fromUtf8(view)));
        t << rowsOf(
            *kako,
            u"SELECT (SELECT total(\"単価\" * \"数量\") FROM \"T_請求明細データ（入金）\") "
            "+ (SELECT total(\"単価\" * \"数量\") FROM \"T_請求明細データ（入金）_save\")"_s);
        return t.join(u',');
    }

    QString flags()
    {
        return rowsOf(*kako,
                      u"SELECT group_concat(\"施設CODE\" || ':' || \"受付番号\" || '=' || "
                      "\"KAKO\", ' ') FROM (SELECT * FROM \"T_ヘッダ\" ORDER BY 1, 2)"_s)
            .value(0);
    }

    QString storedRunDate()
    {
        return rowsOf(*kako, u"SELECT \"前回整理日\" FROM \"T_前回\""_s).value(0);
    }

    // Opens the window as F_Joho does and presses 実行 with the keyboard: it has the focus.
    void runByKeyboard()
    {
        F_Kako_Seiri w;
        w.show();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w.Command1);
        QTest::keyClick(w.Command1, Qt::Key_Space);
        QApplication::processEvents();
        m_closed = !w.isVisible();
        m_label1 = w.Label1->text();
        m_label2 = w.Label2->text();
    }

    bool m_closed = false;
    QString m_label1;
    QString m_label2;

    // The stays of the fixture: four check in before the cut-off (in both facilities, one on
    // the day before it), three do not. Facility 0's 000012 lies inside the range of numbers
    // selected but is not due; facility 1's 000012 is.
    void fixture()
    {
        stay(0, u"000010"_s, u"2025/06/01"_s);
        stay(1, u"000011"_s, u"2025/07/01"_s);
        stay(0, u"000012"_s, u"2026/03/01"_s);
        stay(1, u"000012"_s, u"2025/08/01"_s);
        stay(1, u"000015"_s, u"2025/12/11"_s);
        stay(0, u"000020"_s, u"2025/12/12"_s);
        stay(1, u"000005"_s, u"2026/12/01"_s);
    }

    const QStringList due{u"0:000010"_s, u"1:000011"_s, u"1:000012"_s, u"1:000015"_s};
    const QStringList notDue{u"0:000012"_s, u"0:000020"_s, u"1:000005"_s};
    // Room-nights go by number alone: 000012's wait until both its stays are due.
    const QStringList dueNights{u"000010"_s, u"000011"_s, u"000015"_s};
    const QStringList otherNights{u"000005"_s, u"000012"_s, u"000020"_s};
};

} // namespace

TEST_F(FKakoSeiriTest, CutOffIs365DaysBack)
{
    const struct
    {
        const char *name;
        QDate today;
        QString cutOff;
    } cases[] = {
        {"OrdinaryYear", QDate(2024, 1, 15), u"2023/01/15"_s},
        {"AcrossLeapDay", QDate(2024, 3, 1), u"2023/03/02"_s},
        {"LeapDayItself", QDate(2025, 2, 28), u"2024/02/29"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KakoSeiri::cutOff(c.today), c.cutOff);
    }
}

TEST_F(FKakoSeiriTest, FormShowsCutOffAndLastRun)
{
    F_Kako_Seiri first;
    EXPECT_EQ(first.windowTitle(), u"Kelvane2"_s);
    EXPECT_EQ(first.SSPanel1->text(), u"2025/12/12以前にチェックインしたデータを整理します"_s);
    // Before the first run the two blanks stand together.
    EXPECT_EQ(first.Label3->text(), u"前回は  以前のデータを整理しました"_s);
    EXPECT_EQ(first.Label1->text(), QString());
    EXPECT_EQ(first.Label2->text(), QString());

    app::G.Zenkai_SeiriBi = u"2025/01/31"_s;
    F_Kako_Seiri again;
    EXPECT_EQ(again.Label3->text(), u"前回は 2025/01/31 以前のデータを整理しました"_s);
}

TEST_F(FKakoSeiriTest, RunMovesDueStaysOfEveryFacilityFieldForField)
{
    fixture();
    const QString before = totals();
    std::vector<QStringList> dueRows, otherRows;
    for (const auto &[live, save] : tables) {
        const bool nights = live == u"T_部屋予約"_s;
        dueRows.push_back(rowsFor(live, save, nights ? dueNights : due));
        otherRows.push_back(rowsFor(live, save, nights ? otherNights : notDue));
        ASSERT_FALSE(dueRows.back().isEmpty()) << live.toStdString();
    }
    const int history = rowsIn(u"T_操作履歴"_s);
    const int printLines = rowsIn(u"T_請求書（印字明細）"_s);

    runByKeyboard();

    EXPECT_EQ(ui.texts(), QStringList{u" 4件のデータについて整理を完了しました"_s});
    EXPECT_EQ(ui.last().icon, ui::Icon::Information);
    EXPECT_TRUE(m_closed);
    EXPECT_EQ(flags(),
              u"0:000010=1 0:000012=0 0:000020=0 1:000005=0 1:000011=1 1:000012=1 1:000015=1"_s);
    EXPECT_EQ(
        rowsOf(*kako,
               u"SELECT \"施設CODE\" || ':' || \"受付番号\" FROM \"W_ヘッダ\" ORDER BY \"id\""_s),
        due);
    // Every field as it was, the deleted flags and in-use marks included; the billed lines
    // without their invoice split.
    for (size_t i = 0; i < std::size(tables); ++i) {
        const auto &[live, save] = tables[i];
        SCOPED_TRACE(live.toStdString());
        const bool nights = live == u"T_部屋予約"_s;
        const QStringList &moved = nights ? dueNights : due;
        const QStringList &kept = nights ? otherNights : notDue;
        EXPECT_EQ(rowsFor(save, save, moved), dueRows[i]);
        EXPECT_TRUE(rowsFor(live, save, moved).isEmpty());
        EXPECT_EQ(rowsFor(live, save, kept), otherRows[i]);
        EXPECT_TRUE(rowsFor(save, save, kept).isEmpty());
    }
    EXPECT_EQ(
        count2(u"SELECT count(*) FROM \"T_売上データ（請求）_save\" WHERE \"請求書枝番\" <> 0"_s),
        0);
    // History and print lines are never archived.
    EXPECT_EQ(rowsIn(u"T_操作履歴"_s), history);
    EXPECT_EQ(rowsIn(u"T_請求書（印字明細）"_s), printLines);
    EXPECT_EQ(totals(), before);
    EXPECT_EQ(storedRunDate(), u"2025/12/12"_s);
    EXPECT_EQ(app::G.Zenkai_SeiriBi, u"2025/12/12"_s);

    // A second run with the same cut-off finds nothing left to archive: the stays the first
    // archived keep their flags and are neither written nor listed again, and nothing moves.
    QStringList archived;
    for (const auto &[live, save] : tables)
        archived << QString::number(rowsIn(save)) + u'/' + QString::number(rowsIn(live));
    ui.clearRecord();
    runByKeyboard();
    EXPECT_EQ(ui.texts(), QStringList{u"該当レコードがありません"_s});
    EXPECT_EQ(rowsIn(u"W_ヘッダ"_s), 0);
    EXPECT_EQ(flags(),
              u"0:000010=1 0:000012=0 0:000020=0 1:000005=0 1:000011=1 1:000012=1 1:000015=1"_s);
    QStringList again;
    for (const auto &[live, save] : tables)
        again << QString::number(rowsIn(save)) + u'/' + QString::number(rowsIn(live));
    EXPECT_EQ(again, archived);
    EXPECT_EQ(totals(), before);
}

// A later run reads and writes only the headers whose flag changes: it lists the stays due since
// the last run ended, a stay before it that was never flagged and one a run stopped halfway left
// flagged, and sets back a flag on or after its cut-off; the stays archived before keep their
// flags untouched. Afterwards exactly the headers before the cut-off are flagged, as after a run
// that resets every header first.
TEST_F(FKakoSeiriTest, LaterRunWritesOnlyTheHeadersWhoseFlagChanges)
{
    fixture();
    const KakoSeiri::Report quiet{[](const QString &) {},
                                  [](const QString &) {
                                  }};
    ASSERT_EQ(KakoSeiri::Header_Select(*kako, u"2025/12/12"_s, QString(), quiet), 4);
    const auto first = KakoSeiri::Range_Get(*kako);
    ASSERT_TRUE(first);
    for (const auto &m : KakoSeiri::moves())
        KakoSeiri::Move_Run(*kako, m, *first, quiet);

    stay(0, u"000030"_s, u"2025/01/01"_s); // entered after the run with a past check-in
    stay(1, u"000031"_s, u"2026/01/05"_s); // flagged by a run that stopped halfway
    exec(u"UPDATE \"T_ヘッダ\" SET \"KAKO\" = 1 WHERE \"受付番号\" IN ('000031', '000005')"_s);
    {
        db::Database data(inst.dataFile(u"kelvane_d.imp"_s));
        data.exec(u"CREATE TABLE \"flag_writes\" (\"key\" TEXT);"
                  "CREATE TRIGGER \"count_flag_writes\" AFTER UPDATE OF \"KAKO\" ON \"T_ヘッダ\" "
                  "BEGIN INSERT INTO \"flag_writes\" VALUES "
                  "(NEW.\"施設CODE\" || ':' || NEW.\"受付番号\"); END"_s);
    }

    EXPECT_EQ(KakoSeiri::Header_Select(*kako, u"2026/06/01"_s, u"2025/12/12"_s, quiet), 4);

    EXPECT_EQ(
        rowsOf(*kako,
               u"SELECT \"施設CODE\" || ':' || \"受付番号\" FROM \"W_ヘッダ\" ORDER BY \"id\""_s),
        QStringList({u"0:000012"_s, u"0:000020"_s, u"0:000030"_s, u"1:000031"_s}));
    {
        db::Database data(inst.dataFile(u"kelvane_d.imp"_s));
        EXPECT_EQ(rowsOf(data, u"SELECT \"key\" FROM \"flag_writes\" ORDER BY 1"_s),
                  QStringList({u"0:000012"_s, u"0:000020"_s, u"0:000030"_s, u"1:000005"_s}));
    }
    EXPECT_EQ(flags(),
              u"0:000010=1 0:000012=1 0:000020=1 0:000030=1 1:000005=0 1:000011=1 1:000012=1 "
              "1:000015=1 1:000031=1"_s);
}

// The work SQLite does for the statements of a connection that name a table, but those that add
// to it: the virtual machine's steps, which grow with every row a statement reads or writes.
class TableWork
{
public:
    TableWork(db::Database &d, QString table)
        : m_db(d)
        , m_table(std::move(table))
    {
        for (sqlite3_stmt *s = sqlite3_next_stmt(d.handle(), nullptr); s;
             s = sqlite3_next_stmt(d.handle(), s))
            sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1);
        sqlite3_trace_v2(
            d.handle(),
            SQLITE_TRACE_PROFILE,
            [](unsigned, void *self, void *stmt, void *) {
                static_cast<TableWork *>(self)->count(static_cast<sqlite3_stmt *>(stmt));
                return 0;
            },
            this);
    }

    ~TableWork() { sqlite3_trace_v2(m_db.handle(), 0, nullptr, nullptr); }

    // The steps so far, with those of statements still held open.
    qint64 steps()
    {
        for (sqlite3_stmt *s = sqlite3_next_stmt(m_db.handle(), nullptr); s;
             s = sqlite3_next_stmt(m_db.handle(), s))
            count(s);
        return m_steps;
    }

private:
    void count(sqlite3_stmt *s)
    {
        const QString sql = QString::fromUtf8(sqlite3_sql(s)).trimmed();
        const int n = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1);
        if (sql.contains(m_table) && !sql.startsWith(u"INSERT"_s, Qt::CaseInsensitive))
            m_steps += n;
    }

    db::Database &m_db;
    QString m_table;
    qint64 m_steps = 0;
};

// The work list a run leaves holds the stays it moved; the next run empties it in one statement
// that neither sorts nor reads its rows, so it costs the same however many stays the last run
// moved.
TEST_F(FKakoSeiriTest, LaterRunEmptiesTheLastWorkListWhateverItHolds)
{
    fixture();
    const KakoSeiri::Report quiet{[](const QString &) {},
                                  [](const QString &) {
                                  }};
    ASSERT_EQ(KakoSeiri::Header_Select(*kako, u"2025/12/12"_s, QString(), quiet), 4);
    stay(0, u"000030"_s, u"2026/01/05"_s);

    const auto laterRun = [&] {
        TableWork work(*kako, u"W_ヘッダ"_s);
        EXPECT_EQ(KakoSeiri::Header_Select(*kako, u"2026/06/01"_s, u"2025/12/12"_s, quiet), 3);
        return work.steps();
    };
    const qint64 afterFour = laterRun(); // the list of 4 left by the first run
    // The same run again, after a run that listed 500 stays.
    exec(uR"(UPDATE "T_ヘッダ" SET "KAKO" = 0 WHERE "チェックイン" >= '2025/12/12')"_s);
    kako->exec(uR"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
                   INSERT INTO "W_ヘッダ" ("施設CODE", "受付番号") SELECT 0, printf('%06d', i) FROM n)"_s);
    const qint64 afterFiveHundred = laterRun();

    EXPECT_GT(afterFour, 0);
    EXPECT_EQ(afterFiveHundred, afterFour);
    EXPECT_EQ(
        rowsOf(*kako,
               u"SELECT \"施設CODE\" || ':' || \"受付番号\" FROM \"W_ヘッダ\" ORDER BY \"id\""_s),
        QStringList({u"0:000012"_s, u"0:000020"_s, u"0:000030"_s}));
}

TEST_F(FKakoSeiriTest, RefusedMoveLeavesThatTableWholeAndStoresNoRunDate)
{
    fixture();
    const QString before = totals();
    std::vector<int> dueCounts;
    for (const auto &[live, save] : tables)
        dueCounts.push_back(
            int(rowsFor(live, save, live == u"T_部屋予約"_s ? dueNights : due).size()));
    // The archive file takes two billed lines, then refuses the third, for every connection.
    {
        db::Database save(inst.dataFile(u"kelvane_save.imp"_s));
        save.exec(u"CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"T_売上データ（請求）_save\" "
                  "WHEN (SELECT count(*) FROM \"T_売上データ（請求）_save\") >= 2 "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    }

    runByKeyboard();

    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.last().icon, ui::Icon::Critical);
    EXPECT_FALSE(m_closed); // the window stays on the step that failed
    EXPECT_EQ(m_label1, u"売上データ(請求)を抽出しています"_s);
    EXPECT_EQ(m_label2, u" 0"_s); // the step was rolled back: it moved nothing
    // The first three tables moved, the fourth and the later ones are all still live.
    for (const auto &[live, save] : tables) {
        SCOPED_TRACE(live.toStdString());
        const bool moved = live == u"T_請求書"_s || live == u"T_請求明細データ（入金）"_s ||
                           live == u"T_売上データ（集計）"_s;
        if (live != u"T_部屋予約"_s) {
            EXPECT_EQ(rowsFor(live, save, due).isEmpty(), moved);
        }
        EXPECT_EQ(rowsIn(save) > 0, moved);
    }
    // Every row of the due stays is in exactly one of the two files.
    for (size_t i = 0; i < std::size(tables); ++i) {
        const auto &[live, save] = tables[i];
        const QStringList &stays = live == u"T_部屋予約"_s ? dueNights : due;
        EXPECT_EQ(rowsFor(live, save, stays).size() + rowsFor(save, save, stays).size(),
                  dueCounts[i])
            << live.toStdString();
    }
    EXPECT_EQ(totals(), before);
    EXPECT_EQ(storedRunDate(), u"NULL"_s);
    EXPECT_EQ(app::G.Zenkai_SeiriBi, QString());

    // Once the archive takes them again, a later run moves the rest.
    {
        db::Database save(inst.dataFile(u"kelvane_save.imp"_s));
        save.exec(u"DROP TRIGGER \"refuse\""_s);
    }
    ui.clearRecord();
    runByKeyboard();
    EXPECT_EQ(ui.texts(), QStringList{u" 4件のデータについて整理を完了しました"_s});
    for (const auto &[live, save] : tables) {
        if (live != u"T_部屋予約"_s) {
            EXPECT_TRUE(rowsFor(live, save, due).isEmpty()) << live.toStdString();
        }
    }
    EXPECT_EQ(rowsIn(u"T_部屋予約_save"_s), 6);
    EXPECT_EQ(totals(), before);
    EXPECT_EQ(storedRunDate(), u"2025/12/12"_s);
}

TEST_F(FKakoSeiriTest, RunAcrossMidnightStoresTheCutOffItSelectedBy)
{
    stay(0, u"000001"_s, u"2025/12/11"_s);
    stay(0, u"000002"_s, u"2025/12/12"_s);
    ui.onMessage = [this](const ui::Message &) {
        ui.clock = ui.clock.addDays(1);
    };

    runByKeyboard();

    EXPECT_EQ(flags(), u"0:000001=1 0:000002=0"_s);
    EXPECT_EQ(storedRunDate(), u"2025/12/12"_s);
    EXPECT_EQ(app::G.Zenkai_SeiriBi, u"2025/12/12"_s);
}

TEST_F(FKakoSeiriTest, NothingDueSaysSoAndStillStoresTheRunDate)
{
    stay(0, u"000001"_s, u"2025/12/12"_s);
    exec(u"UPDATE \"T_ヘッダ\" SET \"KAKO\" = 1"_s); // a flag left from a run with another date

    runByKeyboard();

    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.last().text, u"該当レコードがありません"_s);
    EXPECT_EQ(ui.last().icon, ui::Icon::Critical);
    EXPECT_EQ(ui.last().title, u"Kelvane"_s);
    EXPECT_TRUE(m_closed);
    EXPECT_EQ(flags(), u"0:000001=0"_s);
    for (const auto &[live, save] : tables)
        EXPECT_EQ(rowsIn(save), 0) << save.toStdString();
    EXPECT_EQ(storedRunDate(), u"2025/12/12"_s);
}

TEST_F(FKakoSeiriTest, CancelChangesNothing)
{
    fixture();
    exec(u"UPDATE \"T_ヘッダ\" SET \"KAKO\" = 1 WHERE \"受付番号\" = '000005'"_s);
    const QString flagsBefore = flags();
    F_Kako_Seiri w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    QApplication::processEvents();
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(flags(), flagsBefore);
    EXPECT_EQ(rowsIn(u"W_ヘッダ"_s), 0);
    EXPECT_EQ(storedRunDate(), u"NULL"_s);
}

// The work list copies the selected headers' fields: a field the selection lacks throws before
// a work row is written, and the run's selection changes nothing.
TEST_F(FKakoSeiriTest, SelectionLackingAFieldWritesNoWorkRow)
{
    stay(1, u"000001"_s, u"2024/01/10"_s);
    kako->exec(uR"(UPDATE "_StoredQuery" SET "sql" = replace("sql", '"人数１", ', '')
                   WHERE "name" = 'Q_ヘッダ抽出・今回')"_s);
    kako->reloadCatalog();
    try {
        KakoSeiri::Header_Select(*kako,
                                 u"2025/12/12"_s,
                                 QString(),
                                 {[](const QString &) {},
                                  [](const QString &) {
                                  }});
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::MissingField);
    }
    EXPECT_TRUE(rowsOf(*kako, uR"(SELECT * FROM "W_ヘッダ")"_s).isEmpty());
    EXPECT_EQ(rows(uR"(SELECT ifnull("KAKO", 0) FROM "T_ヘッダ")"_s), QStringList{u"0"_s});
}
