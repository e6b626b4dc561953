/*
 * Maps window names to openers. The pickers open through PickerForm::pick, which resets Dlg_Kekka,
 * builds the window and shows it only if its list loaded. The customer windows reset Dlg_Kekka and
 * open modally without that check. Each opener builds a fresh window on the stack, so the window
 * is destroyed when its modal loop returns.
 */
#include "lookup/Windows.h"

#include "app/Globals.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "lookup/F_Calendar.h"
#include "lookup/F_Select_Free.h"
#include "lookup/F_Select_Hanyo.h"
#include "lookup/F_Select_Heya.h"
#include "lookup/F_Select_HeyaBiko.h"
#include "lookup/F_Select_Ken.h"
#include "lookup/F_Select_Kokyaku.h"
#include "lookup/F_Select_Kokyaku2.h"
#include "lookup/F_Select_Kokyaku3.h"
#include "lookup/F_Select_Kokyaku_Okikae.h"
#include "lookup/F_Select_Kubun.h"
#include "lookup/F_Select_Nengo.h"
#include "lookup/F_Select_Nyukin.h"
#include "lookup/F_Select_Tanto.h"
#include "lookup/F_Select_Type.h"
#include "lookup/F_Select_Uriage.h"
#include "lookup/F_Select_Yubin1.h"
#include "lookup/F_Select_Yubin2.h"
#include "platform/ui/Services.h"

namespace lookup {

namespace {
template <class W> void registerPicker(QStringView name)
{
    // pick's true or false result is dropped; whoever opened the window reads Dlg_Kekka and the
    // other Dlg_ globals instead.
    app::registerWindow(name, [](QWidget *parent) { PickerForm::pick<W>(parent); });
}

// A window that reads its inputs from the globals as it is built; only its own take sets -1.
template <class W> void registerForm(QStringView name)
{
    app::registerWindow(name, [](QWidget *parent) {
        app::G.Dlg_Kekka = 0;
        W w(parent);
        // There is no loaded() check here: the window is always shown.
        ui::services().openModal(w);
    });
}
} // namespace

void registerWindows()
{
    // The date picker goes through its own pick, not PickerForm's.
    app::registerWindow(win::F_Calendar, [](QWidget *parent) { F_Calendar::pick(parent); });
    registerPicker<F_Select_Tanto>(win::F_Select_Tanto);
    registerPicker<F_Select_Ken>(win::F_Select_Ken);
    registerPicker<F_Select_Free>(win::F_Select_Free);
    registerPicker<F_Select_Type>(win::F_Select_Type);
    registerPicker<F_Select_Heya>(win::F_Select_Heya);
    registerPicker<F_Select_Uriage>(win::F_Select_Uriage);
    registerPicker<F_Select_Nyukin>(win::F_Select_Nyukin);
    registerPicker<F_Select_Kubun>(win::F_Select_Kubun);
    registerPicker<F_Select_Hanyo>(win::F_Select_Hanyo);
    registerPicker<F_Select_HeyaBiko>(win::F_Select_HeyaBiko);
    registerPicker<F_Select_Yubin1>(win::F_Select_Yubin1);
    registerPicker<F_Select_Yubin2>(win::F_Select_Yubin2);
    registerPicker<F_Select_Nengo>(win::F_Select_Nengo);
    registerForm<F_Select_Kokyaku>(win::F_Select_Kokyaku);
    registerForm<F_Select_Kokyaku_Okikae>(win::F_Select_Kokyaku_Okikae);
    registerForm<F_Select_Kokyaku3>(win::F_Select_Kokyaku3);
    // Unlike the other openers, this one does not reset Dlg_Kekka.
    app::registerWindow(win::F_Select_Kokyaku2, [](QWidget *parent) {
        // The analysis sets no result; its opener reads none.
        F_Select_Kokyaku2 w(parent);
        ui::services().openModal(w);
    });
}

} // namespace lookup
