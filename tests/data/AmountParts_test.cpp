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
