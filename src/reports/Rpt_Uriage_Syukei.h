#pragma once

// The layouts 売上集計表 and 売上集計表2: the sales summary of a day's check-outs. The main
// layout prints the sales lines by item category (Q_精算・売上集計表（４最終）P1) and, in the
// group footer under the sales totals, the sub-report of the payment lines by department
// (Q_精算・売上集計表（４最終）P2) with their total.

#include "platform/report/Report.h"

#include <QString>

class Rpt_Uriage_Syukei2 final : public report::Report
{
public:
    Rpt_Uriage_Syukei2();

    static QString recordSource();

    // Binds the fields; the window sets the caption Comm3 (the payment total).
    void Prepare(report::RowSource source);
};

class Rpt_Uriage_Syukei final : public report::Report
{
public:
    Rpt_Uriage_Syukei();

    static QString recordSource();

    // Binds the fields of both layouts and points them at their sources. The window sets the
    // captions Comm1, Comm2, Kei1-Kei7 and Pymd, and Comm3 of the sub-report.
    void Prepare(report::RowSource main, report::RowSource payments);

    // The sub-report shown in SubReport1.
    Rpt_Uriage_Syukei2 &payments() { return m_payments; }

private:
    Rpt_Uriage_Syukei2 m_payments;
};
