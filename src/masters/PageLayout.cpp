/*
 * Edits a copy of the boards' page records, held by value, so nothing reaches the caller's tabs
 * until tabs() is read back. Stored pages and box positions are 1-based, and index 0 of each array
 * is unused. A box counts as placed when its 使用 entry is -1. Every mutator checks the tab and page
 * first and ignores bad ones. rows() renumbers the pages that hold placed boxes for storing.
 */
#include "masters/PageLayout.h"

namespace masters {

namespace {

constexpr int lastPosition = PCDef::Tab_Rec::positionCount - 1;
constexpr int lastStoredPage = PCDef::Tab_Rec::pageCount - 1;

} // namespace

// A tab past the boards table gets 0, so it has no boxes and no pages that move() can reach.
int PageLayout::boxCount(int tab)
{
    return tab >= 0 && tab < boards ? PCDef::boards[std::size_t(tab)].boxes : 0;
}

int PageLayout::lastPage(int tab)
{
    return tab >= 0 && tab < boards ? PCDef::boards[std::size_t(tab)].lastPage : 0;
}

PageLayout::PageLayout(const Tabs &tabs)
    : m_tabs(tabs)
{
}

bool PageLayout::valid(int tab, int page) const
{
    return tab >= 0 && tab < PCDef::tabCount && page >= 1 && page <= lastStoredPage;
}

const PCDef::Page_Rec &PageLayout::page(int tab, int page) const
{
    // Out-of-range reads get this shared empty record instead of indexing past the arrays.
    static const PCDef::Page_Rec none;
    return valid(tab, page) ? m_tabs[std::size_t(tab)].Page[std::size_t(page)] : none;
}

bool PageLayout::hasPlaced(int tab, int p) const
{
    const PCDef::Page_Rec &pg = page(tab, p);
    for (int k = 1; k <= lastPosition; ++k) {
        if (pg.使用[std::size_t(k)] == -1)
            return true;
    }
    return false;
}

void PageLayout::place(int tab, int p, int position, qint32 room)
{
    if (!valid(tab, p) || position < 1 || position > lastPosition)
        return;
    PCDef::Page_Rec &pg = m_tabs[std::size_t(tab)].Page[std::size_t(p)];
    pg.使用[std::size_t(position)] = -1;
    pg.部屋CODE[std::size_t(position)] = room;
}

void PageLayout::unplace(int tab, int p, int position)
{
    if (!valid(tab, p) || position < 1 || position > lastPosition)
        return;
    m_tabs[std::size_t(tab)].Page[std::size_t(p)].使用[std::size_t(position)] = 0;
}

void PageLayout::setName(int tab, int p, const QString &name)
{
    if (valid(tab, p))
        m_tabs[std::size_t(tab)].Page[std::size_t(p)].ページ名称 = name;
}

int PageLayout::move(int tab, int p, bool forward)
{
    const int other = forward ? p + 1 : p - 1;
    // The neighbour is bounded by lastPage(tab), the board's own page range, not by the number of
    // stored pages.
    if (!valid(tab, p) || other < 1 || other > lastPage(tab))
        return p;
    auto &pages = m_tabs[std::size_t(tab)].Page;
    std::swap(pages[std::size_t(p)], pages[std::size_t(other)]);
    return other;
}

std::vector<PCDef::Tab_Row> PageLayout::rows() const
{
    std::vector<PCDef::Tab_Row> out;
    for (int t = 0; t < PCDef::tabCount; ++t) {
        // `used` counts the pages holding a placed box and is the same in every row of the tab;
        // `stored` renumbers those pages in order. Example: with boxes only on pages 2 and 5, page
        // 2 is stored as 1 and page 5 as 2, both with used 2.
        int used = 0;
        for (int p = 1; p <= lastStoredPage; ++p)
            used += hasPlaced(t, p) ? 1 : 0;
        int stored = 0;
        for (int p = 1; p <= lastStoredPage; ++p) {
            if (!hasPlaced(t, p))
                continue;
            ++stored;
            const PCDef::Page_Rec &pg = page(t, p);
            for (int k = 1; k <= lastPosition; ++k) {
                if (pg.使用[std::size_t(k)] != -1)
                    continue;
                out.push_back({t, stored, used, k, pg.部屋CODE[std::size_t(k)], pg.ページ名称});
            }
        }
    }
    return out;
}

} // namespace masters
