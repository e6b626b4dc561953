/*
 * Lets the user choose how many levels (one to three) a free-item summary groups by, and which of
 * the six free-item names keys each level. It then passes that choice to F_Prt_Syukei2 through the
 * shared app::G dialog slots. Form_Load fills the combos and checks one level, and each radio
 * click shows only the first n combos. Confirming runs failingCheck first and opens the second
 * window only when every shown level is filled and no two levels are the same.
 */
#include "reports/F_Prt_Syukei.h"

#include "app/Globals.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"
#include "reports/F_Prt_Syukei2.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

F_Prt_Syukei::F_Prt_Syukei(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
}

void F_Prt_Syukei::buildForm()
{
    setObjectName(u"F_Prt_Syukei"_s);
    setKeyPreview(true);

    Frame1 = new QGroupBox(u"集計の層"_s, body());
    auto *levels = new QVBoxLayout(Frame1);
    const QString captions[] = {u"一層"_s, u"ニ層"_s, u"三層"_s};
    for (int i = 0; i < 3; ++i) {
        Option1[size_t(i)] = new QRadioButton(captions[i], Frame1);
        levels->addWidget(Option1[size_t(i)]);
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            guard([&] { Option1_Click(i); });
        });
    }
    makeOptionGroup({Option1.begin(), Option1.end()});

    auto *items = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto *c = new QComboBox(body());
        c->setEditable(false); // only the listed names: a typed text would key every line 0
        c->setMinimumWidth(twips(2800));
        Cmbo_Goto[size_t(i)] = c;
        Lbl_Goto[size_t(i)] = new QLabel(u"ごと"_s, body());
        items->addWidget(c, i, 0);
        items->addWidget(Lbl_Goto[size_t(i)], i, 1);
    }
    items->setRowStretch(3, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addLayout(items, 1);

    SSPanel1 = new QFrame(body());
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *buttons = new QHBoxLayout(SSPanel1);
    Command2 = new QPushButton(u"確定(&Y)"_s, SSPanel1);
    Command1 = new QPushButton(u"閉じる(&N)"_s, SSPanel1);
    setCloseOnly(Command1);
    for (auto *b : {Command2, Command1})
        b->setMinimumSize(twips(1335), twips(495));
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command1);
    connect(Command2, &QPushButton::clicked, this, [this] { guard([&] { Command2_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { guard([&] { Command1_Click(); }); });

    auto *v = new QVBoxLayout(body());
    v->addLayout(top);
    v->addWidget(SSPanel1);
    statusPanel();
    setFocusChain({Option1[0],
                   Option1[1],
                   Option1[2],
                   Cmbo_Goto[0],
                   Cmbo_Goto[1],
                   Cmbo_Goto[2],
                   Command2,
                   Command1});
}

void F_Prt_Syukei::run(QWidget *parent)
{
    F_Prt_Syukei w(parent);
    w.Form_Load();
    ui::services().openModal(w);
}

void F_Prt_Syukei::Form_Load()
{
    setWindowTitle(u"Kelvane2 <自由項目別集計>"_s);
    for (QComboBox *c : Cmbo_Goto) {
        c->clear();
        for (int n = 1; n <= 6; ++n)
            c->addItem(app::G.Free_Name[size_t(n)]);
        // Index -1 leaves each combo unselected, so confirming is refused until the first level
        // has a name.
        c->setCurrentIndex(-1);
    }
    Option1[0]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to hide the second and
    // third combos.
    Option1_Click(0);
}

void F_Prt_Syukei::Option1_Click(int)
{
    const int n = levels();
    for (int i = 0; i < 3; ++i) {
        Cmbo_Goto[size_t(i)]->setVisible(i < n);
        Lbl_Goto[size_t(i)]->setVisible(i < n);
    }
}

int F_Prt_Syukei::levels() const
{
    // The highest checked button decides. With Option1[1] checked, this returns 2.
    return Option1[2]->isChecked() ? 3 : Option1[1]->isChecked() ? 2 : 1;
}

// Returns the 1–6 position of the matching free-item name, or 0 when no name matches. If two names
// are equal, the first one wins.
int F_Prt_Syukei::Free_No_Get(const QString &text)
{
    for (int n = 1; n <= 6; ++n)
        if (text == app::G.Free_Name[size_t(n)])
            return n;
    return 0;
}

// Returns the index of the combo to fix, or -1 when all is well. Empty combos are checked before
// duplicates, and only the first n levels count. Example: with n=3 and A,B,A, nothing is empty,
// A≠B and B≠A, but item 0 equals item 2, so it returns 2.
int F_Prt_Syukei::failingCheck() const
{
    QString item[3];
    bool empty[3];
    for (int i = 0; i < 3; ++i) {
        item[i] = txt::nullTrim(Cmbo_Goto[size_t(i)]->currentText());
        empty[i] = txt::lenByte(item[i]) == 0;
    }
    const int n = levels();
    if (empty[0])
        return 0;
    if (empty[1] && n >= 2)
        return 1;
    if (empty[2] && n == 3)
        return 2;
    if (n >= 2 && item[0] == item[1])
        return 1;
    if (n == 3 && item[1] == item[2])
        return 2;
    if (n == 3 && item[0] == item[2])
        return 2;
    return -1;
}

void F_Prt_Syukei::Command2_Click()
{
    if (const int fails = failingCheck(); fails >= 0) {
        ui::services().beep();
        Cmbo_Goto[size_t(fails)]->setFocus();
        return;
    }
    auto &g = app::G;
    const int n = levels();
    QString item[3];
    for (int i = 0; i < 3; ++i)
        item[i] = Cmbo_Goto[size_t(i)]->currentText();
    QString title = item[0];
    // With n=2 and "A","B", the title is "A・B", and Dlg_Text[9] becomes "A・B・集計表".
    for (int i = 1; i < n; ++i)
        title += u"・"_s + item[i];
    g.Dlg_Text[9] = title + u"・集計表"_s;
    for (int i = 0; i < n; ++i)
        g.Dlg_Value[size_t(i + 1)] = Free_No_Get(item[i]);
    for (int i = 0; i < 3; ++i)
        g.Dlg_Text[size_t(i + 1)] = i < n ? item[i] : QString();
    // Dlg_Value[4] carries the level count less one: 0, 1 or 2.
    g.Dlg_Value[4] = n - 1;
    F_Prt_Syukei2::run(this);
}

void F_Prt_Syukei::Command1_Click()
{
    // Dlg_Kekka is set to 0 only when the window is closed with this button.
    app::G.Dlg_Kekka = 0;
    closeWindow();
}
