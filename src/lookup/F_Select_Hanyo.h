#pragma once

#include "lookup/PickerForm.h"

// The general picker over the list its opener put into QW_汎用. Out: Dlg_Name = the chosen
// row's name; the code is shown only.
class F_Select_Hanyo final : public PickerForm
{
public:
    explicit F_Select_Hanyo(QWidget *parent = nullptr);
};
