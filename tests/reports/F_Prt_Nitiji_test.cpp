#include "ReportsFixture.h"
#include "app/Db.h"
#include "platform/report/PageModel.h"
#include "platform/ui/Grid.h"
#include "reports/F_Prt_Nitiji.h"
#include "reports/Rpt_Nitiji.h"

#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct FPrtNitijiTest : ReportsFixture
{
    void SetUp() override
    {
        ReportsFixture::SetUp();
        app::G.Hyoji_Hiduke = u"2005/01/30"_s;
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
        sale(u"000001"_s, 3, 2, 1, 1, -500);
        payment(u"000001"_s, 1, 1, 1, 30000);
        exec(u"UPDATE \"T_請求明細データ（入金）\" SET \"入金日\" = '2005/01/30'"_s);
    }

    static QStringList rows(const Grid &g, int last = 8)
    {
        QStringList out;
        for (int r = 1; r <= g.maxRows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= last; ++c)
                cells << g.text(c, r);
            out << cells.join(u'|');
        }
        return out;
    }
};

} // namespace

TEST_F(FPrtNitijiTest, BusinessReportListsSalesAndPaymentsAndStoresDetailRows)
{
    app::G.Prt_Syubetu = 2;
    F_Prt_Nitiji w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), u"Kelvane2 日次 <営業報告書>"_s);
    EXPECT_FALSE(w.Check1->isHidden());
    EXPECT_TRUE(w.Frame1->isHidden());
    EXPECT_EQ(rows(*w.Spread1),
              (QStringList{u"01|宿泊部|001|宿泊|3|11,550|34,650|30,000"_s,
                           u"|||室料計|3|11,550|34,650|30,000"_s,
                           u"||002|夕食|1|-500|-500|-500"_s,
                           u"|||料理計|1|-500|-500|-500"_s,
                           u"|部門計|||4|8,538|34,150|29,500"_s,
                           u"|売上計|||||34,150|29,500"_s,
                           u"1|現金部|001|現金|1||30,000|"_s,
                           u"|部門計|||||30,000|"_s,
                           u"|入金計|||||30,000|"_s}));
    EXPECT_EQ(printRows(u"SELECT CODE0, CODE1, CODE2, CODE3, SURYO, KING FROM WP_汎用集計 "
                        "ORDER BY id"_s),
              (QStringList{u"0|01|2|1|3|34650"_s, u"0|01|3|2|1|-500"_s, u"1|1|0|1|1|30000"_s}));
    // A rebuild gives the same work table, no doubling.
    w.Nitiji_Disp();
    EXPECT_EQ(printRows(u"SELECT count(*), sum(数量) FROM W_PrtWork2"_s), QStringList{u"3|5"_s});
    EXPECT_TRUE(w.built());
}

TEST_F(FPrtNitijiTest, KindsShowTheirControlsAndHeadings)
{
    app::G.Prt_Syubetu = 4;
    F_Prt_Nitiji w;
    w.Form_Load();
    EXPECT_TRUE(w.Check1->isHidden());
    EXPECT_TRUE(w.Frame1->isHidden());
    EXPECT_EQ(w.Spread1->text(6, 0), u" "_s);
    EXPECT_EQ(w.Spread1->text(7, 0), u"金額"_s);
    EXPECT_EQ(rows(*w.Spread1, 7).size(), 3);
    EXPECT_EQ(w.statusPanel()->text(), u"当日分の入金集計表です"_s);

    app::G.Prt_Syubetu = 1;
    F_Prt_Nitiji w1;
    w1.Form_Load();
    EXPECT_TRUE(w1.Check1->isHidden());
    EXPECT_FALSE(w1.Frame1->isHidden());
    EXPECT_TRUE(w1.Option1[2]->isChecked());
}

TEST_F(FPrtNitijiTest, NoticeComparesTheFullDateAndStaysHiddenWithoutArchiving)
{
    EXPECT_TRUE(F_Prt_Nitiji::beforeCutOff(u"2024/02/29"_s, u"2024/03/01"_s));
    EXPECT_FALSE(F_Prt_Nitiji::beforeCutOff(u"2024/03/01"_s, u"2024/03/01"_s));
    EXPECT_TRUE(F_Prt_Nitiji::beforeCutOff(u"1999/12/31"_s, u"2005/01/01"_s));
    EXPECT_FALSE(F_Prt_Nitiji::beforeCutOff(u"1999/12/31"_s, QString()));

    app::G.Prt_Syubetu = 3;
    app::G.Zenkai_SeiriBi = u"2005/01/31"_s;
    F_Prt_Nitiji w;
    w.Form_Load();
    EXPECT_FALSE(w.SSPanel2->isHidden());
    w.Cmd_Hiduke_Click(2);
    EXPECT_TRUE(w.SSPanel2->isHidden());
}

TEST_F(FPrtNitijiTest, AWriteRefusedHalfWayStoresNothingAndBlocksPrinting)
{
    refuseInPrintFile(u"INSERT"_s, u"WP_汎用集計"_s);
    app::G.Prt_Syubetu = 2;
    F_Prt_Nitiji w;
    w.Form_Load();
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
        EXPECT_EQ(textsOf(doc, u"Field20"), (QStringList{u"34,650"_s, u"-500"_s, u"30,000"_s}));
        EXPECT_EQ(textsOf(doc, u"Field13"), (QStringList{u"34,150"_s, u"30,000"_s}));
        EXPECT_EQ(textsOf(doc, u"Field27"), (QStringList{u"34,150"_s, u"30,000"_s}));
        EXPECT_EQ(textsOf(doc, u"Label36"), (QStringList{u"売上計"_s, u"入金計"_s}));
        // Base, taxes and averages print for the sales part only.
        EXPECT_EQ(textsOf(doc, u"Field8"), (QStringList{u"30,000"_s, u"-500"_s}));
        EXPECT_EQ(textsOf(doc, u"Field21").size(), 2);
        EXPECT_EQ(textsOf(doc, u"Field28").size(), 1);
    }
    // Previewing twice shows the same rows without a rebuild.
    w.Command2_Click(1);
    w.Command2_Click(1);
    ASSERT_EQ(ui.previews.size(), 2u);
    EXPECT_EQ(ui.previews[0].title, u"営業報告書"_s);

    app::G.Prt_Syubetu = 3;
    F_Prt_Nitiji w3;
    w3.Form_Load();
    Rpt_Uriage_Meisai r3;
    r3.Prepare(report::RowSource::storedQuery(app::printDb(), NitijiLayout::recordSource()));
    const auto &doc3 = r3.layOut();
    EXPECT_EQ(textsOf(doc3, u"Field1"), QStringList{u"01"_s});
    EXPECT_EQ(textsOf(doc3, u"Field13"), QStringList{u"34,150"_s});
    EXPECT_EQ(textsOf(doc3, u"Field27"), QStringList{u"34,150"_s});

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
