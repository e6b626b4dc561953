/*
 * Converts between QColor and the stored 0x00BBGGRR integer, with red in the lowest byte and blue
 * in the third.
 */
#include "platform/text/Color.h"

namespace txt {

QColor fromBgr(qint32 bgr)
{
    const auto v = quint32(bgr);
    return QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF));
}

qint32 toBgr(const QColor &c)
{
    if (!c.isValid())
        return 0;
    const QColor rgb = c.toRgb();
    return qint32(quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16);
}

} // namespace txt
