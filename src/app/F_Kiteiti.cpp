/*
 * Edits this terminal's number, the monitoring interval and the fiscal-year start month. Form_Load
 * fills the boxes from app::G. While a box has focus, Module1::Focus_Set shows its prompt and
 * highlight, and Text3's lost-focus handler reports whether it holds a month from 1 to 12.
 * Command1_Click checks all three entries and asks Number_Check about the terminal number. It then
 * writes the globals, puts the interval and start date into the first Q_システム規定値 row and the
 * terminal number through PCDef, and accepts with Dlg_Kekka -1.
 */
#include "app/F_Kiteiti.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Module1.h"
#include "app/PCDef.h"
#include "app/Paths.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/text/Text.h"
#include "platform/ui/InputRules.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr qint32 yellow = 0x00FFFF;
}

F_Kiteiti::F_Kiteiti(QWidget *parent)
    : FormBase(parent, TitleBar::NoControlBox)
{
    buildForm();
    Form_Load();
}

void F_Kiteiti::buildForm()
{
    setKeyPreview(true);
    auto *grid = new QGridLayout;
    auto hint = [this](const QString &text) {
        auto *l = new QLabel(text, body());
        l->setWordWrap(true);
        return l;
    };
    Text1 = new QLineEdit(body());
    Text2 = new QLineEdit(body());
    Text3 = new QLineEdit(body());
    // A month needs at most two digits.
    Text3->setMaxLength(2);
    for (QLineEdit *box : {Text1, Text2, Text3})
        ui::setEntry(box, ui::Entry::HalfWidth);
    grid->addWidget(new QLabel(u"端末番号"_s, body()), 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(hint(u"他の端末と重複しない数値を設定します"_s), 1, 0, 1, 2);
    grid->addWidget(new QLabel(u"LAN監視間隔（分）"_s, body()), 2, 0);
    grid->addWidget(Text2, 2, 1);
    grid->addWidget(
        hint(u"データを巡回する間隔を分単位で指定します。０は巡回を行いません"_s), 3, 0, 1, 2);
    grid->addWidget(new QLabel(u"年度開始月"_s, body()), 4, 0);
    grid->addWidget(Text3, 4, 1);

    auto *panel = new QFrame(body());
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *panelLayout = new QHBoxLayout(panel);
    Command1 = new QPushButton(u"閉じる(&N)"_s, panel);
    panelLayout->addStretch();
    panelLayout->addWidget(Command1);

    auto *v = new QVBoxLayout(body());
    v->addLayout(grid);
    v->addWidget(panel);
    statusPanel();

    const struct
    {
        QLineEdit *box;
        QString prompt;
    } prompts[] = {{Text1, u"端末番号を入力"_s},
                   {Text2, u"LAN監視間隔（分）を入力"_s},
                   {Text3, u"年度開始月を入力"_s}};

    for (const auto &p : prompts) {
        // Copied so that each lambda captures its own values; the prompts array ends when
        // buildForm returns.
        QLineEdit *box = p.box;
        const QString prompt = p.prompt;
        onGotFocus(box, [this, box, prompt] {
            Module1::Focus_Set(box, 1, yellow, prompt, statusPanel());
        });
        onLostFocus(box, [this, box] {
            Module1::Focus_Set(box, 0, 0, QString(), statusPanel());
            // Only Text3 has a check on leaving; the other boxes report success.
            return box != Text3 || Text3_LostFocus();
        });
    }
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    setFocusChain({Text1, Text2, Text3, Command1});
    resize(twips(5400), twips(4200));
}

void F_Kiteiti::Form_Load()
{
    setWindowTitle(u"Kelvane2"_s + u" <規定値>"_s);
    Text1->setText(QString::number(app::G.Jitanmatu_Code));
    Text2->setText(QString::number(app::G.Kansi_Kankaku));
    // A Nendo_Kaisi of "04/01" gives 4, shown without the leading zero.
    Text3->setText(QString::number(txt::valLong(app::G.Nendo_Kaisi.left(2))));
}

bool F_Kiteiti::Text3_LostFocus()
{
    const qint32 month = txt::valLong(txt::nullTrim(Text3->text()));
    return month >= 1 && month <= 12;
}

void F_Kiteiti::refuse(QLineEdit *box)
{
    ui::services().beep();
    box->setFocus();
}

void F_Kiteiti::Command1_Click()
{
    const QString t1 = txt::nullTrim(Text1->text());
    const QString t2 = txt::nullTrim(Text2->text());
    const QString t3 = txt::nullTrim(Text3->text());
    // The checks run box by box, so the first bad box gets the beep and the focus.
    if (!txt::sujiCheck(t1))
        return refuse(Text1);
    if (!txt::sujiCheck(t2))
        return refuse(Text2);
    // A number too large for a terminal code is refused like any other bad entry.
    qint32 terminal = 0, interval = 0;
    try {
        terminal = txt::valLong(t1);
    } catch (const txt::Overflow &) {
        return refuse(Text1);
    }
    try {
        interval = txt::valLong(t2);
    } catch (const txt::Overflow &) {
        return refuse(Text2);
    }
    // Zero is allowed, since it turns the monitoring off, as the hint says; anything above 60
    // minutes is refused.
    if (interval > 60)
        return refuse(Text2);
    const qint32 month = txt::valLong(t3);
    if (month > 12)
        return refuse(Text3);
    if (month < 1)
        return refuse(Text3);
    // When Number_Check is unset, any number passes. A number another terminal holds brings a
    // warning and returns the focus to Text1 instead of beeping.
    if (Number_Check) {
        if (const QString why = Number_Check(terminal); !why.isEmpty()) {
            ui::services().message(why, ui::Icon::Warning, ui::Buttons::Ok);
            Text1->setFocus();
            return;
        }
    }

    app::G.Jitanmatu_Code = terminal;
    app::G.Kansi_Kankaku = interval;
    // Month 4 becomes "04/01", the form that F_Joho and Form_Load cut back with left(2).
    app::G.Nendo_Kaisi = txt::formatAs(month, u"00") + u"/01"_s;

    {
        db::Recordset rs(app::mainDb(), u"Q_システム規定値"_s);
        // An empty table writes nothing and reports nothing. Otherwise the first of Edit, Set, Set
        // and Update that fails stops the chain and goes to db::steps::fail. The terminal number
        // is not stored in this row.
        if (rs.MoveFirst() && !(rs.Edit() && rs.Set(u"監視間隔", app::G.Kansi_Kankaku) &&
                                rs.Set(u"年度開始日", app::G.Nendo_Kaisi) && rs.Update()))
            db::steps::fail(rs);
        rs.Close();
    }
    // The globals hold the new number for this run even when the row could not be written.
    (void)PCDef::Tanmatu_Code_Put(app::G.Jitanmatu_Code);
    app::G.Dlg_Kekka = -1;
    accept();
}
