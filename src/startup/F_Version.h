#pragma once

#include "platform/ui/FormBase.h"

#include <exception>
#include <functional>
#include <optional>

class IntervalTimer;
class QLabel;

// The start-up window. It refuses a second copy of the program, then runs the start-up sequence
// once it is shown: logs, data folder (first-run set-up and table links), the two connections,
// system, facility and per-PC settings, terminal sign-on, the chart's room table and, on the
// first run, the defaults dialog. 2.8 s later it closes and the main window takes over.
class F_Version final : public FormBase
{
public:
    explicit F_Version(QWidget *parent = nullptr);
    ~F_Version() override;

    QLabel *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    IntervalTimer *Timer1 = nullptr;
    int Syoki_Flag = 0;

    // False when the program must end at once (a second copy is running).
    bool Form_Load();
    // The start-up sequence. False when the program has to end: the set-up was refused or
    // failed, the defaults were not given, or a step failed (then a message has been shown).
    bool Form_Activate();
    void Timer1_Timer();
    static bool What_Log();

    // The data-folder set-up: reads kelvane.ini, or on a PC without it asks for the data folder,
    // writes kelvane.ini and makes every table link. False when the program has to end.
    bool Syoki_Settei();

    // What runs when the start-up window closes: the chart's room table is built before the
    // main window is shown (set by the program, empty in tests).
    static std::function<void()> Heya_List_Load;
    static std::function<void()> Show_Main;

    // True once a failed main-window load has ended the program.
    bool ended() const { return m_ended; }

    // The desk's message for a failure the start-up cannot go on after; the technical reason
    // goes to the failure log.
    static QString failureText(const std::exception &e);

protected:
    void closeRequested() override;

private:
    bool runSequence();
    // Takes this terminal's number for the run, or says who holds it. False when it is taken.
    bool holdNumber();
    // Signs off again a terminal that signed on during a start that then failed.
    void signOff();
    bool m_activated = false;
    bool m_ended = false;
    bool m_waiting = false; // window events are handled inside a wait for the data file
    std::optional<qint32> m_signedOnAs;
};
