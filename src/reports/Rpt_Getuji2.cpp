/*
 * Lays out four monthly summaries on two page frames. The Frame of the payment family or the sales
 * family places the heading band, the date, the note, the page number line and the print time, and
 * the helpers below draw the shared page header, page footer and total band from it. Each
 * constructor builds its bands and controls with the detail fields still unbound, while every sum
 * gets its column at once. Prepare then takes the rows and binds groups and fields by control
 * name, so it has to run after the constructor. fitToBands is the last step of every constructor,
 * once all texts are placed.
 */
#include "reports/Rpt_Getuji2.h"

#include "reports/Layout.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using reports::amountAt;
using reports::fieldAt;
using reports::labelAt;
using reports::LightGrey;
using reports::Silver;

namespace {

// The two families' page frame: payment layouts and sales layouts differ in their widths and in
// the places of the date, the note and the footer.
struct Frame
{
    // The group footers' light-grey boxes repeat these band widths as literals (9496, 10063), so a
    // change here does not reach them.
    double band;      // width of the shaded bands and rules
    double footRule;  // width of the page footer's rule
    double dateLeft;  // Comm2
    double noteLeft;  // Label36
    double pageLeft;  // Label30 ("("); the page number line follows at fixed steps
    double printLeft; // Pymd
};

// Payment layouts put Comm2 and Label36 so that both end at 9354 (8079 + 1275, 5669 + 3685); sales
// layouts end both at 9921.
constexpr Frame Payments{9496, 10346, 8079, 5669, 3827, 7370};
constexpr Frame Sales{10063, 9921, 8646, 6236, 3543, 7795};

// width is the layout's own print width, 9360 to 10695 across the four layouts; the margins are
// the same for all of them.
void pageSetup(report::Report &r, double width)
{
    r.printWidth = width;
    // Margins that leave the layout's width on A4.
    r.page.leftMargin = 567;
    r.page.rightMargin = 567;
    r.page.topMargin = 720;
    r.page.bottomMargin = 720;
}

// Title, date, month-to-date note, the grey heading band and its rule.
void getuji2PageHeader(report::Report &r, const Frame &f, double height)
{
    auto &h = r.PageHeader;
    h.height = height;
    // XTitl gets no caption here; it is 425 high, taller than the other header texts, for its
    // 16-point bold face.
    auto &title = labelAt(h, u"XTitl"_s, 0, 0, 4394, QString(), 425);
    title.font.size = 16;
    title.font.bold = true;
    labelAt(h, u"Comm2"_s, f.dateLeft, 0, 1275, QString()).alignment = Qt::AlignRight;
    auto &note = labelAt(h, u"Label36"_s, f.noteLeft, 283, 3685, u"月初から当日までの累計"_s);
    note.alignment = Qt::AlignRight;
    note.font.size = 9;
    // The band runs from 567 to 850, and Line5 rules its lower edge at 567 + 283 = 850. The column
    // headings from heading() sit at top 567, on this band.
    h.box(u"Shape5"_s, QRectF(0, 567, f.band, 283), Silver);
    h.line(u"Line5"_s, QPointF(0, 850), QPointF(f.band, 850));
}

// Places a column heading on the page header's grey band (top 567); right-aligned unless the
// caller asks for another alignment.
void heading(report::Report &r,
             const char16_t *name,
             double left,
             double width,
             const char16_t *caption,
             Qt::Alignment align = Qt::AlignRight)
{
    labelAt(r.PageHeader, QString::fromUtf16(name), left, 567, width, QString::fromUtf16(caption))
        .alignment = align;
}

// Page number line and print time at the family's places.
void getuji2PageFooter(report::Report &r, const Frame &f, double height)
{
    r.PageFooter.height = height;
    // pageNumberFooter draws the footer rule of width footRule and the page number controls; the
    // loop below only moves them sideways.
    reports::pageNumberFooter(r.PageFooter, f.footRule, 142, 283);
    // The five page number controls move by pageLeft − 3543: 3827 − 3543 = 284 for payments, 0 for
    // sales, which keep the places pageNumberFooter gave them.
    const double shift = f.pageLeft - 3543;
    for (const char16_t *name : {u"Label30", u"txtPage", u"Label32", u"txtPages", u"Label31"}) {
        auto &c = r.PageFooter[name];
        c.setLeft(c.rect.left() + shift);
    }
    r.PageFooter[u"txtPage"].font.size = 9;
    r.PageFooter[u"txtPages"].font.size = 9;
    r.PageFooter[u"Pymd"].setLeft(f.printLeft);
}

// The silver total band with its rule.
void getuji2ReportFooter(report::Report &r, const Frame &f, double height)
{
    auto &s = r.ReportFooter;
    s.height = height;
    // Band and rule start at the footer's top, so the totals placed by sumAt at top 0 print on the
    // band.
    s.box(u"Shape7"_s, QRectF(0, 0, f.band, 283), Silver);
    s.line(u"Line6"_s, QPointF(0, 0), QPointF(f.band, 0));
}

// A sum of `column` in a footer at the place of its detail field.
report::Control &sumAt(report::Section &s,
                       const QString &name,
                       double left,
                       double width,
                       const QString &column,
                       report::Sum kind,
                       double size = 10)
{
    // Top 0 with the detail field's left and width puts the sum under its column. Unlike the
    // detail fields, the sum is bound to `column` here, not in Prepare.
    auto &c = amountAt(s, name, left, 0, width, column);
    c.sum = kind;
    c.font.size = size;
    return c;
}

// Grows a band that is lower than the texts it holds (the layouts' rows were measured for
// narrower fonts than the CJK faces that print them), so that no row paints over the one above.
// A band of height 0 stays hidden.
void fitToBands(report::Report &r)
{
    // Only these three sections are measured, and only their fields and labels: boxes and rules
    // never grow a band. A Detail of height 0, as in 月次入金部門集計, is skipped, so its hidden item
    // lines stay unprinted.
    for (report::Section *s : {&r.Detail, &r.GroupFooter(1), &r.ReportFooter}) {
        if (s->height <= 0)
            continue;
        for (const auto &c : s->controls())
            if (c->kind == report::ControlKind::Field || c->kind == report::ControlKind::Label)
                s->height = std::max(s->height, c->rect.bottom());
    }
}

// The department of a group footer: its code "00" and caption.
void groupCaption(report::Section &s, bool bold)
{
    // The department code prints with at least two digits ("00"), centred; `bold` is the caller's
    // choice.
    auto &code = fieldAt(s, u"FCode1"_s, 0, 0, 425, {}, u"00"_s);
    code.alignment = Qt::AlignHCenter;
    code.font.bold = bold;
    fieldAt(s, u"FName1"_s, 567, 0, 2976, {}).font.bold = bold;
}

// ---- payments --------------------------------------------------------------------------------

// Both payment layouts: detail items, the department footer and the report total of 金額2.
void paymentLayout(report::Report &r, bool items)
{
    const Frame &f = Payments;
    // items is true for 月次入金科目集計 and false for 月次入金部門集計; the two differ in print width (9645 /
    // 9360), header height (870 / 945) and footer heights.
    pageSetup(r, items ? 9645 : 9360);
    r.setGroupLevels(1);
    getuji2PageHeader(r, f, items ? 870 : 945);
    if (items)
        heading(r, u"Label34", 4252, 567, u"数量", Qt::AlignHCenter);
    heading(r, u"Label35", 5528, 708, u"金額", Qt::AlignHCenter);
    // The department group prints no header; its caption comes out in the group footer through
    // groupCaption.
    r.GroupHeader(1).height = 0;

    // Without items the detail band is 0 high and its four fields are hidden, yet all four are
    // still created because bindPayments binds Field1 to Field4 by name for both layouts.
    r.Detail.height = items ? 225 : 0;
    auto &code = fieldAt(r.Detail, u"Field1"_s, 709, 0, 425, {}, u"00"_s);
    code.alignment = Qt::AlignHCenter;
    fieldAt(r.Detail, u"Field2"_s, 1134, 0, 2976, {});
    amountAt(r.Detail, u"Field3"_s, 4252, 0, 567, {});
    amountAt(r.Detail, u"Field4"_s, 5102, 0, 1134, {});
    if (!items)
        for (const char16_t *name : {u"Field1", u"Field2", u"Field3", u"Field4"})
            r.Detail[name].visible = false;

    auto &g = r.GroupFooter(1);
    g.height = 255;
    // The light-grey band and the bold caption (groupCaption gets bold = items) set subtotal lines
    // apart only where item lines print between them.
    if (items)
        g.box(u"Shape6"_s, QRectF(0, 0, 9496, 283), LightGrey);
    groupCaption(g, items);
    // Field6 and Field7 take Field4's place (5102, width 1134), so subtotal and total line up
    // under the item amounts.
    sumAt(g, u"Field6"_s, 5102, 1134, u"金額2"_s, report::Sum::Group);

    getuji2PageFooter(r, f, items ? 735 : 840);
    getuji2ReportFooter(r, f, items ? 435 : 645);
    sumAt(r.ReportFooter, u"Field7"_s, 5102, 1134, u"金額2"_s, report::Sum::Report);
    fitToBands(r);
}

void bindPayments(report::Report &r, const QString &caption, report::RowSource source)
{
    r.source = std::move(source);
    // `caption` names the column of the department's caption: SYOKEI for the item layout, 名称１ for
    // the department layout.
    r.GroupHeader(1).groupField = u"CODE2"_s;
    r.control(u"FCode1").dataField = u"CODE2"_s;
    r.control(u"FName1").dataField = caption;
    reports::bindFields(r,
                        {{u"Field1", u"CODE3"},
                         {u"Field2", u"名称２"},
                         {u"Field3", u"数量2"},
                         {u"Field4", u"金額2"}});
}

// ---- sales -----------------------------------------------------------------------------------

// Places of the six amount columns of a sales layout: detail field, group subtotal, report total.
struct AmountColumn
{
    // The detail field, the subtotal and the total share left and width; the heading has its own
    // place. For 金額 in KamokuAmounts the heading ends where the field ends: 3969 + 708 = 3827 +
    // 850 = 4677.
    const char16_t *detail;
    const char16_t *subtotal;
    const char16_t *total;
    double left;
    double width;
    const char16_t *heading;
    const char16_t *headingName;
    double headingLeft;
    double headingWidth;
};

// Headings take heading()'s default right alignment.
void salesHeader(report::Report &r, const AmountColumn (&columns)[6])
{
    for (const AmountColumn &c : columns)
        heading(r, c.headingName, c.headingLeft, c.headingWidth, c.heading);
}

// The detail fields are made with no column; bindAmounts binds them in Prepare.
void salesAmounts(report::Section &s, const AmountColumn (&columns)[6])
{
    for (const AmountColumn &c : columns)
        amountAt(s, QString::fromUtf16(c.detail), c.left, 0, c.width, {}).font.size = 9;
}

// The control name is the subtotal's for Sum::Group and the total's otherwise. fields[i] is the
// column summed under columns[i], so the two arrays must keep one order. BumonAmounts has no
// subtotal names (nullptr), so it comes here only with Sum::Report.
void salesSums(report::Section &s,
               const AmountColumn (&columns)[6],
               const char16_t *const (&fields)[6],
               report::Sum kind)
{
    for (int i = 0; i < 6; ++i) {
        const AmountColumn &c = columns[i];
        sumAt(s,
              QString::fromUtf16(kind == report::Sum::Group ? c.subtotal : c.total),
              c.left,
              c.width,
              QString::fromUtf16(fields[i]),
              kind,
              9);
    }
}

// The work table's six month columns in the layouts' column order.
const char16_t *const KamokuColumns[6] = {u"金額2",
                                          u"基本金額2",
                                          u"消費税（内）2",
                                          u"サービス料（内）2",
                                          u"消費税（外）2",
                                          u"サービス料（外）2"};
// The department rows' names of the same six amounts, in KamokuColumns' order.
const char16_t *const BumonColumns[6] = {u"king", u"kihon", u"zei_u", u"ser_u", u"zei_s", u"ser_s"};

const AmountColumn KamokuAmounts[6] = {
    {u"Field4", u"Field16", u"Field22", 3827, 850, u"金額", u"Label1", 3969, 708},
    {u"Field5", u"Field11", u"Field17", 4677, 851, u"基本", u"Label19", 4819, 709},
    {u"Field6", u"Field12", u"Field18", 5528, 850, u"税（内", u"Label20", 5669, 709},
    {u"Field7", u"Field13", u"Field19", 6378, 850, u"サ（内", u"Label21", 6520, 708},
    {u"Field8", u"Field14", u"Field20", 7370, 709, u"税（外", u"Label22", 7370, 709},
    {u"Field9", u"Field15", u"Field21", 8220, 709, u"サ（外", u"Label23", 8220, 709},
};

// No subtotals: 月次売上部門集計 has no group, one line per department.
const AmountColumn BumonAmounts[6] = {
    {u"Field4", nullptr, u"Field17", 3969, 850, u"金額", u"Label1", 4110, 709},
    {u"Field5", nullptr, u"Field18", 4961, 850, u"基本", u"Label19", 4961, 708},
    {u"Field6", nullptr, u"Field19", 5953, 850, u"税（内", u"Label20", 5953, 708},
    {u"Field7", nullptr, u"Field20", 6945, 850, u"サ（内", u"Label21", 6945, 709},
    {u"Field8", nullptr, u"Field21", 7937, 850, u"税（外", u"Label22", 7795, 709},
    {u"Field9", nullptr, u"Field22", 8929, 851, u"サ（外", u"Label23", 9071, 709},
};

// Binds only the detail fields; the subtotals and totals got their columns in the constructor
// through salesSums.
void bindAmounts(report::Report &r,
                 const AmountColumn (&columns)[6],
                 const char16_t *const (&fields)[6])
{
    for (int i = 0; i < 6; ++i)
        r.control(columns[i].detail).dataField = QString::fromUtf16(fields[i]);
}

} // namespace

// ---- 月次入金科目集計 / 月次入金部門集計 -------------------------------------------------------

Rpt_NyukinKamoku::Rpt_NyukinKamoku()
    : report::Report(u"月次入金科目集計"_s)
{
    paymentLayout(*this, true);
}

void Rpt_NyukinKamoku::Prepare(report::RowSource rows)
{
    // The department caption comes from SYOKEI in this layout.
    bindPayments(*this, u"SYOKEI"_s, std::move(rows));
}

Rpt_NyukinBumon::Rpt_NyukinBumon()
    : report::Report(u"月次入金部門集計"_s)
{
    paymentLayout(*this, false);
}

void Rpt_NyukinBumon::Prepare(report::RowSource rows)
{
    // The department caption comes from 名称１; the item fields are bound too, though they never
    // print.
    bindPayments(*this, u"名称１"_s, std::move(rows));
}

// ---- 月次売上科目集計 ---------------------------------------------------------------------------

Rpt_UriageKamoku::Rpt_UriageKamoku()
    : report::Report(u"月次売上科目集計"_s)
{
    const Frame &f = Sales;
    pageSetup(*this, 10125);
    setGroupLevels(1);
    getuji2PageHeader(*this, f, 885);
    heading(*this, u"Label34", 3402, 567, u"数量", Qt::AlignHCenter);
    salesHeader(*this, KamokuAmounts);
    heading(*this, u"Label24", 9071, 709, u"構成比");
    // Comm3 is a second caption, right-aligned in the upper header, left empty here.
    labelAt(PageHeader, u"Comm3"_s, 4535, 142, 1276, QString()).alignment = Qt::AlignRight;
    // As in the payment layouts, the department prints in the group footer, not in a header.
    GroupHeader(1).height = 0;

    Detail.height = 225;
    // Item codes print with three digits ("000"), department codes with two.
    fieldAt(Detail, u"Field1"_s, 283, 0, 426, {}, u"000"_s);
    fieldAt(Detail, u"Field2"_s, 709, 0, 2409, {}).font.size = 9;
    amountAt(Detail, u"Field3"_s, 3118, 0, 709, {}).font.size = 9;
    salesAmounts(Detail, KamokuAmounts);
    // The share prints with two decimals ("0.00") and has no sum in either footer.
    auto &share = fieldAt(Detail, u"Field10"_s, 9071, 0, 709, {}, u"0.00"_s);
    share.alignment = Qt::AlignRight;
    share.font.size = 9;

    auto &g = GroupFooter(1);
    g.height = 240;
    // The box width 10063 matches Sales.band.
    g.box(u"Shape6"_s, QRectF(0, 0, 10063, 283), LightGrey);
    groupCaption(g, true);
    // Only the six amount columns are summed; the quantity Field3 and the share Field10 get no
    // subtotal.
    salesSums(g, KamokuAmounts, KamokuColumns, report::Sum::Group);

    getuji2PageFooter(*this, f, 645);
    getuji2ReportFooter(*this, f, 495);
    salesSums(ReportFooter, KamokuAmounts, KamokuColumns, report::Sum::Report);
    fitToBands(*this);
}

void Rpt_UriageKamoku::Prepare(report::RowSource rows)
{
    source = std::move(rows);
    GroupHeader(1).groupField = u"CODE2"_s;
    control(u"FCode1").dataField = u"CODE2"_s;
    control(u"FName1").dataField = u"SYOKEI"_s;
    reports::bindFields(*this,
                        {{u"Field1", u"CODE3"},
                         {u"Field2", u"名称２"},
                         {u"Field3", u"数量2"},
                         {u"Field10", u"構成比2"}});
    bindAmounts(*this, KamokuAmounts, KamokuColumns);
}

// ---- 月次売上部門集計 ---------------------------------------------------------------------------

Rpt_UriageBumon::Rpt_UriageBumon()
    : report::Report(u"月次売上部門集計"_s)
{
    const Frame &f = Sales;
    // No setGroupLevels here: one detail line per department and totals only in the report footer.
    pageSetup(*this, 10695);
    getuji2PageHeader(*this, f, 930);
    salesHeader(*this, BumonAmounts);

    Detail.height = 255;
    fieldAt(Detail, u"Field1"_s, 283, 0, 426, {}, u"000"_s);
    fieldAt(Detail, u"Field2"_s, 850, 0, 2268, {});
    salesAmounts(Detail, BumonAmounts);

    getuji2PageFooter(*this, f, 780);
    getuji2ReportFooter(*this, f, 840);
    salesSums(ReportFooter, BumonAmounts, BumonColumns, report::Sum::Report);
    fitToBands(*this);
}

void Rpt_UriageBumon::Prepare(report::RowSource rows)
{
    source = std::move(rows);
    // Only the code and the name need binding by name; the amounts follow from BumonAmounts and
    // BumonColumns.
    reports::bindFields(*this, {{u"Field1", u"CODE1"}, {u"Field2", u"NAME1"}});
    bindAmounts(*this, BumonAmounts, BumonColumns);
}
