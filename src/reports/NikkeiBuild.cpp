/*
 * Builds the monthly payments and sales department day ledgers from plain source rows and one of
 * the two Kind entries. readYoko turns a definition row into column codes. readLines and
 * readGuests feed a Summer, which puts each counted amount at [day][slot] through dayOf and
 * slotOf, and finish() totals the days up to the chart date. frame() lays one grid row per day,
 * and list() must follow it on the same grid, writing day d into row d and then adding the total
 * row. Summer keeps references to its Kind and Yoko, so both must outlive it.
 */
#include "reports/NikkeiBuild.h"

#include "data/Keys.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "reports/GridSink.h"

using namespace Qt::StringLiterals;

namespace NikkeiBuild {

namespace {

// The layout follows from firstAmountCol and columns. Payments put 7 user columns at 2-8, the rest
// column at 9, the row total at 10 and the blank last column at 11, hence 12 widths. Sales leave
// 2-6 for the four guest counts and their sum, so 6 user columns sit at 7-12, the rest at 13, the
// total at 14 and the last column at 15, hence 16 widths.
const Kind kinds[2] = {
    {0,
     7,
     false,
     u"月次・入金部門日計表",
     u"当月の入金部門ごとの日計表です",
     u"Q_横軸定義を得る(入金部門)",
     {u"Q_入金部門日計表(前日)", u"Q_入金部門日計表(当日)", u"Q_入金部門日計表(日付)"},
     u"入金日",
     u"入金部門CODE",
     2,
     {6, 6, 12, 12, 12, 12, 12, 12, 12, 12, 12, 20}},
    {1,
     6,
     true,
     u"月次・売上部門日計表",
     u"当月の売上部門ごとの日計表です",
     u"Q_横軸定義を得る(売上部門)",
     {u"Q_売上部門日計表(前日)", u"Q_売上部門日計表(当日)", u"Q_売上部門日計表(日付)"},
     u"売上日",
     u"部門CODE",
     7,
     {5, 4, 5, 5, 5, 5, 5, 11, 11, 11, 11, 11, 11, 11, 11, 20}},
};

// Builds a numbered field name: field(u"横軸", 3, u"b") gives "横軸3b" and field(u"name", 3) gives
// "name3".
QString field(const char16_t *stem, int k, const char16_t *suffix = u"")
{
    return QString::fromUtf16(stem) + QString::number(k) + QString::fromUtf16(suffix);
}

// A code field as a whole number; nullopt for Null or text that is no number.
std::optional<qint64> code(const db::Recordset &rs, QStringView name)
{
    const QVariant v = reports::field(rs, name);
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return reports::whole(d);
}

// A missing, non-numeric or out-of-range code reads as NoBumon, the same value that undefined
// columns hold.
qint32 code32(const db::Recordset &rs, QStringView name)
{
    const auto c = code(rs, name);
    if (!c || *c < std::numeric_limits<qint32>::min() || *c > std::numeric_limits<qint32>::max())
        return NoBumon;
    return qint32(*c);
}

} // namespace

const Kind &kind(int pCode)
{
    // Any value other than 0 selects the sales kind.
    return kinds[pCode == 0 ? 0 : 1];
}

Yoko::Yoko()
{
    Yoko_Code.fill(NoBumon);
    Yoko_Code2.fill(NoBumon);
}

Yoko readYoko(const db::Recordset &rs, const Kind &k)
{
    Yoko y;
    if (rs.Eof())
        return y;
    for (int c = 1; c <= k.columns; ++c) {
        const QString name = reports::text(rs, field(u"name", c));
        // Only a named column takes code A; an unnamed one keeps the empty title and NoBumon.
        if (txt::lenByte(name) > 0) {
            y.Yoko_Name[size_t(c - 1)] = name;
            y.Yoko_Code[size_t(c - 1)] = code32(rs, field(u"横軸", c));
        }
    }
    // This second pass runs after every name is set, so a two-code column gets "A・B" even when
    // name A is empty. In that case code A stays NoBumon and only code B can match.
    for (int c = 1; c <= k.columns; ++c) {
        if (reports::figure(rs, field(u"opt", c)) != 0) {
            y.Yoko_Code2[size_t(c - 1)] = code32(rs, field(u"横軸", c, u"b"));
            y.Yoko_Name[size_t(c - 1)] = reports::text(rs, field(u"name", c)) + u"・"_s +
                                         reports::text(rs, field(u"name", c, u"b"));
        } else {
            y.Yoko_Code2[size_t(c - 1)] = NoBumon;
        }
    }
    return y;
}

int slotOf(const Yoko &y, const Kind &k, std::optional<qint64> code)
{
    // Codes A of all columns are searched before any code B, so a department that is code B of
    // column 0 and code A of column 3 goes to slot 3. No match, or no code, gives slot `columns`,
    // e.g. 7 for payments.
    if (!code)
        return k.restSlot();
    for (int s = 0; s < k.columns; ++s)
        if (y.Yoko_Code[size_t(s)] == *code)
            return s;
    for (int s = 0; s < k.columns; ++s)
        if (y.Yoko_Code2[size_t(s)] == *code)
            return s;
    return k.restSlot();
}

std::vector<QDate> dayFrame(const QString &getuji)
{
    std::vector<QDate> days;
    const auto d = txt::parseDate(getuji);
    if (!d)
        return days;
    // Walks from day 1 until the month changes, so a 30-day month yields 30 dates, with day 1 at
    // index 0.
    for (QDate day(d->year(), d->month(), 1); day.month() == d->month(); day = day.addDays(1))
        days.push_back(day);
    return days;
}

QStringList titles(const Kind &k, const Yoko &y, const std::array<QString, 5> &ninName)
{
    // Captions are pushed in grid column order: date and weekday at 0-1; for sales, ninName[1..4]
    // and their sum at 2-6 (ninName[0] is unused); then the user columns, the rest column, the row
    // total and an empty caption for the last column.
    QStringList t{u"日付"_s, u"曜日"_s};
    if (k.sales) {
        for (int i = 1; i <= 4; ++i)
            t << ninName[size_t(i)];
        t << u"人計"_s;
    }
    for (int s = 0; s < k.columns; ++s)
        t << y.Yoko_Name[size_t(s)];
    t << u"それ以外"_s << u"横計"_s << QString();
    return t;
}

void readLines(db::RowReader &rows, const Kind &k, Summer &into)
{
    const int entered = rows.requiredField(QString::fromUtf16(k.enteredField));
    const int day = rows.requiredField(u"集計日");
    const int dept = rows.requiredField(QString::fromUtf16(k.codeField));
    // Sales read their amount; payments their quantity and unit price.
    const int amount = k.sales ? rows.requiredField(u"金額") : -1;
    const int qty = k.sales ? -1 : rows.requiredField(u"数量");
    const int price = k.sales ? -1 : rows.requiredField(u"単価");
    // The lines come by date: a date's text is made once for its lines.
    reports::RepeatedText enteredText(entered), dayText(day);
    while (rows.next()) {
        Line l;
        l.entered = enteredText(rows);
        l.day = dayText(rows);
        const QVariant c = rows.valueAt(dept);
        bool ok = false;
        // Both a Null and a non-numeric department leave ok false. Either way code stays empty and
        // slotOf sends the line to the rest column.
        const double d = c.isNull() ? 0 : c.toDouble(&ok);
        if (ok)
            l.code = reports::whole(d);
        l.amount =
            k.sales ? reports::whole(reports::figureAt(rows, amount))
                    : reports::whole(reports::figureAt(rows, qty) * reports::figureAt(rows, price));
        into.add(l);
    }
}

Guests readGuests(const db::Recordset &rs)
{
    Guests g;
    g.date = reports::text(rs, u"日付");
    const char16_t *names[] = {u"人数１", u"人数２", u"人数３", u"人数４"};
    // The four counts go to n[0..3]; Summer::add shifts them to categories 1-4.
    for (size_t i = 0; i < 4; ++i)
        g.n[i] = reports::whole(reports::figure(rs, names[i]));
    return g;
}

qint64 Ledger::dayTotal(int day) const
{
    qint64 t = 0;
    // Sums every slot of the day. Slots past the rest column stay 0, so the total is the user
    // columns plus the rest.
    for (qint64 v : amounts[size_t(day)])
        t += v;
    return t;
}

qint64 Ledger::crossTotal() const
{
    qint64 t = 0;
    for (qint64 v : totals)
        t += v;
    return t;
}

Summer::Summer(const Kind &k, const Yoko &y, const QString &getuji, const QString &chart)
    : m_k(k)
    , m_y(y)
    , m_chart(chart)
{
    m_l.days = dayFrame(getuji);
}

int Summer::dayOf(const QString &date) const
{
    if (m_l.days.empty())
        return 0;
    // Lines come day by day: the day of the last date read serves until the date changes.
    if (date == m_lastDate)
        return m_lastDay;
    const QDate first = m_l.days.front();
    const auto d = txt::parseDate(date);
    m_lastDate = date;
    // Any date outside the month of days, or unreadable, gives day 0, which add() drops. The 14th
    // of that month gives 14 and indexes amounts[14].
    m_lastDay = d && d->year() == first.year() && d->month() == first.month() ? d->day() : 0;
    return m_lastDay;
}

bool Summer::counted(const QString &entered) const
{
    // Dates are compared as text, so the entered date and the chart date must share one
    // zero-padded format for text order to match date order. An empty entered date never counts.
    return !entered.isEmpty() && entered <= m_chart;
}

void Summer::add(const Line &line)
{
    const int day = dayOf(line.day);
    if (day == 0 || !counted(line.entered))
        return;
    m_l.amounts[size_t(day)][size_t(slotOf(m_y, m_k, line.code))] += line.amount;
}

void Summer::add(const Guests &g)
{
    if (!m_k.sales)
        return;
    // A night's date serves both as its day and as the date that the chart date cuts off.
    const int day = dayOf(g.date);
    if (day == 0 || !counted(g.date))
        return;
    for (size_t i = 0; i < 4; ++i)
        m_l.guests[size_t(day)][i + 1] += g.n[i];
}

Ledger Summer::finish()
{
    Ledger l = m_l;
    for (const QDate &d : l.days) {
        // Days are in order, so the first day after the chart date ends the loop. With the chart
        // date on the 10th, shown becomes 10, and later days' amounts stay out of the totals and
        // the print rows.
        if (txt::ymd(d) > m_chart)
            break;
        const int day = ++l.shown;
        for (int s = 0; s <= m_k.restSlot(); ++s)
            l.totals[size_t(s)] += l.amounts[size_t(day)][size_t(s)];
        for (size_t i = 1; i <= 4; ++i)
            l.guestTotals[i] += l.guests[size_t(day)][i];
    }
    return l;
}

Ledger sum(const Kind &k,
           const Yoko &y,
           const QString &getuji,
           const QString &chart,
           const std::vector<Line> &lines,
           const std::vector<Guests> &guests)
{
    Summer s(k, y, getuji, chart);
    for (const Line &line : lines)
        s.add(line);
    for (const Guests &g : guests)
        s.add(g);
    return s.finish();
}

void frame(reports::GridSink &grid, const Kind &k, const std::vector<QDate> &days)
{
    grid.clear();
    // Every day of the month gets a row, including days after the chart date, which list() leaves
    // without figures.
    for (const QDate &d : days) {
        const int row = grid.addRow();
        grid.setText(0, row, txt::formatAs(d, u"dd"));
        grid.setText(1, row, txt::formatAs(d, u"aaa"));
        grid.setText(k.lastCol(), row, u" "_s);
    }
}

std::vector<reports::WorkRow> list(reports::GridSink &grid, const Kind &k, const Ledger &l)
{
    using reports::yen;
    std::vector<reports::WorkRow> rows;
    auto people = [&](int row, const std::array<qint64, 5> &n) {
        qint64 sum = 0;
        for (size_t i = 1; i <= 4; ++i) {
            grid.setText(1 + int(i), row, yen(n[i]));
            sum += n[i];
        }
        grid.setText(6, row, yen(sum));
    };
    // Only shown days get figures and print rows. Days are 1-based while l.days is 0-based, hence
    // day - 1.
    for (int day = 1; day <= l.shown; ++day) {
        const auto &a = l.amounts[size_t(day)];
        reports::WorkRow w{{u"日付"_s, txt::ymd(l.days[size_t(day - 1)])}};
        for (int s = 0; s <= k.restSlot(); ++s) {
            w.emplace_back(u"横軸"_s + QString::number(s + 1), qlonglong(a[size_t(s)]));
            grid.setText(k.firstAmountCol + s, day, yen(a[size_t(s)]));
        }
        if (k.sales) {
            for (size_t i = 1; i <= 4; ++i)
                w.emplace_back(u"人数"_s + QString::number(i), qlonglong(l.guests[size_t(day)][i]));
            people(day, l.guests[size_t(day)]);
        }
        grid.setText(k.totalCol(), day, yen(l.dayTotal(day)));
        grid.setText(k.lastCol(), day, u" "_s);
        rows.push_back(std::move(w));
    }
    // The total row follows every day row of the frame, shown or not.
    const int total = grid.addRow();
    grid.setText(0, total, QString());
    grid.setText(1, total, u" "_s);
    if (k.sales)
        people(total, l.guestTotals);
    for (int s = 0; s <= k.restSlot(); ++s)
        grid.setText(k.firstAmountCol + s, total, yen(l.totals[size_t(s)]));
    grid.setText(k.totalCol(), total, yen(l.crossTotal()));
    // Shading runs from column 1 to the row total, leaving the date column and the blank last
    // column unshaded.
    grid.shade(total, 1, k.totalCol(), TotalColor);
    grid.setText(k.lastCol(), total, u" "_s);
    return rows;
}

QString recordSource()
{
    return u"QWP_日計表"_s;
}

db::Params amountParams(const Kind &k, const QString &yymm, bool bunsan)
{
    db::Params params{Keys::sisetu(), {u"Yymm"_s, yymm}};
    if (k.sales)
        params.emplace_back(u"Group"_s, bunsan ? 1 : 0);
    return params;
}

db::Params guestParams(const QString &yymm)
{
    return {Keys::heyaSisetu(), {u"Yymm"_s, yymm}};
}

} // namespace NikkeiBuild
