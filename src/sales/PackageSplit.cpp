/*
 * Does the arithmetic of a package line in 64 bits and narrows each result back to 32 bits,
 * throwing txt::Overflow when it does not fit. A part's unit price is split once by Kingaku_Keisan
 * under the part's classes, each share is then multiplied by quantity × nights, and totals adds up
 * the multiplied parts.
 */
#include "sales/PackageSplit.h"

#include "app/Kingaku.h"
#include "platform/text/Text.h"

#include <limits>

namespace PackageSplit {

namespace {

qint32 fits(qint64 v)
{
    // Both bounds are checked because prices, and so products and remainders, may be negative; for
    // example 50000 × 50000 = 2500000000 passes 2147483647 and throws.
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw txt::Overflow();
    return qint32(v);
}

} // namespace

qint32 multiplier(qint32 quantity, qint32 nights)
{
    return fits(qint64(quantity) * nights);
}

qint32 times(qint32 amount, qint32 multiplier)
{
    return fits(qint64(amount) * multiplier);
}

AmountParts unitAmounts(qint32 price, const Classes &classes)
{
    Kingaku::Kingaku_Rec k;
    k.金額 = price;
    k.消費税区分 = classes.消費税区分;
    k.サービス区分 = classes.サービス区分;
    k.サービス率 = classes.サービス率;
    // Kingaku_Keisan reads the price and classes set above and writes the split back into the same
    // record.
    Kingaku::Kingaku_Keisan(k);
    return {k.基本金額, k.サービス料内, k.消費税内, k.サービス料外, k.サービス料外税};
}

AmountParts times(const AmountParts &unit, qint32 multiplier)
{
    const auto part = [multiplier](qint64 amount) {
        // Each unit part is narrowed first, then multiplied through the 32-bit times above.
        return times(fits(amount), multiplier);
    };
    return {part(unit.基本金額),
            part(unit.サービス料内),
            part(unit.消費税内),
            part(unit.サービス料外),
            part(unit.消費税外)};
}

qint32 firstPartPrice(qint32 linePrice, std::span<const qint32> otherPrices)
{
    // Parts of the set may carry negative prices, so the remainder can pass either bound.
    qint64 rest = linePrice;
    for (const qint32 p : otherPrices)
        rest -= p;
    return fits(rest);
}

AmountParts totals(std::span<const AmountParts> parts)
{
    AmountParts t;
    for (const AmountParts &a : parts)
        t += a;
    return t;
}

} // namespace PackageSplit
