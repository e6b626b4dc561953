/*
 * Forced-deletion dialog for one reservation, chosen by its reception number. Leaving the number
 * field looks the reservation up, pads the number to six digits and shows the guest name and
 * check-in date in Label4. Entering the field again clears both the field and Label4, so 実行 only
 * goes ahead after the number in the field was just found. Command1_Click refuses numbers another
 * facility's stay also uses, asks for confirmation, calls Yoyaku_Del and reports the outcome in
 * Dlg_Kekka before closing. Clicking the caption label moves focus into the field.
 */
#include "housekeeping/F_HedDel.h"

#include "app/CaptionLabel.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "data/Master.h"
#include "data/Yoyaku.h"
#include "platform/text/Text.h"
#include "platform/ui/InputRules.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace housekeeping {

namespace {

// Base is the palette role for an edit field's background: yellow while the number is typed, white
// once focus leaves.
void setBack(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace

F_HedDel::F_HedDel(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
    // Clearing Label4 needs the widgets that buildForm has just created.
    Form_Load();
}

void F_HedDel::run(QWidget *parent)
{
    // The form is a local object, so it is destroyed when run returns.
    F_HedDel w(parent);
    ui::services().openModal(w);
}

void F_HedDel::buildForm()
{
    setObjectName(u"F_HedDel"_s);
    setKeyPreview(true);
    Label1[0] = new QLabel(u"指定の受付番号に関するデータを強制的に削除します"_s, body());
    Label2 = new QLabel(u"この機能は通常は使用しません。"_s, body());
    Label1[1] =
        new QLabel(u"使用する場合は事前にデータのバックアップを必ずとって下さい。"_s, body());

    Label3 = captionLabel(u"受付番号"_s, body());
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setMinimumWidth(twips(1200));
    // The filter turns a click on the caption into a focus change; see eventFilter.
    Label3->installEventFilter(this);
    Text1 = new QLineEdit(body());
    // Six characters matches the six-digit padding in Header_Disp.
    Text1->setMaxLength(6);
    Text1->setFixedWidth(twips(1200));
    ui::setEntry(Text1, ui::Entry::HalfWidth);
    Label4 = new QLabel(body());
    QPalette bp = Label4->palette();
    bp.setColor(QPalette::WindowText, Qt::blue);
    Label4->setPalette(bp);

    Command1 = new QPushButton(u"実行"_s, body());
    Command2 = new QPushButton(u"取消"_s, body());
    setCloseOnly(Command2);

    auto *number = new QHBoxLayout;
    number->addWidget(Label3);
    number->addWidget(Text1);
    number->addWidget(Label4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *v = new QVBoxLayout(body());
    v->addWidget(Label1[0]);
    v->addWidget(Label2);
    v->addWidget(Label1[1]);
    v->addSpacing(twips(240));
    v->addLayout(number);
    v->addSpacing(twips(240));
    v->addLayout(buttons);

    onGotFocus(Text1, [this] { Text1_GotFocus(); });
    onLostFocus(Text1, [this] {
        Text1_LostFocus();
        return true;
    });
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    setFocusChain({Text1, Command1, Command2});
}

void F_HedDel::Form_Load()
{
    setWindowTitle(u"Kelvane2"_s);
    Label4->clear();
}

bool F_HedDel::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the release, so the label does nothing else with it; every other
    // event goes to the base filter.
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
        guard([this] { Label3_Click(); });
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

void F_HedDel::Label3_Click()
{
    Text1->setFocus(Qt::MouseFocusReason);
}

void F_HedDel::Text1_GotFocus()
{
    // Clearing Label4 here means a number that is edited must be looked up again before 実行 accepts
    // it.
    Label4->clear();
    Text1->clear();
    setBack(Text1, QColor(255, 255, 0));
}

void F_HedDel::Text1_LostFocus()
{
    setBack(Text1, Qt::white);
    // A blank field is not looked up. Label4 stays empty, so 実行 only beeps.
    if (txt::lenByte(Text1->text().trimmed()) >= 1)
        Header_Disp();
}

void F_HedDel::Header_Disp()
{
    Label4->clear();
    // The number is padded on the left and its last six bytes are kept: "123" becomes "000000123",
    // then "000123". A six-digit entry stays the same.
    const QString number = txt::rightByte(QString(u"000000"_s + Text1->text().trimmed()), 6);
    if (const auto h = Master::Header_Get(number)) {
        Label4->setText(h->氏名 + u"  "_s + txt::formatAs(h->チェックイン, u"yy/mm/dd"));
        // The padded form is written back, so Command1_Click deletes by the same number that was
        // looked up.
        Text1->setText(number);
        return;
    }
    // Not found: back into the field, which empties it again. Focus is still moving away, so
    // it is taken back once this event is over.
    Text1->clear();
    QTimer::singleShot(0, this, [this] { Text1->setFocus(Qt::OtherFocusReason); });
}

void F_HedDel::Command1_Click()
{
    // Both the found reservation and the number are needed; otherwise the click only beeps.
    if (Label4->text().trimmed().isEmpty() || Text1->text().trimmed().isEmpty()) {
        ui::services().beep();
        return;
    }
    // A number another facility's stay holds as well: its nights cannot be told from the own
    // reservation's, and the deletion would take them.
    if (const auto text = Yoyaku::Tasisetu_Text(Text1->text())) {
        // A returned text means the number is shared; the text is shown and nothing is deleted.
        ui::services().message(*text);
        return;
    }
    if (!ui::services().ask(u"　データを削除しますか？"_s))
        return;
    auto &g = app::G;
    // The number is stored globally before the deletion and stays set if the deletion fails.
    g.Old_Ukeban = Text1->text();
    try {
        Yoyaku::Yoyaku_Del(g.Old_Ukeban);
    } catch (const std::exception &e) {
        // Nothing was deleted: the window stays open on the same reservation.
        g.Dlg_Kekka = 0;
        ui::reportFailure(e);
        return;
    }
    // -1 tells the caller that a deletion took place.
    g.Dlg_Kekka = -1;
    closeWindow();
}

void F_HedDel::Command2_Click()
{
    // Cancelling reports 0, the same as a failed deletion.
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

} // namespace housekeeping
