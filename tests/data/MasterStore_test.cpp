/*
 * Checks the writes of Master to payment lines and reservation headers. The payment tests start
 * from three lines of receipt 000010 at facility 0 and one at facility 1. They show that
 * Nyukin_Meisai_Put rewrites a line in place or adds it, that Nyukin_Meisai_Del takes its key from
 * the globals, and that both touch only the first row of a duplicated key. The header tests add,
 * rewrite, read and mark headers, comparing one '|'-joined string of the stored columns.
 * Header_Add and Header_Update report failure by returning false, while Header_Status_Set and
 * Nyukin_Meisai_Put throw db::Error.
 */
#include "DataFixture.h"
#include "data/Master.h"
#include "platform/db/Error.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct NyukinMeisaiTest : DataFixture
{
    void SetUp() override
    {
        DataFixture::SetUp();
        app::G.Jisisetu_Code = 0;
        exec(uR"(
INSERT INTO "T_請求明細データ（入金）" ("施設CODE", "受付番号", "行番号", "削除", "入金CODE", "数量",
  "単価", "入金日", "枝番") VALUES
  (0, '000010', 1, 0, 5, 1, 10000, '2026/12/01', 0),
  (0, '000010', 2, 0, 5, 1, 20000, '2026/12/02', 2),
  (0, '000010', 3, 0, 6, 2,  3000, '2026/12/03', 0),
  (1, '000010', 2, 0, 5, 1, 99999, '2026/12/02', 0);
)"_s);
    }

    QStringList lines()
    {
        // Ordered by facility, line and rowid, so rows sharing a key keep their insertion order.
        return rows(
            u"SELECT \"施設CODE\", \"行番号\", \"入金CODE\", \"数量\", \"単価\", \"入金日\", "
            u"\"枝番\" FROM \"T_請求明細データ（入金）\" WHERE \"受付番号\" = '000010' "
            u"ORDER BY \"施設CODE\", \"行番号\", rowid"_s);
    }

    static Nyukin_Rec line(qint32 gyo, qint32 tanka)
    {
        Nyukin_Rec r;
        r.受付番号 = u"000010"_s;
        r.行番号 = gyo;
        r.入金CODE = 7;
        r.数量 = 1;
        r.単価 = tanka;
        r.入金日 = u"2026/12/12"_s;
        r.入金名称 = u"表示用"_s;
        return r;
    }
};

} // namespace

TEST_F(NyukinMeisaiTest, PutEditsInPlaceOrAddsOnNoInvoice)
{
    Master::Nyukin_Meisai_Put(line(4, 500));   // a new line: split 0
    Master::Nyukin_Meisai_Put(line(2, 25000)); // changed: keeps split 2, other facility untouched
    EXPECT_EQ(lines(),
              QStringList({u"0|1|5|1|10000|2026/12/01|0"_s,
                           u"0|2|7|1|25000|2026/12/12|2"_s,
                           u"0|3|6|2|3000|2026/12/03|0"_s,
                           u"0|4|7|1|500|2026/12/12|0"_s,
                           u"1|2|5|1|99999|2026/12/02|0"_s}));
}

TEST_F(NyukinMeisaiTest, DeleteRemovesOneLineAndIgnoresAMissingOne)
{
    app::G.Old_Ukeban = u"000010"_s;
    app::G.Nyukin_Gyo = 2;
    Master::Nyukin_Meisai_Del();
    app::G.Nyukin_Gyo = 9;
    EXPECT_NO_THROW(Master::Nyukin_Meisai_Del());
    EXPECT_EQ(lines(),
              QStringList({u"0|1|5|1|10000|2026/12/01|0"_s,
                           u"0|3|6|2|3000|2026/12/03|0"_s,
                           u"1|2|5|1|99999|2026/12/02|0"_s}));
}

TEST_F(NyukinMeisaiTest, ALineThatCannotBeRewrittenIsReportedNeverDuplicated)
{
    refuse(u"UPDATE"_s, u"T_請求明細データ（入金）"_s);
    EXPECT_THROW(Master::Nyukin_Meisai_Put(line(2, 1)), db::Error);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_請求明細データ（入金）\" WHERE \"施設CODE\" = 0 AND "
                    u"\"行番号\" = 2"_s),
              1);
    refuse(u"INSERT"_s, u"T_請求明細データ（入金）"_s);
    EXPECT_THROW(Master::Nyukin_Meisai_Put(line(5, 1)), db::Error);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_請求明細データ（入金）\""_s), 4);
}

TEST_F(NyukinMeisaiTest, TwoRowsOfOneKeyTouchTheFirstOnly)
{
    dropUniqueKey(u"UX_T_請求明細データ（入金）"_s);
    exec(
        uR"(INSERT INTO "T_請求明細データ（入金）" ("施設CODE", "受付番号", "行番号", "入金CODE", "数量",
  "単価", "入金日", "枝番") VALUES (0, '000010', 2, 8, 1, 1, '2026/12/09', 3))"_s);
    // Only the first row by rowid gets 777 while keeping its split 2; the second keeps price 1 and
    // split 3.
    Master::Nyukin_Meisai_Put(line(2, 777));
    EXPECT_EQ(
        rows(u"SELECT \"単価\", \"枝番\" FROM \"T_請求明細データ（入金）\" WHERE \"施設CODE\" = 0 "
             u"AND \"行番号\" = 2 ORDER BY rowid"_s),
        QStringList({u"777|2"_s, u"1|3"_s}));
    app::G.Old_Ukeban = u"000010"_s;
    app::G.Nyukin_Gyo = 2;
    // The delete also removes only the first of the two rows.
    Master::Nyukin_Meisai_Del();
    EXPECT_EQ(
        rows(u"SELECT \"単価\", \"枝番\" FROM \"T_請求明細データ（入金）\" WHERE \"施設CODE\" = 0 "
             u"AND \"行番号\" = 2"_s),
        QStringList({u"1|3"_s}));
}

// ---- reservation headers -------------------------------------------------------------------

namespace {

struct HeaderTest : DataFixture
{
    // The texts are padded with blanks so the stored values show which fields are trimmed.
    static Header_Rec header(const QString &uke)
    {
        Header_Rec r;
        r.施設CODE = 0;
        r.受付番号 = uke;
        r.人数１ = 2;
        r.人数２ = 1;
        r.人数３ = 0;
        r.人数４ = 1;
        r.顧客KEY = 12;
        r.電話番号 = u" 0312345678 "_s;
        r.氏名 = u"  山田 太郎  "_s;
        r.会社 = u" 山田商事"_s;
        r.チェックイン = u"2026/12/24 "_s;
        r.泊数 = 2;
        r.色表示 = 255;
        r.メモ = u"  窓側希望 "_s;
        return r;
    }

    QString stored(const QString &uke)
    {
        // Joins the columns with '|' and wraps the name and memo in brackets so any kept blanks
        // show. The guest counts 2, 1, 0 and 1 run together as "2101", and a null terminal code
        // shows as NULL.
        return value(
            u"SELECT \"削除\" || '|' || \"ステータス\" || '|' || \"使用中\" || '|' || "
            u"ifnull(\"使用中の端末CODE\", 'NULL') || '|' || \"人数１\" || \"人数２\" || "
            u"\"人数３\" || \"人数４\" || '|' || \"顧客KEY\" || '|' || \"電話番号\" || '|[' || "
            u"\"氏名\" || ']|' || \"会社\" || '|' || \"チェックイン\" || '|' || \"泊数\" || '|[' "
            u"|| \"メモ\" || ']|' || \"色表示\" || '|' || \"区分\" || '|' || \"連泊１行\" || "
            u"'|' || \"KAKO\" FROM \"T_ヘッダ\" WHERE \"受付番号\" = '"_s +
            uke + u'\'');
    }
};

} // namespace

TEST_F(HeaderTest, AddTrimsTheTextsButTheMemo)
{
    // The padded receipt " 000021 " is stored trimmed, and delete, status, in-use and terminal all
    // read 0.
    EXPECT_TRUE(Master::Header_Add(header(u" 000021 "_s)));
    EXPECT_EQ(
        stored(u"000021"_s),
        u"0|0|0|0|2101|12|0312345678|[山田 太郎]|山田商事|2026/12/24|2|[  窓側希望 ]|255|0|0|0"_s);

    // A second header of the same reception is refused and reported.
    Header_Rec again = header(u"000021"_s);
    again.氏名 = u"別人"_s;
    EXPECT_FALSE(Master::Header_Add(again));
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000021'"_s), 1);

    // A sales-only entry: category 1, no nights, the entry date as check-in.
    Header_Rec salesOnly = header(u"000022"_s);
    salesOnly.区分 = 1;
    salesOnly.泊数 = 0;
    salesOnly.チェックイン = u"2026/12/12"_s;
    EXPECT_TRUE(Master::Header_Add(salesOnly));
    EXPECT_EQ(
        value(u"SELECT \"区分\" || '|' || \"泊数\" || '|' || \"チェックイン\" FROM \"T_ヘッダ\" "
              u"WHERE \"受付番号\" = '000022'"_s),
        u"1|0|2026/12/12"_s);
}

TEST_F(HeaderTest, UpdateRewritesAnExistingHeaderOnly)
{
    // An existing header that is marked deleted, has status 2, is in use by terminal 3, and has
    // 連泊１行 and KAKO set to 1.
    exec(uR"(INSERT INTO "T_ヘッダ" ("施設CODE", "受付番号", "削除", "ステータス", "使用中",
  "使用中の端末CODE", "使用中の施設CODE", "氏名", "連泊１行", "KAKO")
  VALUES (0, '000030', 1, 2, 1, 3, 0, '旧', 1, 1))"_s);

    const struct
    {
        const char *name;
        QString uke;
        bool written;
    } cases[] = {
        {"Existing", u" 000030"_s, true}, // the key is trimmed as well
        {"Missing", u"000031"_s, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Master::Header_Update(header(c.uke)), c.written);
    }
    // Status and in-use mark as the window passes them (0); the invoice and archive fields stay.
    EXPECT_EQ(
        stored(u"000030"_s),
        u"0|0|0|0|2101|12|0312345678|[山田 太郎]|山田商事|2026/12/24|2|[  窓側希望 ]|255|0|1|1"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_ヘッダ\""_s), 1);

    refuse(u"UPDATE"_s, u"T_ヘッダ"_s);
    Header_Rec changed = header(u"000030"_s);
    changed.氏名 = u"新"_s;
    EXPECT_FALSE(Master::Header_Update(changed));
    // The refused update returns false and keeps the name written by the Existing case.
    EXPECT_EQ(value(u"SELECT \"氏名\" FROM \"T_ヘッダ\""_s), u"山田 太郎"_s);
}

TEST_F(HeaderTest, GetReadsTheOwnFacilitysHeaderAndStatusSetChangesTwoFieldsOfIt)
{
    app::G.Jisisetu_Code = 0;
    ASSERT_TRUE(Master::Header_Add(header(u"000040"_s)));
    Header_Rec other = header(u"000041"_s);
    other.施設CODE = 1;
    ASSERT_TRUE(Master::Header_Add(other));

    const auto h = Master::Header_Get(u"000040"_s);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->受付番号, u"000040"_s);
    EXPECT_EQ(std::vector<int>({h->人数１, h->人数２, h->人数３, h->人数４, h->泊数}),
              std::vector<int>({2, 1, 0, 1, 2}));
    EXPECT_EQ(h->顧客KEY, 12);
    EXPECT_EQ(h->電話番号, u"0312345678"_s);
    EXPECT_EQ(h->氏名, u"山田 太郎"_s);
    EXPECT_EQ(h->チェックイン, u"2026/12/24"_s);
    EXPECT_EQ(h->メモ, u"  窓側希望 "_s); // stored with its blanks, read with them
    EXPECT_EQ(h->色表示, 255);
    EXPECT_EQ(h->連泊１行, 0);

    // Another facility's header and a number without one read as nothing.
    EXPECT_FALSE(Master::Header_Get(u"000041"_s).has_value());
    EXPECT_FALSE(Master::Header_Get(u"000042"_s).has_value());

    // Only ステータス (3) and 連泊１行 (1) change, as the expected row shows against the one Add wrote.
    Master::Header_Status_Set(u"000040"_s, 3, 1);
    Master::Header_Status_Set(u"000042"_s, 3, 1); // no header: nothing is added
    EXPECT_EQ(
        stored(u"000040"_s),
        u"0|3|0|0|2101|12|0312345678|[山田 太郎]|山田商事|2026/12/24|2|[  窓側希望 ]|255|0|1|0"_s);
    EXPECT_EQ(Master::Header_Get(u"000040"_s)->ステータス, 3);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"T_ヘッダ\""_s), 2);

    // A write that fails throws and leaves the header as it was.
    refuse(u"UPDATE"_s, u"T_ヘッダ"_s);
    // Unlike Header_Update, a refused status write throws instead of returning false.
    EXPECT_THROW(Master::Header_Status_Set(u"000040"_s, 2, 0), db::Error);
    EXPECT_EQ(Master::Header_Get(u"000040"_s)->ステータス, 3);
}
