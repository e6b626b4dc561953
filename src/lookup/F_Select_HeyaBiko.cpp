/*
 * Describes the room-remark picker over Q_部屋備考_LIST, with a four-wide numbered column in place of
 * a code, a 名称 column and a blank one; taking a row stores only the remark text.
 */
#include "lookup/F_Select_HeyaBiko.h"

#include "app/Globals.h"

using namespace Qt::StringLiterals;

F_Select_HeyaBiko::F_Select_HeyaBiko(QWidget *parent)
    : PickerForm(parent)
{
    PickerDesc s;
    s.caption = u"Kelvane2 <部屋備考の選択>"_s;
    s.query = u"Q_部屋備考_LIST"_s;
    s.code = {{}, 4}; // no code field: the rows are numbered
    s.columns = {{u"名称"_s, 25, u"備考"_s}, {u"  "_s}};
    s.accept = [this](int row) {
        app::G.Dlg_Name = textOf(1, row);
    };
    setDesc(std::move(s));
    Form_Load();
}
