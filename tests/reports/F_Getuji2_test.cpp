/*
 * Drives the monthly summary window F_Getuji2 through four modes, chosen by app::G.Prt_Syubetu
 * before Form_Load: 0 payments by item, 1 sales by item, 2 payments by department and 3 sales by
 * department. Each test seeds master names and payment or sales lines, then loads the window. It
 * then checks the grid, the work table W_Prt売上集計 in the main database, and the print tables
 * WP_汎用集計 and WP_ヘッダ in the print database. The date buttons, the date-basis options Option1 and
 * the distribution box Check1 rebuild the figures. Print and preview read the last build, and do
 * nothing after a build that failed.
 */
#include "ReportsFixture.h"
#include "app/Db.h"
#include "platform/report/PageModel.h"
#include "platform/ui/Grid.h"
#include "reports/F_Getuji2.h"
#include "reports/Rpt_Getuji2.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fixture's report date is 20 February 2005, so each month-to-date period below runs from 1 to
// 20 February: a payment on 1 February counts, while ones on 31 January or 21 February do not.
struct FGetuji2Test : ReportsFixture
{
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // This date ends the period, and L_Dymd shows it as "05/02/20 日".
        app::G.Hyoji_Hiduke = u"2005/02/20"_s;
        // Payment kinds 1, 2 in department 1, kinds 3, 4 in department 2.
        const char16_t *kinds[] = {u"現金", u"小切手", u"カードA", u"カードB"};
        // Kind k goes to department 1 for k <= 2 and to department 2 otherwise, which gives two
        // departments of two kinds each for the subtotal rows to be checked against.
        for (int k = 1; k <= 4; ++k)
            exec(QStringLiteral("UPDATE \"M_入金マスタ\" SET \"入金名称\" = '%1', "
                                "\"入金部門CODE\" = %2 WHERE \"入金CODE\" = %3")
                     .arg(QString::fromUtf16(kinds[k - 1]))
                     .arg(k <= 2 ? 1 : 2)
                     .arg(k));
        // These names become the subtotal captions, such as "現金部 (小計)", and the department rows of
        // payment mode 2.
        exec(u"UPDATE \"M_入金部門\" SET \"入金部門名称\" = '現金部' WHERE \"入金部門CODE\" = 1"_s);
        exec(
            u"UPDATE \"M_入金部門\" SET \"入金部門名称\" = 'カード部' WHERE \"入金部門CODE\" = 2"_s);
        // Sales items 1, 2 in department 1, item 3 in department 5.
        const char16_t *items[] = {u"室料", u"夕食", u"売店"};
        // Items 1 and 2 go to department 1 and item 3 to department 5. The grid shows a department
        // code as "05" and the print rows as "005".
        for (int k = 1; k <= 3; ++k)
            exec(QStringLiteral("UPDATE \"M_売上科目\" SET \"名称\" = '%1', \"部門CODE\" = %2 "
                                "WHERE \"売上CODE\" = %3")
                     .arg(QString::fromUtf16(items[k - 1]))
                     .arg(k <= 2 ? 1 : 5)
                     .arg(k));
        exec(u"UPDATE \"M_売上部門\" SET \"部門名称\" = '宿泊部' WHERE \"部門CODE\" = 1"_s);
        exec(u"UPDATE \"M_売上部門\" SET \"部門名称\" = '売店部' WHERE \"部門CODE\" = 5"_s);
    }

    // The line is added through the fixture's payment helper, and its 入金日 is rewritten afterwards
    // so a test can place it inside or outside the period. The update finds the line by 受付番号 and
    // 行番号, so gyo must be unique within a reservation.
    void paymentOn(const QString &uke, int gyo, int kind, int qty, int price, const QString &day)
    {
        payment(uke, gyo, kind, qty, price);
        exec(QStringLiteral("UPDATE \"T_請求明細データ（入金）\" SET \"入金日\" = '%1' "
                            "WHERE \"受付番号\" = '%2' AND \"行番号\" = %3")
                 .arg(day, uke)
                 .arg(gyo));
    }

    // A summary row of a sales line: per-unit amounts, the nights the row carries.
    void summary(const QString &uke,
                 int gyo,
                 const QString &day,
                 int item,
                 int qty,
                 int base,
                 int taxIn = 0,
                 int group = 0,
                 int tuban = 0,
                 int nights = 1)
    {
        // 単価 is written as base + taxIn and 基本金額 as base, both per unit, and the report multiplies
        // them by 数量. For example, qty 2, base 276 and taxIn 24 give an amount of 600, a base of
        // 552 and a tax of 48. The group and tuban values place the row in a 集計グループ, and nights
        // fills 泊数.
        exec(QStringLiteral(
                 "INSERT INTO \"T_売上データ（集計）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
                 "\"売上日\", \"集計グループ\", \"通番\", \"売上CODE\", \"数量\", \"単価\", "
                 "\"基本金額\", \"消費税（内）\", \"泊数\") VALUES (1, '%1', %2, '%3', %4, %5, "
                 "%6, %7, %8, %9, %10, %11)")
                 .arg(uke)
                 .arg(gyo)
                 .arg(day)
                 .arg(group)
                 .arg(tuban)
                 .arg(item)
                 .arg(qty)
                 .arg(base + taxIn)
                 .arg(base)
                 .arg(taxIn)
                 .arg(nights));
    }

    // Sales of 100 and 300 in department 1 and 2 x (276 + 24) in department 5.
    void threeSalesItems()
    {
        header(u"000002"_s, u"佐藤"_s, u"2005/02/05"_s, 2);
        summary(u"000002"_s, 1, u"2005/02/05"_s, 1, 1, 100);
        summary(u"000002"_s, 2, u"2005/02/06"_s, 2, 1, 300);
        // Item 3 comes to 2 x 300 = 600 of the 1,000 total, which is its 60.00 share. Items 1 and
        // 2 give 10.00 and 30.00.
        summary(u"000002"_s, 3, u"2005/02/06"_s, 3, 2, 276, 24);
    }

    // Two payment departments of two items each, entered in February.
    void twoDepartments()
    {
        header(u"000001"_s, u"山田"_s, u"2005/02/02"_s, 1);
        // Kind 1 comes to 1 x 1000 + 2 x 1500 = 4,000 at a quantity of 3.
        paymentOn(u"000001"_s, 1, 1, 1, 1000, u"2005/02/02"_s);
        paymentOn(u"000001"_s, 2, 1, 2, 1500, u"2005/02/03"_s);
        // This line falls on the report date itself, so it drops out when the date steps back a
        // day.
        paymentOn(u"000001"_s, 3, 2, 1, 500, u"2005/02/20"_s);
        // This line is on the first day of the period.
        paymentOn(u"000001"_s, 4, 3, 1, 2000, u"2005/02/01"_s);
        paymentOn(u"000001"_s, 5, 4, 1, 700, u"2005/02/10"_s);
        // Outside the period: January and the day after the report date.
        paymentOn(u"000001"_s, 6, 4, 1, 9999, u"2005/01/31"_s);
        paymentOn(u"000001"_s, 7, 4, 1, 9999, u"2005/02/21"_s);
    }
};

} // namespace

TEST_F(FGetuji2Test, PaymentsByItemListDepartmentsWithSubtotalsAndStoreOneRowPerItem)
{
    twoDepartments();
    // Mode 0: payments by item.
    app::G.Prt_Syubetu = 0;
    F_Getuji2 w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 <月次・入金科目集計表>"_s);
    EXPECT_TRUE(w.Check1->isHidden());
    EXPECT_TRUE(w.Option1[2]->isChecked());
    EXPECT_EQ(w.L_Dymd->text(), u"05/02/20 日"_s);
    EXPECT_EQ(w.statusPanel()->text(), u"月初から当日までの月次・入金科目集計表です"_s);
    EXPECT_EQ(w.Spread1->maxCols(), 5);
    EXPECT_EQ(w.Spread1->text(2, 0), u"入金科目"_s);
    // Each department's kinds are followed by its subtotal row, and the grand total closes the
    // list: 4,500 + 2,700 = 7,200.
    EXPECT_EQ(gridRows(*w.Spread1, 5),
              (QStringList{u"001|現金|3|4,000|"_s,
                           u"002|小切手|1|500|"_s,
                           u"|現金部 (小計)||4,500|"_s,
                           u"003|カードA|1|2,000|"_s,
                           u"004|カードB|1|700|"_s,
                           u"|カード部 (小計)||2,700|"_s,
                           u"|||7,200|"_s}));
    // Subtotal row 3 and total row 7 take their own back colours.
    EXPECT_EQ(w.Spread1->backColor(5, 3), 0xE0E0E0);
    EXPECT_EQ(w.Spread1->backColor(1, 7), 0xC0C0C0);
    // The first line of a key gives its names and first figures; the month columns sum.
    EXPECT_EQ(rows(u"SELECT CODE1, CODE2, CODE3, 名称１, 名称２, 数量, 金額, 数量2, 金額2, "
                   "基本金額2, 構成比2 FROM W_Prt売上集計 ORDER BY CODE2, CODE3"_s),
              (QStringList{u"1|1|1|現金部|現金|1|1000|3|4000|0|NULL"_s,
                           u"1|1|2|現金部|小切手|1|500|1|500|0|NULL"_s,
                           u"1|2|3|カード部|カードA|1|2000|1|2000|0|NULL"_s,
                           u"1|2|4|カード部|カードB|1|700|1|700|0|NULL"_s}));
    EXPECT_EQ(printRows(u"SELECT CODE, TXT1, TXT2, DYMD1, DYMD2 FROM WP_ヘッダ"_s),
              QStringList{u"1|月次・入金科目集計表||2005/02/20|"_s});
    // A rebuild replaces the rows: no doubling.
    w.Cmd_Hiduke_Click(0);
    // Button 0 moves the date back to 19 February, which drops the 500 paid on the 20th: 7,200 -
    // 500 = 6,700. The sum also shows that the rebuild replaced the work rows instead of adding to
    // them.
    EXPECT_EQ(w.Syukei_Hiduke(), u"2005/02/19"_s);
    EXPECT_EQ(value(u"SELECT sum(金額2) FROM W_Prt売上集計"_s), u"6700"_s);
    EXPECT_TRUE(w.built());
}

TEST_F(FGetuji2Test, PaymentsByDepartmentShowOneRowPerDepartmentAndKeepARefundedLastOne)
{
    twoDepartments();
    // A refund of -3000 on カードA brings カード部 to 2,700 - 3,000 = -300 and the total to 4,200.
    paymentOn(u"000001"_s, 8, 3, 1, -3000, u"2005/02/15"_s);
    app::G.Prt_Syubetu = 2;
    F_Getuji2 w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 <月次・入金部門集計表>"_s);
    EXPECT_EQ(gridRows(*w.Spread1, 5),
              (QStringList{u"1|現金部||4,500|"_s, u"2|カード部||-300|"_s, u"|||4,200|"_s}));
    // In department mode a department row is an ordinary row, without the subtotal colour.
    EXPECT_NE(w.Spread1->backColor(1, 2), 0xE0E0E0);

    // Refunds making the month negative keep the last department and the total.
    paymentOn(u"000001"_s, 9, 3, 1, -5000, u"2005/02/16"_s);
    // Syukei_Refresh rebuilds from the database. The further -5000 takes カード部 to -5,300 and the
    // total to -800, and the department row stays listed.
    w.Syukei_Refresh();
    EXPECT_EQ(gridRows(*w.Spread1, 4),
              (QStringList{u"1|現金部||4,500"_s, u"2|カード部||-5,300"_s, u"|||-800"_s}));
}

TEST_F(FGetuji2Test, SalesByItemSumQuantityTimesUnitAmountsAndStoreShares)
{
    threeSalesItems();
    // A stale print row; the item build must clear WP_汎用集計, so its count ends at 0.
    printDb->exec(u"INSERT INTO \"WP_汎用集計\" (\"CODE0\") VALUES ('left over')"_s);
    app::G.Prt_Syubetu = 1;
    F_Getuji2 w;
    w.Form_Load();
    EXPECT_FALSE(w.Check1->isHidden());
    EXPECT_FALSE(w.Check1->isChecked());
    // Sales by item shows 11 columns against the 5 of payments, adding the base, inner tax and
    // share columns.
    EXPECT_EQ(w.Spread1->maxCols(), 11);
    EXPECT_EQ(w.Spread1->text(6, 0), u"税(内"_s);
    // 売店 is 2 x (276 + 24) = 600, with a base of 552 and a tax of 48. Shares appear on item rows
    // only, not on subtotals or the total.
    EXPECT_EQ(gridRows(*w.Spread1, 10),
              (QStringList{u"001|室料|1|100|100|0|0|0|0|10.00"_s,
                           u"002|夕食|1|300|300|0|0|0|0|30.00"_s,
                           u"|宿泊部 (小計)||400|400|0|0|0|0|"_s,
                           u"003|売店|2|600|552|48|0|0|0|60.00"_s,
                           u"|売店部 (小計)||600|552|48|0|0|0|"_s,
                           u"|||1,000|952|48|0|0|0|"_s}));
    EXPECT_EQ(rows(u"SELECT CODE3, 構成比2 FROM W_Prt売上集計 ORDER BY CODE3"_s),
              (QStringList{u"1|10.00"_s, u"2|30.00"_s, u"3|60.00"_s}));
    EXPECT_EQ(printRows(u"SELECT count(*) FROM WP_汎用集計"_s), QStringList{u"0"_s});
}

TEST_F(FGetuji2Test, SalesByDepartmentWriteThePrintRowsAndNoShares)
{
    header(u"000002"_s, u"佐藤"_s, u"2005/02/05"_s, 2);
    // Item 3 gives 売店部 2 x 324 = 648, with a base of 600 and a tax of 48. Item 1 gives 宿泊部 1,000,
    // for a total of 1,648.
    summary(u"000002"_s, 1, u"2005/02/05"_s, 3, 2, 300, 24);
    summary(u"000002"_s, 2, u"2005/02/05"_s, 1, 1, 1000);
    app::G.Prt_Syubetu = 3;
    F_Getuji2 w;
    w.Form_Load();
    EXPECT_EQ(gridRows(*w.Spread1, 10),
              (QStringList{u"01|宿泊部||1,000|1,000|0|0|0|0|"_s,
                           u"05|売店部||648|600|48|0|0|0|"_s,
                           u"|||1,648|1,600|48|0|0|0|"_s}));
    // Department mode also writes one WP_汎用集計 row per department, with the code padded to three
    // digits in each CODE column. Rpt_UriageBumon reads these rows later.
    EXPECT_EQ(printRows(u"SELECT CODE0, CODE1, CODE2, CODE3, NAME1, KING, KIHON, ZEI_U, ZEI_S, "
                        "SER_U, SER_S FROM WP_汎用集計 ORDER BY id"_s),
              (QStringList{u"001|001|001|001|宿泊部|1000|1000|0|0|0|0"_s,
                           u"005|005|005|005|売店部|648|600|48|0|0|0"_s}));
    // A department build leaves 構成比2 null on every work row.
    EXPECT_EQ(value(u"SELECT count(*) FROM W_Prt売上集計 WHERE 構成比2 IS NOT NULL"_s), u"0"_s);
}

TEST_F(FGetuji2Test, DateBasisAndDistributionRebuildOnClick)
{
    // A stay of three nights leaving after the report date, and one that left on 1 February.
    header(u"000010"_s, u"長期"_s, u"2005/02/18"_s, 3);
    // This stay arrives on 30 January for two nights, so both of its nights fall in January and it
    // leaves on 1 February.
    header(u"000011"_s, u"前月"_s, u"2005/01/30"_s, 2);
    for (int n = 0; n < 3; ++n) {
        const QString day = QStringLiteral("2005/02/%1").arg(18 + n);
        // Room rows in group 0, with tuban n and 泊数 3 for each of the three nights.
        summary(u"000010"_s, 1, day, 1, 1, 1000, 0, 0, n, 3);
        // The package as distributed: two parts a night, each row carrying one night.
        summary(u"000010"_s, 1, day, 2, 1, 800, 0, 1, 1, 1);
        summary(u"000010"_s, 1, day, 3, 1, 200, 0, 1, 2, 1);
    }
    // The January room rows of the earlier stay.
    summary(u"000011"_s, 1, u"2005/01/30"_s, 1, 1, 1000, 0, 0, 0, 2);
    summary(u"000011"_s, 1, u"2005/01/31"_s, 1, 1, 1000, 0, 0, 1, 2);

    app::G.Prt_Syubetu = 1;
    F_Getuji2 w;
    w.Form_Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The lambda returns the first grid row, or an empty string when the build gave no rows.
    auto firstRow = [&] {
        return w.Spread1->maxRows() ? gridRows(*w.Spread1, 4).first() : u""_s;
    };
    EXPECT_EQ(firstRow(), u"001|室料|3|3,000"_s); // entered dates: 18, 19, 20 February

    // Option1[1] is the check-out-day basis and selects the (当日) source query. Only 000011, which
    // left on 1 February, falls in, with its two January room rows: 2 x 1,000.
    QTest::mouseClick(w.Option1[1], Qt::LeftButton);
    EXPECT_EQ(w.sourceQuery(true), u"Q_月次・売上科目集計(当日)"_s);
    EXPECT_EQ(firstRow(), u"001|室料|2|2,000"_s); // only the stay that left on 1 February

    // On the day-before basis, 000010's last night of 20 February is inside the period. 000011's
    // last night of 31 January is not.
    QTest::mouseClick(w.Option1[0], Qt::LeftButton);
    EXPECT_EQ(firstRow(), u"001|室料|3|3,000"_s); // its last night, 20 February, is in

    QTest::mouseClick(w.Option1[2], Qt::LeftButton);
    // With the plain basis and Check1 ticked, the list shows the group 1 rows and not the group 0
    // room rows: 3 x 800 = 2,400 and 3 x 200 = 600, still 3,000 in all.
    QTest::mouseClick(w.Check1, Qt::LeftButton);
    ASSERT_TRUE(w.Check1->isChecked());
    EXPECT_EQ(gridRows(*w.Spread1, 4),
              (QStringList{u"002|夕食|3|2,400"_s,
                           u"|宿泊部 (小計)||2,400"_s,
                           u"003|売店|3|600"_s,
                           u"|売店部 (小計)||600"_s,
                           u"|||3,000"_s}));
    EXPECT_EQ(value(u"SELECT sum(金額2) FROM W_Prt売上集計"_s), u"3000"_s);

    // Payments follow the same bases.
    paymentOn(u"000010"_s, 1, 1, 1, 100, u"2005/02/18"_s);
    // Payments of 100 on 18 February for 000010 and 20 on 31 January for 000011.
    paymentOn(u"000011"_s, 1, 1, 1, 20, u"2005/01/31"_s);
    app::G.Prt_Syubetu = 0;
    F_Getuji2 p;
    p.Form_Load();
    // The plain basis counts only the February payment. The check-out-day basis counts 000011,
    // which left on 1 February. The day-before basis counts 000010, whose last night is 20
    // February.
    const QString total[3] = {u"100"_s, u"20"_s, u"100"_s}; // plain, check-out day, day before
    const int options[3] = {2, 1, 0};
    for (int i = 0; i < 3; ++i) {
        // The option is checked and its click handler is then called directly, as a mouse click
        // would do.
        p.Option1[size_t(options[i])]->setChecked(true);
        p.Option1_Click(options[i]);
        EXPECT_EQ(value(u"SELECT sum(金額2) FROM W_Prt売上集計"_s), total[i]) << options[i];
    }
}

TEST_F(FGetuji2Test, AMissingSourceQueryStopsTheBuildWithOneMessageAndStoresNothing)
{
    twoDepartments();
    // A work row from an earlier build, which must survive the failed build unchanged.
    exec(u"INSERT INTO \"W_Prt売上集計\" (CODE1, CODE2, CODE3, 金額2) VALUES (1, 9, 9, 1)"_s);
    exec(u"DELETE FROM \"_StoredQuery\" WHERE \"name\" = 'Q_月次・入金科目集計'"_s);
    // Reloading the catalog makes the deleted payments-by-item query count as missing.
    mainDb->reloadCatalog();
    app::G.Prt_Syubetu = 0;
    F_Getuji2 w;
    w.Form_Load();
    EXPECT_FALSE(w.built());
    // Exactly one message is shown for the failure.
    EXPECT_EQ(ui.texts().size(), 1);
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_EQ(rows(u"SELECT CODE2, CODE3, 金額2 FROM W_Prt売上集計"_s), QStringList{u"9|9|1"_s});
    EXPECT_EQ(printRows(u"SELECT count(*) FROM WP_ヘッダ"_s), QStringList{u"0"_s});
    // Preview after a failed build opens nothing.
    w.Command2_Click(1);
    EXPECT_TRUE(ui.previews.empty());
}

TEST_F(FGetuji2Test, PaymentLayoutsPrintGroupSubtotalsAndDepartmentLines)
{
    twoDepartments();
    app::G.Prt_Syubetu = 0;
    F_Getuji2 w;
    w.Form_Load();
    ASSERT_TRUE(w.built());
    {
        Rpt_NyukinKamoku r;
        // The layouts read the work rows through the stored query QW_Prt売上集計.
        r.Prepare(report::RowSource::storedQuery(app::mainDb(), u"QW_Prt売上集計"_s));
        const auto &doc = r.layOut();
        EXPECT_EQ(textsOf(doc, u"Field2"),
                  (QStringList{u"現金"_s, u"小切手"_s, u"カードA"_s, u"カードB"_s}));
        // Department codes print as two digits on the group lines.
        EXPECT_EQ(textsOf(doc, u"FCode1"), (QStringList{u"01"_s, u"02"_s}));
        EXPECT_EQ(textsOf(doc, u"FName1"), (QStringList{u"現金部 (小計)"_s, u"カード部 (小計)"_s}));
        // The second subtotal holds its own department only.
        EXPECT_EQ(textsOf(doc, u"Field6"), (QStringList{u"4,500"_s, u"2,700"_s}));
        EXPECT_EQ(textsOf(doc, u"Field7"), QStringList{u"7,200"_s});
    }
    {
        Rpt_NyukinBumon r;
        r.Prepare(report::RowSource::storedQuery(app::mainDb(), u"QW_Prt売上集計"_s));
        const auto &doc = r.layOut();
        EXPECT_TRUE(textsOf(doc, u"Field2").isEmpty()); // item lines are never printed
        EXPECT_EQ(textsOf(doc, u"FName1"), (QStringList{u"現金部"_s, u"カード部"_s}));
        EXPECT_EQ(textsOf(doc, u"Field6"), (QStringList{u"4,500"_s, u"2,700"_s}));
        EXPECT_EQ(textsOf(doc, u"Field7"), QStringList{u"7,200"_s});
    }
    // Print (button 0) and preview (button 1) read the last build; captions from the window.
    w.Command2_Click(1);
    w.Command2_Click(0);
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_EQ(ui.previews[0].title, u"月次・入金科目集計表"_s);
    ASSERT_EQ(ui.prints.size(), 1u);
    EXPECT_TRUE(ui.prints[0].dialogShown);
}

TEST_F(FGetuji2Test, SalesLayoutsTotalEveryAmountColumnAndShowTheDistributionNote)
{
    threeSalesItems();
    app::G.Prt_Syubetu = 1;
    F_Getuji2 w;
    w.Form_Load();
    {
        Rpt_UriageKamoku r;
        r.Prepare(report::RowSource::storedQuery(app::mainDb(), u"QW_Prt売上集計"_s));
        const auto &doc = r.layOut();
        // Field16, Field11 and Field12 are the per-department amount, base and tax. Field22 and
        // Field18 are the grand totals of amount and tax.
        EXPECT_EQ(textsOf(doc, u"Field16"), (QStringList{u"400"_s, u"600"_s}));
        EXPECT_EQ(textsOf(doc, u"Field11"), (QStringList{u"400"_s, u"552"_s}));
        EXPECT_EQ(textsOf(doc, u"Field12"), (QStringList{u"0"_s, u"48"_s}));
        EXPECT_EQ(textsOf(doc, u"Field22"), QStringList{u"1,000"_s});
        EXPECT_EQ(textsOf(doc, u"Field18"), QStringList{u"48"_s});
        EXPECT_EQ(textsOf(doc, u"Field10"), (QStringList{u"10.00"_s, u"30.00"_s, u"60.00"_s}));
    }
    // Ticking Check1 after the build makes Print_Setup add the ＜分散集計＞ note next to the date and
    // title it copies from the window.
    w.Check1->setChecked(true);
    {
        Rpt_UriageKamoku r;
        r.Prepare(report::RowSource::storedQuery(app::mainDb(), u"QW_Prt売上集計"_s));
        w.Print_Setup(r);
        const auto &doc = r.layOut();
        EXPECT_EQ(textsOf(doc, u"Comm3"), QStringList{u"＜分散集計＞"_s});
        EXPECT_EQ(textsOf(doc, u"Comm2"), QStringList{u"05/02/20 日"_s});
        EXPECT_EQ(textsOf(doc, u"XTitl"), QStringList{u"月次・売上科目集計表"_s});
        EXPECT_EQ(r.caption, u"月次・売上科目集計表"_s);
    }
    w.Command2_Click(1);
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_EQ(ui.previews[0].title, u"月次・売上科目集計表"_s);

    app::G.Prt_Syubetu = 3;
    F_Getuji2 d;
    d.Form_Load();
    Rpt_UriageBumon r;
    // Sales by department prints from the print database's QWP_汎用集計, not from the work table.
    r.Prepare(report::RowSource::storedQuery(app::printDb(), u"QWP_汎用集計"_s));
    const auto &doc = r.layOut();
    EXPECT_EQ(textsOf(doc, u"Field1"), (QStringList{u"001"_s, u"005"_s}));
    EXPECT_EQ(textsOf(doc, u"Field4"), (QStringList{u"400"_s, u"600"_s}));
    EXPECT_EQ(textsOf(doc, u"Field17"), QStringList{u"1,000"_s});
    EXPECT_EQ(textsOf(doc, u"Field19"), QStringList{u"48"_s});
}

TEST_F(FGetuji2Test, AWorkRowRefusedHalfWayStoresNothingAndBlocksPrinting)
{
    twoDepartments();
    // A row from an earlier build, expected to be the only row left after the refusal.
    exec(u"INSERT INTO \"W_Prt売上集計\" (CODE1, CODE2, CODE3, 金額2) VALUES (1, 9, 9, 1)"_s);
    // The third row of the build is refused, as a full disk would refuse it.
    exec(u"CREATE TRIGGER \"refuse_third\" BEFORE INSERT ON \"W_Prt売上集計\" "
         "WHEN (SELECT count(*) FROM \"W_Prt売上集計\") >= 2 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    app::G.Prt_Syubetu = 0;
    F_Getuji2 w;
    w.Form_Load();
    EXPECT_FALSE(w.built());
    EXPECT_EQ(ui.texts().size(), 1);
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    // Only the earlier row remains, so none of the rows inserted before the refusal are kept.
    EXPECT_EQ(rows(u"SELECT CODE2, CODE3, 金額2 FROM W_Prt売上集計"_s), QStringList{u"9|9|1"_s});
    // Printing after the refused build does nothing.
    w.Command2_Click(0);
    EXPECT_TRUE(ui.prints.empty());
}

TEST_F(FGetuji2Test, ALineWithoutDepartmentOrNameIsItsOwnKey)
{
    header(u"000001"_s, u"山田"_s, u"2005/02/02"_s, 1);
    // Kind 5 is left with no name and no department.
    exec(u"UPDATE \"M_入金マスタ\" SET \"入金名称\" = NULL, \"入金部門CODE\" = NULL "
         "WHERE \"入金CODE\" = 5"_s);
    paymentOn(u"000001"_s, 1, 5, 1, 800, u"2005/02/02"_s);
    paymentOn(u"000001"_s, 2, 1, 1, 1000, u"2005/02/02"_s);
    // A line whose kind is gone from the master: no department, no name, still counted.
    paymentOn(u"000001"_s, 3, 200, 2, 50, u"2005/02/02"_s);
    app::G.Prt_Syubetu = 0;
    F_Getuji2 w;
    w.Form_Load();
    // The two lines without a department stay separate rows: 005 at 800, and 200 at 2 x 50 = 100.
    // They share a subtotal of 900 with an empty department name, sort ahead of department 1, and
    // bring the total to 1,900.
    EXPECT_EQ(gridRows(*w.Spread1, 4),
              (QStringList{u"005||1|800"_s,
                           u"200||2|100"_s,
                           u"| (小計)||900"_s,
                           u"001|現金|1|1,000"_s,
                           u"|現金部 (小計)||1,000"_s,
                           u"|||1,900"_s}));
}
