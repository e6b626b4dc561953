#pragma once

// What a clerk sees of a grid's column at the faces the program is drawn with: whether a text
// shows whole in it, as the view paints a cell, or is cut short with "…" (or broken over lines).

#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <gtest/gtest.h>

class Grid;
class QWidget;

namespace columns {

// The faces the install brings for the desktop's Japanese text (fonts-ipafont-gothic,
// fonts-noto-cjk); a Japanese desktop draws the windows in one of them.
inline constexpr const char *ShippedFaces[] = {"IPAGothic", "IPAPGothic", "Noto Sans CJK JP"};

// While alive, the windows made take `family` at the size a desktop gives them (9 points); fails
// the test when the machine lacks the face.
class AppFace
{
public:
    explicit AppFace(const char *family);
    ~AppFace();
    AppFace(const AppFace &) = delete;
    AppFace &operator=(const AppFace &) = delete;

private:
    QFont m_before;
};

// Whether `text` shows whole in column `col` of `grid`: its width in the grid's font within what
// the view leaves a cell's text (the column less its grid line and the text margins on both
// sides).
::testing::AssertionResult showsWhole(const Grid &grid, int col, const QString &text);

// Whether `text` shows whole in `box`, a line edit or a label as laid out now: its width in the
// box's font within what the box leaves its text. A line edit leaves its text area less its inner
// margins, and scrolls (hiding the first figures) unless the text, its cursor and the face's
// overhangs fit there; a label leaves its contents less its margin and indent.
::testing::AssertionResult showsWhole(const QWidget &box, const QString &text);

// The amounts a box of a figure up to what an invoice can bill must show whole, as plain digits
// or in `format` (txt::formatAs).
QStringList testAmounts(QStringView format);

} // namespace columns
