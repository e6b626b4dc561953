#pragma once

// Pieces the sales windows share: their caption and value labels, the focus prompt of a box and
// the database they write to.

#include <QString>

#include <functional>

class FormBase;
class QLabel;
class QLineEdit;
class QWidget;

namespace sales {

// A caption: grey back, white text.
QLabel *caption(const QString &text, QWidget *parent);

// A value label: light grey back, right-aligned figures unless `left`.
QLabel *valueLabel(QWidget *parent, bool left = false);

// Yellow back, whole text selected and the prompt in the status bar when `box` gets the focus.
void inputBox(FormBase &form, QLineEdit *box, std::function<QString()> prompt);
void inputBox(FormBase &form, QLineEdit *box, const QString &prompt);

// The same at once: what a box's got-focus hook does.
void enterBox(FormBase &form, QLineEdit *box, const QString &prompt);

// The colour of a box back to white and the prompt cleared, as leaving a box does.
void leaveBox(FormBase &form, QLineEdit *box);

} // namespace sales
