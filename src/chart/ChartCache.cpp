/*
 * Loads the room chart cache that the boards read, and reads, adds and deletes single room-nights
 * in the database. ChartCache keeps one row per room code, with the code as the row index; rows no
 * room fills hold code 0. Heya_List_Load calls beginRoomTable and then addRoom for each room of
 * the room query. Yoyaku_Kikan_Load calls beginPeriod and then addPeriodRow for each row of the
 * period query. Day storage for a row is allocated only when one of its nights is written.
 * Left-over temporary bookings found during the load are collected and deleted afterwards in one
 * transaction.
 */
#include "chart/ChartCache.h"

#include "app/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace Master {

namespace {

// ---- reading one field the way the load reads it: a value that cannot be read is nullopt and
// leaves its target as it was.

std::optional<QString> textOf(const FieldSource &row, QStringView field)
{
    // A field the source does not have reads as nullopt; any value it does have goes through
    // txt::nullTrim.
    const auto v = row.value(field);
    if (!v)
        return std::nullopt;
    return txt::nullTrim(*v);
}

// A whole number held by the field: stored numbers as they are, text only when all of it is one
// number; null and empty fail.
std::optional<qint32> wholeOf(const FieldSource &row, QStringView field)
{
    const auto v = row.value(field);
    if (!v || !v->isValid() || v->isNull())
        return std::nullopt;
    switch (v->typeId()) {
    case QMetaType::LongLong: {
        const qint64 n = v->toLongLong();
        // A stored 64-bit number outside the qint32 range fails and is not truncated: 3000000000
        // gives nullopt, so the target keeps its value.
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return qint32(n);
    }
    case QMetaType::Int:
        return v->toInt();
    default:
        return db::readWholeOfText(*v);
    }
}

std::optional<qint16> shortOf(const FieldSource &row, QStringView field)
{
    const auto n = wholeOf(row, field);
    // Narrows to qint16 the same way: 40000 fits wholeOf but gives nullopt here.
    if (!n || *n < std::numeric_limits<qint16>::min() || *n > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(*n);
}

template <class T> void assignIf(T &target, const std::optional<T> &v)
{
    // Only fields that could be read are written. A failed read leaves the value already in the
    // target, which for a freshly allocated day is the Chart_Day default.
    if (v)
        target = *v;
}

class RecordsetFields final : public FieldSource
{
public:
    explicit RecordsetFields(const db::Recordset &rs)
        : m_rs(rs)
    {
    }

    std::optional<QVariant> value(QStringView field) const override { return m_rs.value(field); }

private:
    const db::Recordset &m_rs;
};

const Chart_Day &vacantDay()
{
    // A single shared default day that day() returns for rows without bookings, so unbooked rows
    // need no storage.
    static const Chart_Day vacant;
    return vacant;
}

} // namespace

// ---- FieldMap ---------------------------------------------------------------------------------

FieldMap::FieldMap(std::initializer_list<std::pair<QString, QVariant>> fields)
{
    for (const auto &[name, v] : fields)
        m_fields.insert(name, v);
}

std::optional<QVariant> FieldMap::value(QStringView field) const
{
    // The map's key is a QString, so the view is converted before the lookup.
    const auto it = m_fields.constFind(field.toString());
    if (it == m_fields.constEnd())
        return std::nullopt;
    return *it;
}

// ---- ChartCache -------------------------------------------------------------------------------

ChartCache::ChartCache()
{
    // Puts the cache into the empty state that reset() defines, with the last zero row counted.
    reset();
}

void ChartCache::reset()
{
    for (auto &r : m_rows)
        r = Chart_Rec{};
    for (auto &d : m_dayData)
        d.clear();
    m_span = initialSpan;
    m_days = 0;
    m_start = QDate();
    // The rows were just set back to their defaults, so the last row holding code 0 is found
    // again.
    recountZeroRow();
}

const Chart_Rec &ChartCache::row(int i) const
{
    if (i < 0 || i >= rowCount)
        throw std::out_of_range("chart cache row out of range");
    return m_rows[i];
}

const Chart_Day &ChartCache::day(int i, int d) const
{
    // The day is checked against m_span (days + 2), not against the day count; anything outside
    // throws.
    if (i < 0 || i >= rowCount || d < 0 || d >= m_span)
        throw std::out_of_range("chart cache day out of range");
    const auto &data = m_dayData[i];
    // Empty day data means no night of the row was written in this period.
    return data.empty() ? vacantDay() : data[d];
}

Chart_Day &ChartCache::dayForWrite(int i, int d)
{
    // There is no bounds check here; callers pass i and d already in range. The row is sized to
    // m_span on its first write.
    auto &data = m_dayData[i];
    if (data.empty())
        data.resize(m_span);
    return data[d];
}

// Loaded rooms sit in the row of their code and every other row holds code 0, so only code 0
// can match more than one row.
int ChartCache::findFirst(qint32 code) const
{
    // Codes outside 0 to rowCount - 1 find nothing. For example, code 5 gives row 5 only while row
    // 5 holds code 5, and -1 otherwise.
    if (code < 0 || code >= rowCount)
        return -1;
    if (code == 0)
        return 0;
    return m_rows[code].部屋CODE == code ? code : -1;
}

int ChartCache::findLast(qint32 code) const
{
    // Code 0 can sit in many rows; the last of them is kept in m_lastZeroRow, so no search is
    // needed here.
    if (code == 0)
        return m_lastZeroRow;
    return findFirst(code);
}

void ChartCache::recountZeroRow()
{
    m_lastZeroRow = -1;
    // The scan runs from the end, so the first hit is the last zero row. The result is -1 when
    // every row holds a nonzero code.
    for (int i = rowCount - 1; i >= 0; --i) {
        if (m_rows[i].部屋CODE == 0) {
            m_lastZeroRow = i;
            break;
        }
    }
}

void ChartCache::beginRoomTable()
{
    // Room rows are not cleared here; addRoom overwrites the rows of the codes it reads.
    for (auto &d : m_dayData)
        d.clear();
    m_span = initialSpan;
    m_days = 0;
    m_start = QDate();
}

void ChartCache::addRoom(const FieldSource &room)
{
    const auto code = wholeOf(room, u"部屋CODE");
    // A room with an unreadable code, or a code outside the rows, is skipped.
    if (!code || *code < 0 || *code >= rowCount)
        return;
    Chart_Rec &r = m_rows[*code];
    r.部屋CODE = *code;
    assignIf(r.略称, textOf(room, u"略称"));
    assignIf(r.名称, textOf(room, u"名称"));
    assignIf(r.タイプCODE, wholeOf(room, u"タイプCODE"));
    assignIf(r.タイプ略称, textOf(room, u"タイプ略称"));
    assignIf(r.タイプ名称, textOf(room, u"タイプ名称"));
    assignIf(r.表示色, wholeOf(room, u"表示色"));
    assignIf(r.文字色, wholeOf(room, u"文字色"));
    assignIf(r.色表示する, wholeOf(room, u"色表示する"));
    // If a nonzero code was just written into the row that findLast(0) pointed to, that row no
    // longer holds 0, so the last zero row is counted again.
    if (*code == m_lastZeroRow)
        recountZeroRow();
}

void ChartCache::beginPeriod(QDate start, int days)
{
    days = std::max(days, 0);
    m_start = start;
    m_days = days;
    // For days 7 the span is 9, so day() accepts indexes 0 to 8. addPeriodRow writes only indexes
    // 0 to 6, and the other entries stay at their default.
    m_span = days + 2;
    for (int i = 0; i < rowCount; ++i) {
        m_dayData[i].clear(); // keeps its capacity for the next booked row
        Chart_Rec &r = m_rows[i];
        // The booking colour and the stay dates belong to the period, so they are cleared here and
        // filled again by addPeriodRow.
        r.色表示 = 0;
        r.チェックイン.clear();
        r.チェックアウト.clear();
    }
}

bool isTemporaryUkeban(QStringView ukeban)
{
    return txt::rightByte(QString(u"00"_s + ukeban), 2) == u"??"_s;
}

std::optional<ChartCache::Purge> ChartCache::addPeriodRow(const FieldSource &row)
{
    // A left-over of a new booking that no terminal holds any more. A null in-use mark is not 0.
    const QString ukeban = textOf(row, u"受付番号").value_or(QString());
    if (isTemporaryUkeban(ukeban) && wholeOf(row, u"使用中") == 0) {
        Purge purge;
        const auto sisetu = wholeOf(row, u"施設CODE");
        const auto heya = wholeOf(row, u"部屋CODE");
        const auto hiduke = textOf(row, u"日付");
        const auto sakujo = wholeOf(row, u"削除");
        const auto syubetu = wholeOf(row, u"種別");
        // If any key field cannot be read, the Purge has no key. The row is then neither cached
        // nor deleted.
        if (sisetu && heya && hiduke && sakujo && syubetu)
            purge.key = Heya_Yoyaku_Key{*sisetu, *heya, *hiduke, *sakujo, *syubetu};
        return purge;
    }

    const QString roomText = textOf(row, u"部屋CODE").value_or(QString());
    qint32 roomCode = 0;
    try {
        // The room code is read from text; a value that overflows drops the row.
        roomCode = txt::valLong(roomText);
    } catch (const txt::Overflow &) {
        return std::nullopt;
    }
    // A room text that reads as 0 lands on the last zero row.
    const int r = findLast(roomCode);
    if (r < 0)
        return std::nullopt;
    Chart_Rec &head = m_rows[r];

    // Check-in and check-out follow every row of the room, whatever its date.
    if (const auto v = row.value(u"チェックイン"); v && v->isValid() && !v->isNull()) {
        head.チェックイン = txt::nullTrim(*v);
        const auto cin = txt::parseDate(head.チェックイン);
        const auto nights = wholeOf(row, u"全体泊数");
        if (cin && nights)
            head.チェックアウト = txt::ymd(cin->addDays(*nights));
    }

    const auto hiduke = textOf(row, u"日付");
    const auto date = hiduke ? txt::parseDate(*hiduke) : std::nullopt;
    // Nothing is stored without a date, or before beginPeriod has set a start.
    if (!date || !m_start.isValid())
        return std::nullopt;
    // With start S and m_days 7, a row dated S+2 goes to entry 2, and a row dated S+7 is dropped.
    const qint64 d = m_start.daysTo(*date);
    if (d >= m_days)
        return std::nullopt;

    // The period query starts one day early. That earlier night only gives the room row its names
    // and booking colour.
    if (d < 0) {
        assignIf(head.略称, textOf(row, u"略称"));
        assignIf(head.名称, textOf(row, u"名称"));
        assignIf(head.色表示, wholeOf(row, u"色表示"));
        return std::nullopt;
    }

    Chart_Day &day = dayForWrite(r, int(d));
    assignIf(day.ステータス, shortOf(row, u"ステータス"));
    assignIf(day.受付番号, textOf(row, u"受付番号"));
    assignIf(day.氏名, textOf(row, u"氏名"));
    assignIf(day.会社, textOf(row, u"会社"));
    assignIf(head.略称, textOf(row, u"略称"));
    assignIf(head.名称, textOf(row, u"名称"));
    assignIf(head.色表示, wholeOf(row, u"色表示"));
    assignIf(day.人数１, shortOf(row, u"人数１"));
    assignIf(day.人数２, shortOf(row, u"人数２"));
    assignIf(day.人数３, shortOf(row, u"人数３"));
    assignIf(day.人数４, shortOf(row, u"人数４"));
    assignIf(day.備考１, textOf(row, u"備考１"));
    assignIf(day.備考２, textOf(row, u"備考２"));
    assignIf(day.F1Name, textOf(row, u"F1Name"));
    assignIf(day.F2Name, textOf(row, u"F2Name"));
    assignIf(day.F3Name, textOf(row, u"F3Name"));
    assignIf(day.F4Name, textOf(row, u"F4Name"));
    assignIf(day.F5Name, textOf(row, u"F5Name"));
    assignIf(day.F6Name, textOf(row, u"F6Name"));
    assignIf(day.何泊目, shortOf(row, u"何泊目"));
    assignIf(day.全体泊数, shortOf(row, u"全体泊数"));
    // The date is stored as txt::ymd writes it, whatever form the field held.
    day.日付 = txt::ymd(*date);
    return std::nullopt;
}

// ---- module procedures ------------------------------------------------------------------------

void Heya_List_Load()
{
    // The period data is dropped before the room table is read again.
    Heya_Chart.beginRoomTable();
    db::Recordset rs(
        *app::DB.Db_Main, u"Q_部屋マスタ_ALLLIST"_s, {{u"Sisetu"_s, app::G.Sisetu_Index}});
    const RecordsetFields fields(rs);
    for (bool ok = rs.MoveFirst(); ok; ok = rs.MoveNext())
        Heya_Chart.addRoom(fields);
    rs.Close();
}

void Yoyaku_Kikan_Load(const QString &start, qint16 days)
{
    const auto first = txt::parseDate(start);
    if (!first)
        throw std::invalid_argument("chart period start is not a date");
    // A negative day count is treated as 0. The query then covers the day before the start through
    // the day after the last day.
    const int n = std::max<int>(days, 0);
    Heya_Chart.beginPeriod(*first, n);

    std::vector<Heya_Yoyaku_Key> leftOvers;
    {
        db::Recordset rs(*app::DB.Db_Main,
                         u"Q_部屋予約_GET期間"_s,
                         {{u"Sisetu"_s, app::G.Sisetu_Index},
                          {u"Dymd1"_s, txt::ymd(first->addDays(-1))},
                          {u"Dymd2"_s, txt::ymd(first->addDays(n))}});
        const RecordsetFields fields(rs);
        for (bool ok = rs.MoveFirst(); ok; ok = rs.MoveNext()) {
            // Only purges that carry a key are collected; the others are skipped.
            if (const auto purge = Heya_Chart.addPeriodRow(fields); purge && purge->key)
                leftOvers.push_back(*purge->key);
        }
        rs.Close();
    }
    if (leftOvers.empty())
        return;

    // The purge is housekeeping: when another terminal keeps the file busy, or a delete fails,
    // the rows stay (they are never cached) and the next load tries again.
    try {
        db::Transaction tx(*app::DB.Db_Main);
        for (const auto &k : leftOvers)
            Heya_Yoyaku_Del(k.施設CODE, k.部屋CODE, k.日付, k.削除, k.種別);
        tx.commit();
    } catch (const db::Error &) {
    }
}

void Heya_Yoyaku_Get(Heya_Yoyaku_Rec &rec, const QString &dymd)
{
    db::Recordset rs(
        *app::DB.Db_Main,
        u"Q_部屋予約_GET"_s,
        {{u"Sisetu"_s, app::G.Sisetu_Index}, {u"Heya"_s, rec.部屋CODE}, {u"Dymd"_s, dymd}});
    const RecordsetFields row(rs);
    // If there is no row, or its status cannot be read, the cell gets the vacant defaults below.
    // 略称, 名称 and the F names keep what they held.
    std::optional<qint16> status;
    if (rs.MoveFirst())
        status = shortOf(row, u"ステータス");
    if (!status) {
        rec.ステータス = 0;
        rec.受付番号 = u"0"_s;
        rec.氏名.clear();
        rec.会社.clear();
        rec.人数１ = rec.人数２ = rec.人数３ = rec.人数４ = 0;
        rec.備考１.clear();
        rec.備考２.clear();
        rs.Close();
        return;
    }
    // A found row is a booked cell even where a count is not stored yet (held rows get their
    // night numbers only at registration): such a count reads as 0.
    rec.ステータス = *status;
    rec.受付番号 = rs.text(u"受付番号");
    rec.氏名 = rs.text(u"氏名");
    rec.会社 = rs.text(u"会社");
    rec.略称 = rs.text(u"略称");
    rec.名称 = rs.text(u"名称");
    // A count that cannot be read, or does not fit in qint16, reads as 0 here instead of keeping
    // its old value.
    rec.人数１ = shortOf(row, u"人数１").value_or(0);
    rec.人数２ = shortOf(row, u"人数２").value_or(0);
    rec.人数３ = shortOf(row, u"人数３").value_or(0);
    rec.人数４ = shortOf(row, u"人数４").value_or(0);
    rec.備考１ = rs.text(u"備考１");
    rec.備考２ = rs.text(u"備考２");
    rec.F1Name = rs.text(u"F1Name");
    rec.F2Name = rs.text(u"F2Name");
    rec.F3Name = rs.text(u"F3Name");
    rec.F4Name = rs.text(u"F4Name");
    rec.F5Name = rs.text(u"F5Name");
    rec.F6Name = rs.text(u"F6Name");
    rec.何泊目 = shortOf(row, u"何泊目").value_or(0);
    rec.全体泊数 = shortOf(row, u"全体泊数").value_or(0);
    rs.Close();
}

bool Heya_Yoyaku_Add(qint32 heya, const QString &dymd)
{
    // The night's values come from Heya_Row, and the terminal and facility codes come from the
    // globals.
    const auto &g = app::G;
    const auto &v = Heya_Row;
    db::Recordset rs(*app::DB.Db_Main, u"Q_部屋予約"_s);
    if (!rs.AddNew())
        return false;
    rs.Set(u"施設CODE", g.Sisetu_Index);
    rs.Set(u"部屋CODE", heya);
    rs.Set(u"種別", 0);
    rs.Set(u"削除", 0);
    rs.Set(u"受付番号", g.Now_Ukeban);
    rs.Set(u"ステータス", v.Heya_Status);
    rs.Set(u"日付", dymd);
    // The new row is marked as in use by this terminal and facility.
    rs.Set(u"使用中", 1);
    rs.Set(u"人数１", v.Heya_Nin1);
    rs.Set(u"人数２", v.Heya_Nin2);
    rs.Set(u"人数３", v.Heya_Nin3);
    rs.Set(u"人数４", v.Heya_Nin4);
    rs.Set(u"備考１", v.Heya_Biko1);
    rs.Set(u"備考２", v.Heya_Biko2);
    rs.Set(u"氏名", v.Heya_Shimei);
    rs.Set(u"使用中の端末CODE", g.Jitanmatu_Code);
    rs.Set(u"使用中の施設CODE", g.Jisisetu_Code);
    // The result is false when AddNew or Update fails.
    const bool written = rs.Update();
    rs.Close();
    return written;
}

void Heya_Yoyaku_Del(
    qint32 sisetu, qint32 heya, const QString &hiduke, qint32 sakujo, qint32 syubetu)
{
    db::Recordset rs(*app::DB.Db_Main,
                     u"Q_部屋予約_削除"_s,
                     {{u"pSisetu"_s, sisetu},
                      {u"pHiduke"_s, hiduke},
                      {u"pSakujo"_s, sakujo},
                      {u"pHeya"_s, heya},
                      {u"pSyubetu"_s, syubetu}});
    // Only the first row the delete query returns is removed; finding no row does nothing.
    if (rs.MoveFirst())
        rs.Delete();
    rs.Close();
}

} // namespace Master
