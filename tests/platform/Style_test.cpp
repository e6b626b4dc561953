// The program's style: windows opened again and again keep no memory in Qt's pixmap cache.

#include "platform/ui/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QPixmapCache>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// A window as the invoice window is made: its own colour, a panel of another colour holding a
// grid with headings and scroll bars, and buttons, a spin box and a combo box on it.
std::unique_ptr<QWidget> colouredWindow()
{
    auto w = std::make_unique<QWidget>();
    QPalette back = w->palette();
    back.setColor(QPalette::Window, QColor(0xC0, 0xD8, 0xE8));
    w->setPalette(back);
    w->setAutoFillBackground(true);
    auto *panel = new QFrame(w.get());
    QPalette face = panel->palette();
    face.setColor(QPalette::Window, QColor(0xE8, 0xE0, 0xC0));
    panel->setPalette(face);
    panel->setAutoFillBackground(true);
    auto *grid = new Grid(panel);
    grid->setMaxCols(6);
    grid->setMaxRows(40); // more than it shows: a vertical scroll bar
    for (int c = 1; c <= 6; ++c) {
        grid->setText(c, 0, u"項目%1"_s.arg(c));
        grid->setColWidth(c, 20); // wider than it shows: a horizontal scroll bar
    }
    auto *inPanel = new QVBoxLayout(panel);
    inPanel->addWidget(grid);
    inPanel->addWidget(new QPushButton(u"割当(&W)"_s, panel));
    auto *layout = new QVBoxLayout(w.get());
    layout->addWidget(panel);
    layout->addWidget(new QSpinBox(w.get()));
    auto *combo = new QComboBox(w.get());
    combo->addItem(u"個人"_s);
    layout->addWidget(combo);
    layout->addWidget(new QPushButton(u"閉じる(&N)"_s, w.get()));
    w->resize(640, 360);
    return w;
}

// Opens the window, paints it whole and closes it; the window system's events of its showing and
// closing are handled, as the event loop of its modal run does.
void openPaintAndClose()
{
    auto w = colouredWindow();
    w->show();
    QImage canvas(w->size(), QImage::Format_ARGB32_Premultiplied);
    w->render(&canvas);
    w->close();
    QCoreApplication::processEvents();
}

} // namespace

TEST(ProgramStyleTest, AWindowOpenedAgainAndAgainKeepsNoMemory)
{
#if !defined(__GLIBC__)
    GTEST_SKIP() << "counts the heap through glibc";
#else
    {
        // What is painted: the window's grid shows both scroll bars.
        auto w = colouredWindow();
        w->show();
        QImage canvas(w->size(), QImage::Format_ARGB32_Premultiplied);
        w->render(&canvas);
        auto *table = w->findChild<QTableWidget *>();
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->verticalScrollBar()->isVisible());
        EXPECT_TRUE(table->horizontalScrollBar()->isVisible());
    }
    for (int n = 0; n < 10; ++n) // the style's and fonts' caches fill once
        openPaintAndClose();
    // Before the program's style every opening kept the keys of the pixmaps its headings, scroll
    // bars, buttons and boxes were painted with (about 4 KB here; QPixmapCache::clear() drops the
    // pixmaps, not their keys). The least growth of three rounds is what the openings themselves
    // keep: a cache that fills once or another thread's allocation can lift one round.
    constexpr int openings = 40;
    double least = std::numeric_limits<double>::max();
    for (int round = 0; round < 3; ++round) {
        QPixmapCache::clear();
        const std::size_t before = mallinfo2().uordblks;
        for (int n = 0; n < openings; ++n)
            openPaintAndClose();
        QPixmapCache::clear();
        least = std::min(least, double(mallinfo2().uordblks) - double(before));
    }
    EXPECT_LT(least, 256.0 * openings);
#endif
}
