/*
 * A modal dialog for adding or changing one memo: Form_Load fills it from the hand-over globals
 * Memo_Text, Memo_Tanto, Memo_Key and Memo_Iro, and Command2_Click stores it. A Memo_Key above
 * zero edits the memo with that key (Memo_Henko); any other key adds a new row (Memo_Tuika). Both
 * paths share Memo_Write, which sets the fields and cancels the edit if any of them fails. The
 * outcome goes back through Dlg_Kekka: -1 after a successful store, 0 after cancel or close, and
 * run() turns that into a bool. Each colour swatch is a plain label, so an event filter turns a
 * left press on it into a check of the option button below it.
 */
#include "chart/F_Memo.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "lookup/F_Calendar.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/Cp932Validator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Maps a colour code to its swatch colour; only codes 0 to 6 have one, so -1 or 7 give nullopt.
// buildForm dereferences it only for 0 to 6.
std::optional<QColor> memoColor(int code)
{
    static const std::array<QColor, 7> colours{QColor(192, 192, 255),
                                               QColor(255, 192, 255),
                                               QColor(192, 255, 192),
                                               QColor(255, 224, 192),
                                               QColor(255, 0, 0),
                                               QColor(0, 192, 0),
                                               QColor(255, 255, 0)};
    if (code < 0 || code >= int(colours.size()))
        return std::nullopt;
    return colours[std::size_t(code)];
}

F_Memo::F_Memo(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
    // Must run after buildForm, because it writes into the widgets built there.
    Form_Load();
}

void F_Memo::buildForm()
{
    setKeyPreview(true);

    SSPanel1 = new QFrame(body());
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    Memo = new QLineEdit(SSPanel1);
    Memo->setMinimumWidth(twips(6000));
    limitBytes(Memo, 0); // no length limit; folds JIS forms, refuses what cp932 lacks
    Tanto = new QLineEdit(SSPanel1);
    Tanto->setMinimumWidth(twips(2400));
    limitBytes(Tanto, 0);
    Command7 = new QPushButton(u"▼"_s, SSPanel1);
    Command7->setFixedWidth(twips(375));
    Key = new QLabel(SSPanel1);
    Key->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Key->setMinimumWidth(twips(900));
    Key->setAlignment(Qt::AlignCenter);

    // The colour choice: a swatch above each option button, in a frame of their own.
    auto *colourFrame = new QFrame(SSPanel1);
    colourFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto *colourGrid = new QGridLayout(colourFrame);
    auto *group = new QButtonGroup(colourFrame);
    // The index i is at once the colour code, the button-group id and the slot in Picture1 and
    // Option1. chosenColour and Picture1_Click rely on that, so the stored 色 is exactly the index
    // of the checked option.
    for (int i = 0; i < 7; ++i) {
        auto *swatch = new QLabel(colourFrame);
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, *memoColor(i));
        swatch->setPalette(p);
        swatch->setAutoFillBackground(true);
        swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        swatch->setFixedSize(twips(480), twips(360));
        // A label emits no click, so eventFilter catches the press here.
        swatch->installEventFilter(this);
        Picture1[i] = swatch;
        Option1[i] = new QRadioButton(colourFrame);
        group->addButton(Option1[i], i);
        colourGrid->addWidget(swatch, 0, i, Qt::AlignCenter);
        colourGrid->addWidget(Option1[i], 1, i, Qt::AlignCenter);
    }
    makeOptionGroup({Option1.begin(), Option1.end()});

    Check1 = new QCheckBox(u"毎日表示する"_s, SSPanel1);

    auto *fields = new QGridLayout(SSPanel1);
    fields->addWidget(Memo, 0, 0, 1, 4);
    fields->addWidget(Tanto, 1, 0);
    fields->addWidget(Command7, 1, 1);
    fields->setColumnStretch(2, 1);
    fields->addWidget(Key, 1, 3);
    fields->addWidget(colourFrame, 2, 0, 1, 4, Qt::AlignLeft);
    fields->addWidget(Check1, 3, 0, 1, 4);

    Command2 = new QPushButton(u"登録(&Y)"_s, body());
    Command1 = new QPushButton(u"取消(&N)"_s, body());
    setCloseOnly(Command1);
    for (auto *b : {Command2, Command1})
        b->setMinimumSize(twips(1200), twips(600));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);

    auto *v = new QVBoxLayout(body());
    v->addWidget(SSPanel1);
    v->addLayout(buttons);
    statusPanel();

    connect(Command7, &QPushButton::clicked, this, [this] { guard([this] { Command7_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([this] { Command2_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    setFocusChain({Memo,
                   Tanto,
                   Command7,
                   Option1[0],
                   Option1[1],
                   Option1[2],
                   Option1[3],
                   Option1[4],
                   Option1[5],
                   Option1[6],
                   Check1,
                   Command2,
                   Command1});
}

void F_Memo::Form_Load()
{
    setWindowTitle(u"メモの登録"_s);
    adjustSize();
    setPlacement(ui::Placement::MainWindowMiddle);

    const auto &g = app::G;
    Tanto->setText(g.Memo_Tanto);
    Memo->setText(g.Memo_Text);
    Key->setText(QString::number(g.Memo_Key));
    // A Memo_Iro outside 0 to 6 leaves every option unchecked. chosenColour then returns nullopt,
    // and Memo_Write does not set 色 at all.
    if (g.Memo_Iro >= 0 && g.Memo_Iro < int(Option1.size()))
        Option1[std::size_t(g.Memo_Iro)]->setChecked(true);

    // The hand-over does not carry the "every day" flag: a memo to change shows the flag it has
    // stored, so that saving it unchanged keeps it.
    Check1->setChecked(false);
    // Only an existing memo has a stored flag to read. For a new memo (key 0) the box stays
    // unchecked.
    if (g.Memo_Key > 0) {
        db::Recordset rs(app::mainDb(), u"Q_メモ・更新"_s, {{u"Pkey"_s, g.Memo_Key}});
        if (rs.MoveFirst())
            Check1->setChecked(rs.number(u"連日") != 0);
    }
}

void F_Memo::Picture1_Click(int Index)
{
    if (Index >= 0 && Index < int(Option1.size()))
        Option1[std::size_t(Index)]->setChecked(true);
}

void F_Memo::Command7_Click()
{
    // Reset first, so a -1 left over from an earlier dialog is not taken for a pick from the staff
    // picker.
    app::G.Dlg_Kekka = 0;
    app::openWindow(win::F_Select_Tanto, this);
    if (app::G.Dlg_Kekka == -1) {
        Tanto->setText(txt::nullTrim(app::G.Dlg_Name));
        Memo->setFocus();
    }
}

void F_Memo::Command2_Click()
{
    // Key shows Memo_Key as text: "12" edits memo 12, while "0" or an empty label adds a new memo.
    const bool change = txt::valLong(Key->text()) > 0;
    if (!(change ? Memo_Henko() : Memo_Tuika())) {
        // Closing as if stored would lose what was typed; the window stays open to retry.
        ui::services().warn(u"メモを登録できませんでした。"_s);
        return;
    }
    // -1 tells run(), and through it the caller, that the memo was stored. Cancel and close leave
    // 0.
    app::G.Dlg_Kekka = -1;
    accept();
}

void F_Memo::Command1_Click()
{
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void F_Memo::closeRequested()
{
    Command1_Click();
}

std::optional<int> F_Memo::chosenColour() const
{
    for (int i = 0; i < int(Option1.size()); ++i) {
        if (Option1[std::size_t(i)]->isChecked())
            return i;
    }
    return std::nullopt;
}

bool F_Memo::Memo_Henko()
{
    db::Recordset rs(app::mainDb(), u"Q_メモ・更新"_s, {{u"Pkey"_s, txt::valLong(Key->text())}});
    // Deleted meanwhile (on another terminal): nothing to change.
    if (!rs.MoveFirst())
        return true;
    // Memo_Write sets fields only on a row already in edit mode; a failed Edit returns false, and
    // the dialog stays open.
    return rs.Edit() && Memo_Write(rs, false);
}

bool F_Memo::Memo_Tuika()
{
    db::Recordset rs(app::mainDb(), u"Q_メモ"_s);
    return rs.AddNew() && Memo_Write(rs, true);
}

bool F_Memo::Memo_Write(db::Recordset &rs, bool isNew)
{
    // Each following Set is written before "&& ok", so it runs even after an earlier failure.
    // Every field is tried, and one failure is enough to cancel the whole write.
    bool ok = rs.Set(u"メモ", txt::nullTrim(Memo->text()));
    ok = rs.Set(u"担当", txt::nullTrim(Tanto->text())) && ok;
    // Only a new memo takes the board's displayed date; a changed memo keeps the date it was
    // stored with.
    if (isNew)
        ok = rs.Set(u"日付", txt::formatAs(app::G.Hyoji_Hiduke, u"yyyy/mm/dd")) && ok;
    // With no option checked, 色 is left as it is.
    if (const auto colour = chosenColour())
        ok = rs.Set(u"色", *colour) && ok;
    ok = rs.Set(u"連日", Check1->isChecked() ? 1 : 0) && ok;
    if (!ok) {
        rs.CancelUpdate();
        return false;
    }
    return rs.Update();
}

bool F_Memo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Returning true consumes the press, so the label does nothing else with it. A press on
        // any other watched object falls through to FormBase.
        for (int i = 0; i < int(Picture1.size()); ++i) {
            if (watched == Picture1[std::size_t(i)]) {
                guard([this, i] { Picture1_Click(i); });
                return true;
            }
        }
    }
    return FormBase::eventFilter(watched, event);
}

bool F_Memo::run(QWidget *parent)
{
    // Reset before the dialog opens, so closing without storing returns false even if a previous
    // dialog left -1.
    app::G.Dlg_Kekka = 0;
    {
        // The inner scope destroys the dialog before Dlg_Kekka is read. The result therefore
        // depends only on the global, not on the widget.
        F_Memo dialog(parent);
        ui::services().openModal(dialog);
    }
    return app::G.Dlg_Kekka == -1;
}
