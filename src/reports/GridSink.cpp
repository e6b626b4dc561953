#include "reports/GridSink.h"

#include "platform/ui/Grid.h"

#include <QStringList>

#include <algorithm>

namespace reports {

namespace {

// The columns a row of most lists has (a guest list 16): room taken at its first cell.
constexpr size_t RowColumns = 16;

} // namespace

void GridSink::shade(int row, int first, int last, qint32 bgr)
{
    for (int c = first; c <= last; ++c)
        setBackColor(c, row, bgr);
}

GridOnWindow::GridOnWindow(Grid &grid, std::set<int> amountColumns, std::set<int> centredColumns)
    : m_grid(grid)
    , m_amountColumns(std::move(amountColumns))
    , m_centredColumns(std::move(centredColumns))
{
}

void GridOnWindow::clear()
{
    m_grid.setMaxRows(0);
}

int GridOnWindow::addRow()
{
    const int row = m_grid.maxRows() + 1;
    // The current cell is left alone: moving it to every new row cost a selection change per
    // row, and the window makes its own row current once the fill is over.
    m_grid.setMaxRows(row);
    m_grid.setText(0, row, QString::number(row));
    return row;
}

int GridOnWindow::rowCount() const
{
    return m_grid.maxRows();
}

void GridOnWindow::setText(int col, int row, const QString &text)
{
    m_grid.setText(col, row, text);
    if (m_amountColumns.count(col))
        m_grid.setAlign(col, row, Grid::AlignRight);
    else if (m_centredColumns.count(col))
        m_grid.setAlign(col, row, Grid::AlignCenter);
}

void GridOnWindow::setBackColor(int col, int row, qint32 bgr)
{
    m_grid.setBackColor(col, row, bgr);
}

int RecordingSink::addRow()
{
    rows.emplace_back();
    return int(rows.size());
}

void RecordingSink::setText(int col, int row, const QString &text)
{
    if (row < 1 || row > int(rows.size()) || col < 0)
        return;
    auto &t = rows[size_t(row - 1)].texts;
    if (size_t(col) >= t.size()) {
        // A build writes a row's cells from left to right: the row takes room for the columns of
        // a list at once rather than growing cell by cell.
        t.reserve(std::max(size_t(col) + 1, RowColumns));
        t.resize(size_t(col) + 1);
    }
    t[size_t(col)] = text;
}

void RecordingSink::setBackColor(int col, int row, qint32 bgr)
{
    if (row >= 1 && row <= int(rows.size()))
        rows[size_t(row - 1)].colors[col] = bgr;
}

QString RecordingSink::text(int col, int row) const
{
    if (row < 1 || row > int(rows.size()))
        return {};
    const auto &t = rows[size_t(row - 1)].texts;
    return col >= 0 && size_t(col) < t.size() ? t[size_t(col)] : QString();
}

qint32 RecordingSink::backColor(int col, int row) const
{
    if (row < 1 || row > int(rows.size()))
        return -1;
    const auto &c = rows[size_t(row - 1)].colors;
    const auto it = c.find(col);
    return it == c.end() ? -1 : it->second;
}

QString RecordingSink::line(int row, int first, int last) const
{
    QStringList parts;
    for (int c = first; c <= last; ++c)
        parts << text(c, row);
    return parts.join(u'|');
}

} // namespace reports
