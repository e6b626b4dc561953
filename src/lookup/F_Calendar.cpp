#include "lookup/F_Calendar.h"

#include "app/Globals.h"
#include "platform/text/Text.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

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

    OKButton = new QPushButton(u"OK"_s, body());
    CancelButton = new QPushButton(u"キャンセル"_s, body());

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    auto *row = new QHBoxLayout(body());
    row->addWidget(Calendar1, 1);
    row->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, [this] { guard([this] { OKButton_Click(); }); });
    // Enter on the days takes the chosen day, as "OK" does.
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
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            guard([this] { OKButton_Click(); });
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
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
