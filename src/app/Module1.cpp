/*
 * Paints the background of input controls as focus moves and selects their text when they get
 * focus. Color_Set1 and Color_Set2 use the two module-wide colours, which a reset registration
 * restores to their start values. Focus_Set takes its colour from the caller and also writes or
 * clears the status label. Colours arrive as 0x00BBGGRR integers and reach the widget through its
 * palette.
 */
#include "app/Module1.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Color.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace Module1 {

qint32 Focus_Color = 0x00FFFF;
qint32 Normal_Color = 0xFFFFFF;

namespace {
// Registered at static initialisation, so a reset of the globals also puts these two colours back
// to their start values.
const app::ResetRegistration resetColors([] {
    Focus_Color = 0x00FFFF;
    Normal_Color = 0xFFFFFF;
});
} // namespace

namespace {

constexpr qint32 kWhite = 0xFFFFFF;

// Input controls paint their field with Base; a label paints only with Window and only when it
// fills its background.
void setBackColor(QWidget *ctl, qint32 bgr)
{
    const QColor c = txt::fromBgr(bgr);
    QPalette pal = ctl->palette();
    pal.setColor(QPalette::Base, c);
    // Only labels need Window set and auto-fill on; without auto-fill a label never paints its
    // background, whatever the palette holds.
    if (qobject_cast<QLabel *>(ctl)) {
        pal.setColor(QPalette::Window, c);
        ctl->setAutoFillBackground(true);
    }
    ctl->setPalette(pal);
}

void selectAllNowAndLater(QLineEdit *le)
{
    le->selectAll();
    // A mouse click that gave the focus clears a selection made during focus-in: select again
    // once the click has been handled.
    QTimer::singleShot(0, le, &QLineEdit::selectAll);
}

void selectAllText(QWidget *ctl)
{
    if (auto *le = qobject_cast<QLineEdit *>(ctl)) {
        selectAllNowAndLater(le);
    } else if (auto *combo = qobject_cast<QComboBox *>(ctl); combo && combo->lineEdit()) {
        selectAllNowAndLater(combo->lineEdit());
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(ctl)) {
        spin->selectAll();
        // Spin boxes get the same deferred second selection as line edits; text and plain-text
        // edits are selected once.
        QTimer::singleShot(0, spin, &QAbstractSpinBox::selectAll);
    } else if (auto *te = qobject_cast<QTextEdit *>(ctl)) {
        te->selectAll();
    } else if (auto *pe = qobject_cast<QPlainTextEdit *>(ctl)) {
        pe->selectAll();
    }
}

} // namespace

void Color_Set1(QWidget *ctl)
{
    if (ctl)
        setBackColor(ctl, Focus_Color);
}

void Color_Set2(QWidget *ctl)
{
    if (ctl)
        setBackColor(ctl, Normal_Color);
}

void Focus_Set(QWidget *ctl, int mode, qint32 color, const QString &msg, QLabel *bar)
{
    if (mode == 1) {
        if (ctl) {
            selectAllText(ctl);
            setBackColor(ctl, color);
        }
        if (bar)
            bar->setText(msg);
    } else {
        // Losing focus paints plain white, not Normal_Color, so a changed Normal_Color does not
        // show here.
        if (ctl)
            setBackColor(ctl, kWhite);
        if (bar)
            bar->setText(u""_s);
    }
}

} // namespace Module1
