#pragma once

// A timer that runs while Enabled and Interval > 0. Interval 0
// never fires (a QTimer at 0 fires on every pass of the event loop), and Enabled keeps its
// value while the interval is 0, so a later interval starts it.

#include <QObject>
#include <QPointer>

class QTimer;

class IntervalTimer : public QObject
{
    Q_OBJECT

public:
    explicit IntervalTimer(QObject *parent = nullptr);
    ~IntervalTimer() override;

    // Milliseconds; a negative value counts as 0. Changing it while running starts the count
    // again.
    void setInterval(int ms);

    int interval() const { return m_interval; }

    // Enabling a running timer does not restart its count; disabling stops it.
    void setEnabled(bool on);

    bool isEnabled() const { return m_enabled; }

    // True while the timer is counting towards its next Timer().
    bool isRunning() const;

signals:
    void Timer();

private:
    void apply();

    QTimer *m_timer = nullptr;
    int m_interval = 0;
    bool m_enabled = false;
};

// Stops a timer for a scope; afterwards it is enabled, whether or not it was before.
class TimerPause
{
public:
    explicit TimerPause(IntervalTimer &timer);
    ~TimerPause();
    TimerPause(const TimerPause &) = delete;
    TimerPause &operator=(const TimerPause &) = delete;

private:
    QPointer<IntervalTimer> m_timer;
};
