/*
 * Sets up the payment-item picker. The code column comes from 入金CODE shown as three digits, and
 * the first listed column gives the name.
 */
#include "lookup/F_Select_Nyukin.h"

#include "platform/ui/Grid.h"

using namespace Qt::StringLiterals;

F_Select_Nyukin::F_Select_Nyukin(QWidget *parent)
    : PickerForm(parent)
    , List(Spread1)
{
    PickerDesc s;
    s.caption = u"Kelvane2 <入金科目を選択>"_s;
    s.query = u"Q_入金マスタ_LIST"_s;
    // Width 0 keeps the code column out of sight; the code is still read from it.
    s.code = {u"ID"_s, 0, u"入金CODE"_s, u"000"_s, Grid::AlignCenter};
    s.columns = {{u"科目名"_s, 25, u"入金名称"_s, {}, Grid::AlignCenter},
                 {u"単価"_s, 10, u"単価"_s, u"#,##0"_s, Grid::AlignRight},
                 {}};
    s.doubleClick = PickerDesc::DoubleClick::Ignored;
    s.accept = codeAndName(1);
    setDesc(std::move(s));
    Form_Load();
}
