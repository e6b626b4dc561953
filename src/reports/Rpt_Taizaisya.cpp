/*
 * Lays out 当日滞在者 as a page header, a group per reception, one detail line per room and a closing
 * rule. The page header holds the window-set title XTitl, the caption Comm2 and two grey rows of
 * column heads. Each group header prints the reception's number, name, amount, check-in, check-out
 * and HAKU, and each detail line prints a room's code, four people counts and two remarks. Prepare
 * takes the rows, groups on 受付番号 and binds every field, so each reception's rooms must arrive
 * together to print under one header.
 */
#include "reports/Rpt_Taizaisya.h"

#include "reports/Layout.h"

using namespace Qt::StringLiterals;
using reports::amountAt;
using reports::fieldAt;
using reports::labelAt;
using reports::LightGrey;

namespace {
constexpr double TaizaisyaWidth = 9354;
}

Rpt_Taizaisya::Rpt_Taizaisya()
    : report::Report(u"当日滞在者"_s)
{
    printWidth = TaizaisyaWidth;
    setGroupLevels(1);

    PageHeader.height = 1320;
    // The title is 16-point bold and 425 high, set by the window through XTitl.
    auto &title = labelAt(PageHeader, u"XTitl"_s, 142, 0, 4393, QString(), 425);
    title.font.size = 16;
    title.font.bold = true;
    // Comm2 is right-aligned and ends at 6236 (2693 + 3543).
    labelAt(PageHeader, u"Comm2"_s, 2693, 142, 3543, QString()).alignment = Qt::AlignRight;
    PageHeader.box(u"Shape1"_s, QRectF(0, 567, TaizaisyaWidth, 283), LightGrey);
    labelAt(PageHeader, u"Label1"_s, 0, 567, 850, u"受付番号"_s);
    labelAt(PageHeader, u"Label2"_s, 992, 567, 2410, u"氏名"_s);
    labelAt(PageHeader, u"Label3"_s, 3685, 567, 850, u"売上金額"_s).alignment = Qt::AlignRight;
    // Ends where "チェックアウト" begins.
    labelAt(PageHeader, u"Label4"_s, 4677, 567, 1134, u"チェックイン"_s);
    labelAt(PageHeader, u"Label5"_s, 5811, 567, 1276, u"チェックアウト"_s);
    labelAt(PageHeader, u"Label6"_s, 7087, 567, 567, u"泊数"_s);
    PageHeader.box(u"Shape2"_s, QRectF(0, 850, TaizaisyaWidth, 283), LightGrey);
    labelAt(PageHeader, u"Label7"_s, 1417, 850, 851, u"部屋略称"_s);
    // Xnin1-XNin4 head the four people columns and share their left edges with Field4, Field9,
    // Field10 and Field11 (2409, 3260, 4110, 4961); the window supplies their texts.
    labelAt(PageHeader, u"Xnin1"_s, 2409, 850, 709, QString());
    labelAt(PageHeader, u"XNin2"_s, 3260, 850, 709, QString());
    labelAt(PageHeader, u"XNin3"_s, 4110, 850, 709, QString());
    labelAt(PageHeader, u"XNin4"_s, 4961, 850, 709, QString());
    labelAt(PageHeader, u"Label8"_s, 5811, 850, 992, u"備考１"_s);
    labelAt(PageHeader, u"Label9"_s, 7087, 850, 992, u"備考２"_s);
    PageHeader.line(u"Line2"_s, QPointF(0, 1276), QPointF(TaizaisyaWidth, 1276));

    auto &group = GroupHeader(1);
    group.height = 283;
    fieldAt(group, u"Field1"_s, 0, 0, 850, {});
    fieldAt(group, u"Field2"_s, 992, 0, 2551, {});
    // The reception's amount sits under the 売上金額 head at 3685; the dates and nights follow under
    // their heads.
    amountAt(group, u"Field5"_s, 3685, 0, 709, {});
    fieldAt(group, u"Field6"_s, 4535, 0, 1134, {});
    fieldAt(group, u"Field7"_s, 5811, 0, 1134, {});
    // Field8 (bound to HAKU) is right-aligned under the 泊数 head at 7087.
    fieldAt(group, u"Field8"_s, 7087, 0, 567, {}).alignment = Qt::AlignRight;

    Detail.height = 283;
    // The box covers each room line from 1559 to the right edge (1559 + 7795 = 9354), indented
    // from the group header's fields.
    Detail.box(u"Shape3"_s, QRectF(1559, 0, 7795, 283), QColor(), true);
    // The room code uses the format string 000.
    fieldAt(Detail, u"Field3"_s, 1701, 0, 567, {}, u"000"_s);
    fieldAt(Detail, u"Field4"_s, 2409, 0, 709, {}).alignment = Qt::AlignRight;
    fieldAt(Detail, u"Field9"_s, 3260, 0, 709, {}).alignment = Qt::AlignRight;
    fieldAt(Detail, u"Field10"_s, 4110, 0, 709, {}).alignment = Qt::AlignRight;
    fieldAt(Detail, u"Field11"_s, 4961, 0, 708, {}).alignment = Qt::AlignRight;
    fieldAt(Detail, u"Field12"_s, 5811, 0, 1701, {});
    fieldAt(Detail, u"Field13"_s, 7654, 0, 1700, {});

    // A 60-high footer whose only content is a full-width rule drawn after each reception's rooms.
    GroupFooter(1).height = 60;
    GroupFooter(1).line(u"Line1"_s, QPointF(0, 0), QPointF(TaizaisyaWidth, 0));

    PageFooter.height = 600;
    reports::pageNumberFooter(PageFooter, TaizaisyaWidth, 142, 283);
}

QString Rpt_Taizaisya::recordSource()
{
    return u"QWP_滞在者一覧"_s;
}

void Rpt_Taizaisya::Prepare(report::RowSource rows)
{
    source = std::move(rows);
    // Each new 受付番号 starts a group, so the header fields show the first row of each run of equal
    // numbers.
    GroupHeader(1).groupField = u"受付番号"_s;
    reports::bindFields(*this,
                        {
                            {u"Field1", u"受付番号"},
                            {u"Field2", u"氏名"},
                            {u"Field3", u"部屋CODE"},
                            {u"Field5", u"売上金額"},
                            {u"Field6", u"チェックイン"},
                            {u"Field7", u"OUT"},
                            {u"Field8", u"HAKU"},
                            {u"Field4", u"人数１"},
                            {u"Field9", u"人数２"},
                            {u"Field10", u"人数３"},
                            {u"Field11", u"人数４"},
                            {u"Field12", u"備考１"},
                            {u"Field13", u"備考２"},
                        });
}
