/*
 * A modal chooser for moving a block of nights to another room. It shows the source room and
 * period from app::G (Waku_Heya, Waku_Hiduke, Ido_Haku) and lets the user set a room type. On
 * search it lists every room of that type with each night's occupant from the chart. A free room
 * chosen is returned as Dlg_Kekka = -1 with its code and short name in Dlg_Text. m_occupied runs
 * parallel to the grid's rows, entry row-1 for row; every step that empties the grid clears it
 * too, so the two stay in step.
 */
#include "reservation/F_Ido_Select.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Module1.h"
#include "data/ChartCache.h"
#include "data/Keys.h"
#include "data/Master.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/ButtonPanel.h"
#include "platform/ui/Cp932Validator.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputRules.h"
#include "reservation/EditForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

F_Ido_Select::F_Ido_Select(QWidget *parent)
    : FormBase(parent, TitleBar::NoControlBox)
{
    buildForm();
}

void F_Ido_Select::buildForm()
{
    using reservation::filledLabel;
    setKeyPreview(true);
    Label5 = filledLabel(body(), reservation::kGrey);
    Label6 = filledLabel(body(), reservation::kGrey);
    Label1 = filledLabel(body(), reservation::kGrey);
    Label2 = new QLabel(u"から"_s, body());
    Label3 = filledLabel(body(), reservation::kGrey);
    Label3->setAlignment(Qt::AlignCenter);
    Label4 = new QLabel(u"泊分を一括して移動します"_s, body());
    Label7 = filledLabel(body(), 0x808080, 0xFFFFFF);
    Label7->setText(u"タイプ"_s);
    Label7->setAlignment(Qt::AlignCenter);
    Keyin_Type = new QLineEdit(body());
    Keyin_Type->setAlignment(Qt::AlignCenter);
    ui::setEntry(Keyin_Type, ui::Entry::HalfWidth);
    // Type codes are two digits, so the box takes at most two bytes of half-width input.
    limitBytes(Keyin_Type, 2);
    Cmd_Type = new QPushButton(u"▼"_s, body());
    Lbl_Type = filledLabel(body(), reservation::kGrey);
    Command3 = new QPushButton(u"移動可能な部屋を検索する"_s, body());
    Spread1 = new Grid(body());
    Spread1->setOperationMode(Grid::OperationMode::DisplayList);

    Label5->setMinimumWidth(twips(1000));
    Label6->setMinimumWidth(twips(2500));
    Label1->setMinimumWidth(twips(2200));
    Label3->setMinimumWidth(twips(500));
    Label7->setFixedWidth(twips(900));
    Keyin_Type->setFixedWidth(twips(500));
    Cmd_Type->setFixedWidth(twips(375));
    Lbl_Type->setMinimumWidth(twips(2500));

    auto *room = new QHBoxLayout;
    room->addWidget(Label5);
    room->addWidget(Label6);
    room->addStretch();
    auto *period = new QHBoxLayout;
    period->addWidget(Label1);
    period->addWidget(Label2);
    period->addWidget(Label3);
    period->addWidget(Label4);
    period->addStretch();
    auto *type = new QHBoxLayout;
    type->addWidget(Label7);
    type->addWidget(Keyin_Type);
    type->addWidget(Cmd_Type);
    type->addWidget(Lbl_Type);
    type->addStretch();
    type->addWidget(Command3);

    SSPanel1 = ui::buttonPanel(*this, Command1, u"閉じる(&N)"_s, Command2, u"選択(&Y)"_s);
    setCloseOnly(Command1);

    auto *v = new QVBoxLayout(body());
    v->addLayout(room);
    v->addLayout(period);
    v->addLayout(type);
    v->addWidget(Spread1, 1);
    v->addWidget(SSPanel1);
    statusPanel();

    onGotFocus(Keyin_Type, [this] { Keyin_Type_GotFocus(); });
    // The check always answers true, so leaving the box is never refused; an unknown code is
    // emptied instead.
    onLostFocus(Keyin_Type, [this] { return Keyin_Type_LostFocus(); });
    reservation::onClick(Label7, [this] { Label7_Click(); });
    connect(Cmd_Type, &QPushButton::clicked, this, [this] { guard([this] { Cmd_Type_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { guard([this] { Command3_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    setFocusChain({Keyin_Type, Command3, Command2, Command1, Cmd_Type, Spread1});
    resize(twips(9600), twips(7200));
}

void F_Ido_Select::Form_Load()
{
    const auto &g = app::G;
    setWindowTitle(u"Kelvane2"_s + u" <一括移動>"_s);
    Label1->setText(txt::formatAs(g.Waku_Hiduke, u"yy年mm月dd日 (aaa)"));
    Label3->setText(txt::formatAs(g.Ido_Haku, u"0"));

    Heya_Rec room;
    room.Sisetu = g.Sisetu_Index;
    room.部屋CODE = g.Waku_Heya;
    Master::Heya_Type_Get(room);
    Label5->setText(room.略称);
    Label6->setText(room.名称);
    Keyin_Type->setText(txt::formatAs(room.タイプCODE, u"00"));
    Lbl_Type->setText(room.タイプ名称);
    // Runs the leave check once, so the room's own type code is normalised and its name painted as
    // if the user had left the box.
    Keyin_Type_LostFocus();

    // Column 0 holds the room code, 1 the short name, and n+1 night n; a negative Ido_Haku counts
    // as 0 nights. For example, 3 nights give columns 2 to 4, headed by the first night and the
    // two days after it.
    const int nights = std::max<int>(g.Ido_Haku, 0);
    Spread1->setMaxRows(0);
    Spread1->setMaxCols(nights + 1);
    Spread1->setColWidth(0, 5);
    Spread1->setColWidth(1, 10);
    Spread1->setText(1, 0, u"略称"_s);
    const auto first = txt::parseDate(g.Waku_Hiduke);
    for (int n = 1; n <= nights; ++n) {
        // If Waku_Hiduke does not parse, the night columns keep empty headers.
        Spread1->setText(n + 1, 0, first ? txt::md(first->addDays(n - 1)) : QString());
        Spread1->setColWidth(n + 1, 10);
        Spread1->setAlign(n + 1, 0, Grid::AlignCenter);
    }
    m_occupied.clear();
    Keyin_Type->setFocus();
}

void F_Ido_Select::Keyin_Type_GotFocus()
{
    Module1::Focus_Set(
        Keyin_Type, 1, reservation::kYellow, u"部屋タイプコードをキーイン"_s, statusPanel());
    // A type about to change makes the listed rooms stale, so the list is dropped along with its
    // occupancy flags.
    Spread1->setMaxRows(0);
    m_occupied.clear();
}

bool F_Ido_Select::Keyin_Type_LostFocus()
{
    Module1::Focus_Set(Keyin_Type, 0, reservation::kYellow, QString(), statusPanel());
    // Only an empty box starts from type 01: a code that found no type was emptied with its
    // name, and what the user types next is looked up as typed.
    if (txt::nullTrim(Keyin_Type->text()).isEmpty())
        Keyin_Type->setText(u"01"_s);
    reservation::typeBoxCheck(Keyin_Type, Lbl_Type);
    return true;
}

void F_Ido_Select::Cmd_Type_Click()
{
    Spread1->setMaxRows(0);
    m_occupied.clear();
    // Focus moves to the search button only when a type was picked.
    if (reservation::typeBoxPick(this, Keyin_Type, Lbl_Type))
        Command3->setFocus();
}

void F_Ido_Select::Label7_Click()
{
    Keyin_Type->setFocus();
}

void F_Ido_Select::Command3_Click()
{
    Kouho_Set();
}

void F_Ido_Select::Kouho_Set()
{
    const auto &g = app::G;
    Spread1->setMaxRows(0);
    m_occupied.clear();
    // The night count is read back from the label Form_Load filled from Ido_Haku.
    const int nights = txt::valLong(Label3->text());
    // Fresh at every search: a night another terminal booked since the window opened blocks.
    Master::Yoyaku_Kikan_Load(g.Waku_Hiduke, qint16(nights));

    db::Recordset rs(
        app::mainDb(),
        u"Q_一括移動_部屋候補"_s,
        {Keys::heyaSisetu(), {u"Type"_s, txt::val(txt::nullTrim(Keyin_Type->text()))}});
    GridFill fill(*Spread1);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        qint32 heya = 0;
        // A candidate without a readable room code gets no grid row, so rows and m_occupied stay
        // aligned.
        if (!rs.getWholeOfValue(u"部屋CODE", heya))
            continue;
        // Grid rows are numbered from 1, with row 0 as the header, which is why flags are indexed
        // row-1.
        const int row = Spread1->maxRows() + 1;
        Spread1->setMaxRows(row);
        m_occupied.push_back(false);
        Spread1->setText(0, row, txt::formatAs(heya, u"000"));
        Spread1->setText(1, row, rs.text(u"略称"));
        Kuusitu_Set(row, heya, nights);
    }
    rs.Close();
}

void F_Ido_Select::Kuusitu_Set(int row, qint32 heya, int nights)
{
    const auto &chart = Master::Heya_Chart;
    const int r = chart.findFirst(heya);
    if (r < 0)
        return; // a room the chart does not hold counts as free
    // Stops at whichever ends first, the nights asked for or the chart's span; nights past the
    // span stay blank and do not mark the room taken.
    for (int j = 0; j < nights && j < chart.span(); ++j) {
        const Chart_Day &day = chart.day(r, j);
        // A night is taken when it carries a booking, whether or not the booking has a name.
        const bool taken = !txt::nullTrim(day.受付番号).isEmpty() || day.ステータス != 0;
        QString shown = txt::nullTrim(day.氏名);
        // A booking without a name is shown by its reception number, so a taken night never looks
        // empty.
        if (taken && shown.isEmpty())
            shown = txt::nullTrim(day.受付番号);
        Spread1->setText(j + 2, row, shown);
        if (taken)
            m_occupied[std::size_t(row - 1)] = true;
    }
}

void F_Ido_Select::Command2_Click()
{
    auto &g = app::G;
    // Only the first selected row is taken.
    const auto rows = Spread1->selectedRows();
    if (rows.empty())
        return;
    const int row = rows.front();
    Spread1->setActiveRow(row);
    // A room with any taken night is refused with a beep, and the window stays open for another
    // choice.
    if (row - 1 < int(m_occupied.size()) && m_occupied[std::size_t(row - 1)]) {
        ui::services().beep();
        return;
    }
    g.Dlg_Kekka = -1;
    // Returns the code as shown, three digits such as "007", and the room's short name.
    g.Dlg_Text[1] = Spread1->text(0, row);
    g.Dlg_Text[2] = Spread1->text(1, row);
    accept();
}

void F_Ido_Select::Command1_Click()
{
    // Dlg_Kekka 0 tells the opener that nothing was chosen.
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void F_Ido_Select::closeRequested()
{
    // The window's own close request takes the same path as the Close button.
    Command1_Click();
}

void F_Ido_Select::run(QWidget *parent)
{
    // showModal resets Dlg_Kekka, then builds, loads and shows the window modally, so Form_Load
    // always runs before any search.
    reservation::showModal<F_Ido_Select>(parent);
}
