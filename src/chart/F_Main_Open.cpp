// The one sequence through which the main window's menus and popups open other windows.
#include "app/Globals.h"
#include "app/WindowOpener.h"
#include "chart/F_Main.h"
#include "chart/Hyoji.h"
#include "platform/ui/IntervalTimer.h"

#include <optional>

bool F_Main::Open_Window(QStringView name, OpenOptions options)
{
    bool opened = false;
    {
        // The chart must not redraw behind a window that works on its bookings; afterwards the
        // timer is switched on whatever it was, as every caller expects.
        std::optional<TimerPause> pause;
        if (options.stopTimer)
            pause.emplace(*Timer1);
        if (options.endMoveMode)
            Hyoji::Ido_Mode_End(*this);
        if (options.globals)
            options.globals();
        app::G.Dlg_Kekka = 0;
        opened = app::openWindow(name, this);
    }
    if (opened && options.redrawOnOk && app::G.Dlg_Kekka == -1)
        Hyoji::Hyoji_Main(*this);
    return opened;
}
