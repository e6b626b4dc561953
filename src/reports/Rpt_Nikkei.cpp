/*
 * Builds the two monthly department day ledgers, deposits and sales, with one shared build
 * function. A Geometry holds the positions in which the two layouts differ, and a list of
 * NikkeiColumn gives each column's heading, detail box, bound print column and footer box. build
 * lays out the page header, a one-line detail, the report footer and the page footer. It marks
 * every footer box as a report sum except the cross-total boxes, and it installs a footer
 * BeforePrint that writes each cross total as the sum of the listed footer boxes' printed text.
 * The two constructors only supply the geometry, the columns and the names to cross-add.
 */
#include "reports/Rpt_Nikkei.h"

#include "reports/Build.h"
#include "reports/Layout.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;
using reports::fieldAt;
using reports::labelAt;
using reports::LightGrey;

namespace {

// Where the two layouts differ.
struct Geometry
{
    double printWidth;
    double headerHeight;
    double detailHeight;
    double footerHeight;  // report footer
    double ruleRight;     // Line1, Line2
    double footRuleRight; // Line3, Line4
    double shapeWidth;
    double comm2Left;
    double dymdWidth;
    double dymdPoints;
    // Lefts of the "( page / pages )" parts of the page footer, in that order.
    double pageLefts[5]; // Label30, txtPage, Label32, txtPages, Label31
    double pdateLeft;
    double pdateWidth;
};

// A column: heading label (empty name: none), detail field and its bound field, footer field.
struct NikkeiColumn
{
    // An empty string means the column gets no heading label; the cross-total column uses this.
    const char16_t *heading;
    double headingLeft;
    double headingWidth;
    const char16_t *field;
    double left;
    double width;
    const char16_t *dataField;
    const char16_t *footer;
    // Passed on to number() as the digitClear flag, so people columns keep the layout's font size
    // whatever their width.
    bool amount = true; // false: a column of people
};

report::Control &number(report::Section &s,
                        const QString &name,
                        double left,
                        double top,
                        double width,
                        const QString &dataField,
                        bool amount)
{
    auto &c = reports::amountAt(s, name, left, top, width, dataField);
    c.font.family = u"ＭＳ ゴシック"_s;
    c.font.size = 9;
    // Nine columns of the widest amount an invoice can bill do not fit the page at 9 points: a
    // figure too wide for its column at that size prints smaller, always a digit clear of the
    // figure beside it; every other keeps the size of the layout.
    c.digitClear = amount;
    return c;
}

QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// Builds a layout from its geometry and columns; `crossOf` are the footer fields whose sum the
// footer field `cross` shows (and the same for the people totals when `peopleCross` is set).
void build(report::Report &r,
           const Geometry &g,
           const std::vector<NikkeiColumn> &columns,
           const std::vector<QString> &crossOf,
           const QString &cross,
           const std::vector<QString> &peopleOf = {},
           const QString &peopleCross = {})
{
    r.printWidth = g.printWidth;
    // The print width is centred: half of the unused paper width goes to each side.
    r.page.leftMargin = r.page.rightMargin = (r.page.paperWidth - g.printWidth) / 2;
    r.page.topMargin = r.page.bottomMargin = 720;
    r.ReportHeader.height = 0;

    auto &h = r.PageHeader;
    h.height = g.headerHeight;
    auto &title = labelAt(h, u"XTitl"_s, 0, 0, 4394, QString(), 425);
    title.font.size = 16;
    title.font.bold = true;
    labelAt(h, u"Comm2"_s, g.comm2Left, 0, 1276, QString()).alignment = Qt::AlignRight;
    h.line(u"Line1"_s, QPointF(0, 425), QPointF(g.ruleRight, 425));
    h.line(u"Line2"_s, QPointF(0, 992), QPointF(g.ruleRight, 992));

    // The day box is bound to PYMD and takes its point size from the geometry: 10 for deposits, 9
    // for sales.
    auto &dymd = fieldAt(r.Detail, u"Dymd"_s, 0, 0, g.dymdWidth, u"PYMD"_s, u"00"_s);
    dymd.font.size = g.dymdPoints;
    r.Detail.height = g.detailHeight;

    auto &f = r.ReportFooter;
    f.height = g.footerHeight;
    f.line(u"Line4"_s, QPointF(0, 0), QPointF(g.footRuleRight, 0));
    f.box(u"Shape5"_s, QRectF(0, 142, g.shapeWidth, 283), LightGrey);

    for (const NikkeiColumn &c : columns) {
        // Tests for an empty heading by its first character.
        if (c.heading[0] != 0) {
            auto &l =
                labelAt(h, str(c.heading), c.headingLeft, 567, c.headingWidth, QString(), 425);
            l.alignment = Qt::AlignRight;
            l.font.size = 9;
        }
        number(r.Detail, str(c.field), c.left, 0, c.width, str(c.dataField), c.amount);
        // The footer box sits under its detail column at top 142, on the grey Shape5 band, and
        // reads the same print column.
        auto &total = number(f, str(c.footer), c.left, 142, c.width, str(c.dataField), c.amount);
        // The cross totals are no column sums: BeforePrint writes them.
        const bool isCross = str(c.footer) == cross || str(c.footer) == peopleCross;
        total.sum = isCross ? report::Sum::None : report::Sum::Report;
        // With no data field, a cross box shows only what BeforePrint writes into it.
        if (isCross)
            total.dataField.clear();
    }
    // A band paints nothing below its height: the day's boxes are as high as the band.
    for (const auto &c : r.Detail.controls())
        c->rect.setHeight(std::min(c->rect.height(), r.Detail.height));

    // The name lists are captured by value and the report by reference; the handler belongs to the
    // report's own footer.
    f.BeforePrint = [&r, crossOf, cross, peopleOf, peopleCross] {
        auto sumOf = [&r](const std::vector<QString> &fields) {
            // Each box's text is parsed back into an amount; a box that does not parse adds 0.
            qint64 t = 0;
            for (const QString &name : fields)
                t += report::amountOf(r.control(name).text).value_or(0);
            return t;
        };
        // For deposits: Field18 = Field10 + … + Field17. For sales: Field22 = Field15 + … +
        // Field21.
        r.control(cross).text = reports::yen(sumOf(crossOf));
        // Only the sales layout passes a people cross, so only it writes Field27 from Field23-26.
        if (!peopleCross.isEmpty())
            r.control(peopleCross).text = reports::yen(sumOf(peopleOf));
    };

    auto &p = r.PageFooter;
    p.height = 750;
    p.line(u"Line3"_s, QPointF(0, 142), QPointF(g.footRuleRight, 142));
    // The page footer reads "( n / m )", with the page number and page count between fixed labels.
    labelAt(p, u"Label30"_s, g.pageLefts[0], 283, 425, u"("_s).alignment = Qt::AlignRight;
    auto &page =
        p.add(report::ControlKind::PageNumber, u"txtPage"_s, QRectF(g.pageLefts[1], 283, 425, 283));
    page.alignment = Qt::AlignRight;
    page.font.size = 9;
    labelAt(p, u"Label32"_s, g.pageLefts[2], 283, 283, u"/"_s).alignment = Qt::AlignHCenter;
    p.add(report::ControlKind::PageCount, u"txtPages"_s, QRectF(g.pageLefts[3], 283, 567, 283))
        .font.size = 9;
    labelAt(p, u"Label31"_s, g.pageLefts[4], 283, 283, u")"_s);
    labelAt(p, u"Pdate"_s, g.pdateLeft, 283, g.pdateWidth, QString()).alignment = Qt::AlignRight;
}

// For example, names("Field", 10, 17) gives Field10 … Field17, eight names.
std::vector<QString> names(const char16_t *stem, int first, int last)
{
    std::vector<QString> out;
    for (int i = first; i <= last; ++i)
        out.push_back(str(stem) + QString::number(i));
    return out;
}

} // namespace

Rpt_NyukinNikkei::Rpt_NyukinNikkei()
    : report::Report(u"月次入金部門日計表"_s)
{
    // In order: print width 10485, header 1035, detail 345, footer 660, the rule ends, the band
    // width, Comm2's left, then the day box at 1134 wide and 10 points.
    const Geometry g{10485,
                     1035,
                     345,
                     660,
                     10205,
                     10346,
                     10488,
                     8929,
                     1134,
                     10,
                     {3827, 4252, 4677, 4961, 5528},
                     7370,
                     2126};
    // Eight headed columns 横軸1-8, then yokokei with no heading; their footers Field10-17 are
    // cross-added into Field18.
    const std::vector<NikkeiColumn> columns = {
        {u"Label1", 1134, 992, u"Field1", 1134, 992, u"横軸1", u"Field10"},
        {u"Label2", 2126, 992, u"Field2", 2126, 992, u"横軸2", u"Field11"},
        {u"Label3", 3118, 992, u"Field3", 3118, 992, u"横軸3", u"Field12"},
        {u"Label4", 4110, 992, u"Field4", 4110, 992, u"横軸4", u"Field13"},
        {u"Label5", 5102, 992, u"Field5", 5102, 992, u"横軸5", u"Field14"},
        {u"Label6", 6094, 993, u"Field6", 6094, 993, u"横軸6", u"Field15"},
        {u"Label7", 7087, 992, u"Field7", 7087, 992, u"横軸7", u"Field16"},
        {u"Label8", 8079, 992, u"Field8", 8079, 992, u"横軸8", u"Field17"},
        {u"", 0, 0, u"Field9", 9071, 992, u"yokokei", u"Field18"},
    };
    build(*this, g, columns, names(u"Field", 10, 17), u"Field18"_s);
}

Rpt_UriageNikkei::Rpt_UriageNikkei()
    : report::Report(u"月次売上部門日計表"_s)
{
    // Sales is wider (11085) and lower per line (240), with a 9-point day box 850 wide.
    const Geometry g{11085,
                     1065,
                     240,
                     975,
                     10772,
                     10772,
                     10913,
                     9496,
                     850,
                     9,
                     {5102, 5528, 5953, 6236, 6803},
                     8646,
                     2267};
    // The first five columns count people (Ninkei is their total) and keep their size. Field27,
    // the people cross, gets its text from Field23-26 in BeforePrint rather than a column sum.
    // Field22 is the amount cross.
    const std::vector<NikkeiColumn> columns = {
        {u"Label8", 992, 284, u"Field10", 850, 426, u"人数1", u"Field23", false},
        {u"Label9", 1417, 284, u"Field11", 1276, 425, u"人数2", u"Field24", false},
        {u"Label10", 1843, 283, u"Field12", 1701, 425, u"人数3", u"Field25", false},
        {u"Label11", 2268, 283, u"Field13", 2126, 425, u"人数4", u"Field26", false},
        {u"Label12", 2693, 283, u"Field14", 2551, 425, u"Ninkei", u"Field27", false},
        {u"Label1", 2976, 993, u"Field1", 2976, 993, u"横軸1", u"Field15"},
        {u"Label2", 3969, 992, u"Field2", 3969, 992, u"横軸2", u"Field16"},
        {u"Label3", 4961, 992, u"Field3", 4961, 992, u"横軸3", u"Field17"},
        {u"Label4", 5953, 992, u"Field4", 5953, 992, u"横軸4", u"Field18"},
        {u"Label5", 6945, 992, u"Field5", 6945, 992, u"横軸5", u"Field19"},
        {u"Label6", 7937, 992, u"Field6", 7937, 992, u"横軸6", u"Field20"},
        {u"Label7", 8929, 992, u"Field7", 8929, 992, u"横軸7", u"Field21"},
        {u"", 0, 0, u"Field9", 9921, 992, u"yokokei", u"Field22"},
    };
    build(*this,
          g,
          columns,
          names(u"Field", 15, 21),
          u"Field22"_s,
          names(u"Field", 23, 26),
          u"Field27"_s);
    // The sales header has one more label, Label13, whose text the window supplies.
    auto &note = labelAt(PageHeader, u"Label13"_s, 4535, 0, 1276, QString());
    note.alignment = Qt::AlignRight;
}
