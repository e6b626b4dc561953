#pragma once

// The two facility keys a stay's rows are stored under. The room side of a facility (its
// room-night rows and the room and type masters they are drawn with) carries the facility's
// index, `Sisetu_Index`; headers, sales lines, payment lines, invoices, the operation history,
// the reception counter and the in-use marks' facility carry the facility's code,
// `Jisisetu_Code`. The two are the same number only on a facility whose code is its index, so
// every stored query over the room side names its key `HeyaSisetu` (a catalog test holds this)
// and every caller takes either key from here, never writing a pair by hand: a query handed the
// other key fails by its parameter's name instead of reading or changing another facility's rows.

#include "app/Globals.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

namespace Keys {

using namespace Qt::StringLiterals;

// The room-side key: HeyaSisetu = the facility's index (by default the own facility's; a row's
// own key where a row names it).
inline std::pair<QString, QVariant> heyaSisetu(qint32 index = app::G.Sisetu_Index)
{
    return {u"HeyaSisetu"_s, index};
}

// The reception key: Sisetu = the facility's code (by default the own facility's).
inline std::pair<QString, QVariant> sisetu(qint32 code = app::G.Jisisetu_Code)
{
    return {u"Sisetu"_s, code};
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
