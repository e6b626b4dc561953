#include "app/Kiteiti.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

using namespace Qt::StringLiterals;

namespace Kiteiti {

namespace {

// The field's text exactly as stored; a null (or missing) field leaves the target as it was.
bool getStoredText(const db::Recordset &rs, QStringView field, QString &target)
{
    const auto v = rs.value(field);
    if (!v || !v->isValid() || v->isNull())
        return false;
    target = v->toString();
    return true;
}

// A whole number of 16 bits (halves to even) into a wider global; a field that is empty or out
// of range leaves the global as it was.
bool getShort(const db::Recordset &rs, QStringView field, int &target)
{
    qint16 n = 0;
    if (!rs.getWholeOfValue(field, n))
        return false;
    target = n;
    return true;
}

} // namespace

void System_Kiteiti_Get()
{
    auto &g = app::G;
    db::Recordset rs(app::mainDb(), u"Q_システム規定値"_s);
    if (!rs.MoveFirst())
        return; // an empty table leaves every default at its start value
    for (int i = 1; i <= 6; ++i)
        getStoredText(rs, QString(u"自由項目名"_s + QString::number(i)), g.Free_Name[i]);
    for (int i = 1; i <= 4; ++i)
        getStoredText(rs, QString(u"人数表記"_s + QString::number(i)), g.Nin_Name[i]);
    getShort(rs, u"消費税率", g.Syohizei_Ritu);
    getShort(rs, u"監視間隔", g.Kansi_Kankaku);
    getStoredText(rs, u"年度開始日", g.Nendo_Kaisi);
}

void Sisetu_Teigi_Get()
{
    auto &table = app::G.Sisetu_Teigi;
    table.fill(Sisetu_Rec{});
    db::Recordset rs(app::mainDb(), u"Q_施設定義"_s);
    rs.MoveFirst();
    // At most six facilities; the seventh and later rows are never read.
    for (int i = 0; !rs.Eof() && i <= 5; ++i) {
        Sisetu_Rec &e = table[i];
        rs.getWholeOfValue(u"施設CODE", e.施設CODE);
        rs.getWholeOfValue(u"最大部屋数", e.最大部屋数);
        getStoredText(rs, u"施設名称", e.施設名称);
        rs.MoveNext();
    }
}

} // namespace Kiteiti
