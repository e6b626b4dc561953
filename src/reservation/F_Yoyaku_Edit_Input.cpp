/*
 * Builds and runs the room-night input dialog: a name box, four count boxes, two remark boxes with
 * picker buttons, and three radio buttons for how far a change reaches. Form_Load fills the boxes
 * from Master::Heya_Row and falls back to the reservation window's name when the row's name is
 * blank. Each count box is checked by Nin_LostFocus when the focus leaves it, and "登録(&Y)" checks
 * all four again with countOf before writing, so a box the user never left is still checked. On
 * success the values go into Heya_Row, the scope into Edit::Tekiyo_Hani, and Dlg_Kekka becomes -1.
 * Closing writes only Dlg_Kekka = 0.
 */
#include "reservation/F_Yoyaku_Edit_Input.h"

#include "app/Globals.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/ChartCache.h"
#include "platform/text/Text.h"
#include "platform/ui/ButtonPanel.h"
#include "platform/ui/Cp932Validator.h"
#include "platform/ui/InputRules.h"
#include "reservation/Edit.h"
#include "reservation/EditForm.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

F_Yoyaku_Edit_Input::F_Yoyaku_Edit_Input(QWidget *parent)
    : FormBase(parent, TitleBar::NoControlBox)
{
    buildForm();
}

void F_Yoyaku_Edit_Input::buildForm()
{
    setKeyPreview(true);
    // Index 0 is the name caption, 1..4 are the count captions (their texts are set in Form_Load
    // from Nin_Name), and 5 and 6 are the remark captions.
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        Label1[i] = reservation::filledLabel(body(), 0x808080, 0xFFFFFF);
        Label1[i]->setAlignment(Qt::AlignCenter);
        Label1[i]->setMinimumWidth(twips(1100));
    }
    Label1[0]->setText(u"氏名"_s);
    Label1[5]->setText(u"備考１"_s);
    Label1[6]->setText(u"備考２"_s);
    // Each box is limited to `bytes` bytes rather than characters.
    const auto box = [this](int bytes, int width) {
        auto *b = new QLineEdit(body());
        limitBytes(b, bytes);
        b->setMinimumWidth(twips(width));
        return b;
    };
    // The name and both remarks take 40 bytes. The counts take 3 bytes, enough for the largest
    // count, 999.
    Shimei = box(40, 4200);
    for (auto &n : Nin) {
        n = box(3, 600);
        n->setAlignment(Qt::AlignCenter);
        ui::setEntry(n, ui::Entry::HalfWidth);
    }
    Biko1 = box(40, 4200);
    Biko2 = box(40, 4200);
    for (auto &c : Cmd_Biko) {
        c = new QPushButton(u"▼"_s, body());
        c->setFixedWidth(twips(375));
    }
    Frame1 = new QGroupBox(u"編集した内容は"_s, body());
    const QString scopes[] = {
        u"選択したものだけに適用する"_s, u"全ての部屋に適用する"_s, u"同じ部屋のみに適用する"_s};
    auto *opts = new QVBoxLayout(Frame1);
    for (std::size_t k = 0; k < 3; ++k) {
        Option1[k] = new QRadioButton(scopes[k], Frame1);
        opts->addWidget(Option1[k]);
    }
    // The three buttons form one exclusive group. Their order is the Tekiyo_Hani value 0, 1 or 2
    // that Command2_Click stores, and the first one is on at opening.
    makeOptionGroup({Option1.begin(), Option1.end()});
    Option1[0]->setChecked(true);

    auto *g = new QGridLayout;
    g->addWidget(Label1[0], 0, 0);
    g->addWidget(Shimei, 0, 1, 1, 8);
    auto *counts = new QHBoxLayout;
    for (std::size_t k = 0; k < 4; ++k) {
        counts->addWidget(Label1[k + 1]);
        counts->addWidget(Nin[k]);
    }
    counts->addStretch();
    g->addLayout(counts, 1, 0, 1, 9);
    g->addWidget(Label1[5], 2, 0);
    g->addWidget(Biko1, 2, 1, 1, 7);
    g->addWidget(Cmd_Biko[0], 2, 8);
    g->addWidget(Label1[6], 3, 0);
    g->addWidget(Biko2, 3, 1, 1, 7);
    g->addWidget(Cmd_Biko[1], 3, 8);
    g->addWidget(Frame1, 4, 0, 1, 9);

    SSPanel1 = ui::buttonPanel(*this, Command1, u"閉じる(&N)"_s, Command2, u"登録(&Y)"_s);
    setCloseOnly(Command1);
    auto *v = new QVBoxLayout(body());
    v->addLayout(g);
    v->addWidget(SSPanel1);
    statusPanel();

    reservation::inputBox(*this, Shimei, u"氏名をキーインして下さい"_s);
    // Count box k gets a leave rule that calls Nin_LostFocus(k) and an entry hint read from
    // Nin_Name[k + 1]; index 0 of Nin_Name is not used here.
    for (int k = 0; k < 4; ++k)
        reservation::inputBox(
            *this,
            Nin[std::size_t(k)],
            QString(),
            [this, k] { return Nin_LostFocus(k); },
            [this, k] {
                statusPanel()->setText(app::G.Nin_Name[std::size_t(k + 1)] +
                                       u"人数をキーインして下さい"_s);
            });
    for (QLineEdit *box : Nin)
        refuseSilently(box); // the rule says what the box takes
    reservation::inputBox(*this, Biko1, u"備考１をキーインして下さい"_s);
    reservation::inputBox(*this, Biko2, u"備考２をキーインして下さい"_s);
    for (int k = 0; k < 2; ++k)
        connect(Cmd_Biko[std::size_t(k)], &QPushButton::clicked, this, [this, k] {
            guard([this, k] { Cmd_Biko_Click(k); });
        });
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    // The focus runs through the fields, then to "登録(&Y)", then to the remark pickers and
    // "閉じる(&N)", and reaches the scope buttons last.
    setFocusChain({Shimei,
                   Nin[0],
                   Nin[1],
                   Nin[2],
                   Nin[3],
                   Biko1,
                   Biko2,
                   Command2,
                   Cmd_Biko[0],
                   Cmd_Biko[1],
                   Command1,
                   Option1[0],
                   Option1[1],
                   Option1[2]});
}

void F_Yoyaku_Edit_Input::Form_Load()
{
    const auto &g = app::G;
    const auto &v = Master::Heya_Row;
    setWindowTitle(u"Kelvane2"_s + u"<予約の編集>"_s);
    for (std::size_t k = 0; k < 4; ++k)
        Label1[k + 1]->setText(g.Nin_Name[k + 1]);
    Shimei->setText(v.Heya_Shimei);
    const qint16 counts[] = {v.Heya_Nin1, v.Heya_Nin2, v.Heya_Nin3, v.Heya_Nin4};
    for (std::size_t k = 0; k < 4; ++k)
        Nin[k]->setText(QString::number(counts[k]));
    Biko1->setText(v.Heya_Biko1);
    Biko2->setText(v.Heya_Biko2);
    // A name that is empty after trimming is replaced by the reservation window's name, so a new
    // night starts with the guest name.
    if (txt::lenByte(txt::nullTrim(Shimei->text())) < 1)
        Shimei->setText(reservation::yoyakuShimei(parentWidget()));
    // The dialog is sized again after the texts are set, because the count captions come from
    // Nin_Name.
    adjustSize();
    Shimei->setFocus();
}

std::optional<qint16> F_Yoyaku_Edit_Input::countOf(const QString &text)
{
    const QString t = txt::nullTrim(text);
    // An empty or all-blank box counts as 0, so clearing a box is accepted rather than refused.
    if (t.isEmpty())
        return qint16(0);
    const auto n = txt::parseWhole(t, false);
    // A value that does not parse as a whole number, or lies outside 0..999, is refused; "1000"
    // and "-1" both give nullopt.
    if (!n || *n < 0 || *n > 999)
        return std::nullopt;
    return qint16(*n);
}

void F_Yoyaku_Edit_Input::tellCount(int k)
{
    ui::services().warn(app::G.Nin_Name[std::size_t(k + 1)] + u"人数は0～999で入力して下さい。"_s);
}

bool F_Yoyaku_Edit_Input::Nin_LostFocus(int k)
{
    auto *box = Nin[std::size_t(k)];
    const auto n = countOf(box->text());
    if (!n) {
        tellCount(k);
        return false;
    }
    // The box is rewritten with the parsed number, so a box left blank shows "0".
    box->setText(QString::number(*n));
    return true;
}

void F_Yoyaku_Edit_Input::Cmd_Biko_Click(int Index)
{
    auto &g = app::G;
    QLineEdit *target = Index == 0 ? Biko1 : Biko2;
    // Dlg_Kekka is reset first so that only a -1 set by the picker counts as a choice; the picked
    // text comes back in Dlg_Name. The focus returns to the target box either way.
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Select_HeyaBiko, this);
    if (g.Dlg_Kekka == -1)
        target->setText(g.Dlg_Name);
    target->setFocus();
}

void F_Yoyaku_Edit_Input::Command1_Click()
{
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void F_Yoyaku_Edit_Input::Command2_Click()
{
    // The four counts are all checked before Heya_Row is touched. The first bad box stops the
    // write, takes the focus, and leaves Dlg_Kekka as it was.
    std::array<qint16, 4> counts{};
    for (std::size_t k = 0; k < 4; ++k) {
        const auto n = countOf(Nin[k]->text());
        if (!n) {
            tellCount(int(k));
            Nin[k]->setFocus();
            return;
        }
        counts[k] = *n;
    }
    auto &v = Master::Heya_Row;
    app::G.Dlg_Kekka = -1;
    v.Heya_Shimei = txt::nullTrim(Shimei->text());
    v.Heya_Nin1 = counts[0];
    v.Heya_Nin2 = counts[1];
    v.Heya_Nin3 = counts[2];
    v.Heya_Nin4 = counts[3];
    v.Heya_Biko1 = txt::nullTrim(Biko1->text());
    v.Heya_Biko2 = txt::nullTrim(Biko2->text());
    // 0 is the selected cells only, 1 is all rooms, and 2 is the rooms of the selection; the
    // editor's menu acts on this value.
    Edit::Tekiyo_Hani = Option1[0]->isChecked() ? 0 : Option1[1]->isChecked() ? 1 : 2;
    accept();
}

void F_Yoyaku_Edit_Input::closeRequested()
{
    // The title-bar close takes the same path as "閉じる(&N)".
    Command1_Click();
}

void F_Yoyaku_Edit_Input::run(QWidget *parent)
{
    reservation::showModal<F_Yoyaku_Edit_Input>(parent);
}
