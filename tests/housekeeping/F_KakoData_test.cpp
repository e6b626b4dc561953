/*
 * Tests the window that shows one stay's room-nights, sales, payments, history and invoices, and
 * the helper that folds room-nights into runs. The fixture seeds masters, globals and a header,
 * and `lines` writes the same stay into the live tables or, with "_save", into the archive file.
 * Each window test sets the stay number and archive flag in the globals, calls `Form_Load`, then
 * checks widgets through `checkLists` and stored rows through `snapshot` and `numbers`. Payment
 * line numbers 9, 4, 7 are renumbered 3, 1, 2, following the old numbers' order, unless another
 * terminal holds the stay.
 */
#include "ScriptedUi.h"
#include "app/Paths.h"
#include "data/DataFixture.h"
#include "housekeeping/F_KakoData.h"
#include "platform/ui/Grid.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using housekeeping::F_KakoData;
using housekeeping::RoomNight;
using housekeeping::RoomRun;

namespace {

struct FKakoDataTest : DataFixture
{
    // Records every message the window shows, so `ui.shown` staying empty proves no message was
    // raised.
    ScriptedUi ui;

    void SetUp() override
    {
        DataFixture::SetUp();
        // Own facility 1 and terminal 3; the in-use test marks rows with terminal 9 so they read
        // as held by someone else.
        auto &g = app::G;
        g.Jisisetu_Code = 1;
        g.Jitanmatu_Code = 3;
        // Index 0 is blank so indices 1 to 4 match the people columns; the trailing space on the
        // first label shows whether a widget trims it.
        g.Nin_Name = {QString(), u"大人 "_s, u"子供"_s, u"幼児"_s, u"他"_s};
        // Rooms are masters of facility 0, which is the facility the room-night lines use; staff
        // 98 is the one named in the history row.
        exec(
            u"INSERT OR REPLACE INTO \"M_部屋マスタ\" (\"施設CODE\", \"部屋CODE\", \"略称\") "
            u"VALUES "
            "(0, 3, '梅'), (0, 5, '松'), (0, 7, '竹');"
            "INSERT OR REPLACE INTO \"M_売上科目\" (\"売上CODE\", \"名称\") VALUES (1, '宿泊料'), "
            "(2, '値引');"
            "INSERT OR REPLACE INTO \"M_入金マスタ\" (\"入金CODE\", \"入金名称\") VALUES (1, "
            "'現金');"
            "INSERT OR REPLACE INTO \"M_担当者マスタ\" (\"担当CODE\", \"担当名\") VALUES (98, '佐藤')"_s);
    }

    // A stay's header (live, as headers are never archived) and its history.
    void header(const QString &uke, int kako)
    {
        // The header's own check-in is stored as 2025/01/10, which only a stay without room-nights
        // shows unchanged.
        exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"氏名\", \"会社\", "
             "\"電話番号\", \"チェックイン\", \"泊数\", \"人数１\", \"人数２\", \"KAKO\") VALUES "
             "(1, '%1', '山田', '山田商事', 'C0042', '2025/01/10', 3, 2, 1, %2);"
             "INSERT INTO \"T_操作履歴\" (\"施設CODE\", \"受付番号\", \"担当CODE\", \"日時\", "
             "\"履歴\") VALUES (1, '%1', 98, '2025/01/05 09:05:03', '新規予約')"_s.arg(uke)
                 .arg(kako));
    }

    // The stay's lines into the live tables (suffix "") or the archive tables ("_save").
    static QString lines(const QString &uke, const QString &suffix)
    {
        return u"INSERT INTO \"T_部屋予約%2\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\", "
               "\"人数１\", \"人数２\", \"人数３\", \"人数４\", \"氏名\") VALUES "
               "(0, 7, '2025/01/12', '%1', 1, 0, 0, 0, '竹の客'), "
               "(0, 5, '2025/01/10', '%1', 2, 1, 0, 0, '山田'), "
               "(0, 5, '2025/01/11', '%1', 3, 0, 0, 0, '山田'), "
               "(0, 5, '2025/01/12', '%1', 2, 1, 0, 0, '山田'), "
               "(0, 3, '2025/01/10', '%1', 1, 0, 0, 0, '梅の客'), "
               "(0, 7, '2025/01/10', '%1', 1, 0, 0, 0, '竹の客');"
               "INSERT INTO \"T_売上データ（通常）%2\" (\"施設CODE\", \"受付番号\", \"行番号\", "
               "\"売上CODE\", \"数量\", \"泊数\", \"単価\", \"金額\", \"基本金額\", "
               "\"消費税（外）\", \"サービス料（外）\", \"売上日\") VALUES "
               "(1, '%1', 1, 1, 2, 3, 5000, 5000, 4250, 250, 500, '2025/01/10'), "
               "(1, '%1', 2, 2, 1, 1, -1000, -1000, -1000, 0, 0, '2025/01/12');"
               "INSERT INTO \"T_請求明細データ（入金）%2\" (\"施設CODE\", \"受付番号\", "
               "\"行番号\", \"入金CODE\", \"数量\", \"単価\", \"入金日\") VALUES "
               "(1, '%1', 9, 1, 1, -500, '2025/01/13'), (1, '%1', 4, 1, 1, 10000, '2025/01/10'), "
               "(1, '%1', 7, 1, 2, 10000, '2025/01/13');"
               "INSERT INTO \"T_請求書%2\" (\"施設CODE\", \"受付番号\", \"枝番\", \"氏名\", "
               "\"請求額\", \"入金額\", \"請求書区分\", \"宛名出力\") VALUES "
               "(1, '%1', 1, '山田', 30000, 29500, 1, 2), (1, '%1', 2, '山田商事', -1000, 0, 0, "
               "0)"_s.arg(uke, suffix);
    }

    // A fresh connection to the archive file each call; the archived-stay test writes its "_save"
    // lines through it.
    std::unique_ptr<db::Database> archive()
    {
        return std::make_unique<db::Database>(Paths::programPath(u"kelvane_s.imp"_s));
    }

    // Grid rows and columns start at 1; row 0 holds the column titles checked separately.
    static QStringList gridRows(const Grid &g, int cols)
    {
        QStringList out;
        for (int r = 1; r <= g.maxRows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= cols; ++c)
                cells << g.text(c, r);
            out << cells.join(u'|');
        }
        return out;
    }

    // Every stored row of the stay's tables but the payment lines' numbers.
    QStringList snapshot(db::Database &d, const QString &suffix)
    {
        // Payment rows are read without their line number, the one field loading may rewrite, so
        // any other change shows as a difference.
        QStringList out;
        for (const QString &t : {u"T_部屋予約"_s, u"T_売上データ（通常）"_s, u"T_請求書"_s})
            out << rowsOf(d, u"SELECT * FROM \"%1%2\" ORDER BY rowid"_s.arg(t, suffix));
        out << rowsOf(d,
                      u"SELECT \"入金CODE\", \"数量\", \"単価\", \"入金日\" FROM "
                      "\"T_請求明細データ（入金）%1\" ORDER BY rowid"_s.arg(suffix));
        // The header stays in the main database for both live and archived stays.
        out << rows(u"SELECT * FROM \"T_ヘッダ\" ORDER BY rowid"_s);
        return out;
    }

    // Rows stay in rowid order, so a renumbering shows as new numbers at the same positions.
    static QStringList numbers(db::Database &d, const QString &suffix)
    {
        return rowsOf(d,
                      u"SELECT \"行番号\" || ':' || \"単価\" FROM \"T_請求明細データ（入金）%1\" "
                      "ORDER BY rowid"_s.arg(suffix));
    }

    // Holds for a live and an archived stay alike, since both hold the same lines.
    void checkLists(F_KakoData &w)
    {
        EXPECT_EQ(w.Ukeban->text(), app::G.Kako_Ukeban);
        EXPECT_EQ(w.Shimei->text(), u"山田"_s);
        EXPECT_EQ(w.Kaisya->text(), u"山田商事"_s);
        EXPECT_EQ(w.Kokyaku->text(), u"C0042"_s);
        EXPECT_EQ(w.HakuLbl->text(), u"3"_s);
        EXPECT_EQ(w.LblNin[1]->text(), u"1"_s);
        EXPECT_EQ(w.Label1[1]->text(), u"大人 "_s);
        EXPECT_EQ(w.Spread1->text(5, 0), u"大人"_s);
        // The first room-night returned replaces the header's check-in.
        EXPECT_EQ(w.CinLbl->text(), u"25/01/10"_s);
        // Room 3 one night; room 5 three nights with the first night's counts; room 7 with a
        // gap gives two rows. The guest name is the first room-night's on every row.
        EXPECT_EQ(gridRows(*w.Spread1, 9),
                  (QStringList{u"003|梅|25/01/10|1|1|0|0|0|梅の客"_s,
                               u"005|松|25/01/10|3|2|1|0|0|梅の客"_s,
                               u"007|竹|25/01/10|1|1|0|0|0|梅の客"_s,
                               u"007|竹|25/01/12|1|1|0|0|0|梅の客"_s}));
        // Basic 25500, tax 1500 and service 3000 are the stored 4250, 250 and 500 times the same
        // factor of 6.
        EXPECT_EQ(gridRows(*w.Spread4, 9),
                  (QStringList{u"001|宿泊料|6|5000|30000|25500|1500|3000|2025/01/10"_s,
                               u"002|値引|1|-1000|-1000|-1000|0|0|2025/01/12"_s}));
        // 34,500 for the room less the 1,000 discount.
        EXPECT_EQ(w.Uking->text(), u"33,500"_s);
        EXPECT_EQ(gridRows(*w.Spread5, 4),
                  (QStringList{u"01|現金|10000|2025/01/10"_s,
                               u"01|現金|20000|2025/01/13"_s,
                               u"01|現金|-500|2025/01/13"_s}));
        // 10000 + 20000 − 500 = 29500.
        EXPECT_EQ(w.NKing->text(), u"29,500"_s);
        // One history row, shown as time of day, staff name and text.
        ASSERT_EQ(w.Spread2->maxRows(), 1);
        EXPECT_EQ(w.Spread2->text(2, 1), u"09:05:03"_s);
        EXPECT_EQ(w.Spread2->text(3, 1), u"佐藤"_s);
        EXPECT_EQ(w.Spread2->text(4, 1), u"新規予約"_s);
        EXPECT_EQ(gridRows(*w.Spread7, 16),
                  (QStringList{u"|山田|30000|29500|||2|||1||||||0"_s,
                               u"|山田商事|-1000|0|||0|||0||||||0"_s}));
        // Invoice amounts 30000 and −1000; the paid total adds 29500 and 0.
        EXPECT_EQ(w.Seikyu2->text(), u"29,000"_s);
        EXPECT_EQ(w.Nyukin2->text(), u"29,500"_s);
    }
};

} // namespace

TEST(RoomRuns, ConsecutiveNightsOfOneRoomAreOneRow)
{
    const QDate d(2009, 3, 15);
    // The short name encodes the room so each run's name can be checked against its room; only the
    // first people count varies.
    const auto night = [&](qint32 room, int day, qint32 people = 2) {
        return RoomNight{room, u"r"_s + QString::number(room), d.addDays(day), {people, 0, 0, 0}};
    };

    const struct
    {
        const char *name;
        std::vector<RoomNight> nights;
        std::vector<std::tuple<qint32, int, qint32, qint32>>
            runs; // room, first day, nights, people
    } cases[] = {
        {"ThreeNights", {night(5, 0), night(5, 1, 3), night(5, 2)}, {{5, 0, 3, 2}}},
        {"GapGivesTwoRows", {night(5, 0), night(5, 2)}, {{5, 0, 1, 2}, {5, 2, 1, 2}}},
        {"TwoRooms",
         {night(3, 0), night(3, 1), night(5, 0), night(5, 1)},
         {{3, 0, 2, 2}, {5, 0, 2, 2}}},
        {"LastRunWithoutRoomIsDropped", {night(5, 0), night(0, 1)}, {{5, 0, 1, 2}}},
        {"EarlierRunWithoutRoomIsKept", {night(0, 0), night(5, 1)}, {{0, 0, 1, 2}, {5, 1, 1, 2}}},
        {"Nothing", {}, {}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RoomRun> runs = housekeeping::roomRuns(c.nights);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            const auto &[room, day, nights, people] = c.runs[i];
            EXPECT_EQ(runs[i].room, room);
            EXPECT_EQ(runs[i].first, d.addDays(day));
            EXPECT_EQ(runs[i].nights, nights);
            EXPECT_EQ(runs[i].people[0], people);
            EXPECT_EQ(runs[i].shortName, u"r"_s + QString::number(room));
        }
    }
}

// The window is destroyed before the stored numbers are read, so whatever it writes on closing is
// included.
TEST_F(FKakoDataTest, LiveStayListsAndRenumbersPaymentsWhenFree)
{
    header(u"000100"_s, 0);
    exec(lines(u"000100"_s, QString()));
    const QStringList before = snapshot(*mainDb, QString());
    app::G.Kako_Ukeban = u"000100"_s;
    app::G.Kako_Flag = 0;
    {
        F_KakoData w;
        w.Form_Load();
        checkLists(w);
        // The archived-stay notice stays hidden while the flag is 0.
        EXPECT_FALSE(w.SSPanel7->isVisibleTo(&w));
    }
    EXPECT_EQ(numbers(*mainDb, QString()), (QStringList{u"3:-500"_s, u"1:10000"_s, u"2:10000"_s}));
    // Apart from the payment numbers, nothing stored changed.
    EXPECT_EQ(snapshot(*mainDb, QString()), before);
    // A second opening changes nothing more.
    F_KakoData again;
    again.Form_Load();
    EXPECT_EQ(numbers(*mainDb, QString()), (QStringList{u"3:-500"_s, u"1:10000"_s, u"2:10000"_s}));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FKakoDataTest, LiveStayHeldByAnotherTerminalKeepsItsNumbers)
{
    header(u"000100"_s, 0);
    exec(lines(u"000100"_s, QString()));
    // Only room 5's nights are marked, by terminal 9; holding one room is enough to keep the
    // payment numbers.
    exec(u"UPDATE \"T_部屋予約\" SET \"使用中\" = 1, \"使用中の端末CODE\" = 9, "
         "\"使用中の施設CODE\" = 1 WHERE \"部屋CODE\" = 5"_s);
    app::G.Kako_Ukeban = u"000100"_s;
    app::G.Kako_Flag = 0;
    F_KakoData w;
    w.Form_Load();
    // The held stay is still listed in full.
    EXPECT_EQ(w.Spread5->maxRows(), 3);
    EXPECT_EQ(numbers(*mainDb, QString()), (QStringList{u"9:-500"_s, u"4:10000"_s, u"7:10000"_s}));
}

TEST_F(FKakoDataTest, ArchivedStayIsReadFromTheArchive)
{
    header(u"000200"_s, 1);
    auto s = archive();
    // The lines exist only in the archive file; the header in the main database carries flag 1.
    s->exec(lines(u"000200"_s, u"_save"_s));
    // A live stay of the same number must not show through.
    exec(u"INSERT INTO \"T_売上データ（通常）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
         "\"売上CODE\", \"数量\", \"泊数\", \"金額\") VALUES (1, '000200', 1, 1, 1, 1, 99)"_s);
    const QStringList before = snapshot(*s, u"_save"_s);

    const struct
    {
        const char *name;
        qint32 flag;
        bool notice;
    } cases[] = {{"Archived", 1, true}, {"AnyOtherNonZero", 2, false}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        app::G.Kako_Ukeban = u"000200"_s;
        app::G.Kako_Flag = c.flag;
        F_KakoData w;
        w.Form_Load();
        checkLists(w);
        EXPECT_EQ(w.SSPanel7->isVisibleTo(&w), c.notice);
        // Archive payment lines are renumbered the same way as live ones.
        EXPECT_EQ(numbers(*s, u"_save"_s), (QStringList{u"3:-500"_s, u"1:10000"_s, u"2:10000"_s}));
        EXPECT_EQ(snapshot(*s, u"_save"_s), before);
    }
}

TEST_F(FKakoDataTest, StayWithoutLinesShowsEmptyListsAndTheHeaderCheckIn)
{
    header(u"000300"_s, 0);
    app::G.Kako_Ukeban = u"000300"_s;
    app::G.Kako_Flag = 0;
    F_KakoData w;
    w.Form_Load();
    // With no room-night to replace it, the header's check-in shows in its stored four-digit-year
    // form.
    EXPECT_EQ(w.CinLbl->text(), u"2025/01/10"_s);
    for (const Grid *g : {w.Spread1, w.Spread4, w.Spread5, w.Spread7})
        EXPECT_EQ(g->maxRows(), 0);
    for (const QLabel *l : {w.Uking, w.NKing, w.Seikyu2, w.Nyukin2})
        EXPECT_EQ(l->text(), u"0"_s);
    // Preset to −1 so the close button's write of 0 can be seen.
    app::G.Dlg_Kekka = -1;
    w.show();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(app::G.Dlg_Kekka, 0);
    EXPECT_FALSE(w.isVisible());
}
