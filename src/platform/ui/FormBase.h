#pragma once

// The base of every window: a QDialog with these habits.
// - Controls go in body(); an optional status bar sits below it (statusPanel() is its first,
//   stretching panel). Do not give the window itself a layout: it has one.
// - Enter never presses a button. With setKeyPreview(true), Enter (also the keypad's) moves
//   focus to the next control of the tab order, multi-line boxes included; Ctrl+Enter breaks a
//   line in a multi-line box.
// - onLostFocus() rules: a refused value beeps and takes focus back; onGotFocus() hooks.
// - A push button acts only after the leave rule of the box that had the focus has run to its
//   end, pickers included, whether it is clicked, pressed with Space or reached by its access
//   key; a refused value cancels it (FormCommands.cpp). Windows need do nothing for this.
//   A button that only closes the window (setCloseOnly()) is the exception: it closes as Esc does.
// - Esc, Alt+F4 and the title-bar button all go to closeRequested(), never straight to a result;
//   a window can have Esc do nothing.
// - The window opens centred on the screen (or by another placement), never larger than the
//   screen's available area, and stays on it when its size changes (ScreenFit.h).
// - guard() runs a handler so that an exception is reported instead of leaving through Qt.

#include "platform/ui/ScreenFit.h"
#include "platform/ui/Services.h"

#include <QDialog>
#include <QPalette>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QStatusBar;

class FormBase : public QDialog
{
    Q_OBJECT

public:
    enum class TitleBar {
        Standard,     // the window manager's usual buttons
        NoControlBox, // title only, no close or other buttons
        None          // frameless (start-up and progress windows)
    };

    explicit FormBase(QWidget *parent = nullptr, TitleBar titleBar = TitleBar::Standard);
    ~FormBase() override;

    void setTitleBar(TitleBar titleBar);

    // The area the window lays its controls out in.
    QWidget *body() const { return m_body; }

    // The status bar below body(), made on first use, and its first panel.
    QStatusBar *statusBar();
    QLabel *statusPanel();

    // Twips to pixels for this window's screen (15 twips = 1 px at 96 dpi).
    int twips(int t) const;

    // Sets the tab order; the first control that can take focus gets it when the window is
    // shown, unless the window has given focus to another already.
    void setFocusChain(std::initializer_list<QWidget *> chain);
    void setFocusChain(const std::vector<QWidget *> &chain); // built at run time

    void setKeyPreview(bool on) { m_keyPreview = on; }

    // Makes the options (siblings in one frame) one stop of the tab order, as a group of option
    // buttons is: Tab and Shift+Tab come to the option selected, or to the first while none is,
    // and pass the others by; the arrow keys move to and select the next or previous option, and
    // a click selects any of them. List all of them in the focus chain.
    static void makeOptionGroup(const std::vector<QRadioButton *> &options);

    // Makes a label run `click` on a left click, as a button would. The label is also a stop of
    // the tab order (shown in the selection colours while it has the focus), and Space or Enter
    // on it runs `click` too. It is never the control a window opens on.
    void makeClickable(QLabel *label, std::function<void()> click);
    // The label is a plain label again: no click, no tab stop.
    void dropClickable(QLabel *label);

    // Where the window opens; centred on the screen unless set otherwise.
    void setPlacement(ui::Placement placement) { ui::keepOnScreen(*this, placement); }

    // With false, Esc does nothing; the window manager's close still runs closeRequested().
    void setEscapeCloses(bool on) { m_escapeCloses = on; }

    // `button` only closes the window and stores nothing ("閉じる"): clicked or reached by its
    // access key, it acts at once, as Esc does, whatever the box with the focus holds. That box's
    // leave rule does not run and a value it would refuse goes with the window; the button's own
    // handler (the window's close path, with any question it asks) runs as usual. A click leaves
    // the focus where it was, so a close the window's question calls off finds the box as it was.
    // Tab still comes to the button.
    void setCloseOnly(QPushButton *button);
    // Whether `button` was marked by setCloseOnly().
    bool isCloseOnly(const QPushButton *button) const;

    bool keyPreview() const { return m_keyPreview; }

    // `rule` runs when `w` loses focus to another control of the window (switching windows and
    // opening popups do not count). When it returns false the value is refused: a beep, and
    // focus goes back to `w`. While focus goes back, the control that briefly held it runs
    // neither its rule nor its got-focus hook, so two refused boxes cannot take turns.
    void onLostFocus(QWidget *w, std::function<bool()> rule);

    // The rule of `w` refuses without the beep (focus still goes back to it).
    void refuseSilently(QWidget *w);

    // `hook` runs when `w` gets focus from within the window.
    void onGotFocus(QWidget *w, std::function<void()> hook);

    // No push button is a default or auto-default button, so Enter presses none. Runs on every
    // show; call it again for buttons made while the window is visible.
    void polishButtons();

    template <class F> void guard(F &&f) { ui::guard(std::forward<F>(f)); }

    // Esc, and the window manager's close through closeEvent(): runs closeRequested().
    void reject() override;

    // Really closes the window with the result Rejected; the default closeRequested().
    void closeWindow();

protected:
    // The window's own close path. Closing is up to it: call closeWindow() (or accept()) to
    // close, never reject(), which comes back here; return without it to keep the window open.
    virtual void closeRequested();

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class FormBaseKeyFilter;

    struct FocusHooks
    {
        QPointer<QWidget> widget;
        std::function<bool()> lost;
        std::function<void()> got;
        bool beep = true;
    };

    bool enterPressed(QWidget *receiver, QKeyEvent *event);
    FocusHooks &hooksFor(QWidget *w);
    const FocusHooks *findHooks(QObject *watched) const;
    void refuse(QWidget *w, bool beep);

    QWidget *m_body = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_statusPanel = nullptr;
    std::vector<QPointer<QWidget>> m_focusChain;
    std::vector<FocusHooks> m_hooks;
    QPointer<QWidget> m_refocus; // the refused control while focus goes back to it
    QPointer<QWidget> m_entered; // the control whose got-focus hook ran last, until it is left

    struct Clickable
    {
        QPointer<QLabel> label;
        std::function<void()> click;
        QPalette unfocused; // the label's own colours, back when the focus leaves
        bool focused = false;
    };

    std::vector<Clickable> m_clickable;
    bool isClickable(const QObject *o) const;
    bool clickableEvent(std::size_t i, QEvent *event);
    bool m_keyPreview = false;

    // ---- commands after leave rules (FormCommands.cpp) ----
    friend class FormCommandFilter;
    static void installCommandFilter();
    // Whether `event` to `button` (null: another control of this window) is taken here.
    bool commandEvent(QPushButton *button, QEvent *event);
    void clickIfNotRefused(QPushButton *button);
    std::vector<QPointer<QPushButton>> m_closeOnly;
    // Counts the window's deactivations, so that a leave rule can tell it showed a window.
    int m_deactivations = 0;
    // The leave rule run by the last mouse press showed a window (a picker), which took the
    // release of that press with it.
    bool m_pressLostToWindow = false;
    bool m_escapeCloses = true;
};
