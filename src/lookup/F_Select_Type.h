#pragma once

#include "lookup/PickerForm.h"

// The room-type picker over the types of the own facility (Sisetu_Index). Out: Dlg_Code = the type
// code, Dlg_Name = the full type name. A double-click takes the row it lands on.
class F_Select_Type final : public PickerForm
{
public:
    explicit F_Select_Type(QWidget *parent = nullptr);
};
