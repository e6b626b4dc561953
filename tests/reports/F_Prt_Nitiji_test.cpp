/*
 * Tests the daily report window F_Prt_Nitiji. SetUp names the sales items, departments, classes
 * and payment kinds, then writes one reception with three sales lines and one payment, all on the
 * display date. Each test picks a report kind through app::G.Prt_Syubetu and calls Form_Load,
 * which builds the work tables in the print file and fills Spread1. Tests then check the grid and
 * the stored work rows. Some also check the layout that an Rpt_* report prepares from
 * NitijiLayout::recordSource(). Tests that make a write fail partway check that nothing is stored
 * and that printing is blocked.
 */
#include "ReportsFixture.h"
#include "app/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/PageModel.h"
#include "platform/ui/Grid.h"
#include "reports/F_Prt_Nitiji.h"
#include "reports/Rpt_Nitiji.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct FPrtNitijiTest : ReportsFixture
{
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // Every report here totals this display date, and the payment date is set to the same day
        // below so the payment is counted for it.
        app::G.Hyoji_Hiduke = u"2005/01/30"_s;
        // Items 1 and 2 share department 1 but sit in classes 2 and 3, so the business report
        // groups them under one department with two class subtotals, 室料計 and 料理計.
        exec(u"UPDATE \"M_売上科目\" SET \"名称\" = '宿泊', \"部門CODE\" = 1, "
             "\"項目区分CODE\" = 2 WHERE \"売上CODE\" = 1"_s);
        exec(u"UPDATE \"M_売上科目\" SET \"名称\" = '夕食', \"部門CODE\" = 1, "
             "\"項目区分CODE\" = 3 WHERE \"売上CODE\" = 2"_s);
        exec(u"UPDATE \"M_売上部門\" SET \"部門名称\" = '宿泊部' WHERE \"部門CODE\" = 1"_s);
        exec(u"UPDATE \"M_項目区分\" SET \"項目区分名称\" = '室料' WHERE \"項目区分CODE\" = 2"_s);
        exec(u"UPDATE \"M_項目区分\" SET \"項目区分名称\" = '料理' WHERE \"項目区分CODE\" = 3"_s);
        exec(u"UPDATE \"M_入金マスタ\" SET \"入金名称\" = '現金', \"入金部門CODE\" = 1 "
             "WHERE \"入金CODE\" = 1"_s);
        exec(u"UPDATE \"M_入金部門\" SET \"入金部門名称\" = '現金部' WHERE \"入金部門CODE\" = 1"_s);
        header(u"000001"_s, u"山田"_s, u"2005/01/30"_s, 1);
        // Two lines of one item (summed into one work row) and one of another class.
        sale(u"000001"_s, 1, 1, 2, 1, 10000, 1000, 550);
        sale(u"000001"_s, 2, 1, 1, 1, 10000, 1000, 550);
        // A negative line of item 2 in the other class lowers the department total to 34,650 − 500
        // = 34,150.
        sale(u"000001"_s, 3, 2, 1, 1, -500);
        payment(u"000001"_s, 1, 1, 1, 30000);
        // Every payment row gets the display date so the payment falls on the day being totalled.
        exec(u"UPDATE \"T_請求明細データ（入金）\" SET \"入金日\" = '2005/01/30'"_s);
    }
};

} // namespace

TEST_F(FPrtNitijiTest, BusinessReportListsSalesAndPaymentsAndStoresDetailRows)
{
    // Kind 2 is the business report (営業報告書).
    app::G.Prt_Syubetu = 2;
    F_Prt_Nitiji w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 日次 <営業報告書>"_s);
    EXPECT_FALSE(w.Check1->isHidden());
    EXPECT_TRUE(w.Frame1->isHidden());
    // The department row's unit column is its amount over its quantity: 34,150 / 4 = 8,537.5,
    // shown as 8,538. The sales and payment total rows leave quantity and unit blank.
    EXPECT_EQ(gridRows(*w.Spread1, 8),
              (QStringList{u"01|宿泊部|001|宿泊|3|11,550|34,650|30,000"_s,
                           u"|||室料計|3|11,550|34,650|30,000"_s,
                           u"||002|夕食|1|-500|-500|-500"_s,
                           u"|||料理計|1|-500|-500|-500"_s,
                           u"|部門計|||4|8,538|34,150|29,500"_s,
                           u"|売上計|||||34,150|29,500"_s,
                           u"1|現金部|001|現金|1||30,000|"_s,
                           u"|部門計|||||30,000|"_s,
                           u"|入金計|||||30,000|"_s}));
    // One stored row per item or payment kind. CODE0 is 0 for the sales part and 1 for the payment
    // part, and the two item-1 lines are summed into quantity 3 and 34,650.
    EXPECT_EQ(printRows(u"SELECT CODE0, CODE1, CODE2, CODE3, SURYO, KING FROM WP_汎用集計 "
                        "ORDER BY id"_s),
              (QStringList{u"0|01|2|1|3|34650"_s, u"0|01|3|2|1|-500"_s, u"1|1|0|1|1|30000"_s}));
    // A rebuild gives the same work table, no doubling.
    w.Nitiji_Disp();
    // Three rows with quantity 3 + 1 + 1 = 5 show that the rebuild replaced the rows rather than
    // adding to them.
    EXPECT_EQ(printRows(u"SELECT count(*), sum(数量) FROM W_PrtWork2"_s), QStringList{u"3|5"_s});
    EXPECT_TRUE(w.built());
}

TEST_F(FPrtNitijiTest, KindsShowTheirControlsAndHeadings)
{
    // Kind 4, the payment summary, shows neither the check box nor the basis options. Its grid
    // holds one detail row, the department total and the payment total.
    app::G.Prt_Syubetu = 4;
    F_Prt_Nitiji w;
    w.Form_Load();
    EXPECT_TRUE(w.Check1->isHidden());
    EXPECT_TRUE(w.Frame1->isHidden());
    EXPECT_EQ(w.Spread1->text(6, 0), u" "_s);
    EXPECT_EQ(w.Spread1->text(7, 0), u"金額"_s);
    EXPECT_EQ(gridRows(*w.Spread1, 7).size(), 3);
    EXPECT_EQ(w.statusPanel()->text(), u"当日分の入金集計表です"_s);

    // Kind 1, the invoice detail, shows the basis frame with its third option, the day before
    // check-out, chosen on load.
    app::G.Prt_Syubetu = 1;
    F_Prt_Nitiji w1;
    w1.Form_Load();
    EXPECT_TRUE(w1.Check1->isHidden());
    EXPECT_FALSE(w1.Frame1->isHidden());
    EXPECT_TRUE(w1.Option1[2]->isChecked());
}

TEST_F(FPrtNitijiTest, NoticeComparesTheFullDateAndStaysHiddenWithoutArchiving)
{
    // beforeCutOff compares whole dates, so a leap day before March 1 counts as before, and so
    // does a date years earlier. An empty cut-off never does.
    EXPECT_TRUE(ReportWindow::beforeCutOff(u"2024/02/29"_s, u"2024/03/01"_s));
    EXPECT_FALSE(ReportWindow::beforeCutOff(u"2024/03/01"_s, u"2024/03/01"_s));
    EXPECT_TRUE(ReportWindow::beforeCutOff(u"1999/12/31"_s, u"2005/01/01"_s));
    EXPECT_FALSE(ReportWindow::beforeCutOff(u"1999/12/31"_s, QString()));

    app::G.Prt_Syubetu = 3;
    // An archiving day after the shown day raises the notice panel.
    app::G.Zenkai_SeiriBi = u"2005/01/31"_s;
    F_Prt_Nitiji w;
    w.Form_Load();
    EXPECT_FALSE(w.SSPanel2->isHidden());
    // Moving the date forward to 2005/01/31 reaches the archiving day itself, which is not before
    // it, so the notice hides.
    w.Cmd_Hiduke_Click(2);
    EXPECT_TRUE(w.SSPanel2->isHidden());
}

TEST_F(FPrtNitijiTest, AWriteRefusedHalfWayStoresNothingAndBlocksPrinting)
{
    // Inserts into WP_汎用集計 fail partway through the build.
    refuseInPrintFile(u"INSERT"_s, u"WP_汎用集計"_s);
    app::G.Prt_Syubetu = 2;
    F_Prt_Nitiji w;
    w.Form_Load();
    // The build is undone as a whole: the grid has no rows, one message is shown, W_PrtWork2 stays
    // empty and the print button opens no preview.
    EXPECT_FALSE(w.built());
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_EQ(ui.texts().size(), 1);
    EXPECT_EQ(printRows(u"SELECT count(*) FROM W_PrtWork2"_s), QStringList{u"0"_s});
    w.Command2_Click(1);
    EXPECT_TRUE(ui.previews.empty());
}

TEST_F(FPrtNitijiTest, LayoutFootersSumTheirDetailsAndThePaymentPartShowsAmountsOnly)
{
    app::G.Prt_Syubetu = 2;
    F_Prt_Nitiji w;
    w.Form_Load();
    ASSERT_TRUE(w.built());
    {
        Rpt_Eigyo_Hokoku r;
        r.Prepare(report::RowSource::storedQuery(app::printDb(), NitijiLayout::recordSource()));
        const auto &doc = r.layOut();
        // The payment part's class footer is a thin band: its subtotal (the department's again)
        // and its "小計" do not show.
        EXPECT_EQ(textsOf(doc, u"Field20"), (QStringList{u"34,650"_s, u"-500"_s}));
        EXPECT_EQ(textsOf(doc, u"Label19").size(), 2);
        // Field13 and Field27 each print once per part: 34,150 for sales and 30,000 for payments.
        EXPECT_EQ(textsOf(doc, u"Field13"), (QStringList{u"34,150"_s, u"30,000"_s}));
        EXPECT_EQ(textsOf(doc, u"Field27"), (QStringList{u"34,150"_s, u"30,000"_s}));
        EXPECT_EQ(textsOf(doc, u"Label36"), (QStringList{u"売上計"_s, u"入金計"_s}));
        // Base, taxes and averages print for the sales part only.
        EXPECT_EQ(textsOf(doc, u"Field8"), (QStringList{u"30,000"_s, u"-500"_s}));
        // Field21 prints twice and Field28 once, both within the sales part.
        EXPECT_EQ(textsOf(doc, u"Field21").size(), 2);
        EXPECT_EQ(textsOf(doc, u"Field28").size(), 1);
    }
    // Previewing twice shows the same rows without a rebuild.
    w.Command2_Click(1);
    w.Command2_Click(1);
    ASSERT_EQ(ui.previews.size(), 2u);
    EXPECT_EQ(ui.previews[0].title, u"営業報告書"_s);

    // Kind 3 lays out the sales part alone, so its totals hold only the sales figure 34,150.
    app::G.Prt_Syubetu = 3;
    F_Prt_Nitiji w3;
    w3.Form_Load();
    Rpt_Uriage_Meisai r3;
    r3.Prepare(report::RowSource::storedQuery(app::printDb(), NitijiLayout::recordSource()));
    const auto &doc3 = r3.layOut();
    EXPECT_EQ(textsOf(doc3, u"Field1"), QStringList{u"01"_s});
    EXPECT_EQ(textsOf(doc3, u"Field13"), QStringList{u"34,150"_s});
    EXPECT_EQ(textsOf(doc3, u"Field27"), QStringList{u"34,150"_s});

    // Kind 4 lays out the payment part alone, so its totals hold only the 30,000 paid.
    app::G.Prt_Syubetu = 4;
    F_Prt_Nitiji w4;
    w4.Form_Load();
    Rpt_Nyukin_Meisai r4;
    r4.Prepare(report::RowSource::storedQuery(app::printDb(), NitijiLayout::recordSource()));
    const auto &doc4 = r4.layOut();
    EXPECT_EQ(textsOf(doc4, u"Field1"), QStringList{u"01"_s});
    EXPECT_EQ(textsOf(doc4, u"Field13"), QStringList{u"30,000"_s});
    EXPECT_EQ(textsOf(doc4, u"Field27"), QStringList{u"30,000"_s});
}

TEST_F(FPrtNitijiTest, InvoiceDetailStoresReportRowsAndListsThemByBasis)
{
    // A second stay checking out on 2005/01/31 with a payment taken on 2005/01/31.
    header(u"000002"_s, u"佐藤"_s, u"2005/01/29"_s, 2);
    // Reception 000002 checks in on 2005/01/29 for two nights and so checks out on 2005/01/31,
    // like 000001.
    sale(u"000002"_s, 1, 2, 1, 1, 3000);
    payment(u"000002"_s, 1, 1, 1, 3000);
    exec(u"UPDATE \"T_請求明細データ（入金）\" SET \"入金日\" = '2005/01/31' "
         "WHERE \"受付番号\" = '000002'"_s);

    app::G.Prt_Syubetu = 1;
    F_Prt_Nitiji w;
    w.show();
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 日次 <請求明細書>"_s);
    EXPECT_EQ(w.statusPanel()->text(), u"請求明細書です"_s);
    // The day before check-out: both stays check out on 2005/01/31.
    EXPECT_EQ(printRows(u"SELECT number, タイトル, 日付１, 備考 FROM W_帳票ヘッダ"_s),
              QStringList{u"1|請求明細書|2005/01/30|<<チェックアウト前日で集計>>"_s});
    EXPECT_EQ(printRows(u"SELECT Number, 行, テキスト０, テキスト５, テキスト１, テキスト１０, "
                        "テキスト７, テキスト８ FROM W_帳票データ ORDER BY 行"_s),
              (QStringList{u"1|1|000001|0|23,100|NULL|3|2005/01/31"_s,
                           u"1|2|000001|0|11,550|NULL|3|2005/01/31"_s,
                           u"1|3|000001|0|-500|NULL|3|2005/01/31"_s,
                           u"1|4|000002|0|3,000|NULL|3|2005/01/31"_s,
                           u"1|5|000001|1|NULL|30,000|3|2005/01/31"_s,
                           u"1|6|000002|1|NULL|3,000|3|2005/01/31"_s}));
    // Each reception ends in its own subtotal row, and the last row totals both: 34,150 + 3,000 =
    // 37,150 sold and 30,000 + 3,000 = 33,000 paid.
    EXPECT_EQ(gridRows(*w.Spread1, 10),
              (QStringList{u"000001|山田|1|01/30|01/31|3|宿泊|23,100||"_s,
                           u"||||||宿泊|11,550||"_s,
                           u"||||||夕食|-500||"_s,
                           u"||||||||現金|30,000"_s,
                           u" | | | | | | |34,150| |30,000"_s,
                           u"000002|佐藤|2|01/29|01/31|3|夕食|3,000||"_s,
                           u"||||||||現金|3,000"_s,
                           u" | | | | | | |3,000| |3,000"_s,
                           u" | | | | | | |37,150| |33,000"_s}));
    // Each invoice sales line keeps its own stored row, with CODE2 holding its line number beside
    // check-in, check-out, HAKU and NINZU.
    EXPECT_EQ(printRows(u"SELECT CODE0, CODE1, CODE2, NAME1, KING, CIN, COUT, HAKU, NINZU "
                        "FROM WP_汎用集計 ORDER BY id LIMIT 2"_s),
              (QStringList{u"000001|0|1|宿泊|23100|01/30|01/31|1|3"_s,
                           u"000001|0|2|宿泊|11550|01/30|01/31|1|3"_s}));

    // The sales date: the lines and payments dated 2005/01/30 (the second stay's line too), a
    // click on the option rebuilds.
    QTest::mouseClick(w.Option1[0], Qt::LeftButton);
    EXPECT_EQ(printRows(u"SELECT 備考 FROM W_帳票ヘッダ"_s), QStringList{u"<<売上日で集計>>"_s});
    // Four sales lines dated the day plus 000001's payment make 5 rows. The payment of 000002,
    // dated 2005/01/31, is left out, so the paid sum stays 30,000.
    EXPECT_EQ(printRows(u"SELECT count(*), sum(データ１), sum(データ２) FROM W_帳票データ"_s),
              QStringList{u"5|37150|30000"_s});
    // The check-out day: nothing checks out on 2005/01/30.
    QTest::mouseClick(w.Option1[1], Qt::LeftButton);
    EXPECT_EQ(printRows(u"SELECT count(*) FROM W_帳票データ"_s), QStringList{u"0"_s});
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    // The next day, 2005/01/31, is both stays' check-out day, which brings back all six rows.
    w.Cmd_Hiduke_Click(2);
    EXPECT_EQ(printRows(u"SELECT count(*) FROM W_帳票データ"_s), QStringList{u"6"_s});

    // The print carries the note of the basis.
    w.Command2_Click(1);
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_EQ(ui.previews[0].title, u"請求明細書"_s);
}

TEST_F(FPrtNitijiTest, InvoiceDetailByTheDayBeforeCheckOutGivesEachStayItsCheckOutDay)
{
    // Stays whose day before check-out is 2005/12/31, each with a sales and a payment line: the
    // check-out day of a stay of nights is the next year's first day, a sales-only entry's is
    // its own day.
    const struct
    {
        const char16_t *uke, *checkin;
        int nights, kubun;
        const char16_t *checkOut;
    } stays[] = {
        {u"000011", u"2005/12/31", 1, 0, u"2006/01/01"},
        {u"000012", u"2005/12/29", 3, 0, u"2006/01/01"},
        {u"000013", u"2005/12/31", 0, 1, u"2005/12/31"},
    };
    QStringList expected, printed;
    for (const auto &st : stays) {
        const QString uke = QString::fromUtf16(st.uke);
        // The sales-only entry is written with kubun 1 and no nights.
        header(uke, u"客"_s + uke, QString::fromUtf16(st.checkin), st.nights, st.kubun);
        sale(uke, 1, 2, 1, 1, 1000);
        payment(uke, 1, 1, 1, 1000);
        // Each stay gives a sales row (kind 0) and a payment row (kind 1), both carrying the
        // stay's check-out day.
        for (const char16_t *kind : {u"0", u"1"})
            expected << uke + u'|' + QString::fromUtf16(kind) + u'|' +
                            QString::fromUtf16(st.checkOut);
        // WP_汎用集計 keeps the check-out day as month and day: mid(5) of 2006/01/01 gives 01/01.
        printed << uke + u'|' + QString::fromUtf16(st.checkOut).mid(5);
    }
    // Sorted to match the query's ORDER BY on reception and kind.
    expected.sort();

    app::G.Hyoji_Hiduke = u"2005/12/31"_s;
    app::G.Prt_Syubetu = 1;
    F_Prt_Nitiji w;
    w.show();
    w.Form_Load();
    // The day before check-out is the basis on load, so 2005/12/31 selects all three stays.
    ASSERT_TRUE(w.Option1[2]->isChecked());
    EXPECT_EQ(printRows(u"SELECT テキスト０, テキスト５, テキスト８ FROM W_帳票データ "
                        "ORDER BY テキスト０, テキスト５"_s),
              expected);
    EXPECT_EQ(printRows(u"SELECT DISTINCT CODE0, COUT FROM WP_汎用集計 ORDER BY CODE0"_s),
              printed);
}

TEST_F(FPrtNitijiTest, SalesByReceptionListsLinesAndWritesItsHeader)
{
    header(u"000002"_s, u"山田"_s, u"2005/01/30"_s, 1);
    sale(u"000002"_s, 1, 2, 1, 1, -300);
    // A line without a quantity reads 0, not the previous line's.
    sale(u"000002"_s, 2, 2, 1, 1, 200, 20);
    // Clearing 数量 after the write leaves that summary line without a quantity.
    exec(u"UPDATE \"T_売上データ（集計）\" SET \"数量\" = NULL "
         "WHERE \"受付番号\" = '000002' AND \"行番号\" = 2"_s);

    app::G.Prt_Syubetu = 0;
    F_Prt_Nitiji w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 日次 <受付別売上一覧表>"_s);
    EXPECT_FALSE(w.Check1->isHidden());
    EXPECT_TRUE(w.Frame1->isHidden());
    // This kind writes the report header with an empty note but no W_帳票データ rows.
    EXPECT_EQ(printRows(u"SELECT タイトル, 日付１, 備考 FROM W_帳票ヘッダ"_s),
              QStringList{u"受付別売上一覧表|2005/01/30|"_s});
    EXPECT_EQ(printRows(u"SELECT count(*) FROM W_帳票データ"_s), QStringList{u"0"_s});
    QStringList grid;
    for (int r = 1; r <= w.Spread1->maxRows(); ++r) {
        QStringList cells;
        // Columns 5, 10 and 11 are left out of the compared text.
        for (int c = 1; c <= 14; ++c)
            if (c != 5 && c != 10 && c != 11)
                cells << w.Spread1->text(c, r);
        grid << cells.join(u'|');
    }
    // Reception 000001 sums to 29,500, with tax 1,100 + 550 = 1,650 and service 2,000 + 1,000 =
    // 3,000. The 200 line counts quantity 0 and so amount 0, leaving 000002 at -300 and the grand
    // total at 29,500 − 300 = 29,200.
    EXPECT_EQ(grid,
              (QStringList{u"000001|山田|001|宿泊|2|10,000|20,000|20,000|1,100|2,000|01/30"_s,
                           u"||001|宿泊|1|10,000|10,000|10,000|550|1,000|01/30"_s,
                           u"||002|夕食|1|-500|-500|-500|0|0|01/30"_s,
                           u"||||||29,500|29,500|1,650|3,000|"_s,
                           u"000002||002|夕食|1|-300|-300|-300|0|0|01/30"_s,
                           u"||002|夕食|0|200|0|0|0|0|01/30"_s,
                           u"||||||-300|-300|0|0|"_s,
                           u"||||||29,200|29,200|1,650|3,000|"_s}));
    EXPECT_EQ(w.Spread1->align(8, 1), int(Grid::AlignRight));
    EXPECT_EQ(w.Spread1->align(1, 1), int(Grid::AlignCenter));

    // The print carries the sales date of every row.
    Rpt_Uketuke_Ichiran r;
    r.Prepare(report::RowSource::storedQuery(app::printDb(), NitijiLayout::recordSource()));
    const auto &doc = r.layOut();
    // Each of the five detail rows prints the day, while reception fields print once per
    // reception.
    EXPECT_EQ(textsOf(doc, u"Dymd"), QStringList(5, u"2005/01/30"_s));
    EXPECT_EQ(textsOf(doc, u"Field1"), (QStringList{u"000001"_s, u"000002"_s}));
    EXPECT_EQ(textsOf(doc, u"Field2"), (QStringList{u"山田"_s, u"山田"_s}));
    EXPECT_EQ(textsOf(doc, u"SKing"), (QStringList{u"29,500"_s, u"-300"_s}));
    EXPECT_EQ(textsOf(doc, u"SZei_S"), (QStringList{u"1,650"_s, u"0"_s}));
    EXPECT_EQ(textsOf(doc, u"TKing"), QStringList{u"29,200"_s});
    EXPECT_EQ(textsOf(doc, u"TSer_S"), QStringList{u"3,000"_s});

    // "分散集計" rebuilds at once with the group-1 lines and notes it in the header.
    QTest::keyClick(w.Check1, Qt::Key_Space);
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_EQ(printRows(u"SELECT 備考 FROM W_帳票ヘッダ"_s), QStringList{u"<<分散>>"_s});
    EXPECT_EQ(w.Spread1->maxRows(), 1);
    w.Command2_Click(1);
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_EQ(ui.previews[0].title, u"受付別売上一覧"_s);
    EXPECT_EQ(w.groupNote(), u"<分散集計>"_s);
}

TEST_F(FPrtNitijiTest, InvoiceLayoutSubtotalsEachPartAndSplitsTheDay)
{
    header(u"000002"_s, u"佐藤"_s, u"2005/01/29"_s, 2);
    sale(u"000002"_s, 1, 2, 1, 1, 3000);
    app::G.Prt_Syubetu = 1;
    F_Prt_Nitiji w;
    w.Form_Load();
    ASSERT_TRUE(w.built());
    Rpt_Seikyu_Meisai r;
    r.Prepare(report::RowSource::storedQuery(app::printDb(), NitijiLayout::recordSource()));
    const auto &doc = r.layOut();
    EXPECT_EQ(textsOf(doc, u"Field1"), (QStringList{u"000001"_s, u"000002"_s}));
    EXPECT_EQ(textsOf(doc, u"Cin"), (QStringList{u"01/30"_s, u"01/29"_s}));
    // One 小計 under the sales lines and one under the payment lines of a reception.
    EXPECT_EQ(textsOf(doc, u"Field3"), (QStringList{u"34,150"_s, u"30,000"_s, u"3,000"_s}));
    EXPECT_EQ(textsOf(doc, u"Field4"), QStringList{u"37,150"_s});
    EXPECT_EQ(textsOf(doc, u"Field5"), QStringList{u"30,000"_s});
}

TEST_F(FPrtNitijiTest, InvoiceWriteRefusedHalfWayStoresNothing)
{
    refuseInPrintFile(u"INSERT"_s, u"W_帳票データ"_s);
    app::G.Prt_Syubetu = 1;
    F_Prt_Nitiji w;
    w.Form_Load();
    EXPECT_FALSE(w.built());
    EXPECT_EQ(w.Spread1->maxRows(), 0);
    EXPECT_EQ(ui.texts().size(), 1);
    EXPECT_EQ(printRows(u"SELECT count(*) FROM W_帳票ヘッダ"_s), QStringList{u"0"_s});
    EXPECT_EQ(printRows(u"SELECT count(*) FROM WP_汎用集計"_s), QStringList{u"0"_s});
    w.Command2_Click(1);
    EXPECT_TRUE(ui.previews.empty());
}

// A day's share of a summary line: a lodging line's night row stands for its quantity, a line of
// one row for its quantity times its nights, a package part's night row for its quantity.
TEST_F(FPrtNitijiTest, SummaryRowsCountTheDaysShareOfTheirLine)
{
    // The table is cleared so only the rows written below are counted.
    exec(u"DELETE FROM \"T_売上データ（集計）\""_s);
    header(u"000002"_s, u"佐藤"_s, u"2005/01/30"_s, 2);
    // Quantity 2 spread over two night rows: each row counts 2, not 2 × 2.
    sale(u"000002"_s, 1, 1, 2, 2, 10000, 0, 0, true); // two night rows, nights 2
    // A single row for three nights counts 1 × 3 = 3.
    sale(u"000002"_s, 2, 2, 1, 3, 500);               // one row, nights 3
    // The split parts of a package over two nights: two parts a night, nights 1.
    for (int night = 0; night < 2; ++night)
        for (int part = 1; part <= 2; ++part)
            exec(u"INSERT INTO \"T_売上データ（集計）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
                 "\"売上日\", \"集計グループ\", \"通番\", \"売上CODE\", \"数量\", \"単価\", "
                 "\"基本金額\", \"泊数\") VALUES (1, '000002', 3, '2005/01/%1', 1, %2, 1, 2, "
                 "100, 100, 1)"_s.arg(30 + night)
                     .arg(part));
    // Reads SURYO from each row a stored query returns for facility 1 on 2005/01/30, adding the
    // Group parameter only when a group is given.
    auto suryo = [](const QString &query, std::optional<int> group) {
        QStringList out;
        db::Params params{{u"Sisetu"_s, 1}, {u"Dymd"_s, u"2005/01/30"_s}};
        if (group)
            params.push_back({u"Group"_s, *group});
        db::Recordset rs(app::printDb(), query, params);
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            out << rs.text(u"SURYO");
        return out;
    };
    for (const QString &q : {u"Q_日次・営業報告（売上）"_s, u"Q_日次・受付別売上一覧"_s}) {
        SCOPED_TRACE(q.toStdString());
        // Group 0 gives the lodging night row's 2 and the single row's 3. Group 1 gives the two
        // package parts dated 2005/01/30, not those of 01/31.
        EXPECT_EQ(suryo(q, 0), (QStringList{u"2"_s, u"3"_s}));
        EXPECT_EQ(suryo(q, 1), (QStringList{u"2"_s, u"2"_s}));
    }
    // The sales-date invoice query takes no group and returns the same shares as group 0.
    EXPECT_EQ(suryo(u"Q_日次・請求明細(売上日)"_s, std::nullopt), (QStringList{u"2"_s, u"3"_s}));
}

// In the business report and both detail lists, department, code and item of the detail rows
// stand centred; the captions of subtotal and total rows do not.
TEST_F(FPrtNitijiTest, DetailRowsCentreTheirFirstFourColumns)
{
    const struct
    {
        int kind;
        // Grid rows that are detail rows, and rows that are subtotals or totals; the row-count
        // check below requires the two lists to cover every row.
        std::vector<int> details, totals;
    } cases[] = {
        {2, {1, 3, 7}, {2, 4, 5, 6, 8, 9}},
        {3, {1, 3}, {2, 4, 5, 6}},
        {4, {1}, {2, 3}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        app::G.Prt_Syubetu = c.kind;
        F_Prt_Nitiji w;
        w.Form_Load();
        ASSERT_EQ(w.Spread1->maxRows(), int(c.details.size() + c.totals.size()));
        for (int r : c.details)
            for (int col = 1; col <= 4; ++col)
                EXPECT_EQ(w.Spread1->align(col, r), Grid::AlignCenter) << col << "," << r;
        for (int r : c.totals)
            EXPECT_EQ(w.Spread1->align(2, r), Grid::AlignLeft) << r;
    }
}
