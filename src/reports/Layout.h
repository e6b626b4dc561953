#pragma once

// Helpers for report layouts (report::Report subclasses): controls placed by left, top and
// width in twips as the layout tables give them, and the page footer the desk lists share.

#include "platform/report/Report.h"

#include <QColor>
#include <QString>

#include <initializer_list>
#include <utility>

namespace reports {

// The greys of the lists' shaded bands.
inline const QColor Silver(0xC0, 0xC0, 0xC0);
inline const QColor LightGrey(0xE0, 0xE0, 0xE0);

// A label or field at (left, top) of `width` and `height` twips.
report::Control &labelAt(report::Section &s,
                         const QString &name,
                         double left,
                         double top,
                         double width,
                         const QString &caption,
                         double height = 283);
report::Control &fieldAt(report::Section &s,
                         const QString &name,
                         double left,
                         double top,
                         double width,
                         const QString &dataField,
                         const QString &format = {},
                         double height = 283);
// A field showing an amount: right-aligned, "#,##0".
report::Control &amountAt(report::Section &s,
                          const QString &name,
                          double left,
                          double top,
                          double width,
                          const QString &dataField,
                          double height = 283);

// The page footer of the desk lists: a rule across `width` at `ruleTop`; at `top` "(" page "/"
// pages ")" (Label30, txtPage, Label32, txtPages, Label31) and the print time Pymd.
void pageNumberFooter(
    report::Section &footer, double width, double ruleTop, double top, double height = 283);

// Binds each named field control of the layout to its column.
void bindFields(report::Report &r,
                std::initializer_list<std::pair<const char16_t *, const char16_t *>> bindings);

// The print time as the lists show it: now, "yyyy/mm/dd hh:nn".
QString printTime();

} // namespace reports
