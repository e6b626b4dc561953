/*
 * Forwards each helper unchanged to its txt counterpart, so results, throws and edge cases are
 * those of txt; nothing here adds a check or a conversion.
 */
#include "app/Kyotu.h"

#include "platform/text/Text.h"

namespace Kyotu {

QString Null_Trim(const QVariant &v)
{
    return txt::nullTrim(v);
}

qint32 Val_Long(const QString &s)
{
    return txt::valLong(s);
}

qint32 Len_Byte(const QString &s)
{
    return txt::lenByte(s);
}

QString Left_Byte(const QString &s, qint32 n)
{
    return txt::leftByte(s, n);
}

QString Right_Byte(const QString &s, qint32 n)
{
    return txt::rightByte(s, n);
}

QString Mid_Byte(const QString &s, qint32 start, qint32 length)
{
    return txt::midByte(s, start, length);
}

bool Suji_Check(const QString &s)
{
    return txt::sujiCheck(s);
}

} // namespace Kyotu
