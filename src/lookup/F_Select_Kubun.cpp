/*
 * Opens a code picker over one of six lists, chosen by Dlg_Value[1]. The kinds table gives each
 * list its title, query and code format, and one PickerDesc is filled from it. The accept step
 * writes the chosen code and name back into Dlg_Text.
 */
#include "lookup/F_Select_Kubun.h"

#include "app/Globals.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct Kind
{
    const char16_t *title;
    const char16_t *query;
    // Only sales departments have the format "00", so their codes show as "07". The other lists
    // show codes as stored.
    const char16_t *codeFormat; // empty: the code as stored
};

constexpr std::array<Kind, 6> kinds{{
    {u"サービス料区分", u"Q_メンテ・サービス区分", u""},
    {u"消費税区分", u"Q_メンテ・消費税区分", u""},
    {u"入湯税区分", u"Q_メンテ・入湯税区分", u""},
    {u"売上部門", u"Q_メンテ・売上部門", u"00"},
    {u"入金部門", u"Q_入金部門_LIST", u""},
    {u"項目区分", u"Q_メンテ・項目区分_LIST", u""},
}};

} // namespace

F_Select_Kubun::F_Select_Kubun(QWidget *parent)
    : PickerForm(parent)
{
    const int kind = app::G.Dlg_Value[1];
    PickerDesc s;
    // No opener hands another kind; one would get an empty list, closed with 閉じる.
    if (kind >= 0 && kind < int(kinds.size())) {
        const Kind &k = kinds[std::size_t(kind)];
        const QString title = QString::fromUtf16(k.title);
        s.caption = u"Kelvane2 <"_s + title + u"の選択>"_s;
        s.query = QString::fromUtf16(k.query);
        s.code = {{}, 5, u"CODE"_s, QString::fromUtf16(k.codeFormat)};
        s.columns = {{title, 25, u"NAME"_s}, {{}, 10}};
    } else {
        s.caption = u"Kelvane2"_s;
        s.code = {{}, 5};
        s.columns = {{{}, 25}, {{}, 10}};
    }
    s.markCode = app::G.Dlg_Text[1];
    s.accept = [this](int row) {
        // codeOf gives a number, so the leading zeros are dropped: a row showing "07" gives "7".
        app::G.Dlg_Text[1] = QString::number(codeOf(row));
        app::G.Dlg_Text[2] = textOf(1, row);
    };
    setDesc(std::move(s));
    Form_Load();
}
