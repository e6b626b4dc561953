/*
 * Exercises the invoice routines of Seikyu against the sales fixture's database. Helpers stage
 * billed sales rows and payment rows of reception 000100 in the work tables. A routine then fills
 * the print tables in printDb, and each test reads those tables back as pipe-joined rows to
 * compare with the expected lines. Insatu_Meisai_Set builds the print lines of one split from the
 * staged rows, the Work_* routines store or stage the split headers, and Prt_Seikyu_One copies one
 * staged header into the print header. The remaining tests cover the report query over the print
 * tables and the load and save of payment lines through Nyukin.
 */
#include "data/Nyukin.h"
#include "data/SalesFixture.h"
#include "invoice/Seikyu.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct SeikyuTest : SalesFixture
{
    void SetUp() override
    {
        SalesFixture::SetUp();
        // The staged rows below all carry 施設CODE 1, and the facility code is set to the same value
        // before any routine runs.
        app::G.Jisisetu_Code = 1;
        // English names for sales item 1 and payment item 1; the english option in PrintLineEdges
        // prints them as Room and Cash.
        exec(uR"(UPDATE "M_売上科目" SET "英字名称" = 'Room' WHERE "売上CODE" = 1;
                 UPDATE "M_入金マスタ" SET "入金英字名称" = 'Cash' WHERE "入金CODE" = 1;)"_s);
    }

    // One billed work row: line, group, item, date, quantity, nights, base, tax in, service
    // out and tax out per unit, split.
    void billed(int gyo,
                int group,
                int code,
                const QString &date,
                int suryo,
                int haku,
                int kihon,
                int zeiUti,
                int svcSoto,
                int zeiSoto,
                int edaban,
                int shikibetu)
    {
        // 金額 is the tax-inclusive unit amount, base plus inside tax, so 9091 and 909 give 10000;
        // the date is quoted here because the values are spliced into the SQL text.
        const QStringList v{QString::number(gyo),
                            QString::number(group),
                            QString::number(code),
                            QString::number(suryo),
                            QString::number(haku),
                            QString::number(kihon + zeiUti),
                            QString::number(kihon),
                            QString::number(zeiUti),
                            QString::number(svcSoto),
                            QString::number(zeiSoto),
                            u"'"_s + date + u"'"_s,
                            QString::number(edaban),
                            QString::number(shikibetu)};
        // Every row goes to reception 000100 with room 201, and the joined values follow the
        // column order above.
        exec(uR"(INSERT INTO "W_売上データ（請求）" ("施設CODE", "受付番号", "行番号",
                   "集計グループ", "売上CODE", "数量", "泊数", "金額", "基本金額", "消費税（内）",
                   "サービス料（外）", "消費税（外）", "売上日", "請求書枝番", "識別コード",
                   "部屋表記")
                 VALUES (1, '000100', )"_s +
             v.join(u", "_s) + u", '201')"_s);
    }

    void payment(int gyo, int code, int suryo, int tanka, int edaban)
    {
        // Every payment falls on 2026/05/03 and none is marked deleted; edaban 0 puts a payment on
        // no invoice.
        exec(uR"(INSERT INTO "W_請求明細データ（入金）" ("施設CODE", "受付番号", "行番号", "削除",
                   "入金CODE", "数量", "単価", "入金日", "枝番")
                 VALUES (1, '000100', %1, 0, %2, %3, %4, '2026/05/03', %5))"_s.arg(gyo)
                 .arg(code)
                 .arg(suryo)
                 .arg(tanka)
                 .arg(edaban));
    }

    QStringList printLines()
    {
        // The nullable second amount and nights columns become empty strings, so every row has
        // nine fields.
        return rowsOf(*printDb, uR"(SELECT "行", "種類", "日付欄", "科目欄", "金額１", "金額欄１",
                            ifnull("金額２", ''), ifnull("金額欄２", ''), ifnull("泊数", '')
                          FROM "W_請求書（印字明細）" ORDER BY "行")"_s);
    }

    // Options for printing split `edaban` of 000100 over the two-night stay from 2026/05/01 to
    // 2026/05/03; group, english and noNights keep their defaults.
    Seikyu::Insatu_Opts opts(int edaban)
    {
        Seikyu::Insatu_Opts o;
        o.ukeban = u"000100"_s;
        o.edaban = qint16(edaban);
        o.checkin = u"2026/05/01"_s;
        o.checkout = u"2026/05/03"_s;
        o.haku = u"2"_s;
        return o;
    }
};

// Two nights of a room, a dinner with an outside service charge and a payment: the lines, the
// total and the tax the invoice states.
TEST_F(SeikyuTest, PrintLinesOfOneSplit)
{
    // The room is two nights of 9091 plus 909 inside tax, 10000 each.
    billed(1, 0, 1, u"2026/05/01"_s, 1, 1, 9091, 909, 0, 0, 1, 1);
    billed(1, 0, 1, u"2026/05/02"_s, 1, 1, 9091, 909, 0, 0, 1, 2);
    // Dinner for two at 4546 + 454 = 5000, with 500 outside service and 50 outside tax per unit:
    // the dinner line is 10000, and its bracketed service line is 2 × 550 = 1100.
    billed(2, 0, 11, u"2026/05/01"_s, 2, 1, 4546, 454, 500, 50, 1, 3);
    billed(3, 0, 21, u"2026/05/01"_s, 1, 1, 700, 0, 0, 0, 2, 4); // another split
    payment(1, 1, 1, 20000, 1);
    payment(2, 5, 1, 1000, 0); // on no invoice
    // Traced, the total is 10000 + 10000 + 10000 + 1100 = 31100, and the tax is 2 × 909 + 2 × 454
    // = 2726 inside plus 2 × 50 = 100 outside, giving 2826. The row of split 2 and the payment on
    // split 0 stay out, and the split's payment follows the closing lines as kind 1.
    Seikyu::Insatu_Meisai_Set(opts(1));
    EXPECT_EQ(printLines(),
              (QStringList{u"0|0|05/01|1泊2食|10000|10,000 |||2"_s,
                           u"1|0|05/01|夕食|10000|10,000 |||2"_s,
                           u"2|0||   (サービス料)|1100|(1,100)|||"_s,
                           u"3|0|05/02|1泊2食|10000|10,000 |||2"_s,
                           u"4|0|||0||||"_s,
                           u"5|0||＊＊　ご請求金額合計　＊＊|0|31,100 |||"_s,
                           u"6|0||　　　　　　　 (内消費税 |0|2,826)|||"_s,
                           u"7|1|05/03|現金|0| |20000|20,000 |"_s}));
}

// A split without lines; a negative outside service charge; the view by line; English names;
// nights left out.
TEST_F(SeikyuTest, PrintLineEdges)
{
    // With nothing staged, the split still gets a blank line and the two closing lines, all zero.
    Seikyu::Insatu_Meisai_Set(opts(1));
    EXPECT_EQ(printLines(),
              (QStringList{u"0|0|||0||||"_s,
                           u"1|0||＊＊　ご請求金額合計　＊＊|0|0 |||"_s,
                           u"2|0||　　　　　　　 (内消費税 |0|0)|||"_s}));

    billed(1, 0, 1, u"2026/05/01"_s, 1, 1, 9091, 909, 0, 0, 1, 1);
    billed(1, 0, 1, u"2026/05/02"_s, 1, 1, 9091, 909, 0, 0, 1, 2);
    // In view 1 (o.group) only group-1 rows are read, and this single row with 2 nights stands for
    // both nights, 20000.
    billed(1, 1, 1, u"2026/05/01"_s, 1, 2, 9091, 909, 0, 0, 1, 3);
    // The discount carries negative service and tax, so its service line is -100 - 10 = -110.
    billed(2, 0, 11, u"2026/05/01"_s, 1, 1, -1000, 0, -100, -10, 1, 4); // a discount
    billed(2, 1, 11, u"2026/05/01"_s, 1, 1, -1000, 0, -100, -10, 1, 5);
    payment(1, 1, 1, -500, 1); // a refund
    auto o = opts(1);
    o.group = 1;
    o.english = true;
    o.noNights = true;
    // Traced, the total is 20000 - 1000 - 110 = 18890, and the tax is 2 × 909 - 10 = 1808. The
    // English names replace the item and payment names, the dinner has none and prints an empty
    // subject, and noNights empties the nights column.
    Seikyu::Insatu_Meisai_Set(o);
    EXPECT_EQ(printLines(),
              (QStringList{u"0|0|05/01|Room|20000|20,000 |||"_s,
                           u"1|0|05/01||-1000|-1,000 |||"_s,
                           u"2|0||   (サービス料)|-110|(-110)|||"_s,
                           u"3|0|||0||||"_s,
                           u"4|0||** Amount-billed Sum Total **|0|18,890 |||"_s,
                           u"5|0||　　　　　　　 (GOVERNMENT TAX |0|1,808)|||"_s,
                           u"6|1|05/03|Cash|0| |-500|-500 |"_s}));
    // The first two lines carry the check-in and an empty check-out that is not null, since the
    // '-' marker for null does not appear.
    EXPECT_EQ(rowsOf(*printDb, uR"(SELECT DISTINCT ifnull("チェックイン", '-') || '/' ||
                                         ifnull("チェックアウト", '-')
                         FROM "W_請求書（印字明細）" WHERE "行" < 2)"_s),
              QStringList{u"2026/05/01/"_s});
    // The signed billed amount of the split: both views agree.
    EXPECT_EQ(Seikyu::Seikyu_Gokei(0, 1), 20000 - 1110);
    // The first argument is the view, as o.group above, and the second the split; view 1 reads one
    // two-night row where view 0 reads two nights.
    EXPECT_EQ(Seikyu::Seikyu_Gokei(1, 1), 20000 - 1110);
}

// Three splits stored: each row carries its own addressee line and billed amount.
TEST_F(SeikyuTest, EachSplitStoresItsOwnAddresseeAndAmount)
{
    // Splits 1, 2 and 3 hold 10000, 5500 and 2 × 700 = 1400.
    billed(1, 0, 1, u"2026/05/01"_s, 1, 1, 9091, 909, 0, 0, 1, 1);
    billed(2, 0, 11, u"2026/05/01"_s, 1, 1, 5000, 500, 0, 0, 2, 2);
    billed(3, 0, 21, u"2026/05/01"_s, 2, 1, 700, 0, 0, 0, 3, 3);
    Seikyu::Split a, b, c;
    a.氏名 = u"山田太郎"_s;
    a.会社 = u"山海商事"_s;
    // 宛名出力 "2" gives the company, two spaces, then the name; without a company only the spaces and
    // name remain, and "3" gives no addressee at all.
    a.宛名出力 = u"2"_s;
    a.個人 = u"0"_s;
    b.氏名 = u"山田花子"_s;
    b.宛名出力 = u"2"_s;
    b.個人 = u"2"_s;
    c.氏名 = u"誰か"_s;
    c.会社 = u"某社"_s;
    c.宛名出力 = u"3"_s;
    c.泊数印字しない = u"1"_s;
    // Rows already stored for the reception, including split 4 which the new list lacks, are
    // replaced, so only splits 1 to 3 remain.
    exec(uR"(INSERT INTO "T_請求書" ("施設CODE", "受付番号", "枝番", "氏名")
             VALUES (1, '000100', 1, 'old'), (1, '000100', 4, 'gone'))"_s);
    Seikyu::Seikyu_List_Save(u"000100"_s, {a, b, c}, 0);
    EXPECT_EQ(rows(uR"(SELECT "枝番", "あて先表記", "請求金額" FROM "T_請求書"
                       WHERE "受付番号" = '000100' ORDER BY "枝番")"_s),
              (QStringList{u"1|山海商事  山田太郎|10000"_s, u"2|  山田花子|5500"_s, u"3||1400"_s}));

    // When staged for print with nights "3", split 1's 個人 "0" becomes empty while "2" stays, and
    // split 3, which asks for no nights, gets no nights text.
    Seikyu::Work_Seikyu_Set(u"000100"_s, {a, b, c}, 0, u"3"_s);
    EXPECT_EQ(rowsOf(*printDb, uR"(SELECT "枝番", "あて先表記", "請求金額", ifnull("個人", 'NULL'),
                                ifnull("泊数表記", '')
                         FROM "W_請求書" ORDER BY "枝番")"_s),
              (QStringList{
                  u"1|山海商事  山田太郎|10000||3"_s, u"2|  山田花子|5500|2|3"_s, u"3||1400||"_s}));
    // The all-splits table keeps the fields as given, in list order by id; split 3 never set 個人,
    // so it stays null.
    Seikyu::Work_SeikyuAll_Set(u"000100"_s, {a, b, c}, 0);
    EXPECT_EQ(
        rowsOf(*printDb, uR"(SELECT "枝番", "請求金額", "個人" FROM "WP_請求書" ORDER BY "id")"_s),
        (QStringList{u"1|10000|0"_s, u"2|5500|2"_s, u"3|1400|NULL"_s}));
    // The all-splits run puts the name first for "両方" and prints "0" people as "0".
    qint16 edaban = 0;
    bool noNights = false, english = true;
    // Takes split 1 from the all-splits table into W_請求書 and writes its number and print flags
    // back through the reference arguments, overwriting english with false.
    ASSERT_TRUE(Seikyu::Prt_Seikyu_One(1, u"3"_s, edaban, noNights, english));
    EXPECT_EQ(edaban, 1);
    EXPECT_FALSE(english);
    EXPECT_EQ(
        rowsOf(*printDb, uR"(SELECT "枝番", "あて先表記", "個人", "泊数表記" FROM "W_請求書")"_s),
        QStringList{u"1|山田太郎  山海商事|0|3"_s});
    // Split 3 asks for no nights, so noNights turns true and its header has no nights text.
    ASSERT_TRUE(Seikyu::Prt_Seikyu_One(3, u"3"_s, edaban, noNights, english));
    EXPECT_TRUE(noNights);
    EXPECT_EQ(rowsOf(*printDb, uR"(SELECT "枝番", ifnull("泊数表記", '') FROM "W_請求書")"_s),
              QStringList{u"3|"_s});
    // No split 4 was staged, so the call returns false.
    EXPECT_FALSE(Seikyu::Prt_Seikyu_One(4, u"3"_s, edaban, noNights, english));
}

// The layout's source: one record per print line with its split's header and the totals.
TEST_F(SeikyuTest, ReportSourceTotalsEqualThePrintLines)
{
    // Split 2 holds the room night (10000), the dinner for two (10000) and its service line
    // (1100), so 21100 is billed against 20000 paid.
    billed(1, 0, 1, u"2026/05/01"_s, 1, 1, 9091, 909, 0, 0, 2, 1);
    billed(2, 0, 11, u"2026/05/01"_s, 2, 1, 4546, 454, 500, 50, 2, 2);
    payment(1, 1, 1, 20000, 2);
    Seikyu::Split s;
    s.氏名 = u"山田太郎"_s;
    s.宛名出力 = u"0"_s;
    // Three copies of one split give split 2 a staged header to join.
    Seikyu::Work_Seikyu_Set(u"000100"_s, {s, s, s}, 0, u"2"_s);
    Seikyu::Insatu_Meisai_Set(opts(2));
    // The stored query joins each print line with its split's header and totals, so the first
    // record is enough to read them.
    db::Recordset rs(*printDb, u"QW_請求書（最終状態）"_s);
    EXPECT_EQ(rs.RecordCount(),
              7); // two sales lines, a service charge, three closing lines, a payment
    rs.MoveFirst();
    EXPECT_EQ(rs.text(u"seikyuu"), u"21,100"_s);
    EXPECT_EQ(rs.text(u"nyukin"), u"20,000"_s);
    EXPECT_EQ(rs.text(u"残額"), u"1,100"_s);
    // The number joins the reception and the split with a hyphen.
    EXPECT_EQ(rs.text(u"番号"), u"000100-2"_s);
    EXPECT_EQ(rs.text(u"あて先表記"), u"山田太郎"_s);
}

// Payment lines: the stored lines of the reception replaced by the copy, renumbered 1 to k in
// order, each keeping its split; other receptions untouched.
TEST_F(SeikyuTest, PaymentCopyRoundTrip)
{
    // Three stored payments of 000100 on splits 1 and 2, plus one of 000200 that the save must
    // leave alone.
    exec(uR"(INSERT INTO "T_請求明細データ（入金）" ("施設CODE", "受付番号", "行番号", "削除",
               "入金CODE", "数量", "単価", "入金日", "枝番")
             VALUES (1, '000100', 1, 0, 1, 1, 100, '2026/05/01', 1),
                    (1, '000100', 2, 0, 1, 1, 200, '2026/05/01', 2),
                    (1, '000100', 3, 0, 5, 1, -300, '2026/05/02', 2),
                    (1, '000200', 1, 0, 1, 1, 999, '2026/05/02', 0))"_s);
    payment(9, 1, 1, 1, 0); // left over from another window: gone after the load
    Nyukin::Work_Load(u"000100"_s);
    EXPECT_EQ(count(uR"(SELECT count(*) FROM "W_請求明細データ（入金）")"_s), 3);
    exec(uR"(DELETE FROM "W_請求明細データ（入金）" WHERE "行番号" = 2)"_s);
    Nyukin::Work_Save(u"000100"_s);
    EXPECT_EQ(rows(uR"(SELECT "受付番号", "行番号", "単価", "枝番" FROM "T_請求明細データ（入金）"
                       ORDER BY "受付番号", "行番号")"_s),
              (QStringList{u"000100|1|100|1"_s, u"000100|2|-300|2"_s, u"000200|1|999|0"_s}));
}

} // namespace

// The print header copies the staged split's fields: a field the staged rows lack throws before
// the print header is touched, never a Null in it.
TEST_F(SeikyuTest, PrintHeaderFromStagedRowsLackingAFieldIsNotWritten)
{
    Seikyu::Split a;
    a.氏名 = u"山田太郎"_s;
    a.宛名出力 = u"0"_s;
    Seikyu::Work_SeikyuAll_Set(u"000100"_s, {a}, 0);
    qint16 edaban = 0;
    bool noNights = false, english = false;
    // One successful copy gives a header row to compare against after the failing call.
    ASSERT_TRUE(Seikyu::Prt_Seikyu_One(1, u"3"_s, edaban, noNights, english));
    const QStringList before = rowsOf(*printDb, uR"(SELECT * FROM "W_請求書")"_s);
    ASSERT_EQ(before.size(), 1);

    // The stored query QWP_請求書 is rewritten to select fewer columns, and the catalog is reloaded
    // so the next read uses it.
    printDb->exec(uR"(UPDATE "_StoredQuery" SET "sql" = 'SELECT rowid AS "_rowid_", "施設CODE",
                      "受付番号", "枝番", "氏名", "宛名出力", "会社", "泊数印字しない",
                      "英字で印字" FROM "WP_請求書" ORDER BY "id"' WHERE "name" = 'QWP_請求書')"_s);
    printDb->reloadCatalog();
    try {
        // The copy must throw MissingField before it writes anything, leaving the header row
        // exactly as before.
        Seikyu::Prt_Seikyu_One(1, u"3"_s, edaban, noNights, english);
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::MissingField);
    }
    EXPECT_EQ(rowsOf(*printDb, uR"(SELECT * FROM "W_請求書")"_s), before);
}
