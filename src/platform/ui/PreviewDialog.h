#pragma once

// The modal preview of a print job: the pages as they will print, with page navigation, zoom,
// print and save as PDF. Opened only by QtServices::preview.

#include "platform/ui/PrintJob.h"

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace ui {

class PreviewDialog final : public QDialog
{
    Q_OBJECT
public:
    PreviewDialog(const PrintJob &job, QWidget *parent);
    ~PreviewDialog() override;

    QPrintPreviewWidget *view() const { return m_view; }

private:
    void showPageNumber();

    const PrintJob &m_job;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_view = nullptr;
    QLabel *m_pageLabel = nullptr;
};

} // namespace ui
