#include "data/Yoyaku.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/Module1.h"
#include "data/ChartCache.h"
#include "data/Keys.h"
#include "data/Records.h"
#include "data/Siyo.h"
#include "data/Uriage.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

#include <QDate>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace Yoyaku {

namespace {

constexpr qint32 lastNumber = 999999;

using db::steps::fail;

// Deletes every row the query returns; a row that cannot be deleted throws.
void deleteAll(const QString &query, const db::Params &params)
{
    db::Recordset rs(app::mainDb(), query, params);
    db::steps::deleteAll(rs);
    rs.Close();
}

// True when a stay of the data file, of any facility, holds `number`: a header, a room-night of
// the shared room side, or a night kept aside from it.
bool numberHeld(qint32 number)
{
    db::Recordset rs(app::mainDb(),
                     u"Q_受付番号・使用中"_s,
                     Keys::nights(u"Uke"_s, txt::formatAs(number, u"000000")));
    return !rs.Eof();
}

// The numbers the headers of one facility hold from a number on, read forward in ascending
// order as far as the caller asks.
class HeaderNumbers
{
public:
    HeaderNumbers(qint32 sisetu, qint32 from)
        : m_rows(app::mainDb(),
                 u"Q_受付番号・ヘッダ以降"_s,
                 {Keys::sisetu(sisetu), {u"Uke"_s, txt::formatAs(from, u"000000")}})
    {
        step();
    }

    // Whether a header holds `n`; asked with rising numbers.
    bool holds(qint32 n)
    {
        while (m_more && m_head < n)
            step();
        return m_more && m_head == n;
    }

private:
    void step()
    {
        m_more = m_rows.next();
        if (m_more)
            m_head = m_rows.integerAt(0);
    }

    db::RowReader m_rows;
    qint64 m_head = 0;
    bool m_more = false;
};

// The first number from `from` to `to` that no stay holds, 0 when every one is held. The
// headers of every facility are read forward together, one row per number they hold, so a run
// of a facility's numbers is passed over in one read of its key; a number no header holds is
// then looked up whole (room-nights, nights kept aside), which is rare within a run.
qint32 firstFree(qint32 from, qint32 to)
{
    if (from > to)
        return 0;
    std::vector<std::unique_ptr<HeaderNumbers>> headers;
    {
        db::Recordset rs(app::mainDb(), u"Q_受付番号・施設一覧"_s);
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            headers.push_back(std::make_unique<HeaderNumbers>(rs.number(u"施設CODE"), from));
    }
    for (qint32 n = from; n <= to; ++n) {
        const bool header = std::any_of(headers.begin(), headers.end(), [n](const auto &h) {
            return h->holds(n);
        });
        if (!header && !numberHeld(n))
            return n;
    }
    return 0;
}

// The room-night rows of a reception.
db::Params nights(const QString &ukeban)
{
    return Keys::nights(u"Ukeban"_s, ukeban);
}

// True when this terminal still holds reception `ukeban`: its header or one of its room-night
// rows carries this terminal's mark.
bool heldHere(const QString &ukeban)
{
    const auto &g = app::G;
    db::Recordset header(app::mainDb(), u"Q_ヘッダ_GET"_s, Keys::reception(u"Uke"_s, ukeban));
    if (header.MoveFirst() && Yoyaku::heldHere(header))
        return true;
    db::Recordset rooms(
        app::mainDb(),
        u"Q_部屋予約・自分で使用中（受付番号）"_s,
        {{u"pc"_s, g.Jitanmatu_Code}, Keys::sisetu(), {u"Ukeban"_s, ukeban}});
    return !rooms.Eof();
}

// The header, sales and payment rows of a reception.
db::Params numberParams(const QString &ukeban)
{
    return Keys::reception(u"Ukeban"_s, ukeban);
}

// The columns of `fields` in `from`, found once before any row is copied: a field the source
// lacks throws here, never reads as empty.
template <typename Fields>
std::vector<int> sourceColumns(const db::Recordset &from, const Fields &fields)
{
    std::vector<int> columns;
    for (const QStringView f : fields)
        columns.push_back(from.requiredField(f));
    return columns;
}

// Copies the current row of `from` into a new row of `to`; false when `to` refused the row
// (its lastErrorCode tells why), with the new row cancelled.
template <typename Fields>
bool copyRow(const db::Recordset &from,
             const std::vector<int> &columns,
             db::Recordset &to,
             const Fields &fields)
{
    bool copied = to.AddNew();
    std::size_t k = 0;
    for (const QStringView f : fields)
        copied = copied && to.Set(f, *from.valueAt(columns[k++]));
    if (copied && to.Update())
        return true;
    to.CancelUpdate();
    return false;
}

// A night of a copy that another booking took meanwhile, with the reception of the copy.
struct Lost
{
    QString ukeban;
    Night night;
};

// Heya_Putback for the rows of `from` that `take` accepts.
std::vector<Lost> putbackRooms(db::Recordset &from,
                               db::Recordset &to,
                               const std::function<bool(const db::Recordset &)> &take)
{
    std::vector<Lost> lost;
    const auto columns = sourceColumns(from, roomNightFields);
    for (from.MoveFirst(); !from.Eof(); from.MoveNext()) {
        if (take && !take(from))
            continue;
        const qint32 heya = from.number(u"部屋CODE");
        const QString date = from.text(u"日付");
        Taihi_Modosi(heya, date);
        if (copyRow(from, columns, to, roomNightFields))
            continue;
        // Only the room-night's key tells of another booking; any other refusal is a failure.
        const int code = to.lastErrorCode();
        if (code != SQLITE_CONSTRAINT_UNIQUE && code != SQLITE_CONSTRAINT_PRIMARYKEY)
            fail(to);
        lost.push_back({txt::nullTrim(from.text(u"受付番号")), {heya, date}});
    }
    return lost;
}

} // namespace

bool heldHere(const db::Recordset &rs)
{
    const auto &g = app::G;
    qint32 flag = 0;
    qint32 pc = 0;
    qint32 sisetu = 0;
    return rs.getWholeOfValue(u"使用中", flag) && flag != 0 &&
           rs.getWholeOfValue(u"使用中の端末CODE", pc) && pc == g.Jitanmatu_Code &&
           rs.getWholeOfValue(u"使用中の施設CODE", sisetu) && sisetu == g.Jisisetu_Code;
}

NoCounter::NoCounter()
    : std::runtime_error("no reception counter for the facility")
{
}

NoFreeNumber::NoFreeNumber()
    : std::runtime_error("every reception number is in use")
{
}

QString Kari_Ukeban()
{
    const auto &g = app::G;
    return txt::formatAs(g.Jisisetu_Code, u"00") + txt::formatAs(g.Jitanmatu_Code, u"00") + u"??"_s;
}

namespace {

// The payment lines of this terminal's temporary number.
db::Params kariPaymentKey()
{
    return {Keys::sisetu(), {u"Ukeban"_s, Kari_Ukeban()}};
}

} // namespace

Nokori Nokori_Get()
{
    Nokori left;
    db::Recordset rooms(app::mainDb(), u"Q_予約削除（部屋）"_s, nights(Kari_Ukeban()));
    for (rooms.MoveFirst(); !rooms.Eof(); rooms.MoveNext())
        left.nights.push_back({rooms.number(u"部屋CODE"), rooms.text(u"日付")});
    rooms.Close();
    std::sort(left.nights.begin(), left.nights.end(), [](const Night &a, const Night &b) {
        return std::tie(a.heya, a.date) < std::tie(b.heya, b.date);
    });
    db::Recordset payments(app::mainDb(), u"Q_予約削除（入金）"_s, kariPaymentKey());
    for (payments.MoveFirst(); !payments.Eof(); payments.MoveNext())
        ++left.payments;
    return left;
}

void Nokori_Del()
{
    db::Transaction tx(app::mainDb());
    deleteAll(u"Q_予約削除（部屋）"_s, nights(Kari_Ukeban()));
    deleteAll(u"Q_予約削除（入金）"_s, kariPaymentKey());
    tx.commit();
}

QString Taihi_Ukeban()
{
    const auto &g = app::G;
    return txt::formatAs(g.Jisisetu_Code, u"00") + txt::formatAs(g.Jitanmatu_Code, u"00") +
           u"-??"_s;
}

void Taihi_Del()
{
    db::Transaction tx(app::mainDb());
    db::Recordset rs(app::mainDb(), u"Q_予約削除（部屋）"_s, nights(Taihi_Ukeban()));
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (!txt::nullTrim(rs.text(u"退避元受付番号")).isEmpty() && !rs.Delete())
            fail(rs);
    rs.Close();
    tx.commit();
}

bool addedByChange(const QString &origin)
{
    return Master::isTemporaryUkeban(txt::nullTrim(origin));
}

std::optional<QString> Taihi_Modosi(qint32 heya, const QString &date)
{
    const auto &g = app::G;
    db::Recordset rs(app::mainDb(),
                     u"Q_予約編集_更新"_s,
                     {Keys::heyaSisetu(),
                      {u"pHeya"_s, heya},
                      {u"pHiduke"_s, date},
                      {u"pUke"_s, Taihi_Ukeban()},
                      {u"pc"_s, g.Jitanmatu_Code},
                      {u"pcSisetu"_s, g.Jisisetu_Code}});
    std::optional<QString> origin;
    if (rs.MoveFirst())
        origin = txt::nullTrim(rs.text(u"退避元受付番号"));
    db::steps::deleteAll(rs);
    rs.Close();
    return origin;
}

std::vector<Night> Heya_Putback(db::Recordset &from, db::Recordset &to)
{
    std::vector<Night> nights;
    for (Lost &l : putbackRooms(from, to, {}))
        nights.push_back(std::move(l.night));
    return nights;
}

namespace {

// This terminal's copies in the shared file.
db::Params sharedCopyKey()
{
    const auto &g = app::G;
    return {{u"pcSisetu"_s, g.Jisisetu_Code}, {u"pc"_s, g.Jitanmatu_Code}};
}

const QString sharedRooms = u"Q_変更前部屋予約"_s;
const QString sharedPayments = u"Q_変更前入金"_s;

bool hasRows(const QString &query, const db::Params &params)
{
    db::Recordset rs(app::mainDb(), query, params);
    return !rs.Eof();
}

// Appends every row `from` returns to the shared copy `shared` under this terminal.
template <typename Fields>
void shareCopy(db::Recordset &from, const QString &shared, const Fields &fields)
{
    const auto &g = app::G;
    db::Recordset to(app::mainDb(), shared, sharedCopyKey());
    const auto columns = sourceColumns(from, fields);
    for (from.MoveFirst(); !from.Eof(); from.MoveNext()) {
        bool copied = to.AddNew();
        std::size_t k = 0;
        for (const QStringView f : fields)
            copied = copied && to.Set(f, *from.valueAt(columns[k++]));
        copied = copied && to.Set(u"控えの施設CODE", g.Jisisetu_Code) &&
                 to.Set(u"控えの端末CODE", g.Jitanmatu_Code) && to.Update();
        if (!copied)
            fail(to);
    }
}

} // namespace

void Work_Copies_Del()
{
    for (const QString &copy :
         {u"QW_部屋予約"_s, u"QW_請求明細データ（入金）"_s, u"QWW_部屋予約"_s})
        deleteAll(copy, {});
    Work_Copies_Unshare();
}

void Work_Copies_Unshare()
{
    deleteAll(sharedRooms, sharedCopyKey());
    deleteAll(sharedPayments, sharedCopyKey());
}

void Work_Copies_Share(const QString &ukeban)
{
    Work_Copies_Unshare();
    db::Recordset rooms(
        app::mainDb(), u"Q_部屋予約・既存データをGET"_s, Keys::nights(u"Uke"_s, ukeban));
    shareCopy(rooms, sharedRooms, roomNightFields);
    db::Recordset payments(app::mainDb(),
                           u"Q_部屋予約・請求明細データ（入金）_LIST"_s,
                           Keys::reception(u"Ukeban"_s, ukeban));
    shareCopy(payments, sharedPayments, paymentFields);
}

namespace {

// A night kept aside that a start put back under the reception it was taken from.
struct Returned
{
    QString ukeban;
    Night night;
};

// What a start does with the nights this terminal number keeps aside, inside the caller's write
// transaction: a night of a reception the copies bring back, or of a booking never registered
// or added by the change (a temporary number), is deleted, since the copy has it or nobody
// booked it; any other goes back under the reception it was taken from, as it stood there. A
// night that does not say where it came from is left where it is, still held: it is never
// deleted blind.
std::vector<Returned> recoverAside(const QStringList &restored)
{
    std::vector<Returned> back;
    db::Recordset rs(app::mainDb(), u"Q_予約削除（部屋）"_s, nights(Taihi_Ukeban()));
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString origin = txt::nullTrim(rs.text(u"退避元受付番号"));
        const Night night{rs.number(u"部屋CODE"), rs.text(u"日付")};
        if (origin.isEmpty())
            continue;
        if (restored.contains(origin) || Master::isTemporaryUkeban(origin)) {
            if (!rs.Delete())
                fail(rs);
        } else {
            if (!(rs.Edit() && rs.Set(u"受付番号", origin) &&
                  rs.Set(u"退避元受付番号", QVariant()) && rs.Update()))
                fail(rs);
            back.push_back({origin, night});
        }
    }
    rs.Close();
    return back;
}

// The nights an unfinished change of this terminal number added to stored receptions.
db::Recordset addedNights()
{
    const auto &g = app::G;
    return db::Recordset(
        app::mainDb(),
        u"Q_部屋予約・変更で追加"_s,
        {{u"pc"_s, g.Jitanmatu_Code}, Keys::sisetu(), {u"Kari"_s, Kari_Ukeban()}});
}

// Deletes the nights an unfinished change added to a stored reception; returns the receptions
// they were added to. A booking never registered (a temporary number) is left to Nokori_Del.
QStringList dropAdded()
{
    QStringList receptions;
    db::Recordset rs = addedNights();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString n = txt::nullTrim(rs.text(u"受付番号"));
        if (n.isEmpty() || Master::isTemporaryUkeban(n))
            continue;
        if (!rs.Delete())
            fail(rs);
        if (!receptions.contains(n))
            receptions << n;
    }
    rs.Close();
    return receptions;
}

// The reception of room `heya` on the night before or after `date`, "" when neither has one.
QString neighbourOf(const Night &night)
{
    const auto d = txt::parseDate(night.date);
    if (!d)
        return {};
    for (const int step : {-1, 1}) {
        Heya_Yoyaku_Rec rec;
        rec.部屋CODE = night.heya;
        Master::Heya_Yoyaku_Get(rec, txt::ymd(d->addDays(step)));
        const QString n = txt::nullTrim(rec.受付番号);
        if (rec.ステータス != 0 && !n.isEmpty() && !Master::isTemporaryUkeban(n) &&
            !n.endsWith(u"-??"_s))
            return n;
    }
    return {};
}

// The reception that holds room `night.heya` on its night, "" when no row says so.
QString holderOf(const Night &night)
{
    Heya_Yoyaku_Rec rec;
    rec.部屋CODE = night.heya;
    Master::Heya_Yoyaku_Get(rec, night.date);
    return rec.ステータス != 0 ? txt::nullTrim(rec.受付番号) : QString();
}

// Gives reception `ukeban` the check-in and nights of the room-nights it has, as a registration
// of those nights would: the first night is the check-in, the night after the last the
// check-out, and each night counts from the check-in (何泊目 1..n of 全体泊数 n). Run when a
// night could not come back, so that neither the header nor a night counts a night the
// reception lost; a reception left without any night keeps its header as it was.
void fitHeaderToNights(const QString &ukeban)
{
    db::Recordset rs(app::mainDb(), u"Q_予約削除（部屋）"_s, nights(ukeban));
    std::optional<QDate> first, last;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const auto d = txt::parseDate(rs.text(u"日付"));
        if (!d)
            continue;
        if (!first || *d < *first)
            first = *d;
        if (!last || *d > *last)
            last = *d;
    }
    if (!first)
        return;
    const qint32 total = qint32(first->daysTo(*last) + 1);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const auto d = txt::parseDate(rs.text(u"日付"));
        if (d && !(rs.Edit() && rs.Set(u"何泊目", qint32(first->daysTo(*d) + 1)) &&
                   rs.Set(u"全体泊数", total) && rs.Update()))
            fail(rs);
    }
    rs.Close();
    db::Recordset header(app::mainDb(), u"Q_ヘッダ_GET"_s, Keys::reception(u"Uke"_s, ukeban));
    if (!header.MoveFirst())
        return;
    if (!(header.Edit() && header.Set(u"チェックイン", txt::ymd(*first)) &&
          header.Set(u"泊数", total) && header.Update()))
        fail(header);
}

} // namespace

Recovered Work_Recover()
{
    db::Database &d = app::mainDb();
    // The copies come from the shared file, which any folder of this terminal number reads; the
    // terminal's own only where the shared file keeps none (a change left open under a build
    // that kept no copies there, or the invoice window's working lines).
    const bool shared =
        hasRows(sharedRooms, sharedCopyKey()) || hasRows(sharedPayments, sharedCopyKey());
    const db::Params copyKey = shared ? sharedCopyKey() : db::Params{};
    const QString roomCopy = shared ? sharedRooms : u"QW_部屋予約"_s;
    const QString paymentCopy = shared ? sharedPayments : u"QW_請求明細データ（入金）"_s;
    // The receptions the copies were taken from: one, since a terminal opens one reservation
    // window at a time and the copies are emptied whenever the window ends. Only this terminal
    // number writes its copies, its nights kept aside and the nights its change added, so they
    // are read before the write lock.
    QStringList numbers;
    for (const QString &copy : {roomCopy, paymentCopy}) {
        db::Recordset rs(d, copy, copyKey);
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QString n = txt::nullTrim(rs.text(u"受付番号"));
            if (!n.isEmpty() && !numbers.contains(n))
                numbers << n;
        }
        rs.Close();
    }
    bool keptAside = false;
    {
        db::Recordset rs(d, u"Q_予約削除（部屋）"_s, nights(Taihi_Ukeban()));
        keptAside = !rs.Eof();
    }
    bool added = false;
    {
        db::Recordset rs = addedNights();
        added = !rs.Eof();
    }
    if (numbers.isEmpty() && !keptAside && !added)
        return {};
    db::Transaction tx(d);
    // Nights kept aside or added exist only while a change is open; otherwise the marks tell
    // whether the copies are those of an open change or of one that ended.
    QStringList restored;
    for (const QString &n : numbers)
        if (keptAside || added || heldHere(n))
            restored << n;
    const auto take = [&restored](const db::Recordset &rs) {
        return restored.contains(txt::nullTrim(rs.text(u"受付番号")));
    };

    // What the change wrote is deleted, then the copies go back as they were.
    for (const QString &n : restored) {
        deleteAll(u"Q_予約削除（部屋）"_s, nights(n));
        deleteAll(u"Q_予約削除（入金）"_s, numberParams(n));
    }
    const QStringList addedTo = dropAdded();
    const std::vector<Returned> back = recoverAside(restored);
    std::vector<Lost> lost;
    if (!restored.isEmpty()) {
        db::Recordset from(d, roomCopy, copyKey);
        db::Recordset to(d, u"Q_部屋予約"_s);
        lost = putbackRooms(from, to, take);
        db::Recordset payFrom(d, paymentCopy, copyKey);
        db::Recordset payTo(d, u"Q_請求明細データ（入金）"_s);
        const auto columns = sourceColumns(payFrom, paymentFields);
        for (payFrom.MoveFirst(); !payFrom.Eof(); payFrom.MoveNext())
            if (take(payFrom) && !copyRow(payFrom, columns, payTo, paymentFields))
                fail(payTo);
    }
    for (const QString &n : restored)
        if (std::any_of(lost.cbegin(), lost.cend(), [&n](const Lost &l) { return l.ukeban == n; }))
            fitHeaderToNights(n);
    Recovered out;
    for (Lost &l : lost)
        out.taken.push_back({std::move(l.ukeban), l.night, holderOf(l.night)});
    // What is still kept aside names no reception (a copy of its night would have freed it).
    {
        db::Recordset rs(d, u"Q_予約削除（部屋）"_s, nights(Taihi_Ukeban()));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const Night night{rs.number(u"部屋CODE"), rs.text(u"日付")};
            out.unresolved.push_back({night, neighbourOf(night)});
        }
    }
    QStringList &released = out.restored;
    released = restored;
    for (const QString &n : addedTo)
        if (!released.contains(n))
            released << n;
    for (const Returned &r : back)
        if (!released.contains(r.ukeban))
            released << r.ukeban;
    for (const QString &n : released)
        Siyo::Siyo_Release(n);
    Work_Copies_Del();
    tx.commit();

    const auto nightText = [](const Night &night) -> QString {
        return u"room "_s + QString::number(night.heya) + u" on "_s + night.date;
    };
    for (const QString &n : released) {
        const bool lostOne = std::any_of(out.taken.cbegin(),
                                         out.taken.cend(),
                                         [&n](const Recovered::Taken &t) { return t.ukeban == n; });
        Module1::Error_Put(u"Work_Recover"_s,
                           u"reception "_s + n +
                               u" was open for a change when the program stopped: its "
                               u"room-nights and payment lines are back as they were before"_s +
                               (lostOne ? u", but for the nights below"_s : QString()));
        Module1::LogB_Put(u"予約変更の復元"_s, n);
    }
    for (const Returned &r : back) {
        Module1::Error_Put(u"Work_Recover"_s,
                           nightText(r.night) + u", kept aside by a change of reception "_s +
                               r.ukeban + u" when the program stopped, is back in it"_s);
        Module1::LogB_Put(u"予約変更の復元（退避泊）"_s,
                          r.ukeban + u' ' + QString::number(r.night.heya) + u' ' + r.night.date);
    }
    for (const auto &t : out.taken)
        Module1::Error_Put(u"Work_Recover"_s,
                           nightText(t.night) + u" of reception "_s + t.ukeban +
                               u" was booked by another reservation ("_s +
                               (t.holder.isEmpty() ? u"unknown"_s : t.holder) +
                               u") and could not come back"_s);
    for (const auto &u : out.unresolved)
        Module1::Error_Put(u"Work_Recover"_s,
                           nightText(u.night) +
                               u" is kept aside by this terminal without the reception it came "
                               u"from: left as it is, still held"_s);
    return out;
}

std::vector<qint32> Tasisetu_Nokori()
{
    const auto &g = app::G;
    std::vector<qint32> codes;
    db::Recordset rs(app::mainDb(),
                     u"Q_端末・他施設の変更"_s,
                     {{u"pc"_s, g.Jitanmatu_Code}, Keys::sisetu()});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        codes.push_back(rs.number(u"施設CODE"));
    return codes;
}

qint32 Ukeban_Get()
{
    db::Recordset rs(app::mainDb(), u"Q_受付番号_GET"_s, {Keys::sisetu()});
    if (!rs.MoveFirst())
        throw NoCounter();
    qint32 number = 0;
    if (!rs.getWholeOfValue(u"受付番号", number) || number < 1 || number > lastNumber)
        number = 1;
    // Numbers in use are passed over: the own facility's after a wrap, and any other facility's
    // of the data file, whose room-nights share the room side with the own and are found by the
    // number alone. The counter's own number is one look; a run of held numbers after it is read
    // forward in one pass, to 999999 and then from 1. A facility with every number in use
    // cannot register.
    if (numberHeld(number)) {
        const qint32 held = number;
        number = firstFree(held + 1, lastNumber);
        if (number == 0)
            number = firstFree(1, held - 1);
        if (number == 0)
            throw NoFreeNumber();
    }
    if (!(rs.Edit() && rs.Set(u"受付番号", number + 1) && rs.Update()))
        fail(rs);
    rs.Close();
    return number;
}

std::optional<QString> Tasisetu_Text(const QString &ukeban)
{
    const qint32 own = app::G.Jisisetu_Code;
    struct Facility
    {
        qint32 code;
        QString name;
        bool holds;
    };
    std::vector<Facility> facilities;
    bool other = false;
    db::Recordset rs(app::mainDb(), u"Q_受付番号・施設別ヘッダ"_s, Keys::reception(u"Uke"_s, ukeban));
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const Facility f{qint32(rs.number(u"施設CODE")),
                         txt::nullTrim(rs.text(u"施設名称")),
                         rs.number(u"有り") != 0};
        other = other || (f.holds && f.code != own);
        facilities.push_back(f);
    }
    rs.Close();
    if (!other)
        return std::nullopt;
    const auto named = [](const Facility &f) -> QString {
        return u"「"_s + f.name + u"」（施設CODE "_s + QString::number(f.code) + u"）"_s;
    };
    QStringList holders;
    QString ownName;
    bool ownHolds = false;
    for (const Facility &f : facilities) {
        if (f.holds)
            holders << named(f);
        if (f.code == own) {
            ownName = named(f);
            ownHolds = f.holds;
        }
    }
    const QString number = u"受付番号 "_s + ukeban + u" は "_s + holders.join(u"と"_s);
    if (ownHolds)
        return QString(number +
                       u"の両方の予約にあります。部屋と泊がどちらの予約のものか分けられないため、"
                       u"この予約は開けません。一方の予約を別の受付番号に移してください。"_s);
    return QString(number + u"の予約です。この端末の施設 "_s + ownName + u"からは開けません。"_s);
}

void Yoyaku_Del(const QString &ukeban)
{
    const db::Params p{Keys::sisetu(), {u"Ukeban"_s, ukeban}};
    db::Transaction tx(app::mainDb());
    deleteAll(u"Q_予約削除（ヘッダ)"_s, p);
    Uriage::Uriage_Tujo_Del(ukeban);
    Uriage::Uriage_Syukei_Del(ukeban);
    Uriage::Uriage_Seikyu_Del(ukeban);
    deleteAll(u"Q_予約削除（入金）"_s, p);
    deleteAll(u"Q_予約削除（部屋）"_s, nights(ukeban));
    deleteAll(u"Q_予約削除（請求書）"_s, p);
    deleteAll(u"Q_予約削除（履歴）"_s, p);
    tx.commit();
}

} // namespace Yoyaku
