/*
 * Describes the prefecture picker over Q_県名_LIST, with a five-wide 県CD code column and one 県名
 * column; Enter moves on as Tab does, and taking a row stores both the code and the name through
 * codeAndName(1).
 */
#include "lookup/F_Select_Ken.h"

#include "platform/ui/Grid.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

F_Select_Ken::F_Select_Ken(QWidget *parent)
    : PickerForm(parent)
{
    PickerDesc s;
    s.caption = u"Kelvane2<県名の選択>"_s;
    s.prompt = u"県名を選択して下さい"_s;
    s.query = u"Q_県名_LIST"_s;
    s.code = {{}, 5, u"県CD"_s, u"00"_s};
    s.columns = {{u"県名"_s, 35, u"県名"_s}};
    s.enterAsTab = true;
    s.accept = codeAndName(1);
    setDesc(std::move(s));
    setFocusChain({Command1, Command2, Spread1});
    Form_Load();
}
