#include "reports/NendoBuild.h"

#include "app/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "reports/GridSink.h"

#include <QVariant>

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
    __int128 q = num / den;
    if (num % den != 0 && ((num < 0) != (den < 0)))
        --q;
    return qint64(q);
}

} // namespace

// ---- fiscal year -------------------------------------------------------------------------------

int startMonth(const QString &nendoKaisi)
{
    const int m = txt::valLong(nendoKaisi.section(u'/', 0, 0));
    return m >= 1 && m <= 12 ? m : 1;
}

std::optional<int> yearInRange(const QString &yearLabel)
{
    const QString t = yearLabel.trimmed();
    if (t.isEmpty() || t.size() > 4 || !txt::sujiCheck(t))
        return std::nullopt;
    const int y = int(txt::valLong(t));
    if (y < firstYear || y > lastYear)
        return std::nullopt;
    return y;
}

QString yearRangeText()
{
    return u"集計できる年度は%1年から%2年までです。"_s.arg(firstYear).arg(lastYear);
}

Periods periods(const QString &yearLabel, int start)
{
    const QString yy = txt::rightByte(yearLabel, 2);
    const qint64 y = txt::valLong(yy);
    Periods p;
    if (start <= 1) {
        p.Honnen_P1 = yy + u"01"_s;
        p.Honnen_P2 = yy + u"12"_s;
        p.Sakunen_P1 = twoDigits(y - 1) + u"01"_s;
        p.Sakunen_P2 = twoDigits(y - 1) + u"12"_s;
    } else {
        p.Honnen_P1 = yy + twoDigits(start);
        p.Honnen_P2 = twoDigits(y + 1) + twoDigits(start - 1);
        p.Sakunen_P1 = twoDigits(y - 1) + twoDigits(start);
        p.Sakunen_P2 = yy + twoDigits(start - 1);
    }
    return p;
}

int Tuki_Index(const QString &yymm, int start)
{
    const QString mm = txt::rightByte(yymm, 2);
    const int m = txt::sujiCheck(mm) ? txt::valLong(mm) : 0;
    // Months outside 01-12 would otherwise land inside the year through the wrap.
    if (m < 1 || m > 12)
        return 0;
    return m >= start ? m - start + 1 : m - start + 13;
}

int calendarMonth(int start, int n)
{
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

QString lineQuery(int kind)
{
    return kind == 0 || kind == 1 ? u"Q_年度・明細（売上科目）"_s : u"Q_年度・明細（自由項目）"_s;
}

QString lineKeyField(int kind)
{
    return kind == 0 || kind == 1 ? u"売上CODE"_s : u"CODE"_s;
}

QString codeQuery(int kind)
{
    return kind == 0 || kind == 1 ? u"Q_年度・売上科目名"_s : u"Q_年度・自由項目名"_s;
}

int passGroup(int kind, int check, bool archive)
{
    return archive && (kind == 0 || kind == 1) ? 0 : check;
}

// ---- ratios ------------------------------------------------------------------------------------

qint64 ratioDown(qint64 thisYear, qint64 lastYear)
{
    return lastYear == 0 ? 0 : floorDiv(__int128(thisYear) * 100, lastYear);
}

qint64 codeRatio(qint64 thisYear, qint64 lastYear)
{
    return thisYear == 0 ? 0 : ratioDown(thisYear, lastYear);
}

qint64 totalRatio(qint64 thisYear, qint64 lastYear)
{
    if (thisYear == 0 || lastYear == 0)
        return 0;
    __int128 num = __int128(thisYear) * 100;
    __int128 den = lastYear;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const qint64 q = floorDiv(num, den);
    const __int128 twice = (num - __int128(q) * den) * 2;
    if (twice > den || (twice == den && q % 2 != 0))
        return q + 1;
    return q;
}

qint32 ratioColor(qint64 thisYear, qint64 lastYear)
{
    if (thisYear == 0 && lastYear == 0)
        return BothZeroColor;
    return thisYear < lastYear ? BelowColor : NotBelowColor;
}

// ---- gathering ---------------------------------------------------------------------------------

namespace {

// A stored key as a master's code can equal it: a whole number.
bool wholeNumberAt(const db::RowReader &rd, int column)
{
    if (!rd.isNumberAt(column))
        return false;
    const double v = rd.realAt(column);
    return v == double(rd.integerAt(column));
}

} // namespace

Lines readLines(db::RowReader &rd, QStringView keyField)
{
    const int key = rd.requiredField(keyField);
    const int amount = rd.requiredField(u"金額");
    // The lines come by date: a month's and a date's text are made once for their lines.
    reports::RepeatedText yymm(rd.requiredField(u"YYMM")), day(rd.requiredField(u"売上日"));
    Lines out;
    while (rd.next()) {
        Line l;
        l.key = whole(reports::figureAt(rd, key));
        l.keyed = wholeNumberAt(rd, key);
        l.金額 = whole(reports::figureAt(rd, amount));
        QString m = yymm(rd), d = day(rd);
        if (out.texts.empty() || out.texts.back().YYMM != m || out.texts.back().売上日 != d)
            out.texts.push_back({std::move(m), std::move(d)});
        l.text = quint32(out.texts.size() - 1);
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
    const bool items = m_kind == 0 || m_kind == 1;
    const int key = rd.requiredField(items ? u"売上CODE" : u"CODE");
    const int name = rd.requiredField(m_kind == 1 ? u"部門名称" : u"名称");
    const int department = m_kind == 1 ? rd.requiredField(u"部門CODE") : -1;
    while (rd.next()) {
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
    const auto [it, added] = m_lines.try_emplace(row.CODE1);
    WorkLine &w = it->second;
    if (added)
        w.名称 = row.名称;
    if (!m_haveLast || row.YYMM != m_lastYymm) {
        m_haveLast = true;
        m_lastYymm = row.YYMM;
        m_lastIndex = Tuki_Index(row.YYMM, m_start);
    }
    const int n = m_lastIndex;
    auto &months = lastYear ? w.昨年 : w.本年;
    if (n >= 1 && n <= 12)
        months[size_t(n - 1)] += row.金額;
    (lastYear ? w.横計昨年 : w.横計本年) += row.金額;
}

std::vector<reports::WorkRow> Gathering::workRows() const
{
    std::vector<reports::WorkRow> out;
    out.reserve(m_lines.size());
    for (const auto &[code, w] : m_lines) {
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
        r.ratio[size_t(n - 1)] = whole(figure(rs, QString(u"昨年比"_s + k)));
    }
    return r;
}

namespace {

QString percent(qint64 v)
{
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
