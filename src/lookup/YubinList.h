#pragma once

// What the two postal-code pickers share: their list's columns and outputs.

#include "lookup/PickerForm.h"

namespace yubin {

// Fills the picker description's columns (code, prefecture name, address, prefecture code) and its
// accept: Dlg_Text1 = the postal code exactly as the cell holds it, leading zeros kept ("0600042"),
// Dlg_Text2 = prefecture name, Dlg_Text3 = address, Dlg_Text4 = prefecture code.
void setColumns(PickerDesc &s, const PickerForm &w);

} // namespace yubin
