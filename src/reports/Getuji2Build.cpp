/*
 * Reads the payment or sales source rows into SourceLines, with every amount multiplied by the
 * quantity. These are summed into an in-memory work table keyed by kind, department and item. The
 * results are then converted to and from the work table's columns, and listed into a GridSink with
 * a subtotal or department row per department and a total. A SourceReader reads from either a
 * Recordset or a RowReader, and m_rd decides which one it uses. WorkTable keeps the first line's
 * figures and the month sums; rows() returns them in key order, and setShares fills 構成比2 from
 * them. The two listings expect rows grouped by department, as rows() yields them, and build their
 * breaks on the department code.
 */
#include "reports/Getuji2Build.h"

#include "data/AmountParts.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "reports/ControlBreak.h"
#include "reports/FreeItemBuild.h"
#include "reports/GridSink.h"

#include <QVariant>

#include <iterator>

using namespace Qt::StringLiterals;
using reports::figure;
using reports::text;
using reports::whole;
using reports::yen;

namespace Getuji2Build {

namespace {

// Formats the integer through a QVariant with a format code such as "000".
QString formatted(qint64 v, QStringView code)
{
    return txt::formatAs(QVariant(qlonglong(v)), code);
}

// The names of the seven figures, first-line columns and month columns.
const char16_t *const FirstColumns[FigureCount] = {u"数量",
                                                   u"基本金額",
                                                   u"金額",
                                                   u"消費税（内）",
                                                   u"消費税（外）",
                                                   u"サービス料（内）",
                                                   u"サービス料（外）"};
// Both arrays are indexed by Figure, so their order must follow the Figure enum, or workFields and
// readWorkLine would swap columns.
const char16_t *const MonthColumns[FigureCount] = {u"数量2",
                                                   u"基本金額2",
                                                   u"金額2",
                                                   u"消費税（内）2",
                                                   u"消費税（外）2",
                                                   u"サービス料（内）2",
                                                   u"サービス料（外）2"};

} // namespace

// ---- sources ---------------------------------------------------------------------------------

namespace {

// The columns a reader finds, in this order: codes, names, quantity, then the amounts.
enum Column {
    // The enumerators index m_columns and match the positions in SalesColumns. PaymentColumns
    // fills only the first six, with 単価 at Kihon0.
    BCode,
    Code,
    BumonName,
    Name,
    Quantity,
    Kihon0,
    ZeiUti0,
    ZeiSoto0,
    SerUti0,
    SerSoto0
};

// For payments NAME2 sits at the department-name position and 単価 at the base-amount position.
const char16_t *const PaymentColumns[] = {u"BCODE", u"CODE", u"NAME2", u"NAME", u"数量", u"単価"};
const char16_t *const SalesColumns[] = {u"BCODE",
                                        u"CODE",
                                        u"部門名称",
                                        u"名称",
                                        u"SURYO",
                                        u"基本金額",
                                        u"消費税(内)",
                                        u"消費税(外)",
                                        u"サービス料（内）",
                                        u"サービス料（外）"};

} // namespace

// Slots a source does not fill keep -1. Payments leave the four tax and service slots at -1, and
// line() returns before it reads them.
template <class Source> void SourceReader::findColumns(const Source &source)
{
    m_columns.fill(-1);
    if (m_sales)
        for (size_t i = 0; i < std::size(SalesColumns); ++i)
            m_columns[i] = source.requiredField(SalesColumns[i]);
    else
        for (size_t i = 0; i < std::size(PaymentColumns); ++i)
            m_columns[i] = source.requiredField(PaymentColumns[i]);
}

// Exactly one of m_rs and m_rd is set by a constructor, and number() and name() branch on m_rd.
SourceReader::SourceReader(const db::Recordset &rs, bool sales)
    : m_rs(&rs)
    , m_sales(sales)
{
    findColumns(rs);
}

SourceReader::SourceReader(const db::RowReader &rd, bool sales)
    : m_rd(&rd)
    , m_sales(sales)
{
    findColumns(rd);
}

// Over a Recordset, a null pointer from valueAt reads 0.
double SourceReader::number(int column) const
{
    const int c = m_columns[size_t(column)];
    if (m_rd)
        return m_rd->realAt(c);
    const QVariant *v = m_rs->valueAt(c);
    return v ? figure(*v) : 0;
}

// Over a Recordset, a null pointer from valueAt reads an empty name.
QString SourceReader::name(int column) const
{
    const int c = m_columns[size_t(column)];
    if (m_rd)
        return FreeItemBuild::shownAt(*m_rd, c);
    const QVariant *v = m_rs->valueAt(c);
    return v ? txt::nullTrim(*v) : QString();
}

// The quantity is taken whole first, and every unit amount is multiplied by that whole quantity
// and taken whole on its own. With quantity 3, base 500 and outside tax 40, the base is 1500, the
// tax 120, and the amount is the parts' sum. Payments set only the quantity and the amount; every
// other figure stays 0.
SourceLine SourceReader::line() const
{
    SourceLine l;
    l.bumon = whole(number(BCode));
    l.code = whole(number(Code));
    l.bumonName = name(BumonName);
    l.name = name(Name);
    const qint64 q = whole(number(Quantity));
    l.figures[Suryo] = q;
    if (!m_sales) {
        // The payment's unit price stands where the sales' base amount does.
        l.figures[Kingaku] = whole(number(Kihon0) * double(q));
        return l;
    }
    AmountParts p;
    p.基本金額 = whole(number(Kihon0) * double(q));
    p.消費税内 = whole(number(ZeiUti0) * double(q));
    p.消費税外 = whole(number(ZeiSoto0) * double(q));
    p.サービス料内 = whole(number(SerUti0) * double(q));
    p.サービス料外 = whole(number(SerSoto0) * double(q));
    l.figures[Kihon] = p.基本金額;
    l.figures[Kingaku] = p.合計(); // whole yen, the parts' checked sum
    l.figures[ZeiUti] = p.消費税内;
    l.figures[ZeiSoto] = p.消費税外;
    l.figures[SerUti] = p.サービス料内;
    l.figures[SerSoto] = p.サービス料外;
    return l;
}

// ---- work table ------------------------------------------------------------------------------

void WorkTable::Work_Add(qint64 kind, const SourceLine &line)
{
    // Only a key's first line gives the names and the first figures; later lines with other names
    // are ignored there. Every line, the first included, is added into month with addChecked.
    // Lines with amounts 1000 and 500 give first 1000 and month 1500.
    const std::array<qint64, 3> key{kind, line.bumon, line.code};
    auto it = m_rows.find(key);
    if (it == m_rows.end()) {
        WorkLine w;
        w.code1 = kind;
        w.code2 = line.bumon;
        w.code3 = line.code;
        w.name1 = line.bumonName;
        w.name2 = line.name;
        w.first = line.figures;
        it = m_rows.emplace(key, std::move(w)).first;
    }
    for (int f = 0; f < FigureCount; ++f)
        it->second.month[size_t(f)] =
            txt::addChecked(it->second.month[size_t(f)], line.figures[size_t(f)]);
}

// std::map orders the array keys lexicographically, so rows come by kind, then department, then
// item.
std::vector<WorkLine> WorkTable::rows() const
{
    std::vector<WorkLine> out;
    out.reserve(m_rows.size());
    for (const auto &[key, row] : m_rows)
        out.push_back(row);
    return out;
}

// Only month[Kingaku] is summed, over every row given, whatever its kind.
qint64 monthTotal(const std::vector<WorkLine> &rows)
{
    qint64 total = 0;
    for (const WorkLine &w : rows)
        total += w.month[Kingaku];
    return total;
}

// A zero total gives an empty string, which workFields then leaves out. An amount of 250 of 1000
// gives 25.0 formatted with "#,##0.00".
QString share(qint64 amount, qint64 total)
{
    if (total == 0)
        return {};
    return txt::formatAs(QVariant(double(amount) / double(total) * 100.0), u"#,##0.00");
}

// The total is taken once over all rows before any share is set.
void setShares(std::vector<WorkLine> &rows)
{
    const qint64 total = monthTotal(rows);
    for (WorkLine &w : rows)
        w.share = share(w.month[Kingaku], total);
}

// Fields go in the order codes, names, seven first figures, seven month figures, then 構成比2 only
// when it is non-empty.
reports::WorkRow workFields(const WorkLine &w)
{
    reports::WorkRow row{
        {u"CODE1"_s, qlonglong(w.code1)},
        {u"CODE2"_s, qlonglong(w.code2)},
        {u"CODE3"_s, qlonglong(w.code3)},
        {u"名称１"_s, w.name1},
        {u"名称２"_s, w.name2},
    };
    for (int f = 0; f < FigureCount; ++f)
        row.emplace_back(QString::fromUtf16(FirstColumns[f]), qlonglong(w.first[size_t(f)]));
    for (int f = 0; f < FigureCount; ++f)
        row.emplace_back(QString::fromUtf16(MonthColumns[f]), qlonglong(w.month[size_t(f)]));
    if (!w.share.isEmpty())
        row.emplace_back(u"構成比2"_s, w.share);
    return row;
}

// Reads back the same column names workFields writes, through the shared arrays.
WorkLine readWorkLine(const db::Recordset &rs)
{
    WorkLine w;
    w.code1 = whole(figure(rs, u"CODE1"));
    w.code2 = whole(figure(rs, u"CODE2"));
    w.code3 = whole(figure(rs, u"CODE3"));
    w.name1 = text(rs, u"名称１");
    w.name2 = text(rs, u"名称２");
    for (int f = 0; f < FigureCount; ++f) {
        w.first[size_t(f)] = whole(figure(rs, FirstColumns[f]));
        w.month[size_t(f)] = whole(figure(rs, MonthColumns[f]));
    }
    w.share = text(rs, u"構成比2");
    return w;
}

// ---- listings --------------------------------------------------------------------------------

namespace {

// The department a listing is in: the key of the control break, CODE2 as "000", with the code
// and the name of its last row.
struct Department
{
    qint64 code = 0;
    QString name;
};

// The break key is the formatted text of code2, so departments are compared by that text.
QString departmentKey(const WorkLine &w)
{
    return formatted(w.code2, u"000");
}

} // namespace

// The ControlBreak carries one sum, the month amount. Its callback writes the closing row of the
// department held in dept.
void paymentListing(bool bumon, const std::vector<WorkLine> &rows, reports::GridSink &grid)
{
    constexpr int LastColumn = 5;
    grid.clear();
    Department dept;
    reports::ControlBreak breaks(1, 1, [&](int, const reports::ControlBreak::Sums &s) {
        const int row = grid.addRow();
        // By department the closing row is the department's only row. By item it is a grey
        // subtotal after the item rows.
        if (bumon) {
            grid.setText(1, row, QString::number(dept.code));
            grid.setText(2, row, dept.name);
        } else {
            grid.shade(row, 1, LastColumn, SubtotalColor);
            grid.setText(2, row, dept.name + u" (小計)"_s);
        }
        grid.setText(4, row, yen(s[0]));
    });
    for (const WorkLine &w : rows) {
        // next() runs before dept is updated, so a break it fires still sees the previous
        // department's code and name.
        breaks.next({departmentKey(w)});
        dept = {w.code2, w.name1};
        if (!bumon) {
            const int row = grid.addRow();
            grid.setText(1, row, formatted(w.code3, u"000"));
            grid.setText(2, row, w.name2);
            grid.setText(3, row, yen(w.month[Suryo]));
            grid.setText(4, row, yen(w.month[Kingaku]));
        }
        // The amount is added after the item row is written, so the subtotal row follows its
        // items.
        breaks.add({w.month[Kingaku]});
    }
    breaks.finish();
    // The silver total row is written only when listed() is true.
    if (breaks.listed()) {
        const int row = grid.addRow();
        grid.shade(row, 1, LastColumn, TotalColor);
        grid.setText(4, row, yen(breaks.total()[0]));
    }
}

std::vector<reports::WorkRow>
salesListing(bool bumon, const std::vector<WorkLine> &rows, reports::GridSink &grid)
{
    constexpr int LastColumn = 11;
    // Sums in grid order: amount, base, tax inside, service inside, tax outside, service outside
    // (columns 4-9).
    auto sums = [](const WorkLine &w) {
        const Figures &m = w.month;
        return reports::ControlBreak::Sums{
            m[Kingaku], m[Kihon], m[ZeiUti], m[SerUti], m[ZeiSoto], m[SerSoto]};
    };
    // Writes the six sums into grid columns 4 to 9 in the order given.
    auto amounts = [&grid](int row, const reports::ControlBreak::Sums &s) {
        for (int i = 0; i < 6; ++i)
            grid.setText(4 + i, row, yen(s[size_t(i)]));
    };

    grid.clear();
    std::vector<reports::WorkRow> print;
    Department dept;
    reports::ControlBreak breaks(1, 6, [&](int, const reports::ControlBreak::Sums &s) {
        const int row = grid.addRow();
        if (bumon) {
            const QString key = formatted(dept.code, u"000");
            // Sums follow grid order, so ZEI_S takes s[4] and SER_U takes s[3]. CODE0 to CODE3 all
            // hold the department formatted with "000", while grid column 1 shows it with "00".
            print.push_back({
                {u"CODE0"_s, key},
                {u"CODE1"_s, key},
                {u"CODE2"_s, key},
                {u"CODE3"_s, key},
                {u"NAME1"_s, dept.name},
                {u"KING"_s, qlonglong(s[0])},
                {u"KIHON"_s, qlonglong(s[1])},
                {u"ZEI_U"_s, qlonglong(s[2])},
                {u"ZEI_S"_s, qlonglong(s[4])},
                {u"SER_U"_s, qlonglong(s[3])},
                {u"SER_S"_s, qlonglong(s[5])},
            });
            grid.setText(1, row, formatted(dept.code, u"00"));
            grid.setText(2, row, dept.name);
        } else {
            grid.shade(row, 1, LastColumn, SubtotalColor);
            grid.setText(2, row, dept.name + u" (小計)"_s);
        }
        amounts(row, s);
    });
    for (const WorkLine &w : rows) {
        breaks.next({departmentKey(w)});
        dept = {w.code2, w.name1};
        const auto s = sums(w);
        if (!bumon) {
            const int row = grid.addRow();
            grid.setText(1, row, formatted(w.code3, u"000"));
            grid.setText(2, row, w.name2);
            grid.setText(3, row, yen(w.month[Suryo]));
            amounts(row, s);
            // Only item rows show the share, in column 10; department and total rows leave it
            // empty.
            grid.setText(10, row, w.share);
        }
        breaks.add(s);
    }
    breaks.finish();
    if (breaks.listed()) {
        const int row = grid.addRow();
        grid.shade(row, 1, LastColumn, TotalColor);
        amounts(row, breaks.total());
    }
    // Print rows are produced only by department; by item the vector stays empty.
    return print;
}

} // namespace Getuji2Build
