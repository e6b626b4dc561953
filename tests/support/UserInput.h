#pragma once

// Drives a shown window as its user does, with real key and mouse events: typing into a box,
// an access key (Alt+letter), a click, Space on the focused control.

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QDialog;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace input {

// Shows `w`, makes it the active window and lets its first focus settle.
void showActive(QWidget &w);

// Runs the events and zero-timers that are due.
void settle();

// Puts the focus into `box` as a click would, and types `text` over what it holds (what is not
// ASCII through the input method).
void typeInto(QLineEdit *box, const QString &text);

// Alt+`letter` to the control with focus, and the time a button takes to click by it.
void accessKey(char letter);

// A left click in the middle of `button`.
void click(QAbstractButton *button);

// Shows `dialog`, types `keys` (ASCII) into the control that has the focus and presses Enter at
// once, with no pause between them; returns the dialog's result once the events have run.
int typeThenEnter(QDialog &dialog, const QString &keys);

// An option frame as the keyboard meets it, on a shown window: Tab from the control before the
// frame lands on the option selected (the first while none is), Space there keeps the selection,
// and after another option is selected Tab lands on that one. Fails the test otherwise.
void checkOptionFrame(const std::vector<QRadioButton *> &options);

// Gives `button`'s command by its access key (the letter after "&" in its caption) or by a
// click, and runs what is due after it.
void command(QAbstractButton *button, bool byAccessKey);

// How the clerk ends what was typed into the last box: Enter in it, or the command given by a
// click or by its access key.
enum class Ending { Enter, Click, AccessKey };

// Types each text into its box in turn, leaving every box but the last by Enter, and ends the
// last as `ending` says (`commandButton` for a click or an access key). `afterTyping` runs after
// each text is typed, before its box is left.
void typeAndEnd(const std::vector<std::pair<QLineEdit *, QString>> &typed,
                Ending ending,
                QAbstractButton *commandButton,
                const std::function<void()> &afterTyping = {});

} // namespace input
