#include "data/Yoyaku.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/Uriage.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/text/Text.h"

using namespace Qt::StringLiterals;

namespace Yoyaku {

namespace {

constexpr qint32 lastNumber = 999999;

using db::steps::fail;

// Deletes every row the query returns; a row that cannot be deleted throws.
void deleteAll(const QString &query, const db::Params &params)
{
    db::Recordset rs(app::mainDb(), query, params);
    db::steps::deleteAll(rs);
    rs.Close();
}

bool headerExists(qint32 number)
{
    db::Recordset rs(
        app::mainDb(),
        u"Q_ヘッダ_GET"_s,
        {{u"Uke"_s, txt::formatAs(number, u"000000")}, {u"Sisetu"_s, app::G.Jisisetu_Code}});
    return !rs.Eof();
}

// The room-night rows of a reception: they are kept under the facility's index, not under the
// facility code its header, sales and payments carry.
db::Params nights(const QString &ukeban)
{
    return {{u"Sisetu"_s, app::G.Sisetu_Index}, {u"Ukeban"_s, ukeban}};
}

qint32 next(qint32 n)
{
    return n >= lastNumber ? 1 : n + 1;
}

} // namespace

NoCounter::NoCounter()
    : std::runtime_error("no reception counter for the facility")
{
}

QString Kari_Ukeban()
{
    const auto &g = app::G;
    return txt::formatAs(g.Jisisetu_Code, u"00") + txt::formatAs(g.Jitanmatu_Code, u"00") + u"??"_s;
}

void Nokori_Del()
{
    const db::Params p{{u"Sisetu"_s, app::G.Jisisetu_Code}, {u"Ukeban"_s, Kari_Ukeban()}};
    db::Transaction tx(app::mainDb());
    deleteAll(u"Q_予約削除（部屋）"_s, nights(Kari_Ukeban()));
    deleteAll(u"Q_予約削除（入金）"_s, p);
    tx.commit();
}

qint32 Ukeban_Get()
{
    db::Recordset rs(app::mainDb(), u"Q_受付番号_GET"_s, {{u"Sisetu"_s, app::G.Jisisetu_Code}});
    if (!rs.MoveFirst())
        throw NoCounter();
    qint32 number = 0;
    if (!rs.getWholeOfValue(u"受付番号", number) || number < 1 || number > lastNumber)
        number = 1;
    // Numbers in use (a wrap past old receptions) are passed over; a facility with every
    // number in use cannot register.
    for (qint32 tried = 0; headerExists(number); ++tried) {
        if (tried >= lastNumber)
            throw db::Error(0, u"every reception number is in use"_s, rs.queryName());
        number = next(number);
    }
    if (!(rs.Edit() && rs.Set(u"受付番号", number + 1) && rs.Update()))
        fail(rs);
    rs.Close();
    return number;
}

void Yoyaku_Del(const QString &ukeban)
{
    const db::Params p{{u"Sisetu"_s, app::G.Jisisetu_Code}, {u"Ukeban"_s, ukeban}};
    db::Transaction tx(app::mainDb());
    deleteAll(u"Q_予約削除（ヘッダ)"_s, p);
    Uriage::Uriage_Tujo_Del(ukeban);
    Uriage::Uriage_Syukei_Del(ukeban);
    Uriage::Uriage_Seikyu_Del(ukeban);
    deleteAll(u"Q_予約削除（入金）"_s, p);
    deleteAll(u"Q_予約削除（部屋）"_s, nights(ukeban));
    deleteAll(u"Q_予約削除（請求書）"_s, p);
    deleteAll(u"Q_予約削除（履歴）"_s, p);
    tx.commit();
}

} // namespace Yoyaku
