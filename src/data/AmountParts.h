#pragma once

// The five parts of a sales amount: the base amount, the service charge and the consumption tax
// it contains, and the service charge and its tax that come on top. One value type for every
// line, package part and summed row that carries them.

#include <QtGlobal>

struct AmountParts
{
    qint64 基本金額 = 0;
    qint64 サービス料内 = 0;
    qint64 消費税内 = 0;
    qint64 サービス料外 = 0;
    qint64 消費税外 = 0; // the tax of the service charge on top

    // The sums below throw txt::Overflow past 64 bits, as += does; every total of the parts is
    // taken through them.

    // Base amount, service charge inside and tax inside: the amount as sold.
    qint64 小計() const;

    // The subtotal with the service charge on top and its tax.
    qint64 合計() const;

    // Both taxes.
    qint64 消費税() const;

    // Part by part; throws txt::Overflow past 64 bits and leaves the parts as they were.
    AmountParts &operator+=(const AmountParts &other);

    bool operator==(const AmountParts &) const = default;
};
