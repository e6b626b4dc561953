#include "data/Meisai.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/Keys.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/text/Text.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace Meisai {

namespace {

using db::steps::fail;

void setCode(db::Recordset &rs, qint32 code)
{
    if (!rs.Edit() || !rs.Set(u"識別コード", code) || !rs.Update())
        fail(rs);
}

} // namespace

void Meisai_Clear(db::Database &work)
{
    db::Recordset rs(work, u"QW_明細データ"_s);
    db::steps::deleteAll(rs);
}

void Meisai_Sikibetu_Set(const QString &ukeban, qint32 kind, db::Database &work)
{
    db::Recordset rs(
        work,
        u"QW_明細データ・識別コード更新"_s,
        {Keys::sisetu(), {u"Ukeban"_s, ukeban}, {u"syubetu"_s, kind}});
    if (rs.RecordCount() > std::numeric_limits<qint16>::max())
        throw txt::Overflow();
    // Two passes, so that no row takes a code another row still holds: first every row to a
    // negative code (codes are never negative otherwise), then to 1, 2, 3 ….
    qint32 n = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        setCode(rs, -++n);
    n = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        setCode(rs, ++n);
}

} // namespace Meisai
