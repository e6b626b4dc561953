#include "platform/ui/PreviewDialog.h"

#include "platform/ui/ScreenFit.h"

#include <QAbstractScrollArea>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ui {

PreviewDialog::PreviewDialog(const PrintJob &job, QWidget *parent)
    : QDialog(parent)
    , m_job(job)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(job.title);
    // The preview paints into a PDF engine of the page's size: no real printer is needed to look.
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setPageLayout(job.pageLayout);
    m_printer->setFullPage(true);
    m_printer->setDocName(job.title);

    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        paintAll(m_job, *printer, nullptr);
    });
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, [this] { showPageNumber(); });
    // The widget tells no change of its current page: a page button, the wheel and the scroll
    // bar all move the pages by scrolling its view, so the label follows the scroll bars.
    for (auto *area : m_view->findChildren<QAbstractScrollArea *>())
        for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] { showPageNumber(); });

    auto *bar = new QToolBar(this);
    const auto add = [&](const QString &text, auto slot) {
        QAction *a = bar->addAction(text);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(u"印刷(&P)"_s, [this] {
        if (m_job.printFromPreview)
            m_job.printFromPreview(this);
    });
    add(u"PDF保存(&S)"_s, [this] {
        if (m_job.savePdfFromPreview)
            m_job.savePdfFromPreview(this);
    });
    bar->addSeparator();
    add(u"先頭"_s, [this] { m_view->setCurrentPage(1); });
    add(u"前へ"_s, [this] { m_view->setCurrentPage(m_view->currentPage() - 1); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setMinimumWidth(m_pageLabel->fontMetrics().horizontalAdvance(u"000 / 000"_s));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_pageLabel);
    add(u"次へ"_s, [this] { m_view->setCurrentPage(m_view->currentPage() + 1); });
    add(u"最後"_s, [this] { m_view->setCurrentPage(m_view->pageCount()); });
    bar->addSeparator();
    add(u"拡大"_s, [this] { m_view->zoomIn(); });
    add(u"縮小"_s, [this] { m_view->zoomOut(); });
    add(u"幅に合わせる"_s, [this] { m_view->fitToWidth(); });
    add(u"ページ全体"_s, [this] { m_view->fitInView(); });
    bar->addSeparator();
    // Tool buttons take no access keys of their own: each "(&X)" is made a shortcut.
    add(u"閉じる(&N)"_s, [this] { reject(); });
    for (QAction *a : bar->actions()) {
        if (const QKeySequence key = QKeySequence::mnemonic(a->text()); !key.isEmpty())
            a->setShortcut(key);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);
    resize(900, 1000);
    keepOnScreen(*this); // at most the screen's height: the page scrolls inside
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::showPageNumber()
{
    m_pageLabel->setText(u"%1 / %2"_s.arg(m_view->currentPage()).arg(m_view->pageCount()));
}

} // namespace ui
