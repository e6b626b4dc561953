#include "ChosenBoxes.h"
#include "SqlRows.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/PCDef.h"
#include "chart/BookingMenus.h"
#include "chart/ChartFixture.h"
#include "data/Siyo.h"
#include "housekeeping/F_HedDel.h"
#include "housekeeping/F_KakoData.h"
#include "housekeeping/F_SeigoSei.h"
#include "invoice/F_Seikyusyo.h"
#include "platform/db/Database.h"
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

#include <functional>
#include <string_view>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The tables a stay's rows are kept in, each with the facility key its rows carry: the code, or
// for the room-nights the room side's key.
struct FacilityStayTable
{
    const char16_t *name;
    bool roomSide;
};

constexpr FacilityStayTable kFacilityStayTables[] = {
    {u"T_ヘッダ", false},
    {u"T_部屋予約", true},
    {u"T_売上データ（通常）", false},
    {u"T_売上データ（集計）", false},
    {u"T_売上データ（請求）", false},
    {u"T_請求明細データ（入金）", false},
    {u"T_請求書", false},
    {u"T_請求書（印字明細）", false},
    {u"T_操作履歴", false},
};

// Terminals of two facilities of one data file, each booking through the reservation window,
// and what each of them may open of a stay.
struct FacilityStays : ChartFixture
{
    // This process becomes terminal 0 of the facility of code `code`, whose room side is kept
    // under `index`.
    static void terminal(int code, int index)
    {
        app::G.Jisisetu_Code = code;
        app::G.Sisetu_Index = index;
        app::G.Jitanmatu_Code = 0;
    }

    // A window of the reservation in `mode` (0 new, 1 change, 2 check-in) opened by the current
    // terminal; none when the opening is refused.
    static std::unique_ptr<F_Yoyaku> openWindow(int mode, const QString &ukeban = {})
    {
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

    // Registers a stay of the current terminal in `room` for the two nights from 2030/12/30 and
    // returns its number ("" when it was not registered).
    QString bookRoom(int room)
    {
        auto &g = app::G;
        chosen::rooms({room}, 2);
        auto y = openWindow(0);
        if (!y)
            return {};
        staff(*y);
        y->Kokyaku->setText(u"0312345678"_s);
        y->Kokyaku_LostFocus();
        y->Command2_Click(0);
        if (g.Dlg_Kekka != -1)
            return {};
        return value(u"SELECT max(\"受付番号\") FROM \"T_ヘッダ\" WHERE \"施設CODE\" = %1"_s.arg(
            g.Jisisetu_Code));
    }

    static void staff(F_Yoyaku &y)
    {
        y.Tanto->setText(u"1"_s);
        y.Tanto_LostFocus();
    }

    // Moves every row of the stay `from` of facility `code` (room-nights under `index`) to the
    // number `to`, as a build whose counter handed out another facility's numbers left a stay.
    static void renumber(int code, int index, const QString &from, const QString &to)
    {
        for (const FacilityStayTable &t : kFacilityStayTables)
            exec(u"UPDATE \"%1\" SET \"受付番号\" = '%2' WHERE \"受付番号\" = '%3' AND "
                 "\"施設CODE\" = %4"_s.arg(QString::fromUtf16(t.name), to, from)
                     .arg(t.roomSide ? index : code));
    }

    // Every row, every column, of the stays under the numbers `numbers`, table by table.
    static QStringList stayRows(const QStringList &numbers)
    {
        QStringList out;
        for (const FacilityStayTable &t : kFacilityStayTables)
            out << sqlRows(app::mainDb(),
                           u"SELECT '%1', * FROM \"%1\" WHERE \"受付番号\" IN ('%2') ORDER BY rowid"_s
                               .arg(QString::fromUtf16(t.name), numbers.join(u"', '"_s)));
        return out;
    }

    // The header deletion as the clerk works it: the number typed, the box left by Tab, 実行
    // clicked.
    static void deleteHeader(const QString &ukeban)
    {
        housekeeping::F_HedDel del;
        del.show();
        QApplication::setActiveWindow(&del);
        del.activateWindow();
        del.Text1->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(del.Text1, ukeban);
        QTest::keyClick(del.Text1, Qt::Key_Tab);
        QApplication::processEvents();
        QTest::mouseClick(del.Command1, Qt::LeftButton);
    }

    // Every way the current terminal opens stored reception `ukeban` to change it is refused:
    // the reservation window for a change and for a check-in, the invoice window, the chart's
    // moves of one night and of the nights from a day on, and the header deletion (which finds
    // only the own facility's stays). Each refusal tells the desk in words containing each of
    // `told`, writes nothing and marks nothing.
    void expectNothingOpens(const QString &ukeban, const QStringList &told)
    {
        auto &g = app::G;
        const int code = g.Jisisetu_Code;
        const int index = g.Sisetu_Index;
        const QStringList all = rows(u"SELECT DISTINCT \"受付番号\" FROM \"T_ヘッダ\""_s);
        const QStringList before = stayRows(all);
        if (!w)
            w = std::make_unique<F_Main>();
        const auto night = value(u"SELECT \"部屋CODE\" || '|' || \"日付\" FROM \"T_部屋予約\" WHERE "
                                 "\"受付番号\" = '%1' ORDER BY rowid LIMIT 1"_s.arg(ukeban))
                               .split(u'|');
        ASSERT_EQ(night.size(), 2);
        const std::pair<const char *, std::function<void()>> ways[] = {
            {"Change", [&] { EXPECT_FALSE(openWindow(1, ukeban)); }},
            {"CheckIn", [&] { EXPECT_FALSE(openWindow(2, ukeban)); }},
            {"Invoice",
             [&] {
                 g.Select_Ukeban = ukeban;
                 F_Seikyusyo inv;
                 EXPECT_FALSE(inv.Form_Load());
             }},
            {"OneNightMove",
             [&] {
                 g.Select_Ukeban = g.Waku_Ukeban = ukeban;
                 g.Waku_Heya = night[0].toInt();
                 g.Hyoji_Hiduke = night[1];
                 F_Menu_Henko1 menu(*w);
                 menu.Ido1_Click();
                 EXPECT_EQ(g.Ido_Mode, 0);
             }},
            {"NightsFromADayMove",
             [&] {
                 g.Select_Ukeban = g.Waku_Ukeban = ukeban;
                 g.Waku_Heya = night[0].toInt();
                 g.Hyoji_Hiduke = night[1];
                 g.Dlg_Kekka = 0;
                 F_Menu_Henko1 menu(*w);
                 menu.Ido2_Click();
             }},
            {"HeaderDeletion", [&] { deleteHeader(ukeban); }},
        };
        const bool ownStay = !value(u"SELECT 1 FROM \"T_ヘッダ\" WHERE \"施設CODE\" = %1 AND "
                                    "\"受付番号\" = '%2'"_s.arg(code)
                                        .arg(ukeban))
                                  .isEmpty();
        for (const auto &[name, openIt] : ways) {
            SCOPED_TRACE(name);
            terminal(code, index);
            ui.clearRecord();
            openIt();
            const QStringList texts = ui.texts();
            EXPECT_EQ(stayRows(all), before);
            if (!ownStay && std::string_view(name) == "HeaderDeletion") {
                EXPECT_EQ(texts, QStringList{});
                continue;
            }
            ASSERT_EQ(texts.size(), 1) << texts.join(u'\n').toStdString();
            for (const QString &t : told)
                EXPECT_TRUE(texts[0].contains(t)) << texts[0].toStdString();
            EXPECT_EQ(rows(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"使用中\" <> 0"_s),
                      QStringList{u"0"_s});
        }
    }
};

// Two facilities of one data file, each with a terminal 0, and each registering a stay through
// the reservation window for the nights of 2030/12/30 and 12/31. Facility 0 has the code 1, keeps
// its room-nights under index 0 (the sample inn's rooms) and books room 102; facility 1 has the
// code 2, keeps them under index 1 and books room 101 of its own rooms. Headers, sales and
// payments are stored under the code, room-nights under the index. Both stays are under 000100,
// as an older build's counter could leave them: one stay must never reach the other's rows.
struct TwoFacilitiesTest : FacilityStays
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
        // The counter passes over the number the other facility's stay holds.
        ASSERT_EQ(book(0, 102), u"000101"_s);
        renumber(1, 0, u"000101"_s, u"000100"_s);
        ASSERT_EQ(nights(), bothStays());
    }

    // This process becomes terminal 0 of facility `index` (code index + 1).
    static void facility(int index)
    {
        terminal(index + 1, index);
    }

    // A window of the reservation in `mode` (0 new, 1 change) opened by facility `index`.
    static std::unique_ptr<F_Yoyaku> open(int index, int mode, const QString &ukeban = {})
    {
        facility(index);
        return openWindow(mode, ukeban);
    }

    // Registers a stay of facility `index` in `room` for the two nights and returns its number.
    QString book(int index, int room)
    {
        facility(index);
        return bookRoom(room);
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

// The stays share their number, and a reception's room-nights are found by the number: neither
// facility's terminal opens 000100 to change it, by any way, and each is told why.
TEST_F(TwoFacilitiesTest, ASharedNumberIsOpenedByNeitherFacility)
{
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        facility(index);
        expectNothingOpens(u"000100"_s, {u"000100"_s, u"施設CODE 1"_s, u"施設CODE 2"_s});
    }
    EXPECT_EQ(nights(), bothStays());
    EXPECT_EQ(value(headers()), u"1,2"_s);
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

namespace {

// The sample inn (facility 0, 「湯の宿 山海荘」, receptions 000001 to 000014) and a second facility
// 「別館」 of code 1 added as the README says: its facility row, its counter starting at 1 and a
// terminal given the code. Both keep their room side under the one key the start gives them, 0.
struct SecondFacilityTest : FacilityStays
{
    QStringList codeZero; // the sample inn's receptions

    void SetUp() override
    {
        ChartFixture::SetUp();
        exec(u"INSERT INTO D_施設定義 (施設CODE, 施設名称, 最大部屋数) VALUES (1, '別館', 1000); "
             "INSERT INTO T_受付番号 (施設CODE, 受付番号) VALUES (1, 1);"_s);
        {
            db::Database pc(inst.terminalFile(u"kelvane_pc.imp"_s));
            pc.exec(u"UPDATE PC_端末規定値 SET 自施設CODE = 1;"_s);
        }
        PCDef::PC_Kiteiti_Get();
        ASSERT_EQ(app::G.Jisisetu_Code, 1);
        ASSERT_EQ(app::G.Sisetu_Index, 0);
        codeZero = rows(u"SELECT \"受付番号\" FROM \"T_ヘッダ\" WHERE \"施設CODE\" = 0"_s);
        ASSERT_EQ(codeZero.size(), 14);
    }

    // The check-in and nights of the header of `ukeban` of facility 1.
    static QString codeOneHeader(const QString &ukeban)
    {
        return value(u"SELECT \"チェックイン\" || '|' || \"泊数\" FROM \"T_ヘッダ\" WHERE "
                     "\"施設CODE\" = 1 AND \"受付番号\" = '%1'"_s.arg(ukeban));
    }
};

} // namespace

// A stay of facility 1 takes a number no stay of facility 0 holds, and its registration, change,
// check-in, invoice with check-out and deletion leave every row of facility 0's stays as it was,
// byte for byte, while its own header keeps its own check-in and nights.
TEST_F(SecondFacilityTest, ACodeOneStayLeavesEveryCodeZeroStayAsItWas)
{
    auto &g = app::G;
    const QStringList before = stayRows(codeZero);
    const QString n = bookRoom(101);
    ASSERT_EQ(n, u"000015"_s);
    EXPECT_EQ(stayRows(codeZero), before);
    EXPECT_EQ(codeOneHeader(n), u"2030/12/30|2"_s);

    // The reservation window opened in `mode` and registered as it opened.
    const auto registerIn = [&](int mode) {
        return [&, mode] {
            auto y = openWindow(mode, n);
            ASSERT_TRUE(y);
            staff(*y);
            y->Command2_Click(0);
            EXPECT_EQ(g.Dlg_Kekka, -1);
        };
    };
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"Change", registerIn(1)},
        {"CheckIn", registerIn(2)},
        {"InvoiceAndCheckOut",
         [&] {
             g.Select_Ukeban = n;
             F_Seikyusyo inv;
             ASSERT_TRUE(inv.Form_Load());
             inv.Tanto->setText(u"1"_s);
             inv.Check2->setChecked(true);
             inv.Command1_Click();
             EXPECT_TRUE(inv.registered());
             EXPECT_EQ(rows(u"SELECT DISTINCT \"ステータス\" FROM \"T_部屋予約\" WHERE "
                            "\"受付番号\" = '%1'"_s.arg(n)),
                       QStringList{u"3"_s});
         }},
    };
    for (const auto &[name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        EXPECT_EQ(stayRows(codeZero), before);
        EXPECT_EQ(codeOneHeader(n), u"2030/12/30|2"_s);
    }

    ui.answer(ui::Answer::Yes);
    deleteHeader(n);
    EXPECT_EQ(g.Dlg_Kekka, -1);
    EXPECT_EQ(stayRows({n}), stayRows({u"999999"_s}));
    EXPECT_EQ(stayRows(codeZero), before);
}

// A number both facilities' stays hold (registered by a build whose counter handed out the
// other facility's numbers) is opened to be changed by neither facility, and a number only the
// other facility's stay holds is not opened either: the desk is told the number and the
// facilities, and nothing of either stay changes.
TEST_F(SecondFacilityTest, ASharedNumberIsOpenedFromNeitherFacility)
{
    const QString n = bookRoom(101);
    ASSERT_FALSE(n.isEmpty());
    renumber(1, 0, n, u"000001"_s);
    for (int code : {0, 1}) {
        SCOPED_TRACE(code);
        terminal(code, 0);
        expectNothingOpens(u"000001"_s, {u"000001"_s, u"湯の宿 山海荘"_s, u"別館"_s});
    }
    terminal(1, 0);
    expectNothingOpens(u"000002"_s, {u"000002"_s, u"湯の宿 山海荘"_s});
}
