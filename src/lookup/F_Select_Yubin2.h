#pragma once

#include "lookup/PickerForm.h"

// The postal rows whose code begins with the characters in Dlg_Name, listed at once. Out: as
// F_Select_Yubin1.
class F_Select_Yubin2 final : public PickerForm
{
public:
    explicit F_Select_Yubin2(QWidget *parent = nullptr);
};
