/*
 * Builds the 年間集計表縦 layout on A4 portrait paper: a page header with the title, the year, thirteen
 * column headings and a legend; a grey group header per department; three detail lines of thirteen
 * amount columns; and a report footer with two summed total lines and a ratio line. The
 * constructor places every section and control by name, and Prepare must then attach the rows, set
 * the group field and data fields, and fill the caption texts. The footer's ratio line is bound to
 * no column. BeforePrint writes it from the text the two total lines hold when the footer is about
 * to print.
 */
#include "reports/Rpt_Nendo_Tate.h"

#include "platform/text/Text.h"
#include "reports/Layout.h"
#include "reports/NendoBuild.h"

#include <QVariant>

using namespace Qt::StringLiterals;
using reports::amountAt;
using reports::fieldAt;
using reports::labelAt;
using reports::LightGrey;

namespace {

constexpr double PaperWidth = 11906;
constexpr double Margin = 567; // 10 mm: inside what a printer prints
constexpr double NendoWidth = PaperWidth - 2 * Margin; // 10772
// Three lines of 182 make the 546-twip detail band, and the footer lines sit 182 apart at 425, 607
// and 789.
constexpr double LineHeight = 182;
constexpr double FontSize = 7;

// Pads 1-9 with a zero, so names read prefix01 … prefix13 and match the lookups in BeforePrint and
// Prepare; for example, two(7) is "07" and two(13) is "13".
QString two(int n)
{
    return n < 10 ? u'0' + QString::number(n) : QString::number(n);
}

// Column k (1-13): twelve months of 800 twips side by side from the left edge, then the year
// filling the rest of the line.
double columnLeft(int k)
{
    // Column 1 starts at 0, column 12 at 8800 and column 13, the year, at 9600.
    return (k - 1) * 800;
}

double columnWidth(int k)
{
    // Every month column is 800 wide; the year column takes what is left: 10772 − 9600 = 1172.
    return k == 13 ? NendoWidth - columnLeft(13) : columnLeft(k + 1) - columnLeft(k);
}

// One line of thirteen fields named prefix01 … prefix13 at `top`, each bound to its column (no
// binding for an empty `fields`).
void line(report::Section &s,
          const QString &prefix,
          double top,
          const QString &monthField = {},
          const QString &yearField = {},
          report::Sum sum = report::Sum::None)
{
    for (int k = 1; k <= 13; ++k) {
        // With no month field the line is left unbound (the detail lines are bound later by
        // Prepare, the ratio line never). Column 13 reads the year field, and columns 1-12 read
        // the month field with an unpadded number, e.g. 本年3.
        const QString data = monthField.isEmpty() ? QString()
                             : k == 13            ? yearField
                                                  : monthField + QString::number(k);
        auto &c =
            amountAt(s, prefix + two(k), columnLeft(k), top, columnWidth(k), data, LineHeight);
        c.font.size = FontSize;
        // The same sum kind goes on all thirteen boxes, the year column included.
        c.sum = sum;
    }
}

} // namespace

Rpt_Nendo_Tate::Rpt_Nendo_Tate()
    : report::Report(u"年間集計表縦"_s)
{
    // 11906 × 16838 twips is A4, 210 × 297 mm.
    page.paperWidth = PaperWidth;
    page.paperHeight = 16838;
    page.orientation = report::Orientation::Portrait;
    page.printerOrientation = report::Orientation::Portrait;
    page.leftMargin = Margin;
    page.rightMargin = Margin;
    page.topMargin = 600;
    page.bottomMargin = 600;
    printWidth = NendoWidth;
    // One group level: the department header below, grouped on 部門CODE by Prepare.
    setGroupLevels(1);

    ReportHeader.height = 0;

    PageHeader.height = 690;
    // Comm2 starts empty; Prepare writes the year label into it.
    labelAt(PageHeader, u"Comm2"_s, 0, 0, 1134, QString(), 340).font.size = 12;
    auto &title = labelAt(PageHeader, u"XTitl"_s, 1134, 0, 6237, QString(), 340);
    title.font.size = 14;
    title.font.bold = true;
    // The column headings, the months and the year's total; each as high as its text.
    for (int k = 1; k <= 13; ++k)
        labelAt(PageHeader,
                k == 13 ? u"Label53"_s : u"Label"_s + QString::number(39 + k),
                columnLeft(k),
                355,
                columnWidth(k),
                k == 13 ? u"横計"_s : QString(),
                283)
            .alignment = Qt::AlignRight;
    PageHeader.line(u"Line5"_s, QPointF(0, 640), QPointF(NendoWidth, 640));
    // The legend runs from 7371 to the right edge, 3401 wide; Prepare writes its text.
    auto &legend = labelAt(PageHeader, u"Label52"_s, 7371, 0, NendoWidth - 7371, QString(), 210);
    legend.font.size = FontSize;
    legend.alignment = Qt::AlignRight;

    auto &group = GroupHeader(1);
    group.height = 285;
    group.box(u"Shape1"_s, QRectF(0, 0, NendoWidth, 283), LightGrey);
    fieldAt(group, u"Field12"_s, 57, 0, 567, {}, u"00"_s);
    fieldAt(group, u"Field13"_s, 680, 0, 5000, {});

    Detail.height = 3 * LineHeight; // this year, last year and the ratios
    // The detail lines are built unbound; Prepare binds kotosi to 本年, Kyonen to 昨年 and Sakunenhi
    // to 昨年比.
    line(Detail, u"kotosi"_s, 0);
    line(Detail, u"Kyonen"_s, LineHeight);
    line(Detail, u"Sakunenhi"_s, 2 * LineHeight);

    // A zero-height footer, so nothing prints between departments.
    GroupFooter(1).height = 0;

    PageFooter.height = 720;
    reports::pageNumberFooter(PageFooter, NendoWidth, 113, 283);

    ReportFooter.height = 1260;
    ReportFooter.line(u"Line4"_s, QPointF(0, 57), QPointF(NendoWidth, 57));
    ReportFooter.box(u"Shape2"_s, QRectF(0, 113, NendoWidth, 283), LightGrey);
    labelAt(ReportFooter, u"Label33"_s, 57, 113, 1134, u"合計"_s);
    // Sokei and kyokei sum 本年1-12 / 横計本年 and 昨年1-12 / 横計昨年 over the whole report; nenhi has no
    // binding and no sum.
    line(ReportFooter, u"Sokei"_s, 425, u"本年"_s, u"横計本年"_s, report::Sum::Report);
    line(ReportFooter, u"kyokei"_s, 607, u"昨年"_s, u"横計昨年"_s, report::Sum::Report);
    line(ReportFooter, u"nenhi"_s, 789);
    // The ratios come from the final totals, once: a column whose last year nets 0 prints 0.
    ReportFooter.BeforePrint = [this] {
        for (int k = 1; k <= 13; ++k) {
            // A total that does not parse counts as 0. For example, totals of 1,500 and 1,200 give
            // footerRatio 125, printed as "125" with the #,##0 format.
            const auto thisYear = report::amountOf(control(QString(u"Sokei"_s + two(k))).text);
            const auto lastYear = report::amountOf(control(QString(u"kyokei"_s + two(k))).text);
            control(QString(u"nenhi"_s + two(k))).text = txt::formatAs(
                QVariant(qlonglong(footerRatio(thisYear.value_or(0), lastYear.value_or(0)))),
                u"#,##0");
        }
    };
}

QString Rpt_Nendo_Tate::recordSource()
{
    return u"QW_年度(部門)_LIST"_s;
}

qint64 Rpt_Nendo_Tate::footerRatio(qint64 thisYear, qint64 lastYear)
{
    // The computation itself lives in NendoBuild::ratioDown; this only gives the layout its own
    // entry point.
    return NendoBuild::ratioDown(thisYear, lastYear);
}

void Rpt_Nendo_Tate::Prepare(report::RowSource rows,
                             const QString &title,
                             const QString &yearLabel,
                             int start)
{
    // The row source is moved in, so the caller's copy is given up.
    source = std::move(rows);
    GroupHeader(1).groupField = u"部門CODE"_s;
    control(u"Field12").dataField = u"部門CODE"_s;
    control(u"Field13").dataField = u"名称"_s;
    for (int k = 1; k <= 13; ++k) {
        const QString month = k == 13 ? QString() : QString::number(k);
        // Month columns bind 本年1 … 本年12 without padding, and column 13 binds the year field 横計本年.
        control(QString(u"kotosi"_s + two(k))).dataField =
            k == 13 ? u"横計本年"_s : u"本年"_s + month;
        control(QString(u"Kyonen"_s + two(k))).dataField =
            k == 13 ? u"横計昨年"_s : u"昨年"_s + month;
        // Unlike the two lines above, the ratio line's column 13 binds 昨年比13, not a 横計 field.
        control(QString(u"Sakunenhi"_s + two(k))).dataField = u"昨年比"_s + QString::number(k);
    }
    caption = title;
    control(u"XTitl").text = title;
    control(u"Comm2").text = yearLabel;
    // The legend names the year and the year before, computed as txt::valLong(yearLabel) − 1; for
    // example, "100" gives 上段:100年 中段:99年.
    control(u"Label52").text = u"上段:"_s + yearLabel + u"年 中段:"_s +
                               QString::number(txt::valLong(yearLabel) - 1) +
                               u"年 下段:昨年比(%)"_s;
    // Only Label40-Label51 are rewritten; Label53 keeps its fixed text 横計.
    for (int k = 1; k <= 12; ++k)
        control(QString(u"Label"_s + QString::number(39 + k))).text =
            NendoBuild::monthHeading(start, k);
}
