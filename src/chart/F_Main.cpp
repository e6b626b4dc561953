#include "chart/F_Main.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/Module1.h"
#include "app/TabTxt.h"
#include "chart/ChartBox.h"
#include "chart/Hyoji.h"
#include "chart/Kusitu.h"
#include "chart/MemoMenus.h"
#include "data/ChartCache.h"
#include "data/Keys.h"
#include "data/Master.h"
#include "data/Siyo.h"
#include "data/Yoyaku.h"
#include "lookup/F_Calendar.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputRules.h"
#include "platform/ui/IntervalTimer.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Services.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

std::function<void(F_Main &)> F_Main::Exit_Hook;

namespace {

const app::ResetRegistration resetExitHook([] { F_Main::Exit_Hook = nullptr; });

F_Main *g_current = nullptr;

constexpr int timerInterval = 65000; // one tick of the monitoring interval, in ms

void setColors(QWidget *w, const QColor &back, const QColor &fore)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, fore);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QLabel *clickableLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

F_Main::F_Main(QWidget *parent)
    : QMainWindow(parent)
{
    buildForm();
    connectSelection();
    g_current = this;
}

F_Main::~F_Main()
{
    if (g_current == this)
        g_current = nullptr;
}

F_Main *F_Main::current()
{
    return g_current;
}

// ---- layout ---------------------------------------------------------------------------------

void F_Main::buildForm()
{
    setWindowTitle(u"Kelvane2"_s);
    auto *central = new QWidget(this);
    setCentralWidget(central);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(6, 4, 6, 6);
    outer->setSpacing(4);

    LblSisetu = new QLabel(central);
    LblSisetu->hide();

    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    const QStringList days{u"前日"_s, u"本日"_s, u"翌日"_s};
    for (int i = 0; i < 3; ++i) {
        Cmd_Hiduke[i] = new QPushButton(days[i], central);
        Cmd_Hiduke[i]->setAutoDefault(false);
        top->addWidget(Cmd_Hiduke[i]);
        connect(Cmd_Hiduke[i], &QPushButton::clicked, this, [this, i] {
            ui::guard([&] { Cmd_Hiduke_Click(i); });
        });
    }
    L_Dymd = clickableLabel(QString(), central);
    QFont dateFont = L_Dymd->font();
    dateFont.setPointSizeF(dateFont.pointSizeF() * 1.4);
    dateFont.setBold(true);
    L_Dymd->setFont(dateFont);
    L_Dymd->setAlignment(Qt::AlignCenter);
    L_Dymd->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    L_Dymd->setMinimumWidth(L_Dymd->fontMetrics().horizontalAdvance(u"00/00/00 日"_s) + 24);
    L_Dymd->installEventFilter(this);
    setColors(L_Dymd, QColor(192, 192, 192), Qt::black);
    top->addWidget(L_Dymd);

    L_Memo = clickableLabel(u"MEMO"_s, central);
    QFont memoFont = L_Memo->font();
    memoFont.setBold(true);
    L_Memo->setFont(memoFont);
    L_Memo->setAlignment(Qt::AlignCenter);
    L_Memo->setFrameStyle(QFrame::Box | QFrame::Plain);
    L_Memo->setMinimumWidth(L_Memo->fontMetrics().horizontalAdvance(u"MEMO"_s) + 16);
    setColors(L_Memo, QColor(255, 255, 160), QColor(192, 0, 0));
    L_Memo->installEventFilter(this);
    L_Memo->hide();
    top->addWidget(L_Memo);

    Lbl_Move = new QLabel(u"移動先を選択して下さい"_s, central);
    Lbl_Move->setFont(memoFont);
    Lbl_Move->setContentsMargins(8, 2, 8, 2);
    setColors(Lbl_Move, Qt::red, Qt::white);
    Lbl_Move->hide();
    top->addWidget(Lbl_Move);
    top->addStretch(1);

    Lbal_Page = new QLabel(central);
    Lbal_Page->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbal_Page->setMinimumWidth(Lbal_Page->fontMetrics().horizontalAdvance(u" 100/ 100"_s) + 8);
    top->addWidget(Lbal_Page);
    const QStringList pages{u"前頁"_s, u"次頁"_s};
    for (int i = 0; i < 2; ++i) {
        Cmd_Page[i] = new QPushButton(pages[i], central);
        Cmd_Page[i]->setAutoDefault(false);
        top->addWidget(Cmd_Page[i]);
        connect(Cmd_Page[i], &QPushButton::clicked, this, [this, i] {
            ui::guard([&] { Cmd_Page_Click(i); });
        });
    }
    outer->addLayout(top);

    SSTab1 = new QTabWidget(central);
    SSTab1->addTab(
        buildOneDayBoard(0, 10, {{0, 1}, {2}, {3, 4}, {5}, {6, 7}, {8, 9}}, Picture1.data(), 0),
        u"当日(20)"_s);
    SSTab1->addTab(buildOneDayBoard(1, 5, {{0, 1}, {2}, {3, 4}}, Picture2.data(), 0),
                   u"当日(36)"_s);
    SSTab1->addTab(buildOneDayBoard(2, 4, {{0, 1}, {2}, {3}}, Picture3.data(), -1), u"当日(72)"_s);
    SSTab1->addTab(buildWeeklyBoard(), u"週間"_s);
    auto *kusituPage = new QWidget;
    auto *kusituLayout = new QVBoxLayout(kusituPage);
    kusituLayout->setContentsMargins(2, 2, 2, 2);
    Spread_Kusitu = new Grid(kusituPage);
    kusituLayout->addWidget(Spread_Kusitu);
    SSTab1->addTab(kusituPage, u"予約状況"_s);
    SSTab1->addTab(buildMemoPage(), u"メモ"_s);
    SSTab1->tabBar()->installEventFilter(this);
    connect(
        SSTab1, &QTabWidget::currentChanged, this, [this] { ui::guard([&] { SSTab1_Click(); }); });
    outer->addWidget(SSTab1, 1);

    Timer1 = new IntervalTimer(this);
    connect(Timer1, &IntervalTimer::Timer, this, [this] { ui::guard([&] { Timer1_Timer(); }); });

    buildMenuBar();
    resize(1280, 820);
    // On a smaller screen the window opens at the screen's size, the boards drawn into it.
    ui::keepOnScreen(*this);
}

QWidget *F_Main::buildOneDayBoard(
    int tab, int lines, std::vector<std::vector<int>> rows, ChartBox **boxes, int pointSize)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    QFont f = page->font();
    if (pointSize != 0)
        f.setPointSizeF(f.pointSizeF() + pointSize);
    // The board's arrangement, the one the layout editor shows.
    const PCDef::Board &arrangement = PCDef::boards[std::size_t(tab)];
    for (int i = 0; i < arrangement.boxes; ++i) {
        auto *box = new ChartBox(lines, rows, page);
        box->setFont(f);
        box->hide();
        boxes[i] = box;
        grid->addWidget(box, arrangement.rowOf(i), arrangement.columnOf(i));
    }
    for (int c = 0; c < arrangement.columns; ++c)
        grid->setColumnStretch(c, 1);
    for (int r = 0; r < arrangement.rows(); ++r)
        grid->setRowStretch(r, 1);
    return page;
}

QWidget *F_Main::buildWeeklyBoard()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    for (int d = 0; d < 7; ++d) {
        Hiduke0[d] = new QLabel(page);
        Hiduke0[d]->setAlignment(Qt::AlignCenter);
        Hiduke0[d]->setFrameStyle(QFrame::Panel | QFrame::Raised);
        grid->addWidget(Hiduke0[d], 0, d + 1);
        grid->setColumnStretch(d + 1, 3);
    }
    grid->setColumnStretch(0, 4);
    // Position r + 1 of the board's layout is room row r: the arrangement's one column.
    static_assert(PCDef::boards[3].columns == 1);
    for (int r = 0; r < int(Picture4.size()); ++r) {
        // The head: short name; name; type short name and type name side by side.
        auto *head = new ChartBox(4, {{Ryaku4}, {Seisiki4}, {RType4, RtypeName}}, page);
        head->setBackColor(palette().color(QPalette::Button));
        for (int k = 0; k < head->lineCount(); ++k) {
            head->line(k).fore = palette().color(QPalette::ButtonText);
            head->line(k).back = palette().color(QPalette::Button);
        }
        head->hide();
        Picture4[r] = head;
        grid->addWidget(head, r + 1, 0);
        for (int d = 0; d < 7; ++d) {
            auto *cell = new ChartBox(3, {}, page);
            cell->hide();
            Picture4A[r * 7 + d] = cell;
            grid->addWidget(cell, r + 1, d + 1);
        }
        grid->setRowStretch(r + 1, 1);
    }
    return page;
}

QWidget *F_Main::buildMemoPage()
{
    m_memoPage = new QWidget;
    m_memoPage->installEventFilter(this);
    auto *grid = new QGridLayout(m_memoPage);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(8);
    QFont textFont = m_memoPage->font();
    textFont.setPointSizeF(textFont.pointSizeF() * 1.3);
    for (int i = 0; i < 8; ++i) {
        auto *box = new QFrame(m_memoPage);
        box->setFrameStyle(QFrame::Panel | QFrame::Raised);
        box->setLineWidth(2);
        QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Expanding);
        sp.setRetainSizeWhenHidden(true);
        box->setSizePolicy(sp);
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(10, 8, 10, 6);
        M_Memo[i] = new QLabel(box);
        M_Memo[i]->setFont(textFont);
        M_Memo[i]->setWordWrap(true);
        M_Memo[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        M_Tanto[i] = new QLabel(box);
        M_Tanto[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->addWidget(M_Memo[i], 1);
        v->addWidget(M_Tanto[i]);
        for (QWidget *w : {static_cast<QWidget *>(box),
                           static_cast<QWidget *>(M_Memo[i]),
                           static_cast<QWidget *>(M_Tanto[i])})
            w->installEventFilter(this);
        box->hide();
        M_Waku[i] = box;
        grid->addWidget(box, i / 2, i % 2);
    }
    for (int r = 0; r < 4; ++r)
        grid->setRowStretch(r, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return m_memoPage;
}

void F_Main::buildMenuBar()
{
    QMenuBar *bar = menuBar();
    Menu_Top_Syuryo = bar->addMenu(u"終了(&E)"_s);
    Menu_Top_Seisan = bar->addMenu(u"精算帳票(&D)"_s);
    Menu_Top_Nitiji = bar->addMenu(u"日次帳票(&N)"_s);
    Menu_Top_Getuji = bar->addMenu(u"月次帳票(&G)"_s);
    Menu_Top_Nendo = bar->addMenu(u"年間帳票(&N)"_s);
    Menu_Top_Settei = bar->addMenu(u"設定(&S)"_s);
    Menu_Top_Sonota = bar->addMenu(u"その他(&H)"_s);
    Joho = bar->addAction(u"情報(&J)"_s);
    buildMenuItems();
}

F_Dummy_Memo &F_Main::memoMenu()
{
    if (!m_memoMenu)
        m_memoMenu = std::make_unique<F_Dummy_Memo>(this, [this] { Hyoji::Memo_Disp(*this); });
    return *m_memoMenu;
}

F_Dummy_Memo2 &F_Main::memoMenu2()
{
    if (!m_memoMenu2)
        m_memoMenu2 = std::make_unique<F_Dummy_Memo2>(this, [this] { Hyoji::Memo_Disp(*this); });
    return *m_memoMenu2;
}

// ---- events ---------------------------------------------------------------------------------

void F_Main::closeEvent(QCloseEvent *event)
{
    ui::guard([&] { Form_Unload(); });
    event->accept();
}

bool F_Main::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        const auto button = me->button();
        const auto mods = me->modifiers();
        for (int i = 0; i < 8; ++i) {
            if (watched == M_Waku[i]) {
                ui::guard([&] { M_Waku_MouseDown(i, button, mods); });
                return true;
            }
            if (watched == M_Memo[i]) {
                ui::guard([&] { M_Memo_MouseDown(i, button, mods); });
                return true;
            }
            if (watched == M_Tanto[i]) {
                ui::guard([&] { M_Tanto_MouseDown(i, button, mods); });
                return true;
            }
        }
        // The date and memo labels act on the release (a click); taking the press makes the
        // release come to them.
        if (watched == L_Dymd || watched == L_Memo)
            return button == Qt::LeftButton;
        if (watched == m_memoPage || watched == SSTab1->tabBar())
            ui::guard([&] { SSTab1_MouseDown(button, mods); });
        // The tab bar goes on to switch tabs on a left press.
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // A click: the left button released over the label it went down on.
        auto *me = static_cast<QMouseEvent *>(event);
        auto *label = qobject_cast<QLabel *>(watched);
        if (me->button() == Qt::LeftButton && label &&
            label->rect().contains(me->position().toPoint())) {
            if (watched == L_Dymd) {
                ui::guard([&] { L_Dymd_Click(); });
                return true;
            }
            if (watched == L_Memo) {
                ui::guard([&] { L_Memo_Click(); });
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- handlers -------------------------------------------------------------------------------

void F_Main::Form_Load()
{
    auto &g = app::G;
    Hyoji::Kusitu_Reset(); // the month chart builds its lines at its first draw
    LblSisetu->setText(txt::nullTrim(g.Jisisetu_Name));
    setWindowTitle(u"Kelvane2"_s);
    // A change of a reservation that was open when this terminal stopped is undone first,
    // while the reservation still carries this terminal's marks. When it cannot run (the data
    // file busy, unreadable) the load stops here: releasing the marks or dropping the copies
    // would leave the reservation as the stopped change made it, and the next start could no
    // longer put it back.
    if (app::connected())
        Recover_Told(Yoyaku::Work_Recover());
    Heya_Siyo_Clear();
    Nokori_Release();
    // A change this terminal number left under another facility code: the PC stopped in it was
    // of that facility, and this one, made with its number, was given another code. Only one
    // running terminal holds a number, so nobody else is in that change: it is put back under
    // its facility's own keys, as that facility's terminal would at its start, and the desk is
    // told which facility it was and what to set.
    if (app::connected())
        for (const qint32 code : Yoyaku::Tasisetu_Nokori())
            Recover_Other_Facility(code);
    // The tab of the last exit, selected without a draw: the chart date is not set yet.
    if (const auto tab = TabTxt::Tab_Txt_Load(); tab && *tab >= 0 && *tab < SSTab1->count()) {
        const QSignalBlocker block(SSTab1);
        SSTab1->setCurrentIndex(*tab);
    }
    std::fill(Tab_Page.begin(), Tab_Page.begin() + 7, 1);
    const QDate today = ui::services().today();
    L_Dymd->setText(txt::formatAs(today, u"yy/mm/dd aaa"));
    g.Hyoji_Hiduke = txt::ymd(today);
    setDateLabel(g.Hyoji_Hiduke);
    Hyoji::Memo_Disp(*this);
    Hyoji::Hyoji_Main(*this);
    if (g.Kansi_Kankaku != 0) {
        Timer1->setEnabled(true);
        Timer1->setInterval(timerInterval);
        Kansi_Count = 0;
    } else {
        Timer1->setInterval(0);
        Timer1->setEnabled(false);
    }
    Menu_Free_Captions();
    Siyo::Siyo_Clear_All();
}

void F_Main::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // No timed redraw may run while the exit sequence closes the databases.
    Timer1->setEnabled(false);
    if (Exit_Hook)
        Exit_Hook(*this);
}

void F_Main::setDateLabel(const QString &ymd)
{
    // Text order is date order for "yyyy/mm/dd".
    if (txt::ymd(ui::services().today()) < ymd)
        setColors(L_Dymd, Qt::black, Qt::white);
    else
        setColors(L_Dymd, QColor(192, 192, 192), Qt::black);
}

void F_Main::Cmd_Hiduke_Click(int Index)
{
    auto &g = app::G;
    const QDate today = ui::services().today();
    const QDate shown = txt::parseDate(g.Hyoji_Hiduke).value_or(today);
    QDate next;
    switch (Index) {
    case 0:
        next = shown.addDays(-1);
        break;
    case 1:
        next = today;
        break;
    case 2:
        next = shown.addDays(1);
        break;
    default:
        return;
    }
    // A day the label and the stored dates cannot hold: the chart stays on its date.
    if (ui::refuseDay(next))
        return;
    L_Dymd->setText(txt::formatAs(next, u"yy/mm/dd aaa"));
    g.Hyoji_Hiduke = txt::ymd(next);
    Hyoji::Memo_Disp(*this);
    setDateLabel(g.Hyoji_Hiduke);
    Hyoji::Hyoji_Main(*this);
}

void F_Main::L_Dymd_Click()
{
    auto &g = app::G;
    // A move takes the night it was started on: the chart date stays until move mode ends.
    if (g.Ido_Mode == 1) {
        ui::services().beep();
        return;
    }
    g.Dlg_Text[1] = txt::formatAs(g.Hyoji_Hiduke, u"yyyy/mm/dd");
    if (!F_Calendar::pick(this))
        return;
    const auto chosen = txt::parseDate(g.Dlg_Text[1]);
    if (!chosen)
        return;
    L_Dymd->setText(txt::formatAs(*chosen, u"yy/mm/dd aaa"));
    g.Hyoji_Hiduke = txt::ymd(*chosen);
    Hyoji::Memo_Disp(*this);
    Hyoji::Hyoji_Main(*this);
    setDateLabel(g.Hyoji_Hiduke);
}

void F_Main::Cmd_Page_Click(int Index)
{
    const int t = SSTab1->currentIndex();
    if (t < 0 || t >= int(app::G.Tab_Settei.size()))
        return;
    if (Index == 1) {
        if (Tab_Page[t] < app::G.Tab_Settei[t].ページ数) {
            ++Tab_Page[t];
            Hyoji::Hyoji_Main(*this);
        }
    } else if (Index == 0) {
        if (Tab_Page[t] > 1) {
            --Tab_Page[t];
            Hyoji::Hyoji_Main(*this);
        }
    }
}

void F_Main::SSTab1_Click()
{
    if (app::G.Ido_Mode == 1)
        Hyoji::Ido_Mode_End(*this);
    Hyoji::Hyoji_Main(*this);
}

void F_Main::SSTab1_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers)
{
    // Adding a memo needs a free memo box.
    if (SSTab1->currentIndex() == 5 && Button == Qt::RightButton && M_Waku[7]->isHidden())
        memoMenu2().popup(QCursor::pos());
}

void F_Main::L_Memo_Click()
{
    SSTab1->setCurrentIndex(5);
}

void F_Main::M_Memo_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers)
{
    if (Button == Qt::RightButton)
        Memo_Menu_Disp(Index);
}

void F_Main::M_Tanto_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers)
{
    if (Button == Qt::RightButton)
        Memo_Menu_Disp(Index);
}

void F_Main::M_Waku_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers)
{
    if (Button == Qt::RightButton)
        Memo_Menu_Disp(Index);
}

void F_Main::Memo_Menu_Disp(int Index)
{
    if (Index < 0 || Index >= int(M_Waku.size()))
        return;
    auto &g = app::G;
    g.Memo_Tanto = txt::nullTrim(M_Tanto[Index]->text());
    g.Memo_Text = txt::nullTrim(M_Memo[Index]->text());
    g.Memo_Key = txt::valLong(txt::nullTrim(M_KEY[Index]));
    const qint32 iro = txt::valLong(txt::nullTrim(M_Col[Index]));
    if (iro > 32767)
        throw txt::Overflow();
    g.Memo_Iro = qint16(iro);
    memoMenu().popup(QCursor::pos());
}

void F_Main::Timer1_Timer()
{
    const qint16 interval = qint16(app::G.Kansi_Kankaku);
    // Without a monitoring interval nothing is redrawn, so nothing is counted either: the count
    // can never run past its 16 bits, however long the timer runs.
    if (interval <= 0)
        return;
    ++Kansi_Count;
    // At or past the interval (it may have been lowered meanwhile): redraw and count afresh.
    if (Kansi_Count >= interval) {
        Kansi_Count = 0;
        Hyoji::Hyoji_Main(*this);
    }
}

namespace {

// A room-night for the desk: the room's name and code, then the night.
QString recoveredNightText(const Yoyaku::Night &night)
{
    Heya_Rec room;
    room.部屋CODE = night.heya;
    Master::Heya_Type_Get(room);
    const QString code = txt::formatAs(night.heya, u"000");
    return (room.名称.isEmpty() ? code : room.名称 + u" ("_s + code + u')') + u' ' + night.date;
}

// The booking that took a night meanwhile: its reception, or that another terminal is entering
// or changing a reservation there (a temporary number or a night kept aside).
QString recoveredHolderText(const QString &holder)
{
    if (holder.isEmpty())
        return u"不明"_s;
    if (Master::isTemporaryUkeban(holder) || holder.endsWith(u"-??"_s))
        return u"他の端末で入力中の予約"_s;
    return u"受付番号 "_s + holder;
}

} // namespace

void F_Main::Recover_Told(const Yoyaku::Recovered &r, const QString &first, const QString &last)
{
    QStringList parts;
    // A reception that lost a night to another booking is not as it was: it is told apart.
    QStringList whole;
    QStringList partly;
    for (const QString &n : r.restored) {
        const bool lostOne = std::any_of(
            r.taken.cbegin(), r.taken.cend(), [&n](const auto &t) { return t.ukeban == n; });
        (lostOne ? partly : whole) << n;
    }
    for (const auto &t : r.taken)
        if (!partly.contains(t.ukeban))
            partly << t.ukeban;
    if (!whole.isEmpty())
        parts << u"前回、変更の途中で終了した次の予約を、変更前の状態に戻しました。\n"
                 u"変更をもう一度入力して下さい。\n受付番号: "_s +
                     whole.join(u", "_s);
    for (const QString &n : partly) {
        QStringList nights;
        for (const auto &t : r.taken) {
            if (t.ukeban != n)
                continue;
            nights << recoveredNightText(t.night) + u"（使用中の予約: "_s +
                          recoveredHolderText(t.holder) + u'）';
        }
        parts << u"前回、変更の途中で終了した次の予約を変更前の状態に戻そうとしましたが、"
                 u"次の泊は他の予約に使われていて戻せませんでした。\n"
                 u"予約を確かめて、変更をもう一度入力して下さい。\n受付番号: "_s +
                     n + u'\n' + nights.join(u'\n');
    }
    if (!r.unresolved.empty()) {
        QStringList nights;
        for (const auto &u : r.unresolved)
            nights << recoveredNightText(u.night) +
                          (u.neighbour.isEmpty() ? u"（予約不明）"_s
                                                 : u"（隣の泊: 受付番号 "_s + u.neighbour + u'）');
        parts << u"次の泊は変更の途中で予約から外されたまま、どの予約の泊か分かりません。\n"
                 u"他の予約に使われないよう押さえたままです。予約を確かめて下さい。\n"_s +
                     nights.join(u'\n');
    }
    if (!first.isEmpty())
        parts.prepend(first);
    if (!last.isEmpty())
        parts << last;
    if (!parts.isEmpty())
        ui::services().message(parts.join(u"\n\n"_s), ui::Icon::Information, ui::Buttons::Ok);
}

void F_Main::Nokori_Release()
{
    // A reservation this terminal was entering when it stopped left its rows and payment lines
    // under the temporary number: the next new reservation must not take them over.
    try {
        if (app::connected())
            Yoyaku::Nokori_Del();
    } catch (const std::exception &e) {
        Module1::Error_Put(u"Nokori_Del"_s, QString::fromUtf8(e.what()));
    }
}

void F_Main::Recover_Other_Facility(qint32 code)
{
    auto &g = app::G;
    const auto named = [&g](qint32 c) -> QString {
        QString name = c == g.Jisisetu_Code ? txt::nullTrim(g.Jisisetu_Name) : QString();
        for (const auto &f : g.Sisetu_Teigi)
            if (name.isEmpty() && f.施設CODE == c)
                name = txt::nullTrim(f.施設名称);
        return u"「"_s + name + u"」（施設CODE "_s + QString::number(c) + u"）"_s;
    };
    const QString own = named(g.Jisisetu_Code);
    const QString other = named(code);
    Yoyaku::Recovered r;
    QStringList held; // the stored reservations the stopped terminal held
    Yoyaku::Nokori entered; // what a new booking it was entering, never registered, held
    {
        const qint32 saved = g.Jisisetu_Code;
        const auto back = qScopeGuard([&g, saved] { g.Jisisetu_Code = saved; });
        g.Jisisetu_Code = code;
        held = Siyo::Siyo_Ukeban();
        {
            db::Recordset rs(app::mainDb(),
                             u"Q_部屋予約・自分で使用中"_s,
                             {{u"pc"_s, g.Jitanmatu_Code}, Keys::sisetu()});
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                const QString n = txt::nullTrim(rs.text(u"受付番号"));
                if (!n.isEmpty() && !Master::isTemporaryUkeban(n) && !n.endsWith(u"-??"_s) &&
                    !held.contains(n))
                    held << n;
            }
        }
        r = Yoyaku::Work_Recover();
        entered = Yoyaku::Nokori_Get();
        Heya_Siyo_Clear();
        Nokori_Release();
        Siyo::Siyo_Clear_All();
    }
    // Say only what the start found: a change of stored reservations, which it put back, and a
    // new booking being entered, which was never registered and is discarded. The booking has
    // no reservation to look for, so the desk is told the nights it held instead.
    const bool changed =
        !held.isEmpty() || !r.restored.isEmpty() || !r.taken.empty() || !r.unresolved.empty();
    const bool newBooking = !entered.nights.empty() || entered.payments > 0;
    Module1::Error_Put(u"Work_Recover"_s,
                       u"terminal "_s + QString::number(g.Jitanmatu_Code) +
                           u" had stopped under facility code "_s + QString::number(code) +
                           u", the own being "_s + QString::number(g.Jisisetu_Code) +
                           (changed ? u"; its change put back under that code"_s : QString()) +
                           (newBooking
                                ? u"; its unregistered new booking discarded ("_s +
                                      QString::number(entered.nights.size()) + u" nights, "_s +
                                      QString::number(entered.payments) + u" payment lines)"_s
                                : QString()));
    const QString stopped = u"この端末番号（"_s + QString::number(g.Jitanmatu_Code) +
                            u"）で施設"_s + other + u"の端末が"_s;
    QString first;
    if (changed)
        first = stopped + u"変更の途中で終了していました"_s +
                (held.isEmpty() ? QString() : u"（受付番号: "_s + held.join(u", "_s) + u'）') +
                u"。その変更は、その施設の予約として元に戻しました。"_s;
    else if (newBooking)
        first = stopped + u"新規予約の入力の途中で終了していました。"
                          u"登録済みの予約は変更されていませんでした。"_s;
    else
        first = stopped + u"途中で終了していました。"_s;
    QString last;
    if (newBooking) {
        QStringList nights;
        for (const auto &n : entered.nights)
            nights << recoveredNightText(n);
        last = (changed ? u"また、施設"_s + other +
                              u"で入力中だった新規予約（未登録）を破棄しました。"_s
                        : u"入力中だった新規予約（未登録）は破棄しました。"_s);
        if (!nights.isEmpty())
            last += u"押さえていた次の泊を空けました。\n"_s + nights.join(u'\n');
        if (entered.payments > 0)
            last += (nights.isEmpty() ? u""_s : u"\n"_s) + u"その予約に入力された入金の明細（"_s +
                    QString::number(entered.payments) + u"行）も削除しました。"_s;
        last += u"\n\n"_s;
    }
    last += u"この端末の施設は"_s + own +
            u"です。止まった端末の代わりにこのPCを使うときは、この端末の施設CODEを "_s +
            QString::number(code) + u" にしてから起動し直して下さい。"_s;
    Recover_Told(r, first, last);
}

void F_Main::Heya_Siyo_Clear()
{
    const auto &g = app::G;
    if (!app::connected())
        return;
    // Nothing here may stop the load or the exit: every failure is only logged.
    try {
        db::Transaction tx(app::mainDb());
        db::Recordset rs(app::mainDb(),
                         u"Q_部屋予約・自分で使用中"_s,
                         {{u"pc"_s, g.Jitanmatu_Code}, Keys::sisetu()});
        // A night kept aside that the start-up recovery could not put back stays held, so
        // that no other booking takes it before the desk has looked at it.
        const QString aside = Yoyaku::Taihi_Ukeban();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            if (txt::nullTrim(rs.text(u"受付番号")) == aside)
                continue;
            if (!(rs.Edit() && rs.Set(u"使用中", 0) && rs.Set(u"使用中の端末", QVariant()) &&
                  rs.Set(u"使用中の施設", QVariant()) && rs.Update()))
                db::steps::fail(rs); // logged below; the marks stay as they were, every one
        }
        rs.Close();
        tx.commit();
    } catch (const std::exception &e) {
        Module1::Error_Put(u"Heya_Siyo_Clear"_s, QString::fromUtf8(e.what()));
    }
}
