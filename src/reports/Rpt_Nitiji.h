#pragma once

// The layouts of the daily reports over the print rows of WP_汎用集計 (QWP_汎用集計): the sales
// by reception (受付別売上一覧), the invoice detail (請求明細書), the business report (営業報告書),
// the sales detail (売上明細書) and the payment detail (入金明細書). Group footers print the sums
// of their group's amounts, never of quantities, unit prices or averages. The window sets the
// captions XTitl, Comm2, Comm1 (not the payment detail) and Pymd.

#include "platform/report/Report.h"

#include <QString>
#include <QtGlobal>

// Kind 0: one group per reception (CODE0) with its guest, the sales lines, footers of the six
// amounts per reception and for the report.
class Rpt_Uketuke_Ichiran final : public report::Report
{
public:
    Rpt_Uketuke_Ichiran();
    void Prepare(report::RowSource source);
};

// Kind 1: one group per reception (CODE0) with its stay, inside it the sales lines and then the
// payment lines (CODE1 0 / 1), each part with its subtotal; the report footer splits the day
// into the sales total (Field4) and the payment total (Field5).
class Rpt_Seikyu_Meisai final : public report::Report
{
public:
    Rpt_Seikyu_Meisai();
    void Prepare(report::RowSource source);
    void ReportStart() override;

private:
    qint64 m_sales = 0;
    qint64 m_payments = 0;
};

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
