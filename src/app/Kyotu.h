#pragma once

// The system's common helpers under their own names: how stored fields and control values are
// read as text and numbers, and how text is measured and cut by its cp932 bytes.

#include <QString>
#include <QVariant>

namespace Kyotu {

// Text of any value without outer blanks; null gives "".
QString Null_Trim(const QVariant &v);

// Whole number at the start of s, halves to even; the sign is never read ("-5" → 0).
// Throws txt::Overflow past 32 bits.
qint32 Val_Long(const QString &s);

qint32 Len_Byte(const QString &s);
QString Left_Byte(const QString &s, qint32 n);
QString Right_Byte(const QString &s, qint32 n);
QString Mid_Byte(const QString &s, qint32 start, qint32 length); // start: 1 = first byte

// True when s holds nothing but half-width digits; "" gives true.
bool Suji_Check(const QString &s);

} // namespace Kyotu
