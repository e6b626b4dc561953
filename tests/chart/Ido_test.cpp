#include "ChartFixture.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/PCDef.h"
#include "app/Paths.h"
#include "app/WindowOpener.h"
#include "chart/ChartBox.h"
#include "chart/F_Main.h"
#include "chart/Hyoji.h"
#include "data/ChartCache.h"
#include "data/Siyo.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The sample inn on a chart date (2030/12/30) far from the sample's own bookings. Every board
// shows room 101 in box 0 and room 105 in box 4.
struct FMainIdoTest : ChartFixture
{
    void SetUp() override { ChartFixture::SetUp(); }

    void header(const QString &uke)
    {
        exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"ステータス\", \"使用中\") "
             "VALUES (0, '%1', 1, 0)"_s.arg(uke));
    }

    void night(const QString &uke, int room, const QString &day)
    {
        exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\", "
             "\"ステータス\", \"使用中\", \"氏名\", \"何泊目\", \"全体泊数\") "
             "VALUES (0, %1, '%2', '%3', 1, 0, '客', 1, 1)"_s.arg(room)
                 .arg(day, uke));
    }

    // Rooms of a reservation's nights in date order: "2030/12/29:101 2030/12/30:105".
    QString nights(const QString &uke)
    {
        return value(
            u"SELECT group_concat(d, ' ') FROM (SELECT \"日付\" || ':' || \"部屋CODE\" "
            "AS d FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1' ORDER BY \"日付\")"_s.arg(uke));
    }

    QString headerMark(const QString &uke)
    {
        return value(u"SELECT \"使用中\" FROM \"T_ヘッダ\" WHERE \"受付番号\" = '%1'"_s.arg(uke));
    }

    void load(int tab = 0)
    {
        w = std::make_unique<F_Main>();
        w->Form_Load();
        w->SSTab1->setCurrentIndex(tab);
    }

    // What the popup item "この日だけ移動" does for box `index` of board `board`: take the
    // reservation's mark and remember the night that moves.
    void startMove(const QString &uke, int room, const QString &day)
    {
        auto &g = app::G;
        g.Select_Ukeban = uke;
        ASSERT_TRUE(Siyo::Siyo_TestAndSet(uke));
        g.Ido_Mode = 1;
        g.Ido_Ukeban = uke;
        g.Ido_Heya = room;
        g.Ido_Hiduke = day;
        Hyoji::Ido_Mode_Disp(*w);
    }

    ChartBox *box(int board, int index)
    {
        switch (board) {
        case 1:
            return w->Picture1[std::size_t(index)];
        case 2:
            return w->Picture2[std::size_t(index)];
        default:
            return w->Picture3[std::size_t(index)];
        }
    }

    void expectMoveModeOn(bool on)
    {
        EXPECT_EQ(app::G.Ido_Mode, on ? 1 : 0);
        EXPECT_EQ(w->Lbl_Move->isHidden(), !on);
        EXPECT_EQ(w->Cmd_Hiduke[1]->isHidden(), on);
    }
};

} // namespace

TEST_F(FMainIdoTest, MovesOnlyTheChartDatesNightOnEveryOneDayBoard)
{
    for (const int board : {1, 2, 3}) {
        SCOPED_TRACE(board);
        exec(u"DELETE FROM \"T_部屋予約\" WHERE \"日付\" LIKE '2030/12/%'"_s);
        exec(u"DELETE FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000901'"_s);
        header(u"000901"_s);
        for (const auto &d : {u"2030/12/29"_s, u"2030/12/30"_s, u"2030/12/31"_s})
            night(u"000901"_s, 101, d);
        load(board - 1);
        ASSERT_EQ(box(board, 0)->Ukeban, u"000901"_s);
        ASSERT_EQ(box(board, 4)->Rid, u"105"_s);
        startMove(u"000901"_s, 101, u"2030/12/30"_s);
        EXPECT_EQ(headerMark(u"000901"_s), u"1"_s);

        w->Ido_Click(board, 4);

        EXPECT_EQ(nights(u"000901"_s), u"2030/12/29:101 2030/12/30:105 2030/12/31:101"_s);
        EXPECT_EQ(ui.beeps, 0);
        expectMoveModeOn(false);
        EXPECT_EQ(headerMark(u"000901"_s), u"0"_s); // other terminals may open it again
        // Redrawn: the night shows in its new room.
        EXPECT_EQ(box(board, 4)->Ukeban, u"000901"_s);
        EXPECT_EQ(box(board, 0)->Ukeban, u""_s);
        EXPECT_EQ(w->Waku_Status[std::size_t(board - 1)][4], 1);
    }
}

TEST_F(FMainIdoTest, TheRememberedNightMovesEvenWhenTheChartDateChanged)
{
    // Room 101 holds 000901 on the 30th and another booking, 000902, on the 31st.
    header(u"000901"_s);
    header(u"000902"_s);
    night(u"000901"_s, 101, u"2030/12/30"_s);
    night(u"000902"_s, 101, u"2030/12/31"_s);
    load();
    startMove(u"000901"_s, 101, u"2030/12/30"_s);

    // The date label refuses to change the date while a move is on.
    w->L_Dymd_Click();
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(ui.modalsOpened, 0);
    EXPECT_EQ(app::G.Hyoji_Hiduke, u"2030/12/30"_s);

    // Should the date still change (the date buttons are hidden, not gone), the night moved is
    // the one the move started on, never the other booking's night in the source room.
    w->Cmd_Hiduke_Click(2);
    ASSERT_EQ(app::G.Hyoji_Hiduke, u"2030/12/31"_s);
    w->Ido_Click(1, 4);
    EXPECT_EQ(nights(u"000901"_s), u"2030/12/30:105"_s);
    EXPECT_EQ(nights(u"000902"_s), u"2030/12/31:101"_s);
    expectMoveModeOn(false);
}

TEST_F(FMainIdoTest, AnOccupiedTargetIsRefusedWithABeep)
{
    header(u"000901"_s);
    header(u"000903"_s);
    night(u"000901"_s, 101, u"2030/12/30"_s);
    load();
    startMove(u"000901"_s, 101, u"2030/12/30"_s);

    // Drawn occupied (the box being moved): a beep, and move mode stays on.
    w->Ido_Click(1, 0);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(nights(u"000901"_s), u"2030/12/30:101"_s);
    expectMoveModeOn(true);

    // Drawn vacant, booked meanwhile by another terminal: the move is refused in the database,
    // the board shows the new booking and the user may pick another box.
    night(u"000903"_s, 105, u"2030/12/30"_s);
    ASSERT_EQ(w->Waku_Status[0][4], 0);
    w->Ido_Click(1, 4);
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(nights(u"000901"_s), u"2030/12/30:101"_s);
    EXPECT_EQ(nights(u"000903"_s), u"2030/12/30:105"_s);
    EXPECT_EQ(w->Picture1[4]->Ukeban, u"000903"_s);
    expectMoveModeOn(true);
    EXPECT_EQ(headerMark(u"000901"_s), u"1"_s);

    // Another vacant box still takes the night.
    w->Ido_Click(1, 2);
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(nights(u"000901"_s), u"2030/12/30:103"_s);
    expectMoveModeOn(false);
    EXPECT_EQ(headerMark(u"000901"_s), u"0"_s);
}

TEST_F(FMainIdoTest, ANightGoneMeanwhileEndsMoveModeWithABeep)
{
    header(u"000901"_s);
    header(u"000904"_s);
    night(u"000901"_s, 101, u"2030/12/30"_s);
    load();
    startMove(u"000901"_s, 101, u"2030/12/30"_s);
    // Another terminal's room editor moved the night away, and another booking took the room.
    exec(u"UPDATE \"T_部屋予約\" SET \"部屋CODE\" = 102 WHERE \"受付番号\" = '000901'"_s);
    night(u"000904"_s, 101, u"2030/12/30"_s);

    w->Ido_Click(1, 4);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(nights(u"000901"_s), u"2030/12/30:102"_s);
    EXPECT_EQ(nights(u"000904"_s), u"2030/12/30:101"_s);
    expectMoveModeOn(false);
    EXPECT_EQ(headerMark(u"000901"_s), u"0"_s);
    EXPECT_EQ(w->Picture1[1]->Ukeban, u"000901"_s); // redrawn
}

TEST_F(FMainIdoTest, EveryWayOutReleasesTheReservation)
{
    header(u"000901"_s);
    night(u"000901"_s, 101, u"2030/12/30"_s);
    app::registerWindow(u"F_Joho"_s, [](QWidget *) {});

    const struct
    {
        const char *name;
        std::function<void(F_Main &)> leave;
    } cases[] = {
        {"RightClickCancels",
         [](F_Main &m) {
             m.Select_Waku1(4, 2, 0);
         }},
        {"TabChange",
         [](F_Main &m) {
             m.SSTab1->setCurrentIndex(1);
         }},
        {"MenuCommand",
         [](F_Main &m) {
             m.Joho_Click();
         }},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        load();
        startMove(u"000901"_s, 101, u"2030/12/30"_s);
        c.leave(*w);
        expectMoveModeOn(false);
        EXPECT_EQ(headerMark(u"000901"_s), u"0"_s);
        EXPECT_EQ(nights(u"000901"_s), u"2030/12/30:101"_s); // nothing moved
        EXPECT_TRUE(Siyo::Siyo_Check(u"000901"_s));
    }
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(FMainIdoTest, BoxPressesReachMoveModeOnlyAsAPlainLeftPress)
{
    header(u"000901"_s);
    night(u"000901"_s, 101, u"2030/12/30"_s);
    load();
    startMove(u"000901"_s, 101, u"2030/12/30"_s);

    w->Select_Waku1(4, 1, 2); // Ctrl+left
    w->Select_Waku1(4, 1, 1); // Shift+left
    w->Select_Waku1(4, 4, 0); // middle
    EXPECT_EQ(nights(u"000901"_s), u"2030/12/30:101"_s);
    expectMoveModeOn(true);

    w->Select_Waku1(4, 1, 0);
    EXPECT_EQ(nights(u"000901"_s), u"2030/12/30:105"_s);
    expectMoveModeOn(false);
}
