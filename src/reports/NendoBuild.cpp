/*
 * Turns a year's stored sales rows into per-code work rows and lists the work table in a grid.
 * readSold reads the row query into a Sold, keeping each run of equal date texts once. For split
 * passes, bandBefore and bandAfter give the days just outside the year, and readNeighbours reads
 * them. For kinds keyed by stay, widenSpans gives the reception ranges and readStays reads them.
 * Only after these reads can lines() price each row and attach its key; Codes::source then names
 * each line, and Gathering::add sums it into a work line. listSummary writes ListRows read by
 * readList as four-line blocks with ratios and colours.
 */
#include "reports/NendoBuild.h"

#include "app/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "reports/GridSink.h"

#include <QDate>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <unordered_map>

using namespace Qt::StringLiterals;
using reports::figure;
using reports::text;
using reports::whole;
using reports::yen;

namespace NendoBuild {

namespace {

QString twoDigits(qint64 v)
{
    return reports::digits(v, 2);
}

// Floor division in 128 bits, so that × 100 cannot overflow.
qint64 floorDiv(__int128 num, __int128 den)
{
    // C++ division truncates towards zero, so when there is a remainder and the signs differ the
    // quotient is stepped down: -7 / 2 gives -3 with remainder -1, corrected to -4.
    __int128 q = num / den;
    if (num % den != 0 && ((num < 0) != (den < 0)))
        --q;
    return qint64(q);
}

} // namespace

// ---- fiscal year -------------------------------------------------------------------------------

int startMonth(const QString &nendoKaisi)
{
    // Only the text before the first '/' counts, so "04/01" gives 4; any value outside 1-12 falls
    // back to 1.
    const int m = txt::valLong(nendoKaisi.section(u'/', 0, 0));
    return m >= 1 && m <= 12 ? m : 1;
}

int lastYearFor(int start)
{
    // With start 1 the fiscal year is the calendar year, so 2099 still fits two-digit periods; any
    // later start ends in the next year, which caps the label at 2098.
    return start <= 1 ? lastYear : lastYear - 1;
}

std::optional<int> yearInRange(const QString &yearLabel, int start)
{
    const QString t = yearLabel.trimmed();
    // Empty, longer than four characters or not all digits is refused before conversion.
    if (t.isEmpty() || t.size() > 4 || !txt::sujiCheck(t))
        return std::nullopt;
    const int y = int(txt::valLong(t));
    if (y < firstYear || y > lastYearFor(start))
        return std::nullopt;
    return y;
}

QString yearRangeText(int start)
{
    return u"集計できる年度は%1年から%2年までです。"_s.arg(firstYear).arg(lastYearFor(start));
}

Periods periods(const QString &yearLabel, int start)
{
    // Only the last two characters of the label are used: "2026" gives "26".
    const QString yy = txt::rightByte(yearLabel, 2);
    const qint64 y = txt::valLong(yy);
    Periods p;
    // Calendar-year case, e.g. "2026" with start 1: this year 2601-2612, last year 2501-2512.
    if (start <= 1) {
        p.Honnen_P1 = yy + u"01"_s;
        p.Honnen_P2 = yy + u"12"_s;
        p.Sakunen_P1 = twoDigits(y - 1) + u"01"_s;
        p.Sakunen_P2 = twoDigits(y - 1) + u"12"_s;
    } else {
        // E.g. "2026" with start 4: this year 2604-2703, last year 2504-2603; the last month is
        // start - 1 of the following year.
        p.Honnen_P1 = yy + twoDigits(start);
        p.Honnen_P2 = twoDigits(y + 1) + twoDigits(start - 1);
        p.Sakunen_P1 = twoDigits(y - 1) + twoDigits(start);
        p.Sakunen_P2 = yy + twoDigits(start - 1);
    }
    return p;
}

int Tuki_Index(const QString &yymm, int start)
{
    // The month is the last two characters; a non-digit month reads as 0 and is refused below.
    const QString mm = txt::rightByte(yymm, 2);
    const int m = txt::sujiCheck(mm) ? txt::valLong(mm) : 0;
    // Months outside 01-12 would otherwise land inside the year through the wrap.
    if (m < 1 || m > 12)
        return 0;
    // E.g. start 4: April (4) gives 1, December gives 9, March gives 3 - 4 + 13 = 12.
    return m >= start ? m - start + 1 : m - start + 13;
}

int calendarMonth(int start, int n)
{
    // E.g. start 4, n 12: 15 wraps to 3 (March).
    const int m = start + n - 1;
    return m > 12 ? m - 12 : m;
}

QString monthHeading(int start, int n)
{
    return u' ' + QString::number(calendarMonth(start, n)) + u'月';
}

// ---- kinds -------------------------------------------------------------------------------------

QString title(int kind)
{
    if (kind == 0)
        return u"年間・売上科目集計"_s;
    if (kind == 1)
        return u"年間・売上部門集計"_s;
    if (kind >= 2 && kind <= 7)
        return u"年間・"_s + app::G.Free_Name[size_t(kind - 1)] + u"集計"_s;
    return {};
}

QString rowQuery()
{
    return u"Q_年度・売上行（売上科目）"_s;
}

bool byStay(int kind)
{
    // Every kind other than 0 and 1 counts as keyed by stay, including values outside 2-7.
    return kind != 0 && kind != 1;
}

QString stayQuery()
{
    return u"Q_年度・受付顧客"_s;
}

QString codeQuery(int kind)
{
    return kind == 0 || kind == 1 ? u"Q_年度・売上科目名"_s : u"Q_年度・自由項目名"_s;
}

int passGroup(int kind, int check, bool archive)
{
    // Only archive passes of kinds 0 and 1 are forced to group 0; every other pass uses the
    // caller's check value.
    return archive && (kind == 0 || kind == 1) ? 0 : check;
}

// ---- ratios ------------------------------------------------------------------------------------

qint64 ratioDown(qint64 thisYear, qint64 lastYear)
{
    // The product is taken in 128 bits so × 100 cannot overflow before dividing: 150 and 200 give
    // 75; -1 and 3 give -100 / 3 floored to -34.
    return lastYear == 0 ? 0 : floorDiv(__int128(thisYear) * 100, lastYear);
}

qint64 codeRatio(qint64 thisYear, qint64 lastYear)
{
    // A zero this year returns 0 directly; a zero last year returns 0 through ratioDown.
    return thisYear == 0 ? 0 : ratioDown(thisYear, lastYear);
}

qint64 totalRatio(qint64 thisYear, qint64 lastYear)
{
    if (thisYear == 0 || lastYear == 0)
        return 0;
    __int128 num = __int128(thisYear) * 100;
    __int128 den = lastYear;
    // The denominator is made positive so the remainder used below is never negative.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const qint64 q = floorDiv(num, den);
    // Twice the remainder is compared with the denominator to round half to even: 100 / 8 gives q
    // 12, remainder 4, twice 8 equals den, and q is even, so 12 stays; 300 / 8 gives q 37 with the
    // same tie, and q is odd, so 38.
    const __int128 twice = (num - __int128(q) * den) * 2;
    if (twice > den || (twice == den && q % 2 != 0))
        return q + 1;
    return q;
}

qint32 ratioColor(qint64 thisYear, qint64 lastYear)
{
    // Both zero is grey; otherwise a strictly lower this year is BelowColor, and an equal non-zero
    // pair takes NotBelowColor.
    if (thisYear == 0 && lastYear == 0)
        return BothZeroColor;
    return thisYear < lastYear ? BelowColor : NotBelowColor;
}

// ---- gathering ---------------------------------------------------------------------------------

namespace {

// A stored key as a master's code can equal it: a whole number.
bool wholeNumberAt(const db::RowReader &rd, int column)
{
    // A non-numeric value never counts. A number counts only when its real and integer readings
    // agree: 12.0 does, 12.5 does not.
    if (!rd.isNumberAt(column))
        return false;
    const double v = rd.realAt(column);
    return v == double(rd.integerAt(column));
}

} // namespace

SqlNumber operator+(SqlNumber a, SqlNumber b)
{
    SqlNumber r;
    // __builtin_add_overflow reports overflow; then, or when either side is real, the sum is taken
    // as doubles and marked real.
    if (!a.isReal && !b.isReal && !__builtin_add_overflow(a.whole, b.whole, &r.whole))
        return r;
    r.isReal = true;
    r.real = a.value() + b.value();
    return r;
}

SqlNumber operator*(SqlNumber a, SqlNumber b)
{
    SqlNumber r;
    // The same rule as the sum: two whole numbers stay whole unless the product overflows, then it
    // is computed in doubles.
    if (!a.isReal && !b.isReal && !__builtin_mul_overflow(a.whole, b.whole, &r.whole))
        return r;
    r.isReal = true;
    r.real = a.value() * b.value();
    return r;
}

namespace {

// coalesce(column, ifNull) as SQLite computes with it, of a value stored as `type` (asked once
// by the caller: each question to SQLite costs, and these are asked of every row).
SqlNumber numberAt(const db::RowReader &rd, int column, db::RowReader::Type type, qint64 ifNull)
{
    SqlNumber n;
    // A null becomes the whole ifNull. An integer is read directly. Any other type is read both
    // ways and is whole only when the two agree: 3.0 becomes whole 3, 2.5 stays real.
    if (type == db::RowReader::Type::Null) {
        n.whole = ifNull;
        return n;
    }
    if (type == db::RowReader::Type::Integer) {
        n.whole = rd.integerAt(column);
        return n;
    }
    const double v = rd.realAt(column);
    const qint64 w = rd.integerAt(column);
    if (v == double(w)) {
        n.whole = w;
    } else {
        n.isReal = true;
        n.real = v;
    }
    return n;
}

// A line's key read from `column` as a code is (a null 0), and whether it is stored as a whole
// number: whole(figureAt) and wholeNumberAt, with SQLite asked once for a stored whole number.
void keyAt(const db::RowReader &rd, int column, qint64 &key, bool &keyed)
{
    // A stored integer skips figureAt and wholeNumberAt, so SQLite is asked one type question for
    // the common case.
    if (rd.typeAt(column) == db::RowReader::Type::Integer) {
        key = whole(double(rd.integerAt(column)));
        keyed = true;
        return;
    }
    // Otherwise the key goes through figureAt and whole, and keyed is true only for a numeric
    // whole value.
    key = whole(reports::figureAt(rd, column));
    keyed = wholeNumberAt(rd, column);
}

SqlNumber wholeNumber(qint64 v)
{
    SqlNumber n;
    n.whole = v;
    return n;
}

// A "yymm" month's first day.
QDate monthStart(const QString &yymm)
{
    // "2604" gives 2026-04-01: 2000 plus the first two digits, the month from the next two, day 1.
    return QDate(2000 + int(txt::valLong(yymm.left(2))), int(txt::valLong(yymm.mid(2, 2))), 1);
}

// The days a row carrying `maxNights` nights may reach past the year (at most a century).
int reach(qint64 maxNights)
{
    // A row of n nights reaches n - 1 days further, with n capped at 36600: 3 nights reach 2 days.
    return int(std::min<qint64>(maxNights, 36600)) - 1; // maxNights > 1
}

} // namespace

Sold readSold(db::RowReader &rd, bool byStay, bool split)
{
    using Type = db::RowReader::Type;
    // A kind keyed by stay does not look up 売上CODE; -1 makes the loop skip keyAt. Every column is
    // found once, before the loop.
    const int key = byStay ? -1 : rd.requiredField(u"売上CODE");
    const int unit = rd.requiredField(u"単位売上");
    const int quantity = rd.requiredField(u"数量");
    const int nights = rd.requiredField(u"泊数");
    const int facility = rd.requiredField(u"施設CODE");
    const int reception = rd.requiredField(u"受付番号");
    const int lineNo = rd.requiredField(u"行番号");
    const int day = rd.requiredField(u"売上日");
    // The bytes of the last date stored as a text: the rows come by date, and a row whose date
    // has the same bytes has the same date text, which is then not read again.
    QByteArray lastDay;
    bool haveLastDay = false;
    Sold out;
    out.split = split;
    out.byStay = byStay;
    while (rd.next()) {
        SoldRow r;
        if (key >= 0)
            keyAt(rd, key, r.key, r.keyed);
        r.unit = numberAt(rd, unit, rd.typeAt(unit), 0);
        r.quantity = numberAt(rd, quantity, rd.typeAt(quantity), 0);
        // The nights type is asked once and used both for nightsNull and for numberAt.
        const Type nightsType = rd.typeAt(nights);
        r.nightsNull = nightsType == Type::Null;
        r.nights = numberAt(rd, nights, nightsType, 0);
        const bool dayIsText = rd.typeAt(day) == Type::Text;
        const QByteArrayView dayBytes = dayIsText ? rd.utf8At(day) : QByteArrayView();
        // The date text is rebuilt only when the date is not stored as text, no text has been seen
        // yet, or its bytes differ from the last. Three text rows on the same day rebuild the text
        // once.
        if (!dayIsText || !haveLastDay || dayBytes != QByteArrayView(lastDay)) {
            QString d = reports::textAt(rd, day);
            // A rebuilt text equal to the last kept date is not pushed again, so consecutive rows
            // share one dates entry.
            if (out.dates.empty() || out.dates.back() != d)
                out.dates.push_back(std::move(d));
            haveLastDay = dayIsText;
            if (dayIsText)
                lastDay = dayBytes.toByteArray();
        }
        // Each row points at the last kept date, the one just read or repeated.
        r.date = quint32(out.dates.size() - 1);
        // Facility, line number and reception are read only for split passes (to find the line) or
        // stay-keyed passes (to find the stay); other rows keep the defaults.
        if (split || byStay) {
            r.facility = rd.integerAt(facility);
            r.lineNo = rd.integerAt(lineNo);
            const QByteArrayView u = rd.utf8At(reception);
            r.reception.assign(u.data(), size_t(u.size()));
        }
        if (split) {
            // maxNights is tracked only for split rows with more than one night, rounded up and
            // capped at 36600: 2.5 nights count as 3.
            if (!r.nightsNull && r.nights.value() > 1)
                out.maxNights =
                    std::max(out.maxNights, qint64(std::ceil(std::min(r.nights.value(), 36600.0))));
        }
        out.rows.push_back(std::move(r));
    }
    return out;
}

Band bandBefore(const QString &p1, qint64 maxNights)
{
    // With no row carrying more than one night there is no band: both texts stay empty.
    if (maxNights <= 1)
        return {};
    const QDate first = monthStart(p1);
    // E.g. p1 "2604" and maxNights 3: the band is 2026-03-30 to 2026-03-31.
    return {txt::ymd(first.addDays(-reach(maxNights))), txt::ymd(first.addDays(-1))};
}

Band bandAfter(const QString &p2, qint64 maxNights)
{
    if (maxNights <= 1)
        return {};
    const QDate next = monthStart(p2).addMonths(1);
    // E.g. p2 "2703" and maxNights 3: the band is 2027-04-01 to 2027-04-02.
    return {txt::ymd(next), txt::ymd(next.addDays(reach(maxNights) - 1))};
}

void readNeighbours(db::RowReader &rd, Sold &sold)
{
    const int facility = rd.requiredField(u"施設CODE");
    const int reception = rd.requiredField(u"受付番号");
    const int lineNo = rd.requiredField(u"行番号");
    while (rd.next()) {
        Neighbour n;
        n.facility = rd.integerAt(facility);
        n.lineNo = rd.integerAt(lineNo);
        const QByteArrayView u = rd.utf8At(reception);
        n.reception.assign(u.data(), size_t(u.size()));
        sold.neighbours.push_back(std::move(n));
    }
}

void widenSpans(std::vector<ReceptionSpan> &spans, const Sold &sold)
{
    // An index equal to spans.size() means no span is current yet.
    size_t last = spans.size(); // the span of the row before, while the facility repeats
    for (const SoldRow &r : sold.rows) {
        // The linear search runs only when the facility changes from the row before; runs of one
        // facility reuse the index.
        if (last == spans.size() || spans[last].facility != r.facility) {
            const auto it = std::find_if(spans.begin(), spans.end(), [&](const ReceptionSpan &s) {
                return s.facility == r.facility;
            });
            last = size_t(it - spans.begin());
            if (it == spans.end()) {
                // A facility's first row opens its span with its own reception as both ends.
                spans.push_back({r.facility, r.reception, r.reception});
                continue;
            }
        }
        // std::string compares as unsigned bytes, as SQLite's BINARY collation does.
        ReceptionSpan &span = spans[last];
        // Since first ≤ last always holds, a reception below first cannot also be above last,
        // hence else-if.
        if (r.reception < span.first)
            span.first = r.reception;
        else if (span.last < r.reception)
            span.last = r.reception;
    }
}

void readStays(db::RowReader &rd, qint64 facility, std::vector<StayCode> &stays)
{
    const int reception = rd.requiredField(u"受付番号");
    const int key = rd.requiredField(u"CODE");
    while (rd.next()) {
        StayCode s;
        // Every stay read gets the facility passed in; stays are appended, so several facilities'
        // reads collect in one vector.
        s.facility = facility;
        const QByteArrayView u = rd.utf8At(reception);
        s.reception.assign(u.data(), size_t(u.size()));
        keyAt(rd, key, s.key, s.keyed);
        stays.push_back(std::move(s));
    }
}

namespace {

// A stay: facility and reception.
std::string stayKey(qint64 facility, const std::string &reception)
{
    // The eight raw bytes of the facility come first, so the fixed-length prefix cannot run into
    // the reception text.
    std::string k(reinterpret_cast<const char *>(&facility), sizeof facility);
    k += reception;
    return k;
}

// A split row's line: facility, reception and line number (the group is 1 for every row read).
std::string lineKey(qint64 facility, const std::string &reception, qint64 lineNo)
{
    // Facility and line number take a fixed 16 bytes before the reception, keeping keys of
    // different lines distinct.
    std::string k(reinterpret_cast<const char *>(&facility), sizeof facility);
    k.append(reinterpret_cast<const char *>(&lineNo), sizeof lineNo);
    k += reception;
    return k;
}

} // namespace

Lines lines(const Sold &sold, const std::vector<StayCode> &stays)
{
    // Whether each split row's line has rows on more than one date: the first date seen, and
    // whether another followed.
    struct Dates
    {
        quint32 first = 0;
        bool several = false;
    };

    std::unordered_map<std::string, Dates> lineDates;
    std::vector<const Dates *> rowLine;
    if (sold.split) {
        lineDates.reserve(sold.rows.size());
        for (const SoldRow &r : sold.rows) {
            // A line's first row records its date index; a later row of the line with a different
            // date text marks it as several.
            const auto [it, added] =
                lineDates.try_emplace(lineKey(r.facility, r.reception, r.lineNo), Dates{r.date});
            // Two places may hold the same date text when the rows do not come in date order.
            if (!added && !it->second.several && it->second.first != r.date &&
                sold.dates[it->second.first] != sold.dates[r.date])
                it->second.several = true;
        }
        // A row of the days outside the year is on another date than every row of the year.
        for (const Neighbour &n : sold.neighbours)
            if (const auto it = lineDates.find(lineKey(n.facility, n.reception, n.lineNo));
                it != lineDates.end())
                it->second.several = true;
        rowLine.reserve(sold.rows.size());
        // The pointers stay valid: unordered_map nodes do not move on rehash, and nothing is
        // inserted after this point.
        for (const SoldRow &r : sold.rows)
            rowLine.push_back(&lineDates.at(lineKey(r.facility, r.reception, r.lineNo)));
    }

    // The code of each stay, for the rows keyed by stay.
    std::unordered_map<std::string, const StayCode *> stayCodes;
    if (sold.byStay) {
        stayCodes.reserve(stays.size());
        // try_emplace keeps the first stay read for a facility and reception pair.
        for (const StayCode &s : stays)
            stayCodes.try_emplace(stayKey(s.facility, s.reception), &s);
    }

    Lines out;
    std::vector<quint32> textOf(sold.dates.size(), 0);
    for (size_t i = 0; i < sold.dates.size(); ++i) {
        const QString &d = sold.dates[i];
        // The month is cut from date positions, e.g. "2026/04/15" gives "26" + "04" = "2604".
        QString m = d.mid(2, 2) + d.mid(5, 2);
        // A month-and-date pair is added only when it differs from the last pair, so consecutive
        // dates share one entry.
        if (out.texts.empty() || out.texts.back().YYMM != m || out.texts.back().売上日 != d)
            out.texts.push_back({std::move(m), d});
        textOf[i] = quint32(out.texts.size() - 1);
    }
    out.rows.reserve(sold.rows.size());
    for (size_t i = 0; i < sold.rows.size(); ++i) {
        const SoldRow &r = sold.rows[i];
        SqlNumber amount;
        if (sold.split) {
            const bool oneNight = r.nightsNull || r.nights.value() == 1;
            // E.g. unit 1000, quantity 2, nights 3: a line with rows on only one date gives 1000 ×
            // (2 × 3) = 6000, a line with rows on several dates gives 2000, and a row of one night
            // or null nights also gives 2000.
            const SqlNumber units = oneNight || rowLine[i]->several ? wholeNumber(1) : r.nights;
            // The two branches group the products differently; an overflow turns a product real,
            // so the grouping can change an extreme result.
            amount = r.unit * (r.quantity * units);
        } else {
            amount = r.unit * r.quantity * r.nights;
        }
        Line l;
        l.key = r.key;
        l.keyed = r.keyed;
        if (sold.byStay) {
            // A row whose stay is not found (no header) reads as coalesce(null, 0): a whole 0.
            const auto it = stayCodes.find(stayKey(r.facility, r.reception));
            // A stay not found reads as key 0, keyed true, so it can match a master code 0.
            l.key = it != stayCodes.end() ? it->second->key : 0;
            l.keyed = it != stayCodes.end() ? it->second->keyed : true;
        }
        l.金額 = whole(amount.value());
        l.text = textOf[r.date];
        out.rows.push_back(l);
    }
    return out;
}

Codes::Codes(int kind)
    : m_kind(kind)
{
}

void Codes::read(db::RowReader &rd)
{
    // Kinds 0 and 1 key by 売上CODE; the department kind reads 部門名称 and 部門CODE, every other kind 名称.
    const bool items = m_kind == 0 || m_kind == 1;
    const int key = rd.requiredField(items ? u"売上CODE" : u"CODE");
    const int name = rd.requiredField(m_kind == 1 ? u"部門名称" : u"名称");
    const int department = m_kind == 1 ? rd.requiredField(u"部門CODE") : -1;
    while (rd.next()) {
        // A non-whole or non-numeric code is skipped, since no keyed line could equal it.
        if (!wholeNumberAt(rd, key))
            continue; // no stored line key equals it
        const qint64 k = rd.integerAt(key);
        // The first row of a code names it, as the source queries take it.
        m_byKey.try_emplace(k,
                            Named{department >= 0 ? whole(reports::figureAt(rd, department)) : k,
                                  reports::textAt(rd, name)});
    }
}

SourceRow Codes::source(const Lines &lines, const Line &line) const
{
    SourceRow r;
    r.金額 = line.金額;
    const LineText &t = lines.texts[line.text];
    r.YYMM = t.YYMM;
    r.売上日 = t.売上日;
    // Before a master match, the department kind falls back to code 0 and the other kinds to the
    // line's key, both without a name.
    r.CODE1 = m_kind == 1 ? 0 : line.key;
    if (line.keyed) {
        if (const auto it = m_byKey.find(line.key); it != m_byKey.end()) {
            r.CODE1 = it->second.code;
            r.名称 = it->second.name;
        }
    }
    return r;
}

QString progressText(const SourceRow &row)
{
    return row.売上日 + u"  "_s + QString::number(row.CODE1) + u"  "_s + row.名称 + u"  "_s +
           QString::number(row.金額);
}

Gathering::Gathering(int start, QString title)
    : m_start(start)
    , m_title(std::move(title))
{
}

void Gathering::add(const SourceRow &row, bool lastYear)
{
    // The code's first row creates its work line and alone sets its name.
    const auto [it, added] = m_lines.try_emplace(row.CODE1);
    WorkLine &w = it->second;
    if (added)
        w.名称 = row.名称;
    // The month index is recomputed only when YYMM changes from the previous row.
    if (!m_haveLast || row.YYMM != m_lastYymm) {
        m_haveLast = true;
        m_lastYymm = row.YYMM;
        m_lastIndex = Tuki_Index(row.YYMM, m_start);
    }
    const int n = m_lastIndex;
    auto &months = lastYear ? w.昨年 : w.本年;
    // A position outside 1-12 (Tuki_Index gives 0 for a bad month) adds to the year total only.
    if (n >= 1 && n <= 12)
        months[size_t(n - 1)] += row.金額;
    (lastYear ? w.横計昨年 : w.横計本年) += row.金額;
}

std::vector<reports::WorkRow> Gathering::workRows() const
{
    std::vector<reports::WorkRow> out;
    out.reserve(m_lines.size());
    for (const auto &[code, w] : m_lines) {
        // Every kind stores its code under 部門CODE; the columns follow in the order 本年1-12, 横計本年,
        // 昨年1-12, 横計昨年, TMP1.
        reports::WorkRow row{{u"部門CODE"_s, qlonglong(code)}, {u"名称"_s, w.名称}};
        for (int n = 1; n <= 12; ++n)
            row.emplace_back(u"本年"_s + QString::number(n), qlonglong(w.本年[size_t(n - 1)]));
        row.emplace_back(u"横計本年"_s, qlonglong(w.横計本年));
        for (int n = 1; n <= 12; ++n)
            row.emplace_back(u"昨年"_s + QString::number(n), qlonglong(w.昨年[size_t(n - 1)]));
        row.emplace_back(u"横計昨年"_s, qlonglong(w.横計昨年));
        row.emplace_back(u"TMP1"_s, m_title);
        out.push_back(std::move(row));
    }
    return out;
}

// ---- listing -----------------------------------------------------------------------------------

ListRow readList(const db::Recordset &rs)
{
    ListRow r;
    r.code = whole(figure(rs, u"部門CODE"));
    r.name = text(rs, u"部門名称");
    for (int n = 1; n <= 12; ++n) {
        const QString k = QString::number(n);
        r.thisYear[size_t(n - 1)] = whole(figure(rs, QString(u"本年"_s + k)));
        r.lastYear[size_t(n - 1)] = whole(figure(rs, QString(u"昨年"_s + k)));
        // Month ratios are taken as the query stored them, not recomputed here.
        r.ratio[size_t(n - 1)] = whole(figure(rs, QString(u"昨年比"_s + k)));
    }
    return r;
}

namespace {

QString percent(qint64 v)
{
    // The value is formatted with "0" and a '%' is appended.
    return txt::formatAs(QVariant(qlonglong(v)), u"0") + u'%';
}

// One block of four lines: label, this year, last year, ratios. `ratio(n)` gives month n's
// ratio (n 1-12) and `yearRatio` the ratio of the two sums.
template <class MonthRatio, class YearRatio>
void block(reports::GridSink &grid,
           const QString &label,
           const QString &thisLabel,
           const QString &lastLabel,
           const std::array<qint64, 12> &thisYear,
           const std::array<qint64, 12> &lastYear,
           MonthRatio ratio,
           YearRatio yearRatio)
{
    int r = grid.addRow();
    grid.setText(1, r, label);
    grid.setBackColor(1, r, LabelColor);

    // Each year's total is summed while its months are written and fills column 14.
    qint64 sums[2] = {0, 0};
    const std::array<qint64, 12> *lines[2] = {&thisYear, &lastYear};
    const QString labels[2] = {thisLabel, lastLabel};
    for (int i = 0; i < 2; ++i) {
        r = grid.addRow();
        grid.setText(1, r, labels[i]);
        grid.setBackColor(1, r, LabelColor);
        for (int n = 1; n <= 12; ++n) {
            const qint64 v = (*lines[i])[size_t(n - 1)];
            grid.setText(n + 1, r, yen(v));
            sums[i] += v;
        }
        grid.setText(14, r, yen(sums[i]));
    }

    r = grid.addRow();
    grid.setText(1, r, u"昨年比"_s);
    grid.setBackColor(1, r, LabelColor);
    for (int n = 1; n <= 12; ++n) {
        grid.setText(n + 1, r, percent(ratio(n)));
        // Cell colours compare the raw month amounts, not the displayed ratios.
        grid.setBackColor(n + 1, r, ratioColor(thisYear[size_t(n - 1)], lastYear[size_t(n - 1)]));
    }
    grid.setText(14, r, percent(yearRatio(sums[0], sums[1])));
    grid.setBackColor(14, r, ratioColor(sums[0], sums[1]));
}

} // namespace

void listSummary(const std::vector<ListRow> &rows,
                 const QString &yearLabel,
                 reports::GridSink &grid)
{
    grid.clear();
    const QString thisLabel = yearLabel + u'年';
    // "0000" is put in front before conversion, one is subtracted, and the result is formatted as
    // four digits: "2026" gives "2025年".
    const QString lastLabel =
        txt::formatAs(QVariant(qlonglong(txt::valLong(QString(u"0000"_s + yearLabel))) - 1),
                      u"0000") +
        u'年';
    std::array<qint64, 12> thisTotal{}, lastTotal{};
    for (const ListRow &row : rows) {
        block(
            grid,
            twoDigits(row.code) + u':' + row.name,
            thisLabel,
            lastLabel,
            row.thisYear,
            row.lastYear,
            [&](int n) { return row.ratio[size_t(n - 1)]; },
            codeRatio);
        for (size_t i = 0; i < 12; ++i) {
            // The totals add each code's months, so the total block is computed after every code
            // block.
            thisTotal[i] += row.thisYear[i];
            lastTotal[i] += row.lastYear[i];
        }
    }
    block(
        grid,
        u"合計"_s,
        thisLabel,
        lastLabel,
        thisTotal,
        lastTotal,
        [&](int n) { return totalRatio(thisTotal[size_t(n - 1)], lastTotal[size_t(n - 1)]); },
        totalRatio);
}

} // namespace NendoBuild
