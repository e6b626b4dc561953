#include "reports/NitijiBuild.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "reports/ControlBreak.h"
#include "reports/GridSink.h"

#include <QStringList>
#include <QVariant>

using namespace Qt::StringLiterals;
using reports::figure;
using reports::text;
using reports::whole;
using reports::yen;

namespace NitijiBuild {

QString average(qint64 amount, qint64 quantity)
{
    if (quantity == 0)
        return {};
    return txt::formatAs(QVariant(double(amount) / double(quantity)), u"#,##0");
}

// ---- gathering -------------------------------------------------------------------------------

namespace {

// A code of a source row as text in `format`; a null code is its own key, 0.
QString code(const db::Recordset &rs, QStringView field, QStringView format)
{
    return txt::formatAs(QVariant(qlonglong(whole(figure(rs, field)))), format);
}

} // namespace

WorkLine readSalesSource(const db::Recordset &rs)
{
    WorkLine w;
    w.明細種 = 0;
    w.売上CODE = whole(figure(rs, u"売上CODE"));
    w.部門CODE = code(rs, u"BCODE", u"00");
    w.部門名称 = text(rs, u"BNAME");
    w.項目区分CODE = code(rs, u"項目区分CODE", u"0");
    w.項目区分 = text(rs, u"項目区分名称");
    w.科目名称 = text(rs, u"UNAME");
    const double s = figure(rs, u"SURYO");
    w.数量 = whole(s);
    const double kihon = figure(rs, u"基本金額") * s;
    const double zeiU = figure(rs, u"消費税(内)") * s;
    const double serU = figure(rs, u"サービス料（内）") * s;
    const double zeiS = figure(rs, u"消費税(外)") * s;
    const double serS = figure(rs, u"サービス料（外）") * s;
    w.金額 = whole(kihon + zeiU + serU + zeiS + serS);
    w.基本金額 = whole(kihon);
    w.税内 = whole(zeiU);
    w.サ内 = whole(serU);
    w.税外 = whole(zeiS);
    w.サ外 = whole(serS);
    return w;
}

WorkLine readPaymentSource(const db::Recordset &rs)
{
    WorkLine w;
    w.明細種 = 1;
    w.入金CODE = whole(figure(rs, u"入金CODE"));
    const auto dept = rs.value(u"入金部門CODE");
    w.部門CODE = dept ? txt::nullTrim(*dept) : QString();
    w.部門名称 = text(rs, u"入金部門名称");
    w.科目名称 = text(rs, u"入金名称");
    const double n = figure(rs, u"数量");
    w.数量 = whole(n);
    w.金額 = whole(figure(rs, u"単価") * n);
    return w;
}

reports::WorkRow summedFields(const WorkLine &line, const WorkLine &base)
{
    return {
        {u"数量"_s, qlonglong(base.数量 + line.数量)},
        {u"金額"_s, qlonglong(base.金額 + line.金額)},
        {u"基本金額"_s, qlonglong(base.基本金額 + line.基本金額)},
        {u"サービス料（内）"_s, qlonglong(base.サ内 + line.サ内)},
        {u"サービス料（外）"_s, qlonglong(base.サ外 + line.サ外)},
        {u"消費税（内）"_s, qlonglong(base.税内 + line.税内)},
        {u"消費税（外）"_s, qlonglong(base.税外 + line.税外)},
    };
}

reports::WorkRow newFields(const WorkLine &line)
{
    reports::WorkRow row{
        {u"明細種"_s, line.明細種},
        {u"売上CODE"_s, qlonglong(line.売上CODE)},
        {u"入金CODE"_s, qlonglong(line.入金CODE)},
        {u"部門CODE"_s, line.部門CODE},
        {u"部門名称"_s, line.部門名称},
        {u"科目名称"_s, line.科目名称},
        {u"項目区分CODE"_s, line.項目区分CODE},
        {u"項目区分"_s, line.項目区分},
    };
    for (auto &field : summedFields(line, WorkLine{}))
        row.push_back(std::move(field));
    return row;
}

WorkLine readWorkLine(const db::Recordset &rs, qint32 syu)
{
    WorkLine w;
    w.明細種 = syu;
    w.売上CODE = whole(figure(rs, u"売上CODE"));
    w.入金CODE = whole(figure(rs, u"入金CODE"));
    w.部門CODE = text(rs, u"部門CODE");
    w.部門名称 = text(rs, u"部門名称");
    w.科目名称 = text(rs, u"科目名称");
    w.項目区分CODE = text(rs, u"項目区分CODE");
    w.項目区分 = text(rs, u"項目区分");
    w.数量 = whole(figure(rs, u"数量"));
    w.金額 = whole(figure(rs, u"金額"));
    w.基本金額 = whole(figure(rs, u"基本金額"));
    w.税内 = whole(figure(rs, u"消費税(内)"));
    w.サ内 = whole(figure(rs, u"サービス料(内)"));
    w.税外 = whole(figure(rs, u"消費税(外)"));
    w.サ外 = whole(figure(rs, u"サービス料(外)"));
    return w;
}

// ---- listing ---------------------------------------------------------------------------------

QStringList businessHeadings(int kind)
{
    const QString blank = u" "_s;
    if (kind == 4)
        return {u"CODE"_s,
                u"部門"_s,
                u"CODE"_s,
                u"科目"_s,
                u"数量"_s,
                blank,
                u"金額"_s,
                blank,
                blank,
                blank,
                blank,
                blank,
                blank,
                blank};
    return {u"CODE"_s,
            u"部門"_s,
            u"CODE"_s,
            u"科目"_s,
            u"数量"_s,
            u"平均"_s,
            u"金額"_s,
            u"基本"_s,
            u"税(内"_s,
            u"サ(内"_s,
            u"税(外"_s,
            u"サ(外"_s,
            blank,
            blank};
}

namespace {

constexpr int LastColumn = 15;

// Figures of a sales line in the order the sums keep them: quantity, amount, base, tax inside,
// service inside, tax outside, service outside (grid columns 5, 7-12).
reports::ControlBreak::Sums salesFigures(const WorkLine &w)
{
    return {w.数量, w.金額, w.基本金額, w.税内, w.サ内, w.税外, w.サ外};
}

// Columns 7-12 of a sales row from its figures.
void writeAmounts(reports::GridSink &grid, int row, const reports::ControlBreak::Sums &f)
{
    for (int i = 1; i < 7; ++i)
        grid.setText(6 + i, row, yen(f[size_t(i)]));
}

// Columns 1-2 of a detail row: the department on the first row of a department.
void writeDepartment(reports::GridSink &grid, int row, const WorkLine &w, bool first)
{
    grid.setText(1, row, first ? w.部門CODE : QString());
    grid.setText(2, row, first ? w.部門名称 : QString());
}

void listSales(const std::vector<WorkLine> &lines,
               reports::GridSink &grid,
               std::vector<reports::WorkRow> &print)
{
    constexpr int Department = 0;
    QString className;
    reports::ControlBreak breaks(2, 7, [&](int level, const reports::ControlBreak::Sums &s) {
        const int row = grid.addRow();
        if (level == Department) {
            grid.shade(row, 1, LastColumn, SubtotalColor);
            grid.setText(2, row, u"部門計"_s);
        } else {
            grid.shade(row, 3, LastColumn, SubtotalColor);
            grid.setText(4, row, className + u"計"_s);
        }
        grid.setText(5, row, yen(s[0]));
        grid.setText(6, row, average(s[1], s[0]));
        writeAmounts(grid, row, s);
    });

    for (const WorkLine &w : lines) {
        const int changed = breaks.next({w.部門CODE, w.項目区分CODE});
        if (changed <= 1)
            className = w.項目区分;
        const int row = grid.addRow();
        writeDepartment(grid, row, w, changed == Department);
        grid.setText(3, row, txt::formatAs(QVariant(qlonglong(w.売上CODE)), u"000"));
        grid.setText(4, row, w.科目名称);
        grid.setText(5, row, QString::number(w.数量));
        grid.setText(6, row, average(w.金額, w.数量));
        const auto f = salesFigures(w);
        writeAmounts(grid, row, f);
        breaks.add(f);

        reports::WorkRow p{
            {u"CODE0"_s, u"0"_s},
            {u"CODE1"_s, w.部門CODE},
            {u"NAME1"_s, w.部門名称},
            {u"CODE2"_s, w.項目区分CODE},
            {u"NAME2"_s, w.項目区分},
            {u"CODE3"_s, QString::number(w.売上CODE)},
            {u"NAME3"_s, w.科目名称},
            {u"SURYO"_s, qlonglong(w.数量)},
        };
        if (w.数量 != 0)
            p.emplace_back(u"TANKA"_s, double(w.金額) / double(w.数量));
        p.emplace_back(u"KING"_s, qlonglong(w.金額));
        p.emplace_back(u"KIHON"_s, qlonglong(w.基本金額));
        p.emplace_back(u"ZEI_U"_s, qlonglong(w.税内));
        p.emplace_back(u"ZEI_S"_s, qlonglong(w.税外));
        p.emplace_back(u"SER_U"_s, qlonglong(w.サ内));
        p.emplace_back(u"SER_S"_s, qlonglong(w.サ外));
        print.push_back(std::move(p));
    }
    breaks.finish();
    if (breaks.listed()) {
        const int row = grid.addRow();
        grid.shade(row, 1, LastColumn, TotalColor);
        grid.setText(2, row, u"売上計"_s);
        writeAmounts(grid, row, breaks.total());
    }
}

void listPayments(const std::vector<WorkLine> &lines,
                  reports::GridSink &grid,
                  std::vector<reports::WorkRow> &print)
{
    reports::ControlBreak breaks(1, 1, [&](int, const reports::ControlBreak::Sums &s) {
        const int row = grid.addRow();
        grid.shade(row, 1, LastColumn, SubtotalColor);
        grid.setText(2, row, u"部門計"_s);
        grid.setText(7, row, yen(s[0]));
    });

    for (const WorkLine &w : lines) {
        const int changed = breaks.next({w.部門CODE});
        const int row = grid.addRow();
        writeDepartment(grid, row, w, changed == 0);
        grid.setText(3, row, txt::formatAs(QVariant(qlonglong(w.入金CODE)), u"000"));
        grid.setText(4, row, w.科目名称);
        grid.setText(5, row, QString::number(w.数量));
        grid.setText(7, row, yen(w.金額));
        breaks.add({w.金額});

        print.push_back({
            {u"CODE0"_s, u"1"_s},
            {u"CODE1"_s, w.部門CODE},
            {u"NAME1"_s, w.部門名称},
            {u"CODE2"_s, 0},
            {u"NAME2"_s, QString()},
            {u"CODE3"_s, QString::number(w.入金CODE)},
            {u"NAME3"_s, w.科目名称},
            {u"SURYO"_s, qlonglong(w.数量)},
            {u"KING"_s, qlonglong(w.金額)},
        });
    }
    breaks.finish();
    if (breaks.listed()) {
        const int row = grid.addRow();
        grid.shade(row, 1, LastColumn, TotalColor);
        grid.setText(2, row, u"入金計"_s);
        grid.setText(7, row, yen(breaks.total()[0]));
    }
}

} // namespace

std::vector<reports::WorkRow> businessListing(int kind,
                                              const std::vector<WorkLine> &sales,
                                              const std::vector<WorkLine> &payments,
                                              reports::GridSink &grid)
{
    std::vector<reports::WorkRow> print;
    if (kind == 2 || kind == 3)
        listSales(sales, grid, print);
    if (kind == 2 || kind == 4)
        listPayments(payments, grid, print);
    return print;
}

} // namespace NitijiBuild
