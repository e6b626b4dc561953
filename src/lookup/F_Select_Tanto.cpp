/*
 * Sets up the staff picker. Codes show as two digits, and Enter moves on like Tab.
 */
#include "lookup/F_Select_Tanto.h"

using namespace Qt::StringLiterals;

F_Select_Tanto::F_Select_Tanto(QWidget *parent)
    : PickerForm(parent)
{
    PickerDesc s;
    s.caption = u"Kelvane2<担当の選択>"_s;
    s.prompt = u"目的の担当を選択して下さい"_s;
    s.query = u"Q_担当者マスタ_LIST"_s;
    s.code = {{}, 5, u"担当CODE"_s, u"00"_s};
    s.columns = {{u"担当者"_s, 35, u"担当名"_s}};
    s.enterAsTab = true;
    // The name comes from column 1, the 担当者 column.
    s.accept = codeAndName(1);
    setDesc(std::move(s));
    Form_Load();
}
