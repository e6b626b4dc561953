#pragma once

// The layouts of the monthly department day ledgers over their print rows (QWP_日計表): a line
// per counted day, the column totals in the report footer and, in BeforePrint, the cross totals
// (the sum of the column totals; in the sales layout also of the people totals). The window sets
// the headings Label1.. from its grid, XTitl, Comm2 (the month), Pdate and, for sales, Label13.

#include "platform/report/Report.h"

#include <QString>

// 月次入金部門日計表: seven user columns and "それ以外" (横軸1-8).
class Rpt_NyukinNikkei final : public report::Report
{
public:
    Rpt_NyukinNikkei();
};

// 月次売上部門日計表: four people counts and their total, six user columns and "それ以外"
// (横軸1-7).
class Rpt_UriageNikkei final : public report::Report
{
public:
    Rpt_UriageNikkei();
};
