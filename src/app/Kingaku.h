#pragma once

// The amount breakdown of one sales amount into its base amount, the consumption tax and the
// service charge it contains, and the service charge and its tax that come on top.

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace Kingaku {

struct Kingaku_Rec
{
    // In.
    qint16 サービス区分 = 0; // 1 contained in the amount, 2 on top, other: no service charge
    qint16 消費税区分 = 0;   // 0 contained in the amount, 1 no tax in it, other: all results 0
    qint16 サービス率 = 0;   // whole percent, 0 to 99
    qint32 金額 = 0;
    // Out.
    qint32 基本金額 = 0;
    qint32 消費税内 = 0;
    qint32 サービス料内 = 0;
    qint32 小計 = 0; // 消費税内 + 基本金額 + サービス料内
    qint32 サービス料外 = 0;
    qint32 サービス料外税 = 0;
    qint32 合計 = 0; // 小計 + サービス料外 + サービス料外税
};

// Splits rec.金額 by the record's classes and service rate and the system's tax rate
// (Syohizei_Ritu), overwriting the seven results. Tax is truncated toward zero; base amounts and
// service charges go to the nearest yen, halves to even. A result beyond 32 bits throws
// txt::Overflow and leaves the record's results as they were.
void Kingaku_Keisan(Kingaku_Rec &rec);

// What an invoice can bill: its totals and every sum of them are 32-bit amounts. The sales-line
// dialog refuses a line whose billed amount passes it, and the invoice refuses a sum that does.
// `v` as a 32-bit amount; txt::Overflow past the limit at either end.
qint32 fitBilled(qint64 v);

// What an invoice can bill, in the words every refusal past it shows after its own subject:
// "請求できる金額（サービス料・消費税を含む）は2,147,483,647円までです。"
QString billingLimitText();

// What an amount column of a window or a printed page must show whole: the billed limit with a
// minus sign (a refund or a package part below zero makes an amount negative), in `format`
// (txt::formatAs: "0" plain, "#,##0" with separators).
QString widestAmount(QStringView format);

// The amount an invoice bills for one line of `rec` counted `times` times (quantity × nights):
// 合計, the service charge and tax on top included, × times; txt::Overflow when it cannot be
// billed (fitBilled).
qint32 Seikyu_Gaku(const Kingaku_Rec &rec, qint64 times);

// The factor "1.dd" and the fraction "0.dd" of a whole-percent rate, where dd are the last two
// characters of the rate's text after "00" (so 5 gives 1.05 and 0.05, and 100 acts as 0). Rates
// whose last two characters are not digits (negative rates) count as 0.
struct Factors
{
    double factor = 1.0;
    double fraction = 0.0;
};

Factors rateFactors(qint32 rate);

} // namespace Kingaku
