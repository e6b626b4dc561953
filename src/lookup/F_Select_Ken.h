#pragma once

#include "lookup/PickerForm.h"

// The prefecture picker. Out: Dlg_Code = the prefecture code, Dlg_Name = its name.
class F_Select_Ken final : public PickerForm
{
public:
    explicit F_Select_Ken(QWidget *parent = nullptr);
};
