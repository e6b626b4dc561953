#pragma once

// The layouts of the free-item summaries, one family over the print rows of WP_自由項目集計2
// (Q_自由項目集計（プリント）): 月次自由項目集計 (one level), 月次自由項目集計2層 (a heading per
// level-1 value) and 月次自由項目集計3層 (headings per level-1 and level-2 value). Each key prints
// as two lines, the day above and the month to date below on a light grey band; the report footer
// totals the six amount columns of both lines (guests, parties and shares are not totalled).
// The window sets the captions XTitl, Comm1, Comm2 and Pymd and the layout's caption.

#include "platform/report/Report.h"

#include <QString>

class Rpt_Jiyu_Syukei final : public report::Report
{
public:
    // A layout of 1, 2 or 3 levels.
    explicit Rpt_Jiyu_Syukei(int levels);

    // The layout's name for a depth: 月次自由項目集計, 月次自由項目集計2層, 月次自由項目集計3層.
    static QString layoutName(int levels);
    static QString recordSource();

    int levels() const { return m_levels; }

    // Points the layout at `source`, groups it on CODE1 (and CODE2) and binds the key, figure and
    // total fields.
    void Prepare(report::RowSource source);

private:
    int m_levels;
};
