#pragma once

// The layout 年間集計表縦: the annual summary on A4 portrait. A group header per code (code and
// name), three detail lines of thirteen columns (this year, last year, ratio; twelve fiscal
// months and the year), and in the report footer the totals of both years with the ratio of each
// pair of totals.

#include "platform/report/Report.h"

#include <QString>

class Rpt_Nendo_Tate final : public report::Report
{
public:
    Rpt_Nendo_Tate();

    // QW_年度(部門)_LIST.
    static QString recordSource();

    // The footer ratio of a column: this year's total × 100 ÷ last year's, rounded down; 0 when
    // last year's total is 0.
    static qint64 footerRatio(qint64 thisYear, qint64 lastYear);

    // Binds the fields to `rows` and sets the title (the caption and XTitl), the year Comm2, the
    // legend Label52 and the month headings Label40-Label51 of fiscal start month `start`. The
    // window sets the print time Pymd.
    void Prepare(report::RowSource rows, const QString &title, const QString &yearLabel, int start);
};
