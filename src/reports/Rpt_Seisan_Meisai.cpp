/*
 * Builds the 精算明細表 layout: a page header with the title, the window-set captions Comm1 and Comm2,
 * the column heads and ten department captions; a detail of two lines per reception, with the
 * stay's fields above and ten payment amounts below; one group footer of window-set totals; and a
 * page-number footer. The constructor only places controls. Prepare must run before printing: it
 * takes the row source, groups on CODE and binds each field to its query column, including
 * Field9-Field18 to 入金1-入金10.
 */
#include "reports/Rpt_Seisan_Meisai.h"

#include "reports/Layout.h"

using namespace Qt::StringLiterals;
using reports::amountAt;
using reports::fieldAt;
using reports::labelAt;
using reports::Silver;

namespace {
constexpr double MeisaiWidth = 9354;
constexpr double BandWidth = 9071;
// Left edges of the ten department captions Label8-Label17, one per payment column, about 850
// apart (567, 1417, 2268, ...).
constexpr double DepartmentLabelLeft[] = {
    567, 1417, 2268, 3118, 3969, 4819, 5669, 6520, 7370, 8220};
// Left edges of the ten payment amounts on the detail's second line and of the footer totals
// Label19-Label28; each sits 142 left of the matching department caption (567 - 425 = 142).
constexpr double PaymentLeft[] = {425, 1276, 2126, 2976, 3827, 4677, 5528, 6378, 7228, 8079};
} // namespace

Rpt_Seisan_Meisai::Rpt_Seisan_Meisai()
    : report::Report(u"精算明細表"_s)
{
    printWidth = MeisaiWidth;
    setGroupLevels(1);

    PageHeader.height = 1080;
    // The title is 425 high, so it ends where the grey column-head box begins at 425.
    auto &title = labelAt(PageHeader, u"Label18"_s, 142, 0, 4393, u"精算明細票"_s, 425);
    title.font.size = 16;
    labelAt(PageHeader, u"Comm2"_s, 2126, 142, 1701, QString());
    labelAt(PageHeader, u"Comm1"_s, 4110, 142, 2977, QString());
    PageHeader.box(u"Shape1"_s, QRectF(0, 425, BandWidth, 567), Silver);
    labelAt(PageHeader, u"Label1"_s, 0, 425, 850, u"受付番号"_s);
    labelAt(PageHeader, u"Label2"_s, 992, 425, 2410, u"氏名"_s);
    labelAt(PageHeader, u"Label6"_s, 3827, 425, 567, u"泊数"_s);
    labelAt(PageHeader, u"Label4"_s, 4677, 425, 1276, u"C/IN"_s);
    labelAt(PageHeader, u"Label5"_s, 5811, 425, 1276, u"C/OUT"_s);
    labelAt(PageHeader, u"Label7"_s, 7370, 425, 567, u"人数"_s);
    labelAt(PageHeader, u"Label3"_s, 7937, 425, 850, u"売上金額"_s).alignment = Qt::AlignRight;
    // Label8+k is the caption of payment column k and starts as the placeholder XXXX until the
    // window sets the department name.
    for (int k = 0; k < 10; ++k)
        labelAt(PageHeader,
                u"Label"_s + QString::number(8 + k),
                DepartmentLabelLeft[k],
                709,
                709,
                u"XXXX"_s)
            .alignment = Qt::AlignRight;
    PageHeader.line(u"Line2"_s, QPointF(0, 992), QPointF(MeisaiWidth, 992));

    // The group prints no header band; grouping on CODE exists only for its footer.
    GroupHeader(1).height = 0;

    Detail.height = 630;
    fieldAt(Detail, u"Field1"_s, 0, 0, 850, {});
    fieldAt(Detail, u"Field2"_s, 992, 0, 2551, {});
    amountAt(Detail, u"Field5"_s, 3685, 0, 709, {});
    fieldAt(Detail, u"Field6"_s, 4535, 0, 1134, {});
    fieldAt(Detail, u"Field7"_s, 5811, 0, 1134, {});
    fieldAt(Detail, u"Field3"_s, 6945, 0, 425, {});
    amountAt(Detail, u"Field4"_s, 7370, 0, 425, {});
    amountAt(Detail, u"Field8"_s, 7937, 0, 850, {});
    // Field9+k sits on the second line, 283 below the first, under department caption k; Prepare
    // binds it to 入金(k+1).
    for (int k = 0; k < 10; ++k)
        amountAt(Detail, u"Field"_s + QString::number(9 + k), PaymentLeft[k], 283, 709, {});
    Detail.line(u"Line1"_s, QPointF(0, 567), QPointF(MeisaiWidth, 567));

    // With one CODE for every row, this footer prints once, after the last reception. Label29 is
    // right-aligned near the sales amount column and Label19-Label28 sit under the payment
    // columns, all filled by the window.
    auto &footer = GroupFooter(1);
    footer.height = 645;
    footer.box(u"Shape2"_s, QRectF(0, 0, BandWidth, 567), Silver);
    labelAt(footer, u"Label29"_s, 8079, 0, 708, QString()).alignment = Qt::AlignRight;
    for (int k = 0; k < 10; ++k)
        labelAt(footer, u"Label"_s + QString::number(19 + k), PaymentLeft[k], 283, 709, QString())
            .alignment = Qt::AlignRight;

    PageFooter.height = 570;
    reports::pageNumberFooter(PageFooter, MeisaiWidth, 142, 283);
}

QString Rpt_Seisan_Meisai::recordSource()
{
    return u"Q_精算・精算明細表（３最終）部屋順"_s;
}

void Rpt_Seisan_Meisai::Prepare(report::RowSource rows)
{
    source = std::move(rows);
    // The group field is set together with the source rather than in the constructor.
    GroupHeader(1).groupField = u"CODE"_s;
    reports::bindFields(*this,
                        {
                            {u"Field1", u"受付番号"},
                            {u"Field2", u"氏名"},
                            {u"Field5", u"泊数"},
                            {u"Field6", u"チェックイン"},
                            {u"Field7", u"OUT"},
                            {u"Field3", u"略称"},
                            {u"Field4", u"人数"},
                            {u"Field8", u"売上金額"},
                        });
    // Field9 reads 入金1 and Field18 reads 入金10; these names must match the work-row fields that
    // settlementRows emits, where 入金1 holds department 0.
    for (int k = 0; k < 10; ++k)
        control(QString(u"Field"_s + QString::number(9 + k))).dataField =
            u"入金"_s + QString::number(k + 1);
}
