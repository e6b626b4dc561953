#pragma once

// The arithmetic of a package line: the line's unit price divided over the parts of its set, each
// part's price split into base amount, service charge and tax by the part's own classes, and the
// sums shown under the parts. No widgets and no database: the sales-line dialog reads its boxes
// and grid, asks for missing prices, and calls these.

#include "data/AmountParts.h"

#include <QtGlobal>

#include <span>

namespace PackageSplit {

// The classes of a part's own item, which split its price.
struct Classes
{
    qint16 消費税区分 = 0;
    qint16 サービス区分 = 0;
    qint16 サービス率 = 0; // whole percent
};

// quantity × nights. Throws txt::Overflow past 32 bits.
qint32 multiplier(qint32 quantity, qint32 nights);

// An amount of one unit times the multiplier. Throws txt::Overflow past 32 bits.
qint32 times(qint32 amount, qint32 multiplier);

// One unit of `price` split by `classes` with the system's tax rate. The split is made on one unit
// and then multiplied (times() below), so rounding happens once per unit price, never on the
// multiplied amounts; every part fits 32 bits. Throws txt::Overflow past 32 bits.
AmountParts unitAmounts(qint32 price, const Classes &classes);

// Every part of `unit` times the multiplier. Throws txt::Overflow when a part passes 32 bits.
AmountParts times(const AmountParts &unit, qint32 multiplier);

// The price of the first part: the line's unit price less the prices of the other parts. It is
// negative when the other parts come to more than the line; the dialog then refuses to register
// the line. Throws txt::Overflow outside 32 bits.
qint32 firstPartPrice(qint32 linePrice, std::span<const qint32> otherPrices);

// The sums over the parts' multiplied amounts.
AmountParts totals(std::span<const AmountParts> parts);

} // namespace PackageSplit
