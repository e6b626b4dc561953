// Values as text and line splitting. The rest of Text.h is in Cp932.cpp, Formats.cpp and
// Dates.cpp.

#include "platform/text/Text.h"

#include "platform/text/TextInternal.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace txt {

Overflow::Overflow()
    : std::runtime_error("数値が大きすぎて扱えません。")
{
}

qint64 addChecked(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r))
        throw Overflow();
    return r;
}

namespace {

// Numbers print with the digits their type holds for certain (15 for a double, 7 for a float)
// and an upper-case exponent.
QString doubleText(double x, int precision)
{
    return QString::number(x, 'g', precision).replace(u'e', u'E');
}

QString hms(QTime t)
{
    return detail::pad(t.hour(), 2) + u':' + detail::pad(t.minute(), 2) + u':' +
           detail::pad(t.second(), 2);
}

} // namespace

// ---- Values as text -------------------------------------------------------------------------

QString nullTrim(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return u""_s;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? u"True"_s : u"False"_s;
    case QMetaType::Double:
        return doubleText(v.toDouble(), 15);
    case QMetaType::Float:
        return doubleText(double(v.toFloat()), 7);
    case QMetaType::QDate:
        return v.toDate().isValid() ? ymd(v.toDate()) : u""_s;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return u""_s;
        // A date with no time of day reads as the date alone.
        return dt.time() == QTime(0, 0) ? ymd(dt.date()) : ymd(dt.date()) + u' ' + hms(dt.time());
    }
    case QMetaType::QTime:
        return v.toTime().isValid() ? hms(v.toTime()) : u""_s;
    default:
        break;
    }
    return nullTrim(v.toString());
}

QString nullTrim(const QString &s)
{
    const QStringView t = detail::trimSpaces(s);
    // Text without spaces to trim is shared, not copied: reports read thousands of fields.
    return detail::nonNull(t.size() == s.size() ? s : t.toString());
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

} // namespace txt
