#include "platform/text/Text.h"

#include <QTime>

#include <array>
#include <charconv>
#include <cmath>
#include <iconv.h>
#include <limits>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace txt {

Overflow::Overflow()
    : std::runtime_error("オーバーフローしました。")
{
}

namespace {

// ---- small text helpers ---------------------------------------------------------------------

// Only U+0020: tabs, line feeds and the full-width blank U+3000 are data.
QStringView trimSpaces(QStringView s)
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
QString nonNull(QString s)
{
    return s.isNull() ? u""_s : s;
}

QString pad(int n, int width)
{
    return QString::number(n).rightJustified(width, u'0');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Doubles print as the classic runtime did: 15 significant digits, upper-case exponent.
QString doubleText(double x, int precision)
{
    return QString::number(x, 'g', precision).replace(u'e', u'E');
}

QString hms(QTime t)
{
    return pad(t.hour(), 2) + u':' + pad(t.minute(), 2) + u':' + pad(t.second(), 2);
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
    const QString s = v.toString();
    const QStringView t = trimSpaces(s);
    // Text without spaces to trim is shared, not copied: reports read thousands of fields.
    return nonNull(t.size() == s.size() ? s : t.toString());
}

double val(QStringView s)
{
    const auto blank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n';
    };
    const qsizetype n = s.size();
    qsizetype i = 0;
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
    for (;;) {
        skipBlanks();
        if (i >= n)
            break;
        const QChar c = s[i];
        if (isAsciiDigit(c)) {
            (point ? fracDigits : intDigits).push_back(char(c.unicode()));
            ++i;
        } else if (c == u'.' && !point) {
            point = true;
            ++i;
        } else {
            break;
        }
    }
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
        for (skip(); j < n && isAsciiDigit(s[j]); ++j, skip()) {
            any = true;
            e = std::min(expCap, e * 10 + (s[j].unicode() - u'0'));
        }
        if (any)
            exponent = expNegative ? -e : e;
    }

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
    if (ec == std::errc::result_out_of_range) {
        // Too large, or too small to be anything but zero: decide by the decimal magnitude.
        const auto firstInt = intDigits.find_first_not_of('0');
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
    if (!std::isfinite(x))
        throw Overflow();
    // nearbyint follows the current rounding mode; nothing in this program leaves the default
    // FE_TONEAREST, which rounds halves to even as the classic conversion did.
    const double r = std::nearbyint(x);
    if (r < double(std::numeric_limits<qint32>::min()) ||
        r > double(std::numeric_limits<qint32>::max()))
        throw Overflow();
    return static_cast<qint32>(r);
}

qint32 valLong(QStringView s)
{
    const QStringView t = trimSpaces(s);
    QString text;
    text.reserve(t.size() + 1);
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
    t = nullTrim(t);
    bool negative = false;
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
    return n < 0 ? QString::number(n) : u' ' + QString::number(n);
}

bool sujiCheck(QStringView s)
{
    for (const QChar c : s)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

// ---- cp932 ----------------------------------------------------------------------------------

namespace {

constexpr quint16 kUnmapped = 0xFFFF; // no cp932 code has lead byte 0xFF
constexpr char16_t kNoChar = 0xFFFF;  // U+FFFF is a noncharacter, never decoded from cp932

bool isLeadByte(quint8 b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

struct Cp932Tables
{
    // By BMP code point: the cp932 code, < 0x100 for one byte, lead << 8 | trail for two.
    std::array<quint16, 0x10000> encode;
    // By single byte (index < 0x100) or lead << 8 | trail: the character.
    std::array<char16_t, 0x10000> decode;
};

class Iconv
{
public:
    Iconv(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("glibc iconv has no CP932 conversion");
    }

    ~Iconv() { iconv_close(m_cd); }

    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    // Converts one whole character; returns the output length, or -1 when it has no mapping.
    int convert(const char *in, size_t inLen, char *out, size_t outCap)
    {
        char *ip = const_cast<char *>(in);
        char *op = out;
        size_t il = inLen;
        size_t ol = outCap;
        if (iconv(m_cd, &ip, &il, &op, &ol) == size_t(-1) || il != 0) {
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr); // reset after the failure
            return -1;
        }
        return int(outCap - ol);
    }

private:
    iconv_t m_cd;
};

std::unique_ptr<Cp932Tables> buildTables()
{
    auto t = std::make_unique<Cp932Tables>();
    t->encode.fill(kUnmapped);
    t->decode.fill(kNoChar);

    Iconv enc("CP932", "UTF-16LE");
    for (unsigned u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue; // a lone surrogate is no character
        const char in[2] = {char(u & 0xFF), char(u >> 8)};
        char out[8];
        const int len = enc.convert(in, 2, out, sizeof out);
        if (len == 1)
            t->encode[u] = quint8(out[0]);
        else if (len == 2)
            t->encode[u] = quint16(quint8(out[0]) << 8 | quint8(out[1]));
    }

    Iconv dec("UTF-16LE", "CP932");
    const auto decodeInto = [&](const char *in, size_t inLen, unsigned index) {
        char out[8];
        if (dec.convert(in, inLen, out, sizeof out) == 2)
            t->decode[index] = char16_t(quint8(out[0]) | quint8(out[1]) << 8);
    };
    for (unsigned b = 0; b < 0x100; ++b) {
        if (isLeadByte(quint8(b))) {
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F)
                    continue;
                const char in[2] = {char(b), char(trail)};
                decodeInto(in, 2, b << 8 | trail);
            }
        } else {
            const char in[1] = {char(b)};
            decodeInto(in, 1, b);
        }
    }
    return t;
}

const Cp932Tables &tables()
{
    static const std::unique_ptr<Cp932Tables> t = buildTables(); // thread-safe once
    return *t;
}

// One character of a text as cp932 sees it: its UTF-16 span and its code.
struct Cp932Char
{
    qsizetype pos;
    qsizetype units; // 2 for a surrogate pair
    quint16 code;    // kUnmapped: becomes '?'

    int bytes() const { return code != kUnmapped && code >= 0x100 ? 2 : 1; }
};

template <typename F> void forEachChar(QStringView s, F &&f)
{
    const auto &enc = tables().encode;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate()) {
            if (!f(Cp932Char{i, 2, kUnmapped}))
                return;
            i += 2;
            continue;
        }
        if (!f(Cp932Char{i, 1, c.isSurrogate() ? kUnmapped : enc[c.unicode()]}))
            return;
        ++i;
    }
}

// The bytes [from, to) of s's cp932 form, converted back. Whole characters keep their own text;
// of a double-byte character cut in two only a trail byte 0x40-0x7E survives, as ASCII.
QString cutBytes(QStringView s, qint64 from, qint64 to)
{
    QString out;
    if (from >= to)
        return u""_s;
    qint64 pos = 0;
    forEachChar(s, [&](const Cp932Char &c) {
        const qint64 a = pos;
        const qint64 b = pos + c.bytes();
        pos = b;
        if (a >= to)
            return false;
        if (b <= from)
            return true;
        if (a >= from && b <= to) {
            out.append(s.sliced(c.pos, c.units));
        } else if (a < from) {
            const quint8 trail = quint8(c.code & 0xFF);
            if (trail >= 0x40 && trail <= 0x7E)
                out.append(QChar(trail));
        }
        // else: only the lead byte is inside, and a lone lead byte reads as nothing.
        return true;
    });
    return nonNull(out);
}

void checkCount(qint64 n)
{
    if (n < 0)
        throw std::invalid_argument("negative byte count");
}

} // namespace

int lenByte(QStringView s)
{
    qint64 total = 0;
    forEachChar(s, [&](const Cp932Char &c) {
        total += c.bytes();
        return true;
    });
    return int(total);
}

QString leftByte(QStringView s, int n)
{
    checkCount(n);
    return cutBytes(s, 0, n);
}

QString rightByte(QStringView s, int n)
{
    checkCount(n);
    const qint64 total = lenByte(s);
    return cutBytes(s, std::max<qint64>(0, total - n), total);
}

QString midByte(QStringView s, int start1, int length)
{
    if (start1 < 1)
        throw std::invalid_argument("byte start below 1");
    checkCount(length);
    const qint64 from = qint64(start1) - 1;
    return cutBytes(s, from, from + length);
}

QByteArray toCp932(QStringView s)
{
    QByteArray out;
    out.reserve(s.size() * 2);
    forEachChar(s, [&](const Cp932Char &c) {
        if (c.code == kUnmapped)
            out.append('?');
        else if (c.code >= 0x100)
            out.append(char(c.code >> 8)).append(char(c.code & 0xFF));
        else
            out.append(char(c.code));
        return true;
    });
    return out;
}

QString fromCp932(QByteArrayView bytes)
{
    const auto &dec = tables().decode;
    QString out;
    out.reserve(bytes.size());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const quint8 b = quint8(bytes[i]);
        if (isLeadByte(b)) {
            if (i + 1 == n)
                break; // a lead byte left alone by a cut
            const char16_t c = dec[unsigned(b) << 8 | quint8(bytes[i + 1])];
            if (c != kNoChar) {
                out.append(QChar(c));
                i += 2;
            } else {
                out.append(QChar(QChar::ReplacementCharacter));
                ++i; // the next byte may start a character of its own
            }
            continue;
        }
        const char16_t c = dec[b];
        out.append(c != kNoChar ? QChar(c) : QChar(QChar::ReplacementCharacter));
        ++i;
    }
    return nonNull(out);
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

bool cp932Representable(QChar c)
{
    return !c.isSurrogate() && tables().encode[c.unicode()] != kUnmapped;
}

QString foldJisForms(QString s)
{
    for (QChar &c : s) {
        switch (c.unicode()) {
        case 0x301C:
            c = QChar(0xFF5E);
            break; // wave dash → full-width tilde
        case 0x2016:
            c = QChar(0x2225);
            break; // double vertical line → parallel to
        case 0x2212:
            c = QChar(0xFF0D);
            break; // minus sign → full-width hyphen-minus
        case 0x00A2:
            c = QChar(0xFFE0);
            break; // cent
        case 0x00A3:
            c = QChar(0xFFE1);
            break; // pound
        case 0x00AC:
            c = QChar(0xFFE2);
            break; // not sign
        case 0x2014:
            c = QChar(0x2015);
            break; // em dash → horizontal bar
        default:
            break;
        }
    }
    return s;
}

// ---- Format ---------------------------------------------------------------------------------

namespace {

// A number as decimal digits: value = (negative ? -1 : 1) × digits × 10^exp. Formatting works
// on these, so halves round exactly as written ("2.675" and the double 2.675 both give 2.68).
struct Decimal
{
    bool negative = false;
    std::string digits; // ASCII digits, may be empty (zero)
    int exp = 0;
};

template <typename U> Decimal fromUnsigned(bool negative, U magnitude)
{
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    return d;
}

// 15 significant digits, as the classic runtime read a double before formatting it.
std::optional<Decimal> fromDouble(double x, int significant)
{
    if (!std::isfinite(x))
        return std::nullopt;
    char buf[64];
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
    s = trimSpaces(s);
    Decimal d;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        d.negative = s[i] == u'-';
        ++i;
    }
    bool any = false;
    for (; i < n; ++i) {
        if (isAsciiDigit(s[i])) {
            d.digits.push_back(char(s[i].unicode()));
            any = true;
        } else if (s[i] == u',' && any && i + 1 < n && isAsciiDigit(s[i + 1])) {
            continue;
        } else {
            break;
        }
    }
    if (i < n && s[i] == u'.') {
        for (++i; i < n && isAsciiDigit(s[i]); ++i) {
            d.digits.push_back(char(s[i].unicode()));
            --d.exp;
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool negative = false;
        if (i < n && (s[i] == u'-' || s[i] == u'+')) {
            negative = s[i] == u'-';
            ++i;
        }
        if (i == n)
            return std::nullopt;
        int e = 0;
        for (; i < n && isAsciiDigit(s[i]); ++i) {
            e = e * 10 + (s[i].unicode() - u'0');
            if (e > 400)
                return std::nullopt; // beyond any number the classic runtime held
        }
        d.exp += negative ? -e : e;
    }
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
        return std::nullopt;
    }
}

// Rounds to `places` decimals, halves away from zero; afterwards exp == -places.
void roundTo(Decimal &d, int places)
{
    if (d.exp >= -places) {
        d.digits.append(size_t(d.exp + places), '0');
        d.exp = -places;
        return;
    }
    const size_t drop = size_t(-places - d.exp);
    d.exp = -places;
    if (drop > d.digits.size()) {
        d.digits.clear();
        return;
    }
    const size_t keep = d.digits.size() - drop;
    const bool up = d.digits[keep] >= '5';
    d.digits.erase(keep);
    if (!up)
        return;
    size_t k = keep;
    while (k > 0 && d.digits[k - 1] == '9')
        d.digits[--k] = '0';
    if (k == 0)
        d.digits.insert(d.digits.begin(), '1');
    else
        ++d.digits[k - 1];
}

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
    for (; i < n && !placeholder(code[i]); ++i)
        nc.prefix.append(literalAt(code, i));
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
    for (; i < n; ++i)
        nc.suffix.append(literalAt(code, i));
    return nc;
}

QString formatNumber(Decimal d, QStringView code)
{
    const NumberCode nc = parseNumberCode(code);
    const int places = nc.fixedDecimals + nc.optionalDecimals;
    roundTo(d, places);

    const auto firstNonZero = d.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        d.digits.clear();
        d.negative = false; // no "-0" for a value that rounds to zero
    } else {
        d.digits.erase(0, firstNonZero);
    }
    if (d.digits.size() < size_t(places))
        d.digits.insert(0, size_t(places) - d.digits.size(), '0');

    std::string intPart = d.digits.substr(0, d.digits.size() - size_t(places));
    std::string fracPart = d.digits.substr(d.digits.size() - size_t(places));
    while (fracPart.size() > size_t(nc.fixedDecimals) && fracPart.back() == '0')
        fracPart.pop_back();
    if (intPart.size() < size_t(nc.minIntDigits))
        intPart.insert(0, size_t(nc.minIntDigits) - intPart.size(), '0');
    if (nc.grouping) {
        for (qsizetype k = qsizetype(intPart.size()) - 3; k > 0; k -= 3)
            intPart.insert(size_t(k), 1, ',');
    }

    QString out;
    if (d.negative)
        out.append(u'-');
    out.append(nc.prefix);
    out.append(QLatin1String(intPart.data(), qsizetype(intPart.size())));
    if (!fracPart.empty())
        out.append(u'.').append(QLatin1String(fracPart.data(), qsizetype(fracPart.size())));
    out.append(nc.suffix);
    return nonNull(out);
}

// A code with date or time tokens (outside backslash escapes) formats dates.
bool isDateCode(QStringView code)
{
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

std::optional<QDateTime> parseDateTimeAs(QStringView s, Qt::TimeSpec timeSpec);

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
        if (v.toDateTime().isValid())
            return v.toDateTime();
        return std::nullopt;
    case QMetaType::QString:
        return parseDateTimeAs(v.toString(), Qt::UTC);
    default:
        return std::nullopt;
    }
}

QString formatDateTime(const QDateTime &dt, QStringView code)
{
    static constexpr char16_t weekdays[] = u"日月火水木金土";
    const QDate d = dt.date();
    const QTime t = dt.time();
    const QChar weekday(weekdays[d.dayOfWeek() % 7]);

    QString out;
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n;) {
        const QStringView rest = code.sliced(i);
        const auto take = [&](QStringView token) {
            if (!rest.startsWith(token, Qt::CaseInsensitive))
                return false;
            i += token.size();
            return true;
        };
        if (take(u"yyyy"))
            out += pad(d.year(), 4);
        else if (take(u"yy"))
            out += pad(d.year() % 100, 2);
        else if (take(u"aaaa"))
            out += weekday + u"曜日"_s;
        else if (take(u"aaa"))
            out += weekday;
        else if (take(u"mm"))
            out += pad(d.month(), 2);
        else if (take(u"m"))
            out += QString::number(d.month());
        else if (take(u"dd"))
            out += pad(d.day(), 2);
        else if (take(u"d"))
            out += QString::number(d.day());
        else if (take(u"hh"))
            out += pad(t.hour(), 2);
        else if (take(u"h"))
            out += QString::number(t.hour());
        else if (take(u"nn"))
            out += pad(t.minute(), 2);
        else if (take(u"n"))
            out += QString::number(t.minute());
        else if (take(u"ss"))
            out += pad(t.second(), 2);
        else if (take(u"s"))
            out += QString::number(t.second());
        else {
            out += literalAt(code, i);
            ++i;
        }
    }
    return out;
}

} // namespace

QString formatAs(const QVariant &v, QStringView code)
{
    if (!v.isValid() || v.isNull())
        return u""_s;
    if (code.isEmpty())
        return nullTrim(v);
    if (isDateCode(code)) {
        if (const auto dt = toDateTime(v))
            return formatDateTime(*dt, code);
    } else if (const auto d = toDecimal(v)) {
        return formatNumber(*d, code);
    }
    // Neither a number for a number code nor a date for a date code: the value as it is.
    if (v.typeId() == QMetaType::QString)
        return nonNull(v.toString());
    return nullTrim(v);
}

// ---- Dates ----------------------------------------------------------------------------------

namespace {

// Reads 1 to maxDigits ASCII digits at s[i]; returns their count (0 when none).
int readNumber(QStringView s, qsizetype &i, int maxDigits, int &value)
{
    int count = 0;
    value = 0;
    while (i < s.size() && count < maxDigits && isAsciiDigit(s[i])) {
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
    if (i < s.size() && isAsciiDigit(s[i]))
        return std::nullopt;
    if (!QDate::isValid(y, m, d))
        return std::nullopt;
    return QDate(y, m, d);
}

} // namespace

std::optional<QDate> parseDate(QStringView s)
{
    s = trimSpaces(s);
    qsizetype i = 0;
    const auto d = readDate(s, i);
    if (!d || i != s.size())
        return std::nullopt;
    return d;
}

namespace {

// A date text, optionally with a time, as a local or UTC date-time.
std::optional<QDateTime> parseDateTimeAs(QStringView s, Qt::TimeSpec timeSpec)
{
    s = trimSpaces(s);
    qsizetype i = 0;
    const auto d = readDate(s, i);
    if (!d)
        return std::nullopt;
    if (i == s.size())
        return QDateTime(*d, QTime(0, 0), timeSpec);
    if (s[i] != u' ')
        return std::nullopt;
    while (i < s.size() && s[i] == u' ')
        ++i;
    int h = 0;
    int mi = 0;
    int se = 0;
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
    if (!QTime::isValid(h, mi, se))
        return std::nullopt;
    return QDateTime(*d, QTime(h, mi, se), timeSpec);
}

} // namespace

std::optional<QDateTime> parseDateTime(QStringView s)
{
    return parseDateTimeAs(s, Qt::LocalTime);
}

QString ymd(QDate d)
{
    return pad(d.year(), 4) + u'/' + pad(d.month(), 2) + u'/' + pad(d.day(), 2);
}

namespace {

// The number of a box that holds 1 to `maxDigits` half-width digits between outer blanks.
std::optional<int> boxNumber(QStringView s, int maxDigits)
{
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
    for (const Era &e : eras()) {
        if (d >= e.first)
            return EraYear{QString::fromUtf16(e.name), d.year() - e.first.year() + 1};
    }
    return std::nullopt;
}

QString eraName(QDate d)
{
    const auto e = eraYear(d);
    return e ? e->name : u""_s;
}

QString eraText(QDate d)
{
    const auto e = eraYear(d);
    return e ? e->name + u' ' + pad(e->year, 2) + u'年' : u""_s;
}

std::optional<int> westernYear(QStringView eraName, int eraYear)
{
    if (eraYear < 1)
        return std::nullopt;
    for (const Era &e : eras()) {
        if (eraName == QStringView(e.name))
            return e.first.year() + eraYear - 1;
    }
    return std::nullopt;
}

} // namespace txt
