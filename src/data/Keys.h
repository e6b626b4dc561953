#pragma once

// The two facility keys a stay's rows are stored under. Room-night rows (and the room master
// they are drawn with) carry the facility's index, `Sisetu_Index`; headers, sales lines, payment
// lines, invoices and the operation history carry the facility's code, `Jisisetu_Code`. The two
// are the same number only on a facility whose code is its index, so every stored query over
// room-night rows names its key `HeyaSisetu` and is given it here: a query handed the other key
// fails by its parameter's name instead of reading or deleting another facility's rows.

#include "app/Globals.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

namespace Keys {

using namespace Qt::StringLiterals;

// The room-night key: HeyaSisetu = the facility's index.
inline std::pair<QString, QVariant> heyaSisetu()
{
    return {u"HeyaSisetu"_s, app::G.Sisetu_Index};
}

// The reception key: Sisetu = the own facility code.
inline std::pair<QString, QVariant> sisetu()
{
    return {u"Sisetu"_s, app::G.Jisisetu_Code};
}

// The room-night rows of one reception: the room-night key and `param` = `number`.
inline db::Params nights(const QString &param, const QVariant &number)
{
    return {heyaSisetu(), {param, number}};
}

// The header, sales, payment or invoice rows of one reception: the reception key and
// `param` = `number`.
inline db::Params reception(const QString &param, const QVariant &number)
{
    return {sisetu(), {param, number}};
}

} // namespace Keys
