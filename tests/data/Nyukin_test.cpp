#include "DataFixture.h"
#include "data/Master.h"
#include "data/Nyukin.h"

using namespace Qt::StringLiterals;

namespace {

// Payment lines of reception 000010 on the own facility (0) with a gap in their numbers, and one
// of the same number on facility 1, all written by the payment-line writer.
struct NyukinListTest : DataFixture
{
    void SetUp() override
    {
        DataFixture::SetUp();
        put(0, 1, 1000);
        put(0, 4, 4000);
        put(1, 1, 9999);
        app::G.Jisisetu_Code = 0;
    }

    static void put(qint32 facility, qint32 gyo, qint32 tanka)
    {
        app::G.Jisisetu_Code = facility;
        Master::Nyukin_Meisai_Put({.入金CODE = 1,
                                   .入金名称 = {},
                                   .単価 = tanka,
                                   .数量 = 1,
                                   .前受け = 0,
                                   .予約 = 0,
                                   .入金日 = u"2026/12/12"_s,
                                   .受付番号 = u"000010"_s,
                                   .行番号 = gyo,
                                   .削除 = 0});
    }

    QStringList lines()
    {
        return rows(u"SELECT \"施設CODE\", \"受付番号\", \"行番号\", \"単価\" FROM "
                    u"\"T_請求明細データ（入金）\" ORDER BY \"施設CODE\", \"受付番号\", \"行番号\""_s);
    }
};

} // namespace

// The backup of a reservation: deleted and put back, the lines are as they were, gaps included;
// the other facility's line is never touched.
TEST_F(NyukinListTest, ABackupPutBackLeavesTheLinesAsTheyWere)
{
    const QStringList before = lines();
    Nyukin::Work_Load(u"000010"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"W_請求明細データ（入金）\""_s), 2);
    Nyukin::Lines_Del(u"000010"_s);
    EXPECT_EQ(lines(), QStringList{u"1|000010|1|9999"_s});
    Nyukin::Work_Restore();
    EXPECT_EQ(lines(), before);
}

TEST_F(NyukinListTest, RegistrationMovesTheOwnFacilitysLinesToTheNewNumber)
{
    Nyukin::Ukeban_Set(u"000010"_s, u"000011"_s);
    EXPECT_EQ(lines(),
              QStringList({u"0|000011|1|1000"_s, u"0|000011|4|4000"_s, u"1|000010|1|9999"_s}));
}

// One line read from either place, with its kind's name (the work copy holds none); the work
// copy's line put on a split and deleted, the stored line untouched.
TEST_F(NyukinListTest, OneLineOfTheStoredListOrTheWorkCopy)
{
    exec(u"UPDATE \"M_入金マスタ\" SET \"入金名称\" = '現金' WHERE \"入金CODE\" = 1"_s);
    Nyukin::Work_Load(u"000010"_s);
    const auto stored = Nyukin::Line_Get(Nyukin::From::Stored, u"000010"_s, 4);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->単価, 4000);
    EXPECT_EQ(stored->入金日, u"2026/12/12"_s);
    EXPECT_EQ(stored->入金名称, u"現金"_s);
    EXPECT_FALSE(Nyukin::Line_Get(Nyukin::From::Stored, u"000010"_s, 2).has_value());

    Nyukin::Work_Line_Split_Set(u"000010"_s, 4, 2);
    Nyukin::Work_Line_Split_Set(u"000010"_s, 2, 3); // no such line: nothing changes
    EXPECT_EQ(rows(u"SELECT \"行番号\", \"枝番\" FROM \"W_請求明細データ（入金）\" ORDER BY "
                   u"\"行番号\""_s),
              QStringList({u"1|0"_s, u"4|2"_s}));
    const auto work = Nyukin::Line_Get(Nyukin::From::Work, u"000010"_s, 4);
    ASSERT_TRUE(work.has_value());
    EXPECT_EQ(work->入金名称, u"現金"_s);
    EXPECT_EQ(work->単価, 4000);

    Nyukin::Work_Line_Del(u"000010"_s, 4);
    EXPECT_FALSE(Nyukin::Line_Get(Nyukin::From::Work, u"000010"_s, 4).has_value());
    EXPECT_TRUE(Nyukin::Line_Get(Nyukin::From::Stored, u"000010"_s, 4).has_value());
}
