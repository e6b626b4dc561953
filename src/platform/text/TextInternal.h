#pragma once

// Small helpers shared by the files of platform/text (Text.cpp, Cp932.cpp, Formats.cpp, Dates.cpp).
// Not for callers outside this folder: they include platform/text/Text.h.

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace txt::detail {

// Only U+0020: tabs, line feeds and the full-width blank U+3000 are data.
inline QStringView trimSpaces(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.sliced(b, e - b);
}

// Never a null QString: callers compare and concatenate without checking.
inline QString nonNull(QString s)
{
    using namespace Qt::StringLiterals;
    return s.isNull() ? u""_s : s;
}

inline QString pad(int n, int width)
{
    return QString::number(n).rightJustified(width, u'0');
}

inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A date text, optionally with a time, as a local or UTC date-time (Dates.cpp).
std::optional<QDateTime> parseDateTimeAs(QStringView s, Qt::TimeSpec timeSpec);

} // namespace txt::detail
