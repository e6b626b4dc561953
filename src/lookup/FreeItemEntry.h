#pragma once

// Entry of one free-item value as the customer windows have it: a code box, its "▼" button and
// the label with the value's name.

class QLabel;
class QLineEdit;
class QWidget;

namespace freeitem {

// "▼": the value picker of free item `index` (0..5); a choice fills the code ("05") and the
// name. The focus goes into the code box either way.
void pick(QWidget *parent, int index, QLineEdit *code, QLabel *name);

// Leaving the code box: numeric text is shown with at least two digits ("5" → "05"), other text
// stays; the label shows the name of that code, "" for a code the master does not hold.
void leave(int index, QLineEdit *code, QLabel *name);

} // namespace freeitem
