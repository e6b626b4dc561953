/*
 * Describes each Grid's QTableWidget to assistive technology as a table whose cells read their
 * texts from the grid, not from the widget's items. A factory, installed once, answers for a
 * QTableWidget that is its parent Grid's own table with a GridTableAccess; describeGridView drops
 * any description Qt made for the view before that. GridTableAccess numbers its children heading
 * row first and makes GridCellAccess objects on demand. It registers each one in Qt's
 * accessibility cache and keeps its id by (row, column) until a model change or its own
 * destruction deletes them. Cells hold only a guarded grid pointer and their place, so what they
 * report is looked up on each call.
 */
#include "platform/ui/GridAccess.h"

#include "platform/ui/Grid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableWidget>

#include <map>
#include <utility>

namespace {

// The grid's view, or null once the grid is destroyed; QPointer clears itself then, so the
// interfaces here turn invalid instead of reaching a destroyed widget.
QTableWidget *viewOf(const QPointer<Grid> &grid)
{
    return grid ? grid->table() : nullptr;
}

// One cell of the grid by the view's numbering (row and column from 0), or with row -1 one
// heading of the heading row. Its text is read from the grid when asked, never kept.
class GridCellAccess final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    GridCellAccess(Grid *grid, int row, int col)
        : m_grid(grid)
        , m_row(row)
        , m_col(col)
    {
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Only a body cell offers the table-cell interface; a heading (row -1) is a plain
        // column-header element with no row, span or selection.
        if (t == QAccessible::TableCellInterface && m_row >= 0)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    bool isValid() const override
    {
        const QTableWidget *v = viewOf(m_grid);
        // A negative row, the heading, passes the row check, so headings stay valid while the view
        // exists; rows or columns removed later make a kept cell invalid instead of reading past
        // the end.
        return v && m_row < v->rowCount() && m_col < v->columnCount();
    }

    // No QObject stands behind a cell; it is known by the id the table registered it under.
    QObject *object() const override { return nullptr; }

    QAccessibleInterface *parent() const override
    {
        QTableWidget *v = viewOf(m_grid);
        // The view's own interface, which is GridTableAccess once the factory is installed, so
        // table() and columnHeaderCells() reach the grid's table.
        return v ? QAccessible::queryAccessibleInterface(v) : nullptr;
    }

    QAccessibleInterface *child(int) const override { return nullptr; }

    int childCount() const override { return 0; }

    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        // Example: view row 2 reads grid row 3, and a heading, row -1, reads grid row 0.
        return m_grid->text(m_col, m_row + 1); // the grid's row 0 is the heading row
    }

    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QTableWidget *v = viewOf(m_grid);
        if (m_row < 0) {
            const QHeaderView *h = v->horizontalHeader();
            // A heading's place comes from its header section in the header viewport's
            // coordinates, then is mapped to screen coordinates as accessibility expects.
            const QRect r(h->sectionViewportPosition(m_col), 0, h->sectionSize(m_col), h->height());
            return QRect(h->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        const QRect r = v->visualRect(index());
        // A cell with no valid visual rect reports an empty rect instead of one mapped to the
        // screen.
        return r.isValid() ? QRect(v->viewport()->mapToGlobal(r.topLeft()), r.size()) : QRect();
    }

    QAccessible::Role role() const override
    {
        return m_row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Headings, like invalid cells, report no state flags at all.
        if (!isValid() || m_row < 0)
            return s;
        const QTableWidget *v = viewOf(m_grid);
        const QModelIndex i = index();
        // A cell scrolled out of the viewport is marked invisible but is still listed as a child.
        if (!v->viewport()->rect().intersects(v->visualRect(i)))
            s.invisible = true;
        // Selectable only when both the view and the item's flags allow it; selected is then read
        // from the selection model.
        if (v->selectionMode() != QAbstractItemView::NoSelection &&
            (i.flags() & Qt::ItemIsSelectable)) {
            s.selectable = true;
            s.selected = v->selectionModel()->isSelected(i);
        }
        s.focusable = true;
        // Focused only while the view itself has focus and this cell is its current index,
        // matching GridTableAccess::focusChild.
        s.focused = v->hasFocus() && v->currentIndex() == i;
        return s;
    }

    // ---- the cell's place ----
    bool isSelected() const override
    {
        return isValid() && m_row >= 0 && viewOf(m_grid)->selectionModel()->isSelected(index());
    }

    int columnExtent() const override
    {
        // Spans come from the view; an invalid cell reports a span of one.
        return isValid() ? viewOf(m_grid)->columnSpan(m_row, m_col) : 1;
    }

    int rowExtent() const override { return isValid() ? viewOf(m_grid)->rowSpan(m_row, m_col) : 1; }

    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        QAccessibleInterface *t = table();
        QAccessibleTableInterface *ti = t ? t->tableInterface() : nullptr;
        // With the header hidden, child(m_col) is a body cell of row 0, so the role check below
        // returns no heading.
        if (!ti || !isValid())
            return {};
        // The heading of the column is the table's child in the heading row.
        if (QAccessibleInterface *h = t->child(m_col); h && h->role() == QAccessible::ColumnHeader)
            return {h};
        return {};
    }

    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }

    int columnIndex() const override { return m_col; }

    int rowIndex() const override { return m_row; }

    QAccessibleInterface *table() const override { return parent(); }

    int row() const { return m_row; }

    int col() const { return m_col; }

private:
    // Meant for body cells: row -1 gives an invalid model index.
    QModelIndex index() const { return viewOf(m_grid)->model()->index(m_row, m_col); }

    QPointer<Grid> m_grid;
    int m_row;
    int m_col;
};

// The grid's view as a table. Its children are numbered as the view numbers them in its own
// accessibility events: the headings first (while the heading row shows), then row by row.
class GridTableAccess final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    GridTableAccess(QTableWidget *view, Grid *grid)
        : QAccessibleWidget(view, QAccessible::Table)
        , m_grid(grid)
    {
    }

    // Deletes from Qt's cache every cell this table registered, when the view's description goes.
    ~GridTableAccess() override { forgetCells(); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override
    {
        const QTableWidget *v = view();
        // Example: 4 rows and 3 columns with the header shown give (4 + 1) × 3 = 15 children.
        return v ? (v->rowCount() + headingRows()) * v->columnCount() : 0;
    }

    QAccessibleInterface *child(int index) const override
    {
        const QTableWidget *v = view();
        // The range check also guards the division below: with no columns childCount is 0, so
        // every index is refused.
        if (!v || index < 0 || index >= childCount())
            return nullptr;
        const int cols = v->columnCount();
        // Example: with the header shown and 3 columns, index 1 is heading column 1 (1 / 3 - 1 =
        // -1) and index 7 is row 1, column 1.
        return cell(index / cols - headingRows(), index % cols);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QTableWidget *v = view();
        // Only cells already made by cell() are searched, so an interface from elsewhere gives -1;
        // the index is rebuilt from the cell's place, so it follows whether the header shows now.
        for (const auto &[place, id] : m_cells) {
            if (v && QAccessible::accessibleInterface(id) == child)
                return (place.first + headingRows()) * v->columnCount() + place.second;
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QTableWidget *v = view();
        if (!v)
            return nullptr;
        const QPoint global(x, y);
        // Body cells are tried first; the header is hit-tested only when the point falls on no
        // body cell.
        const QModelIndex i = v->indexAt(v->viewport()->mapFromGlobal(global));
        if (i.isValid())
            return cell(i.row(), i.column());
        const QHeaderView *h = v->horizontalHeader();
        const QPoint at = h->viewport()->mapFromGlobal(global);
        // A hidden header yields no heading, as the child numbering then has none.
        if (headingRows() && h->viewport()->rect().contains(at)) {
            const int col = h->logicalIndexAt(at.x());
            if (col >= 0)
                return cell(-1, col);
        }
        return nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QTableWidget *v = view();
        if (!v || !v->hasFocus() || !v->currentIndex().isValid())
            return nullptr;
        return cell(v->currentIndex().row(), v->currentIndex().column());
    }

    // ---- the table ----
    QAccessibleInterface *caption() const override { return nullptr; }

    QAccessibleInterface *summary() const override { return nullptr; }

    QAccessibleInterface *cellAt(int row, int column) const override
    {
        const QTableWidget *v = view();
        if (!v || row < 0 || column < 0 || row >= v->rowCount() || column >= v->columnCount())
            return nullptr;
        return cell(row, column);
    }

    // Counts every selected index of the view, not rows of the grid.
    int selectedCellCount() const override { return int(selectedIndexes().size()); }

    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> out;
        for (const QModelIndex &i : selectedIndexes())
            out << cell(i.row(), i.column());
        return out;
    }

    QString columnDescription(int column) const override
    {
        // The column's heading is the grid's row 0 text.
        return m_grid ? m_grid->text(column, 0) : QString();
    }

    QString rowDescription(int) const override { return {}; }

    int columnCount() const override { return view() ? view()->columnCount() : 0; }

    int rowCount() const override { return view() ? view()->rowCount() : 0; }

    int selectedColumnCount() const override { return int(selectedColumns().size()); }

    int selectedRowCount() const override { return int(selectedRows().size()); }

    QList<int> selectedColumns() const override
    {
        QList<int> out;
        // A column counts only when the selection model holds all of it.
        for (int c = 0; c < columnCount(); ++c) {
            if (isColumnSelected(c))
                out << c;
        }
        return out;
    }

    // A list selects whole rows of its data columns (column 0 is never selected).
    QList<int> selectedRows() const override
    {
        QList<int> out;
        if (m_grid) {
            for (int r : m_grid->selectedRows())
                out << r - 1;
        }
        return out;
    }

    bool isColumnSelected(int column) const override
    {
        const QTableWidget *v = view();
        return v && v->selectionModel()->isColumnSelected(column, QModelIndex());
    }

    bool isRowSelected(int row) const override { return selectedRows().contains(row); }

    // Assistive technology chooses no rows: a window's own code and the user's keys and clicks
    // choose them, and a choice made behind a window's back would run none of its handlers.
    bool selectRow(int) override { return false; }

    bool selectColumn(int) override { return false; }

    bool unselectRow(int) override { return false; }

    bool unselectColumn(int) override { return false; }

    // Any change of rows or columns drops every kept cell, as their places may no longer match;
    // the next request makes new ones.
    void modelChange(QAccessibleTableModelChangeEvent *) override { forgetCells(); }

private:
    QTableWidget *view() const { return viewOf(m_grid); }

    int headingRows() const
    {
        const QTableWidget *v = view();
        // One heading row while the horizontal header shows, else none; child numbering reads this
        // on each call.
        return v && !v->horizontalHeader()->isHidden() ? 1 : 0;
    }

    QModelIndexList selectedIndexes() const
    {
        const QTableWidget *v = view();
        return v ? v->selectionModel()->selectedIndexes() : QModelIndexList();
    }

    // The cell's interface, made on first use and kept (with the id the accessibility cache
    // gives it) until the rows or columns change or the table goes.
    QAccessibleInterface *cell(int row, int col) const
    {
        const auto place = std::make_pair(row, col);
        // The same (row, column) returns the same interface, so assistive technology sees one
        // object for a place between calls.
        if (const auto known = m_cells.find(place); known != m_cells.end())
            return QAccessible::accessibleInterface(known->second);
        auto *made = new GridCellAccess(m_grid, row, col);
        // Qt's cache takes ownership of the new interface; only its id is kept here, and the
        // pointer is looked up from it each time.
        m_cells.emplace(place, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    void forgetCells()
    {
        // The map is emptied before any deletion, so a lookup made while interfaces are being
        // deleted finds none of their ids.
        const auto cells = std::exchange(m_cells, {});
        for (const auto &[place, id] : cells)
            QAccessible::deleteAccessibleInterface(id);
    }

    QPointer<Grid> m_grid;
    // mutable because const queries such as child() and cellAt() make and record cells.
    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;
};

QAccessibleInterface *gridTableFactory(const QString &classname, QObject *object)
{
    // The grid's view is asked for under its own class first, before the item views' general
    // description is found under a base class.
    if (classname != QLatin1StringView("QTableWidget"))
        return nullptr;
    auto *view = qobject_cast<QTableWidget *>(object);
    // Only a QTableWidget whose parent widget is a Grid and which is that grid's own table() is
    // described here; any other table widget gets null and Qt's usual description.
    auto *grid = view ? qobject_cast<Grid *>(view->parentWidget()) : nullptr;
    if (!grid || grid->table() != view)
        return nullptr;
    // Qt's accessibility cache takes ownership of the returned interface.
    return new GridTableAccess(view, grid);
}

} // namespace

namespace ui {

void describeGridsForAssistiveTechnology()
{
    // A function-local static runs its initializer once, so later calls do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(gridTableFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void describeGridView(QTableWidget *view)
{
    describeGridsForAssistiveTechnology();
    // Returns the interface Qt already holds for the view, or makes one now through the installed
    // factories.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(view);
    // A description not made here is removed from the cache by its id, so the next query reaches
    // gridTableFactory; one of this file's own is kept.
    if (made && !dynamic_cast<GridTableAccess *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace ui
