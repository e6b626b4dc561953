#pragma once

#include "lookup/PickerForm.h"

class QLabel;
class QPushButton;

// The sales-item picker: the items of one sales department, department "00" at every opening;
// "▼" chooses another department through the class picker (kind 3) and refills the list.
// Out: Dlg_Code = the item code, Dlg_Name = its name, Dlg_Text1 = the price as listed
// ("12,000"), Dlg_Text2 / Dlg_Text3 = the service-charge and tax class names, Dlg_Text4 = the
// department name. Closing by any means but 選択 leaves Dlg_Kekka = 0, also after a department
// choice (which leaves its own code and name in Dlg_Text1 and Dlg_Text2, and 3 in Dlg_Value1).
class F_Select_Uriage final : public PickerForm
{
public:
    explicit F_Select_Uriage(QWidget *parent = nullptr);

    Grid *const List;                 // this window's name for the list
    QLabel *Label1 = nullptr;         // "部門指定"
    QLabel *BCode = nullptr;          // the department listed, two digits
    QLabel *BName = nullptr;          // its name
    QPushButton *Cmd_Bumon = nullptr; // "▼"

    void Cmd_Bumon_Click();

private:
    void buildBumonRow();
};
