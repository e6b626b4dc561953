#pragma once

#include "lookup/PickerForm.h"

// The class and department picker over one of six code lists. In: Dlg_Value1 = the kind (0
// service-charge classes, 1 tax classes, 2 bath-tax classes, 3 sales departments, 4 payment
// departments, 5 item classes), Dlg_Text1 = the opener's current code as it shows it; the row
// whose code reads exactly so is highlighted. Out: Dlg_Text1 = the chosen code without leading
// zeros ("07" gives "7"), Dlg_Text2 = its name. Dlg_Code, Dlg_Name and Dlg_Value1 stay as they are.
class F_Select_Kubun final : public PickerForm
{
public:
    explicit F_Select_Kubun(QWidget *parent = nullptr);
};
