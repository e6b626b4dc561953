#include "data/AmountParts.h"

#include "platform/text/Text.h"

AmountParts &AmountParts::operator+=(const AmountParts &other)
{
    AmountParts sum;
    if (__builtin_add_overflow(基本金額, other.基本金額, &sum.基本金額) ||
        __builtin_add_overflow(サービス料内, other.サービス料内, &sum.サービス料内) ||
        __builtin_add_overflow(消費税内, other.消費税内, &sum.消費税内) ||
        __builtin_add_overflow(サービス料外, other.サービス料外, &sum.サービス料外) ||
        __builtin_add_overflow(消費税外, other.消費税外, &sum.消費税外))
        throw txt::Overflow();
    return *this = sum;
}
