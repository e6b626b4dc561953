#include "platform/ui/ScreenFit.h"

#include "platform/ui/Services.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ui {

namespace {

// After a showing, the window manager frames the window and reports where it put it; until
// then the frame is estimated. Moves reported in this time are the window manager's, not the
// user's, and the window is placed by its rule again with the frame it now knows.
constexpr int kSettleMs = 1500;

bool frameless(const QWidget &w)
{
    return w.windowFlags().testFlag(Qt::FramelessWindowHint);
}

QMargins knownMargins(const QWidget &w)
{
    const QWindow *h = w.windowHandle();
    return h && w.isVisible() ? h->frameMargins() : QMargins();
}

// The frame around `w`: its own once the window manager has framed it; before that the frame of
// a window that opened it, or of any other shown window (one window manager frames them alike).
QMargins frameMarginsOf(const QWidget &w)
{
    if (frameless(w))
        return {};
    if (const QMargins own = knownMargins(w); !own.isNull())
        return own;
    for (const QWidget *p = w.parentWidget(); p; p = p->window()->parentWidget()) {
        const QWidget *opener = p->window();
        if (!frameless(*opener)) {
            if (const QMargins m = knownMargins(*opener); !m.isNull())
                return m;
        }
    }
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *other : windows) {
        if (other != &w && !frameless(*other)) {
            if (const QMargins m = knownMargins(*other); !m.isNull())
                return m;
        }
    }
    return {};
}

// The outermost window of the opening chain: every modal window is opened with its caller as
// parent, so this is the main window.
const QWidget *mainWindowOf(const QWidget &w)
{
    const QWidget *main = nullptr;
    for (const QWidget *p = w.parentWidget(); p; p = p->window()->parentWidget())
        main = p->window();
    return main;
}

class ScreenKeeper final : public QObject
{
public:
    ScreenKeeper(QWidget &w, Placement placement)
        : QObject(&w)
        , placement(placement)
        , m_window(w)
    {
        w.installEventFilter(this);
    }

    Placement placement;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Before the window is mapped, and before QDialog would centre it on its parent.
            if (!event->spontaneous()) {
                m_settling = true;
                const QPointer<ScreenKeeper> self(this);
                QTimer::singleShot(kSettleMs, this, [self] {
                    if (self)
                        self->m_settling = false;
                });
                place(true);
                // The frame's margins are known only once the window is mapped: place it
                // again by its frame then, also where the window system reports no move.
                QTimer::singleShot(0, this, [self] {
                    if (self && self->m_settling)
                        self->place(false);
                });
            }
            break;
        case QEvent::Move:
            if (m_settling && event->spontaneous() && m_window.isVisible())
                place(false);
            break;
        case QEvent::Resize:
            if (m_window.isVisible()) {
                if (m_settling)
                    place(false);
                else
                    keepInside();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPoint wantedFrameTopLeft(const QRect &area, QSize frame) const
    {
        const auto centredIn = [&frame](const QRect &r) {
            return QPoint(r.x() + (r.width() - frame.width()) / 2,
                          r.y() + (r.height() - frame.height()) / 2);
        };
        switch (placement) {
        case Placement::ScreenCentre:
            break;
        case Placement::MainWindowMiddle: {
            const QWidget *main = mainWindowOf(m_window);
            const int mainHeight = main ? main->frameGeometry().height() : area.height();
            return {area.x() + (area.width() - frame.width()) / 2,
                    area.y() + (mainHeight - frame.height()) / 2};
        }
        case Placement::OpenerCentre:
            if (const QWidget *p = m_window.parentWidget(); p && p->window()->isVisible())
                return centredIn(p->window()->frameGeometry());
            break;
        }
        return centredIn(area);
    }

    // Shrinks the window to what fits in `area` with its frame; returns the frame's margins.
    QMargins fitSize(const QRect &area)
    {
        const QMargins m = frameMarginsOf(m_window);
        const QSize most = area.size().shrunkBy(m);
        if (m_window.width() > most.width() || m_window.height() > most.height())
            m_window.resize(m_window.size().boundedTo(most));
        return m;
    }

    // Size within the area, then the place by the rule. At an opening the window is always
    // moved: that also keeps QDialog from centring it on its parent afterwards.
    void place(bool opening)
    {
        const QRect area = services().screenArea(m_window);
        if (area.isEmpty())
            return;
        const QMargins m = fitSize(area);
        const QSize frame = m_window.size().grownBy(m);
        const QPoint to = framePlace(area, wantedFrameTopLeft(area, frame), frame);
        if (opening || to != m_window.frameGeometry().topLeft())
            m_window.move(to);
    }

    // A window that grew or shrank while shown moves as little as brings it back on the screen.
    void keepInside()
    {
        const QRect area = services().screenArea(m_window);
        if (area.isEmpty())
            return;
        const QMargins m = fitSize(area);
        const QPoint from = m_window.frameGeometry().topLeft();
        const QPoint to = framePlace(area, from, m_window.size().grownBy(m));
        if (to != from)
            m_window.move(to);
    }

    QWidget &m_window;
    bool m_settling = false;
};

} // namespace

void keepOnScreen(QWidget &w, Placement placement)
{
    for (QObject *child : w.children()) {
        if (auto *keeper = dynamic_cast<ScreenKeeper *>(child)) {
            keeper->placement = placement;
            return;
        }
    }
    new ScreenKeeper(w, placement);
}

QPoint framePlace(QRect area, QPoint wanted, QSize frameSize)
{
    // Right and bottom edges first, then left and top, which win.
    int x = std::min(wanted.x(), area.x() + area.width() - frameSize.width());
    int y = std::min(wanted.y(), area.y() + area.height() - frameSize.height());
    return {std::max(x, area.x()), std::max(y, area.y())};
}

} // namespace ui
