/*
 * Wraps a QTimer re-emitted as Timer(). Both setters store a value and then call apply(), the one
 * place that starts or stops the timer. TimerPause brackets a scope with setEnabled(false) and
 * setEnabled(true).
 */
#include "platform/ui/IntervalTimer.h"

#include <QTimer>

IntervalTimer::IntervalTimer(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &IntervalTimer::Timer);
}

IntervalTimer::~IntervalTimer() = default;

void IntervalTimer::setInterval(int ms)
{
    m_interval = qMax(0, ms);
    if (m_timer->isActive())
        m_timer->stop();
    apply();
}

void IntervalTimer::setEnabled(bool on)
{
    m_enabled = on;
    apply();
}

bool IntervalTimer::isRunning() const
{
    return m_timer->isActive();
}

void IntervalTimer::apply()
{
    if (!m_enabled || m_interval <= 0) {
        m_timer->stop();
        return;
    }
    // The timer starts only when idle, so enabling it twice keeps its count; setInterval stops it
    // first so that this call restarts the count.
    if (!m_timer->isActive())
        m_timer->start(m_interval);
}

TimerPause::TimerPause(IntervalTimer &timer)
    : m_timer(&timer)
{
    timer.setEnabled(false);
}

TimerPause::~TimerPause()
{
    if (m_timer)
        m_timer->setEnabled(true);
}
