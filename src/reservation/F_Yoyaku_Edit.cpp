/*
 * Runs the modal window that edits which rooms and nights one reservation holds, drawn as a grid
 * of room rows by night columns. Form_Load backs up the reservation's rooms and clears the editor
 * history before the first redraw. Register (Command2 index 0) keeps the changes only when every
 * night of the stay is covered; Close, or any other close, restores the backup. redrawAll reloads
 * the rooms, recomputes the stay period and the first shown night, and then paints headers and
 * cells. Later steps read state that earlier ones set: shown() reads the room codes Disp_Tate
 * writes, and Edit_Disp parses Edit::Edit_Hiduke.
 */
#include "reservation/F_Yoyaku_Edit.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "chart/BoxText.h"
#include "chart/ChartBox.h"
#include "data/ChartCache.h"
#include "data/Keys.h"
#include "data/Rireki.h"
#include "data/Yoyaku.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Color.h"
#include "platform/text/Text.h"
#include "platform/ui/WaitCursor.h"
#include "reservation/Edit.h"
#include "reservation/EditForm.h"
#include "reservation/F_Yoyaku_Edit_Menu1.h"
#include "reservation/F_Yoyaku_Edit_Menu2.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// BGR-packed colour of the form body, converted by txt::fromBgr in buildForm.
constexpr qint32 kWindow = 0xC0C0C0;
constexpr qint32 kCaption = 0x808080;
using reservation::kWhite;

// Builds a centred header label with the caption background and white text.
QLabel *caption(QWidget *parent, const QString &text)
{
    auto *l = reservation::filledLabel(parent, kCaption, kWhite);
    l->setText(text);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Builds a centred grey label whose text is filled in later.
QLabel *value(QWidget *parent)
{
    auto *l = reservation::filledLabel(parent, reservation::kGrey);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// Both menus are built with a reference to this form before buildForm runs, so at that point none
// of the form's widgets exist yet.
F_Yoyaku_Edit::F_Yoyaku_Edit(QWidget *parent)
    : FormBase(parent, TitleBar::NoControlBox)
    , m_menu1(std::make_unique<F_Yoyaku_Edit_Menu1>(*this))
    , m_menu2(std::make_unique<F_Yoyaku_Edit_Menu2>(*this))
{
    buildForm();
}

F_Yoyaku_Edit::~F_Yoyaku_Edit() = default;

void F_Yoyaku_Edit::buildForm()
{
    setKeyPreview(true);
    QWidget *b = body();
    b->setAutoFillBackground(true);
    QPalette p = b->palette();
    p.setColor(QPalette::Window, txt::fromBgr(kWindow));
    b->setPalette(p);
    // Every geometry below is given in twips and converted by twips(), so the layout numbers are
    // twips, not pixels.
    const auto place = [this](QWidget *w, int x, int y, int wd, int h) {
        w->setGeometry(twips(x), twips(y), twips(wd), twips(h));
    };

    Command1 = new QPushButton(u"部屋を指定して予約追加"_s, b);
    place(Command1, 120, 120, 2600, 420);
    Label1 = value(b);
    place(Label1, 2900, 180, 500, 300);
    Label7 = caption(b, u"室確保中"_s);
    place(Label7, 3420, 180, 1000, 300);
    Cmd_Page[0] = new QPushButton(u"前頁"_s, b);
    place(Cmd_Page[0], 4700, 150, 800, 360);
    Label2 = value(b);
    place(Label2, 5520, 180, 1000, 300);
    Cmd_Page[1] = new QPushButton(u"次頁"_s, b);
    place(Cmd_Page[1], 6540, 150, 800, 360);
    Label6 = caption(b, u"その他の予約"_s);
    place(Label6, 11000, 180, 1900, 300);

    Label3 = caption(b, u"チェックイン"_s);
    place(Label3, 2160, 620, 1300, 300);
    Lbl_Cin = value(b);
    place(Lbl_Cin, 3480, 620, 1500, 300);
    Label5 = caption(b, u"チェックアウト"_s);
    place(Label5, 5200, 620, 1500, 300);
    Lbl_Cout = value(b);
    place(Lbl_Cout, 6720, 620, 1500, 300);
    Lbl_Haku = value(b);
    place(Lbl_Haku, 8440, 620, 600, 300);
    Label4 = caption(b, u"泊"_s);
    place(Label4, 9060, 620, 400, 300);

    Cmd_Hiduke[0] = new QPushButton(u"前日"_s, b);
    place(Cmd_Hiduke[0], 120, 1020, 960, 360);
    Cmd_Hiduke[1] = new QPushButton(u"翌日"_s, b);
    place(Cmd_Hiduke[1], 1125, 1020, 960, 360);

    // Day column d starts at 2160 + 1560·d twips, so day 2 sits at 5280. The date header, the
    // cells and the totals frame share that left edge, which keeps them aligned.
    for (int d = 0; d < Edit::dayCount; ++d) {
        const int left = 2160 + 1560 * d;
        Hiduke0[std::size_t(d)] = value(b);
        place(Hiduke0[std::size_t(d)], left, 1080, 1485, 300);
        auto *a = new QFrame(b);
        a->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        place(a, left, 7440, 1485, 420);
        auto *row = new QHBoxLayout(a);
        row->setContentsMargins(2, 2, 2, 2);
        row->setSpacing(2);
        // One label per person-count category; Edit_Disp fills them with the day's totals.
        for (std::size_t k = 0; k < 4; ++k) {
            ANin[k][std::size_t(d)] = value(a);
            row->addWidget(ANin[k][std::size_t(d)]);
        }
        AWaku[std::size_t(d)] = a;
    }
    for (int r = 0; r < Edit::slotCount; ++r) {
        const auto s = std::size_t(r);
        // Row r starts at 1440 + 1200·r twips. Its room header frame and every day cell of the row
        // share that top.
        const int top = 1440 + 1200 * r;
        auto *f = new QFrame(b);
        f->setFrameStyle(QFrame::Panel | QFrame::Raised);
        f->setAutoFillBackground(true);
        place(f, 120, top, 1965, 1125);
        const auto in = [&](QLabel *l, int x, int y, int w) {
            l->setParent(f);
            l->setGeometry(twips(x), twips(y), twips(w), twips(250));
            return l;
        };
        RId[s] = in(new QLabel, 60, 30, 600);
        RRyaku[s] = in(new QLabel, 700, 30, 1200);
        RName[s] = in(new QLabel, 60, 300, 1850);
        RType[s] = in(reservation::filledLabel(nullptr, kWhite), 60, 570, 400);
        RType[s]->setAlignment(Qt::AlignCenter);
        RTRyaku[s] = in(new QLabel, 500, 570, 1400);
        RTName[s] = in(new QLabel, 60, 840, 1850);
        RWaku[s] = f;
        for (int d = 0; d < Edit::dayCount; ++d) {
            // Cells are numbered row by row as i = r·dayCount + d; shown() recovers the row with
            // index / dayCount.
            const int i = r * Edit::dayCount + d;
            // The four person counts share one line group, between the name and the two remarks.
            auto *cell = new ChartBox(7, {{Shimei}, {Nin1, Nin2, Nin3, Nin4}, {Biko1}, {Biko2}}, b);
            place(cell, 2160 + 1560 * d, top, 1485, 1125);
            connect(cell,
                    &ChartBox::pressed,
                    this,
                    [this, i](Qt::MouseButton button, Qt::KeyboardModifiers mods, int line) {
                        if (line < 0)
                            return; // the margin outside the labels does nothing
                        // Button and modifiers are folded into codes for Waku_Click: left 1, right
                        // 2, any other 4; no modifier 0, Ctrl alone 2, any other mix (Shift,
                        // Ctrl+Shift) 8. Waku_Click ignores codes 4 and 8.
                        const int btn = button == Qt::LeftButton    ? 1
                                        : button == Qt::RightButton ? 2
                                                                    : 4;
                        const int shift = mods == Qt::NoModifier        ? 0
                                          : mods == Qt::ControlModifier ? 2
                                                                        : 8;
                        guard([&] { Waku_Click(i, btn, shift); });
                    });
            Waku[std::size_t(i)] = cell;
        }
    }

    SSPanel1 = new QFrame(b);
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    place(SSPanel1, 0, 8100, 13200, 1000);
    Command2[1] = new QPushButton(u"閉じる(&N)"_s, SSPanel1);
    setCloseOnly(Command2[1]);
    Command3 = new QPushButton(u"縮小表示"_s, SSPanel1);
    Command2[0] = new QPushButton(u"登録(&Y)"_s, SSPanel1);
    Label8 =
        new QLabel(u"Ctrlキーと同時に左クリックすると複数の枠を同時に選択できます"_s, SSPanel1);
    for (auto *w : {Command2[1], Command3, Command2[0]})
        w->setMinimumSize(twips(1335), twips(495));
    auto *bar = new QHBoxLayout(SSPanel1);
    bar->addWidget(Command2[1]);
    bar->addStretch();
    bar->addWidget(Label8);
    bar->addStretch();
    bar->addWidget(Command3);
    bar->addWidget(Command2[0]);
    b->setMinimumSize(twips(13200), twips(9105));

    const auto click = [this](QPushButton *button, auto handler) {
        connect(button, &QPushButton::clicked, this, [this, handler] { guard(handler); });
    };
    click(Command1, [this] { Command1_Click(); });
    click(Command3, [this] { Command3_Click(); });
    // Index 0 is Register, previous page and previous day; index 1 is Close, next page and next
    // day.
    for (int k = 0; k < 2; ++k) {
        click(Command2[std::size_t(k)], [this, k] { Command2_Click(k); });
        click(Cmd_Page[std::size_t(k)], [this, k] { Cmd_Page_Click(k); });
        click(Cmd_Hiduke[std::size_t(k)], [this, k] { Cmd_Hiduke_Click(k); });
    }
    setFocusChain({Command1,
                   Cmd_Page[0],
                   Cmd_Page[1],
                   Cmd_Hiduke[0],
                   Cmd_Hiduke[1],
                   Command2[0],
                   Command3,
                   Command2[1]});
}

// ---- window -------------------------------------------------------------------------------------

void F_Yoyaku_Edit::Form_Load()
{
    const auto &g = app::G;
    setWindowTitle(u"Kelvane2"_s + u"<予約の編集>"_s);
    // Label6 is painted before the first redraw because Edit_Disp uses its background as the
    // colour of other reservations' nights.
    reservation::paintLabel(Label6, g.Hyoji_Color[11].Col2, g.Hyoji_Color[11].Col2t);
    {
        // The opening writes only this terminal's work tables: no other terminal's commit
        // waits for it.
        db::WorkTransaction local(app::mainDb());
        // Heya_Backup here and Heya_Restore in Command2_Click(1) bracket the edit session.
        Edit::Heya_Backup(local.db());
        Rireki::Rireki_Clear(Rireki::Work::Editor, local.db());
        local.commit();
    }
    redrawAll();
}

void F_Yoyaku_Edit::redrawAll()
{
    // The order matters here. Heya_Set resets the page to 1 before Page_Button_Set and Disp_Tate
    // use it. Edit_Hiduke is set before Disp_Yoko and Edit_Disp parse it. Disp_Tate writes the
    // room codes that Edit_Disp tests through shown().
    Heya_Set();
    Page_Button_Set();
    Edit_Kikan_Disp();
    Edit::Edit_Hiduke = Edit::Edit_Start();
    Disp_Tate();
    Disp_Yoko();
    Edit_Disp();
}

// Index 0 registers and index 1 cancels. Register closes with Dlg_Kekka -1 only when Renzoku_Check
// passes, and hands the per-category maxima over in Nin_Max1..4. Cancel sets Dlg_Kekka 0, restores
// the rooms in one transaction, and warns about the rooms Heya_Restore lists only after the window
// is closed.
void F_Yoyaku_Edit::Command2_Click(int Index)
{
    auto &g = app::G;
    if (Index == 0) {
        if (Renzoku_Check()) {
            g.Dlg_Kekka = -1;
            g.Nin_Max1 = Nin_Max[0];
            g.Nin_Max2 = Nin_Max[1];
            g.Nin_Max3 = Nin_Max[2];
            g.Nin_Max4 = Nin_Max[3];
            Rireki::Rireki_Editor_Save();
            // Set before closing so that a later closeRequested does not run the cancel path.
            m_closing = true;
            accept();
            return;
        }
        // What the grid shows and what the operations act on stay the same: page 1 from the
        // stay's first night.
        redrawAll();
        // The answer of the OkCancel box is not read: either way the window stays open.
        ui::services().message(
            u"宿泊日が連続していません"_s, ui::Icon::Question, ui::Buttons::OkCancel);
        return;
    }
    g.Dlg_Kekka = 0;
    QStringList lost;
    {
        db::Transaction tx(app::mainDb());
        lost = Edit::Heya_Restore();
        tx.commit();
    }
    m_closing = true;
    closeWindow();
    Edit::Heya_Lost_Warn(lost);
}

// A close that did not come through the buttons is handled as Close (index 1), so the rooms are
// restored.
void F_Yoyaku_Edit::closeRequested()
{
    if (!m_closing)
        Command2_Click(1);
}

// Reloads the rooms and the period as redrawAll does but repaints nothing. It then walks the stay
// from Kikan_Cin for Kikan_Haku nights and fails at the first night that Edit_Ninzu_Sum, summing
// under g.Now_Ukeban, reports as not found. An unparseable check-in date or zero nights skip the
// loop and return true.
bool F_Yoyaku_Edit::Renzoku_Check()
{
    const auto &g = app::G;
    Heya_Set();
    Edit_Kikan_Disp();
    Edit::Edit_Hiduke = Edit::Edit_Start();
    // Reset so that counts from an earlier check do not survive.
    Nin_Max = {};
    const auto first = txt::parseDate(g.Kikan_Cin);
    bool covered = true;
    for (int i = 1; first && i <= g.Kikan_Haku; ++i) {
        bool found = false;
        const auto sum =
            Edit::Edit_Ninzu_Sum(g.Now_Ukeban, txt::ymd(first->addDays(i - 1)), &found);
        if (!found) {
            covered = false;
            break;
        }
        for (std::size_t k = 0; k < 4; ++k)
            Nin_Max[k] = qint16(std::max<qint32>(Nin_Max[k], std::min<qint32>(sum[k], 32767)));
    }
    return covered;
}

void F_Yoyaku_Edit::Command1_Click()
{
    auto &g = app::G;
    // The search answers -1 also when it added nothing (no room marked, or every marked room
    // taken meanwhile): the history tells only of rooms that were added.
    const int before = Edit::Heya_Count();
    // Cleared so that only a fresh -1 from the window counts as an addition; any other answer
    // returns without redrawing.
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Yoyaku_Tuika, this);
    if (g.Dlg_Kekka != -1)
        return;
    if (Edit::Heya_Count() > before)
        Rireki::Rireki_Add(u"（部屋編集）空室検索して部屋を追加"_s, Rireki::Work::Editor);
    redrawAll();
}

void F_Yoyaku_Edit::Command3_Click()
{
    app::openWindow(win::F_Yoyaku_Edit2, this);
}

// ---- grid ---------------------------------------------------------------------------------------

void F_Yoyaku_Edit::Heya_Set()
{
    const auto &g = app::G;
    m_rooms.clear();
    db::Recordset rs(app::mainDb(),
                     u"Q_部屋予約_編集(タイプ含む)"_s,
                     {{u"pUke"_s, txt::nullTrim(g.Old_Ukeban)},
                      Keys::heyaSisetu(),
                      {u"Taihi"_s, Yoyaku::Taihi_Ukeban()}});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        qint32 code = 0;
        // A row without a room code readable as a whole number is skipped.
        if (!rs.getWholeOfValue(u"部屋CODE", code))
            continue;
        // Only a repeat of the previous entry's code is dropped, so duplicates are removed only
        // when the query returns a room's rows together.
        if (!m_rooms.empty() && m_rooms.back().code == code)
            continue;
        Room r;
        r.code = code;
        r.ryaku = rs.text(u"略称");
        r.name = rs.text(u"名称");
        r.type = rs.number(u"タイプCODE");
        r.typeRyaku = rs.text(u"タイプ略称");
        r.typeName = rs.text(u"タイプ名称");
        r.showTypeColour = rs.number(u"色表示する");
        r.typeBack = rs.number(u"表示色");
        r.typeFore = rs.number(u"文字色");
        m_rooms.push_back(r);
    }
    rs.Close();
    m_page = 1;
    // Ceiling division: 11 rooms at 5 slots give (11 + 4) / 5 = 3 pages. No rooms give 0 pages
    // while m_page stays 1, shown as 1/0.
    m_pages = int((m_rooms.size() + Edit::slotCount - 1) / Edit::slotCount);
    Label1->setText(txt::str(qint64(m_rooms.size())));
    Label2->setText(txt::str(m_page) + u'/' + txt::str(m_pages));
}

void F_Yoyaku_Edit::Page_Button_Set()
{
    // The enabled state only mirrors the bounds; Cmd_Page_Click checks them again itself.
    Cmd_Page[0]->setEnabled(m_page != 1);
    Cmd_Page[1]->setEnabled(m_page != m_pages);
}

// Fills the room headers of the current page's slots.
void F_Yoyaku_Edit::Disp_Tate()
{
    for (int r = 0; r < Edit::slotCount; ++r) {
        const auto s = std::size_t(r);
        const std::size_t entry = std::size_t((m_page - 1) * Edit::slotCount + r);
        // A slot past the last room is hidden and its code cleared. The empty code is what makes
        // shown() false for every cell of that row.
        if (entry >= m_rooms.size()) {
            RWaku[s]->hide();
            RId[s]->clear();
            continue;
        }
        const Room &room = m_rooms[entry];
        RId[s]->setText(txt::formatAs(room.code, u"000"));
        RType[s]->setText(txt::formatAs(room.type, u"00"));
        RRyaku[s]->setText(room.ryaku);
        RName[s]->setText(room.name);
        RTRyaku[s]->setText(room.typeRyaku);
        RTName[s]->setText(room.typeName);
        // A room whose type is not colour-flagged gets a white type label with colour 0 text.
        if (room.showTypeColour != 0)
            reservation::paintLabel(RType[s], room.typeBack, room.typeFore);
        else
            reservation::paintLabel(RType[s], kWhite, 0);
        RWaku[s]->show();
    }
}

void F_Yoyaku_Edit::Disp_Yoko()
{
    // When Edit_Hiduke cannot be parsed, the headers are blanked, not hidden.
    const auto first = txt::parseDate(Edit::Edit_Hiduke);
    for (int d = 0; d < Edit::dayCount; ++d) {
        auto *l = Hiduke0[std::size_t(d)];
        l->setText(first ? txt::formatAs(first->addDays(d), u"yy/mm/dd aaa") : QString());
        l->show();
    }
}

void F_Yoyaku_Edit::Cmd_Page_Click(int Index)
{
    // Index 1 moves forward while below the last page, and index 0 moves back from page 2 on. A
    // press out of range only rewrites the label.
    const bool move = Index == 1 ? m_page < m_pages : m_page >= 2;
    if (move) {
        WaitCursor wait;
        m_page += Index == 1 ? 1 : -1;
        // A selection never outlives its page: cells of rows now hidden must not be acted on.
        Select_Clear();
        Disp_Tate();
        Disp_Yoko();
        Edit_Disp();
        Page_Button_Set();
    }
    Label2->setText(txt::str(m_page) + u'/' + txt::str(m_pages));
}

void F_Yoyaku_Edit::Cmd_Hiduke_Click(int Index)
{
    // Shifts the first shown night by one day. Rooms and page stay as they are, so only the date
    // headers and the cells are repainted.
    const auto first = txt::parseDate(Edit::Edit_Hiduke);
    if (!first)
        return;
    WaitCursor wait;
    Edit::Edit_Hiduke = txt::ymd(first->addDays(Index == 0 ? -1 : 1));
    Disp_Yoko();
    Edit_Disp();
}

bool F_Yoyaku_Edit::shown(int index) const
{
    // A cell counts as shown when its row has a room code; index / dayCount gives the row.
    return !RId[std::size_t(index / Edit::dayCount)]->text().isEmpty();
}

bool F_Yoyaku_Edit::foreign(int index) const
{
    // A night of another reservation is refused only while unselected, so a cell already selected
    // with Ctrl is not refused again.
    return m_cells[std::size_t(index)].other && !Waku[std::size_t(index)]->isSelected();
}

void F_Yoyaku_Edit::select(int index, bool on)
{
    Waku[std::size_t(index)]->setSelected(on);
}

void F_Yoyaku_Edit::Waku_Click(int index, int button, int shift)
{
    // Out-of-range indexes and cells of empty rows are ignored.
    if (index < 0 || index >= Edit::cellCount || !shown(index))
        return;
    auto *cell = Waku[std::size_t(index)];
    // A plain left click makes a single selection, refused with a beep on another reservation's
    // night.
    if (button == 1 && shift == 0) {
        Select_Clear();
        if (foreign(index))
            ui::services().beep();
        else
            select(index, true);
    } else if (button == 1 && shift == 2) {
        // Ctrl+left toggles without the foreign test, so other reservations' nights can join a
        // selection. Menu_Popup then finds kind -1 for them.
        select(index, !cell->isSelected());
    } else if (button == 2 && (shift == 0 || shift == 2)) {
        // A right click, plain or with Ctrl, selects the cell, copies it into Master::Heya_Row and
        // opens a menu. A plain right click on an unselected cell first drops the other
        // selections; on a selected cell it keeps them.
        if (foreign(index)) {
            ui::services().beep();
            return;
        }
        if (shift == 0 && !cell->isSelected())
            Select_Clear();
        select(index, true);
        copyValues(index);
        Menu_Popup();
    }
}

// Copies the clicked cell's shown text into the shared Master::Heya_Row; the counts go through
// valLong and are cut to qint16.
void F_Yoyaku_Edit::copyValues(int index)
{
    const auto *cell = Waku[std::size_t(index)];
    auto &v = Master::Heya_Row;
    const auto count = [cell](int line) {
        return qint16(txt::valLong(txt::nullTrim(cell->line(line).text)));
    };
    v.Heya_Shimei = txt::nullTrim(cell->line(Shimei).text);
    v.Heya_Biko1 = txt::nullTrim(cell->line(Biko1).text);
    v.Heya_Biko2 = txt::nullTrim(cell->line(Biko2).text);
    v.Heya_Nin1 = count(Nin1);
    v.Heya_Nin2 = count(Nin2);
    v.Heya_Nin3 = count(Nin3);
    v.Heya_Nin4 = count(Nin4);
}

void F_Yoyaku_Edit::Select_Clear()
{
    // Clears every cell, hidden ones included.
    for (auto *cell : Waku)
        cell->setSelected(false);
}

std::vector<int> F_Yoyaku_Edit::selectedCells() const
{
    // Collects the selected cells of shown rows in ascending index order, that is row by row.
    std::vector<int> out;
    for (int i = 0; i < Edit::cellCount; ++i)
        if (shown(i) && Waku[std::size_t(i)]->isSelected())
            out.push_back(i);
    return out;
}

void F_Yoyaku_Edit::Menu_Popup()
{
    // The kind of night: another reservation's, or this one's status (0 vacant).
    const auto kind = [this](int i) {
        const Cell &c = m_cells[std::size_t(i)];
        return c.other ? -1 : int(c.status);
    };
    const auto cells = selectedCells();
    if (cells.empty())
        return;
    // Every selected cell must be of the same kind as the first: a vacant night, a vacant night
    // and a status-1 night give 0, 0, 1 and only a double beep.
    const int first = kind(cells.front());
    for (int i : cells) {
        if (kind(i) != first) {
            ui::services().beepTwice();
            return;
        }
    }
    // Vacant nights open menu 1, and statuses 1 and 2 open menu 2. Any other kind, -1 included,
    // opens nothing.
    if (first == 0)
        m_menu1->popup();
    else if (first == 1 || first == 2)
        m_menu2->popup();
}

qint32 F_Yoyaku_Edit::roomOfSlot(int slot) const
{
    // Reads the room back from its header text, so "007" gives 7.
    return txt::valLong(RId[std::size_t(slot)]->text());
}

QString F_Yoyaku_Edit::nightOfDay(int day) const
{
    // Night of day column day as ymd, counted from Edit_Hiduke; empty when that date cannot be
    // parsed.
    const auto first = txt::parseDate(Edit::Edit_Hiduke);
    return first ? txt::ymd(first->addDays(day)) : QString();
}

void F_Yoyaku_Edit::redraw()
{
    // Repaints the cells and the stay period without reloading rooms, so the page and the first
    // shown night are kept.
    Edit_Disp();
    Edit_Kikan_Disp();
}

// ---- painting -----------------------------------------------------------------------------------

void F_Yoyaku_Edit::Edit_Disp()
{
    const auto &g = app::G;
    // Visibility follows shown(), so the cells of empty rows disappear.
    for (int i = 0; i < Edit::cellCount; ++i)
        Waku[std::size_t(i)]->setVisible(shown(i));

    // The room-nights of the rooms on this page only, as the chart reads its page: the cells
    // below read no other room.
    std::vector<qint32> rooms;
    for (int slot = 0; slot < Edit::slotCount; ++slot)
        if (shown(slot * Edit::dayCount))
            rooms.push_back(roomOfSlot(slot));
    // Loads dayCount nights from Edit_Hiduke for these rooms; Chart_Cell_Get below reads this
    // loaded data.
    Master::Yoyaku_Kikan_Load(Edit::Edit_Hiduke, qint16(Edit::dayCount), rooms);
    const QString own = txt::nullTrim(g.Old_Ukeban);
    const QString aside = Yoyaku::Taihi_Ukeban();
    const qint32 otherColour = reservation::backOf(Label6);
    for (int i = 0; i < Edit::cellCount; ++i) {
        auto *cell = Waku[std::size_t(i)];
        // Every repaint drops the selection.
        cell->setSelected(false);
        if (!shown(i))
            continue;
        int day = 0;
        int slot = 0;
        Edit::Edit_Cell_Pos(i, day, slot);
        Heya_Yoyaku_Rec rec;
        rec.部屋CODE = roomOfSlot(slot);
        Hyoji::Chart_Cell_Get(rec, qint16(day));
        // A night this change removed is kept aside for it: here it is vacant, to be taken back.
        if (txt::nullTrim(rec.受付番号) == aside) {
            const qint32 room = rec.部屋CODE;
            rec = Heya_Yoyaku_Rec{};
            rec.部屋CODE = room;
        }
        const QString uke = txt::nullTrim(rec.受付番号);
        Cell &state = m_cells[std::size_t(i)];
        state.status = rec.ステータス;
        // A night is another reservation's when its number is not empty and differs from the
        // trimmed Old_Ukeban; an empty number means vacant.
        state.other = uke != own && txt::lenByte(uke) > 0;
        // Other reservations' nights take Label6's background as painted in Form_Load; all others
        // take the colour of their status.
        const qint32 colour = state.other ? otherColour : Hyoji::Status_BackColor(rec.ステータス);
        cell->setBackColor(txt::fromBgr(colour));
        cell->line(Shimei).text = rec.氏名;
        cell->line(Nin1).text = QString::number(rec.人数１);
        cell->line(Nin2).text = QString::number(rec.人数２);
        cell->line(Nin3).text = QString::number(rec.人数３);
        cell->line(Nin4).text = QString::number(rec.人数４);
        cell->line(Biko1).text = txt::nullTrim(rec.備考１);
        cell->line(Biko2).text = txt::nullTrim(rec.備考２);
        cell->update();
    }

    // Per-day totals of this reservation under Old_Ukeban, one label per count category.
    for (int d = 0; d < Edit::dayCount; ++d) {
        const auto sum = Edit::Edit_Ninzu_Sum(g.Old_Ukeban, nightOfDay(d));
        for (std::size_t k = 0; k < 4; ++k)
            ANin[k][std::size_t(d)]->setText(QString::number(sum[k]));
    }
}

void F_Yoyaku_Edit::Edit_Kikan_Disp()
{
    const auto &g = app::G;
    // Edit_Kikan_Calc runs first; the labels then show g.Kikan_Cin, Kikan_Cout and Kikan_Haku.
    Edit::Edit_Kikan_Calc();
    Lbl_Cin->setText(txt::formatAs(g.Kikan_Cin, u"yy/mm/dd aaa"));
    Lbl_Cout->setText(txt::formatAs(g.Kikan_Cout, u"yy/mm/dd aaa"));
    Lbl_Haku->setText(QString::number(g.Kikan_Haku));
}

void F_Yoyaku_Edit::run(QWidget *parent)
{
    // Shows the form modally through reservation::showModal.
    reservation::showModal<F_Yoyaku_Edit>(parent);
}
