// The number side of Text.h: the number readers (val and its whole-number forms, parseWhole,
// str) and formatAs for numbers and dates.

#include "platform/text/Text.h"
#include "platform/text/TextInternal.h"

#include <QTime>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace txt {

// ---- Numbers --------------------------------------------------------------------------------

double val(QStringView s)
{
    // Only space, tab and line feed count as blanks; a carriage return or a full-width blank ends
    // the number.
    const auto blank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n';
    };
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Shares the cursor i with the loops below, so blanks are skipped before the sign and between
    // every digit.
    const auto skipBlanks = [&] {
        while (i < n && blank(s[i]))
            ++i;
    };

    skipBlanks();
    bool negative = false;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }

    std::string intDigits;
    std::string fracDigits;
    bool point = false;
    // Blanks inside the digits are passed over, so "1 2.5" reads as 12.5; a second '.' or any
    // other character stops reading, and whatever follows is ignored.
    for (;;) {
        skipBlanks();
        if (i >= n)
            break;
        const QChar c = s[i];
        if (detail::isAsciiDigit(c)) {
            (point ? fracDigits : intDigits).push_back(char(c.unicode()));
            ++i;
        } else if (c == u'.' && !point) {
            point = true;
            ++i;
        } else {
            break;
        }
    }
    // With no non-zero digit (including "" and "-") the value is 0 whatever exponent follows, so
    // "0E999999" never overflows; this also guarantees a non-zero digit for the magnitude check
    // below.
    if (intDigits.find_first_not_of('0') == std::string::npos &&
        fracDigits.find_first_not_of('0') == std::string::npos)
        return 0.0;

    // Exponent: E or D, optional sign, digits. Without a digit it is not part of the number.
    constexpr long long expCap = 1'000'000; // far past any double; keeps the text short
    long long exponent = 0;
    if (i < n && QStringView(u"EeDd").contains(s[i])) {
        qsizetype j = i + 1;
        const auto skip = [&] {
            while (j < n && blank(s[j]))
                ++j;
        };
        skip();
        bool expNegative = false;
        if (j < n && (s[j] == u'-' || s[j] == u'+')) {
            expNegative = s[j] == u'-';
            ++j;
        }
        bool any = false;
        long long e = 0;
        // The cap keeps e from overflowing on a long digit run; blanks may sit between exponent
        // digits just as between mantissa digits.
        for (skip(); j < n && detail::isAsciiDigit(s[j]); ++j, skip()) {
            any = true;
            e = std::min(expCap, e * 10 + (s[j].unicode() - u'0'));
        }
        // With no exponent digit ("1E", "2D-") the exponent stays 0 and the letter is simply not
        // read.
        if (any)
            exponent = expNegative ? -e : e;
    }

    // Rebuilds the number as "[-]int.frac e exp" so that from_chars does one correctly rounded
    // decimal-to-double conversion: "- 1 2.5D3" gives "-12.5e3", which is -12500, and ".5" gives
    // "0.5e0".
    std::string text;
    text.reserve(intDigits.size() + fracDigits.size() + 16);
    if (negative)
        text += '-';
    text += intDigits.empty() ? std::string("0") : intDigits;
    text += '.';
    text += fracDigits.empty() ? std::string("0") : fracDigits;
    text += 'e';
    text += std::to_string(exponent);

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    Q_UNUSED(ptr);
    // from_chars reports both overflow and underflow as result_out_of_range.
    if (ec == std::errc::result_out_of_range) {
        // Too large, or too small to be anything but zero: decide by the decimal magnitude.
        const auto firstInt = intDigits.find_first_not_of('0');
        // The power of ten just above the leading non-zero digit: "123E400" gives 3 + 400 = 403,
        // so Overflow; "0.00012E-400" gives -400 - 3 = -403, so 0. The fraction branch never sees
        // npos because a non-zero digit exists.
        const long long magnitude =
            firstInt != std::string::npos
                ? static_cast<long long>(intDigits.size() - firstInt) + exponent
                : exponent - static_cast<long long>(fracDigits.find_first_not_of('0'));
        if (magnitude > 0)
            throw Overflow();
        return 0.0;
    }
    return value;
}

qint32 roundHalfEven(double x)
{
    // NaN and the infinities have no whole number.
    if (!std::isfinite(x))
        throw Overflow();
    // nearbyint follows the current rounding mode; nothing in this program leaves the default
    // FE_TONEAREST, which rounds halves to even.
    const double r = std::nearbyint(x);
    // Checked on the rounded result: the qint32 limits are exact doubles, so 2147483647.4 passes
    // while 2147483647.5 rounds to 2147483648 and throws.
    if (r < double(std::numeric_limits<qint32>::min()) ||
        r > double(std::numeric_limits<qint32>::max()))
        throw Overflow();
    return static_cast<qint32>(r);
}

qint32 valLong(QStringView s)
{
    const QStringView t = detail::trimSpaces(s);
    QString text;
    text.reserve(t.size() + 1);
    // The leading "0" comes before any sign, so val reads the zero and stops at the sign: "-5"
    // becomes "0-5" and gives 0, while "12" becomes "012" and gives 12.
    text.append(u'0');
    text.append(t);
    return roundHalfEven(val(text));
}

qint32 valSigned(QStringView s)
{
    return roundHalfEven(val(s));
}

std::optional<qint32> parseWhole(QStringView s, bool allowMinus)
{
    QString t;
    t.reserve(s.size());
    // Full-width digits, the full-width comma, the full-width hyphen-minus and U+2212 become their
    // ASCII forms first, so the checks below see only ASCII.
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            t += QChar(u'0' + (u - u'０'));
        else if (u == u'，')
            t += u',';
        else if (u == u'－' || u == u'−')
            t += u'-';
        else
            t += c;
    }
    // Trims only U+0020, after folding; a full-width blank stays and then fails the digit check.
    t = nullTrim(t);
    bool negative = false;
    // Only one minus is taken off; "--5" keeps a '-' and fails the digit check.
    if (t.startsWith(u'-')) {
        if (!allowMinus)
            return std::nullopt;
        negative = true;
        t.remove(0, 1);
    }
    if (t.isEmpty())
        return std::nullopt;
    const auto groups = t.split(u',');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString &g = groups[i];
        // Without commas the digits may be any length; with them the first group holds one to
        // three digits and every later group exactly three, so "1,000" passes and "1,00",
        // "1000,000" and ",5" fail.
        const bool sized =
            groups.size() == 1 || (i == 0 ? g.size() >= 1 && g.size() <= 3 : g.size() == 3);
        if (!sized)
            return std::nullopt;
        for (const QChar c : g)
            if (c < u'0' || c > u'9')
                return std::nullopt;
    }
    qint64 v = 0;
    for (const QChar c : t) {
        if (c == u',')
            continue;
        v = v * 10 + (c.unicode() - u'0');
        // Stops once the magnitude passes 2147483648, which also keeps the 64-bit sum from
        // overflowing on long digit runs; 2147483648 itself gets through so "-2147483648" can
        // become the qint32 minimum, and the range check after negation rejects it when positive.
        if (v > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(v);
}

QString str(qint64 n)
{
    // Non-negative numbers take a blank where a minus would stand, so " 5" and "-5" are equally
    // wide.
    return n < 0 ? QString::number(n) : u' ' + QString::number(n);
}

bool sujiCheck(QStringView s)
{
    // Empty text has no character to fail and gives true.
    for (const QChar c : s)
        if (!detail::isAsciiDigit(c))
            return false;
    return true;
}

// ---- Format ---------------------------------------------------------------------------------

namespace {

// A number as decimal digits: value = (negative ? -1 : 1) × digits × 10^exp. Formatting works
// on these, so halves round exactly as written ("2.675" and the double 2.675 both give 2.68).
struct Decimal
{
    bool negative = false;
    // Leading zeros may also appear, from text such as "007"; formatNumber strips them after
    // rounding.
    std::string digits; // ASCII digits, may be empty (zero)
    int exp = 0;
};

template <typename U> Decimal fromUnsigned(bool negative, U magnitude)
{
    Decimal d;
    d.negative = negative;
    // exp stays 0, so the digits are the whole value; zero gives "0".
    d.digits = std::to_string(magnitude);
    return d;
}

// A double as a decimal of `significant` digits: 15 for a double and 7 for a float, the digits
// each holds for certain, so 0.1 + 0.2 formats as 0.3.
std::optional<Decimal> fromDouble(double x, int significant)
{
    // Non-finite values give nullopt, so formatAs shows them unformatted.
    if (!std::isfinite(x))
        return std::nullopt;
    char buf[64];
    // Scientific form with significant - 1 decimals keeps exactly `significant` digits: 0.1 + 0.2
    // with 15 gives "3.00000000000000e-01", so digits "300000000000000" and exp -1 - 15 + 1 = -15,
    // which is 0.3.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, significant - 1);
    const std::string_view text(buf, size_t(res.ptr - buf));
    Decimal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.')
            d.digits.push_back(text[i]);
    int e = 0;
    // Steps past the 'e' and a '+' sign, which from_chars does not accept.
    const char *first = text.data() + i + 1;
    if (*first == '+')
        ++first;
    std::from_chars(first, text.data() + text.size(), e);
    d.exp = e - int(d.digits.size()) + 1;
    return d;
}

// Numeric text: outer blanks, a sign, digits with "," between them, a '.', an exponent.
std::optional<Decimal> fromText(QStringView s)
{
    s = detail::trimSpaces(s);
    Decimal d;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        d.negative = s[i] == u'-';
        ++i;
    }
    bool any = false;
    for (; i < n; ++i) {
        if (detail::isAsciiDigit(s[i])) {
            d.digits.push_back(char(s[i].unicode()));
            any = true;
        } else if (s[i] == u',' && any && i + 1 < n && detail::isAsciiDigit(s[i + 1])) {
            continue;
        } else {
            break;
        }
    }
    if (i < n && s[i] == u'.') {
        for (++i; i < n && detail::isAsciiDigit(s[i]); ++i) {
            d.digits.push_back(char(s[i].unicode()));
            // Each fraction digit moves the exponent down one: "12.50" gives digits "1250", exp
            // -2.
            --d.exp;
            any = true;
        }
    }
    // At least one digit is needed before or after the point: "", "-" and "." fail.
    if (!any)
        return std::nullopt;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool negative = false;
        if (i < n && (s[i] == u'-' || s[i] == u'+')) {
            negative = s[i] == u'-';
            ++i;
        }
        // An 'e' with no digits after it fails.
        if (i == n)
            return std::nullopt;
        int e = 0;
        for (; i < n && detail::isAsciiDigit(s[i]); ++i) {
            e = e * 10 + (s[i].unicode() - u'0');
            if (e > 400)
                return std::nullopt; // beyond any double
        }
        d.exp += negative ? -e : e;
    }
    // Any unread character fails, so "12abc" is not a number and formatAs passes it through
    // unchanged.
    if (i != n)
        return std::nullopt;
    return d;
}

std::optional<Decimal> toDecimal(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return fromUnsigned(v.toBool(), v.toBool() ? 1u : 0u); // True is −1, as it was stored
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char: {
        const qint64 x = v.toLongLong();
        // Taking the magnitude in unsigned arithmetic also works for the 64-bit minimum, where
        // negating the signed value would overflow.
        return fromUnsigned(x < 0, x < 0 ? 0 - quint64(x) : quint64(x));
    }
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return fromUnsigned(false, v.toULongLong());
    case QMetaType::Double:
        return fromDouble(v.toDouble(), 15);
    case QMetaType::Float:
        return fromDouble(double(v.toFloat()), 7);
    case QMetaType::QString:
        return fromText(v.toString());
    default:
        // Other types are not numbers; formatAs then shows them as they are.
        return std::nullopt;
    }
}

// Rounds to `places` decimals, halves away from zero; afterwards exp == -places.
void roundTo(Decimal &d, int places)
{
    // No more decimals than wanted: zeros are appended, so digits "5", exp 0 to 2 places gives
    // "500", exp -2.
    if (d.exp >= -places) {
        d.digits.append(size_t(d.exp + places), '0');
        d.exp = -places;
        return;
    }
    const size_t drop = size_t(-places - d.exp);
    d.exp = -places;
    // The rounding digit lies left of every stored digit, an implicit zero, so the value rounds to
    // zero: 0.004 (digits "4", exp -3) to 1 place drops 2 digits of 1.
    if (drop > d.digits.size()) {
        d.digits.clear();
        return;
    }
    const size_t keep = d.digits.size() - drop;
    // Only the first dropped digit decides, on the magnitude with the sign kept apart, so halves
    // go away from zero: -2.675 to 2 places gives -2.68, and digits "5", exp -3 to 2 places
    // becomes "1", which is 0.01.
    const bool up = d.digits[keep] >= '5';
    d.digits.erase(keep);
    if (!up)
        return;
    size_t k = keep;
    // Carries through trailing nines: "199" rounded up becomes "200", and "99" becomes "100" with
    // a new leading digit.
    while (k > 0 && d.digits[k - 1] == '9')
        d.digits[--k] = '0';
    if (k == 0)
        d.digits.insert(d.digits.begin(), '1');
    else
        ++d.digits[k - 1];
}

// The parts of a number code as parseNumberCode reads them; formatNumber lays out the rounded
// digits by them.
struct NumberCode
{
    QString prefix;
    QString suffix;
    int minIntDigits = 0;
    bool grouping = false;
    int fixedDecimals = 0;    // '0' after the point
    int optionalDecimals = 0; // '#' after the point
};

// Literal text of a code. A backslash takes the next character literally; an escaped backslash
// is the yen sign (the cp932 byte 0x5C stands for it in amount formats), so it gives U+00A5.
QChar literalAt(QStringView code, qsizetype &i)
{
    // A trailing lone backslash is kept as itself. After an escape i points at the escaped
    // character, and the caller's loop steps past it.
    if (code[i] == u'\\' && i + 1 < code.size()) {
        ++i;
        return code[i] == u'\\' ? QChar(0x00A5) : code[i];
    }
    return code[i];
}

NumberCode parseNumberCode(QStringView code)
{
    NumberCode nc;
    const auto placeholder = [](QChar c) {
        return c == u'0' || c == u'#' || c == u',' || c == u'.';
    };
    const qsizetype n = code.size();
    qsizetype i = 0;
    // The prefix runs to the first of 0 # , . so a code starting with "." has no prefix and no
    // integer placeholders.
    for (; i < n && !placeholder(code[i]); ++i)
        nc.prefix.append(literalAt(code, i));
    // In the whole-number part a '0' adds a required digit, '#' adds nothing, and a comma anywhere
    // turns on groups of three: "#,##0" gives minIntDigits 1 with grouping.
    for (; i < n && (code[i] == u'0' || code[i] == u'#' || code[i] == u','); ++i) {
        if (code[i] == u'0')
            ++nc.minIntDigits;
        else if (code[i] == u',')
            nc.grouping = true;
    }
    if (i < n && code[i] == u'.') {
        for (++i; i < n && (code[i] == u'0' || code[i] == u'#'); ++i)
            ++(code[i] == u'0' ? nc.fixedDecimals : nc.optionalDecimals);
    }
    // Everything after the decimals is literal suffix, including any later placeholder characters.
    for (; i < n; ++i)
        nc.suffix.append(literalAt(code, i));
    return nc;
}

QString formatNumber(Decimal d, QStringView code)
{
    const NumberCode nc = parseNumberCode(code);
    const int places = nc.fixedDecimals + nc.optionalDecimals;
    // From here the last `places` digits are the fraction.
    roundTo(d, places);

    const auto firstNonZero = d.digits.find_first_not_of('0');
    // A value rounding to zero loses its minus; with no required digit ("#") its number part is
    // then empty.
    if (firstNonZero == std::string::npos) {
        d.digits.clear();
        d.negative = false; // no "-0" for a value that rounds to zero
    } else {
        d.digits.erase(0, firstNonZero);
    }
    // Pads short results so the split below has `places` fraction digits: 0.05 in "0.00" rounds to
    // digits "5", padded to "05", giving integer "" (then "0" from the code) and fraction "05".
    if (d.digits.size() < size_t(places))
        d.digits.insert(0, size_t(places) - d.digits.size(), '0');

    std::string intPart = d.digits.substr(0, d.digits.size() - size_t(places));
    std::string fracPart = d.digits.substr(d.digits.size() - size_t(places));
    // Only trailing zeros in '#' positions are dropped: 2.50 in "0.0#" gives "2.5", in "0.00"
    // "2.50".
    while (fracPart.size() > size_t(nc.fixedDecimals) && fracPart.back() == '0')
        fracPart.pop_back();
    if (intPart.size() < size_t(nc.minIntDigits))
        intPart.insert(0, size_t(nc.minIntDigits) - intPart.size(), '0');
    if (nc.grouping) {
        // Commas go in from the right every three digits, never before the first: "1234567" gives
        // "1,234,567".
        for (qsizetype k = qsizetype(intPart.size()) - 3; k > 0; k -= 3)
            intPart.insert(size_t(k), 1, ',');
    }

    QString out;
    // The minus comes before the prefix as well as the digits.
    if (d.negative)
        out.append(u'-');
    out.append(nc.prefix);
    out.append(QLatin1String(intPart.data(), qsizetype(intPart.size())));
    if (!fracPart.empty())
        out.append(u'.').append(QLatin1String(fracPart.data(), qsizetype(fracPart.size())));
    out.append(nc.suffix);
    // With nothing appended out may still be a null QString; nonNull gives "" instead.
    return detail::nonNull(out);
}

// A code with date or time tokens (outside backslash escapes) formats dates.
bool isDateCode(QStringView code)
{
    // Any unescaped letter of the token set counts, in either case, so a number code with a
    // literal such as "0 sec" is taken as a date code.
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (code[i] == u'\\') {
            ++i;
            continue;
        }
        if (QStringView(u"ymdhnsaYMDHNSA").contains(code[i]))
            return true;
    }
    return false;
}

std::optional<QDateTime> toDateTime(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        // Only its date and time are read back: as UTC it needs no look-up of the local time
        // zone (glibc reads the zone file's status on every local conversion).
        if (v.toDate().isValid())
            return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
        return std::nullopt;
    case QMetaType::QDateTime:
        // A valid date-time keeps its own time spec, and its tokens are formatted in that spec.
        if (v.toDateTime().isValid())
            return v.toDateTime();
        return std::nullopt;
    case QMetaType::QString:
        // Date text is read as UTC, as a QDate is; unreadable text gives nullopt.
        return detail::parseDateTimeAs(v.toString(), Qt::UTC);
    default:
        return std::nullopt;
    }
}

QString formatDateTime(const QDateTime &dt, QStringView code)
{
    // Sunday first: dayOfWeek gives 1 for Monday to 7 for Sunday, and % 7 turns Sunday into index
    // 0.
    static constexpr char16_t weekdays[] = u"日月火水木金土";
    const QDate d = dt.date();
    const QTime t = dt.time();
    const QChar weekday(weekdays[d.dayOfWeek() % 7]);

    QString out;
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n;) {
        const QStringView rest = code.sliced(i);
        const auto take = [&](QStringView token) {
            // Case-insensitive, so "YYYY" and "MM" work like "yyyy" and "mm".
            if (!rest.startsWith(token, Qt::CaseInsensitive))
                return false;
            i += token.size();
            return true;
        };
        // Longer tokens are tried first, so "yyyy" is not read as two "yy"; a lone "y", "a" or
        // "aa" matches nothing and is copied as literal text, and "yyy" gives the two-digit year
        // followed by "y".
        if (take(u"yyyy"))
            out += detail::pad(d.year(), 4);
        else if (take(u"yy"))
            out += detail::pad(d.year() % 100, 2);
        else if (take(u"aaaa"))
            out += weekday + u"曜日"_s;
        else if (take(u"aaa"))
            out += weekday;
        else if (take(u"mm"))
            out += detail::pad(d.month(), 2);
        else if (take(u"m"))
            out += QString::number(d.month());
        else if (take(u"dd"))
            out += detail::pad(d.day(), 2);
        else if (take(u"d"))
            out += QString::number(d.day());
        else if (take(u"hh"))
            out += detail::pad(t.hour(), 2);
        else if (take(u"h"))
            out += QString::number(t.hour());
        else if (take(u"nn"))
            out += detail::pad(t.minute(), 2);
        else if (take(u"n"))
            out += QString::number(t.minute());
        else if (take(u"ss"))
            out += detail::pad(t.second(), 2);
        else if (take(u"s"))
            out += QString::number(t.second());
        else {
            // literalAt moves i onto an escaped character, and the step below moves past it.
            out += literalAt(code, i);
            ++i;
        }
    }
    return out;
}

} // namespace

QString formatAs(const QVariant &v, QStringView code)
{
    // Null or invalid gives "" whatever the code.
    if (!v.isValid() || v.isNull())
        return u""_s;
    // With no code the value shows as its plain trimmed text.
    if (code.isEmpty())
        return nullTrim(v);
    // A date code applies only to dates and a number code only to numbers; a value of the other
    // kind falls through to the plain text below.
    if (isDateCode(code)) {
        if (const auto dt = toDateTime(v))
            return formatDateTime(*dt, code);
    } else if (const auto d = toDecimal(v)) {
        return formatNumber(*d, code);
    }
    // Neither a number for a number code nor a date for a date code: the value as it is.
    if (v.typeId() == QMetaType::QString)
        return detail::nonNull(v.toString());
    return nullTrim(v);
}

} // namespace txt
