/*
 * Each total adds its parts exactly in 128 bits and throws only when the end result leaves the
 * 64-bit range. += checks every part before it assigns any, so an overflow leaves the value
 * untouched.
 */
#include "data/AmountParts.h"

#include "platform/text/Text.h"

#include <initializer_list>
#include <limits>

namespace {

// The exact sum: a part past the range that a later part brings back is no overflow.
qint64 checkedSum(std::initializer_list<qint64> parts)
{
    // Five 64-bit parts cannot overflow a 128-bit sum; with max, 1 and -1 the sum comes back to
    // max and nothing throws.
    __int128 sum = 0;
    for (const qint64 p : parts)
        sum += p;
    if (sum > std::numeric_limits<qint64>::max() || sum < std::numeric_limits<qint64>::min())
        throw txt::Overflow();
    return qint64(sum);
}

} // namespace

qint64 AmountParts::小計() const
{
    return checkedSum({基本金額, サービス料内, 消費税内});
}

qint64 AmountParts::合計() const
{
    return checkedSum({基本金額, サービス料内, 消費税内, サービス料外, 消費税外});
}

qint64 AmountParts::消費税() const
{
    return checkedSum({消費税内, 消費税外});
}

AmountParts &AmountParts::operator+=(const AmountParts &other)
{
    // All five sums are taken before the assignment, so a throw from any of them happens before
    // *this changes.
    const AmountParts sum{txt::addChecked(基本金額, other.基本金額),
                          txt::addChecked(サービス料内, other.サービス料内),
                          txt::addChecked(消費税内, other.消費税内),
                          txt::addChecked(サービス料外, other.サービス料外),
                          txt::addChecked(消費税外, other.消費税外)};
    return *this = sum;
}
