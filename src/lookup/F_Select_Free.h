#pragma once

#include "lookup/PickerForm.h"

// The picker of the values of one free item. In: Dlg_Value1 = the item, 0..5. Out: Dlg_Code =
// the value's code, Dlg_Name = its name. Codes without a name are not offered.
class F_Select_Free final : public PickerForm
{
public:
    explicit F_Select_Free(QWidget *parent = nullptr);
};
