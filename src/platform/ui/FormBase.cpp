#include "platform/ui/FormBase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Sees every key press before the control with focus does (the form's key preview), and hands
// Enter within a FormBase to that form. One instance serves all forms.
class FormBaseKeyFilter final : public QObject
{
public:
    using QObject::QObject;

    static void ensureInstalled()
    {
        static QPointer<FormBaseKeyFilter> filter;
        auto *app = QCoreApplication::instance();
        if (filter || !app)
            return;
        filter = new FormBaseKeyFilter(app);
        app->installEventFilter(filter);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        auto *form = qobject_cast<FormBase *>(widget->window());
        return form && form->enterPressed(widget, key);
    }
};

namespace {

bool isFocusLossToIgnore(const QEvent *event)
{
    const auto reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// A cell editor or other widget inside a grid: Enter belongs to the grid there.
bool insideItemView(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(p))
            return true;
    }
    return false;
}

// The multi-line box that `w` is, or whose viewport it is.
QWidget *multiLineBox(QWidget *w)
{
    for (QWidget *c : {w, w->parentWidget()}) {
        if (qobject_cast<QPlainTextEdit *>(c) || qobject_cast<QTextEdit *>(c))
            return c;
    }
    return nullptr;
}

// The control `w` is ordered with: itself, or the container whose focus goes to it (a grid's frame
// around its table). Tab counts such a container as a stop where it stands, so a container left
// behind in its old place would take Tab to `w` a second time and break the ring; ordered
// together, the container and `w` are one stop. A container takes `w`'s policy (the same policy
// that setFocusPolicy passes on to `w`), without which it could not be ordered.
QWidget *orderedWith(QWidget *w)
{
    QWidget *stop = w;
    for (QWidget *c = w->parentWidget(); c && !c->isWindow(); c = c->parentWidget()) {
        if (c->focusProxy() != stop)
            break;
        stop = c;
    }
    if (stop != w && stop->focusPolicy() != w->focusPolicy())
        stop->setFocusPolicy(w->focusPolicy());
    return stop;
}

void breakLine(QWidget *box)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        if (!plain->isReadOnly())
            plain->insertPlainText(u"\n"_s);
    } else if (auto *rich = qobject_cast<QTextEdit *>(box)) {
        if (!rich->isReadOnly())
            rich->insertPlainText(u"\n"_s);
    }
}

} // namespace

FormBase::FormBase(QWidget *parent, TitleBar titleBar)
    : QDialog(parent)
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_body = new QWidget(this);
    root->addWidget(m_body, 1);
    setTitleBar(titleBar);
    ui::keepOnScreen(*this);
    FormBaseKeyFilter::ensureInstalled();
    installCommandFilter();
}

FormBase::~FormBase() = default;

void FormBase::setTitleBar(TitleBar titleBar)
{
    switch (titleBar) {
    case TitleBar::Standard:
        setWindowFlags(Qt::Dialog);
        break;
    case TitleBar::NoControlBox:
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        break;
    case TitleBar::None:
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        break;
    }
}

QStatusBar *FormBase::statusBar()
{
    if (!m_statusBar) {
        m_statusBar = new QStatusBar(this);
        m_statusBar->setSizeGripEnabled(false);
        m_statusPanel = new QLabel(m_statusBar);
        m_statusBar->addWidget(m_statusPanel, 1);
        layout()->addWidget(m_statusBar);
    }
    return m_statusBar;
}

QLabel *FormBase::statusPanel()
{
    statusBar();
    return m_statusPanel;
}

int FormBase::twips(int t) const
{
    return qRound(t * logicalDpiX() / 1440.0);
}

void FormBase::setFocusChain(std::initializer_list<QWidget *> chain)
{
    setFocusChain(std::vector<QWidget *>(chain));
}

void FormBase::setFocusChain(const std::vector<QWidget *> &chain)
{
    m_focusChain.clear();
    QWidget *previous = nullptr;
    for (QWidget *w : chain) {
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, orderedWith(w));
        m_focusChain.emplace_back(w);
        previous = w;
    }
}

void FormBase::makeOptionGroup(const std::vector<QRadioButton *> &options)
{
    // Only the option that Tab may come to takes tab focus; the others take focus by a click or
    // an arrow key (which moves among the siblings of an exclusive group whatever their policy).
    std::vector<QPointer<QRadioButton>> group(options.begin(), options.end());
    const auto stops = [group] {
        QRadioButton *stop = nullptr;
        for (QRadioButton *o : group) {
            if (o && (o->isChecked() || !stop))
                stop = o;
            if (o && o->isChecked())
                break;
        }
        for (QRadioButton *o : group) {
            if (o)
                o->setFocusPolicy(o == stop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    for (QRadioButton *o : options) {
        if (o)
            QObject::connect(o, &QRadioButton::toggled, o, [stops](bool) { stops(); });
    }
    stops();
}

void FormBase::polishButtons()
{
    const auto buttons = findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void FormBase::reject()
{
    guard([this] { closeRequested(); });
}

void FormBase::closeWindow()
{
    QDialog::reject();
}

void FormBase::closeRequested()
{
    closeWindow();
}

void FormBase::showEvent(QShowEvent *event)
{
    polishButtons();
    if (!focusWidget()) {
        for (const auto &w : m_focusChain) {
            if (w && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus) &&
                !isClickable(w)) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    QDialog::showEvent(event);
}

void FormBase::keyPressEvent(QKeyEvent *event)
{
    // Enter reaching the window presses no default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    if (!m_escapeCloses && event->key() == Qt::Key_Escape &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool FormBase::enterPressed(QWidget *receiver, QKeyEvent *event)
{
    // Act on the first delivery only, to the control with focus; unhandled, the same event
    // climbs to the parents afterwards.
    QWidget *focus = focusWidget();
    if (focus ? receiver != focus : receiver != this)
        return false;
    if (insideItemView(receiver, this))
        return false;
    if (isClickable(receiver))
        return false; // the label's own key handling opens its picker

    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        if (QWidget *box = multiLineBox(receiver)) {
            breakLine(box);
            return true;
        }
        return false;
    }
    if (!m_keyPreview) {
        // A focused button would click itself on Enter; here Enter does nothing.
        return qobject_cast<QPushButton *>(receiver) != nullptr;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    focusNextPrevChild(true);
    return true;
}

FormBase::FocusHooks &FormBase::hooksFor(QWidget *w)
{
    for (auto &h : m_hooks) {
        if (h.widget == w)
            return h;
    }
    // Focus may sit on a focus proxy (the line edit inside a spin box): watch those too.
    for (QWidget *p = w; p; p = p->focusProxy())
        p->installEventFilter(this);
    m_hooks.push_back(FocusHooks{w, {}, {}});
    return m_hooks.back();
}

const FormBase::FocusHooks *FormBase::findHooks(QObject *watched) const
{
    for (const auto &h : m_hooks) {
        for (QWidget *p = h.widget; p; p = p->focusProxy()) {
            if (p == watched)
                return &h;
        }
    }
    return nullptr;
}

void FormBase::onLostFocus(QWidget *w, std::function<bool()> rule)
{
    if (w)
        hooksFor(w).lost = std::move(rule);
}

void FormBase::refuseSilently(QWidget *w)
{
    if (w)
        hooksFor(w).beep = false;
}

void FormBase::onGotFocus(QWidget *w, std::function<void()> hook)
{
    if (w)
        hooksFor(w).got = std::move(hook);
}

void FormBase::makeClickable(QLabel *label, std::function<void()> click)
{
    label->setCursor(Qt::PointingHandCursor);
    label->setFocusPolicy(Qt::StrongFocus);
    label->setAutoFillBackground(true);
    label->installEventFilter(this);
    m_clickable.push_back(Clickable{label, std::move(click), {}});
}

void FormBase::dropClickable(QLabel *label)
{
    for (auto it = m_clickable.begin(); it != m_clickable.end(); ++it) {
        if (it->label == label) {
            label->setCursor(Qt::ArrowCursor);
            label->setFocusPolicy(Qt::NoFocus);
            m_clickable.erase(it);
            return;
        }
    }
}

bool FormBase::isClickable(const QObject *o) const
{
    for (const auto &c : m_clickable) {
        if (c.label == o)
            return true;
    }
    return false;
}

bool FormBase::clickableEvent(std::size_t i, QEvent *event)
{
    QLabel *label = m_clickable[i].label;
    const auto type = event->type();
    bool press = type == QEvent::MouseButtonPress &&
                 static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    if (type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        press = (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }
    if (press && label->isVisible()) {
        const auto click = m_clickable[i].click; // the handler may add clickables
        guard(click);
        return true;
    }
    if (type == QEvent::FocusIn && !m_clickable[i].focused) {
        m_clickable[i].focused = true;
        m_clickable[i].unfocused = label->palette();
        QPalette pal = label->palette();
        pal.setBrush(QPalette::Window, palette().brush(QPalette::Highlight));
        pal.setBrush(QPalette::WindowText, palette().brush(QPalette::HighlightedText));
        label->setPalette(pal);
    } else if (type == QEvent::FocusOut && m_clickable[i].focused) {
        m_clickable[i].focused = false;
        label->setPalette(m_clickable[i].unfocused);
    }
    return false;
}

bool FormBase::eventFilter(QObject *watched, QEvent *event)
{
    for (std::size_t i = 0; i < m_clickable.size(); ++i) {
        if (m_clickable[i].label && m_clickable[i].label == watched) {
            if (clickableEvent(i, event))
                return true;
            break;
        }
    }
    const auto type = event->type();
    if (type != QEvent::FocusOut && type != QEvent::FocusIn)
        return QDialog::eventFilter(watched, event);
    const FocusHooks *hooks = findHooks(watched);
    if (!hooks)
        return QDialog::eventFilter(watched, event);
    QWidget *const w = hooks->widget;
    if (isFocusLossToIgnore(event)) {
        // The window coming back: a box given the focus while the window was inactive (behind a
        // message or a picker, which the desktop may take a moment to give back) only gets it
        // now, and is entered now. The box that had it before the window went inactive is not.
        if (type == QEvent::FocusIn && hooks->got && w != m_entered &&
            !(m_refocus && m_refocus != w)) {
            m_entered = w;
            const auto hook = hooks->got;
            guard([&] { hook(); });
        }
        return false;
    }

    if (type == QEvent::FocusOut) {
        if (m_entered == w)
            m_entered = nullptr;
        // Muted while a refused box takes focus back, and while the window goes away.
        if (!hooks->lost || m_refocus || !isVisible())
            return false;
        const auto rule = hooks->lost; // the rule may register hooks and move m_hooks
        const bool beep = hooks->beep;
        bool accepted = true;
        const int deactivations = m_deactivations;
        guard([&] { accepted = rule(); });
        m_pressLostToWindow = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason &&
                              m_deactivations != deactivations;
        if (!accepted)
            refuse(w, beep);
    } else {
        // Focus passing through on its way back to a refused box is no visit.
        if (!hooks->got || (m_refocus && m_refocus != w))
            return false;
        m_entered = w;
        const auto hook = hooks->got;
        guard([&] { hook(); });
    }
    return false;
}

void FormBase::refuse(QWidget *w, bool beep)
{
    if (beep)
        ui::services().beep();
    m_refocus = w;
    // Focus has not finished moving yet: take it back once this event is over.
    QTimer::singleShot(0, this, [this] {
        const QPointer<QWidget> target = m_refocus;
        if (target && target->isEnabled() && target->isVisible())
            target->setFocus(Qt::OtherFocusReason);
        m_refocus = nullptr;
    });
}
