/*
 * Implements the shared picker dialog. The constructor lays out the grid, the button bar and the
 * status bar, and a member passes its PickerDesc to setDesc. Form_Load then runs setUpGrid and
 * after it List_Set, which needs the column count that setUpGrid fixes. Grid row 0 holds the
 * headings and rows 1..maxRows hold data, with column 0 the code and columns 1..n the described
 * columns. A choice goes through takeRow, which sets Dlg_Kekka to -1 after the desc's accept; a
 * close goes through Command1_Click, which sets 0. pick<W> resets Dlg_Kekka before building the
 * window and open reads it afterwards, so that global alone tells the caller the outcome.
 */
#include "lookup/PickerForm.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PickerForm::PickerForm(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
}

void PickerForm::buildForm()
{
    Spread1 = new Grid(body());
    Spread1->setOperationMode(Grid::OperationMode::DisplayList);

    SSPanel1 = new QFrame(body());
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Command1 = new QPushButton(u"閉じる(&N)"_s, SSPanel1);
    setCloseOnly(Command1);
    Command2 = new QPushButton(u"選択(&Y)"_s, SSPanel1);
    for (auto *b : {Command1, Command2})
        b->setMinimumSize(twips(1200), twips(450));
    auto *bar = new QHBoxLayout(SSPanel1);
    bar->addWidget(Command1);
    bar->addStretch();
    bar->addWidget(Command2);

    auto *v = new QVBoxLayout(body());
    v->addWidget(Spread1, 1);
    v->addWidget(SSPanel1);

    statusPanel();
    StatusPanel2 = new QLabel(statusBar());
    statusBar()->addPermanentWidget(StatusPanel2);

    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    connect(Spread1, &Grid::DblClick, this, [this](int col, int row) {
        guard([&] { Spread1_DblClick(col, row); });
    });
    // Focus starts on 選択, then moves to 閉じる, then to the list.
    setFocusChain({Command2, Command1, Spread1});
}

void PickerForm::addTopRow(QWidget *row)
{
    // The static_cast depends on buildForm having given body() a QVBoxLayout. Index 0 puts the row
    // above the list, so each later call stacks its row above the earlier ones.
    static_cast<QVBoxLayout *>(body()->layout())->insertWidget(0, row);
}

void PickerForm::setDesc(PickerDesc desc)
{
    m_desc = std::move(desc);
    setKeyPreview(m_desc.enterAsTab);
}

void PickerForm::setUpGrid()
{
    Grid &g = *Spread1;
    // Zero data rows clears any earlier fill. maxCols counts only the described columns because
    // column 0, the code, comes on top of them: n described columns give grid columns 0..n.
    g.setMaxRows(0);
    g.setMaxCols(int(m_desc.columns.size()));
    // Centred headings, names as they come.
    const auto head = [&g](int col, const PickerColumn &c) {
        g.setAlign(col, 0, Grid::AlignCenter);
        g.setText(col, 0, c.header);
        if (c.width > 0)
            g.setColWidth(col, c.width);
    };
    head(0, m_desc.code);
    for (std::size_t i = 0; i < m_desc.columns.size(); ++i)
        head(int(i) + 1, m_desc.columns[i]);

    // The window as wide as its columns, about fifteen rows high.
    QTableWidget *t = g.table();
    // The minimum width adds the vertical scroll bar, both frame edges and two spare pixels to the
    // sum of columns 0..maxCols, so every column fits beside the scroll bar.
    int width = t->verticalScrollBar()->sizeHint().width() + 2 * t->frameWidth() + 2;
    for (int c = 0; c <= g.maxCols(); ++c)
        width += t->columnWidth(c);
    t->setMinimumWidth(width);
    // The height is the heading plus fifteen default-height rows; adjustSize then sizes the window
    // around these minimums.
    t->setMinimumHeight(t->horizontalHeader()->sizeHint().height() +
                        15 * t->verticalHeader()->defaultSectionSize());
    adjustSize();
}

void PickerForm::Form_Load()
{
    setWindowTitle(m_desc.caption);
    statusPanel()->setText(m_desc.prompt);
    // setUpGrid must come first, because List_Set writes into the columns 1..n that it sets up.
    setUpGrid();
    List_Set();
}

bool PickerForm::List_Set()
{
    Grid &g = *Spread1;
    // Rows are appended at maxRows + 1, so clearing first makes a refill replace the list instead
    // of adding to it.
    g.setMaxRows(0);
    // An empty query counts as success with an empty list, so loaded() stays true.
    if (m_desc.query.isEmpty())
        return true;
    std::optional<db::Recordset> rs;
    try {
        // params is called on every fill, so values taken from a member's own controls are
        // current. With no params the query runs with an empty db::Params.
        rs.emplace(app::mainDb(), m_desc.query, m_desc.params ? m_desc.params() : db::Params{});
    } catch (const db::Error &e) {
        // failLoad reports the error and marks the form unloaded; returning false tells a caller
        // of List_Set to stop.
        failLoad(e.message());
        return false;
    }

    // A cell that cannot be read stays empty and its row stays.
    const auto cellText = [&rs](const PickerColumn &c) {
        if (c.field.isEmpty())
            return QString();
        const auto v = rs->value(c.field);
        // A field whose value() comes back empty shows as an empty cell and does not drop the row.
        if (!v)
            return QString();
        return c.format.isEmpty() ? txt::nullTrim(*v) : txt::formatAs(*v, c.format);
    };

    GridFill fill(g);
    int marked = 0;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QStringList cells;
        for (const auto &c : m_desc.columns)
            cells << cellText(c);
        // With no described columns the cell list is empty, so every row is skipped when
        // skipUnnamed is set. Otherwise a row is dropped when its column 1 text has zero byte
        // length. A skipped row takes no grid row.
        if (m_desc.skipUnnamed && (cells.isEmpty() || txt::lenByte(cells.first()) < 1))
            continue;
        const int row = g.maxRows() + 1;
        g.setMaxRows(row);
        // Row numbers count only kept rows. If the second result row is skipped, the third becomes
        // row 2, and with no code field its code is "2".
        const QString code =
            m_desc.code.field.isEmpty() ? QString::number(row) : cellText(m_desc.code);
        g.setText(0, row, code);
        if (m_desc.code.align >= 0)
            g.setAlign(0, row, m_desc.code.align);
        for (int i = 0; i < int(cells.size()); ++i) {
            g.setText(i + 1, row, cells[i]);
            if (m_desc.columns[std::size_t(i)].align >= 0)
                g.setAlign(i + 1, row, m_desc.columns[std::size_t(i)].align);
        }
        // The code is trimmed before the comparison, and each later match overwrites an earlier
        // one, so the last matching row wins. With no match, marked stays 0.
        if (m_desc.markCode && code.trimmed() == *m_desc.markCode)
            marked = row;
    }
    rs->Close();
    // Receives 0 when markCode is unset or matched no row.
    g.setActiveRow(marked);
    return true;
}

void PickerForm::failLoad(const QString &reason)
{
    // The log entry carries the query text, and the error message goes as the second argument.
    Module1::Error_Put(u"picker list not loaded: "_s + m_desc.query, reason);
    ui::services().message(u"一覧を読み込めませんでした。"_s, ui::Icon::Critical, ui::Buttons::Ok);
    m_loaded = false;
    // Setting 0 here makes open report no choice. A window that is not yet visible is not closed;
    // instead, loaded() returning false keeps open from showing it.
    app::G.Dlg_Kekka = 0;
    if (isVisible())
        closeWindow();
}

int PickerForm::selectedRow() const
{
    const auto rows = Spread1->selectedRows();
    // Gives the first selected row, or 0 when none is selected. takeRow rejects 0, so 選択 with
    // nothing highlighted leaves the window open.
    return rows.empty() ? 0 : rows.front();
}

std::function<void(int)> PickerForm::codeAndName(int nameCol)
{
    // The lambda captures this; takeRow calls it through the desc while this form exists.
    return [this, nameCol](int row) {
        app::G.Dlg_Code = codeOf(row);
        app::G.Dlg_Name = textOf(nameCol, row);
    };
}

qint32 PickerForm::codeOf(int row) const
{
    return txt::valSigned(Spread1->text(0, row));
}

QString PickerForm::textOf(int col, int row) const
{
    return txt::nullTrim(Spread1->text(col, row));
}

void PickerForm::takeRow(int row)
{
    // Rejects the heading row 0, the 0 that selectedRow gives for no selection, and anything past
    // the last data row.
    if (row < 1 || row > Spread1->maxRows())
        return;
    if (m_desc.accept)
        m_desc.accept(row);
    // This is set after the desc's callback, so whatever that callback leaves in Dlg_Kekka is
    // overwritten with -1.
    app::G.Dlg_Kekka = -1;
    accept();
}

void PickerForm::Command2_Click()
{
    takeRow(selectedRow());
}

void PickerForm::Spread1_DblClick(int col, int row)
{
    Q_UNUSED(col);
    // The heading row and the space below the rows choose nothing.
    if (row < 1 || row > Spread1->maxRows())
        return;
    switch (m_desc.doubleClick) {
    case PickerDesc::DoubleClick::AsSelect:
        // AsSelect takes the highlighted row, which can differ from the row that was
        // double-clicked.
        Command2_Click();
        break;
    case PickerDesc::DoubleClick::TakesRow:
        takeRow(row);
        break;
    case PickerDesc::DoubleClick::Ignored:
        break;
    }
}

void PickerForm::Command1_Click()
{
    // Always writes 0, which overwrites a -1 left behind by a picker opened from this one.
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void PickerForm::closeRequested()
{
    // Every close request takes the 閉じる path, so it also sets Dlg_Kekka to 0.
    Command1_Click();
}

void PickerForm::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // A row marked while the list was filled may lie below the visible rows.
    if (const int row = selectedRow()) {
        QTableWidget *t = Spread1->table();
        // Grid row r is table model row r - 1, because grid row 0 is the heading.
        t->scrollTo(t->model()->index(row - 1, 1));
    }
}

void PickerForm::beforeOpen()
{
    // The reset comes before the picker is built, so a result left by an earlier dialog cannot
    // read as a choice.
    app::G.Dlg_Kekka = 0;
}

bool PickerForm::open(PickerForm &w)
{
    // A picker whose list failed to load is never shown. failLoad has already set 0, so open
    // returns false.
    if (w.loaded())
        ui::services().openModal(w);
    return app::G.Dlg_Kekka == -1;
}
