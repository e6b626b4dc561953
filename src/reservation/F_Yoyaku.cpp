// The reservation window: its layout, its opening and the entry of its single fields. The
// registration, closing, deletion and the rows and lists it works on are in F_Yoyaku_Data.cpp.

#include "reservation/F_Yoyaku.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/Module1.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/ChartCache.h"
#include "data/Kikan.h"
#include "data/Master.h"
#include "data/Meisai.h"
#include "data/Rireki.h"
#include "data/Uriage.h"
#include "data/Yoyaku.h"
#include "lookup/KokyakuBoxes.h"
#include "platform/db/Database.h"
#include "platform/text/Color.h"
#include "platform/text/Text.h"
#include "platform/ui/Cp932Validator.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputRules.h"
#include "platform/ui/PickColor.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qint32 kWhite = 0xFFFFFF;
const QString salesOnlyNumber = u"99999999999"_s;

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

QLabel *valueLabel(QWidget *parent, int minTwips, const FormBase &f)
{
    auto *l = new QLabel(parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(f.twips(minTwips));
    paint(l, kWhite);
    return l;
}

QLineEdit *box(QWidget *parent, int bytes, bool centred, int widthTwips, const FormBase &f)
{
    auto *e = new QLineEdit(parent);
    limitBytes(e, bytes);
    if (centred) {
        e->setAlignment(Qt::AlignCenter);
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
        e->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferNumbers);
    }
    if (widthTwips > 0)
        e->setFixedWidth(f.twips(widthTwips));
    return e;
}

QPushButton *pickButton(QWidget *parent, const FormBase &f)
{
    auto *b = new QPushButton(u"▼"_s, parent);
    b->setFixedWidth(f.twips(330));
    return b;
}

// A code box written back with two digits: "1" → "01"; empty or non-numeric text stays.
void padCode(QLineEdit *e)
{
    const QString t = txt::nullTrim(e->text());
    if (!t.isEmpty() && txt::sujiCheck(t))
        e->setText(txt::formatAs(t, u"00"));
}

} // namespace

F_Yoyaku::F_Yoyaku(QWidget *parent)
    : FormBase(parent, TitleBar::NoControlBox)
{
    buildForm();
}

F_Yoyaku::~F_Yoyaku() = default;

void F_Yoyaku::run(QWidget *parent)
{
    F_Yoyaku w(parent);
    bool opened = false;
    try {
        opened = w.Form_Load();
    } catch (...) {
        // An opening that broke off after taking rows must not leave them held until the next
        // start: the close path gives back what was taken.
        if (w.m_holding)
            ui::guard([&] { w.Command2_Click(1); });
        throw;
    }
    if (opened)
        ui::services().openModal(w);
}

// ---- layout -----------------------------------------------------------------------------------

void F_Yoyaku::buildForm()
{
    setKeyPreview(true);
    auto *v = new QVBoxLayout(body());
    v->setContentsMargins(4, 4, 4, 4);
    buildTop();
    buildStay();
    buildCustomer();
    buildTabs();
    buildButtons();
    setupGrids();
    connectFields();
    statusPanel();
    setFocusChain({Tanto,      U_Nen,       U_Gat,       U_Nit,      Kokyaku,    Shimei,
                   Kaisya,     Denwa1,      Denwa2,      Denwa3,     Seibetu,    Yubin,
                   Jusyo1,     Jusyo2,      Kenmei,      SeinenYY,   SeinenMM,   SeinenDD,
                   Mail,       FreeTxt[0],  FreeTxt[1],  FreeTxt[2], FreeTxt[3], FreeTxt[4],
                   FreeTxt[5], Cmd_Tanto,   Cmd_Kokyaku, Check1,     Cmd_KHenko, Command7,
                   Command9,   Command10,   FreeBut[0],  FreeBut[1], FreeBut[2], FreeBut[3],
                   FreeBut[4], FreeBut[5],  Cmd_Hensyu,  Jikoku,     Memo,       Memo2,
                   Command11,  Command12,   Command13,   Command14,  Command15,  Command16,
                   Command1,   Command2[1], Cmd_Massyo,  Check2,     Command2[0]});
    resize(twips(15210), twips(10815));
}

namespace {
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
        l->setMinimumWidth(twips(oneChar ? 300 : c.index == 20 ? 1200 : 900));
        l->installEventFilter(this);
        Label1[std::size_t(c.index)] = l;
    }

    Ukeban = valueLabel(body(), 1100, *this);
    Ukeban->setAlignment(Qt::AlignCenter);
    Tanto = box(body(), 2, true, 500, *this);
    Cmd_Tanto = pickButton(body(), *this);
    TantoMei = valueLabel(body(), 1600, *this);
    Kokyaku = box(body(), 11, true, 1700, *this);
    Cmd_Kokyaku = pickButton(body(), *this);
    Check1 = new QCheckBox(u"同じ番号で追加登録"_s, body());
    Cmd_KHenko = new QPushButton(u"顧客番号の変更"_s, body());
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
    static_cast<QVBoxLayout *>(body()->layout())->addLayout(top);
}

void F_Yoyaku::buildStay()
{
    U_Nen = box(body(), 2, true, 450, *this);
    U_Gat = box(body(), 2, true, 450, *this);
    U_Nit = box(body(), 2, true, 450, *this);
    m_uDate = ui::DateBoxes(U_Nen, U_Gat, U_Nit);
    Label4 = new QLabel(u"予約を伴わない科目入力です"_s, body());
    Label5 = new QLabel(u"６つの自由項目はすべて９９が設定されます"_s, body());

    SSPanel1[1] = new QFrame(body());
    SSPanel1[1]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Cmd_Hensyu = new QPushButton(u"予約内容を編集"_s, SSPanel1[1]);
    Spread1 = new Grid(SSPanel1[1]);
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
    Lbl_Iro->installEventFilter(this);
    Lbl_Status = new QLabel(SSPanel1[1]);
    Lbl_Status->hide();
    for (int i = 20; i <= 26; ++i)
        Label1[std::size_t(i)]->setParent(SSPanel1[1]);

    auto *g = new QGridLayout(SSPanel1[1]);
    auto *ninRow = new QGridLayout;
    ninRow->addWidget(Cmd_Hensyu, 0, 0, 2, 1);
    for (int i = 0; i < 4; ++i) {
        ninRow->addWidget(Label1[std::size_t(23 + i)], 0, 1 + i);
        ninRow->addWidget(LblNin[std::size_t(i)], 1, 1 + i);
    }
    ninRow->setColumnStretch(5, 1);
    g->addLayout(ninRow, 0, 0);
    g->addWidget(Spread1, 1, 0);
    auto *bottom = new QHBoxLayout;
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
    Mail->setMinimumWidth(twips(1800));
    Mail->setAttribute(Qt::WA_InputMethodEnabled, false);
    L_Kaisu = valueLabel(p, 500, *this);
    L_Kaisu->setAlignment(Qt::AlignCenter);
    Zenkai = valueLabel(p, 1100, *this);
    Kkey = new QLabel(p);
    Kkey->hide();
    Bango = new QLabel(p);
    Bango->hide();
    for (std::size_t i = 0; i < 6; ++i) {
        FreeTxt[i] = box(p, 3, true, 500, *this);
        FreeBut[i] = pickButton(p, *this);
        FreeLbl[i] = valueLabel(p, 1400, *this);
    }

    auto *c = new QGridLayout;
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
    left->addWidget(SSPanel1[1], 1);

    auto *mid = new QHBoxLayout;
    mid->addLayout(left, 6615);
    mid->addLayout(c, 8400);
    static_cast<QVBoxLayout *>(body()->layout())->addLayout(mid);
}

void F_Yoyaku::buildTabs()
{
    SSTab1 = new QTabWidget(body());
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
    Memo = new QPlainTextEdit(t0);
    Memo2 = new QPlainTextEdit(t0);
    limitBytes(Memo, 255);
    limitBytes(Memo2, 0); // no length limit; refuses what cp932 lacks
    for (int i : {27, 28, 29, 40})
        Label1[std::size_t(i)]->setParent(t0);

    auto *g0 = new QGridLayout(t0);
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
    auto *g1 = new QGridLayout(t1);
    g1->addWidget(Label1[35], 0, 0);
    g1->addWidget(Spread2, 1, 0, 2, 1);
    auto *kakoHead = new QHBoxLayout;
    kakoHead->addWidget(Label1[36]);
    kakoHead->addWidget(Command1);
    kakoHead->addStretch();
    g1->addLayout(kakoHead, 0, 1);
    g1->addWidget(Spread6, 1, 1);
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
    static_cast<QVBoxLayout *>(body()->layout())->addWidget(SSTab1, 1);
}

void F_Yoyaku::buildButtons()
{
    SSPanel1[0] = new QFrame(body());
    SSPanel1[0]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Command2[1] = new QPushButton(u"閉じる(&N)"_s, SSPanel1[0]);
    Cmd_Massyo = new QPushButton(u"予約の抹消"_s, SSPanel1[0]);
    Cmd_Massyo->setEnabled(false);
    Check2 = new QCheckBox(u"チェックイン"_s, SSPanel1[0]);
    Command2[0] = new QPushButton(u"登録(&Y)"_s, SSPanel1[0]);
    for (QPushButton *b : {Command2[1], Cmd_Massyo, Command2[0]})
        b->setMinimumSize(twips(1500), twips(500));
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
    struct Col
    {
        double width;
        const char16_t *header;
    };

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
            ++i;
        }
    };
    const auto &g = app::G;
    auto nin = [&](int i) {
        return txt::nullTrim(g.Nin_Name[std::size_t(i)]);
    };
    setup(Spread1,
          {{3, nullptr},
           {4, u"部屋ID"},
           {12, u"略称"},
           {8, u"日付"},
           {5, u"泊数"},
           {4, nullptr},
           {4, nullptr},
           {4, nullptr},
           {4, nullptr},
           {20, u"部屋利用者"}});
    for (int i = 1; i <= 4; ++i)
        Spread1->setText(4 + i, 0, nin(i));
    setup(Spread4,
          {{5, nullptr},
           {6, u" "},
           {25, u"売上科目"},
           {6, u"数量"},
           {10, u"単価"},
           {10, u"金額"},
           {10, u"基本"},
           {10, u"消費税"},
           {10, u"サービス"},
           {10, u"売上日"},
           {10, u" "},
           {5, nullptr},
           {0, nullptr},
           {0, nullptr}});
    setup(Spread5,
          {{3, nullptr}, {4, u" "}, {18, u"入金科目"}, {10, u"金額"}, {10, u"日付"}, {0, nullptr}});
    setup(Spread2, {{3, nullptr}, {12, u"日付"}, {8, u"時刻"}, {13, u"担当"}, {60, u"内容"}});
    setup(Spread6,
          {{3, nullptr},
           {12, u"受付番号"},
           {12, u"日付"},
           {5, u"泊数"},
           {5, u"人数"},
           {10, u"金額"},
           {10, u"利用部屋"},
           {10, u"利用部屋"},
           {10, u"利用部屋"},
           {10, u"利用部屋"},
           {0, u"過去"}});
}

void F_Yoyaku::connectFields()
{
    auto click = [this](QPushButton *b, auto f) {
        connect(b, &QPushButton::clicked, this, [this, f] { guard([this, f] { (this->*f)(); }); });
    };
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
    for (int i = 0; i < 6; ++i)
        connect(FreeBut[std::size_t(i)], &QPushButton::clicked, this, [this, i] {
            guard([this, i] { FreeBut_Click(i); });
        });
    connect(
        Spread4, &Grid::DblClick, this, [this](int, int) { guard([this] { Command12_Click(); }); });

    // Focus colour and prompt on entry, white and an empty prompt on exit, then the field's own
    // rule. A rule that refuses the value beeps and takes the focus back.
    auto field = [this](QLineEdit *e, QString prompt, std::function<bool()> rule = {}) {
        onGotFocus(e, [this, e, prompt] {
            Module1::Focus_Set(e, 1, Form_Color.Col3, prompt, statusPanel());
        });
        onLostFocus(e, [this, e, rule] {
            Module1::Focus_Set(e, 0, 0, {}, statusPanel());
            bool ok = true;
            guard([&] { ok = !rule || rule(); });
            return ok;
        });
    };
    field(Tanto, u"操作担当者をキーインして下さい"_s, [this] { return Tanto_LostFocus(); });
    field(U_Nen, u"売上日付（年）をキーインして下さい"_s, [this] { return U_Nen_LostFocus(); });
    field(U_Gat, u"売上日付（月）をキーインして下さい"_s, [this] { return U_Gat_LostFocus(); });
    field(U_Nit, u"売上日付（日）をキーインして下さい"_s, [this] { return U_Nit_LostFocus(); });
    field(Kokyaku, u"顧客番号をキーインして下さい"_s, [this] { return Kokyaku_LostFocus(); });
    onGotFocus(Kokyaku, [this] {
        Module1::Focus_Set(
            Kokyaku, 1, Form_Color.Col3, u"顧客番号をキーインして下さい"_s, statusPanel());
        guard([this] { Kokyaku_GotFocus(); });
    });
    field(Shimei, u"氏名をキーインして下さい"_s);
    onGotFocus(Shimei, [this] { Shimei_GotFocus(); });
    field(Kaisya, u"会社名をキーインして下さい"_s);
    field(Denwa1, u"電話番号１をキーインして下さい"_s);
    field(Denwa2, u"電話番号２をキーインして下さい"_s);
    field(Denwa3, u"電話番号３をキーインして下さい"_s);
    field(Seibetu, u"性別：男(0)女(1)をキーインして下さい"_s);
    field(Yubin, u"郵便番号をキーインして下さい"_s, [this] { return Yubin_LostFocus(); });
    field(Jusyo1, u"住所１をキーインして下さい"_s);
    field(Jusyo2, u"住所２をキーインして下さい"_s);
    field(Kenmei, u"県コードをキーインして下さい"_s, [this] { return Kenmei_LostFocus(); });
    field(
        SeinenYY, u"生年月日（年）をキーインして下さい"_s, [this] { return SeinenYY_LostFocus(); });
    field(
        SeinenMM, u"生年月日（月）をキーインして下さい"_s, [this] { return SeinenMM_LostFocus(); });
    field(
        SeinenDD, u"生年月日（日）をキーインして下さい"_s, [this] { return SeinenDD_LostFocus(); });
    field(Mail, u"メールアドレスをキーインして下さい"_s);
    for (int i = 0; i < 6; ++i) {
        QLineEdit *e = FreeTxt[std::size_t(i)];
        onGotFocus(e, [this, e, i] {
            Module1::Focus_Set(e,
                               1,
                               Form_Color.Col3,
                               txt::nullTrim(app::G.Free_Name[std::size_t(i + 1)]) +
                                   u"コードをキーインして下さい"_s,
                               statusPanel());
        });
        onLostFocus(e, [this, e, i] {
            Module1::Focus_Set(e, 0, 0, {}, statusPanel());
            bool ok = true;
            guard([&] { ok = FreeTxt_LostFocus(i); });
            return ok;
        });
    }
    field(Jikoku, u"到着時刻をキーインして下さい"_s);
}

bool F_Yoyaku::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Lbl_Iro) {
            guard([this] { Lbl_Iro_Click(); });
            return true;
        }
        for (std::size_t i = 0; i < Label1.size(); ++i) {
            if (Label1[i] && watched == Label1[i]) {
                guard([this, i] { Label1_Click(int(i)); });
                return true;
            }
        }
    }
    return FormBase::eventFilter(watched, event);
}

// ---- opening ----------------------------------------------------------------------------------

bool F_Yoyaku::Form_Load()
{
    auto &g = app::G;
    // A.
    Old_Kokyaku.clear();
    Kokyaku_Flag = 2;
    Nyukin->setText(u"0"_s);
    Urikin->setText(u"0"_s);
    Old_Shimei.clear();
    Old_Kkey = -1;
    const bool stored = g.Yoyaku_Mode == 1 || g.Yoyaku_Mode == 2;

    switch (g.Yoyaku_Mode) {
    case 0: // B. New reception.
        setIro(kWhite);
        if (g.Nyuryoku_Mode != 0) {
            setWindowTitle(u"Kelvane2 <新規入力>"_s);
            Form_Color = g.Hyoji_Color[13];
            SSPanel1[1]->hide();
            Module1::LogB_Put(u"新規入力開始"_s, u" "_s);
        } else {
            setWindowTitle(u"Kelvane2 <新規予約>"_s);
            Form_Color = g.Hyoji_Color[6];
            SSPanel1[1]->show();
            Module1::LogB_Put(u"新規予約開始"_s, u" "_s);
        }
        Cmd_Massyo->setEnabled(false);
        Ukeban->setText(Yoyaku::Kari_Ukeban());
        g.Now_Ukeban = Ukeban->text();
        g.Old_Ukeban = Ukeban->text();
        Master::Heya_Row = Master::Heya_Row_Values{};
        Master::Heya_Row.Heya_Status = 1;
        break;
    case 1: // C. Change.
        setWindowTitle(u"Kelvane2 <予約変更>"_s);
        Form_Color = g.Hyoji_Color[g.Nyuryoku_Mode != 0 ? 13 : 7];
        SSPanel1[1]->setVisible(g.Nyuryoku_Mode == 0);
        Master::Heya_Row = Master::Heya_Row_Values{};
        Master::Heya_Row.Heya_Status = 1;
        Check2->setChecked(false);
        Module1::LogB_Put(g.Nyuryoku_Mode != 0 ? u"入力変更開始"_s : u"予約変更開始"_s,
                          g.Select_Ukeban);
        break;
    case 2: // D. Check-in.
        setWindowTitle(u"Kelvane2 <チェックイン>"_s);
        Form_Color = g.Hyoji_Color[8];
        Master::Heya_Row = Master::Heya_Row_Values{};
        Master::Heya_Row.Heya_Status = 2;
        Check2->setChecked(true);
        Module1::LogB_Put(u"チェックイン開始"_s, g.Select_Ukeban);
        break;
    default:
        break;
    }
    if (stored) {
        // E.
        Cmd_Massyo->setEnabled(true);
        Ukeban->setText(g.Select_Ukeban);
        g.Now_Ukeban = g.Select_Ukeban;
        g.Old_Ukeban = Ukeban->text();
    }

    // Everything the opening writes is one transaction: the work tables emptied, the chosen
    // nights or the stored reception claimed with its backups, the work copies of its lines and
    // the room list. A refusal or a failure anywhere rolls all of it back, so nothing stays held
    // or half copied; another terminal waits for one commit. What is shown comes after it.
    QStringList taken;
    bool refused = false;
    std::vector<Uriage::Fill_Gap> gaps;
    std::vector<Nyukin_Line> payments;
    {
        db::Transaction tx(app::mainDb());
        Rireki::Rireki_Clear();
        Work_Clear();
        Uriage::Work_Tujo_Clear();
        Uriage::Work_Syukei_Clear();
        Uriage::Work_Seikyu_Clear();
        if (g.Yoyaku_Mode == 0) {
            Rireki::Rireki_Add(u"新規予約開始"_s);
            // Whatever this terminal left under its temporary number is not this reservation's.
            Yoyaku::Nokori_Del();
            if (g.Nyuryoku_Mode == 0 && g.Shinki_Kensu > 0) {
                taken = Heya_Kakuho();
                // Not one chosen night could be held: there is no booking to open.
                refused = taken.size() >= std::min<int>(g.Shinki_Kensu, app::Globals::shinkiMax);
            }
            Meisai::Meisai_Clear();
        } else if (stored) {
            Rireki::Rireki_Add(g.Yoyaku_Mode == 1 ? u"予約変更開始"_s : u"チェックイン操作開始"_s);
            // The backups are taken and the whole reception claimed in one step: nobody can
            // take it in between.
            Work_Del();
            Work_Save();
            Nyukin_Taihi();
            refused = !Module1::Siyo_Claim(g.Select_Ukeban);
            if (!refused) {
                Meisai::Meisai_Clear();
                Uriage::Work_Tujo_Load();
                Uriage::Work_Syukei_Load();
                Uriage::Work_Seikyu_Load();
                gaps = Uriage::Work_Seikyu_Fill();
                payments = Nyukin_Read();
            }
        }
        if (!refused) {
            Hanyo_Set();
            tx.commit();
        }
    }
    // Told once the refusal is rolled back: nothing stays locked while the box is up.
    if (refused) {
        if (stored)
            ui::services().message(u"このデータは他の端末で使用中です"_s);
        else
            ui::services().warn(u"次の泊は他の予約が入ったため確保できませんでした。\n"_s +
                                taken.join(u'\n'));
        return false;
    }
    // The opening has taken rows that the close path gives back.
    m_holding = g.Yoyaku_Mode == 0 || stored;

    if (g.Yoyaku_Mode == 0) {
        Spread1_Set();
        Kikan_Disp();
        Spread4->setMaxRows(0);
        Spread5->setMaxRows(0);
    } else if (stored) {
        showStored(gaps, payments);
    }
    // F.
    salesOnlyLayout();
    // G.
    applyColours();
    for (int i = 0; i < 6; ++i)
        Label1[std::size_t(14 + i)]->setText(txt::nullTrim(g.Free_Name[std::size_t(i + 1)]));
    for (int i = 0; i < 4; ++i)
        Label1[std::size_t(23 + i)]->setText(txt::nullTrim(g.Nin_Name[std::size_t(i + 1)]));
    setVisitFieldsVisible(g.Nyuryoku_Mode == 0 && !visitHidden());
    // A sales-only entry has no stay panel: the window is that much shorter.
    resize(twips(15210), twips(10815) - (g.Nyuryoku_Mode == 1 ? twips(2040) : 0));
    Tanto->setFocus();
    return true;
}

void F_Yoyaku::showStored(const std::vector<Uriage::Fill_Gap> &gaps,
                          const std::vector<Nyukin_Line> &payments)
{
    Spread1_Set();
    if (!gaps.empty())
        ui::services().message(Uriage::Fill_Gap_Text(gaps), ui::Icon::Warning);
    Uriage_List();
    Nyukin_Show(payments);
    Header_Get();
    Old_Shimei = txt::nullTrim(Shimei->text());
    Rireki_Disp();
    bool ok = false;
    const qint32 key = Kkey->text().trimmed().toInt(&ok);
    if (ok)
        Old_Kkey = key;
    Kako_Disp();
    Old_Kokyaku = txt::nullTrim(Kokyaku->text());
    m_lastKokyaku = Old_Kokyaku;
}

void F_Yoyaku::salesOnlyLayout()
{
    const auto &g = app::G;
    const bool salesOnly = g.Nyuryoku_Mode == 1;
    for (int i = 41; i <= 44; ++i)
        Label1[std::size_t(i)]->setVisible(salesOnly);
    for (QLineEdit *e : {U_Nen, U_Gat, U_Nit})
        e->setVisible(salesOnly);
    Label4->setVisible(salesOnly);
    Label5->setVisible(salesOnly);
    if (salesOnly) {
        if (g.Yoyaku_Mode == 0) {
            U_Nen->setText(txt::formatAs(g.Hyoji_Hiduke, u"yy"));
            U_Gat->setText(txt::formatAs(g.Hyoji_Hiduke, u"mm"));
            U_Nit->setText(txt::formatAs(g.Hyoji_Hiduke, u"dd"));
        }
        Cmd_Massyo->setText(u"売上の削除"_s);
        Check2->hide();
        Kokyaku->setText(salesOnlyNumber);
        Kokyaku_LostFocus();
    } else {
        Cmd_Massyo->setText(u"予約の抹消"_s);
    }
    const bool flag = !salesOnly;
    for (std::size_t i = 0; i < 6; ++i) {
        FreeTxt[i]->setEnabled(flag);
        FreeBut[i]->setEnabled(flag);
    }
    Check1->setVisible(flag);
    Cmd_Kokyaku->setVisible(flag);
    Cmd_KHenko->setEnabled(flag && Cmd_KHenko->isEnabled());
    Kokyaku->setEnabled(flag);
    Shimei->setEnabled(flag);
    for (int i = 4; i <= 13; ++i)
        Label1[std::size_t(i)]->setVisible(flag);
    for (QWidget *w : std::initializer_list<QWidget *>{SeibetuLbl,
                                                       KenLbl,
                                                       NenLbl,
                                                       Kaisya,
                                                       Denwa1,
                                                       Denwa2,
                                                       Denwa3,
                                                       Seibetu,
                                                       Yubin,
                                                       Kenmei,
                                                       Jusyo1,
                                                       Jusyo2,
                                                       SeinenYY,
                                                       SeinenMM,
                                                       SeinenDD,
                                                       Mail,
                                                       Command7,
                                                       Command9,
                                                       Command10})
        w->setVisible(flag);
    if (salesOnly)
        setVisitFieldsVisible(false);
}

void F_Yoyaku::applyColours()
{
    paint(this, Form_Color.Col1);
    paint(Check1, Form_Color.Col1);
    paint(Check2, Form_Color.Col2, Form_Color.Col2t);
    for (QFrame *f : SSPanel1)
        paint(f, Form_Color.Col2);
    for (QLabel *l : Label1)
        if (l)
            paint(l, Form_Color.Col2, Form_Color.Col2t);
    paint(Label4, Form_Color.Col1, Form_Color.Col2t);
    paint(Label5, Form_Color.Col1, Form_Color.Col2t);
}

void F_Yoyaku::setIro(qint32 bgr)
{
    m_iro = bgr;
    paint(Lbl_Iro, bgr);
}

bool F_Yoyaku::visitHidden() const
{
    const QString k = Kokyaku->text();
    return k == u"02"_s || k == u"99"_s;
}

void F_Yoyaku::setVisitFieldsVisible(bool on)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label1[37], Label1[38], Label1[39], L_Kaisu, Zenkai})
        w->setVisible(on);
}

// ---- customer -----------------------------------------------------------------------------------

void F_Yoyaku::Kokyaku_GotFocus()
{
    Check1->setChecked(false);
    Check1->setEnabled(false);
    Cmd_KHenko->setEnabled(false);
}

bool F_Yoyaku::Kokyaku_LostFocus()
{
    auto &g = app::G;
    const QString typed = Kokyaku->text();
    if (typed == salesOnlyNumber && g.Nyuryoku_Mode == 0)
        return false; // beep, focus back
    const QString number = txt::nullTrim(typed);
    // The number last resolved: typing it again keeps what is on screen, edits included;
    // typing the opening number after visiting another customer loads the opening one again.
    // A number whose customer was never found (a header without customer key) is looked up.
    const bool resolved = Kokyaku_Flag == 1 || !Kkey->text().isEmpty();
    if (number == txt::nullTrim(m_lastKokyaku) && resolved) {
        Check1->setEnabled(true);
        return true;
    }
    Kokyaku_Flag = 0;
    if (txt::lenByte(number) == 0)
        return true;
    qint32 key = 0;
    const qint16 n = Master::Kokyaku_Tel_Count(typed, key);
    if (n == 1) {
        Kokyaku_Flag = 2;
        Check1->setEnabled(true);
        Kkey->setText(QString::number(key));
        Kokyaku_Disp(Kkey->text());
        m_lastKokyaku = number;
    } else if (n > 1) {
        Check1->setEnabled(false);
        Kokyaku_New();
        g.Dlg_Name = number;
        Kokyaku_Select(1);
        if (g.Dlg_Kekka != 0) {
            Kokyaku_Flag = 2;
            Bango->setText(Kokyaku->text());
            Cmd_KHenko->setEnabled(true);
            Check1->setEnabled(true);
        } else {
            Kokyaku_New();
            Kokyaku->clear();
            m_lastKokyaku.clear();
        }
    } else {
        Kokyaku_New();
        Cmd_KHenko->setEnabled(false);
        Check1->setEnabled(false);
        m_lastKokyaku = number;
    }
    return true;
}

void F_Yoyaku::Shimei_GotFocus()
{
    Module1::Focus_Set(Shimei, 1, Form_Color.Col3, u"氏名をキーインして下さい"_s, statusPanel());
    guard([this] { Kako_Disp(); });
}

void F_Yoyaku::Cmd_Kokyaku_Click()
{
    app::G.Dlg_Value[2] = 0;
    Kokyaku_Select(0);
}

void F_Yoyaku::Kokyaku_Select(int kind)
{
    auto &g = app::G;
    g.Dlg_Value[1] = kind;
    g.Dlg_Value[2] = 0;
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Select_Kokyaku, this);
    if (g.Dlg_Kekka != -1)
        return;
    Kkey->setText(QString::number(g.Dlg_Code));
    Kokyaku->setText(g.Dlg_Text[1]);
    Kokyaku_Rec rec;
    Master::Kokyaku_Get(g.Dlg_Code, rec);
    Kokyaku_Flag = 2;
    loadCustomer(rec);
    m_lastKokyaku = txt::nullTrim(Kokyaku->text());
    Shimei->setFocus();
    // After the modal search the window is not active yet: its activation brings the focus
    // without a visit, so 氏名 is entered here as typing into it does.
    if (!isActiveWindow())
        Shimei_GotFocus();
}

void F_Yoyaku::Kokyaku_Disp(const QString &key)
{
    Kokyaku_Rec rec;
    Master::Kokyaku_Get(txt::valLong(key), rec);
    Bango->setText(Kokyaku->text());
    loadCustomer(rec);
    Cmd_KHenko->setEnabled(true);
    Check1->setEnabled(true);
}

void F_Yoyaku::loadCustomer(const Kokyaku_Rec &rec)
{
    customerBoxes().show(rec);
    Memo->setPlainText(rec.memo);
    L_Kaisu->setText(QString::number(rec.kaisu));
}

void F_Yoyaku::Kokyaku_New()
{
    Kkey->clear();
    Bango->clear();
    Kokyaku_Flag = 1;
    customerBoxes().clear();
    Memo->clear();
    L_Kaisu->clear();
    Cmd_KHenko->setEnabled(false);
}

// ---- single fields ----------------------------------------------------------------------------

bool F_Yoyaku::Tanto_LostFocus()
{
    padCode(Tanto);
    QString unused;
    TantoMei->setText(Master::Tanto_Name_Get(txt::nullTrim(Tanto->text()), unused));
    return true;
}

void F_Yoyaku::Cmd_Tanto_Click()
{
    auto &g = app::G;
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Select_Tanto, this);
    if (g.Dlg_Kekka == -1) {
        Tanto->setText(txt::formatAs(g.Dlg_Code, u"00"));
        TantoMei->setText(txt::nullTrim(g.Dlg_Name));
        Kokyaku->setFocus();
    } else {
        Tanto->setFocus();
    }
}

KokyakuBoxes F_Yoyaku::customerBoxes()
{
    return KokyakuBoxes::of(*this);
}

bool F_Yoyaku::Yubin_LostFocus()
{
    customerBoxes().Yubin_LostFocus();
    return true;
}

void F_Yoyaku::Command7_Click()
{
    customerBoxes().Command7_Click();
}

bool F_Yoyaku::Kenmei_LostFocus()
{
    customerBoxes().Kenmei_LostFocus();
    return true;
}

void F_Yoyaku::Command9_Click()
{
    customerBoxes().Command9_Click();
}

bool F_Yoyaku::SeinenYY_LostFocus()
{
    customerBoxes().SeinenYY_LostFocus();
    return true;
}

bool F_Yoyaku::SeinenMM_LostFocus()
{
    return customerBoxes().SeinenMM_LostFocus();
}

bool F_Yoyaku::SeinenDD_LostFocus()
{
    return customerBoxes().SeinenDD_LostFocus();
}

void F_Yoyaku::Command10_Click()
{
    customerBoxes().Command10_Click();
}

bool F_Yoyaku::FreeTxt_LostFocus(int Index)
{
    if (Index < 0 || Index > 5)
        return true;
    QLineEdit *e = FreeTxt[std::size_t(Index)];
    padCode(e);
    FreeLbl[std::size_t(Index)]->setText(
        Master::Free_Name_Get(txt::nullTrim(e->text()), qint16(Index)));
    return true;
}

void F_Yoyaku::FreeBut_Click(int Index)
{
    auto &g = app::G;
    if (Index < 0 || Index > 5)
        return;
    g.Dlg_Value[1] = Index;
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Select_Free, this);
    if (g.Dlg_Kekka != 0) {
        FreeTxt[std::size_t(Index)]->setText(txt::formatAs(g.Dlg_Code, u"00"));
        FreeLbl[std::size_t(Index)]->setText(g.Dlg_Name);
    }
    FreeTxt[std::size_t(Index)]->setFocus();
}

// ---- sales date -----------------------------------------------------------------------------

bool F_Yoyaku::U_Nen_LostFocus()
{
    return m_uDate.leave(U_Nen);
}

bool F_Yoyaku::U_Gat_LostFocus()
{
    return m_uDate.leave(U_Gat);
}

bool F_Yoyaku::U_Nit_LostFocus()
{
    return m_uDate.leave(U_Nit);
}

// ---- colour, captions --------------------------------------------------------------------------

void F_Yoyaku::Lbl_Iro_Click()
{
    // A cancelled dialog keeps the colour the reservation has.
    if (const auto c = ui::pickColor(this))
        setIro(*c);
}

void F_Yoyaku::Label1_Click(int Index)
{
    QWidget *target = nullptr;
    switch (Index) {
    case 1:
        target = Tanto;
        break;
    case 2:
        target = Kokyaku;
        break;
    case 3:
        target = Shimei;
        break;
    case 4:
        target = Kaisya;
        break;
    case 5:
        target = Denwa1;
        break;
    case 6:
        target = Seibetu;
        break;
    case 7:
        target = Yubin;
        break;
    case 8:
        target = Jusyo1;
        break;
    case 9:
        target = Kenmei;
        break;
    case 10:
        target = SeinenMM;
        break;
    case 11:
        target = SeinenYY;
        break;
    case 12:
        target = SeinenDD;
        break;
    case 13:
        target = Mail;
        break;
    case 22:
        target = Jikoku;
        break;
    default:
        if (Index >= 14 && Index <= 19)
            target = FreeTxt[std::size_t(Index - 14)];
        break;
    }
    if (target && target->isEnabled() && target->isVisible())
        target->setFocus();
}
