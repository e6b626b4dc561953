#include "lookup/Windows.h"

#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "lookup/F_Select_Free.h"
#include "lookup/F_Select_Hanyo.h"
#include "lookup/F_Select_Heya.h"
#include "lookup/F_Select_HeyaBiko.h"
#include "lookup/F_Select_Ken.h"
#include "lookup/F_Select_Kubun.h"
#include "lookup/F_Select_Nyukin.h"
#include "lookup/F_Select_Tanto.h"
#include "lookup/F_Select_Type.h"
#include "lookup/F_Select_Uriage.h"

namespace lookup {

namespace {
template <class W> void registerPicker(QStringView name)
{
    app::registerWindow(name, [](QWidget *parent) { PickerForm::pick<W>(parent); });
}
} // namespace

void registerWindows()
{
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
}

} // namespace lookup
