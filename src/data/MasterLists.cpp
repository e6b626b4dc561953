/*
 * Reads code-and-name master lists, single names by code and the room master from the main
 * database. Two helpers do the work for the list and name readers. codeNames walks a query with a
 * row reader and keeps the rows whose CODE reads as a whole number. storedName runs a query with a
 * Code parameter and takes one field of its first row. Heya_List fills Heya_Rec records for one
 * room type, or for every type when none is given.
 */
#include "data/Master.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/Keys.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

using namespace Qt::StringLiterals;

namespace Master {

namespace {

std::vector<Code_Name> codeNames(const QString &query)
{
    db::RowReader rs(app::mainDb(), query);
    const int code = rs.requiredField(u"CODE"), name = rs.requiredField(u"NAME");
    std::vector<Code_Name> out;
    // A row whose CODE does not read as a whole number is skipped, so the list can be shorter than
    // the query's rows.
    while (rs.next())
        if (const auto c = db::readWholeOfValue(rs.valueAt(code)))
            out.push_back({*c, txt::nullTrim(rs.valueAt(name))});
    return out;
}

QString storedName(const QString &query, const QString &code, QStringView field)
{
    // A blank code returns an empty name without opening the query.
    if (txt::nullTrim(code).isEmpty())
        return QString();
    db::Recordset rs(app::mainDb(), query, {{u"Code"_s, code}});
    if (!rs.MoveFirst())
        return QString();
    const auto v = rs.value(field);
    // A field the query lacks, or a null value, both give an empty name.
    return v && !v->isNull() ? v->toString() : QString();
}

} // namespace

std::vector<Code_Name> Nyukin_Bumon_List()
{
    return codeNames(u"Q_メンテ・入金部門_LIST"_s);
}

std::vector<Code_Name> Komoku_Kubun_List()
{
    return codeNames(u"Q_メンテ・項目区分_LIST"_s);
}

QString Nyukin_Bumon_Name_Get(const QString &code)
{
    return storedName(u"Q_メンテ・入金部門_GET"_s, code, u"入金部門名称");
}

QString Uriage_Bumon_Name_Get(const QString &code)
{
    return storedName(u"Q_メンテ・売上部門_GET"_s, code, u"部門名称");
}

std::vector<Heya_Rec> Heya_List(const std::optional<QString> &type)
{
    // The room master is kept under the facility's index, as the chart draws it.
    db::Params params{Keys::heyaSisetu()};
    // The Type parameter is added only with a type, and the same test picks the query: _LIST for
    // one type, _ALLLIST for all.
    if (type)
        params.emplace_back(u"Type"_s, *type);
    db::Recordset rs(
        app::mainDb(), type ? u"Q_部屋マスタ_LIST"_s : u"Q_部屋マスタ_ALLLIST"_s, params);
    std::vector<Heya_Rec> rooms;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Heya_Rec room;
        if (!rs.getWholeOfValue(u"部屋CODE", room.部屋CODE))
            continue;
        // The facility comes from the globals, not from the row.
        room.Sisetu = app::G.Sisetu_Index;
        room.略称 = rs.text(u"略称");
        room.名称 = rs.text(u"名称");
        room.タイプCODE = rs.number(u"タイプCODE");
        room.タイプ略称 = rs.text(u"タイプ略称");
        room.タイプ名称 = rs.text(u"タイプ名称");
        // Without the colour fields the three colour values keep their zero defaults.
        if (rs.hasField(u"表示色")) {
            room.表示色 = rs.number(u"表示色");
            room.文字色 = rs.number(u"文字色");
            room.色表示する = rs.number(u"色表示する");
        }
        rooms.push_back(std::move(room));
    }
    return rooms;
}

} // namespace Master
