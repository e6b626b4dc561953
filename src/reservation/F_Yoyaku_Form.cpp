// The reservation window's layout: its controls built and placed, its grids set up, its fields
// and buttons connected to their handlers, and its colours.

#include "app/Globals.h"
#include "app/Kingaku.h"
#include "app/Module1.h"
#include "lookup/KokyakuBoxes.h"
#include "platform/text/Color.h"
#include "platform/text/Text.h"
#include "platform/ui/Cp932Validator.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HoldWhole.h"
#include "platform/ui/InputRules.h"
#include "reservation/EditForm.h"
#include "reservation/F_Yoyaku.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using reservation::kWhite;

// Sets both the Window role and the widget's own background role to the colour, because a check
// box fills with Button rather than Window. Colours arrive as BGR integers and go through
// txt::fromBgr. Auto-fill must be on, or the colour never shows. With no foreground given, the
// text colour stays as the palette already had it.
void paint(QWidget *w, qint32 back, std::optional<qint32> fore = std::nullopt)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, txt::fromBgr(back));
    p.setColor(w->backgroundRole(), txt::fromBgr(back)); // a check box fills with Button
    if (fore)
        p.setColor(QPalette::WindowText, txt::fromBgr(*fore));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A sunken panel with a white background that shows a value next to its input box. Its minimum
// width is given in twips and converted through the form.
QLabel *valueLabel(QWidget *parent, int minTwips, const FormBase &f)
{
    auto *l = new QLabel(parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(f.twips(minTwips));
    paint(l, kWhite);
    return l;
}

// A width of 0 or less passes 0 to makeBox. The 40-byte name and address boxes use this, and Mail
// then sets its own minimum width.
QLineEdit *box(QWidget *parent, int bytes, bool centred, int widthTwips, const FormBase &f)
{
    return KokyakuBoxes::makeBox(parent, bytes, centred, widthTwips > 0 ? f.twips(widthTwips) : 0);
}

// The narrow ▼ button that opens a pick list beside a box, fixed at 330 twips.
QPushButton *pickButton(QWidget *parent, const FormBase &f)
{
    auto *b = new QPushButton(u"▼"_s, parent);
    b->setFixedWidth(f.twips(330));
    return b;
}

} // namespace

// ---- layout -----------------------------------------------------------------------------------

void F_Yoyaku::buildForm()
{
    // The form sees keys before the focused control does.
    setKeyPreview(true);
    // Every build step appends to this vertical layout by casting body()->layout(), so it must
    // exist first. The call order below sets the order of the rows from top to bottom.
    auto *v = new QVBoxLayout(body());
    v->setContentsMargins(4, 4, 4, 4);
    // buildTop creates the Label1 captions that later steps reparent and place. buildStay creates
    // the date boxes and stay panel that buildCustomer lays out. The grids must exist before
    // setupGrids, and every widget must exist before connectFields, so this order cannot change.
    buildTop();
    buildStay();
    buildCustomer();
    buildTabs();
    buildButtons();
    setupGrids();
    connectFields();
    statusPanel();
    // The Tab order runs through the header boxes, the customer boxes, the six free items, then
    // the buttons, the memos and the bottom bar, ending on 登録.
    setFocusChain({Tanto,      U_Nen,       U_Gat,       U_Nit,      Kokyaku,    Shimei,
                   Kaisya,     Denwa1,      Denwa2,      Denwa3,     Seibetu,    Yubin,
                   Jusyo1,     Jusyo2,      Kenmei,      SeinenYY,   SeinenMM,   SeinenDD,
                   Mail,       FreeTxt[0],  FreeTxt[1],  FreeTxt[2], FreeTxt[3], FreeTxt[4],
                   FreeTxt[5], Cmd_Tanto,   Cmd_Kokyaku, Check1,     Cmd_KHenko, Command7,
                   Command9,   Command10,   FreeBut[0],  FreeBut[1], FreeBut[2], FreeBut[3],
                   FreeBut[4], FreeBut[5],  Cmd_Hensyu,  Jikoku,     Memo,       Memo2,
                   Command11,  Command12,   Command13,   Command14,  Command15,  Command16,
                   Command1,   Command2[1], Cmd_Massyo,  Check2,     Command2[0]});
    // Opens at 15210 × 10815 twips, converted to pixels by twips().
    resize(twips(15210), twips(10815));
}

namespace {
// One caption: its slot in Label1 and its text. Slots 30 to 34 are not in the table, so no caption
// is created for them here.
struct CaptionText
{
    int index;
    const char16_t *text;
};
} // namespace

void F_Yoyaku::buildTop()
{
    static constexpr CaptionText captions[] = {
        {0, u"受付番号"},  {1, u"操作担当"},  {2, u"顧客番号"},
        {3, u"氏名"},      {4, u"会社名"},    {5, u"電話"},
        {6, u"性別"},      {7, u"郵便"},      {8, u"住所"},
        {9, u"県名"},      {10, u"月"},       {11, u"生年月日"},
        {12, u"日"},       {13, u"MAIL"},     {14, u""},
        {15, u""},         {16, u""},         {17, u""},
        {18, u""},         {19, u""},         {20, u"チェックイン"},
        {21, u"泊"},       {22, u"到着時刻"}, {23, u""},
        {24, u""},         {25, u""},         {26, u""},
        {27, u"売上科目"}, {28, u"入金科目"}, {29, u"顧客メモ"},
        {35, u"操作履歴"}, {36, u"過去履歴"}, {37, u"前回"},
        {38, u"利用回数"}, {39, u"回目"},     {40, u"予約メモ"},
        {41, u"売上日付"}, {42, u"年"},       {43, u"月"},
        {44, u"日"},
    };
    for (const auto &c : captions) {
        auto *l = new QLabel(QString::fromUtf16(c.text), body());
        l->setFrameStyle(QFrame::Panel | QFrame::Raised);
        l->setAlignment(Qt::AlignCenter);
        // The one-character captions (年 月 日 of both dates) are narrow, so that the birth-date
        // row with the mail address fits the window's width.
        const bool oneChar = c.index >= 42 || c.index == 10 || c.index == 12;
        // The width follows the caption: 300 twips for the one-character ones, 1200 for slot 20
        // (チェックイン), and 900 for all the others.
        l->setMinimumWidth(twips(oneChar ? 300 : c.index == 20 ? 1200 : 900));
        // The form's own eventFilter receives each caption's events.
        l->installEventFilter(this);
        Label1[std::size_t(c.index)] = l;
    }

    // Ukeban only shows the number, so it is a value panel rather than a box.
    Ukeban = valueLabel(body(), 1100, *this);
    Ukeban->setAlignment(Qt::AlignCenter);
    Tanto = box(body(), 2, true, 500, *this);
    Cmd_Tanto = pickButton(body(), *this);
    TantoMei = valueLabel(body(), 1600, *this);
    // The customer number takes up to 11 bytes, centred.
    Kokyaku = box(body(), 11, true, 1700, *this);
    Cmd_Kokyaku = pickButton(body(), *this);
    Check1 = new QCheckBox(u"同じ番号で追加登録"_s, body());
    Cmd_KHenko = new QPushButton(u"顧客番号の変更"_s, body());
    // Disabled from the start.
    Cmd_KHenko->setEnabled(false);

    auto *top = new QHBoxLayout;
    top->addWidget(Label1[0]);
    top->addWidget(Ukeban);
    top->addSpacing(twips(240));
    top->addWidget(Label1[1]);
    top->addWidget(Tanto);
    top->addWidget(Cmd_Tanto);
    top->addWidget(TantoMei);
    top->addSpacing(twips(240));
    top->addWidget(Label1[2]);
    top->addWidget(Kokyaku);
    top->addWidget(Cmd_Kokyaku);
    top->addWidget(Check1);
    top->addWidget(Cmd_KHenko);
    top->addStretch();
    // Becomes the first row of the body, since buildTop runs first.
    static_cast<QVBoxLayout *>(body()->layout())->addLayout(top);
}

void F_Yoyaku::buildStay()
{
    U_Nen = box(body(), 2, true, 450, *this);
    U_Gat = box(body(), 2, true, 450, *this);
    U_Nit = box(body(), 2, true, 450, *this);
    // Lets the three sales-date boxes be read together as one date.
    m_uDate = ui::DateBoxes(U_Nen, U_Gat, U_Nit);
    Label4 = new QLabel(u"予約を伴わない科目入力です"_s, body());
    Label5 = new QLabel(u"６つの自由項目はすべて９９が設定されます"_s, body());

    SSPanel1[1] = new QFrame(body());
    SSPanel1[1]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Cmd_Hensyu = new QPushButton(u"予約内容を編集"_s, SSPanel1[1]);
    Spread1 = new Grid(SSPanel1[1]);
    // One value panel is made per LblNin slot, but the row below places only the first four, under
    // captions 23 to 26.
    for (std::size_t i = 0; i < LblNin.size(); ++i) {
        LblNin[i] = valueLabel(SSPanel1[1], 600, *this);
        LblNin[i]->setAlignment(Qt::AlignCenter);
    }
    CinLbl = valueLabel(SSPanel1[1], 1000, *this);
    CinLbl->setAlignment(Qt::AlignCenter);
    HakuLbl = valueLabel(SSPanel1[1], 400, *this);
    HakuLbl->setAlignment(Qt::AlignCenter);
    Jikoku = box(SSPanel1[1], 5, true, 700, *this);
    Lbl_Iro = new QLabel(u"色"_s, SSPanel1[1]);
    Lbl_Iro->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Lbl_Iro->setAlignment(Qt::AlignCenter);
    Lbl_Iro->setMinimumWidth(twips(600));
    // Lbl_Iro's events also go to the form's eventFilter. setIro paints its background.
    Lbl_Iro->installEventFilter(this);
    Lbl_Status = new QLabel(SSPanel1[1]);
    // Created but never shown.
    Lbl_Status->hide();
    // Captions 20 to 26 move into the stay panel so they are laid out inside its frame.
    for (int i = 20; i <= 26; ++i)
        Label1[std::size_t(i)]->setParent(SSPanel1[1]);

    auto *g = new QGridLayout(SSPanel1[1]);
    auto *ninRow = new QGridLayout;
    // The edit button spans both rows at the left, with caption i in row 0 and its value in row 1
    // for each of the four columns. Column 5 stretches, which keeps the pairs packed to the left.
    ninRow->addWidget(Cmd_Hensyu, 0, 0, 2, 1);
    for (int i = 0; i < 4; ++i) {
        ninRow->addWidget(Label1[std::size_t(23 + i)], 0, 1 + i);
        ninRow->addWidget(LblNin[std::size_t(i)], 1, 1 + i);
    }
    ninRow->setColumnStretch(5, 1);
    g->addLayout(ninRow, 0, 0);
    g->addWidget(Spread1, 1, 0);
    auto *bottom = new QHBoxLayout;
    // The stay line reads: check-in caption, check-in value, nights value, 泊, arrival caption,
    // time box, colour label.
    for (QWidget *w : std::initializer_list<QWidget *>{
             Label1[20], CinLbl, HakuLbl, Label1[21], Label1[22], Jikoku, Lbl_Iro})
        bottom->addWidget(w);
    bottom->addStretch();
    g->addLayout(bottom, 2, 0);
}

void F_Yoyaku::buildCustomer()
{
    QWidget *p = body();
    Shimei = box(p, 40, false, 0, *this);
    Kaisya = box(p, 40, false, 0, *this);
    Denwa1 = box(p, 11, true, 1500, *this);
    Denwa2 = box(p, 11, true, 1500, *this);
    Denwa3 = box(p, 11, true, 1500, *this);
    Seibetu = box(p, 1, true, 400, *this);
    SeibetuLbl = valueLabel(p, 500, *this);
    Yubin = box(p, 7, true, 1000, *this);
    Command7 = pickButton(p, *this);
    Jusyo1 = box(p, 40, false, 0, *this);
    Jusyo2 = box(p, 40, false, 0, *this);
    Kenmei = box(p, 2, true, 450, *this);
    Command9 = pickButton(p, *this);
    KenLbl = valueLabel(p, 1200, *this);
    SeinenYY = box(p, 4, true, 700, *this);
    SeinenMM = box(p, 2, true, 450, *this);
    SeinenDD = box(p, 2, true, 450, *this);
    Command10 = pickButton(p, *this);
    NenLbl = valueLabel(p, 1300, *this);
    Mail = box(p, 30, false, 0, *this);
    // Mail passes no width to box(), so its minimum width is set here.
    Mail->setMinimumWidth(twips(1800));
    ui::setEntry(Mail, ui::Entry::HalfWidth);
    L_Kaisu = valueLabel(p, 500, *this);
    L_Kaisu->setAlignment(Qt::AlignCenter);
    Zenkai = valueLabel(p, 1100, *this);
    // Kkey and Bango are hidden labels that hold values; they never show.
    Kkey = new QLabel(p);
    Kkey->hide();
    Bango = new QLabel(p);
    Bango->hide();
    // Each of the six free items has a 3-byte code box, a ▼ button and a value panel.
    for (std::size_t i = 0; i < 6; ++i) {
        FreeTxt[i] = box(p, 3, true, 500, *this);
        FreeBut[i] = pickButton(p, *this);
        FreeLbl[i] = valueLabel(p, 1400, *this);
    }

    auto *c = new QGridLayout;
    // Each customer row is its own horizontal layout with a trailing stretch, placed in column 0
    // of the customer grid.
    auto row = [&](int r, std::initializer_list<QWidget *> ws) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : ws)
            h->addWidget(w);
        h->addStretch();
        c->addLayout(h, r, 0);
    };
    row(0, {Label1[3], Shimei, Label1[38], L_Kaisu, Label1[39]});
    row(1, {Label1[4], Kaisya, Label1[37], Zenkai});
    row(2, {Label1[5], Denwa1, Denwa2, Denwa3, Label1[6], Seibetu, SeibetuLbl});
    row(3, {Label1[7], Yubin, Command7, Label1[9], Kenmei, Command9, KenLbl});
    row(4, {Label1[8], Jusyo1, Jusyo2});
    row(5,
        {Label1[11],
         SeinenYY,
         SeinenMM,
         Label1[10],
         SeinenDD,
         Label1[12],
         Command10,
         NenLbl,
         Label1[13],
         Mail});
    // Two free items share each row: row i holds items i and i+3. The three rows therefore show
    // 0/3, 1/4 and 2/5, each with caption Label1[14 + k].
    for (int i = 0; i < 3; ++i) {
        auto *h = new QHBoxLayout;
        for (int k : {i, i + 3}) {
            h->addWidget(Label1[std::size_t(14 + k)]);
            h->addWidget(FreeTxt[std::size_t(k)]);
            h->addWidget(FreeBut[std::size_t(k)]);
            h->addWidget(FreeLbl[std::size_t(k)]);
        }
        h->addStretch();
        c->addLayout(h, 6 + i, 0);
    }

    // The sales-date line and its notes take the stay panel's place in a sales-only entry.
    auto *left = new QVBoxLayout;
    auto *dateRow = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{
             Label1[41], U_Nen, Label1[42], U_Gat, Label1[43], U_Nit, Label1[44]})
        dateRow->addWidget(w);
    dateRow->addStretch();
    left->addLayout(dateRow);
    left->addWidget(Label4);
    left->addWidget(Label5);
    // The stay panel takes all the spare height in the left column.
    left->addWidget(SSPanel1[1], 1);

    auto *mid = new QHBoxLayout;
    // The stretch factors split the middle band 6615 : 8400 between the left column and the
    // customer grid.
    mid->addLayout(left, 6615);
    mid->addLayout(c, 8400);
    static_cast<QVBoxLayout *>(body()->layout())->addLayout(mid);
}

void F_Yoyaku::buildTabs()
{
    SSTab1 = new QTabWidget(body());
    // The tab page has no parent yet; addTab reparents it to SSTab1.
    auto *t0 = new QWidget;
    Spread4 = new Grid(t0);
    Spread5 = new Grid(t0);
    Command11 = new QPushButton(u"追加"_s, t0);
    Command12 = new QPushButton(u"変更"_s, t0);
    Command13 = new QPushButton(u"削除"_s, t0);
    Command14 = new QPushButton(u"追加"_s, t0);
    Command15 = new QPushButton(u"変更"_s, t0);
    Command16 = new QPushButton(u"削除"_s, t0);
    Label2 = new QLabel(u"売上合計"_s, t0);
    Label3 = new QLabel(u"入金合計"_s, t0);
    Urikin = valueLabel(t0, 1300, *this);
    Urikin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Nyukin = valueLabel(t0, 1300, *this);
    Nyukin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The totals show whole up to what an invoice can bill, a refund's minus sign included.
    for (QLabel *l : {Urikin, Nyukin})
        ui::holdWhole(l, Kingaku::widestAmount(u"#,##0"));
    Memo = new QPlainTextEdit(t0);
    Memo2 = new QPlainTextEdit(t0);
    // Memo takes at most 255 bytes.
    limitBytes(Memo, 255);
    limitBytes(Memo2, 0); // no length limit; refuses what cp932 lacks
    // These captions move into the first tab's page, where its grid places them.
    for (int i : {27, 28, 29, 40})
        Label1[std::size_t(i)]->setParent(t0);

    auto *g0 = new QGridLayout(t0);
    // Each bar holds a caption, the add, change and delete buttons, a stretch, and then the
    // total's caption and value at the right.
    auto bar =
        [&](QLabel *cap, QPushButton *a, QPushButton *b, QPushButton *c, QLabel *tl, QLabel *tv) {
            auto *h = new QHBoxLayout;
            h->addWidget(cap);
            h->addWidget(a);
            h->addWidget(b);
            h->addWidget(c);
            h->addStretch();
            h->addWidget(tl);
            h->addWidget(tv);
            return h;
        };
    g0->addLayout(bar(Label1[27], Command11, Command12, Command13, Label2, Urikin), 0, 0);
    // The sales grid fills rows 1 to 3 of the left column. The right column stacks the payment
    // grid, the customer-memo caption and the two memos.
    g0->addWidget(Spread4, 1, 0, 3, 1);
    g0->addLayout(bar(Label1[28], Command14, Command15, Command16, Label3, Nyukin), 0, 1);
    g0->addWidget(Spread5, 1, 1);
    g0->addWidget(Label1[29], 2, 1);
    auto *memos = new QHBoxLayout;
    memos->addWidget(Memo);
    auto *m2 = new QVBoxLayout;
    m2->addWidget(Label1[40]);
    m2->addWidget(Memo2);
    memos->addLayout(m2);
    g0->addLayout(memos, 3, 1);
    // The two grid rows share the extra height, and the left column gets three fifths of the
    // width.
    g0->setRowStretch(1, 1);
    g0->setRowStretch(3, 1);
    g0->setColumnStretch(0, 3);
    g0->setColumnStretch(1, 2);
    SSTab1->addTab(t0, u"売上・入金"_s);

    auto *t1 = new QWidget;
    Spread2 = new Grid(t1);
    Spread6 = new Grid(t1);
    Command1 = new QPushButton(u"参照"_s, t1);
    for (int i : {35, 36})
        Label1[std::size_t(i)]->setParent(t1);
    // The history tab sets Spread2 under 操作履歴 and Spread6 under 過去履歴, with the 参照 button beside
    // the second caption.
    auto *g1 = new QGridLayout(t1);
    g1->addWidget(Label1[35], 0, 0);
    g1->addWidget(Spread2, 1, 0, 2, 1);
    auto *kakoHead = new QHBoxLayout;
    kakoHead->addWidget(Label1[36]);
    kakoHead->addWidget(Command1);
    kakoHead->addStretch();
    g1->addLayout(kakoHead, 0, 1);
    g1->addWidget(Spread6, 1, 1);
    // The notes are short labels stacked in two columns under the past grid.
    auto *notes = new QGridLayout;
    notes->addWidget(new QLabel(u"直近の20件まで"_s, t1), 0, 0);
    notes->addWidget(new QLabel(u"しか検索しません"_s, t1), 1, 0);
    notes->addWidget(new QLabel(u"過去欄が１の"_s, t1), 0, 1);
    notes->addWidget(new QLabel(u"データは表示"_s, t1), 1, 1);
    notes->addWidget(new QLabel(u"に時間を要し"_s, t1), 2, 1);
    notes->addWidget(new QLabel(u"ます"_s, t1), 3, 1);
    g1->addLayout(notes, 2, 1);
    g1->setColumnStretch(0, 1);
    g1->setColumnStretch(1, 1);
    SSTab1->addTab(t1, u"予約履歴"_s);
    // The tabs take all the spare height in the body.
    static_cast<QVBoxLayout *>(body()->layout())->addWidget(SSTab1, 1);
}

void F_Yoyaku::buildButtons()
{
    SSPanel1[0] = new QFrame(body());
    SSPanel1[0]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Command2[1] = new QPushButton(u"閉じる(&N)"_s, SSPanel1[0]);
    Cmd_Massyo = new QPushButton(u"予約の抹消"_s, SSPanel1[0]);
    // Disabled from the start.
    Cmd_Massyo->setEnabled(false);
    Check2 = new QCheckBox(u"チェックイン"_s, SSPanel1[0]);
    Command2[0] = new QPushButton(u"登録(&Y)"_s, SSPanel1[0]);
    setCloseOnly(Command2[1]);
    // Close, delete and register all get the same minimum size of 1500 × 500 twips.
    for (QPushButton *b : {Command2[1], Cmd_Massyo, Command2[0]})
        b->setMinimumSize(twips(1500), twips(500));
    // Close and delete sit at the left, and the check-in box and register sit at the right.
    auto *h = new QHBoxLayout(SSPanel1[0]);
    h->addWidget(Command2[1]);
    h->addWidget(Cmd_Massyo);
    h->addStretch();
    h->addWidget(Check2);
    h->addWidget(Command2[0]);
    static_cast<QVBoxLayout *>(body()->layout())->addWidget(SSPanel1[0]);
}

void F_Yoyaku::setupGrids()
{
    // A column of dates or amounts also holds the widest text it shows whole (Grid::holdWhole).
    struct Col
    {
        // A width of 0 or less leaves the column's width unset.
        double width;
        // nullptr leaves the header cell unset.
        const char16_t *header;
        QString widest = {};
    };

    // Each grid starts as a display list with no data rows and with row numbers. maxCols is one
    // less than the entry count because column 0 is listed too: ten entries give columns 0 to 9.
    auto setup = [](Grid *g, std::initializer_list<Col> cols) {
        g->setOperationMode(Grid::OperationMode::DisplayList);
        g->setMaxRows(0);
        g->setRowNumbers(true);
        g->setMaxCols(int(cols.size()) - 1);
        int i = 0;
        for (const Col &c : cols) {
            if (c.width > 0)
                g->setColWidth(i, c.width);
            if (c.header)
                g->setText(i, 0, QString::fromUtf16(c.header));
            // Called for every column, including the ones whose widest text is empty.
            g->holdWhole(i, c.widest);
            ++i;
        }
    };
    const auto &g = app::G;
    // Reads person-name slot i from the globals, trimmed by txt::nullTrim.
    auto nin = [&](int i) {
        return txt::nullTrim(g.Nin_Name[std::size_t(i)]);
    };
    // Amounts in the sales and payment grids are sized with the "0" format, while the past-stay
    // grid uses "#,##0".
    const QString amount = Kingaku::widestAmount(u"0");
    const QString date = u"0000/00/00"_s;
    setup(Spread1,
          {{3, nullptr},
           {4, u"部屋ID"},
           {12, u"略称"},
           {8, u"日付", u"00/00/00"_s},
           {5, u"泊数"},
           {4, nullptr},
           {4, nullptr},
           {4, nullptr},
           {4, nullptr},
           {20, u"部屋利用者"}});
    // Columns 5 to 8 of the room grid are headed with person names 1 to 4.
    for (int i = 1; i <= 4; ++i)
        Spread1->setText(4 + i, 0, nin(i));
    setup(Spread4,
          {{5, nullptr},
           {6, u" "},
           {25, u"売上科目"},
           {6, u"数量"},
           {10, u"単価", amount},
           {10, u"金額", amount},
           {10, u"基本", amount},
           {10, u"消費税", amount},
           {10, u"サービス", amount},
           {10, u"売上日", date},
           {10, u" "},
           {5, nullptr},
           {0, nullptr},
           {0, nullptr}});
    setup(Spread5,
          {{3, nullptr},
           {4, u" "},
           {18, u"入金科目"},
           {10, u"金額", amount},
           {10, u"日付", date},
           {0, nullptr}});
    setup(Spread2,
          {{3, nullptr},
           {12, u"日付", u"0000/00/00 木"_s},
           {8, u"時刻", u"00:00:00"_s},
           {13, u"担当"},
           {60, u"内容"}});
    setup(Spread6,
          {{3, nullptr},
           {12, u"受付番号"},
           {12, u"日付", date},
           {5, u"泊数"},
           {5, u"人数"},
           {10, u"金額", Kingaku::widestAmount(u"#,##0")},
           {10, u"利用部屋"},
           {10, u"利用部屋"},
           {10, u"利用部屋"},
           {10, u"利用部屋"},
           {0, u"過去"}});
}

void F_Yoyaku::connectFields()
{
    // Binds a button to a member handler. Each handler runs inside guard.
    auto click = [this](QPushButton *b, auto f) {
        connect(b, &QPushButton::clicked, this, [this, f] { guard([this, f] { (this->*f)(); }); });
    };
    // Both bottom buttons share Command2_Click and pass their index: 0 registers, 1 closes.
    connect(
        Command2[0], &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(0); }); });
    connect(
        Command2[1], &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(1); }); });
    click(Cmd_Massyo, &F_Yoyaku::Cmd_Massyo_Click);
    click(Cmd_Hensyu, &F_Yoyaku::Cmd_Hensyu_Click);
    click(Cmd_Kokyaku, &F_Yoyaku::Cmd_Kokyaku_Click);
    click(Cmd_Tanto, &F_Yoyaku::Cmd_Tanto_Click);
    click(Command7, &F_Yoyaku::Command7_Click);
    click(Command9, &F_Yoyaku::Command9_Click);
    click(Command10, &F_Yoyaku::Command10_Click);
    click(Command11, &F_Yoyaku::Command11_Click);
    click(Command12, &F_Yoyaku::Command12_Click);
    click(Command13, &F_Yoyaku::Command13_Click);
    click(Command14, &F_Yoyaku::Command14_Click);
    click(Command15, &F_Yoyaku::Command15_Click);
    click(Command16, &F_Yoyaku::Command16_Click);
    click(Command1, &F_Yoyaku::Command1_Click);
    // i is captured by value so each free button passes its own index.
    for (int i = 0; i < 6; ++i)
        connect(FreeBut[std::size_t(i)], &QPushButton::clicked, this, [this, i] {
            guard([this, i] { FreeBut_Click(i); });
        });
    // Double-clicking any cell of the sales grid runs the same handler as its 変更 button.
    connect(
        Spread4, &Grid::DblClick, this, [this](int, int) { guard([this] { Command12_Click(); }); });

    // Focus colour and prompt on entry, white and an empty prompt on exit, then the field's own
    // rule. A rule that refuses the value beeps and takes the focus back.
    const auto colour = [this] {
        return Form_Color.Col3;
    };
    // With no rule given, the std::function stays empty. Jikoku is wired this way.
    const auto field = [&](QLineEdit *e, const QString &prompt, std::function<bool()> rule = {}) {
        KokyakuBoxes::wireBox(
            *this, e, colour, [prompt] { return prompt; }, std::move(rule));
    };
    field(Tanto, u"操作担当者をキーインして下さい"_s, [this] { return Tanto_LostFocus(); });
    field(U_Nen, u"売上日付（年）をキーインして下さい"_s, [this] { return U_Nen_LostFocus(); });
    field(U_Gat, u"売上日付（月）をキーインして下さい"_s, [this] { return U_Gat_LostFocus(); });
    field(U_Nit, u"売上日付（日）をキーインして下さい"_s, [this] { return U_Nit_LostFocus(); });
    // Wired directly because the customer-number box also needs a got-focus handler, which also
    // runs under guard.
    KokyakuBoxes::wireBox(
        *this,
        Kokyaku,
        colour,
        [] { return u"顧客番号をキーインして下さい"_s; },
        [this] { return Kokyaku_LostFocus(); },
        [this] { guard([this] { Kokyaku_GotFocus(); }); });
    // The customer boxes are wired together, with the same focus colour.
    customerBoxes().wire(*this, colour);
    // These rules beep themselves, before they say what the box takes.
    for (QLineEdit *e : {U_Nen, U_Gat, U_Nit, Kokyaku})
        refuseSilently(e);
    // Entering the name also shows the customer's past stays.
    onGotFocus(Shimei, [this] { Shimei_GotFocus(); });
    field(Jikoku, u"到着時刻をキーインして下さい"_s);
}

// ---- colours ---------------------------------------------------------------------------------

void F_Yoyaku::applyColours()
{
    // The form and Check1 take the base colour Col1. Check2, the two panels and the captions take
    // Col2 with Col2t text.
    paint(this, Form_Color.Col1);
    paint(Check1, Form_Color.Col1);
    paint(Check2, Form_Color.Col2, Form_Color.Col2t);
    for (QFrame *f : SSPanel1)
        paint(f, Form_Color.Col2);
    // Slots that hold no label are skipped.
    for (QLabel *l : Label1)
        if (l)
            paint(l, Form_Color.Col2, Form_Color.Col2t);
    // The sales-only notes keep the form's background but use the caption text colour.
    paint(Label4, Form_Color.Col1, Form_Color.Col2t);
    paint(Label5, Form_Color.Col1, Form_Color.Col2t);
}

// Keeps the BGR colour in m_iro and shows it on the colour label.
void F_Yoyaku::setIro(qint32 bgr)
{
    m_iro = bgr;
    paint(Lbl_Iro, bgr);
}
