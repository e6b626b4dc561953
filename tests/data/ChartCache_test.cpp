#include "data/ChartCache.h"
#include "data/DataFixture.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using Master::ChartCache;
using Master::FieldMap;

namespace {

const QDate kStart(2026, 5, 10);

bool isVacant(const Chart_Day &d)
{
    return d.ステータス == 0 && d.受付番号.isEmpty() && d.氏名.isEmpty() && d.会社.isEmpty() &&
           d.人数１ == 0 && d.人数２ == 0 && d.人数３ == 0 && d.人数４ == 0 && d.備考１.isEmpty() &&
           d.備考２.isEmpty() && d.F1Name.isEmpty() && d.F6Name.isEmpty() && d.何泊目 == 0 &&
           d.全体泊数 == 0 && d.日付.isEmpty();
}

FieldMap room(const QVariant &code, const QString &ryaku)
{
    return FieldMap{{u"部屋CODE"_s, code},
                    {u"略称"_s, ryaku},
                    {u"名称"_s, QString(ryaku + u"の間"_s)},
                    {u"タイプCODE"_s, 1},
                    {u"タイプ略称"_s, u"和室"_s},
                    {u"タイプ名称"_s, u"和室10畳"_s},
                    {u"表示色"_s, 255},
                    {u"文字色"_s, 65280},
                    {u"色表示する"_s, -1}};
}

// One row as the period query returns it: a registered night of reception `uke`.
FieldMap night(const QVariant &roomCode,
               QDate date,
               const QString &uke = u"000001"_s,
               const QVariant &inUse = 0)
{
    return FieldMap{{u"受付番号"_s, uke},
                    {u"使用中"_s, inUse},
                    {u"施設CODE"_s, 0},
                    {u"部屋CODE"_s, roomCode},
                    {u"日付"_s, txt::ymd(date)},
                    {u"削除"_s, 0},
                    {u"種別"_s, 0},
                    {u"チェックイン"_s, txt::ymd(kStart.addDays(-1))},
                    {u"全体泊数"_s, 3},
                    {u"ステータス"_s, 1},
                    {u"氏名"_s, u"山田 太郎"_s},
                    {u"会社"_s, u"山海商事"_s},
                    {u"略称"_s, u"新"_s},
                    {u"名称"_s, u"新館"_s},
                    {u"色表示"_s, 4242},
                    {u"人数１"_s, 2},
                    {u"人数２"_s, 1},
                    {u"人数３"_s, 0},
                    {u"人数４"_s, 0},
                    {u"備考１"_s, u"禁煙"_s},
                    {u"備考２"_s, QVariant()},
                    {u"F1Name"_s, u"会員"_s},
                    {u"F2Name"_s, u""_s},
                    {u"F3Name"_s, u""_s},
                    {u"F4Name"_s, u""_s},
                    {u"F5Name"_s, u""_s},
                    {u"F6Name"_s, u"要"_s},
                    {u"何泊目"_s, 2}};
}

FieldMap with(FieldMap row, std::initializer_list<std::pair<QString, QVariant>> changes)
{
    for (const auto &[k, v] : changes)
        row.set(k, v);
    return row;
}

// Rooms 101 to 110, as a room table build leaves them.
std::unique_ptr<ChartCache> cacheWithRooms()
{
    auto c = std::make_unique<ChartCache>();
    c->beginRoomTable();
    const QStringList names{
        u"松"_s, u"竹"_s, u"梅"_s, u"桜"_s, u"菊"_s, u"萩"_s, u"藤"_s, u"桐"_s, u"楓"_s, u"椿"_s};
    for (int i = 0; i < 10; ++i)
        c->addRoom(room(101 + i, names[i]));
    return c;
}

struct Entry
{
    int row;
    int d;
    qint16 status;
    QString uke;
};

struct Head
{
    int row;
    QString 略称;
    qint32 色表示;
    QString チェックイン;
    QString チェックアウト;
};

} // namespace

// The period load's rules, one case per edge: every entry not listed must be vacant, and the
// listed room heads must read as given.
TEST(ChartCacheLoad, PeriodRowsLandWhereTheRulesSay)
{
    const QString cin = u"2026/05/09"_s;
    const QString cout = u"2026/05/12"_s; // check-in + 3 nights

    const struct
    {
        const char *name;
        int days;
        std::vector<FieldMap> rows;
        std::vector<Entry> entries;
        std::vector<Head> heads;
        int purged;
    } cases[] = {
        {"BookingOnTheStartDay",
         1,
         {night(105, kStart)},
         {{105, 0, 1, u"000001"_s}},
         {{105, u"新"_s, 4242, cin, cout}, {104, u"桜"_s, 0, u""_s, u""_s}},
         0},
        {"RoomMissingFromTheMasterLeavesNoTrace",
         3,
         {night(111, kStart), night(1500, kStart)},
         {},
         {{101, u"松"_s, 0, u""_s, u""_s}, {999, u""_s, 0, u""_s, u""_s}},
         0},
        {"RoomCodeZeroOrEmptyGoesToTheHighestRowWithoutARoom",
         2,
         {night(0, kStart), night(u""_s, kStart.addDays(1)), night(u"abc"_s, kStart.addDays(1))},
         {{999, 0, 1, u"000001"_s}, {999, 1, 1, u"000001"_s}},
         {{0, u""_s, 0, u""_s, u""_s}, {999, u"新"_s, 4242, cin, cout}},
         0},
        {"DayBeforeStartSetsOnlyTheRoomValues",
         2,
         {night(105, kStart.addDays(-1))},
         {},
         {{105, u"新"_s, 4242, cin, cout}},
         0},
        {"DayAtStartPlusDaysSetsOnlyCheckInAndOut",
         2,
         {night(105, kStart.addDays(2)), night(106, kStart.addDays(5))},
         {},
         {{105, u"菊"_s, 0, cin, cout}, {106, u"萩"_s, 0, cin, cout}},
         0},
        {"LeftOverOfAnAbandonedBookingIsPurgedNotCached",
         2,
         {night(105, kStart, u"0001??"_s, 0)},
         {},
         {{105, u"菊"_s, 0, u""_s, u""_s}},
         1},
        {"TemporaryRowsStillHeldOrOddlyMarkedAreShown",
         3,
         {with(night(105, kStart, u"0001??"_s, 1),
               {{u"チェックイン"_s, QVariant()}, {u"色表示"_s, QVariant()}}),
          night(106, kStart, u"?"_s, 0),
          night(107, kStart, u"0001??"_s, QVariant()),
          night(108, kStart, u"0001？？"_s, 0)},
         {{105, 0, 1, u"0001??"_s},
          {106, 0, 1, u"?"_s},
          {107, 0, 1, u"0001??"_s},
          {108, 0, 1, u"0001？？"_s}},
         {{105, u"新"_s, 0, u""_s, u""_s}, {106, u"新"_s, 4242, cin, cout}},
         0},
        {"ZeroDaysStoresNoDay", 0, {night(105, kStart)}, {}, {{105, u"菊"_s, 0, cin, cout}}, 0},
        {"LaterOfTwoRowsForOneRoomAndDayWins",
         1,
         {night(105, kStart, u"000001"_s), night(105, kStart, u"000002"_s)},
         {{105, 0, 1, u"000002"_s}},
         {},
         0},
        {"UnreadableValuesKeepWhatTheLoadHad",
         2,
         {night(105, kStart),
          with(night(105, kStart, u"000002"_s),
               {{u"ステータス"_s, u""_s},
                {u"色表示"_s, u"red"_s},
                {u"全体泊数"_s, QVariant()},
                {u"チェックイン"_s, u"2026/05/10"_s}}),
          with(night(106, kStart), {{u"日付"_s, u"2026/13/40"_s}})},
         {{105, 0, 1, u"000002"_s}},
         {{105, u"新"_s, 4242, u"2026/05/10"_s, cout}, {106, u"萩"_s, 0, cin, cout}},
         0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto cache = cacheWithRooms();
        cache->beginPeriod(kStart, c.days);
        int purged = 0;
        for (const auto &row : c.rows)
            if (const auto p = cache->addPeriodRow(row)) {
                ASSERT_TRUE(p->key.has_value());
                EXPECT_EQ(p->key->部屋CODE, 105);
                EXPECT_EQ(p->key->日付, u"2026/05/10"_s);
                ++purged;
            }
        EXPECT_EQ(purged, c.purged);
        EXPECT_EQ(cache->span(), c.days + 2);

        for (int i = 0; i < ChartCache::rowCount; ++i) {
            for (int d = 0; d < cache->span(); ++d) {
                const Chart_Day &day = cache->day(i, d);
                const auto it =
                    std::find_if(c.entries.begin(), c.entries.end(), [&](const Entry &e) {
                        return e.row == i && e.d == d;
                    });
                if (it == c.entries.end()) {
                    EXPECT_TRUE(isVacant(day)) << "row " << i << " day " << d;
                    continue;
                }
                EXPECT_EQ(day.ステータス, it->status) << "row " << i << " day " << d;
                EXPECT_EQ(day.受付番号, it->uke) << "row " << i << " day " << d;
                EXPECT_EQ(day.日付, txt::ymd(kStart.addDays(d)));
            }
        }
        for (const auto &h : c.heads) {
            const Chart_Rec &r = cache->row(h.row);
            EXPECT_EQ(r.略称, h.略称) << "row " << h.row;
            EXPECT_EQ(r.色表示, h.色表示) << "row " << h.row;
            EXPECT_EQ(r.チェックイン, h.チェックイン) << "row " << h.row;
            EXPECT_EQ(r.チェックアウト, h.チェックアウト) << "row " << h.row;
        }
    }
}

TEST(ChartCacheLoad, StoredDayCarriesEveryValueOfItsRow)
{
    auto cache = cacheWithRooms();
    cache->beginPeriod(kStart, 7);
    cache->addPeriodRow(night(u" 103 "_s, kStart.addDays(6)));
    const Chart_Day &d = cache->day(103, 6);
    EXPECT_EQ(d.氏名, u"山田 太郎"_s);
    EXPECT_EQ(d.会社, u"山海商事"_s);
    EXPECT_EQ(d.人数１, 2);
    EXPECT_EQ(d.人数２, 1);
    EXPECT_EQ(d.備考１, u"禁煙"_s);
    EXPECT_EQ(d.備考２, u""_s);
    EXPECT_EQ(d.F1Name, u"会員"_s);
    EXPECT_EQ(d.F6Name, u"要"_s);
    EXPECT_EQ(d.何泊目, 2);
    EXPECT_EQ(d.全体泊数, 3);
    EXPECT_EQ(d.日付, u"2026/05/16"_s);
    // The room's master values other than the names stay.
    EXPECT_EQ(cache->row(103).タイプ略称, u"和室"_s);
    EXPECT_EQ(cache->row(103).表示色, 255);
}

TEST(ChartCacheLoad, ASecondLoadKeepsNothingOfTheFirstPeriod)
{
    auto cache = cacheWithRooms();
    EXPECT_EQ(cache->span(), ChartCache::initialSpan);
    cache->beginPeriod(kStart, 7);
    cache->addPeriodRow(night(101, kStart.addDays(5)));
    cache->addPeriodRow(night(102, kStart));
    ASSERT_EQ(cache->day(101, 5).ステータス, 1);

    cache->beginPeriod(kStart.addDays(5), 1);
    EXPECT_EQ(cache->span(), 3);
    for (int i : {101, 102})
        for (int d = 0; d < 3; ++d)
            EXPECT_TRUE(isVacant(cache->day(i, d)));
    EXPECT_EQ(cache->row(102).チェックイン, u""_s);
    EXPECT_EQ(cache->row(102).色表示, 0);
    EXPECT_EQ(cache->row(102).略称, u"新"_s); // names taken from a booking row stay
    EXPECT_THROW(cache->day(101, 5), std::out_of_range);
}

TEST(ChartCacheLoad, RoomTableTakesCodesFrom0To999Only)
{
    ChartCache cache;
    cache.beginRoomTable();
    for (const QVariant &code :
         {QVariant(1000), QVariant(-1), QVariant(u"abc"_s), QVariant(u""_s), QVariant()})
        cache.addRoom(room(code, u"外"_s));
    cache.addRoom(room(u"7"_s, u"七"_s));
    cache.addRoom(with(room(999, u"末"_s), {{u"表示色"_s, QVariant()}}));

    EXPECT_EQ(cache.row(7).部屋CODE, 7);
    EXPECT_EQ(cache.row(7).略称, u"七"_s);
    EXPECT_EQ(cache.row(999).表示色, 0); // a missing type colour keeps the cleared value
    EXPECT_EQ(cache.row(999).色表示する, -1);
    for (int i = 0; i < ChartCache::rowCount; ++i) {
        if (i != 7 && i != 999) {
            EXPECT_TRUE(cache.row(i).略称.isEmpty()) << i;
        }
    }
    // Room 999 took the last free row: room code 0 now lands on row 998.
    EXPECT_EQ(cache.findLast(0), 998);
    EXPECT_EQ(cache.findFirst(0), 0);
    EXPECT_EQ(cache.findFirst(7), 7);
    EXPECT_EQ(cache.findFirst(8), -1);
    EXPECT_EQ(cache.findFirst(1000), -1);
}

TEST(ChartCacheLoad, TemporaryNumberTest)
{
    EXPECT_TRUE(Master::isTemporaryUkeban(u"0102??"));
    EXPECT_TRUE(Master::isTemporaryUkeban(u"??"));
    EXPECT_FALSE(Master::isTemporaryUkeban(u"?"));
    EXPECT_FALSE(Master::isTemporaryUkeban(u"000123"));
    EXPECT_FALSE(Master::isTemporaryUkeban(u"01？？"));
    EXPECT_FALSE(Master::isTemporaryUkeban(u""));
}

// ---- through the stored queries ------------------------------------------------------------

namespace {

struct ChartCacheDbTest : DataFixture
{
    void SetUp() override
    {
        DataFixture::SetUp();
        exec(uR"(
UPDATE "M_タイプマスタ" SET "タイプ略称" = '和室', "タイプ名称" = '和室10畳', "色表示する" = -1,
  "表示色" = 255, "文字色" = 65280 WHERE "施設CODE" = 0 AND "タイプCODE" = 1;
UPDATE "M_部屋マスタ" SET "略称" = '松', "名称" = '松の間', "タイプCODE" = 1 WHERE "部屋CODE" = 101;
UPDATE "M_部屋マスタ" SET "略称" = '竹', "名称" = '' WHERE "部屋CODE" = 102;
UPDATE "M_部屋マスタ" SET "略称" = '', "名称" = '梅の間', "タイプCODE" = 7 WHERE "部屋CODE" = 103;
UPDATE "M_部屋マスタ" SET "略称" = '桜', "名称" = '桜の間' WHERE "部屋CODE" = 104;
UPDATE "M_自由項目マスタ１" SET "名称" = '会員' WHERE "CODE" = 2;
UPDATE "M_自由項目マスタ６" SET "名称" = '要' WHERE "CODE" = 1;
INSERT INTO "T_顧客" ("key", "inkey", "shimei", "free1", "free6") VALUES (50, '0311112222', '山田', 2, 1);
INSERT INTO "T_ヘッダ" ("施設CODE", "受付番号", "顧客KEY", "チェックイン", "泊数", "色表示")
  VALUES (0, '000001', 50, '2026/05/09', 3, 4242);
)"_s);
    }

    void addNight(int room,
                  const QString &date,
                  const QString &uke,
                  int inUse = 0,
                  int night = 1,
                  int sisetu = 0)
    {
        exec(uR"(INSERT INTO "T_部屋予約" ("施設CODE", "部屋CODE", "日付", "受付番号", "ステータス",
  "使用中", "人数１", "人数２", "氏名", "何泊目", "全体泊数")
  VALUES (%1, %2, '%3', '%4', 1, %5, 2, 1, '山田', %6, 3))"_s.arg(sisetu)
                 .arg(room)
                 .arg(date, uke)
                 .arg(inUse)
                 .arg(night));
    }
};

} // namespace

TEST_F(ChartCacheDbTest, RoomListHoldsNamedRoomsWithTheirTypes)
{
    Master::Heya_List_Load();
    const auto &c = Master::Heya_Chart;
    EXPECT_EQ(c.row(101).部屋CODE, 101);
    EXPECT_EQ(c.row(101).名称, u"松の間"_s);
    EXPECT_EQ(c.row(101).タイプ略称, u"和室"_s);
    EXPECT_EQ(c.row(101).表示色, 255);
    EXPECT_EQ(c.row(101).色表示する, -1);
    EXPECT_EQ(c.row(102).部屋CODE, 102); // a short name alone makes a room
    EXPECT_EQ(c.row(103).部屋CODE, 103); // so does a name alone, even of a missing type
    EXPECT_EQ(c.row(103).タイプ略称, u""_s);
    EXPECT_EQ(c.row(105).部屋CODE, 0); // a blank code is no room
    EXPECT_EQ(c.findLast(0), 999);
}

TEST_F(ChartCacheDbTest, PeriodLoadReadsOneFacilityAndPurgesLeftOvers)
{
    addNight(101, u"2026/05/09"_s, u"000001"_s, 0, 1);
    addNight(101, u"2026/05/10"_s, u"000001"_s, 0, 2);
    addNight(101, u"2026/05/12"_s, u"000001"_s, 0, 3);    // start + 2 days: the query's last day
    addNight(101, u"2026/05/13"_s, u"000009"_s);          // outside the period
    addNight(102, u"2026/05/10"_s, u"0001??"_s, 0);       // left-over
    addNight(102, u"2026/05/11"_s, u"0001??"_s, 0);       // left-over
    addNight(104, u"2026/05/10"_s, u"0002??"_s, 1);       // held by a terminal at work
    addNight(104, u"2026/05/11"_s, u"0003??"_s, 0, 1, 1); // another facility's left-over

    Master::Heya_List_Load();
    Master::Yoyaku_Kikan_Load(u"2026/05/10"_s, 2);
    const auto &c = Master::Heya_Chart;
    ASSERT_EQ(c.span(), 4);

    const Chart_Day &d0 = c.day(101, 0);
    EXPECT_EQ(d0.ステータス, 1);
    EXPECT_EQ(d0.受付番号, u"000001"_s);
    EXPECT_EQ(d0.何泊目, 2);
    EXPECT_EQ(d0.F1Name, u"会員"_s);
    EXPECT_EQ(d0.F6Name, u"要"_s);
    EXPECT_EQ(d0.日付, u"2026/05/10"_s);
    EXPECT_TRUE(c.day(101, 1).受付番号.isEmpty());
    EXPECT_TRUE(c.day(101, 2).受付番号.isEmpty()); // start + days is always vacant
    EXPECT_EQ(c.row(101).色表示, 4242);
    EXPECT_EQ(c.row(101).チェックイン, u"2026/05/09"_s);
    EXPECT_EQ(c.row(101).チェックアウト, u"2026/05/12"_s);

    EXPECT_TRUE(c.day(102, 0).受付番号.isEmpty());
    EXPECT_EQ(c.day(104, 0).受付番号, u"0002??"_s);
    EXPECT_EQ(c.day(104, 1).受付番号, u""_s);

    EXPECT_EQ(rows(uR"(SELECT "部屋CODE" || ' ' || "受付番号" FROM "T_部屋予約"
                       WHERE "受付番号" LIKE '%??' ORDER BY 1)"_s),
              (QStringList{u"104 0002??"_s, u"104 0003??"_s}));
}

// Two terminals: this one draws its board while terminal 1, whose abandoned booking left a row
// behind, opens a new booking of the same room and night. Its opening deletes the left-over and
// holds its own row under the same key and temporary number between the draw's read and the
// draw's purge: the purge must leave that row, and still take a left-over that is one.
TEST_F(ChartCacheDbTest, PurgeSparesARowHeldUnderALeftOversKeySinceTheRead)
{
    addNight(102, u"2026/05/10"_s, u"0001??"_s, 0);
    addNight(104, u"2026/05/10"_s, u"0002??"_s, 0);
    Master::Heya_List_Load();
    Master::Heya_Chart.beginPeriod(QDate(2026, 5, 10), 1);

    // The draw's read, row by row as the load reads the period query.
    std::vector<ChartCache::Purge> leftOvers;
    {
        db::Recordset rs(
            *mainDb,
            u"Q_部屋予約_GET期間"_s,
            {{u"HeyaSisetu"_s, 0},
             {u"Sisetu"_s, 0},
             {u"Dymd1"_s, u"2026/05/09"_s},
             {u"Dymd2"_s, u"2026/05/11"_s}});
        for (bool ok = rs.MoveFirst(); ok; ok = rs.MoveNext()) {
            FieldMap row;
            for (const QString &f : rs.fieldNames())
                row.set(f, rs.value(f).value_or(QVariant()));
            if (auto purge = Master::Heya_Chart.addPeriodRow(row))
                leftOvers.push_back(*purge);
        }
    }
    ASSERT_EQ(leftOvers.size(), 2u);

    // Terminal 1 opens its new booking on its own connection.
    {
        db::Database other(inst.dataFile(u"kelvane_d.imp"_s));
        other.exec(uR"(DELETE FROM "T_部屋予約" WHERE "受付番号" = '0001??' AND "使用中" = 0;
INSERT INTO "T_部屋予約" ("施設CODE", "部屋CODE", "日付", "種別", "削除", "受付番号", "ステータス",
  "使用中", "使用中の端末CODE", "使用中の施設CODE")
  VALUES (0, 102, '2026/05/10', 0, 0, '0001??', 1, 1, 1, 0))"_s);
    }

    Master::Nokori_Purge(leftOvers);
    EXPECT_EQ(rows(uR"(SELECT "部屋CODE", "受付番号", "使用中", "使用中の端末CODE"
                       FROM "T_部屋予約" ORDER BY 1)"_s),
              QStringList{u"102|0001??|1|1"_s});
}

TEST_F(ChartCacheDbTest, LoadOfSomeRoomsFillsThemAsTheFullLoadAndNoOtherRoom)
{
    addNight(101, u"2026/05/09"_s, u"000001"_s, 0, 1);
    addNight(101, u"2026/05/10"_s, u"000001"_s, 0, 2);
    addNight(104, u"2026/05/10"_s, u"000004"_s);
    addNight(104, u"2026/05/11"_s, u"000005"_s);
    addNight(102, u"2026/05/11"_s, u"0001??"_s, 0); // left-over of a room read
    addNight(103, u"2026/05/11"_s, u"0002??"_s, 0); // left-over of a room not read
    addNight(101, u"2026/05/10"_s, u"000006"_s, 0, 1, 1); // another facility
    Master::Heya_List_Load();
    const auto &c = Master::Heya_Chart;
    auto rowOf = [&](int room) {
        QStringList out{c.row(room).色表示 ? QString::number(c.row(room).色表示) : QString(),
                        c.row(room).チェックイン,
                        c.row(room).チェックアウト,
                        c.row(room).略称};
        for (int d = 0; d < c.span(); ++d)
            out << c.day(room, d).受付番号 + u'/' + QString::number(c.day(room, d).ステータス) +
                       u'/' + c.day(room, d).F1Name + u'/' + c.day(room, d).日付;
        return out;
    };

    Master::Yoyaku_Kikan_Load(u"2026/05/10"_s, 2, {101, 102, 101});
    ASSERT_EQ(c.span(), 4);
    ASSERT_EQ(c.start(), QDate(2026, 5, 10));
    const QStringList room101 = rowOf(101);
    EXPECT_EQ(c.day(101, 0).受付番号, u"000001"_s);
    EXPECT_TRUE(c.day(104, 0).受付番号.isEmpty()); // not read: vacant
    EXPECT_TRUE(c.day(104, 1).受付番号.isEmpty());
    EXPECT_EQ(rows(uR"(SELECT "部屋CODE" || ' ' || "受付番号" FROM "T_部屋予約"
                       WHERE "受付番号" LIKE '%??' ORDER BY 1)"_s),
              (QStringList{u"103 0002??"_s})); // only the rooms read are purged

    Master::Yoyaku_Kikan_Load(u"2026/05/10"_s, 2);
    EXPECT_EQ(rowOf(101), room101);
    EXPECT_EQ(c.day(104, 1).受付番号, u"000005"_s);

    // No room: nothing read, every row vacant.
    Master::Yoyaku_Kikan_Load(u"2026/05/10"_s, 2, {});
    EXPECT_TRUE(c.day(101, 0).受付番号.isEmpty());
    EXPECT_EQ(c.span(), 4);
}

TEST_F(ChartCacheDbTest, HeaderUnderTheFacilityCodeIsFoundForIndexKeyedNights)
{
    exec(uR"(INSERT INTO "D_施設定義" ("施設CODE", "施設名称") VALUES (3, '別館');
UPDATE "T_ヘッダ" SET "施設CODE" = 3 WHERE "受付番号" = '000001';)"_s);
    // A terminal of that facility, its nights kept under the index 0.
    app::G.Jisisetu_Code = 3;
    app::G.Sisetu_Index = 0;
    addNight(101, u"2026/05/10"_s, u"000001"_s, 0, 2);
    Master::Heya_List_Load();
    Master::Yoyaku_Kikan_Load(u"2026/05/10"_s, 1);
    EXPECT_EQ(Master::Heya_Chart.row(101).色表示, 4242);
    EXPECT_EQ(Master::Heya_Chart.day(101, 0).F1Name, u"会員"_s);
}

TEST_F(ChartCacheDbTest, CellReadGivesTheRowOrTheVacantCell)
{
    addNight(101, u"2026/05/10"_s, u"000001"_s, 0, 2);
    exec(
        uR"(INSERT INTO "T_部屋予約" ("施設CODE", "部屋CODE", "日付", "受付番号", "ステータス", "使用中")
VALUES (0, 102, '2026/05/10', '0001??', 1, 1), (0, 103, '2026/05/10', '000004', NULL, 0);)"_s);

    const struct
    {
        const char *name;
        qint32 room;
        qint16 status;
        QString uke;
        QString shimei;
        qint16 nin1, nights;
        QString ryaku, f1; // as the caller had them when the cell is vacant
    } cases[] = {
        {"Booked", 101, 1, u"000001"_s, u"山田"_s, 2, 2, u"松"_s, u"会員"_s},
        {"HeldBeforeRegistrationIsStillBooked", 102, 1, u"0001??"_s, u""_s, 0, 0, u"竹"_s, u""_s},
        {"RowWithoutStatusReadsVacant", 103, 0, u"0"_s, u""_s, 0, 9, u"前"_s, u"前F"_s},
        {"NoRow", 104, 0, u"0"_s, u""_s, 0, 9, u"前"_s, u"前F"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Heya_Yoyaku_Rec rec;
        rec.部屋CODE = c.room;
        rec.氏名 = u"前"_s;
        rec.人数１ = 9;
        rec.略称 = u"前"_s;
        rec.F1Name = u"前F"_s;
        rec.何泊目 = 9;
        Master::Heya_Yoyaku_Get(rec, u"2026/05/10"_s);
        EXPECT_EQ(rec.ステータス, c.status);
        EXPECT_EQ(rec.受付番号, c.uke);
        EXPECT_EQ(rec.氏名, c.shimei);
        EXPECT_EQ(rec.人数１, c.nin1);
        EXPECT_EQ(rec.何泊目, c.nights);
        EXPECT_EQ(rec.略称, c.ryaku);
        EXPECT_EQ(rec.F1Name, c.f1);
    }
}

TEST_F(ChartCacheDbTest, AddedRowIsHeldByThisTerminal)
{
    app::G.Sisetu_Index = 0;
    app::G.Jisisetu_Code = 3;
    app::G.Jitanmatu_Code = 5;
    app::G.Now_Ukeban = u"0305??"_s;
    Master::Heya_Row.Heya_Status = 2;
    Master::Heya_Row.Heya_Nin1 = 2;
    Master::Heya_Row.Heya_Nin4 = 1;
    Master::Heya_Row.Heya_Shimei = u"佐藤"_s;
    Master::Heya_Row.Heya_Biko2 = u"早着"_s;

    EXPECT_TRUE(Master::Heya_Yoyaku_Add(101, u"2026/05/10"_s));
    EXPECT_TRUE(Master::Heya_Yoyaku_Add(101, u"2026/05/11"_s));
    EXPECT_FALSE(Master::Heya_Yoyaku_Add(101, u"2026/05/10"_s)); // taken meanwhile
    EXPECT_EQ(
        rows(uR"(SELECT "施設CODE", "部屋CODE", "日付", "種別", "削除", "受付番号", "ステータス",
  "使用中", "使用中の端末CODE", "使用中の施設CODE", "人数１", "人数２", "人数４", "氏名", "備考１",
  "備考２", "会社", "何泊目" FROM "T_部屋予約" ORDER BY "日付")"_s),
        (QStringList{u"0|101|2026/05/10|0|0|0305??|2|1|5|3|2|0|1|佐藤||早着|NULL|NULL"_s,
                     u"0|101|2026/05/11|0|0|0305??|2|1|5|3|2|0|1|佐藤||早着|NULL|NULL"_s}));
}

TEST_F(ChartCacheDbTest, RefusedPurgeLeavesTheRowForTheNextLoad)
{
    addNight(102, u"2026/05/10"_s, u"0001??"_s, 0);
    refuse(u"DELETE"_s, u"T_部屋予約"_s);
    Master::Heya_List_Load();
    Master::Yoyaku_Kikan_Load(u"2026/05/10"_s, 1);
    EXPECT_TRUE(Master::Heya_Chart.day(102, 0).受付番号.isEmpty());
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_部屋予約\""_s), 1);

    exec(u"DROP TRIGGER \"refuse_DELETE_T_部屋予約\""_s);
    Master::Yoyaku_Kikan_Load(u"2026/05/10"_s, 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_部屋予約\""_s), 0);
}
