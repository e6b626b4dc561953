#include "platform/db/RecordsetInternal.h"
#include "platform/text/Text.h"

#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// The value rules: how SQLite's values read as QVariants, how a QVariant is bound and how a
// column stores it by its affinity, and the reading kinds over a value.

namespace db {

namespace {

std::optional<qint32> toWhole(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    const double r = std::nearbyint(d); // halves to even under the default rounding mode
    if (r < double(std::numeric_limits<qint32>::min()) ||
        r > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(r);
}

// A value of one of Qt's whole-number types (bool is not one).
bool isWholeType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace detail {

Affinity affinityOf(const QString &declType)
{
    const QString t = declType.toUpper();
    if (t.contains(u"INT"_s))
        return Affinity::Integer;
    if (t.contains(u"CHAR"_s) || t.contains(u"CLOB"_s) || t.contains(u"TEXT"_s))
        return Affinity::Text;
    if (t.contains(u"BLOB"_s) || t.isEmpty())
        return Affinity::Blob;
    if (t.contains(u"REAL"_s) || t.contains(u"FLOA"_s) || t.contains(u"DOUB"_s))
        return Affinity::Real;
    return Affinity::Numeric;
}

QString columnText(sqlite3_stmt *stmt, int i)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt, i)) : QString();
}

QVariant columnValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(columnText(stmt, i));
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(stmt, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(stmt, i)));
    }
    default:
        return QVariant();
    }
}

int bindValue(sqlite3_stmt *stmt, int idx, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(stmt, idx);
    if (isWholeType(v))
        return sqlite3_bind_int64(stmt, idx, v.toLongLong());
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int64(stmt, idx, v.toBool() ? -1 : 0);
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, idx, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(stmt, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

bool isNumberType(const QVariant &v)
{
    return isWholeType(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

std::optional<double> parseWholeNumber(QStringView text)
{
    const QString t = text.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QByteArray a = t.toLatin1();
    for (QChar c : t)
        if (c.unicode() > 0x7f)
            return std::nullopt;
    const char *b = a.constData();
    const char *e = b + a.size();
    const char *p = b;
    bool negative = false;
    if (p < e && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == e || *p == '+' || *p == '-')
        return std::nullopt;
    QByteArray body(p, int(e - p));
    body.replace('d', 'e').replace('D', 'e');
    double value = 0;
    const auto r = std::from_chars(
        body.constData(), body.constData() + body.size(), value, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != body.constData() + body.size())
        return std::nullopt;
    return negative ? -value : value;
}

QVariant storedValue(const ResultShape::Column &c, const QVariant &v)
{
    const bool isNull = !v.isValid() || v.isNull();
    switch (Affinity(c.affinity)) {
    case Affinity::Text:
        if (isNull)
            return QVariant();
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? u"-1"_s : u"0"_s;
        return isNumberType(v) ? txt::nullTrim(v) : v.toString();
    case Affinity::Blob:
        return isNull ? QVariant() : v;
    default:
        break;
    }
    // Numeric columns: empty text is stored as null, numeric text as its number, flags as -1/0.
    if (isNull)
        return QVariant();
    if (v.typeId() == QMetaType::Bool)
        return qint64(v.toBool() ? -1 : 0);
    if (isNumberType(v))
        return v;
    const QString t = txt::nullTrim(v);
    if (t.isEmpty())
        return QVariant();
    const auto d = parseWholeNumber(t);
    if (!d)
        return QVariant(QMetaType(QMetaType::QVariantMap)); // marker: not convertible
    if (std::trunc(*d) == *d && std::fabs(*d) < 9.0e15)
        return qint64(*d);
    return *d;
}

namespace {

// `s` into `out` as bytes, when every character of it is ASCII (one byte each in UTF-8).
bool asciiBytes(const QString &s, std::string &out)
{
    const QChar *p = s.constData();
    const qsizetype n = s.size();
    out.resize(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i].unicode() >= 0x80)
            return false;
        out[size_t(i)] = char(p[i].unicode());
    }
    return true;
}

// A text of at most 15 digits after an optional minus sign, nothing else: the whole number
// storedValue makes of it, without its parse of every kind of number.
bool plainWhole(const QString &s, qint64 &out)
{
    const QChar *p = s.constData();
    qsizetype i = 0, n = s.size();
    const bool negative = n > 0 && p[0] == u'-';
    if (negative)
        ++i;
    if (n - i < 1 || n - i > 15)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    out = negative ? -v : v;
    return true;
}

} // namespace

bool bindStored(
    sqlite3_stmt *stmt, int idx, const ResultShape::Column &c, const QVariant &v, std::string *ascii)
{
    // A work table's rows are mostly texts into text columns and numbers into numeric ones:
    // those are bound as they stand, without a converted copy of the value. A text is bound
    // in place (SQLITE_STATIC): the caller keeps `v` until the statement has stepped and its
    // bindings are cleared. Every other value takes storedValue's conversion.
    const Affinity a = Affinity(c.affinity);
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(stmt, idx);
        return true;
    }
    const int type = v.typeId();
    if (a == Affinity::Text && type == QMetaType::QString) {
        const QString &s = *static_cast<const QString *>(v.constData());
        if (ascii && asciiBytes(s, *ascii))
            sqlite3_bind_text(stmt, idx, ascii->data(), int(ascii->size()), SQLITE_STATIC);
        else
            sqlite3_bind_text16(stmt, idx, s.utf16(), int(s.size() * 2), SQLITE_STATIC);
        return true;
    }
    if (a == Affinity::Text && ascii && (type == QMetaType::Int || type == QMetaType::LongLong)) {
        // A whole number into a text column: its decimal digits, as storedValue writes it.
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, v.toLongLong());
        ascii->assign(digits, r.ptr);
        sqlite3_bind_text(stmt, idx, ascii->data(), int(ascii->size()), SQLITE_STATIC);
        return true;
    }
    if (a == Affinity::Integer || a == Affinity::Real || a == Affinity::Numeric) {
        if (type == QMetaType::QString) {
            qint64 whole = 0;
            if (plainWhole(*static_cast<const QString *>(v.constData()), whole)) {
                sqlite3_bind_int64(stmt, idx, whole);
                return true;
            }
        }
        switch (type) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            sqlite3_bind_int64(stmt, idx, v.toLongLong());
            return true;
        case QMetaType::Double:
            sqlite3_bind_double(stmt, idx, v.toDouble());
            return true;
        default:
            break;
        }
    }
    const QVariant stored = storedValue(c, v);
    if (stored.typeId() == QMetaType::QVariantMap)
        return false;
    bindValue(stmt, idx, stored);
    return true;
}

} // namespace detail

// --- reading kinds -------------------------------------------------------------------------

QString readText(const QVariant &v)
{
    // Stored text without blanks at either end reads as itself: shared, not copied.
    if (v.typeId() == QMetaType::QString) {
        const QString &s = *static_cast<const QString *>(v.constData());
        if (!s.isEmpty() && s.front() != u' ' && s.back() != u' ')
            return s;
    }
    return txt::nullTrim(v);
}

std::optional<qint32> readNumberOfText(const QVariant &v)
{
    return toWhole(txt::val(txt::nullTrim(v)));
}

std::optional<qint32> readWholeOfText(const QVariant &v)
{
    const auto d = detail::parseWholeNumber(txt::nullTrim(v));
    if (!d)
        return std::nullopt;
    return toWhole(*d);
}

std::optional<qint32> readWholeOfValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // A stored integer (what SQLite gives) is whole already: the same as through toWhole below.
    if (v.typeId() == QMetaType::LongLong) {
        const qint64 n = v.toLongLong();
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return qint32(n);
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (detail::isNumberType(v))
        return toWhole(v.toDouble());
    return readWholeOfText(v);
}

} // namespace db
