/*
 * Builds the room detail window on top of MasterDetail: heyaDetail() describes the short name,
 * name and vacancy-tab check, and the constructor adds a picker line for the room type. The type
 * code and type name travel through Dlg_Text[5] and Dlg_Text[3]. loadExtra shows them, takeExtra
 * copies them back, and blankExtra clears them. Cmd_Type_Click refills both labels from the type
 * picker. writeExtra stores the type code as a number, but only when the window is not deleting
 * and the code is not empty.
 */
#include "masters/F_Ment_Heya2.h"

#include "app/Globals.h"
#include "data/Keys.h"
#include "app/WindowNames.h"
#include "platform/text/Text.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

DetailDesc heyaDetail()
{
    DetailDesc d;
    d.caption = u" <部屋メンテナンス>"_s;
    d.codeCaption = u"部屋コード"_s;
    d.codeFormat = u"000"_s;
    d.texts = {
        {u"sRyaku"_s, u"略称"_s, 10, u"略称（半角10桁）を入力"_s, Slot::Text1, u"略称"_s},
        {u"sName"_s, u"名称"_s, 20, u"名称（半角20桁）を入力"_s, Slot::Text2, u"名称"_s},
    };
    d.checks = {{u"Check1"_s,
                 u"メイン画面の予約状況タブに表示する"_s,
                 Slot::Text4,
                 u"予約状況タブに表示"_s}};
    d.focusOrder = {u"sRyaku"_s,
                    u"sName"_s,
                    u"Cmd_Type"_s,
                    u"Command2"_s,
                    u"Check1"_s,
                    u"Command3"_s,
                    u"Command1"_s};
    d.saveQuery = u"Q_メンテ・部屋_GET"_s;
    // The query parameters are the facility key plus the room code being saved.
    d.saveParams = [](const QString &code) {
        return db::Params{Keys::heyaSisetu(), {u"Code"_s, code}};
    };
    return d;
}

} // namespace

F_Ment_Heya2::F_Ment_Heya2(QWidget *parent)
    : MasterDetail(heyaDetail(), parent)
{
    const PickerLine line = addPickerLine(
        u"タイプコード"_s, {u"sType"_s, u"Cmd_Type"_s, u"Tname"_s}, [this] { Cmd_Type_Click(); });
    sType = line.code;
    Cmd_Type = line.button;
    Tname = line.name;
}

void F_Ment_Heya2::loadExtra()
{
    sType->setText(txt::nullTrim(app::G.Dlg_Text[5]));
    Tname->setText(txt::nullTrim(app::G.Dlg_Text[3]));
}

void F_Ment_Heya2::Cmd_Type_Click()
{
    // A cancelled picker leaves both labels unchanged.
    if (!picked(win::F_Select_Type, this))
        return;
    // The picked code is shown with the two-digit pattern "00", which is the form Dlg_Text[5]
    // carries.
    sType->setText(txt::formatAs(app::G.Dlg_Code, u"00"));
    Tname->setText(txt::nullTrim(app::G.Dlg_Name));
}

void F_Ment_Heya2::takeExtra()
{
    app::G.Dlg_Text[3] = txt::nullTrim(Tname->text());
    app::G.Dlg_Text[5] = txt::nullTrim(sType->text());
}

void F_Ment_Heya2::blankExtra()
{
    app::G.Dlg_Text[3].clear();
    app::G.Dlg_Text[5].clear();
}

bool F_Ment_Heya2::writeExtra(db::Recordset &rs)
{
    // A blanked room keeps its stored type: no empty text goes into the number.
    const QString type = txt::nullTrim(sType->text());
    // Returning true without Set leaves the stored type column untouched and still counts as
    // success.
    if (deleting() || type.isEmpty())
        return true;
    // valLong turns the label text into the numeric column value.
    return rs.Set(u"タイプCODE", txt::valLong(type));
}

} // namespace masters
