#include "reservation/Edit.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/ChartCache.h"
#include "data/CopyRows.h"
#include "data/Keys.h"
#include "data/Kikan.h"
#include "data/Master.h"
#include "data/Records.h"
#include "data/Yoyaku.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace Edit {

QString Edit_Hiduke;
qint16 Tekiyo_Hani = 0;

namespace {

const app::ResetRegistration resetEdit([] {
    Edit_Hiduke.clear();
    Tekiyo_Hani = 0;
});

// The reception's room-night rows, under the facility key they are stored with.
db::Params receptionParams()
{
    return {{u"pUke"_s, txt::nullTrim(app::G.Old_Ukeban)}, Keys::heyaSisetu()};
}

// The nights this change keeps aside that were taken from the reception.
db::Params asideParams()
{
    return {Keys::heyaSisetu(),
            {u"Taihi"_s, Yoyaku::Taihi_Ukeban()},
            {u"pUke"_s, txt::nullTrim(app::G.Old_Ukeban)}};
}

db::Params nightParams(qint32 heya, const QString &date)
{
    const auto &g = app::G;
    return {Keys::heyaSisetu(),
            {u"pHeya"_s, heya},
            {u"pHiduke"_s, date},
            {u"pUke"_s, txt::nullTrim(g.Old_Ukeban)},
            {u"pc"_s, g.Jitanmatu_Code},
            {u"pcSisetu"_s, g.Jisisetu_Code}};
}

bool writeValues(db::Recordset &rs, bool withStatus)
{
    const auto &v = Master::Heya_Row;
    return rs.Edit() && (!withStatus || rs.Set(u"ステータス", v.Heya_Status)) &&
           rs.Set(u"人数１", v.Heya_Nin1) && rs.Set(u"人数２", v.Heya_Nin2) &&
           rs.Set(u"人数３", v.Heya_Nin3) && rs.Set(u"人数４", v.Heya_Nin4) &&
           rs.Set(u"備考１", v.Heya_Biko1) && rs.Set(u"備考２", v.Heya_Biko2) &&
           rs.Set(u"氏名", v.Heya_Shimei) && rs.Update();
}

} // namespace

void Edit_Cell_Pos(int index, int &day, int &slot)
{
    slot = index / dayCount;
    day = index - slot * dayCount;
}

bool Edit_Heya_Add(qint32 heya, const QString &date)
{
    // A night this change removed is still kept aside for it: it is taken back, not refused.
    // Taken back from the reservation, it is no addition of the change.
    const auto origin = Yoyaku::Taihi_Modosi(heya, date);
    return Master::Heya_Yoyaku_Add(heya, date, !origin || Yoyaku::addedByChange(*origin));
}

int Edit_Heya_Update(qint32 heya, const QString &date)
{
    db::Recordset rs(app::mainDb(), u"Q_予約編集_更新"_s, nightParams(heya, date));
    int written = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        written += writeValues(rs, true) ? 1 : 0;
    rs.Close();
    return written;
}

int Edit_Heya_Del(qint32 heya, const QString &date)
{
    // The row is kept aside, still marked as this terminal's, rather than deleted: until the
    // change is registered or abandoned no other terminal can book the night, so abandoning
    // can always put it back.
    // The row records the reception it came from, so that a start of this terminal number can
    // put it back even without this PC's copies.
    // A night the change itself added keeps its mark instead: it never goes back under the
    // reception.
    db::Recordset rs(app::mainDb(), u"Q_予約編集_更新"_s, nightParams(heya, date));
    const QString aside = Yoyaku::Taihi_Ukeban();
    const QString reception = txt::nullTrim(app::G.Old_Ukeban);
    int deleted = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString mark = rs.text(u"退避元受付番号");
        const QString from = Yoyaku::addedByChange(mark) ? txt::nullTrim(mark) : reception;
        deleted += rs.Edit() && rs.Set(u"受付番号", aside) && rs.Set(u"退避元受付番号", from) &&
                           rs.Update()
                       ? 1
                       : 0;
    }
    rs.Close();
    return deleted;
}

int Heya_Apply(std::optional<qint32> heya)
{
    db::Recordset rs(app::mainDb(), u"Q_部屋予約_編集"_s, receptionParams());
    int written = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        qint32 room = 0;
        if (!Yoyaku::heldHere(rs) || !rs.getWholeOfValue(u"部屋CODE", room))
            continue;
        if (heya && room != *heya)
            continue;
        written += writeValues(rs, false) ? 1 : 0;
    }
    rs.Close();
    return written;
}

int Heya_Count()
{
    db::Recordset rs(app::mainDb(), u"Q_部屋予約_編集"_s, receptionParams());
    return rs.RecordCount();
}

void Edit_Kikan_Calc()
{
    Master::Kikan_Disp(0);
}

QString Edit_Start()
{
    QString first = app::G.Kikan_Cin;
    db::Recordset rs(app::mainDb(), u"Q_部屋予約_退避"_s, asideParams());
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const auto night = txt::parseDate(rs.text(u"日付"));
        // "yyyy/mm/dd": text order is date order.
        if (night && txt::ymd(*night) < first)
            first = txt::ymd(*night);
    }
    rs.Close();
    return first;
}

std::array<qint32, 4> Edit_Ninzu_Sum(const QString &ukeban, const QString &date, bool *found)
{
    std::array<qint32, 4> sum{};
    db::Recordset rs(app::mainDb(),
                     u"Q_部屋予約_編集(人数集計)"_s,
                     {{u"pUke"_s, txt::nullTrim(ukeban)}, Keys::heyaSisetu(), {u"Pymd"_s, date}});
    if (found)
        *found = rs.RecordCount() > 0;
    const QStringView fields[] = {u"人数１", u"人数２", u"人数３", u"人数４"};
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        for (std::size_t k = 0; k < 4; ++k) {
            qint32 n = 0;
            if (rs.getWholeOfValue(fields[k], n)) // a count not stored adds nothing
                sum[k] += n;
        }
    }
    rs.Close();
    return sum;
}

void Heya_Backup(db::Database &local)
{
    // The state at the opening is the reception's rows and the nights the change keeps aside
    // from it: the restore puts back both, so a night taken back in this session and abandoned
    // goes aside again instead of being lost. Both are read in one read scope, then the snapshot
    // is written through `local` alone: the shared file is never write-locked for it. A field a
    // source lacks throws before any row is written; a row the snapshot refuses throws too: a
    // snapshot missing a row would make the restore lose that night.
    std::optional<db::Recordset> rs, aside;
    {
        db::ReadTransaction read(app::mainDb());
        rs.emplace(app::mainDb(), u"Q_部屋予約_編集"_s, receptionParams());
        aside.emplace(app::mainDb(), u"Q_部屋予約_退避"_s, asideParams());
    }
    db::RowAppender snap(local, u"QWW_部屋予約"_s, CopyRows::fieldList(roomNightFields));
    snap.deleteAll();
    CopyRows::copy(*rs, snap);
    CopyRows::copy(*aside, snap);
}

QStringList Heya_Restore()
{
    for (const auto &[query, params] : {std::pair{u"Q_部屋予約_編集"_s, receptionParams()},
                                        std::pair{u"Q_部屋予約_退避"_s, asideParams()}}) {
        db::Recordset rs(app::mainDb(), query, params);
        db::steps::deleteAll(rs);
    }
    db::Recordset snap(app::mainDb(), u"QWW_部屋予約"_s);
    db::Recordset to(app::mainDb(), u"Q_部屋予約"_s);
    const QStringList lost = Heya_Putback(snap, to);
    snap.Close();
    to.Close();
    return lost;
}

QStringList Heya_Putback(db::Recordset &from, db::Recordset &to)
{
    QStringList lost;
    for (const auto &night : Yoyaku::Heya_Putback(from, to))
        lost << nightName(night.heya, night.date);
    return lost;
}

void Heya_Lost_Warn(const QStringList &lost)
{
    if (!lost.isEmpty())
        ui::services().warn(u"次の泊は他の予約が入ったため元に戻せませんでした。\n"_s +
                            lost.join(u'\n'));
}

QString roomName(qint32 heya)
{
    Heya_Rec room;
    room.部屋CODE = heya;
    Master::Heya_Type_Get(room);
    const QString code = txt::formatAs(heya, u"000");
    return room.名称.isEmpty() ? code : room.名称 + u" ("_s + code + u')';
}

QString nightName(qint32 heya, const QString &date)
{
    return roomName(heya) + u' ' + date;
}

} // namespace Edit
