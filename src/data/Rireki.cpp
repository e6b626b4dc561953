/*
 * Keeps operation history lines in two work collections and copies them onward. workQuery picks
 * the editor's or the window's work query, and addLine appends one stamp-and-text row.
 * Rireki_Editor_Save copies the editor's lines into the window's collection. Rireki_Save copies
 * the window's lines into the stored history with staff, reception and facility, and Rireki_List
 * reads the stored history back.
 */
#include "data/Rireki.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/Keys.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"

using namespace Qt::StringLiterals;

namespace Rireki {

namespace {

using db::steps::fail;

QString workQuery(Work work)
{
    // Any value other than Editor selects the window's collection.
    return work == Work::Editor ? u"QWW_操作履歴"_s : u"QW_操作履歴"_s;
}

void addLine(db::Recordset &rs, const QString &stamp, const QString &text)
{
    // The chain stops at the first step that fails, and fail raises the error from that recordset.
    if (!(rs.AddNew() && rs.Set(u"日時", stamp) && rs.Set(u"履歴", text) && rs.Update()))
        fail(rs);
}

} // namespace

void Rireki_Clear(Work work, db::Database &local)
{
    db::Recordset rs(local, workQuery(work));
    db::steps::deleteAll(rs);
    rs.Close();
}

void Rireki_Add(const QString &text, Work work, db::Database &local)
{
    db::Recordset rs(local, workQuery(work));
    // The stamp comes from the UI services clock at the moment of the call, formatted as text.
    addLine(rs, txt::formatAs(ui::services().now(), u"yyyy/mm/dd hh:nn:ss"), txt::nullTrim(text));
    rs.Close();
}

void Rireki_Editor_Save()
{
    db::Recordset src(app::mainDb(), workQuery(Work::Editor));
    db::Recordset dst(app::mainDb(), workQuery(Work::Window));
    for (src.MoveFirst(); !src.Eof(); src.MoveNext())
        addLine(dst, src.text(u"日時"), src.text(u"履歴"));
    src.Close();
    dst.Close();
}

void Rireki_Save(const QString &tanto, const QString &ukeban)
{
    db::Recordset src(app::mainDb(), workQuery(Work::Window));
    db::Recordset dst(app::mainDb(), u"Q_操作履歴"_s);
    // The source is only read here and never emptied.
    for (src.MoveFirst(); !src.Eof(); src.MoveNext()) {
        const bool ok = dst.AddNew() && dst.Set(u"担当CODE", txt::nullTrim(tanto)) &&
                        dst.Set(u"受付番号", txt::nullTrim(ukeban)) &&
                        dst.Set(u"施設CODE", app::G.Jisisetu_Code) &&
                        dst.Set(u"履歴", src.text(u"履歴")) &&
                        dst.Set(u"日時", src.text(u"日時")) && dst.Update();
        if (!ok)
            fail(dst);
    }
    src.Close();
    dst.Close();
}

std::vector<Rireki_Line> Rireki_List(const QString &ukeban)
{
    db::Recordset rs(app::mainDb(),
                     u"Q_部屋予約・操作履歴"_s,
                     {Keys::sisetu(), {u"Ukeban"_s, ukeban}});
    std::vector<Rireki_Line> out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        out.push_back({rs.text(u"日時"), rs.text(u"担当名"), rs.text(u"履歴")});
    rs.Close();
    return out;
}

} // namespace Rireki
