#include "invoice/Rpt_Seikyusyo.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "app/Paths.h"
#include "platform/text/Text.h"

#include <QFile>
#include <QPrinter>
#include <QtDebug>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct FieldDef
{
    int n;
    double left, top, width, height, size;
    Qt::Alignment alignment;
};

// The paper of the invoice stationery, in twips: 8.5 by 11 inches.
constexpr double StationeryWidth = 12240;
constexpr double StationeryHeight = 15840;

constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment R = Qt::AlignRight;
constexpr Qt::Alignment C = Qt::AlignHCenter;

// The designed fields: band, position and size in twips from the band's corner, size in points.
const FieldDef headerFields[] = {
    {6, 1843, 3685, 2409, 425, 18, R},    // amount billed
    {7, 1276, 1984, 1984, 425, 14.5, L},  // room
    {8, 3402, 1984, 5811, 425, 14.5, L},  // addressee
    {9, 1276, 2551, 1984, 425, 14.5, C},  // check-in date
    {10, 3685, 2551, 1984, 425, 14.5, C}, // check-out date
    {13, 6236, 2551, 567, 425, 14.5, C},  // nights
    {11, 7228, 2551, 567, 425, 14.5, C},  // people, individual
    {12, 8079, 2551, 567, 425, 14.5, C},  // people, group
    {19, 1276, 2976, 7228, 426, 14.5, C}, // remarks
};
const FieldDef detailFields[] = {
    {1, 142, 0, 708, 283, 12, L},   // line date
    {2, 1134, 0, 3260, 283, 12, L}, // line item
    {3, 5102, 0, 709, 283, 12, L},  // line room
    {4, 6236, 0, 851, 283, 12, R},  // line amount
    {5, 8079, 0, 850, 283, 12, R},  // line payment
};
const FieldDef footerFields[] = {
    {14, 3543, 425, 1559, 284, 12, R}, // total of use
    {16, 5244, 425, 1559, 284, 12, R}, // total paid
    {18, 6945, 425, 1559, 284, 12, R}, // total billed
    {17, 6945, 992, 1559, 284, 12, R}, // invoice number
};

// The columns the print routines bind, field by field.
const std::pair<int, const char16_t *> bindings[] = {
    {1, u"日付欄"},
    {2, u"科目欄"},
    {3, u"部屋欄"},
    {4, u"金額欄１"},
    {5, u"金額欄２"},
    {6, u"seikyuu"},
    {7, u"部屋表記"},
    {8, u"あて先表記"},
    {9, u"チェックイン"},
    {10, u"チェックアウト"},
    {11, u"個人"},
    {12, u"団体"},
    {13, u"泊数表記"},
    {14, u"seikyuu"},
    {16, u"nyukin"},
    {17, u"番号"},
    {18, u"残額"},
    {19, u"備考"},
};

void addFields(report::Section &band, const FieldDef *begin, const FieldDef *end)
{
    for (const FieldDef *d = begin; d != end; ++d) {
        auto &c = band.field(u"Field"_s + QString::number(d->n),
                             QRectF(d->left, d->top, d->width, d->height));
        c.font = {u"ＭＳ Ｐ明朝"_s, d->size, false};
        c.alignment = d->alignment;
    }
}

// The two readings of a value line. Each gives nullopt for a value that cannot be applied (past
// 32 bits, or past 16 bits for the 16-bit settings), which then keeps the value before.
std::optional<qint32> wholeOf(const QString &line)
{
    try {
        return txt::valLong(line); // never negative: "-50" reads 0
    } catch (const txt::Overflow &) {
        return std::nullopt;
    }
}

std::optional<qint16> whole16Of(const QString &line)
{
    const auto v = wholeOf(line);
    if (!v || *v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(*v);
}

std::optional<double> decimalOf(const QString &line)
{
    try {
        return txt::val(line); // sign and fractions kept: "-50" stays −50
    } catch (const txt::Overflow &) {
        return std::nullopt;
    }
}

// Windows bin numbers of "給紙" to Qt's paper sources.
std::optional<int> paperSourceOf(qint16 bin)
{
    if (bin >= 1 && bin <= 11)
        return int(QPrinter::PaperSource(bin - 1));
    if (bin == 14)
        return int(QPrinter::Cassette);
    if (bin == 15)
        return int(QPrinter::FormSource);
    return std::nullopt;
}

} // namespace

Rpt_Seikyusyo::Rpt_Seikyusyo()
    : report::Report(u"請求書"_s)
{
    // A4, as every report prints, unless printer.txt names the paper (then the stationery's
    // designed 8.5 by 11 inches stand for what it does not give).
    page.paperWidth = 11906;
    page.paperHeight = 16838;
    page.orientation = report::Orientation::PrinterDefault; // no printer.txt key changes it
    page.leftMargin = 1440;
    page.rightMargin = 360;
    page.topMargin = 1440;
    page.bottomMargin = 360;
    printWidth = 9780;
    PageHeader.height = 4950;
    Detail.height = 285;
    PageFooter.height = 4110;
    addFields(PageHeader, std::begin(headerFields), std::end(headerFields));
    addFields(Detail, std::begin(detailFields), std::end(detailFields));
    addFields(PageFooter, std::begin(footerFields), std::end(footerFields));
}

report::Control &Rpt_Seikyusyo::field(int n)
{
    return control(QString(u"Field"_s + QString::number(n)));
}

QString Rpt_Seikyusyo::recordSource()
{
    return u"QW_請求書（最終状態）"_s;
}

void Rpt_Seikyusyo::Prepare(report::RowSource rows)
{
    Module1::Printer_Txt_Read();
    source = std::move(rows);
    for (const auto &[n, column] : bindings)
        field(n).dataField = QString::fromUtf16(column);
    PageFooter.height = app::G.Printer_Footer;
}

void Rpt_Seikyusyo::ActiveReport_ReportStart()
{
    auto &g = app::G;
    g.Printer_Dialog = 1;
    QFile f(Paths::currentPath(u"printer.txt"_s));
    if (!f.open(QIODevice::ReadOnly))
        return; // no file: the designed values stand

    bool paperNamed = false;
    const auto namePaper = [this, &paperNamed] {
        if (!paperNamed) {
            page.paperWidth = StationeryWidth;
            page.paperHeight = StationeryHeight;
            paperNamed = true;
        }
    };
    const auto moveLeft = [this](std::vector<int> fields) {
        return [this, fields](const QString &v) {
            if (const auto x = decimalOf(v))
                for (int n : fields)
                    field(n).setLeft(*x);
        };
    };
    const auto moveTop = [this](std::vector<int> fields) {
        return [this, fields](const QString &v) {
            if (const auto y = decimalOf(v))
                for (int n : fields)
                    field(n).setTop(*y);
        };
    };
    // The keys in the order the handler tests them, with what each does.
    const std::pair<QString, std::function<void(const QString &)>> keys[] = {
        {u"デバイス"_s,
         [this](const QString &v) {
             page.printerName = v;
         }},
        {u"左余白"_s,
         [this](const QString &v) {
             if (const auto x = wholeOf(v))
                 page.leftMargin = *x;
         }},
        {u"下余白"_s,
         [this](const QString &v) {
             if (const auto x = wholeOf(v))
                 page.bottomMargin = *x;
         }},
        {u"用紙幅"_s,
         [this, &namePaper](const QString &v) {
             if (const auto x = wholeOf(v)) {
                 namePaper();
                 page.paperWidth = *x;
             }
         }},
        {u"用紙高"_s,
         [this, &namePaper](const QString &v) {
             const auto x = wholeOf(v); // whole inches
             if (x && qint64(*x) * 1440 <= std::numeric_limits<qint32>::max()) {
                 namePaper();
                 page.paperHeight = double(qint64(*x) * 1440);
             }
         }},
        {u"給紙"_s,
         [this](const QString &v) {
             const auto bin = whole16Of(v);
             if (!bin)
                 return;
             const auto source = paperSourceOf(*bin);
             qInfo().noquote() << "printer.txt asks for paper bin" << *bin
                               << (source ? "" : "(no such source: ignored)");
             if (source)
                 page.paperSource = source;
         }},
        {u"ダイアログ"_s,
         [&g](const QString &v) {
             if (const auto x = whole16Of(v))
                 g.Printer_Dialog = *x;
         }},
        {u"フッタ高さ"_s,
         [&g](const QString &v) {
             if (const auto x = whole16Of(v))
                 g.Printer_Footer = *x;
         }},
        {u"部屋番号:TOP"_s, moveTop({7, 8})},
        {u"チェックイン:TOP"_s, moveTop({9, 10, 11, 12, 13})},
        {u"備考:TOP"_s, moveTop({19})},
        {u"備考:LEFT"_s, moveLeft({19})},
        {u"請求額:TOP"_s, moveTop({6})},
        {u"請求額:LEFT"_s, moveLeft({6})},
        {u"チェックイン:LEFT"_s,
         [this, &g](const QString &v) {
             if (const auto x = wholeOf(v)) {
                 g.Printer_Cin_Left = *x;
                 field(9).setLeft(*x);
             }
         }},
        {u"チェックアウト:LEFT"_s, moveLeft({10})},
        {u"泊数:LEFT"_s, moveLeft({13})},
        {u"個人:LEFT"_s, moveLeft({11})},
        {u"団体:LEFT"_s, moveLeft({12})},
        {u"明細日付:LEFT"_s, moveLeft({1})},
        {u"明細科目:LEFT"_s, moveLeft({2})},
        {u"明細部屋:LEFT"_s, moveLeft({3})},
        {u"明細金額:LEFT"_s, moveLeft({4})},
        {u"明細支払:LEFT"_s, moveLeft({5})},
        {u"合計欄利用:LEFT"_s, moveLeft({14})},
        {u"合計欄入金:LEFT"_s, moveLeft({16})},
        {u"合計欄請求:LEFT"_s, moveLeft({18})},
        {u"請求番号:LEFT"_s, moveLeft({17})},
        {u"請求番号:TOP"_s, moveTop({17})},
        {u"合計欄:TOP"_s,
         [this, &g](const QString &v) {
             if (const auto y = wholeOf(v)) {
                 g.Printer_Gokei_Top = *y;
                 for (int n : {14, 16, 18}) // not the invoice number
                     field(n).setTop(*y);
             }
         }},
    };

    const QStringList lines = txt::splitLines(txt::fromCp932(f.readAll()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const auto &[key, apply] : keys) {
            if (lines.at(i) != key)
                continue;             // keys match only as the whole line
            if (i + 1 < lines.size()) // a key on the last line has no value: ignored
                apply(lines.at(++i));
            break;
        }
    }
}
