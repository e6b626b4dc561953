#include "DataFixture.h"
#include "data/Master.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

struct PrtWorkTest : DataFixture
{
    // One sales line as the monthly summary hands it over: a key pair and the day and
    // month-to-date figures, every figure k times its base so that sums show which calls counted.
    static void line(qint16 code1, qint16 code2, qint32 suryo, qint32 suryo2, int k = 1)
    {
        auto &g = app::G;
        g.Prt_Code1 = code1;
        g.Prt_Code2 = code2;
        g.Prt_Name1 = u" 名称%1 "_s.arg(code1);
        g.Prt_Name2 = code2 ? u"副%1"_s.arg(code2) : QString();
        g.Prt_Suryo = suryo;
        g.Prt_Kingaku = 1000 * suryo;
        g.Prt_Ninzu = 2 * suryo;
        g.Prt_Kihon = 900 * suryo;
        g.Prt_Services_Uti = 10 * k;
        g.Prt_Services_Soto = 20 * k;
        g.Prt_Syohizei_Uti = 30 * k;
        g.Prt_Syohizei_Soto = 40 * k;
        g.Prt_Suryo2 = suryo2;
        g.Prt_Kingaku2 = 1000 * suryo2;
        g.Prt_Ninzu2 = 2 * suryo2;
        g.Prt_Kihon2 = 900 * suryo2;
        g.Prt_Services_Uti2 = 1 * k;
        g.Prt_Services_Soto2 = 2 * k;
        g.Prt_Syohizei_Uti2 = 3 * k;
        g.Prt_Syohizei_Soto2 = 4 * k;
    }

    static void uke(const QString &ukeban, qint32 tojitu, qint32 ninzu, qint32 ninzu2)
    {
        app::G.Prt_Ukeban = ukeban;
        app::G.Prt_Tojitu = tojitu;
        app::G.Prt_Ninzu = ninzu;
        app::G.Prt_Ninzu2 = ninzu2;
    }

    QStringList summary()
    {
        return rows(
            u"SELECT \"code1\", \"code2\", \"name1\", ifnull(\"name2\", 'NULL'), \"数量\", "
            u"\"金額\", \"人数\", \"基本金額\", \"サービス料（内）\", \"サービス料（外）\", "
            u"\"消費税（内）\", \"消費税（外）\", \"数量2\", \"金額2\", \"人数2\", \"基本金額2\", "
            u"\"サービス料（内）2\", \"サービス料（外）2\", \"消費税（内）2\", "
            u"\"消費税（外）2\" FROM \"W_Prt\" ORDER BY \"code1\", \"code2\""_s);
    }

    QStringList receptions()
    {
        return rows(
            u"SELECT \"code1\", \"code2\", \"受付番号\", \"当日\", \"人数\", \"人数2\" FROM "
            u"\"W_PrtUke\" ORDER BY \"id\""_s);
    }
};

} // namespace

TEST_F(PrtWorkTest, KingakuPutAccumulatesPerKeyPair)
{
    // Three lines of one pair, only the second on the report day; then a line of another pair.
    line(3, 1, 0, 2, 1);
    Master::Prt_Kingaku_Put();
    line(3, 1, 1, 1, 2);
    app::G.Prt_Name1 = u"後の名前"_s; // names are those of the first line
    Master::Prt_Kingaku_Put();
    line(3, 1, 0, 3, 4);
    Master::Prt_Kingaku_Put();
    line(2, 0, 5, 5);
    Master::Prt_Kingaku_Put();

    EXPECT_EQ(summary(),
              QStringList({
                  u"2|0|名称2||5|5000|10|4500|10|20|30|40|5|5000|10|4500|1|2|3|4"_s,
                  u"3|1|名称3|副1|1|1000|2|900|70|140|210|280|6|6000|12|5400|7|14|21|28"_s,
              }));
}

TEST_F(PrtWorkTest, KingakuPutAddsPast32Bits)
{
    // Report figures are 64-bit: a month's amount may pass 2^31 yen.
    line(1, 0, 1, 1);
    app::G.Prt_Kingaku2 = 2'000'000'000;
    Master::Prt_Kingaku_Put();
    Master::Prt_Kingaku_Put();
    EXPECT_EQ(value(u"SELECT \"金額2\" FROM \"W_Prt\""_s), u"4000000000"_s);
    app::G.Prt_Kingaku2 = std::numeric_limits<qint64>::max();
    EXPECT_THROW(Master::Prt_Kingaku_Put(), txt::Overflow);
    EXPECT_EQ(value(u"SELECT \"金額2\" FROM \"W_Prt\""_s), u"4000000000"_s);
}

TEST_F(PrtWorkTest, UkePutCountsAReceptionOncePerKeyPairWhateverTheOrder)
{
    struct Call
    {
        qint32 tojitu, ninzu, ninzu2;
    };

    const struct
    {
        const char *name;
        std::vector<Call> calls;
        QString row;
    } cases[] = {
        {"DayLineSecond", {{0, 0, 4}, {1, 4, 4}}, u"1|0|000100|1|4|4"_s},
        {"DayLineFirst", {{1, 4, 4}, {0, 0, 4}}, u"1|0|000100|1|4|4"_s},
        // The day guests come from the last day line, the month guests from the first line.
        {"LastDayLineWins", {{0, 0, 3}, {1, 2, 5}, {1, 6, 6}, {0, 0, 9}}, u"1|0|000100|1|6|3"_s},
        {"NeverOnTheDay", {{0, 0, 2}, {0, 0, 7}}, u"1|0|000100|0|0|2"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM \"W_PrtUke\""_s);
        for (const auto &call : c.calls) {
            line(1, 0, 0, 0);
            uke(u"000100"_s, call.tojitu, call.ninzu, call.ninzu2);
            Master::Prt_Uke_Put();
        }
        EXPECT_EQ(receptions(), QStringList({c.row}));
    }
}

TEST_F(PrtWorkTest, UkePutKeepsKeyPairsApart)
{
    line(1, 0, 0, 0);
    uke(u"000100"_s, 1, 2, 2);
    Master::Prt_Uke_Put();
    line(1, 2, 0, 0);
    uke(u"000100"_s, 0, 0, 2);
    Master::Prt_Uke_Put();
    line(1, 0, 0, 0);
    uke(u"000101"_s, 0, 0, 3);
    Master::Prt_Uke_Put();
    EXPECT_EQ(receptions(),
              QStringList({u"1|0|000100|1|2|2"_s, u"1|2|000100|0|0|2"_s, u"1|0|000101|0|0|3"_s}));
}

TEST_F(PrtWorkTest, HeaderSetReplacesTheOneHeaderRow)
{
    const auto header = [this] {
        return rowsOf(*printDb,
                      u"SELECT \"CODE\", \"TXT1\", \"TXT2\", ifnull(\"DYMD1\", 'NULL'), "
                      u"ifnull(\"DYMD2\", 'NULL') FROM \"WP_ヘッダ\""_s);
    };
    Master::Prt_Header_Set(
        u" 予約一覧表 "_s, u"26/12/12チェックアウト分"_s, u"2026/12/01"_s, u"2026/12/31"_s);
    EXPECT_EQ(header(),
              QStringList({u"1|予約一覧表|26/12/12チェックアウト分|2026/12/01|2026/12/31"_s}));

    // A date typed without leading zeros is stored in the stored form; an empty one stays empty.
    Master::Prt_Header_Set(u"当日滞在者一覧表"_s, u""_s, u"2026/1/5"_s, u""_s);
    EXPECT_EQ(header(), QStringList({u"1|当日滞在者一覧表||2026/01/05|"_s}));
}

TEST_F(PrtWorkTest, AHeaderThatCannotBeWrittenKeepsTheOldOneAndSaysSo)
{
    const auto header = [this] {
        return rowsOf(*printDb, u"SELECT \"CODE\", \"TXT1\" FROM \"WP_ヘッダ\""_s);
    };
    Master::Prt_Header_Set(u"予約一覧表"_s, u""_s, u""_s, u""_s);
    // The new row is refused, as a full disk would refuse it: the call fails, and the old
    // header is still there (its delete is undone with the refused insert).
    printDb->exec(u"CREATE TRIGGER \"refuse_header\" BEFORE INSERT ON \"WP_ヘッダ\" "
                  u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    EXPECT_THROW(Master::Prt_Header_Set(u"当日滞在者一覧表"_s, u""_s, u""_s, u""_s), db::Error);
    EXPECT_EQ(header(), QStringList({u"1|予約一覧表"_s}));
}

TEST_F(PrtWorkTest, AFillInAWorkTransactionAccumulatesInItAndShowsOnCommit)
{
    {
        db::WorkTransaction tx(*mainDb);
        for (int i = 0; i < 2; ++i) { // the second call finds the row the first added
            line(1, 0, 2, 3);
            Master::Prt_Kingaku_Put(tx.db());
            uke(u"000100"_s, 1, 4, 4);
            Master::Prt_Uke_Put(tx.db());
        }
        EXPECT_EQ(summary(), QStringList()); // nothing shows before the commit
        EXPECT_EQ(receptions(), QStringList());
        tx.commit();
    }
    EXPECT_EQ(summary(),
              QStringList({u"1|0|名称1||4|4000|8|3600|20|40|60|80|6|6000|12|5400|2|4|6|8"_s}));
    EXPECT_EQ(receptions(), QStringList({u"1|0|000100|1|4|4"_s}));
}
