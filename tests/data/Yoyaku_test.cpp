#include "DataFixture.h"
#include "ScriptedUi.h"
#include "app/Db.h"
#include "data/Rireki.h"
#include "data/Yoyaku.h"
#include "platform/db/Error.h"

#include <QStringList>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

struct YoyakuTest : DataFixture
{
    ScriptedUi ui;

    void SetUp() override
    {
        DataFixture::SetUp();
        app::G.Jisisetu_Code = 1;
        app::G.Jitanmatu_Code = 3;
    }

    void counter(const QString &value)
    {
        exec(u"DELETE FROM \"T_受付番号\""_s);
        if (!value.isEmpty())
            exec(u"INSERT INTO \"T_受付番号\" (\"施設CODE\", \"受付番号\") VALUES (1, %1)"_s.arg(
                value));
    }

    // Every row of reception `uke` in the tables a reservation is stored in, counted by table.
    QString rowsOf(const QString &uke)
    {
        return value(
            u"SELECT (SELECT count(*) FROM \"T_ヘッダ\" WHERE \"受付番号\" = '%1') || ',' || "
            "(SELECT count(*) FROM \"T_部屋予約\" WHERE \"受付番号\" = '%1') || ',' || "
            "(SELECT count(*) FROM \"T_請求明細データ（入金）\" WHERE \"受付番号\" = '%1') || ',' "
            "|| "
            "(SELECT count(*) FROM \"T_請求書\" WHERE \"受付番号\" = '%1') || ',' || "
            "(SELECT count(*) FROM \"T_操作履歴\" WHERE \"受付番号\" = '%1') || ',' || "
            "(SELECT count(*) FROM \"T_売上データ（通常）\" WHERE \"受付番号\" = '%1') || ',' || "
            "(SELECT count(*) FROM \"T_売上データ（集計）\" WHERE \"受付番号\" = '%1') || ',' || "
            "(SELECT count(*) FROM \"T_売上データ（請求）\" WHERE \"受付番号\" = '%1')"_s.arg(uke));
    }

    void reservation(const QString &uke, int room)
    {
        exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\") VALUES (1, '%1');"
             "INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\") "
             "VALUES (0, %2, '2027/01/01', '%1'), (0, %2, '2027/01/02', '%1'), "
             "(0, %2 + 1, '2027/01/01', '%1');"
             "INSERT INTO \"T_請求明細データ（入金）\" (\"施設CODE\", \"受付番号\", \"行番号\") "
             "VALUES (1, '%1', 1), (1, '%1', 2);"
             "INSERT INTO \"T_請求書\" (\"施設CODE\", \"受付番号\", \"枝番\") VALUES "
             "(1, '%1', 1), (1, '%1', 2);"
             "INSERT INTO \"T_操作履歴\" (\"施設CODE\", \"受付番号\", \"履歴\") VALUES "
             "(1, '%1', 'a'), (1, '%1', 'b');"
             "INSERT INTO \"T_売上データ（通常）\" (\"施設CODE\", \"受付番号\", \"行番号\") "
             "VALUES (1, '%1', 1), (1, '%1', 2);"
             "INSERT INTO \"T_売上データ（集計）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
             "\"売上日\") VALUES (1, '%1', 1, '2027/01/01'), (1, '%1', 2, '2027/01/01');"
             "INSERT INTO \"T_売上データ（請求）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
             "\"売上日\") VALUES (1, '%1', 1, '2027/01/01');"_s.arg(uke)
                 .arg(room));
    }
};

} // namespace

TEST_F(YoyakuTest, TemporaryNumberIsFacilityTerminalAndQuestionMarks)
{
    EXPECT_EQ(Yoyaku::Kari_Ukeban(), u"0103??"_s);
    app::G.Jitanmatu_Code = 123;
    EXPECT_EQ(Yoyaku::Kari_Ukeban(), u"01123??"_s);
}

// The counter hands out a number no stay of the data file holds, of any facility: the own
// facility's after a wrap, and any other's, whose room-nights share the room side (key 0) with
// the own facility's and are found by the number alone.
TEST_F(YoyakuTest, ReceptionNumbersSkipUsedOnesAndWrap)
{
    const QString header = u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\") VALUES (%1, '%2')"_s;
    const QString night =
        u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\", \"使用中\", "
        "\"使用中の施設CODE\", \"使用中の端末CODE\", \"退避元受付番号\") VALUES (0, 101, '2027/01/01', "
        "%1)"_s;
    const struct
    {
        const char *name;
        QString stored;
        QString held; // a statement that makes a stay hold a number
        qint32 handedOut;
        QString storedAfter;
    } cases[] = {
        {"Plain", u"41"_s, {}, 41, u"42"_s},
        {"LastNumber", u"999999"_s, {}, 999999, u"1000000"_s},
        {"WrapsAfterTheLast", u"1000000"_s, {}, 1, u"2"_s},
        {"ZeroIsNeverHandedOut", u"0"_s, {}, 1, u"2"_s},
        {"NegativeStartsAtOne", u"-7"_s, {}, 1, u"2"_s},
        {"NumberInUseIsSkipped", u"41"_s, header.arg(1).arg(u"000041"_s), 42, u"43"_s},
        {"WrapSkipsALiveReception", u"1000000"_s, header.arg(1).arg(u"000001"_s), 2, u"3"_s},
        {"AnotherFacilitysHeader", u"41"_s, header.arg(0).arg(u"000041"_s), 42, u"43"_s},
        {"WrapSkipsAnotherFacilitysReception",
         u"1000000"_s,
         header.arg(0).arg(u"000001"_s),
         2,
         u"3"_s},
        {"ARoomNightAlone", u"41"_s, night.arg(u"'000041', 0, NULL, NULL, NULL"_s), 42, u"43"_s},
        {"ANightKeptAsideFromIt",
         u"41"_s,
         night.arg(u"'0002-??', 1, 0, 2, '000041'"_s),
         42,
         u"43"_s},
        {"HeldByTheOtherFacilitysTerminal",
         u"41"_s,
         night.arg(u"'0102-??', 1, 1, 2, '000041'"_s),
         42,
         u"43"_s},
        // A run of held numbers of every kind after the counter is passed over whole; texts
        // that are no counter number (a temporary number, a short one) hold nothing.
        {"ARunOfEveryKind",
         u"41"_s,
         header.arg(1).arg(u"000041"_s) + u";"_s + header.arg(0).arg(u"000042"_s) + u";"_s +
             night.arg(u"'000043', 0, NULL, NULL, NULL"_s) + u";"_s +
             night.arg(u"'0002-??', 1, 0, 2, '000044'"_s).replace(u"2027/01/01"_s,
                                                                  u"2027/01/02"_s) +
             u";"_s + header.arg(0).arg(u"000045"_s) + u";"_s + header.arg(0).arg(u"0001??"_s) +
             u";"_s + header.arg(0).arg(u"47"_s),
         46,
         u"47"_s},
        {"AHeaderGapHeldByANight",
         u"41"_s,
         header.arg(0).arg(u"000041"_s) + u";"_s +
             night.arg(u"'000042', 0, NULL, NULL, NULL"_s) + u";"_s +
             header.arg(0).arg(u"000043"_s),
         44,
         u"45"_s},
        {"ARunOverTheWrap",
         u"999998"_s,
         header.arg(0).arg(u"999998"_s) + u";"_s + header.arg(1).arg(u"999999"_s) + u";"_s +
             header.arg(0).arg(u"000001"_s) + u";"_s +
             night.arg(u"'000002', 0, NULL, NULL, NULL"_s),
         3,
         u"4"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM \"T_ヘッダ\"; DELETE FROM \"T_部屋予約\""_s);
        counter(c.stored);
        if (!c.held.isEmpty())
            exec(c.held);
        EXPECT_EQ(Yoyaku::Ukeban_Get(), c.handedOut);
        EXPECT_EQ(value(u"SELECT \"受付番号\" FROM \"T_受付番号\" WHERE \"施設CODE\" = 1"_s),
                  c.storedAfter);
    }
    // Another facility's counter is its own.
    exec(u"INSERT INTO \"T_受付番号\" (\"施設CODE\", \"受付番号\") VALUES (2, 500)"_s);
    Yoyaku::Ukeban_Get();
    EXPECT_EQ(value(u"SELECT \"受付番号\" FROM \"T_受付番号\" WHERE \"施設CODE\" = 2"_s), u"500"_s);

    counter({});
    EXPECT_THROW(Yoyaku::Ukeban_Get(), Yoyaku::NoCounter);
}

// With every number held the counter hands out none and stays where it was.
TEST_F(YoyakuTest, EveryNumberHeldHandsOutNone)
{
    // Only the header key is needed here: the check-in indexes would make the fill slow.
    for (const QString &index : rows(u"SELECT name FROM sqlite_master WHERE type = 'index' "
                                       "AND tbl_name = 'T_ヘッダ' AND name LIKE 'IX%'"_s))
        exec(u"DROP INDEX \"%1\""_s.arg(index));
    exec(u"DELETE FROM \"T_ヘッダ\"; DELETE FROM \"T_部屋予約\";"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
         "INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\") "
         "SELECT i % 2, printf('%06d', i) FROM n"_s);
    counter(u"500000"_s);
    EXPECT_THROW(Yoyaku::Ukeban_Get(), Yoyaku::NoFreeNumber);
    EXPECT_EQ(value(u"SELECT \"受付番号\" FROM \"T_受付番号\" WHERE \"施設CODE\" = 1"_s),
              u"500000"_s);
    // One number freed below the counter is found after the wrap.
    exec(u"DELETE FROM \"T_ヘッダ\" WHERE \"受付番号\" = '123456'"_s);
    EXPECT_EQ(Yoyaku::Ukeban_Get(), 123456);
}

// The look at a number builds no temporary table: every registration makes it, and a table
// made and freed on each makes the allocator hand memory back and forth.
TEST_F(YoyakuTest, TheLookAtANumberBuildsNoTemporaryTable)
{
    auto st = app::mainDb().prepare(u"EXPLAIN "_s +
                                    app::mainDb().query(u"Q_受付番号・使用中"_s).sql);
    QStringList opcodes;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        opcodes << QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1)));
    ASSERT_FALSE(opcodes.isEmpty());
    for (const QString &op : {u"OpenEphemeral"_s, u"OpenAutoindex"_s, u"SorterOpen"_s})
        EXPECT_FALSE(opcodes.contains(op)) << op.toStdString();
}

TEST_F(YoyakuTest, LeftOversOfThisTerminalOnlyAreDeleted)
{
    exec(u"INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", \"受付番号\") VALUES "
         "(0, 101, '2027/01/01', '0103??'), (0, 102, '2027/01/01', '0102??');"
         "INSERT INTO \"T_請求明細データ（入金）\" (\"施設CODE\", \"受付番号\", \"行番号\") VALUES "
         "(1, '0103??', 1), (1, '0102??', 1)"_s);
    Yoyaku::Nokori_Del();
    EXPECT_EQ(rows(u"SELECT \"受付番号\" FROM \"T_部屋予約\""_s), QStringList{u"0102??"_s});
    EXPECT_EQ(rows(u"SELECT \"受付番号\" FROM \"T_請求明細データ（入金）\""_s),
              QStringList{u"0102??"_s});
}

TEST_F(YoyakuTest, DeletionRemovesEveryRowOrNone)
{
    reservation(u"000100"_s, 101);
    reservation(u"000200"_s, 201);
    Yoyaku::Yoyaku_Del(u"000100"_s);
    EXPECT_EQ(rowsOf(u"000100"_s), u"0,0,0,0,0,0,0,0"_s);
    EXPECT_EQ(rowsOf(u"000200"_s), u"1,3,2,2,2,2,2,1"_s);

    // A table that refuses its delete half-way leaves the whole reservation as it was.
    refuse(u"DELETE"_s, u"T_請求書"_s);
    EXPECT_THROW(Yoyaku::Yoyaku_Del(u"000200"_s), db::Error);
    EXPECT_EQ(rowsOf(u"000200"_s), u"1,3,2,2,2,2,2,1"_s);
}

TEST_F(YoyakuTest, HistoryIsCollectedThenCommittedUnderTheNumber)
{
    Rireki::Rireki_Add(u"old line"_s);
    Rireki::Rireki_Clear();
    ui.clock = QDateTime(QDate(2024, 3, 5), QTime(9, 5, 3));
    Rireki::Rireki_Add(u" 新規予約開始 "_s);
    Rireki::Rireki_Clear(Rireki::Work::Editor);
    Rireki::Rireki_Add(u"（部屋編集）部屋を追加"_s, Rireki::Work::Editor);
    Rireki::Rireki_Editor_Save();
    Rireki::Rireki_Add(u"操作完了"_s);
    exec(u"UPDATE \"M_担当者マスタ\" SET \"担当名\" = '佐藤' WHERE \"担当CODE\" = 98"_s);

    Rireki::Rireki_Save(u"98"_s, u"000123"_s);
    EXPECT_EQ(rows(u"SELECT \"施設CODE\", \"受付番号\", \"担当CODE\", \"日時\", \"履歴\" FROM "
                   "\"T_操作履歴\" ORDER BY \"id\""_s),
              (QStringList{u"1|000123|98|2024/03/05 09:05:03|新規予約開始"_s,
                           u"1|000123|98|2024/03/05 09:05:03|（部屋編集）部屋を追加"_s,
                           u"1|000123|98|2024/03/05 09:05:03|操作完了"_s}));
    const auto list = Rireki::Rireki_List(u"000123"_s);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].担当名, u"佐藤"_s);
    EXPECT_EQ(list[2].履歴, u"操作完了"_s);
    EXPECT_TRUE(Rireki::Rireki_List(u"000124"_s).empty());
}
