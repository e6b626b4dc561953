/*
 * Shows, read-only, the free-item names, people captions, tax rate and monitoring interval from
 * the loaded globals, plus this terminal's number and fiscal start month. The constructor builds
 * the widgets and then fills them from app::G. Ctrl+C and Ctrl+X reach Form_KeyPress as key codes
 * 3 and 24, which open the deletion and archiving windows. A deletion that reports Dlg_Kekka -1
 * sets m_deleted, and done turns that flag into the Dlg_Kekka the opener reads.
 */
#include "app/F_Joho.h"

#include "app/CaptionLabel.h"
#include "app/Globals.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Value cell with a filled grey background and dark text, and a minimum width so the values form
// an even column.
QLabel *value(QWidget *parent)
{
    auto *l = new QLabel(parent);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    p.setColor(QPalette::WindowText, QColor(0, 0, 64));
    l->setPalette(p);
    l->setAutoFillBackground(true);
    l->setMargin(2);
    l->setMinimumWidth(160);
    return l;
}

} // namespace

F_Joho::F_Joho(QWidget *parent)
    : FormBase(parent, TitleBar::NoControlBox)
{
    buildForm();
    Form_Load();
}

void F_Joho::buildForm()
{
    setKeyPreview(true);
    Picture1 = new QLabel(u"Kelvane2"_s, body());
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setMinimumSize(422, 120);
    QFont big = Picture1->font();
    big.setPointSize(28);
    big.setBold(true);
    Picture1->setFont(big);

    const QStringList captions{u"自由設定項目名称１"_s,
                               u"自由設定項目名称２"_s,
                               u"自由設定項目名称３"_s,
                               u"自由設定項目名称４"_s,
                               u"自由設定項目名称５"_s,
                               u"自由設定項目名称６"_s,
                               u"人数呼称１"_s,
                               u"人数呼称２"_s,
                               u"人数呼称３"_s,
                               u"人数呼称４"_s,
                               u"消費税率"_s,
                               u"LAN監視間隔（分）"_s};
    auto *grid = new QGridLayout;
    grid->setSpacing(1);
    int row = 0;
    // Rows 0..11 pair caption i with Label4[i]. The loop leaves row at 12, where the terminal
    // number goes, and the start month takes row 13. Label3[12] stays null.
    for (int i = 0; i < 12; ++i, ++row) {
        Label3[i] = captionLabel(captions.at(i), body());
        Label4[i] = value(body());
        grid->addWidget(Label3[i], row, 0);
        grid->addWidget(Label4[i], row, 1);
    }
    Label3[13] = captionLabel(u"端末番号"_s, body());
    Label5 = value(body());
    grid->addWidget(Label3[13], row, 0);
    grid->addWidget(Label5, row++, 1);
    Label3[14] = captionLabel(u"年度開始月"_s, body());
    Label6 = value(body());
    grid->addWidget(Label3[14], row, 0);
    grid->addWidget(Label6, row++, 1);

    auto *panel = new QFrame(body());
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *pl = new QHBoxLayout(panel);
    Command1 = new QPushButton(u"閉じる(&N)"_s, panel);
    setCloseOnly(Command1);
    pl->addStretch();
    pl->addWidget(Command1);

    auto *v = new QVBoxLayout(body());
    v->addWidget(Picture1);
    v->addLayout(grid);
    v->addWidget(panel);
    statusPanel();
    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    setFocusChain({Command1});
}

void F_Joho::Form_Load()
{
    setWindowTitle(u"Kelvane2"_s);
    const auto &g = app::G;
    // The globals index these names from 1, so Free_Name 1..6 fill Label4 0..5 and Nin_Name 1..4
    // fill Label4 6..9.
    for (int i = 0; i < 6; ++i)
        Label4[i]->setText(g.Free_Name[i + 1]);
    for (int i = 0; i < 4; ++i)
        Label4[6 + i]->setText(g.Nin_Name[i + 1]);
    Label4[10]->setText(QString::number(g.Syohizei_Ritu));
    Label4[11]->setText(QString::number(g.Kansi_Kankaku));
    Label5->setText(QString::number(g.Jitanmatu_Code));
    // Nendo_Kaisi holds the month and then "/01", so "04/01" shows as "04".
    Label6->setText(g.Nendo_Kaisi.left(2));
}

void F_Joho::Command1_Click()
{
    closeWindow();
}

void F_Joho::Form_KeyPress(int keyAscii)
{
    if (keyAscii == 3) {
        // Cleared first so that a -1 left by an earlier dialog is not taken for a deletion. Once
        // set, m_deleted stays true for the window's life.
        app::G.Dlg_Kekka = 0;
        if (app::openWindow(win::F_HedDel, this) && app::G.Dlg_Kekka == -1)
            m_deleted = true;
    } else if (keyAscii == 24) {
        app::openWindow(win::F_Kako_Seiri, this);
    }
}

void F_Joho::done(int result)
{
    // Written last, so it overrides whatever the opened windows left in Dlg_Kekka.
    app::G.Dlg_Kekka = m_deleted ? -1 : 0;
    FormBase::done(result);
}

void F_Joho::keyPressEvent(QKeyEvent *event)
{
    // Only Control alone counts; Ctrl+Shift+C goes on to the base handler.
    if (event->modifiers() == Qt::ControlModifier &&
        (event->key() == Qt::Key_C || event->key() == Qt::Key_X)) {
        guard([&] { Form_KeyPress(event->key() == Qt::Key_C ? 3 : 24); });
        event->accept();
        return;
    }
    FormBase::keyPressEvent(event);
}
