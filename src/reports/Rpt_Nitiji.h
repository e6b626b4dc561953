#pragma once

// The layouts of the business report (営業報告書), the sales detail (売上明細書) and the payment
// detail (入金明細書), over the print rows of WP_汎用集計 (QWP_汎用集計). Each detail row shows an
// item; group footers print the sums of their group's amounts, never of quantities or averages.
// The window sets the captions XTitl, Comm2, Comm1 (not the payment detail) and Pymd.

#include "platform/report/Report.h"

#include <QString>

// Kind 3: item classes (CODE2) inside departments (CODE1), a report total.
class Rpt_Uriage_Meisai final : public report::Report
{
public:
    Rpt_Uriage_Meisai();
    void Prepare(report::RowSource source);
};

// Kind 4: departments (CODE1), a report total of the amount.
class Rpt_Nyukin_Meisai final : public report::Report
{
public:
    Rpt_Nyukin_Meisai();
    void Prepare(report::RowSource source);
};

// Kind 2: sales then payments (CODE0), departments (CODE1), item classes (CODE2). The payment part
// hides the average and the tax and service columns, and its total reads "入金計".
class Rpt_Eigyo_Hokoku final : public report::Report
{
public:
    Rpt_Eigyo_Hokoku();
    void Prepare(report::RowSource source);
};

namespace NitijiLayout {
// The print rows' query of every daily report layout.
QString recordSource();
} // namespace NitijiLayout
