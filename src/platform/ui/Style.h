#pragma once

// The look of every window: Qt's Fusion style, whose pixmaps of buttons, headings, scroll bars,
// spin and combo boxes are found again whatever palette object a widget paints with.

namespace ui {

// Makes the program's style the application's style. Call once, after the QApplication is made.
void useProgramStyle();

} // namespace ui
