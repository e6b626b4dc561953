#pragma once

#include "lookup/PickerForm.h"

#include <array>

class QRadioButton;

// A birth year picked by its era: the user chooses an era, then a year. No input; out:
// Dlg_Text1 = the Western year with one leading blank (" 1975"), Dlg_Text2 = the era of that
// year's 31 December with " 年" ("昭和 50 年"). The lists run up to this year.
class F_Select_Nengo final : public PickerForm
{
public:
    explicit F_Select_Nengo(QWidget *parent = nullptr);

    // 明治, 大正, 昭和, 平成, 令和.
    std::array<QRadioButton *, 5> Option1{};

    void Option1_Click(int Index);
    void Nengo_List();

    // The picker's text of year y: the era in force on its 31 December ("平成 01 年").
    static QString eraOfYear(int y);

private:
    void buildOptions();
};
