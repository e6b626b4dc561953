#include "EditFixture.h"
#include "UserInput.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "chart/ChartBox.h"
#include "chart/ChartFixture.h"
#include "platform/text/Color.h"
#include "reservation/Edit.h"
#include "reservation/F_Yoyaku.h"
#include "reservation/F_Yoyaku_Edit.h"
#include "reservation/F_Yoyaku_Edit_Input.h"
#include "reservation/F_Yoyaku_Tuika.h"
#include "reservation/Windows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Reception 000500 as the reservation window holds it on this terminal: room 101 on 2030/12/30
// and 12/31, room 102 on 12/30. Another guest (000600, not held) has room 101 on 2031/01/01,
// the night after the stay. The terminal is one of a facility of own code 0 and of code 1, its
// room-nights under the facility's index 0.
struct FYoyakuEditTest : EditFixture, ::testing::WithParamInterface<int>
{
    void SetUp() override
    {
        EditFixture::SetUp();
        ChartFixture::ownFacility(GetParam());
        fresh();
        reservation::registerWindows();
    }

    // The reservation and its neighbour as above, and a new editing session.
    void fresh()
    {
        exec(u"DELETE FROM \"T_部屋予約\"; DELETE FROM \"WW_操作履歴\";"_s);
        auto &g = app::G;
        g.Old_Ukeban = g.Now_Ukeban = u"000500"_s;
        Master::Heya_Row = {};
        Master::Heya_Row.Heya_Status = 1;
        night(u"000500"_s, 101, u"2030/12/30"_s, u"山田"_s, 0);
        night(u"000500"_s, 101, u"2030/12/31"_s, u"山田"_s, 0);
        night(u"000500"_s, 102, u"2030/12/30"_s, u"山田"_s, 0);
        night(u"000600"_s, 101, u"2031/01/01"_s, u"隣"_s);
        ui.popupChoice.clear();
        ui.onModal = nullptr;
        ui.clearRecord();
    }

    // Every row of a reception: "date room name status counts remarks mark", by night and room.
    QString rows(const QString &uke)
    {
        return value(
            u"SELECT group_concat(r, ' | ') FROM (SELECT \"日付\" || ' ' || \"部屋CODE\" || ' ' "
            "|| ifnull(\"氏名\", '-') || ' ' || \"ステータス\" || ' ' || ifnull(\"人数１\", '-') "
            "|| ifnull(\"人数２\", '-') || ' ' || ifnull(\"備考１\", '') || ' ' || \"使用中\" || "
            "ifnull(\"使用中の端末CODE\", '-') AS r FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1' "
            "ORDER BY \"日付\", \"部屋CODE\")"_s.arg(uke));
    }

    QString history()
    {
        return value(u"SELECT group_concat(\"履歴\", ' | ') FROM (SELECT \"履歴\" FROM "
                     "\"WW_操作履歴\" ORDER BY \"id\")"_s);
    }

    // The input dialog answers with these values and scope.
    void typeIn(const QString &name, const QString &nin1, int scope)
    {
        ui.onModal = [name, nin1, scope](QDialog &d) {
            auto &w = dynamic_cast<F_Yoyaku_Edit_Input &>(d);
            w.Shimei->setText(name);
            w.Nin[0]->setText(nin1);
            w.Option1[std::size_t(scope)]->setChecked(true);
            w.Command2_Click();
            return int(QDialog::Accepted);
        };
    }

    // Cell of room row `slot` and day `day`.
    static int cell(int slot, int day) { return slot * 7 + day; }
};

INSTANTIATE_TEST_SUITE_P(OwnFacilityCode,
                         FYoyakuEditTest,
                         ::testing::Values(0, 1),
                         ownFacilityName);

TEST_P(FYoyakuEditTest, OpensOnTheHeldStayWithRoomsDatesAndTotals)
{
    F_Yoyaku_Edit w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), u"Kelvane2<予約の編集>"_s);
    EXPECT_EQ(w.Label1->text(), u" 2"_s);
    EXPECT_EQ(w.Label2->text(), u" 1/ 1"_s);
    EXPECT_FALSE(w.Cmd_Page[0]->isEnabled());
    EXPECT_FALSE(w.Cmd_Page[1]->isEnabled());
    EXPECT_EQ(Edit::Edit_Hiduke, u"2030/12/30"_s);
    EXPECT_EQ(w.Lbl_Cin->text(), u"30/12/30 月"_s);
    EXPECT_EQ(w.Lbl_Cout->text(), u"31/01/01 水"_s);
    EXPECT_EQ(w.Lbl_Haku->text(), u"2"_s);
    EXPECT_EQ(w.RId[0]->text(), u"101"_s);
    EXPECT_EQ(w.RName[1]->text(), u"竹の間"_s);
    EXPECT_EQ(w.RId[2]->text(), u""_s);
    EXPECT_EQ(w.Hiduke0[0]->text(), u"30/12/30 月"_s);
    EXPECT_EQ(w.Waku[cell(0, 0)]->line(F_Yoyaku_Edit::Shimei).text, u"山田"_s);
    EXPECT_EQ(w.Waku[cell(0, 2)]->line(F_Yoyaku_Edit::Shimei).text, u"隣"_s);
    // The neighbour's night is in the colour of other reservations, this one's in reserved.
    EXPECT_EQ(txt::toBgr(w.Waku[cell(0, 2)]->backColor()), app::G.Hyoji_Color[11].Col2);
    EXPECT_EQ(txt::toBgr(w.Waku[cell(0, 0)]->backColor()), app::G.Hyoji_Color[1].Col2);
    EXPECT_EQ(w.ANin[0][0]->text(), u"2"_s); // one guest in each of two rooms
    EXPECT_EQ(w.ANin[0][1]->text(), u"1"_s);
    EXPECT_FALSE(w.Waku[cell(2, 0)]->isVisible() && w.RWaku[2]->isVisible());
}

TEST_P(FYoyakuEditTest, EveryOperationTouchesOnlyThisReservationsHeldNights)
{
    const QString neighbour = u"2031/01/01 101 隣 1 10  0-"_s;

    const struct
    {
        const char *name;
        std::function<void(FYoyakuEditTest &, F_Yoyaku_Edit &)> run;
        QString rows;
        QString history;
    } cases[] = {
        {"AddOnTwoVacantNights",
         [](FYoyakuEditTest &t, F_Yoyaku_Edit &w) {
             t.typeIn(u"追加"_s, u"2"_s, 1); // the scope plays no part in an add
             w.Waku_Click(cell(1, 1), 1, 0);
             w.Waku_Click(cell(1, 2), 1, 2);
             t.ui.popupChoice = u"予約追加"_s;
             w.Waku_Click(cell(1, 2), 2, 0);
         },
         u"2030/12/30 101 山田 1 10  10 | 2030/12/30 102 山田 1 10  10 | "
         "2030/12/31 101 山田 1 10  10 | 2030/12/31 102 追加 1 20  10 | "
         "2031/01/01 102 追加 1 20  10"_s,
         u"（部屋編集）部屋を追加"_s},
        {"ChangeSelectedOnly",
         [](FYoyakuEditTest &t, F_Yoyaku_Edit &w) {
             Master::Heya_Row.Heya_Status = 2; // check-in: the selected night is checked in
             t.typeIn(u"変更"_s, u"3"_s, 0);
             t.ui.popupChoice = u"内容変更"_s;
             w.Waku_Click(cell(0, 1), 2, 0);
         },
         u"2030/12/30 101 山田 1 10  10 | 2030/12/30 102 山田 1 10  10 | "
         "2030/12/31 101 変更 2 30  10"_s,
         u"（部屋編集）部屋内容の編集"_s},
        {"ChangeAllRooms",
         [](FYoyakuEditTest &t, F_Yoyaku_Edit &w) {
             Master::Heya_Row.Heya_Status = 2; // other scopes change no status
             t.typeIn(u"全部"_s, u"4"_s, 1);
             t.ui.popupChoice = u"内容変更"_s;
             w.Waku_Click(cell(0, 0), 2, 0);
         },
         u"2030/12/30 101 全部 1 40  10 | 2030/12/30 102 全部 1 40  10 | "
         "2030/12/31 101 全部 1 40  10"_s,
         u"（部屋編集）部屋内容の編集"_s},
        {"ChangeSameRoom",
         [](FYoyakuEditTest &t, F_Yoyaku_Edit &w) {
             t.typeIn(u"同室"_s, u"5"_s, 2);
             t.ui.popupChoice = u"内容変更"_s;
             w.Waku_Click(cell(0, 0), 2, 0);
         },
         u"2030/12/30 101 同室 1 50  10 | 2030/12/30 102 山田 1 10  10 | "
         "2030/12/31 101 同室 1 50  10"_s,
         u"（部屋編集）部屋内容の編集"_s},
        {"DeleteSelectedNights",
         [](FYoyakuEditTest &t, F_Yoyaku_Edit &w) {
             t.ui.answer(ui::Answer::Yes);
             t.ui.popupChoice = u"この日を削除"_s;
             w.Waku_Click(cell(0, 1), 1, 0);
             w.Waku_Click(cell(1, 0), 1, 2);
             w.Waku_Click(cell(1, 0), 2, 0);
         },
         u"2030/12/30 101 山田 1 10  10"_s,
         u"（部屋編集）この日を削除"_s},
        {"DeleteFromHereOnStopsAtTheStaysLastNight",
         [](FYoyakuEditTest &t, F_Yoyaku_Edit &w) {
             t.ui.answer(ui::Answer::Yes);
             t.ui.popupChoice = u"この日以降を一括削除"_s;
             w.Waku_Click(cell(0, 0), 2, 0);
         },
         u"2030/12/30 102 山田 1 10  10"_s,
         u"（部屋編集）この日以降を一括削除"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        F_Yoyaku_Edit w;
        w.Form_Load();
        c.run(*this, w);
        EXPECT_EQ(rows(u"000500"_s), c.rows);
        EXPECT_EQ(rows(u"000600"_s), neighbour);
        EXPECT_EQ(history(), c.history);
        EXPECT_TRUE(w.selectedCells().empty()); // redrawn
    }
}

TEST_P(FYoyakuEditTest, AddOnANightTakenMeanwhileNamesItAndWritesNoHistory)
{
    F_Yoyaku_Edit w;
    w.Form_Load();
    ui.onModal = [this](QDialog &d) {
        // Another terminal books room 102 on 12/31 while the dialog is open.
        night(u"000700"_s, 102, u"2030/12/31"_s, u"他"_s, 5);
        dynamic_cast<F_Yoyaku_Edit_Input &>(d).Command2_Click();
        return int(QDialog::Accepted);
    };
    ui.popupChoice = u"予約追加"_s;
    w.Waku_Click(cell(1, 1), 2, 0);
    EXPECT_EQ(ui.last().text,
              u"次の泊は他の予約が入ったため追加できませんでした。\n竹の間 (102) 2030/12/31"_s);
    EXPECT_EQ(rows(u"000700"_s), u"2030/12/31 102 他 1 10  15"_s);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" = '000500'"_s),
              u"3"_s);
    EXPECT_EQ(history(), u"NULL"_s);
}

TEST_P(FYoyakuEditTest, SelectionDoesNotSurviveAPageChange)
{
    // Six rooms: the sixth is alone on page 2.
    for (int room : {103, 104, 105, 201})
        night(u"000500"_s, room, u"2030/12/30"_s, u"山田"_s, 0);
    F_Yoyaku_Edit w;
    w.Form_Load();
    EXPECT_EQ(w.Label2->text(), u" 1/ 2"_s);
    w.Waku_Click(cell(0, 0), 1, 2); // room 101, Ctrl
    w.Waku_Click(cell(2, 0), 1, 2); // room 103
    w.Cmd_Page_Click(1);
    EXPECT_EQ(w.RId[0]->text(), u"201"_s);
    EXPECT_EQ(w.RId[1]->text(), u""_s);
    EXPECT_TRUE(w.selectedCells().empty());
    ui.answer(ui::Answer::Yes);
    ui.popupChoice = u"この日を削除"_s;
    w.Waku_Click(cell(0, 0), 2, 2); // Ctrl + right on room 201
    EXPECT_EQ(value(u"SELECT group_concat(\"部屋CODE\") FROM (SELECT \"部屋CODE\" FROM "
                    "\"T_部屋予約\" WHERE \"受付番号\" = '000500' AND \"日付\" = '2030/12/30' "
                    "ORDER BY 1)"_s),
              u"101,102,103,104,105"_s);
}

// Each page shows the nights of its own rooms, this reservation's and other guests', however
// the pages and days are turned.
TEST_P(FYoyakuEditTest, EveryPageShowsItsOwnRoomsNights)
{
    // Six rooms: the sixth (201) is alone on page 2, with another guest the night after.
    for (int room : {103, 104, 105, 201})
        night(u"000500"_s, room, u"2030/12/30"_s, u"山田"_s, 0);
    night(u"000700"_s, 201, u"2030/12/31"_s, u"川口"_s);
    F_Yoyaku_Edit w;
    w.Form_Load();
    const auto shown = [&w](int slot, int day) -> QString {
        const ChartBox *box = w.Waku[cell(slot, day)];
        return box->line(F_Yoyaku_Edit::Shimei).text + u'/' +
               QString::number(txt::toBgr(box->backColor()) == app::G.Hyoji_Color[11].Col2);
    };
    EXPECT_EQ(shown(0, 2), u"隣/1"_s);
    EXPECT_EQ(shown(4, 0), u"山田/0"_s);
    w.Cmd_Page_Click(1);
    ASSERT_EQ(w.RId[0]->text(), u"201"_s);
    EXPECT_EQ(shown(0, 0), u"山田/0"_s);
    EXPECT_EQ(shown(0, 1), u"川口/1"_s);
    w.Cmd_Hiduke_Click(1);
    EXPECT_EQ(shown(0, 0), u"川口/1"_s);
    w.Cmd_Page_Click(0);
    EXPECT_EQ(shown(0, 0), u"山田/0"_s); // room 101 on 12/31
    EXPECT_EQ(shown(0, 1), u"隣/1"_s);
}

TEST_P(FYoyakuEditTest, FailedContinuityCheckShowsWhatTheOperationsActOn)
{
    exec(u"DELETE FROM \"T_部屋予約\" WHERE \"受付番号\" = '000500' AND \"部屋CODE\" = 102"_s);
    night(u"000500"_s, 102, u"2031/01/02"_s, u"山田"_s, 0); // a gap on 2031/01/01
    F_Yoyaku_Edit w;
    w.Form_Load();
    w.Cmd_Hiduke_Click(1);
    w.Cmd_Hiduke_Click(1);
    EXPECT_EQ(w.Hiduke0[0]->text(), u"31/01/01 水"_s);
    w.Command2_Click(0);
    EXPECT_EQ(ui.last().text, u"宿泊日が連続していません"_s);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(Edit::Edit_Hiduke, u"2030/12/30"_s);
    EXPECT_EQ(w.Hiduke0[0]->text(), u"30/12/30 月"_s);
    EXPECT_EQ(w.Waku[cell(0, 0)]->line(F_Yoyaku_Edit::Shimei).text, u"山田"_s);
    // The night shown in column 0 is the night deleted.
    ui.answer(ui::Answer::Yes);
    ui.popupChoice = u"この日を削除"_s;
    w.Waku_Click(cell(0, 0), 2, 0);
    EXPECT_EQ(rows(u"000500"_s), u"2030/12/31 101 山田 1 10  10 | 2031/01/02 102 山田 1 10  10"_s);
}

TEST_P(FYoyakuEditTest, RegisterHandsBackTheLargestNightlyTotalsAndTheHistory)
{
    exec(u"UPDATE \"T_部屋予約\" SET \"人数１\" = 2, \"人数２\" = 1 WHERE \"部屋CODE\" = 101 AND "
         "\"日付\" = '2030/12/30'"_s);
    exec(u"UPDATE \"T_部屋予約\" SET \"人数１\" = 3 WHERE \"受付番号\" = '000500' AND "
         "\"部屋CODE\" = 102"_s);
    exec(u"UPDATE \"T_部屋予約\" SET \"人数１\" = 4, \"人数２\" = 2 WHERE \"受付番号\" = '000500' "
         "AND \"日付\" = '2030/12/31'"_s);
    F_Yoyaku_Edit w;
    w.Form_Load();
    ui.answer(ui::Answer::No);
    ui.popupChoice = u"この日以降を一括削除"_s;
    w.Waku_Click(cell(1, 0), 2, 0); // answered No: nothing written
    EXPECT_EQ(history(), u"NULL"_s);
    typeIn(u"山田"_s, u"4"_s, 0);
    ui.popupChoice = u"内容変更"_s;
    w.Waku_Click(cell(0, 1), 2, 0);
    w.Command2_Click(0);
    const auto &g = app::G;
    EXPECT_EQ(g.Dlg_Kekka, -1);
    EXPECT_EQ(g.Nin_Max1, 5); // 2 + 3 on the first night beats 4
    EXPECT_EQ(g.Nin_Max2, 2); // from the second night
    EXPECT_EQ(value(u"SELECT group_concat(\"履歴\") FROM \"W_操作履歴\""_s),
              u"（部屋編集）部屋内容の編集"_s);
}

TEST_P(FYoyakuEditTest, VacancySearchWritesItsHistoryLineOnlyWhenRoomsWereAdded)
{
    // The search answers -1 also when it added nothing: nothing marked, or the one marked room
    // taken by another terminal before 登録.
    const struct
    {
        const char *name;
        bool mark;
        bool takenMeanwhile;
        QString history;
    } cases[] = {
        {"NothingMarked", false, false, u"NULL"_s},
        {"MarkedRoomTakenMeanwhile", true, true, u"NULL"_s},
        {"RoomAdded", true, false, u"（部屋編集）空室検索して部屋を追加"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        exec(u"DELETE FROM \"T_部屋予約\" WHERE \"受付番号\" = '000700'"_s);
        F_Yoyaku_Edit w;
        w.Form_Load();
        ui.onModal = [this, &c](QDialog &d) {
            auto &s = dynamic_cast<F_Yoyaku_Tuika &>(d);
            s.Keyin_Type->setText(u"01"_s);
            s.Keyin_Type_LostFocus();
            s.YY->setText(u"31"_s);
            s.MM->setText(u"01"_s);
            s.DD->setText(u"05"_s);
            s.Haku->setText(u"1"_s);
            s.Command3_Click();
            if (c.mark)
                s.Command6_Click(); // the first free room: 101
            if (c.takenMeanwhile)
                night(u"000700"_s, 101, u"2031/01/05"_s, u"他"_s, 5);
            s.Command2_Click();
            return int(QDialog::Accepted);
        };
        w.Command1_Click();
        EXPECT_EQ(app::G.Dlg_Kekka, -1);
        EXPECT_EQ(history(), c.history);
    }
}

TEST_P(FYoyakuEditTest, CloseRestoresTheSnapshotWhole)
{
    const QString before = rows(u"000500"_s);
    {
        F_Yoyaku_Edit w;
        w.Form_Load();
        typeIn(u"変更"_s, u"9"_s, 1);
        ui.popupChoice = u"内容変更"_s;
        w.Waku_Click(cell(0, 0), 2, 0);
        ui.popupChoice = u"予約追加"_s;
        typeIn(u"追加"_s, u"1"_s, 0);
        w.Waku_Click(cell(1, 1), 2, 0);
        ASSERT_NE(rows(u"000500"_s), before);
        w.Command2_Click(1);
        EXPECT_EQ(app::G.Dlg_Kekka, 0);
        EXPECT_EQ(rows(u"000500"_s), before);
        EXPECT_TRUE(ui.shown.empty());
    }
}

// A removed night stays held for the change: another terminal (a second connection) cannot book
// it while the editor is open, the editor shows it vacant and out of the stay, it can be taken
// back, and closing puts every night back as it was.
TEST_P(FYoyakuEditTest, RemovedNightStaysHeldUntilTheChangeIsAbandoned)
{
    const QString before = rows(u"000500"_s);
    db::Database other(inst.dataFile(u"kelvane_d.imp"_s));
    const auto book = [&other] {
        other.exec(
            u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", "
            "\"受付番号\", \"ステータス\", \"使用中\", \"使用中の端末CODE\", "
            "\"使用中の施設CODE\") VALUES (0, 101, '2030/12/31', '000700', 1, 1, 5, %1)"_s.arg(
                app::G.Jisisetu_Code));
    };
    const auto remove = [this](F_Yoyaku_Edit &w) {
        ui.answer(ui::Answer::Yes);
        ui.popupChoice = u"この日を削除"_s;
        w.Waku_Click(cell(0, 1), 2, 0); // 101 on 12/31
    };
    {
        F_Yoyaku_Edit w;
        w.Form_Load();
        remove(w);
        EXPECT_EQ(rows(u"000500"_s),
                  u"2030/12/30 101 山田 1 10  10 | 2030/12/30 102 山田 1 10  10"_s);
        EXPECT_THROW(book(), db::Error);
        EXPECT_EQ(w.Lbl_Haku->text(), u"1"_s);
        EXPECT_EQ(w.Waku[std::size_t(cell(0, 1))]->line(F_Yoyaku_Edit::Shimei).text, QString());

        // Taken back in the same change: no other booking is in the way.
        typeIn(u"戻し"_s, u"2"_s, 0);
        ui.clearRecord();
        ui.popupChoice = u"予約追加"_s;
        w.Waku_Click(cell(0, 1), 2, 0);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(rows(u"000500"_s),
                  u"2030/12/30 101 山田 1 10  10 | 2030/12/30 102 山田 1 10  10 | "
                  "2030/12/31 101 戻し 1 20  10"_s);

        remove(w);
        EXPECT_THROW(book(), db::Error);
        ui.clearRecord();
        w.reject(); // the window manager's close works as 閉じる
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(rows(u"000500"_s), before);
    }
    EXPECT_THROW(book(), db::Error);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" LIKE '%-??'"_s),
              u"0"_s);
}

// The editor's opening writes its snapshot into this terminal's work table only: it opens while
// another terminal holds the shared file's write lock, and the snapshot is the reception's
// nights with the nights its change keeps aside.
TEST_P(FYoyakuEditTest, OpeningTakesItsSnapshotWhileAnotherTerminalWrites)
{
    exec(u"INSERT INTO \"WW_操作履歴\" (\"履歴\") VALUES ('前の編集')"_s);
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(inst.dataFile(u"kelvane_d.imp"_s).toUtf8().constData(), &other),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        F_Yoyaku_Edit w;
        EXPECT_NO_THROW(w.Form_Load());
        EXPECT_EQ(value(u"SELECT group_concat(\"日付\" || ' ' || \"部屋CODE\", ' | ') FROM "
                        "(SELECT * FROM \"WW_部屋予約\" ORDER BY \"日付\", \"部屋CODE\")"_s),
                  u"2030/12/30 101 | 2030/12/30 102 | 2030/12/31 101"_s);
        EXPECT_EQ(value(u"SELECT count(*) FROM \"WW_操作履歴\""_s), u"0"_s);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
        ui.clearRecord();
        w.reject();
        EXPECT_TRUE(ui.shown.empty());
    }
    if (other)
        sqlite3_close(other);
    EXPECT_EQ(rows(u"000500"_s),
              u"2030/12/30 101 山田 1 10  10 | 2030/12/30 102 山田 1 10  10 | "
              "2030/12/31 101 山田 1 10  10"_s);
}

// ---- the input dialog
// ----------------------------------------------------------------------------

TEST_P(FYoyakuEditTest, InputDialogTakesCountsFromZeroTo999)
{
    const struct
    {
        QString typed;
        int count; // the rule's reading, -1: refused
        int taken; // what 登録 hands on (the box holds 3 bytes), -1: refused
    } cases[] = {{u""_s, 0, 0},
                 {u"0"_s, 0, 0},
                 {u" 2 "_s, 2, 2},
                 {u"999"_s, 999, 999},
                 {u"1000"_s, -1, 100},
                 {u"-1"_s, -1, -1},
                 {u"a"_s, -1, -1}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const auto n = F_Yoyaku_Edit_Input::countOf(c.typed);
        EXPECT_EQ(n ? int(*n) : -1, c.count);

        app::G.Dlg_Kekka = 0;
        Master::Heya_Row.Heya_Nin3 = 7;
        ui.clearRecord();
        F_Yoyaku_Edit_Input w;
        w.Form_Load();
        w.Nin[2]->setText(c.typed);
        w.Command2_Click();
        EXPECT_EQ(app::G.Dlg_Kekka, c.taken < 0 ? 0 : -1);
        EXPECT_EQ(Master::Heya_Row.Heya_Nin3, c.taken < 0 ? 7 : c.taken);
        // A fourth digit is refused as typed, with a beep; what the box cannot take is said.
        EXPECT_EQ(ui.beeps, c.typed.size() > 3 ? 1 : 0);
        EXPECT_EQ(ui.texts(),
                  c.taken < 0
                      ? QStringList{app::G.Nin_Name[3] + u"人数は0～999で入力して下さい。"_s}
                      : QStringList{});
    }
}

TEST_P(FYoyakuEditTest, InputDialogStartsFromTheClickedNightAndClosesWithoutChange)
{
    auto &v = Master::Heya_Row;
    v.Heya_Shimei.clear();
    v.Heya_Biko1 = u"禁煙"_s;
    Edit::Tekiyo_Hani = 2;
    F_Yoyaku_Edit_Input w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), u"Kelvane2<予約の編集>"_s);
    EXPECT_EQ(w.Shimei->text(), u""_s); // no reservation window above it
    EXPECT_EQ(w.Biko1->text(), u"禁煙"_s);
    EXPECT_EQ(w.Nin[0]->text(), u"0"_s);
    EXPECT_TRUE(w.Option1[0]->isChecked());
    w.Shimei->setText(u"新"_s);
    w.Option1[1]->setChecked(true);
    w.Command1_Click();
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_EQ(v.Heya_Shimei, u""_s);
    EXPECT_EQ(Edit::Tekiyo_Hani, 2);
}

TEST_P(FYoyakuEditTest, InputDialogFallsBackOnTheReservationsNameAndPicksRemarks)
{
    F_Yoyaku yoyaku;
    yoyaku.Shimei->setText(u" 伊藤 美咲 "_s);
    Master::Heya_Row.Heya_Shimei.clear();
    Master::Heya_Row.Heya_Biko2 = u"早着"_s;
    int picks = 0;
    app::registerWindow(win::F_Select_HeyaBiko, [&picks](QWidget *) {
        ++picks;
        app::G.Dlg_Kekka = picks == 1 ? -1 : 0; // the second time the picker is closed
        app::G.Dlg_Name = u"禁煙"_s;
    });
    F_Yoyaku_Edit_Input w(&yoyaku);
    w.Form_Load();
    EXPECT_EQ(w.Shimei->text(), u"伊藤 美咲"_s);
    w.Biko1->setText(u"喫煙 ベッド追加"_s);
    w.Cmd_Biko_Click(0);
    EXPECT_EQ(w.Biko1->text(), u"禁煙"_s); // the whole remark replaced
    w.Cmd_Biko_Click(1);
    EXPECT_EQ(w.Biko2->text(), u"早着"_s);
    w.Shimei->clear(); // the fallback is for the opening only
    w.Command2_Click();
    EXPECT_EQ(Master::Heya_Row.Heya_Shimei, u""_s);
    EXPECT_EQ(Master::Heya_Row.Heya_Biko1, u"禁煙"_s);
}

} // namespace

// The scope options of the input dialog are one stop of the tab order, entered on the scope
// selected.
TEST_P(FYoyakuEditTest, TabEntersTheInputDialogsScopeOnTheSelectedOption)
{
    F_Yoyaku_Edit_Input w;
    w.Form_Load();
    w.Option1[1]->setChecked(true);
    input::showActive(w);
    input::checkOptionFrame({w.Option1.begin(), w.Option1.end()});
}

// A count box of the input dialog says what it takes when it refuses what was typed, left by
// Enter or by 登録 (a click or Alt+Y), once per refusal: the cursor stays in it and nothing is
// handed on.
TEST_P(FYoyakuEditTest, ACountBoxThatRefusesSaysWhatItTakes)
{
    enum class Then { Enter, Click, AccessKey };

    const struct
    {
        const char *name;
        int box;
        QString typed;
        Then then;
    } cases[] = {
        {"MinusByEnter", 0, u"-1"_s, Then::Enter},
        {"LettersByClick", 2, u"a"_s, Then::Click},
        {"DecimalByAccessKey", 3, u"1.5"_s, Then::AccessKey},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearRecord();
        app::G.Dlg_Kekka = 0;
        Master::Heya_Row.Heya_Nin1 = 7;
        F_Yoyaku_Edit_Input w;
        w.Form_Load();
        input::showActive(w);
        QLineEdit *box = w.Nin[std::size_t(c.box)];
        input::typeInto(box, c.typed);
        EXPECT_TRUE(ui.shown.empty()); // typing alone says nothing
        if (c.then == Then::Enter) {
            QTest::keyClick(box, Qt::Key_Return);
            input::settle();
        } else {
            input::command(w.Command2, c.then == Then::AccessKey);
        }
        EXPECT_EQ(ui.texts(),
                  QStringList{app::G.Nin_Name[std::size_t(c.box) + 1] +
                              u"人数は0～999で入力して下さい。"_s});
        EXPECT_EQ(ui.beeps, 0);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(app::G.Dlg_Kekka, 0);
        EXPECT_EQ(Master::Heya_Row.Heya_Nin1, 7);
        w.close();
    }
}

// 閉じる closes the input dialog over a count its box refuses, by a click or by Alt+N, as Esc
// does, whether the refusal was said already (Enter) or not (only typed): nothing more is said,
// the dialog's own close answers 0 and the menu that opened it, an add or a change, writes
// nothing; the values of the clicked night and the scope stay as the dialog found them.
TEST_P(FYoyakuEditTest, InputDialogClosesOverARefusedCount)
{
    const auto values = [] {
        const auto &v = Master::Heya_Row;
        return QStringList{v.Heya_Shimei,
                           QString::number(v.Heya_Nin1),
                           QString::number(v.Heya_Nin2),
                           QString::number(v.Heya_Nin3),
                           QString::number(v.Heya_Nin4),
                           v.Heya_Biko1,
                           v.Heya_Biko2,
                           QString::number(Edit::Tekiyo_Hani)};
    };

    const struct
    {
        const char *name;
        QString entry; // of the editor's popup menu
        int cell;      // right-clicked
    } menus[] = {{"Change", u"内容変更"_s, cell(0, 0)}, {"Add", u"予約追加"_s, cell(1, 1)}};

    for (const auto &m : menus) {
        for (const bool saidFirst : {false, true}) {
            for (const bool byAccessKey : {false, true}) {
                SCOPED_TRACE(std::string(m.name) + (saidFirst ? ", refused by Enter" : "") +
                             (byAccessKey ? ", Alt+N" : ", click"));
                fresh();
                const QString stay = rows(u"000500"_s);
                Edit::Tekiyo_Hani = 2;
                F_Yoyaku_Edit w;
                w.Form_Load();
                QStringList found;
                int shown = 0;
                ui.onModal = [&](QDialog &d) {
                    ++shown;
                    auto &in = dynamic_cast<F_Yoyaku_Edit_Input &>(d);
                    found = values();
                    input::showActive(in);
                    input::typeInto(in.Nin[0], u"ab"_s);
                    const QStringList said =
                        saidFirst
                            ? QStringList{app::G.Nin_Name[1] + u"人数は0～999で入力して下さい。"_s}
                            : QStringList{};
                    if (saidFirst) {
                        QTest::keyClick(in.Nin[0], Qt::Key_Return);
                        input::settle();
                    }
                    EXPECT_EQ(ui.texts(), said);
                    EXPECT_EQ(QApplication::focusWidget(), in.Nin[0]);
                    in.Option1[1]->setChecked(true);
                    // A stale answer: only the dialog's own close puts it back to 0.
                    app::G.Dlg_Kekka = -1;
                    input::command(in.Command1, byAccessKey);
                    EXPECT_FALSE(in.isVisible());
                    EXPECT_EQ(in.result(), int(QDialog::Rejected));
                    EXPECT_EQ(app::G.Dlg_Kekka, 0);
                    EXPECT_EQ(ui.texts(), said);
                    EXPECT_EQ(ui.beeps, 0);
                    return in.result();
                };
                ui.popupChoice = m.entry;
                w.Waku_Click(m.cell, 2, 0);
                EXPECT_EQ(shown, 1);
                EXPECT_EQ(app::G.Dlg_Kekka, 0);
                EXPECT_EQ(values(), found);
                EXPECT_EQ(rows(u"000500"_s), stay);
                EXPECT_EQ(history(), u"NULL"_s);
            }
        }
    }
}
