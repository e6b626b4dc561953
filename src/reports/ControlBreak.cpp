/*
 * Keeps running subtotals for nested key levels and calls back when a group closes. The caller
 * calls next() with a line's keys, then add() with its figures, and finish() after the last line.
 * next() compares the keys outermost first and closes the first changed level and every level
 * inside it. add() adds the figures to every level and to the total.
 */
#include "reports/ControlBreak.h"

#include <algorithm>
#include <utility>

namespace reports {

ControlBreak::ControlBreak(int levels, int width, Close close)
    : m_levels(levels)
    , m_close(std::move(close))
    , m_keys(size_t(levels))
    , m_sums(size_t(levels), Sums(size_t(width), 0))
    , m_total(size_t(width), 0)
{
}

int ControlBreak::next(const std::vector<QString> &keys)
{
    if (!m_listed) {
        m_keys = keys;
        // The stored keys always hold exactly m_levels entries, so later comparisons index them
        // within range.
        m_keys.resize(size_t(m_levels));
        return 0;
    }
    // Example with two levels: {A,x} then {A,y} closes level 1 only and returns 1. Then {B,y}
    // closes level 1, then level 0, and returns 0.
    for (int level = 0; level < m_levels; ++level) {
        // keys.at throws std::out_of_range when a line carries fewer keys than levels.
        if (keys.at(size_t(level)) != m_keys[size_t(level)]) {
            closeFrom(level);
            for (int l = level; l < m_levels; ++l)
                m_keys[size_t(l)] = keys.at(size_t(l));
            return level;
        }
    }
    return m_levels;
}

void ControlBreak::add(const Sums &figures)
{
    // Figures beyond the width are ignored, and a shorter figure vector adds to the leading sums
    // only.
    for (Sums &sums : m_sums)
        for (size_t i = 0; i < sums.size() && i < figures.size(); ++i)
            sums[i] += figures[i];
    for (size_t i = 0; i < m_total.size() && i < figures.size(); ++i)
        m_total[i] += figures[i];
    // Only add() sets the flag, so next() calls before the first add() just re-seed the keys.
    m_listed = true;
}

void ControlBreak::finish()
{
    if (m_listed)
        closeFrom(0);
}

void ControlBreak::closeFrom(int level)
{
    for (int l = m_levels - 1; l >= level; --l) {
        // With no callback the sums are still zeroed.
        if (m_close)
            m_close(l, m_sums[size_t(l)]);
        std::fill(m_sums[size_t(l)].begin(), m_sums[size_t(l)].end(), 0);
    }
}

} // namespace reports
