#include "reservation/Uketuke.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "data/ChartCache.h"
#include "data/CopyRows.h"
#include "data/Hanyo.h"
#include "data/Keys.h"
#include "data/Master.h"
#include "data/Meisai.h"
#include "data/Nyukin.h"
#include "data/Rireki.h"
#include "data/Siyo.h"
#include "data/Uriage.h"
#include "data/Yoyaku.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "reservation/Edit.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Uketuke {

namespace {

using db::steps::fail;

bool isEmpty(const QString &s)
{
    return txt::lenByte(txt::nullTrim(s)) < 1;
}

// The rows this terminal holds under reception `ukeban`.
db::Recordset heldRows(const QString &ukeban)
{
    const auto &g = app::G;
    return db::Recordset(app::mainDb(),
                         u"Q_部屋予約・自分で使用中（受付番号）"_s,
                         {{u"pc"_s, g.Jitanmatu_Code},
                          Keys::sisetu(),
                          {u"Ukeban"_s, txt::nullTrim(ukeban)}});
}

// Writes the customer; returns the key the header is to carry.
QString Kokyaku_Save(const Toroku_Data &d)
{
    Kokyaku_Rec rec = d.customer;
    switch (d.customerWrite) {
    case Toroku_Data::Customer::Add:
        if (!Master::Kokyaku_Add(rec))
            throw db::Error(0, u"the customer could not be added"_s, u"Q_顧客"_s);
        return QString::number(rec.key);
    case Toroku_Data::Customer::Update:
        rec.key = txt::valLong(d.key);
        Master::Kokyaku_Update(rec);
        break;
    case Toroku_Data::Customer::Keep:
        break;
    }
    return d.key;
}

void Header_Save(const Toroku_Data &d, const QString &now, const QString &key)
{
    const auto &g = app::G;
    Header_Rec rec = d.header;
    rec.施設CODE = g.Jisisetu_Code;
    rec.受付番号 = now;
    rec.顧客KEY = txt::valLong(key);
    // A stored reception without a header (rows only) gets one.
    const bool written = g.Yoyaku_Mode == 0
                             ? Master::Header_Add(rec)
                             : (Master::Header_Update(rec) || Master::Header_Add(rec));
    if (!written)
        throw db::Error(0, u"the header could not be written"_s, u"Q_ヘッダ"_s);
}

void Heya_Kakutei(const Toroku_Data &d, const QString &now)
{
    const auto cin = txt::parseDate(d.cin);
    db::Recordset rs(
        app::mainDb(), u"Q_部屋予約・既存データをGET"_s, Keys::nights(u"Uke"_s, app::G.Old_Ukeban));
    auto offset = [&]() -> qint64 {
        const auto night = txt::parseDate(rs.text(u"日付"));
        return cin && night ? cin->daysTo(*night) : 0;
    };
    qint64 total = 1;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        total = std::max(total, offset() + 1);
    const int status = d.checkIn ? 2 : 1;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const qint64 night = offset() + 1;
        // A night already checked out stays so while the box says the stay is checked in:
        // changing a departed guest's details must not bring the stay back to the chart.
        const int rowStatus = status == 2 && rs.number(u"ステータス") == 3 ? 3 : status;
        const bool setName = d.replace || isEmpty(rs.text(u"氏名"));
        const bool setCompany = d.replace || isEmpty(rs.text(u"会社"));
        // Registered, a night the change added is one of the reservation's like any other.
        bool ok = rs.Edit() && rs.Set(u"受付番号", now) && rs.Set(u"使用中", 0) &&
                  rs.Set(u"使用中の端末CODE", QVariant()) &&
                  rs.Set(u"使用中の施設CODE", QVariant()) && rs.Set(u"退避元受付番号", QVariant());
        ok = ok && (!setName || rs.Set(u"氏名", d.name));
        ok = ok && (!setCompany || rs.Set(u"会社", d.company));
        ok = ok && rs.Set(u"ステータス", rowStatus) && rs.Set(u"何泊目", night) &&
             rs.Set(u"全体泊数", total) && rs.Update();
        if (!ok)
            fail(rs);
    }
    rs.Close();
}

// Empties a work table of the opening through `local`.
void clearOpeningCopy(db::Database &local, const QString &query)
{
    db::Recordset rs(local, query);
    db::steps::deleteAll(rs);
    rs.Close();
}

// Gives back what an opening took on the shared file when its copies could not be written: a
// stored reception's marks, or the nights held for a new booking. A failure here is logged, not
// thrown: the first failure is the one the caller reports, and the next start of this terminal
// clears its marks and its temporary number's rows.
void releaseOpening(bool stored)
{
    const auto &g = app::G;
    try {
        if (stored) {
            // The marks and the twins of the copies in the shared file go together.
            db::Transaction tx(app::mainDb(), db::Transaction::Begin::Deferred);
            Siyo::Siyo_Release(g.Select_Ukeban);
            Yoyaku::Work_Copies_Unshare();
            tx.commit();
        } else if (g.Yoyaku_Mode == 0)
            Yoyaku::Nokori_Del();
    } catch (const std::exception &e) {
        Module1::Error_Put(u"Uketuke::Open"_s, QString::fromUtf8(e.what()));
    }
}

} // namespace

// ---- payment lines ----------------------------------------------------------------------------

std::vector<Nyukin::Line> Nyukin_Read()
{
    return Nyukin::Lines_Read(app::G.Now_Ukeban);
}

void Nyukin_Del()
{
    Nyukin::Lines_Del(app::G.Now_Ukeban);
}

// ---- opening ----------------------------------------------------------------------------------

Opening Open()
{
    const auto &g = app::G;
    const bool stored = g.Yoyaku_Mode == 1 || g.Yoyaku_Mode == 2;
    Opening o;
    // Another facility's stay under the number shares its nights with it: nothing is read,
    // claimed or copied.
    if (stored) {
        if (const auto text = Yoyaku::Tasisetu_Text(g.Select_Ukeban)) {
            o.refused = true;
            o.otherFacility = *text;
            return o;
        }
    }
    // Two scopes. The shared file is write-locked only while it is written: the claim (or the
    // nights held for a new booking), with the rows its copies take read in the same step. The
    // copies into this terminal's work tables are written after, in a scope of their own that
    // never locks the shared file, so that no other terminal's commit waits for them.
    std::optional<db::Recordset> nights, payments;
    {
        db::Transaction tx(app::mainDb(), db::Transaction::Begin::Deferred);
        if (g.Yoyaku_Mode == 0) {
            // Whatever this terminal left under its temporary number is not this reservation's.
            Yoyaku::Nokori_Del();
            if (g.Nyuryoku_Mode == 0 && g.Shinki_Kensu > 0) {
                o.taken = Heya_Kakuho();
                // Not one chosen night could be held: there is no booking to open.
                o.refused = o.taken.size() >= std::min<int>(g.Shinki_Kensu, app::Globals::shinkiMax);
            }
        } else if (stored) {
            // The backups are read before the claim, in the same step: they keep the marks the
            // rows had, and nobody can change the rows in between.
            nights.emplace(app::mainDb(),
                           u"Q_部屋予約・既存データをGET"_s,
                           Keys::nights(u"Uke"_s, g.Select_Ukeban));
            payments.emplace(Nyukin::Work_Source(g.Now_Ukeban));
            // Kept in the shared file as well, so that any start of this terminal number can put
            // an unfinished change back without this folder.
            Yoyaku::Work_Copies_Share(g.Select_Ukeban);
            o.refused = !Siyo::Siyo_Claim(g.Select_Ukeban);
            if (!o.refused)
                o.payments = Nyukin_Read();
        }
        if (o.refused)
            return o; // nothing written anywhere
        tx.commit();
    }
    try {
        db::WorkTransaction local(app::mainDb());
        db::Database &w = local.db();
        Rireki::Rireki_Clear(Rireki::Work::Window, w);
        clearOpeningCopy(w, u"QWW_部屋予約"_s);
        Uriage::Work_Tujo_Clear(w);
        Uriage::Work_Syukei_Clear(w);
        Uriage::Work_Seikyu_Clear(w);
        if (g.Yoyaku_Mode == 0) {
            Rireki::Rireki_Add(u"新規予約開始"_s, Rireki::Work::Window, w);
            Meisai::Meisai_Clear(w);
        } else if (stored) {
            Rireki::Rireki_Add(g.Yoyaku_Mode == 1 ? u"予約変更開始"_s : u"チェックイン操作開始"_s,
                               Rireki::Work::Window,
                               w);
            clearOpeningCopy(w, u"QW_部屋予約"_s);
            db::RowAppender to(w, u"QW_部屋予約"_s, CopyRows::fieldList(roomNightFields));
            CopyRows::copy(*nights, to);
            Nyukin::Work_Copy(*payments, w);
            Meisai::Meisai_Clear(w);
            // The sales lines are read now, after the claim: no other terminal changes them
            // while this one holds the reservation.
            Uriage::Work_Tujo_Load(w);
            Uriage::Work_Syukei_Load(w);
            Uriage::Work_Seikyu_Load(w);
            o.gaps = Uriage::Work_Seikyu_Fill_Stored(w);
        }
        Master::Hanyo_Set(g.Old_Ukeban, w);
        local.commit();
    } catch (...) {
        // The work tables are as they were: what the shared scope took is given back, so that
        // a failed opening leaves neither a claim nor nights held.
        releaseOpening(stored);
        throw;
    }
    return o;
}

// ---- held room-night rows ---------------------------------------------------------------------

QStringList Heya_Kakuho()
{
    const auto &g = app::G;
    QStringList taken;
    db::Transaction tx(app::mainDb());
    // A room-night that is taken meanwhile is refused by the table's key; the nights warning of
    // the grid reports the shortfall.
    for (int i = 1; i <= std::min<int>(g.Shinki_Kensu, app::Globals::shinkiMax); ++i) {
        const auto &box = g.Shinki_Waku[std::size_t(i)];
        if (!Master::Heya_Yoyaku_Add(box.Heya, box.Hiduke))
            taken << Edit::nightName(box.Heya, box.Hiduke);
    }
    tx.commit();
    return taken;
}

std::optional<Period> Cin_Haku(const std::vector<Stay> &stays)
{
    std::optional<QDate> first, out;
    QString firstText;
    for (const Stay &s : stays) {
        const auto d = txt::parseDate(s.first);
        if (!d)
            continue;
        const QDate cout = d->addDays(s.nights);
        if (!first || *d < *first) {
            first = *d;
            firstText = s.first;
        }
        if (!out || cout > *out)
            out = cout;
    }
    if (!first)
        return std::nullopt;
    return Period{firstText, int(first->daysTo(*out))};
}

QStringList Heya_Check(const std::vector<Stay> &stays)
{
    db::Recordset rs = heldRows(app::G.Old_Ukeban);
    QSet<QString> held;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (const auto night = txt::parseDate(rs.text(u"日付")))
            held.insert(QString::number(rs.number(u"部屋CODE")) + u' ' + txt::ymd(*night));
    rs.Close();
    QStringList missing;
    for (const Stay &s : stays) {
        const auto first = txt::parseDate(s.first);
        for (int k = 0; first && k < s.nights; ++k) {
            const QString night = txt::ymd(first->addDays(k));
            if (!held.contains(QString::number(s.heya) + u' ' + night))
                missing << Edit::nightName(s.heya, night);
        }
    }
    return missing;
}

void Shiyochu_Del()
{
    db::Recordset rs = heldRows(app::G.Old_Ukeban);
    db::steps::deleteAll(rs);
    rs.Close();
}

void Hanyo_Set()
{
    Master::Hanyo_Set(app::G.Old_Ukeban);
}

// ---- backups ----------------------------------------------------------------------------------

void Work_Save()
{
    // The marks are written by the claim that follows, so the copy keeps the marks the rows had.
    db::RowAppender to(app::mainDb(), u"QW_部屋予約"_s, CopyRows::fieldList(roomNightFields));
    db::Recordset from(app::mainDb(),
                       u"Q_部屋予約・既存データをGET"_s,
                       Keys::nights(u"Uke"_s, app::G.Select_Ukeban));
    CopyRows::copy(from, to);
}

QStringList Work_Restor()
{
    db::Recordset from(app::mainDb(), u"QW_部屋予約"_s);
    db::Recordset to(app::mainDb(), u"Q_部屋予約"_s);
    return Edit::Heya_Putback(from, to);
}

// ---- registration, closing, deletion ----------------------------------------------------------

NightsMissing::NightsMissing(QStringList nights)
    : std::runtime_error("nights no longer held")
    , nights(std::move(nights))
{
}

Toroku_Result Toroku(const Toroku_Data &d)
{
    const auto &g = app::G;
    Toroku_Result r{g.Now_Ukeban, d.key};
    db::Transaction tx(app::mainDb());
    // Every night the grid shows must still be this window's: a header is never stored with
    // nights it does not hold. Tested under the write lock, so it stays true.
    const QStringList missing = Heya_Check(d.stays);
    if (!missing.isEmpty())
        throw NightsMissing(missing);
    if (g.Yoyaku_Mode == 0) {
        r.now = txt::formatAs(Yoyaku::Ukeban_Get(), u"000000");
        Uriage::Work_Tujo_Ukeban_Set(r.now);
        Uriage::Work_Syukei_Ukeban_Set(r.now);
        Uriage::Work_Seikyu_Ukeban_Set(r.now);
    }
    r.key = Kokyaku_Save(d);
    for (const QString &l : d.lines)
        Rireki::Rireki_Add(l);
    Heya_Kakutei(d, r.now);
    Uriage::Uriage_Toroku(d.old);
    Nyukin::Ukeban_Set(d.old, r.now);
    Header_Save(d, r.now, r.key);
    Shiyochu_Del();
    // The nights the room editor removed are given up only now.
    Yoyaku::Taihi_Del();
    Rireki::Rireki_Add(u"操作完了"_s);
    Rireki::Rireki_Save(d.tanto, r.now);
    Yoyaku::Work_Copies_Del();
    tx.commit();
    return r;
}

QStringList Tojiru()
{
    const auto &g = app::G;
    QStringList lost;
    db::Transaction tx(app::mainDb());
    Shiyochu_Del();
    Nyukin_Del();
    if (g.Yoyaku_Mode != 0) {
        // A night the room editor removed and another booking took since cannot come back;
        // the rest does, and the window still closes.
        lost = Work_Restor();
        Siyo::Siyo_Release(g.Select_Ukeban);
        Nyukin::Work_Restore();
    }
    // Nights the room editor removed and no copy brings back were new ones: they go.
    Yoyaku::Taihi_Del();
    Yoyaku::Work_Copies_Del();
    tx.commit();
    return lost;
}

void Massyo(const QString &ukeban)
{
    db::Transaction tx(app::mainDb());
    Yoyaku::Yoyaku_Del(ukeban);
    Yoyaku::Taihi_Del();
    Yoyaku::Work_Copies_Del();
    tx.commit();
}

} // namespace Uketuke
