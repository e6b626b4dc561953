#pragma once

// Boxes and labels that show a figure whole: wide enough, in their own font, for the widest
// text of its shape (an amount at the billing limit with its sign, a date), whatever the face.

#include <QString>

class QFont;
class QWidget;

namespace ui {

// The whole pixels `font` takes for `widest` with each of its digits drawn as the face's widest
// digit, so that any text of that shape fits in them (a proportional face draws "1" narrower
// than "8").
int digitsWidth(const QFont &font, const QString &widest);

// Makes `w`, a line edit or a label, at least wide enough to show `widest` (by digitsWidth)
// whole within its frame, margins and indent; a line edit also leaves the room it keeps for its
// cursor and the face's overhangs, without which it scrolls its text and hides the first
// figures. A widget of fixed width keeps a fixed width. Follows later changes of its font.
void holdWhole(QWidget *w, const QString &widest);

} // namespace ui
