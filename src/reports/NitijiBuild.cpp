/*
 * Turns daily source rows into grid rows and print rows for three listings: sales and payments by
 * department, invoice detail by reception, and sales by reception. Readers convert source fields
 * into WorkLine, InvoiceSource or ReceptionLine, mostly multiplying per-unit figures by the
 * quantity and rounding with whole(). sumByKey merges work lines of one kind and code. Each
 * listing walks its lines in the order given, calls ControlBreak::next() before writing a line and
 * add() after it, and calls finish() at the end so the last subtotals come before any grand total.
 * Subtotals therefore follow the order in which the lines come.
 */
#include "reports/NitijiBuild.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "reports/ControlBreak.h"
#include "reports/GridSink.h"

#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;
using reports::figure;
using reports::text;
using reports::whole;
using reports::yen;

namespace NitijiBuild {

QString average(qint64 amount, qint64 quantity)
{
    // A zero quantity gives an empty text instead of a division. An amount of 1,000 over a
    // quantity of 3 gives 333.33, shown as "333" by the "#,##0" format.
    if (quantity == 0)
        return {};
    return txt::formatAs(QVariant(double(amount) / double(quantity)), u"#,##0");
}

// ---- gathering -------------------------------------------------------------------------------

namespace {

// A code of a source row as text in `format`; a null code is its own key, 0.
QString code(const db::RowReader &rs, QStringView field, int width)
{
    // The figure is made whole and handed to reports::digits with the width: 2 for department
    // codes and 1 for the class code in readSalesSource.
    return reports::digits(whole(figure(rs, field)), width);
}

} // namespace

// Each per-unit figure is multiplied by SURYO before rounding. 金額 is rounded from the unrounded
// sum of all five, so it can differ from the sum of the rounded parts. 明細種 0 marks a sales line.
WorkLine readSalesSource(const db::RowReader &rs)
{
    WorkLine w;
    w.明細種 = 0;
    w.売上CODE = whole(figure(rs, u"売上CODE"));
    w.部門CODE = code(rs, u"BCODE", 2);
    w.部門名称 = text(rs, u"BNAME");
    w.項目区分CODE = code(rs, u"項目区分CODE", 1);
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
    w.parts.基本金額 = whole(kihon);
    w.parts.消費税内 = whole(zeiU);
    w.parts.サービス料内 = whole(serU);
    w.parts.消費税外 = whole(zeiS);
    w.parts.サービス料外 = whole(serS);
    return w;
}

// 明細種 1 marks a payment line. The department code is taken as text without padding, and the amount
// is 単価 times 数量, rounded once.
WorkLine readPaymentSource(const db::RowReader &rs)
{
    WorkLine w;
    w.明細種 = 1;
    w.入金CODE = whole(figure(rs, u"入金CODE"));
    w.部門CODE = text(rs, u"入金部門CODE");
    w.部門名称 = text(rs, u"入金部門名称");
    w.科目名称 = text(rs, u"入金名称");
    const double n = figure(rs, u"数量");
    w.数量 = whole(n);
    w.金額 = whole(figure(rs, u"単価") * n);
    return w;
}

reports::WorkRow summedFields(const WorkLine &line, const WorkLine &base)
{
    // Adds the line to the base. With a default WorkLine as base, as newFields passes, the result
    // is the line's own figures. The tax and service keys here use full-width parentheses, unlike
    // some names the readers look up.
    AmountParts parts = base.parts;
    parts += line.parts;
    return {
        {u"数量"_s, qlonglong(txt::addChecked(base.数量, line.数量))},
        {u"金額"_s, qlonglong(txt::addChecked(base.金額, line.金額))},
        {u"基本金額"_s, qlonglong(parts.基本金額)},
        {u"サービス料（内）"_s, qlonglong(parts.サービス料内)},
        {u"サービス料（外）"_s, qlonglong(parts.サービス料外)},
        {u"消費税（内）"_s, qlonglong(parts.消費税内)},
        {u"消費税（外）"_s, qlonglong(parts.消費税外)},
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
    // The figures come from summedFields over an empty base, so new rows and summed rows carry the
    // same figure keys in the same order.
    for (auto &field : summedFields(line, WorkLine{}))
        row.push_back(std::move(field));
    return row;
}

std::vector<WorkLine> sumByKey(const std::vector<WorkLine> &lines)
{
    std::vector<WorkLine> rows;
    // Keyed by kind, sales code and payment code only. Lines that share the key but differ in
    // department or names keep the first line's texts.
    std::map<std::tuple<qint32, qint64, qint64>, size_t> index;
    for (const WorkLine &line : lines) {
        const auto [it, added] =
            index.try_emplace({line.明細種, line.売上CODE, line.入金CODE}, rows.size());
        if (added) {
            rows.push_back(line);
            continue;
        }
        WorkLine &w = rows[it->second];
        AmountParts parts = w.parts;
        parts += line.parts; // all or nothing: a sum that overflows leaves the row as it was
        w.数量 = txt::addChecked(w.数量, line.数量);
        w.金額 = txt::addChecked(w.金額, line.金額);
        w.parts = parts;
    }
    return rows;
}

namespace {

template <class Row> WorkLine workLineOf(const Row &rs, qint32 syu)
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
    w.parts.基本金額 = whole(figure(rs, u"基本金額"));
    w.parts.消費税内 = whole(figure(rs, u"消費税(内)"));
    w.parts.サービス料内 = whole(figure(rs, u"サービス料(内)"));
    w.parts.消費税外 = whole(figure(rs, u"消費税(外)"));
    w.parts.サービス料外 = whole(figure(rs, u"サービス料(外)"));
    return w;
}

} // namespace

WorkLine readWorkLine(const db::RowReader &rs, qint32 syu)
{
    return workLineOf(rs, syu);
}

WorkLine readWorkLine(const db::Recordset &rs, qint32 syu)
{
    return workLineOf(rs, syu);
}

// ---- listing ---------------------------------------------------------------------------------

QStringList businessHeadings(int kind)
{
    const QString blank = u" "_s;
    // Kind 4 lists payments only and gets 14 headings with quantity and amount but no average or
    // amount parts. Every other kind gets the average column, then reports::amountHeadings() and
    // two blanks.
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
    return QStringList{u"CODE"_s, u"部門"_s, u"CODE"_s, u"科目"_s, u"数量"_s, u"平均"_s} +
           reports::amountHeadings() + QStringList{blank, blank};
}

namespace {

// The right edge of every subtotal and total shading in the business listing.
constexpr int LastColumn = 15;

// Figures of a sales line in the order the sums keep them: quantity, amount, base, tax inside,
// service inside, tax outside, service outside (grid columns 5, 7-12).
reports::ControlBreak::Sums salesFigures(const WorkLine &w)
{
    return {w.数量,
            w.金額,
            w.parts.基本金額,
            w.parts.消費税内,
            w.parts.サービス料内,
            w.parts.消費税外,
            w.parts.サービス料外};
}

// Columns 7-12 of a sales row from its figures.
void writeAmounts(reports::GridSink &grid, int row, const reports::ControlBreak::Sums &f)
{
    // Index 0 of the sums is the quantity and is skipped; indexes 1-6 go to columns 7-12.
    for (int i = 1; i < 7; ++i)
        grid.setText(6 + i, row, yen(f[size_t(i)]));
}

// Columns 1-2 of a detail row: the department on the first row of a department.
void writeDepartment(reports::GridSink &grid, int row, const WorkLine &w, bool first)
{
    // Rows after the first of a department leave both department columns empty.
    grid.setText(1, row, first ? w.部門CODE : QString());
    grid.setText(2, row, first ? w.部門名称 : QString());
}

void listSales(const std::vector<WorkLine> &lines,
               reports::GridSink &grid,
               std::vector<reports::WorkRow> &print)
{
    constexpr int Department = 0;
    QString className;
    // Two break levels and seven sums. A department subtotal is shaded from column 1; a class
    // subtotal is shaded from column 3 and captioned with the class name. Both show the summed
    // quantity and its average, s[1] over s[0].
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
        // changed <= 1 covers both a new department and a new class within one department.
        // className is set after next(), so a subtotal that next() writes for the closing class
        // still reads that class's name.
        if (changed <= 1)
            className = w.項目区分;
        const int row = grid.addRow();
        writeDepartment(grid, row, w, changed == Department);
        grid.setText(3, row, reports::digits(w.売上CODE, 3));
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
        // For a zero quantity, TANKA is left out of the print row rather than divided by zero.
        if (w.数量 != 0)
            p.emplace_back(u"TANKA"_s, double(w.金額) / double(w.数量));
        p.emplace_back(u"KING"_s, qlonglong(w.金額));
        p.emplace_back(u"KIHON"_s, qlonglong(w.parts.基本金額));
        p.emplace_back(u"ZEI_U"_s, qlonglong(w.parts.消費税内));
        p.emplace_back(u"ZEI_S"_s, qlonglong(w.parts.消費税外));
        p.emplace_back(u"SER_U"_s, qlonglong(w.parts.サービス料内));
        p.emplace_back(u"SER_S"_s, qlonglong(w.parts.サービス料外));
        print.push_back(std::move(p));
    }
    breaks.finish();
    // The sales total is written only when a line was listed, and it carries no quantity or
    // average.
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
    // One break level, the department, with one sum: the amount, written in column 7.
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
        grid.setText(3, row, reports::digits(w.入金CODE, 3));
        grid.setText(4, row, w.科目名称);
        grid.setText(5, row, QString::number(w.数量));
        grid.setText(7, row, yen(w.金額));
        breaks.add({w.金額});

        // Payment print rows carry CODE0 "1" (sales carry "0"), have no class (CODE2 0, NAME2
        // empty) and carry no tax or service parts.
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
    // Kind 2 lists sales, then payments, on one grid and into one print list; kind 3 lists sales
    // only and kind 4 payments only. Any other kind lists nothing.
    if (kind == 2 || kind == 3)
        listSales(sales, grid, print);
    if (kind == 2 || kind == 4)
        listPayments(payments, grid, print);
    return print;
}

// ---- report header and rows ------------------------------------------------------------------

reports::WorkRow reportHeader(const QString &title, const QString &ymd, const QString &remark)
{
    return {{u"number"_s, 1}, {u"タイトル"_s, title}, {u"日付１"_s, ymd}, {u"備考"_s, remark}};
}

// ---- invoice detail --------------------------------------------------------------------------

InvoiceBasis invoiceBasis(bool option0, bool option1)
{
    // option0 wins over option1; with neither set, lines are gathered on the day before checkout.
    // Each basis pairs two captions with a sales query and a payment query.
    if (option0)
        return {u"<<売上日で集計>>"_s,
                u"<売上日で集計>"_s,
                u"Q_日次・請求明細(売上日)"_s,
                u"Q_日次・精算明細（入金当日）"_s};
    if (option1)
        return {u"<<チェックアウト日で集計>>"_s,
                u"<チェックアウト日で集計>"_s,
                u"Q_日次・請求明細(アウト日)"_s,
                u"Q_日次・精算明細（入金アウト日）"_s};
    return {u"<<チェックアウト前日で集計>>"_s,
            u"<チェックアウト前日で集計>"_s,
            u"Q_日次・請求明細(アウト前日)"_s,
            u"Q_日次・精算明細（入金アウト前日）"_s};
}

// Resolves every column position once, so each row is then read by index. A payment reader uses
// 入金CODE and 数量 and adds 入金名称 and 単価. A sales reader uses CODE and SURYO and adds the five amount
// parts. The fields of the other variant stay unset.
InvoiceColumns::InvoiceColumns(const db::RowReader &rs, bool payment)
    : 受付番号(rs.requiredField(u"受付番号"))
    , 名称(rs.requiredField(u"名称"))
    , 氏名(rs.requiredField(u"氏名"))
    , チェックイン(rs.requiredField(u"チェックイン"))
    , 泊数(rs.requiredField(u"泊数"))
    , チェックアウト(rs.requiredField(u"チェックアウト"))
    , 顧客KEY(rs.requiredField(u"顧客KEY"))
    , 人数{rs.requiredField(u"人数１"),
         rs.requiredField(u"人数２"),
         rs.requiredField(u"人数３"),
         rs.requiredField(u"人数４")}
    , code(rs.requiredField(payment ? u"入金CODE" : u"CODE"))
    , 数量(rs.requiredField(payment ? u"数量" : u"SURYO"))
{
    if (payment) {
        入金名称 = rs.requiredField(u"入金名称");
        単価 = rs.requiredField(u"単価");
        return;
    }
    const char16_t *const names[] = {
        u"基本金額", u"消費税(内)", u"サービス料（内）", u"消費税(外)", u"サービス料（外）"};
    for (int i = 0; i < 5; ++i)
        parts[i] = rs.requiredField(names[i]);
}

namespace {

// The reception part of an invoice detail source row. Every line of a reception carries the same
// stay, so a line of the reception `previous` belongs to takes the stay from it unread.
InvoiceSource readStay(const db::RowReader &rs, const InvoiceColumns &c, const InvoiceSource *previous)
{
    using reports::figureAt;
    using reports::textAt;
    InvoiceSource s;
    s.受付番号 = textAt(rs, c.受付番号);
    s.名称 = textAt(rs, c.名称);
    // Only the stay fields are reused: 受付番号 and 名称 are read on every line, and a line of another
    // reception reads everything.
    if (previous && previous->受付番号 == s.受付番号) {
        s.氏名 = previous->氏名;
        s.チェックイン = previous->チェックイン;
        s.泊数 = previous->泊数;
        s.チェックアウト = previous->チェックアウト;
        s.顧客KEY = previous->顧客KEY;
        s.人数 = previous->人数;
        return s;
    }
    s.氏名 = textAt(rs, c.氏名);
    s.チェックイン = textAt(rs, c.チェックイン);
    s.泊数 = textAt(rs, c.泊数);
    s.チェックアウト = textAt(rs, c.チェックアウト);
    s.顧客KEY = whole(figureAt(rs, c.顧客KEY));
    qint64 people = 0;
    // The four guest counts are summed into one text: counts 2, 1, 0 and 0 give "3".
    for (const int f : c.人数)
        people += whole(figureAt(rs, f));
    s.人数 = QString::number(people);
    return s;
}

} // namespace

InvoiceSource readInvoiceSales(const db::RowReader &rs,
                               const InvoiceColumns &c,
                               const InvoiceSource *previous)
{
    using reports::figureAt;
    InvoiceSource s = readStay(rs, c, previous);
    s.code = whole(figureAt(rs, c.code));
    // The quantity is rounded before it multiplies each part, and the sum is rounded once.
    // Quantity 2 with parts 1,000, 80 and 100 gives 2,360.
    const qint64 q = whole(figureAt(rs, c.数量));
    double sum = 0;
    for (const int f : c.parts)
        sum += figureAt(rs, f) * double(q);
    s.amount = whole(sum);
    return s;
}

InvoiceSource readInvoicePayment(const db::RowReader &rs,
                                 const InvoiceColumns &c,
                                 const InvoiceSource *previous)
{
    using reports::figureAt;
    InvoiceSource s = readStay(rs, c, previous);
    s.payment = true;
    s.code = whole(figureAt(rs, c.code));
    s.入金名称 = reports::textAt(rs, c.入金名称);
    // 数量 times 単価, rounded once; unlike sales lines, no parts are kept.
    s.amount = whole(figureAt(rs, c.数量) * figureAt(rs, c.単価));
    return s;
}

InvoiceSource readInvoiceSales(const db::RowReader &rs, const InvoiceSource *previous)
{
    // Resolves the columns again on every call; a loop over many rows can build InvoiceColumns
    // once and call the overload that takes it.
    return readInvoiceSales(rs, InvoiceColumns(rs, false), previous);
}

InvoiceSource readInvoicePayment(const db::RowReader &rs, const InvoiceSource *previous)
{
    return readInvoicePayment(rs, InvoiceColumns(rs, true), previous);
}

std::vector<reports::WorkRow> invoiceDataRows(const std::vector<InvoiceSource> &sales,
                                              const std::vector<InvoiceSource> &payments)
{
    std::vector<reports::WorkRow> rows;
    // One line number runs across sales and then payments, so the first payment is numbered after
    // the last sale.
    qint64 n = 0;
    for (const auto *part : {&sales, &payments}) {
        for (const InvoiceSource &s : *part) {
            reports::WorkRow r{
                {u"Number"_s, 1},
                {u"行"_s, qlonglong(++n)},
                {u"テキスト０"_s, s.受付番号},
                {u"テキスト２"_s, s.氏名},
                {u"CODE1"_s, qlonglong(s.顧客KEY)},
                {u"テキスト３"_s, s.チェックイン},
                {u"テキスト４"_s, s.泊数},
                {u"テキスト５"_s, s.payment ? u"1"_s : u"0"_s},
                {u"テキスト６"_s, s.名称},
                {u"CODE2"_s, qlonglong(s.code)},
                {u"テキスト７"_s, s.人数},
                {u"テキスト８"_s, s.チェックアウト},
            };
            // Payment amounts go to テキスト１０ and データ２, and sales amounts to テキスト１ and データ１, so each
            // row fills only one of the two pairs.
            if (s.payment) {
                r.emplace_back(u"テキスト９"_s, s.入金名称);
                r.emplace_back(u"テキスト１０"_s, yen(s.amount));
                r.emplace_back(u"データ２"_s, qlonglong(s.amount));
            } else {
                r.emplace_back(u"テキスト１"_s, yen(s.amount));
                r.emplace_back(u"データ１"_s, qlonglong(s.amount));
            }
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

std::vector<InvoiceLine> invoiceLinesByReception(const std::vector<InvoiceSource> &sales,
                                                 const std::vector<InvoiceSource> &payments)
{
    std::vector<std::pair<QByteArray, InvoiceLine>> keyed;
    keyed.reserve(sales.size() + payments.size());
    // Lines are numbered in source order, sales before payments. Sales of receptions A and B
    // followed by a payment of A get 1, 2 and 3, and after the sort they come as A1, A3, B2.
    qint64 n = 0;
    for (const auto *part : {&sales, &payments}) {
        for (const InvoiceSource &s : *part) {
            InvoiceLine l;
            l.受付番号 = s.受付番号;
            l.氏名 = s.氏名;
            l.泊数 = s.泊数;
            l.イン = s.チェックイン;
            l.アウト = s.チェックアウト;
            l.人数 = s.人数;
            l.行 = QString::number(++n);
            l.payment = s.payment;
            l.科目 = s.payment ? s.入金名称 : s.名称;
            l.amount = s.amount;
            l.amountText = yen(s.amount);
            // Every line built here has an amount, so invoiceListing adds KING for each of them.
            l.hasAmount = true;
            // SQLite orders texts by their UTF-8 bytes.
            keyed.emplace_back(s.受付番号.toUtf8(), std::move(l));
        }
    }
    // Numbered in this order, so a stable sort by reception keeps the numbering inside each.
    std::stable_sort(
        keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<InvoiceLine> lines;
    lines.reserve(keyed.size());
    for (auto &k : keyed)
        lines.push_back(std::move(k.second));
    return lines;
}

namespace {

// txt::md of the dates a listing's lines give in turn. The lines come in runs of one date (one
// reception's stay, one sales day), so a text is made again only when the date changes.
class MonthDayOfRun
{
public:
    const QString &operator()(const QString &ymd)
    {
        // m_known makes the first call compute the text whatever m_ymd holds initially.
        if (!m_known || ymd != m_ymd) {
            m_ymd = ymd;
            m_text = txt::md(ymd);
            m_known = true;
        }
        return m_text;
    }

private:
    QString m_ymd, m_text;
    bool m_known = false;
};

} // namespace

std::vector<reports::WorkRow> invoiceListing(const std::vector<InvoiceLine> &lines,
                                             reports::GridSink &grid)
{
    constexpr int Last = 13;
    // A total row: every column blank on its colour, the sales and payment sums in 8 and 10.
    auto totalRow = [&](qint32 color, const reports::ControlBreak::Sums &s) {
        const int row = grid.addRow();
        for (int c = 1; c <= Last; ++c) {
            grid.setBackColor(c, row, color);
            grid.setText(c, row, u" "_s);
        }
        // Sums index 0 holds sales and index 1 payments, for both subtotal and grand total rows.
        grid.setText(8, row, yen(s[0]));
        grid.setText(10, row, yen(s[1]));
    };
    reports::ControlBreak breaks(
        1, 2, [&](int, const reports::ControlBreak::Sums &s) { totalRow(SubtotalColor, s); });

    std::vector<reports::WorkRow> print;
    MonthDayOfRun inDay, outDay;
    for (const InvoiceLine &l : lines) {
        // Made on every line, because each print row carries the check-in and check-out texts even
        // though the grid shows them only on a reception's first row.
        const QString &in = inDay(l.イン);
        const QString &out = outDay(l.アウト);
        const bool first = breaks.next({l.受付番号}) == 0;
        const int row = grid.addRow();
        if (first) {
            const QString stay[] = {l.受付番号, l.氏名, l.泊数, in, out, l.人数};
            for (int c = 1; c <= 6; ++c)
                grid.setText(c, row, stay[c - 1]);
        }
        // Sales put the item and amount in columns 7-8, payments in columns 9-10.
        grid.setText(l.payment ? 9 : 7, row, l.科目);
        grid.setText(l.payment ? 10 : 8, row, l.amountText);
        grid.setText(11, row, u" "_s);
        grid.setText(12, row, u" "_s);
        // The sums are split by side, so a subtotal shows sales in column 8 and payments in column
        // 10.
        breaks.add({l.payment ? 0 : l.amount, l.payment ? l.amount : 0});

        reports::WorkRow p{
            {u"CODE0"_s, l.受付番号},
            {u"CODE2"_s, l.行},
            {u"NAME0"_s, l.氏名},
            {u"NINZU"_s, l.人数},
            {u"HAKU"_s, l.泊数},
            {u"CIN"_s, in},
            {u"COUT"_s, out},
            {u"CODE1"_s, l.payment ? 1 : 0},
            {u"NAME1"_s, l.科目},
        };
        if (l.hasAmount)
            p.emplace_back(u"KING"_s, qlonglong(l.amount));
        print.push_back(std::move(p));
    }
    breaks.finish();
    if (breaks.listed()) {
        totalRow(TotalColor, breaks.total());
        grid.setText(11, grid.rowCount(), u" "_s);
        grid.setText(12, grid.rowCount(), u" "_s);
    }
    return print;
}

// ---- sales by reception ----------------------------------------------------------------------

ReceptionLine readReceptionLine(const db::RowReader &rs)
{
    ReceptionLine l;
    l.受付番号 = text(rs, u"受付番号");
    l.氏名 = text(rs, u"氏名");
    l.code = code(rs, u"CODE", 3);
    l.名称 = text(rs, u"名称");
    l.部門名称 = text(rs, u"部門名称");
    l.売上日 = text(rs, u"売上日");
    l.数量 = whole(figure(rs, u"SURYO"));
    l.単価 = whole(figure(rs, u"単価"));
    l.金額 = whole(figure(rs, u"金額"));
    // The parts are multiplied by the rounded quantity, while 金額 is taken as stored.
    const double q = double(l.数量);
    l.parts.基本金額 = whole(figure(rs, u"基本金額") * q);
    l.parts.消費税内 = whole(figure(rs, u"消費税(内)") * q);
    l.parts.サービス料内 = whole(figure(rs, u"サービス料(内)") * q);
    l.parts.消費税外 = whole(figure(rs, u"消費税(外)") * q);
    l.parts.サービス料外 = whole(figure(rs, u"サービス料(外)") * q);
    return l;
}

std::vector<reports::WorkRow> receptionListing(const std::vector<ReceptionLine> &lines,
                                               reports::GridSink &grid)
{
    constexpr int Last = 13;
    // Columns 8-13 of a subtotal or total row.
    auto sumRow = [&](qint32 color, const reports::ControlBreak::Sums &s) {
        const int row = grid.addRow();
        grid.shade(row, 1, Last, color);
        // Sums indexes 0-5 go to columns 8-13: amount, base, tax inside, service inside, tax
        // outside, service outside.
        for (int i = 0; i < 6; ++i)
            grid.setText(8 + i, row, yen(s[size_t(i)]));
    };
    reports::ControlBreak breaks(
        1, 6, [&](int, const reports::ControlBreak::Sums &s) { sumRow(SubtotalColor, s); });

    std::vector<reports::WorkRow> print;
    // Starts on "---" so the first line shows its name. After that, a name is blanked whenever it
    // equals the previous line's name, regardless of reception breaks.
    QString previousName = u"---"_s;
    MonthDayOfRun saleDay;
    for (const ReceptionLine &l : lines) {
        const bool first = breaks.next({l.受付番号}) == 0;
        const int row = grid.addRow();
        grid.setText(1, row, first ? l.受付番号 : QString());
        grid.setText(2, row, l.氏名 != previousName ? l.氏名 : QString());
        previousName = l.氏名;
        grid.setText(3, row, l.code);
        grid.setText(4, row, l.名称);
        grid.setText(5, row, l.部門名称);
        grid.setText(6, row, QString::number(l.数量));
        grid.setText(7, row, yen(l.単価));
        const reports::ControlBreak::Sums f{l.金額,
                                            l.parts.基本金額,
                                            l.parts.消費税内,
                                            l.parts.サービス料内,
                                            l.parts.消費税外,
                                            l.parts.サービス料外};
        for (int i = 0; i < 6; ++i)
            grid.setText(8 + i, row, yen(f[size_t(i)]));
        // The sales day as month and day in column 14, made again only when the day changes.
        grid.setText(14, row, saleDay(l.売上日));
        breaks.add(f);

        print.push_back({
            {u"CODE0"_s, l.受付番号},
            {u"NAME0"_s, l.氏名},
            {u"CODE1"_s, l.code},
            {u"NAME1"_s, l.名称},
            {u"NAME2"_s, l.部門名称},
            {u"SURYO"_s, qlonglong(l.数量)},
            {u"TANKA"_s, qlonglong(l.単価)},
            {u"KING"_s, qlonglong(l.金額)},
            {u"KIHON"_s, qlonglong(l.parts.基本金額)},
            {u"ZEI_U"_s, qlonglong(l.parts.消費税内)},
            {u"SER_U"_s, qlonglong(l.parts.サービス料内)},
            {u"ZEI_S"_s, qlonglong(l.parts.消費税外)},
            {u"SER_S"_s, qlonglong(l.parts.サービス料外)},
            {u"DYMD"_s, l.売上日},
        });
    }
    breaks.finish();
    // The grand total row is written even when there are no lines, unlike the other listings.
    sumRow(TotalColor, breaks.total());
    return print;
}

} // namespace NitijiBuild
