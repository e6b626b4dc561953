#include "lookup/F_Calendar.h"

#include "app/Globals.h"
#include "platform/text/Text.h"
#include "platform/ui/InputRules.h"

#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

F_Calendar::F_Calendar(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
    Form_Load();
}

void F_Calendar::buildForm()
{
    Calendar1 = new QCalendarWidget(body());
    Calendar1->setFirstDayOfWeek(Qt::Sunday);
    Calendar1->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar1->setGridVisible(true);
    // The year the calendar's heading lets the clerk type.
    for (auto *year : Calendar1->findChildren<QAbstractSpinBox *>())
        ui::setEntry(year, ui::Entry::HalfWidth);

    OKButton = new QPushButton(u"OK"_s, body());
    CancelButton = new QPushButton(u"キャンセル"_s, body());
    setCloseOnly(CancelButton);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    auto *row = new QHBoxLayout(body());
    row->addWidget(Calendar1, 1);
    row->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, [this] { guard([this] { OKButton_Click(); }); });
    // Enter on the days takes the chosen day, as "OK" does. A date can also be typed on the
    // days as digits, "yyyymmdd" (or "yymmdd"), shown over the days while it is typed; Enter
    // takes it at once. The calendar's own date editor is off: it applies typed digits only
    // after a pause, so an Enter at once took the old day, and it turns a month typed with a
    // leading zero into no date at all.
    Calendar1->setDateEditEnabled(false);
    m_typed = new QLabel(Calendar1);
    m_typed->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_typed->setAutoFillBackground(true);
    m_typed->setAlignment(Qt::AlignCenter);
    m_typed->hide();
    if (auto *days = Calendar1->findChild<QTableView *>())
        days->installEventFilter(this);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        guard([this] { CancelButton_Click(); });
    });
    setFocusChain({Calendar1, OKButton, CancelButton});
}

bool F_Calendar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QTableView *>(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && plain) {
            guard([this] { takeTyped(); });
            return true;
        }
        if (k >= Qt::Key_0 && k <= Qt::Key_9 && plain) {
            if (m_digits.size() < 8)
                showTyped(m_digits + QChar(u'0' + (k - Qt::Key_0)));
            else
                ui::services().beep();
            return true;
        }
        if (!m_digits.isEmpty() && k == Qt::Key_Backspace) {
            showTyped(m_digits.chopped(1));
            return true;
        }
        if (!m_digits.isEmpty() && k == Qt::Key_Escape) {
            showTyped({}); // Esc drops what was typed; the next Esc closes
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && qobject_cast<QTableView *>(watched)) {
        showTyped({});
    }
    return FormBase::eventFilter(watched, event);
}

void F_Calendar::showTyped(const QString &digits)
{
    m_digits = digits;
    if (m_digits.isEmpty()) {
        m_typed->hide();
        return;
    }
    // As far as typed: "2026/1" for "20261".
    QString text = m_digits.left(4);
    if (m_digits.size() > 4)
        text += u'/' + m_digits.mid(4, 2);
    if (m_digits.size() > 6)
        text += u'/' + m_digits.mid(6);
    m_typed->setText(text);
    m_typed->adjustSize();
    m_typed->resize(
        qMax(m_typed->width(), m_typed->fontMetrics().horizontalAdvance(u"0000/00/00"_s) + 8),
        m_typed->height());
    m_typed->move((Calendar1->width() - m_typed->width()) / 2,
                  (Calendar1->height() - m_typed->height()) / 2);
    m_typed->raise();
    m_typed->show();
}

void F_Calendar::takeTyped()
{
    if (!m_digits.isEmpty()) {
        // Eight digits are "yyyymmdd", six "yymmdd" (20yy); anything else is no date.
        std::optional<QDate> d;
        if (m_digits.size() == 8)
            d = txt::parseDate(
                QString(m_digits.left(4) + u'/' + m_digits.mid(4, 2) + u'/' + m_digits.mid(6)));
        else if (m_digits.size() == 6)
            d = txt::parseDate(
                QString(m_digits.left(2) + u'/' + m_digits.mid(2, 2) + u'/' + m_digits.mid(4)));
        if (!d || *d < Calendar1->minimumDate() || *d > Calendar1->maximumDate()) {
            ui::services().beep(); // no such day: type on, Backspace or Esc
            return;
        }
        showTyped({});
        Calendar1->setSelectedDate(*d);
    }
    OKButton_Click();
}

void F_Calendar::Form_Load()
{
    setWindowTitle(u"Kelvane2"_s);
    adjustSize();
    setPlacement(ui::Placement::MainWindowMiddle);
    // The caller hands over a valid date; anything else shows today rather than failing.
    const auto date = txt::parseDate(app::G.Dlg_Text[1]);
    const QDate shown = date ? *date : ui::services().today();
    Calendar1->setSelectedDate(shown);
    Calendar1->setCurrentPage(shown.year(), shown.month());
}

void F_Calendar::OKButton_Click()
{
    app::G.Dlg_Text[1] = txt::formatAs(Calendar1->selectedDate(), u"yyyy/mm/dd");
    app::G.Dlg_Kekka = -1;
    accept();
}

void F_Calendar::CancelButton_Click()
{
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void F_Calendar::closeRequested()
{
    CancelButton_Click();
}

bool F_Calendar::pick(QWidget *parent)
{
    app::G.Dlg_Kekka = 0;
    {
        F_Calendar dialog(parent);
        ui::services().openModal(dialog);
    }
    return app::G.Dlg_Kekka == -1;
}
