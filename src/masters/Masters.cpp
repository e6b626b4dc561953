/*
 * Builds the description of each master maintenance window and registers an opener for each under
 * its window name. A list window is described by a ListDesc whose openDetail runs either a plain
 * MasterDetail on the matching DetailDesc or a dedicated detail window, and the list and detail
 * halves of a master agree on which dialog slot carries each value. Descriptions are built each
 * time a window opens, so the free-item and payment-department masters follow the dialog globals
 * as they stand at that moment. Three settings windows bypass the list frame and are opened
 * directly.
 */
#include "masters/Masters.h"

#include "app/Globals.h"
#include "data/Keys.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "masters/F_Ment_Color.h"
#include "masters/F_Ment_Heya2.h"
#include "masters/F_Ment_Hyoji.h"
#include "masters/F_Ment_Kinmu2.h"
#include "masters/F_Ment_Nyukin2.h"
#include "masters/F_Ment_Page.h"
#include "masters/F_Ment_Type2.h"
#include "masters/F_Ment_Uriage2.h"
#include "platform/text/Text.h"

using namespace Qt::StringLiterals;

namespace masters {

namespace {

constexpr auto Left = Grid::AlignLeft;
constexpr auto Right = Grid::AlignRight;
constexpr auto Center = Grid::AlignCenter;

// The free item 0..5 the main window chose; -1 for anything else.
int freeItem()
{
    // The item index comes from Dlg_Value[1] when this is called. Any value outside 0..5 (for
    // example 6 or -1) becomes -1, and the callers below then produce an empty name or query.
    const int i = app::G.Dlg_Value[1];
    return i >= 0 && i <= 5 ? i : -1;
}

QString freeItemName()
{
    const int i = freeItem();
    // Free_Name is offset by one, so item 0 reads Free_Name[1]. With no valid item the name is
    // empty and the caption reduces to " <メンテナンス>".
    return i < 0 ? QString() : app::G.Free_Name[std::size_t(i + 1)];
}

// Query of free item 1..6, the digit full-width as the query names spell it.
QString freeQuery(const QString &kind)
{
    const int i = freeItem();
    if (i < 0)
        return QString();
    // The full-width digits run contiguously from '１', so item 2 adds 2 and yields
    // "Q_メンテ・自由項目３_LIST". With no valid item the query is empty, and by the ListDesc rule the list
    // then shows nothing.
    return u"Q_メンテ・自由項目"_s + QChar(u'１' + i) + u'_' + kind;
}

bool paymentDepartments()
{
    // Any other Prt_Syubetu value switches both windows to item categories. The list and the
    // detail each read this on their own when their description is built.
    return app::G.Prt_Syubetu == 0;
}

ListDesc codeAndName(const QString &caption,
                     const QString &query,
                     const QString &codeField,
                     const QString &nameField,
                     const QString &heading,
                     std::function<void(QWidget *)> open)
{
    ListDesc d;
    d.caption = caption;
    d.query = query;
    d.codeField = codeField;
    d.codeFormat = u"00"_s;
    // The positional fields are heading, width, field, kind, format, align, namedOnly and slot.
    // The one visible column is 30 characters wide, and its name travels in Slot::Name to match
    // nameBox.
    d.columns = {{heading, 30, nameField, ListColumn::Kind::Text, {}, Left, false, Slot::Name}};
    d.openDetail = std::move(open);
    return d;
}

TextBoxDesc nameBox(const QString &caption, const QString &prompt, const QString &field)
{
    // Every plain detail window names its name box "sName", which is the name the focus orders
    // below refer to. The box allows 20 bytes, and the remaining fields keep their defaults.
    return {u"sName"_s, caption, 20, prompt, Slot::Name, field};
}

} // namespace

// ---- sales departments ----------------------------------------------------------------------

ListDesc bumonList()
{
    ListDesc d;
    d.caption = u"<売上部門メンテナンス>"_s;
    d.query = u"Q_メンテ・売上部門_LIST"_s;
    d.codeField = u"部門CODE"_s;
    d.codeFormat = u"00"_s;
    // The slots here are the slots of bumonDetail's check boxes (Text1 数量固定, Text2 宿泊部門), so a
    // row's flag marks reach the detail window and come back after 登録. A check box is ticked only
    // for the mark "○".
    d.columns = {
        {u"名称"_s, 20, u"部門名称"_s, ListColumn::Kind::Text, {}, Left, false, Slot::Name},
        {u"数量固定"_s, 10, u"数量固定"_s, ListColumn::Kind::Text, {}, Left, false, Slot::Text1},
        {u"宿泊部門"_s, 10, u"宿泊部門"_s, ListColumn::Kind::Text, {}, Left, false, Slot::Text2},
    };
    d.openDetail = [](QWidget *parent) {
        // The detail description is built again on each open, not captured once when the list is
        // built.
        MasterDetail::run<MasterDetail>(parent, bumonDetail());
    };
    return d;
}

DetailDesc bumonDetail()
{
    DetailDesc d;
    d.caption = u"<売上部門メンテナンス>"_s;
    d.codeCaption = u"部門コード"_s;
    d.codeFormat = u"00"_s;
    // No focusOrder is set here, so the frame's default applies: the text box, 登録, 閉じる, the two
    // checks, then 削除.
    d.texts = {nameBox(u"部門名称"_s, u"部門名称（半角20桁）を入力"_s, u"部門名称"_s)};
    d.checks = {
        {u"Check1"_s,
         u"この部門に属する科目は数量を１固定で運用する"_s,
         Slot::Text1,
         u"数量固定"_s},
        {u"Check2"_s,
         u"この部門に属する科目は宿泊科目として認識する"_s,
         Slot::Text2,
         u"宿泊部門"_s},
    };
    d.saveQuery = u"Q_メンテ・売上部門_GET"_s;
    return d;
}

// ---- staff, free items, room remarks --------------------------------------------------------

ListDesc tantoList()
{
    return codeAndName(
        u"<担当者メンテナンス>"_s,
        u"Q_メンテ・担当者_LIST"_s,
        u"担当CODE"_s,
        u"担当名"_s,
        u"名称"_s,
        [](QWidget *parent) { MasterDetail::run<MasterDetail>(parent, tantoDetail()); });
}

DetailDesc tantoDetail()
{
    DetailDesc d;
    d.caption = u"<担当メンテナンス>"_s;
    d.codeCaption = u"担当コード"_s;
    d.codeFormat = u"00"_s;
    d.texts = {nameBox(u"担当名"_s, u"担当名（半角20桁）を入力"_s, u"担当名"_s)};
    d.saveQuery = u"Q_メンテ・担当者_GET"_s;
    // These names are DetailDesc's default button names, so the order is name box, 登録, 削除, 閉じる.
    // freeDetail and bikoDetail put 閉じる before 削除.
    d.focusOrder = {u"sName"_s, u"Command2"_s, u"Command3"_s, u"Command1"_s};
    return d;
}

ListDesc freeList()
{
    // The item name is read once when the list is built. The detail window reads it again when it
    // opens.
    const QString item = freeItemName();
    return codeAndName(
        u" <"_s + item + u"メンテナンス>"_s,
        freeQuery(u"LIST"_s),
        u"CODE"_s,
        u"名称"_s,
        item,
        [](QWidget *parent) { MasterDetail::run<MasterDetail>(parent, freeDetail()); });
}

DetailDesc freeDetail()
{
    const QString item = freeItemName();
    DetailDesc d;
    d.caption = u" <"_s + item + u"メンテナンス>"_s;
    d.codeCaption = item + u"コード"_s;
    d.codeFormat = u"00"_s;
    // Whichever item is chosen, the saved field is always 名称. Only the captions carry the item's
    // name.
    d.texts = {nameBox(item + u"名"_s, item + u"名（半角20桁）を入力"_s, u"名称"_s)};
    d.saveQuery = freeQuery(u"GET"_s);
    d.focusOrder = {u"sName"_s, u"Command2"_s, u"Command1"_s, u"Command3"_s};
    return d;
}

ListDesc bikoList()
{
    return codeAndName(
        u"<部屋備考メンテナンス>"_s,
        u"Q_メンテ・部屋備考_LIST"_s,
        u"備考CODE"_s,
        u"備考"_s,
        u"名称"_s,
        [](QWidget *parent) { MasterDetail::run<MasterDetail>(parent, bikoDetail()); });
}

DetailDesc bikoDetail()
{
    DetailDesc d;
    d.caption = u"<部屋備考メンテナンス>"_s;
    d.codeCaption = u"備考コード"_s;
    d.codeFormat = u"00"_s;
    d.texts = {nameBox(u"備考"_s, u"備考（半角20桁）を入力"_s, u"備考"_s)};
    d.saveQuery = u"Q_メンテ・部屋備考_GET"_s;
    d.focusOrder = {u"sName"_s, u"Command2"_s, u"Command1"_s, u"Command3"_s};
    return d;
}

// ---- payment departments and item categories ------------------------------------------------

ListDesc nyukinBumonList()
{
    const bool dept = paymentDepartments();
    ListDesc d;
    d.caption = dept ? u"<入金部門メンテナンス>"_s : u"<項目区分メンテナンス>"_s;
    d.query = dept ? u"Q_メンテ・入金部門_LIST"_s : u"Q_メンテ・項目区分_LIST"_s;
    d.codeField = u"CODE"_s;
    // Codes here are shown with the single-digit format "0".
    d.codeFormat = u"0"_s;
    d.columns = {{u"名称"_s, 35, u"NAME"_s, ListColumn::Kind::Text, {}, Left, false, Slot::Name},
                 {QString(), 10, QString(), ListColumn::Kind::Text, {}, Left, false, Slot::None}};
    d.openDetail = [](QWidget *parent) {
        MasterDetail::run<MasterDetail>(parent, nyukinBumonDetail());
    };
    return d;
}

DetailDesc nyukinBumonDetail()
{
    const bool dept = paymentDepartments();
    DetailDesc d;
    d.caption = dept ? u"<入金部門メンテナンス>"_s : u"<項目区分メンテナンス>"_s;
    d.codeCaption = dept ? u"入金部門コード"_s : u"項目区分コード"_s;
    d.codeFormat = u"0"_s;
    // The caption and the saved field switch together, so each choice writes the name field of its
    // own query's row.
    d.texts = {nameBox(dept ? u"入金部門名称"_s : u"項目区分名称"_s,
                       u"名称（半角20桁）を入力"_s,
                       dept ? u"入金部門名称"_s : u"項目区分名称"_s)};
    d.saveQuery = dept ? u"Q_メンテ・入金部門_GET"_s : u"Q_メンテ・項目区分_GET"_s;
    d.focusOrder = {u"sName"_s, u"Command2"_s, u"Command3"_s, u"Command1"_s};
    return d;
}

// ---- duty types, room types, rooms ------------------------------------------------------------

ListDesc kinmuList()
{
    ListDesc d;
    d.caption = u" <勤務マスタ・メンテナンス>"_s;
    d.query = u"Q_勤務マスタ_List"_s;
    d.codeField = u"勤務コード"_s;
    d.codeFormat = u"0"_s;
    d.columns = {
        {u"勤務名"_s, 30, u"勤務名"_s, ListColumn::Kind::Text, {}, Left, false, Slot::Name},
        {QString(), 30, u"勤務背景色"_s, ListColumn::Kind::Text, {}, Left, false, Slot::Value2},
        {QString(), 0, u"勤務文字色"_s, ListColumn::Kind::Text, {}, Left, false, Slot::Value3},
    };
    // The button reads 編集 here, and double-clicking a row does nothing, so only the button opens
    // the detail window.
    d.selectCaption = u"編集(&Y)"_s;
    d.doubleClickOpens = false;
    d.openDetail = [](QWidget *parent) {
        // F_Ment_Kinmu2 is built with no description and only the parent, because run forwards no
        // further arguments.
        MasterDetail::run<F_Ment_Kinmu2>(parent);
    };
    return d;
}

ListDesc typeList()
{
    using K = ListColumn::Kind;
    ListDesc d;
    d.caption = u" <部屋タイプメンテナンス>"_s;
    d.query = u"Q_メンテ・タイプ_LIST"_s;
    // The list query takes one parameter, Keys::heyaSisetu().
    d.params = {Keys::heyaSisetu()};
    d.codeField = u"タイプCODE"_s;
    d.codeFormat = u"00"_s;
    d.columns = {
        {u"タイプ略称"_s, 15, u"タイプ略称"_s, K::Text, {}, Left, false, Slot::Text1},
        {u"タイプ名称"_s, 25, u"タイプ名称"_s, K::Text, {}, Left, false, Slot::Text2},
        {u"色表示"_s, 8, u"AA"_s, K::Text, {}, Center, false, Slot::Text3},
        {},
        // Headed as the detail window's two samples, so that the two colours can be told apart.
        {u"背景"_s, 0, u"表示色"_s, K::BackColor, {}, Left, false, Slot::Value1},
        {u"文字"_s, 0, u"文字色"_s, K::BackColor, {}, Left, false, Slot::Value2},
    };
    d.openDetail = [](QWidget *parent) {
        MasterDetail::run<F_Ment_Type2>(parent);
    };
    return d;
}

ListDesc heyaList()
{
    using K = ListColumn::Kind;
    ListDesc d;
    d.caption = u" <部屋メンテナンス>"_s;
    d.query = u"Q_メンテ・部屋_LIST"_s;
    d.params = {Keys::heyaSisetu()};
    d.codeField = u"部屋CODE"_s;
    d.codeFormat = u"000"_s;
    // A row counts as named when either 名称 or 略称 is non-empty. On an unnamed row the namedOnly
    // columns (タイプ, 状況タブ) are left blank.
    d.nameFields = {u"名称"_s, u"略称"_s};
    d.columns = {
        {u"略称"_s, 12, u"略称"_s, K::Text, {}, Left, false, Slot::Text1},
        {u"名称"_s, 22, u"名称"_s, K::Text, {}, Left, false, Slot::Text2},
        {u"タイプ"_s, 8, u"タイプ名称"_s, K::Text, {}, Left, true, Slot::Text3},
        {u"状況タブ"_s, 8, u"AA"_s, K::Text, {}, Left, true, Slot::Text4},
        {QString(), 0, u"タイプCODE"_s, K::Text, u"00"_s, Left, false, Slot::Text5},
    };
    d.openDetail = [](QWidget *parent) {
        MasterDetail::run<F_Ment_Heya2>(parent);
    };
    return d;
}

// ---- payment items and sales items ------------------------------------------------------------

ListDesc nyukinList()
{
    using K = ListColumn::Kind;
    ListDesc d;
    d.caption = u"<入金科目メンテナンス>"_s;
    d.query = u"Q_メンテ・入金_LIST"_s;
    d.codeField = u"入金CODE"_s;
    d.codeFormat = u"00"_s;
    // On rows with an empty 入金名称, the namedOnly columns 単価, 部門 and 部門名 stay blank.
    d.nameFields = {u"入金名称"_s};
    d.columns = {
        {u"名称"_s, 20, u"入金名称"_s, K::Text, {}, Left, false, Slot::Name},
        {u"単価"_s, 8, u"入金単価"_s, K::Text, {}, Right, true, Slot::Text1},
        {u"前受け"_s, 8, u"AA"_s, K::Text, {}, Left, false, Slot::Text2},
        {u"予約金"_s, 8, u"BB"_s, K::Text, {}, Left, false, Slot::Text3},
        {u"ｸﾚｼﾞｯﾄ"_s, 8, u"CC"_s, K::Text, {}, Left, false, Slot::Text4},
        {u"売掛金"_s, 8, u"DD"_s, K::Text, {}, Left, false, Slot::Text5},
        {u"部門"_s, 5, u"入金部門CODE"_s, K::Text, {}, Left, true, Slot::Text6},
        {u"部門名"_s, 15, u"入金部門名称"_s, K::Text, {}, Left, true, Slot::Text7},
        {u"英字"_s, 0, u"入金英字名称"_s, K::Text, {}, Left, false, Slot::Text8},
    };
    d.openDetail = [](QWidget *parent) {
        MasterDetail::run<F_Ment_Nyukin2>(parent);
    };
    return d;
}

ListDesc uriageList()
{
    using K = ListColumn::Kind;
    ListDesc d;
    d.caption = u"<売上科目メンテナンス>"_s;
    d.query = u"Q_メンテ・売上科目_LIST"_s;
    d.codeField = u"売上CODE"_s;
    d.codeFormat = u"000"_s;
    d.nameFields = {u"名称"_s};
    // Text6 is skipped among the visible columns. The hidden 英字名称 column below fills it.
    d.columns = {
        {u"名称"_s, 30, u"名称"_s, K::Text, {}, Left, false, Slot::Text1},
        {u"部門"_s, 25, u"部門名称"_s, K::Text, {}, Left, true, Slot::Text2},
        {u"単価"_s, 8, u"単価"_s, K::Text, {}, Right, true, Slot::Text3},
        {u"消費税"_s, 8, u"消費税名称"_s, K::Text, {}, Left, true, Slot::Text4},
        {u"サービス"_s, 8, u"サービス名称"_s, K::Text, {}, Left, true, Slot::Text5},
        {u"分散"_s, 6, u"AA"_s, K::Text, {}, Left, true, Slot::Text7},
        {u"項目区分"_s, 15, u"項目区分名称"_s, K::Text, {}, Left, true, Slot::Text8},
        {u"RC"_s, 6, u"BB"_s, K::Text, {}, Left, true, Slot::Text9},
        // Working columns: the codes and the English name the detail window needs.
        {{}, 0, u"部門CODE"_s, K::Text, {}, Left, false, Slot::Value1, true},
        {{}, 0, u"消費税区分"_s, K::Text, {}, Left, false, Slot::Value2, true},
        {{}, 0, u"サービス区分"_s, K::Text, {}, Left, false, Slot::Value3, true},
        {{}, 0, u"サービス率"_s, K::Text, {}, Left, false, Slot::Value4, true},
        {{}, 0, u"項目区分CODE"_s, K::Text, {}, Left, false, Slot::Value5, true},
        {{}, 0, u"英字名称"_s, K::Text, {}, Left, false, Slot::Text6, true},
    };
    d.openDetail = [](QWidget *parent) {
        MasterDetail::run<F_Ment_Uriage2>(parent);
    };
    return d;
}

// ---- registration -----------------------------------------------------------------------------

namespace {

// A settings window on a fresh instance, loaded and shown modally.
template <class W> void openForm(QWidget *parent)
{
    // The window is constructed with its parent only, and Form_Load runs before openModal, in the
    // same order as MasterDetail::run.
    W w(parent);
    w.Form_Load();
    ui::services().openModal(w);
}

} // namespace

void registerWindows()
{
    // This wraps a describe function into an opener that calls it on every open. That is why
    // freeList and nyukinBumonList pick up the globals current at that moment.
    const auto list = [](ListDesc (*describe)()) {
        return [describe](QWidget *parent) {
            MasterList::run(describe(), parent);
        };
    };
    app::registerWindow(win::F_Ment_Bumon, list(bumonList));
    app::registerWindow(win::F_Ment_Tanto, list(tantoList));
    app::registerWindow(win::F_Ment_Free, list(freeList));
    app::registerWindow(win::F_Ment_Biko, list(bikoList));
    app::registerWindow(win::F_Ment_NyukinBumon, list(nyukinBumonList));
    app::registerWindow(win::F_Ment_Kinmu, list(kinmuList));
    app::registerWindow(win::F_Ment_Type, list(typeList));
    app::registerWindow(win::F_Ment_Heya, list(heyaList));
    app::registerWindow(win::F_Ment_Nyukin, list(nyukinList));
    app::registerWindow(win::F_Ment_Uriage, list(uriageList));
    // These three settings windows have no list: each opens on a fresh instance through openForm.
    app::registerWindow(win::F_Ment_Color, openForm<F_Ment_Color>);
    app::registerWindow(win::F_Ment_Hyoji, openForm<F_Ment_Hyoji>);
    app::registerWindow(win::F_Ment_Page, openForm<F_Ment_Page>);
}

} // namespace masters
