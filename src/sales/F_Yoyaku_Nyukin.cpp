/*
 * Edits one payment line of the reception in app::G.Now_Ukeban: item code, price, quantity and
 * payment date, with price × quantity shown in Uking. run goes through sales::runLineDialog.
 * Form_Load loads the existing line when Nyukin_Mode is 1 and otherwise proposes a date from the
 * opener's stay. Lost-focus handlers check each box and recompute the amount, while m_limit
 * remembers whether the product has gone past 32 bits. Command2_Click checks every box again,
 * fills m_rec and writes it in a transaction, into the invoice window's working copy or the stored
 * payment lines as fromInvoice() decides, then sets Dlg_Kekka to -1.
 */
#include "sales/F_Yoyaku_Nyukin.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kingaku.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/Master.h"
#include "data/Nyukin.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/ButtonPanel.h"
#include "platform/ui/Cp932Validator.h"
#include "platform/ui/HoldWhole.h"
#include "platform/ui/InputRules.h"
#include "sales/SalesForm.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// What the three date boxes hold, as their refusals name it.
const QString paymentDate = u"入金日"_s;

} // namespace

F_Yoyaku_Nyukin::F_Yoyaku_Nyukin(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
}

void F_Yoyaku_Nyukin::buildForm()
{
    setKeyPreview(true);
    // Label1 keeps this order, so Label1[0], Label1[1] and Label1[2] name the code, price and
    // quantity boxes in their refusals.
    const char16_t *captions[] = {u"コード", u"単価", u"数量", u"金額", u"年", u"月", u"日"};
    for (int i = 0; i < 7; ++i) {
        const QString text = QString::fromUtf16(captions[i]);
        Label1[std::size_t(i)] = i < 4 ? sales::caption(text, body()) : new QLabel(text, body());
        if (i < 4)
            Label1[std::size_t(i)]->setFixedWidth(twips(1215));
    }
    // A bytes of 0 sets no byte limit, as for the price and quantity boxes below.
    const auto box = [&](int widthTwips, int bytes) {
        auto *b = new QLineEdit(body());
        b->setFixedWidth(twips(widthTwips));
        if (bytes > 0)
            limitBytes(b, bytes);
        ui::setEntry(b, ui::Entry::HalfWidth);
        return b;
    };
    Code = box(495, 3);
    Command7 = new QPushButton(u"▼"_s, body());
    Command7->setFixedWidth(twips(375));
    Uname = sales::valueLabel(body(), true);
    Uname->setMinimumWidth(twips(3375));
    UTanka = box(975, 0);
    USuryo = box(495, 0);
    Uking = sales::valueLabel(body());
    Uking->setMinimumWidth(twips(1095));
    Y1 = box(375, 2);
    M1 = box(375, 2);
    D1 = box(375, 2);
    // The price and the amount show whole up to 32 bits, a refund's minus sign included.
    for (QWidget *w : std::initializer_list<QWidget *>{UTanka, Uking})
        ui::holdWhole(w, Kingaku::widestAmount(u"0"));

    auto *g = new QGridLayout;
    g->addWidget(Label1[0], 0, 0);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(Code);
    codeRow->addWidget(Command7);
    codeRow->addWidget(Uname, 1);
    g->addLayout(codeRow, 0, 1, 1, 7);
    g->addWidget(Label1[1], 1, 0);
    g->addWidget(UTanka, 1, 1);
    g->addWidget(Label1[2], 1, 2);
    g->addWidget(USuryo, 1, 3);
    g->addWidget(Label1[3], 1, 4);
    g->addWidget(Uking, 1, 5);
    auto *date = new QHBoxLayout;
    date->addWidget(Y1);
    date->addWidget(Label1[4]);
    date->addWidget(M1);
    date->addWidget(Label1[5]);
    date->addWidget(D1);
    date->addWidget(Label1[6]);
    g->addLayout(date, 1, 6);

    SSPanel1 = ui::buttonPanel(*this, Command1, u"閉じる(&N)"_s, Command2, u"登録(&Y)"_s);
    setCloseOnly(Command1);

    auto *v = new QVBoxLayout(body());
    v->addLayout(g);
    v->addWidget(SSPanel1);
    statusPanel();

    m_dates = ui::DateBoxes(Y1, M1, D1);
    // The refusal text quotes the qint32 maximum with thousands separators, the same bound
    // Nyukin_Kingaku_Disp checks.
    m_limit = sales::LineLimit(
        UTanka,
        u"金額が大きすぎます。入金の金額（単価×数量）は"_s +
            txt::formatAs(qlonglong(std::numeric_limits<qint32>::max()), u"#,##0") +
            u"円までです。"_s);
    sales::inputBox(*this, Code, u"入金科目コードを入力して下さい"_s);
    sales::inputBox(*this, UTanka, u"単価を入力して下さい"_s);
    // The quantity box has its own got-focus handler instead of inputBox, so it can propose 1
    // before the prompt shows.
    onGotFocus(USuryo, [this] { USuryo_GotFocus(); });
    sales::inputBox(*this, Y1, u"売上日（年）を入力して下さい"_s);
    sales::inputBox(*this, M1, u"売上日（月）を入力して下さい"_s);
    sales::inputBox(*this, D1, u"売上日（日）を入力して下さい"_s);
    onLostFocus(Code, [this] { return Code_LostFocus(); });
    onLostFocus(UTanka, [this] { return UTanka_LostFocus(); });
    onLostFocus(USuryo, [this] { return USuryo_LostFocus(); });
    // The boxes say why they refuse a value.
    for (auto *b : {Code, UTanka, USuryo, Y1, M1, D1})
        refuseSilently(b);
    // d is captured by value, so the lambda made for each date box passes that box on.
    for (auto *d : {Y1, M1, D1})
        onLostFocus(d, [this, d] { return Date_LostFocus(d); });

    connect(Command7, &QPushButton::clicked, this, [this] { guard([this] { Command7_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    setFocusChain({Code, UTanka, USuryo, Y1, M1, D1, Command2, Command1, Command7});
}

bool F_Yoyaku_Nyukin::fromInvoice() const
{
    // Any nonzero Yobidasi_Moto means the invoice window opened this dialog; 0, or text that
    // txt::valLong reads as 0, means the reservation window.
    return txt::valLong(app::G.Yobidasi_Moto) != 0;
}

bool F_Yoyaku_Nyukin::Form_Load()
{
    const auto &g = app::G;
    setWindowTitle(u"Kelvane2"_s + u"<入金入力>"_s);
    if (g.Nyukin_Mode == 1) {
        m_rec.受付番号 = g.Now_Ukeban;
        m_rec.行番号 = g.Nyukin_Gyo;
        // Without the line, Form_Load stops here with false and the boxes left empty.
        if (!Nyukin_Get())
            return false;
        // A loaded code shows three digits (7 as "007"), while Code_LostFocus rewrites it with two
        // ("07").
        Code->setText(txt::formatAs(m_rec.入金CODE, u"000"));
        Uname->setText(m_rec.入金名称);
        UTanka->setText(QString::number(m_rec.単価));
        USuryo->setText(QString::number(m_rec.数量));
        if (const auto d = txt::parseDate(m_rec.入金日))
            m_dates.set(*d);
        Nyukin_Kingaku_Disp();
    } else {
        // The last night of the opener's stay; today for an opener without one.
        const auto cin = txt::parseDate(fromInvoice() ? g.Seikyu_Dymd1 : g.Yoyaku_CinLbl);
        const qint32 nights = txt::valLong(fromInvoice() ? g.Seikyu_HakuLbl : g.Yoyaku_HakuLbl);
        m_dates.set(cin ? cin->addDays(nights - 1) : ui::services().today());
    }
    adjustSize();
    Code->setFocus();
    return true;
}

bool F_Yoyaku_Nyukin::Nyukin_Get()
{
    // From the invoice window the line is read where it will be written: its working copy,
    // which also holds the lines added while that window is open.
    const auto line = Nyukin::Line_Get(
        fromInvoice() ? Nyukin::From::Work : Nyukin::From::Stored, m_rec.受付番号, m_rec.行番号);
    // Zeroed before the lookup, so a missing line leaves 0 in both fields.
    m_rec.数量 = m_rec.単価 = 0;
    if (!line)
        return false;
    m_rec.削除 = line->削除;
    m_rec.入金CODE = line->入金CODE;
    m_rec.入金名称 = line->入金名称;
    m_rec.数量 = line->数量;
    m_rec.単価 = line->単価;
    m_rec.入金日 = line->入金日;
    return true;
}

bool F_Yoyaku_Nyukin::Code_LostFocus()
{
    sales::leaveBox(*this, Code);
    // codeOf refuses a bad code with a message naming the code caption; after the master lookup,
    // 入金名称 and 単価 are read from m_rec.
    const auto code = sales::codeOf(Code, Label1[0]->text());
    if (!code)
        return false;
    Code->setText(txt::formatAs(*code, u"00"));
    m_rec.入金CODE = *code;
    Master::Nyukin_Master_Get(m_rec);
    Uname->setText(m_rec.入金名称);
    // Only an empty price box takes the item's price; a typed price stays.
    if (txt::lenByte(txt::nullTrim(UTanka->text())) < 1)
        UTanka->setText(QString::number(m_rec.単価));
    return true;
}

bool F_Yoyaku_Nyukin::UTanka_LostFocus()
{
    sales::leaveBox(*this, UTanka);
    // Payments may go back (a refund): the price may be negative.
    if (!ui::wholeBoxTold(UTanka, Label1[1]->text(), ui::Sign::Signed, true))
        return false;
    // priceLeft gets whether the amount fits, and its result decides whether focus may leave the
    // price box.
    return m_limit.priceLeft(Nyukin_Kingaku_Disp());
}

void F_Yoyaku_Nyukin::USuryo_GotFocus()
{
    // A quantity that is missing, unreadable or below 1 becomes 1 on entry; for example, "0" shows
    // as "1".
    const auto n = txt::parseWhole(USuryo->text(), true);
    if (!n || *n < 1)
        USuryo->setText(u"1"_s);
    sales::enterBox(*this, USuryo, u"数量を入力して下さい"_s);
}

bool F_Yoyaku_Nyukin::USuryo_LostFocus()
{
    sales::leaveBox(*this, USuryo);
    // Leaving the box accepts 0, even though entering it proposes 1.
    if (!ui::wholeBoxTold(USuryo, Label1[2]->text(), ui::Sign::NotNegative, true))
        return false;
    // A payment past the limit is the price's to put right first; once said, the clerk may
    // move on to either factor.
    m_limit.factorLeft(Nyukin_Kingaku_Disp());
    return true;
}

bool F_Yoyaku_Nyukin::Date_LostFocus(QLineEdit *box)
{
    sales::leaveBox(*this, box);
    // A date the three boxes accept lets focus go; otherwise the refusal names the payment date
    // and focus stays.
    if (m_dates.leave(box))
        return true;
    m_dates.tell(box, paymentDate);
    return false;
}

bool F_Yoyaku_Nyukin::Nyukin_Kingaku_Disp()
{
    // The factors are widened to 64 bits first, so the product cannot wrap. For example, 100000 ×
    // 30000 = 3,000,000,000 is past 2,147,483,647, so the amount is cleared and false is returned.
    const qint64 amount = qint64(ui::wholeOf(UTanka)) * ui::wholeOf(USuryo);
    if (amount < std::numeric_limits<qint32>::min() ||
        amount > std::numeric_limits<qint32>::max()) {
        Uking->clear();
        return false;
    }
    m_limit.within();
    Uking->setText(QString::number(amount));
    return true;
}

void F_Yoyaku_Nyukin::Command7_Click()
{
    auto &g = app::G;
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Select_Nyukin, this);
    if (g.Dlg_Kekka == -1) {
        Code->setText(txt::formatAs(g.Dlg_Code, u"00"));
        Uname->setText(g.Dlg_Name);
    }
    Code->setFocus();
}

void F_Yoyaku_Nyukin::Command2_Click()
{
    auto &g = app::G;
    // Checked in the order price, quantity, amount, date, then item name; the first failure
    // returns with the cursor on its box, and nothing is written.
    if (!ui::wholeBoxTold(UTanka, Label1[1]->text(), ui::Sign::Signed, true))
        return UTanka->setFocus();
    if (!ui::wholeBoxTold(USuryo, Label1[2]->text(), ui::Sign::NotNegative, true))
        return USuryo->setFocus();
    if (!Nyukin_Kingaku_Disp())
        return m_limit.refuse();
    QLineEdit *badDate = nullptr;
    const auto date = m_dates.date(&badDate);
    if (!date) {
        m_dates.tell(badDate, paymentDate);
        return badDate->setFocus();
    }

    m_rec.受付番号 = txt::nullTrim(g.Now_Ukeban);
    m_rec.行番号 = g.Nyukin_Gyo;
    m_rec.削除 = 0;
    m_rec.入金日 = txt::ymd(*date);
    m_rec.数量 = ui::wholeOf(USuryo);
    m_rec.単価 = ui::wholeOf(UTanka);
    // An empty name means the code matched no payment item, whether it came through the master
    // lookup or the picker.
    if (txt::lenByte(txt::nullTrim(Uname->text())) < 1) {
        // No payment item for the code: a beep, and what the code box takes.
        ui::services().beep();
        ui::services().warn(u"入金科目コードを確認して下さい。"_s);
        return Code->setFocus();
    }

    if (fromInvoice()) {
        // The invoice window's working copy is a local table: the shared file stays unlocked.
        db::WorkTransaction tx(app::mainDb());
        // The working-copy write gets the invoice's Tuika_Edaban and the transaction's database.
        Master::Seikyu_Nyukin_Put(m_rec, g.Tuika_Edaban, tx.db());
        // commit runs only after the put returns; an exception from the put leaves this method
        // before commit.
        tx.commit();
    } else {
        db::Transaction tx(app::mainDb());
        Master::Nyukin_Meisai_Put(m_rec);
        tx.commit();
    }
    // The result fields are set only after the line was committed.
    g.Dlg_Kekka = -1;
    g.Kamoku_Name = txt::nullTrim(Uname->text());
    accept();
}

void F_Yoyaku_Nyukin::Command1_Click()
{
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void F_Yoyaku_Nyukin::closeRequested()
{
    Command1_Click();
}

bool F_Yoyaku_Nyukin::run(QWidget *parent)
{
    // The message passed here is the one shown for a change whose line is not found.
    return sales::runLineDialog<F_Yoyaku_Nyukin>(parent, u"指定の入金明細が見つかりません。"_s);
}
