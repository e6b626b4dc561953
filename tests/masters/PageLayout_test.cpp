#include "MasterFixture.h"
#include "OwnFacility.h"
#include "UserInput.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "masters/F_Ment_Page.h"
#include "masters/PageLayout.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace page_layout_test {
using namespace masters;

namespace {

QString rowText(const PCDef::Tab_Row &r)
{
    return u"%1/%2/%3/%4/%5/%6"_s.arg(r.表示タブ)
        .arg(r.ページ)
        .arg(r.最大ページ)
        .arg(r.表示場所)
        .arg(r.部屋CODE)
        .arg(r.ページ名称);
}

QStringList rowTexts(const PageLayout &l)
{
    QStringList out;
    for (const auto &r : l.rows())
        out << rowText(r);
    return out;
}

TEST(PageLayoutModel, StoresPlacedBoxesOnPagesWithoutGaps)
{
    PageLayout l(PageLayout::Tabs{});
    // A room on page 3 of a board whose pages 1 and 2 are empty is stored on page 1.
    l.place(0, 3, 5, 101);
    l.setName(0, 3, u"本館"_s);
    EXPECT_EQ(rowTexts(l), QStringList{u"0/1/1/5/101/本館"_s});

    // Pages 2 and 4 of the weekly board become stored pages 1 and 2; a box emptied again is
    // not stored, and one room may sit in two boxes.
    l.place(3, 2, 1, 201);
    l.place(3, 4, 12, 201);
    l.place(3, 4, 2, 202);
    l.unplace(3, 4, 2);
    l.unplace(1, 1, 1); // an empty box: nothing changes
    EXPECT_EQ(rowTexts(l),
              (QStringList{u"0/1/1/5/101/本館"_s, u"3/1/2/1/201/"_s, u"3/2/2/12/201/"_s}));
}

TEST(PageLayoutModel, PagesSwapWithinTheBoardsRange)
{
    PageLayout l(PageLayout::Tabs{});
    l.place(1, 1, 3, 105);
    l.setName(1, 1, u"一階"_s);
    // Moving page 1 forward over an empty page 2: page 1 empties, the view follows to page 2.
    EXPECT_EQ(l.move(1, 1, true), 2);
    EXPECT_FALSE(l.hasPlaced(1, 1));
    EXPECT_EQ(l.page(1, 2).ページ名称, u"一階"_s);
    EXPECT_EQ(l.page(1, 2).部屋CODE[3], 105);
    EXPECT_EQ(l.move(1, 2, false), 1);
    EXPECT_EQ(l.move(1, 1, false), 1); // before the first page: nothing moves

    const struct
    {
        int tab, boxes, last;
    } bounds[] = {{0, 20, 50}, {1, 36, 28}, {2, 72, 14}, {3, 12, 80}, {4, 0, 0}};

    for (const auto &b : bounds) {
        SCOPED_TRACE(b.tab);
        EXPECT_EQ(PageLayout::boxCount(b.tab), b.boxes);
        EXPECT_EQ(PageLayout::lastPage(b.tab), b.last);
        if (b.last > 0) {
            EXPECT_EQ(l.move(b.tab, b.last, true), b.last);
        }
    }
}

// On own facility code 0 and 1, alone in the data file or beside a second facility whose rooms
// of the same codes carry other names.
struct FMentPageTest : MasterFixture, ::testing::WithParamInterface<FacilityCase>
{
    std::unique_ptr<db::Database> pc;

    void SetUp() override
    {
        MasterFixture::SetUp();
        facilityCase(GetParam());
        pc = std::make_unique<db::Database>(inst.terminalFile(u"kelvane_pc.imp"_s));
        exec(u"UPDATE \"M_部屋マスタ\" SET \"略称\" = '松', \"名称\" = '松の間' WHERE "
             u"\"施設CODE\" = 0 AND \"部屋CODE\" = 101"_s);
        app::registerWindow(win::F_Select_Heya, [](QWidget *) {
            app::G.Dlg_Code = 101;
            app::G.Dlg_Kekka = -1;
        });
    }

    QStringList stored()
    {
        return rowsOf(
            *pc,
            u"SELECT \"表示タブ\", \"ページ\", \"最大ページ\", \"表示場所\", \"部屋CODE\" "
            u"FROM \"PC_表示タブ設定\" ORDER BY 1, 2, 4"_s);
    }

    // Right-clicks box `index` of the current page of board `tab` and chooses `item`.
    void choose(F_Ment_Page &w, int tab, int index, QAction *item)
    {
        ui.popupChoice = item ? item->text() : QString();
        w.Box_MouseDown(tab, index);
    }
};

TEST_P(FMentPageTest, FreshTerminalGetsItsBoardsAndTheChartTheCompactedLayout)
{
    pc->exec(u"DELETE FROM \"PC_表示タブ設定\""_s);
    F_Ment_Page w;
    w.Form_Load();
    auto &b0 = w.Boards[0];
    EXPECT_FALSE(b0.Cmd_Page[0]->isEnabled());
    EXPECT_FALSE(b0.Cmd_Ido[0]->isEnabled());
    EXPECT_TRUE(b0.Cmd_Page[1]->isEnabled());

    // Page 3 of the first board, pages 1 and 2 left empty.
    w.Cmd_Page_Click(0, 1);
    w.Cmd_Page_Click(0, 1);
    EXPECT_EQ(b0.Lbl_Page->text(), u"3"_s);
    EXPECT_EQ(w.Boards[1].Lbl_Page->text(), u"1"_s); // each board keeps its own page
    choose(w, 0, 4, w.Menu.Haiti);
    EXPECT_EQ(b0.Code[4]->text(), u"101"_s);
    EXPECT_EQ(b0.Ryakusyo[4]->text(), u"松"_s);
    EXPECT_EQ(b0.Meisyo[4]->text(), u"松の間"_s);
    EXPECT_EQ(app::G.Tab_Settei[0].ページ数, 0); // the chart's layout is not edited in place

    w.Command2_Click();
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(stored(), QStringList{u"0|1|1|5|101"_s});
    EXPECT_EQ(app::G.Tab_Settei[0].ページ数, 1);
    EXPECT_EQ(app::G.Tab_Settei[0].Page[1].部屋CODE[5], 101);
    EXPECT_EQ(app::G.Tab_Settei[0].Page[3].使用[5], 0);
}

TEST_P(FMentPageTest, CloseAndRefusedSaveLeaveLayoutAndChartAsTheyWere)
{
    pc->exec(
        u"INSERT INTO \"PC_表示タブ設定\" (\"施設CODE\", \"表示タブ\", \"ページ\", \"最大ページ\", "
        u"\"表示場所\", \"部屋CODE\") VALUES (0, 0, 1, 2, 1, 101), (0, 0, 2, 2, 3, 102)"_s);
    PCDef::Tab_Settei_Get(0);
    const QStringList before = stored();
    ASSERT_FALSE(before.isEmpty());
    const auto chart = app::G.Tab_Settei;
    {
        F_Ment_Page w;
        w.Form_Load();
        choose(w, 0, 0, w.Menu.Kaijo);
        w.Cmd_Ido_Click(0, 1);
        w.Command1_Click();
        EXPECT_EQ(app::G.Dlg_Kekka, 0);
    }
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(app::G.Tab_Settei[0].Page[1].使用, chart[0].Page[1].使用);
    EXPECT_EQ(app::G.Tab_Settei[0].Page[2].使用, chart[0].Page[2].使用);

    pc->exec(u"CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"PC_表示タブ設定\" BEGIN SELECT "
             u"RAISE(ABORT, 'refused'); END"_s);
    F_Ment_Page w;
    w.Form_Load();
    choose(w, 0, 0, w.Menu.Kaijo);
    w.Command2_Click();
    EXPECT_EQ(ui.texts(), QStringList{u"ページ配置を保存できませんでした。"_s});
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(app::G.Tab_Settei[0].Page[1].使用, chart[0].Page[1].使用);
}

} // namespace

// A page name typed last is stored when register follows at once, by its access key or a click:
// the name box's rule has run before.
TEST_P(FMentPageTest, ANameTypedLastIsStored)
{
    for (const bool accessKey : {true, false}) {
        SCOPED_TRACE(accessKey ? "AccessKey" : "Click");
        pc->exec(u"DELETE FROM \"PC_表示タブ設定\""_s);
        F_Ment_Page w;
        w.Form_Load();
        choose(w, 0, 4, w.Menu.Haiti);
        input::showActive(w);
        input::typeInto(w.Boards[0].txtName, u"本館"_s);
        input::command(w.Command2, accessKey);
        EXPECT_EQ(app::G.Dlg_Kekka, -1);
        EXPECT_EQ(rowsOf(*pc, u"SELECT \"ページ名称\" FROM \"PC_表示タブ設定\""_s),
                  QStringList{u"本館"_s});
    }
}

INSTANTIATE_TEST_SUITE_P(OwnFacilityCode,
                         FMentPageTest,
                         ::testing::ValuesIn(kFacilityCases),
                         facilityCaseName);

} // namespace page_layout_test
