// The main window's menu commands: the items under the top-level menus and their handlers. Each
// opens its window by name through Open_Window; a window that is not part of the program yet is
// not opened, but the item's sequence up to the open (move mode ended, its globals set) runs.

#include "app/Globals.h"
#include "app/PCDef.h"
#include "app/WindowNames.h"
#include "chart/F_Main.h"
#include "chart/Hyoji.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Access keys of the free-item items free(0..5) and of the annual items Nendo(2..7): the first
// two free items share J, as the menu has always had it.
constexpr std::array<char16_t, 6> freeKeys{u'J', u'J', u'L', u'M', u'N', u'O'};
constexpr std::array<char16_t, 6> nendoKeys{u'C', u'D', u'E', u'F', u'G', u'H'};

QAction *addItem(QMenu *menu, const QString &caption, F_Main *w, void (F_Main::*handler)())
{
    QAction *a = menu->addAction(caption);
    QObject::connect(
        a, &QAction::triggered, w, [w, handler] { ui::guard([&] { (w->*handler)(); }); });
    return a;
}

QAction *
addItem(QMenu *menu, const QString &caption, F_Main *w, void (F_Main::*handler)(int), int index)
{
    QAction *a = menu->addAction(caption);
    QObject::connect(a, &QAction::triggered, w, [w, handler, index] {
        ui::guard([&] { (w->*handler)(index); });
    });
    return a;
}

// Standard sequence with the command's globals.
F_Main::OpenOptions withGlobals(std::function<void()> globals)
{
    F_Main::OpenOptions o;
    o.globals = std::move(globals);
    return o;
}

} // namespace

void F_Main::buildMenuItems()
{
    const QStringList syuryo{u"する(&Y)"_s, u"しない(&N)"_s};
    for (int i = 0; i < 2; ++i)
        Syuryo[i] = addItem(Menu_Top_Syuryo, syuryo[i], this, &F_Main::Syuryo_Click, i);

    const QStringList seisan{u"予約一覧表(&A)"_s,
                             u"当日滞在者一覧(&A)"_s,
                             u"当日チェックイン一覧(&B)"_s,
                             u"当日チェックアウト一覧(&C)"_s,
                             u"精算明細票（&D)"_s,
                             u"売上集計表(&E)"_s};
    for (int i = 0; i < 6; ++i)
        Menu_Seisan[i] = addItem(Menu_Top_Seisan, seisan[i], this, &F_Main::Menu_Seisan_Click, i);

    const QStringList nitiji{u"受付別売上一覧表(&A)"_s,
                             u"請求明細書(&B)"_s,
                             u"営業報告書(&C)"_s,
                             u"売上明細表(&D)"_s,
                             u"入金明細表(&E)"_s};
    for (int i = 0; i < 5; ++i)
        Nitiji[i] = addItem(Menu_Top_Nitiji, nitiji[i], this, &F_Main::Nitiji_Click, i);

    Syukei_Jiyu =
        addItem(Menu_Top_Getuji, u"自由項目別集計(&A)"_s, this, &F_Main::Syukei_Jiyu_Click);
    Getuji1[10] = addItem(
        Menu_Top_Getuji, u"売上部門ごと自由項目・集計表(&G)"_s, this, &F_Main::Getuji1_Click, 10);
    Getuji1[11] = addItem(Menu_Top_Getuji,
                          u"売上部門(分散)ごと自由項目・集計表(&H)"_s,
                          this,
                          &F_Main::Getuji1_Click,
                          11);
    const QStringList getuji2{u"入金科目集計(&I)"_s,
                              u"売上科目集計(&J)"_s,
                              u"入金部門集計表(&K)"_s,
                              u"売上部門集計表(&L)"_s};
    for (int i = 0; i < 4; ++i)
        Getuji2[i] = addItem(Menu_Top_Getuji, getuji2[i], this, &F_Main::Getuji2_Click, i);
    Getuji_NyukinNikkei =
        addItem(Menu_Top_Getuji, u"入金部門日計表(&M)"_s, this, &F_Main::Getuji_NyukinNikkei_Click);
    Getuji_UriageNikkei =
        addItem(Menu_Top_Getuji, u"売上部門日計表(&N)"_s, this, &F_Main::Getuji_UriageNikkei_Click);

    Nendo[0] = addItem(Menu_Top_Nendo, u"年間・売上科目集計(&A)"_s, this, &F_Main::Nendo_Click, 0);
    Nendo[1] = addItem(Menu_Top_Nendo, u"年間・売上部門集計(&B)"_s, this, &F_Main::Nendo_Click, 1);
    for (int i = 2; i < 8; ++i)
        Nendo[i] = addItem(Menu_Top_Nendo, QString(), this, &F_Main::Nendo_Click, i);

    Menu_Page = addItem(Menu_Top_Settei, u"ページ配置(&A)"_s, this, &F_Main::Menu_Page_Click);
    Menu_Color = addItem(Menu_Top_Settei, u"色設定(&B)"_s, this, &F_Main::Menu_Color_Click);
    Menu_Komoku = addItem(Menu_Top_Settei, u"表示項目(&C)"_s, this, &F_Main::Menu_Komoku_Click);
    const QStringList mente{u"項目区分(&D)"_s,
                            u"売上部門(&E)"_s,
                            u"売上科目(&F)"_s,
                            u"入金部門(&G)"_s,
                            u"入金科目(&H)"_s,
                            u"担当者(&I)"_s};
    for (int i = 0; i < 6; ++i)
        Mente[i] = addItem(Menu_Top_Settei, mente[i], this, &F_Main::Mente_Click, i);
    for (int i = 0; i < 6; ++i)
        free[i] = addItem(Menu_Top_Settei, QString(), this, &F_Main::free_Click, i);
    Htype = addItem(Menu_Top_Settei, u"部屋タイプ(&O)"_s, this, &F_Main::Htype_Click);
    Heya = addItem(Menu_Top_Settei, u"部屋(&P)"_s, this, &F_Main::Heya_Click);
    HeyaBiko = addItem(Menu_Top_Settei, u"部屋備考(&Q)"_s, this, &F_Main::HeyaBiko_Click);
    Kinmu = addItem(Menu_Top_Settei, u"勤務マスタ(&R)"_s, this, &F_Main::Kinmu_Click);
    // Shown but always disabled: nothing switches the work master item on.
    Kinmu->setEnabled(false);
    Kokyaku = addItem(Menu_Top_Settei, u"顧客(&S)"_s, this, &F_Main::Kokyaku_Click);

    Uriage = addItem(Menu_Top_Sonota, u"売上入力(&A)"_s, this, &F_Main::Uriage_Click);
    U_Teisei = addItem(Menu_Top_Sonota, u"売上入力・訂正(&B)"_s, this, &F_Main::U_Teisei_Click);

    connect(Joho, &QAction::triggered, this, [this] { ui::guard([&] { Joho_Click(); }); });

    Menu_Free_Captions();
}

void F_Main::Menu_Free_Captions()
{
    const auto &g = app::G;
    for (int i = 0; i < 6; ++i) {
        const QString &name = g.Free_Name[std::size_t(i) + 1];
        if (free[i])
            free[i]->setText(name + u"設定(&"_s + QChar(freeKeys[i]) + u')');
        if (Nendo[i + 2])
            Nendo[i + 2]->setText(u"年間・"_s + name + u"・集計表(&"_s + QChar(nendoKeys[i]) +
                                  u')');
    }
}

// ---- handlers -------------------------------------------------------------------------------

void F_Main::Syuryo_Click(int Index)
{
    // "する": closing the window runs the exit sequence; "しない" does nothing.
    if (Index == 0)
        close();
}

void F_Main::Menu_Seisan_Click(int Index)
{
    Open_Window(win::F_Prt_Seisan, withGlobals([Index] {
                    app::G.Prt_Syubetu = Index;
                    app::G.Dlg_Value[5] = 0; // the day lists, never the monthly mode
                }));
}

void F_Main::Nitiji_Click(int Index)
{
    Open_Window(win::F_Prt_Nitiji, withGlobals([Index] { app::G.Prt_Syubetu = Index; }));
}

void F_Main::Syukei_Jiyu_Click()
{
    Open_Window(win::F_Prt_Syukei);
}

void F_Main::Getuji1_Click(int Index)
{
    Open_Window(win::F_Getuji1, withGlobals([Index] { app::G.Prt_Syubetu = Index; }));
}

void F_Main::Getuji2_Click(int Index)
{
    Open_Window(win::F_Getuji2, withGlobals([Index] { app::G.Prt_Syubetu = Index; }));
}

void F_Main::Getuji_NyukinNikkei_Click()
{
    Open_Window(win::F_Getuji3_NyukinNIkkei);
}

void F_Main::Getuji_UriageNikkei_Click()
{
    Open_Window(win::F_Getuji4_UriageNIkkei);
}

void F_Main::Nendo_Click(int Index)
{
    // The annual summaries open with the timer running and move mode left as it is.
    OpenOptions o;
    o.stopTimer = false;
    o.endMoveMode = false;
    o.globals = [Index] {
        app::G.Nendo_Syubetu = Index;
    };
    Open_Window(win::F_Nendo_Bumon, std::move(o));
}

void F_Main::Menu_Page_Click()
{
    if (!Open_Window(win::F_Ment_Page) || app::G.Dlg_Kekka != -1)
        return;
    // The layout was stored and read again and may have fewer pages now: each board stays on a
    // page within its new page count.
    for (std::size_t t = 0; t < PCDef::boards.size(); ++t)
        Tab_Page[t] = std::clamp(Tab_Page[t], 1, std::max(1, app::G.Tab_Settei[t].ページ数));
    Hyoji::Hyoji_Main(*this);
}

void F_Main::Menu_Color_Click()
{
    // The boxes take the new colours at the next redraw.
    if (Open_Window(win::F_Ment_Color) && app::G.Dlg_Kekka == -1)
        PCDef::Color_Get();
}

void F_Main::Menu_Komoku_Click()
{
    OpenOptions o;
    o.redrawOnOk = true;
    Open_Window(win::F_Ment_Hyoji, std::move(o));
}

void F_Main::Mente_Click(int Index)
{
    switch (Index) {
    case 0:
        Open_Window(win::F_Ment_NyukinBumon, withGlobals([] { app::G.Prt_Syubetu = 1; }));
        break;
    case 1:
        Open_Window(win::F_Ment_Bumon);
        break;
    case 2:
        Open_Window(win::F_Ment_Uriage);
        break;
    case 3:
        Open_Window(win::F_Ment_NyukinBumon, withGlobals([] { app::G.Prt_Syubetu = 0; }));
        break;
    case 4:
        Open_Window(win::F_Ment_Nyukin);
        break;
    case 5:
        Open_Window(win::F_Ment_Tanto);
        break;
    default:
        break;
    }
}

void F_Main::free_Click(int Index)
{
    Open_Window(win::F_Ment_Free, withGlobals([Index] { app::G.Dlg_Value[1] = Index; }));
}

void F_Main::Htype_Click()
{
    Open_Window(win::F_Ment_Type);
}

void F_Main::Heya_Click()
{
    Open_Window(win::F_Ment_Heya);
}

void F_Main::HeyaBiko_Click()
{
    Open_Window(win::F_Ment_Biko);
}

void F_Main::Kinmu_Click()
{
    // 0: the maintenance list, not the picker.
    Open_Window(win::F_Ment_Kinmu, withGlobals([] { app::G.Dlg_Value[1] = 0; }));
}

void F_Main::Kokyaku_Click()
{
    // Customer maintenance, opened without a search.
    Open_Window(win::F_Select_Kokyaku, withGlobals([] {
                    app::G.Dlg_Value[2] = 1;
                    app::G.Dlg_Value[1] = 0;
                }));
}

void F_Main::Uriage_Click()
{
    // A sales-only entry: the timer stops, but move mode is left as it is.
    OpenOptions o;
    o.endMoveMode = false;
    o.redrawOnOk = true;
    o.globals = [] {
        app::G.Yoyaku_Mode = 0;
        app::G.Nyuryoku_Mode = 1;
    };
    Open_Window(win::F_Yoyaku, std::move(o));
}

void F_Main::U_Teisei_Click()
{
    // Opens with the timer running and move mode left as it is.
    OpenOptions o;
    o.stopTimer = false;
    o.endMoveMode = false;
    Open_Window(win::F_Uriage_Nyuryoku, std::move(o));
}

void F_Main::Joho_Click()
{
    // A reservation deleted from the info window leaves the chart to be drawn again.
    OpenOptions o;
    o.redrawOnOk = true;
    Open_Window(win::F_Joho, std::move(o));
}
