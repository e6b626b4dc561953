/*
 * Places controls on report sections at given positions and sizes. It adds labels, formatted
 * fields, right-aligned amounts, and a page-number footer. It also binds existing controls to data
 * columns and formats the print time. Every placement helper returns the control it created, so
 * callers can set further properties such as alignment.
 */
#include "reports/Layout.h"

#include "platform/text/Text.h"
#include "platform/ui/Services.h"

using namespace Qt::StringLiterals;

namespace reports {

// Height comes last among the arguments, though it goes into QRectF as left, top, width, height.
report::Control &labelAt(report::Section &s,
                         const QString &name,
                         double left,
                         double top,
                         double width,
                         const QString &caption,
                         double height)
{
    return s.label(name, QRectF(left, top, width, height), caption);
}

// The format is set after the section creates the field.
report::Control &fieldAt(report::Section &s,
                         const QString &name,
                         double left,
                         double top,
                         double width,
                         const QString &dataField,
                         const QString &format,
                         double height)
{
    auto &c = s.field(name, QRectF(left, top, width, height), dataField);
    c.format = format;
    return c;
}

// An amount is a field with format "#,##0", aligned right.
report::Control &amountAt(report::Section &s,
                          const QString &name,
                          double left,
                          double top,
                          double width,
                          const QString &dataField,
                          double height)
{
    auto &c = fieldAt(s, name, left, top, width, dataField, u"#,##0"_s, height);
    c.alignment = Qt::AlignRight;
    return c;
}

// Draws a rule across the full width at ruleTop, then "(", page number, "/", page count and ")".
// Each piece starts where the last one ends: 3543+426=3969, 3969+425=4394, 4394+283=4677 and
// 4677+567=5244. Pymd is an empty right-aligned label.
void pageNumberFooter(
    report::Section &footer, double width, double ruleTop, double top, double height)
{
    footer.line(u"Line3"_s, QPointF(0, ruleTop), QPointF(width, ruleTop));
    labelAt(footer, u"Label30"_s, 3543, top, 426, u"("_s, height).alignment = Qt::AlignRight;
    footer.add(report::ControlKind::PageNumber, u"txtPage"_s, QRectF(3969, top, 425, height))
        .alignment = Qt::AlignHCenter;
    labelAt(footer, u"Label32"_s, 4394, top, 283, u"/"_s, height).alignment = Qt::AlignHCenter;
    footer.add(report::ControlKind::PageCount, u"txtPages"_s, QRectF(4677, top, 567, height))
        .alignment = Qt::AlignHCenter;
    labelAt(footer, u"Label31"_s, 5244, top, 567, u")"_s, height);
    labelAt(footer, u"Pymd"_s, 6945, top, 2126, QString(), height).alignment = Qt::AlignRight;
}

// Each pair names a control, looked up by name, and the column its dataField is set to.
void bindFields(report::Report &r,
                std::initializer_list<std::pair<const char16_t *, const char16_t *>> bindings)
{
    for (const auto &[field, column] : bindings)
        r.control(QString::fromUtf16(field)).dataField = QString::fromUtf16(column);
}

// Takes the current time from ui::services() and formats it with the pattern "yyyy/mm/dd hh:nn".
QString printTime()
{
    return txt::formatAs(ui::services().now(), u"yyyy/mm/dd hh:nn");
}

} // namespace reports
