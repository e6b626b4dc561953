#pragma once

#include "lookup/PickerForm.h"

// The room-remark picker. Out: Dlg_Name = the chosen remark.
class F_Select_HeyaBiko final : public PickerForm
{
public:
    explicit F_Select_HeyaBiko(QWidget *parent = nullptr);
};
