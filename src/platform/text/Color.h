#pragma once

// Stored and handed-over colours are 0x00BBGGRR: red in the lowest byte, then green, then blue
// (white 16777215). QColor(QRgb) reads 0xAARRGGBB and would swap red and blue.

#include <QColor>

namespace txt {

// The colour of a stored value; the top byte is ignored.
QColor fromBgr(qint32 bgr);

// The stored value of a colour; an invalid colour gives 0.
qint32 toBgr(const QColor &c);

} // namespace txt
