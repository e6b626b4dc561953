#include "ScriptedUi.h"
#include "app/F_Backup.h"
#include "app/Globals.h"
#include "app/Module1.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "chart/F_Main.h"
#include "chart/Kusitu.h"
#include "data/ChartCache.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Every state a window or procedure keeps between calls goes back to its start value through
// the one reset, so no test has to know which of them another test may have changed.
TEST(OneReset, PutsEveryKeptStateBack)
{
    app::resetGlobals();
    app::G.Select_Ukeban = u"000123"_s;
    app::G.Ido_Mode = 1;
    Master::Heya_Chart.beginPeriod(QDate(2030, 1, 1), 3);
    Master::Heya_Chart.addRoom(Master::FieldMap{{u"部屋CODE"_s, 101}, {u"略称"_s, u"松"_s}});
    Master::Heya_Row.Heya_Status = 2;
    Master::Heya_Row.Heya_Shimei = u"山田"_s;
    Hyoji::Kusitu_Month = u"2030/01"_s;
    Module1::Focus_Color = 0x0000FF;
    Module1::Normal_Color = 0x00FF00;
    app::registerWindow(win::F_Calendar, [](QWidget *) {});
    F_Main::Exit_Hook = [](F_Main &) {
    };
    Backup_Probe = [](const char *) {
    };

    app::resetGlobals();

    EXPECT_EQ(app::G.Select_Ukeban, QString());
    EXPECT_EQ(app::G.Ido_Mode, 0);
    EXPECT_EQ(Master::Heya_Chart.findFirst(101), -1);
    EXPECT_EQ(Master::Heya_Chart.days(), 0);
    EXPECT_EQ(Master::Heya_Chart.span(), Master::ChartCache::initialSpan);
    EXPECT_EQ(Master::Heya_Row.Heya_Status, 0);
    EXPECT_EQ(Master::Heya_Row.Heya_Shimei, QString());
    EXPECT_EQ(Hyoji::Kusitu_Month, u"2000/01"_s);
    EXPECT_EQ(Module1::Focus_Color, 0x00FFFF);
    EXPECT_EQ(Module1::Normal_Color, 0xFFFFFF);
    EXPECT_FALSE(app::hasWindow(win::F_Calendar));
    EXPECT_FALSE(F_Main::Exit_Hook);
    EXPECT_FALSE(Backup_Probe);
}
