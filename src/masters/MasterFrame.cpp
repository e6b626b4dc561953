/*
 * Provides the shared machinery of the master maintenance windows: a list window driven by a
 * ListDesc, a detail window driven by a DetailDesc, and helpers that move values between controls
 * and the app::G dialog globals. Data travels through those globals. The list copies the chosen
 * row into the slots and opens the detail; when Dlg_Kekka is -1 afterwards, it copies the slots
 * back into the row. The detail loads the slots into its described boxes, then calls loadExtra.
 * Master_Save edits one existing row inside a transaction and calls writeExtra and saveMore on the
 * way.
 */
#include "masters/MasterFrame.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/Module1.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Cp932Validator.h"
#include "platform/ui/InputRules.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

// The text global of a slot, nullptr for a number global or none.
QString *textGlobal(Slot s)
{
    // Text slots map onto Dlg_Text by their distance from Text1, starting at index 1, so Text6
    // reaches Dlg_Text[6]. This needs Text1 to Text9 to be consecutive enumerators.
    auto &g = app::G;
    switch (s) {
    case Slot::Name:
        return &g.Dlg_Name;
    case Slot::Text1:
    case Slot::Text2:
    case Slot::Text3:
    case Slot::Text4:
    case Slot::Text5:
    case Slot::Text6:
    case Slot::Text7:
    case Slot::Text8:
    case Slot::Text9:
        return &g.Dlg_Text[std::size_t(int(s) - int(Slot::Text1) + 1)];
    default:
        return nullptr;
    }
}

// The number global of a slot, nullptr for a text global or none.
qint32 *numberGlobal(Slot s)
{
    // Value slots map the same way from Value1, so Value3 reaches Dlg_Value[3].
    auto &g = app::G;
    switch (s) {
    case Slot::Code:
        return &g.Dlg_Code;
    case Slot::Value1:
    case Slot::Value2:
    case Slot::Value3:
    case Slot::Value4:
    case Slot::Value5:
        return &g.Dlg_Value[std::size_t(int(s) - int(Slot::Value1) + 1)];
    default:
        return nullptr;
    }
}

} // namespace

// A slot with neither kind of global, such as None, reads as an empty string. Number slots read as
// their decimal text.
QString slotText(Slot s)
{
    if (const QString *t = textGlobal(s))
        return *t;
    if (const qint32 *n = numberGlobal(s))
        return QString::number(*n);
    return QString();
}

// Text slots store the text as given and number slots store its signed value. A slot with neither
// kind of global is ignored.
void setSlot(Slot s, const QString &v)
{
    if (QString *t = textGlobal(s))
        *t = v;
    else if (qint32 *n = numberGlobal(s))
        *n = txt::valSigned(v);
}

// Drops leading zeros, so "007" becomes "7"; Master_Save passes this form as the Code parameter.
QString codeValue(const QString &codeText)
{
    return QString::number(txt::valLong(codeText));
}

// Creates a register button and a close button and marks the second as close-only. Clicks are
// reported through click under the form's guard, with index 0 for 登録 and 1 for 閉じる. The caller
// gets the buttons through the array and places the returned layout itself.
QHBoxLayout *registerCloseBar(FormBase &form,
                              std::array<QPushButton *, 2> &buttons,
                              std::function<void(int)> click)
{
    buttons = {new QPushButton(u"登録(&Y)"_s, form.body()),
               new QPushButton(u"閉じる(&N)"_s, form.body())};
    form.setCloseOnly(buttons[1]);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    for (int i = 0; i < 2; ++i) {
        buttons[std::size_t(i)]->setMinimumWidth(100);
        bar->addWidget(buttons[std::size_t(i)]);
        // click is copied into the lambda, so the caller's function object need not outlive this
        // call.
        QObject::connect(buttons[std::size_t(i)], &QPushButton::clicked, &form, [&form, click, i] {
            form.guard([&] { click(i); });
        });
    }
    return bar;
}

QString caption(const QString &title)
{
    return u"Kelvane2"_s + title;
}

// Dlg_Kekka is cleared first, so a picker that closes without setting it counts as cancelled; only
// -1 means a pick. The result is read as soon as openWindow returns. It is cleared again on
// success so the next window to read it does not see a stale -1.
bool picked(QStringView name, QWidget *parent)
{
    auto &g = app::G;
    g.Dlg_Kekka = 0;
    app::openWindow(name, parent);
    if (g.Dlg_Kekka != -1)
        return false;
    g.Dlg_Kekka = 0;
    return true;
}

// Only db::Error is caught: it is logged under what and turned into false, and other exceptions
// pass on.
bool savedOrLogged(const QString &what, const std::function<bool()> &save)
{
    try {
        return save();
    } catch (const db::Error &e) {
        Module1::Error_Put(what, QString::fromUtf8(e.what()));
        return false;
    }
}

namespace {

QPushButton *panelButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setMinimumWidth(100);
    return b;
}

} // namespace

// ---- list window -----------------------------------------------------------------------------

MasterList::MasterList(ListDesc desc, QWidget *parent)
    : FormBase(parent)
    , m_desc(std::move(desc))
{
    buildForm();
}

// Builds the grid above a raised panel, with 閉じる on the left and the select button on the right. A
// double-click opens the detail only for rows above 0, since row 0 holds the headings.
void MasterList::buildForm()
{
    setKeyPreview(true);
    setEscapeCloses(false);
    Spread1 = new Grid(body());
    SSPanel1 = new QFrame(body());
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Command1 = panelButton(u"閉じる(&N)"_s, SSPanel1);
    setCloseOnly(Command1);
    Command2 = panelButton(m_desc.selectCaption, SSPanel1);
    auto *bar = new QHBoxLayout(SSPanel1);
    bar->addWidget(Command1);
    bar->addStretch();
    bar->addWidget(Command2);

    auto *v = new QVBoxLayout(body());
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Spread1, 1);
    v->addWidget(SSPanel1);
    statusPanel();

    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    if (m_desc.doubleClickOpens) {
        connect(Spread1, &Grid::DblClick, this, [this](int, int row) {
            if (row > 0)
                guard([this] { Command2_Click(); });
        });
    }
    setFocusChain({Spread1->table(), Command1, Command2});
}

// Column 0 holds the code. Descriptor column i goes to grid column i+1 with its heading, its
// hidden flag and its width, which stays at the default when not positive. A database error while
// listing is logged and warned about, and the false result keeps run from opening the window.
bool MasterList::Form_Load()
{
    setWindowTitle(caption(m_desc.caption));
    Spread1->setOperationMode(Grid::OperationMode::DisplayList);
    Spread1->setMaxRows(0);
    const int cols = int(m_desc.columns.size()) + 1;
    Spread1->setMaxCols(cols);
    Spread1->setColWidth(0, m_desc.codeWidth);
    for (int c = 1; c <= int(m_desc.columns.size()); ++c) {
        const ListColumn &col = m_desc.columns[std::size_t(c - 1)];
        Spread1->setText(c, 0, col.heading);
        if (col.width > 0)
            Spread1->setColWidth(c, col.width);
        Spread1->setColHidden(c, col.hidden);
    }
    try {
        List_Set();
    } catch (const db::Error &e) {
        Module1::Error_Put(m_desc.query, QString::fromUtf8(e.what()));
        ui::services().warn(u"マスタを読み込めませんでした。"_s);
        return false;
    }
    // Wide enough for every shown column, within the screen.
    QTableWidget *t = Spread1->table();
    // Example: a header 900 wide, a scroll bar 17 wide and a 1-pixel frame give 959, which is
    // kept. Widths below 420 or above 1300 are clamped, and the height is always 560.
    const int width = t->horizontalHeader()->length() + t->verticalScrollBar()->sizeHint().width() +
                      2 * t->frameWidth() + 40;
    resize(std::clamp(width, 420, 1300), 560);
    return true;
}

void MasterList::List_Set()
{
    // An empty query leaves the grid with its headings only.
    if (m_desc.query.isEmpty())
        return;
    db::Recordset rs(app::mainDb(), m_desc.query, m_desc.params);
    GridFill fill(*Spread1);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const int row = Spread1->maxRows() + 1;
        Spread1->setMaxRows(row);
        fillRow(row, rs);
    }
    rs.Close();
}

// Writes the formatted code into column 0 and each column that has a field into its grid column. A
// row counts as named when the descriptor lists no name fields or any listed field has text, and
// namedOnly columns stay blank on unnamed rows. BackColor columns paint the cell from the number
// instead of writing text. Other columns use the field text, or formatAs when a format is given.
void MasterList::fillRow(int row, const db::Recordset &rs)
{
    Spread1->setText(
        0, row, txt::formatAs(rs.value(m_desc.codeField).value_or(QVariant()), m_desc.codeFormat));
    bool named = m_desc.nameFields.isEmpty();
    for (const QString &f : m_desc.nameFields)
        named = named || txt::lenByte(rs.text(f)) > 0;
    for (int c = 1; c <= int(m_desc.columns.size()); ++c) {
        const ListColumn &col = m_desc.columns[std::size_t(c - 1)];
        if (col.field.isEmpty() || (col.namedOnly && !named))
            continue;
        if (col.kind == ListColumn::Kind::BackColor) {
            Spread1->setBackColor(c, row, rs.number(col.field));
            continue;
        }
        const QString t = col.format.isEmpty()
                              ? rs.text(col.field)
                              : txt::formatAs(rs.value(col.field).value_or(QVariant()), col.format);
        Spread1->setText(c, row, t);
        if (col.align != Grid::AlignLeft)
            Spread1->setAlign(c, row, col.align);
    }
}

// Copies the first selected row into the globals and opens the detail. The code comes from column
// 0, each slotted column goes through setSlot, and colour columns are copied as their number.
// Dlg_Kekka is set to 0 first, so only a detail that stores and sets -1 updates the row.
void MasterList::Command2_Click()
{
    const auto selected = Spread1->selectedRows();
    if (selected.empty())
        return;
    const int row = selected.front();
    app::G.Dlg_Code = txt::valLong(Spread1->text(0, row));
    for (int c = 1; c <= int(m_desc.columns.size()); ++c) {
        const ListColumn &col = m_desc.columns[std::size_t(c - 1)];
        if (col.slot == Slot::None)
            continue;
        setSlot(col.slot,
                col.kind == ListColumn::Kind::BackColor
                    ? QString::number(Spread1->backColor(c, row))
                    : txt::nullTrim(Spread1->text(c, row)));
    }
    app::G.Dlg_Kekka = 0;
    if (m_desc.openDetail)
        m_desc.openDetail(this);
    if (app::G.Dlg_Kekka != -1)
        return;
    // The row shows what was stored; the list is not read again.
    for (int c = 1; c <= int(m_desc.columns.size()); ++c) {
        const ListColumn &col = m_desc.columns[std::size_t(c - 1)];
        if (col.slot == Slot::None)
            continue;
        if (col.kind == ListColumn::Kind::BackColor) {
            Spread1->setBackColor(c, row, txt::valSigned(slotText(col.slot)));
            continue;
        }
        Spread1->setText(c, row, slotText(col.slot));
        if (col.align != Grid::AlignLeft)
            Spread1->setAlign(c, row, col.align);
    }
}

void MasterList::Command1_Click()
{
    // Clearing Dlg_Kekka tells the opener that nothing was chosen.
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

// A close from the window frame takes the same path as 閉じる.
void MasterList::closeRequested()
{
    Command1_Click();
}

// The list lives on the stack only for the modal run. Dlg_Kekka is cleared afterwards in every
// case, so a detail's -1 does not reach the list's caller.
void MasterList::run(ListDesc desc, QWidget *parent)
{
    MasterList w(std::move(desc), parent);
    if (w.Form_Load())
        ui::services().openModal(w);
    app::G.Dlg_Kekka = 0;
}

// ---- detail window ---------------------------------------------------------------------------

MasterDetail::MasterDetail(DetailDesc desc, QWidget *parent)
    : FormBase(parent)
    , m_desc(std::move(desc))
{
    buildForm();
}

void MasterDetail::buildForm()
{
    setKeyPreview(true);
    setEscapeCloses(false);
    // The field rows, then the check boxes one a line below every row (the rows of a window's
    // pickers included).
    auto *area = new QWidget(body());
    auto *areaBox = new QVBoxLayout(area);
    areaBox->setContentsMargins(0, 0, 0, 0);
    m_fields = new QGridLayout;
    // Column 2 takes the spare width, because addRow spans its widgets over columns 1 and 2.
    m_fields->setColumnStretch(2, 1);
    areaBox->addLayout(m_fields);
    m_checks = new QVBoxLayout;
    areaBox->addLayout(m_checks);

    Code = new QLabel(area);
    Code->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Code->setMinimumWidth(twips(700));
    if (m_desc.placeFields)
        addRow(m_desc.codeCaption, {Code});

    for (const TextBoxDesc &t : m_desc.texts) {
        auto *box = new QLineEdit(area);
        // A positive character limit wins over the byte limit.
        if (t.maxChars > 0)
            limitChars(box, t.maxChars);
        else
            limitBytes(box, t.maxBytes);
        // Example: a 20-byte box gets a minimum width of 22 digit widths.
        const int chars = t.maxChars > 0 ? t.maxChars + 2 : t.maxBytes + 2;
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(u'0') * chars);
        if (t.alignRight)
            box->setAlignment(Qt::AlignRight);
        ui::setEntry(box, t.latin ? ui::Entry::HalfWidth : ui::Entry::Japanese);
        nameControl(t.name, box);
        if (m_desc.placeFields)
            addRow(t.caption, {box});
        const QString prompt = t.prompt;
        // Focus shows the box's prompt in the status panel and highlights the box; leaving the box
        // clears both.
        onGotFocus(box, [this, box, prompt] {
            Module1::Focus_Set(box, 1, 0x00FFFF, prompt, statusPanel());
        });
        onLostFocus(box, [this, box] {
            Module1::Focus_Set(box, 0, 0x00FFFF, QString(), statusPanel());
            return true;
        });
    }
    for (const CheckBoxDesc &c : m_desc.checks) {
        auto *box = new QCheckBox(c.caption, area);
        nameControl(c.name, box);
        m_checks->addWidget(box);
    }

    SSPanel1 = new QFrame(body());
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Tojiru = panelButton(u"閉じる(&N)"_s, SSPanel1);
    setCloseOnly(Tojiru);
    Touroku = panelButton(u"登録(&Y)"_s, SSPanel1);
    auto *bar = new QHBoxLayout(SSPanel1);
    bar->addWidget(Tojiru);
    // The delete button exists only when the descriptor asks for it, and deleteClick checks the
    // same flag.
    if (m_desc.hasDelete) {
        Sakujo = panelButton(u"削除(&D)"_s, SSPanel1);
        bar->addWidget(Sakujo);
        nameControl(m_desc.deleteName, Sakujo);
        connect(Sakujo, &QPushButton::clicked, this, [this] { guard([this] { deleteClick(); }); });
    }
    bar->addStretch();
    bar->addWidget(Touroku);
    nameControl(m_desc.closeName, Tojiru);
    nameControl(m_desc.registerName, Touroku);
    connect(Touroku, &QPushButton::clicked, this, [this] { guard([this] { registerClick(); }); });
    connect(Tojiru, &QPushButton::clicked, this, [this] { guard([this] { closeClick(); }); });

    auto *v = new QVBoxLayout(body());
    v->addWidget(area);
    v->addStretch();
    v->addWidget(SSPanel1);
    statusPanel();
}

// Puts the caption in column 0 and the widgets across columns 1 and 2 of the next free row.
void MasterDetail::addRow(const QString &caption, std::initializer_list<QWidget *> widgets)
{
    m_fields->addWidget(new QLabel(caption, m_fields->parentWidget()), m_row, 0);
    m_fields->addLayout(lineOf(widgets), m_row, 1, 1, 2);
    ++m_row;
}

void MasterDetail::addCell(int row,
                           int column,
                           const QString &caption,
                           std::initializer_list<QWidget *> widgets)
{
    m_fields->addWidget(new QLabel(caption, m_fields->parentWidget()), row, column * 2);
    m_fields->addLayout(lineOf(widgets), row, column * 2 + 1);
    // Keeps m_row past the lowest cell, so later addRow or addWidgetRow calls go below the cells.
    m_row = std::max(m_row, row + 1);
}

// Moves each widget under the fields' parent widget and ends the line with a stretch, so the
// widgets keep to the left.
QHBoxLayout *MasterDetail::lineOf(std::initializer_list<QWidget *> widgets)
{
    auto *line = new QHBoxLayout;
    for (QWidget *w : widgets) {
        w->setParent(m_fields->parentWidget());
        line->addWidget(w);
    }
    line->addStretch();
    return line;
}

void MasterDetail::addWidgetRow(QWidget *w)
{
    w->setParent(m_fields->parentWidget());
    m_fields->addWidget(w, m_row, 0, 1, 3);
    ++m_row;
}

// Registers the widget for control(); a second control under the same name replaces the first in
// the lookup.
void MasterDetail::nameControl(const QString &name, QWidget *w)
{
    w->setObjectName(name);
    m_controls[name] = w;
}

MasterDetail::PickerLine MasterDetail::addPickerLine(const QString &caption,
                                                     const QStringList &names,
                                                     std::function<void()> click)
{
    const PickerLine line = makePickerLine(names, std::move(click));
    addRow(caption, {line.code, line.button, line.name});
    return line;
}

// Builds a code label, a ▼ button and a name label. Missing entries in names give empty names
// through QStringList::value. The button's click runs under guard.
MasterDetail::PickerLine MasterDetail::makePickerLine(const QStringList &names,
                                                      std::function<void()> click)
{
    PickerLine line;
    line.code = new QLabel(this);
    line.code->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    line.code->setMinimumWidth(twips(500));
    line.button = new QPushButton(u"▼"_s, this);
    line.button->setFixedWidth(twips(375));
    line.name = new QLabel(this);
    line.name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    line.name->setMinimumWidth(twips(2400));
    nameControl(names.value(0), line.code);
    nameControl(names.value(1), line.button);
    nameControl(names.value(2), line.name);
    connect(line.button, &QPushButton::clicked, this, [this, click] { guard([&] { click(); }); });
    return line;
}

// Passes the kind in Dlg_Value1 and the current code in Dlg_Text1 to the class picker. On a pick
// it reads the new code from Dlg_Text1 and its name from Dlg_Text2. These globals also carry the
// window's own data, which is why registerClick rewrites the described slots before takeExtra and
// save.
bool MasterDetail::pickClass(int kind, QLabel *code, QLabel *name)
{
    auto &g = app::G;
    g.Dlg_Value[1] = kind;
    g.Dlg_Text[1] = txt::nullTrim(code->text());
    if (!picked(win::F_Select_Kubun, this))
        return false;
    code->setText(g.Dlg_Text[1]);
    name->setText(g.Dlg_Text[2]);
    return true;
}

// An explicit focus order keeps only the names that have a control. Otherwise the chain is the
// text boxes, 登録, 閉じる, the check boxes, then 削除 when present. adjustSize then fits the window to
// everything built so far.
void MasterDetail::finishForm()
{
    std::vector<QWidget *> order;
    if (!m_desc.focusOrder.isEmpty()) {
        for (const QString &n : m_desc.focusOrder) {
            if (QWidget *w = control(n))
                order.push_back(w);
        }
    } else {
        for (const TextBoxDesc &t : m_desc.texts)
            order.push_back(control(t.name));
        order.push_back(Touroku);
        order.push_back(Tojiru);
        for (const CheckBoxDesc &c : m_desc.checks)
            order.push_back(control(c.name));
        if (Sakujo)
            order.push_back(Sakujo);
    }
    setFocusChain(order);
    adjustSize();
}

QLineEdit *MasterDetail::text(const QString &name) const
{
    return qobject_cast<QLineEdit *>(control(name));
}

QCheckBox *MasterDetail::check(const QString &name) const
{
    return qobject_cast<QCheckBox *>(control(name));
}

QWidget *MasterDetail::control(const QString &name) const
{
    const auto it = m_controls.find(name);
    return it == m_controls.end() ? nullptr : it->second;
}

// finishForm runs here rather than in buildForm, so controls named by a derived constructor join
// the focus chain. The described boxes and checks are filled from their slots before loadExtra, so
// loadExtra sees them and may override them.
void MasterDetail::Form_Load()
{
    finishForm();
    setWindowTitle(caption(m_desc.caption));
    Code->setText(txt::formatAs(app::G.Dlg_Code, m_desc.codeFormat));
    for (const TextBoxDesc &t : m_desc.texts) {
        if (t.slot != Slot::None)
            text(t.name)->setText(txt::nullTrim(slotText(t.slot)));
    }
    for (const CheckBoxDesc &c : m_desc.checks)
        check(c.name)->setChecked(txt::nullTrim(slotText(c.slot)) == mark);
    loadExtra();
}

// The trimmed box texts and check marks go to their slots before takeExtra, so takeExtra may
// overwrite any of them.
void MasterDetail::registerClick()
{
    if (!acceptInput())
        return;
    for (const TextBoxDesc &t : m_desc.texts) {
        if (t.slot != Slot::None)
            setSlot(t.slot, txt::nullTrim(text(t.name)->text()));
    }
    for (const CheckBoxDesc &c : m_desc.checks)
        setSlot(c.slot, markOf(check(c.name)->isChecked()));
    takeExtra();
    save(false);
}

// Empties Dlg_Name and every described slot, lets blankExtra clear the rest, then saves with
// deleting set. The save edits the same row with the blanked values rather than removing it.
void MasterDetail::deleteClick()
{
    if (!m_desc.hasDelete)
        return;
    app::G.Dlg_Name.clear();
    for (const TextBoxDesc &t : m_desc.texts) {
        if (t.slot != Slot::None)
            setSlot(t.slot, {});
    }
    for (const CheckBoxDesc &c : m_desc.checks)
        setSlot(c.slot, {});
    blankExtra();
    save(true);
}

// m_deleting is true only while Master_Save runs, so deleting() answers correctly inside
// writeExtra and saveMore. Only Written sets Dlg_Kekka to -1 and closes the window with accept.
// Every other outcome sets 0 and warns, and only QueryFailed also closes the window.
void MasterDetail::save(bool deleting)
{
    m_deleting = deleting;
    const Saved s = Master_Save();
    m_deleting = false;
    switch (s) {
    case Saved::Written:
        app::G.Dlg_Kekka = -1;
        accept();
        return;
    case Saved::NotWritten:
        // The window stays open with what was typed; the list keeps its row.
        app::G.Dlg_Kekka = 0;
        ui::services().warn(deleting ? u"削除できませんでした。"_s : u"登録できませんでした。"_s);
        return;
    case Saved::Busy:
        // Another terminal held the data file past the wait: nothing was written, and what was
        // typed stays for the next 登録.
        app::G.Dlg_Kekka = 0;
        ui::services().warn(ui::deskCause(db::ErrorKind::Busy) + u"保存できませんでした。\n"_s +
                            (deleting ? u"しばらくしてからもう一度削除して下さい。"_s
                                      : u"しばらくしてからもう一度登録して下さい。"_s));
        return;
    case Saved::QueryFailed:
        app::G.Dlg_Kekka = 0;
        ui::services().warn(u"マスタを開けないため保存できませんでした。"_s);
        closeWindow();
        return;
    }
}

MasterDetail::Saved MasterDetail::Master_Save()
{
    // The code the window shows: a picker may have used Dlg_Code meanwhile.
    const QString code = codeValue(Code->text());
    // saveParams, when set, builds the query parameters from the normalised code; otherwise Code
    // is the only parameter.
    const db::Params params =
        m_desc.saveParams ? m_desc.saveParams(code) : db::Params{{u"Code"_s, code}};
    try {
        db::Database &d = app::mainDb();
        // The master row and what belongs to it (package lines) are written together or not at
        // all.
        db::Transaction tx(d);
        db::Recordset rs(d, m_desc.saveQuery, params);
        // The row must already exist: nothing is inserted, and a missing row reports NotWritten.
        if (!rs.MoveFirst() || !rs.Edit())
            return Saved::NotWritten;
        // ok collects the results while every field is still attempted, and any failure cancels
        // the edit.
        bool ok = true;
        for (const TextBoxDesc &t : m_desc.texts) {
            if (!t.field.isEmpty())
                ok = rs.Set(t.field, txt::nullTrim(slotText(t.slot))) && ok;
        }
        for (const CheckBoxDesc &c : m_desc.checks) {
            if (!c.field.isEmpty())
                ok = rs.Set(c.field, slotText(c.slot) == mark ? -1 : 0) && ok;
        }
        ok = writeExtra(rs) && ok;
        if (!ok) {
            rs.CancelUpdate();
            return Saved::NotWritten;
        }
        if (!rs.Update())
            return Saved::NotWritten;
        rs.Close();
        // saveMore runs after the master row's recordset is closed, still inside the transaction.
        // Returning NotWritten here skips the commit.
        if (!saveMore())
            return Saved::NotWritten;
        tx.commit();
        return Saved::Written;
    } catch (const db::Error &e) {
        Module1::Error_Put(m_desc.saveQuery, QString::fromUtf8(e.what()));
        // A busy database lets the user retry. Any other database error leads save to close the
        // window.
        return e.kind() == db::ErrorKind::Busy ? Saved::Busy : Saved::QueryFailed;
    }
}

void MasterDetail::closeClick()
{
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void MasterDetail::closeRequested()
{
    closeClick();
}

} // namespace masters
