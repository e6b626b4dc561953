#pragma once

// Windows open wholly on the screen. A kept window is sized at most to the available area of its
// screen (the screen less panels and docks, as ui::services() reports it), its layout adapting as
// it does when the user resizes it, and it is placed by its rule with its frame (caption bar and
// borders) inside that area. This happens at every showing, again once the window manager has
// framed the window (the frame's size is known only then; a window placed before could end up
// with its caption bar above the screen), and whenever the window's size changes while shown.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

enum class Placement {
    ScreenCentre, // centred on the screen
    // Across the screen's middle; its top half the difference between the main window's height
    // and its own below the top of the screen (the date and era pickers, the memo window).
    MainWindowMiddle,
    OpenerCentre // centred on the window that opened it
};

// Keeps the top-level window `w` on its screen as described above; call once, before it is
// first shown. Calling it again changes the placement.
void keepOnScreen(QWidget &w, Placement placement = Placement::ScreenCentre);

// Where a frame of `frameSize` goes in `area`: at `wanted` (its top-left corner), moved as little
// as brings it inside the area. A frame larger than the area (a window whose layout cannot shrink
// that far) keeps its top-left corner, the caption bar, on the screen.
QPoint framePlace(QRect area, QPoint wanted, QSize frameSize);

} // namespace ui
