// The reservation window's stored rows reached without the window: the stay period of the room
// grid, the payment lines' numbering, and a new booking opened, registered and refused.

#include "SharedLockProbe.h"
#include "chart/ChartFixture.h"
#include "data/Master.h"
#include "data/Yoyaku.h"
#include "platform/text/Text.h"
#include "data/Rireki.h"
#include "reservation/Uketuke.h"

using namespace Qt::StringLiterals;

namespace {

struct UketukeTest : ChartFixture
{
    void SetUp() override
    {
        ChartFixture::SetUp();
        exec(u"UPDATE \"T_受付番号\" SET \"受付番号\" = 100"_s);
    }

    // A new booking of room 101 from 2030/12/30 for `nights` nights, opened as the window opens
    // it.
    Uketuke::Opening openNew(int nights)
    {
        prepareNew(nights);
        return Uketuke::Open();
    }

    void prepareNew(int nights)
    {
        auto &g = app::G;
        g.Yoyaku_Mode = 0;
        g.Nyuryoku_Mode = 0;
        g.Now_Ukeban = g.Old_Ukeban = Yoyaku::Kari_Ukeban();
        g.Shinki_Kensu = qint16(nights);
        for (int k = 0; k < nights; ++k) {
            auto &box = g.Shinki_Waku[std::size_t(k + 1)];
            box.Heya = 101;
            box.Hiduke = txt::ymd(QDate(2030, 12, 30).addDays(k));
        }
        Master::Heya_Row = Master::Heya_Row_Values{};
        Master::Heya_Row.Heya_Status = 1;
    }

    // Stored reception 000007 about to be opened for a change.
    static void prepareChange()
    {
        auto &g = app::G;
        g.Yoyaku_Mode = 1;
        g.Nyuryoku_Mode = 0;
        g.Select_Ukeban = g.Now_Ukeban = g.Old_Ukeban = u"000007"_s;
    }

    // Registration of that booking for customer 0312345678 (key 1), as the window hands it over.
    Uketuke::Toroku_Data booking(int nights)
    {
        Uketuke::Toroku_Data d;
        d.old = Yoyaku::Kari_Ukeban();
        d.stays = {{101, u"30/12/30"_s, nights}};
        d.cin = u"30/12/30"_s;
        d.key = u"1"_s;
        d.header.電話番号 = u"0312345678"_s;
        d.header.氏名 = u"鈴木 一郎"_s;
        d.header.チェックイン = u"2030/12/30"_s;
        d.header.泊数 = qint16(nights);
        d.name = u"鈴木 一郎"_s;
        d.tanto = u"1"_s;
        return d;
    }

    QString rooms(const QString &uke)
    {
        return value(u"SELECT group_concat(\"日付\" || ':' || ifnull(\"何泊目\", '') || '/' || "
                     "ifnull(\"全体泊数\", '') || ':' || \"ステータス\" || \"使用中\" || ':' || "
                     "ifnull(\"氏名\", ''), ' ') FROM (SELECT * FROM \"T_部屋予約\" WHERE "
                     "\"受付番号\" = '%1' ORDER BY \"日付\")"_s.arg(uke));
    }
};

} // namespace

// The period runs from the earliest first night to the latest departure of any room; a row
// without a date counts for nothing.
TEST(UketukeCinHaku, EarliestArrivalToLatestDeparture)
{
    using S = Uketuke::Stay;

    const struct
    {
        const char *name;
        std::vector<S> stays;
        QString cin;
        int haku;
    } cases[] = {
        {"None", {}, {}, -1},
        {"Undated", {{101, u""_s, 3}}, {}, -1},
        {"One", {{101, u"30/12/30"_s, 2}}, u"30/12/30"_s, 2},
        {"LaterRoomEndsFirst",
         {{101, u"30/12/31"_s, 1}, {102, u"30/12/30"_s, 3}},
         u"30/12/30"_s,
         3},
        {"LaterRoomEndsLast", {{101, u"30/12/30"_s, 1}, {102, u"31/01/02"_s, 2}}, u"30/12/30"_s, 5},
        {"UndatedSkipped", {{101, u""_s, 9}, {102, u"30/12/31"_s, 1}}, u"30/12/31"_s, 1},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = Uketuke::Cin_Haku(c.stays);
        ASSERT_EQ(p.has_value(), c.haku >= 0);
        if (p) {
            EXPECT_EQ(p->cin, c.cin);
            EXPECT_EQ(p->haku, c.haku);
        }
    }
}

// Lines stored with gaps in their numbers are read in number order and renumbered 1 to n.
TEST_F(UketukeTest, PaymentLinesAreNumberedWithoutGaps)
{
    auto &g = app::G;
    g.Now_Ukeban = u"000150"_s;
    for (const auto &[gyo, tanka] : {std::pair{7, 3000}, {2, 1000}, {4, 2000}}) {
        Nyukin_Rec rec;
        rec.受付番号 = g.Now_Ukeban;
        rec.行番号 = gyo;
        rec.入金CODE = 1;
        rec.数量 = 2;
        rec.単価 = tanka;
        rec.入金日 = u"2030/12/30"_s;
        Master::Nyukin_Meisai_Put(rec);
    }
    const auto lines = Uketuke::Nyukin_Read();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].amount, 2000);
    EXPECT_EQ(lines[1].amount, 4000);
    EXPECT_EQ(lines[2].amount, 6000);
    EXPECT_EQ(value(u"SELECT group_concat(\"行番号\" || '=' || \"単価\", ' ') FROM (SELECT * FROM "
                    "\"T_請求明細データ（入金）\" WHERE \"受付番号\" = '000150' ORDER BY "
                    "\"行番号\")"_s),
              u"1=1000 2=2000 3=3000"_s);
}

// Opened, the chosen nights are held under the temporary number; registered, they carry the
// next reception number, their place in the stay and no mark; a night no longer held refuses
// the registration with nothing stored.
TEST_F(UketukeTest, NewBookingIsHeldThenRegisteredWhole)
{
    const auto opened = openNew(3);
    EXPECT_FALSE(opened.refused);
    EXPECT_TRUE(opened.taken.isEmpty());
    EXPECT_EQ(rooms(u"0000??"_s), u"2030/12/30:/:11: 2030/12/31:/:11: 2031/01/01:/:11:"_s);

    exec(u"DELETE FROM \"T_部屋予約\" WHERE \"受付番号\" = '0000??' AND \"日付\" = '2031/01/01'"_s);
    try {
        Uketuke::Toroku(booking(3));
        ADD_FAILURE() << "registered without its third night";
    } catch (const Uketuke::NightsMissing &m) {
        EXPECT_EQ(m.nights, QStringList{u"松の間 (101) 2031/01/01"_s});
    }
    EXPECT_EQ(value(u"SELECT \"受付番号\" FROM \"T_受付番号\""_s), u"100"_s);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000100'"_s), u"0"_s);

    const auto stored = Uketuke::Toroku(booking(2));
    EXPECT_EQ(stored.now, u"000100"_s);
    EXPECT_EQ(stored.key, u"1"_s);
    EXPECT_EQ(rooms(u"000100"_s), u"2030/12/30:1/2:10:鈴木 一郎 2030/12/31:2/2:10:鈴木 一郎"_s);
    EXPECT_EQ(value(u"SELECT \"チェックイン\" || ' ' || \"泊数\" || ' ' || \"顧客KEY\" FROM "
                    "\"T_ヘッダ\" WHERE \"受付番号\" = '000100'"_s),
              u"2030/12/30 2 1"_s);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" = '0000??'"_s),
              u"0"_s);
}

// A change closed without registering puts every row back as it was, marks and deletion flag
// included: the flag is part of the row's key.
TEST_F(UketukeTest, ChangeClosedPutsItsRowsBackAsTheyWere)
{
    exec(u"UPDATE \"T_部屋予約\" SET \"削除\" = 1 WHERE rowid = (SELECT min(rowid) FROM "
         "\"T_部屋予約\" WHERE \"受付番号\" = '000007')"_s);
    const QString rows =
        u"SELECT group_concat(\"部屋CODE\" || ',' || \"日付\" || ',' || \"削除\" || ',' || "
        "\"種別\" || ',' || ifnull(\"ステータス\", '') || ',' || \"使用中\" || ',' || "
        "ifnull(\"使用中の端末CODE\", 'N') || ',' || ifnull(\"何泊目\", '') || ',' || "
        "ifnull(\"氏名\", ''), ' ') FROM (SELECT * FROM \"T_部屋予約\" WHERE \"受付番号\" = "
        "'000007' ORDER BY \"部屋CODE\", \"日付\", \"削除\")"_s;
    const QString before = value(rows);
    ASSERT_TRUE(before.contains(u",1,"_s));

    auto &g = app::G;
    g.Yoyaku_Mode = 1;
    g.Nyuryoku_Mode = 0;
    g.Select_Ukeban = g.Now_Ukeban = g.Old_Ukeban = u"000007"_s;
    ASSERT_FALSE(Uketuke::Open().refused);
    EXPECT_NE(value(rows), before); // marked while open
    EXPECT_TRUE(Uketuke::Tojiru().isEmpty());
    EXPECT_EQ(value(rows), before);
}


// The opening writes its work tables after it has let go of the shared file: another terminal
// can take the shared file's write lock while the history lines and copies are written, for a
// new booking and for a change alike.
TEST_F(UketukeTest, OpeningWritesItsCopiesWithoutLockingTheSharedFile)
{
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "change" : "new booking");
        SharedLockProbe probe;
        probe.clock = ui.clock;
        probe.file = app::mainDb().fileOf(app::mainDb().schemaOf(u"T_部屋予約"_s));
        ASSERT_FALSE(probe.file.isEmpty());
        if (change)
            prepareChange();
        else
            prepareNew(2);
        ASSERT_FALSE(Uketuke::Open().refused);
        EXPECT_GT(probe.free + probe.locked, 0) << "no history line was written";
        EXPECT_EQ(probe.locked, 0) << "the shared file was write-locked during the copies";
        Uketuke::Tojiru();
    }
}

// A copy refused half-way (the room pick list, the last work table written) leaves the shared
// file as it was, no claim and no night held, and every work table as it was before the opening.
TEST_F(UketukeTest, OpeningWhoseCopyFailsLeavesNoClaimAndNoChangedWorkTable)
{
    const QString marks =
        u"SELECT (SELECT group_concat(\"使用中\" || ifnull(\"使用中の端末CODE\", 'N')) FROM "
        "\"T_部屋予約\" WHERE \"受付番号\" = '000007') || '/' || (SELECT \"使用中\" FROM "
        "\"T_ヘッダ\" WHERE \"受付番号\" = '000007')"_s;
    const QString work =
        u"SELECT (SELECT group_concat(\"履歴\") FROM \"W_操作履歴\") || '/' || "
        "(SELECT count(*) FROM \"W_部屋予約\") || '/' || "
        "(SELECT count(*) FROM \"W_請求明細データ（入金）\") || '/' || "
        "(SELECT count(*) FROM \"W_売上データ（通常）\") || '/' || "
        "(SELECT group_concat(\"NAME\") FROM \"W_汎用\")"_s;
    Rireki::Rireki_Add(u"前の窓"_s);
    exec(u"INSERT INTO \"W_汎用\" (\"CODE\", \"NAME\") VALUES (1, '前の一覧')"_s);
    // A trigger in the terminal's file itself, so that it refuses the row on whichever
    // connection writes it.
    exec(u"CREATE TRIGGER \"%1\".\"refuse_list\" BEFORE INSERT ON \"W_汎用\" "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(app::mainDb().schemaOf(u"W_汎用"_s)));
    const QString marksBefore = value(marks);
    const QString workBefore = value(work);
    ASSERT_EQ(workBefore, u"前の窓/0/0/0/前の一覧"_s);

    prepareChange();
    EXPECT_THROW(Uketuke::Open(), db::Error);
    EXPECT_EQ(value(marks), marksBefore);
    EXPECT_EQ(value(work), workBefore);
    // Nor any twin of the copies in the shared file, which a start would put back from.
    EXPECT_EQ(value(u"SELECT (SELECT count(*) FROM \"T_変更前部屋予約\") || '/' || "
                    "(SELECT count(*) FROM \"T_変更前入金\")"_s),
              u"0/0"_s);

    prepareNew(2);
    EXPECT_THROW(Uketuke::Open(), db::Error);
    EXPECT_EQ(value(u"SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1'"_s.arg(
                  Yoyaku::Kari_Ukeban())),
              u"0"_s);
    EXPECT_EQ(value(work), workBefore);
}
