/*
 * Checks the customer functions of Master against the seeded database: adding a customer with its
 * phone index rows in "T_顧客KEY", rewriting it, counting customers under a number and reading one
 * back. The helpers index() and row() read back what was stored. refuse() makes a table reject one
 * kind of statement, so the tests can show that a failed add or update leaves both tables as they
 * were. Get adds one to the stored visit count, while Update stores the number of headers; the
 * last test checks the two together.
 */
#include "DataFixture.h"
#include "data/Master.h"

using namespace Qt::StringLiterals;

namespace {

struct KokyakuTest : DataFixture
{
    // Several texts carry stray blanks and the key and visit count are set, so the tests can tell
    // which fields Add trims, ignores or replaces.
    static Kokyaku_Rec customer()
    {
        Kokyaku_Rec r;
        r.電話番号 = u"0312345678"_s;
        r.inkey = u"0312345678 "_s;
        r.key = 999; // ignored by the add
        r.tel1 = u"0312345678"_s;
        r.tel2 = u""_s;
        r.tel3 = u" 09011112222 "_s;
        r.shimei = u" 山田 花子 "_s;
        r.kaisya = u"山田商事"_s;
        r.yubin = u"1000001"_s;
        r.ken = 13;
        r.seibetu = 1;
        r.seinen = u"1980/1/5"_s; // not zero-padded: shorter than a stored date
        r.mail = u"hanako@example.jp"_s;
        r.jusyo1 = u"千代田区"_s;
        r.jusyo2 = u"1-1"_s;
        r.free = {1, 2, 3, 4, 5, 6, 0};
        r.memo = u"常連"_s;
        r.zenkai = u"2025/08/10"_s;
        r.kaisu = 9;
        return r;
    }

    QStringList index(qint32 key)
    {
        // Rows are ordered by id, so the list shows the index rows in the order they were written.
        return rows(
            u"SELECT \"電話番号\" FROM \"T_顧客KEY\" WHERE \"顧客KEY\" = %1 ORDER BY \"id\""_s.arg(
                key));
    }

    QString row(qint32 key)
    {
        // Joins the columns with '|' so one string compare checks them all. A null birth date
        // shows as NULL, and free1 and free6 run together, so free values 1 and 6 read "16".
        return value(
            u"SELECT \"inkey\" || '|' || \"tel1\" || '|' || \"tel2\" || '|' || \"shimei\" "
            u"|| '|' || ifnull(\"seinen\", 'NULL') || '|' || \"zenkai\" || '|' || \"kaisu\" "
            u"|| '|' || \"free1\" || \"free6\" FROM \"T_顧客\" WHERE \"key\" = %1"_s.arg(key));
    }
};

} // namespace

TEST_F(KokyakuTest, AddTakesTheKeyOfItsInsertAndIndexesTheNumbers)
{
    // A deleted customer's key is never handed out again, so the new key is not max + 1 of
    // what is there: only the insert itself knows it.
    exec(u"INSERT INTO \"T_顧客\" (\"key\", \"shimei\") VALUES (40, '消す'); "
         u"DELETE FROM \"T_顧客\" WHERE \"key\" = 40;"_s);
    Kokyaku_Rec rec = customer();
    ASSERT_TRUE(Master::Kokyaku_Add(rec));
    // Add writes the new key back into the record; with 40 used and then deleted, the key is 41.
    EXPECT_EQ(rec.key, 41);
    EXPECT_EQ(value(u"SELECT \"shimei\" FROM \"T_顧客\" WHERE \"key\" = 41"_s), u"山田 花子"_s);
    // The customer number, tel1 (the same number again) and tel3; the empty tel2 adds nothing.
    EXPECT_EQ(index(41), QStringList({u"0312345678"_s, u"0312345678"_s, u"09011112222"_s}));
    // inkey as entered; a short birth date is not stored; the visit count starts at 0.
    EXPECT_EQ(row(41), u"0312345678 |0312345678||山田 花子|NULL|2025/08/10|0|16"_s);

    // Padded to ten characters ("1980/01/05" against the eight of "1980/1/5"), the birth date is
    // stored.
    Kokyaku_Rec full = customer();
    full.seinen = u"1980/01/05"_s;
    ASSERT_TRUE(Master::Kokyaku_Add(full));
    EXPECT_EQ(full.key, 42);
    EXPECT_EQ(value(u"SELECT \"seinen\" FROM \"T_顧客\" WHERE \"key\" = 42"_s), u"1980/01/05"_s);
}

TEST_F(KokyakuTest, AFailedAddWritesNothingAndSaysSo)
{
    const struct
    {
        const char *name;
        QString table;
    } cases[] = {
        {"CustomerRefused", u"T_顧客"_s},
        {"IndexRowRefused", u"T_顧客KEY"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger dropped at the end of the loop body lifts this refusal, so each case refuses
        // only its own table.
        refuse(u"INSERT"_s, c.table);
        Kokyaku_Rec rec = customer();
        EXPECT_FALSE(Master::Kokyaku_Add(rec));
        // A failed add leaves the record's key as it was, 999.
        EXPECT_EQ(rec.key, 999);
        EXPECT_EQ(count(u"SELECT count(*) FROM \"T_顧客\""_s), 1); // the seed's sales-only customer
        // Even when only the index insert is refused, no customer row remains, so the customer row
        // and its index rows are written together or not at all.
        EXPECT_EQ(count(u"SELECT count(*) FROM \"T_顧客KEY\""_s), 1);
        exec(u"DROP TRIGGER \"refuse_INSERT_"_s + c.table + u'"');
    }
}

TEST_F(KokyakuTest, UpdateRecountsVisitsAndRebuildsTheIndex)
{
    Kokyaku_Rec rec = customer();
    ASSERT_TRUE(Master::Kokyaku_Add(rec));
    const qint32 key = rec.key;
    // Three headers name the new customer and one names customer 1, so the recount must take only
    // this customer's headers, which gives 3.
    exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"顧客KEY\") VALUES "
         u"(0, '000001', %1), (0, '000002', %1), (0, '000003', %1), (0, '000004', 1)"_s.arg(key));

    rec.tel1 = u"0312349999"_s;
    rec.tel2 = u"0451112222"_s;
    rec.tel3 = u""_s; // a number removed from the customer leaves the index
    rec.inkey = u" 0312345678 "_s;
    rec.zenkai = u"2026/01/01"_s; // never written by an update
    rec.free[5] = 9;
    // Unlike Add, Update stores inkey trimmed (" 0312345678 " becomes "0312345678"). It keeps the
    // stored zenkai and writes free6 as 9, so free1 and free6 read "19".
    Master::Kokyaku_Update(rec);
    // The customer number comes first, then tel1 and tel2; the emptied tel3 has left the index.
    EXPECT_EQ(index(key), QStringList({u"0312345678"_s, u"0312349999"_s, u"0451112222"_s}));
    // The short birth date is written now; the visit count is the number of headers.
    EXPECT_EQ(row(key), u"0312345678|0312349999|0451112222|山田 花子|1980/1/5|2025/08/10|3|19"_s);

    rec.tel2 = u""_s;
    // Emptying tel2 as well removes its index row on the next update.
    Master::Kokyaku_Update(rec);
    EXPECT_EQ(index(key), QStringList({u"0312345678"_s, u"0312349999"_s}));
    EXPECT_EQ(index(1), QStringList({u"99999999999"_s})); // another customer's rows stay
}

TEST_F(KokyakuTest, AddAndUpdateWriteEachFieldToItsOwnColumn)
{
    // Version `n` of every field; each value differs from the others of its type, so that a
    // value written to a neighbouring column shows.
    const auto fill = [](Kokyaku_Rec &r, int n) {
        const QString d = QString::number(n);
        r.tel1 = u"01"_s + d.repeated(8);
        r.tel2 = u"02"_s + d.repeated(8);
        r.tel3 = u"03"_s + d.repeated(8);
        r.shimei = u"氏名"_s + d;
        r.kaisya = u"会社"_s + d;
        r.seibetu = qint16(n % 2);
        r.yubin = d.repeated(7);
        r.ken = qint16(10 + n);
        r.jusyo1 = u"住所"_s + d;
        r.jusyo2 = u"番地"_s + d;
        r.mail = d + u"@example.jp"_s;
        for (int i = 0; i < 6; ++i)
            r.free[std::size_t(i)] = qint16(n * 10 + i + 1);
        r.memo = u"メモ"_s + d;
    };
    const auto stored = [this](qint32 key) {
        return value(u"SELECT \"tel1\" || '|' || \"tel2\" || '|' || \"tel3\" || '|' || "
                     u"\"shimei\" || '|' || \"kaisya\" || '|' || \"seibetu\" || '|' || "
                     u"\"yubin\" || '|' || \"ken\" || '|' || \"jusyo1\" || '|' || \"jusyo2\" "
                     u"|| '|' || \"mail\" || '|' || \"free1\" || \"free2\" || \"free3\" || "
                     u"\"free4\" || \"free5\" || \"free6\" || '|' || \"memo\" FROM \"T_顧客\" "
                     u"WHERE \"key\" = %1"_s.arg(key));
    };

    Kokyaku_Rec rec;
    // 電話番号 and inkey are set apart from fill(), which never changes them.
    rec.電話番号 = rec.inkey = u"0110000000"_s;
    fill(rec, 1);
    ASSERT_TRUE(Master::Kokyaku_Add(rec));
    EXPECT_EQ(stored(rec.key),
              u"0111111111|0211111111|0311111111|氏名1|会社1|1|1111111|11|住所1|番地1|"
              u"1@example.jp|111213141516|メモ1"_s);

    fill(rec, 2);
    // Every column is rewritten with version 2, so any field written to the wrong column would
    // leave a 1 or a neighbour's value.
    Master::Kokyaku_Update(rec);
    EXPECT_EQ(stored(rec.key),
              u"0122222222|0222222222|0322222222|氏名2|会社2|0|2222222|12|住所2|番地2|"
              u"2@example.jp|212223242526|メモ2"_s);
}

TEST_F(KokyakuTest, AFailedUpdateChangesNothing)
{
    Kokyaku_Rec rec = customer();
    ASSERT_TRUE(Master::Kokyaku_Add(rec));
    const QStringList indexBefore = index(rec.key);
    const QString rowBefore = row(rec.key);
    // The copy differs in tel1 and name, so an update applied only in part would show in either
    // the row or the index.
    Kokyaku_Rec changed = rec;
    changed.tel1 = u"0000000000"_s;
    changed.shimei = u"別名"_s;

    const struct
    {
        const char *name;
        QString kind, table; // statement refused, or none
        qint32 key;
    } cases[] = {
        {"NoSuchCustomer", {}, {}, 4711},
        {"RowRefused", u"UPDATE"_s, u"T_顧客"_s, rec.key},
        {"OldIndexRowsRefused", u"DELETE"_s, u"T_顧客KEY"_s, rec.key},
        {"NewIndexRowsRefused", u"INSERT"_s, u"T_顧客KEY"_s, rec.key},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.kind.isEmpty())
            refuse(c.kind, c.table);
        // changed is reused by every case and only its key changes; 4711 is a key with no customer
        // row.
        changed.key = c.key;
        // Every case throws db::Error, including the update of a key that has no row.
        EXPECT_THROW(Master::Kokyaku_Update(changed), db::Error);
        EXPECT_EQ(index(rec.key), indexBefore);
        EXPECT_EQ(row(rec.key), rowBefore);
        // No index rows may appear under the unknown key either, so the index is not rewritten for
        // a customer that does not exist.
        EXPECT_TRUE(index(4711).isEmpty());
        if (!c.kind.isEmpty())
            exec(u"DROP TRIGGER \"refuse_%1_%2\""_s.arg(c.kind, c.table));
    }
}

TEST_F(KokyakuTest, TelCountCountsCustomersUnderANumber)
{
    // 0311112222 is indexed four times, for customers 20, 21 (twice) and 22. 0399990000 points at
    // key 77, which has no customer row.
    exec(uR"(
INSERT INTO "T_顧客" ("key", "shimei") VALUES (20, 'A'), (21, 'B'), (22, 'C');
INSERT INTO "T_顧客KEY" ("電話番号", "顧客KEY") VALUES
  ('0311112222', 21), ('0311112222', 20), ('0311112222', 21), ('0311112222', 22),
  ('0399990000', 77);
)"_s);

    const struct
    {
        const char *name;
        QString number;
        qint16 count;
        qint32 key; // from 5
    } cases[] = {
        // Three customers, one of them indexed twice (its phone repeats its number): 3, and the
        // first customer in the order the index was written.
        {"ThreeCustomers", u"0311112222"_s, 3, 21},
        {"Untrimmed", u" 0311112222"_s, 0, 5},
        {"Unknown", u"0000"_s, 0, 5},
        {"IndexOfAMissingCustomer", u"0399990000"_s, 0, 5},
        {"SalesOnlyCustomer", u"99999999999"_s, 1, 1},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The key starts at 5, so a case that finds nobody shows that the key was left untouched.
        qint32 key = 5;
        EXPECT_EQ(Master::Kokyaku_Tel_Count(c.number, key), c.count);
        EXPECT_EQ(key, c.key);
    }
}

TEST_F(KokyakuTest, GetFillsDerivedTextsAndCountsThisVisit)
{
    exec(uR"(
UPDATE "M_自由項目マスタ１" SET "名称" = '一般' WHERE "CODE" = 1;
UPDATE "M_自由項目マスタ６" SET "名称" = '送付する' WHERE "CODE" = 6;
INSERT INTO "T_顧客" ("key", "inkey", "tel1", "tel2", "tel3", "shimei", "kaisya", "seibetu", "yubin",
  "ken", "jusyo1", "jusyo2", "mail", "free1", "free2", "free3", "free4", "free5", "free6", "memo",
  "seinen", "zenkai", "kaisu") VALUES
  (30, '0312345678', '031', '032', '033', '鈴木', '鈴木工業', 1, '1000001', 13, '千代田区', '1-1',
   'a@b.jp', 1, 0, 0, 0, 0, 6, 'メモ', '1970/02/03', '2025/05/05', 4),
  (31, '0400000000', '', '', '', '空', '', NULL, '', NULL, '', '', '', NULL, 0, 0, 0, 0, 0, '',
   NULL, '', NULL);
)"_s);
    // Every member is set to a marker (7 or 前), so the checks show which members Get writes and
    // which it leaves alone.
    auto preset = [] {
        Kokyaku_Rec r;
        r.電話番号 = u"入力中"_s;
        r.shimei = r.kaisya = r.tel1 = r.tel2 = r.tel3 = u"前"_s;
        r.seinen = u"2000/01/01"_s;
        r.ken = 7;
        r.seibetu = 7;
        r.free = {7, 7, 7, 7, 7, 7, 7};
        r.kaisu = 7;
        r.key = 7;
        return r;
    };

    Kokyaku_Rec found = preset();
    // For customer 30, 県名 follows from ken 13 and 性別 from seibetu 1. The f texts are the free
    // master names, empty where free2 is 0. kaisu is the stored 4 plus this visit, 5.
    Master::Kokyaku_Get(30, found);
    EXPECT_EQ(found.key, 30);
    EXPECT_EQ(found.shimei, u"鈴木"_s);
    EXPECT_EQ(found.tel3, u"033"_s);
    EXPECT_EQ(found.jusyo1, u"千代田区"_s);
    EXPECT_EQ(found.mail, u"a@b.jp"_s);
    EXPECT_EQ(found.県名, u"東京都"_s);
    EXPECT_EQ(found.性別, u"女"_s);
    EXPECT_EQ(found.seinen, u"1970/02/03"_s);
    EXPECT_EQ(found.free[0], 1);
    EXPECT_EQ(found.free[5], 6);
    EXPECT_EQ(found.f[0], u"一般"_s);
    EXPECT_EQ(found.f[1], u""_s);
    EXPECT_EQ(found.f[5], u"送付する"_s);
    EXPECT_EQ(found.inkey, u"0312345678"_s);
    EXPECT_EQ(found.zenkai, u"2025/05/05"_s);
    EXPECT_EQ(found.kaisu, 5);
    EXPECT_EQ(found.電話番号, u"入力中"_s); // not part of the result

    // Null numbers leave their members; null texts read as empty text.
    Kokyaku_Rec nulls = preset();
    Master::Kokyaku_Get(31, nulls);
    EXPECT_EQ(nulls.shimei, u"空"_s);
    EXPECT_EQ(nulls.seibetu, 7);
    EXPECT_EQ(nulls.ken, 7);
    EXPECT_EQ(nulls.free[0], 7);
    // free2 is stored as 0 rather than null, so it is written.
    EXPECT_EQ(nulls.free[1], 0);
    EXPECT_EQ(nulls.kaisu, 7);
    EXPECT_EQ(nulls.seinen, u""_s);
    EXPECT_EQ(nulls.性別, u""_s);

    Kokyaku_Rec missing = preset();
    // Without a row, the name, company and phone texts are cleared, while the numbers, the birth
    // date, the key and 電話番号 keep their markers.
    Master::Kokyaku_Get(4711, missing);
    EXPECT_EQ(missing.shimei, u""_s);
    EXPECT_EQ(missing.kaisya, u""_s);
    EXPECT_EQ(missing.tel1, u""_s);
    EXPECT_EQ(missing.tel3, u""_s);
    EXPECT_EQ(missing.電話番号, u"入力中"_s);
    EXPECT_EQ(missing.seinen, u"2000/01/01"_s);
    EXPECT_EQ(missing.free[2], 7);
    EXPECT_EQ(missing.kaisu, 7);
    EXPECT_EQ(missing.key, 7);
}

TEST_F(KokyakuTest, AnUpdateAfterAGetStoresTheCountNotTheShownOne)
{
    Kokyaku_Rec rec = customer();
    ASSERT_TRUE(Master::Kokyaku_Add(rec));
    // The stored visit count is set to 4 and one header is added for this customer.
    exec(
        u"UPDATE \"T_顧客\" SET \"kaisu\" = 4 WHERE \"key\" = %1; "
        u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"顧客KEY\") VALUES (0, '000009', %1)"_s
            .arg(rec.key));
    Kokyaku_Rec loaded;
    Master::Kokyaku_Get(rec.key, loaded);
    EXPECT_EQ(loaded.kaisu, 5);
    // Get leaves 電話番号 alone, so it is set from inkey before the update writes the index.
    loaded.電話番号 = loaded.inkey;
    Master::Kokyaku_Update(loaded);
    // The stored count becomes 1, the single header, not the 5 that Get showed.
    EXPECT_EQ(value(u"SELECT \"kaisu\" FROM \"T_顧客\" WHERE \"key\" = %1"_s.arg(rec.key)), u"1"_s);
}
