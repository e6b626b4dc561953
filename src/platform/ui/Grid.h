#pragma once

// The spreadsheet grid of the windows, over a QTableWidget. Rows and columns are numbered so:
// - Row 0 is the heading row (the table's horizontal header); data rows are 1..maxRows().
// - Column 0 is a real column styled as a header (button face, not selectable, never edited); it
//   carries data such as codes and day numbers. Data columns are 1..maxCols(). The table's own
//   vertical header is hidden.
// - Counts are of data rows and columns only: maxCols() 3 means columns 0 to 3.
// Every cell takes (col, row) in that order. Cells outside the counts are ignored on writing and
// read back as empty.
//
// Colours are 0x00BBGGRR values; a cell keeps the value it was given, so a window can read it
// back. Button cells are plain items drawn as raised faces (no widget per cell); an unlocked one
// raises ButtonClicked when clicked. The signals report user actions only: code that changes
// cells, counts or the active row raises none of them.

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class GridDelegate;
class QTableWidget;
class QTableWidgetItem;

// Rows a grid shows without holding their cells: a list of many thousand rows gives its cells
// when they come into view or are asked for. Rows and columns are numbered as the grid numbers
// them.
class GridRows
{
public:
    virtual ~GridRows() = default;
    virtual QString text(int col, int row) const = 0;
    // Alignment code (0 left, 1 right, 2 centre) of a column's cells.
    virtual int align(int col) const = 0;
    // The texts of a column that may need the most room, for fitColumnsToText.
    virtual QStringList widestTexts(int col) const = 0;
};

class Grid : public QWidget
{
    Q_OBJECT

public:
    // How the user may act on the grid; the numbers are the codes the windows pass.
    enum class OperationMode {
        Normal = 0,     // cells editable unless locked
        ReadOnly = 1,   // for looking only: nothing is edited, selected or shown as current
        DisplayList = 3 // "selection mode 3": one whole row selected at a time, no editing
    };

    // Horizontal alignment of a column, by the codes the windows pass.
    enum Align { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    // The view itself, for layout, fonts and tests. Address cells through the functions below.
    QTableWidget *table() const { return m_table; }

    // ---- size ----
    int maxRows() const;
    void setMaxRows(int rows); // rows past the new count are dropped with their cells
    // Data rows 1..count whose cells `rows` gives when they are painted or read (text(), align()),
    // in place of every row before; the grid keeps no cell of theirs unless one is set. Rows added
    // after them are the grid's own; setMaxRows below `count` drops them as it drops rows.
    void setSourceRows(std::shared_ptr<const GridRows> rows, int count);
    int maxCols() const;
    void setMaxCols(int cols);

    // Width in characters: the advance of "0" times `chars`, plus 6 pixels of padding; never
    // narrower than the column's heading, which always shows whole.
    void setColWidth(int col, double chars);
    void setColHidden(int col, bool hidden);
    bool isColHidden(int col) const;
    // Widens each shown column to the widest text it holds (heading and cells; a cell spanning
    // several columns is left to them), so that no text is cut. Columns never narrow.
    void fitColumnsToText();
    // Widens column `col`, never narrowing it, so that `widest`, the widest text the column must
    // show (a date in the column's format, an amount at its limit), shows whole in the grid's
    // font. A digit in `widest` stands for any digit: it is measured as the font's widest. Call
    // it after setColWidth, which sets the width anew.
    void holdWhole(int col, const QString &widest);
    // Height of a data row in points, never less than one line of the grid's font.
    void setRowHeight(int row, double points);

    // In the read-only and display-list modes Tab and Shift+Tab leave the grid for the next and
    // previous control (the arrows move within it); in the normal mode they move between cells.
    void setOperationMode(OperationMode mode);

    // Column 0 shows each data row's number (1, 2, ...), rows added later included.
    void setRowNumbers(bool on);

    OperationMode operationMode() const { return m_mode; }

    // ---- cells ----
    QString text(int col, int row) const;
    void setText(int col, int row, const QString &text);

    // Back colour; without one of its own a cell shows the base colour, or the button face in
    // column 0, the heading row and button cells.
    void setBackColor(int col, int row, qint32 bgr);
    qint32 backColor(int col, int row) const;
    // Whether a cell has a back colour of its own (set by setBackColor).
    bool hasBackColor(int col, int row) const;
    // Back to the colour a cell shows without one of its own.
    void clearBackColor(int col, int row);
    void setForeColor(int col, int row, qint32 bgr);
    qint32 foreColor(int col, int row) const;

    // Alignment codes 0 left, 1 right, 2 centre (always vertically centred); other codes are
    // ignored. align() of a cell without one gives 0.
    void setAlign(int col, int row, int code);
    int align(int col, int row) const;

    // A locked cell is never edited, and a locked button or check cell ignores clicks.
    void setLocked(int col, int row, bool locked);
    bool isLocked(int col, int row) const;

    // Button cell: button face unless it has a colour of its own, caption centred.
    void setButton(int col, int row, bool on);
    bool isButton(int col, int row) const;

    // Check cell: a check box the user toggles (raising ButtonClicked) unless locked.
    void setCheckCell(int col, int row, bool on);
    bool isCheckCell(int col, int row) const;
    void setChecked(int col, int row, bool checked);
    bool isChecked(int col, int row) const;

    // Joins cells of data rows; spans in the heading row are not supported and ignored.
    void setSpan(int col, int row, int cols, int rows);
    void clearSpans();

    // ---- active row and selection ----
    // The row last made current by code or by a click, 0 for none. In the display-list mode the
    // active row, the current row and the selected row are one: making a row active selects it,
    // and the keys that move the current row (arrows, Home, End, PageUp, PageDown, and the focus
    // coming to the list) choose it.
    int activeRow() const { return m_activeRow; }

    void setActiveRow(int row);
    // Selected data rows in ascending order; an empty grid has none.
    std::vector<int> selectedRows() const;

signals:
    void Click(int col, int row);
    void DblClick(int col, int row);
    void ButtonClicked(int col, int row);

private:
    QTableWidgetItem *cell(int col, int row) const; // nullptr outside the grid or not yet made
    QTableWidgetItem *makeCell(int col, int row);   // nullptr outside the grid
    bool inGrid(int col, int row) const;
    void restyle(QTableWidgetItem *item, int col, int row);
    void styleColumnZero(int fromTableRow);
    void renewCellPlaces();
    void widenForHeading(int col);
    // The pixels a cell takes beside its text: the view's text margins, the grid line and one to
    // spare.
    int cellRoom() const;
    void numberRows(int fromRow);
    void onCellClicked(int tableRow, int tableCol);

    QTableWidget *m_table = nullptr;
    GridDelegate *m_delegate = nullptr;
    OperationMode m_mode = OperationMode::Normal;
    int m_activeRow = 0;
    bool m_rowNumbers = false;
    std::shared_ptr<const GridRows> m_source;
    int m_sourceRows = 0;
};

// Holds repaints and the view's signals off while a window fills a grid.
class GridFill
{
public:
    explicit GridFill(Grid &grid);
    ~GridFill();
    GridFill(const GridFill &) = delete;
    GridFill &operator=(const GridFill &) = delete;

private:
    Grid &m_grid;
    bool m_wasEnabled;
    bool m_wasBlocked;
};
