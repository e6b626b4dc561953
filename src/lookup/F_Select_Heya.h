#pragma once

#include "lookup/PickerForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The room picker: the rooms of one room type of the own facility (Sisetu_Index). The type is
// typed into txtType ("01" at every opening) or chosen through "▼"; leaving the box looks the
// type up and refills the list. Out: Dlg_Code = the room code only (Dlg_Name is not touched).
// A double-click takes the row it lands on. Opening sets the shared focus colours.
class F_Select_Heya final : public PickerForm
{
public:
    explicit F_Select_Heya(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;        // "タイプ"
    QLineEdit *txtType = nullptr;    // the type code, two digits
    QPushButton *Command3 = nullptr; // "▼": room-type picker
    QLabel *lblTypeName = nullptr;

    void txtType_GotFocus();
    void txtType_LostFocus();
    void Command3_Click();
    void Label1_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTypeRow();
};
