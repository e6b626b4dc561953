#pragma once

// The chart page layout as the layout editor edits it: a working copy of the four booking
// boards' pages, with the rules of placing and removing rooms, swapping pages, the page range of
// each board, and the rows the layout is stored as (pages without a placed box dropped and the
// pages behind them moved up). No widgets and no files.

#include "app/PCDef.h"

#include <array>
#include <vector>

namespace masters {

class PageLayout
{
public:
    using Tabs = std::array<PCDef::Tab_Rec, PCDef::tabCount>;

    static constexpr int boards = int(PCDef::boards.size());

    // Boxes on a page of board `tab` (20, 36, 72, 12); 0 for any other tab.
    static int boxCount(int tab);
    // The last page the editor pages to on board `tab` (50, 28, 14, 80); 0 for any other tab.
    static int lastPage(int tab);

    explicit PageLayout(const Tabs &tabs);

    const Tabs &tabs() const { return m_tabs; }

    const PCDef::Page_Rec &page(int tab, int page) const;

    // True when a box of the page holds a room.
    bool hasPlaced(int tab, int page) const;

    // A room into box `position` (1-based), over whatever was there; the same room may sit in
    // several boxes. Out-of-range arguments change nothing.
    void place(int tab, int page, int position, qint32 room);
    // Empties the box; its old room code stays behind and means nothing.
    void unplace(int tab, int page, int position);
    void setName(int tab, int page, const QString &name);

    // Swaps page `page` with its neighbour (`forward`: the next page, else the previous one),
    // names and boxes alike, and returns the page the moved page is on now. A move past the
    // board's first or last page changes nothing and returns `page`.
    int move(int tab, int page, bool forward);

    // The rows to store: one per placed box, tab by tab, the pages that hold a placed box
    // numbered 1, 2, ... in page order.
    std::vector<PCDef::Tab_Row> rows() const;

private:
    bool valid(int tab, int page) const;

    Tabs m_tabs;
};

} // namespace masters
