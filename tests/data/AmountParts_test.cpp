// The five parts of an amount: their sums, and a sum past 64 bits refused whole.

#include "data/AmountParts.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <limits>

TEST(AmountPartsTest, SumsAndAPartPastSixtyFourBitsLeavesThePartsAsTheyWere)
{
    AmountParts a{1000, 100, 110, 50, 5};
    EXPECT_EQ(a.小計(), 1210);
    EXPECT_EQ(a.合計(), 1265);
    EXPECT_EQ(a.消費税(), 115);

    a += AmountParts{-300, 0, -30, -15, -1};
    EXPECT_EQ(a, (AmountParts{700, 100, 80, 35, 4}));

    // The overflow is in the last part: the parts before it are not half added.
    const AmountParts before = a;
    EXPECT_THROW(a += (AmountParts{1, 1, 1, 1, std::numeric_limits<qint64>::max()}),
                 txt::Overflow);
    EXPECT_EQ(a, before);
}

// Each sum of the parts is checked as += is: past 64 bits at either end it throws, never wraps.
TEST(AmountPartsTest, SumsPastSixtyFourBitsThrow)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();

    const struct
    {
        const char *name;
        AmountParts parts;
        bool subtotal, total, tax; // which sums pass 64 bits
    } cases[] = {
        {"BaseAndServiceInside", {max, 1, 0, 0, 0}, true, true, false},
        {"OnTopOnly", {max, 0, 0, 1, 0}, false, true, false},
        {"BothTaxes", {0, 0, max, 0, 1}, false, true, true},
        {"BelowTheLowest", {min, 0, -1, 0, 0}, true, true, false},
        {"BackInsideAfterAPartPast", {max, 1, 0, -1, 0}, true, false, false},
        {"AtTheEdge", {max - 2, 1, 1, 0, 0}, false, false, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.subtotal)
            EXPECT_THROW((void)c.parts.小計(), txt::Overflow);
        else
            EXPECT_NO_THROW((void)c.parts.小計());
        if (c.total)
            EXPECT_THROW((void)c.parts.合計(), txt::Overflow);
        else
            EXPECT_NO_THROW((void)c.parts.合計());
        if (c.tax)
            EXPECT_THROW((void)c.parts.消費税(), txt::Overflow);
        else
            EXPECT_NO_THROW((void)c.parts.消費税());
    }
    EXPECT_EQ((AmountParts{max - 2, 1, 1, 0, 0}).小計(), max);
}
