/*
 * Sets up a postal-code picker's description: a code column and three data columns, whose four
 * trimmed cells the accept copies into Dlg_Text[1..4].
 */
#include "lookup/YubinList.h"

#include "app/Globals.h"

using namespace Qt::StringLiterals;

namespace yubin {

void setColumns(PickerDesc &s, const PickerForm &w)
{
    s.caption = u"Kelvane2<郵便番号の選択>"_s;
    s.code = {{}, 8, u"yubin"_s};
    s.columns = {{u"県名"_s, 10, u"KEN"_s}, {u"住所"_s, 30, u"JUSYO"_s}, {{}, 4, u"県CD"_s}};
    // Captures w by reference, so w must outlive this desc.
    s.accept = [&w](int row) {
        auto &g = app::G;
        g.Dlg_Text[1] = w.textOf(0, row);
        g.Dlg_Text[2] = w.textOf(1, row);
        g.Dlg_Text[3] = w.textOf(2, row);
        g.Dlg_Text[4] = w.textOf(3, row);
    };
}

} // namespace yubin
