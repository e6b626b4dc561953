/*
 * Checks the read-only lookups of Master: departments, sales items, payment kinds, room types,
 * rooms, prefectures, postal codes, staff, free items and the code-and-name lists. SetUp gives the
 * seeded masters found rows, rows with null fields, and codes that point at missing rows, so each
 * test shows how a lookup reacts to each case. The tests preset the out members to marker values
 * so that any member left untouched shows. Several lookups clear their text results on a miss but
 * leave numeric members whose read failed. A lookup whose stored query is gone throws rather than
 * falling back.
 */
#include "DataFixture.h"
#include "data/Master.h"

using namespace Qt::StringLiterals;

namespace {

struct MasterLookupsTest : DataFixture
{
    void SetUp() override
    {
        DataFixture::SetUp();
        // Department 1's name carries blanks and department 3 is all null. Item 8 points at
        // department 500, which has no row. Room 102 has a null type and room 103 has type 150,
        // which has no row. Postal code 1000001 has two rows.
        exec(uR"(
UPDATE "M_売上部門" SET "部門名称" = ' 宿泊 ', "数量固定" = -1, "宿泊部門" = -1 WHERE "部門CODE" = 1;
UPDATE "M_売上部門" SET "部門名称" = '料理', "数量固定" = 0, "宿泊部門" = 0 WHERE "部門CODE" = 2;
UPDATE "M_売上部門" SET "部門名称" = NULL, "数量固定" = NULL, "宿泊部門" = NULL WHERE "部門CODE" = 3;
UPDATE "M_売上科目" SET "名称" = '夕食', "部門CODE" = 2, "単価" = 5500, "消費税区分" = 0,
  "サービス区分" = 1, "サービス率" = 0, "入湯区分" = 1, "分散セット" = -1, "ルームチャージ" = 0
  WHERE "売上CODE" = 7;
UPDATE "M_売上科目" SET "名称" = '謎', "部門CODE" = 500, "単価" = NULL, "サービス区分" = 2
  WHERE "売上CODE" = 8;
UPDATE "M_入金マスタ" SET "入金名称" = '現金', "入金単価" = 1000, "前受け" = -1, "予約" = 0
  WHERE "入金CODE" = 5;
UPDATE "M_入金マスタ" SET "入金名称" = '内金', "入金単価" = NULL, "前受け" = NULL, "予約" = -1
  WHERE "入金CODE" = 6;
UPDATE "M_タイプマスタ" SET "タイプ略称" = '和室', "タイプ名称" = '和室10畳', "色表示する" = -1,
  "表示色" = 255, "文字色" = 65280 WHERE "施設CODE" = 0 AND "タイプCODE" = 1;
UPDATE "M_タイプマスタ" SET "タイプ略称" = '洋', "タイプ名称" = '洋室', "表示色" = NULL
  WHERE "施設CODE" = 0 AND "タイプCODE" = 2;
UPDATE "M_部屋マスタ" SET "略称" = '松', "名称" = '松の間', "タイプCODE" = 1
  WHERE "施設CODE" = 0 AND "部屋CODE" = 101;
UPDATE "M_部屋マスタ" SET "略称" = '竹', "名称" = '竹の間', "タイプCODE" = NULL
  WHERE "施設CODE" = 0 AND "部屋CODE" = 102;
UPDATE "M_部屋マスタ" SET "略称" = '離', "名称" = '離れ', "タイプCODE" = 150
  WHERE "施設CODE" = 0 AND "部屋CODE" = 103;
UPDATE "M_担当者マスタ" SET "担当名" = '山田' WHERE "担当CODE" = 1;
INSERT INTO "M_郵便番号" ("yubin", "KEN", "JUSYO", "県CD") VALUES
  ('1000001', '東京都', '千代田区千代田', '13'),
  ('1000001', '東京都', '（別の行）', '13'),
  ('0600000', '北海道', NULL, '01');
)"_s);
        // Names code 3 of each of the six free item masters 値1 to 値6. The table suffix is a
        // full-width digit, so '０' + 1 gives "M_自由項目マスタ１".
        for (int i = 1; i <= 6; ++i)
            exec(u"UPDATE \"M_自由項目マスタ%1\" SET \"名称\" = '値%2' WHERE \"CODE\" = 3"_s.arg(
                QString(QChar(u'０' + i)), QString::number(i)));
    }
};

} // namespace

TEST_F(MasterLookupsTest, BumonGetClearsTheNameAndKeepsUnreadFlags)
{
    const struct
    {
        const char *name;
        qint32 code;
        QString name_;
        qint32 fixed, lodging; // expected, starting from 7 and 8
    } cases[] = {
        {"Found", 1, u"宿泊"_s, -1, -1},
        {"FoundWithClearedFlags", 2, u"料理"_s, 0, 0},
        // Null fields: the name reads "", the number-of-text flag 0, the whole-number flag fails.
        {"NullFields", 3, u""_s, 0, 8},
        {"NotFound", 500, u""_s, 7, 8},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Bumon_Rec rec;
        rec.Code = c.code;
        rec.部門名称 = u"前の値"_s;
        rec.数量固定 = 7;
        rec.宿泊部門 = 8;
        Master::Bumon_Get(rec);
        // The Found case expects "宿泊", so the name is trimmed of the blanks stored in ' 宿泊 '.
        EXPECT_EQ(rec.部門名称, c.name_);
        EXPECT_EQ(rec.数量固定, c.fixed);
        EXPECT_EQ(rec.宿泊部門, c.lodging);
    }
}

TEST_F(MasterLookupsTest, ClassNamesAreEmptyForAnUnknownClass)
{
    QString name = u"前"_s;
    Master::Service_Name_Get(1, name);
    EXPECT_EQ(name, u"込み"_s);
    // name still holds "込み" here, so the empty result shows that class 9 clears it.
    Master::Service_Name_Get(9, name);
    EXPECT_EQ(name, u""_s);
    name = u"前"_s;
    Master::Zei_Name_Get(1, name);
    EXPECT_EQ(name, u"非課税"_s);
    Master::Zei_Name_Get(-1, name);
    EXPECT_EQ(name, u""_s);
}

TEST_F(MasterLookupsTest, UriageKamokuGetFillsTheItemPartOnly)
{
    auto preset = [](qint32 code) {
        Uriage_Rec r;
        r.売上CODE = code;
        r.部門CODE = 99;
        r.科目単価 = 123;
        r.数量固定 = 5;
        r.サービス区分 = 5;
        r.名称 = u"x"_s;
        r.入湯税名称 = u"x"_s;
        r.数量 = 3;
        return r;
    };

    Uriage_Rec found = preset(7);
    // Item 7 belongs to department 2, whose name 料理 becomes 部門名称 and whose flag 0 becomes 数量固定.
    // The three class names follow the item's classes 0, 1 and 1.
    Master::Uriage_Kamoku_Get(found);
    EXPECT_EQ(found.名称, u"夕食"_s);
    EXPECT_EQ(found.部門名称, u"料理"_s);
    EXPECT_EQ(found.科目単価, 5500);
    EXPECT_EQ(found.消費税名称, u"内税"_s);
    EXPECT_EQ(found.サービス名称, u"込み"_s);
    EXPECT_EQ(found.入湯税名称, u"あり"_s);
    EXPECT_EQ(found.サービス区分, 1);
    EXPECT_EQ(found.入湯区分, 1);
    EXPECT_EQ(found.サービス率, 0); // stored 0 stays 0 here
    EXPECT_EQ(found.分散セット, -1);
    EXPECT_EQ(found.ルームチャージ, 0);
    EXPECT_EQ(found.数量固定, 0);
    EXPECT_EQ(found.部門CODE, 99); // the line's own department is not the lookup's business
    EXPECT_EQ(found.数量, 3);

    // A null price and a department without a row: those reads fail alone, the rest go on.
    Uriage_Rec partial = preset(8);
    Master::Uriage_Kamoku_Get(partial);
    EXPECT_EQ(partial.名称, u"謎"_s);
    EXPECT_EQ(partial.科目単価, 123);
    EXPECT_EQ(partial.部門名称, u""_s);
    EXPECT_EQ(partial.数量固定, 5);
    EXPECT_EQ(partial.サービス名称, u"別"_s);
    EXPECT_EQ(partial.サービス区分, 2);

    Uriage_Rec missing = preset(5000);
    // Item 5000 has no row, so the texts are cleared while the price and service class keep 123
    // and 5.
    Master::Uriage_Kamoku_Get(missing);
    EXPECT_EQ(missing.名称, u""_s);
    EXPECT_EQ(missing.入湯税名称, u""_s);
    EXPECT_EQ(missing.科目単価, 123);
    EXPECT_EQ(missing.サービス区分, 5);
}

TEST_F(MasterLookupsTest, NyukinMasterGetReadsTheKindsDefaults)
{
    const struct
    {
        const char *name;
        qint32 code;
        QString kind;
        qint32 price, advance, deposit; // from 1, 2, 3
    } cases[] = {
        {"Found", 5, u"現金"_s, 1000, -1, 0},
        {"NullFields", 6, u"内金"_s, 1, 2, -1},
        {"NotFound", 500, u""_s, 1, 2, 3},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Nyukin_Rec rec;
        rec.入金CODE = c.code;
        rec.入金名称 = u"前"_s;
        rec.単価 = 1;
        rec.前受け = 2;
        rec.予約 = 3;
        // In the NullFields case the name and the 予約 flag (-1) are read, while the null price and
        // advance keep 1 and 2. In the NotFound case only the name is cleared.
        Master::Nyukin_Master_Get(rec);
        EXPECT_EQ(rec.入金名称, c.kind);
        EXPECT_EQ(rec.単価, c.price);
        EXPECT_EQ(rec.前受け, c.advance);
        EXPECT_EQ(rec.予約, c.deposit);
    }
}

TEST_F(MasterLookupsTest, TypeLookupsAndTheirTwoFailureStyles)
{
    const struct
    {
        const char *name;
        qint32 sisetu, type;
        // Type_Get: names, colour, flag, text colour (from 11, 12, 13)
        QString getName, getRyaku;
        qint32 getBack, getFlag, getFore;
        // Type_Name_Get: result, short name, name, colour (from "前", "前", 11)
        bool nameFound;
        QString nameRyaku, nameName;
        qint32 nameBack;
    } cases[] = {
        {"Found",
         0,
         1,
         u"和室10畳"_s,
         u"和室"_s,
         255,
         -1,
         65280,
         true,
         u"和室"_s,
         u"和室10畳"_s,
         255},
        {"NullColour", 0, 2, u"洋室"_s, u"洋"_s, 11, 0, 0, false, u"洋"_s, u"洋室"_s, 11},
        {"NotFound", 0, 150, u""_s, u""_s, 11, 0, 13, false, u"前"_s, u"前"_s, 11},
        {"OtherFacility", 3, 1, u""_s, u""_s, 11, 0, 13, false, u"前"_s, u"前"_s, 11},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Type_Rec rec;
        rec.Sisetu = c.sisetu;
        rec.Type = c.type;
        rec.タイプ名称 = u"前"_s;
        rec.タイプ略称 = u"前"_s;
        rec.表示色 = 11;
        rec.色表示する = 12;
        rec.文字色 = 13;
        Type_Rec byName = rec;

        // With a null colour, Type_Get keeps the colour at 11 yet still reads the flag and text
        // colour as 0. With no row it clears the names and the flag but keeps 11 and 13 for the
        // two colours.
        Master::Type_Get(rec);
        EXPECT_EQ(rec.タイプ名称, c.getName);
        EXPECT_EQ(rec.タイプ略称, c.getRyaku);
        EXPECT_EQ(rec.表示色, c.getBack);
        EXPECT_EQ(rec.色表示する, c.getFlag);
        EXPECT_EQ(rec.文字色, c.getFore);

        // Type_Name_Get returns true only in the Found case. A null colour returns false after the
        // names are read, and a missing row leaves even the names at 前.
        EXPECT_EQ(Master::Type_Name_Get(byName), c.nameFound);
        EXPECT_EQ(byName.タイプ略称, c.nameRyaku);
        EXPECT_EQ(byName.タイプ名称, c.nameName);
        EXPECT_EQ(byName.表示色, c.nameBack);
        EXPECT_EQ(byName.色表示する, 12); // never read by the name lookup
        EXPECT_EQ(byName.文字色, 13);
    }
}

TEST_F(MasterLookupsTest, RoomLookups)
{
    const struct
    {
        const char *name;
        qint32 room;
        bool heyaFound;
        QString ryaku, meisyo;
        qint32 type; // Heya_Get, from 9
        bool heyaTypeFound;
        QString htRyaku, htTypeName;
        qint32 htType, htBack; // Heya_Type_Get, from 9 and 11
    } cases[] = {
        {"Found", 101, true, u"松"_s, u"松の間"_s, 1, true, u"松"_s, u"和室10畳"_s, 1, 255},
        // A null type code fails the last read of Heya_Get (names stay read) and ends
        // Heya_Type_Get's reading after the names, still true: the room exists.
        {"NullTypeCode", 102, false, u"竹"_s, u"竹の間"_s, 9, true, u"竹"_s, u""_s, 9, 11},
        // A type without a row: the room comes back with null type fields.
        {"TypeMissing", 103, true, u"離"_s, u"離れ"_s, 150, true, u"離"_s, u""_s, 150, 11},
        {"NotFound", 1500, false, u"前"_s, u"前"_s, 9, false, u""_s, u""_s, 9, 11},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Heya_Rec rec;
        rec.Sisetu = 0;
        rec.部屋CODE = c.room;
        rec.略称 = u"前"_s;
        rec.名称 = u"前"_s;
        rec.タイプ名称 = u"前"_s;
        rec.タイプCODE = 9;
        rec.表示色 = 11;
        Heya_Rec typed = rec;
        typed.Sisetu = 7; // never read: the room side always uses Sisetu_Index

        // Heya_Get uses rec.Sisetu (0 here) and leaves the names at 前 on a miss; it never writes
        // タイプ名称.
        EXPECT_EQ(Master::Heya_Get(rec), c.heyaFound);
        EXPECT_EQ(rec.略称, c.ryaku);
        EXPECT_EQ(rec.名称, c.meisyo);
        EXPECT_EQ(rec.タイプCODE, c.type);
        EXPECT_EQ(rec.タイプ名称, u"前"_s);

        // For a missing room, Heya_Type_Get clears both names but keeps type code 9 and colour 11.
        EXPECT_EQ(Master::Heya_Type_Get(typed), c.heyaTypeFound);
        EXPECT_EQ(typed.略称, c.htRyaku);
        EXPECT_EQ(typed.タイプ名称, c.htTypeName);
        EXPECT_EQ(typed.タイプCODE, c.htType);
        EXPECT_EQ(typed.表示色, c.htBack);
    }

    // Heya_Get takes the facility from the record.
    Heya_Rec other;
    other.Sisetu = 3;
    other.部屋CODE = 101;
    // Room 101 exists at facility 0, not at facility 3, so this lookup fails.
    EXPECT_FALSE(Master::Heya_Get(other));
}

// The room list of the facility's index: every room with its type, or one type's rooms (the type
// as keyed), rooms without a name left out; another index has rooms of its own (none here).
TEST_F(MasterLookupsTest, RoomListOfAllTypesOrOne)
{
    // Each room is listed as code, short name, type short name, type code and colour.
    const auto listed = [](const std::vector<Heya_Rec> &rooms) {
        QStringList out;
        for (const Heya_Rec &r : rooms)
            out << u"%1 %2 %3 %4 %5"_s.arg(r.部屋CODE).arg(r.略称, r.タイプ略称).arg(r.タイプCODE).arg(
                       r.表示色);
        return out;
    };
    app::G.Sisetu_Index = 0;
    // Room 102's null type lists as 0, and room 103's missing type gives an empty short name and
    // colour 0. Room 101 carries type 1's colour 255.
    EXPECT_EQ(listed(Master::Heya_List()),
              QStringList({u"101 松 和室 1 255"_s, u"102 竹  0 0"_s, u"103 離  150 0"_s}));
    // In the one-type list the colour reads 0 rather than 255, and no room has type 2.
    EXPECT_EQ(listed(Master::Heya_List(u"01"_s)), QStringList{u"101 松 和室 1 0"_s});
    EXPECT_TRUE(Master::Heya_List(u"02"_s).empty());
    app::G.Sisetu_Index = 1;
    EXPECT_TRUE(Master::Heya_List().empty());
}

TEST_F(MasterLookupsTest, TextLookupsFallBackToEmptyText)
{
    // Prefecture names come from the 県CD of the postal code rows added in SetUp. A code with no
    // row, letters or empty text gives "".
    EXPECT_EQ(Master::Ken_Name_Get(u"13"_s), u"東京都"_s);
    EXPECT_EQ(Master::Ken_Name_Get(u"01"_s), u"北海道"_s);
    EXPECT_EQ(Master::Ken_Name_Get(u"00"_s), u""_s);
    EXPECT_EQ(Master::Ken_Name_Get(u"ab"_s), u""_s);
    EXPECT_EQ(Master::Ken_Name_Get(u""_s), u""_s);

    QString ken = u"x"_s, kencd = u"y"_s;
    // Two rows for one postal code: the first in load order counts.
    EXPECT_EQ(Master::Yubin_Get(u"1000001"_s, ken, kencd), u"千代田区千代田"_s);
    EXPECT_EQ(ken, u"東京都"_s);
    EXPECT_EQ(kencd, u"13"_s);
    // An unknown postal code also clears both out parameters.
    EXPECT_EQ(Master::Yubin_Get(u"9999999"_s, ken, kencd), u""_s);
    EXPECT_EQ(ken, u""_s);
    EXPECT_EQ(kencd, u""_s);
    // A null address reads as empty text, like a stored one.
    EXPECT_EQ(Master::Yubin_Get(u"0600000"_s, ken, kencd), u""_s);
    EXPECT_EQ(ken, u"北海道"_s);

    QString s = u"前の値"_s;
    // Code "01" finds staff code 1, and s is cleared whether or not a name is found.
    EXPECT_EQ(Master::Tanto_Name_Get(u"01"_s, s), u"山田"_s);
    EXPECT_EQ(s, u""_s);
    s = u"前の値"_s;
    EXPECT_EQ(Master::Tanto_Name_Get(u"100"_s, s), u""_s);
    EXPECT_EQ(s, u""_s);
}

TEST_F(MasterLookupsTest, FreeNameGetPicksTheMasterByItem)
{
    const struct
    {
        qint16 item;
        QString name;
    } cases[] = {{0, u"値1"_s},
                 {1, u"値2"_s},
                 {2, u"値3"_s},
                 {3, u"値4"_s},
                 {4, u"値5"_s},
                 {5, u"値6"_s},
                 {7, u"値6"_s},
                 {-1, u"値6"_s}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // Items 0 to 5 pick masters 1 to 6, and 7 and -1 both go to master 6. Code "100" has no
        // row in any master.
        EXPECT_EQ(Master::Free_Name_Get(u"03"_s, c.item), c.name);
        EXPECT_EQ(Master::Free_Name_Get(u"100"_s, c.item), u""_s);
    }
}

TEST_F(MasterLookupsTest, TwoRowsOfOneCodeReadTheFirst)
{
    // Dropping the unique indexes lets a second row with the same code go in after the one SetUp
    // wrote.
    dropUniqueKey(u"UX_M_売上部門"_s);
    dropUniqueKey(u"UX_M_担当者マスタ"_s);
    dropUniqueKey(u"UX_M_部屋マスタ"_s);
    exec(uR"(
INSERT INTO "M_売上部門" ("部門CODE", "部門名称", "数量固定", "宿泊部門") VALUES (1, '二行目', 0, 0);
INSERT INTO "M_担当者マスタ" ("担当CODE", "担当名") VALUES (1, '二行目');
INSERT INTO "M_部屋マスタ" ("施設CODE", "部屋CODE", "略称", "名称", "タイプCODE")
  VALUES (0, 101, '二', '二行目', 2);
)"_s);
    Bumon_Rec b;
    b.Code = 1;
    Master::Bumon_Get(b);
    EXPECT_EQ(b.部門名称, u"宿泊"_s);
    EXPECT_EQ(b.数量固定, -1);
    QString s;
    EXPECT_EQ(Master::Tanto_Name_Get(u"1"_s, s), u"山田"_s);
    Heya_Rec h;
    h.部屋CODE = 101;
    // The second row for room 101 has type 2, so reading 和室10畳 (type 1) shows the first row was
    // used.
    ASSERT_TRUE(Master::Heya_Type_Get(h));
    EXPECT_EQ(h.名称, u"松の間"_s);
    EXPECT_EQ(h.タイプ名称, u"和室10畳"_s);
}

TEST_F(MasterLookupsTest, AMissingQueryReachesTheCaller)
{
    // With the stored query removed and the catalog reloaded, the lookup fails at the query itself
    // and throws db::Error, rather than returning "" as it does for a missing row.
    exec(u"DELETE FROM \"main\".\"_StoredQuery\" WHERE \"name\" = 'Q_県名_GET'"_s);
    mainDb->reloadCatalog();
    EXPECT_THROW(Master::Ken_Name_Get(u"13"_s), db::Error);
}

// The code-and-name lists a report reads its columns and groups from, blank names included, and
// a department's name by the code text as the settings window shows it.
TEST_F(MasterLookupsTest, DepartmentAndCategoryListsAndNames)
{
    exec(uR"(
UPDATE "M_入金部門" SET "入金部門名称" = ' 現金部門 ' WHERE "入金部門CODE" = 2;
UPDATE "M_項目区分" SET "項目区分名称" = '料飲' WHERE "項目区分CODE" = 3;
)"_s);
    // Returns the total number of entries together with the named entries only, so blank entries
    // are counted but not listed.
    const auto listed = [](const std::vector<Code_Name> &list) {
        QStringList out;
        for (const Code_Name &c : list)
            if (!c.name.isEmpty())
                out << u"%1=%2"_s.arg(c.code).arg(c.name);
        return std::pair{int(list.size()), out};
    };
    const auto departments = listed(Master::Nyukin_Bumon_List());
    // The list shows the name trimmed, although Nyukin_Bumon_Name_Get below returns it with its
    // blanks.
    EXPECT_EQ(departments.second, QStringList{u"2=現金部門"_s});
    EXPECT_EQ(departments.first,
              count(u"SELECT count(*) FROM \"M_入金部門\""_s)); // the blank ones too
    EXPECT_EQ(listed(Master::Komoku_Kubun_List()).second, QStringList{u"3=料飲"_s});

    const struct
    {
        const char *name;
        QString code, payment, sales;
    } cases[] = {
        {"Found", u"02"_s, u" 現金部門 "_s, u"料理"_s}, // as stored, blanks kept
        {"NullName", u"03"_s, u""_s, u""_s},
        {"Empty", u""_s, u""_s, u""_s},
        {"NoRow", u"999"_s, u""_s, u""_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // "02" finds code 2 in both masters despite the leading zero. Sales department 3 was given
        // a null name in SetUp.
        EXPECT_EQ(Master::Nyukin_Bumon_Name_Get(c.code), c.payment);
        EXPECT_EQ(Master::Uriage_Bumon_Name_Get(c.code), c.sales);
    }
}
