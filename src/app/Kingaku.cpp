#include "app/Kingaku.h"

#include "app/Globals.h"
#include "platform/text/Text.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace Kingaku {

namespace {

// Nearest whole yen, halves to even.
qint32 nearest(double x)
{
    return txt::roundHalfEven(x);
}

// Whole yen toward zero: tax is never rounded up.
qint32 truncated(double x)
{
    const double t = std::trunc(x);
    if (!std::isfinite(t) || t < double(std::numeric_limits<qint32>::min()) ||
        t > double(std::numeric_limits<qint32>::max()))
        throw txt::Overflow();
    return qint32(t);
}

qint32 checked(qint64 v)
{
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw txt::Overflow();
    return qint32(v);
}

} // namespace

qint32 fitBilled(qint64 v)
{
    return checked(v);
}

QString billingLimitText()
{
    return u"請求できる金額（サービス料・消費税を含む）は"_s +
           txt::formatAs(qlonglong(std::numeric_limits<qint32>::max()), u"#,##0") +
           u"円までです。"_s;
}

QString widestAmount(QStringView format)
{
    return txt::formatAs(-qlonglong(std::numeric_limits<qint32>::max()), format);
}

qint32 Seikyu_Gaku(const Kingaku_Rec &rec, qint64 times)
{
    // |合計| < 2^31 and a count of 32 bits: the product fits in 64 bits before the check.
    if (times > std::numeric_limits<qint32>::max() || times < std::numeric_limits<qint32>::min())
        throw txt::Overflow();
    return fitBilled(qint64(rec.合計) * times);
}

Factors rateFactors(qint32 rate)
{
    const QString dd = txt::rightByte(QString(u"00"_s + QString::number(rate)), 2);
    if (dd.size() != 2 || !txt::sujiCheck(dd))
        return {};
    // The doubles nearest the decimals 1.dd and 0.dd, as the stored amounts were computed with.
    return {QString(u"1."_s + dd).toDouble(), QString(u"0."_s + dd).toDouble()};
}

void Kingaku_Keisan(Kingaku_Rec &rec)
{
    const Factors tax = rateFactors(app::G.Syohizei_Ritu);
    Kingaku_Rec r = rec; // results are written back only when all of them fit
    r.基本金額 = r.消費税内 = r.サービス料内 = r.小計 = r.サービス料外 = r.サービス料外税 = r.合計 =
        0;

    switch (r.消費税区分) {
    case 0:
        r.基本金額 = nearest(r.金額 / tax.factor);
        r.消費税内 = truncated(r.基本金額 * tax.fraction);
        r.基本金額 = checked(qint64(r.金額) - r.消費税内);
        break;
    case 1:
        r.基本金額 = r.金額;
        r.消費税内 = 0;
        break;
    default:
        break;
    }

    const Factors service = rateFactors(r.サービス率);
    switch (r.サービス区分) {
    case 1: {
        // The contained service charge is taken from the amount after the tax is out of it.
        const qint32 b = r.基本金額;
        r.基本金額 = nearest(b / service.factor);
        r.サービス料内 = nearest(r.基本金額 * service.fraction);
        r.基本金額 = checked(qint64(b) - r.サービス料内);
        break;
    }
    case 2:
        r.サービス料外 = nearest(r.基本金額 * service.fraction);
        // The tax on a service charge on top uses the system rate whatever the tax class.
        r.サービス料外税 = truncated(r.サービス料外 * tax.fraction);
        break;
    default:
        break;
    }

    r.小計 = checked(qint64(r.消費税内) + r.基本金額 + r.サービス料内);
    r.合計 = checked(qint64(r.小計) + r.サービス料外 + r.サービス料外税);
    rec = r;
}

} // namespace Kingaku
