#pragma once

// The raised bottom panel of a dialog with one button at each end.

class FormBase;
class QFrame;
class QPushButton;
class QString;

namespace ui {

// A raised panel in the form's body: `left` made with `leftText` at its left, `right` with
// `rightText` at its right, both at least 1335 by 495 twips. The caller lays the panel out.
QFrame *buttonPanel(FormBase &form,
                    QPushButton *&left,
                    const QString &leftText,
                    QPushButton *&right,
                    const QString &rightText);

} // namespace ui
