/*
 * Turns the Master::Heya_Chart cache into chart cell records, label text and colours.
 * Heya_Chart_Find copies a room's names and colours, and Chart_Cell_Get copies one day's booking
 * together with the room row's colour and check-in and check-out values. Waku_Text_Set decides
 * what a box line shows from Hyoji_Komoku[tab][line] and the cell. The status colours come from
 * rows of Hyoji_Color, and the page buttons and label come from the page count of Tab_Settei.
 */
#include "chart/BoxText.h"

#include "app/Globals.h"
#include "platform/text/Color.h"
#include "platform/text/Text.h"

using namespace Qt::StringLiterals;

namespace Hyoji {

void Heya_Chart_Find(Heya_Rec &room)
{
    // Fields are cleared first, so a room missing from the cache shows empty names and no colour.
    room.略称.clear();
    room.名称.clear();
    room.タイプ略称.clear();
    room.タイプ名称.clear();
    room.表示色 = 0;
    room.文字色 = 0;
    room.色表示する = 0;
    const int i = Master::Heya_Chart.findFirst(room.部屋CODE);
    if (i < 0)
        return;
    const Chart_Rec &r = Master::Heya_Chart.row(i);
    room.名称 = r.名称;
    room.略称 = r.略称;
    room.タイプ略称 = r.タイプ略称;
    room.タイプ名称 = r.タイプ名称;
    room.表示色 = r.表示色;
    room.文字色 = r.文字色;
    room.色表示する = r.色表示する;
}

void Chart_Cell_Get(Heya_Yoyaku_Rec &cell, qint16 day)
{
    // The cell starts vacant with 色表示 0; a room missing from the cache stays that way.
    cell.setVacant();
    cell.色表示 = 0;
    const auto &cache = Master::Heya_Chart;
    const int i = cache.findFirst(cell.部屋CODE);
    if (i < 0)
        return;
    const Chart_Day &d = cache.day(i, day);
    cell.ステータス = d.ステータス;
    cell.受付番号 = d.受付番号;
    cell.氏名 = d.氏名;
    cell.会社 = d.会社;
    cell.人数１ = d.人数１;
    cell.人数２ = d.人数２;
    cell.人数３ = d.人数３;
    cell.人数４ = d.人数４;
    cell.備考１ = d.備考１;
    cell.備考２ = d.備考２;
    cell.F1Name = d.F1Name;
    cell.F2Name = d.F2Name;
    cell.F3Name = d.F3Name;
    cell.F4Name = d.F4Name;
    cell.F5Name = d.F5Name;
    cell.F6Name = d.F6Name;
    cell.何泊目 = d.何泊目;
    cell.全体泊数 = d.全体泊数;
    cell.日付 = d.日付;
    // 色表示 and the check-in and check-out values come from the room's row, not from the day.
    const Chart_Rec &r = cache.row(i);
    cell.色表示 = r.色表示;
    cell.チェックイン = r.チェックイン;
    cell.チェックアウト = r.チェックアウト;
}

namespace {

QString trimmed(const QString &s)
{
    return txt::nullTrim(s);
}

} // namespace

void Waku_Text_Set(qint16 tab, qint16 line, const Heya_Yoyaku_Rec &cell, LineLook &label)
{
    const auto &g = app::G;
    // Only the text is cleared: back, fore and opaque keep whatever the caller set unless an item
    // below changes them.
    label.text.clear();
    if (tab < 0 || tab >= qint16(g.Hyoji_Komoku.size()) || line < 0 ||
        line >= qint16(g.Hyoji_Komoku[tab].size()))
        return;
    const QString &item = g.Hyoji_Komoku[tab][line];
    // A line without an item stays empty, even where a people caption or a free-item name is
    // itself empty and would otherwise equal it.
    if (item.isEmpty())
        return;

    if (item == u"部屋番号"_s) {
        label.text = txt::formatAs(cell.部屋CODE, u"000");
        return;
    }
    if (item == u"部屋略称"_s) {
        label.text = trimmed(cell.略称);
        // The room colour is applied only when 色表示 is non-zero.
        if (cell.色表示 != 0)
            label.back = txt::fromBgr(cell.色表示);
        return;
    }
    if (item == u"部屋名称"_s) {
        label.text = trimmed(cell.名称);
        return;
    }
    if (item == u"タイプ略称"_s) {
        label.text = trimmed(cell.タイプ略称);
        // The type colours are applied only when 色表示する is exactly -1, and then opaque is set as
        // well.
        if (cell.色表示する == -1) {
            label.opaque = true;
            label.back = txt::fromBgr(cell.表示色);
            label.fore = txt::fromBgr(cell.文字色);
        }
        return;
    }
    if (item == u"タイプ名称"_s) {
        label.text = trimmed(cell.タイプ名称);
        return;
    }
    if (item == u"氏名"_s) {
        label.text = trimmed(cell.氏名);
        return;
    }
    if (item == u"会社"_s) {
        label.text = trimmed(cell.会社);
        return;
    }

    // The remaining items show booking values: a vacant cell leaves them empty.
    const bool booked = cell.ステータス != 0;
    // nin[0] is padding, so that k lines up with Nin_Name[1..4].
    const std::array<qint16, 5> nin{0, cell.人数１, cell.人数２, cell.人数３, cell.人数４};
    for (int k = 1; k <= 4; ++k) {
        // The captions are compared at run time and the first k that matches wins: with caption X
        // and a count of 2 the line reads "X(2)". A caption that equals one of the fixed items
        // above is never reached.
        if (item == g.Nin_Name[k]) {
            if (booked)
                label.text = g.Nin_Name[k] + u'(' + txt::str(nin[k]) + u')';
            return;
        }
    }
    if (item == u"人数計"_s) {
        // Summed in a wider type: four large counts show their true total instead of wrapping.
        const qint64 sum = qint64(nin[1]) + nin[2] + nin[3] + nin[4];
        if (booked)
            label.text = u"人数計("_s + txt::str(sum) + u')';
        return;
    }
    if (item == u"備考１"_s) {
        if (booked)
            label.text = trimmed(cell.備考１);
        return;
    }
    if (item == u"備考２"_s) {
        if (booked)
            label.text = trimmed(cell.備考２);
        return;
    }
    // Index 0 is null padding, so that k lines up with Free_Name[1..6].
    const std::array<const QString *, 7> free{nullptr,
                                              &cell.F1Name,
                                              &cell.F2Name,
                                              &cell.F3Name,
                                              &cell.F4Name,
                                              &cell.F5Name,
                                              &cell.F6Name};
    for (int k = 1; k <= 6; ++k) {
        if (item == g.Free_Name[k]) {
            if (booked)
                label.text = trimmed(*free[k]);
            return;
        }
    }
    if (item == u"宿泊数"_s) {
        // With 何泊目 2 and 全体泊数 3, the line reads "2/3泊". An item that matches nothing leaves the
        // text empty.
        if (booked)
            label.text = txt::str(cell.何泊目) + u'/' + txt::str(cell.全体泊数) + u"泊"_s;
        return;
    }
}

namespace {

// The colour-table row of a room-night status; -1 for a status that has none. Checked-out
// boxes take row 4: row 3 is not a status colour.
int colorRow(qint16 status)
{
    switch (status) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    default:
        return -1;
    }
}

} // namespace

qint32 Status_BackColor(qint16 status)
{
    const int r = colorRow(status);
    // A status without a colour row gives 0.
    return r < 0 ? 0 : app::G.Hyoji_Color[r].Col2;
}

qint32 Status_ForeColor(qint16 status)
{
    const int r = colorRow(status);
    return r < 0 ? 0 : app::G.Hyoji_Color[r].Col2t;
}

qint32 Kusitu_Status_Color(qint16 status)
{
    // The vacant-room colour is the same as the status background colour.
    return Status_BackColor(status);
}

namespace {

qint32 pageCount(qint16 tab)
{
    const auto &tabs = app::G.Tab_Settei;
    // A tab outside Tab_Settei counts as having no pages.
    if (tab < 0 || tab >= qint16(tabs.size()))
        return 0;
    return tabs[tab].ページ数;
}

} // namespace

PageButtons Cmd_Page_Set(qint16 page, qint16 tab)
{
    // A board with no page (no room placed yet) has nothing to step to.
    const qint32 count = pageCount(tab);
    // On page 1 of 3 only forward is enabled, and on page 3 of 3 only back is; with 0 pages both
    // are disabled.
    return PageButtons{page != 1 && count > 0, page != count && count > 0};
}

QString pageLabelText(qint16 page, qint16 tab)
{
    const qint32 count = pageCount(tab);
    // With no pages the label reads "0/0", whatever page is passed.
    return txt::str(count > 0 ? page : 0) + u'/' + txt::str(count);
}

} // namespace Hyoji
