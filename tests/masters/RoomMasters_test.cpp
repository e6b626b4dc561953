#include "MasterFixture.h"
#include "OwnFacility.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/Master.h"
#include "masters/ColorSample.h"
#include "masters/F_Ment_Heya2.h"
#include "masters/F_Ment_Kinmu2.h"
#include "masters/F_Ment_Type2.h"
#include "platform/text/Text.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace room_masters_test {
using namespace masters;

namespace {

using RoomMastersTest = MasterFixture;

// The room and type masters of a terminal of own facility code 0 and 1 (index 0), alone in its
// data file or beside a second facility: the windows list and change the rows kept under the
// facility's index, the rows the chart and the pickers show, and never the second facility's.
struct RoomTypeMastersTest : MasterFixture, ::testing::WithParamInterface<FacilityCase>
{
    QStringList otherBefore;

    void SetUp() override
    {
        MasterFixture::SetUp();
        facilityCase(GetParam());
        otherBefore = otherRows();
    }

    void TearDown() override
    {
        EXPECT_EQ(otherRows(), otherBefore) << "the second facility's rooms or types changed";
        MasterFixture::TearDown();
    }

    // The rooms and types of the second facility (none in a file of one facility).
    QStringList otherRows()
    {
        return rows(u"SELECT 'room', \"部屋CODE\", \"略称\", \"名称\", \"タイプCODE\", "
                    "\"予約状況タブに表示\" FROM \"M_部屋マスタ\" WHERE \"施設CODE\" = %1 "
                    "UNION ALL SELECT 'type', \"タイプCODE\", \"タイプ略称\", \"タイプ名称\", "
                    "\"表示色\", \"文字色\" FROM \"M_タイプマスタ\" WHERE \"施設CODE\" = %1 "
                    "ORDER BY 1, 2"_s.arg(otherFacilityIndex));
    }

    // The rows of a list whose short name or name is not empty: code, short name, name.
    static QStringList named(const MasterList &w)
    {
        QStringList out;
        for (int r = 1; r <= w.Spread1->maxRows(); ++r)
            if (!w.Spread1->text(1, r).isEmpty() || !w.Spread1->text(2, r).isEmpty())
                out << w.Spread1->text(0, r) + u'|' + w.Spread1->text(1, r) + u'|' +
                           w.Spread1->text(2, r);
        return out;
    }

    // The rooms the chart draws and the room picker lists (the facility's room list), as named().
    static QStringList chartRooms()
    {
        QStringList out;
        for (const Heya_Rec &r : Master::Heya_List())
            out << txt::formatAs(r.部屋CODE, u"000") + u'|' + r.略称 + u'|' + r.名称;
        return out;
    }

    // The type names the room editor shows for types 1 to 9, as named().
    static QStringList editorTypes()
    {
        QStringList out;
        for (int code = 1; code <= 9; ++code) {
            Type_Rec rec;
            rec.Sisetu = app::G.Sisetu_Index;
            rec.Type = code;
            Master::Type_Get(rec);
            if (!rec.タイプ略称.isEmpty() || !rec.タイプ名称.isEmpty())
                out << txt::formatAs(code, u"00") + u'|' + rec.タイプ略称 + u'|' + rec.タイプ名称;
        }
        return out;
    }
};

constexpr qint32 red = 0x0000FF;
constexpr qint32 green = 0x00FF00;
constexpr qint32 white = 0xFFFFFF;

TEST_P(RoomTypeMastersTest, TypeColoursAndFlag)
{
    exec(
        u"UPDATE \"M_タイプマスタ\" SET \"タイプ略称\" = '和', \"タイプ名称\" = '和室', "
        u"\"色表示する\" = -1, "
        u"\"表示色\" = 255, \"文字色\" = 16777215 WHERE \"施設CODE\" = 0 AND \"タイプCODE\" = 3"_s);
    auto w = openList(typeList());
    const int row = rowOf(*w, u"03"_s);
    EXPECT_EQ(w->Spread1->text(3, row), u"○"_s);
    EXPECT_EQ(w->Spread1->backColor(5, row), red);
    EXPECT_EQ(w->Spread1->backColor(6, row), white);

    // A colour picked and then the box cleared and ticked again: the opening colours come back.
    ui.colorAnswer = green;
    edit<F_Ment_Type2>(*w, u"03"_s, [](F_Ment_Type2 &d) {
        EXPECT_TRUE(d.Col->isVisibleTo(&d));
        emit d.Col->clicked();
        EXPECT_EQ(d.Col2->backColor(), green);
        d.Check1->setChecked(false);
        d.Check1_Click();
        EXPECT_FALSE(d.Col->isVisibleTo(&d));
        EXPECT_EQ(d.Col->backColor(), red);
        d.Check1->setChecked(true);
        d.Check1_Click();
        emit d.Col2->clicked(); // caption colour of both
        EXPECT_EQ(d.Col->foreColor(), green);
        d.registerClick();
    });
    EXPECT_EQ(ui.colorsOffered, (std::vector<qint32>{0, 0})); // black, not the sample's colour
    EXPECT_EQ(rows(u"SELECT \"タイプ略称\", \"色表示する\", \"表示色\", \"文字色\" FROM "
                   u"\"M_タイプマスタ\" "
                   u"WHERE \"施設CODE\" = 0 AND \"タイプCODE\" = 3"_s),
              QStringList{u"和|-1|255|65280"_s});
    EXPECT_EQ(w->Spread1->backColor(6, row), green);

    // 削除 blanks names and flag; the colours stay as the samples show them.
    edit<F_Ment_Type2>(*w, u"03"_s, [](F_Ment_Type2 &d) { d.deleteClick(); });
    EXPECT_EQ(
        rows(u"SELECT \"タイプ略称\", \"タイプ名称\", \"色表示する\", \"表示色\", \"文字色\" FROM "
             u"\"M_タイプマスタ\" WHERE \"施設CODE\" = 0 AND \"タイプCODE\" = 3"_s),
        QStringList{u"||0|255|65280"_s});
    EXPECT_EQ(w->Spread1->text(3, row), QString());
}

TEST_P(RoomTypeMastersTest, RoomTypeComesFromThePicker)
{
    exec(
        u"UPDATE \"M_タイプマスタ\" SET \"タイプ名称\" = '洋室' WHERE \"施設CODE\" = 0 AND \"タイプCODE\" = 2"_s);
    exec(u"UPDATE \"M_部屋マスタ\" SET \"略称\" = '松', \"名称\" = '松の間', \"タイプCODE\" = 1 "
         u"WHERE \"施設CODE\" = 0 AND \"部屋CODE\" = 101"_s);
    app::registerWindow(win::F_Select_Type, [](QWidget *) {
        app::G.Dlg_Code = 2;
        app::G.Dlg_Name = u"洋室"_s;
        app::G.Dlg_Kekka = -1;
    });
    auto w = openList(heyaList());
    const int row = rowOf(*w, u"101"_s);
    // A blank room lists no type name and no mark; its code still shows.
    EXPECT_EQ(w->Spread1->text(3, rowOf(*w, u"102"_s)), QString());
    EXPECT_EQ(w->Spread1->text(5, rowOf(*w, u"102"_s)), u"00"_s);

    edit<F_Ment_Heya2>(*w, u"101"_s, [](F_Ment_Heya2 &d) {
        EXPECT_EQ(d.sType->text(), u"01"_s);
        d.Cmd_Type_Click();
        EXPECT_EQ(d.sType->text(), u"02"_s);
        EXPECT_EQ(d.Tname->text(), u"洋室"_s);
        d.check(u"Check1"_s)->setChecked(true);
        d.registerClick();
    });
    // The picker's code did not redirect the save to room 2.
    EXPECT_EQ(
        rows(u"SELECT \"部屋CODE\", \"タイプCODE\", \"予約状況タブに表示\" FROM \"M_部屋マスタ\" "
             u"WHERE \"施設CODE\" = 0 AND \"部屋CODE\" IN (2, 101) ORDER BY 1"_s),
        (QStringList{u"2|0|0"_s, u"101|2|-1"_s}));
    EXPECT_EQ(w->Spread1->text(3, row), u"洋室"_s);
    EXPECT_EQ(w->Spread1->text(4, row), u"○"_s);
    EXPECT_EQ(w->Spread1->text(5, row), u"02"_s);

    // 削除: a blank room that keeps its stored type.
    edit<F_Ment_Heya2>(*w, u"101"_s, [](F_Ment_Heya2 &d) { d.deleteClick(); });
    EXPECT_EQ(rows(u"SELECT \"略称\", \"名称\", \"タイプCODE\", \"予約状況タブに表示\" FROM "
                   u"\"M_部屋マスタ\" "
                   u"WHERE \"施設CODE\" = 0 AND \"部屋CODE\" = 101"_s),
              QStringList{u"||2|0"_s});
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(w->Spread1->text(c, row), QString()) << c;
}

// The room list shows exactly the rooms the chart draws, under their codes and names, and the
// type list the types the room editor names; renaming room 101 and type 1 reaches what the chart
// and the editor show.
TEST_P(RoomTypeMastersTest, ListsAndRenamesTheRowsTheChartShows)
{
    exec(u"UPDATE \"M_部屋マスタ\" SET \"略称\" = '松', \"名称\" = '松の間', \"タイプCODE\" = 1 "
         u"WHERE \"施設CODE\" = 0 AND \"部屋CODE\" = 101"_s);
    exec(u"UPDATE \"M_タイプマスタ\" SET \"タイプ略称\" = '和', \"タイプ名称\" = '和室' "
         u"WHERE \"施設CODE\" = 0 AND \"タイプCODE\" = 1"_s);

    auto rooms = openList(heyaList());
    ASSERT_FALSE(chartRooms().isEmpty());
    EXPECT_EQ(named(*rooms), chartRooms());
    edit<F_Ment_Heya2>(*rooms, u"101"_s, [](F_Ment_Heya2 &d) {
        EXPECT_EQ(d.text(u"sRyaku"_s)->text(), u"松"_s);
        d.text(u"sName"_s)->setText(u"松風の間"_s);
        d.registerClick();
    });
    EXPECT_TRUE(chartRooms().contains(u"101|松|松風の間"_s))
        << chartRooms().join(u", "_s).toStdString();
    EXPECT_EQ(named(*rooms), chartRooms());

    auto types = openList(typeList());
    ASSERT_FALSE(editorTypes().isEmpty());
    EXPECT_EQ(named(*types), editorTypes());
    edit<F_Ment_Type2>(*types, u"01"_s, [](F_Ment_Type2 &d) {
        EXPECT_EQ(d.text(u"sName"_s)->text(), u"和室"_s);
        d.text(u"sName"_s)->setText(u"和室十畳"_s);
        d.registerClick();
    });
    EXPECT_TRUE(editorTypes().contains(u"01|和|和室十畳"_s))
        << editorTypes().join(u", "_s).toStdString();
    EXPECT_EQ(named(*types), editorTypes());
}

INSTANTIATE_TEST_SUITE_P(OwnFacilityCode,
                         RoomTypeMastersTest,
                         ::testing::ValuesIn(kFacilityCases),
                         facilityCaseName);

TEST_F(RoomMastersTest, DutyColours)
{
    exec(u"UPDATE \"M_勤務マスタ\" SET \"勤務名\" = '日勤' WHERE \"勤務コード\" = 3"_s);
    auto w = openList(kinmuList());
    EXPECT_FALSE(w->desc().doubleClickOpens);
    EXPECT_EQ(w->Command2->text(), u"編集(&Y)"_s);
    const int row = rowOf(*w, u"3"_s);
    EXPECT_EQ(w->Spread1->text(2, row), u"16777215"_s);

    // Colours picked and then closed: nothing is stored.
    ui.colorAnswer = green;
    edit<F_Ment_Kinmu2>(*w, u"3"_s, [](F_Ment_Kinmu2 &d) {
        emit d.Haikei->clicked();
        EXPECT_EQ(d.Moji->backColor(), green);
        d.closeClick();
    });
    EXPECT_EQ(value(u"SELECT \"勤務背景色\" FROM \"M_勤務マスタ\" WHERE \"勤務コード\" = 3"_s),
              u"16777215"_s);

    edit<F_Ment_Kinmu2>(*w, u"3"_s, [this](F_Ment_Kinmu2 &d) {
        EXPECT_EQ(d.Haikei->backColor(), white);
        emit d.Moji->clicked();
        ui.colorAnswer.reset(); // cancelled: the samples keep their colours
        emit d.Haikei->clicked();
        d.registerClick();
    });
    EXPECT_EQ(rows(u"SELECT \"勤務名\", \"勤務背景色\", \"勤務文字色\" FROM \"M_勤務マスタ\" "
                   u"WHERE \"勤務コード\" = 3"_s),
              QStringList{u"日勤|16777215|65280"_s});
    EXPECT_EQ(w->Spread1->text(3, row), u"65280"_s);
}

} // namespace

} // namespace room_masters_test
