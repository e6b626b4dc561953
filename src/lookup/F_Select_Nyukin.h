#pragma once

#include "lookup/PickerForm.h"

// The payment-item picker. Out: Dlg_Code = the item code, Dlg_Name = its name. Only
// "選択(&Y)" accepts: a double-click does nothing.
class F_Select_Nyukin final : public PickerForm
{
public:
    explicit F_Select_Nyukin(QWidget *parent = nullptr);

    Grid *const List; // this window's name for the list
};
