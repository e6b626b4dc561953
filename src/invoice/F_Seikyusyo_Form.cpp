// The invoice window's form: its controls, their layout, the grids' columns and the wiring of
// its handlers.

#include "app/Kingaku.h"
#include "app/Module1.h"
#include "invoice/F_Seikyusyo.h"
#include "platform/ui/Cp932Validator.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HoldWhole.h"
#include "platform/ui/InputRules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds a read-only value display: a sunken panel whose text is always centred vertically,
// whatever horizontal alignment the caller passes. The minimum width of 60 keeps an empty value
// from collapsing to nothing.
QLabel *valueLabel(QWidget *parent, Qt::Alignment a = Qt::AlignLeft)
{
    auto *l = new QLabel(parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(a | Qt::AlignVCenter);
    l->setMinimumWidth(60);
    return l;
}

} // namespace

// The order of the build steps matters. The captions must exist before any step places Label1
// entries. buildStay creates Tanto, which buildSplitHeader's entry-mode loop uses. The amount loop
// below needs every label that buildSplitList, buildAmounts and buildLinePanels create. setupGrids
// and connectHandlers need all grids, buttons and boxes to exist already.
void F_Seikyusyo::buildForm()
{
    setObjectName(u"F_Seikyusyo"_s);
    setKeyPreview(true);
    // Creates all 39 captions up front; the build steps below only place them.
    buildCaptions();
    // Margins and spacings are kept tight so that the window fits its designed height.
    auto *top = new QVBoxLayout(body());
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(4);
    // The split list and the split header share their row equally (3 to 3). That row gets stretch
    // 2, the same as each line panel below, so extra height is spread evenly over the three bands.
    top->addLayout(buildStay());
    buildCarriers();
    auto *splitRow = new QHBoxLayout;
    splitRow->addWidget(buildSplitList(), 3);
    splitRow->addLayout(buildSplitHeader(), 3);
    top->addLayout(splitRow, 2);
    buildLinePanels(top);
    top->addWidget(buildButtonBar());
    // The amounts show whole up to what an invoice can bill, below zero as well.
    for (QLabel *l : {Seikyu2,
                      Nyukin2,
                      Kihon,
                      Syohizei,
                      Services,
                      Uriage,
                      Nyukin,
                      Maeuke,
                      Credit,
                      NyukinKei,
                      SeikyuZan,
                      Mi_Uri,
                      Mi_Nyu})
        ui::holdWhole(l, Kingaku::widestAmount(u"#,##0"));
    // Called before connectHandlers, whose focus handlers write their prompts to the status panel.
    statusPanel();
    setupGrids();
    connectHandlers();
    // Tab order: operator, then the split header's entry boxes top to bottom, then register and
    // close.
    setFocusChain({Tanto, Shimei2, Kaisya2, Heya_Name, sNin, sNin2, sBiko, Command1, Command2});
    resize(twips(15330), twips(11400));
}

void F_Seikyusyo::buildCaptions()
{
    // The position in this list is the Label1 index that the build steps use. 0–4 and 11–13 go to
    // the stay, 5–10 head the six free fields, 14–15 the split list, 16–17, 19 and 35–38 the split
    // header, 21–24 the line panels, and 25–34 the amounts. 18, 20 and 28 are never placed.
    const QStringList captions = {
        u"受付番号"_s, u"操作担当"_s,     u"顧客番号"_s,       u"氏名"_s,        u"会社名"_s,
        QString(),     QString(),         QString(),           QString(),        QString(),
        QString(),     u"チェックイン"_s, u"チェックアウト"_s, u"泊"_s,          u"請求書一覧"_s,
        u"合計"_s,     u"氏名"_s,         u"会社"_s,           u"イン"_s,        u"請求番号"_s,
        u"アウト"_s,   u"　 請求項目"_s,  u"　 未割当"_s,      u"　 入金項目"_s, u"　 未割当"_s,
        u"基本金額"_s, u"消費税"_s,       u"サービス料"_s,     u"入湯税"_s,      u"売上小計"_s,
        u"入金"_s,     u"前受け金"_s,     u"クレジット"_s,     u"入金計"_s,      u"請求残"_s,
        u"個人"_s,     u"備考"_s,         u"団体"_s,           u"部屋表記"_s};
    // The count of 39 must match both Label1's size and this list's length; captions.at would fail
    // on a shorter list.
    for (int i = 0; i < 39; ++i) {
        Label1[size_t(i)] = new QLabel(captions.at(i), this);
        // Lets each caption paint its own background from its palette instead of showing through
        // to its parent.
        Label1[size_t(i)]->setAutoFillBackground(true);
    }
}

// The stay and its customer.
QLayout *F_Seikyusyo::buildStay()
{
    Ukeban = valueLabel(this);
    Tanto = new QLineEdit(this);
    // Tanto sits in a layout slot shared with the ▼ button and the name label, hence its narrow
    // maximum width.
    Tanto->setValidator(new Cp932Validator(2, Tanto));
    Tanto->setMaximumWidth(40);
    Cmd_Tanto = new QPushButton(u"▼"_s, this);
    Cmd_Tanto->setMaximumWidth(28);
    TantoMei = valueLabel(this);
    Dymd1 = valueLabel(this);
    Dymd2 = valueLabel(this);
    HakuLbl = valueLabel(this, Qt::AlignRight);
    Kokyaku = valueLabel(this);
    Shimei = valueLabel(this);
    Kaisya = valueLabel(this);
    auto *stay = new QGridLayout;
    stay->setVerticalSpacing(2);
    stay->addWidget(Label1[0], 0, 0);
    stay->addWidget(Ukeban, 0, 1);
    stay->addWidget(Label1[1], 0, 2);
    auto *tanto = new QHBoxLayout;
    tanto->addWidget(Tanto);
    tanto->addWidget(Cmd_Tanto);
    tanto->addWidget(TantoMei, 1);
    stay->addLayout(tanto, 0, 3);
    stay->addWidget(Label1[11], 0, 4);
    stay->addWidget(Dymd1, 0, 5);
    stay->addWidget(Label1[12], 0, 6);
    stay->addWidget(Dymd2, 0, 7);
    stay->addWidget(HakuLbl, 0, 8);
    stay->addWidget(Label1[13], 0, 9);
    stay->addWidget(Label1[2], 1, 0);
    stay->addWidget(Kokyaku, 1, 1);
    stay->addWidget(Label1[3], 1, 2);
    stay->addWidget(Shimei, 1, 3);
    stay->addWidget(Label1[4], 1, 4);
    // The company name spans columns 5 to 9, the whole width from the check-in value to the 泊
    // caption.
    stay->addWidget(Kaisya, 1, 5, 1, 5);
    // Lays out the six free fields in two rows of three caption/value pairs, skipping columns 2
    // and 3. For example, i = 0 goes to row 2, columns 0/1; i = 1 to columns 4/5; i = 2 to 6/7; i
    // = 3 to row 3, columns 0/1. The values thus line up under Ukeban, Dymd1 and Dymd2.
    for (int i = 0; i < 6; ++i) {
        FreeLbl[size_t(i)] = valueLabel(this);
        stay->addWidget(Label1[size_t(5 + i)], 2 + i / 3, (i % 3) * 2 + (i % 3 ? 2 : 0));
        stay->addWidget(FreeLbl[size_t(i)], 2 + i / 3, (i % 3) * 2 + 1 + (i % 3 ? 2 : 0));
    }
    return stay;
}

// Labels that carry the header's values for printing and saving, never shown.
void F_Seikyusyo::buildCarriers()
{
    // These labels and captions are children of the window but are placed in no layout. Without
    // hide() they would be drawn at the window's top-left corner.
    Kkey = new QLabel(this);
    Bango = new QLabel(this);
    // Only indices 1 to 4 are created; Nin[0] stays null.
    for (int i = 1; i <= 4; ++i)
        Nin[size_t(i)] = new QLabel(this);
    SeikyuBi = new QLabel(this);
    HakkouBi = new QLabel(this);
    Nyutozei = new QLabel(this);
    for (QLabel *l : {Kkey, Bango, Nin[1], Nin[2], Nin[3], Nin[4], SeikyuBi, HakkouBi, Nyutozei})
        l->hide();
    // Captions 18 (イン), 20 (アウト) and 28 (入湯税) have no place in any layout, so they are hidden like
    // the carriers.
    for (int i : {18, 20, 28})
        Label1[size_t(i)]->hide();
}

// The split list with its buttons and the totals of the split chosen.
QWidget *F_Seikyusyo::buildSplitList()
{
    auto *panel2 = new QFrame(this);
    panel2->setObjectName(u"SSPanel2"_s);
    panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *p2 = new QVBoxLayout(panel2);
    p2->setContentsMargins(6, 4, 6, 4);
    p2->addWidget(Label1[14]);
    Spread5 = new Grid(panel2);
    Spread5->setMinimumHeight(twips(1800));
    // The grid takes all the panel's height left over by the caption and the button row.
    p2->addWidget(Spread5, 1);
    auto *p2b = new QHBoxLayout;
    Command3 = new QPushButton(u"分割追加↓"_s, panel2);
    Command4 = new QPushButton(u"分割解除↑"_s, panel2);
    Command5 = new QPushButton(u"選択行を編集 →"_s, panel2);
    Seikyu2 = valueLabel(panel2, Qt::AlignRight);
    Nyukin2 = valueLabel(panel2, Qt::AlignRight);
    for (QWidget *w : std::initializer_list<QWidget *>{Command3, Command4, Command5})
        p2b->addWidget(w);
    p2b->addStretch();
    p2b->addWidget(Label1[15]);
    p2b->addWidget(Seikyu2);
    p2b->addWidget(Nyukin2);
    p2->addLayout(p2b);
    return panel2;
}

// The current split's header (addressee, room notation, numbers, print options) and below it
// its amounts.
QLayout *F_Seikyusyo::buildSplitHeader()
{
    auto *panel3 = new QFrame(this);
    panel3->setObjectName(u"SSPanel3"_s);
    panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *p3 = new QGridLayout(panel3);
    p3->setContentsMargins(6, 4, 6, 4);
    p3->setVerticalSpacing(2);
    Shimei2 = new QLineEdit(panel3);
    Shimei2->setValidator(new Cp932Validator(40, Shimei2));
    Kaisya2 = new QLineEdit(panel3);
    Kaisya2->setValidator(new Cp932Validator(40, Kaisya2));
    Heya_Name = new QLineEdit(panel3);
    Heya_Name->setValidator(new Cp932Validator(20, Heya_Name));
    sNin = new QLineEdit(panel3);
    sNin->setValidator(new Cp932Validator(3, sNin));
    sNin2 = new QLineEdit(panel3);
    sNin2->setValidator(new Cp932Validator(3, sNin2));
    // Tanto belongs to buildStay, so this loop relies on buildStay having run first.
    for (QLineEdit *e : {Tanto, sNin, sNin2})
        ui::setEntry(e, ui::Entry::HalfWidth);
    sBiko = new QLineEdit(panel3);
    sBiko->setValidator(new Cp932Validator(40, sBiko));
    auto *frame1 = new QFrame(panel3);
    frame1->setObjectName(u"Frame1"_s);
    frame1->setFrameStyle(QFrame::Box);
    auto *f1 = new QHBoxLayout(frame1);
    // The group numbers the buttons 0 to 3, the same order as opts. Each button's handler receives
    // that index.
    auto *group = new QButtonGroup(this);
    const QStringList opts = {u"氏名"_s, u"会社"_s, u"両方"_s, u"無記名"_s};
    for (int i = 0; i < 4; ++i) {
        Option1[size_t(i)] = new QRadioButton(opts.at(i), frame1);
        group->addButton(Option1[size_t(i)], i);
        f1->addWidget(Option1[size_t(i)]);
        // clicked is emitted only for the user's own clicks, not for setChecked from code.
        // Selecting an option programmatically therefore does not run Option1_Click. The same
        // holds for the check boxes wired in connectHandlers.
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            guard([this, i] { Option1_Click(i); });
        });
    }
    makeOptionGroup({Option1.begin(), Option1.end()});
    Ukeban2 = valueLabel(panel3);
    Seikyu_Num = valueLabel(panel3);
    Check1 = new QCheckBox(u"連泊１行"_s, panel3);
    Check3 = new QCheckBox(u"泊数とアウト日を印字しない"_s, panel3);
    Check4 = new QCheckBox(u"英字で印字"_s, panel3);
    p3->addWidget(Label1[16], 0, 0);
    p3->addWidget(Shimei2, 0, 1, 1, 3);
    p3->addWidget(Label1[17], 1, 0);
    p3->addWidget(Kaisya2, 1, 1, 1, 3);
    p3->addWidget(frame1, 2, 0, 1, 4);
    p3->addWidget(Label1[38], 3, 0);
    p3->addWidget(Heya_Name, 3, 1, 1, 3);
    p3->addWidget(Label1[35], 4, 0);
    p3->addWidget(sNin, 4, 1);
    p3->addWidget(Label1[37], 4, 2);
    p3->addWidget(sNin2, 4, 3);
    p3->addWidget(Label1[36], 5, 0);
    p3->addWidget(sBiko, 5, 1, 1, 3);
    p3->addWidget(Label1[19], 6, 0);
    auto *num = new QHBoxLayout;
    num->addWidget(Ukeban2);
    num->addWidget(Seikyu_Num);
    num->addWidget(Check1);
    // Receipt number, invoice number and the 連泊１行 box share row 6 beside the 請求番号 caption.
    p3->addLayout(num, 6, 1, 1, 3);
    // The print options share a line, so that the amounts below fit under the header.
    auto *options = new QHBoxLayout;
    options->addWidget(Check3);
    options->addWidget(Check4);
    options->addStretch();
    p3->addLayout(options, 7, 0, 1, 4);

    // Stacks the header panel over the amount grid. The closing stretch keeps both at the top when
    // the row is taller than they need.
    auto *header = new QVBoxLayout;
    header->setSpacing(2);
    header->addWidget(panel3);
    header->addLayout(buildAmounts());
    header->addStretch();
    return header;
}

// Amounts of the current split, on the window below the split header: three pairs a row.
QLayout *F_Seikyusyo::buildAmounts()
{
    auto *amounts = new QGridLayout;
    amounts->setVerticalSpacing(2);
    Kihon = valueLabel(this, Qt::AlignRight);
    Syohizei = valueLabel(this, Qt::AlignRight);
    Services = valueLabel(this, Qt::AlignRight);
    Uriage = valueLabel(this, Qt::AlignRight);
    Nyukin = valueLabel(this, Qt::AlignRight);
    Maeuke = valueLabel(this, Qt::AlignRight);
    Credit = valueLabel(this, Qt::AlignRight);
    NyukinKei = valueLabel(this, Qt::AlignRight);
    SeikyuZan = valueLabel(this, Qt::AlignRight);
    // Pairs each amount with its caption index. 28 (入湯税) is absent, so nine pairs fill three rows.
    const std::pair<int, QLabel *> sums[] = {{25, Kihon},
                                             {26, Syohizei},
                                             {27, Services},
                                             {29, Uriage},
                                             {30, Nyukin},
                                             {31, Maeuke},
                                             {32, Credit},
                                             {33, NyukinKei},
                                             {34, SeikyuZan}};
    int i = 0;
    for (const auto &[label, value] : sums) {
        // Row i / 3 and columns i % 3 × 2 and the one after it. For example, i = 4 (Nyukin,
        // caption 30) lands in row 1, columns 2 and 3.
        amounts->addWidget(Label1[size_t(label)], i / 3, i % 3 * 2);
        amounts->addWidget(value, i / 3, i % 3 * 2 + 1);
        ++i;
    }
    // Only the value columns stretch, so captions keep their natural width.
    for (int c : {1, 3, 5})
        amounts->setColumnStretch(c, 1);
    return amounts;
}

// The sales and the payment panel: the lines of the current split, the buttons that assign and
// release them, and the lines not assigned with their buttons.
void F_Seikyusyo::buildLinePanels(QBoxLayout *top)
{
    // The grids, buttons and Mi label are taken by reference to the member pointers, so the lambda
    // sets the window's own fields. The three action buttons come as pointers to those member
    // pointers, in 追加, 変更, 削除 order.
    const auto linePanel = [this](const QString &name,
                                  QLabel *leftCaption,
                                  Grid *&left,
                                  QPushButton *&assign,
                                  QPushButton *&release,
                                  QLabel *rightCaption,
                                  Grid *&right,
                                  std::array<QPushButton **, 3> buttons,
                                  const QString &miCaption,
                                  QLabel *&mi) {
        auto *panel = new QFrame(this);
        panel->setObjectName(name);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        auto *h = new QHBoxLayout(panel);
        h->setContentsMargins(6, 4, 6, 4);
        auto *lv = new QVBoxLayout;
        lv->setSpacing(2);
        lv->addWidget(leftCaption);
        left = new Grid(panel);
        lv->addWidget(left, 1);
        h->addLayout(lv, 1);
        auto *mid = new QVBoxLayout;
        assign = new QPushButton(u"←割付"_s, panel);
        release = new QPushButton(u"解除→"_s, panel);
        mid->addStretch();
        mid->addWidget(assign);
        mid->addWidget(release);
        mid->addStretch();
        h->addLayout(mid);
        auto *rv = new QVBoxLayout;
        rv->setSpacing(2);
        rv->addWidget(rightCaption);
        right = new Grid(panel);
        rv->addWidget(right, 1);
        auto *rb = new QHBoxLayout;
        const QStringList names = {u"追加"_s, u"変更"_s, u"削除"_s};
        for (int i = 0; i < 3; ++i) {
            *buttons[size_t(i)] = new QPushButton(names.at(i), panel);
            rb->addWidget(*buttons[size_t(i)]);
        }
        rb->addStretch();
        rb->addWidget(new QLabel(miCaption, panel));
        mi = valueLabel(panel, Qt::AlignRight);
        rb->addWidget(mi);
        rv->addLayout(rb);
        h->addLayout(rv, 1);
        // Low enough that the window with a window manager's caption bar fits a screen 768
        // pixels high; the lists take the height the screen gives beyond that.
        left->setMinimumHeight(twips(1050));
        right->setMinimumHeight(twips(1050));
        return panel;
    };
    // Sales panel: Command6, Command10 and Command8 become 追加, 変更 and 削除, matching their
    // declarations.
    top->addWidget(linePanel(u"SSPanel4"_s,
                             Label1[21],
                             Spread3,
                             Cmd_Uwarituke,
                             Cmd_UKaijo,
                             Label1[22],
                             Spread6,
                             {&Command6, &Command10, &Command8},
                             u"未割当金額"_s,
                             Mi_Uri),
                   2);
    // Payment panel: Command7, Command11 and Command9 take the same three roles for payment lines.
    top->addWidget(linePanel(u"SSPanel5"_s,
                             Label1[23],
                             Spread4,
                             Cmd_Nwarituke,
                             Cmd_NKaijo,
                             Label1[24],
                             Spread7,
                             {&Command7, &Command11, &Command9},
                             u"未割当入金"_s,
                             Mi_Nyu),
                   2);
}

QWidget *F_Seikyusyo::buildButtonBar()
{
    auto *panel1 = new QFrame(this);
    panel1->setObjectName(u"SSPanel1"_s);
    panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The two stretches separate close on the left, the two print buttons in the middle, and
    // checkout with register on the right.
    auto *bar = new QHBoxLayout(panel1);
    bar->setContentsMargins(6, 4, 6, 4);
    Command2 = new QPushButton(u"閉じる(&N)"_s, panel1);
    setCloseOnly(Command2);
    Command13 = new QPushButton(u"編集中の請求書を印刷"_s, panel1);
    Command12 = new QPushButton(u"分割した請求書をすべて印刷"_s, panel1);
    Check2 = new QCheckBox(u"チェックアウト"_s, panel1);
    Command1 = new QPushButton(u"登録(&Y)"_s, panel1);
    bar->addWidget(Command2);
    bar->addStretch();
    bar->addWidget(Command13);
    bar->addWidget(Command12);
    bar->addStretch();
    bar->addWidget(Check2);
    bar->addWidget(Command1);
    return panel1;
}

// The grids' columns, widths and headings.
void F_Seikyusyo::setupGrids()
{
    // Row 0 of every grid holds its headings; all grids start with no data rows.
    Spread5->setOperationMode(Grid::OperationMode::DisplayList);
    Spread5->setMaxRows(0);
    // The 18 headings cover columns 0 to 17, one per SplitCol position; only the first five get
    // explicit widths.
    Spread5->setMaxCols(cLast);
    const QStringList heads5 = {u"No"_s,
                                u" "_s,
                                u"氏名"_s,
                                u"請求額"_s,
                                u"入金額"_s,
                                u"会社"_s,
                                u"部屋名"_s,
                                u"宛先"_s,
                                u"請求日"_s,
                                u"発行日"_s,
                                u"宿泊"_s,
                                u"部屋"_s,
                                u"人数"_s,
                                u"備考"_s,
                                u"個人"_s,
                                u"団体"_s,
                                u"泊印字"_s,
                                u"英字"_s};
    for (int c = 0; c < heads5.size(); ++c) {
        Spread5->setText(c, 0, heads5.at(c));
        Spread5->setAlign(c, 0, Grid::AlignCenter);
    }
    const double widths5[] = {3, 2, 12, 7, 7};
    for (int c = 0; c < 5; ++c)
        Spread5->setColWidth(c, widths5[c]);
    // The amounts and dates show whole: any amount an invoice can bill, plain, and dates as
    // stored.
    const QString amount = Kingaku::widestAmount(u"0");
    const QString date = u"0000/00/00"_s;
    for (const int c : {int(cSeikyu), int(cNyukin)})
        Spread5->holdWhole(c, amount);
    for (const int c : {int(cSeikyuBi), int(cHakkouBi)})
        Spread5->holdWhole(c, date);

    for (Grid *g : {Spread3, Spread6}) {
        g->setOperationMode(Grid::OperationMode::DisplayList);
        g->setMaxRows(0);
        g->setMaxCols(7);
        const QStringList heads = {
            QString(), u"名称"_s, u"数量"_s, u"金額"_s, u"日付"_s, u"行"_s, u"識別"_s, u"部屋"_s};
        // Eight widths and headings, for columns 0 to 7; only columns 1 to 4 have centred
        // headings.
        const double widths[] = {4, 19, 4, 8, 10, 3, 8, 8};
        for (int c = 0; c <= 7; ++c) {
            g->setColWidth(c, widths[c]);
            g->setText(c, 0, heads.at(c));
            if (c >= 1 && c <= 4)
                g->setAlign(c, 0, Grid::AlignCenter);
        }
        g->holdWhole(3, amount);
        g->holdWhole(4, date);
    }
    for (Grid *g : {Spread4, Spread7}) {
        g->setOperationMode(Grid::OperationMode::DisplayList);
        g->setMaxRows(0);
        // Only columns 0 to 4 have headings. Columns 5 to 14 are hidden, so payment rows can carry
        // values that are never shown. Column 4 (行) keeps the grid's default width.
        g->setMaxCols(14);
        const QStringList heads = {QString(), u"名称"_s, u"金額"_s, u"日付"_s, u"行"_s};
        const double widths[] = {4, 20, 9, 12};
        for (int c = 0; c <= 4; ++c) {
            if (c < 4)
                g->setColWidth(c, widths[c]);
            g->setText(c, 0, heads.at(c));
            if (c >= 1)
                g->setAlign(c, 0, Grid::AlignCenter);
        }
        g->holdWhole(2, amount);
        g->holdWhole(3, date);
        for (int c = 5; c <= 14; ++c)
            g->setColHidden(c, true);
    }

    // Line rows as high as their text, so that more of them fit.
    for (Grid *g : {Spread5, Spread3, Spread6, Spread4, Spread7})
        g->table()->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
}

// The buttons' and check boxes' handlers, and the prompts and leave rules of the header's boxes.
void F_Seikyusyo::connectHandlers()
{
    // Wires a button to a member handler. Each click runs the handler inside guard, like every
    // other handler here.
    const auto click = [this](QPushButton *b, void (F_Seikyusyo::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { guard([this, h] { (this->*h)(); }); });
    };
    click(Command1, &F_Seikyusyo::Command1_Click);
    click(Command2, &F_Seikyusyo::Command2_Click);
    click(Command3, &F_Seikyusyo::Command3_Click);
    click(Command4, &F_Seikyusyo::Command4_Click);
    click(Command5, &F_Seikyusyo::Command5_Click);
    click(Command6, &F_Seikyusyo::Command6_Click);
    click(Command7, &F_Seikyusyo::Command7_Click);
    click(Command8, &F_Seikyusyo::Command8_Click);
    click(Command9, &F_Seikyusyo::Command9_Click);
    click(Command10, &F_Seikyusyo::Command10_Click);
    click(Command11, &F_Seikyusyo::Command11_Click);
    click(Command12, &F_Seikyusyo::Command12_Click);
    click(Command13, &F_Seikyusyo::Command13_Click);
    click(Cmd_Uwarituke, &F_Seikyusyo::Cmd_Uwarituke_Click);
    click(Cmd_UKaijo, &F_Seikyusyo::Cmd_UKaijo_Click);
    click(Cmd_Nwarituke, &F_Seikyusyo::Cmd_Nwarituke_Click);
    click(Cmd_NKaijo, &F_Seikyusyo::Cmd_NKaijo_Click);
    click(Cmd_Tanto, &F_Seikyusyo::Cmd_Tanto_Click);
    connect(Check1, &QCheckBox::clicked, this, [this] { guard([this] { Check1_Click(); }); });
    connect(Check3, &QCheckBox::clicked, this, [this] { guard([this] { Check3_Click(); }); });
    connect(Check4, &QCheckBox::clicked, this, [this] { guard([this] { Check4_Click(); }); });

    // Each header entry box shows its prompt while it has focus. Leaving it writes back what was
    // entered.
    const std::pair<QLineEdit *, QString> prompts[] = {
        {Tanto, u"操作担当者をキーインして下さい"_s},
        {Shimei2, u"請求書宛先（氏名）をキーインして下さい"_s},
        {Kaisya2, u"請求書宛先（会社）をキーインして下さい"_s},
        {Heya_Name, u"請求書印字用の部屋名をキーインして下さい"_s},
        {sNin, u"印字用の個人・人数をキーインして下さい"_s},
        {sNin2, u"印字用の団体・人数をキーインして下さい"_s},
        {sBiko, u"印字用の備考をキーインして下さい"_s}};
    for (const auto &[edit, prompt] : prompts) {
        // Copied into plain locals because structured bindings cannot be captured by a lambda
        // before C++20.
        QLineEdit *e = edit;
        const QString p = prompt;
        // On entry the box is highlighted with m_focusColor and its prompt goes to the status
        // panel. On leave, the highlight and prompt are cleared.
        onGotFocus(e, [this, e, p] { Module1::Focus_Set(e, 1, m_focusColor, p, statusPanel()); });
        onLostFocus(e, [this, e] {
            Module1::Focus_Set(e, 0, 0, QString(), statusPanel());
            guard([this, e] {
                // Leaving the operator box looks up the operator. Leaving any split header box
                // runs Seikyu_Row_Put, so edits reach the split list before the next action.
                if (e == Tanto)
                    Tanto_LostFocus();
                else
                    Seikyu_Row_Put();
            });
            return true;
        });
    }
}
