#pragma once

#include "lookup/PickerForm.h"

// The staff picker. Out: Dlg_Code = the staff code, Dlg_Name = the name.
class F_Select_Tanto final : public PickerForm
{
public:
    explicit F_Select_Tanto(QWidget *parent = nullptr);
};
