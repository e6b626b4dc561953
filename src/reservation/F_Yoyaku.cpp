// The reservation window: its opening and the entry of its single fields. The layout is in
// F_Yoyaku_Form.cpp; registration, closing, deletion and the lists in F_Yoyaku_Data.cpp; the
// stored rows they write in Uketuke.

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
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputRules.h"
#include "platform/ui/PickColor.h"
#include "reservation/Uketuke.h"
#include "reservation/EditForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using reservation::kWhite;
const QString salesOnlyNumber = u"99999999999"_s;

// A code box written back with two digits: "1" → "01"; empty or non-numeric text stays.
void padCode(QLineEdit *e)
{
    const QString t = txt::nullTrim(e->text());
    if (!t.isEmpty() && txt::sujiCheck(t))
        e->setText(txt::formatAs(t, u"00"));
}

// The rule of a sales-date box: a value the boxes cannot hold beeps and is said under the
// date's caption.
bool salesDateLeft(ui::DateBoxes &date, QLineEdit *box, const QString &caption)
{
    if (date.leave(box))
        return true;
    ui::services().beep();
    date.tell(box, caption);
    return false;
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
    const Uketuke::Opening opening = Uketuke::Open();
    // Told once the refusal is rolled back: nothing stays locked while the box is up.
    if (opening.refused) {
        if (!opening.otherFacility.isEmpty())
            ui::services().message(opening.otherFacility);
        else if (stored)
            ui::services().message(u"このデータは他の端末で使用中です"_s);
        else
            ui::services().warn(u"次の泊は他の予約が入ったため確保できませんでした。\n"_s +
                                opening.taken.join(u'\n'));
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
        showStored(opening.gaps, opening.payments);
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
                          const std::vector<Nyukin::Line> &payments)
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
    for (QWidget *w : {SeibetuLbl, KenLbl, NenLbl})
        w->setVisible(flag);
    // The customer's boxes in their tab order; the name stays, enabled or not, as set above.
    for (QLineEdit *e : customerBoxes().textBoxes())
        if (e != Shimei)
            e->setVisible(flag);
    for (QWidget *w : {Command7, Command9, Command10})
        w->setVisible(flag);
    if (salesOnly)
        setVisitFieldsVisible(false);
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
    if (typed == salesOnlyNumber && g.Nyuryoku_Mode == 0) {
        ui::services().beep();
        ui::services().warn(u"この顧客番号は予約を伴わない科目入力にだけ使えます。"_s);
        return false; // focus back
    }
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
    customerBoxes().FreeTxt_LostFocus(Index);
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
    return salesDateLeft(m_uDate, U_Nen, Label1[41]->text());
}

bool F_Yoyaku::U_Gat_LostFocus()
{
    return salesDateLeft(m_uDate, U_Gat, Label1[41]->text());
}

bool F_Yoyaku::U_Nit_LostFocus()
{
    return salesDateLeft(m_uDate, U_Nit, Label1[41]->text());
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
