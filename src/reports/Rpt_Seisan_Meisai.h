#pragma once

// The layout 精算明細表: the settlement detail of a day's check-outs from
// Q_精算・精算明細表（３最終）部屋順, two lines per reception (the stay, then its payments in the
// ten department columns); one group over the whole list (every row has CODE 1) whose footer prints
// the totals after the last line.

#include "platform/report/Report.h"

#include <QString>

class Rpt_Seisan_Meisai final : public report::Report
{
public:
    Rpt_Seisan_Meisai();

    static QString recordSource();

    // Binds the fields and points the layout at `source`. The window sets the captions
    // Label8-Label17 (department names), Label19-Label28 (column totals), Label29 (sales
    // total), Comm1, Comm2 and Pymd.
    void Prepare(report::RowSource source);
};
