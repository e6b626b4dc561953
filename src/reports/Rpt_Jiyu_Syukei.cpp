/*
 * Lays out the monthly free-item summary with one, two or three levels of keys; each key of the
 * deepest level prints as a line pair, the day's figures on top and the month-to-date figures
 * below on a light-grey band. The constructor picks widths and heights by level and builds the
 * page header, the detail, the group headers and footers of the upper levels, the page footer and
 * the report footer with helpers driven by the Columns and Headings tables. Prepare, which must
 * follow it, takes the rows and binds the code, name and figure fields by name; the report totals
 * are bound to their columns in the constructor.
 */
#include "reports/Rpt_Jiyu_Syukei.h"

#include "reports/Layout.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using reports::amountAt;
using reports::fieldAt;
using reports::labelAt;
using reports::LightGrey;
using reports::Silver;

namespace {

// The right end of the header band, the detail band and the report footer bands and rules; the
// page and group footer rules end at 10346 instead.
constexpr double BandRight = 10488;

// The columns of the figures: left and width; the day field FieldN, the month field FieldNA.
struct SyukeiColumn
{
    // n is the number in the field names; it also picks 構成比 (11) for its one-decimal format and
    // the columns 5 to 10 for the report totals.
    int n;
    double left, width;
    const char16_t *day, *month;
};

// For example {5, 4819, 709, KING, KING2}: Field5 on the day line is bound to KING, Field5A on the
// month line to KING2.
constexpr SyukeiColumn Columns[] = {{3, 3685, 425, u"NINZU", u"NINZU2"},
                                    {4, 4252, 425, u"KUMISU", u"KUMISU2"},
                                    {5, 4819, 709, u"KING", u"KING2"},
                                    {6, 5669, 709, u"KIHON", u"KIHON2"},
                                    {7, 6520, 708, u"ZEI_U", u"ZEI_U2"},
                                    {8, 7370, 709, u"SER_U", u"SER_U2"},
                                    {9, 8220, 709, u"ZEI_S", u"ZEI_S2"},
                                    {10, 9071, 709, u"SER_S", u"SER_S2"},
                                    {11, 9921, 567, u"KOSEI", u"KOSEI2"}};

// The column headings: name, caption, left, width.
struct Heading
{
    const char16_t *name, *caption;
    double left, width;
};

// Headings are placed apart from the columns and centred, so their lefts and widths need not match
// the fields under them.
constexpr Heading Headings[] = {{u"Label2", u"人数", 3402, 567},
                                {u"Label1", u"組数", 4110, 425},
                                {u"Label3", u"金額", 4677, 709},
                                {u"Label4", u"基本額", 5528, 708},
                                {u"Label5", u"税(内)", 6378, 709},
                                {u"Label6", u"サ(内)", 7228, 709},
                                {u"Label7", u"税(外)", 8079, 708},
                                {u"Label8", u"サ(外)", 8929, 709},
                                {u"Label33", u"構成比", 9780, 708}};

// fieldName(7) gives "Field7", fieldName(7, true) "Field7A".
QString fieldName(int n, bool month = false)
{
    return u"Field"_s + QString::number(n) + (month ? u"A"_s : QString());
}

report::Control &codeAt(report::Section &s, const QString &name, double left, double height)
{
    auto &c = fieldAt(s, name, left, 0, 425, {}, u"00"_s, height);
    c.alignment = Qt::AlignHCenter;
    return c;
}

void syukeiPageHeader(report::Report &r, double height, double titleWidth)
{
    auto &h = r.PageHeader;
    h.height = height;
    // The title width grows with the levels: 4394, 5669, 6520.
    auto &title = labelAt(h, u"XTitl"_s, 0, 142, titleWidth, QString(), 425);
    title.font.size = 16;
    title.font.bold = true;
    // Comm2 and Comm1 both end at BandRight: 9213 + 1275 = 6945 + 3543 = 10488.
    labelAt(h, u"Comm2"_s, 9213, 0, 1275, QString()).alignment = Qt::AlignRight;
    labelAt(h, u"Comm1"_s, 6945, 283, 3543, QString(), 284).alignment = Qt::AlignRight;
    // The band runs from 709 to 992; Line2 rules its lower edge at 709 + 283.
    h.box(u"Shape4"_s, QRectF(0, 709, BandRight, 283), Silver);
    for (const Heading &l : Headings)
        labelAt(h, QString::fromUtf16(l.name), l.left, 709, l.width, QString::fromUtf16(l.caption))
            .alignment = Qt::AlignHCenter;
    h.line(u"Line2"_s, QPointF(0, 992), QPointF(BandRight, 992));
}

// The two lines of a key: code and name, the day's figures above and the month's below on a
// light grey band from `bandLeft`.
void syukeiDetail(report::Report &r,
                  double height,
                  double bandLeft,
                  double codeLeft,
                  double nameLeft,
                  double nameWidth)
{
    auto &d = r.Detail;
    d.height = height;
    // The light-grey band covers the month line (283 to 567); with two or three levels it starts
    // at 567, indented under the group's code.
    d.box(u"Shape3"_s, QRectF(bandLeft, 283, BandRight - bandLeft, 284), LightGrey);
    // The code is 283 high, the day line's height.
    codeAt(d, u"Field1"_s, codeLeft, 283);
    fieldAt(d, u"Field2"_s, nameLeft, 0, nameWidth, {});
    for (const SyukeiColumn &c : Columns) {
        const QString format = c.n == 11 ? u"#,##0.0"_s : u"#,##0"_s;
        for (const bool month : {false, true}) {
            // The day field fills 0 to 283 and the month field 283 to 567, the line pair's 567.
            auto &f = fieldAt(d,
                              fieldName(c.n, month),
                              c.left,
                              month ? 283 : 0,
                              c.width,
                              {},
                              format,
                              month ? 284 : 283);
            f.alignment = Qt::AlignRight;
        }
    }
}

// Page footer: the rule, "上段：当日　下段：月初から累計", the page number line from `open` and
// the print time at `pymd`.
void syukeiPageFooter(report::Report &r, double height, const double (&at)[5], double pymd)
{
    auto &f = r.PageFooter;
    f.height = height;
    f.line(u"Line3"_s, QPointF(0, 142), QPointF(10346, 142));
    labelAt(f, u"Label34"_s, 0, 283, 3402, u"上段：当日　下段：月初から累計"_s).font.size = 9;
    // Each left in `at` is the previous left plus the previous control's width, e.g. 4394 + 425 =
    // 4819 for the page number after "(".
    labelAt(f, u"Label30"_s, at[0], 283, 425, u"("_s).alignment = Qt::AlignRight;
    auto &page = f.add(report::ControlKind::PageNumber, u"txtPage"_s, QRectF(at[1], 283, 425, 283));
    page.alignment = Qt::AlignRight;
    page.font.size = 9;
    labelAt(f, u"Label32"_s, at[2], 283, 283, u"/"_s).alignment = Qt::AlignHCenter;
    f.add(report::ControlKind::PageCount, u"txtPages"_s, QRectF(at[3], 283, 566, 283)).font.size =
        9;
    labelAt(f, u"Label31"_s, at[4], 283, 283, u")"_s);
    labelAt(f, u"Pymd"_s, pymd, 283, 2126, QString()).alignment = Qt::AlignRight;
}

// Report footer: the day totals on a light grey band at `dayTop`, the month's on a silver band
// below, a rule `rule` at `ruleTop`.
void syukeiReportFooter(
    report::Report &r, double height, double dayTop, const QString &rule, double ruleTop)
{
    auto &f = r.ReportFooter;
    f.height = height;
    f.box(u"Shape6"_s, QRectF(0, dayTop + 283, BandRight, 284), Silver);
    f.box(u"Shape5"_s, QRectF(0, dayTop, BandRight, 283), LightGrey);
    for (const SyukeiColumn &c : Columns) {
        // Only columns 5 to 10, the amounts, are totalled: 人数, 組数 and 構成比 have no totals.
        if (c.n < 5 || c.n > 10)
            continue;
        for (const bool month : {false, true}) {
            // The totals are named Field15 to Field20 and Field15A to Field20A, clear of Field12
            // and Field13 in the group headers, and are bound here to the day or month column, not
            // in Prepare.
            auto &t = amountAt(f,
                               fieldName(c.n + 10, month),
                               c.left,
                               month ? dayTop + 283 : dayTop,
                               c.width,
                               QString::fromUtf16(month ? c.month : c.day),
                               month ? 284 : 283);
            t.sum = report::Sum::Report;
        }
    }
    f.line(rule, QPointF(0, ruleTop), QPointF(BandRight, ruleTop));
}

} // namespace

// Any value other than 2 or 3 gives the one-level name.
QString Rpt_Jiyu_Syukei::layoutName(int levels)
{
    switch (levels) {
    case 2:
        return u"月次自由項目集計2層"_s;
    case 3:
        return u"月次自由項目集計3層"_s;
    default:
        return u"月次自由項目集計"_s;
    }
}

QString Rpt_Jiyu_Syukei::recordSource()
{
    return u"Q_自由項目集計（プリント）"_s;
}

// layoutName gets levels as passed; m_levels is clamped to 1..3, so 0 builds the one-level layout.
Rpt_Jiyu_Syukei::Rpt_Jiyu_Syukei(int levels)
    : report::Report(layoutName(levels))
    , m_levels(std::clamp(levels, 1, 3))
{
    // The bands are wider than A4 inside the usual inch: narrow side margins keep them on it.
    page.leftMargin = 600;
    page.rightMargin = 600;
    ReportHeader.height = 0;
    // One group per level above the deepest: none for one level, two for three.
    setGroupLevels(m_levels - 1);

    if (m_levels == 1) {
        printWidth = 10515;
        syukeiPageHeader(*this, 1035, 4394);
        syukeiDetail(*this, 585, 0, 0, 567, 2976);
        syukeiPageFooter(*this, 780, {4394, 4819, 5244, 5528, 6094}, 8362);
        syukeiReportFooter(*this, 945, 142, u"Line4"_s, 142);
        return;
    }

    // The page number places that the two- and three-level layouts share.
    const double pageNumbers[] = {4110, 4535, 4961, 5244, 5811};
    if (m_levels == 2) {
        printWidth = 10575;
        syukeiPageHeader(*this, 1065, 5669);
        auto &g = GroupHeader(1);
        g.height = 285;
        codeAt(g, u"Field12"_s, 0, 283);
        fieldAt(g, u"Field13"_s, 567, 0, 2976, {});
        // Code and name start at 0 and 567, as in the one-level layout, but the grey month band
        // starts at 567.
        syukeiDetail(*this, 585, 567, 0, 567, 2976);
        auto &gf = GroupFooter(1);
        // The group footer holds only a full-width rule that closes each level-1 group.
        gf.height = 105;
        gf.line(u"Line4"_s, QPointF(0, 0), QPointF(10346, 0));
        syukeiPageFooter(*this, 1155, pageNumbers, 8220);
        syukeiReportFooter(*this, 780, 0, u"Line5"_s, 0);
        return;
    }

    printWidth = 10485;
    syukeiPageHeader(*this, 1050, 6520);
    auto &g1 = GroupHeader(1);
    g1.height = 255;
    // Both group headers are bold; the level-2 header is indented by 567 under the level-1 code.
    codeAt(g1, u"Field12"_s, 0, 255).font.bold = true;
    fieldAt(g1, u"Field13"_s, 567, 0, 4110, {}, {}, 255).font.bold = true;
    auto &g2 = GroupHeader(2);
    g2.height = 240;
    codeAt(g2, u"Field30"_s, 567, 240).font.bold = true;
    fieldAt(g2, u"Field31"_s, 1134, 0, 3401, {}, {}, 240).font.bold = true;
    // The detail is indented one more step: code at 567, name at 1276.
    syukeiDetail(*this, 630, 567, 567, 1276, 2409);
    auto &f2 = GroupFooter(2);
    f2.height = 30;
    // The level-2 rule starts at 567, indented like its header; the level-1 rule starts at 0.
    f2.line(u"Line6"_s, QPointF(567, 0), QPointF(10346, 0));
    auto &f1 = GroupFooter(1);
    f1.height = 30;
    f1.line(u"Line4"_s, QPointF(0, 0), QPointF(10346, 0));
    syukeiPageFooter(*this, 735, pageNumbers, 8220);
    syukeiReportFooter(*this, 675, 0, u"Line5"_s, 0);
}

void Rpt_Jiyu_Syukei::Prepare(report::RowSource rows)
{
    source = std::move(rows);
    // The key of the line pair is the deepest level's; the levels above head their groups.
    const QString level = QString::number(m_levels);
    // For three levels the pair's key is CODE3 and NAME3.
    control(u"Field1").dataField = u"CODE"_s + level;
    control(u"Field2").dataField = u"NAME"_s + level;
    if (m_levels >= 2) {
        GroupHeader(1).groupField = u"CODE1"_s;
        reports::bindFields(*this, {{u"Field12", u"CODE1"}, {u"Field13", u"NAME1"}});
    }
    if (m_levels == 3) {
        GroupHeader(2).groupField = u"CODE2"_s;
        reports::bindFields(*this, {{u"Field30", u"CODE2"}, {u"Field31", u"NAME2"}});
    }
    // Only the detail fields are bound here; the report totals already have their columns.
    for (const SyukeiColumn &c : Columns) {
        control(fieldName(c.n)).dataField = QString::fromUtf16(c.day);
        control(fieldName(c.n, true)).dataField = QString::fromUtf16(c.month);
    }
}
