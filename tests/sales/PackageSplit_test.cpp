// The arithmetic of a package line, without the dialog: the first part's remainder, the split of
// one unit and its multiplication, and the sums under the parts.

#include "app/Globals.h"
#include "data/AmountParts.h"
#include "platform/text/Text.h"
#include "sales/PackageSplit.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

using PackageSplit::Classes;

namespace {

// kMax and kMin bound the 32-bit range that firstPartPrice must stay inside, the line minus the
// sum of the others: 0 − kMax − 1 lands exactly on kMin and is returned, while 0 − 2·kMax falls
// below it and must throw.
constexpr qint32 kMax = std::numeric_limits<qint32>::max();
constexpr qint32 kMin = std::numeric_limits<qint32>::min();

struct PackageSplitTest : ::testing::Test
{
    void SetUp() override
    {
        // Every test starts from freshly reset globals with Syohizei_Ritu at 10, and TearDown
        // resets them again so no setting carries into later tests.
        app::resetGlobals();
        app::G.Syohizei_Ritu = 10;
    }

    void TearDown() override { app::resetGlobals(); }
};

} // namespace

TEST_F(PackageSplitTest, TheFirstPartTakesWhatTheOthersLeave)
{
    const struct
    {
        const char *name;
        qint32 line;
        std::vector<qint32> others;  // rows from the last up
        std::optional<qint32> first; // nullopt: past 32 bits
    } cases[] = {
        {"OnePart", 1000, {}, 1000},
        {"Remainder", 1000, {200, 300}, 500},
        {"NothingLeft", 1000, {400, 600}, 0},
        {"OthersComeToMoreThanTheLine", 1000, {500, 800}, -300},
        {"ZeroLine", 0, {0, 0}, 0},
        {"ANegativeSetPriceAddsToTheFirst", 1000, {-100}, 1100},
        {"DownToTheLowestWholeNumber", 0, {kMax, 1}, kMin},
        {"BelowThirtyTwoBits", 0, {kMax, kMax}, std::nullopt},
        {"AboveThirtyTwoBits", kMax, {-1}, std::nullopt},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty expectation means the remainder leaves 32 bits, so the call must throw
        // txt::Overflow rather than wrap.
        if (c.first)
            EXPECT_EQ(PackageSplit::firstPartPrice(c.line, c.others), *c.first);
        else
            EXPECT_THROW(PackageSplit::firstPartPrice(c.line, c.others), txt::Overflow);
    }
}

TEST_F(PackageSplitTest, MultiplierIsQuantityTimesNights)
{
    EXPECT_EQ(PackageSplit::multiplier(2, 3), 6);
    EXPECT_EQ(PackageSplit::multiplier(0, 5), 0);
    // kMax × 1 is the largest product that still fits and must come back unchanged.
    EXPECT_EQ(PackageSplit::multiplier(kMax, 1), kMax);
    // 65536 × 32768 is 2^31, one past kMax, so even the smallest overflow throws.
    EXPECT_THROW(PackageSplit::multiplier(65536, 32768), txt::Overflow);
    // −65536 × 32769 is −2147549184, below kMin of −2147483648, so the negative side is checked
    // too.
    EXPECT_THROW(PackageSplit::times(-65536, 32769), txt::Overflow);
}

TEST_F(PackageSplitTest, OneUnitIsSplitThenMultiplied)
{
    const struct
    {
        const char *name;
        qint32 price;
        Classes classes;
        AmountParts unit;
    } cases[] = {
        // 1000 / 1.1 → 909, tax 90; 910 / 1.1 → 827, service 83.
        {"TaxAndServiceInside", 1000, {0, 1, 10}, {827, 83, 90, 0, 0}},
        {"ServiceOnTop", 1000, {1, 2, 10}, {1000, 0, 0, 100, 10}},
        {"NoTaxNoService", 500, {1, 0, 10}, {500, 0, 0, 0, 0}},
        {"ZeroPrice", 0, {0, 1, 10}, {}},
        {"NegativePrice", -1000, {1, 2, 10}, {-1000, 0, 0, -100, -10}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const AmountParts unit = PackageSplit::unitAmounts(c.price, c.classes);
        EXPECT_EQ(unit, c.unit);
        // Multiplying a unit adds no rounding of its own: each of the five fields must be exactly
        // six times the unit's field.
        const AmountParts six = PackageSplit::times(unit, 6);
        EXPECT_EQ(six,
                  (AmountParts{6 * c.unit.基本金額,
                               6 * c.unit.サービス料内,
                               6 * c.unit.消費税内,
                               6 * c.unit.サービス料外,
                               6 * c.unit.消費税外}));
    }
    // Rounding happens on the unit: six units are not the split of six times the price.
    EXPECT_NE(PackageSplit::times(PackageSplit::unitAmounts(1000, {0, 1, 10}), 6),
              PackageSplit::unitAmounts(6000, {0, 1, 10}));
    // kMax / 2 + 1 is 2^30, and doubling it reaches 2^31, so a single field overflowing makes the
    // whole multiplication throw.
    EXPECT_THROW(PackageSplit::times(AmountParts{kMax / 2 + 1, 0, 0, 0, 0}, 2), txt::Overflow);
}

TEST_F(PackageSplitTest, TotalsSumEveryPart)
{
    // No parts at all sum to zero.
    EXPECT_EQ(PackageSplit::totals({}).合計(), 0);

    const std::vector<AmountParts> parts{
        {4962, 498, 540, 0, 0}, {1800, 0, 0, 180, 18}, {-300, 0, 0, -30, -3}, {kMax, 0, 0, 0, 0}};
    const AmountParts t = PackageSplit::totals(parts);
    // The three smaller base amounts come to 6462, which added to kMax passes 32 bits.
    EXPECT_EQ(t.基本金額, 4962 + 1800 - 300 + qint64(kMax)); // sums may pass 32 bits
    EXPECT_EQ(t.サービス料内, 498);
    EXPECT_EQ(t.消費税内, 540);
    // The outside service sums 180 and −30, and the outside tax 18 and −3, giving 15.
    EXPECT_EQ(t.サービス料外, 150);
    EXPECT_EQ(t.消費税外, 15);
    // 小計 adds only the inside service and tax to the base, and 合計 adds the outside parts on top.
    EXPECT_EQ(t.小計(), t.基本金額 + 498 + 540);
    EXPECT_EQ(t.合計(), t.小計() + 150 + 15);
}
