#pragma once

// Focus colours of input controls. The text logs, the printer settings file and the archive date
// of this module are declared in app/Log.h; the in-use marks between terminals in data/Siyo.h.

#include <QString>

class QLabel;
class QWidget;

namespace Module1 {

// 0x00BBGGRR colours for Color_Set1 and Color_Set2; the room picker sets them when it opens.
// They start (and reset, app::resetGlobals) as yellow 0x00FFFF and white 0xFFFFFF.
extern qint32 Focus_Color;
extern qint32 Normal_Color;

// Back colour of ctl to Focus_Color.
void Color_Set1(QWidget *ctl);

// Back colour of ctl to Normal_Color.
void Color_Set2(QWidget *ctl);

// Got focus (mode 1): select all of ctl's text, back colour `color`, msg into the status panel.
// Any other mode (lost focus): back colour white, status panel cleared.
void Focus_Set(QWidget *ctl, int mode, qint32 color, const QString &msg, QLabel *bar);

} // namespace Module1
