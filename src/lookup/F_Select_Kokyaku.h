#pragma once

#include "lookup/KokyakuSearch.h"

// The customer search. In: Dlg_Value2 = 0 choose mode (a reservation takes the customer), other
// values maintenance mode (a taken row opens the maintenance form); Dlg_Value1 = 1 with
// Dlg_Name = a customer number lists at once the customers of exactly that number, and keeps it
// as a condition of every search of this opening. Out in choose mode: Dlg_Code = customer key,
// Dlg_Text1 = customer number, Dlg_Kekka = -1.
class F_Select_Kokyaku final : public KokyakuSearch
{
public:
    explicit F_Select_Kokyaku(QWidget *parent = nullptr);

    QPushButton *Command5 = nullptr; // "CSV出力", without action
    QPushButton *Command6 = nullptr; // "分析", maintenance mode only

    void Form_Load();
    void Command4_Click() override;
    void Command6_Click();

    bool maintenance() const { return m_maintenance; }

protected:
    QString listQuery() const override;
    QString bango() const override;

private:
    bool m_maintenance = false;
    bool m_numberSearch = false;
    QString m_number;
};
