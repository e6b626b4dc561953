#include "data/ChartCache.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "data/Keys.h"
#include "data/Yoyaku.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace Master {

ChartCache Heya_Chart;
Heya_Row_Values Heya_Row;

namespace {

const app::ResetRegistration resetChart([] {
    Heya_Chart.reset();
    Heya_Row = Heya_Row_Values{};
});

// ---- reading one field the way the load reads it: a value that cannot be read is nullopt and
// leaves its target as it was. `v` is the field's value, nullptr when the row has no such field.

std::optional<QString> textAt(const QVariant *v)
{
    if (!v)
        return std::nullopt;
    return db::readText(*v); // Null_Trim
}

// A whole number held by the field: stored numbers as they are, text only when all of it is one
// number; null and empty fail.
std::optional<qint32> wholeAt(const QVariant *v)
{
    if (!v || !v->isValid() || v->isNull())
        return std::nullopt;
    switch (v->typeId()) {
    case QMetaType::LongLong: {
        const qint64 n = v->toLongLong();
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

std::optional<qint16> shortAt(const QVariant *v)
{
    const auto n = wholeAt(v);
    if (!n || *n < std::numeric_limits<qint16>::min() || *n > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(*n);
}

std::optional<QString> fieldText(const FieldSource &row, QStringView field)
{
    return textAt(row.at(row.column(field)));
}

std::optional<qint32> wholeOf(const FieldSource &row, QStringView field)
{
    return wholeAt(row.at(row.column(field)));
}

std::optional<qint16> shortOf(const FieldSource &row, QStringView field)
{
    return shortAt(row.at(row.column(field)));
}

template <class T> void assignIf(T &target, const std::optional<T> &v)
{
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

    int column(QStringView field) const override { return m_rs.fieldIndex(field); }

    const QVariant *at(int column) const override { return m_rs.valueAt(column); }

private:
    const db::Recordset &m_rs;
};

// txt::ymd ("yyyy/mm/dd") built in place: the load writes one or two dates per row.
QString ymdOf(QDate date)
{
    int y = 0;
    int m = 0;
    int d = 0;
    date.getDate(&y, &m, &d);
    if (!date.isValid() || y < 1 || y > 9999)
        return txt::ymd(date);
    const char16_t text[10] = {char16_t(u'0' + y / 1000),
                               char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10),
                               u'/',
                               char16_t(u'0' + m / 10),
                               char16_t(u'0' + m % 10),
                               u'/',
                               char16_t(u'0' + d / 10),
                               char16_t(u'0' + d % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

const Chart_Day &vacantDay()
{
    static const Chart_Day vacant;
    return vacant;
}

} // namespace

// ---- FieldMap ---------------------------------------------------------------------------------

FieldMap::FieldMap(std::initializer_list<std::pair<QString, QVariant>> fields)
{
    for (const auto &[name, v] : fields)
        set(name, v);
}

void FieldMap::set(const QString &field, const QVariant &v)
{
    if (const int i = column(field); i >= 0) {
        m_values[std::size_t(i)] = v;
        return;
    }
    m_names.push_back(field);
    m_values.push_back(v);
}

int FieldMap::column(QStringView field) const
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == field)
            return int(i);
    return -1;
}

const QVariant *FieldMap::at(int column) const
{
    if (column < 0 || column >= int(m_values.size()))
        return nullptr;
    return &m_values[std::size_t(column)];
}

// ---- ChartCache -------------------------------------------------------------------------------

ChartCache::ChartCache()
{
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
    if (i < 0 || i >= rowCount || d < 0 || d >= m_span)
        throw std::out_of_range("chart cache day out of range");
    const auto &data = m_dayData[i];
    return data.empty() ? vacantDay() : data[d];
}

Chart_Day &ChartCache::dayForWrite(int i, int d)
{
    auto &data = m_dayData[i];
    if (data.empty())
        data.resize(m_span);
    return data[d];
}

// Loaded rooms sit in the row of their code and every other row holds code 0, so only code 0
// can match more than one row.
int ChartCache::findFirst(qint32 code) const
{
    if (code < 0 || code >= rowCount)
        return -1;
    if (code == 0)
        return 0;
    return m_rows[code].部屋CODE == code ? code : -1;
}

int ChartCache::findLast(qint32 code) const
{
    if (code == 0)
        return m_lastZeroRow;
    return findFirst(code);
}

void ChartCache::recountZeroRow()
{
    m_lastZeroRow = -1;
    for (int i = rowCount - 1; i >= 0; --i) {
        if (m_rows[i].部屋CODE == 0) {
            m_lastZeroRow = i;
            break;
        }
    }
}

void ChartCache::beginRoomTable()
{
    for (auto &d : m_dayData)
        d.clear();
    m_span = initialSpan;
    m_days = 0;
    m_start = QDate();
}

void ChartCache::addRoom(const FieldSource &room)
{
    const auto code = wholeOf(room, u"部屋CODE");
    if (!code || *code < 0 || *code >= rowCount)
        return;
    Chart_Rec &r = m_rows[*code];
    r.部屋CODE = *code;
    assignIf(r.略称, fieldText(room, u"略称"));
    assignIf(r.名称, fieldText(room, u"名称"));
    assignIf(r.タイプCODE, wholeOf(room, u"タイプCODE"));
    assignIf(r.タイプ略称, fieldText(room, u"タイプ略称"));
    assignIf(r.タイプ名称, fieldText(room, u"タイプ名称"));
    assignIf(r.表示色, wholeOf(room, u"表示色"));
    assignIf(r.文字色, wholeOf(room, u"文字色"));
    assignIf(r.色表示する, wholeOf(room, u"色表示する"));
    if (*code == m_lastZeroRow)
        recountZeroRow();
}

void ChartCache::beginPeriod(QDate start, int days)
{
    days = std::max(days, 0);
    m_start = start;
    m_days = days;
    m_span = days + 2;
    for (int i = 0; i < rowCount; ++i) {
        m_dayData[i].clear(); // keeps its capacity for the next booked row
        Chart_Rec &r = m_rows[i];
        r.色表示 = 0;
        r.チェックイン.clear();
        r.チェックアウト.clear();
    }
}

bool isTemporaryUkeban(QStringView ukeban)
{
    // The last byte of a text's cp932 form is '?' only when its last character is '?': no other
    // character ends in that byte (trail bytes start at 0x40, and a character cp932 lacks is
    // cut as itself). Reception numbers nearly never do, so most need no conversion.
    if (!ukeban.endsWith(u'?'))
        return false;
    return txt::rightByte(QString(u"00"_s + ukeban), 2) == u"??"_s;
}

ChartCache::PeriodFields::PeriodFields(const FieldSource &source)
    : 受付番号(source.column(u"受付番号"))
    , 使用中(source.column(u"使用中"))
    , 施設CODE(source.column(u"施設CODE"))
    , 部屋CODE(source.column(u"部屋CODE"))
    , 日付(source.column(u"日付"))
    , 削除(source.column(u"削除"))
    , 種別(source.column(u"種別"))
    , チェックイン(source.column(u"チェックイン"))
    , 全体泊数(source.column(u"全体泊数"))
    , ステータス(source.column(u"ステータス"))
    , 氏名(source.column(u"氏名"))
    , 会社(source.column(u"会社"))
    , 略称(source.column(u"略称"))
    , 名称(source.column(u"名称"))
    , 色表示(source.column(u"色表示"))
    , 人数１(source.column(u"人数１"))
    , 人数２(source.column(u"人数２"))
    , 人数３(source.column(u"人数３"))
    , 人数４(source.column(u"人数４"))
    , 備考１(source.column(u"備考１"))
    , 備考２(source.column(u"備考２"))
    , F1Name(source.column(u"F1Name"))
    , F2Name(source.column(u"F2Name"))
    , F3Name(source.column(u"F3Name"))
    , F4Name(source.column(u"F4Name"))
    , F5Name(source.column(u"F5Name"))
    , F6Name(source.column(u"F6Name"))
    , 何泊目(source.column(u"何泊目"))
{
}

std::optional<ChartCache::Purge> ChartCache::addPeriodRow(const FieldSource &row)
{
    return addPeriodRow(row, PeriodFields(row));
}

std::optional<ChartCache::Purge> ChartCache::addPeriodRow(const FieldSource &row,
                                                          const PeriodFields &f)
{
    const auto field = [&row](int column) {
        return row.at(column);
    };

    // A left-over of a new booking that no terminal holds any more. A null in-use mark is not 0.
    const QString ukeban = textAt(field(f.受付番号)).value_or(QString());
    if (isTemporaryUkeban(ukeban) && wholeAt(field(f.使用中)) == 0) {
        Purge purge;
        const auto sisetu = wholeAt(field(f.施設CODE));
        const auto heya = wholeAt(field(f.部屋CODE));
        const auto hiduke = textAt(field(f.日付));
        const auto sakujo = wholeAt(field(f.削除));
        const auto syubetu = wholeAt(field(f.種別));
        if (sisetu && heya && hiduke && sakujo && syubetu)
            purge.key = Heya_Yoyaku_Key{*sisetu, *heya, *hiduke, *sakujo, *syubetu};
        purge.受付番号 = ukeban;
        return purge;
    }

    // The room code as the text of the field reads: a stored number from 0 up reads as itself
    // without going through its text (a negative one reads as 0, its sign not being read).
    const QVariant *roomValue = field(f.部屋CODE);
    qint32 roomCode = 0;
    if (roomValue && roomValue->typeId() == QMetaType::LongLong && roomValue->toLongLong() >= 0 &&
        roomValue->toLongLong() <= std::numeric_limits<qint32>::max()) {
        roomCode = qint32(roomValue->toLongLong());
    } else {
        try {
            roomCode = txt::valLong(textAt(roomValue).value_or(QString()));
        } catch (const txt::Overflow &) {
            return std::nullopt;
        }
    }
    const int r = findLast(roomCode);
    if (r < 0)
        return std::nullopt;
    Chart_Rec &head = m_rows[r];

    // Check-in and check-out follow every row of the room, whatever its date.
    if (const QVariant *v = field(f.チェックイン); v && v->isValid() && !v->isNull()) {
        head.チェックイン = *textAt(v);
        const auto cin = txt::parseDate(head.チェックイン);
        const auto nights = wholeAt(field(f.全体泊数));
        if (cin && nights)
            head.チェックアウト = ymdOf(cin->addDays(*nights));
    }

    const auto hiduke = textAt(field(f.日付));
    const auto date = hiduke ? txt::parseDate(*hiduke) : std::nullopt;
    if (!date || !m_start.isValid())
        return std::nullopt;
    const qint64 d = m_start.daysTo(*date);
    if (d >= m_days)
        return std::nullopt;

    if (d < 0) {
        assignIf(head.略称, textAt(field(f.略称)));
        assignIf(head.名称, textAt(field(f.名称)));
        assignIf(head.色表示, wholeAt(field(f.色表示)));
        return std::nullopt;
    }

    Chart_Day &day = dayForWrite(r, int(d));
    assignIf(day.ステータス, shortAt(field(f.ステータス)));
    assignIf(day.受付番号, textAt(field(f.受付番号)));
    assignIf(day.氏名, textAt(field(f.氏名)));
    assignIf(day.会社, textAt(field(f.会社)));
    assignIf(head.略称, textAt(field(f.略称)));
    assignIf(head.名称, textAt(field(f.名称)));
    assignIf(head.色表示, wholeAt(field(f.色表示)));
    assignIf(day.人数１, shortAt(field(f.人数１)));
    assignIf(day.人数２, shortAt(field(f.人数２)));
    assignIf(day.人数３, shortAt(field(f.人数３)));
    assignIf(day.人数４, shortAt(field(f.人数４)));
    assignIf(day.備考１, textAt(field(f.備考１)));
    assignIf(day.備考２, textAt(field(f.備考２)));
    assignIf(day.F1Name, textAt(field(f.F1Name)));
    assignIf(day.F2Name, textAt(field(f.F2Name)));
    assignIf(day.F3Name, textAt(field(f.F3Name)));
    assignIf(day.F4Name, textAt(field(f.F4Name)));
    assignIf(day.F5Name, textAt(field(f.F5Name)));
    assignIf(day.F6Name, textAt(field(f.F6Name)));
    assignIf(day.何泊目, shortAt(field(f.何泊目)));
    assignIf(day.全体泊数, shortAt(field(f.全体泊数)));
    day.日付 = ymdOf(*date);
    return std::nullopt;
}

// ---- module procedures ------------------------------------------------------------------------

void Heya_List_Load()
{
    Heya_Chart.beginRoomTable();
    db::Recordset rs(
        app::mainDb(), u"Q_部屋マスタ_ALLLIST"_s, {Keys::heyaSisetu()});
    const RecordsetFields fields(rs);
    for (bool ok = rs.MoveFirst(); ok; ok = rs.MoveNext())
        Heya_Chart.addRoom(fields);
    rs.Close();
}

namespace {

// The period load of both forms: the per-day part emptied, then the rows of the query read in.
void loadPeriod(const QString &start,
                qint16 days,
                const QString &query,
                const std::optional<std::vector<qint32>> &rooms)
{
    const auto first = txt::parseDate(start);
    if (!first)
        throw std::invalid_argument("chart period start is not a date");
    const int n = std::max<int>(days, 0);
    Heya_Chart.beginPeriod(*first, n);
    if (rooms && rooms->empty())
        return; // no room to read

    db::Params params{Keys::heyaSisetu(),
                      Keys::sisetu(),
                      {u"Dymd1"_s, txt::ymd(first->addDays(-1))},
                      {u"Dymd2"_s, txt::ymd(first->addDays(n))}};
    if (rooms) {
        QStringList codes;
        codes.reserve(qsizetype(rooms->size()));
        for (qint32 code : *rooms)
            codes << QString::number(code);
        params.emplace_back(u"Heya"_s, QVariant(u'[' + codes.join(u',') + u']'));
    }

    std::vector<ChartCache::Purge> leftOvers;
    {
        db::Recordset rs(app::mainDb(), query, params);
        const RecordsetFields fields(rs);
        const ChartCache::PeriodFields columns(fields);
        for (bool ok = rs.MoveFirst(); ok; ok = rs.MoveNext()) {
            if (auto purge = Heya_Chart.addPeriodRow(fields, columns); purge && purge->key)
                leftOvers.push_back(std::move(*purge));
        }
        rs.Close();
    }
    Nokori_Purge(leftOvers);
}

} // namespace

void Yoyaku_Kikan_Load(const QString &start, qint16 days)
{
    loadPeriod(start, days, u"Q_部屋予約_GET期間"_s, std::nullopt);
}

void Yoyaku_Kikan_Load(const QString &start, qint16 days, const std::vector<qint32> &rooms)
{
    loadPeriod(start, days, u"Q_部屋予約_GET期間_部屋"_s, rooms);
}

void Heya_Yoyaku_Get(Heya_Yoyaku_Rec &rec, const QString &dymd)
{
    db::Recordset rs(app::mainDb(),
                     u"Q_部屋予約_GET"_s,
                     {Keys::heyaSisetu(),
                      Keys::sisetu(),
                      {u"Heya"_s, rec.部屋CODE},
                      {u"Dymd"_s, dymd}});
    const RecordsetFields row(rs);
    std::optional<qint16> status;
    if (rs.MoveFirst())
        status = shortOf(row, u"ステータス");
    if (!status) {
        rec.setVacant();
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

bool Heya_Yoyaku_Add(qint32 heya, const QString &dymd, bool added)
{
    const auto &g = app::G;
    const auto &v = Heya_Row;
    db::Recordset rs(app::mainDb(), u"Q_部屋予約"_s);
    // A field that cannot take its value leaves the night unwritten, never stored without it.
    const bool written =
        rs.AddNew() && rs.Set(u"施設CODE", g.Sisetu_Index) && rs.Set(u"部屋CODE", heya) &&
        rs.Set(u"種別", 0) && rs.Set(u"削除", 0) && rs.Set(u"受付番号", g.Now_Ukeban) &&
        rs.Set(u"ステータス", v.Heya_Status) && rs.Set(u"日付", dymd) && rs.Set(u"使用中", 1) &&
        rs.Set(u"人数１", v.Heya_Nin1) && rs.Set(u"人数２", v.Heya_Nin2) &&
        rs.Set(u"人数３", v.Heya_Nin3) && rs.Set(u"人数４", v.Heya_Nin4) &&
        rs.Set(u"備考１", v.Heya_Biko1) && rs.Set(u"備考２", v.Heya_Biko2) &&
        rs.Set(u"氏名", v.Heya_Shimei) && rs.Set(u"使用中の端末CODE", g.Jitanmatu_Code) &&
        rs.Set(u"使用中の施設CODE", g.Jisisetu_Code) &&
        (!added || rs.Set(u"退避元受付番号", Yoyaku::Kari_Ukeban())) && rs.Update();
    rs.Close();
    return written;
}

void Nokori_Purge(const std::vector<ChartCache::Purge> &leftOvers)
{
    if (leftOvers.empty())
        return;
    // The purge is housekeeping: when another terminal keeps the file busy, or a delete fails,
    // the rows stay (they are never cached) and the next load tries again. The rows are chosen
    // again inside the write lock, by what made them left-overs: between the read and this
    // lock their owner may have deleted one and put its held row under the same key.
    try {
        db::Transaction tx(app::mainDb());
        for (const auto &p : leftOvers) {
            if (!p.key)
                continue;
            const auto &k = *p.key;
            db::Recordset rs(app::mainDb(),
                             u"Q_部屋予約_残り削除"_s,
                             {Keys::heyaSisetu(k.施設CODE),
                              {u"pHiduke"_s, k.日付},
                              {u"pSakujo"_s, k.削除},
                              {u"pHeya"_s, k.部屋CODE},
                              {u"pSyubetu"_s, k.種別},
                              {u"pUke"_s, p.受付番号}});
            db::steps::deleteAll(rs);
            rs.Close();
        }
        tx.commit();
    } catch (const db::Error &e) {
        Module1::Error_Put(u"purge of left-over room nights"_s, QString::fromUtf8(e.what()));
    }
}

} // namespace Master
