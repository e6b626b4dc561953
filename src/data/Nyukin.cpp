/*
 * Reads and writes the payment lines of one reception in the stored table and in the work copy.
 * Three query names are shared: stored reads, renumbers and deletes lines, table receives appended
 * lines, and work is the work copy. lines and line build the reception key and the
 * reception-plus-line-number key. Work_Load, or Work_Source followed by Work_Copy, fills the work
 * copy. Work_Save deletes the stored lines and appends the copy renumbered, while Work_Restore
 * appends it unchanged.
 */
#include "data/Nyukin.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/CopyRows.h"
#include "data/Keys.h"
#include "data/Master.h"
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

db::Params line(const QString &ukeban, qint32 gyo)
{
    db::Params p = lines(ukeban);
    p.emplace_back(u"gyo"_s, gyo);
    return p;
}

const QString workLine = u"QW_請求書・請求明細データ（入金）_EDIT"_s;

} // namespace

std::vector<Line> Lines_Read(const QString &ukeban)
{
    // The transaction is needed because reading also rewrites line numbers.
    db::Transaction tx(app::mainDb());
    db::Recordset rs(app::mainDb(), stored, lines(ukeban));
    std::vector<Line> out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // The first factor is widened, so the product is taken in 64 bits and cannot wrap at the
        // 32-bit limit.
        out.push_back({rs.number(u"入金CODE"),
                       rs.text(u"入金名称"),
                       qint64(rs.number(u"数量")) * rs.number(u"単価"),
                       rs.text(u"入金日")});
        // The row count after the push is the line's 1-based position.
        const int row = int(out.size());
        // Only a number that differs is written, so stored numbers 1, 3, 4 become 1, 2, 3 and the
        // first row is left untouched.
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
    db::Recordset from = Work_Source(ukeban);
    Work_Copy(from, app::mainDb());
}

db::Recordset Work_Source(const QString &ukeban)
{
    return db::Recordset(app::mainDb(), stored, lines(ukeban));
}

void Work_Copy(db::Recordset &source, db::Database &local)
{
    db::RowAppender to(local, work, CopyRows::fieldList(paymentFields));
    // Emptying the work copy first makes the copy a replacement rather than an addition.
    to.deleteAll();
    CopyRows::copy(source, to);
}

void Work_Save(const QString &ukeban)
{
    // The stored lines go first, so the appended copy replaces them and does not add to them.
    Lines_Del(ukeban);
    db::RowAppender to(app::mainDb(), table, CopyRows::fieldList(paymentFields));
    const auto gyo = to.fields().indexOf(u"行番号"_s);
    db::Recordset from(app::mainDb(), work);
    // Each copied row's 行番号 is overwritten with the counter n that CopyRows passes in, and
    // returning true keeps every row.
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

std::optional<Nyukin_Rec> Line_Get(From from, const QString &ukeban, qint32 gyo)
{
    db::Recordset rs(app::mainDb(),
                     from == From::Work ? workLine : u"Q_請求明細データ（入金）_GET"_s,
                     line(ukeban, gyo));
    if (!rs.MoveFirst())
        return std::nullopt;
    Nyukin_Rec rec;
    rec.受付番号 = ukeban;
    rec.行番号 = gyo;
    rec.削除 = rs.number(u"削除");
    rec.入金CODE = rs.number(u"入金CODE");
    // Only the stored query carries the name, so a work line looks its name up by code.
    if (rs.hasField(u"入金名称")) {
        rec.入金名称 = rs.text(u"入金名称");
    } else {
        // The work copy holds no names: the kind's name comes from the payment master.
        Nyukin_Rec kind;
        kind.入金CODE = rec.入金CODE;
        Master::Nyukin_Master_Get(kind);
        rec.入金名称 = kind.入金名称;
    }
    rec.数量 = rs.number(u"数量");
    rec.単価 = rs.number(u"単価");
    rec.入金日 = rs.text(u"入金日");
    return rec;
}

void Work_Line_Split_Set(const QString &ukeban, qint32 gyo, qint32 edaban)
{
    db::Recordset rs(app::mainDb(), workLine, line(ukeban, gyo));
    // A missing line returns before any edit.
    if (!rs.MoveFirst())
        return;
    db::steps::edit(rs);
    db::steps::set(rs, u"枝番", edaban);
    db::steps::update(rs);
}

void Work_Line_Del(const QString &ukeban, qint32 gyo)
{
    db::Recordset rs(app::mainDb(), workLine, line(ukeban, gyo));
    // Delete is tried only when a row was found.
    if (rs.MoveFirst() && !rs.Delete())
        db::steps::fail(rs);
    rs.Close();
}

} // namespace Nyukin
