/*
 * Rebuilds the work list QW_汎用 with one entry per room row of a reception's nights. It then
 * records in the globals how many entries were listed and the short name of the first.
 */
#include "data/Hanyo.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/Keys.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace Master {

void Hanyo_Set(const QString &ukeban, db::Database &local)
{
    auto &g = app::G;
    db::Recordset rooms(app::mainDb(),
                        u"Q_請求書・利用部屋一覧（受付番号から抽出）"_s,
                        Keys::nights(u"Ukeban"_s, ukeban));
    db::Transaction tx(local, db::Transaction::Begin::Deferred);
    db::Recordset list(local, u"QW_汎用"_s);
    db::steps::deleteAll(list);
    qint16 count = 0;
    QString first;
    for (rooms.MoveFirst(); !rooms.Eof(); rooms.MoveNext()) {
        // The check comes before the add, so the count never wraps; the throw happens before
        // commit.
        if (count == std::numeric_limits<qint16>::max())
            throw txt::Overflow();
        // Only the first row's short name is kept; with no rows `first` stays empty and the count
        // 0.
        if (count == 0)
            first = rooms.text(u"略称");
        db::steps::addNew(list);
        // A row with no 部屋CODE field stores a null CODE instead of failing.
        db::steps::set(list, u"CODE", rooms.value(u"部屋CODE").value_or(QVariant()));
        db::steps::set(list, u"NAME", rooms.text(u"略称"));
        db::steps::update(list);
        ++count;
    }
    list.Close();
    tx.commit();
    // The globals are written only after the commit, so a throw above leaves them untouched.
    g.Hanyo_Kensu = count;
    g.Hanyo_Name = first;
}

} // namespace Master
