#pragma once

// The invoice layout 請求書: one split of a reception's bill printed onto pre-printed invoice
// stationery. It has no captions, lines or boxes of its own: every element is a field placed
// where the stationery has its box, and the printer, paper, two margins and most positions come
// from "printer.txt" at the start of every run.

#include "platform/report/Report.h"

#include <QString>

class Rpt_Seikyusyo final : public report::Report
{
public:
    Rpt_Seikyusyo();

    // The report source the print routines bind the layout to, in the print database.
    static QString recordSource();

    // The steps of every invoice run before it starts (print or preview): printer.txt read
    // through Printer_Txt_Read (dialog flag and footer height), the data control pointed at
    // `source`, the eighteen fields bound to their columns and the page footer's height set to
    // Printer_Footer.
    void Prepare(report::RowSource source);

    // Report start: applies printer.txt to this instance (printer, margins, paper, paper source,
    // field positions) and to the four globals it sets; keys it does not give keep the designed
    // values. The paper is A4 unless the file gives its width or height; then the other side is
    // the stationery's (8.5 by 11 inches). A missing file is no error.
    void ReportStart() override { ActiveReport_ReportStart(); }

    void ActiveReport_ReportStart();

    // Fields by name (Field1 … Field19; there is no Field15).
    report::Control &field(int n);
};
