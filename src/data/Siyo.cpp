#include "data/Siyo.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/Keys.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

using namespace Qt::StringLiterals;

namespace Siyo {

namespace {

bool sameCode(const QVariant &field, qint32 code)
{
    const auto v = db::readWholeOfValue(field);
    return v && *v == code;
}

// Writes the header mark of `ukeban`: 1 with this terminal's codes, or 0 with null codes.
void writeHeaderMark(const QString &ukeban, bool hold)
{
    const auto &g = app::G;
    db::Recordset rs(app::mainDb(), u"Q_ヘッダ_GET"_s, Keys::reception(u"Uke"_s, ukeban));
    if (!rs.MoveFirst())
        return;
    if (!(rs.Edit() && rs.Set(u"使用中", hold ? 1 : 0) &&
          rs.Set(u"使用中の端末CODE", hold ? QVariant(g.Jitanmatu_Code) : QVariant()) &&
          rs.Set(u"使用中の施設CODE", hold ? QVariant(g.Jisisetu_Code) : QVariant()) &&
          rs.Update()))
        db::steps::fail(rs);
}

} // namespace

bool siyoFree(const QVariant &siyo,
              const QVariant &sisetu,
              const QVariant &tanmatu,
              qint32 jisisetu,
              qint32 jitanmatu)
{
    // A null flag is free: otherwise a row written without it would be locked for every
    // terminal for good. A flag that is not a number counts as a mark.
    if (!siyo.isValid() || siyo.isNull() || sameCode(siyo, 0))
        return true;
    return sameCode(sisetu, jisisetu) && sameCode(tanmatu, jitanmatu);
}

namespace {

QVariant field(const db::Recordset &rs, QStringView name)
{
    return rs.value(name).value_or(QVariant());
}

bool freeForMe(const db::Recordset &rs)
{
    const auto &g = app::G;
    return siyoFree(field(rs, u"使用中"),
                    field(rs, u"使用中の施設CODE"),
                    field(rs, u"使用中の端末CODE"),
                    g.Jisisetu_Code,
                    g.Jitanmatu_Code);
}

} // namespace

void Siyo_Clear_All()
{
    const auto &g = app::G;
    // Every mark or none: the write lock is taken before the marks are read.
    db::Transaction tx(app::mainDb());
    db::Recordset rs(app::mainDb(), u"Q_使用中"_s, {{u"pc"_s, g.Jitanmatu_Code}, Keys::sisetu()});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (!(rs.Edit() && rs.Set(u"使用中", 0) && rs.Update()))
            db::steps::fail(rs);
    }
    tx.commit();
}

QStringList Siyo_Ukeban()
{
    const auto &g = app::G;
    QStringList numbers;
    db::Recordset rs(app::mainDb(), u"Q_使用中"_s, {{u"pc"_s, g.Jitanmatu_Code}, Keys::sisetu()});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        numbers << txt::nullTrim(rs.text(u"受付番号"));
    return numbers;
}

bool Siyo_Check(const QString &ukeban)
{
    db::Recordset rs(app::mainDb(),
                     u"Q_部屋予約・使用中かどうか調べる"_s,
                     {{u"Ukeban"_s, ukeban}, Keys::sisetu(), Keys::heyaSisetu()});
    if (!rs.MoveFirst())
        return true; // a reservation without rows is free
    return freeForMe(rs);
}

void Siyo_Set()
{
    writeHeaderMark(app::G.Select_Ukeban, true);
}

void Siyo_Reset()
{
    Siyo_Reset(app::G.Select_Ukeban);
}

void Siyo_Reset(const QString &ukeban)
{
    writeHeaderMark(ukeban, false);
}

bool Siyo_TestAndSet(const QString &ukeban)
{
    const auto &g = app::G;
    db::Database &d = app::mainDb();
    // IMMEDIATE: a second terminal waits here until this one has committed its mark, so it
    // cannot see the header free in between.
    db::Transaction tx(d);
    db::Recordset rs(
        d,
        u"Q_ヘッダ・使用中設定"_s,
        {{u"Uke"_s, ukeban}, Keys::sisetu(), {u"pc"_s, g.Jitanmatu_Code}, Keys::heyaSisetu()});
    if (!rs.MoveFirst() || !rs.Edit())
        return false;
    if (!rs.Set(u"使用中", 1) || !rs.Set(u"使用中の端末CODE", g.Jitanmatu_Code) ||
        !rs.Set(u"使用中の施設CODE", g.Jisisetu_Code))
        return false;
    if (!rs.Update()) // Update checks that exactly one row changed
        return false;
    tx.commit();
    return true;
}

namespace {

// The header and the room-night rows of one reservation, opened for writing their marks: the
// header under the facility code, the room-nights under the facility's index.
struct ReservationMarks
{
    db::Recordset header;
    db::Recordset rooms;

    ReservationMarks(db::Database &d, const QString &ukeban)
        : header(d, u"Q_ヘッダ_GET"_s, Keys::reception(u"Uke"_s, ukeban))
        , rooms(d, u"Q_部屋予約・既存データをGET"_s, Keys::nights(u"Uke"_s, ukeban))
    {
    }
};

bool heldByMe(const db::Recordset &rs)
{
    const auto &g = app::G;
    const auto flag = db::readWholeOfValue(field(rs, u"使用中"));
    return flag && *flag != 0 && sameCode(field(rs, u"使用中の施設CODE"), g.Jisisetu_Code) &&
           sameCode(field(rs, u"使用中の端末CODE"), g.Jitanmatu_Code);
}

// Writes the current row's mark; a row that cannot take it is an error, never a skipped row:
// a half-claimed reservation would be worse than none.
void writeMark(db::Recordset &rs, bool hold)
{
    const auto &g = app::G;
    const bool ok = rs.Edit() && rs.Set(u"使用中", hold ? 1 : 0) &&
                    rs.Set(u"使用中の端末CODE", hold ? QVariant(g.Jitanmatu_Code) : QVariant()) &&
                    rs.Set(u"使用中の施設CODE", hold ? QVariant(g.Jisisetu_Code) : QVariant()) &&
                    rs.Update();
    if (!ok)
        db::steps::fail(rs);
}

} // namespace

bool Siyo_Claim(const QString &ukeban)
{
    db::Database &d = app::mainDb();
    // IMMEDIATE: the test and the marks are one step for every other terminal.
    db::Transaction tx(d);
    ReservationMarks m(d, ukeban);
    const bool hasHeader = m.header.MoveFirst();
    if (hasHeader && !freeForMe(m.header))
        return false;
    for (m.rooms.MoveFirst(); !m.rooms.Eof(); m.rooms.MoveNext())
        if (!freeForMe(m.rooms))
            return false;
    if (hasHeader)
        writeMark(m.header, true);
    for (m.rooms.MoveFirst(); !m.rooms.Eof(); m.rooms.MoveNext())
        writeMark(m.rooms, true);
    m.header.Close();
    m.rooms.Close();
    tx.commit();
    return true;
}

void Siyo_Release(const QString &ukeban)
{
    db::Database &d = app::mainDb();
    db::Transaction tx(d);
    ReservationMarks m(d, ukeban);
    if (m.header.MoveFirst() && heldByMe(m.header))
        writeMark(m.header, false);
    for (m.rooms.MoveFirst(); !m.rooms.Eof(); m.rooms.MoveNext())
        if (heldByMe(m.rooms))
            writeMark(m.rooms, false);
    m.header.Close();
    m.rooms.Close();
    tx.commit();
}

} // namespace Siyo
