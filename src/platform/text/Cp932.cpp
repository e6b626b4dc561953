// The cp932 side of Text.h: byte counts and cuts, whole-text conversion and the folding of
// JIS forms. One table built from glibc iconv serves them all.

#include "platform/text/Text.h"
#include "platform/text/TextInternal.h"

#include <array>
#include <iconv.h>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace txt {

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
    return detail::nonNull(out);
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
    return detail::nonNull(out);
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

} // namespace txt
