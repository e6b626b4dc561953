/*
 * Tests the main chart window's menu bar: the captions and enabled state of every item, and what
 * each item does when triggered. Fake windows registered through app::registerWindow record what
 * they saw on opening: the handed globals, whether Timer1 was on, and the move mode. They then
 * return a chosen result through Dlg_Kekka. Each run puts reservation 000901 into move mode,
 * triggers one item, and checks the globals, the timer, the move label, the header's 使用中 column
 * and whether the page label was redrawn. Hyoji::Ido_Mode_End resets move mode before the next
 * run.
 */
#include "ChartFixture.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/PCDef.h"
#include "app/Paths.h"
#include "app/WindowOpener.h"
#include "chart/F_Main.h"
#include "chart/Hyoji.h"
#include "data/ChartCache.h"
#include "data/Siyo.h"
#include "platform/db/Database.h"
#include "platform/ui/IntervalTimer.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The globals a menu command may hand to its window.
struct Handed
{
    // The defaults serve as the "nothing handed" baseline: a test writes them before a run, so any
    // field a command stores shows up as a difference.
    int Prt_Syubetu = -9;
    qint32 Dlg_Value1 = -99;
    qint32 Dlg_Value2 = -99;
    qint32 Dlg_Value5 = -99;
    qint32 Nendo_Syubetu = -9;
    int Yoyaku_Mode = -9;
    int Nyuryoku_Mode = -9;

    // Snapshots the globals a command may set; only slots 1, 2 and 5 of Dlg_Value are compared.
    static Handed read()
    {
        const auto &g = app::G;
        return {g.Prt_Syubetu,
                g.Dlg_Value[1],
                g.Dlg_Value[2],
                g.Dlg_Value[5],
                g.Nendo_Syubetu,
                g.Yoyaku_Mode,
                g.Nyuryoku_Mode};
    }

    // The inverse of read(); writing a default-built Handed resets every compared global to its
    // baseline.
    void write() const
    {
        auto &g = app::G;
        g.Prt_Syubetu = Prt_Syubetu;
        g.Dlg_Value[1] = Dlg_Value1;
        g.Dlg_Value[2] = Dlg_Value2;
        g.Dlg_Value[5] = Dlg_Value5;
        g.Nendo_Syubetu = Nendo_Syubetu;
        g.Yoyaku_Mode = Yoyaku_Mode;
        g.Nyuryoku_Mode = Nyuryoku_Mode;
    }

    // The defaulted comparison covers all seven fields, so one EXPECT_EQ checks the whole
    // snapshot.
    bool operator==(const Handed &) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print a Handed in
// failure messages.
void PrintTo(const Handed &h, std::ostream *os)
{
    *os << "Prt_Syubetu " << h.Prt_Syubetu << ", Dlg_Value1 " << h.Dlg_Value1 << ", Dlg_Value2 "
        << h.Dlg_Value2 << ", Dlg_Value5 " << h.Dlg_Value5 << ", Nendo_Syubetu " << h.Nendo_Syubetu
        << ", Yoyaku_Mode " << h.Yoyaku_Mode << ", Nyuryoku_Mode " << h.Nyuryoku_Mode;
}

// What a fake window saw when it was opened.
struct Opening
{
    QString name;
    Handed handed;
    // Whether Timer1 was enabled at the moment the window opened, which shows whether the command
    // switched the refresh off first.
    bool timerOn = false;
    // Ido_Mode at opening; -1 only remains if the fake window never ran.
    int idoMode = -1;
};

// The sample inn with a monitoring interval, so the refresh timer runs; free-item names of its
// own so the captions show them.
struct FMainMenuTest : ChartFixture
{
    // One entry per fake-window opening; cleared before each run so its size counts the openings
    // of that run alone.
    std::vector<Opening> opened;
    // The tests use -1 (stored) and 0 (closed without storing).
    int kekka = 0; // what the fake windows return

    // The free-item names and the header row are set before F_Main is built and loaded, so
    // Form_Load sees them; the row starts with 使用中 at 0 so headerMark can tell when move mode
    // holds it.
    void SetUp() override
    {
        ChartFixture::SetUp();
        app::G.Kansi_Kankaku = 1;
        for (int i = 1; i <= 6; ++i)
            app::G.Free_Name[std::size_t(i)] = u"項目"_s + QString::number(i);
        app::DB.Db_Main->exec(u"INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", "
                              "\"ステータス\", \"使用中\") VALUES (0, '000901', 1, 0)"_s);
        w = std::make_unique<F_Main>();
        w->Form_Load();
    }

    void fakeWindow(const QString &name)
    {
        // The lambda captures this, so the result handed back is the value of kekka when the
        // window opens, not when it was registered; the parent widget is ignored.
        app::registerWindow(name, [this, name](QWidget *) {
            opened.push_back({name, Handed::read(), w->Timer1->isEnabled(), app::G.Ido_Mode});
            app::G.Dlg_Kekka = kekka;
        });
    }

    // Move mode on for reservation 000901, as its popup item starts it.
    void startMove()
    {
        app::G.Select_Ukeban = u"000901"_s;
        // A fatal assertion here returns only from this helper; after it succeeds the tests expect
        // headerMark to read "1" until move mode ends.
        ASSERT_TRUE(Siyo::Siyo_TestAndSet(u"000901"_s));
        app::G.Ido_Mode = 1;
        Hyoji::Ido_Mode_Disp(*w);
    }

    // Reads 使用中 of the test reservation as text; returns an empty string if the row is missing.
    QString headerMark()
    {
        auto st = app::DB.Db_Main->prepare(
            u"SELECT \"使用中\" FROM \"T_ヘッダ\" WHERE \"受付番号\" = '000901'"_s);
        if (sqlite3_step(st.get()) != SQLITE_ROW)
            return {};
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    }

    // Collects the caption of every action in menu order; a separator would appear as an empty
    // string.
    static QStringList captions(const QMenu *m)
    {
        QStringList out;
        for (const QAction *a : m->actions())
            out << a->text();
        return out;
    }
};

// How a row runs: triggered like a click on the item, or (an item the user cannot choose) by its
// handler.
using MenuRun = std::function<void(F_Main &)>;

// Builds a runner that fires the named action through QAction::trigger, the same path a menu click
// takes.
MenuRun item(QAction *F_Main::*member)
{
    return [member](F_Main &m) {
        (m.*member)->trigger();
    };
}

// The array form picks one action by index from an item array such as Menu_Seisan or Getuji1.
template <std::size_t N> MenuRun item(std::array<QAction *, N> F_Main::*member, int index)
{
    return [member, index](F_Main &m) {
        (m.*member)[std::size_t(index)]->trigger();
    };
}

} // namespace

// Checks every top-level menu against its expected captions; the 項目N captions come from the
// free-item names set in SetUp.
TEST_F(FMainMenuTest, TheMenuTreeCarriesEveryItemWithItsCaption)
{
    const QStringList seisan{u"予約一覧表(&A)"_s,
                             u"当日滞在者一覧(&A)"_s,
                             u"当日チェックイン一覧(&B)"_s,
                             u"当日チェックアウト一覧(&C)"_s,
                             u"精算明細票（&D)"_s,
                             u"売上集計表(&E)"_s};
    const QStringList settei{
        u"ページ配置(&A)"_s, u"色設定(&B)"_s,    u"表示項目(&C)"_s,   u"項目区分(&D)"_s,
        u"売上部門(&E)"_s,   u"売上科目(&F)"_s,  u"入金部門(&G)"_s,   u"入金科目(&H)"_s,
        u"担当者(&I)"_s,     u"項目1設定(&J)"_s, u"項目2設定(&J)"_s,  u"項目3設定(&L)"_s,
        u"項目4設定(&M)"_s,  u"項目5設定(&N)"_s, u"項目6設定(&O)"_s,  u"部屋タイプ(&O)"_s,
        u"部屋(&P)"_s,       u"部屋備考(&Q)"_s,  u"勤務マスタ(&R)"_s, u"顧客(&S)"_s};
    EXPECT_EQ(captions(w->Menu_Top_Syuryo), (QStringList{u"する(&Y)"_s, u"しない(&N)"_s}));
    EXPECT_EQ(captions(w->Menu_Top_Seisan), seisan);
    EXPECT_EQ(captions(w->Menu_Top_Nitiji),
              (QStringList{u"受付別売上一覧表(&A)"_s,
                           u"請求明細書(&B)"_s,
                           u"営業報告書(&C)"_s,
                           u"売上明細表(&D)"_s,
                           u"入金明細表(&E)"_s}));
    EXPECT_EQ(captions(w->Menu_Top_Getuji),
              (QStringList{u"自由項目別集計(&A)"_s,
                           u"売上部門ごと自由項目・集計表(&G)"_s,
                           u"売上部門(分散)ごと自由項目・集計表(&H)"_s,
                           u"入金科目集計(&I)"_s,
                           u"売上科目集計(&J)"_s,
                           u"入金部門集計表(&K)"_s,
                           u"売上部門集計表(&L)"_s,
                           u"入金部門日計表(&M)"_s,
                           u"売上部門日計表(&N)"_s}));
    EXPECT_EQ(captions(w->Menu_Top_Nendo),
              (QStringList{u"年間・売上科目集計(&A)"_s,
                           u"年間・売上部門集計(&B)"_s,
                           u"年間・項目1・集計表(&C)"_s,
                           u"年間・項目2・集計表(&D)"_s,
                           u"年間・項目3・集計表(&E)"_s,
                           u"年間・項目4・集計表(&F)"_s,
                           u"年間・項目5・集計表(&G)"_s,
                           u"年間・項目6・集計表(&H)"_s}));
    EXPECT_EQ(captions(w->Menu_Top_Settei), settei);
    EXPECT_EQ(captions(w->Menu_Top_Sonota),
              (QStringList{u"売上入力(&A)"_s, u"売上入力・訂正(&B)"_s}));
    // The item arrays name the items in the menus; only the duty master cannot be chosen.
    EXPECT_EQ(w->Getuji1[10]->text(), u"売上部門ごと自由項目・集計表(&G)"_s);
    // Slots of an item array that hold no item stay null; of Getuji1, the other tests use only
    // indices 10 and 11.
    EXPECT_EQ(w->Getuji1[0], nullptr);
    EXPECT_EQ(w->free[5]->text(), u"項目6設定(&O)"_s);
    // Every action in the seven menus must be enabled except Kinmu; the streamed caption names the
    // failing item.
    for (QMenu *m : {w->Menu_Top_Syuryo,
                     w->Menu_Top_Seisan,
                     w->Menu_Top_Nitiji,
                     w->Menu_Top_Getuji,
                     w->Menu_Top_Nendo,
                     w->Menu_Top_Settei,
                     w->Menu_Top_Sonota})
        for (QAction *a : m->actions())
            EXPECT_EQ(a->isEnabled(), a != w->Kinmu) << a->text().toStdString();
}

TEST_F(FMainMenuTest, EachItemRunsItsSequence)
{
    // The assertions below define the three kinds. Std ends move mode before the window opens and
    // turns the timer off while it is open. KeepsMoveMode keeps move mode but still turns the
    // timer off. TimerAndMoveModeUntouched leaves both as they were.
    enum Steps { Std, KeepsMoveMode, TimerAndMoveModeUntouched };

    const Handed none;
    // Copies the baseline and applies one setter, so each expected snapshot differs from none only
    // in the fields named.
    const auto with = [&](auto set) {
        Handed h = none;
        set(h);
        return h;
    };
    const auto prt = [&](int i) {
        return with([i](Handed &h) { h.Prt_Syubetu = i; });
    };

    struct Row
    {
        std::string name;
        MenuRun run;
        QString window;
        // The globals expected when the window opens.
        Handed handed;
        Steps steps = Std;
        // Whether the page label is redrawn after the window returns -1.
        bool redraw = false;
    };

    std::vector<Row> rows;
    // Each settlement report hands its index as Prt_Syubetu and sets Dlg_Value5 to 0; for example,
    // item 2 expects Prt_Syubetu 2.
    for (int i = 0; i < 6; ++i)
        rows.push_back({"Menu_Seisan" + std::to_string(i),
                        item(&F_Main::Menu_Seisan, i),
                        u"F_Prt_Seisan"_s,
                        with([i](Handed &h) {
                            h.Prt_Syubetu = i;
                            h.Dlg_Value5 = 0;
                        })});
    for (int i = 0; i < 5; ++i)
        rows.push_back(
            {"Nitiji" + std::to_string(i), item(&F_Main::Nitiji, i), u"F_Prt_Nitiji"_s, prt(i)});
    rows.push_back({"Syukei_Jiyu", item(&F_Main::Syukei_Jiyu), u"F_Prt_Syukei"_s, none});
    // Getuji1 holds items only at 10 and 11, and Prt_Syubetu is the array index itself, 10 or 11.
    for (int i : {10, 11})
        rows.push_back(
            {"Getuji1_" + std::to_string(i), item(&F_Main::Getuji1, i), u"F_Getuji1"_s, prt(i)});
    for (int i = 0; i < 4; ++i)
        rows.push_back(
            {"Getuji2_" + std::to_string(i), item(&F_Main::Getuji2, i), u"F_Getuji2"_s, prt(i)});
    rows.push_back({"Getuji_NyukinNikkei",
                    item(&F_Main::Getuji_NyukinNikkei),
                    u"F_Getuji3_NyukinNIkkei"_s,
                    none});
    rows.push_back({"Getuji_UriageNikkei",
                    item(&F_Main::Getuji_UriageNikkei),
                    u"F_Getuji4_UriageNIkkei"_s,
                    none});
    // The yearly reports hand their index as Nendo_Syubetu and keep both the timer and move mode.
    for (int i = 0; i < 8; ++i)
        rows.push_back({"Nendo" + std::to_string(i),
                        item(&F_Main::Nendo, i),
                        u"F_Nendo_Bumon"_s,
                        with([i](Handed &h) { h.Nendo_Syubetu = i; }),
                        TimerAndMoveModeUntouched});
    rows.push_back({"Menu_Page", item(&F_Main::Menu_Page), u"F_Ment_Page"_s, none, Std, true});
    rows.push_back({"Menu_Color", item(&F_Main::Menu_Color), u"F_Ment_Color"_s, none});
    rows.push_back({"Menu_Komoku", item(&F_Main::Menu_Komoku), u"F_Ment_Hyoji"_s, none, Std, true});
    // Window names by Mente index; indices 0 and 3 open the same window and differ only in the
    // Prt_Syubetu they hand (1 and 0).
    const QStringList mente{u"F_Ment_NyukinBumon"_s,
                            u"F_Ment_Bumon"_s,
                            u"F_Ment_Uriage"_s,
                            u"F_Ment_NyukinBumon"_s,
                            u"F_Ment_Nyukin"_s,
                            u"F_Ment_Tanto"_s};
    for (int i = 0; i < 6; ++i)
        rows.push_back({"Mente" + std::to_string(i),
                        item(&F_Main::Mente, i),
                        mente[i],
                        i == 0   ? prt(1)
                        : i == 3 ? prt(0)
                                 : none});
    for (int i = 0; i < 6; ++i)
        rows.push_back({"free" + std::to_string(i),
                        item(&F_Main::free, i),
                        u"F_Ment_Free"_s,
                        with([i](Handed &h) { h.Dlg_Value1 = i; })});
    rows.push_back({"Htype", item(&F_Main::Htype), u"F_Ment_Type"_s, none});
    rows.push_back({"Heya", item(&F_Main::Heya), u"F_Ment_Heya"_s, none});
    rows.push_back({"HeyaBiko", item(&F_Main::HeyaBiko), u"F_Ment_Biko"_s, none});
    rows.push_back({"Kinmu",
                    [](F_Main &m) { m.Kinmu_Click(); }, // the item itself is switched off
                    u"F_Ment_Kinmu"_s,
                    with([](Handed &h) { h.Dlg_Value1 = 0; })});
    rows.push_back({"Kokyaku", item(&F_Main::Kokyaku), u"F_Select_Kokyaku"_s, with([](Handed &h) {
                        h.Dlg_Value2 = 1;
                        h.Dlg_Value1 = 0;
                    })});
    rows.push_back({"Uriage",
                    item(&F_Main::Uriage),
                    u"F_Yoyaku"_s,
                    with([](Handed &h) {
                        h.Yoyaku_Mode = 0;
                        h.Nyuryoku_Mode = 1;
                    }),
                    KeepsMoveMode,
                    true});
    rows.push_back({"U_Teisei",
                    item(&F_Main::U_Teisei),
                    u"F_Uriage_Nyuryoku"_s,
                    none,
                    TimerAndMoveModeUntouched});
    // The info window returns -1 when a reservation was deleted from it.
    rows.push_back({"Joho", item(&F_Main::Joho), u"F_Joho"_s, none, Std, true});

    // Every row runs twice, once with the window returning -1 and once with 0.
    for (const auto &r : rows) {
        for (const int result : {-1, 0}) {
            SCOPED_TRACE(r.name + (result == -1 ? " ok" : " closed"));
            // Only this row's window is registered, so a command that opened any other window
            // would leave opened empty and fail the size check.
            app::clearWindows();
            fakeWindow(r.window);
            kekka = result;
            opened.clear();
            startMove();
            // The timer is switched on first, so timerOn shows whether the command turned it off.
            w->Timer1->setEnabled(true);
            none.write();
            // A marker text that survives unless the command redraws the page.
            w->Lbal_Page->setText(u"stale"_s);

            r.run(*w);

            ASSERT_EQ(opened.size(), 1u);
            const Opening &o = opened.front();
            EXPECT_EQ(o.handed, r.handed);
            EXPECT_EQ(o.timerOn, r.steps == TimerAndMoveModeUntouched);
            const bool ended = r.steps == Std;
            EXPECT_EQ(o.idoMode, ended ? 0 : 1);
            EXPECT_EQ(app::G.Ido_Mode, ended ? 0 : 1);
            EXPECT_EQ(w->Lbl_Move->isHidden(), ended);
            EXPECT_EQ(headerMark(), ended ? u"0"_s : u"1"_s);
            // Whatever the kind, the timer must be running again once the command returns.
            EXPECT_TRUE(w->Timer1->isEnabled()); // on again afterwards
            // A redraw happens only for a redraw row whose window returned -1; for example,
            // Menu_Page closed with 0 leaves "stale".
            EXPECT_EQ(w->Lbal_Page->text() != u"stale"_s, r.redraw && result == -1);
            // Ends move mode so the next run's startMove starts from a clean state.
            Hyoji::Ido_Mode_End(*w);
        }
    }
}

TEST_F(FMainMenuTest, AWindowNotBuiltYetRunsTheSequenceUpToTheOpen)
{
    // The items that keep move mode keep it; every other item ends it as if its window opened.
    // Nothing opens and nothing is redrawn.
    const struct
    {
        const char *name;
        MenuRun run;
        bool endsMoveMode;
        Handed handed;
    } cases[] = {
        {"Menu_Page", item(&F_Main::Menu_Page), true, Handed{}},
        {"Mente0", item(&F_Main::Mente, 0), true, Handed{.Prt_Syubetu = 1}},
        {"Uriage", item(&F_Main::Uriage), false, Handed{.Yoyaku_Mode = 0, .Nyuryoku_Mode = 1}},
        {"Nendo3", item(&F_Main::Nendo, 3), false, Handed{.Nendo_Syubetu = 3}},
        {"U_Teisei", item(&F_Main::U_Teisei), false, Handed{}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        startMove();
        Handed{}.write();
        w->Lbal_Page->setText(u"stale"_s);
        c.run(*w);
        EXPECT_EQ(Handed::read(), c.handed);
        EXPECT_EQ(app::G.Ido_Mode, c.endsMoveMode ? 0 : 1);
        EXPECT_EQ(w->Lbl_Move->isHidden(), c.endsMoveMode);
        EXPECT_EQ(headerMark(), c.endsMoveMode ? u"0"_s : u"1"_s);
        EXPECT_TRUE(w->Timer1->isRunning());
        EXPECT_EQ(w->Lbal_Page->text(), u"stale"_s);
        Hyoji::Ido_Mode_End(*w);
    }
    // A window that cannot be built causes no beep and no message.
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FMainMenuTest, ColourSettingsReloadTheColoursOnlyWhenStored)
{
    fakeWindow(u"F_Ment_Color"_s);
    // The colour held after Form_Load, which a reload after storing should bring back.
    const qint32 stored = app::G.Hyoji_Color[1].Col2;
    for (const int result : {0, -1}) {
        SCOPED_TRACE(result);
        kekka = result;
        // A poked value, so that a reload is visible as a change back to the stored colour.
        app::G.Hyoji_Color[1].Col2 = 0x123456;
        w->Menu_Color->trigger();
        // Closing with 0 leaves the poke in place; storing with -1 reloads the colours.
        EXPECT_EQ(app::G.Hyoji_Color[1].Col2, result == -1 ? stored : 0x123456);
    }
}

TEST_F(FMainMenuTest, ExitClosesTheWindowOnlyOnYes)
{
    int exits = 0;
    // Replaces the exit path with a counter so the test can see whether closing was requested.
    F_Main::Exit_Hook = [&](F_Main &) {
        ++exits;
    };
    w->show();
    // Syuryo[1] is the "しない" item and must do nothing; Syuryo[0] ("する") calls the hook once and
    // hides the window.
    w->Syuryo[1]->trigger();
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(w->isVisible());
    w->Syuryo[0]->trigger();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(w->isVisible());
}
