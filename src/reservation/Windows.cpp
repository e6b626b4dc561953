/*
 * Registers six window openers with app::registerWindow. Each is keyed by its win:: name and calls
 * that form's static run with the parent widget the opener receives, so the forms can be opened by
 * name.
 */
#include "reservation/Windows.h"

#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "reservation/F_Ido_Select.h"
#include "reservation/F_Yoyaku.h"
#include "reservation/F_Yoyaku_Edit.h"
#include "reservation/F_Yoyaku_Edit2.h"
#include "reservation/F_Yoyaku_Edit_Input.h"
#include "reservation/F_Yoyaku_Tuika.h"

namespace reservation {

void registerWindows()
{
    // Each opener lambda captures nothing and returns nothing, so any result run gives is dropped.
    app::registerWindow(win::F_Ido_Select, [](QWidget *parent) { F_Ido_Select::run(parent); });
    app::registerWindow(win::F_Yoyaku, [](QWidget *parent) { F_Yoyaku::run(parent); });
    app::registerWindow(win::F_Yoyaku_Edit, [](QWidget *parent) { F_Yoyaku_Edit::run(parent); });
    app::registerWindow(win::F_Yoyaku_Edit_Input,
                        [](QWidget *parent) { F_Yoyaku_Edit_Input::run(parent); });
    app::registerWindow(win::F_Yoyaku_Edit2, [](QWidget *parent) { F_Yoyaku_Edit2::run(parent); });
    app::registerWindow(win::F_Yoyaku_Tuika, [](QWidget *parent) { F_Yoyaku_Tuika::run(parent); });
}

} // namespace reservation
