#pragma once

// Where a report builder puts the lines it lists. A builder is a plain function from source rows
// to grid lines, work rows and totals; it writes its lines through a GridSink, so that the same
// code fills the window's grid (GridOnWindow) and a recording that tests and benchmarks read
// (RecordingSink). Rows and columns are numbered as the grid numbers them: data rows from 1,
// column 0 the row-number column.

#include <QString>
#include <QtGlobal>

#include <map>
#include <set>
#include <vector>

class Grid;

namespace reports {

class GridSink
{
public:
    virtual ~GridSink() = default;

    // Removes every data row.
    virtual void clear() = 0;
    // Appends an empty row and returns its number.
    virtual int addRow() = 0;
    virtual int rowCount() const = 0;
    virtual void setText(int col, int row, const QString &text) = 0;
    // Back colour as 0x00BBGGRR.
    virtual void setBackColor(int col, int row, qint32 bgr) = 0;

    // Colours columns first..last of a row (a total or subtotal row).
    void shade(int row, int first, int last, qint32 bgr);
};

// The window's grid: rows are appended at the end and numbered in column 0; texts of the
// columns given as amount columns are right-aligned, those of centred columns centred.
class GridOnWindow final : public GridSink
{
public:
    explicit GridOnWindow(Grid &grid,
                          std::set<int> amountColumns = {},
                          std::set<int> centredColumns = {});

    void clear() override;
    int addRow() override;
    int rowCount() const override;
    void setText(int col, int row, const QString &text) override;
    void setBackColor(int col, int row, qint32 bgr) override;

private:
    Grid &m_grid;
    std::set<int> m_amountColumns;
    std::set<int> m_centredColumns;
};

// The lines as a builder wrote them, for tests and benchmarks.
class RecordingSink final : public GridSink
{
public:
    struct Row
    {
        std::vector<QString> texts; // by column; a column never written reads ""
        std::map<int, qint32> colors;
    };

    std::vector<Row> rows;

    void clear() override { rows.clear(); }

    int addRow() override;

    int rowCount() const override { return int(rows.size()); }

    void setText(int col, int row, const QString &text) override;
    void setBackColor(int col, int row, qint32 bgr) override;

    // The text of a cell, "" when it was never written or the row does not exist.
    QString text(int col, int row) const;
    // The back colour of a cell, -1 when it has none.
    qint32 backColor(int col, int row) const;
    // Columns first..last of a row joined by "|", for table-driven tests.
    QString line(int row, int first, int last) const;
};

} // namespace reports
