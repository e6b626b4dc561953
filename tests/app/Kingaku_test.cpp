#include "app/Globals.h"
#include "app/Kingaku.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <limits>

using Kingaku::Kingaku_Rec;

namespace {

struct KingakuTest : ::testing::Test
{
    void SetUp() override { app::resetGlobals(); }

    void TearDown() override { app::resetGlobals(); }
};

} // namespace

TEST_F(KingakuTest, BreakdownFollowsTheWorkedTable)
{
    // tax rate, tax class, service class, service rate, amount, then the seven results:
    // base, tax in, service in, subtotal, service out, tax on service out, total.
    const struct
    {
        int rate;
        qint16 zei, svc, svcRate;
        qint32 kin;
        qint32 kihon, zeiUti, svcUti, syokei, svcSoto, svcSotoZei, gokei;
    } cases[] = {
        {5, 0, 0, 10, 1050, 1000, 50, 0, 1050, 0, 0, 1050},
        {5, 0, 1, 10, 1155, 1000, 55, 100, 1155, 0, 0, 1155},
        {5, 0, 2, 10, 1050, 1000, 50, 0, 1050, 100, 5, 1155},
        {5, 1, 2, 10, 1000, 1000, 0, 0, 1000, 100, 5, 1105},
        {5, 0, 0, 0, 100, 96, 4, 0, 100, 0, 0, 100}, // 95.24 → 95, tax 4.75 → 4
        {5, 0, 1, 10, 100, 87, 4, 9, 100, 0, 0, 100},
        {5, 1, 2, 10, 25, 25, 0, 0, 25, 2, 0, 27}, // 2.5 → 2 (halves to even)
        {5, 0, 0, 0, -1050, -1000, -50, 0, -1050, 0, 0, -1050},
        {5, 2, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0}, // unknown tax class: all 0
        {8, 0, 2, 15, 1000, 926, 74, 0, 1000, 139, 11, 1150},
        {10, 0, 0, 0, 1100, 1000, 100, 0, 1100, 0, 0, 1100},
        {10, 0, 1, 10, 1210, 1000, 110, 100, 1210, 0, 0, 1210},
        {10, 0, 2, 10, 1100, 1000, 100, 0, 1100, 100, 10, 1210},
        // No tax rate: no tax anywhere. A rate of 100 reads as its last two digits, 00.
        {0, 0, 2, 10, 1000, 1000, 0, 0, 1000, 100, 0, 1100},
        {5, 0, 2, 100, 1050, 1000, 50, 0, 1050, 0, 0, 1050},
        {100, 0, 0, 0, 1000, 1000, 0, 0, 1000, 0, 0, 1000},
        // Unknown service class: nothing on top, nothing inside.
        {10, 0, 3, 10, 1100, 1000, 100, 0, 1100, 0, 0, 1100},
        // Tax truncates toward zero on negative amounts too: -100 / 1.05 → -95, tax -4.75 → -4.
        {5, 0, 0, 0, -100, -96, -4, 0, -100, 0, 0, -100},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " zei " << c.zei << " svc " << c.svc
                                        << " svcRate " << c.svcRate << " kin " << c.kin);
        app::G.Syohizei_Ritu = c.rate;
        Kingaku_Rec r;
        r.消費税区分 = c.zei;
        r.サービス区分 = c.svc;
        r.サービス率 = c.svcRate;
        r.金額 = c.kin;
        r.基本金額 = r.合計 = 12345; // stale results must be overwritten
        Kingaku::Kingaku_Keisan(r);
        EXPECT_EQ(r.基本金額, c.kihon);
        EXPECT_EQ(r.消費税内, c.zeiUti);
        EXPECT_EQ(r.サービス料内, c.svcUti);
        EXPECT_EQ(r.小計, c.syokei);
        EXPECT_EQ(r.サービス料外, c.svcSoto);
        EXPECT_EQ(r.サービス料外税, c.svcSotoZei);
        EXPECT_EQ(r.合計, c.gokei);
    }
}

TEST_F(KingakuTest, TotalPast32BitsThrowsAndKeepsTheRecord)
{
    app::G.Syohizei_Ritu = 10;
    Kingaku_Rec r;
    r.消費税区分 = 1;
    r.サービス区分 = 2;
    r.サービス率 = 10;
    r.金額 = std::numeric_limits<qint32>::max();
    r.合計 = 7;
    EXPECT_THROW(Kingaku::Kingaku_Keisan(r), txt::Overflow);
    EXPECT_EQ(r.合計, 7);
    EXPECT_EQ(r.基本金額, 0);
}
