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

    // Base amount, service charge inside and tax inside: the amount as sold.
    qint64 小計() const { return 基本金額 + サービス料内 + 消費税内; }

    // The subtotal with the service charge on top and its tax.
    qint64 合計() const { return 小計() + サービス料外 + 消費税外; }

    // Both taxes.
    qint64 消費税() const { return 消費税内 + 消費税外; }

    // Part by part; throws txt::Overflow past 64 bits and leaves the parts as they were.
    AmountParts &operator+=(const AmountParts &other);

    bool operator==(const AmountParts &) const = default;
};
