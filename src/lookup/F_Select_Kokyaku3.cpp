/*
 * Shows one customer read by the key in Dlg_Code, lets the user change and register it, or delete
 * it. The constructor builds the boxes, then Form_Load fills m_rec through Master::Kokyaku_Get and
 * shows it. Each field rule, picker and the reading back of boxes goes through a KokyakuBoxes made
 * afresh from this form by boxes(). Registering copies m_rec, overlays what the boxes hold and
 * writes it. Deleting either deletes at once or, when past data uses the customer, first asks the
 * replacement search for a customer to take its place. Every way out sets Dlg_Kekka for the
 * opener.
 */
#include "lookup/F_Select_Kokyaku3.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "app/Module1.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/Master.h"
#include "lookup/F_Select_Kokyaku_Okikae.h"
#include "lookup/FreeItemEntry.h"
#include "lookup/KokyakuBoxes.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/ui/InputRules.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint32 yellow = 0x00FFFF;

QString trimmed(const QLineEdit *e)
{
    return txt::nullTrim(e->text());
}

QLineEdit *box(const FormBase &f, QWidget *parent, int bytes, bool digits, int width)
{
    return KokyakuBoxes::makeBox(parent, bytes, digits, f.twips(width));
}

QLabel *valueLabel(const FormBase &f, QWidget *parent, int width, bool framed)
{
    auto *l = new QLabel(parent);
    if (framed)
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(f.twips(width));
    return l;
}

QPushButton *pickButton(const FormBase &f, QWidget *parent)
{
    auto *b = new QPushButton(u"▼"_s, parent);
    b->setFixedWidth(f.twips(375));
    return b;
}

} // namespace

F_Select_Kokyaku3::F_Select_Kokyaku3(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
    Form_Load();
}

void F_Select_Kokyaku3::buildForm()
{
    // Key preview lets the form see keys before the focused box does, which the focus-chain
    // handling of FormBase can rely on.
    setKeyPreview(true);
    auto *area = new QWidget(body());
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    buildBoxes(area);
    const int line = placeBoxes(grid);
    grid->addLayout(buildFreeItems(area), line, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    QWidget *panel = buildButtonBar();

    auto *v = new QVBoxLayout(body());
    v->addWidget(area);
    v->addStretch();
    v->addWidget(panel);
    statusPanel();
    connectFields();

    // The focus order runs key box, customer boxes, free-item codes, the action and picker
    // buttons, then the free-item pickers last.
    std::vector<QWidget *> chain{Kokyaku};
    const auto customer = boxes().textBoxes();
    chain.insert(chain.end(), customer.begin(), customer.end());
    chain.insert(chain.end(), FreeTxt.begin(), FreeTxt.end());
    chain.insert(chain.end(), {Command2, Command3, Command1, Command7, Command9, Command10});
    chain.insert(chain.end(), FreeBut.begin(), FreeBut.end());
    setFocusChain(chain);
}

// The captions, boxes, labels and pickers of the customer.
void F_Select_Kokyaku3::buildBoxes(QWidget *area)
{
    const QString captions[] = {u"顧客番号"_s,
                                u"氏名"_s,
                                u"会社名"_s,
                                u"電話"_s,
                                u"性別"_s,
                                u"郵便"_s,
                                u"県名"_s,
                                u"住所"_s,
                                u"生年月日"_s,
                                u"月"_s,
                                u"日"_s,
                                u"前回"_s,
                                u"MAIL"_s};
    // Label1 has 19 entries but only 13 captions; 13 to 18 stay empty here and get the free items'
    // names in Form_Load. Every label gets this form as event filter, so a press on a caption
    // reaches eventFilter and moves the focus.
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        Label1[i] = new QLabel(i < std::size(captions) ? captions[i] : QString(), area);
        Label1[i]->installEventFilter(this);
    }
    Kokyaku = box(*this, area, 11, true, 1800);
    Shimei = box(*this, area, 40, false, 4200);
    Kaisya = box(*this, area, 40, false, 4200);
    Denwa1 = box(*this, area, 11, true, 1800);
    Denwa2 = box(*this, area, 11, true, 1800);
    Denwa3 = box(*this, area, 11, true, 1800);
    Seibetu = box(*this, area, 1, true, 450);
    SeibetuLbl = valueLabel(*this, area, 700, true);
    Yubin = box(*this, area, 7, true, 1200);
    Command7 = pickButton(*this, area);
    Kenmei = box(*this, area, 2, true, 500);
    Command9 = pickButton(*this, area);
    KenLbl = valueLabel(*this, area, 1500, true);
    Jusyo1 = box(*this, area, 40, false, 6000);
    Jusyo2 = box(*this, area, 40, false, 6000);
    SeinenYY = box(*this, area, 4, true, 700);
    NenLbl = valueLabel(*this, area, 1300, true);
    Command10 = pickButton(*this, area);
    SeinenMM = box(*this, area, 2, true, 450);
    SeinenDD = box(*this, area, 2, true, 450);
    Zenkai = valueLabel(*this, area, 1400, true);
    Mail = box(*this, area, 30, false, 4200);
    ui::setEntry(Mail, ui::Entry::HalfWidth);
    // Kkey is hidden and holds the key as text; Command2_Click reads the key back from it with
    // valLong.
    Kkey = new QLabel(area);
    Kkey->hide();
}

// The customer's lines, a caption and its controls each; answers the first line left free.
int F_Select_Kokyaku3::placeBoxes(QGridLayout *grid)
{
    // One line of the form: caption, then its controls, then room to spare.
    int line = 0;
    // Each call puts its caption in column 0 and its controls in a box in column 1, then moves to
    // the next line. Captions 2, 4, 6, 9, 10 and 11 are placed inline among the controls instead
    // of having a line of their own.
    const auto row = [&](int caption, std::initializer_list<QWidget *> ws) {
        grid->addWidget(Label1[std::size_t(caption)], line, 0);
        auto *h = new QHBoxLayout;
        for (QWidget *w : ws)
            h->addWidget(w);
        h->addStretch();
        grid->addLayout(h, line, 1);
        ++line;
    };
    row(0, {Kokyaku});
    row(1, {Shimei, Label1[2], Kaisya});
    row(3, {Denwa1, Denwa2, Denwa3, Label1[4], Seibetu, SeibetuLbl});
    row(5, {Yubin, Command7, Label1[6], Kenmei, Command9, KenLbl});
    row(7, {Jusyo1});
    // The second address line has no caption and takes a line of its own in column 1.
    grid->addWidget(Jusyo2, line++, 1, Qt::AlignLeft);
    row(8,
        {SeinenYY,
         NenLbl,
         Command10,
         SeinenMM,
         Label1[9],
         SeinenDD,
         Label1[10],
         Label1[11],
         Zenkai});
    row(12, {Mail});
    return line;
}

// The free items in two columns of three.
QLayout *F_Select_Kokyaku3::buildFreeItems(QWidget *area)
{
    auto *free = new QGridLayout;
    // Items 0 to 2 fill the left column and 3 to 5 the right: for i = 4, r = 1 and c = 4, so its
    // caption, code box, picker and name label sit in grid columns 4 to 7 of the second row.
    for (int i = 0; i < 6; ++i) {
        const auto k = std::size_t(i);
        FreeTxt[k] = box(*this, area, 3, true, 600);
        FreeBut[k] = pickButton(*this, area);
        FreeLbl[k] = valueLabel(*this, area, 2200, true);
        const int r = i % 3;
        const int c = (i / 3) * 4;
        free->addWidget(Label1[13 + k], r, c);
        free->addWidget(FreeTxt[k], r, c + 1);
        free->addWidget(FreeBut[k], r, c + 2);
        free->addWidget(FreeLbl[k], r, c + 3);
        // Index is captured by value, so each picker button opens the pick for its own item.
        connect(FreeBut[k], &QPushButton::clicked, this, [this, i] {
            guard([&] { FreeBut_Click(i); });
        });
    }
    return free;
}

QWidget *F_Select_Kokyaku3::buildButtonBar()
{
    auto *panel = new QFrame(body());
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Command1 = new QPushButton(u"閉じる(&N)"_s, panel);
    setCloseOnly(Command1);
    Command3 = new QPushButton(u"削除(&D)"_s, panel);
    Command2 = new QPushButton(u"登録(&Y)"_s, panel);
    for (auto *b : {Command1, Command3, Command2})
        b->setMinimumSize(twips(1500), twips(450));
    auto *bar = new QHBoxLayout(panel);
    bar->addWidget(Command1);
    bar->addWidget(Command3);
    bar->addStretch();
    bar->addWidget(Command2);
    return panel;
}

// Prompts, focus colours and the rules run when a box is left; the buttons' handlers.
void F_Select_Kokyaku3::connectFields()
{
    // Every box gets the same focus colour.
    const auto colour = [] {
        return yellow;
    };
    // The key box is wired alone with its own prompt; boxes().wire covers the rest of the
    // customer's boxes.
    KokyakuBoxes::wireBox(*this, Kokyaku, colour, [] { return u"顧客番号をキーインして下さい"_s; });
    boxes().wire(*this, colour);

    // Each handler runs inside guard, which every button and caption press on this form goes
    // through.
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { guard([this] { Command3_Click(); }); });
    connect(Command7, &QPushButton::clicked, this, [this] { guard([this] { Command7_Click(); }); });
    connect(Command9, &QPushButton::clicked, this, [this] { guard([this] { Command9_Click(); }); });
    connect(
        Command10, &QPushButton::clicked, this, [this] { guard([this] { Command10_Click(); }); });
}

void F_Select_Kokyaku3::Form_Load()
{
    const auto &g = app::G;
    setWindowTitle(u"Kelvane2 <顧客メンテナンス>"_s);
    // Free_Name is read from index 1, so caption 13 + i shows Free_Name[i + 1].
    for (std::size_t i = 0; i < 6; ++i)
        Label1[13 + i]->setText(g.Free_Name[i + 1]);

    Kkey->setText(QString::number(g.Dlg_Code));
    // m_rec is reset before the read, so no field of an earlier customer can remain in it.
    m_rec = Kokyaku_Rec{};
    m_rec.key = g.Dlg_Code;
    Master::Kokyaku_Get(g.Dlg_Code, m_rec);

    // A stored date that is not a real date shows as no birth date at all.
    boxes().show(m_rec);
    Kokyaku->setText(m_rec.inkey);
}

bool F_Select_Kokyaku3::eventFilter(QObject *watched, QEvent *event)
{
    // Only a mouse press counts as a caption click; the event is then still handed on to FormBase
    // unchanged.
    if (event->type() == QEvent::MouseButtonPress) {
        for (std::size_t i = 0; i < Label1.size(); ++i)
            if (watched == Label1[i])
                guard([&] { Label1_Click(int(i)); });
    }
    return FormBase::eventFilter(watched, event);
}

void F_Select_Kokyaku3::Label1_Click(int Index)
{
    // Caption index to the box it focuses. Caption 3 goes to the first phone box, and caption 11
    // has no box (前回 is shown in a label), so it focuses nothing. Indexes 13 to 18 go to the free
    // items' code boxes.
    QWidget *const target[] = {Kokyaku,
                               Shimei,
                               Kaisya,
                               Denwa1,
                               Seibetu,
                               Yubin,
                               Kenmei,
                               Jusyo1,
                               SeinenYY,
                               SeinenMM,
                               SeinenDD,
                               nullptr,
                               Mail};
    QWidget *w = nullptr;
    if (Index >= 0 && Index < int(std::size(target)))
        w = target[Index];
    else if (Index >= 13 && Index <= 18)
        w = FreeTxt[std::size_t(Index - 13)];
    if (w)
        w->setFocus();
}

// Most of these rules always accept, answering true whatever the helper did. Only the month and
// day pass on the helper's own answer, so those alone can refuse a value.
bool F_Select_Kokyaku3::Seibetu_LostFocus()
{
    boxes().Seibetu_LostFocus();
    return true;
}

bool F_Select_Kokyaku3::Kenmei_LostFocus()
{
    boxes().Kenmei_LostFocus();
    return true;
}

bool F_Select_Kokyaku3::FreeTxt_LostFocus(int Index)
{
    boxes().FreeTxt_LostFocus(Index);
    return true;
}

bool F_Select_Kokyaku3::SeinenYY_LostFocus()
{
    boxes().SeinenYY_LostFocus();
    return true;
}

bool F_Select_Kokyaku3::SeinenMM_LostFocus()
{
    return boxes().SeinenMM_LostFocus();
}

bool F_Select_Kokyaku3::SeinenDD_LostFocus()
{
    return boxes().SeinenDD_LostFocus();
}

KokyakuBoxes F_Select_Kokyaku3::boxes()
{
    return KokyakuBoxes::of(*this);
}

bool F_Select_Kokyaku3::Yubin_LostFocus()
{
    boxes().Yubin_LostFocus();
    return true;
}

void F_Select_Kokyaku3::Command7_Click()
{
    boxes().Command7_Click();
}

void F_Select_Kokyaku3::Command9_Click()
{
    boxes().Command9_Click();
}

void F_Select_Kokyaku3::Command10_Click()
{
    boxes().Command10_Click();
}

void F_Select_Kokyaku3::FreeBut_Click(int Index)
{
    const auto k = std::size_t(Index);
    freeitem::pick(this, Index, FreeTxt[k], FreeLbl[k]);
}

void F_Select_Kokyaku3::Command1_Click()
{
    // A customer found deleted answers -1, so that the search list is read again.
    app::G.Dlg_Kekka = m_gone ? -1 : 0;
    closeWindow();
}

void F_Select_Kokyaku3::closeRequested()
{
    // Closing the window by its frame takes the same way as 閉じる, so Dlg_Kekka is set either way.
    Command1_Click();
}

void F_Select_Kokyaku3::Command2_Click()
{
    // A birth date is stored whole or not at all: a part typed alone or a day the month does not
    // have is refused before anything is written.
    std::optional<QDate> birth;
    if (!boxes().birth(birth)) {
        ui::services().warn(u"生年月日を確認して下さい"_s);
        SeinenYY->setFocus();
        return;
    }

    // Starting from m_rec keeps every field that the boxes do not show. The key comes from the
    // hidden Kkey, not from the key box the user can edit.
    Kokyaku_Rec rec = m_rec;
    rec.電話番号 = trimmed(Kokyaku);
    rec.inkey = rec.電話番号;
    boxes().read(rec);
    // No date at all stores an empty string; a whole date is stored through txt::ymd.
    rec.seinen = birth ? txt::ymd(*birth) : QString();
    rec.key = txt::valLong(Kkey->text());

    try {
        Master::Kokyaku_Update(rec);
    } catch (const db::Error &e) {
        // Only a row that no longer exists is handled here; any other database error goes on to
        // the caller's guard.
        if (e.code() != SQLITE_NOTFOUND)
            throw;
        // Deleted by another terminal since the list was read: nothing was written.
        Module1::Error_Put(u"customer register"_s, e.message());
        m_gone = true;
        ui::services().warn(u"この顧客は他の端末で削除されています。登録できません"_s);
        return;
    }
    // m_rec follows the written record only once the update succeeded, so record() never shows
    // values that were refused.
    m_rec = rec;
    app::G.Dlg_Kekka = -1;
    accept();
}

bool F_Select_Kokyaku3::deleteCustomer(qint32 replacement)
{
    // Every db::Error is logged and answered with false and a message, so the caller stops without
    // changing Dlg_Kekka. Other exceptions pass through.
    try {
        Master::Kokyaku_Del(m_rec.key, replacement);
    } catch (const db::Error &e) {
        Module1::Error_Put(u"customer delete"_s, e.message());
        if (e.code() == SQLITE_NOTFOUND) {
            // Deleted by another terminal already: closing reads the list again.
            m_gone = true;
            ui::services().warn(u"この顧客は他の端末で削除されています"_s);
        } else {
            ui::services().warn(u"顧客を削除できませんでした。何も変更していません"_s);
        }
        return false;
    }
    return true;
}

void F_Select_Kokyaku3::Command3_Click()
{
    auto &g = app::G;
    auto &ui = ui::services();
    const qint32 key = m_rec.key;
    // When Kokyaku_Siyo_Check answers true, one question is enough and the delete runs with
    // replacement 0. Otherwise the message tells that past data uses the customer, and a
    // replacement must be chosen first.
    if (Master::Kokyaku_Siyo_Check(key)) {
        if (!ui.ask(u"この顧客を削除しますか？"_s))
            return;
        if (!deleteCustomer(0))
            return;
    } else {
        ui.beep();
        if (!ui.ask(
                u"この顧客は過去データで使用されています。顧客を置き換えて削除を続行しますか？"_s)) {
            ui.message(u"顧客削除を中断しました"_s);
            return;
        }
        // Dlg_Kekka is cleared before the search opens, so a search closed without a choice leaves
        // 0 and the delete stops. After a choice, Dlg_Code carries the replacement's key.
        g.Dlg_Kekka = 0;
        {
            F_Select_Kokyaku_Okikae w(this, key);
            ui.openModal(w);
        }
        if (g.Dlg_Kekka == 0) {
            ui.message(u"顧客削除を中断しました"_s);
            return;
        }
        if (!deleteCustomer(g.Dlg_Code))
            return;
    }
    // -1 tells the opener that the list must be read again.
    g.Dlg_Kekka = -1;
    accept();
}
