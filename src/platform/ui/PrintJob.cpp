/*
 * Renders a PrintJob by calling its paintPage for each page index on one QPainter over any paged
 * device. writePdf sets up a QPdfWriter for this, then checks the file and deletes it unless every
 * step succeeded.
 */
#include "platform/ui/PrintJob.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace ui {

bool paintAll(const PrintJob &job, QPagedPaintDevice &device, QString *error)
{
    QPainter p;
    if (!p.begin(&device)) {
        if (error)
            *error = u"the painter could not start on the device"_s;
        return false;
    }
    for (int i = 0; i < job.pageCount; ++i) {
        // The device starts on its first page, so newPage() comes only before each later page. A
        // pageCount of 0 begins and ends the painter with no page painted.
        if (i > 0 && !device.newPage()) {
            if (error)
                *error = u"page %1 could not be started"_s.arg(i + 1);
            p.end();
            return false;
        }
        if (!job.paintPage || !job.paintPage(p, i)) {
            if (error)
                *error = u"page %1 could not be painted"_s.arg(i + 1);
            p.end();
            return false;
        }
    }
    if (!p.end()) {
        if (error)
            *error = u"the output could not be finished"_s;
        return false;
    }
    return true;
}

bool writePdf(const PrintJob &job, const QString &path, QString *error)
{
    bool ok = false;
    {
        QPdfWriter pdf(path);
        pdf.setResolution(1440); // one device unit is one twip
        pdf.setTitle(job.title);
        pdf.setCreator(u"Kelvane2"_s);
        if (!pdf.setPageLayout(job.pageLayout)) {
            if (error)
                *error = u"the page layout cannot be applied"_s;
        } else {
            ok = paintAll(job, pdf, error);
        }
    }
    if (ok && QFile(path).size() == 0) {
        ok = false;
        if (error)
            *error = u"the file %1 could not be written"_s.arg(path);
    }
    if (!ok)
        QFile::remove(path);
    return ok;
}

} // namespace ui
