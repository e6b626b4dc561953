/*
 * Edits which room sits in each box of each page of the four booking boards. F_Ment_Page builds
 * one tab per board, with its boxes positioned as PCDef::boards arranges them and a row of page
 * controls underneath. Form_Load reloads the stored Tab_Settei, takes a fresh PageLayout copy and
 * draws every board. A plain right click on a box goes through eventFilter to Box_MouseDown.
 * Box_MouseDown records board, page and box in Dlg_Value[1..3] and opens the popup, whose handlers
 * in F_Ment_Page_Menu place or clear a room in that copy. Page moves and page names change only
 * the copy as well. Page_Settei_Disp redraws a board from the copy, and Command2_Click stores the
 * copy and reloads Tab_Settei.
 */
#include "masters/F_Ment_Page.h"

#include "app/Globals.h"
#include "app/WindowNames.h"
#include "data/Master.h"
#include "masters/MasterFrame.h"
#include "platform/text/Color.h"
#include "platform/text/Text.h"

#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masters {

// ---- popup host -------------------------------------------------------------------------------

F_Ment_Page_Menu::F_Ment_Page_Menu(F_Ment_Page &owner)
    : MENU(u"MENU"_s)
    , m_owner(owner)
{
    // Each action runs its handler when Box_MouseDown dispatches it.
    Haiti = MENU.add(u"配置する"_s, [this] { Haiti_Click(); });
    Kaijo = MENU.add(u"解除する"_s, [this] { Kaijo_Click(); });
}

void F_Ment_Page_Menu::Haiti_Click()
{
    const auto &g = app::G;
    // The box is read from Dlg_Value into locals before the picker opens, and the place call uses
    // these locals.
    const int tab = g.Dlg_Value[1];
    const int page = g.Dlg_Value[2];
    // The layout counts positions from 1, so box index 0 is position 1.
    const int position = g.Dlg_Value[3] + 1;
    // Cancelling the room picker leaves the box as it was.
    if (!picked(win::F_Select_Heya, &m_owner))
        return;
    // The picked room code goes into the editor's copy, and the board is redrawn at the same page.
    m_owner.layout().place(tab, page, position, app::G.Dlg_Code);
    m_owner.Page_Settei_Disp(page, tab);
}

void F_Ment_Page_Menu::Kaijo_Click()
{
    const auto &g = app::G;
    const int tab = g.Dlg_Value[1];
    const int page = g.Dlg_Value[2];
    // The same index + 1 conversion is used as in Haiti_Click.
    m_owner.layout().unplace(tab, page, g.Dlg_Value[3] + 1);
    m_owner.Page_Settei_Disp(page, tab);
}

// ---- editor -----------------------------------------------------------------------------------

F_Ment_Page::F_Ment_Page(QWidget *parent)
    : FormBase(parent)
    , m_layout(std::make_unique<PageLayout>(app::G.Tab_Settei))
{
    buildForm();
}

F_Ment_Page::~F_Ment_Page() = default;

void F_Ment_Page::buildForm()
{
    static const std::array<QString, PageLayout::boards> captions{
        u"当日(20)"_s, u"当日(36)"_s, u"当日(72)"_s, u"週間"_s};
    SSTab1 = new QTabWidget(body());
    for (int t = 0; t < PageLayout::boards; ++t) {
        Board &b = Boards[std::size_t(t)];
        auto *page = new QWidget;
        auto *v = new QVBoxLayout(page);
        auto *grid = new QGridLayout;
        grid->setSpacing(2);
        // Each board as the chart arranges it.
        const PCDef::Board &arrangement = PCDef::boards[std::size_t(t)];
        for (int i = 0; i < PageLayout::boxCount(t); ++i) {
            auto *panel = new QFrame(page);
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            panel->setAutoFillBackground(true);
            // The filter lets eventFilter see mouse presses on every box.
            panel->installEventFilter(this);
            auto *box = new QGridLayout(panel);
            box->setContentsMargins(3, 1, 3, 1);
            auto *code = new QLabel(panel);
            auto *ryaku = new QLabel(panel);
            box->addWidget(code, 0, 0);
            box->addWidget(ryaku, 0, 1);
            b.Panel.push_back(panel);
            b.Code.push_back(code);
            b.Ryakusyo.push_back(ryaku);
            // Only board 0 gets a name label on a second line, so Meisyo stays empty for the other
            // boards.
            if (t == 0) {
                auto *meisyo = new QLabel(panel);
                box->addWidget(meisyo, 1, 0, 1, 2);
                b.Meisyo.push_back(meisyo);
            }
            box->setColumnStretch(2, 1);
            // The labels let mouse presses through to the panel, so a click anywhere on a box
            // reaches the filter.
            for (QLabel *l : panel->findChildren<QLabel *>())
                l->setAttribute(Qt::WA_TransparentForMouseEvents);
            const int line = panel->fontMetrics().height();
            // Board 0 boxes are two text lines plus 8 pixels high and the others one line plus 6;
            // widths are 260 for the weekly board, 100 for the 72-room board and 150 otherwise.
            panel->setMinimumHeight(t == 0 ? 2 * line + 8 : line + 6);
            panel->setMinimumWidth(t == 3 ? 260 : (t == 2 ? 100 : 150));
            // Box i goes to the grid cell given by the board's arrangement.
            grid->addWidget(panel, arrangement.rowOf(i), arrangement.columnOf(i));
        }
        v->addLayout(grid);
        auto *nav = new QHBoxLayout;
        b.Lbl_Page = new QLabel(page);
        b.Lbl_Page->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        b.Lbl_Page->setMinimumWidth(40);
        b.Lbl_Page->setAlignment(Qt::AlignCenter);
        b.txtName = new QLineEdit(page);
        b.txtName->setMinimumWidth(200);
        b.Cmd_Page = {new QPushButton(u"前頁"_s, page), new QPushButton(u"次頁"_s, page)};
        b.Cmd_Ido = {new QPushButton(u"頁ごと前に移動"_s, page),
                     new QPushButton(u"頁ごと次に移動"_s, page)};
        nav->addWidget(new QLabel(u"頁"_s, page));
        nav->addWidget(b.Lbl_Page);
        nav->addWidget(new QLabel(u"頁名称"_s, page));
        nav->addWidget(b.txtName);
        nav->addStretch();
        for (int i = 0; i < 2; ++i) {
            nav->addWidget(b.Cmd_Page[std::size_t(i)]);
            // Each button captures its board and index, so one handler serves all four boards.
            connect(b.Cmd_Page[std::size_t(i)], &QPushButton::clicked, this, [this, t, i] {
                guard([this, t, i] { Cmd_Page_Click(t, i); });
            });
        }
        for (int i = 0; i < 2; ++i) {
            nav->addWidget(b.Cmd_Ido[std::size_t(i)]);
            connect(b.Cmd_Ido[std::size_t(i)], &QPushButton::clicked, this, [this, t, i] {
                guard([this, t, i] { Cmd_Ido_Click(t, i); });
            });
        }
        // Leaving the page-name box writes the trimmed name to the page the board currently shows.
        onLostFocus(b.txtName, [this, t] {
            txtName_LostFocus(t);
            return true;
        });
        v->addLayout(nav);
        v->addStretch();
        SSTab1->addTab(page, captions[std::size_t(t)]);
    }
    // Switching tabs redraws the newly shown board at its remembered page.
    connect(
        SSTab1, &QTabWidget::currentChanged, this, [this] { guard([this] { SSTab1_Click(); }); });

    std::array<QPushButton *, 2> bar{};
    // Bar index 0 is 登録 (Command2) and 1 is 閉じる (Command1).
    QHBoxLayout *buttons = registerCloseBar(*this, bar, [this](int Index) {
        if (Index == 0)
            Command2_Click();
        else
            Command1_Click();
    });
    Command2 = bar[0];
    Command1 = bar[1];
    auto *v = new QVBoxLayout(body());
    v->addWidget(SSTab1);
    v->addLayout(buttons);
    statusPanel();
}

void F_Ment_Page::Form_Load()
{
    // Every board reopens at page 1.
    Now_Page.fill(1);
    setWindowTitle(caption(u"<表示ページの設定>"_s));
    statusPanel()->setText(u"それぞれのタブに配置する部屋を設定します"_s);
    // The stored layout; what the editor changes stays in its own copy until 登録.
    PCDef::Tab_Settei_Get(app::G.Sisetu_Index);
    m_layout = std::make_unique<PageLayout>(app::G.Tab_Settei);
    for (int t = 0; t < PageLayout::boards; ++t) {
        // All boxes get the normal colour back, clearing any grey that is still set.
        for (int i = 0; i < PageLayout::boxCount(t); ++i)
            paintBox(t, i, normalColor);
    }
    {
        // With signals blocked, SSTab1_Click does not run here; the loop below draws every board
        // instead.
        const QSignalBlocker block(SSTab1);
        SSTab1->setCurrentIndex(0);
    }
    Now_Tab = SSTab1->currentIndex();
    for (int t = 0; t < PageLayout::boards; ++t)
        Page_Settei_Disp(Now_Page[std::size_t(t)], t);
    adjustSize();
}

void F_Ment_Page::paintBox(int tab, int index, qint32 bgr)
{
    QFrame *panel = Boards[std::size_t(tab)].Panel[std::size_t(index)];
    QPalette p = panel->palette();
    // The stored colour is in BGR order and is converted with fromBgr.
    p.setColor(QPalette::Window, txt::fromBgr(bgr));
    panel->setPalette(p);
}

void F_Ment_Page::SSTab1_Click()
{
    Now_Tab = SSTab1->currentIndex();
    Page_Settei_Disp(Now_Page[std::size_t(Now_Tab)], Now_Tab);
}

void F_Ment_Page::Page_Settei_Disp(int page, int tab)
{
    // An index outside the boards, such as -1 from a tab widget with no current tab, draws
    // nothing.
    if (tab < 0 || tab >= PageLayout::boards)
        return;
    Board &b = Boards[std::size_t(tab)];
    b.Lbl_Page->setText(QString::number(page));
    const PCDef::Page_Rec &pg = m_layout->page(tab, page);
    bool placed = false; // the page name shows on a page that holds a room
    for (int k = 1; k <= PageLayout::boxCount(tab); ++k) {
        const std::size_t i = std::size_t(k - 1);
        QString code, ryaku, name;
        // A usage mark of -1 means the box holds a room; the page arrays are indexed from 1, so
        // box i is slot i + 1.
        if (pg.使用[std::size_t(k)] == -1) {
            placed = true;
            // A room code of 5, for example, shows as "005".
            code = txt::formatAs(pg.部屋CODE[std::size_t(k)], u"000");
            Heya_Rec rec;
            rec.Sisetu = app::G.Sisetu_Index;
            rec.部屋CODE = pg.部屋CODE[std::size_t(k)];
            // A room gone from the master keeps its code and shows no names.
            if (Master::Heya_Get(rec)) {
                ryaku = rec.略称;
                name = rec.名称;
            }
        }
        b.Code[i]->setText(code);
        b.Ryakusyo[i]->setText(ryaku);
        if (!b.Meisyo.empty())
            b.Meisyo[i]->setText(name);
    }
    // A page with no room shows a blank name even if a name is stored.
    b.txtName->setText(placed ? txt::nullTrim(pg.ページ名称) : QString());
    // On page 1 the backward buttons are disabled, and on the last page the forward ones are.
    const int last = PageLayout::lastPage(tab);
    b.Cmd_Page[0]->setEnabled(page > 1);
    b.Cmd_Ido[0]->setEnabled(page > 1);
    b.Cmd_Page[1]->setEnabled(page < last);
    b.Cmd_Ido[1]->setEnabled(page < last);
}

void F_Ment_Page::Cmd_Page_Click(int tab, int Index)
{
    int &page = Now_Page[std::size_t(tab)];
    // The page stays within 1..lastPage; a step past either end returns without redrawing.
    if (Index == 1 && page < PageLayout::lastPage(tab))
        ++page;
    else if (Index == 0 && page > 1)
        --page;
    else
        return;
    Page_Settei_Disp(page, tab);
}

void F_Ment_Page::Cmd_Ido_Click(int tab, int Index)
{
    int &page = Now_Page[std::size_t(tab)];
    // move returns the page's new number, so the board keeps showing the page it moved.
    page = m_layout->move(tab, page, Index == 1);
    Page_Settei_Disp(page, tab);
}

void F_Ment_Page::txtName_LostFocus(int tab)
{
    m_layout->setName(
        tab, Now_Page[std::size_t(tab)], txt::nullTrim(Boards[std::size_t(tab)].txtName->text()));
}

void F_Ment_Page::Box_MouseDown(int tab, int index)
{
    // Dlg_Value[1..3] carry board, current page and box index to the menu handlers.
    paintBox(tab, index, menuColor);
    app::G.Dlg_Value[1] = tab;
    app::G.Dlg_Value[2] = Now_Page[std::size_t(tab)];
    app::G.Dlg_Value[3] = index;
    // choose returns the picked action without running it; the box turns back to normal first.
    QAction *chosen = Menu.MENU.choose(QCursor::pos());
    paintBox(tab, index, normalColor);
    // The chosen item runs once the menu has closed and the box has its colour back.
    Menu.MENU.dispatch(chosen);
}

void F_Ment_Page::Command2_Click()
{
    const QString what = u"Q_表示タブ"_s;
    // A failed save is logged by savedOrLogged, and the editor's copy is kept.
    const bool saved = savedOrLogged(
        what, [this] { return PCDef::Tab_Settei_Save(app::G.Sisetu_Index, m_layout->rows()); });
    // The chart draws what is stored: the layout with its empty pages dropped. A reload that
    // fails is only logged; the layout was stored.
    if (saved)
        (void)savedOrLogged(what, [] {
            PCDef::Tab_Settei_Get(app::G.Sisetu_Index);
            return true;
        });
    // On failure the user is warned and the window stays open, so the edits are not lost.
    if (!saved) {
        ui::services().warn(u"ページ配置を保存できませんでした。"_s);
        return;
    }
    app::G.Dlg_Kekka = -1;
    accept();
}

void F_Ment_Page::Command1_Click()
{
    // 閉じる stores nothing, and Tab_Settei keeps the layout reloaded in Form_Load.
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void F_Ment_Page::closeRequested()
{
    Command1_Click();
}

bool F_Ment_Page::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *me = static_cast<QMouseEvent *>(event);
        // Finds the board and box that own the watched panel.
        for (int t = 0; t < PageLayout::boards; ++t) {
            const auto &panels = Boards[std::size_t(t)].Panel;
            for (int i = 0; i < int(panels.size()); ++i) {
                if (watched != panels[std::size_t(i)])
                    continue;
                // Only a right press with no modifier opens the menu.
                if (me->button() == Qt::RightButton && me->modifiers() == Qt::NoModifier)
                    guard([this, t, i] { Box_MouseDown(t, i); });
                // Every other press on a box is consumed as well, so a box never passes a click
                // on.
                return true;
            }
        }
    }
    return FormBase::eventFilter(watched, event);
}

} // namespace masters
