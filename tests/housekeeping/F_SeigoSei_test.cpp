/*
 * Runs the F_SeigoSei window against a month of seeded reservations and checks what it lists and
 * what it moves. The fixture writes headers, room-nights, normal and summary sales lines, and
 * billed and paid rows for facility 1, with look-alikes under facility 0. Form_Activate runs three
 * checks: headers lacking room-nights, differences between summary and normal lines, and reception
 * numbers another facility also holds. Each test compares List1's text with the expected sections.
 * It then counts rows per table in T_ against TMP_ to see which receptions moved.
 */
#include "../data/SalesFixture.h"
#include "ScriptedUi.h"
#include "data/DataFixture.h"
#include "housekeeping/F_SeigoSei.h"

#include <QApplication>
#include <QListWidget>

using namespace Qt::StringLiterals;
using housekeeping::F_SeigoSei;

namespace {

// What a check that finds nothing lists.
const QStringList nothingFound{u"予約欠落ヘッダ"_s,
                               u" "_s,
                               u"　　なし"_s,
                               u" "_s,
                               u"集計と通常の差異チェック"_s,
                               u" "_s,
                               u"　　なし"_s,
                               u" "_s,
                               u"他の施設と同じ受付番号"_s,
                               u" "_s,
                               u"　　なし"_s};

struct FSeigoSeiTest : DataFixture
{
    // Records what the window would show the user; the refused-copy test expects it to stay empty.
    ScriptedUi ui;

    void SetUp() override
    {
        DataFixture::SetUp();
        // Facility 1 is the one checked; facility 0's rows act as the other facility's and must
        // stay untouched.
        app::G.Jisisetu_Code = 1;
        // The checked month follows this date; moving it to December leaves every November row
        // alone.
        app::G.Hyoji_Hiduke = u"2026/11/15"_s;
    }

    // Writes a one-night header checking in on 2026/11/03; a room of 0 writes no room-night, so
    // the header counts as lacking a booking unless its kubun is 1.
    void header(int facility, const QString &uke, const QString &name, int kubun, int room)
    {
        exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"氏名\", \"チェックイン\", "
             "\"区分\", \"泊数\", \"メモ\") VALUES (%1, '%2', '%3', '2026/11/03', %4, 1, 'm')"_s
                 .arg(facility)
                 .arg(uke, name)
                 .arg(kubun));
        if (room)
            exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\") "
                 "VALUES (0, %1, '2026/11/03', '%2')"_s.arg(room)
                     .arg(uke));
    }

    // A sold line in the normal and summary views; `summaryBase` lets the summary differ.
    void line(int facility, const QString &uke, int gyo, int base, int summaryBase)
    {
        // Writes the same line number into both views; a summaryBase unlike base makes the views
        // differ by that amount.
        exec(u"INSERT INTO \"T_売上データ（通常）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
             "\"売上CODE\", \"数量\", \"泊数\", \"基本金額\", \"消費税（外）\", \"売上日\") VALUES "
             "(%1, '%2', %3, 1, 1, 1, %4, 10, '2026/11/03');"
             "INSERT INTO \"T_売上データ（集計）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
             "\"売上CODE\", \"数量\", \"基本金額\", \"消費税（外）\", \"売上日\") VALUES "
             "(%1, '%2', %3, 1, 1, %5, 10, '2026/11/03');"_s.arg(facility)
                 .arg(uke)
                 .arg(gyo)
                 .arg(base)
                 .arg(summaryBase));
    }

    void billedAndPaid(int facility, const QString &uke)
    {
        // One billed row of 5000 with code 7 and one payment of 5010, so a move can be checked on
        // both tables.
        exec(
            u"INSERT INTO \"T_売上データ（請求）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
            "\"売上日\", \"基本金額\", \"識別コード\") VALUES (%1, '%2', 1, '2026/11/03', 5000, 7);"
            "INSERT INTO \"T_請求明細データ（入金）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
            "\"入金CODE\", \"数量\", \"単価\", \"入金日\") VALUES (%1, '%2', 1, 1, 1, 5010, "
            "'2026/11/03')"_s.arg(facility)
                .arg(uke));
    }

    // Rows of one reception, live and moved, table by table.
    QString where(int facility, const QString &uke)
    {
        QStringList counts;
        // Builds "live/moved" per table in a fixed order. For example, "0/1,0/1,0/1,0/1,0/1" means
        // each table's row of that reception now sits only in TMP_.
        for (const QString &t : {u"ヘッダ"_s,
                                 u"売上データ（通常）"_s,
                                 u"売上データ（集計）"_s,
                                 u"売上データ（請求）"_s,
                                 u"請求明細データ（入金）"_s}) {
            const QString cond =
                u" WHERE \"施設CODE\" = %1 AND \"受付番号\" = '%2'"_s.arg(facility).arg(uke);
            counts << value(u"SELECT count(*) FROM \"T_%1\""_s.arg(t) + cond) + u'/' +
                          value(u"SELECT count(*) FROM \"TMP_%1\""_s.arg(t) + cond);
        }
        return counts.join(u',');
    }

    // Static so the sales fixture's test can read the same list.
    static QStringList list(const F_SeigoSei &w)
    {
        QStringList out;
        for (int i = 0; i < w.List1->count(); ++i)
            out << w.List1->item(i)->text();
        return out;
    }

    // The month every test prepares.
    void prepareMonth()
    {
        header(1, u"000501"_s, u"山田"_s, 0, 0); // no room-night: moved
        line(1, u"000501"_s, 1, 10000, 10000);
        billedAndPaid(1, u"000501"_s);
        header(0, u"000501"_s, u"他館"_s, 0, 0); // another facility's: untouched
        line(0, u"000501"_s, 1, 10000, 10000);
        // Another facility's one-yen difference is not listed, since only facility 1 is checked.
        line(0, u"000505"_s, 2, 0, 1);
        header(1, u"000502"_s, u"売上のみ"_s, 1, 0); // sales-only entry: stays
        // Has a room-night, so it is not moved; its only fault is the summary row added below.
        header(1, u"000505"_s, u"鈴木"_s, 0, 101);
        line(1, u"000505"_s, 1, 8000, 8000);
        // A summary line whose normal line was deleted: one yen too much.
        exec(u"INSERT INTO \"T_売上データ（集計）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
             "\"数量\", \"基本金額\", \"売上日\") VALUES (1, '000505', 2, 1, 1, '2026/11/04')"_s);
        // Clean reception, reused by the test that gives facility 0 the same number.
        header(1, u"000506"_s, u"佐藤"_s, 0, 102);
        line(1, u"000506"_s, 1, 3000, 3000);
    }
};

} // namespace

TEST_F(FSeigoSeiTest, MovesHeadersWithoutBookingsAndRepairsDifferences)
{
    prepareMonth();
    // Snapshot taken before the run, to prove the repair deletes no normal line.
    const QStringList tujo505 =
        rows(u"SELECT * FROM \"T_売上データ（通常）\" WHERE \"受付番号\" = '000505'"_s);
    F_SeigoSei w;
    w.Form_Activate();
    EXPECT_EQ(list(w),
              (QStringList{u"予約欠落ヘッダ"_s,
                           u" "_s,
                           u"000501 山田"_s,
                           u" "_s,
                           u"集計と通常の差異チェック"_s,
                           u" "_s,
                           u"000505 鈴木"_s,
                           u" "_s,
                           u"他の施設と同じ受付番号"_s,
                           u" "_s,
                           u"　　なし"_s}));
    // The header without a room-night moved out of all five tables together.
    EXPECT_EQ(where(1, u"000501"_s), u"0/1,0/1,0/1,0/1,0/1"_s);
    EXPECT_EQ(rows(u"SELECT \"削除\", \"氏名\", \"チェックイン\", \"メモ\", \"区分\" FROM "
                   "\"TMP_ヘッダ\""_s),
              QStringList{u"0|山田|2026/11/03|m|0"_s});
    EXPECT_EQ(
        rows(u"SELECT \"行番号\", \"基本金額\", \"識別コード\" FROM \"TMP_売上データ（請求）\""_s),
        QStringList{u"1|5000|7"_s});
    EXPECT_EQ(where(0, u"000501"_s), u"1/0,1/0,1/0,0/0,0/0"_s);
    // A sales-only header (kubun 1) stays even without a room-night.
    EXPECT_EQ(where(1, u"000502"_s), u"1/0,0/0,0/0,0/0,0/0"_s);
    // Only the left-over line goes; the normal lines and the other facility stay.
    EXPECT_EQ(rows(u"SELECT \"施設CODE\", \"行番号\" FROM \"T_売上データ（集計）\" WHERE "
                   "\"受付番号\" = '000505' ORDER BY 1, 2"_s),
              (QStringList{u"0|2"_s, u"1|1"_s}));
    EXPECT_EQ(rows(u"SELECT * FROM \"T_売上データ（通常）\" WHERE \"受付番号\" = '000505'"_s),
              tujo505);
    EXPECT_EQ(where(1, u"000506"_s), u"1/0,1/0,1/0,0/0,0/0"_s);

    // A second run finds nothing more.
    w.Form_Activate();
    // A second activation adds its report below the first run's 11 lines, so mid(11) holds only
    // the new report.
    EXPECT_EQ(list(w).mid(11), nothingFound);
}

// A reservation of the month whose number another facility's header carries as well is
// listed, its rows and the other facility's left as they are; a number another facility holds
// only in a sales line, or a reservation of another month, is not.
TEST_F(FSeigoSeiTest, ListsTheMonthsNumbersAnotherFacilityHoldsToo)
{
    prepareMonth();
    // Facility 0 now shares 000506, which has its own header, so 000506 must be listed.
    header(0, u"000506"_s, u"別館の客"_s, 0, 0);
    // 000507 is pushed into December, so its shared number falls outside the checked month.
    header(1, u"000507"_s, u"翌月"_s, 0, 103);
    exec(u"UPDATE \"T_ヘッダ\" SET \"チェックイン\" = '2026/12/01' WHERE \"受付番号\" = '000507';"_s);
    header(0, u"000507"_s, u"翌月の別館"_s, 0, 0);
    const QStringList before = rows(u"SELECT * FROM \"T_ヘッダ\" WHERE \"受付番号\" IN ('000506', "
                                    "'000507') ORDER BY rowid"_s);
    F_SeigoSei w;
    w.Form_Activate();
    // mid(7) skips the first two sections, which take seven lines.
    EXPECT_EQ(list(w).mid(7),
              (QStringList{u" "_s, u"他の施設と同じ受付番号"_s, u" "_s, u"000506 佐藤"_s}));
    EXPECT_EQ(rows(u"SELECT * FROM \"T_ヘッダ\" WHERE \"受付番号\" IN ('000506', '000507') "
                   "ORDER BY rowid"_s),
              before);
    EXPECT_EQ(where(1, u"000506"_s), u"1/0,1/0,1/0,0/0,0/0"_s);
}

TEST_F(FSeigoSeiTest, MonthFollowsTheChartDate)
{
    prepareMonth();
    // With the date in December, nothing in November is checked or moved.
    app::G.Hyoji_Hiduke = u"2026/12/01"_s;
    F_SeigoSei w;
    w.Form_Activate();
    EXPECT_EQ(list(w), nothingFound);
    EXPECT_EQ(where(1, u"000501"_s), u"1/0,1/0,1/0,1/0,1/0"_s);
}

TEST_F(FSeigoSeiTest, RefusedCopyLeavesThatReceptionLive)
{
    prepareMonth();
    // Refusing the last table's copy keeps reception 000501 live everywhere, not half moved. The
    // list marks it with a note line and no message is shown.
    refuse(u"INSERT"_s, u"TMP_請求明細データ（入金）"_s);
    F_SeigoSei w;
    w.Form_Activate();
    EXPECT_EQ(list(w).mid(2, 2),
              (QStringList{u"000501 山田"_s, u"　　（移動できませんでした）"_s}));
    EXPECT_EQ(where(1, u"000501"_s), u"1/0,1/0,1/0,1/0,1/0"_s);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FSeigoSeiTest, ChecksRunOnceAfterTheWindowIsShown)
{
    prepareMonth();
    F_SeigoSei w;
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 <整合性チェック>"_s);
    // Showing, hiding and showing again must run the checks only once; a second run would add more
    // than 11 lines and find nothing to move.
    w.show();
    QApplication::processEvents();
    w.hide();
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(list(w).size(), 11);
    EXPECT_EQ(where(1, u"000501"_s), u"0/1,0/1,0/1,0/1,0/1"_s);
}

namespace {

struct FSeigoSeiSalesTest : SalesFixture
{
    ScriptedUi ui;

    void SetUp() override
    {
        SalesFixture::SetUp();
        // Only the date is set here; the sales fixture writes its stays through the sales store.
        app::G.Hyoji_Hiduke = u"2026/11/15"_s;
    }
};

} // namespace

// A lodging line has a summary row a night, each carrying the line's quantity and nights: the
// check spreads them over the line's rows, so stays registered through the sales store agree in
// both views and keep every row.
TEST_F(FSeigoSeiSalesTest, LodgingLinesSpreadOverTheirNightsAgree)
{
    stay(u"000601"_s,
         u"2026/11/03"_s,
         3,
         101,
         {line(1, 1, 16500, 2, 3, u"2026/11/03"_s), line(2, 21, 700, 3, 1, u"2026/11/04"_s)});
    stay(u"000602"_s, u"2026/11/03"_s, 2, 102, {line(1, 31, 11000, 1, 2, u"2026/11/03"_s)});
    const QString summary = value(u"SELECT count(*) FROM \"T_売上データ（集計）\""_s);
    ASSERT_EQ(value(u"SELECT count(*) FROM \"T_売上データ（集計）\" WHERE \"集計グループ\" = 0 "
                    "AND \"受付番号\" = '000601' AND \"行番号\" = 1"_s),
              u"3"_s);

    housekeeping::F_SeigoSei w;
    w.Form_Activate();

    EXPECT_EQ(FSeigoSeiTest::list(w), nothingFound);
    // An unchanged count means no summary row was taken for a left-over line.
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_売上データ（集計）\""_s), summary);
}
