// The sales store: one line in three work views, deleting and renumbering lines, loading and
// registering a reception, identification codes.

#include "SalesFixture.h"
#include "data/Meisai.h"
#include "data/Uriage.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

#include <sqlite3.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

// Adds no members; every helper the tests use comes from SalesFixture.
struct UriageTest : SalesFixture
{
};

// Each case starts from empty work tables and puts one line, so the expected rows are everything
// that put creates. In Plain, price 700 and quantity 3 give the summary amount 2100 in both groups
// 0 and 1.
TEST_F(UriageTest, OneLineOfEachKindFillsTheThreeViews)
{
    // The package's parts are codes 11, 12 and 21 at 9500, 300 and 200, which sum to the package
    // price 10000. At quantity 2 their summary amounts are 19000, 600 and 400.
    const std::vector<Uriage::Bunsan_Part> set{{11, 9500, {8636, 0, 864, 0, 0}},
                                               {12, 300, {273, 0, 27, 0, 0}},
                                               {21, 200, {182, 0, 18, 0, 0}}};

    const struct
    {
        const char *name;
        Uriage_Rec rec;
        bool lodging;
        bool package;
        std::vector<Uriage::Bunsan_Part> parts;
        // In summary group 0 the line stays as entered. Group 1 holds the parts numbered from 1,
        // or the line itself as part 0 when there are no parts.
        QStringList syukei;
        // For the plain and package cases there is one billed row per group, under the line's own
        // code, with the package code 101 rather than its parts.
        QStringList seikyu;
    } cases[] = {
        {"Plain",
         line(1, 21, 700, 3, 1, u"2026/12/01"_s),
         false,
         false,
         {},
         {u"1|2026/12/01|0|0|21|700|2100|1"_s, u"1|2026/12/01|1|0|21|700|2100|1"_s},
         {u"1|2026/12/01|0|21|1|0"_s, u"1|2026/12/01|1|21|1|0"_s}},
        {"LodgingAcrossTheYearEnd",
         line(1, 1, 16500, 2, 3, u"2026/12/30"_s),
         true,
         false,
         {},
         lodgingAcrossTheYearEndSyukei(),
         lodgingAcrossTheYearEndSeikyu()},
        {"PackageOfThree",
         line(1, 101, 10000, 2, 1, u"2026/12/01"_s),
         false,
         true,
         set,
         {u"1|2026/12/01|0|0|101|10000|20000|1"_s,
          u"1|2026/12/01|1|1|11|9500|19000|1"_s,
          u"1|2026/12/01|1|2|12|300|600|1"_s,
          u"1|2026/12/01|1|3|21|200|400|1"_s},
         {u"1|2026/12/01|0|101|1|0"_s, u"1|2026/12/01|1|101|1|0"_s}},
        {"PackageWithAnEmptySetIsItsOwnPart",
         line(1, 101, 10000, 1, 1, u"2026/12/01"_s),
         false,
         true,
         {},
         {u"1|2026/12/01|0|0|101|10000|10000|1"_s, u"1|2026/12/01|1|0|101|10000|10000|1"_s},
         {u"1|2026/12/01|0|101|1|0"_s, u"1|2026/12/01|1|101|1|0"_s}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearWork();
        Uriage::Uriage_Line_Put(c.rec, c.lodging, c.package, c.parts, 0);
        // Whatever the kind, the normal view keeps exactly one row per line, holding code,
        // quantity, price and nights as given.
        EXPECT_EQ(tujo(),
                  QStringList{u"1|%1|%2|%3|%4"_s.arg(c.rec.売上CODE)
                                  .arg(c.rec.数量)
                                  .arg(c.rec.単価)
                                  .arg(c.rec.泊数)});
        EXPECT_EQ(syukei(), c.syukei);
        EXPECT_EQ(seikyu(), c.seikyu);
        // Checked after every case, because each put hands out identification codes.
        EXPECT_TRUE(codesUnique());
    }
}

TEST_F(UriageTest, ChangingALineReplacesAllItsRowsAndTakesItOffItsInvoice)
{
    // Written with 2 as the last argument. After the rewrite with 0, every billed row's last field
    // reads 0.
    Uriage::Uriage_Line_Put(line(1, 1, 16500, 2, 3, u"2026/12/30"_s), true, false, {}, 2);
    Uriage::Uriage_Line_Put(line(1, 1, 16500, 2, 2, u"2026/12/30"_s), true, false, {}, 0);
    EXPECT_EQ(tujo(), QStringList{u"1|1|2|16500|2"_s});
    // Four summary rows are what a two-night lodging line yields; the registration test counts six
    // for it plus a plain line. So no row of the three-night version survived.
    EXPECT_EQ(count(u"SELECT count(*) FROM \"W_売上データ（集計）\""_s), 4);
    // Group 0 bills each night on its own date, 12/30 and 12/31. Group 1 keeps one row whose count
    // is the 2 nights.
    EXPECT_EQ(seikyu(),
              (QStringList{u"1|2026/12/30|0|1|1|0"_s,
                           u"1|2026/12/31|0|1|1|0"_s,
                           u"1|2026/12/30|1|1|2|0"_s}));
    EXPECT_TRUE(codesUnique());
}

TEST_F(UriageTest, ARefusedLineKeepsItsRows)
{
    Uriage::Uriage_Line_Put(line(1, 1, 16500, 2, 3, u"2026/12/30"_s), true, false, {}, 0);
    // Snapshot of all three views, compared after each refused put.
    const QStringList before = syukei() + seikyu() + tujo();

    const struct
    {
        const char *name;
        Uriage_Rec rec;
    } cases[] = {
        {"NoSuchDate", line(1, 1, 16500, 2, 3, u"2026/04/31"_s)},
        {"NoNights", line(1, 1, 16500, 2, 0, u"2026/12/30"_s)},
    };

    // April 31 does not exist, and a lodging line needs at least one night. Both throw
    // std::invalid_argument before any view changes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(Uriage::Uriage_Line_Put(c.rec, true, false, {}, 0), std::invalid_argument);
        EXPECT_EQ(syukei() + seikyu() + tujo(), before);
    }
    // Quantity 2 at 2000000000 makes an amount of 4000000000, which the text arithmetic rejects
    // with txt::Overflow, again leaving the views untouched.
    EXPECT_THROW(Uriage::Uriage_Line_Put(
                     line(1, 21, 2000000000, 2, 1, u"2026/12/01"_s), false, false, {}, 0),
                 txt::Overflow);
    EXPECT_EQ(syukei() + seikyu() + tujo(), before);
}

TEST_F(UriageTest, DeletingAMiddleLineRenumbersEveryViewAlike)
{
    Uriage::Uriage_Line_Put(line(1, 21, 700, 1, 1, u"2026/12/01"_s), false, false, {}, 0);
    Uriage::Uriage_Line_Put(line(2, 1, 16500, 1, 2, u"2026/12/01"_s), true, false, {}, 0);
    Uriage::Uriage_Line_Put(line(3, 11, 5500, 1, 1, u"2026/12/01"_s), false, false, {}, 0);
    Uriage::Uriage_Line_Put(line(4, 12, 1650, 1, 1, u"2026/12/01"_s), false, false, {}, 0);
    // An old line 3 without summary rows: the views then disagree on which line is the third.
    exec(u"DELETE FROM \"W_売上データ（集計）\" WHERE \"行番号\" = 3"_s);

    Uriage::Uriage_Line_Del(2, u"000100"_s);

    EXPECT_EQ(tujo(), (QStringList{u"1|21|1|700|1"_s, u"2|11|1|5500|1"_s, u"3|12|1|1650|1"_s}));
    EXPECT_EQ(rows(u"SELECT DISTINCT \"行番号\", \"売上CODE\" FROM \"W_売上データ（集計）\" "
                   "ORDER BY 1"_s),
              (QStringList{u"1|21"_s, u"3|12"_s}));
    // The billed view still holds all three remaining lines, numbered exactly like the normal
    // view.
    EXPECT_EQ(rows(u"SELECT DISTINCT \"行番号\", \"売上CODE\" FROM \"W_売上データ（請求）\" "
                   "ORDER BY 1"_s),
              (QStringList{u"1|21"_s, u"2|11"_s, u"3|12"_s}));
}

TEST_F(UriageTest, LoadingCopiesStoredRowsAndNumbersBilledCodesAfresh)
{
    exec(
        uR"(INSERT INTO "T_売上データ（通常）" ("施設CODE", "受付番号", "行番号", "削除", "売上CODE",
               "数量", "単価", "売上日", "泊数", "人数", "部屋表記")
             VALUES (0, '000100', 1, 5, 12, 2, 1650, '2026/12/01', 1, 1, NULL),
                    (0, '000101', 1, 0, 11, 1, 5500, '2026/12/01', 1, 1, NULL);
             INSERT INTO "T_売上データ（請求）" ("施設CODE", "受付番号", "行番号", "売上日",
               "集計グループ", "売上CODE", "識別コード")
             VALUES (0, '000100', 1, '2026/12/01', 0, 12, 7),
                    (0, '000100', 1, '2026/12/01', 1, 12, 7);)"_s);
    Uriage::Work_Tujo_Load();
    Uriage::Work_Syukei_Load();
    Uriage::Work_Seikyu_Load();
    // Only the 000100 row reaches the work view, with its stored values such as 削除 5 and a NULL
    // 部屋表記 copied as they are.
    EXPECT_EQ(
        rows(uR"(SELECT "受付番号", "削除", "売上CODE", "部屋表記" FROM "W_売上データ（通常）")"_s),
        QStringList{u"000100|5|12|NULL"_s});
    // No summary rows are stored, so the summary load brings none rather than deriving them from
    // the normal row.
    EXPECT_EQ(count(u"SELECT count(*) FROM \"W_売上データ（集計）\""_s), 0);
    // The stored codes 7 and 7 become 1 and 2 in group order, so loaded codes never repeat.
    EXPECT_EQ(
        rows(uR"(SELECT "集計グループ", "識別コード" FROM "W_売上データ（請求）" ORDER BY 1)"_s),
        (QStringList{u"0|1"_s, u"1|2"_s}));

    // The fill adds nothing while billed rows exist, and builds them when there are none.
    Uriage::Work_Seikyu_Fill();
    // Still the two loaded rows.
    EXPECT_EQ(count(u"SELECT count(*) FROM \"W_売上データ（請求）\""_s), 2);
    Uriage::Work_Seikyu_Clear();
    Uriage::Work_Seikyu_Fill();
    // After clearing, the fill rebuilds one billed row per group for code 12 from the normal view,
    // each with last field 0.
    EXPECT_EQ(seikyu(), (QStringList{u"1|2026/12/01|0|12|1|0"_s, u"1|2026/12/01|1|12|1|0"_s}));
    EXPECT_TRUE(codesUnique());
}

TEST_F(UriageTest, FillGivesALodgingLineOneRowPerNight)
{
    Uriage::Work_Tujo_Put(line(1, 1, 16500, 2, 3, u"2026/12/30"_s));
    Uriage::Work_Seikyu_Fill();
    // Three nights from 2026/12/30 bill 12/30, 12/31 and 2027/01/01 in group 0, crossing the year,
    // plus one group 1 row counting 3.
    EXPECT_EQ(seikyu(),
              (QStringList{u"1|2026/12/30|0|1|1|0"_s,
                           u"1|2026/12/31|0|1|1|0"_s,
                           u"1|2027/01/01|0|1|1|0"_s,
                           u"1|2026/12/30|1|1|3|0"_s}));
    EXPECT_TRUE(codesUnique());
}

TEST_F(UriageTest, GetReadsTheLineWithItsItemAndTheUsualServiceRate)
{
    Uriage_Rec w = line(1, 12, 1650, 2, 1, u"2026/12/01"_s);
    w.消費税_内 = 150;
    Uriage::Work_Tujo_Put(w);
    Uriage_Rec r;
    r.受付番号 = u"000100"_s;
    r.行番号 = 1;
    // The row is found by reception and line number alone; the rest of r is filled from it,
    // including the name and department of code 12.
    ASSERT_TRUE(Uriage::Work_Tujo_Get(r));
    EXPECT_EQ(r.名称, u"朝食"_s);
    EXPECT_EQ(r.部門名称, u"料理"_s);
    EXPECT_EQ(r.サービス率, 10); // stored 0
    EXPECT_EQ(r.数量, 2);
    EXPECT_EQ(r.消費税_内, 150); // written under the full-width name, read under the half-width
    r.行番号 = 2;
    EXPECT_FALSE(Uriage::Work_Tujo_Get(r));
}

TEST_F(UriageTest, RegisteringReplacesTheStoredViewsAndNumbersTheBilledRows)
{
    exec(uR"(INSERT INTO "T_売上データ（通常）" ("施設CODE", "受付番号", "行番号", "売上CODE")
             VALUES (0, '0001' || '?' || '?', 1, 99);)"_s);
    // ?\? writes two question marks without forming a trigraph.
    app::G.Old_Ukeban = u"0001?\?"_s;
    Uriage::Uriage_Line_Put(line(1, 1, 16500, 2, 2, u"2026/12/30"_s), true, false, {}, 0);
    Uriage::Uriage_Line_Put(line(2, 21, 700, 1, 1, u"2026/12/30"_s), false, false, {}, 0);
    // The surrounding spaces are dropped: the stored rows read 000013.
    Uriage::Work_Tujo_Ukeban_Set(u" 000013 "_s);
    Uriage::Work_Syukei_Ukeban_Set(u"000013"_s);
    Uriage::Work_Seikyu_Ukeban_Set(u"000013"_s);
    Uriage::Uriage_Toroku(u"0001?\?"_s);
    EXPECT_EQ(
        count(u"SELECT count(*) FROM \"T_売上データ（通常）\" WHERE \"受付番号\" LIKE '0001_%'"_s),
        0);
    EXPECT_EQ(rows(uR"(SELECT "受付番号", "行番号", "売上CODE" FROM "T_売上データ（通常）")"_s),
              (QStringList{u"000013|1|1"_s, u"000013|2|21"_s}));
    // Six rows: four for the two-night lodging line and two for the plain line.
    EXPECT_EQ(
        count(u"SELECT count(*) FROM \"T_売上データ（集計）\" WHERE \"受付番号\" = '000013'"_s), 6);
    // Five billed rows: three for the lodging line (two nights plus group 1) and two for the plain
    // one, numbered 1 to 5 in write order.
    EXPECT_EQ(rows(uR"(SELECT "識別コード" FROM "T_売上データ（請求）" ORDER BY rowid)"_s),
              (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
}

TEST_F(UriageTest, AFailedAppendInsideTheCallersTransactionRollsEverythingBack)
{
    // Stored rows under 000100 give the registration deletes something to undo.
    exec(uR"(INSERT INTO "T_売上データ（通常）" ("施設CODE", "受付番号", "行番号", "売上CODE")
             VALUES (0, '000100', 1, 11);
             INSERT INTO "T_売上データ（集計）" ("施設CODE", "受付番号", "行番号", "売上日", "売上CODE")
             VALUES (0, '000100', 1, '2026/12/01', 11);
             INSERT INTO "T_売上データ（請求）" ("施設CODE", "受付番号", "行番号", "売上日", "売上CODE")
             VALUES (0, '000100', 1, '2026/12/01', 11);)"_s);
    Uriage::Uriage_Line_Put(line(1, 21, 700, 1, 1, u"2026/12/01"_s), false, false, {}, 0);
    // Inserting stored billed rows is refused, so registration fails once it writes them.
    refuse(u"INSERT"_s, u"T_売上データ（請求）"_s);
    const auto stored = [this] {
        return rows(u"SELECT \"売上CODE\" FROM \"T_売上データ（通常）\" UNION ALL "
                    "SELECT \"売上CODE\" FROM \"T_売上データ（集計）\" UNION ALL "
                    "SELECT \"売上CODE\" FROM \"T_売上データ（請求）\""_s);
    };
    const QStringList before = stored();
    {
        // The block ends without a commit, which must also undo every delete and write the
        // registration made before the error.
        db::Transaction tx(*mainDb);
        EXPECT_THROW(Uriage::Uriage_Toroku(u"000100"_s), db::Error);
    }
    EXPECT_EQ(stored(), before);
}

TEST_F(UriageTest, RenumberingCodesNeverCollidesAndWriteKeepsThemUnique)
{
    // Three plain lines give six billed rows.
    for (int g = 1; g <= 3; ++g)
        Uriage::Uriage_Line_Put(line(g, 21, 700, 1, 1, u"2026/12/01"_s), false, false, {}, 0);
    // Rewriting line 1 gives its rows new codes above the others; renumbering closes the gaps.
    Uriage::Uriage_Line_Put(line(1, 11, 5500, 1, 1, u"2026/12/01"_s), false, false, {}, 0);
    EXPECT_TRUE(codesUnique());
    // After the three calls, the codes run 1 to 6 ordered by line and group, with no gap left by
    // the rewrite.
    Meisai::Meisai_Sikibetu_Set(u"000100"_s, 0);
    Meisai::Meisai_Sikibetu_Set(u"000100"_s, 1);
    Meisai::Meisai_Sikibetu_Set(u"000100"_s, 2);
    EXPECT_EQ(rows(uR"(SELECT "識別コード" FROM "W_売上データ（請求）"
                       ORDER BY "行番号", "集計グループ")"_s),
              (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}));
    // The index refuses a second row with a code the reception already has.
    EXPECT_ANY_THROW(exec(uR"(UPDATE "W_売上データ（請求）" SET "識別コード" = 1)"_s));
}

TEST_F(UriageTest, ALineWrittenInTheLocalWorkScopeLeavesTheSharedFileFree)
{
    db::WorkTransaction tx(*mainDb);
    // The line is written through tx.db(), the work scope's connection, not the shared file.
    Uriage::Uriage_Line_Put(line(1, 21, 700, 1, 1, u"2026/12/01"_s), false, false, {}, 0, tx.db());
    // Another terminal can take the shared file's write lock at once meanwhile.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(inst.dataFile(u"kelvane_d.imp"_s).toUtf8().constData(), &other),
              SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once or fails with SQLITE_BUSY. SQLITE_OK proves the
    // open work transaction holds no write lock on the shared file.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // After the commit, the line reads back from the normal view with unique codes.
    tx.commit();
    EXPECT_EQ(tujo(), QStringList{u"1|21|1|700|1"_s});
    EXPECT_TRUE(codesUnique());
}

// The billed rows copy the normal line's fields: a field the normal view lacks throws before a
// billed row is written, never a Null in the copy.
TEST_F(UriageTest, FillFromAViewLackingAFieldWritesNoBilledRow)
{
    Uriage::Work_Tujo_Put(line(1, 1, 16500, 2, 3, u"2026/12/30"_s));
    // Drops w."部屋表記" from the stored fill query, so the normal view's select lacks that field.
    exec(uR"(UPDATE "_StoredQuery" SET "sql" = replace("sql", 'w."部屋表記", ', '')
             WHERE "name" = 'QW_売上データ（通常）_FILL')"_s);
    mainDb->reloadCatalog();
    try {
        Uriage::Work_Seikyu_Fill();
        FAIL() << "no error";
    } catch (const db::Error &e) {
        // The error kind is checked so that only a missing field, not some other database failure,
        // passes.
        EXPECT_EQ(e.kind(), db::ErrorKind::MissingField);
    }
    // No billed row was written before the throw.
    EXPECT_EQ(count(u"SELECT count(*) FROM \"W_売上データ（請求）\""_s), 0);
}
