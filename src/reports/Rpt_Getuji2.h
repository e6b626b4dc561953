#pragma once

// The layouts of the monthly payment and sales summaries of F_Getuji2: 月次入金科目集計,
// 月次入金部門集計 and 月次売上科目集計 over the work rows of W_Prt売上集計 (QW_Prt売上集計,
// grouped by department CODE2), 月次売上部門集計 over the department rows of WP_汎用集計
// (QWP_汎用集計). Subtotals and totals are sums the engine keeps of the bound amounts (a hidden
// detail still adds to its group); quantities and shares are never totalled. The window sets the
// captions XTitl, Comm2, Pymd and, in 月次売上科目集計, Comm3.

#include "platform/report/Report.h"

#include <QString>

// Payments by payment item, a light-grey subtotal line per department, the total.
class Rpt_NyukinKamoku final : public report::Report
{
public:
    Rpt_NyukinKamoku();
    void Prepare(report::RowSource source);
};

// Payments by department: the item lines are read but not printed; one line per department.
class Rpt_NyukinBumon final : public report::Report
{
public:
    Rpt_NyukinBumon();
    void Prepare(report::RowSource source);
};

// Sales by sales item with the six amount columns and the share, subtotals per department.
class Rpt_UriageKamoku final : public report::Report
{
public:
    Rpt_UriageKamoku();
    void Prepare(report::RowSource source);
};

// Sales by department, one line each, with the totals of the six amount columns.
class Rpt_UriageBumon final : public report::Report
{
public:
    Rpt_UriageBumon();
    void Prepare(report::RowSource source);
};
