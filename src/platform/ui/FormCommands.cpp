// Commands after leave rules: a push button of a form acts only once the leave rule of the box
// that had the focus has run to its end, the pickers and messages it shows included, and not at
// all when that rule refused the value (the focus goes back to the box).
//
// - Access key (Alt+letter): Qt clicks the button with the focus left in the box, so the box's
//   rule would never run. Here the focus moves onto the button first, which runs the rule, and
//   the button is clicked once that has returned, unless the rule refused.
// - Mouse and Space: the press moves the focus, and so runs the rule, before the button sees the
//   press. While a refused box takes the focus back, the button's presses and releases are
//   dropped, so the button never goes down and never clicks.
// - A rule that showed a window (a picker) during a mouse press lost that press's release to the
//   window: the press then counts as the whole click.
// - A close-only button (setCloseOnly) waits for no rule: it never takes the focus from the box
//   by a click (tab focus only), and its access key clicks it where the focus stands. The window
//   goes away with the box's value, as it does on Esc.

#include "platform/ui/FormBase.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>

#include <utility>

// Sees the events of every push button before the button does, and hands those of a button of
// a FormBase to that form. One instance serves all forms.
class FormCommandFilter final : public QObject
{
public:
    using QObject::QObject;

    static void ensureInstalled()
    {
        static QPointer<FormCommandFilter> filter;
        auto *app = QCoreApplication::instance();
        if (filter || !app)
            return;
        filter = new FormCommandFilter(app);
        app->installEventFilter(filter);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowDeactivate:
            if (auto *form = qobject_cast<FormBase *>(watched))
                ++form->m_deactivations;
            return false;
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        auto *form = qobject_cast<FormBase *>(widget->window());
        return form && form->commandEvent(qobject_cast<QPushButton *>(widget), event);
    }
};

void FormBase::installCommandFilter()
{
    FormCommandFilter::ensureInstalled();
}

namespace {

bool isSpace(const QEvent *event)
{
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Space || key == Qt::Key_Select;
}

} // namespace

void FormBase::setCloseOnly(QPushButton *button)
{
    if (!button || isCloseOnly(button))
        return;
    // Not ClickFocus: a press that took the focus would run the box's rule first.
    button->setFocusPolicy(Qt::TabFocus);
    m_closeOnly.emplace_back(button);
}

bool FormBase::isCloseOnly(const QPushButton *button) const
{
    for (const auto &b : m_closeOnly) {
        if (b == button)
            return true;
    }
    return false;
}

bool FormBase::commandEvent(QPushButton *button, QEvent *event)
{
    // Only the press that ran the rule may take its lost release for granted.
    const bool pressLost = std::exchange(m_pressLostToWindow, false);
    if (!button || !button->isEnabled())
        return false;
    if (isCloseOnly(button)) {
        if (event->type() != QEvent::Shortcut ||
            static_cast<QShortcutEvent *>(event)->isAmbiguous())
            return false;
        // At once, and not after Qt's 100 ms of showing the button down: a refusal pending in
        // that time would take the focus back, and the box's rule with it.
        button->click();
        return true;
    }

    switch (event->type()) {
    case QEvent::Shortcut: {
        if (static_cast<QShortcutEvent *>(event)->isAmbiguous())
            return false; // Qt moves the focus between the buttons that share the key
        const QPointer<QPushButton> b = button; // the rule may do away with it
        if (!b->hasFocus())
            b->setFocus(Qt::ShortcutFocusReason);
        if (b)
            clickIfNotRefused(b);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        if (m_refocus)
            return true;
        if (pressLost) {
            clickIfNotRefused(button);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton || !m_refocus)
            return false;
        button->setDown(false);
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (!isSpace(event) || !m_refocus)
            return false;
        button->setDown(false);
        return true;
    default:
        return false;
    }
}

void FormBase::clickIfNotRefused(QPushButton *button)
{
    // The rule may have disabled or hidden the button, or closed the window.
    if (!m_refocus && button->isEnabled() && button->isVisible())
        button->click();
}
