/*
 * Describes the general picker over QW_汎用 with a six-wide code column, one 名称 column and a blank
 * column; taking a row stores only the name from column 1.
 */
#include "lookup/F_Select_Hanyo.h"

#include "app/Globals.h"

using namespace Qt::StringLiterals;

F_Select_Hanyo::F_Select_Hanyo(QWidget *parent)
    : PickerForm(parent)
{
    PickerDesc s;
    s.caption = u"Kelvane2"_s;
    s.query = u"QW_汎用"_s;
    s.code = {{}, 6, u"CODE"_s, u"000"_s};
    s.columns = {{u"名称"_s, 25, u"name"_s}, {u"  "_s}};
    s.accept = [this](int row) {
        app::G.Dlg_Name = textOf(1, row);
    };
    setDesc(std::move(s));
    Form_Load();
}
