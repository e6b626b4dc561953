#pragma once

#include "masters/MasterFrame.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace masters {

// Detail window of a sales item: names, unit price (whole yen) with its live breakdown into base
// amount, consumption tax and service charge, the department, tax and service classes and item
// category (each through the class picker), the package and room-charge flags, and the package
// set: the component lines the item's price is spread over.
// 登録 stores the item and replaces its set lines in one transaction (the package flag follows
// whether the set has lines); 削除 blanks the item but keeps its category, room-charge flag and
// stored set lines.
// In and out: Dlg_Code; Dlg_Text1 name, 2 department name, 3 price, 4 tax class name, 5 service
// class name, 6 English name, 7 package mark, 8 category name, 9 room-charge mark; Dlg_Value1
// department, 2 tax class, 3 service class, 4 service rate, 5 category.
class F_Ment_Uriage2 final : public MasterDetail
{
public:
    explicit F_Ment_Uriage2(QWidget *parent = nullptr);

    QLineEdit *sTanka = nullptr;
    QLineEdit *Services_R = nullptr;
    QLabel *Kubun = nullptr, *KubunName = nullptr;
    QLabel *BCode = nullptr, *BName = nullptr;
    QLabel *Services_Code = nullptr, *Services_Name = nullptr;
    QLabel *Syohizei_Code = nullptr, *Syohizei_Name = nullptr;
    QPushButton *Cmd_Komoku = nullptr, *Cmd_Bumon = nullptr, *Cmd_Services = nullptr,
                *Cmd_Syohizei = nullptr;
    QLabel *L_Kihon = nullptr, *L_Syohizei = nullptr, *L_Services = nullptr, *L_Services2 = nullptr,
           *L_Services2Z = nullptr, *L_Syokei = nullptr, *L_Gokei = nullptr;
    QCheckBox *Check1 = nullptr; // package item
    QCheckBox *Check2 = nullptr; // room charge
    QWidget *Bunsan = nullptr;   // the package area
    Grid *Spread1 = nullptr;     // the set lines
    QPushButton *Cmd_Tuika = nullptr, *Cmd_Sakujo = nullptr, *Cmd_Tanka = nullptr;

    void Kingaku_Disp();
    void Cmd_Bumon_Click();
    void Cmd_Services_Click();
    void Cmd_Syohizei_Click();
    void Cmd_Komoku_Click();
    void Check1_Click();
    void Bunsan_Disp(int mode);
    void Bunsan_Set();
    void Cmd_Tuika_Click();
    void Cmd_Sakujo_Click();

protected:
    bool acceptInput() override;
    void loadExtra() override;
    void takeExtra() override;
    void blankExtra() override;
    bool writeExtra(db::Recordset &rs) override;
    bool saveMore() override;
};

} // namespace masters
