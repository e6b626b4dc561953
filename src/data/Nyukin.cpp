#include "data/Nyukin.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/CopyRows.h"
#include "data/Keys.h"
#include "data/Records.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;

namespace Nyukin {

namespace {

const QString stored = u"Q_部屋予約・請求明細データ（入金）_LIST"_s;
const QString work = u"QW_請求明細データ（入金）"_s;
const QString table = u"Q_請求明細データ（入金）"_s;

db::Params lines(const QString &ukeban)
{
    return Keys::reception(u"Ukeban"_s, ukeban);
}

} // namespace

std::vector<Line> Lines_Read(const QString &ukeban)
{
    db::Transaction tx(app::mainDb());
    db::Recordset rs(app::mainDb(), stored, lines(ukeban));
    std::vector<Line> out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        out.push_back({rs.number(u"入金CODE"),
                       rs.text(u"入金名称"),
                       qint64(rs.number(u"数量")) * rs.number(u"単価"),
                       rs.text(u"入金日")});
        const int row = int(out.size());
        if (rs.number(u"行番号") != row && !(rs.Edit() && rs.Set(u"行番号", row) && rs.Update()))
            db::steps::fail(rs);
    }
    rs.Close();
    tx.commit();
    return out;
}

void Lines_Del(const QString &ukeban)
{
    db::Recordset rs(app::mainDb(), stored, lines(ukeban));
    db::steps::deleteAll(rs);
    rs.Close();
}

void Ukeban_Set(const QString &old, const QString &now)
{
    db::Recordset rs(app::mainDb(), stored, lines(old));
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (!(rs.Edit() && rs.Set(u"受付番号", now) && rs.Update()))
            db::steps::fail(rs);
    rs.Close();
}

void Work_Load(const QString &ukeban)
{
    db::RowAppender to(app::mainDb(), work, CopyRows::fieldList(paymentFields));
    to.deleteAll();
    db::Recordset from(app::mainDb(), stored, lines(ukeban));
    CopyRows::copy(from, to);
}

void Work_Save(const QString &ukeban)
{
    Lines_Del(ukeban);
    db::RowAppender to(app::mainDb(), table, CopyRows::fieldList(paymentFields));
    const auto gyo = to.fields().indexOf(u"行番号"_s);
    db::Recordset from(app::mainDb(), work);
    CopyRows::copy(from, to, [gyo](std::vector<QVariant> &row, qint32 n) {
        row[size_t(gyo)] = n;
        return true;
    });
}

void Work_Restore()
{
    db::Recordset from(app::mainDb(), work);
    db::RowAppender to(app::mainDb(), table, CopyRows::fieldList(paymentFields));
    CopyRows::copy(from, to);
}

} // namespace Nyukin
