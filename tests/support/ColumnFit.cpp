#include "ColumnFit.h"

#include "platform/ui/Grid.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStyle>
#include <QTableWidget>

#include <cmath>

namespace columns {

AppFace::AppFace(const char *family)
    : m_before(QApplication::font())
{
    const QString name = QString::fromLatin1(family);
    EXPECT_TRUE(QFontDatabase::hasFamily(name)) << family << " is missing";
    QApplication::setFont(QFont(name, 9));
}

AppFace::~AppFace()
{
    QApplication::setFont(m_before);
}

::testing::AssertionResult showsWhole(const Grid &grid, int col, const QString &text)
{
    const QTableWidget *view = grid.table();
    const int textMargin =
        view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int room = view->columnWidth(col) - (view->showGrid() ? 1 : 0) - 2 * textMargin;
    const double width = std::ceil(QFontMetricsF(view->font()).horizontalAdvance(text));
    if (width <= room)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "column " << col << " leaves " << room << " px for \"" << text.toStdString() << "\", "
           << width << " px in " << view->font().family().toStdString();
}

} // namespace columns
