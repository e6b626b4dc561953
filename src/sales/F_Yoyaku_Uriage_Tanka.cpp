/*
 * Asks for the base price of one package part and hands the result back through the shared
 * globals. run clears Dlg_Kekka, fills the caption from Dlg_Text[1] and shows the dialog modally,
 * then reports whether Dlg_Kekka came back as -1. Only registering with a valid price writes
 * Dlg_Value[1].
 */
#include "sales/F_Yoyaku_Uriage_Tanka.h"

#include "app/Globals.h"
#include "app/Kingaku.h"
#include "platform/ui/ButtonPanel.h"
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

using namespace Qt::StringLiterals;

F_Yoyaku_Uriage_Tanka::F_Yoyaku_Uriage_Tanka(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
}

void F_Yoyaku_Uriage_Tanka::buildForm()
{
    setKeyPreview(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(p);

    Label2 = new QLabel(body());
    Label1 = sales::caption(u"単価"_s, body());
    Label1->setFixedWidth(twips(1215));
    UTanka = new QLineEdit(body());
    UTanka->setFixedWidth(twips(1815));
    ui::setEntry(UTanka, ui::Entry::HalfWidth);
    ui::holdWhole(UTanka, Kingaku::widestAmount(u"0"));
    auto *fields = new QGridLayout;
    fields->addWidget(Label2, 0, 0, 1, 3);
    fields->addWidget(Label1, 1, 0);
    fields->addWidget(UTanka, 1, 1);
    fields->setColumnStretch(2, 1);

    SSPanel1 = ui::buttonPanel(*this, Command1, u"閉じる(&N)"_s, Command2, u"登録(&Y)"_s);
    setCloseOnly(Command1);

    auto *v = new QVBoxLayout(body());
    v->addLayout(fields);
    v->addWidget(SSPanel1);
    statusPanel();
    setMinimumWidth(twips(4800));

    sales::inputBox(*this, UTanka, u"単価を入力"_s);
    // Leaving the box always passes, so a bad value is refused only when the user registers.
    onLostFocus(UTanka, [this] {
        sales::leaveBox(*this, UTanka);
        return true;
    });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    setFocusChain({UTanka, Command2, Command1});
}

void F_Yoyaku_Uriage_Tanka::Form_Load()
{
    setWindowTitle(u"Kelvane2 <基準単価の設定>"_s);
    Label2->setText(u"<"_s + app::G.Dlg_Text[1] + u">の単価を設定"_s);
    // The box starts empty on each load, so no earlier price is offered.
    UTanka->clear();
    UTanka->setFocus();
}

void F_Yoyaku_Uriage_Tanka::Command2_Click()
{
    // Refuses a value that is negative or not a whole number and names the caption in the message.
    // The final true lets an empty box through.
    if (!ui::wholeBoxTold(UTanka, Label1->text(), ui::Sign::NotNegative, true)) {
        UTanka->setFocus();
        return;
    }
    // Set before accept so that run, which reads it after the modal loop ends, sees success.
    app::G.Dlg_Kekka = -1;
    app::G.Dlg_Value[1] = ui::wholeOf(UTanka);
    accept();
}

void F_Yoyaku_Uriage_Tanka::Command1_Click()
{
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void F_Yoyaku_Uriage_Tanka::closeRequested()
{
    Command1_Click();
}

bool F_Yoyaku_Uriage_Tanka::run(QWidget *parent)
{
    // Reset first so that a -1 left over from an earlier dialog is never read as this one's
    // answer.
    app::G.Dlg_Kekka = 0;
    F_Yoyaku_Uriage_Tanka w(parent);
    w.Form_Load();
    ui::services().openModal(w);
    return app::G.Dlg_Kekka == -1;
}
