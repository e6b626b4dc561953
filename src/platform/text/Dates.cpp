// The date side of Text.h: date and date-time texts, birth dates typed in three boxes, and the
// Japanese eras.

#include "platform/text/Text.h"
#include "platform/text/TextInternal.h"

#include <QTime>

#include <array>

using namespace Qt::StringLiterals;

namespace txt {

// ---- Dates ----------------------------------------------------------------------------------

namespace {

// Reads 1 to maxDigits ASCII digits at s[i]; returns their count (0 when none).
int readNumber(QStringView s, qsizetype &i, int maxDigits, int &value)
{
    // Stops at the first non-digit or after maxDigits digits, so "20241" read with maxDigits 4
    // gives 2024 and leaves i on the final '1'.
    int count = 0;
    value = 0;
    while (i < s.size() && count < maxDigits && detail::isAsciiDigit(s[i])) {
        value = value * 10 + (s[i].unicode() - u'0');
        ++i;
        ++count;
    }
    return count;
}

// "yyyy/m/d" or "yy/m/d" at the start of s; i is left after the date.
std::optional<QDate> readDate(QStringView s, qsizetype &i)
{
    int y = 0;
    int m = 0;
    int d = 0;
    const int yDigits = readNumber(s, i, 4, y);
    // Only two or four digits pass. A five-digit year such as "20241/1/1" stops after 2024 with
    // '1' at i, and fails at the slash check below.
    if (yDigits != 4 && yDigits != 2)
        return std::nullopt;
    if (yDigits == 2)
        y += 2000; // two-digit years are this century's
    if (i >= s.size() || s[i] != u'/')
        return std::nullopt;
    ++i;
    if (readNumber(s, i, 2, m) == 0 || i >= s.size() || s[i] != u'/')
        return std::nullopt;
    ++i;
    if (readNumber(s, i, 2, d) == 0)
        return std::nullopt;
    // A third day digit, as in "2024/1/123", fails here instead of being read as the 12th with
    // text left over.
    if (i < s.size() && detail::isAsciiDigit(s[i]))
        return std::nullopt;
    // Catches impossible calendar days, for example 2023/2/29 or 2024/13/1.
    if (!QDate::isValid(y, m, d))
        return std::nullopt;
    return QDate(y, m, d);
}

} // namespace

std::optional<QDate> parseDate(QStringView s)
{
    s = detail::trimSpaces(s);
    qsizetype i = 0;
    const auto d = readDate(s, i);
    // The whole trimmed text must be the date, so "2024/3/5 10:00" gives nullopt here.
    if (!d || i != s.size())
        return std::nullopt;
    return d;
}

std::optional<QDateTime> detail::parseDateTimeAs(QStringView s, Qt::TimeSpec timeSpec)
{
    s = detail::trimSpaces(s);
    qsizetype i = 0;
    const auto d = readDate(s, i);
    if (!d)
        return std::nullopt;
    // A date alone means midnight.
    if (i == s.size())
        return QDateTime(*d, QTime(0, 0), timeSpec);
    // At least one space must separate date and time. The loop below accepts any run of them.
    if (s[i] != u' ')
        return std::nullopt;
    while (i < s.size() && s[i] == u' ')
        ++i;
    int h = 0;
    int mi = 0;
    int se = 0;
    // The hour takes one or two digits, the minutes exactly two, and the seconds are optional but
    // exactly two. "2024/1/5 9:05" gives 09:05:00, while "9:5" is rejected.
    if (readNumber(s, i, 2, h) == 0 || i >= s.size() || s[i] != u':')
        return std::nullopt;
    ++i;
    if (readNumber(s, i, 2, mi) != 2)
        return std::nullopt;
    if (i < s.size()) {
        if (s[i] != u':')
            return std::nullopt;
        ++i;
        if (readNumber(s, i, 2, se) != 2 || i != s.size())
            return std::nullopt;
    }
    // Rejects out-of-range parts such as hour 24 or minute 60.
    if (!QTime::isValid(h, mi, se))
        return std::nullopt;
    return QDateTime(*d, QTime(h, mi, se), timeSpec);
}

std::optional<QDateTime> parseDateTime(QStringView s)
{
    return detail::parseDateTimeAs(s, Qt::LocalTime);
}

QString ymd(QDate d)
{
    return detail::pad(d.year(), 4) + u'/' + detail::pad(d.month(), 2) + u'/' +
           detail::pad(d.day(), 2);
}

QString md(QDate d)
{
    return detail::pad(d.month(), 2) + u'/' + detail::pad(d.day(), 2);
}

QString md(QStringView date, qint64 days)
{
    const auto d = parseDate(date);
    // An unreadable date gives a null QString. md("2024/12/30", 3) steps into the next year and
    // yields "01/02".
    return d ? md(d->addDays(days)) : QString();
}

namespace {

// The number of a box that holds 1 to `maxDigits` half-width digits between outer blanks.
std::optional<int> boxNumber(QStringView s, int maxDigits)
{
    // Only ASCII digits count after trimming. " 07 " with maxDigits 2 gives 7, while "123" or
    // full-width digits give nullopt.
    const QStringView t = s.trimmed();
    if (t.isEmpty() || t.size() > maxDigits)
        return std::nullopt;
    int n = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace

std::optional<int> birthYear(QStringView year, int thisYear)
{
    const auto y = boxNumber(year, 4);
    // Years before 1900 or after thisYear are refused, as are blank boxes.
    if (!y || *y < 1900 || *y > thisYear)
        return std::nullopt;
    return y;
}

std::optional<QDate> birthDate(QStringView year, QStringView month, QStringView day, int thisYear)
{
    const auto y = birthYear(year, thisYear);
    const auto m = boxNumber(month, 2);
    const auto d = boxNumber(day, 2);
    if (!y || !m || !d)
        return std::nullopt;
    const QDate date(*y, *m, *d);
    // A month of 0 or 13, or a day such as 2/30, makes the date invalid.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

namespace {

struct Era
{
    const char16_t *name;
    QDate first;
};

// Newest first: the first era that began on or before a date is its era.
const std::array<Era, 5> &eras()
{
    static const std::array<Era, 5> table{{
        {u"令和", QDate(2019, 5, 1)},
        {u"平成", QDate(1989, 1, 8)},
        {u"昭和", QDate(1926, 12, 25)},
        {u"大正", QDate(1912, 7, 30)},
        {u"明治", QDate(1868, 1, 1)},
    }};
    return table;
}

} // namespace

std::optional<EraYear> eraYear(QDate d)
{
    if (!d.isValid())
        return std::nullopt;
    // The table is newest first. 1989-01-07 skips 平成 (from 01-08) and lands in 昭和, year 1989 −
    // 1926 + 1 = 64.
    for (const Era &e : eras()) {
        if (d >= e.first)
            return EraYear{QString::fromUtf16(e.name), d.year() - e.first.year() + 1};
    }
    // Dates before 1868-01-01 belong to no listed era.
    return std::nullopt;
}

QString eraText(QDate d)
{
    const auto e = eraYear(d);
    // 2019-04-30 gives 平成 year 31, and 2019-05-01 gives 令和 year 1. Without an era the text is
    // empty.
    return e ? e->name + u' ' + detail::pad(e->year, 2) + u'年' : u""_s;
}

} // namespace txt
