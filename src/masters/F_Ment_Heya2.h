#pragma once

#include "masters/MasterFrame.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace masters {

// Detail window of a room: short name, name, room type (chosen through the type picker) and
// whether the room shows on the month vacancy tab. 削除 blanks the names and the flag and keeps
// the stored type code.
// In and out: Dlg_Code, Dlg_Text1 (short name), Dlg_Text2 (name), Dlg_Text3 (type name),
// Dlg_Text4 (mark), Dlg_Text5 (type code "00").
class F_Ment_Heya2 final : public MasterDetail
{
public:
    explicit F_Ment_Heya2(QWidget *parent = nullptr);

    QLabel *sType = nullptr;
    QPushButton *Cmd_Type = nullptr;
    QLabel *Tname = nullptr;

    void Cmd_Type_Click();

protected:
    void loadExtra() override;
    void takeExtra() override;
    void blankExtra() override;
    bool writeExtra(db::Recordset &rs) override;
};

} // namespace masters
