/*
 * Wraps a free item's value picker and the exit check of its code box, so every customer window
 * fills the code and the name the same way.
 */
#include "lookup/FreeItemEntry.h"

#include "app/Globals.h"
#include "data/Master.h"
#include "lookup/F_Select_Free.h"
#include "platform/text/Text.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace freeitem {

void pick(QWidget *parent, int index, QLineEdit *code, QLabel *name)
{
    auto &g = app::G;
    // The picker learns which free item to list from Dlg_Value[1], so it is set before the picker
    // opens.
    g.Dlg_Value[1] = index;
    if (PickerForm::pick<F_Select_Free>(parent)) {
        code->setText(txt::formatAs(g.Dlg_Code, u"00"));
        name->setText(g.Dlg_Name);
    }
    code->setFocus();
}

void leave(int index, QLineEdit *code, QLabel *name)
{
    const QString t = txt::nullTrim(code->text());
    code->setText(!t.isEmpty() && txt::sujiCheck(t) ? txt::formatAs(t, u"00") : t);
    name->setText(Master::Free_Name_Get(code->text(), qint16(index)));
}

} // namespace freeitem
