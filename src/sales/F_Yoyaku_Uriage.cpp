/*
 * Edits one sales line of the reception in app::G.Old_Ukeban. Leaving the code box loads the item
 * from the master into m_rec and into labels; several are hidden (sBunsan, SYukuhaku,
 * Services_Code, Syohizei_Code, Uking, RoomChage), and later handlers read them back as state.
 * Kingaku_Disp works the price through Kingaku into base, service and tax amounts and must run
 * before those labels are read. For a package item (sBunsan "-1"), the grid splits the price over
 * the set's parts: parts 2 and on keep their own prices and the first takes the rest.
 * Command2_Click checks everything and writes the line with its parts in a work transaction.
 */
#include "sales/F_Yoyaku_Uriage.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kingaku.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/Master.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Cp932Validator.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HoldWhole.h"
#include "platform/ui/InputRules.h"
#include "sales/F_Yoyaku_Uriage_Tanka.h"
#include "sales/PackageSplit.h"
#include "sales/SalesForm.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// roomCharge() only tests whether RoomChage holds text, so this note shown there doubles as the
// room-charge flag.
const QString roomChargeNote = u"RoomCharge (数量は１に固定されます）"_s;

// Reads a label's text as a signed number; used for hidden state labels and amount labels alike.
qint32 num(const QLabel *l)
{
    return txt::valSigned(l->text());
}

QString plain(qint64 n)
{
    return QString::number(n);
}

// Grid columns of the distribution.
enum Col {
    cCode = 1,
    cName = 2,
    cBumon = 3,
    cTanka = 4,
    cZeiName = 5,
    cSerName = 6,
    cKihonM = 7,
    cSerUtiM = 8,
    cZeiUtiM = 9,
    cSerSotoM = 10,
    cZeiSotoM = 11,
    cSyohi = 12,
    cServi = 13,
    cKihon = 14,
    cSer = 15,
    cSer2 = 16,
    cSyo = 17,
    cSyo2 = 18,
    cRitu = 19,
    cBlank = 20
};

} // namespace

F_Yoyaku_Uriage::F_Yoyaku_Uriage(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
}

// The rows of the item's form: the widget they stand on, its grid and the makers of their
// captions, boxes and value labels.
struct F_Yoyaku_Uriage::Rows
{
    // w is the form whose Label1 the caption makers fill; top parents every widget they make.
    F_Yoyaku_Uriage &w;
    QWidget *top;
    QGridLayout *g;

    // Label1 is filled by index here, so the same index names a box later: 0 the date, 2 the code,
    // 3 the price and 4 the quantity.
    QLabel *cap(int index, const QString &text) const
    {
        w.Label1[std::size_t(index)] = sales::caption(text, top);
        w.Label1[std::size_t(index)]->setMinimumWidth(w.twips(1215));
        return w.Label1[std::size_t(index)];
    }

    QLabel *small(int index, const QString &text) const
    {
        w.Label1[std::size_t(index)] = new QLabel(text, top);
        return w.Label1[std::size_t(index)];
    }

    // A bytes of 0 sets no byte limit.
    QLineEdit *box(int widthTwips, int bytes, ui::Entry entry = ui::Entry::HalfWidth) const
    {
        auto *b = new QLineEdit(top);
        b->setFixedWidth(w.twips(widthTwips));
        if (bytes > 0)
            limitBytes(b, bytes);
        ui::setEntry(b, entry);
        return b;
    }

    QLabel *value(int widthTwips, bool left = false) const
    {
        auto *l = sales::valueLabel(top, left);
        l->setMinimumWidth(w.twips(widthTwips));
        return l;
    }
};

void F_Yoyaku_Uriage::buildForm()
{
    setKeyPreview(true);
    auto *top = new QWidget(body());
    auto *g = new QGridLayout(top);
    g->setHorizontalSpacing(twips(60));
    g->setVerticalSpacing(twips(60));
    // The row builders only create and place widgets; connectBoxes comes last because it wires
    // boxes and buttons made by all of them.
    const Rows r{*this, top, g};
    buildItemRows(r);
    buildAmountRows(r);
    buildDateRow(r);
    QWidget *bunsan = buildDistribution();
    buildButtonBar();

    // The price and the amounts show whole up to what an invoice can bill, below zero as well.
    const QString amount = Kingaku::widestAmount(u"0");
    for (QWidget *w : std::initializer_list<QWidget *>{UTanka,
                                                       Kihon,
                                                       Services,
                                                       Services2,
                                                       Uking2,
                                                       Zei,
                                                       Services_z,
                                                       Syokei,
                                                       Gokei,
                                                       K_Kihon,
                                                       K_Services,
                                                       K_Syohizei,
                                                       K_Syokei,
                                                       K_Services2,
                                                       K_Syohizei2,
                                                       K_Gokei})
        ui::holdWhole(w, amount);

    auto *v = new QVBoxLayout(body());
    v->addWidget(top);
    v->addWidget(bunsan, 1);
    v->addWidget(SSPanel1);
    statusPanel();
    // At least twips(13740) wide, or wider if the layout needs it.
    setMinimumWidth(std::max(twips(13740), minimumSizeHint().width()));
    connectBoxes();
}

// The item and its price.
void F_Yoyaku_Uriage::buildItemRows(const Rows &r)
{
    // Row 1: item.
    Code = r.box(495, 3);
    Command7 = new QPushButton(u"▼"_s, r.top);
    Command7->setFixedWidth(twips(375));
    Uname = r.value(3375, true);
    BName = r.value(2535, true);
    // The package flag is state the window reads ("-1" / "0"), not a text for the staff: the
    // tall layout is what shows a package item.
    sBunsan = new QLabel(u"0"_s, r.top);
    sBunsan->hide();
    // Starts as "False"; lodging() reads "False", or any text that reads as 0, as not lodging.
    // Form_Load and Code_LostFocus replace it with the item's number.
    SYukuhaku = new QLabel(u"False"_s, r.top);
    SYukuhaku->hide();
    r.g->addWidget(r.cap(2, u"コード"_s), 0, 0);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(Code);
    codeRow->addWidget(Command7);
    codeRow->addWidget(Uname, 1);
    r.g->addLayout(codeRow, 0, 1, 1, 3);
    r.g->addWidget(BName, 0, 4, 1, 2);

    // Row 2: price.
    UTanka = r.box(975, 0);
    // Empty unless applyItemKind marks a room-charge item.
    RoomChage = new QLabel(r.top);
    Kihon = r.value(1095);
    r.g->addWidget(r.cap(3, u"単価"_s), 1, 0);
    r.g->addWidget(UTanka, 1, 1);
    r.g->addWidget(RoomChage, 1, 2, 1, 4);
    r.g->addWidget(r.cap(9, u"基本金額"_s), 1, 7);
    r.g->addWidget(Kihon, 1, 8);
}

// Quantity and service charge, line total and tax.
void F_Yoyaku_Uriage::buildAmountRows(const Rows &r)
{
    // Row 3: quantity and service charge.
    USuryo = r.box(495, 0);
    // Services_Code and Syohizei_Code, below, carry the item's classes for Kingaku_Disp.
    Services_Code = new QLabel(r.top);
    Services_Code->hide();
    Services_N = r.value(1335, true);
    Services_R = r.value(495);
    Services = r.value(1095);
    Services2 = r.value(1095);
    r.g->addWidget(r.cap(4, u"数量"_s), 2, 0);
    r.g->addWidget(USuryo, 2, 1);
    r.g->addWidget(r.cap(12, u"サービス区分"_s), 2, 3);
    r.g->addWidget(Services_N, 2, 4);
    auto *rate = new QHBoxLayout;
    rate->addWidget(Services_R);
    rate->addWidget(r.small(19, u"％"_s));
    r.g->addLayout(rate, 2, 5);
    r.g->addWidget(r.cap(10, u"サービス(内)"_s), 2, 7);
    r.g->addWidget(Services, 2, 8);
    r.g->addWidget(r.cap(15, u"サービス(外)"_s), 2, 9);
    r.g->addWidget(Services2, 2, 10);

    // Row 4: line total and tax.
    Uking2 = r.value(1095);
    // Hidden: holds the unit subtotal k.小計, which Bunsan_Keisan tests and Command2_Click stores as
    // 金額; Uking2 shows the multiplied line total.
    Uking = new QLabel(r.top);
    Uking->hide();
    Syohizei_Code = new QLabel(r.top);
    Syohizei_Code->hide();
    Zei_N = r.value(1335, true);
    Zei = r.value(1095);
    Services_z = r.value(1095);
    r.g->addWidget(r.cap(5, u"金額"_s), 3, 0);
    r.g->addWidget(Uking2, 3, 1);
    r.g->addWidget(r.cap(18, u"消費税区分"_s), 3, 3);
    r.g->addWidget(Zei_N, 3, 4);
    r.g->addWidget(r.cap(11, u"消費税(内)"_s), 3, 7);
    r.g->addWidget(Zei, 3, 8);
    r.g->addWidget(r.cap(16, u"サービス(税)"_s), 3, 9);
    r.g->addWidget(Services_z, 3, 10);
}

// Date, nights, room notation, subtotal and total.
void F_Yoyaku_Uriage::buildDateRow(const Rows &r)
{
    Y1 = r.box(375, 2);
    M1 = r.box(375, 2);
    D1 = r.box(375, 2);
    Inp_Haku = r.box(375, 2);
    // The room notation takes up to 20 bytes with Japanese entry.
    sHeya = r.box(1815, 20, ui::Entry::Japanese);
    Command3 = new QPushButton(u"▼"_s, r.top);
    Command3->setFixedWidth(twips(375));
    Syokei = r.value(1095);
    Gokei = r.value(1095);
    r.g->addWidget(r.cap(0, u"売上日"_s), 4, 0);
    auto *date = new QHBoxLayout;
    date->setSpacing(2); // the date and the nights share two columns
    date->addWidget(Y1);
    date->addWidget(r.small(6, u"年"_s));
    date->addWidget(M1);
    date->addWidget(r.small(7, u"月"_s));
    date->addWidget(D1);
    date->addWidget(r.small(8, u"日"_s));
    date->addWidget(r.small(13, u"から"_s));
    date->addWidget(Inp_Haku);
    date->addWidget(r.small(14, u"泊"_s));
    date->addStretch();
    r.g->addLayout(date, 4, 1, 1, 2); // the room notation follows in column 3
    r.g->addWidget(r.cap(27, u"部屋表記"_s), 4, 3);
    auto *heya = new QHBoxLayout;
    heya->addWidget(sHeya);
    heya->addWidget(Command3);
    r.g->addLayout(heya, 4, 4, 1, 2);
    r.g->addWidget(r.cap(1, u"小計"_s), 4, 7);
    r.g->addWidget(Syokei, 4, 8);
    r.g->addWidget(r.cap(17, u"合計"_s), 4, 9);
    r.g->addWidget(Gokei, 4, 10);
    // The nights of a lodging item keep their room while hidden, so that the window is wide
    // enough for them when they show.
    for (QWidget *w : std::initializer_list<QWidget *>{Label1[13], Label1[14], Inp_Haku}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
        w->hide();
    }
}

// The distribution: grid and totals, shown for a package item only.
QWidget *F_Yoyaku_Uriage::buildDistribution()
{
    auto *bunsan = new QWidget(body());
    Spread1 = new Grid(bunsan);
    Spread1->setOperationMode(Grid::OperationMode::DisplayList);
    Spread1->setMaxCols(cBlank);
    Spread1->setMinimumHeight(twips(2055));

    const struct
    {
        int col;
        const char16_t *head;
        double width;
    } heads[] = {{0, u"", 3},
                 {cCode, u"CODE", 4},
                 {cName, u"名称", 24},
                 {cBumon, u"部門", 14},
                 {cTanka, u"単価", 8},
                 {cZeiName, u"消費税", 8},
                 {cSerName, u"ｻｰﾋﾞｽ", 8},
                 {cKihonM, u"基本", 8},
                 {cSerUtiM, u"サ(内", 8},
                 {cZeiUtiM, u"税(内", 8},
                 {cSerSotoM, u"サ(外", 8},
                 {cZeiSotoM, u"税(外", 8},
                 {cSyohi, u"Syohi", 0},
                 {cServi, u"Servi", 0},
                 {cKihon, u"Kihon", 0},
                 {cSer, u"Ser", 0},
                 {cSer2, u"Ser2", 0},
                 {cSyo, u"Syo", 0},
                 {cSyo2, u"Syo2", 0},
                 {cRitu, u"Ritu", 0},
                 {cBlank, u"", 0}};

    for (const auto &h : heads) {
        Spread1->setText(h.col, 0, QString::fromUtf16(h.head));
        // Hidden columns get no width; Bunsan_Gyo_Keisan and parts() still write and read them.
        if (h.col >= cSyohi)
            Spread1->setColHidden(h.col, true);
        else
            Spread1->setColWidth(h.col, h.width);
    }
    // The parts' prices and amounts show whole, below zero as well, up to what an invoice can
    // bill.
    for (const int c : {cTanka, cKihonM, cSerUtiM, cZeiUtiM, cSerSotoM, cZeiSotoM})
        Spread1->holdWhole(c, Kingaku::widestAmount(u"0"));
    auto *totals = new QGridLayout;
    // Each total puts its caption at col and its value at col+1, so these captions take Label1 20
    // to 26.
    const auto total = [&](int index, const QString &text, int row, int col) {
        Label1[std::size_t(index)] = sales::caption(text, bunsan);
        totals->addWidget(Label1[std::size_t(index)], row, col);
        auto *l = sales::valueLabel(bunsan);
        l->setMinimumWidth(twips(1095));
        totals->addWidget(l, row, col + 1);
        return l;
    };
    // Column 0 stretches, pushing the totals to the right.
    totals->setColumnStretch(0, 1);
    K_Kihon = total(20, u"分散基本金額"_s, 0, 1);
    K_Services = total(21, u"分散サ(内)"_s, 0, 3);
    K_Syohizei = total(22, u"分散税(内)"_s, 0, 5);
    K_Syokei = total(25, u"小計"_s, 0, 7);
    K_Services2 = total(23, u"分散サ(外)"_s, 1, 3);
    K_Syohizei2 = total(24, u"分散税(外)"_s, 1, 5);
    K_Gokei = total(26, u"合計"_s, 1, 7);
    auto *bv = new QVBoxLayout(bunsan);
    bv->setContentsMargins(0, 0, 0, 0);
    bv->addWidget(Spread1);
    bv->addLayout(totals);
    // Hidden, like Cmd_Bunsan below, until Bunsan_Disp sees a package item.
    bunsan->hide();
    m_bunsanArea = bunsan;
    return bunsan;
}

void F_Yoyaku_Uriage::buildButtonBar()
{
    SSPanel1 = new QFrame(body());
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Command1 = new QPushButton(u"閉じる(&N)"_s, SSPanel1);
    Cmd_Bunsan = new QPushButton(u"分散計算"_s, SSPanel1);
    Command2 = new QPushButton(u"登録(&Y)"_s, SSPanel1);
    Command1->setMinimumSize(twips(1335), twips(495));
    Cmd_Bunsan->setMinimumSize(twips(2055), twips(495));
    Command2->setMinimumSize(twips(1335), twips(495));
    Cmd_Bunsan->hide();
    setCloseOnly(Command1);
    auto *buttons = new QHBoxLayout(SSPanel1);
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(Cmd_Bunsan);
    buttons->addWidget(Command2);
}

// Prompts and leave rules of the boxes, the buttons' handlers and the tab order.
void F_Yoyaku_Uriage::connectBoxes()
{
    m_dates = ui::DateBoxes(Y1, M1, D1);
    // Bound to the price box, with a message that ends in Kingaku::billingLimitText().
    m_limit = sales::LineLimit(UTanka, u"金額が大きすぎます。"_s + Kingaku::billingLimitText());
    sales::inputBox(*this, Code, u"売上科目コードを入力して下さい"_s);
    sales::inputBox(*this, UTanka, u"単価を入力して下さい"_s);
    // The prompt is built by a lambda from the item kind: a lodging item that is not a room charge
    // asks for 人数, and any other item for 数量.
    sales::inputBox(*this, USuryo, [this] {
        return (lodging() && !roomCharge() ? u"人数"_s : u"数量"_s) + u"を入力して下さい"_s;
    });
    sales::inputBox(*this, Y1, u"売上日（年）を入力して下さい"_s);
    sales::inputBox(*this, M1, u"売上日（月）を入力して下さい"_s);
    sales::inputBox(*this, D1, u"売上日（日）を入力して下さい"_s);
    sales::inputBox(*this, Inp_Haku, u"宿泊数を入力して下さい"_s);
    sales::inputBox(*this, sHeya, u"請求書印字の際に使用する部屋表記を入力して下さい"_s);
    onLostFocus(Code, [this] { return Code_LostFocus(); });
    onLostFocus(UTanka, [this] { return UTanka_LostFocus(); });
    onLostFocus(USuryo, [this] { return USuryo_LostFocus(); });
    onLostFocus(Inp_Haku, [this] { return Inp_Haku_LostFocus(); });
    // The boxes say why they refuse a value (and beep themselves where they beep).
    for (auto *b : {Code, UTanka, USuryo, Inp_Haku, Y1, M1, D1})
        refuseSilently(b);
    for (auto *d : {Y1, M1, D1})
        onLostFocus(d, [this, d] { return Date_LostFocus(d); });
    // The room notation is never refused; leaving it only runs leaveBox.
    onLostFocus(sHeya, [this] {
        sales::leaveBox(*this, sHeya);
        return true;
    });

    connect(Command7, &QPushButton::clicked, this, [this] { guard([this] { Command7_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { guard([this] { Command3_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    connect(
        Cmd_Bunsan, &QPushButton::clicked, this, [this] { guard([this] { Cmd_Bunsan_Click(); }); });
    setFocusChain({Code,
                   UTanka,
                   USuryo,
                   Y1,
                   M1,
                   D1,
                   Inp_Haku,
                   sHeya,
                   Command2,
                   Command1,
                   Command7,
                   Command3});
}

bool F_Yoyaku_Uriage::lodging() const
{
    // For example, "False" or "0" is not lodging, while "1" or "-1" is.
    const QString t = txt::nullTrim(SYukuhaku->text());
    return t != u"False"_s && txt::valSigned(t) != 0;
}

bool F_Yoyaku_Uriage::package() const
{
    // Only -1 marks a package; 0 or 1 do not.
    return num(sBunsan) == -1;
}

bool F_Yoyaku_Uriage::roomCharge() const
{
    return !RoomChage->text().isEmpty();
}

qint32 F_Yoyaku_Uriage::multiplier() const
{
    // Reads quantity and nights as they stand in their boxes, so every recomputed amount follows
    // their current values.
    return PackageSplit::multiplier(ui::wholeOf(USuryo), ui::wholeOf(Inp_Haku));
}

bool F_Yoyaku_Uriage::Form_Load()
{
    const auto &g = app::G;
    setWindowTitle(u"Kelvane2"_s + u"<売上入力>"_s);
    // Reset before Bunsan_Disp so that it hides the distribution and its button.
    sBunsan->setText(u"0"_s);
    RoomChage->clear();
    Bunsan_Disp();
    // Uriage_Mode 0 adds a line with a proposed date; any other value loads line Uriage_Gyo from
    // the work data and returns false when it is missing.
    if (g.Uriage_Mode == 0) {
        proposeDate();
    } else {
        m_rec.受付番号 = g.Old_Ukeban;
        m_rec.行番号 = g.Uriage_Gyo;
        if (!Uriage::Work_Tujo_Get(m_rec))
            return false;
        Code->setText(txt::formatAs(m_rec.売上CODE, u"000"));
        Uname->setText(m_rec.名称);
        BName->setText(m_rec.部門名称);
        UTanka->setText(plain(m_rec.単価));
        USuryo->setText(plain(m_rec.数量));
        Syohizei_Code->setText(plain(m_rec.消費税区分));
        Services_Code->setText(plain(m_rec.サービス区分));
        Services_R->setText(plain(m_rec.サービス率));
        Services_N->setText(m_rec.サービス名称);
        Zei_N->setText(m_rec.消費税名称);
        SYukuhaku->setText(plain(m_rec.宿泊部門));
        Inp_Haku->setText(plain(m_rec.泊数));
        if (const auto d = txt::parseDate(m_rec.売上日))
            m_dates.set(*d);
        sHeya->setText(m_rec.部屋表記);
        // applyItemKind runs after Inp_Haku is filled, so a non-lodging line shows 1 night
        // whatever was stored.
        applyItemKind(m_rec.宿泊部門 != 0, m_rec.ルームチャージ != 0);
        Kingaku_Disp();
    }
    // Both modes end with an empty, hidden grid.
    Spread1->setMaxRows(0);
    m_bunsanArea->hide();
    adjustSize();
    Code->setFocus();
    return true;
}

void F_Yoyaku_Uriage::proposeDate()
{
    const auto &g = app::G;
    std::optional<QDate> d;
    QString nights;
    // From the invoice window, with check-in C and "2" nights, the proposal is C+2 with 2 nights.
    // Otherwise Nyuryoku_Mode 1 takes a date from three parts, and any other case takes the
    // reservation's check-in and nights.
    if (txt::valLong(g.Yobidasi_Moto) != 0) {
        // From the invoice window: the check-out day and the stay's nights.
        if (const auto cin = txt::parseDate(g.Seikyu_Dymd1))
            d = cin->addDays(txt::valLong(g.Seikyu_HakuLbl));
        nights = g.Seikyu_HakuLbl;
    } else if (g.Nyuryoku_Mode == 1) {
        // Each part is padded to at least two digits before the date is parsed, and the nights box
        // gets 1.
        d = txt::parseDate(u"%1/%2/%3"_s.arg(txt::formatAs(g.Yoyaku_U_Nen, u"00"),
                                             txt::formatAs(g.Yoyaku_U_Gat, u"00"),
                                             txt::formatAs(g.Yoyaku_U_Nit, u"00")));
        nights = u"1"_s;
    } else {
        d = txt::parseDate(g.Yoyaku_CinLbl);
        nights = g.Yoyaku_HakuLbl;
    }
    // A caller without a stay: today.
    m_dates.set(d.value_or(ui::services().today()));
    Inp_Haku->setText(nights);
}

void F_Yoyaku_Uriage::applyItemKind(bool lodgingItem, bool roomChargeItem)
{
    // For example, a lodging room-charge item shows the nights box but captions 数量 and forces
    // quantity 1, while a plain item hides the nights and sets them to 1.
    Label1[4]->setText(lodgingItem ? u"人数"_s : u"数量"_s);
    if (!lodgingItem)
        Inp_Haku->setText(u"1"_s);
    Inp_Haku->setVisible(lodgingItem);
    Label1[13]->setVisible(lodgingItem);
    Label1[14]->setVisible(lodgingItem);
    if (roomChargeItem) {
        RoomChage->setText(roomChargeNote);
        Label1[4]->setText(u"数量"_s);
        USuryo->setText(u"1"_s);
    } else {
        RoomChage->clear();
    }
}

bool F_Yoyaku_Uriage::Code_LostFocus()
{
    sales::leaveBox(*this, Code);
    const auto code = sales::codeOf(Code, Label1[2]->text());
    if (!code)
        return false;
    // Three digits here, for example 5 as "005"; Bunsan_Set queries the set by this text.
    Code->setText(txt::formatAs(*code, u"000"));
    m_rec.売上CODE = *code;
    // Fills m_rec with the item's price, names, classes, flags and package mark, which are read
    // back below.
    Master::Uriage_Kamoku_Get(m_rec);
    // A typed price stays; an empty or 0 price takes the item's.
    if (txt::lenByte(UTanka->text()) < 1 || ui::wholeOf(UTanka) == 0)
        UTanka->setText(plain(m_rec.科目単価));
    Uname->setText(m_rec.名称);
    BName->setText(m_rec.部門名称);
    sBunsan->setText(plain(m_rec.分散セット));
    Syohizei_Code->setText(plain(m_rec.消費税区分));
    Services_Code->setText(plain(m_rec.サービス区分));
    Services_R->setText(plain(m_rec.サービス率));
    Services_N->setText(m_rec.サービス名称);
    Zei_N->setText(m_rec.消費税名称);
    SYukuhaku->setText(plain(m_rec.宿泊部門));
    if (m_rec.数量固定 != 0)
        USuryo->setText(u"1"_s);
    applyItemKind(m_rec.宿泊部門 != 0, m_rec.ルームチャージ != 0);
    // The amounts follow the item at once, so a changed item never keeps the old one's.
    if (ui::wholeBox(UTanka, ui::Sign::NotNegative, true) &&
        ui::wholeBox(USuryo, ui::Sign::NotNegative, true) &&
        ui::wholeBox(Inp_Haku, ui::Sign::NotNegative, true))
        Kingaku_Disp();
    // For a package, this reloads the grid for the new code, which also recomputes the parts.
    Bunsan_Disp();
    return true;
}

bool F_Yoyaku_Uriage::UTanka_LostFocus()
{
    sales::leaveBox(*this, UTanka);
    if (!ui::wholeBoxTold(UTanka, Label1[3]->text(), ui::Sign::NotNegative, true))
        return false;
    return m_limit.priceLeft(Kingaku_Disp());
}

bool F_Yoyaku_Uriage::USuryo_LostFocus()
{
    sales::leaveBox(*this, USuryo);
    // An empty quantity, or any quantity on a room charge, becomes 1 before it is checked.
    if (txt::lenByte(USuryo->text()) < 1 || roomCharge())
        USuryo->setText(u"1"_s);
    // The quantity may not be left empty; the nights, through Inp_Haku_LostFocus, may.
    return factorLeft(USuryo, Label1[4]->text(), false);
}

bool F_Yoyaku_Uriage::Inp_Haku_LostFocus()
{
    sales::leaveBox(*this, Inp_Haku);
    return factorLeft(Inp_Haku, u"泊数"_s, true);
}

bool F_Yoyaku_Uriage::factorLeft(QLineEdit *box, const QString &name, bool emptyOk)
{
    if (!ui::wholeBoxTold(box, name, ui::Sign::NotNegative, emptyOk))
        return false;
    // A line the invoice cannot bill is the price's to put right first, whichever box made it
    // so; once said, the clerk may move on to any factor.
    m_limit.factorLeft(Kingaku_Disp());
    return true;
}

bool F_Yoyaku_Uriage::Date_LostFocus(QLineEdit *box)
{
    sales::leaveBox(*this, box);
    if (m_dates.leave(box))
        return true;
    // A date box refuses with a beep, and says what it takes.
    ui::services().beep();
    m_dates.tell(box, Label1[0]->text());
    return false;
}

// Builds a Kingaku_Rec from the price and the hidden class labels, works out one unit, and checks
// the line total and the billed amount. Any txt::Overflow on the way clears every amount label and
// returns false; other exceptions pass to the caller.
bool F_Yoyaku_Uriage::Kingaku_Disp()
{
    Kingaku::Kingaku_Rec k;
    k.金額 = ui::wholeOf(UTanka);
    k.消費税区分 = qint16(num(Syohizei_Code));
    k.サービス区分 = qint16(num(Services_Code));
    // An empty or 0 rate is written back as 10 into the label itself, so later calls read 10 too.
    if (txt::valLong(Services_R->text()) == 0)
        Services_R->setText(u"10"_s);
    k.サービス率 = qint16(txt::valLong(Services_R->text()));
    // The distribution totals go to 0 on every call; only Bunsan_Keisan writes them again.
    for (auto *l : {K_Kihon, K_Syohizei, K_Syohizei2, K_Services, K_Services2, K_Syokei, K_Gokei})
        l->setText(u"0"_s);
    qint32 lineTotal = 0;
    try {
        Kingaku::Kingaku_Keisan(k);
        // Uking keeps the unit subtotal k.小計, and Uking2 shows it passed through
        // PackageSplit::times with multiplier().
        lineTotal = PackageSplit::times(k.小計, multiplier());
        // The invoice bills the line with the service charge and its tax on top: a line it
        // cannot bill is refused here, where it is entered, not at the check-out.
        Kingaku::Seikyu_Gaku(k, multiplier());
    } catch (const txt::Overflow &) {
        for (auto *l : {Kihon, Services, Zei, Syokei, Services2, Services_z, Gokei, Uking, Uking2})
            l->clear();
        return false;
    }
    m_limit.within();
    Kihon->setText(plain(k.基本金額));
    Services->setText(plain(k.サービス料内));
    Zei->setText(plain(k.消費税内));
    Syokei->setText(plain(k.小計));
    Services2->setText(plain(k.サービス料外));
    Services_z->setText(plain(k.サービス料外税));
    Gokei->setText(plain(k.合計));
    Uking->setText(plain(k.小計));
    Uking2->setText(plain(lineTotal));
    return true;
}

int F_Yoyaku_Uriage::Uriage_Check() const
{
    // For example, a base amount of 0 with a name gives 0, which Command2_Click refuses with the
    // 0-yen message; only a positive base together with a name gives -1.
    return num(Kihon) > 0 && !txt::nullTrim(Uname->text()).isEmpty() ? -1 : 0;
}

void F_Yoyaku_Uriage::Command7_Click()
{
    auto &g = app::G;
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Select_Uriage, this);
    if (g.Dlg_Kekka == -1) {
        // Only the code and name come back; the rest of the item follows from Code_LostFocus when
        // the code box is left.
        Code->setText(txt::formatAs(g.Dlg_Code, u"000"));
        Uname->setText(g.Dlg_Name);
    }
    Code->setFocus();
}

void F_Yoyaku_Uriage::Command3_Click()
{
    auto &g = app::G;
    // Hanyo_Kensu 1 takes Hanyo_Name as it is, more than one opens the picker, and 0 or fewer does
    // nothing.
    if (g.Hanyo_Kensu == 1) {
        sHeya->setText(txt::nullTrim(g.Hanyo_Name));
        sHeya->setFocus();
    } else if (g.Hanyo_Kensu > 1) {
        g.Dlg_Kekka = 0;
        app::openWindow(win::F_Select_Hanyo, this);
        if (g.Dlg_Kekka == -1) {
            sHeya->setText(txt::nullTrim(g.Dlg_Name));
            sHeya->setFocus();
        }
    }
}

void F_Yoyaku_Uriage::Command2_Click()
{
    auto &g = app::G;
    // A refused line says why, and the cursor goes where it is to be put right.
    const auto refuse = [](QWidget *w, const QString &why) {
        ui::services().warn(why);
        w->setFocus();
    };
    // The boxes as they stand now, whichever was left last; a quantity never entered counts 1.
    if (txt::lenByte(USuryo->text()) < 1 || roomCharge())
        USuryo->setText(u"1"_s);
    // Each box is paired with the name its refusal uses; they are checked in this order, and the
    // first refused box gets the cursor.
    const std::pair<QLineEdit *, QString> boxes[] = {
        {UTanka, Label1[3]->text()}, {USuryo, Label1[4]->text()}, {Inp_Haku, u"泊数"_s}};
    for (const auto &[b, name] : boxes) {
        if (!ui::wholeBoxTold(b, name, ui::Sign::NotNegative, true)) {
            b->setFocus();
            return;
        }
    }
    QLineEdit *badDate = nullptr;
    const auto date = m_dates.date(&badDate);
    if (!date) {
        ui::services().beep();
        m_dates.tell(badDate, Label1[0]->text());
        return badDate->setFocus();
    }
    // Recomputed from the boxes as they are now, so Uking, Kihon and the other labels read below
    // are current.
    if (!Kingaku_Disp())
        return m_limit.refuse();

    m_rec.受付番号 = txt::nullTrim(g.Old_Ukeban);
    m_rec.行番号 = g.Uriage_Gyo;
    m_rec.削除 = 0;
    m_rec.売上日 = txt::ymd(*date);
    m_rec.単価 = ui::wholeOf(UTanka);
    m_rec.数量 = ui::wholeOf(USuryo);
    // A lodging line stores the quantity as 人数 and the nights box as 泊数; any other line stores 1
    // for both.
    if (lodging()) {
        m_rec.泊数 = ui::wholeOf(Inp_Haku);
        m_rec.人数 = m_rec.数量;
    } else {
        m_rec.泊数 = 1;
        m_rec.人数 = 1;
    }
    // 金額 is the unit subtotal from the hidden Uking, not the multiplied line total in Uking2.
    m_rec.金額 = num(Uking);
    m_rec.基本金額 = num(Kihon);
    m_rec.消費税_内 = num(Zei);
    m_rec.消費税_外 = num(Services_z);
    m_rec.サービス料_内 = num(Services);
    m_rec.サービス料_外 = num(Services2);
    m_rec.分散セット = num(sBunsan);
    m_rec.部屋表記 = txt::nullTrim(sHeya->text());

    // This check runs after m_rec is filled, so a refusal leaves m_rec changed while nothing is
    // written.
    if (Uriage_Check() == 0) {
        ui::services().beep();
        return refuse(Code,
                      txt::nullTrim(Uname->text()).isEmpty()
                          ? u"売上科目コードを確認して下さい。"_s
                          : u"基本金額が0円の明細は登録できません。"_s);
    }
    if (lodging() && m_rec.泊数 < 1)
        return refuse(Inp_Haku, u"泊数は1以上の整数で入力して下さい。"_s);
    if (package()) {
        bool spread = false;
        try {
            // Bunsan_Keisan may ask for missing part prices here; an Overflow thrown from it
            // refuses the line like an amount past the limit.
            spread = Bunsan_Keisan();
        } catch (const txt::Overflow &) {
            return m_limit.refuse();
        }
        if (!spread) {
            // The first part would take a negative price: the others' prices are the least.
            const qint64 others = qint64(m_rec.単価) - txt::valSigned(Spread1->text(cTanka, 1));
            return refuse(UTanka,
                          u"単価はセットの2行目以降の単価の合計（"_s +
                              txt::formatAs(qlonglong(others), u"#,##0") +
                              u"円）以上で入力して下さい。"_s);
        }
    }
    g.Kamoku_Name = txt::nullTrim(Uname->text());
    try {
        // The line goes to this terminal's work tables only: the shared file stays unlocked.
        db::WorkTransaction tx(app::mainDb());
        // parts() is empty for a line that is not a package; Seikyu_Edaban goes with the line into
        // the work tables.
        Uriage::Uriage_Line_Put(m_rec, lodging(), package(), parts(), g.Seikyu_Edaban, tx.db());
        tx.commit();
    } catch (const txt::Overflow &) {
        return m_limit.refuse();
    }
    // Dlg_Kekka becomes -1 only after the commit.
    g.Dlg_Kekka = -1;
    accept();
}

void F_Yoyaku_Uriage::Command1_Click()
{
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void F_Yoyaku_Uriage::closeRequested()
{
    Command1_Click();
}

void F_Yoyaku_Uriage::Cmd_Bunsan_Click()
{
    // The result is not acted on here; only Command2_Click refuses a negative first part.
    Bunsan_Keisan();
}

// ---- package distribution ----------------------------------------------------------------

void F_Yoyaku_Uriage::Bunsan_Disp()
{
    // The distribution and its button show only for a package, and the grid is reloaded from the
    // code each time.
    if (package()) {
        m_bunsanArea->show();
        Cmd_Bunsan->show();
        Bunsan_Set();
    } else {
        m_bunsanArea->hide();
        Cmd_Bunsan->hide();
    }
    // adjustSize lets the window grow or shrink with the distribution area.
    adjustSize();
}

void F_Yoyaku_Uriage::Bunsan_Set()
{
    db::Recordset rs(app::mainDb(), u"Q_分散セット_GET"_s, {{u"Code"_s, Code->text()}});
    {
        GridFill fill(*Spread1);
        Spread1->setMaxRows(0);
        int i = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            // Rows grow one per record, so a set without parts leaves the grid empty.
            Spread1->setMaxRows(++i);
            const qint32 code = rs.number(u"売上CODE2");
            Spread1->setText(cCode, i, txt::formatAs(code, u"000"));
            Spread1->setAlign(cCode, i, Grid::AlignCenter);
            Spread1->setText(cName, i, rs.text(u"名称"));
            Spread1->setText(cBumon, i, rs.text(u"部門名称"));
            qint32 p = rs.number(u"単価");
            // When changing a line, a part without a master price takes the price stored for the
            // same code at the same row position, through Bunsan_Tanka_Get.
            if (p == 0 && app::G.Uriage_Mode == 1)
                p = Bunsan_Tanka_Get(code, i);
            Spread1->setText(cTanka, i, plain(p));
            Spread1->setText(cZeiName, i, rs.text(u"消費税名称"));
            Spread1->setAlign(cZeiName, i, Grid::AlignCenter);
            Spread1->setText(cSerName, i, rs.text(u"サービス名称"));
            Spread1->setAlign(cSerName, i, Grid::AlignCenter);
            Spread1->setText(cSyohi, i, plain(rs.number(u"消費税区分")));
            Spread1->setText(cServi, i, plain(rs.number(u"サービス区分")));
            const qint32 rate = txt::valLong(rs.text(u"サービス率"));
            // An empty or 0 rate shows as 10, as in Kingaku_Disp.
            Spread1->setText(cRitu, i, rate != 0 ? plain(rate) : u"10"_s);
            Spread1->setText(cBlank, i, u" "_s);
            Bunsan_Gyo_Keisan(p, i);
        }
    }
    // The prices are worked out, and missing ones asked for, with the list painted again.
    Bunsan_Keisan();
}

qint32 F_Yoyaku_Uriage::Bunsan_Tanka_Get(qint32 code, qint32 position) const
{
    db::Recordset rs(app::mainDb(),
                     u"QW_売上データ（集計）・既存の分散基準単価を抽出"_s,
                     {{u"Group"_s, 1},
                      {u"gyo"_s, app::G.Uriage_Gyo},
                      {u"Code"_s, code},
                      {u"Tuban"_s, position}});
    // No stored price gives 0, which Bunsan_Keisan then asks the user for.
    return rs.MoveFirst() ? rs.number(u"単価") : 0;
}

void F_Yoyaku_Uriage::Bunsan_Gyo_Keisan(qint32 price, int row)
{
    // Unit amounts come from the part's own classes in the hidden columns. The visible amount
    // columns hold them passed through PackageSplit::times with multiplier(); the hidden unit
    // columns hold them as they are, for parts().
    const qint32 m = multiplier();
    PackageSplit::Classes classes;
    classes.消費税区分 = qint16(txt::valSigned(Spread1->text(cSyohi, row)));
    classes.サービス区分 = qint16(txt::valSigned(Spread1->text(cServi, row)));
    classes.サービス率 = qint16(txt::valSigned(Spread1->text(cRitu, row)));
    const AmountParts unit = PackageSplit::unitAmounts(price, classes);
    const AmountParts all = PackageSplit::times(unit, m);
    const std::pair<int, qint64> cells[] = {{cKihonM, all.基本金額},
                                            {cSerUtiM, all.サービス料内},
                                            {cZeiUtiM, all.消費税内},
                                            {cSerSotoM, all.サービス料外},
                                            {cZeiSotoM, all.消費税外},
                                            {cKihon, unit.基本金額},
                                            {cSer, unit.サービス料内},
                                            {cSer2, unit.サービス料外},
                                            {cSyo, unit.消費税内},
                                            {cSyo2, unit.消費税外}};
    for (const auto &[col, v] : cells) {
        Spread1->setText(col, row, plain(v));
        Spread1->setAlign(col, row, Grid::AlignRight);
    }
    Spread1->setAlign(cTanka, row, Grid::AlignRight);
    Spread1->setText(cBlank, row, u" "_s);
}

bool F_Yoyaku_Uriage::Bunsan_Keisan()
{
    auto &g = app::G;
    const auto cell = [this](int col, int row) {
        return txt::valSigned(Spread1->text(col, row));
    };
    const int n = Spread1->maxRows();
    bool negative = false;
    // With a unit subtotal of 0 or less, or no parts, prices are left alone and the totals are
    // only summed from what the grid shows; the result is then true.
    if (num(Uking) > 0 && n > 0) {
        std::vector<qint32> others;
        // From the last part up: a part without a price of its own is asked for.
        for (int r = n; r >= 2; --r) {
            // A part still at 0 asks for its price, passing the part's name in Dlg_Text[1]; when
            // run returns false, the price stays 0.
            if (cell(cTanka, r) == 0) {
                ui::services().beep();
                g.Dlg_Text[1] = txt::nullTrim(Spread1->text(cName, r));
                if (F_Yoyaku_Uriage_Tanka::run(this))
                    Spread1->setText(cTanka, r, plain(g.Dlg_Value[1]));
            }
            // Every row follows the quantity and nights as they are now, not as they were
            // when the set was loaded.
            Bunsan_Gyo_Keisan(cell(cTanka, r), r);
            // others is filled from the last part up, so row n comes first.
            others.push_back(cell(cTanka, r));
        }
        // The first part takes what the others leave of the price.
        const qint32 first = PackageSplit::firstPartPrice(ui::wholeOf(UTanka), others);
        // Only a negative first part makes the result false; the grid still shows that price.
        negative = first < 0;
        Spread1->setText(cTanka, 1, plain(first));
        Bunsan_Gyo_Keisan(first, 1);
    }
    std::vector<AmountParts> shown;
    for (int r = 1; r <= n; ++r) {
        // The fields go in the order base, service inside, tax inside, service outside, tax
        // outside, the same order parts() uses for the unit columns.
        shown.push_back({cell(cKihonM, r),
                         cell(cSerUtiM, r),
                         cell(cZeiUtiM, r),
                         cell(cSerSotoM, r),
                         cell(cZeiSotoM, r)});
        Spread1->setText(cBlank, r, u" "_s);
    }
    // 小計() and 合計() are worked out by AmountParts from the five sums.
    const AmountParts t = PackageSplit::totals(shown);
    K_Kihon->setText(plain(t.基本金額));
    K_Services->setText(plain(t.サービス料内));
    K_Syohizei->setText(plain(t.消費税内));
    K_Services2->setText(plain(t.サービス料外));
    K_Syohizei2->setText(plain(t.消費税外));
    K_Syokei->setText(plain(t.小計()));
    K_Gokei->setText(plain(t.合計()));
    return !negative;
}

std::vector<Uriage::Bunsan_Part> F_Yoyaku_Uriage::parts() const
{
    std::vector<Uriage::Bunsan_Part> out;
    // Only a package line has parts; each row gives its code, its price and its one-unit amounts
    // from the hidden columns.
    if (!package())
        return out;
    for (int r = 1; r <= Spread1->maxRows(); ++r) {
        const auto cell = [&](int col) {
            return txt::valSigned(Spread1->text(col, r));
        };
        out.push_back({cell(cCode),
                       cell(cTanka),
                       {cell(cKihon), cell(cSer), cell(cSyo), cell(cSer2), cell(cSyo2)}});
    }
    return out;
}

bool F_Yoyaku_Uriage::run(QWidget *parent)
{
    // The message passed here is the one shown for a change whose line is not found.
    return sales::runLineDialog<F_Yoyaku_Uriage>(parent, u"指定の売上明細が見つかりません。"_s);
}
