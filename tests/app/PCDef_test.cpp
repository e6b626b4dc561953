/*
 * PCDef's readers of the terminal database are tested here: the terminal defaults with the
 * own-facility lookup in the facility table, the tab/page/position room layout for a facility key
 * and its deletion, the display colours, and the display-item rows. Each test works on a fresh
 * install's terminal database, opened here as pc so the fixture can seed rows with SQL and count
 * them. The globals are reset around each case because every reader writes into app::G. The
 * start-order test shows that when the terminal defaults are read before the facility table, the
 * lookup finds nothing.
 */
#include "TempInstall.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/PCDef.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct PCDefTest : ::testing::Test
{
    TempInstall inst;
    std::unique_ptr<db::Database> pc;

    void SetUp() override
    {
        app::resetGlobals();
        pc = std::make_unique<db::Database>(inst.terminalFile(u"kelvane_pc.imp"_s));
    }

    void TearDown() override { app::resetGlobals(); }

    // count(*) always yields one row, so -1 means the step did not reach SQLITE_ROW.
    qint64 count(const QString &sql)
    {
        auto st = pc->prepare(sql);
        return sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : -1;
    }

    // room and name are spliced into the SQL text as given, so callers pass a quoted literal or
    // NULL for the page name.
    void layoutRow(int sisetu, int tab, int page, int pos, const QString &room, const QString &name)
    {
        pc->exec(u"INSERT INTO \"PC_表示タブ設定\" (\"施設CODE\", \"表示タブ\", \"ページ\", "
                 u"\"表示場所\", "
                 u"\"部屋CODE\", \"ページ名称\") VALUES (%1, %2, %3, %4, %5, %6)"_s.arg(sisetu)
                     .arg(tab)
                     .arg(page)
                     .arg(pos)
                     .arg(room, name));
    }
};

} // namespace

TEST_F(PCDefTest, OwnFacilityLookupStaysInsideTheTable)
{
    const struct
    {
        const char *name;
        int maxSisetu, jisisetu;
        bool tableLoaded; // false: the lookup runs before the facility table is loaded
        int index;
        QString facility;
    } cases[] = {
        // At start-up the table is still empty: any own code leaves index 0 and no name.
        {"BeforeTableLoadOwnCode3", 1, 3, false, 0, u""_s},
        {"BeforeTableLoadOwnCode0", 1, 0, false, 0, u""_s},
        {"FoundWithinBound", 2, 30, true, 2, u"別館"_s},
        {"OutsideBound", 1, 30, true, 0, u""_s},
        // A bound past the table searches the whole table and stops there.
        {"BoundPastTableFound", 500, 60, true, 5, u"離れ"_s},
        {"BoundPastTableMissing", 500, 99, true, 0, u""_s},
        {"NegativeBound", -1, 0, true, 0, u""_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting per case empties the facility table, which is what the cases with tableLoaded
        // false rely on.
        app::resetGlobals();
        if (c.tableLoaded) {
            auto &t = app::G.Sisetu_Teigi;
            t[0] = {10, u"本館"_s, 10};
            t[1] = {20, u"新館"_s, 10};
            t[2] = {30, u"別館"_s, 10};
            t[5] = {60, u"離れ"_s, 10};
        }
        // The maximum facility count bounds the lookup to indices 0 through the bound. Code 30 at
        // index 2 is found with a bound of 2 but not with 1, and a bound of 500 stops at the end
        // of the table.
        pc->exec(u"UPDATE \"PC_端末規定値\" SET \"最大施設数\" = %1, \"自施設CODE\" = %2, "
                 u"\"自端末CODE\" = 4"_s.arg(c.maxSisetu)
                     .arg(c.jisisetu));
        PCDef::PC_Kiteiti_Get();
        EXPECT_EQ(app::G.Jisisetu_Code, c.jisisetu);
        EXPECT_EQ(app::G.Jitanmatu_Code, 4);
        // A failed lookup leaves index 0 and an empty name; it does not fall back to the name of
        // entry 0.
        EXPECT_EQ(app::G.Sisetu_Index, c.index);
        EXPECT_EQ(app::G.Jisisetu_Name, c.facility);
    }
}

TEST_F(PCDefTest, StartOrderLeavesTheFirstFacilityKey)
{
    // The own-facility lookup runs before the facility table is read, whatever the own code.
    TempInstall sample(TempInstall::Data::Sample);
    db::Database main(sample.terminalFile(u"kelvane.imp"_s));
    db::Database spc(sample.terminalFile(u"kelvane_pc.imp"_s));
    spc.exec(u"UPDATE \"PC_端末規定値\" SET \"自施設CODE\" = 0, \"最大施設数\" = 5"_s);
    // Db_Main points at this local database and is cleared before that database goes out of scope.
    app::DB.Db_Main = &main;
    PCDef::PC_Kiteiti_Get();
    Kiteiti::Sisetu_Teigi_Get();
    app::DB.Db_Main = nullptr;
    // Index 0 and no name show that the lookup ran on the still-empty table, even though the later
    // Sisetu_Teigi_Get fills entry 0.
    EXPECT_EQ(app::G.Sisetu_Index, 0);
    EXPECT_EQ(app::G.Jisisetu_Name, u""_s);
    EXPECT_EQ(app::G.Sisetu_Teigi[0].施設名称, u"湯の宿 山海荘"_s);
}

TEST_F(PCDefTest, LayoutRowsBuildTabsPagesAndBoxes)
{
    layoutRow(0, 1, 1, 1, u"101"_s, u"'一階'"_s);
    layoutRow(0, 1, 1, 2, u"102"_s, u"'一階(改)'"_s); // last row of a page names it
    layoutRow(0, 1, 2, 73, u"201"_s, u"NULL"_s);
    layoutRow(0, 1, 5, 3, u"501"_s, u"' 五階 '"_s);
    layoutRow(0, 1, 5, 3, u"502"_s, u"' 五階 '"_s);    // same box again: the later row wins
    layoutRow(0, 2, 0, 0, u"1"_s, u"'zero'"_s);        // page and position 0 are inside the table
    layoutRow(0, 1, 1, 74, u"999"_s, u"'一階(改)'"_s); // position past the table: room ignored
    layoutRow(0, 7, 1, 1, u"999"_s, u"'x'"_s);         // tab past the table: ignored
    layoutRow(0, 3, 150, 1, u"999"_s, u"'x'"_s);       // page past the table: not even counted
    layoutRow(1, 0, 9, 1, u"999"_s, u"'x'"_s);         // another facility key
    app::G.Tab_Settei[0].ページ数 = 42;                // stale content is cleared
    app::G.Tab_Settei[1].Page[3].使用[7] = -1;

    // ページ数 is the highest page number seen for a tab. Tab 1 has pages 1, 2 and 5, so it counts 5,
    // and its empty pages 3 and 4 stay zeroed. Tab 2 has only page 0, and the page-150 row on tab
    // 3 is dropped, so both count 0. A placed room's 使用 entry becomes -1.
    PCDef::Tab_Settei_Get(0);
    const auto &tabs = app::G.Tab_Settei;
    EXPECT_EQ(tabs[0].ページ数, 0);
    EXPECT_EQ(tabs[1].ページ数, 5);
    EXPECT_EQ(tabs[2].ページ数, 0);
    EXPECT_EQ(tabs[3].ページ数, 0);
    const auto &p1 = tabs[1].Page[1];
    // Both the 102 row and the ignored position-74 row carry 一階(改), so this holds whether or not
    // an ignored row still names its page.
    EXPECT_EQ(p1.ページ名称, u"一階(改)"_s);
    EXPECT_EQ(p1.部屋CODE[1], 101);
    EXPECT_EQ(p1.使用[1], -1);
    EXPECT_EQ(p1.部屋CODE[2], 102);
    EXPECT_EQ(p1.使用[3], 0);
    EXPECT_EQ(tabs[1].Page[2].部屋CODE[73], 201);
    EXPECT_EQ(tabs[1].Page[2].ページ名称, u""_s);
    EXPECT_EQ(tabs[1].Page[5].部屋CODE[3], 502);
    EXPECT_EQ(tabs[1].Page[5].ページ名称, u" 五階 "_s);
    for (int page : {3, 4}) {
        SCOPED_TRACE(page);
        for (int pos = 0; pos < PCDef::Tab_Rec::positionCount; ++pos) {
            EXPECT_EQ(tabs[1].Page[page].使用[pos], 0);
            EXPECT_EQ(tabs[1].Page[page].部屋CODE[pos], 0);
        }
    }
    EXPECT_EQ(tabs[2].Page[0].部屋CODE[0], 1);
    EXPECT_EQ(tabs[2].Page[0].ページ名称, u"zero"_s);

    // Deleting removes this key's rows only and leaves the layout in memory alone.
    PCDef::Tab_Settei_Del(0);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"PC_表示タブ設定\" WHERE \"施設CODE\" = 0"_s), 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM \"PC_表示タブ設定\" WHERE \"施設CODE\" = 1"_s), 1);
    EXPECT_EQ(tabs[1].ページ数, 5);
    // Reading again after the delete finds no rows for key 0, so every tab count and every flag is
    // back to zero.
    PCDef::Tab_Settei_Get(0);
    for (int t = 0; t < PCDef::tabCount; ++t)
        EXPECT_EQ(tabs[t].ページ数, 0) << t;
    EXPECT_EQ(tabs[1].Page[1].使用[1], 0);
}

TEST_F(PCDefTest, SampleLayoutFillsTheBoards)
{
    TempInstall sample(TempInstall::Data::Sample);
    PCDef::Tab_Settei_Get(0);
    const auto &tabs = app::G.Tab_Settei;
    EXPECT_EQ(tabs[0].ページ数, 1);
    EXPECT_EQ(tabs[0].Page[1].部屋CODE[1], 101);
    EXPECT_EQ(tabs[0].Page[1].部屋CODE[20], 404);
    EXPECT_EQ(tabs[3].ページ数, 2);
    EXPECT_EQ(tabs[3].Page[2].ページ名称, u"3-4階"_s);
}

TEST_F(PCDefTest, ColoursLoadByCodeAndKeepEntriesWithoutRows)
{
    // Code 3's row is deleted, codes 20 and -1 are added, and code 5 gets explicit colours with
    // Col3 NULL, so each rule of the loader has its own case.
    pc->exec(u"DELETE FROM \"PC_表示色\" WHERE \"code\" = 3; "
             u"INSERT INTO \"PC_表示色\" VALUES (20, 1, 2, 3, 4), (-1, 1, 2, 3, 4); "
             u"UPDATE \"PC_表示色\" SET \"Col1\" = 255, \"Col2\" = 65280, \"Col2t\" = 16711680, "
             u"\"Col3\" = NULL WHERE \"code\" = 5"_s);
    app::G.Hyoji_Color[3] = {11, 12, 13, 14};
    app::G.Hyoji_Color[5].Col3 = 77;
    PCDef::Color_Get();
    const auto &c = app::G.Hyoji_Color;
    EXPECT_EQ(c[0].Col2, 0xFFFFFF);
    EXPECT_EQ(c[5].Col1, 255);
    EXPECT_EQ(c[5].Col2, 65280);
    EXPECT_EQ(c[5].Col2t, 16711680);
    EXPECT_EQ(c[5].Col3, 77); // an empty colour leaves the entry's colour
    EXPECT_EQ(c[3].Col1, 11); // no row: the colours from before stay
    EXPECT_EQ(c[3].Col3, 14);
    EXPECT_EQ(c[13].Col1, 245 + 256 * 240 + 65536 * 255);
    EXPECT_EQ(c[14].Col1, 0);
    EXPECT_EQ(c[20].Col1, 0); // code 20 is never loaded
}

TEST_F(PCDefTest, DisplayItemsReadAtMostSixRowsAndLeaveMissingRowsEmpty)
{
    // Each generated row is for facility key 0, with its row number in the second column. Its
    // items are a padded first item, a NULL third, an empty fourth, and r<n> and 十<n> as the fifth
    // and tenth.
    const auto fill = [](int rows) {
        QString sql = u"DELETE FROM \"PC_表示項目\";"_s;
        for (int r = 0; r < rows; ++r)
            sql +=
                u" INSERT INTO \"PC_表示項目\" VALUES (0, %1, ' 氏名 ', '会社', NULL, '', 'r%1', "
                u"'6', '7', '8', '9', '十%1');"_s.arg(r);
        return sql;
    };

    const struct
    {
        const char *name;
        int rows;
    } cases[] = {{"NoRows", 0}, {"ThreeRows", 3}, {"SixRows", 6}, {"EightRows", 8}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pc->exec(fill(c.rows));
        // A row for facility key 1 is added in every case, so reading key 0 must filter it out.
        pc->exec(
            u"INSERT INTO \"PC_表示項目\" VALUES (1, 0, 'other', '', '', '', '', '', '', '', '', '')"_s);
        // Marking every item stale shows that rows beyond those read are cleared to empty strings.
        for (auto &row : app::G.Hyoji_Komoku)
            row.fill(u"stale"_s);
        // Eight rows must not throw; only the first komokuRows rows are stored.
        ASSERT_NO_THROW(PCDef::Komoku_Get(0));
        for (int r = 0; r < PCDef::komokuRows; ++r) {
            SCOPED_TRACE(r);
            const auto &row = app::G.Hyoji_Komoku[r];
            if (r < c.rows) {
                EXPECT_EQ(row[0], u"氏名"_s); // trimmed
                EXPECT_EQ(row[1], u"会社"_s);
                EXPECT_EQ(row[2], u""_s); // empty field
                EXPECT_EQ(row[4], u"r%1"_s.arg(r));
                EXPECT_EQ(row[9], u"十%1"_s.arg(r)); // the tenth, 表示項目１０
            } else {
                for (const QString &item : row)
                    EXPECT_EQ(item, u""_s);
            }
        }
    }
}

TEST_F(PCDefTest, SeededDisplayItemsComeInBoardOrder)
{
    // Checks the fresh install's seeded item text for key 0 at the first and last items of row 0
    // and at the first item of row 3.
    PCDef::Komoku_Get(0);
    EXPECT_EQ(app::G.Hyoji_Komoku[0][0], u"部屋番号"_s);
    EXPECT_EQ(app::G.Hyoji_Komoku[0][9], u"備考２"_s);
    EXPECT_EQ(app::G.Hyoji_Komoku[3][0], u"氏名"_s);
}
