#include "ChosenBoxes.h"
#include "SqlRows.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "chart/BookingMenus.h"
#include "chart/ChartFixture.h"
#include "data/Siyo.h"
#include "housekeeping/F_HedDel.h"
#include "housekeeping/F_KakoData.h"
#include "housekeeping/F_SeigoSei.h"
#include "invoice/F_Seikyusyo.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reports/F_Prt_Seisan.h"
#include "reservation/F_Yoyaku.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two facilities of one data file, each with a terminal 0, and each registering reception
// 000100 through the reservation window for the nights of 2030/12/30 and 12/31. Facility 0 has
// the code 1, keeps its room-nights under index 0 (the sample inn's rooms) and books room 102;
// facility 1 has the code 2, keeps them under index 1 and books room 101 of its own rooms. Headers,
// sales and payments are stored under the code, room-nights under the index: one stay must never
// reach the other's rows, whatever the number they share.
struct TwoFacilitiesTest : ChartFixture
{
    void SetUp() override
    {
        ChartFixture::SetUp();
        // Facility 1 gets the sample's rooms and types under its own index, its short names
        // marked "別"; both get a counter that hands out 000100 next.
        exec(uR"(INSERT INTO "T_受付番号" ("施設CODE", "受付番号") VALUES (1, 100), (2, 100);
                 INSERT INTO "M_タイプマスタ" ("施設CODE", "タイプCODE", "タイプ略称", "タイプ名称",
                   "色表示する", "表示色", "文字色")
                 SELECT 1, "タイプCODE", "タイプ略称", "タイプ名称", "色表示する", "表示色", "文字色"
                 FROM "M_タイプマスタ" WHERE "施設CODE" = 0;
                 INSERT INTO "M_部屋マスタ" ("施設CODE", "部屋CODE", "略称", "名称", "タイプCODE",
                   "予約状況タブに表示")
                 SELECT 1, "部屋CODE", '別' || coalesce("略称", ''), "名称", "タイプCODE",
                   "予約状況タブに表示"
                 FROM "M_部屋マスタ" WHERE "施設CODE" = 0;)"_s);
        ASSERT_EQ(book(1, 101), u"000100"_s);
        ASSERT_EQ(book(0, 102), u"000100"_s);
        ASSERT_EQ(nights(), bothStays());
    }

    // This process becomes terminal 0 of facility `index` (code index + 1).
    static void facility(int index)
    {
        app::G.Jisisetu_Code = index + 1;
        app::G.Sisetu_Index = index;
        app::G.Jitanmatu_Code = 0;
    }

    // A window of the reservation in `mode` (0 new, 1 change) opened by facility `index`.
    static std::unique_ptr<F_Yoyaku> open(int index, int mode, const QString &ukeban = {})
    {
        facility(index);
        auto &g = app::G;
        g.Yoyaku_Mode = mode;
        g.Nyuryoku_Mode = 0;
        g.Select_Ukeban = ukeban;
        g.Dlg_Kekka = 0;
        auto y = std::make_unique<F_Yoyaku>();
        if (!y->Form_Load())
            y.reset();
        return y;
    }

    // Registers a stay of facility `index` in `room` for the two nights and returns its number.
    QString book(int index, int room)
    {
        auto &g = app::G;
        chosen::rooms({room}, 2);
        auto y = open(index, 0);
        if (!y)
            return {};
        staff(*y);
        y->Kokyaku->setText(u"0312345678"_s);
        y->Kokyaku_LostFocus();
        y->Command2_Click(0);
        if (g.Dlg_Kekka != -1)
            return {};
        return value(
            u"SELECT max(\"受付番号\") FROM \"T_ヘッダ\" WHERE \"施設CODE\" = %1"_s.arg(index + 1));
    }

    static void staff(F_Yoyaku &y)
    {
        y.Tanto->setText(u"1"_s);
        y.Tanto_LostFocus();
    }

    // The room-nights of 000100: key, room, night, in-use flag.
    QStringList nights()
    {
        return sqlRows(
            app::mainDb(),
            u"SELECT \"施設CODE\", \"部屋CODE\", \"日付\", \"使用中\" FROM \"T_部屋予約\" "
            "WHERE \"受付番号\" = '000100' ORDER BY 1, 2, 3"_s);
    }

    // The short name of room `room` of facility `index`.
    QString roomName(int index, int room)
    {
        return value(u"SELECT \"略称\" FROM \"M_部屋マスタ\" WHERE \"施設CODE\" = %1 AND "
                     "\"部屋CODE\" = %2"_s.arg(index)
                         .arg(room));
    }

    // The facility codes of the headers of 000100.
    static QString headers()
    {
        return u"SELECT group_concat(\"施設CODE\") FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000100'"_s;
    }

    static QStringList bothStays()
    {
        return {u"0|102|2030/12/30|0"_s,
                u"0|102|2030/12/31|0"_s,
                u"1|101|2030/12/30|0"_s,
                u"1|101|2030/12/31|0"_s};
    }
};

} // namespace

// The guest lists of facility 0 show its own stay only, in its own room.
TEST_F(TwoFacilitiesTest, GuestListsShowTheOwnFacilitysNightsOnly)
{
    const struct
    {
        const char *name;
        int kind;
        QString chartDate;
        QStringList listed; // reception, room, night of stay
    } cases[] = {
        {"Reservations", 0, u"2030/12/30"_s, {u"000100|102|1"_s, u"000100|102|2"_s}},
        {"InHouse", 1, u"2030/12/31"_s, {u"000100|102|2"_s}},
        {"CheckIns", 2, u"2030/12/30"_s, {u"000100|102|1"_s}},
        {"CheckOuts", 3, u"2031/01/01"_s, {u"000100|102|2"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        facility(0);
        app::G.Prt_Syubetu = c.kind;
        app::G.Hyoji_Hiduke = c.chartDate;
        F_Prt_Seisan w;
        w.Form_Load();
        EXPECT_EQ(sqlRows(app::mainDb(),
                          u"SELECT \"受付番号\", \"部屋CODE\", \"何泊目\" FROM \"WP_滞在者一覧\" "
                          "ORDER BY \"id\""_s),
                  c.listed);
    }
}

// The settlement of the day's check-outs names the room of the facility's own stay.
TEST_F(TwoFacilitiesTest, SettlementNamesTheOwnFacilitysRoom)
{
    ASSERT_FALSE(roomName(0, 102).isEmpty());
    const QString own[] = {u"000100|102|"_s + roomName(0, 102),
                           u"000100|101|"_s + roomName(1, 101)};
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        facility(index);
        app::G.Prt_Syubetu = 4;
        app::G.Hyoji_Hiduke = u"2030/12/31"_s; // "明日チェックアウト分": 2031/01/01
        F_Prt_Seisan w;
        w.Form_Load();
        EXPECT_EQ(sqlRows(app::printDb(),
                          u"SELECT \"受付番号\", \"部屋CODE\", \"略称\" FROM \"WP_精算明細表\" "
                          "ORDER BY \"id\""_s),
                  QStringList{own[index]});
    }
}

// The chart of each facility draws its nights with its own stay's header (check-in, booking
// colour, the customer's free items): the other facility's stay of the same number has its own.
TEST_F(TwoFacilitiesTest, ChartDrawsTheOwnFacilitysHeaders)
{
    exec(u"INSERT OR REPLACE INTO \"M_自由項目マスタ１\" (\"CODE\", \"名称\") VALUES (7, '常連');"
         "UPDATE \"T_顧客\" SET \"free1\" = 7 WHERE \"key\" = (SELECT \"顧客KEY\" FROM "
         "\"T_ヘッダ\" WHERE \"施設CODE\" = 1 AND \"受付番号\" = '000100');"
         "UPDATE \"T_ヘッダ\" SET \"色表示\" = 255 WHERE \"施設CODE\" = 1;"
         "UPDATE \"T_ヘッダ\" SET \"色表示\" = 65280, \"チェックイン\" = '2030/12/29', "
         "\"顧客KEY\" = 0 WHERE \"施設CODE\" = 2"_s);
    const struct
    {
        int index, room;
        qint32 colour;
        QString checkin, free1;
    } cases[] = {{0, 102, 255, u"2030/12/30"_s, u"常連"_s}, {1, 101, 65280, u"2030/12/29"_s, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        facility(c.index);
        Master::Heya_List_Load();
        Master::Yoyaku_Kikan_Load(u"2030/12/30"_s, 2);
        const int row = Master::Heya_Chart.findFirst(c.room);
        ASSERT_GE(row, 0);
        EXPECT_EQ(Master::Heya_Chart.row(row).色表示, c.colour);
        EXPECT_EQ(Master::Heya_Chart.row(row).チェックイン, c.checkin);
        EXPECT_EQ(Master::Heya_Chart.day(row, 1).F1Name, c.free1);

        Heya_Yoyaku_Rec cell;
        cell.部屋CODE = c.room;
        Master::Heya_Yoyaku_Get(cell, u"2030/12/31"_s);
        EXPECT_EQ(cell.受付番号, u"000100"_s);
        EXPECT_EQ(cell.F1Name, c.free1);
    }
}

// Opening a reservation for a change reads and marks the nights of its own facility only, so a
// terminal of each facility can have its own 000100 open at the same time, and registering the
// change rewrites the own nights only.
TEST_F(TwoFacilitiesTest, ChangeOpensTheOwnFacilitysNightsAndLeavesTheOthersFree)
{
    auto a = open(0, 1, u"000100"_s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Spread1->maxRows(), 1);
    EXPECT_EQ(a->Spread1->text(1, 1), u"102"_s);
    // The rooms offered for the sales lines' room notation.
    EXPECT_EQ(app::G.Hanyo_Kensu, 1);
    EXPECT_EQ(app::G.Hanyo_Name, roomName(0, 102));
    EXPECT_EQ(nights(),
              (QStringList{u"0|102|2030/12/30|1"_s,
                           u"0|102|2030/12/31|1"_s,
                           u"1|101|2030/12/30|0"_s,
                           u"1|101|2030/12/31|0"_s}));

    auto b = open(1, 1, u"000100"_s);
    ASSERT_TRUE(b) << (ui.shown.empty() ? std::string() : ui.last().text.toStdString());
    EXPECT_EQ(b->Spread1->maxRows(), 1);
    EXPECT_EQ(b->Spread1->text(1, 1), u"101"_s);
    EXPECT_EQ(app::G.Hanyo_Kensu, 1);
    EXPECT_EQ(app::G.Hanyo_Name, roomName(1, 101));
    EXPECT_EQ(nights(),
              (QStringList{u"0|102|2030/12/30|1"_s,
                           u"0|102|2030/12/31|1"_s,
                           u"1|101|2030/12/30|1"_s,
                           u"1|101|2030/12/31|1"_s}));

    facility(0);
    staff(*a);
    a->Command2_Click(0);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(nights(),
              (QStringList{u"0|102|2030/12/30|0"_s,
                           u"0|102|2030/12/31|0"_s,
                           u"1|101|2030/12/30|1"_s,
                           u"1|101|2030/12/31|1"_s}));
}

// Deleting a reservation from its window takes the nights of its own facility and leaves the
// other facility's stay of the same number whole.
TEST_F(TwoFacilitiesTest, ReservationWindowDeletesTheOwnFacilitysNightsOnly)
{
    auto y = open(1, 1, u"000100"_s);
    ASSERT_TRUE(y);
    staff(*y);
    ui.answer(ui::Answer::Yes);
    y->Cmd_Massyo_Click();
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(nights(), (QStringList{u"0|102|2030/12/30|0"_s, u"0|102|2030/12/31|0"_s}));
    EXPECT_EQ(value(headers()), u"1"_s);
}

// The header deletion does the same.
TEST_F(TwoFacilitiesTest, HeaderDeletionDeletesTheOwnFacilitysNightsOnly)
{
    facility(0);
    housekeeping::F_HedDel w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    w.Text1->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(w.Text1, u"100"_s);
    QTest::keyClick(w.Text1, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(w.Text1->text(), u"000100"_s);
    ui.answer(ui::Answer::Yes);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(app::G.Dlg_Kekka, -1);
    EXPECT_EQ(nights(), (QStringList{u"1|101|2030/12/30|0"_s, u"1|101|2030/12/31|0"_s}));
    EXPECT_EQ(value(headers()), u"2"_s);
}

// A bulk move of one facility's nights moves those only, tests the target room of that facility
// only, and goes ahead while the other facility's terminal holds its stay of the same number.
TEST_F(TwoFacilitiesTest, BulkMoveMovesTheOwnFacilitysNightsOnly)
{
    auto a = open(0, 1, u"000100"_s);
    ASSERT_TRUE(a);
    facility(1);
    EXPECT_TRUE(Siyo::Siyo_Check(u"000100"_s));
    EXPECT_EQ(ChartPopup::Ikkatu_Ido(u"000100"_s, u"2030/12/30"_s, 101, 102),
              ChartPopup::BulkMove::Moved);
    facility(0);
    a->Command2_Click(1); // closed without a change: its marks are released
    a.reset();

    // Both stays lie in room 102 of their facility now; facility 1 books its room 103.
    ASSERT_EQ(book(1, 103), u"000101"_s);
    facility(0);
    EXPECT_EQ(ChartPopup::Ikkatu_Kensu(u"000100"_s, 102, u"2030/12/30"_s), 2);
    EXPECT_EQ(ChartPopup::Ikkatu_Ido(u"000100"_s, u"2030/12/30"_s, 102, 103),
              ChartPopup::BulkMove::Moved);
    EXPECT_EQ(nights(),
              (QStringList{u"0|103|2030/12/30|0"_s,
                           u"0|103|2030/12/31|0"_s,
                           u"1|102|2030/12/30|0"_s,
                           u"1|102|2030/12/31|0"_s}));
}

// Checking a stay out marks its own facility's nights only, and the invoice window opens while
// the other facility's terminal holds its stay of the same number.
TEST_F(TwoFacilitiesTest, CheckOutMarksTheOwnFacilitysNightsOnly)
{
    auto a = open(0, 1, u"000100"_s);
    ASSERT_TRUE(a);
    facility(1);
    app::G.Select_Ukeban = u"000100"_s;
    {
        F_Seikyusyo w;
        ASSERT_TRUE(w.Form_Load())
            << (ui.shown.empty() ? std::string() : ui.last().text.toStdString());
        w.Tanto->setText(u"1"_s);
        w.Check2->setChecked(true);
        w.Command1_Click();
        ASSERT_TRUE(w.registered());
    }
    EXPECT_EQ(
        sqlRows(app::mainDb(),
                u"SELECT \"施設CODE\", \"日付\", \"ステータス\" FROM \"T_部屋予約\" WHERE "
                "\"受付番号\" = '000100' ORDER BY 1, 2"_s),
        (QStringList{
            u"0|2030/12/30|1"_s, u"0|2030/12/31|1"_s, u"1|2030/12/30|3"_s, u"1|2030/12/31|3"_s}));
}

// A stay's rooms as the past stays list and the past-stay view show them are the rooms of the
// own facility's nights.
TEST_F(TwoFacilitiesTest, PastStayRoomsAreTheOwnFacilitys)
{
    const QString own = roomName(0, 102);
    ASSERT_FALSE(own.isEmpty());

    // A new booking of the same customer lists the customer's stays with their rooms.
    auto &g = app::G;
    g.Shinki_Kensu = 1;
    g.Shinki_Waku[1].Heya = 105;
    g.Shinki_Waku[1].Hiduke = u"2031/01/05"_s;
    g.Shinki_Haku = 1;
    g.Shinki_Haku_Skip = 0;
    auto y = open(0, 0);
    ASSERT_TRUE(y);
    y->Kokyaku->setText(u"0312345678"_s);
    y->Kokyaku_LostFocus();
    y->Kako_Disp();
    int listed = 0;
    for (int r = 1; r <= y->Spread6->maxRows(); ++r) {
        if (y->Spread6->text(1, r) != u"000100"_s)
            continue;
        ++listed;
        EXPECT_EQ(gridRows(*y->Spread6, 6, 9).at(r - 1), own + u"|||"_s);
    }
    EXPECT_GT(listed, 0);
    y->Command2_Click(1);
    y.reset();

    g.Kako_Ukeban = u"000100"_s;
    g.Kako_Flag = 0;
    housekeeping::F_KakoData w;
    w.Form_Load();
    EXPECT_EQ(gridRows(*w.Spread1, 1, 4), QStringList{u"102|"_s + own + u"|30/12/30|2"_s});
}

// The consistency check finds a reservation of the own facility whose nights are missing, though
// the other facility keeps nights under the same number.
TEST_F(TwoFacilitiesTest, ConsistencyCheckSeesTheOwnFacilitysNightsOnly)
{
    // Nights lost by a fault: no writer of the program leaves a stay so.
    exec(u"DELETE FROM \"T_部屋予約\" WHERE \"施設CODE\" = 0 AND \"受付番号\" = '000100'"_s);
    facility(0);
    app::G.Hyoji_Hiduke = u"2030/12/31"_s;
    housekeeping::F_SeigoSei w;
    w.Form_Activate();
    ASSERT_GE(w.List1->count(), 3);
    EXPECT_TRUE(w.List1->item(2)->text().startsWith(u"000100 "_s))
        << w.List1->item(2)->text().toStdString();
    EXPECT_EQ(value(headers()), u"2"_s);
    EXPECT_EQ(nights(), (QStringList{u"1|101|2030/12/30|0"_s, u"1|101|2030/12/31|0"_s}));
}
