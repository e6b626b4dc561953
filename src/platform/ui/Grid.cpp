#include "platform/ui/Grid.h"

#include "platform/text/Color.h"
#include "platform/ui/GridAccess.h"
#include "platform/ui/HoldWhole.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace {

// Cell data beyond what Qt's own roles hold. The colour the window gave sits in Qt::UserRole, so
// windows that read a colour back find it there.
constexpr int BackRole = Qt::UserRole;
constexpr int ForeRole = Qt::UserRole + 1;
constexpr int ButtonRole = Qt::UserRole + 2;
constexpr int LockRole = Qt::UserRole + 3;
constexpr int CheckCellRole = Qt::UserRole + 4;

constexpr Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

// The one-pixel raised edge of a button face: light above and left, dark below and right.
void drawRaisedEdge(QPainter &p, const QRect &r, const QPalette &pal)
{
    if (r.width() < 2 || r.height() < 2)
        return;
    const QColor light = pal.light().color();
    const QColor dark = pal.dark().color();
    p.fillRect(r.x(), r.y(), r.width() - 1, 1, light);
    p.fillRect(r.x(), r.y(), 1, r.height() - 1, light);
    p.fillRect(r.x(), r.bottom(), r.width(), 1, dark);
    p.fillRect(r.right(), r.y(), 1, r.height() - 1, dark);
}

} // namespace

// Draws button cells as raised faces and reports check boxes the user toggled. Toggles come
// through editorEvent() only, so a check state set by code is never taken for a click.
class GridDelegate final : public QStyledItemDelegate
{
public:
    GridDelegate(QObject *parent, std::function<void(const QModelIndex &)> toggled)
        : QStyledItemDelegate(parent)
        , m_toggled(std::move(toggled))
    {
    }

    // A look-only grid shows no current cell: the style tints it, and a click would seem to
    // change the cell.
    bool showFocus = true;
    // Rows 0..sourceRows - 1 of the table whose cells without an item come from `source`.
    const GridRows *source = nullptr;
    int sourceRows = 0;

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        if (!showFocus)
            opt.state &= ~QStyle::State_HasFocus;
        if (plainFace(opt, index)) {
            // A button face with nothing on it (most cells of a colour chart): its brush
            // directly, without the style laying out an empty item first.
            const QBrush back = qvariant_cast<QBrush>(index.data(Qt::BackgroundRole));
            if (back.style() != Qt::NoBrush) {
                const QPointF origin = painter->brushOrigin();
                painter->setBrushOrigin(opt.rect.topLeft());
                painter->fillRect(opt.rect, back);
                painter->setBrushOrigin(origin);
            }
        } else {
            QStyledItemDelegate::paint(painter, opt, index);
        }
        if (index.data(ButtonRole).toBool())
            drawRaisedEdge(*painter, opt.rect, opt.palette);
    }

    bool editorEvent(QEvent *event,
                     QAbstractItemModel *model,
                     const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        const QVariant before = index.data(Qt::CheckStateRole);
        const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
        if (handled && index.data(CheckCellRole).toBool() &&
            index.data(Qt::CheckStateRole) != before)
            m_toggled(index);
        return handled;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!source || index.row() >= sourceRows || index.data(Qt::DisplayRole).isValid())
            return;
        option->text = source->text(index.column(), index.row() + 1);
        if (!option->text.isEmpty())
            option->features |= QStyleOptionViewItem::HasDisplay;
        const int code = source->align(index.column());
        if (code >= 0 && code < int(std::size(alignments)))
            option->displayAlignment = alignments[code] | Qt::AlignVCenter;
        if (index.column() == 0)
            option->backgroundBrush = option->palette.brush(QPalette::Button);
    }

private:
    static bool plainFace(const QStyleOptionViewItem &opt, const QModelIndex &index)
    {
        constexpr auto busy =
            QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver;
        return !(opt.state & busy) && index.data(ButtonRole).toBool() &&
               index.data(Qt::DisplayRole).toString().isEmpty() &&
               !index.data(Qt::CheckStateRole).isValid() &&
               !index.data(Qt::DecorationRole).isValid();
    }

    std::function<void(const QModelIndex &)> m_toggled;
};

// The view of a grid. In the display-list mode the keyboard chooses rows, as a click does: the
// current cell stays in a data column (column 0 cannot be selected, so a current cell there
// selected nothing), Home and End go to the first and last row, and the row that gets the focus
// frame is the selected and active row.
class GridTable final : public QTableWidget
{
public:
    GridTable(QWidget *parent, std::function<void(int tableRow)> rowChosen)
        : QTableWidget(parent)
        , m_rowChosen(std::move(rowChosen))
    {
    }

    bool rowList = false;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (!rowList)
            return QTableWidget::moveCursor(action, modifiers);
        if (action == MoveHome || action == MoveEnd)
            modifiers |= Qt::ControlModifier;
        const QModelIndex to = QTableWidget::moveCursor(action, modifiers);
        return to.isValid() ? model()->index(to.row(), dataColumn(to.column())) : to;
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // With no row chosen (a list filled or filled anew while its current row stays at the
        // top unselected), the first Down or Up chooses the first row, not the one after the
        // current row.
        const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
        if (rowList && arrow && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            !selectionModel()->hasSelection()) {
            if (const int first = firstShownRow(); first >= 0) {
                setCurrentIndex(model()->index(first, dataColumn(currentIndex().column())));
                choose();
                event->accept();
                return;
            }
        }
        const int before = currentRow();
        QTableWidget::keyPressEvent(event);
        if (rowList && currentRow() != before)
            choose();
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QTableWidget::focusInEvent(event); // makes the first row current on keyboard focus
        if (rowList && event->reason() != Qt::MouseFocusReason &&
            selectionModel()->selectedIndexes().isEmpty())
            choose();
    }

private:
    // `col` when it is a shown data column, else the first shown data column (0 when none).
    int dataColumn(int col) const
    {
        if (col >= 1 && !isColumnHidden(col))
            return col;
        for (int c = 1; c < columnCount(); ++c) {
            if (!isColumnHidden(c))
                return c;
        }
        return 0;
    }

    // The first row that is not hidden, -1 when there is none.
    int firstShownRow() const
    {
        for (int r = 0; r < rowCount(); ++r) {
            if (!isRowHidden(r))
                return r;
        }
        return -1;
    }

    // Selects the current row, or the first row when none is current (the focus came to a list
    // whose code cleared the current row).
    void choose()
    {
        const QModelIndex current = currentIndex();
        if (!current.isValid() && rowCount() == 0)
            return;
        const int row = current.isValid() ? current.row() : 0;
        const QModelIndex at = model()->index(row, dataColumn(current.column()));
        selectionModel()->setCurrentIndex(
            at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_rowChosen(at.row());
    }

    std::function<void(int)> m_rowChosen;
};

Grid::Grid(QWidget *parent)
    : QWidget(parent)
    , m_table(new GridTable(this, [this](int tableRow) { m_activeRow = tableRow + 1; }))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    setFocusProxy(m_table);
    // The view's viewport passes its focus to the view. Tab counts it as a stop of its own where
    // it stands in the window's tab order, which is not always beside the view once a window has
    // ordered the view: Shift+Tab then came back to the grid from the control after it. A click
    // on the viewport still focuses the view, its nearest ancestor that takes a click's focus.
    m_table->viewport()->setFocusProxy(nullptr);
    ui::describeGridsForAssistiveTechnology();

    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    m_table->setColumnCount(1);
    m_table->setHorizontalHeaderItem(0, new QTableWidgetItem);
    m_table->verticalHeader()->hide();
    m_table->setSortingEnabled(false);
    m_delegate = new GridDelegate(
        m_table, [this](const QModelIndex &i) { emit ButtonClicked(i.column(), i.row() + 1); });
    m_table->setItemDelegate(m_delegate);

    connect(m_table, &QTableWidget::cellClicked, this, &Grid::onCellClicked);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        emit DblClick(c, r + 1);
    });
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        emit Click(c, 0);
    });
    // The view is whole now: whatever assistive technology was given for it meanwhile goes.
    ui::describeGridView(m_table);
}

Grid::~Grid() = default;

// ---- size -----------------------------------------------------------------------------------

int Grid::maxRows() const
{
    return m_table->rowCount();
}

void Grid::setMaxRows(int rows)
{
    rows = std::max(rows, 0);
    if (rows < m_sourceRows) {
        m_sourceRows = rows;
        if (rows == 0)
            m_source.reset();
        m_delegate->source = m_source.get();
        m_delegate->sourceRows = m_sourceRows;
    }
    const int old = m_table->rowCount();
    m_table->setRowCount(rows);
    if (rows > old) {
        styleColumnZero(old);
        if (m_rowNumbers)
            numberRows(old + 1);
    }
    if (m_activeRow > rows)
        m_activeRow = 0;
}

void Grid::setSourceRows(std::shared_ptr<const GridRows> rows, int count)
{
    setMaxRows(0);
    m_source = std::move(rows);
    m_sourceRows = m_source ? std::max(count, 0) : 0;
    m_delegate->source = m_source.get();
    m_delegate->sourceRows = m_sourceRows;
    m_table->setRowCount(m_sourceRows);
    if (m_activeRow > m_sourceRows)
        m_activeRow = 0;
}

int Grid::maxCols() const
{
    return m_table->columnCount() - 1;
}

void Grid::setMaxCols(int cols)
{
    cols = std::max(cols, 0);
    const int old = m_table->columnCount();
    if (cols + 1 == old)
        return;
    m_table->setColumnCount(cols + 1);
    // Without an item of its own a heading shows the section number.
    for (int c = old; c <= cols; ++c)
        m_table->setHorizontalHeaderItem(c, new QTableWidgetItem);
    renewCellPlaces();
}

// The table finds a cell's place from a position noted when the cell was set. Adding or dropping
// columns moves the cells of every row but the first without renewing that note, and the table
// then searches the whole grid for the cell at every change of it: filling a grid of thousands
// of cells after a column change took time growing with the square of its size. Setting each
// cell in its place again renews the notes; nothing is shown or reported differently.
void Grid::renewCellPlaces()
{
    if (m_table->rowCount() < 2)
        return;
    const QSignalBlocker quiet(m_table->model());
    for (int r = 1; r < m_table->rowCount(); ++r) {
        for (int c = 0; c < m_table->columnCount(); ++c) {
            if (auto *item = m_table->takeItem(r, c))
                m_table->setItem(r, c, item);
        }
    }
}

void Grid::setColWidth(int col, double chars)
{
    if (col < 0 || col > maxCols())
        return;
    const double digit = m_table->fontMetrics().horizontalAdvance(u'0');
    m_table->setColumnWidth(col, int(std::lround(digit * chars)) + 6);
    widenForHeading(col);
}

// Widths in characters were measured in fonts whose full-width characters take exactly two
// digits; here a heading such as "幼児" can be wider than its column and would be cut.
void Grid::widenForHeading(int col)
{
    const auto *item = m_table->horizontalHeaderItem(col);
    if (!item || item->text().isEmpty())
        return;
    const QHeaderView *header = m_table->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int needed =
        header->fontMetrics().boundingRect(QRect(), 0, item->text()).width() + 2 * margin + 2;
    if (m_table->columnWidth(col) < needed)
        m_table->setColumnWidth(col, needed);
}

int Grid::cellRoom() const
{
    // The item view draws a cell's text inside its focus frame margin and one pixel more on
    // both sides; the grid line takes one more, and one is to spare.
    return 2 * (m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1) +
           2;
}

void Grid::fitColumnsToText()
{
    const QFontMetrics tableFont = m_table->fontMetrics();
    const int margin = cellRoom();
    // A text in the table's font is measured once however many cells show it (a ledger's
    // columns repeat their zeros and codes).
    QHash<QString, int> measured;
    for (int c = 0; c < m_table->columnCount(); ++c) {
        if (m_table->isColumnHidden(c))
            continue;
        int widest = 0;
        for (int r = 0; r < m_table->rowCount(); ++r) {
            const QTableWidgetItem *item = m_table->item(r, c);
            if (!item || m_table->columnSpan(r, c) > 1)
                continue;
            const QString text = item->text();
            if (text.isEmpty())
                continue;
            const QVariant font = item->data(Qt::FontRole);
            int w = 0;
            if (font.isValid()) {
                w = QFontMetrics(qvariant_cast<QFont>(font)).horizontalAdvance(text);
            } else {
                const auto known = measured.constFind(text);
                w = known != measured.cend()
                        ? *known
                        : *measured.insert(text, tableFont.horizontalAdvance(text));
            }
            widest = std::max(widest, w);
        }
        if (m_source && m_sourceRows > 0)
            for (const QString &text : m_source->widestTexts(c))
                widest = std::max(widest, tableFont.horizontalAdvance(text));
        if (widest > 0 && m_table->columnWidth(c) < widest + margin)
            m_table->setColumnWidth(c, widest + margin);
        widenForHeading(c);
    }
}

void Grid::holdWhole(int col, const QString &widest)
{
    if (col < 0 || col > maxCols() || widest.isEmpty())
        return;
    const int needed = ui::digitsWidth(m_table->font(), widest) + cellRoom();
    if (m_table->columnWidth(col) < needed)
        m_table->setColumnWidth(col, needed);
}

void Grid::setRowNumbers(bool on)
{
    m_rowNumbers = on;
    if (on)
        numberRows(1);
}

void Grid::numberRows(int fromRow)
{
    for (int r = fromRow; r <= maxRows(); ++r)
        setText(0, r, QString::number(r));
}

void Grid::setColHidden(int col, bool hidden)
{
    if (col >= 0 && col <= maxCols())
        m_table->setColumnHidden(col, hidden);
}

bool Grid::isColHidden(int col) const
{
    return col >= 0 && col <= maxCols() && m_table->isColumnHidden(col);
}

void Grid::setRowHeight(int row, double points)
{
    if (row < 1 || row > maxRows())
        return;
    const int line = m_table->fontMetrics().height();
    const int px = int(std::lround(points * m_table->logicalDpiY() / 72.0));
    m_table->verticalHeader()->setMinimumSectionSize(std::min(line, px));
    m_table->setRowHeight(row - 1, std::max(px, line));
}

void Grid::setOperationMode(OperationMode mode)
{
    m_mode = mode;
    static_cast<GridTable *>(m_table)->rowList = mode == OperationMode::DisplayList;
    m_delegate->showFocus = mode != OperationMode::ReadOnly;
    m_table->viewport()->update();
    switch (mode) {
    case OperationMode::Normal:
        m_table->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
        m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
        m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        break;
    case OperationMode::ReadOnly:
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_table->setSelectionMode(QAbstractItemView::NoSelection);
        m_table->clearSelection();
        break;
    case OperationMode::DisplayList:
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_table->setSelectionMode(QAbstractItemView::SingleSelection);
        break;
    }
    m_table->setSortingEnabled(false);
    // A list is one stop of the window's tab order; an edited grid takes Tab from cell to cell.
    m_table->setTabKeyNavigation(mode == OperationMode::Normal);
}

// ---- cells ----------------------------------------------------------------------------------

bool Grid::inGrid(int col, int row) const
{
    return col >= 0 && col <= maxCols() && row >= 0 && row <= maxRows();
}

QTableWidgetItem *Grid::cell(int col, int row) const
{
    if (!inGrid(col, row))
        return nullptr;
    return row == 0 ? m_table->horizontalHeaderItem(col) : m_table->item(row - 1, col);
}

QTableWidgetItem *Grid::makeCell(int col, int row)
{
    if (!inGrid(col, row))
        return nullptr;
    if (auto *item = cell(col, row))
        return item;
    auto *item = new QTableWidgetItem;
    if (row == 0) {
        m_table->setHorizontalHeaderItem(col, item);
    } else {
        m_table->setItem(row - 1, col, item);
    }
    restyle(item, col, row);
    return item;
}

// Flags and brushes follow from the cell's kind (heading, column 0, button, check) and state.
void Grid::restyle(QTableWidgetItem *item, int col, int row)
{
    const QPalette &pal = m_table->palette();
    const bool headerLike = row == 0 || col == 0;
    const bool button = item->data(ButtonRole).toBool();
    const QVariant back = item->data(BackRole);
    const QVariant fore = item->data(ForeRole);

    if (back.isValid())
        item->setBackground(txt::fromBgr(back.toInt()));
    else if (headerLike || button)
        item->setBackground(pal.brush(QPalette::Button));
    else
        item->setData(Qt::BackgroundRole, QVariant());

    if (fore.isValid())
        item->setForeground(txt::fromBgr(fore.toInt()));
    else if (headerLike || button)
        item->setForeground(pal.brush(QPalette::ButtonText));
    else
        item->setData(Qt::ForegroundRole, QVariant());

    if (row == 0)
        return;
    if (col == 0) {
        if (item->flags() != Qt::ItemIsEnabled)
            item->setFlags(Qt::ItemIsEnabled);
        return;
    }
    const bool locked = item->data(LockRole).toBool();
    const bool check = item->data(CheckCellRole).toBool();
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!locked && !button && !check)
        flags |= Qt::ItemIsEditable;
    if (check && !locked)
        flags |= Qt::ItemIsUserCheckable;
    if (item->flags() != flags) // setFlags() reports a change even when nothing changes
        item->setFlags(flags);
}

void Grid::styleColumnZero(int fromTableRow)
{
    for (int r = fromTableRow; r < m_table->rowCount(); ++r) {
        if (!m_table->item(r, 0)) {
            auto *item = new QTableWidgetItem;
            m_table->setItem(r, 0, item);
            restyle(item, 0, r + 1);
        }
    }
}

QString Grid::text(int col, int row) const
{
    if (const auto *item = cell(col, row))
        return item->text();
    if (row >= 1 && row <= m_sourceRows && inGrid(col, row))
        return m_source->text(col, row);
    return {};
}

void Grid::setText(int col, int row, const QString &text)
{
    if (auto *item = makeCell(col, row)) {
        item->setText(text);
        if (row == 0)
            widenForHeading(col);
    }
}

void Grid::setBackColor(int col, int row, qint32 bgr)
{
    if (auto *item = makeCell(col, row)) {
        item->setData(BackRole, bgr);
        // A colour of its own decides the brush alone; the rest of the cell's style does not
        // depend on it (a colour chart changes thousands of cells' colours in one draw).
        item->setBackground(txt::fromBgr(bgr));
    }
}

void Grid::clearBackColor(int col, int row)
{
    if (auto *item = cell(col, row); item && item->data(BackRole).isValid()) {
        item->setData(BackRole, QVariant());
        restyle(item, col, row);
    }
}

qint32 Grid::backColor(int col, int row) const
{
    const auto *item = cell(col, row);
    if (item) {
        if (const QVariant own = item->data(BackRole); own.isValid())
            return own.toInt();
    }
    const bool face = row == 0 || col == 0 || (item && item->data(ButtonRole).toBool());
    return txt::toBgr(m_table->palette().color(face ? QPalette::Button : QPalette::Base));
}

bool Grid::hasBackColor(int col, int row) const
{
    const auto *item = cell(col, row);
    return item && item->data(BackRole).isValid();
}

void Grid::setForeColor(int col, int row, qint32 bgr)
{
    if (auto *item = makeCell(col, row)) {
        item->setData(ForeRole, bgr);
        restyle(item, col, row);
    }
}

qint32 Grid::foreColor(int col, int row) const
{
    const auto *item = cell(col, row);
    if (item && item->data(ForeRole).isValid())
        return item->data(ForeRole).toInt();
    const bool face = row == 0 || col == 0 || (item && item->data(ButtonRole).toBool());
    return txt::toBgr(m_table->palette().color(face ? QPalette::ButtonText : QPalette::Text));
}

void Grid::setAlign(int col, int row, int code)
{
    if (code < 0 || code >= int(std::size(alignments)))
        return;
    if (auto *item = makeCell(col, row))
        item->setData(Qt::TextAlignmentRole, int(alignments[code] | Qt::AlignVCenter));
}

int Grid::align(int col, int row) const
{
    const auto *item = cell(col, row);
    if (!item && row >= 1 && row <= m_sourceRows && inGrid(col, row))
        return m_source->align(col);
    const int a = item ? item->data(Qt::TextAlignmentRole).toInt() : 0;
    if (a & Qt::AlignRight)
        return AlignRight;
    if (a & Qt::AlignHCenter)
        return AlignCenter;
    return AlignLeft;
}

void Grid::setLocked(int col, int row, bool locked)
{
    if (row == 0 || col == 0)
        return; // headings and column 0 are never edited anyway
    if (auto *item = makeCell(col, row)) {
        item->setData(LockRole, locked);
        restyle(item, col, row);
    }
}

bool Grid::isLocked(int col, int row) const
{
    if (row == 0 || col == 0)
        return true;
    const auto *item = cell(col, row);
    return item && item->data(LockRole).toBool();
}

void Grid::setButton(int col, int row, bool on)
{
    if (row == 0 || col == 0)
        return;
    if (auto *item = makeCell(col, row)) {
        item->setData(ButtonRole, on);
        if (on)
            item->setData(Qt::TextAlignmentRole, int(Qt::AlignHCenter | Qt::AlignVCenter));
        restyle(item, col, row);
    }
}

bool Grid::isButton(int col, int row) const
{
    const auto *item = cell(col, row);
    return row > 0 && item && item->data(ButtonRole).toBool();
}

void Grid::setCheckCell(int col, int row, bool on)
{
    if (row == 0 || col == 0)
        return;
    if (auto *item = makeCell(col, row)) {
        item->setData(CheckCellRole, on);
        item->setData(Qt::CheckStateRole, on ? QVariant(int(Qt::Unchecked)) : QVariant());
        restyle(item, col, row);
    }
}

bool Grid::isCheckCell(int col, int row) const
{
    const auto *item = cell(col, row);
    return row > 0 && item && item->data(CheckCellRole).toBool();
}

void Grid::setChecked(int col, int row, bool checked)
{
    auto *item = cell(col, row);
    if (row > 0 && item && item->data(CheckCellRole).toBool())
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool Grid::isChecked(int col, int row) const
{
    return isCheckCell(col, row) && cell(col, row)->checkState() == Qt::Checked;
}

void Grid::setSpan(int col, int row, int cols, int rows)
{
    if (row < 1 || !inGrid(col, row) || cols < 1 || rows < 1)
        return;
    cols = std::min(cols, maxCols() - col + 1);
    rows = std::min(rows, maxRows() - row + 1);
    if (cols > 1 || rows > 1)
        m_table->setSpan(row - 1, col, rows, cols);
}

void Grid::clearSpans()
{
    m_table->clearSpans();
}

// ---- active row and selection ---------------------------------------------------------------

void Grid::setActiveRow(int row)
{
    if (row < 1 || row > maxRows()) {
        m_activeRow = 0;
        m_table->setCurrentCell(-1, -1);
        m_table->clearSelection();
        return;
    }
    m_activeRow = row;
    // Column 0 cannot be selected: make a visible data column current where there is one.
    int col = m_table->currentColumn();
    if (col < 1 || isColHidden(col)) {
        col = 0;
        for (int c = 1; c <= maxCols(); ++c) {
            if (!isColHidden(c)) {
                col = c;
                break;
            }
        }
    }
    m_table->setCurrentCell(row - 1, col);
}

std::vector<int> Grid::selectedRows() const
{
    std::set<int> rows;
    for (const QModelIndex &i : m_table->selectionModel()->selectedIndexes())
        rows.insert(i.row() + 1);
    return {rows.begin(), rows.end()};
}

void Grid::onCellClicked(int tableRow, int tableCol)
{
    const int row = tableRow + 1;
    m_activeRow = row;
    // ButtonClicked first, as a toggled check cell reports it before the click.
    if (isButton(tableCol, row) && !isLocked(tableCol, row))
        emit ButtonClicked(tableCol, row);
    emit Click(tableCol, row);
}

// ---- GridFill -------------------------------------------------------------------------------

GridFill::GridFill(Grid &grid)
    : m_grid(grid)
    , m_wasEnabled(grid.table()->updatesEnabled())
    , m_wasBlocked(grid.table()->blockSignals(true))
{
    grid.table()->setUpdatesEnabled(false);
}

GridFill::~GridFill()
{
    m_grid.table()->setUpdatesEnabled(m_wasEnabled);
    m_grid.table()->blockSignals(m_wasBlocked);
}
