#pragma once

// What one chart box shows: the room and one day of it copied out of the chart cache, the text
// and colours of each box line from the per-PC display items, the colours of a room-night status
// and the state of the page buttons. Pure functions of the chart cache and the settings globals;
// nothing here touches the database or a widget.

#include "data/ChartCache.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

namespace Hyoji {

// One text line of a chart box as the box paints it. The board sets the colours it gives the
// line before Waku_Text_Set; only the room short name and the type short name change them.
// A line that is not opaque paints its text over the box's own back colour, ignoring `back`.
struct LineLook
{
    QString text;
    QColor fore;
    QColor back;
    bool opaque = false;
};

// The enabled state of the page buttons Cmd_Page(0) "前頁" and Cmd_Page(1) "次頁".
struct PageButtons
{
    bool prev = false;
    bool next = false;
};

// Clears 略称, 名称, タイプ略称, タイプ名称 and the three colour fields of `room`, then copies them
// from the first cache row whose room code equals room.部屋CODE, if any.
void Heya_Chart_Find(Heya_Rec &room);

// One day of room cell.部屋CODE from the chart cache into `cell`: vacant defaults first (status
// 0, 受付番号 "0", names, counts, remarks and 色表示 cleared), then, when the room has a cache
// row, entry `day` of it and the row's 色表示, チェックイン and チェックアウト. A day without a
// booking comes back with an empty reception number. Throws std::out_of_range for a day outside
// the loaded period.
void Chart_Cell_Get(Heya_Yoyaku_Rec &cell, qint16 day);

// The text of box line `line` (0 to 9) of a box on chart tab `tab` (0 to 5) from the display item
// Hyoji_Komoku names for it. An empty or unknown item, and an item for booked cells only on a
// vacant cell, leave the text empty. "部屋略称" takes the booking colour as back colour when the
// cell has one; "タイプ略称" makes the line opaque in the type's colours when the type shows its
// colours.
void Waku_Text_Set(qint16 tab, qint16 line, const Heya_Yoyaku_Rec &cell, LineLook &label);

// Colours (0x00BBGGRR) of a room-night status: rows 0, 1, 2 and 4 of Hyoji_Color for status 0,
// 1, 2 and 3; any other status gives 0 (black).
qint32 Status_BackColor(qint16 status);
qint32 Status_ForeColor(qint16 status);
// The month vacancy chart's cell colour: the same as Status_BackColor.
qint32 Kusitu_Status_Color(qint16 status);

// The page buttons for `page` on chart tab `tab` (0 to 6): "前頁" off on page 1, "次頁" off on
// the tab's last page (Tab_Settei's page count). A tab outside 0 to 6 counts 0 pages.
PageButtons Cmd_Page_Set(qint16 page, qint16 tab);

// The page label of a board: page and page count, each with the blank of its sign: " 1/ 3".
QString pageLabelText(qint16 page, qint16 tab);

} // namespace Hyoji
