/*
 * Edits the column definition of a day ledger. Each of the kind's N columns counts code A alone,
 * or code A or code B, and a label shows the department names. The constructor builds the controls
 * from the EditorKind entry chosen by pCode, and Form_Load sets the caption and fills the boxes
 * from the kind's stored row through Yoko_Disp. Lost focus, option clicks and the lookup buttons
 * go through refresh, Yoko2_LostFocus and Opt_Set to rewrite the codes as two digits and update
 * the label. Command2_Click checks the labels and saves through Yoko_Save in one transaction, and
 * the caller reads the result from app::G.Dlg_Kekka, which is -1 only after a save.
 */
#include "reports/F_Getuji_NIkkei2.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Module1.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/Master.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/InputRules.h"
#include "reports/Build.h"
#include "reports/NikkeiBuild.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Per-kind texts, lookup list, name function and geometry for the editor. The tops, width and
// height are in the same units as the twips() calls that use them.
struct EditorKind
{
    const char16_t *caption;
    const char16_t *label1;
    const char16_t *prompt;
    int lookup; // F_Select_Kubun's list
    QString (*name)(const QString &code); // the department's name
    int tops[4]; // code A, options, code B, label
    int width;
    int height;
};

// Entry 0 is for payments and entry 1 for sales. Besides the texts, they differ in lookup list,
// name function, row tops (1080 against 960 for code A) and window size.
const EditorKind editorKinds[2] = {
    {u"月次・入金部門日計表<横軸の設定>",
     u"入金部門別日計表は横軸に７つまでの入金部門を設定可能です。",
     u"番目の横軸に展開する入金部門コードを入力",
     4,
     Master::Nyukin_Bumon_Name_Get,
     {1080, 1440, 2400, 2760},
     11295,
     4290},
    {u"月次・売上部門日計表<横軸の設定>",
     u"売上部門別日計表は横軸に6つまでの売上部門を設定可能です。",
     u"番目の横軸に展開する売上部門コードを入力",
     3,
     Master::Uriage_Bumon_Name_Get,
     {960, 1320, 2280, 2640},
     9570,
     4200},
};

const EditorKind &editorKind(int pCode)
{
    // Any pCode other than 0 selects the sales entry; the constructor has already reduced pCode to
    // 0 or 1.
    return editorKinds[pCode == 0 ? 0 : 1];
}

constexpr qint32 Yellow = 0x0000FFFF;

QString field(const char16_t *stem, int k, const char16_t *suffix = u"")
{
    // For example, field(u"横軸", 3, u"b") gives "横軸3b". The stored field names are built this way
    // from the one-based column number.
    return QString::fromUtf16(stem) + QString::number(k) + QString::fromUtf16(suffix);
}

// A stored code as two digits, "" for none (Null, or the code that names no department).
QString storedCode(const db::Recordset &rs, const QString &name)
{
    const auto v = rs.value(name);
    if (!v || v->isNull())
        return QString();
    // A code outside 0 to NoBumon-1 shows as empty. This is what turns the NoBumon that codeOf
    // stores for an empty box back into an empty box.
    const qint64 code = reports::whole(reports::figure(*v));
    if (code < 0 || code >= NikkeiBuild::NoBumon)
        return QString();
    return reports::digits(code, 2);
}

// The stored form of a code box: its number, or the code of no department when it is empty.
qint32 codeOf(const QLineEdit *box)
{
    const QString t = txt::nullTrim(box->text());
    // Blank text stores NoBumon; anything else stores valLong of the trimmed text. storedCode
    // reverses this mapping.
    return t.isEmpty() ? NikkeiBuild::NoBumon : txt::valLong(t);
}

} // namespace

F_Getuji_NIkkei2::F_Getuji_NIkkei2(int kind, QWidget *parent)
    : FormBase(parent)
    , pCode(kind == 0 ? 0 : 1)
    , N(NikkeiBuild::kind(kind).columns)
{
    buildForm();
}

void F_Getuji_NIkkei2::buildForm()
{
    const EditorKind &k = editorKind(pCode);
    setObjectName(pCode == 0 ? u"F_Getuji3_NyukinNIkkei2"_s : u"F_Getuji4_UriageNIkkei2"_s);
    setKeyPreview(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    body()->setPalette(grey);
    body()->setAutoFillBackground(true);

    auto *canvas = new QWidget(body());
    // The canvas height reaches 420 below the top of the label row, so all four rows fit.
    canvas->setMinimumSize(twips(k.width), twips(k.tops[3] + 420));
    Label1 = new QLabel(QString::fromUtf16(k.label1), canvas);
    Label1->move(twips(240), twips(240));
    Label1->adjustSize();
    const int box = twips(495), button = twips(285), high = twips(285);
    for (int i = 0; i < N; ++i) {
        // Columns step 1560 units to the right from 360; column 3 (i=2) starts at 3480, and its
        // lookup buttons sit 600 units right of its boxes.
        const int x = twips(360 + 1560 * i);
        const QString number = QString::number(i + 1);
        auto codeBox = [&](int top) {
            auto *e = new QLineEdit(canvas);
            // Codes are at most two characters, the width that twoDigits and the lookup produce.
            e->setMaxLength(2);
            e->setAlignment(Qt::AlignCenter);
            ui::setEntry(e, ui::Entry::HalfWidth);
            e->setGeometry(x, twips(top), box, high);
            return e;
        };
        auto lookupButton = [&](int top) {
            auto *b = new QPushButton(u"▼"_s, canvas);
            b->setGeometry(x + twips(600), twips(top), button, high);
            return b;
        };
        Yoko[size_t(i)] = codeBox(k.tops[0]);
        Butt[size_t(i)] = lookupButton(k.tops[0]);
        // Each column's pair of options sits in its own frame, so each option is exclusive only of
        // its partner and not of other columns.
        auto *pair = new QFrame(canvas);
        pair->setGeometry(x, twips(k.tops[1]), twips(1215), twips(900));
        auto *v = new QVBoxLayout(pair);
        v->setContentsMargins(0, 0, 0, 0);
        Option1[size_t(i)] = new QRadioButton(u"のみ"_s, pair);
        Option2[size_t(i)] = new QRadioButton(u"または"_s, pair);
        v->addWidget(Option1[size_t(i)]);
        v->addWidget(Option2[size_t(i)]);
        makeOptionGroup({Option1[size_t(i)], Option2[size_t(i)]});
        Yoko2[size_t(i)] = codeBox(k.tops[2]);
        Butt2[size_t(i)] = lookupButton(k.tops[2]);
        pName[size_t(i)] = new QLabel(canvas);
        pName[size_t(i)]->setGeometry(x, twips(k.tops[3]), twips(1215), high);
        QPalette p = pName[size_t(i)]->palette();
        p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        p.setColor(QPalette::WindowText, Qt::black);
        pName[size_t(i)]->setPalette(p);
        pName[size_t(i)]->setAutoFillBackground(true);

        // For column 2 of the payment kind, the prompt reads "2番目の横軸に展開する入金部門コードを入力".
        const QString prompt = number + QString::fromUtf16(k.prompt);
        for (QLineEdit *e : {Yoko[size_t(i)], Yoko2[size_t(i)]})
            onGotFocus(
                e, [this, e, prompt] { Module1::Focus_Set(e, 1, Yellow, prompt, statusPanel()); });
        // Both lost-focus handlers first undo the highlight that the got-focus handler set, then
        // reformat the code and set the label.
        onLostFocus(Yoko[size_t(i)], [this, i] { return Yoko_LostFocus(i); });
        onLostFocus(Yoko2[size_t(i)], [this, i] { return Yoko2_LostFocus(i); });
        for (QRadioButton *o : {Option1[size_t(i)], Option2[size_t(i)]})
            connect(o, &QRadioButton::clicked, this, [this, i] { guard([&] { Opt_Set(i); }); });
        connect(Butt[size_t(i)], &QPushButton::clicked, this, [this, i] {
            guard([&] { Butt_Click(i, false); });
        });
        connect(Butt2[size_t(i)], &QPushButton::clicked, this, [this, i] {
            guard([&] { Butt_Click(i, true); });
        });
    }

    SSPanel1 = new QFrame(body());
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *buttons = new QHBoxLayout(SSPanel1);
    Command1 = new QPushButton(u"閉じる(&N)"_s, SSPanel1);
    setCloseOnly(Command1);
    Command2 = new QPushButton(u"登録(&Y)"_s, SSPanel1);
    for (QPushButton *b : {Command1, Command2})
        b->setMinimumSize(twips(1335), twips(495));
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(Command2);
    connect(Command1, &QPushButton::clicked, this, [this] { guard([&] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guard([&] { Command2_Click(); }); });

    auto *layout = new QVBoxLayout(body());
    layout->addWidget(canvas, 1);
    layout->addWidget(SSPanel1);
    statusPanel();

    std::vector<QWidget *> order;
    // add pushes controls 0 to N-1, or N-1 down to 0 when down is true.
    auto add = [&](auto &controls, bool down) {
        for (int j = 0; j < N; ++j)
            order.push_back(controls[size_t(down ? N - 1 - j : j)]);
    };
    // Payments: codes A, save, close, buttons A, option pairs, then codes B and buttons B. Sales:
    // codes A and B, save, close, then the B buttons, option pairs and A buttons from the last
    // column back.
    if (pCode == 0) {
        add(Yoko, false);
        order.push_back(Command2);
        order.push_back(Command1);
        add(Butt, false);
        for (int j = 0; j < N; ++j) {
            order.push_back(Option1[size_t(j)]);
            order.push_back(Option2[size_t(j)]);
        }
        add(Yoko2, false);
        add(Butt2, false);
    } else {
        add(Yoko, false);
        add(Yoko2, false);
        order.push_back(Command2);
        order.push_back(Command1);
        add(Butt2, true);
        for (int j = N - 1; j >= 0; --j) {
            order.push_back(Option1[size_t(j)]);
            order.push_back(Option2[size_t(j)]);
        }
        add(Butt, true);
    }
    setFocusChain(order);
}

void F_Getuji_NIkkei2::Form_Load()
{
    setWindowTitle(QString::fromUtf16(editorKind(pCode).caption));
    Yoko_Disp(pCode);
}

QString F_Getuji_NIkkei2::twoDigits(const QString &text)
{
    // An empty box stays empty: the column names no department, it is not department 00.
    if (txt::nullTrim(text).isEmpty())
        return QString();
    // The leading "0" is added before valLong reads the text. "12" becomes "012", reads as 12 and
    // formats as "12"; "a1" becomes "0a1" and gives "00".
    return txt::formatAs(QVariant(txt::valLong(QString(u"0"_s + txt::nullTrim(text)))), u"00");
}

QString F_Getuji_NIkkei2::Bumon_Name_Get(const QString &code) const
{
    return editorKind(pCode).name(code);
}

bool F_Getuji_NIkkei2::single(int i) const
{
    return Option1[size_t(i)]->isChecked();
}

QString F_Getuji_NIkkei2::names(int i) const
{
    // names joins the two names with "・"; it is the label used whenever a column counts two codes.
    return Bumon_Name_Get(Yoko[size_t(i)]->text()) + u"・"_s +
           Bumon_Name_Get(Yoko2[size_t(i)]->text());
}

bool F_Getuji_NIkkei2::refresh(int i)
{
    Yoko[size_t(i)]->setText(twoDigits(Yoko[size_t(i)]->text()));
    if (!single(i)) {
        pName[size_t(i)]->setText(names(i));
        return true;
    }
    // In single mode the label shows only code A's name, and the check below decides whether that
    // code is accepted.
    pName[size_t(i)]->setText(Bumon_Name_Get(Yoko[size_t(i)]->text()));
    // An empty box leaves the column undefined, which is no error.
    return Yoko[size_t(i)]->text().isEmpty() ||
           txt::lenByte(txt::nullTrim(pName[size_t(i)]->text())) >= 1;
}

bool F_Getuji_NIkkei2::Yoko_LostFocus(int i)
{
    Module1::Focus_Set(Yoko[size_t(i)], 0, 0, QString(), statusPanel());
    return refresh(i);
}

bool F_Getuji_NIkkei2::Yoko2_LostFocus(int i)
{
    Module1::Focus_Set(Yoko2[size_t(i)], 0, 0, QString(), statusPanel());
    // Code B is reformatted and named but never rejected, so this handler always returns true.
    Yoko2[size_t(i)]->setText(twoDigits(Yoko2[size_t(i)]->text()));
    pName[size_t(i)]->setText(names(i));
    return true;
}

void F_Getuji_NIkkei2::Opt_Set(int i)
{
    const bool one = single(i);
    // In single mode the B box and its button are hidden but keep their text; Yoko_Save stores
    // NoBumon for B whatever that text is.
    Yoko2[size_t(i)]->setVisible(!one);
    Butt2[size_t(i)]->setVisible(!one);
    if (one) {
        Yoko[size_t(i)]->setVisible(true);
        Yoko[size_t(i)]->setText(twoDigits(Yoko[size_t(i)]->text()));
        pName[size_t(i)]->setText(Bumon_Name_Get(Yoko[size_t(i)]->text()));
    } else {
        pName[size_t(i)]->setText(names(i));
    }
}

void F_Getuji_NIkkei2::Yoko_Disp(int kind)
{
    const auto &k = NikkeiBuild::kind(kind);
    db::Recordset rs(app::printDb(), QString::fromUtf16(k.readQuery), {{u"pCode"_s, kind}});
    // A column without a stored department opens with an empty code box.
    for (int i = 0; i < N; ++i) {
        Yoko[size_t(i)]->clear();
        pName[size_t(i)]->setText(u" "_s);
    }
    const bool row = rs.MoveFirst();
    for (int i = 0; row && i < N; ++i) {
        const QString name = reports::text(rs, field(u"name", i + 1));
        // A column's code is shown only when its stored name has at least one byte; otherwise its
        // box stays empty.
        if (txt::lenByte(name) > 0) {
            pName[size_t(i)]->setText(name);
            Yoko[size_t(i)]->setText(storedCode(rs, field(u"横軸", i + 1)));
        }
    }
    for (int i = 0; i < N; ++i) {
        // A Null kind counts as single-code, as in the ledger.
        const bool two = row && reports::figure(rs, field(u"OPT", i + 1)) != 0;
        // A programmatic check runs no click handler: the switch is run here.
        (two ? Option2 : Option1)[size_t(i)]->setChecked(true);
        Opt_Set(i);
        Yoko2[size_t(i)]->setVisible(two);
        Butt2[size_t(i)]->setVisible(two);
        if (two) {
            // Code B comes from 横軸{k}b, and the label is rewritten with both names.
            Yoko2[size_t(i)]->setText(storedCode(rs, field(u"横軸", i + 1, u"b")));
            pName[size_t(i)]->setText(names(i));
        }
    }
}

void F_Getuji_NIkkei2::Yoko_Save(int kind)
{
    db::Database &d = app::printDb();
    // commit is reached only when no earlier step has thrown; Yoko_Save's header states that
    // failure throws db::Error.
    db::Transaction tx(d);
    db::Recordset rs(d, u"Q_横軸定義を更新(入金部門)"_s, {{u"pCode"_s, kind}});
    // editOrAdd writes the columns through the first callback, and the second callback sets 横軸種別
    // to the kind. A Failed result is passed to db::steps::fail.
    const auto written = db::editOrAdd(
        rs,
        [&](db::Recordset &r) {
            for (int i = 0; i < N; ++i) {
                const int c = i + 1;
                db::steps::set(r, field(u"横軸", c), codeOf(Yoko[size_t(i)]));
                const bool one = single(i);
                // 0 marks a single-code column and 1 a two-code column; Yoko_Disp reads any
                // nonzero value as two codes.
                db::steps::set(r, field(u"opt", c), one ? 0 : 1);
                // An empty code box (an undefined column, or a column switched to two codes
                // and left so) names no department, as its label shows; it never counts
                // department 0.
                db::steps::set(r,
                               field(u"横軸", c, u"b"),
                               one ? NikkeiBuild::NoBumon : codeOf(Yoko2[size_t(i)]));
            }
        },
        [&](db::Recordset &r) { db::steps::set(r, u"横軸種別", kind); });
    if (written == db::EditOrAdd::Failed)
        db::steps::fail(rs);
    rs.Close();
    tx.commit();
}

void F_Getuji_NIkkei2::Butt_Click(int i, bool second)
{
    auto &g = app::G;
    QLineEdit *box = second ? Yoko2[size_t(i)] : Yoko[size_t(i)];
    // The lookup list (4 for payments, 3 for sales) and the box's current code reach
    // F_Select_Kubun through the globals. Only a result of -1 counts as a choice.
    g.Dlg_Value[1] = editorKind(pCode).lookup;
    g.Dlg_Text[1] = txt::nullTrim(box->text());
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Select_Kubun, this);
    if (g.Dlg_Kekka != -1)
        return;
    // The result is reset after it is read, so no later caller sees this -1.
    g.Dlg_Kekka = 0;
    // The chosen text is padded and cut to its last two characters: "7" becomes "007", then "07".
    box->setText(txt::rightByte(QString(u"00"_s + txt::nullTrim(g.Dlg_Text[1])), 2));
    // refresh always checks code A, even after a code B lookup. On failure the focus goes back to
    // code A; on success it moves to the next column's code A, or to the save button after the
    // last column.
    if (!refresh(i)) {
        ui::services().beep();
        Yoko[size_t(i)]->setFocus();
        return;
    }
    if (i + 1 < N)
        Yoko[size_t(i + 1)]->setFocus();
    else
        Command2->setFocus();
}

void F_Getuji_NIkkei2::Command1_Click()
{
    // Closing reports 0, so the ledger window does not reload.
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void F_Getuji_NIkkei2::Command2_Click()
{
    // Each of the first six labels must hold non-blank text. A label that Yoko_Disp left at its
    // single space trims to empty and blocks the save with a beep.
    for (int i = 0; i < 6; ++i) {
        if (txt::nullTrim(pName[size_t(i)]->text()).isEmpty()) {
            ui::services().beep();
            return;
        }
    }
    // The result is 0 while saving, so if Yoko_Save throws, the caller still sees 0; it becomes -1
    // only after the commit.
    app::G.Dlg_Kekka = 0;
    Yoko_Save(pCode);
    app::G.Dlg_Kekka = -1;
    closeWindow();
}
