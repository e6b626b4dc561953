/*
 * Kiteiti's loaders read the system defaults and the facility definitions from the data database
 * into app::G, using a throwaway install whose main database is published through app::DB.Db_Main
 * while each test runs. Each case rewrites the rows with SQL, resets the globals, seeds marker
 * values, runs the loader and compares the globals. The expectations therefore show which fields
 * overwrite, which keep their marker, and how numbers are rounded and range-checked. The main
 * database holds the stored queries, so removing one there makes the loader throw.
 */
#include "TempInstall.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct KiteitiTest : ::testing::Test
{
    TempInstall inst;
    std::unique_ptr<db::Database> main;
    std::unique_ptr<db::Database> data;

    void SetUp() override
    {
        app::resetGlobals();
        main = std::make_unique<db::Database>(inst.terminalFile(u"kelvane.imp"_s));
        data = std::make_unique<db::Database>(inst.dataFile(u"kelvane_d.imp"_s));
        app::DB.Db_Main = main.get();
    }

    void TearDown() override
    {
        // Db_Main points into the database owned by this fixture, so it is cleared before the
        // fixture's members are destroyed and never dangles.
        app::DB.Db_Main = nullptr;
        app::resetGlobals();
    }
};

} // namespace

TEST_F(KiteitiTest, SystemDefaultsKeepStoredTextAndRoundNumbers)
{
    const struct
    {
        const char *name;
        QString set; // SET clause applied to the defaults row
        QString free1, free2, nin4;
        // These hold the expected Syohizei_Ritu and Kansi_Kankaku. HalfToEvenAndRange expects 2
        // for a stored 2.5, and it keeps the marker 7 for 70000, which does not fit 16 bits.
        int ritu, kansi;
        QString nendo;
    } cases[] = {
        {"AsSeeded",
         u"\"id\" = 1"_s,
         u"自由項目１"_s,
         u"自由項目２"_s,
         u"幼児"_s,
         10,
         1,
         u"04/01"_s},
        {"SpacesKept",
         u"\"自由項目名１\" = ' 会員 ', \"自由項目名２\" = '   ', \"消費税率\" = 5"_s,
         u" 会員 "_s,
         u"   "_s,
         u"幼児"_s,
         5,
         1,
         u"04/01"_s},
        // Empty fields leave the globals as they were before the call (7, "old" below).
        {"EmptyFieldsLeaveGlobals",
         u"\"自由項目名１\" = NULL, \"人数表記４\" = NULL, \"消費税率\" = NULL, \"監視間隔\" = "
         u"NULL, "
         u"\"年度開始日\" = NULL"_s,
         u"old"_s,
         u"自由項目２"_s,
         u"old"_s,
         7,
         7,
         u"old"_s},
        // 2.5 rounds half to even; an interval beyond 16 bits cannot be read.
        {"HalfToEvenAndRange",
         u"\"消費税率\" = 2.5, \"監視間隔\" = 70000, \"年度開始日\" = '10/01'"_s,
         u"自由項目１"_s,
         u"自由項目２"_s,
         u"幼児"_s,
         2,
         7,
         u"10/01"_s},
        {"ZeroInterval",
         u"\"監視間隔\" = 0"_s,
         u"自由項目１"_s,
         u"自由項目２"_s,
         u"幼児"_s,
         10,
         0,
         u"04/01"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same seeded row and then applies only its own SET clause, so
        // one case's edits never carry into the next.
        data->exec(
            u"DELETE FROM \"D_システム規定値\"; INSERT INTO \"D_システム規定値\" VALUES (1, "
            u"'自由項目１', '自由項目２', '自由項目３', '自由項目４', '自由項目５', '自由項目６', "
            u"'大人男', '大人女', '子供', '幼児', 10, 1, '04/01')"_s);
        data->exec(u"UPDATE \"D_システム規定値\" SET "_s + c.set);
        app::resetGlobals();
        // The markers "old" and 7 are what EmptyFieldsLeaveGlobals looks for: a NULL column must
        // leave them untouched.
        app::G.Free_Name[1] = app::G.Nin_Name[4] = app::G.Nendo_Kaisi = u"old"_s;
        app::G.Syohizei_Ritu = app::G.Kansi_Kankaku = 7;
        Kiteiti::System_Kiteiti_Get();
        EXPECT_EQ(app::G.Free_Name[1], c.free1);
        EXPECT_EQ(app::G.Free_Name[2], c.free2);
        EXPECT_EQ(app::G.Free_Name[6], u"自由項目６"_s);
        EXPECT_EQ(app::G.Nin_Name[1], u"大人男"_s);
        EXPECT_EQ(app::G.Nin_Name[4], c.nin4);
        EXPECT_EQ(app::G.Syohizei_Ritu, c.ritu);
        EXPECT_EQ(app::G.Kansi_Kankaku, c.kansi);
        EXPECT_EQ(app::G.Nendo_Kaisi, c.nendo);
    }
}

TEST_F(KiteitiTest, EmptyDefaultsTableLeavesStartValues)
{
    // With no defaults row the loader assigns nothing, so the values from resetGlobals remain:
    // empty strings and zero.
    data->exec(u"DELETE FROM \"D_システム規定値\""_s);
    Kiteiti::System_Kiteiti_Get();
    EXPECT_EQ(app::G.Free_Name[1], u""_s);
    EXPECT_EQ(app::G.Nin_Name[1], u""_s);
    EXPECT_EQ(app::G.Syohizei_Ritu, 0);
    EXPECT_EQ(app::G.Kansi_Kankaku, 0);
    EXPECT_EQ(app::G.Nendo_Kaisi, u""_s);
}

TEST_F(KiteitiTest, FacilityTableTakesTheFirstSixRowsOnly)
{
    data->exec(u"DELETE FROM \"D_施設定義\"; INSERT INTO \"D_施設定義\" VALUES "
               u"(1, '本館', 100), (2, NULL, 20), (3, ' 別館 ', NULL), (4, 'D', 4), (5, 'E', 5), "
               u"(6, 'F', 6), (7, 'G', 7), (8, 'H', 8)"_s);
    // Index 7 is seeded with stale data to show that the loader clears the entries past the rows
    // it takes, as well as filling the first six.
    app::G.Sisetu_Teigi[7] = {99, u"stale"_s, 9};
    Kiteiti::Sisetu_Teigi_Get();
    const auto &t = app::G.Sisetu_Teigi;
    EXPECT_EQ(t[0].施設CODE, 1);
    EXPECT_EQ(t[0].施設名称, u"本館"_s);
    EXPECT_EQ(t[0].最大部屋数, 100);
    EXPECT_EQ(t[1].施設名称, u""_s); // empty name stays empty
    EXPECT_EQ(t[2].施設名称, u" 別館 "_s);
    EXPECT_EQ(t[2].最大部屋数, 0); // empty count keeps 0
    EXPECT_EQ(t[5].施設CODE, 6);
    for (size_t i = 6; i < t.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t[i].施設CODE, 0);
        EXPECT_EQ(t[i].施設名称, u""_s);
        EXPECT_EQ(t[i].最大部屋数, 0);
    }
}

TEST_F(KiteitiTest, MissingQueryReachesTheCaller)
{
    // reloadCatalog is called after the deletion so the removed query is no longer found. The
    // db::Error then propagates out of Sisetu_Teigi_Get instead of being swallowed.
    main->exec(u"DELETE FROM \"_StoredQuery\" WHERE \"name\" = 'Q_施設定義'"_s);
    main->reloadCatalog();
    EXPECT_THROW(Kiteiti::Sisetu_Teigi_Get(), db::Error);
}
