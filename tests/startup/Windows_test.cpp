#include "app/F_Joho.h"
#include "app/Globals.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "chart/BookingMenus.h"
#include "chart/ChartFixture.h"
#include "chart/F_Main.h"
#include "chart/F_Memo.h"
#include "chart/Hyoji.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reservation/F_Yoyaku.h"
#include "startup/Windows.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The sample inn on a running main window, with the operation log on: a window name that is not
// registered leaves a line there.
struct WindowsTest : ChartFixture
{
    void SetUp() override
    {
        ChartFixture::SetUp();
        app::G.Data_Folder = inst.data();
        app::G.Log_Flag = 1;
        app::G.Log_Prefix = u"00C203012"_s;
        app::G.Hyoji_Hiduke = u"2030/12/30"_s;
    }

    QStringList logLines() const
    {
        QFile f(QDir(inst.data() + u"log"_s).filePath(app::G.Log_Prefix + u"LOGA.TXT"_s));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return txt::fromCp932(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    }

    // The window names the log says were asked for and not registered, by the line's prefix.
    QSet<QString> logged(const QString &prefix) const
    {
        QSet<QString> out;
        for (const QString &line : logLines()) {
            const qsizetype at = line.indexOf(prefix);
            if (at >= 0)
                out.insert(line.mid(at + prefix.size()));
        }
        return out;
    }

    static void chooseEach(const ui::PopupMenu &popup, const QMenu &menu)
    {
        for (QAction *a : menu.actions()) {
            if (a->menu())
                chooseEach(popup, *a->menu());
            else
                popup.dispatch(a);
        }
    }

    static void chooseEach(const ui::PopupMenu &popup) { chooseEach(popup, popup.menu()); }

    // Runs every item of the main menu, every item of the boards' popups and every button that
    // opens a window by name, each in a state in which it reaches its window.
    void openEverything()
    {
        w = std::make_unique<F_Main>();
        w->Form_Load();
        for (QAction *top : w->menuBar()->actions()) {
            if (!top->menu()) {
                top->trigger(); // "情報(&J)"
                continue;
            }
            for (QAction *a : top->menu()->actions())
                if (a != w->Syuryo[0]) // "する" closes the program
                    a->trigger();
        }
        w->Kinmu_Click(); // switched off in the menu

        // A vacant box of the first one-day board selected, and a reservation nobody holds.
        {
            const QSignalBlocker block(w->SSTab1);
            w->SSTab1->setCurrentIndex(0);
            w->Tab_Page.fill(1);
            Hyoji::Hyoji_Main(*w);
        }
        w->Select_Waku1(0, 1, 0);
        app::G.Select_Tab = 0;
        app::G.Select_Ukeban = u"000901"_s;
        app::G.Waku_Ukeban = u"000901"_s;
        app::G.Waku_Heya = 101;
        F_Main_Menu_Shinki0 shinki0(*w);
        chooseEach(shinki0.MENU);
        F_Main_Menu_Shinki shinki(*w);
        chooseEach(shinki.MENU0);
        F_Menu_Henko henko(*w);
        chooseEach(henko.Menu1);
        F_Menu_Henko1 henko1(*w);
        chooseEach(henko1.Menu1);
        Hyoji::Ido_Mode_End(*w);
        F_Menu_Henko2 henko2(*w);
        chooseEach(henko2.Menu2);
        F_Menu_Checkin checkin(*w);
        chooseEach(checkin.MENU);

        F_Joho joho;
        joho.Form_KeyPress(3);
        joho.Form_KeyPress(24);
        F_Memo memo;
        memo.Command7_Click();
        // The reservation window's pickers, line dialogs, room editor and past stay.
        F_Yoyaku yoyaku;
        yoyaku.Cmd_Tanto_Click();
        yoyaku.Cmd_Kokyaku_Click();
        yoyaku.Command7_Click();
        yoyaku.Yubin->setText(u"100"_s);
        yoyaku.Command7_Click();
        yoyaku.Command9_Click();
        yoyaku.Command10_Click();
        yoyaku.FreeBut_Click(0);
        yoyaku.Command11_Click();
        yoyaku.Command14_Click();
        yoyaku.Cmd_Hensyu_Click();
        yoyaku.Spread6->setMaxRows(1);
        yoyaku.Spread6->setActiveRow(1);
        yoyaku.Command1_Click();
    }
};

} // namespace

TEST_F(WindowsTest, EveryNameOpenedIsRegistered)
{
    // Nothing registered: every name asked for is logged as unknown.
    openEverything();
    const QSet<QString> asked = logged(u"Unknown window: "_s);
    // The drive reached the reservation, invoice, chooser, picker and housekeeping openers.
    for (const QStringView name : {win::F_Yoyaku,
                                   win::F_Seikyusyo,
                                   win::F_Ido_Select,
                                   win::F_Select_Tanto,
                                   win::F_Select_Kokyaku,
                                   win::F_HedDel,
                                   win::F_Kako_Seiri,
                                   win::F_Joho,
                                   win::F_Nendo_Bumon,
                                   win::F_Uriage_Nyuryoku,
                                   win::F_Select_Yubin1,
                                   win::F_Select_Yubin2,
                                   win::F_Select_Nengo,
                                   win::F_Yoyaku_Uriage,
                                   win::F_Yoyaku_Nyukin,
                                   win::F_Yoyaku_Edit,
                                   win::F_KakoData})
        EXPECT_TRUE(asked.contains(name.toString())) << name.toString().toStdString();
    EXPECT_GE(asked.size(), 30);

    // The program as it starts: each of them opens.
    startup::registerWindows();
    for (const QString &name : asked)
        EXPECT_TRUE(app::hasWindow(name)) << name.toStdString();
}

// Every opener in the program's sources, whatever library or window it sits in, names its window
// by a constant of app/WindowNames.h, and that window is registered.
TEST_F(WindowsTest, EveryOpenerInTheSourcesNamesARegisteredWindow)
{
    startup::registerWindows();
    const QRegularExpression opener(uR"((?:app::openWindow|Open_Window)\(\s*([^,)]*))"_s);
    const QRegularExpression constant(uR"(^win::(F_\w+)$)"_s);
    int openers = 0;
    QDirIterator it(QStringLiteral(K2_SOURCE_DIR),
                    {u"*.cpp"_s, u"*.h"_s},
                    QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = opener.globalMatch(text); m.hasNext();) {
            const QString arg = m.next().captured(1).trimmed();
            if (arg == u"QStringView name"_s || arg == u"name"_s)
                continue; // the opening functions themselves
            ++openers;
            const auto c = constant.match(arg);
            EXPECT_TRUE(c.hasMatch()) << path.toStdString() << ": " << arg.toStdString();
            const QString name = c.captured(1);
            EXPECT_TRUE(app::hasWindow(name))
                << path.toStdString() << ": " << name.toStdString();
        }
    }
    EXPECT_GE(openers, 40);
}

TEST_F(WindowsTest, AnUnregisteredNameOpensNothingAndIsLogged)
{
    startup::registerWindows();
    EXPECT_FALSE(app::openWindow(u"F_Nonesuch", nullptr));
    EXPECT_EQ(logged(u"Unknown window: "_s), QSet<QString>{u"F_Nonesuch"_s});
    EXPECT_EQ(ui.modalsOpened, 0);

    EXPECT_TRUE(app::openWindow(win::F_Calendar, nullptr));
    EXPECT_EQ(ui.modalsOpened, 1);
    EXPECT_EQ(logLines().size(), 1); // a window that opens logs nothing
}
