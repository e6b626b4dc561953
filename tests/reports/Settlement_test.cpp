#include "ReportsFixture.h"
#include "app/Db.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Grid.h"
#include "reports/Build.h"
#include "reports/F_Prt_Seisan.h"
#include "reports/Rpt_Seisan_Meisai.h"
#include "reports/Rpt_Uriage_Syukei.h"
#include "reports/SeisanBuild.h"

#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Check-outs of 2025/01/01, seen from the report date 2024/12/31 with "明日チェックアウト分":
// 000001 in rooms 201 and 202 (two nights), 000002 a sales-only entry of the day, 000003 in room
// 101. Payment kinds: 1 → department 0, 2 → 9, 3 → 12, 4 → none.
struct SettlementTest : ReportsFixture
{
    void SetUp() override
    {
        ReportsFixture::SetUp();
        app::G.Hyoji_Hiduke = u"2024/12/31"_s;
        exec(uR"(
            UPDATE "M_入金部門" SET "入金部門名称" = '現金' WHERE "入金部門CODE" = 0;
            UPDATE "M_入金部門" SET "入金部門名称" = 'カード' WHERE "入金部門CODE" = 1;
            UPDATE "M_入金部門" SET "入金部門名称" = '売掛' WHERE "入金部門CODE" = 9;
            DELETE FROM "M_入金部門" WHERE "入金部門CODE" = 3;
            UPDATE "M_入金マスタ" SET "入金部門CODE" = 0 WHERE "入金CODE" = 1;
            UPDATE "M_入金マスタ" SET "入金部門CODE" = 9 WHERE "入金CODE" = 2;
            UPDATE "M_入金マスタ" SET "入金部門CODE" = 12 WHERE "入金CODE" = 3;
            UPDATE "M_部屋マスタ" SET "略称" = '萩' WHERE "施設CODE" = 0 AND "部屋CODE" = 201;
            UPDATE "M_部屋マスタ" SET "略称" = '桜' WHERE "施設CODE" = 0 AND "部屋CODE" = 101;
            UPDATE "M_項目区分" SET "項目区分名称" = '宿泊' WHERE "項目区分CODE" = 1;
            UPDATE "M_項目区分" SET "項目区分名称" = '料理' WHERE "項目区分CODE" = 2;
            UPDATE "M_売上科目" SET "項目区分CODE" = 1 WHERE "売上CODE" = 1;
            UPDATE "M_売上科目" SET "項目区分CODE" = 2 WHERE "売上CODE" IN (11, 12);)"_s);
        header(u"000001"_s, u"山田"_s, u"2024/12/30"_s, 2);
        nights(u"000001"_s, 201, u"2024/12/30"_s, 2);
        nights(u"000001"_s, 202, u"2024/12/30"_s, 2);
        sale(u"000001"_s, 1, 1, 2, 1, 10000, 1000, 550);
        payment(u"000001"_s, 1, 1, 3, 1000);
        payment(u"000001"_s, 2, 1, 1, 500);
        payment(u"000001"_s, 3, 2, 2, 2000);
        payment(u"000001"_s, 4, 3, 1, 800);
        payment(u"000001"_s, 5, 4, 1, 900);
        exec(u"INSERT INTO \"T_請求明細データ（入金）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
             "\"入金CODE\", \"数量\", \"単価\") VALUES (1, '000001', 6, 1, 1, NULL)"_s);
        header(u"000002"_s, u"売上のみ"_s, u"2025/01/01"_s, 0, 1);
        // In the normal view only: the check total misses it.
        exec(
            u"INSERT INTO \"T_売上データ（通常）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
            "\"売上CODE\", \"数量\", \"基本金額\", \"泊数\") VALUES (1, '000002', 1, 11, 1, 5000, 1)"_s);
        header(u"000003"_s, u"佐藤"_s, u"2024/12/31"_s, 1);
        nights(u"000003"_s, 101, u"2024/12/31"_s, 1);
        sale(u"000003"_s, 1, 1, 1, 1, 9000, 0, 900, true);
        payment(u"000003"_s, 1, 1, 1, 9900);
    }

    static QString rowText(const Grid &g, int row, int first, int last)
    {
        QStringList cells;
        for (int c = first; c <= last; ++c)
            cells << g.text(c, row);
        return cells.join(u'|');
    }

    static QStringList gridRows(const Grid &g, int first, int last)
    {
        QStringList out;
        for (int r = 1; r <= g.maxRows(); ++r)
            out << rowText(g, r, first, last);
        return out;
    }
};

TEST_F(SettlementTest, ListsCheckOutsInRoomOrderWithPaymentsByDepartment)
{
    app::G.Prt_Syubetu = 4;
    F_Prt_Seisan w;
    w.Form_Load();
    // Columns 1-9, then the ten payment columns, the check total and the mismatch mark.
    EXPECT_EQ(
        gridRows(*w.Spread1, 1, 21),
        QStringList(
            {u"000003|佐藤|1|12/31|01/01|桜|3|9,900|9,900|9,900|0|0|0|0|0|0|0|0|0|9,900|"_s,
             u"000001|山田|2|12/30|01/01|萩|3|23,100|7,500|3,500|0|0|0|0|0|0|0|0|4,000|23,100|"_s,
             u"000002|売上のみ|0|01/01|01/01|9999|3|5,000|0|0|0|0|0|0|0|0|0|0|0|0|000002"_s,
             u"|||||||38,000|17,400|13,400|0|0|0|0|0|0|0|0|4,000|33,000|"_s}));
    EXPECT_EQ(w.Spread1->backColor(1, 4), 0xC0C0C0);
    EXPECT_EQ(w.settlementTotals().sales, 38000);
    EXPECT_EQ(printRows(u"SELECT \"受付番号\", \"部屋CODE\", \"略称\", \"入金1\", \"入金10\", "
                        "\"売上金額\", \"集計値\" FROM \"WP_精算明細表\" ORDER BY \"id\""_s),
              QStringList({u"000001|201|萩|3500|4000|23100|23100"_s,
                           u"000002|999|9999|0|0|5000|0"_s,
                           u"000003|101|桜|9900|0|9900|9900"_s}));
    EXPECT_EQ(printRows(u"SELECT \"TXT1\", \"TXT2\", \"DYMD1\", \"DYMD2\" FROM \"WP_ヘッダ\""_s),
              QStringList{u"精算明細表|2025/01/01チェックアウト分|2024/12/31|"_s});
    // Captions by department code: code 3 has no row, code 2 no name.
    EXPECT_EQ(rowText(*w.Spread1, 0, 10, 19),
              QStringList({u"現金"_s,
                           u"カード"_s,
                           QString(),
                           u" "_s,
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           u"売掛"_s})
                  .join(u'|'));
    EXPECT_TRUE(ui.shown.empty());

    w.Option2->click(); // today's check-outs: 2024/12/31 has none
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_EQ(printRows(u"SELECT count(*) FROM \"WP_精算明細表\""_s), QStringList{u"0"_s});
}

TEST_F(SettlementTest, PrintedTotalsEqualTheGridsTotalRow)
{
    app::G.Prt_Syubetu = 4;
    F_Prt_Seisan w;
    w.Form_Load();
    Rpt_Seisan_Meisai r;
    w.Seisan_Meisai_Setup(r);
    const auto &doc = r.layOut();
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto &page = doc.pages[0];
    EXPECT_EQ(page.count(u"Field1"), 3);
    EXPECT_EQ(page.count(u"Label29"), 1); // the totals print once, after the last line
    const int total = w.Spread1->maxRows();
    EXPECT_EQ(page.find(u"Label29")->text, w.Spread1->text(8, total));
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(page.find(QString(u"Label"_s + QString::number(19 + k)))->text,
                  w.Spread1->text(10 + k, total));
        EXPECT_EQ(page.find(QString(u"Label"_s + QString::number(8 + k)))->text,
                  w.Spread1->text(10 + k, 0));
    }
    EXPECT_EQ(page.find(u"Field3", 2)->text, u"9999"_s);
    EXPECT_EQ(page.find(u"Comm1")->text, u"明日C/Out分"_s);
    EXPECT_EQ(page.find(u"Comm2")->text, u"2024/12/31 火"_s);

    w.Command2_Click(1);
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_EQ(ui.previews[0].title, u"精算明細表"_s);
}

TEST_F(SettlementTest, RefusedWorkRowStoresNothingAndPrintsNothing)
{
    const struct
    {
        int kind;
        QString table;
    } cases[] = {{4, u"WP_精算明細表"_s}, {5, u"WP_売上集計表"_s}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        app::G.Prt_Syubetu = c.kind;
        {
            F_Prt_Seisan good;
            good.Form_Load(); // a good build leaves rows behind
        }
        const QStringList before = printRows(u"SELECT * FROM \""_s + c.table + u'"');
        ASSERT_FALSE(before.isEmpty());
        printDb->exec(u"DELETE FROM \"WP_ヘッダ\""_s);
        // A row half-way through the build is refused; the build writes its rows afresh.
        printDb->exec(u"CREATE TRIGGER \"refuse\" BEFORE INSERT ON \""_s + c.table +
                      u"\" WHEN (SELECT count(*) FROM \""_s + c.table +
                      u"\") >= 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
        ui.clearRecord();
        F_Prt_Seisan w;
        w.Form_Load();
        EXPECT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.count(ui::Icon::Critical), 1);
        EXPECT_EQ(w.Spread1->maxRows(), 0);
        EXPECT_FALSE(w.built());
        EXPECT_EQ(printRows(u"SELECT * FROM \""_s + c.table + u'"'), before);
        w.Command2_Click(1);
        w.Command2_Click(0);
        EXPECT_TRUE(ui.previews.empty());
        EXPECT_TRUE(ui.prints.empty());
        EXPECT_EQ(ui.shown.size(), 1u);
        printDb->exec(u"DROP TRIGGER \"refuse\""_s);
    }
}

TEST_F(SettlementTest, SalesSummaryByCategoryAndDepartment)
{
    app::G.Prt_Syubetu = 5;
    F_Prt_Seisan w;
    w.Form_Load();
    EXPECT_EQ(w.statusPanel()->text(), u"チェックアウト分の売上集計表です"_s);
    const QStringList grid = gridRows(*w.Spread1, 1, 9);
    // Categories 0-9 and departments 0-9 are listed; check the ones with figures and the
    // subtotal rows.
    EXPECT_TRUE(grid.contains(u"売上|宿泊|33,000|29,000|0|0|2,000|2,000|2,000"_s))
        << grid.join(u'\n').toStdString();
    EXPECT_TRUE(grid.contains(u"売上|料理|5,000|5,000|0|0|0|0|0"_s));
    EXPECT_TRUE(grid.contains(u"||38,000|34,000|0|0|2,000|2,000|2,000"_s));
    EXPECT_TRUE(grid.contains(u"入金|現金|13,400||||||"_s));
    EXPECT_TRUE(grid.contains(u"入金|売掛|4,000||||||"_s));
    // Department 12 of payment kind 3 has no master row: it gets a row of its own.
    EXPECT_TRUE(grid.contains(u"入金||800||||||"_s));
    EXPECT_EQ(grid.last(), u"||18,200||||||"_s);
    EXPECT_EQ(w.summaryTotals(),
              (SeisanBuild::SummaryTotals{18200, 38000, 34000, 0, 0, 2000, 2000, 2000}));

    // The print shows the same totals.
    Rpt_Uriage_Syukei r;
    w.Uriage_Syukei_Setup(r);
    const auto &doc = r.layOut();
    ASSERT_FALSE(doc.pages.empty());
    const auto &page = doc.pages[0];
    EXPECT_EQ(page.find(u"Kei1")->text, u"38,000"_s);
    EXPECT_EQ(page.find(u"Kei7")->text, u"2,000"_s);

    EXPECT_EQ(page.find(u"Comm3")->text, u"18,200"_s);
    // Ten categories, then nine departments (code 3 has no row) and department 12.
    EXPECT_EQ(page.count(u"Field1"), 10 + 10);

    // Building again (another option and back) gives the same rows and totals.
    const QStringList rowsBefore =
        printRows(u"SELECT * FROM \"WP_売上集計表\" ORDER BY \"CODE1\", \"CODE2\""_s);
    w.Option2->click();
    w.Option1->click();
    EXPECT_EQ(gridRows(*w.Spread1, 1, 9), grid);
    EXPECT_EQ(printRows(u"SELECT * FROM \"WP_売上集計表\" ORDER BY \"CODE1\", \"CODE2\""_s).size(),
              rowsBefore.size());
    EXPECT_EQ(w.summaryTotals()[0], 18200);
}

TEST_F(SettlementTest, SingleGroupSummaryKeepsNoEarlierTotals)
{
    app::G.Prt_Syubetu = 5;
    F_Prt_Seisan w;
    w.Form_Load();
    ASSERT_EQ(w.summaryTotals()[1], 38000);
    // No departments and no payments: the sales group is the only group.
    exec(u"DELETE FROM \"M_入金部門\"; DELETE FROM \"T_請求明細データ（入金）\";"_s);
    w.Option2->click();
    w.Option1->click();
    EXPECT_EQ(w.summaryTotals(),
              (SeisanBuild::SummaryTotals{0, 38000, 34000, 0, 0, 2000, 2000, 2000}));
    // No categories and no sales: only payments would be left; here nothing at all.
    exec(u"DELETE FROM \"M_項目区分\"; DELETE FROM \"T_売上データ（通常）\";"_s);
    w.Option2->click();
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_EQ(w.summaryTotals(), SeisanBuild::SummaryTotals{});
}

} // namespace

TEST_F(SettlementTest, CheckTotalsSpreadEachLinesQuantityOverItsRows)
{
    // Lines of 000001 as sold, besides its lodging line: three rows sharing quantity x nights 4
    // (no whole share), a line without a quantity, one of a fractional quantity over two rows,
    // and amounts with fractions, so that every share and every rounding counts. The totals
    // must be those of spreading the share in SQL with a window over each line, the rows in
    // the same order.
    exec(uR"(
        INSERT INTO "T_売上データ（集計）" ("施設CODE", "受付番号", "行番号", "売上日",
          "集計グループ", "通番", "売上CODE", "数量", "泊数", "基本金額", "サービス料（内）",
          "消費税（外）") VALUES
          (1, '000001', 2, '2024/12/30', 0, 0, 11, 2, 2, 1001, 0.5, 77),
          (1, '000001', 2, '2024/12/30', 0, 1, 11, 2, 2, 999, 0, 33.3),
          (1, '000001', 2, '2024/12/31', 0, 0, 11, 2, 2, 1000, 0.25, 0),
          (1, '000001', 3, '2024/12/31', 0, 0, 12, NULL, 1, 5000, 0, 0),
          (1, '000001', 4, '2024/12/30', 0, 0, 12, 2.5, 1, 333.3, 0, 0),
          (1, '000001', 4, '2024/12/31', 0, 0, 12, 2.5, 1, 333.4, 0, 0),
          (1, '000003', 2, '2024/12/31', 1, 0, 12, 7, 1, 100, 0, 0);)"_s);
    const db::Params params{{u"Sisetu"_s, 1}, {u"Dymd"_s, u"2025/01/01"_s}};
    db::RowReader lines(*printDb, u"Q_精算・精算明細表（集計値）"_s, params);
    const QHash<QString, qint64> spread = SeisanBuild::checkTotals(lines);

    const QString windowed = uR"(
        SELECT h."受付番号", s."基本金額", s."サービス料（内）", s."サービス料（外）",
               s."消費税（内）", s."消費税（外）",
               CASE WHEN (s."数量" * s."泊数") % count(*) OVER line = 0
                    THEN (s."数量" * s."泊数") / count(*) OVER line
                    ELSE CAST(s."数量" * s."泊数" AS REAL) / count(*) OVER line END AS "SURYO"
        FROM "T_ヘッダ" AS h
        JOIN "T_売上データ（集計）" AS s
          ON s."施設CODE" = 1 AND s."受付番号" = h."受付番号" AND s."集計グループ" = 0
          AND s."削除" = 0
        WHERE h."施設CODE" = 1 AND h."削除" = 0
          AND replace(date(replace(h."チェックイン", '/', '-'),
                           '+' || coalesce(h."泊数", 0) || ' days'), '-', '/') = '2025/01/01'
        WINDOW line AS (PARTITION BY h."受付番号", s."行番号")
        ORDER BY h."受付番号", s."行番号", s."売上日", s."通番")"_s;
    // Each row's amounts times its share, rounded to a whole number after every addition.
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = windowed.toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(printDb->handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(printDb->handle());
    const auto number = [&](int c) {
        return sqlite3_column_type(st, c) == SQLITE_NULL ? 0.0 : sqlite3_column_double(st, c);
    };
    QHash<QString, qint64> expected;
    while (sqlite3_step(st) == SQLITE_ROW) {
        qint64 &total =
            expected[QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))];
        for (int c = 1; c <= 5; ++c)
            total = reports::whole(double(total) + number(c) * number(6));
    }
    sqlite3_finalize(st);

    ASSERT_EQ(expected.size(), 2); // 000001 and 000003; 000002 has no summary rows
    EXPECT_EQ(spread, expected);
    EXPECT_NE(expected.value(u"000001"_s), 23100); // the added lines count
}

TEST_F(SettlementTest, AFailedBuildKeepsTheLastHeaderWithItsRows)
{
    // The header and the rows are written together: a build that fails writing its rows leaves
    // the last build's header over the last build's rows, never a new header over old rows.
    app::G.Prt_Syubetu = 4;
    F_Prt_Seisan w;
    w.Form_Load();
    const QString header = u"SELECT \"TXT2\" FROM \"WP_ヘッダ\""_s;
    const QString rows = u"SELECT \"受付番号\" FROM \"WP_精算明細表\" ORDER BY \"id\""_s;
    ASSERT_EQ(printRows(header), QStringList{u"2025/01/01チェックアウト分"_s});
    const QStringList before = printRows(rows);
    ASSERT_EQ(before.size(), 3);
    printDb->exec(u"CREATE TRIGGER \"refuse_rows\" BEFORE DELETE ON \"WP_精算明細表\" "
                  u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    ::testing::internal::CaptureStderr();
    w.Option2->click(); // today's check-outs: the old rows cannot go
    (void)::testing::internal::GetCapturedStderr();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.icon, ui::Icon::Critical);
    EXPECT_EQ(printRows(header), QStringList{u"2025/01/01チェックアウト分"_s});
    EXPECT_EQ(printRows(rows), before);
}

TEST_F(SettlementTest, RepeatedTextReadsEveryRowAsTextAtDoes)
{
    // A column read with RepeatedText gives each row what textAt gives, whatever came before:
    // a repeat, a change, outer blanks, a null between equal texts, an empty text, a full-width
    // letter, and the numbers of a numeric column.
    const QVariant notes[] = {u"a"_s, u"a"_s, u" a "_s, u"b"_s, QVariant(), u"b"_s, u""_s,
                              u"b"_s, u"ｂ"_s, u"ｂ"_s};
    const QVariant people[] = {1, 1, QVariant(), 2, 2, 2.5, 0, QVariant(), 3, 3};
    {
        db::WorkTransaction wt(app::mainDb());
        db::RowAppender work(wt.db(), u"QWP_滞在者一覧"_s, {u"受付番号"_s, u"備考１"_s, u"人数１"_s});
        work.deleteAll();
        for (size_t i = 0; i < std::size(notes); ++i)
            work.add({u"000001"_s, notes[i], people[i]});
        wt.commit();
    }
    db::RowReader rd(app::mainDb(),
                     u"Q_データ・滞在者一覧_表示行"_s,
                     {{u"Skip"_s, 0}, {u"Rows"_s, 100}});
    const int columns[] = {
        rd.requiredField(u"受付番号"), rd.requiredField(u"備考１"), rd.requiredField(u"人数１")};
    std::vector<reports::RepeatedText> repeated;
    for (const int c : columns)
        repeated.emplace_back(c);
    int rows = 0;
    while (rd.next()) {
        for (size_t k = 0; k < std::size(columns); ++k) {
            const QString got = repeated[k](rd);
            EXPECT_EQ(got, reports::textAt(rd, columns[k])) << "row " << rows << " column " << k;
            EXPECT_FALSE(got.isNull());
        }
        ++rows;
    }
    EXPECT_EQ(rows, int(std::size(notes)));
}
