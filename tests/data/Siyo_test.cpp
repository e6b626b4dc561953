#include "TempInstall.h"
#include "app/Globals.h"
#include "data/Siyo.h"
#include "platform/db/Database.h"

#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Two terminals of facility 1 on one data file, each with its own connection to its kelvane.imp.
struct SiyoTest : ::testing::Test
{
    TempInstall inst;
    std::unique_ptr<db::Database> termA, termB, data;

    void SetUp() override
    {
        app::resetGlobals();
        termA = std::make_unique<db::Database>(inst.terminalFile(u"kelvane.imp"_s));
        termB = std::make_unique<db::Database>(inst.terminalFile(u"kelvane.imp"_s));
        data = std::make_unique<db::Database>(inst.dataFile(u"kelvane_d.imp"_s));
        data->exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\") VALUES "
                   u"(1, '000100'), (1, '000200'), (1, '000300'), (2, '000100')"_s);
        // Room-night rows are kept under facility key 0.
        data->exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", "
                   u"\"受付番号\") VALUES "
                   u"(0, 101, '2026/12/12', '000100'), (0, 101, '2026/12/13', '000100'), "
                   u"(0, 102, '2026/12/12', '000200')"_s);
        asTerminal(1);
    }

    void TearDown() override
    {
        app::DB.Db_Main = nullptr;
        app::resetGlobals();
    }

    // Terminal 1 works on termA, terminal 2 on termB; both belong to facility 1.
    void asTerminal(int code)
    {
        app::G.Jisisetu_Code = 1;
        app::G.Jitanmatu_Code = code;
        app::DB.Db_Main = code == 1 ? termA.get() : termB.get();
    }

    struct Mark
    {
        qint64 siyo = -99;
        QString tanmatu, sisetu; // "" for null
        bool operator==(const Mark &) const = default;
    };

    Mark header(const QString &uke, int sisetu = 1)
    {
        auto st =
            data->prepare(u"SELECT \"使用中\", \"使用中の端末CODE\", \"使用中の施設CODE\" FROM "
                          u"\"T_ヘッダ\" WHERE \"受付番号\" = '%1' AND \"施設CODE\" = %2"_s.arg(uke)
                              .arg(sisetu));
        Mark m;
        if (sqlite3_step(st.get()) != SQLITE_ROW)
            return m;
        m.siyo = sqlite3_column_int64(st.get(), 0);
        for (int i : {1, 2}) {
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), i));
            (i == 1 ? m.tanmatu : m.sisetu) = t ? QString::fromUtf8(t) : QString();
        }
        return m;
    }
};

void PrintTo(const SiyoTest::Mark &m, std::ostream *os)
{
    *os << m.siyo << "/" << m.tanmatu.toStdString() << "/" << m.sisetu.toStdString();
}

} // namespace

TEST(SiyoFree, TruthTableOfOneMark)
{
    const QVariant null;

    const struct
    {
        const char *name;
        QVariant siyo, sisetu, tanmatu;
        bool free;
    } cases[] = {
        {"Free", 0, 5, 9, true},
        {"FreeWithoutCodes", 0, null, null, true},
        {"NullFlagIsFree", null, null, null, true}, // never locked for good
        {"NullFlagOtherCodes", null, 5, 9, true},
        {"HeldByMe", 1, 1, 2, true},
        {"MinusOneHeldByMe", -1, 1, 2, true},
        {"HeldByOtherTerminal", 1, 1, 3, false},
        {"MyTerminalOtherFacility", 1, 5, 2, false},
        {"HeldWithoutCodes", 1, null, null, false},
        {"CodesAsText", 1, u"1"_s, u"2"_s, true},
        {"FlagNotANumber", u"x"_s, 1, 3, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Siyo::siyoFree(c.siyo, c.sisetu, c.tanmatu, 1, 2), c.free);
    }
}

TEST_F(SiyoTest, CheckSeesHeaderAndRoomNightMarks)
{
    const struct
    {
        const char *name;
        QString sql; // applied to the data file before the check of 000100
        bool freeForTerminal1, freeForTerminal2;
    } cases[] = {
        {"AllFree", u""_s, true, true},
        // The second room-night row (not the first stored) is held by terminal 1.
        {"RoomNightHeldByTerminal1",
         u"UPDATE \"T_部屋予約\" SET \"使用中\" = 1, \"使用中の端末CODE\" = 1, "
         u"\"使用中の施設CODE\" = 1 "
         u"WHERE \"日付\" = '2026/12/13'"_s,
         true,
         false},
        {"RoomNightHeldByOtherFacility",
         u"UPDATE \"T_部屋予約\" SET \"使用中\" = 1, \"使用中の端末CODE\" = 1, "
         u"\"使用中の施設CODE\" = 2 "
         u"WHERE \"日付\" = '2026/12/13'"_s,
         false,
         false},
        {"HeaderHeldByTerminal2",
         u"UPDATE \"T_ヘッダ\" SET \"使用中\" = 1, \"使用中の端末CODE\" = 2, \"使用中の施設CODE\" "
         u"= 1 "
         u"WHERE \"受付番号\" = '000100' AND \"施設CODE\" = 1"_s,
         false,
         true},
        // A mark on the same number of another facility's header is not this reservation's.
        {"OtherFacilityHeader",
         u"UPDATE \"T_ヘッダ\" SET \"使用中\" = 1, \"使用中の端末CODE\" = 9, \"使用中の施設CODE\" "
         u"= 2 "
         u"WHERE \"施設CODE\" = 2"_s,
         true,
         true},
        {"ReleasedFlagWithCodesLeft",
         u"UPDATE \"T_部屋予約\" SET \"使用中\" = 0, \"使用中の端末CODE\" = 2, \"使用中の施設CODE\" = 1"_s,
         true,
         true},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        data->exec(u"UPDATE \"T_ヘッダ\" SET \"使用中\" = 0, \"使用中の端末CODE\" = NULL, "
                   u"\"使用中の施設CODE\" = NULL; UPDATE \"T_部屋予約\" SET \"使用中\" = 0, "
                   u"\"使用中の端末CODE\" = NULL, \"使用中の施設CODE\" = NULL"_s);
        if (!c.sql.isEmpty())
            data->exec(c.sql);
        asTerminal(1);
        EXPECT_EQ(Siyo::Siyo_Check(u"000100"_s), c.freeForTerminal1);
        asTerminal(2);
        EXPECT_EQ(Siyo::Siyo_Check(u"000100"_s), c.freeForTerminal2);
    }
    EXPECT_TRUE(Siyo::Siyo_Check(u"999999"_s)); // no rows at all: free
}

TEST_F(SiyoTest, SetResetAndClearAllWriteTheHeaderMarks)
{
    app::G.Select_Ukeban = u"000100"_s;
    Siyo::Siyo_Set();
    EXPECT_EQ(header(u"000100"_s), (Mark{1, u"1"_s, u"1"_s}));
    EXPECT_EQ(header(u"000100"_s, 2), (Mark{0, {}, {}})); // same number, other facility
    asTerminal(2);
    EXPECT_FALSE(Siyo::Siyo_Check(u"000100"_s));

    asTerminal(1);
    Siyo::Siyo_Reset();
    EXPECT_EQ(header(u"000100"_s), (Mark{0, {}, {}}));
    asTerminal(2);
    EXPECT_TRUE(Siyo::Siyo_Check(u"000100"_s));

    // Without a header nothing is written and nothing is reported.
    app::G.Select_Ukeban = u"999999"_s;
    EXPECT_NO_THROW(Siyo::Siyo_Set());
    auto st = data->prepare(u"SELECT count(*) FROM \"T_ヘッダ\" WHERE \"使用中\" <> 0"_s);
    ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(st.get(), 0), 0);
    st.reset();

    // Clear-all releases this terminal's flags only, and keeps the codes.
    asTerminal(1);
    for (const QString &uke : {u"000100"_s, u"000200"_s}) {
        app::G.Select_Ukeban = uke;
        Siyo::Siyo_Set();
    }
    asTerminal(2);
    app::G.Select_Ukeban = u"000300"_s;
    Siyo::Siyo_Set();
    asTerminal(1);
    Siyo::Siyo_Clear_All();
    EXPECT_EQ(header(u"000100"_s), (Mark{0, u"1"_s, u"1"_s}));
    EXPECT_EQ(header(u"000200"_s), (Mark{0, u"1"_s, u"1"_s}));
    EXPECT_EQ(header(u"000300"_s), (Mark{1, u"2"_s, u"1"_s}));
    EXPECT_NO_THROW(Siyo::Siyo_Clear_All()); // nothing left to clear
}

TEST_F(SiyoTest, TestAndSetRefusesASecondTerminal)
{
    // Terminal 2 has tested the reservation and found it free...
    asTerminal(2);
    ASSERT_TRUE(Siyo::Siyo_Check(u"000100"_s));
    // ...then terminal 1 takes it. Terminal 2's own take must now be refused, where a plain
    // Siyo_Set after the earlier check would have overwritten terminal 1's mark.
    asTerminal(1);
    EXPECT_TRUE(Siyo::Siyo_TestAndSet(u"000100"_s));
    asTerminal(2);
    EXPECT_FALSE(Siyo::Siyo_TestAndSet(u"000100"_s));
    EXPECT_EQ(header(u"000100"_s), (Mark{1, u"1"_s, u"1"_s}));
    EXPECT_FALSE(termB->inTransaction());

    // The holder may take its own mark again; after the release the other terminal gets it.
    asTerminal(1);
    EXPECT_TRUE(Siyo::Siyo_TestAndSet(u"000100"_s));
    app::G.Select_Ukeban = u"000100"_s;
    Siyo::Siyo_Reset();
    asTerminal(2);
    EXPECT_TRUE(Siyo::Siyo_TestAndSet(u"000100"_s));
    EXPECT_EQ(header(u"000100"_s), (Mark{1, u"2"_s, u"1"_s}));

    // A room-night row held by another terminal refuses the header too.
    data->exec(u"UPDATE \"T_部屋予約\" SET \"使用中\" = 1, \"使用中の端末CODE\" = 2, "
               u"\"使用中の施設CODE\" = 1 WHERE \"受付番号\" = '000200'"_s);
    asTerminal(1);
    EXPECT_FALSE(Siyo::Siyo_TestAndSet(u"000200"_s));
    EXPECT_EQ(header(u"000200"_s), (Mark{0, {}, {}}));
    asTerminal(2);
    EXPECT_TRUE(Siyo::Siyo_TestAndSet(u"000200"_s));

    // No header: nothing to hold.
    EXPECT_FALSE(Siyo::Siyo_TestAndSet(u"999999"_s));
}

TEST_F(SiyoTest, ReleaseWhileAnotherTerminalWritesIsAnErrorNotASuccess)
{
    app::G.Select_Ukeban = u"000100"_s;
    Siyo::Siyo_Set();
    // Terminal 2 holds the write lock of the data file (a registration under way) beyond the
    // busy timeout: the release must not pass as done while the mark stays.
    data->exec(u"BEGIN IMMEDIATE"_s);
    sqlite3_busy_timeout(termA->handle(), 50);
    try {
        Siyo::Siyo_Reset();
        ADD_FAILURE() << "expected an error";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Busy);
        // The staff are sent to the data folder's file that is held, not to this terminal's own.
        EXPECT_EQ(QFileInfo(e.where()).canonicalFilePath(),
                  QFileInfo(inst.dataFile(u"kelvane_d.imp"_s)).canonicalFilePath())
            << e.what();
    }
    data->exec(u"ROLLBACK"_s);
    EXPECT_EQ(header(u"000100"_s), (Mark{1, u"1"_s, u"1"_s}));
    Siyo::Siyo_Reset();
    EXPECT_EQ(header(u"000100"_s), (Mark{0, {}, {}}));
}

TEST_F(SiyoTest, ClaimHoldsTheWholeReservationOrNothing)
{
    auto roomMarks = [&](const QString &uke) {
        auto st = data->prepare(
            u"SELECT group_concat(\"使用中\" || '/' || "
            u"ifnull(\"使用中の端末CODE\", 'N'), ',') FROM (SELECT * FROM "
            u"\"T_部屋予約\" WHERE \"受付番号\" = '%1' ORDER BY \"日付\")"_s.arg(uke));
        if (sqlite3_step(st.get()) != SQLITE_ROW || !sqlite3_column_text(st.get(), 0))
            return QString();
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    };
    EXPECT_TRUE(Siyo::Siyo_Claim(u"000100"_s));
    EXPECT_EQ(header(u"000100"_s), (Mark{1, u"1"_s, u"1"_s}));
    EXPECT_EQ(roomMarks(u"000100"_s), u"1/1,1/1"_s);
    EXPECT_TRUE(Siyo::Siyo_Claim(u"000100"_s)); // its own claim again

    // Another terminal gets none of it, and writes nothing.
    asTerminal(2);
    EXPECT_FALSE(Siyo::Siyo_Claim(u"000100"_s));
    EXPECT_EQ(roomMarks(u"000100"_s), u"1/1,1/1"_s);
    EXPECT_FALSE(termB->inTransaction());
    // Its release leaves terminal 1's marks alone.
    Siyo::Siyo_Release(u"000100"_s);
    EXPECT_EQ(header(u"000100"_s), (Mark{1, u"1"_s, u"1"_s}));

    // One room-night held elsewhere refuses the claim of a free header.
    data->exec(u"UPDATE \"T_部屋予約\" SET \"使用中\" = 1, \"使用中の端末CODE\" = 1, "
               u"\"使用中の施設CODE\" = 1 WHERE \"受付番号\" = '000200'"_s);
    EXPECT_FALSE(Siyo::Siyo_Claim(u"000200"_s));
    EXPECT_EQ(header(u"000200"_s), (Mark{0, {}, {}}));

    // Rows without a header are held alone; nothing at all is a vacuous claim.
    data->exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", "
               u"\"受付番号\") VALUES (0, 103, '2026/12/12', '000400')"_s);
    EXPECT_TRUE(Siyo::Siyo_Claim(u"000400"_s));
    EXPECT_EQ(roomMarks(u"000400"_s), u"1/2"_s);
    EXPECT_TRUE(Siyo::Siyo_Claim(u"999999"_s));

    asTerminal(1);
    Siyo::Siyo_Release(u"000100"_s);
    EXPECT_EQ(header(u"000100"_s), (Mark{0, {}, {}}));
    EXPECT_EQ(roomMarks(u"000100"_s), u"0/N,0/N"_s);
    EXPECT_EQ(roomMarks(u"000400"_s), u"1/2"_s);
}
