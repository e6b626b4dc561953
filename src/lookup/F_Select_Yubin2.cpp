#include "lookup/F_Select_Yubin2.h"

#include "app/Globals.h"
#include "lookup/YubinList.h"
#include "platform/text/Text.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

F_Select_Yubin2::F_Select_Yubin2(QWidget *parent)
    : PickerForm(parent)
{
    PickerDesc s;
    yubin::setColumns(s, *this);
    s.query = u"Q_郵便番号検索"_s;
    // Every code that begins with the caller's characters; those stay literal but for * and ?.
    const QString prefix = txt::nullTrim(app::G.Dlg_Name);
    s.params = [prefix] {
        return db::Params{{u"PID"_s, QString(prefix + u'*')}};
    };
    setDesc(std::move(s));
    Form_Load();
}
