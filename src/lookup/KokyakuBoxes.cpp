/*
 * Connects a window's customer controls to the customer record and to the look-ups. show and read
 * copy values between Kokyaku_Rec and the boxes. The *_LostFocus and Command*_Click methods run
 * the postal, prefecture, era and free-item pickers through the shared app::G dialog fields. wire
 * attaches a focus colour, a status prompt and a leave rule to each box. Each caller sets
 * Dlg_Kekka to 0 before opening a picker and treats -1 as a choice. The struct holds only
 * pointers, so its copies act on the same controls.
 */
#include "lookup/KokyakuBoxes.h"

#include "app/Globals.h"
#include "app/Module1.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/Master.h"
#include "data/Records.h"
#include "lookup/FreeItemEntry.h"
#include "platform/text/Text.h"
#include "platform/ui/Cp932Validator.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/InputRules.h"
#include "platform/ui/Services.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

QString boxText(const QLineEdit *e)
{
    return txt::nullTrim(e->text());
}

int thisYear()
{
    return ui::services().today().year();
}

// A month or day box: empty passes; one or two digits from 1 to `max` are zero-padded; anything
// else is refused.
bool padPart(QLineEdit *e, int max)
{
    const QString t = boxText(e);
    if (t.isEmpty())
        return true;
    if (!txt::sujiCheck(t) || t.size() > 2)
        return false;
    const int v = t.toInt();
    if (v < 1 || v > max)
        return false;
    // Padding rewrites the box, so "7" becomes "07"; a month of "13" and any three-character text
    // were refused above.
    e->setText(txt::formatAs(v, u"00"));
    return true;
}

// Copies the postal picker's output into the boxes: Dlg_Text1 is the code, Dlg_Text2 the
// prefecture name for the label, Dlg_Text3 the address and Dlg_Text4 the prefecture code.
void takeAddress(const KokyakuBoxes &b)
{
    const auto &g = app::G;
    b.Yubin->setText(g.Dlg_Text[1]);
    b.Jusyo1->setText(g.Dlg_Text[3]);
    b.KenLbl->setText(g.Dlg_Text[2]);
    b.Kenmei->setText(g.Dlg_Text[4]);
}

} // namespace

void KokyakuBoxes::show(const Kokyaku_Rec &rec) const
{
    Shimei->setText(rec.shimei);
    Kaisya->setText(rec.kaisya);
    Denwa1->setText(rec.tel1);
    Denwa2->setText(rec.tel2);
    Denwa3->setText(rec.tel3);
    Yubin->setText(rec.yubin);
    // The number goes in first so that Seibetu_LostFocus can derive the 男性/女性 label from it.
    Seibetu->setText(QString::number(rec.seibetu));
    Seibetu_LostFocus();
    Mail->setText(rec.mail);
    Jusyo1->setText(rec.jusyo1);
    Jusyo2->setText(rec.jusyo2);
    // Prefecture and free-item codes are shown with two digits, so 5 becomes "05", the same form
    // the leave handlers produce.
    Kenmei->setText(txt::formatAs(rec.ken, u"00"));
    KenLbl->setText(rec.県名);
    for (std::size_t i = 0; i < 6; ++i) {
        FreeTxt[i]->setText(txt::formatAs(rec.free[i], u"00"));
        FreeLbl[i]->setText(rec.f[i]);
    }
    showBirth(rec.seinen);
    Zenkai->setText(rec.zenkai);
}

QLineEdit *KokyakuBoxes::makeBox(QWidget *parent, int bytes, bool digits, int width)
{
    auto *e = new QLineEdit(parent);
    limitBytes(e, bytes);
    if (digits) {
        e->setAlignment(Qt::AlignCenter);
        ui::setEntry(e, ui::Entry::HalfWidth);
    }
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

std::array<QLineEdit *, 14> KokyakuBoxes::textBoxes() const
{
    return {Shimei,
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
            Mail};
}

void KokyakuBoxes::clear() const
{
    // textBoxes also covers the three birth-date boxes, so a partly typed date is cleared as well.
    for (QLineEdit *e : textBoxes())
        e->clear();
    for (std::size_t i = 0; i < 6; ++i) {
        FreeTxt[i]->clear();
        FreeLbl[i]->clear();
    }
    for (QLabel *l : {KenLbl, SeibetuLbl, NenLbl, Zenkai})
        l->clear();
}

void KokyakuBoxes::read(Kokyaku_Rec &rec) const
{
    rec.tel1 = boxText(Denwa1);
    rec.tel2 = boxText(Denwa2);
    rec.tel3 = boxText(Denwa3);
    rec.shimei = boxText(Shimei);
    rec.kaisya = boxText(Kaisya);
    rec.yubin = boxText(Yubin);
    // Prefecture, sex and free-item codes are parsed with txt::valLong and narrowed to qint16, so
    // "05" is stored as 5.
    rec.ken = qint16(txt::valLong(Kenmei->text()));
    rec.seibetu = qint16(txt::valLong(Seibetu->text()));
    rec.mail = boxText(Mail);
    rec.jusyo1 = boxText(Jusyo1);
    rec.jusyo2 = boxText(Jusyo2);
    for (std::size_t i = 0; i < 6; ++i)
        rec.free[i] = qint16(txt::valLong(FreeTxt[i]->text()));
}

void KokyakuBoxes::Yubin_LostFocus() const
{
    auto &g = app::G;
    // An address line that is already typed is kept: the postal code never overwrites it.
    if (txt::lenByte(boxText(Jusyo1)) != 0)
        return;
    const QString code = boxText(Yubin);
    const int n = txt::lenByte(code);
    // The byte length picks the path. "123" (3 bytes) opens the prefix picker, and a 7-byte code
    // is looked up directly. An empty box, or one of 8 or more bytes, does nothing.
    if (n >= 1 && n <= 6) {
        // Dlg_Name carries the prefix to F_Select_Yubin2. Dlg_Kekka is set to 0 so that only a
        // real choice leaves -1.
        g.Dlg_Name = code;
        g.Dlg_Kekka = 0;
        app::openWindow(win::F_Select_Yubin2, form);
        if (g.Dlg_Kekka == -1)
            takeAddress(*this);
    } else if (n == 7) {
        QString ken, kencd;
        // Master::Yubin_Get returns the address and fills the prefecture name and code through its
        // out-parameters.
        Jusyo1->setText(Master::Yubin_Get(code, ken, kencd));
        Kenmei->setText(kencd);
        KenLbl->setText(ken);
    }
}

void KokyakuBoxes::Command7_Click() const
{
    auto &g = app::G;
    const QString code = boxText(Yubin);
    const int n = txt::lenByte(code);
    if (n >= 7)
        return;
    g.Dlg_Kekka = 0;
    if (n == 0) {
        app::openWindow(win::F_Select_Yubin1, form);
    } else {
        g.Dlg_Name = code;
        app::openWindow(win::F_Select_Yubin2, form);
    }
    // After a choice the focus moves on to the address line; otherwise it goes back to the postal
    // code.
    if (g.Dlg_Kekka == -1) {
        takeAddress(*this);
        Jusyo1->setFocus();
    } else {
        Yubin->setFocus();
    }
}

void KokyakuBoxes::Kenmei_LostFocus() const
{
    const QString t = boxText(Kenmei);
    // Only non-empty text that passes txt::sujiCheck is padded with "00", so "3" becomes "03". Any
    // other text stays as typed, and Ken_Name_Get is asked about it unchanged.
    Kenmei->setText(!t.isEmpty() && txt::sujiCheck(t) ? txt::formatAs(t, u"00") : t);
    KenLbl->setText(Master::Ken_Name_Get(Kenmei->text()));
}

void KokyakuBoxes::Seibetu_LostFocus() const
{
    SeibetuLbl->setText(txt::valLong(Seibetu->text()) == 0 ? u"男性"_s : u"女性"_s);
}

void KokyakuBoxes::Command9_Click() const
{
    auto &g = app::G;
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Select_Ken, form);
    if (g.Dlg_Kekka == -1) {
        // On a choice the code comes from Dlg_Code with two digits, and the focus skips past the
        // prefecture to the birth year.
        Kenmei->setText(txt::formatAs(g.Dlg_Code, u"00"));
        KenLbl->setText(txt::nullTrim(g.Dlg_Name));
        SeinenYY->setFocus();
    } else {
        Kenmei->setFocus();
    }
}

void KokyakuBoxes::SeinenYY_LostFocus() const
{
    // birthYear yields nullopt for a year it does not accept. An accepted year is written back as
    // the number it returns.
    const auto y = txt::birthYear(SeinenYY->text(), thisYear());
    if (!y) {
        // Not a birth year: the whole birth date goes.
        for (QLineEdit *e : {SeinenYY, SeinenMM, SeinenDD})
            e->clear();
        NenLbl->clear();
        return;
    }
    SeinenYY->setText(QString::number(*y));
    // A typed year shows the era of its 1 February.
    NenLbl->setText(txt::eraText(QDate(*y, 2, 1)));
}

bool KokyakuBoxes::SeinenMM_LostFocus() const
{
    if (padPart(SeinenMM, 12))
        return true;
    ui::services().warn(u"生年月日の月は1～12で入力して下さい。"_s);
    return false;
}

bool KokyakuBoxes::SeinenDD_LostFocus() const
{
    // padPart runs first, so the day already has two digits when birthDate checks the whole date.
    if (!padPart(SeinenDD, 31)) {
        ui::services().warn(u"生年月日の日は1～31で入力して下さい。"_s);
        return false;
    }
    // With year and month in place the day must exist in that month.
    if (SeinenDD->text().isEmpty() || SeinenYY->text().isEmpty() || SeinenMM->text().isEmpty())
        return true;
    if (txt::birthDate(SeinenYY->text(), SeinenMM->text(), SeinenDD->text(), thisYear()))
        return true;
    // The year and month are parsed again only to word the message. A day of 30 in February gives
    // "1～28" or "1～29", by the days that year's February has.
    const auto y = txt::birthYear(SeinenYY->text(), thisYear());
    const auto m = txt::parseWhole(boxText(SeinenMM), false);
    if (y && m && *m >= 1 && *m <= 12) {
        const QDate first(*y, *m, 1);
        ui::services().warn(
            u"生年月日の日は1～%1で入力して下さい（%2年%3月）。"_s.arg(first.daysInMonth())
                .arg(first.year())
                .arg(first.month()));
    } else {
        // This message is reached when the year or month cannot be parsed, so no day count can be
        // named.
        ui::services().warn(u"生年月日を確認して下さい"_s);
    }
    return false;
}

void KokyakuBoxes::Command10_Click() const
{
    auto &g = app::G;
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Select_Nengo, form);
    if (g.Dlg_Kekka == -1) {
        // The era picker returns the text for the year box in Dlg_Text1 and the era label in
        // Dlg_Text2.
        SeinenYY->setText(txt::nullTrim(g.Dlg_Text[1]));
        NenLbl->setText(g.Dlg_Text[2]);
        SeinenMM->setFocus();
    } else {
        SeinenYY->setFocus();
    }
}

void KokyakuBoxes::showBirth(const QString &seinen) const
{
    const QString t = txt::nullTrim(seinen);
    // The length test keeps short or blank strings away from parseDate; "yyyy/mm/dd" is 10 bytes.
    const auto d = txt::lenByte(t) >= 9 ? txt::parseDate(t) : std::nullopt;
    SeinenYY->setText(d ? txt::formatAs(*d, u"yyyy") : QString());
    SeinenMM->setText(d ? txt::formatAs(*d, u"mm") : QString());
    SeinenDD->setText(d ? txt::formatAs(*d, u"dd") : QString());
    // A stored date shows the era of the date itself.
    NenLbl->setText(d ? txt::eraText(*d) : QString());
}

bool KokyakuBoxes::birth(std::optional<QDate> &date) const
{
    date.reset();
    // Three empty boxes mean no date was given, and that is accepted; any partial entry must make
    // a whole date.
    if (boxText(SeinenYY).isEmpty() && boxText(SeinenMM).isEmpty() && boxText(SeinenDD).isEmpty())
        return true;
    date = txt::birthDate(SeinenYY->text(), SeinenMM->text(), SeinenDD->text(), thisYear());
    return date.has_value();
}

void KokyakuBoxes::FreeTxt_LostFocus(int index) const
{
    const auto k = std::size_t(index);
    freeitem::leave(index, FreeTxt[k], FreeLbl[k]);
}

void KokyakuBoxes::wireBox(FormBase &window,
                           QLineEdit *box,
                           std::function<qint32()> focusColour,
                           std::function<QString()> prompt,
                           std::function<bool()> rule,
                           std::function<void()> entered)
{
    // The handlers capture `window` by reference and the std::function objects by value.
    // focusColour and prompt are called at each focus, so a later change to the colour or the item
    // name shows the next time the box is entered.
    window.onGotFocus(box, [&window, box, focusColour, prompt, entered] {
        Module1::Focus_Set(box, 1, focusColour(), prompt(), window.statusPanel());
        if (entered)
            entered();
    });
    window.onLostFocus(box, [&window, box, rule] {
        // Leaving passes colour 0 to restore the box; an empty rule accepts the exit.
        Module1::Focus_Set(box, 0, 0, QString(), window.statusPanel());
        return rule ? rule() : true;
    });
}

void KokyakuBoxes::wire(FormBase &window, const std::function<qint32()> &focusColour) const
{
    const auto says = [](const QString &text) {
        return [text] {
            return text;
        };
    };
    // A rule that only shows what the box holds, never refusing it.
    const auto shows = [](auto rule) {
        return [rule] {
            rule();
            return true;
        };
    };
    // The handlers capture this copy rather than `this`. The KokyakuBoxes that wire is called on
    // therefore need not outlive the window's handlers, and the copy's pointers still reach the
    // same controls.
    const KokyakuBoxes b = *this;
    const auto box = [&](QLineEdit *e, const QString &prompt, std::function<bool()> rule = {}) {
        wireBox(window, e, focusColour, says(prompt), std::move(rule));
    };
    box(Shimei, u"氏名をキーインして下さい"_s);
    box(Kaisya, u"会社名をキーインして下さい"_s);
    box(Denwa1, u"電話番号１をキーインして下さい"_s);
    box(Denwa2, u"電話番号２をキーインして下さい"_s);
    box(Denwa3, u"電話番号３をキーインして下さい"_s);
    // The rules for sex, postal code, prefecture, birth year and free items only refresh what the
    // box and its label show, and they never hold the focus. The month and day rules return their
    // own verdict.
    box(Seibetu, u"性別：男(0)女(1)をキーインして下さい"_s, shows([b] { b.Seibetu_LostFocus(); }));
    box(Yubin, u"郵便番号をキーインして下さい"_s, shows([b] { b.Yubin_LostFocus(); }));
    box(Jusyo1, u"住所１をキーインして下さい"_s);
    box(Jusyo2, u"住所２をキーインして下さい"_s);
    box(Kenmei, u"県コードをキーインして下さい"_s, shows([b] { b.Kenmei_LostFocus(); }));
    box(SeinenYY, u"生年月日（年）をキーインして下さい"_s, shows([b] { b.SeinenYY_LostFocus(); }));
    box(SeinenMM, u"生年月日（月）をキーインして下さい"_s, [b] { return b.SeinenMM_LostFocus(); });
    box(SeinenDD, u"生年月日（日）をキーインして下さい"_s, [b] { return b.SeinenDD_LostFocus(); });
    // The month and day rules say what they take.
    window.refuseSilently(SeinenMM);
    window.refuseSilently(SeinenDD);
    box(Mail, u"メールアドレスをキーインして下さい"_s);
    for (int i = 0; i < 6; ++i)
        wireBox(
            window,
            FreeTxt[std::size_t(i)],
            focusColour,
            // The item's name as the settings give it when the box is entered.
            [i] {
                // Free_Name is 1-based here: box i uses Free_Name[i + 1], so box 0 shows the name
                // of item 1.
                return txt::nullTrim(app::G.Free_Name[std::size_t(i) + 1]) +
                       u"コードをキーインして下さい"_s;
            },
            shows([b, i] { b.FreeTxt_LostFocus(i); }));
}
