#pragma once

// The layout 当日滞在者: the guest lists (reservations, in house, check-ins, check-outs) from
// QWP_滞在者一覧, one group per reception (name, amount and dates in its header), the rooms
// of the reception as its lines, a rule after each reception.

#include "platform/report/Report.h"

#include <QString>

class Rpt_Taizaisya final : public report::Report
{
public:
    Rpt_Taizaisya();

    // The print rows in kelvane.imp.
    static QString recordSource();

    // Binds the fields and points the layout at `source`; the window sets the captions XTitl,
    // Comm2, Xnin1, XNin2, XNin3, XNin4 and Pymd.
    void Prepare(report::RowSource source);
};
