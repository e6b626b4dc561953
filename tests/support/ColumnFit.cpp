/*
 * Measures whether a text fits a grid column, line edit or label by recomputing the width the
 * widget's own painting leaves for text and comparing it with the text's advance rounded up to
 * whole pixels. On failure it reports both widths and the font family. AppFace swaps the
 * application font for a named face at 9 points and restores the earlier font when it goes out of
 * scope, so widgets measured during its lifetime use that face. testAmounts supplies the figures
 * to measure.
 */
#include "ColumnFit.h"

#include "platform/text/Text.h"
#include "platform/ui/Grid.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace columns {

AppFace::AppFace(const char *family)
    : m_before(QApplication::font())
{
    const QString name = QString::fromLatin1(family);
    // EXPECT rather than ASSERT, since a constructor cannot end the test: the failure is recorded
    // and the font is set all the same.
    EXPECT_TRUE(QFontDatabase::hasFamily(name)) << family << " is missing";
    QApplication::setFont(QFont(name, 9));
}

AppFace::~AppFace()
{
    // Puts back the font captured before the constructor changed it, so later tests start from the
    // same application font.
    QApplication::setFont(m_before);
}

::testing::AssertionResult showsWhole(const Grid &grid, int col, const QString &text)
{
    const QTableWidget *view = grid.table();
    // The view keeps the focus frame's horizontal margin plus one pixel clear on each side of a
    // cell's text.
    const int textMargin =
        view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // The grid line takes one pixel when shown; e.g. a 80 px column with the grid on and a margin
    // of 2 + 1 leaves 80 - 1 - 6 = 73 px.
    const int room = view->columnWidth(col) - (view->showGrid() ? 1 : 0) - 2 * textMargin;
    // Rounding up makes a fractional advance such as 72.3 count as 73 px, so it fails against 72
    // px of room.
    const double width = std::ceil(QFontMetricsF(view->font()).horizontalAdvance(text));
    if (width <= room)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "column " << col << " leaves " << room << " px for \"" << text.toStdString() << "\", "
           << width << " px in " << view->font().family().toStdString();
}

::testing::AssertionResult showsWhole(const QWidget &box, const QString &text)
{
    const QFontMetrics fm = box.fontMetrics();
    const double advance = std::ceil(QFontMetricsF(box.font()).horizontalAdvance(text));
    int room = 0;
    double needed = advance;
    // Rebuilds the style option the way a line edit does, so the style reports the same contents
    // rectangle the edit paints into.
    if (const auto *edit = qobject_cast<const QLineEdit *>(&box)) {
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.rect = edit->rect();
        opt.lineWidth = edit->hasFrame()
                            ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit)
                            : 0;
        const QRect area = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                               .marginsRemoved(edit->textMargins());
        // A further 2 px on each side is taken from the contents area, less its text margins.
        room = area.width() - 2 * 2;
        // One pixel for the cursor, plus any negative left or right bearing of the face, must fit
        // beside the text.
        needed += 1 + std::max(0, -fm.minLeftBearing()) + std::max(0, -fm.minRightBearing());
    } else if (const auto *label = qobject_cast<const QLabel *>(&box)) {
        int indent = label->indent();
        // A label with a negative indent and a visible frame indents by half the width of "x" less
        // its margin.
        if (indent < 0 && label->frameWidth() > 0)
            indent = fm.horizontalAdvance(u'x') / 2 - label->margin();
        // The indent only takes room when the text is aligned to a side; centred text loses only
        // the margins.
        const bool aside = label->alignment() & (Qt::AlignLeft | Qt::AlignRight);
        room =
            label->contentsRect().width() - 2 * label->margin() - (aside ? std::max(0, indent) : 0);
    } else {
        return ::testing::AssertionFailure() << "neither a line edit nor a label";
    }
    if (needed <= room)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << box.objectName().toStdString() << " " << box.metaObject()->className() << " leaves "
           << room << " px for \"" << text.toStdString() << "\", " << needed << " px in "
           << box.font().family().toStdString();
}

QStringList testAmounts(QStringView format)
{
    QStringList out;
    // The values are ten million, the largest nine-digit figure, 2147483646 and -2147483647, each
    // formatted with `format`.
    for (const qlonglong v : {10000000LL, 999999999LL, 2147483646LL, -2147483647LL})
        out << txt::formatAs(v, format);
    return out;
}

} // namespace columns
