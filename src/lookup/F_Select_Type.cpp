/*
 * Sets up the room-type picker over the types of the own facility. The list query takes the
 * facility key, and the status panel shows the facility's name.
 */
#include "lookup/F_Select_Type.h"

#include "app/Globals.h"
#include "data/Keys.h"
#include "platform/text/Text.h"

#include <QLabel>

using namespace Qt::StringLiterals;

F_Select_Type::F_Select_Type(QWidget *parent)
    : PickerForm(parent)
{
    const auto &g = app::G;
    PickerDesc s;
    s.caption = u"Kelvane2<部屋タイプの選択>"_s;
    s.prompt = u"目的の部屋タイプを選択して下さい"_s;
    s.query = u"Q_タイプマスタ_LIST"_s;
    s.params = [] {
        return db::Params{Keys::heyaSisetu()};
    };
    s.code = {{}, 5, u"タイプCODE"_s, u"00"_s};
    s.columns = {{u"略称"_s, 12, u"タイプ略称"_s}, {u"名称"_s, 22, u"タイプ名称"_s}};
    s.doubleClick = PickerDesc::DoubleClick::TakesRow;
    // Column 2 is 名称, so Dlg_Name gets the full type name, not the short one.
    s.accept = codeAndName(2);
    setDesc(std::move(s));
    // The facility's name shows only when Sisetu_Index points into Sisetu_Teigi; otherwise the
    // status panel is left as it is.
    if (g.Sisetu_Index >= 0 && g.Sisetu_Index < int(g.Sisetu_Teigi.size()))
        StatusPanel2->setText(txt::nullTrim(g.Sisetu_Teigi[std::size_t(g.Sisetu_Index)].施設名称));
    Form_Load();
}
