/*
 * Tests the monthly free-item summary window and its build helpers against a database seeded per
 * test. Each test adds customers, bookings and summary-view sales lines through the fixture
 * helpers, then opens an F_Getuji1 window, whose Form_Load builds at once. It then reads back the
 * W_Prt and W_PrtUke work tables, the print rows and the grid. Figures are checked for the report
 * day and for the month up to it side by side, along with the second grouping level, the share
 * columns, the colours and the failure paths. Tests that press access keys show the window active
 * first.
 */
#include "ReportsFixture.h"
#include "UserInput.h"
#include "app/Db.h"
#include "platform/ui/Grid.h"
#include "reports/F_Getuji1.h"
#include "reports/Getuji1Build.h"
#include "reports/GridSink.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Seeds sales departments 1 and 2 with items 1 and 2 under them, names for codes 1 and 2 of the
// first free-item master and code 5 of the second, and the free-item captions. Every test starts
// with report date 2005/02/10 unless it sets another before opening the window.
struct FGetuji1Test : ReportsFixture
{
    void SetUp() override
    {
        ReportsFixture::SetUp();
        app::G.Hyoji_Hiduke = u"2005/02/10"_s;
        app::G.Prt_Syubetu = 10;
        app::G.Free_Name = {u""_s, u"客層"_s, u"地域"_s, u""_s, u"媒体"_s, u""_s, u""_s};
        exec(u"UPDATE \"M_売上部門\" SET \"部門名称\" = '宿泊' WHERE \"部門CODE\" = 1"_s);
        exec(u"UPDATE \"M_売上部門\" SET \"部門名称\" = '料飲' WHERE \"部門CODE\" = 2"_s);
        exec(u"UPDATE \"M_売上科目\" SET \"部門CODE\" = 1 WHERE \"売上CODE\" = 1"_s);
        exec(u"UPDATE \"M_売上科目\" SET \"部門CODE\" = 2 WHERE \"売上CODE\" = 2"_s);
        exec(u"UPDATE \"M_自由項目マスタ１\" SET \"名称\" = '個人' WHERE \"CODE\" = 1"_s);
        exec(u"UPDATE \"M_自由項目マスタ１\" SET \"名称\" = '法人' WHERE \"CODE\" = 2"_s);
        exec(u"UPDATE \"M_自由項目マスタ２\" SET \"名称\" = '関東' WHERE \"CODE\" = 5"_s);
    }

    // Customer 100 + key, with free item 1 = free1, free item 2 = free2.
    void customer(int key, int free1, int free2)
    {
        // The customer's key is 100 + key, stored both as a number and, in inkey, as its text.
        exec(QStringLiteral("INSERT INTO \"T_顧客\" (\"key\", \"inkey\", \"free1\", \"free2\") "
                            "VALUES (%1, '%1', %2, %3)")
                 .arg(100 + key)
                 .arg(free1)
                 .arg(free2));
    }

    // A reservation of customer `key` with people 2 + 1.
    void booking(const QString &uke, int key)
    {
        header(uke, u"客"_s, u"2005/02/01"_s, 1);
        // Linking the reception to customer 100 + key through 顧客KEY is what lets the build read
        // that customer's free items.
        exec(QStringLiteral("UPDATE \"T_ヘッダ\" SET \"顧客KEY\" = %1 WHERE \"受付番号\" = '%2'")
                 .arg(100 + key)
                 .arg(uke));
    }

    // A sales line as sold, one row in the summary view, with unit amounts.
    void line(const QString &uke,
              int gyo,
              const QString &date,
              int item,
              int qty,
              int base,
              int taxIn = 0,
              int svcIn = 0,
              int group = 0)
    {
        // 単価 and 基本金額 both take `base`, so the amounts passed here are per unit and appear
        // multiplied by the quantity in the work rows. The facility is always 1, 通番 0 and 泊数 1.
        exec(QStringLiteral(
                 "INSERT INTO \"T_売上データ（集計）\" (\"施設CODE\", \"受付番号\", "
                 "\"行番号\", \"売上日\", \"集計グループ\", \"通番\", \"売上CODE\", "
                 "\"数量\", \"単価\", \"基本金額\", \"消費税（内）\", \"サービス料（内）\", "
                 "\"泊数\") VALUES (1, '%1', %2, '%3', %4, 0, %5, %6, %7, %7, %8, %9, 1)")
                 .arg(uke)
                 .arg(gyo)
                 .arg(date)
                 .arg(group)
                 .arg(item)
                 .arg(qty)
                 .arg(base)
                 .arg(taxIn)
                 .arg(svcIn));
    }

    QStringList work()
    {
        // Each work row holds the six figures for the report day, then the same six suffixed 2 for
        // the month up to it.
        return rows(u"SELECT code1, code2, name1, name2, \"数量\", \"金額\", \"人数\", "
                    "\"基本金額\", \"消費税（内）\", \"サービス料（内）\", \"数量2\", \"金額2\", "
                    "\"人数2\", \"基本金額2\", \"消費税（内）2\", \"サービス料（内）2\" "
                    "FROM \"W_Prt\" ORDER BY code1, code2"_s);
    }

    QStringList receptions()
    {
        // One row per key and reception. 当日 is 1 when the reception has a line on the report day
        // and 0 when it has lines only earlier in the month.
        return rows(u"SELECT code1, code2, \"受付番号\", \"当日\", \"人数\", \"人数2\" "
                    "FROM \"W_PrtUke\" ORDER BY code1, code2, \"受付番号\""_s);
    }

    QStringList printRows()
    {
        // Rows of the print table in the order written, by id: day and month figures, then both
        // shares.
        return ReportsFixture::printRows(
            u"SELECT code1, code2, name1, name2, NINZU, KUMISU, KING, NINZU2, KUMISU2, KING2, "
            "KOSEI, KOSEI2 FROM \"WP_自由項目集計2\" ORDER BY id"_s);
    }

    static QStringList grid(const Grid &g)
    {
        // Flattens rows 1 to maxRows over columns 1 to 13, with cells joined by '|'. Row 0, the
        // header, is left out, so an empty grid gives an empty list.
        QStringList out;
        for (int r = 1; r <= g.maxRows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 13; ++c)
                cells << g.text(c, r);
            out << cells.join(u'|');
        }
        return out;
    }
};

} // namespace

TEST_F(FGetuji1Test, WorkedExampleGivesTheSameFiguresForTheDayAndTheMonth)
{
    customer(1, 1, 5);
    booking(u"000001"_s, 1);
    line(u"000001"_s, 1, u"2005/02/10"_s, 1, 3, 100, 8, 10);
    F_Getuji1 w;
    w.Form_Load();
    EXPECT_TRUE(ui.shown.empty());
    // Worked through: 3 × (100 + 8 + 10) = 354 as the amount, with 300 base, 24 tax and 30 service
    // inside it; 人数 3 comes from the booking. The line is dated on the report date, so the day and
    // month halves match.
    EXPECT_EQ(work(), QStringList{u"1|0|宿泊||3|354|3|300|24|30|3|354|3|300|24|30"_s});
    EXPECT_EQ(receptions(), QStringList{u"1|0|000001|1|3|3"_s});

    // The same line dated earlier in the month counts for the month only.
    exec(u"UPDATE \"T_売上データ（集計）\" SET \"売上日\" = '2005/02/03'"_s);
    // These two date-button clicks make the window rebuild over the changed line.
    w.Cmd_Hiduke_Click(0);
    w.Cmd_Hiduke_Click(2);
    EXPECT_EQ(work(), QStringList{u"1|0|宿泊||0|0|0|0|0|0|3|354|3|300|24|30"_s});
    EXPECT_EQ(receptions(), QStringList{u"1|0|000001|0|0|3"_s});
}

TEST_F(FGetuji1Test, AReportDateOnTheFirstReadsThatDayAlone)
{
    customer(1, 1, 5);
    booking(u"000001"_s, 1);
    line(u"000001"_s, 1, u"2005/01/31"_s, 1, 1, 5000); // the month before
    line(u"000001"_s, 2, u"2005/02/01"_s, 1, 2, 1000);
    line(u"000001"_s, 3, u"2005/02/02"_s, 1, 1, 7000); // after the report date
    app::G.Hyoji_Hiduke = u"2005/02/01"_s;
    F_Getuji1 w;
    w.Form_Load();
    // Only the 2005/02/01 line counts: 2 × 1000 = 2000 in both halves, since on the 1st the month
    // up to the report date is that day alone. Lines on 31 January and 2 February fall outside.
    EXPECT_EQ(work(), QStringList{u"1|0|宿泊||2|2000|3|2000|0|0|2|2000|3|2000|0|0"_s});
    // Each department takes two grid rows, day then month, and the last two rows hold the day and
    // month totals. Column 11 is the share, 100.0 here because one department carries everything.
    EXPECT_EQ(grid(*w.Spread1),
              (QStringList{u"宿泊||3|1|2,000|2,000|0|0|0|0|100.0||"_s,
                           u"||3|1|2,000|2,000|0|0|0|0|100.0||0"_s,
                           u"||3|1|2,000|2,000|0|0|0|0|||"_s,
                           u"||3|1|2,000|2,000|0|0|0|0|||0"_s}));
}

TEST_F(FGetuji1Test, SecondKeyRules)
{
    Getuji1Build::Line l;
    l.部門CODE = 1;
    l.部門名称 = u"宿泊"_s;
    for (int i = 1; i <= 6; ++i) {
        l.free[size_t(i)] = i * 10;
        l.freeName[size_t(i)] = u"値"_s + QString::number(i);
    }
    const std::array<QString, 7> names{
        u""_s, u"客層"_s, u"地域"_s, u"客層"_s, u"売上部門A"_s, u""_s, u"媒体"_s};

    // Each case picks a second level from the tick, the department choice and the combo entry,
    // then checks that keyOf keeps the department as the first key and gives the expected second
    // key.
    const struct
    {
        const char *name;
        bool twoLevels;
        bool byDepartment;
        QString entry;
        qint64 code2;
        QString name2;
    } cases[] = {
        {"TwoLevelsOff", false, true, u"地域"_s, 0, u""_s},
        {"DepartmentAsSecondLevel", true, true, u"売上部門A"_s, 1, u"宿泊"_s},
        {"FreeItemName", true, false, u"地域"_s, 20, u"値2"_s},
        {"FreeItemNameTrimmed", true, false, u" 媒体 "_s, 60, u"値6"_s},
        {"TwoItemsOfOneNameTakeTheLower", true, false, u"客層"_s, 10, u"値1"_s},
        {"EmptyNameIsTheFirstEmptyItem", true, false, u""_s, 50, u"値5"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // names[0] is not matched in these cases: the empty entry lands on index 5, the first
        // empty name from 1 on, and 客層, at 1 and 3, takes 1. The key then carries free[level] and
        // freeName[level], so level 2 gives 20 and 値2.
        const int level = Getuji1Build::secondLevel(c.twoLevels, c.byDepartment, c.entry, names);
        const auto key = Getuji1Build::keyOf(l, level);
        EXPECT_EQ(key.code1, 1);
        EXPECT_EQ(key.name1, u"宿泊"_s);
        EXPECT_EQ(key.code2, c.code2);
        EXPECT_EQ(key.name2, c.name2);
    }
}

TEST_F(FGetuji1Test, EveryPickFromTheListRebuildsUnderThatLevel)
{
    customer(1, 1, 5);
    customer(2, 2, 5);
    booking(u"000001"_s, 1);
    booking(u"000002"_s, 2);
    line(u"000001"_s, 1, u"2005/02/10"_s, 1, 1, 3000);
    line(u"000002"_s, 1, u"2005/02/10"_s, 1, 1, 1000);
    F_Getuji1 w;
    w.Form_Load();
    input::showActive(w);
    // Only listed entries: the text starts at the first named free item.
    EXPECT_FALSE(w.Combo1->isEditable());
    EXPECT_EQ(w.Combo1->count(), 6);
    EXPECT_EQ(w.Combo1->currentText(), u"客層"_s);
    EXPECT_TRUE(w.Combo1->isHidden());

    input::accessKey('D'); // 二層集計する(&D)
    ASSERT_TRUE(w.Check1->isChecked());
    EXPECT_FALSE(w.Combo1->isHidden());
    EXPECT_EQ(w.Label1->text(), u"売上部門 ごと"_s);
    // The second key is each customer's free item 1: 個人 for customer 101 and 法人 for 102. Each
    // reception brings 3 people.
    EXPECT_EQ(work(),
              (QStringList{u"1|1|宿泊|個人|1|3000|3|3000|0|0|1|3000|3|3000|0|0"_s,
                           u"1|2|宿泊|法人|1|1000|3|1000|0|0|1|1000|3|1000|0|0"_s}));
    EXPECT_EQ(w.Spread1->text(2, 0), u"客層"_s);
    // Shares of the day total of 4000: 3000 is 75.0 and 1000 is 25.0. They sit in grid rows 1 and
    // 3, the day rows of the two keys.
    EXPECT_EQ(w.Spread1->text(11, 1), u"75.0"_s);
    EXPECT_EQ(w.Spread1->text(11, 3), u"25.0"_s);

    w.Combo1->setFocus();
    QTest::keyClick(w.Combo1, Qt::Key_Down); // 地域
    EXPECT_EQ(w.Combo1->currentText(), u"地域"_s);
    EXPECT_EQ(w.Spread1->text(2, 0), u"地域"_s);
    // Both customers have free item 2 = 5, so picking 地域 merges them under 関東: 2 lines, 4000, and
    // 6 people from two receptions.
    EXPECT_EQ(work(), QStringList{u"1|5|宿泊|関東|2|4000|6|4000|0|0|2|4000|6|4000|0|0"_s});
    // Each half gives people, receptions and amount, in the order NINZU, KUMISU, KING; the two
    // shares follow, each 100.0 with a single key.
    EXPECT_EQ(printRows(), QStringList{u"1|5|宿泊|関東|6|2|4000|6|2|4000|100.0|100.0"_s});

    // Unticking keeps the entry and lists one level.
    input::accessKey('D');
    EXPECT_TRUE(w.Combo1->isHidden());
    EXPECT_EQ(w.Combo1->currentText(), u"地域"_s);
    // With one level, the second key falls back to 0 and its name to empty.
    EXPECT_EQ(work(), QStringList{u"1|0|宿泊||2|4000|6|4000|0|0|2|4000|6|4000|0|0"_s});
}

TEST_F(FGetuji1Test, KindElevenReadsTheDistributedLinesUnderItsOwnName)
{
    customer(1, 1, 5);
    booking(u"000001"_s, 1);
    line(u"000001"_s, 1, u"2005/02/10"_s, 1, 1, 9000, 0, 0, 0);
    // Group 1 marks the distributed line. Under kind 11 only that line is read, so the 9000 line
    // of item 1 drops out and item 2 puts 2000 under 料飲.
    line(u"000001"_s, 1, u"2005/02/10"_s, 2, 1, 2000, 0, 0, 1); // a package part
    app::G.Prt_Syubetu = 11;
    F_Getuji1 w;
    w.Form_Load();
    EXPECT_EQ(w.Bunsan_Flag, 1);
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 月次<売上部門(分散)・集計表>"_s);
    EXPECT_EQ(w.Label1->text(), u"売上部門(分散) ごと"_s);
    EXPECT_TRUE(w.statusPanel()->text().startsWith(u"売上部門(分散)別の"_s));
    EXPECT_EQ(w.Spread1->text(1, 0), u"売上部門(分散)"_s);
    EXPECT_EQ(work(), QStringList{u"2|0|料飲||1|2000|3|2000|0|0|1|2000|3|2000|0|0"_s});
}

TEST_F(FGetuji1Test, ListingOfKeysSharesAndTotals)
{
    customer(1, 1, 5);
    customer(2, 2, 5);
    booking(u"000001"_s, 1);
    booking(u"000002"_s, 2);
    // Department 1: day 2,500 and 7,500 more in the month; department 2: month only.
    line(u"000001"_s, 1, u"2005/02/10"_s, 1, 1, 2500);
    line(u"000001"_s, 2, u"2005/02/10"_s, 1, 1, 0); // a zero line on the day
    line(u"000002"_s, 1, u"2005/02/03"_s, 1, 1, 7500);
    line(u"000002"_s, 2, u"2005/02/04"_s, 2, 2, -1000); // a refund
    F_Getuji1 w;
    w.Form_Load();
    input::showActive(w);
    // The day total is 2500, and the month total is 10000 − 2000 = 8000, since the refund is 2 ×
    // −1000. So 宿泊's month of 10000 shows 125.0 and 料飲's −2000 shows −25.0, while 料飲 shows 0.0 for
    // a day with no sales. Receptions count per key: 000002 appears under both departments.
    EXPECT_EQ(grid(*w.Spread1),
              (QStringList{u"宿泊||3|1|2,500|2,500|0|0|0|0|100.0||"_s,
                           u"||6|2|10,000|10,000|0|0|0|0|125.0||0"_s,
                           u"料飲||0|0|0|0|0|0|0|0|0.0||"_s,
                           u"||3|1|-2,000|-2,000|0|0|0|0|-25.0||0"_s,
                           u"||3|1|2,500|2,500|0|0|0|0|||"_s,
                           u"||9|3|8,000|8,000|0|0|0|0|||0"_s}));
    // Month rows are tinted from column 3 through the share column 11 but not column 12. Day rows
    // keep the default colour, and the total rows take their own.
    EXPECT_NE(w.Spread1->backColor(3, 1), Getuji1Build::MonthColor);
    EXPECT_EQ(w.Spread1->backColor(3, 2), Getuji1Build::MonthColor);
    EXPECT_EQ(w.Spread1->backColor(11, 2), Getuji1Build::MonthColor);
    EXPECT_NE(w.Spread1->backColor(12, 2), Getuji1Build::MonthColor);
    EXPECT_EQ(w.Spread1->backColor(3, 5), Getuji1Build::TotalColor);
    EXPECT_EQ(w.Spread1->align(5, 1), Grid::AlignRight);
    EXPECT_EQ(w.Spread1->align(1, 1), Grid::AlignCenter);
    EXPECT_EQ(rows(u"SELECT code1, \"構成比\", \"構成比2\" FROM \"W_Prt\" ORDER BY code1"_s),
              (QStringList{u"1|100.0|125.0"_s, u"2|0.0|-25.0"_s}));

    // Unticked: the department without day sales leaves grid, print rows and denominators.
    input::accessKey('E');
    ASSERT_FALSE(w.Check3->isChecked());
    // With Check3 off, 料飲 is dropped because it has no day sales, and shares are taken over 宿泊
    // alone, so its month share becomes 100.0.
    EXPECT_EQ(grid(*w.Spread1),
              (QStringList{u"宿泊||3|1|2,500|2,500|0|0|0|0|100.0||"_s,
                           u"||6|2|10,000|10,000|0|0|0|0|100.0||0"_s,
                           u"||3|1|2,500|2,500|0|0|0|0|||"_s,
                           u"||6|2|10,000|10,000|0|0|0|0|||0"_s}));
    EXPECT_EQ(printRows(), QStringList{u"1|0|宿泊||3|1|2500|6|2|10000|100.0|100.0"_s});
}

TEST_F(FGetuji1Test, AMonthNettingZeroLeavesTheSharesBlankAndClosesTheTotals)
{
    customer(1, 1, 5);
    booking(u"000001"_s, 1);
    line(u"000001"_s, 1, u"2005/02/03"_s, 1, 1, 500);
    line(u"000001"_s, 2, u"2005/02/04"_s, 2, 1, -500);
    F_Getuji1 w;
    w.Form_Load();
    // A half that totals 0 leaves its shares blank instead of dividing: the day has no sales at
    // all, and the month nets 500 − 500.
    EXPECT_EQ(grid(*w.Spread1),
              (QStringList{u"宿泊||0|0|0|0|0|0|0|0|||"_s,
                           u"||3|1|500|500|0|0|0|0|||0"_s,
                           u"料飲||0|0|0|0|0|0|0|0|||"_s,
                           u"||3|1|-500|-500|0|0|0|0|||0"_s,
                           u"||0|0|0|0|0|0|0|0|||"_s,
                           u"||6|2|0|0|0|0|0|0|||0"_s}));
    // The blank shares reach the print rows as NULL.
    EXPECT_EQ(printRows(),
              (QStringList{u"1|0|宿泊||0|0|0|3|1|500|NULL|NULL"_s,
                           u"2|0|料飲||0|0|0|3|1|-500|NULL|NULL"_s}));
}

TEST_F(FGetuji1Test, ANullKeyOrFigureStartsFromFreshValues)
{
    customer(1, 1, 5);
    booking(u"000001"_s, 1);
    line(u"000001"_s, 1, u"2005/02/10"_s, 1, 2, 1000, 80, 100);
    line(u"000001"_s, 2, u"2005/02/10"_s, 3, 1, 0);
    // Item 3 belongs to no department; its line has no amounts and no quantity.
    exec(u"UPDATE \"M_売上科目\" SET \"部門CODE\" = NULL WHERE \"売上CODE\" = 3"_s);
    // A missing department and null amounts come through as 0 and do not fail the build. The line
    // is keyed 0 with empty names and still counts quantity 1 and 3 people.
    exec(u"UPDATE \"T_売上データ（集計）\" SET \"基本金額\" = NULL, \"消費税（内）\" = NULL, "
         "\"サービス料（内）\" = NULL WHERE \"行番号\" = 2"_s);
    F_Getuji1 w;
    w.Form_Load();
    EXPECT_TRUE(ui.shown.empty());
    // Key 1 is 2 × (1000 + 80 + 100) = 2360, made of 2000 base, 160 tax and 200 service. Key 0
    // sorts first.
    EXPECT_EQ(work(),
              (QStringList{u"0|0|||1|0|3|0|0|0|1|0|3|0|0|0"_s,
                           u"1|0|宿泊||2|2360|3|2000|160|200|2|2360|3|2000|160|200"_s}));
}

TEST_F(FGetuji1Test, AFailedBuildStoresNothingShowsNoFiguresAndIsToldOnceWithoutTheHourglass)
{
    customer(1, 1, 5);
    booking(u"000001"_s, 1);
    line(u"000001"_s, 1, u"2005/02/10"_s, 1, 1, 1000);
    F_Getuji1 w;
    w.Form_Load();
    input::showActive(w);
    ASSERT_TRUE(w.built());
    const QStringList before = work();
    const QStringList printedBefore = printRows();
    ASSERT_EQ(printedBefore.size(), 1);

    // Removing this stored query and reloading the catalog makes the next build fail, as the
    // checks below show.
    exec(u"DELETE FROM \"_StoredQuery\" WHERE \"name\" = 'Q_月次・自由項目集計'"_s);
    mainDb->reloadCatalog();
    bool hourglass = false;
    // Records whether the override cursor is set at the moment any message is shown, so the single
    // error must come after the hourglass is cleared.
    ui.onMessage = [&](const ui::Message &) {
        hourglass |= QApplication::overrideCursor() != nullptr;
    };
    input::accessKey('A'); // 前日(&A)
    ui.onMessage = nullptr;
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_FALSE(hourglass);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The failed build clears the grid and the built flag but leaves the work and print rows as
    // the last good build wrote them.
    EXPECT_FALSE(w.built());
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_EQ(work(), before);
    EXPECT_EQ(printRows(), printedBefore);
    // Printing waits for a good build.
    input::accessKey('V');
    EXPECT_TRUE(ui.previews.empty());
}

TEST_F(FGetuji1Test, AWriteRefusedHalfWayKeepsTheWorkRowsOfTheLastBuild)
{
    customer(1, 1, 5);
    booking(u"000001"_s, 1);
    line(u"000001"_s, 1, u"2005/02/10"_s, 1, 1, 1000);
    line(u"000001"_s, 2, u"2005/02/10"_s, 2, 1, 500);
    F_Getuji1 w;
    w.Form_Load();
    const QStringList before = work();
    ASSERT_EQ(before.size(), 2);
    // The reception rows refuse their writes: the summary rows written before them roll back.
    exec(u"CREATE TRIGGER \"refuse_uke\" BEFORE INSERT ON \"W_PrtUke\" "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    // The trigger above aborts every insert into W_PrtUke. This extra line would change the
    // summary rows, so finding them unchanged shows that the writes made before the refusal were
    // rolled back.
    line(u"000001"_s, 3, u"2005/02/10"_s, 1, 1, 9000);
    w.Check3_Click();
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(work(), before);
    EXPECT_EQ(w.Spread1->maxRows(), 0);
}

TEST_F(FGetuji1Test, PrintAndPreviewRunTheLayoutOfTheLevelOverTheLastBuild)
{
    customer(1, 1, 5);
    booking(u"000001"_s, 1);
    line(u"000001"_s, 1, u"2005/02/10"_s, 1, 1, 3000);
    F_Getuji1 w;
    w.Form_Load();
    input::showActive(w);
    input::accessKey('V'); // 印刷プレビュー(&V)
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_EQ(ui.previews[0].title, u"月次・売上部門集計表"_s);
    EXPECT_GE(ui.previews[0].pageCount, 1);

    // Ticking two levels with the default 客層 entry switches the layout, and the print title then
    // names both levels.
    input::accessKey('D'); // two levels, 客層
    input::accessKey('P'); // 印刷(&P): after the printer dialog
    ASSERT_EQ(ui.prints.size(), 1u);
    EXPECT_EQ(ui.prints[0].title, u"月次・売上部門/客層集計表"_s);
    EXPECT_TRUE(ui.prints[0].dialogShown);
}
