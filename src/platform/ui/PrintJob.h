#pragma once

// A document handed to the desktop for preview, print or PDF: its pages are painted on demand by
// the caller's painter function, so the services never know what a report is.

#include <QPageLayout>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QPagedPaintDevice;
class QWidget;

namespace ui {

struct PrintJob
{
    QString title;          // document name of the spool job and title of the preview
    QPageLayout pageLayout; // paper and orientation; no margins: pages paint from the paper edge
    int pageCount = 0;
    QString printerName;            // "" = the default printer
    std::optional<int> paperSource; // a QPrinter::PaperSource, when the document asks for one
    // The print keeps the printer's own orientation; pageLayout's orientation is then only the
    // one the pages were laid out in (the printer's, as Services::printerOrientation gave it).
    bool keepPrinterOrientation = false;

    // Paints page `index` (0-based) on a painter already begun on the device; false on failure.
    std::function<bool(QPainter &, int index)> paintPage;

    // The preview's own buttons: print (with the printer dialog) and save as PDF.
    std::function<void(QWidget *parent)> printFromPreview;
    std::function<void(QWidget *parent)> savePdfFromPreview;
};

enum class PrintStatus {
    Printed,
    Cancelled, // the printer dialog was cancelled: nothing printed
    NoPrinter, // the machine has no printer at all
    Failed,    // the printer, the spooler or the painting failed
};

struct PrintResult
{
    PrintStatus status = PrintStatus::Printed;
    QString printer; // the printer used or asked for
    QString detail;  // the technical reason of a failure, for the log
};

// Paints every page of the job on a device that is set up for it (page layout applied).
// False with `error` set when the painter cannot start or a page fails.
bool paintAll(const PrintJob &job, QPagedPaintDevice &device, QString *error);

// Writes the job as a PDF file at 1440 dots per inch. False with `error` set on failure; a
// half-written file is removed.
bool writePdf(const PrintJob &job, const QString &path, QString *error);

} // namespace ui
