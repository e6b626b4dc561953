/*
 * Turns query rows into the guest lists, the settlement detail and the sales summary. Guest rows
 * come either from one query (readGuestRows) or, for a period, from nights, headers, room names
 * and sales lines first stored compactly in PeriodRows and then joined by periodList and summed by
 * periodSales. Reception totals add each line's five amounts times its quantity with rounding
 * after every addition, a rule that receptionTotal, receptionTotals, periodSales and checkTotals
 * all share through addLine and ReceptionSums. The grid functions write finished lines to a
 * GridSink and return their totals, while the work-row builders produce the fields the layouts
 * bind.
 */
#include "reports/SeisanBuild.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "reports/GridSink.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <utility>

using namespace Qt::StringLiterals;
using reports::figure;
using reports::figureAt;
using reports::text;
using reports::textAt;
using reports::whole;
using reports::yen;

namespace SeisanBuild {

namespace {

// The stay's own fields of a guest row (its header's: number, name, check-in, nights, telephone,
// company), taken from another row of the same stay.
void takeStay(GuestRow &to, const GuestRow &stay)
{
    to.受付番号 = stay.受付番号;
    to.氏名 = stay.氏名;
    to.チェックイン = stay.チェックイン;
    to.泊数 = stay.泊数;
    to.電話番号 = stay.電話番号;
    to.会社 = stay.会社;
}

} // namespace

// Reads rows in query order; the stay fields are read only on the first of a run of rows with
// equal reception numbers, and the rest of the run copies them, so a differing name or date later
// in the run is not seen.
GuestRows readGuestRows(db::RowReader &rows)
{
    const auto column = [&](QStringView name) {
        return rows.requiredField(name);
    };
    const int uke = column(u"受付番号"), name = column(u"氏名"), in = column(u"チェックイン"),
              room = column(u"略称"), b1 = column(u"備考１"), b2 = column(u"備考２"),
              status = column(u"ステータス"), phone = column(u"電話番号"),
              company = column(u"会社"), of = column(u"全体泊数"), night = column(u"何泊目"),
              nights = column(u"泊数"), code = column(u"部屋CODE");
    const int people[] = {
        column(u"人数１"), column(u"人数２"), column(u"人数３"), column(u"人数４")};
    // A year's list reads tens of thousands of rows: stored texts and numbers are read as they
    // stand, without a QVariant each.
    const auto textAt = [&](int c) {
        return reports::textAt(rows, c);
    };
    const auto wholeAt = [&](int c) {
        return whole(figureAt(rows, c));
    };
    // A stay's number, room and status repeat over its nights.
    reports::RepeatedText ukeText(uke), roomText(room), statusText(status);
    GuestRows out;
    while (rows.next()) {
        GuestRow r;
        r.受付番号 = ukeText(rows);
        // The first row always reads its stay fields, because out is empty.
        if (!out.empty() && out.back().受付番号 == r.受付番号) {
            // A year's list has a row per night: the header's texts are read once per stay.
            takeStay(r, out.back());
        } else {
            r.氏名 = textAt(name);
            r.チェックイン = textAt(in);
            r.泊数 = wholeAt(nights);
            r.電話番号 = textAt(phone);
            r.会社 = textAt(company);
        }
        r.略称 = roomText(rows);
        r.備考１ = textAt(b1);
        r.備考２ = textAt(b2);
        r.ステータス = statusText(rows);
        r.全体泊数 = wholeAt(of);
        r.何泊目 = wholeAt(night);
        r.部屋CODE = wholeAt(code);
        for (size_t i = 0; i < 4; ++i)
            r.人数[i] = wholeAt(people[i]);
        out.push_back(std::move(r));
    }
    return out;
}

// Keeps every text's bytes in one buffer and returns its offset and length. Both are 32-bit, so
// the buffer is checked before growing and may hold at most the largest quint32 in bytes; past
// that, length_error is thrown.
StoredTexts::Ref StoredTexts::append(QByteArrayView bytes)
{
    if (m_bytes.size() + size_t(bytes.size()) > std::numeric_limits<quint32>::max())
        throw std::length_error("too many texts read for one list");
    const Ref r{quint32(m_bytes.size()), quint32(bytes.size())};
    m_bytes.append(bytes.data(), size_t(bytes.size()));
    return r;
}

StoredTexts::Ref StoredTexts::add(const db::RowReader &rows, int column)
{
    // A stored text (or blob) is kept as its bytes, as textAt would convert them; a null as an
    // empty text; a number as the text textAt makes of it (rare: the sources store texts).
    switch (rows.typeAt(column)) {
    case db::RowReader::Type::Text:
    case db::RowReader::Type::Blob:
        return append(rows.utf8At(column));
    case db::RowReader::Type::Null:
        // A null stores nothing and gets a default Ref.
        return {};
    default:
        return append(reports::textAt(rows, column).toUtf8());
    }
}

// Decodes the stored UTF-8 and trims it with txt::nullTrim.
QString StoredTexts::text(Ref r) const
{
    return txt::nullTrim(QString::fromUtf8(bytes(r)));
}

namespace {

// whole(figureAt()) of a column, SQLite asked the value's type once.
qint64 wholeNumberAt(const db::RowReader &rows, int column)
{
    switch (rows.typeAt(column)) {
    case db::RowReader::Type::Integer:
        return whole(double(rows.integerAt(column)));
    case db::RowReader::Type::Real:
        return whole(rows.realAt(column));
    default:
        return whole(figureAt(rows, column));
    }
}

// figureAt() of a column, SQLite asked the value's type once.
double figureOf(const db::RowReader &rows, int column)
{
    switch (rows.typeAt(column)) {
    case db::RowReader::Type::Integer:
    case db::RowReader::Type::Real:
        return rows.realAt(column);
    default:
        return figureAt(rows, column);
    }
}

// The texts of a column that mostly repeats from one row to the next (a date over the nights
// that share it, a stay's number over its lines): a text whose bytes equal the last one's shares
// its QString.
class SharedTexts
{
public:
    explicit SharedTexts(const StoredTexts &texts)
        : m_texts(texts)
    {
    }

    // Compares r's bytes with the last decoded text's bytes. On a match it returns the same
    // QString without decoding, so a run of equal texts is decoded once, even when the Refs
    // differ.
    QString operator()(StoredTexts::Ref r)
    {
        const QByteArrayView b = m_texts.bytes(r);
        if (!m_any || b != m_texts.bytes(m_last)) {
            m_text = m_texts.text(r);
            m_last = r;
            m_any = true;
        }
        return m_text;
    }

private:
    const StoredTexts &m_texts;
    StoredTexts::Ref m_last;
    QString m_text;
    bool m_any = false;
};

} // namespace

// Appends one Night per row to into.nights and stores its texts in into.texts. stay is true only
// when 受付番号 holds a text, so periodStays skips nights whose number is null or numeric.
void readPeriodNights(db::RowReader &rows, PeriodRows &into)
{
    const auto column = [&](QStringView name) {
        return rows.requiredField(name);
    };
    const int uke = column(u"受付番号"), day = column(u"日付"), b1 = column(u"備考１"),
              b2 = column(u"備考２"), status = column(u"ステータス"), of = column(u"全体泊数"),
              night = column(u"何泊目"), code = column(u"部屋CODE");
    const int people[] = {
        column(u"人数１"), column(u"人数２"), column(u"人数３"), column(u"人数４")};
    StoredTexts &texts = into.texts;
    while (rows.next()) {
        PeriodRows::Night &n = into.nights.emplace_back();
        n.stay = rows.typeAt(uke) == db::RowReader::Type::Text;
        n.受付番号 = texts.add(rows, uke);
        n.日付 = texts.add(rows, day);
        n.備考１ = texts.add(rows, b1);
        n.備考２ = texts.add(rows, b2);
        n.ステータス = texts.add(rows, status);
        n.全体泊数 = wholeNumberAt(rows, of);
        n.何泊目 = wholeNumberAt(rows, night);
        n.部屋CODE = wholeNumberAt(rows, code);
        for (size_t i = 0; i < 4; ++i)
            n.人数[i] = wholeNumberAt(rows, people[i]);
    }
}

// Returns a JSON array of the distinct text reception numbers; e.g. nights numbered B, A, B give
// ["A","B"].
QString periodStays(const PeriodRows &read)
{
    // Each number once, in byte order (the order the queries search them in).
    std::vector<std::string_view> stays;
    {
        // The views point into read.texts, which must not change while they are used; the set is
        // sized for about two nights per stay.
        std::unordered_set<std::string_view> seen;
        seen.reserve(read.nights.size() / 2 + 1);
        for (const PeriodRows::Night &n : read.nights) {
            if (!n.stay)
                continue;
            const QByteArrayView b = read.texts.bytes(n.受付番号);
            const std::string_view v(b.data(), size_t(b.size()));
            if (seen.insert(v).second)
                stays.push_back(v);
        }
    }
    // std::string_view compares bytes as unsigned chars, so the order is the UTF-8 byte order.
    std::sort(stays.begin(), stays.end());
    QByteArray json;
    json.reserve(qsizetype(stays.size() * 12 + 2));
    json += '[';
    for (const std::string_view v : stays) {
        // Only the opening bracket is in the buffer before the first number, so no comma goes
        // before it.
        if (json.size() > 1)
            json += ',';
        json += '"';
        for (const char c : v) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                json += '\\';
                json += c;
            } else if (u < 0x20) {
                static const char hex[] = "0123456789abcdef";
                json += "\\u00";
                json += hex[u >> 4];
                json += hex[u & 15];
            } else {
                json += c;
            }
        }
        json += '"';
    }
    json += ']';
    return QString::fromUtf8(json);
}

// Appends one Header per row; several rows may share a number, and periodList keeps the last of
// them.
void readPeriodHeaders(db::RowReader &rows, PeriodRows &into)
{
    const int uke = rows.requiredField(u"受付番号"), name = rows.requiredField(u"氏名"),
              in = rows.requiredField(u"チェックイン"), nights = rows.requiredField(u"泊数"),
              phone = rows.requiredField(u"電話番号"), company = rows.requiredField(u"会社");
    StoredTexts &texts = into.texts;
    while (rows.next()) {
        PeriodRows::Header &h = into.headers.emplace_back();
        h.受付番号 = texts.add(rows, uke);
        h.氏名 = texts.add(rows, name);
        h.チェックイン = texts.add(rows, in);
        h.泊数 = wholeNumberAt(rows, nights);
        h.電話番号 = texts.add(rows, phone);
        h.会社 = texts.add(rows, company);
    }
}

// A later row with the same room code replaces the earlier name.
QHash<qint64, QString> readRoomNames(db::RowReader &rows)
{
    const int code = rows.requiredField(u"部屋CODE"), name = rows.requiredField(u"略称");
    QHash<qint64, QString> out;
    while (rows.next())
        out.insert(whole(figureAt(rows, code)), textAt(rows, name));
    return out;
}

// Joins each night to its stay's header and room name, drops nights whose number has no header,
// and orders the result by reception number, then room code, then date text.
GuestRows periodList(const PeriodRows &read)
{
    const StoredTexts &texts = read.texts;
    // The headers by reception number (a later row of the same number stands).
    QHash<QString, GuestRow> headers;
    headers.reserve(qsizetype(read.headers.size()));
    for (const PeriodRows::Header &s : read.headers) {
        GuestRow h;
        h.受付番号 = texts.text(s.受付番号);
        h.氏名 = texts.text(s.氏名);
        h.チェックイン = texts.text(s.チェックイン);
        h.泊数 = s.泊数;
        h.電話番号 = texts.text(s.電話番号);
        h.会社 = texts.text(s.会社);
        headers.insert(h.受付番号, std::move(h));
    }

    // The stays in reception order, each numbered once, so that the nights are ordered by whole
    // numbers and a date, not by comparing reception numbers night against night.
    std::vector<const GuestRow *> stays;
    stays.reserve(size_t(headers.size()));
    // The pointers into headers stay valid because headers is not changed after this point.
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        stays.push_back(&it.value());
    std::sort(stays.begin(), stays.end(), [](const GuestRow *a, const GuestRow *b) {
        return QString::compare(a->受付番号, b->受付番号) < 0;
    });
    QHash<QString, int> place;
    place.reserve(qsizetype(stays.size()));
    // stays[i] holds the i-th number in QString::compare order, and place maps each number back to
    // i, so comparing ints later gives that same order.
    for (size_t i = 0; i < stays.size(); ++i)
        place.insert(stays[i]->受付番号, int(i));

    // Nights whose stay is not listed (a deleted or sales-only header, or none) drop out. The
    // nights come by date: a date's text is made once for the nights that share it.
    struct Listed
    {
        int stay;
        qint64 room;
        QString day;
        const PeriodRows::Night *night;
    };

    std::vector<Listed> listed;
    listed.reserve(read.nights.size());
    SharedTexts dayText(texts);
    for (const PeriodRows::Night &n : read.nights)
        if (const auto p = place.constFind(texts.text(n.受付番号)); p != place.cend())
            listed.push_back({p.value(), n.部屋CODE, dayText(n.日付), &n});
    // Dates compare as texts; stable_sort keeps read order among nights with equal stay, room and
    // date.
    std::stable_sort(listed.begin(), listed.end(), [](const Listed &a, const Listed &b) {
        if (a.stay != b.stay)
            return a.stay < b.stay;
        if (a.room != b.room)
            return a.room < b.room;
        return a.day < b.day;
    });
    // A stay's status repeats over its nights, the remarks mostly empty: each shares the text of
    // the row before when its bytes are the same.
    SharedTexts statusText(texts), remark1(texts), remark2(texts);
    GuestRows out;
    for (const Listed &l : listed) {
        const GuestRow &header = *stays[size_t(l.stay)];
        const PeriodRows::Night &n = *l.night;
        GuestRow r;
        takeStay(r, header);
        // A room code with no name in read.rooms gives an empty 略称.
        r.略称 = read.rooms.value(n.部屋CODE);
        r.備考１ = remark1(n.備考１);
        r.備考２ = remark2(n.備考２);
        r.ステータス = statusText(n.ステータス);
        r.全体泊数 = n.全体泊数;
        r.何泊目 = n.何泊目;
        r.部屋CODE = n.部屋CODE;
        // The four people counts are copied as a whole array.
        r.人数 = n.人数;
        out.push_back(std::move(r));
    }
    return out;
}

namespace {

// The amounts of a sales line, per unit, in the order a reception's total adds them.
const char16_t *const grossFields[] = {
    u"基本金額", u"サービス料（内）", u"サービス料（外）", u"消費税（内）", u"消費税（外）"};

// `total` with one line added: each amount times `n`, rounded to a whole number after every
// addition (so the order of the lines and of the amounts counts).
qint64 addLine(qint64 total, double n, const std::array<double, 5> &amounts)
{
    // E.g. total 0, n 2 and amounts {1000, 100, 0, 80, 0} add 2000, 200, 0, 160, 0 in turn, giving
    // 2360.
    for (const double a : amounts)
        total = whole(double(total) + a * n);
    return total;
}

} // namespace

// Moves rs to its first row and reads every row as one line, using SURYO as the multiplier; rs is
// left at its end.
qint64 receptionTotal(db::Recordset &rs)
{
    qint64 total = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        std::array<double, 5> amounts{};
        for (size_t i = 0; i < amounts.size(); ++i)
            amounts[i] = figure(rs, grossFields[i]);
        total = addLine(total, figure(rs, u"SURYO"), amounts);
    }
    return total;
}

namespace {

// Totals by reception, each reception's lines added in the order they come (addLine); a
// reception met again goes on from its total so far.
class ReceptionSums
{
public:
    void add(const QString &uke, double n, const std::array<double, 5> &amounts)
    {
        // When the reception changes, the running total is stored and the new reception's stored
        // total is resumed, so lines of one reception split into separate runs still add up to one
        // total.
        if (!m_any || uke != m_current) {
            flush();
            m_current = uke;
            m_total = m_totals.value(uke, 0);
            m_any = true;
        }
        m_total = addLine(m_total, n, amounts);
    }

    // Stores the open total, then moves the map out; the object holds no totals afterwards.
    QHash<QString, qint64> finish()
    {
        flush();
        return std::move(m_totals);
    }

private:
    void flush()
    {
        if (m_any)
            m_totals.insert(m_current, m_total);
    }

    QHash<QString, qint64> m_totals;
    QString m_current;
    qint64 m_total = 0;
    bool m_any = false;
};

// The columns of a line's amounts (grossFields), and their values at the current row.
struct GrossColumns
{
    std::array<int, 5> columns{};

    // Looks up the five columns once, in grossFields order, so at() reads them by index on every
    // row.
    explicit GrossColumns(const db::RowReader &rows)
    {
        for (size_t i = 0; i < columns.size(); ++i)
            columns[i] = rows.requiredField(grossFields[i]);
    }

    std::array<double, 5> at(const db::RowReader &rows) const
    {
        std::array<double, 5> amounts{};
        for (size_t i = 0; i < amounts.size(); ++i)
            amounts[i] = reports::figureAt(rows, columns[i]);
        return amounts;
    }
};

} // namespace

// Makes one pass over the lines in query order, reading each row's reception number as text and
// its SURYO as the multiplier.
QHash<QString, qint64> receptionTotals(db::RowReader &lines)
{
    const int uke = lines.requiredField(u"受付番号");
    const int suryo = lines.requiredField(u"SURYO");
    const GrossColumns gross(lines);
    ReceptionSums sums;
    while (lines.next())
        sums.add(reports::textAt(lines, uke), reports::figureAt(lines, suryo), gross.at(lines));
    return sums.finish();
}

// Stores each line's number, quantity and five amounts for periodSales; integers and reals are
// both read through realAt.
void readPeriodSales(db::RowReader &lines, PeriodRows &into)
{
    const int uke = lines.requiredField(u"受付番号");
    const int suryo = lines.requiredField(u"SURYO");
    const GrossColumns gross(lines);
    while (lines.next()) {
        PeriodRows::Line &l = into.lines.emplace_back();
        l.受付番号 = into.texts.add(lines, uke);
        l.suryo = figureOf(lines, suryo);
        for (size_t i = 0; i < l.amounts.size(); ++i)
            l.amounts[i] = figureOf(lines, gross.columns[i]);
    }
}

// Gives the same sums as receptionTotals, but over the lines readPeriodSales stored; a number that
// repeats over consecutive lines is decoded once.
QHash<QString, qint64> periodSales(const PeriodRows &read)
{
    SharedTexts ukeText(read.texts);
    ReceptionSums sums;
    for (const PeriodRows::Line &l : read.lines)
        sums.add(ukeText(l.受付番号), l.suryo, l.amounts);
    return sums.finish();
}

// Treats consecutive rows with equal 受付番号 and 行番号 as one line and divides each row's quantity by
// that line's row count; e.g. a line of three rows with 数量泊数 6 each adds each row's amounts at 2.
QHash<QString, qint64> checkTotals(db::RowReader &rows)
{
    const int uke = rows.requiredField(u"受付番号");
    const int gyo = rows.requiredField(u"行番号");
    const int quantity = rows.requiredField(u"数量泊数");
    const GrossColumns gross(rows);
    ReceptionSums sums;

    // The rows of one line come together; each counts its share of the line's quantity times
    // nights once the line's rows are counted, in the order they were read.
    struct Row
    {
        QString uke;
        double quantity;
        std::array<double, 5> amounts;
    };

    std::vector<Row> line;
    // The last 行番号 is kept as a QVariant and compared as one, so its stored type takes part in the
    // comparison.
    QVariant lineGyo;
    const auto close = [&] {
        const double n = double(line.size());
        for (const Row &r : line)
            sums.add(r.uke, r.quantity / n, r.amounts);
        line.clear();
    };
    while (rows.next()) {
        QString u = reports::textAt(rows, uke);
        QVariant g = rows.valueAt(gyo);
        // A new reception or a new 行番号 closes the rows gathered so far.
        if (!line.empty() && (u != line.front().uke || g != lineGyo))
            close();
        lineGyo = std::move(g);
        line.push_back({std::move(u), reports::figureAt(rows, quantity), gross.at(rows)});
    }
    // Closes the last line; with no rows at all, line is empty, so nothing is added.
    close();
    return sums.finish();
}

// Columns 1-6 (number, name, nights, check-in, the date from check-in and nights, amount) are
// filled only on a stay's first row. Kind 0 shows the total nights, any other kind shows
// night/total, e.g. 2/3. Column 15 repeats the number on every row; index 0 is never set.
std::array<QString, 16> guestTexts(int kind, const GuestRow &r, bool first, qint64 amount)
{
    std::array<QString, 16> t;
    if (first) {
        t[1] = r.受付番号;
        t[2] = r.氏名;
        t[3] = kind == 0 ? QString::number(r.全体泊数)
                         : QString::number(r.何泊目) + u'/' + QString::number(r.全体泊数);
        t[4] = txt::md(r.チェックイン);
        t[5] = txt::md(r.チェックイン, r.泊数);
        t[6] = yen(amount);
    }
    t[7] = r.略称;
    for (size_t i = 0; i < 4; ++i)
        t[8 + i] = QString::number(r.人数[i]);
    t[12] = r.備考１;
    t[13] = r.備考２;
    t[14] = r.ステータス;
    t[15] = r.受付番号;
    return t;
}

// The order must match the values guestWorkValues appends: 17 names for 17 values.
const QStringList &guestWorkFields()
{
    static const QStringList fields{u"CODE"_s,
                                    u"受付番号"_s,
                                    u"氏名"_s,
                                    u"チェックイン"_s,
                                    u"売上金額"_s,
                                    u"部屋CODE"_s,
                                    u"人数１"_s,
                                    u"人数２"_s,
                                    u"人数３"_s,
                                    u"人数４"_s,
                                    u"備考１"_s,
                                    u"備考２"_s,
                                    u"何泊目"_s,
                                    u"全体泊数"_s,
                                    u"泊数"_s,
                                    u"電話番号"_s,
                                    u"会社"_s};
    return fields;
}

void guestWorkValues(const GuestWork &w, std::vector<QVariant> &values)
{
    const GuestRow &r = *w.row;
    values.clear();
    // CODE is 1 on every row; the check-in and the amount are null on a stay's follow-up rows,
    // where w.売上金額 is empty.
    values.emplace_back(1);
    values.emplace_back(r.受付番号);
    values.emplace_back(r.氏名);
    values.emplace_back(w.売上金額 ? QVariant(r.チェックイン) : QVariant());
    values.emplace_back(w.売上金額 ? QVariant(qlonglong(*w.売上金額)) : QVariant());
    values.emplace_back(qlonglong(r.部屋CODE));
    for (const qint64 n : r.人数)
        values.emplace_back(qlonglong(n));
    values.emplace_back(r.備考１);
    values.emplace_back(r.備考２);
    values.emplace_back(qlonglong(r.何泊目));
    values.emplace_back(qlonglong(r.全体泊数));
    values.emplace_back(qlonglong(r.泊数));
    values.emplace_back(r.電話番号);
    values.emplace_back(r.会社);
}

// Writes one grid row per guest row. A row is a follow-up when its number equals the previous
// row's; only the first row of a run shows the stay's columns and counts its sales, while people
// counts add on every row. When at least one row is listed, a shaded 合計 row follows.
GuestList guestList(int kind,
                    const GuestRows &rows,
                    const QHash<QString, qint64> &salesOf,
                    reports::GridSink &grid)
{
    GuestList out;
    out.work.reserve(rows.size());
    QString previous;
    bool first = true;
    for (const GuestRow &r : rows) {
        const int row = grid.addRow();
        const bool followUp = !first && r.受付番号 == previous;
        first = false;
        // A stay missing from salesOf counts as 0.
        const qint64 amount = followUp ? 0 : salesOf.value(r.受付番号, 0);
        const auto texts = guestTexts(kind, r, !followUp, amount);
        // Follow-ups write only columns 7-15 and leave the stay's columns blank.
        for (int c = followUp ? 7 : 1; c <= 15; ++c)
            grid.setText(c, row, texts[size_t(c)]);
        if (followUp) {
            out.work.push_back({&r, std::nullopt});
        } else {
            out.sales += amount;
            out.work.push_back({&r, amount});
        }
        previous = r.受付番号;
        for (size_t i = 0; i < 4; ++i)
            out.people[i] += r.人数[i];
        ++out.listed;
    }
    if (out.listed > 0) {
        const int row = grid.addRow();
        // Only columns 1-13 of the total row are shaded.
        grid.shade(row, 1, 13, TotalColor);
        grid.setText(1, row, u"合計"_s);
        grid.setText(6, row, yen(out.sales));
        for (size_t i = 0; i < 4; ++i)
            grid.setText(int(8 + i), row, QString::number(out.people[i]));
    }
    return out;
}

// ---- settlement detail -----------------------------------------------------------------------

namespace {

// A code that may be missing: null or blank reads as none.
std::optional<qint64> optionalCode(const QVariant &v)
{
    // Null, or a value that trims to empty, gives none; anything else goes through figure and
    // whole.
    if (v.isNull() || txt::nullTrim(v).isEmpty())
        return std::nullopt;
    return whole(figure(v));
}

// A column of a RowReader's current row read as whole(figure()) reads a Recordset's field.
qint64 wholeAt(const db::RowReader &rd, int column)
{
    return whole(figureAt(rd, column));
}

const char16_t *const peopleFields[] = {u"人数１", u"人数２", u"人数３", u"人数４"};

} // namespace

// Gathers payment lines per reception number in read order; a line with no department is kept with
// 部門 empty.
QHash<QString, std::vector<Payment>> paymentsByReception(db::RowReader &lines)
{
    const int uke = lines.requiredField(u"受付番号"), qty = lines.requiredField(u"数量"),
              price = lines.requiredField(u"単価"), dept = lines.requiredField(u"入金部門CODE");
    QHash<QString, std::vector<Payment>> out;
    while (lines.next()) {
        Payment p;
        p.数量 = figureAt(lines, qty);
        p.単価 = figureAt(lines, price);
        p.部門 = optionalCode(lines.valueAt(dept));
        out[textAt(lines, uke)].push_back(p);
    }
    return out;
}

// Adds whole(数量 × 単価) of each line to index 部門, so department 0 goes to index 0; lines with no
// department or one outside 0-9 are left out. E.g. lines (2, 500, dept 3) and (1, 1000, dept 3)
// give 2000 at index 3.
std::array<qint64, 10> paymentsByDepartment(const std::vector<Payment> &payments)
{
    std::array<qint64, 10> out{};
    for (const Payment &p : payments)
        if (p.部門 && *p.部門 >= 0 && *p.部門 <= 9)
            out[size_t(*p.部門)] += whole(p.数量 * p.単価);
    return out;
}

std::vector<Settlement> readSettlementHeaders(db::RowReader &rows)
{
    const auto column = [&](QStringView name) {
        return rows.requiredField(name);
    };
    const int uke = column(u"受付番号"), in = column(u"チェックイン"), name = column(u"氏名"),
              company = column(u"会社"), kubun = column(u"区分"), nights = column(u"泊数"),
              room = column(u"部屋CODE"), shortName = column(u"略称");
    std::array<int, 4> people{};
    for (size_t i = 0; i < 4; ++i)
        people[i] = column(peopleFields[i]);
    std::vector<Settlement> out;
    while (rows.next()) {
        Settlement s;
        s.受付番号 = textAt(rows, uke);
        s.チェックイン = textAt(rows, in);
        s.氏名 = textAt(rows, name);
        s.会社 = textAt(rows, company);
        s.区分 = wholeAt(rows, kubun);
        s.泊数 = wholeAt(rows, nights);
        for (size_t i = 0; i < 4; ++i)
            s.人数[i] = wholeAt(rows, people[i]);
        // 区分 0 takes the room from the row; any other 区分 gets room 999 and short name 9999, which
        // settlementLines sorts after every lower room code.
        if (s.区分 == 0) {
            s.部屋CODE = wholeAt(rows, room);
            s.略称 = textAt(rows, shortName);
        } else {
            s.部屋CODE = 999;
            s.略称 = u"9999"_s;
        }
        out.push_back(std::move(s));
    }
    return out;
}

// Emits one work row per Settlement, with payments and the amounts 売上金額 and 集計値 as each Settlement
// holds them; readSettlementHeaders does not fill these.
std::vector<reports::WorkRow> settlementRows(const std::vector<Settlement> &list)
{
    std::vector<reports::WorkRow> out;
    for (const Settlement &s : list) {
        reports::WorkRow w{{u"CODE"_s, 1},
                           {u"受付番号"_s, s.受付番号},
                           {u"チェックイン"_s, s.チェックイン},
                           {u"泊数"_s, qlonglong(s.泊数)}};
        for (size_t i = 0; i < 4; ++i)
            w.emplace_back(QString::fromUtf16(peopleFields[i]), qlonglong(s.人数[i]));
        w.emplace_back(u"氏名"_s, s.氏名);
        w.emplace_back(u"会社"_s, s.会社);
        w.emplace_back(u"部屋CODE"_s, qlonglong(s.部屋CODE));
        w.emplace_back(u"略称"_s, s.略称);
        const auto paid = paymentsByDepartment(s.payments);
        for (size_t k = 0; k < 10; ++k)
            w.emplace_back(u"入金"_s + QString::number(k + 1), qlonglong(paid[k]));
        w.emplace_back(u"売上金額"_s, qlonglong(s.売上金額));
        w.emplace_back(u"集計値"_s, qlonglong(s.集計値));
        out.push_back(std::move(w));
    }
    return out;
}

std::vector<SettlementLine> settlementLines(const std::vector<Settlement> &list)
{
    // Reception numbers compare as the file compares texts: by their UTF-8 bytes.
    std::vector<std::pair<size_t, QByteArray>> order;
    order.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        order.emplace_back(i, list[i].受付番号.toUtf8());
    // Sorts by room code, then by the reception number's bytes; stable_sort keeps list order for
    // entries equal in both.
    std::stable_sort(order.begin(), order.end(), [&](const auto &a, const auto &b) {
        const qint64 ra = list[a.first].部屋CODE, rb = list[b.first].部屋CODE;
        return ra != rb ? ra < rb : a.second < b.second;
    });
    std::vector<SettlementLine> out;
    out.reserve(list.size());
    for (const auto &[i, key] : order) {
        const Settlement &s = list[i];
        SettlementLine l;
        l.受付番号 = s.受付番号;
        l.氏名 = s.氏名;
        l.チェックイン = s.チェックイン;
        l.略称 = s.略称;
        l.泊数 = s.泊数;
        // The line shows the sum of the four people counts.
        for (const qint64 n : s.人数)
            l.人数 += n;
        l.売上金額 = s.売上金額;
        l.集計値 = s.集計値;
        l.入金 = paymentsByDepartment(s.payments);
        out.push_back(std::move(l));
    }
    return out;
}

// Columns 1-8 hold the stay and its sales, column 9 the payment sum, columns 10-19 departments 0-9
// and column 20 集計値; column 21 shows the number only when 売上金額 and 集計値 differ. A shaded total row
// follows only when at least one line is listed.
SettlementTotals settlementGrid(const std::vector<SettlementLine> &lines, reports::GridSink &grid)
{
    SettlementTotals t;
    for (const SettlementLine &l : lines) {
        const int row = grid.addRow();
        grid.setText(1, row, l.受付番号);
        grid.setText(2, row, l.氏名);
        grid.setText(3, row, QString::number(l.泊数));
        grid.setText(4, row, txt::md(l.チェックイン));
        grid.setText(5, row, txt::md(l.チェックイン, l.泊数));
        grid.setText(6, row, l.略称);
        grid.setText(7, row, QString::number(l.人数));
        grid.setText(8, row, yen(l.売上金額));
        t.sales += l.売上金額;
        qint64 paid = 0;
        for (size_t k = 0; k < 10; ++k) {
            grid.setText(int(10 + k), row, yen(l.入金[k]));
            t.columns[k] += l.入金[k];
            paid += l.入金[k];
        }
        grid.setText(9, row, yen(paid));
        t.paid += paid;
        grid.setText(20, row, yen(l.集計値));
        t.summary += l.集計値;
        if (l.売上金額 != l.集計値)
            grid.setText(21, row, l.受付番号);
        ++t.listed;
    }
    if (t.listed > 0) {
        const int row = grid.addRow();
        grid.shade(row, 1, 20, SilverColor);
        grid.setText(8, row, yen(t.sales));
        grid.setText(9, row, yen(t.paid));
        for (size_t k = 0; k < 10; ++k)
            grid.setText(int(10 + k), row, yen(t.columns[k]));
        grid.setText(20, row, yen(t.summary));
    }
    return t;
}

// Gives captions for departments 0-9, with a single space for any code not listed; a later entry
// with the same code replaces an earlier one, and codes outside 0-9 are ignored.
std::array<QString, 10> departmentCaptions(const std::vector<Code_Name> &list)
{
    std::array<QString, 10> out;
    out.fill(u" "_s);
    for (const Code_Name &d : list)
        if (d.code >= 0 && d.code <= 9)
            out[size_t(d.code)] = d.name;
    return out;
}

// ---- sales summary ---------------------------------------------------------------------------

namespace {

// The caption of a summary group: sales (0) or payments.
QString groupName(qint64 code1)
{
    return code1 == 0 ? u"売上"_s : u"入金"_s;
}

} // namespace

std::vector<SalesLine> readSalesLines(db::RowReader &rows)
{
    const auto column = [&](QStringView name) {
        return rows.requiredField(name);
    };
    const int category = column(u"項目区分CODE"), name = column(u"項目区分名称"),
              suryo = column(u"SURYO"), base = column(u"基本金額"), taxIn = column(u"消費税(内)"),
              serviceIn = column(u"サービス料（内）"), taxOut = column(u"消費税(外)"),
              serviceOut = column(u"サービス料（外）");
    std::vector<SalesLine> out;
    while (rows.next()) {
        SalesLine l;
        // A missing or blank category reads as 0.
        l.項目区分 = optionalCode(rows.valueAt(category)).value_or(0);
        l.名称 = textAt(rows, name);
        l.SURYO = figureAt(rows, suryo);
        // The unit amounts go in the order base, service in, tax in, service out, tax out, the
        // same order summaryRows adds the parts in.
        l.unit = {whole(figureAt(rows, base)),
                  whole(figureAt(rows, serviceIn)),
                  whole(figureAt(rows, taxIn)),
                  whole(figureAt(rows, serviceOut)),
                  whole(figureAt(rows, taxOut))};
        out.push_back(std::move(l));
    }
    return out;
}

// Reads one PaymentLine per row; a blank department stays empty, and summaryRows skips such lines.
std::vector<PaymentLine> readPaymentLines(db::RowReader &rows)
{
    const int dept = rows.requiredField(u"入金部門CODE"),
              name = rows.requiredField(u"入金部門名称"), qty = rows.requiredField(u"数量"),
              price = rows.requiredField(u"単価");
    std::vector<PaymentLine> out;
    while (rows.next()) {
        PaymentLine l;
        l.部門 = optionalCode(rows.valueAt(dept));
        l.名称 = textAt(rows, name);
        l.数量 = figureAt(rows, qty);
        l.単価 = figureAt(rows, price);
        out.push_back(std::move(l));
    }
    return out;
}

reports::WorkRow SummaryRow::fields() const
{
    const bool sales = code1 == 0;
    // A pre-filled department row shows only its amount; every other row all its figures.
    const bool amountOnly = !sales && preFilled;
    auto shown = [&](qint64 v) {
        return amountOnly ? QString() : yen(v);
    };
    // The plain fields carry the raw numbers; the fields ending in x carry yen texts for the
    // layout.
    return {{u"CODE"_s, 1},
            {u"CODE1"_s, qlonglong(code1)},
            {u"CODE2"_s, qlonglong(code2)},
            {u"名称１"_s, groupName(code1)},
            {u"名称２"_s, 名称２},
            {u"金額"_s, qlonglong(金額)},
            {u"基本金額"_s, qlonglong(parts.基本金額)},
            {u"サービス料（内）"_s, qlonglong(parts.サービス料内)},
            {u"サービス料（外）"_s, qlonglong(parts.サービス料外)},
            {u"消費税（内）"_s, qlonglong(parts.消費税内)},
            {u"消費税（外）"_s, qlonglong(parts.消費税外)},
            {u"金額x"_s, yen(金額)},
            {u"基本金額x"_s, shown(parts.基本金額)},
            {u"サービス料（内）x"_s, shown(parts.サービス料内)},
            {u"サービス料（外）x"_s, shown(parts.サービス料外)},
            {u"消費税（内）x"_s, shown(parts.消費税内)},
            {u"消費税（外）x"_s, shown(parts.消費税外)},
            {u"消費税x"_s, shown(parts.消費税())}};
}

std::vector<SummaryRow> summaryRows(const std::vector<CodeName> &categories,
                                    const std::vector<CodeName> &departments,
                                    const std::vector<SalesLine> &sales,
                                    const std::vector<PaymentLine> &payments)
{
    // Keying by (group, code) in a std::map puts sales (0) before payments (1) and orders codes
    // within each group.
    std::map<std::pair<qint64, qint64>, SummaryRow> rows;
    auto rowOf = [&](qint64 group, qint64 code, const QString &name) -> SummaryRow & {
        auto [it, added] = rows.try_emplace({group, code});
        if (added) {
            it->second.code1 = group;
            it->second.code2 = code;
            // The name is set only when the row is first made; later names for the same key are
            // ignored.
            it->second.名称２ = name;
        }
        return it->second;
    };
    // Listed categories and departments get rows even when no line adds to them.
    for (const CodeName &c : categories)
        rowOf(0, c.code, c.name).preFilled = true;
    for (const CodeName &d : departments)
        rowOf(1, d.code, d.name).preFilled = true;
    for (const SalesLine &l : sales) {
        SummaryRow &r = rowOf(0, l.項目区分, l.名称);
        const double n = l.SURYO;
        const auto times = [n](qint64 part) {
            return whole(double(part) * n);
        };
        // 金額 adds whole(合計 × SURYO), and each part adds its own rounded product.
        r.金額 += times(l.unit.合計());
        r.parts += {times(l.unit.基本金額),
                    times(l.unit.サービス料内),
                    times(l.unit.消費税内),
                    times(l.unit.サービス料外),
                    times(l.unit.消費税外)};
    }
    for (const PaymentLine &l : payments) {
        if (!l.部門)
            continue;
        rowOf(1, *l.部門, l.名称).金額 += whole(l.数量 * l.単価);
    }
    std::vector<SummaryRow> out;
    out.reserve(rows.size());
    for (auto &[key, row] : rows)
        out.push_back(std::move(row));
    return out;
}

std::vector<SummaryLine> summaryLines(const std::vector<SummaryRow> &rows)
{
    std::vector<SummaryLine> out;
    out.reserve(rows.size());
    for (const SummaryRow &r : rows) {
        SummaryLine l;
        l.名称１ = groupName(r.code1);
        l.名称２ = r.名称２;
        l.code1 = r.code1;
        l.金額 = r.金額;
        l.parts = r.parts;
        out.push_back(std::move(l));
    }
    return out;
}

// Writes each line, plus a shaded group row whenever code1 changes and after the last line. A
// sales group (code1 0) writes and adds its six sums and the tax total (tax in + tax out) to
// totals[1]-totals[7]; any other group adds only its amount to totals[0].
SummaryTotals summaryGrid(const std::vector<SummaryLine> &lines, reports::GridSink &grid)
{
    SummaryTotals totals{};
    std::array<qint64, 6> sums{}; // amount, base, tax in, service in, tax out, service out
    std::optional<qint64> group;
    auto closeGroup = [&] {
        const int row = grid.addRow();
        grid.shade(row, 1, 10, GreyColor);
        grid.setText(3, row, yen(sums[0]));
        // group always has a value here, because closeGroup runs only after a line has set it.
        if (*group == 0) {
            for (size_t i = 1; i < 6; ++i)
                grid.setText(int(3 + i), row, yen(sums[i]));
            grid.setText(9, row, yen(sums[2] + sums[4]));
            for (size_t i = 0; i < 6; ++i)
                totals[1 + i] += sums[i];
            totals[7] += sums[2] + sums[4];
        } else {
            totals[0] += sums[0];
        }
        sums.fill(0);
    };
    for (const SummaryLine &l : lines) {
        if (group && *group != l.code1)
            closeGroup();
        group = l.code1;
        const int row = grid.addRow();
        grid.setText(1, row, l.名称１);
        grid.setText(2, row, l.名称２);
        grid.setText(3, row, yen(l.金額));
        sums[0] += l.金額;
        if (l.code1 == 0) {
            const AmountParts &p = l.parts;
            // Grid columns 4-8 take base, tax in, service in, tax out and service out, in the
            // order of sums[1]-sums[5].
            const qint64 v[] = {p.基本金額, p.消費税内, p.サービス料内, p.消費税外, p.サービス料外};
            for (size_t i = 0; i < 5; ++i) {
                grid.setText(int(4 + i), row, yen(v[i]));
                sums[1 + i] += v[i];
            }
            grid.setText(9, row, yen(p.消費税()));
        }
    }
    if (group)
        closeGroup();
    return totals;
}

// A date that does not parse comes back unchanged; otherwise it is rewritten by txt::ymd, one day
// later when tomorrow is set.
QString checkOutDay(const QString &reportDate, bool tomorrow)
{
    const auto d = txt::parseDate(reportDate);
    if (!d)
        return reportDate;
    return txt::ymd(tomorrow ? d->addDays(1) : *d);
}

} // namespace SeisanBuild
