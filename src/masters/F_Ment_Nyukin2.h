#pragma once

#include "masters/MasterFrame.h"

class QLabel;
class QPushButton;

namespace masters {

// Detail window of a payment item: name, English name, default unit price (whole yen), four
// flags and the payment department, picked in the class picker. 削除 blanks names, price and
// flags and keeps the department the window shows.
// In and out: Dlg_Code, Dlg_Name, Dlg_Text1 (price), Dlg_Text2..5 (marks of 前受け, 予約,
// クレジット, 売掛金), Dlg_Text6 (department code), Dlg_Text7 (its name), Dlg_Text8 (English name).
class F_Ment_Nyukin2 final : public MasterDetail
{
public:
    explicit F_Ment_Nyukin2(QWidget *parent = nullptr);

    QLabel *Bumon = nullptr;
    QPushButton *Cmd_Bumon = nullptr;
    QLabel *Bumon_Name = nullptr;

    void Cmd_Bumon_Click();

protected:
    bool acceptInput() override;
    void loadExtra() override;
    void takeExtra() override;
    bool writeExtra(db::Recordset &rs) override;
};

} // namespace masters
