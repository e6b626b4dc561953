#include "DataFixture.h"
#include "ScriptedUi.h"
#include "data/Master.h"

using namespace Qt::StringLiterals;

namespace {

struct TanmatuTest : DataFixture
{
    ScriptedUi ui;

    QStringList terminals()
    {
        return rows(
            u"SELECT \"PC_ID\", \"NAME\", \"use\" FROM \"T_端末定義\" ORDER BY \"PC_ID\""_s);
    }
};

} // namespace

TEST_F(TanmatuTest, SignOnAndOffKeepOneRowPerTerminal)
{
    app::G.Jitanmatu_Code = 4;
    ui.computerNameValue = u"FRONT01"_s;
    EXPECT_TRUE(Master::Tanmatu_Set(1)); // first start: the row is added
    EXPECT_EQ(terminals(), QStringList({u"4|FRONT01|-1"_s}));

    ui.computerNameValue = u"FRONT02"_s; // the PC was renamed
    EXPECT_TRUE(Master::Tanmatu_Set(0));
    EXPECT_EQ(terminals(), QStringList({u"4|FRONT02|0"_s}));
    EXPECT_TRUE(Master::Tanmatu_Set(2)); // anything but 1 signs off
    EXPECT_EQ(terminals(), QStringList({u"4|FRONT02|0"_s}));

    // A second PC configured as terminal 4 shares the row: the last one to sign on or off wins.
    EXPECT_TRUE(Master::Tanmatu_Set(1));
    ui.computerNameValue = u"BACK01"_s;
    EXPECT_TRUE(Master::Tanmatu_Set(0));
    app::G.Jitanmatu_Code = 0;
    EXPECT_TRUE(Master::Tanmatu_Set(1));
    EXPECT_EQ(terminals(), QStringList({u"0|BACK01|-1"_s, u"4|BACK01|0"_s}));
}

TEST_F(TanmatuTest, ASignOnThatCannotBeWrittenIsNeitherHiddenNorDuplicated)
{
    app::G.Jitanmatu_Code = 4;
    ASSERT_TRUE(Master::Tanmatu_Set(1));
    refuse(u"UPDATE"_s, u"T_端末定義"_s);
    EXPECT_FALSE(Master::Tanmatu_Set(0));
    EXPECT_EQ(terminals(), QStringList({u"4|FRONT01|-1"_s}));
}

TEST_F(TanmatuTest, ComputerNameIsCutToFifteenBytes)
{
    const struct
    {
        const char *name;
        QString host, stored;
    } cases[] = {
        {"Short", u"FRONT01"_s, u"FRONT01"_s},
        {"Exactly15", u"ABCDEFGHIJKLMNO"_s, u"ABCDEFGHIJKLMNO"_s},
        {"LongerIsCutNotLost", u"front-desk-terminal-01.inn.local"_s, u"front-desk-term"_s},
        // Two bytes per character: seven fit, the eighth would be split and is dropped.
        {"DoubleByte", u"フロント受付端末一号"_s, u"フロント受付端"_s},
        {"None", u""_s, u"????"_s},
    };

    app::G.Jitanmatu_Code = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.computerNameValue = c.host;
        EXPECT_EQ(Master::PC_Name_Get(), c.stored);
        Master::Tanmatu_Set(1);
        EXPECT_EQ(value(u"SELECT \"NAME\" FROM \"T_端末定義\" WHERE \"PC_ID\" = 1"_s), c.stored);
    }
}
