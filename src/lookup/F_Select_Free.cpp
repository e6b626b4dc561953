#include "lookup/F_Select_Free.h"

#include "app/Globals.h"
#include "platform/ui/Grid.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

F_Select_Free::F_Select_Free(QWidget *parent)
    : PickerForm(parent)
{
    // Every opener hands the index 0..5 of its own free-item button; anything else would read
    // past the six items, so it is held to them.
    const int k = qBound(0, app::G.Dlg_Value[1], 5);
    const QString item = app::G.Free_Name[std::size_t(k) + 1];

    PickerDesc s;
    s.caption = u"Kelvane2<"_s + item + u"の選択>"_s;
    s.prompt = u"目的の"_s + item + u"を選択して下さい"_s;
    s.query = u"Q_自由項目"_s + QChar(u'１' + k) + u"_LIST"_s; // full-width digit 1..6
    s.code = {{}, 5, u"コード"_s, u"00"_s};
    s.columns = {{item, 35, u"名称"_s}};
    s.skipUnnamed = true;
    s.enterAsTab = true;
    s.accept = codeAndName(1);
    setDesc(std::move(s));
    setFocusChain({Command1, Command2, Spread1});
    Form_Load();
}
