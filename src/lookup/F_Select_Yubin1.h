#pragma once

#include "lookup/PickerForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The postal rows whose address holds a text the user types. No input; out: Dlg_Text1 = the
// postal code as the list shows it, Dlg_Text2 = prefecture name, Dlg_Text3 = address,
// Dlg_Text4 = prefecture code.
class F_Select_Yubin1 final : public PickerForm
{
public:
    explicit F_Select_Yubin1(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr; // "住所に"
    QLineEdit *Jusyo1 = nullptr;
    QLabel *Label2 = nullptr;        // "を含む"
    QPushButton *Command3 = nullptr; // "検索"

    void Command3_Click();
    void Jusyo_Kensaku();

private:
    void buildSearchRow();
};
