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
        Nyukin_Rec r;
        r.受付番号 = u"000010"_s;
        r.行番号 = gyo;
        r.入金CODE = 1;
        r.数量 = 1;
        r.単価 = tanka;
        r.入金日 = u"2026/12/12"_s;
        Master::Nyukin_Meisai_Put(r);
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
