/*
 * Turns the month's sales lines into per-key summaries. readLines reads Q_自由項目集計 forward and makes
 * one Line per row. Accumulator::add books each Line under its key and registers each pair of key
 * and reception once. list() then writes a day line and a month line per key into a grid, with
 * each key's share of the listed amounts, and returns the print rows. store() replaces the three
 * work tables with the build's rows. The 64-bit sums of figures and people go through addChecked,
 * and GridPlan fixes the grid column each value lands in.
 */
#include "reports/FreeItemBuild.h"

#include "data/Keys.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "reports/GridSink.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace FreeItemBuild {

namespace {

void addTo(qint64 &sum, qint64 value)
{
    // Per the header, a sum past 64 bits throws txt::Overflow, which ends the whole build.
    sum = txt::addChecked(sum, value);
}

} // namespace

void Figures::add(const Figures &f)
{
    addTo(suryo, f.suryo);
    addTo(king, f.king);
    parts += f.parts;
}

Figures
unitFigures(double quantity, double kihon, double zeiU, double zeiS, double serU, double serS)
{
    using reports::whole;
    Figures f;
    // Each unit amount is multiplied by the quantity before it is made whole. For example,
    // quantity 2, base 1000, outside tax 80 and the rest 0 give base 2000, outside tax 160 and an
    // amount of 2160.
    f.suryo = whole(quantity);
    f.parts.基本金額 = whole(kihon * quantity);
    f.parts.消費税内 = whole(zeiU * quantity);
    f.parts.消費税外 = whole(zeiS * quantity);
    f.parts.サービス料内 = whole(serU * quantity);
    f.parts.サービス料外 = whole(serS * quantity);
    f.king = f.parts.合計(); // whole yen, summed as the parts are: checked, never in doubles
    return f;
}

// ---- accumulation ----------------------------------------------------------------------------

void Accumulator::add(const Line &line)
{
    // The first line of a key creates an empty row. Codes and names are set only then, so later
    // lines' names are ignored.
    auto [it, added] = m_keys.try_emplace(line.codes);
    KeyRow &row = it->second;
    if (added) {
        row.codes = line.codes;
        row.names = line.names;
    }
    // Every line read lies in the month to date, so each goes into the month sums; only report-day
    // lines also go into the day sums.
    row.month.add(line.figures);
    addTo(row.monthPeople, line.people);
    if (line.today) {
        row.day.add(line.figures);
        addTo(row.dayPeople, line.people);
    }

    // The mapped value is the index the new registration will take, since it equals the vector's
    // size before push_back.
    const auto [reg, isNew] =
        m_registered.try_emplace(std::make_pair(line.codes, line.ukeban), m_receptions.size());
    if (isNew) {
        // A new registration counts its people as day guests only when its line is on the report
        // day, but always as month guests.
        m_receptions.push_back(
            {line.codes, line.ukeban, line.today, line.today ? line.people : 0, line.people});
        m_byKey[line.codes].push_back(reg->second);
    } else if (line.today) {
        // The latest report-day line gives the reception's day guests; its month guests stay
        // those of the line that registered it.
        Reception &r = m_receptions[reg->second];
        r.today = true;
        r.ninzu = line.people;
    }
}

std::vector<KeyRow> Accumulator::rows() const
{
    std::vector<KeyRow> out;
    out.reserve(m_keys.size());
    // m_keys is a std::map, so the rows come out sorted by level-1 code, then level 2, then level
    // 3.
    for (const auto &[codes, row] : m_keys)
        out.push_back(row);
    return out;
}

bool Accumulator::hasKey(const Codes &codes) const
{
    return m_keys.count(codes) != 0;
}

Counts Accumulator::count(const Codes &codes) const
{
    Counts c;
    const auto it = m_byKey.find(codes);
    if (it == m_byKey.end())
        return c;
    // Parties are registrations: kumisu2 counts all of the key's registrations, and kumisu counts
    // only those marked today. For example, reception A (today, 2 guests) and reception B (another
    // day, 3 guests) give kumisu 1, ninzu 2, kumisu2 2 and ninzu2 5.
    for (const size_t i : it->second) {
        const Reception &r = m_receptions[i];
        ++c.kumisu2;
        c.ninzu2 += r.ninzu2;
        if (r.today) {
            ++c.kumisu;
            c.ninzu += r.ninzu;
        }
    }
    return c;
}

// ---- listing ---------------------------------------------------------------------------------

std::set<int> GridPlan::nameColumns() const
{
    std::set<int> out;
    // Column 0 is never a name column; it is the narrow leading column, width 4.
    for (int c = 1; c <= names; ++c)
        out.insert(c);
    return out;
}

std::set<int> GridPlan::figureColumns() const
{
    std::set<int> out;
    // Runs to columns(), the heading count, so padding headings also widens the figure set.
    for (int c = names + 1; c <= columns(); ++c)
        out.insert(c);
    return out;
}

GridPlan GridPlan::forLevels(int levels, const Names &names)
{
    GridPlan p;
    p.names = levels;
    // With one level this gives columns 2, 11 and 13, the struct's defaults. With three it gives
    // 4, 13 and 15, and the share column first+8 is 12.
    p.first = levels + 1;
    p.monthZero = levels + 10;
    p.totalZero = levels + 12;

    // Narrower names as the levels grow; with three levels the first three figures and the share
    // narrower too. The column of the month-to-date "0" is the wide blank closing the figures.
    const double nameWidth[] = {25, 20, 16};
    // Widths cover columns 0 to monthZero; columns past it keep the grid's own width.
    p.widths.assign(size_t(p.monthZero + 1), 8);
    p.widths[0] = 4;
    for (int c = 1; c <= levels; ++c)
        p.widths[size_t(c)] = nameWidth[size_t(std::min(levels, 3) - 1)];
    if (levels == 3)
        for (const int c : {4, 5, 6, 12})
            p.widths[size_t(c)] = 6;
    p.widths[size_t(p.monthZero)] = 40;

    // Headings start at column 1. Without names, these headings are empty.
    for (int c = 0; c < levels; ++c)
        p.headings << names[size_t(c)];
    p.headings << u"人数"_s << u"組数"_s << reports::amountHeadings() << u"構成比"_s;
    // The padding makes columns() equal totalZero+1. For example, one level gives 14 headings, and
    // its month-total "0" sits in column 13.
    while (p.columns() < 13 + levels)
        p.headings << u" "_s;
    return p;
}

namespace {

using reports::yen;

// The eight listed figures of one line: guests, parties, then the six amounts.
std::array<qint64, 8> eight(qint64 ninzu, qint64 kumisu, const Figures &f)
{
    // This order fixes what columns first to first+7 hold and what each index of the totals arrays
    // sums.
    return {ninzu,
            kumisu,
            f.king,
            f.parts.基本金額,
            f.parts.消費税内,
            f.parts.サービス料内,
            f.parts.消費税外,
            f.parts.サービス料外};
}

void writeEight(reports::GridSink &grid,
                int row,
                int first,
                const std::array<qint64, 8> &values,
                std::array<qint64, 8> &totals)
{
    for (size_t i = 0; i < values.size(); ++i) {
        grid.setText(first + int(i), row, yen(values[i]));
        // Each value is added to the running total at the same index, so the totals match the
        // columns.
        addTo(totals[i], values[i]);
    }
}

std::optional<double> share(qint64 amount, qint64 base)
{
    // A zero base gives no share rather than a division by zero; the cell stays blank and the
    // field null.
    if (base == 0)
        return std::nullopt;
    // For example, 2500 of a base of 10000 gives 25.0.
    return double(amount) / double(base) * 100.0;
}

QVariant shareValue(const std::optional<double> &s)
{
    return s ? QVariant(*s) : QVariant();
}

void writeShare(reports::GridSink &grid, int col, int row, const std::optional<double> &s)
{
    // A share of 25 is shown as "25.0"; no share leaves the cell unwritten.
    if (s)
        grid.setText(col, row, txt::formatAs(QVariant(*s), u"#,##0.0"));
}

} // namespace

std::vector<reports::WorkRow> list(std::vector<KeyRow> &rows,
                                   const std::function<Counts(const KeyRow &)> &count,
                                   bool includeZeroDay,
                                   const GridPlan &plan,
                                   reports::GridSink &grid)
{
    const auto listed = [&](const KeyRow &r) {
        return includeZeroDay || r.day.king != 0;
    };

    // The share bases run over exactly the keys that are listed.
    qint64 dayBase = 0;
    qint64 monthBase = 0;
    for (const KeyRow &r : rows)
        if (listed(r)) {
            addTo(dayBase, r.day.king);
            addTo(monthBase, r.month.king);
        }

    std::array<qint64, 8> dayTotals{};
    std::array<qint64, 8> monthTotals{};
    const int shareCol = plan.first + 8;
    std::vector<reports::WorkRow> out;
    for (KeyRow &r : rows) {
        // The flag is written on every row, including the keys left out.
        r.listed = listed(r);
        if (!r.listed)
            continue;
        // Only listed keys get counts and shares; the others keep zero counts and no shares, and
        // store() writes them that way.
        r.counts = count(r);
        r.kosei = share(r.day.king, dayBase);
        r.kosei2 = share(r.month.king, monthBase);

        const int day = grid.addRow();
        // Names go only on the day line; the month line below it stays blank there.
        for (int n = 0; n < plan.names; ++n)
            grid.setText(n + 1, day, r.names[size_t(n)]);
        writeEight(grid, day, plan.first, eight(r.counts.ninzu, r.counts.kumisu, r.day), dayTotals);
        writeShare(grid, shareCol, day, r.kosei);

        const int month = grid.addRow();
        grid.shade(month, plan.shadeFirst, plan.shadeLast, MonthColor);
        writeEight(grid,
                   month,
                   plan.first,
                   eight(r.counts.ninzu2, r.counts.kumisu2, r.month),
                   monthTotals);
        writeShare(grid, shareCol, month, r.kosei2);
        grid.setText(plan.monthZero, month, u"0"_s);

        // The print row is taken after counts and shares are set, so it carries them.
        out.push_back(keyFields(r));
    }

    // The total lines write into a scratch array, so dayTotals and monthTotals are not added to
    // again.
    std::array<qint64, 8> unused{};
    const int dayTotal = grid.addRow();
    grid.shade(dayTotal, plan.shadeFirst, plan.shadeLast, TotalColor);
    writeEight(grid, dayTotal, plan.first, dayTotals, unused);
    const int monthTotal = grid.addRow();
    grid.shade(monthTotal, plan.shadeFirst, plan.shadeLast, TotalColor);
    writeEight(grid, monthTotal, plan.first, monthTotals, unused);
    grid.setText(plan.totalZero, monthTotal, u"0"_s);
    return out;
}

std::vector<reports::WorkRow> list(const Accumulator &acc,
                                   std::vector<KeyRow> &rows,
                                   bool includeZeroDay,
                                   const GridPlan &plan,
                                   reports::GridSink &grid)
{
    return list(
        rows, [&](const KeyRow &r) { return acc.count(r.codes); }, includeZeroDay, plan, grid);
}

reports::WorkRow keyFields(const KeyRow &r)
{
    const auto &c = r.counts;
    reports::WorkRow w{
        {u"code1"_s, r.codes[0]},
        {u"code2"_s, r.codes[1]},
        {u"code3"_s, r.codes[2]},
        {u"name1"_s, r.names[0]},
        {u"name2"_s, r.names[1]},
        {u"name3"_s, r.names[2]},
    };
    // The day's figures, then the month's under the same names ending in "2".
    for (const auto &[f, suffix] : {std::pair{&r.day, u""_s}, std::pair{&r.month, u"2"_s}}) {
        w.emplace_back(u"suryo"_s + suffix, qlonglong(f->suryo));
        w.emplace_back(u"king"_s + suffix, qlonglong(f->king));
        w.emplace_back(u"kihon"_s + suffix, qlonglong(f->parts.基本金額));
        w.emplace_back(u"zei_u"_s + suffix, qlonglong(f->parts.消費税内));
        w.emplace_back(u"zei_s"_s + suffix, qlonglong(f->parts.消費税外));
        w.emplace_back(u"ser_u"_s + suffix, qlonglong(f->parts.サービス料内));
        w.emplace_back(u"ser_s"_s + suffix, qlonglong(f->parts.サービス料外));
    }
    w.emplace_back(u"ninzu"_s, qlonglong(c.ninzu));
    w.emplace_back(u"kumisu"_s, qlonglong(c.kumisu));
    w.emplace_back(u"ninzu2"_s, qlonglong(c.ninzu2));
    w.emplace_back(u"kumisu2"_s, qlonglong(c.kumisu2));
    w.emplace_back(u"KOSEI"_s, shareValue(r.kosei));
    w.emplace_back(u"KOSEI2"_s, shareValue(r.kosei2));
    return w;
}

reports::WorkRow receptionFields(const Reception &r)
{
    return {
        {u"code1"_s, r.codes[0]},
        {u"code2"_s, r.codes[1]},
        {u"code3"_s, r.codes[2]},
        {u"受付番号"_s, r.ukeban},
        {u"当日"_s, r.today ? 1 : 0},
        {u"人数"_s, qlonglong(r.ninzu)},
        {u"人数2"_s, qlonglong(r.ninzu2)},
    };
}

// ---- the free-item summary window's source and store ----------------------------------------

namespace {

// A field's column of the source, resolved once; a field the source lacks is an error.
int column(const db::RowReader &rd, const QString &field)
{
    return rd.requiredField(field);
}

qint64 wholeAt(const db::RowReader &rd, int col)
{
    return reports::whole(rd.realAt(col));
}

qint32 codeAt(const db::RowReader &rd, int col)
{
    // Codes must fit 32 bits; a larger value throws txt::Overflow and ends the read. The value
    // then widens back into the 64-bit Codes.
    const qint64 v = wholeAt(rd, col);
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw txt::Overflow();
    return qint32(v);
}

} // namespace

QString shownAt(const db::RowReader &rd, int column)
{
    return txt::nullTrim(QVariant(rd.textAt(column)));
}

Accumulator readLines(db::Database &source, const Request &req)
{
    // Read forward, each line converted as it is booked: the month's lines are many, and only a
    // few of their columns are needed (the names only for the line that first shows a key).
    // The source reads the free items of the levels in use alone (0 names none).
    const auto item = [&](int l) {
        // A level past req.levels passes item 0 to the source.
        return l < req.levels ? req.items[size_t(l)] : 0;
    };
    db::RowReader rd(source,
                     u"Q_自由項目集計"_s,
                     {Keys::sisetu(req.facility),
                      {u"Dymd1"_s, req.firstDay},
                      {u"Dymd2"_s, req.date},
                      {u"Item1"_s, item(0)},
                      {u"Item2"_s, item(1)},
                      {u"Item3"_s, item(2)}});
    // Columns of each level's free item; -1 for a level not used or an item outside 1-6, which
    // keys every line 0 with an empty name.
    std::array<int, 3> codeCol{-1, -1, -1};
    std::array<int, 3> nameCol{-1, -1, -1};
    // The loop stops at three even when levels is larger, so codeCol and nameCol stay in range.
    for (int l = 0; l < req.levels && l < 3; ++l) {
        const int item = req.items[size_t(l)];
        if (item < 1 || item > 6)
            continue;
        // For example, item 4 reads the columns "FREE4" and "NAME4".
        codeCol[size_t(l)] = column(rd, u"FREE"_s + QString::number(item));
        nameCol[size_t(l)] = column(rd, u"NAME"_s + QString::number(item));
    }
    const int suryo = column(rd, u"数量"_s);
    const int kihon = column(rd, u"基本金額"_s);
    const int zeiU = column(rd, u"消費税（内）"_s);
    const int zeiS = column(rd, u"消費税（外）"_s);
    const int serU = column(rd, u"サービス料（内）"_s);
    const int serS = column(rd, u"サービス料（外）"_s);
    const std::array<int, 4> people{column(rd, u"人数１"_s),
                                    column(rd, u"人数２"_s),
                                    column(rd, u"人数３"_s),
                                    column(rd, u"人数４"_s)};
    const int date = column(rd, u"売上日"_s);
    const int uke = column(rd, u"受付番号"_s);

    Accumulator acc;
    while (rd.next()) {
        Line line; // fresh values on every line: nothing carries over from the line before
        for (size_t l = 0; l < 3; ++l)
            if (codeCol[l] >= 0)
                line.codes[l] = codeAt(rd, codeCol[l]);
        // A key takes the names of the line that first shows it; later lines' names are unused.
        if (!acc.hasKey(line.codes))
            for (size_t l = 0; l < 3; ++l)
                if (nameCol[l] >= 0)
                    line.names[l] = shownAt(rd, nameCol[l]);
        line.figures = unitFigures(rd.realAt(suryo),
                                   rd.realAt(kihon),
                                   rd.realAt(zeiU),
                                   rd.realAt(zeiS),
                                   rd.realAt(serU),
                                   rd.realAt(serS));
        for (const int p : people)
            line.people += wholeAt(rd, p);
        line.ukeban = shownAt(rd, uke);
        // The match is on exact text, so the source's 売上日 must take the same form as req.date to
        // count as the report day.
        line.today = shownAt(rd, date) == req.date;
        acc.add(line);
    }
    return acc;
}

void store(db::Database &work,
           const std::vector<KeyRow> &rows,
           const std::vector<Reception> &receptions,
           const std::vector<reports::WorkRow> &printRows)
{
    std::vector<reports::WorkRow> keys;
    keys.reserve(rows.size());
    // The key table gets every key row, listed or not, while the print rows hold the listed ones
    // only.
    for (const KeyRow &r : rows)
        keys.push_back(keyFields(r));
    std::vector<reports::WorkRow> regs;
    regs.reserve(receptions.size());
    for (const Reception &r : receptions)
        regs.push_back(receptionFields(r));
    // The key rows, print rows and registrations each replace their table's rows in turn.
    reports::replaceRows(work, u"QWP_自由項目集計"_s, keys);
    reports::replaceRows(work, u"QWP_自由項目集計2"_s, printRows);
    reports::replaceRows(work, u"QW_PrtUke"_s, regs);
}

} // namespace FreeItemBuild
