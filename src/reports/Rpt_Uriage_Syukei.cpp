/*
 * Builds two layouts for the sales summary. Rpt_Uriage_Syukei prints sales lines with seven amount
 * columns, then a group footer that holds the window-set totals Kei1-Kei7 and, below them,
 * SubReport1 showing m_payments. Rpt_Uriage_Syukei2 is that embedded layout: no page header, one
 * line per payment row and a Comm3 total. Only the main layout's Prepare needs calling, because it
 * binds its own fields, groups on CODE1 and passes the payment source on to m_payments.Prepare.
 */
#include "reports/Rpt_Uriage_Syukei.h"

#include "reports/Layout.h"

using namespace Qt::StringLiterals;
using reports::fieldAt;
using reports::labelAt;
using reports::Silver;

namespace {

constexpr double SyukeiWidth = 9354;
constexpr double SyukeiBandWidth = 9071;

// An amount text of the work table (already formatted), right-aligned in 9-point type.
report::Control &amountText(report::Section &s,
                            const QString &name,
                            double left,
                            double width,
                            bool field = true,
                            double height = 283)
{
    // A field reads its bound column, and a label shows a caption the window sets; both are placed
    // at the top of the band, with the data field and format left empty for Prepare.
    auto &c = field ? fieldAt(s, name, left, 0, width, {}, {}, height)
                    : labelAt(s, name, left, 0, width, QString(), height);
    c.alignment = Qt::AlignRight;
    c.font.size = 9;
    return c;
}

} // namespace

Rpt_Uriage_Syukei2::Rpt_Uriage_Syukei2()
    : report::Report(u"売上集計表2"_s)
{
    // The sub-report prints at the band width 9071, the same as the SubReport1 control that holds
    // it, rather than the main layout's 9354.
    printWidth = SyukeiBandWidth;
    setGroupLevels(1);
    // No page or group header prints; the group exists only for the Comm3 total in the footer.
    PageHeader.height = 0;
    GroupHeader(1).height = 0;
    Detail.height = 285;
    fieldAt(Detail, u"Field1"_s, 0, 0, 850, {});
    fieldAt(Detail, u"Field2"_s, 992, 0, 1559, {});
    // The amount column at 2551, width 851, matches Field3 of the main layout.
    amountText(Detail, u"Field3"_s, 2551, 851);
    auto &footer = GroupFooter(1);
    footer.height = 285;
    footer.box(u"Shape2"_s, QRectF(0, 0, SyukeiBandWidth, 283), Silver);
    amountText(footer, u"Comm3"_s, 2551, 851, false);
    PageFooter.height = 120;
}

QString Rpt_Uriage_Syukei2::recordSource()
{
    return u"Q_精算・売上集計表（４最終）P2"_s;
}

void Rpt_Uriage_Syukei2::Prepare(report::RowSource rows)
{
    source = std::move(rows);
    control(u"Field1").dataField = u"名称１"_s;
    control(u"Field2").dataField = u"名称２"_s;
    control(u"Field3").dataField = u"金額X"_s;
}

Rpt_Uriage_Syukei::Rpt_Uriage_Syukei()
    : report::Report(u"売上集計表"_s)
{
    printWidth = SyukeiWidth;
    setGroupLevels(1);

    PageHeader.height = 900;
    auto &title = labelAt(PageHeader, u"Label18"_s, 142, 0, 4393, u"売上集計表"_s, 425);
    title.font.size = 16;
    title.font.bold = true;
    labelAt(PageHeader, u"Comm2"_s, 2126, 142, 1701, QString());
    labelAt(PageHeader, u"Comm1"_s, 4110, 142, 2977, QString());
    PageHeader.box(u"Shape3"_s, QRectF(0, 567, SyukeiBandWidth, 283), Silver);

    // Head captions over the amount columns; each starts about 142 right of the field below it,
    // e.g. 基本 at 3543 over Field4 at 3402.
    const struct
    {
        const char16_t *name, *caption;
        double left, width;
    } heads[] = {{u"Label1", u"金額", 2693, 709},
                 {u"Label19", u"基本", 3543, 709},
                 {u"Label20", u"税（内", 4394, 708},
                 {u"Label21", u"サ（内", 5244, 709},
                 {u"Label22", u"税（外", 6094, 709},
                 {u"Label23", u"サ(外", 6945, 709},
                 {u"Label24", u"税合計", 7795, 709}};

    for (const auto &h : heads)
        labelAt(PageHeader,
                QString::fromUtf16(h.name),
                h.left,
                567,
                h.width,
                QString::fromUtf16(h.caption))
            .alignment = Qt::AlignRight;

    GroupHeader(1).height = 0;

    // The detail is 2 units taller than its 283-high fields.
    Detail.height = 285; // its fields are 283 high
    fieldAt(Detail, u"Field1"_s, 0, 0, 850, {});
    fieldAt(Detail, u"Field2"_s, 992, 0, 1559, {});

    // Field3-Field9 from left to right; Prepare binds them to 金額X, base, tax in, service in, tax
    // out, service out and total tax, in that order.
    const struct
    {
        int n;
        double left, width;
    } amounts[] = {{3, 2551, 851},
                   {4, 3402, 850},
                   {5, 4252, 850},
                   {6, 5102, 851},
                   {7, 5953, 850},
                   {8, 6803, 851},
                   {9, 7654, 850}};

    for (const auto &a : amounts)
        amountText(Detail, u"Field"_s + QString::number(a.n), a.left, a.width);

    auto &footer = GroupFooter(1);
    // 3870 high to hold the 283-high totals row, then the 3260-high sub-report from 425 down to
    // 3685.
    footer.height = 3870;
    footer.box(u"Shape2"_s, QRectF(0, 0, SyukeiBandWidth, 283), Silver);

    // Kei1 starts 142 left of Field3 and is 993 wide, so both end at 3402; Kei2-Kei7 share the
    // left edges of Field4-Field9.
    const struct
    {
        int n;
        double left, width;
    } totals[] = {{1, 2409, 993},
                  {2, 3402, 850},
                  {3, 4252, 850},
                  {4, 5102, 851},
                  {5, 5953, 850},
                  {6, 6803, 851},
                  {7, 7654, 850}};

    for (const auto &t : totals)
        amountText(footer, u"Kei"_s + QString::number(t.n), t.left, t.width, false);
    // The control points at the member m_payments, so the embedded layout lives exactly as long as
    // this report.
    footer.add(report::ControlKind::SubReport, u"SubReport1"_s, QRectF(0, 425, SyukeiBandWidth, 3260))
        .subReport = &m_payments;

    PageFooter.height = 690;
    reports::pageNumberFooter(PageFooter, SyukeiWidth, 142, 283, 284);
}

QString Rpt_Uriage_Syukei::recordSource()
{
    return u"Q_精算・売上集計表（４最終）P1"_s;
}

void Rpt_Uriage_Syukei::Prepare(report::RowSource main, report::RowSource payments)
{
    source = std::move(main);
    GroupHeader(1).groupField = u"CODE1"_s;
    reports::bindFields(*this,
                        {
                            {u"Field1", u"名称１"},
                            {u"Field2", u"名称２"},
                            {u"Field3", u"金額X"},
                            {u"Field4", u"基本金額x"},
                            {u"Field6", u"サービス料（内）x"},
                            {u"Field8", u"サービス料（外）x"},
                            {u"Field5", u"消費税（内）x"},
                            {u"Field7", u"消費税（外）x"},
                            {u"Field9", u"消費税X"},
                        });
    // The payment source goes to the sub-report's own Prepare, which binds its fields; after this
    // both layouts are ready.
    m_payments.Prepare(std::move(payments));
}
