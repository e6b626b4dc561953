/*
 * Draws a titled pie chart with a legend. setData stores the title and slices and schedules a
 * repaint. paintEvent lays out the title, the pie and the legend from the widget's current size.
 * spans turns the values into whole sixteenths of a degree that add up to the full circle, and
 * each slice and its legend swatch take the same colour by index.
 */
#include "lookup/PieChart.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// The full 360 degrees in QPainter's unit of sixteenths of a degree, which is 5760.
constexpr int fullCircle = 360 * 16;

QColor sliceColor(std::size_t i)
{
    static const std::array<QColor, 12> colors{QColor(0x4e, 0x79, 0xa7),
                                               QColor(0xf2, 0x8e, 0x2b),
                                               QColor(0xe1, 0x57, 0x59),
                                               QColor(0x76, 0xb7, 0xb2),
                                               QColor(0x59, 0xa1, 0x4f),
                                               QColor(0xed, 0xc9, 0x48),
                                               QColor(0xb0, 0x7a, 0xa1),
                                               QColor(0xff, 0x9d, 0xa7),
                                               QColor(0x9c, 0x75, 0x5f),
                                               QColor(0xba, 0xb0, 0xac),
                                               QColor(0x86, 0xbc, 0xb6),
                                               QColor(0xd3, 0x72, 0x95)};
    // The colours repeat every twelve slices, so slice 12 gets the colour of slice 0.
    return colors[i % colors.size()];
}

} // namespace

PieChart::PieChart(QWidget *parent)
    : QWidget(parent)
{
    // With auto-fill on, the white Window colour fills the background before paintEvent draws.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void PieChart::setData(const QString &title, std::vector<Slice> slices)
{
    m_title = title;
    m_slices = std::move(slices);
    update();
}

std::vector<int> PieChart::spans() const
{
    std::vector<int> out(m_slices.size(), 0);
    qint64 total = 0;
    for (const Slice &s : m_slices)
        total += std::max<qint64>(s.value, 0);
    // Only positive values count toward the total. When there are none, every span stays 0 and no
    // slice is drawn.
    if (total <= 0)
        return out;

    // Largest remainder: floor each share, then hand the missing sixteenths to the largest
    // remainders.
    std::vector<std::pair<qint64, std::size_t>> remainders;
    int given = 0;
    for (std::size_t i = 0; i < m_slices.size(); ++i) {
        const qint64 v = std::max<qint64>(m_slices[i].value, 0);
        const qint64 scaled = v * fullCircle;
        out[i] = int(scaled / total);
        given += out[i];
        remainders.push_back({scaled % total, i});
    }
    // Example with seven slices of 1: each floors to 822, 5754 in all, with a remainder of 6.
    // stable_sort keeps equal remainders in slice order, so the first six slices get 823 and the
    // last keeps 822, which totals 5760.
    std::stable_sort(remainders.begin(), remainders.end(), [](const auto &a, const auto &b) {
        return a.first > b.first;
    });
    // The shortfall is smaller than the number of slices with a nonzero remainder. So each slice
    // gets at most one extra unit, and a zero-value slice, whose remainder is 0, gets none.
    for (std::size_t k = 0; given < fullCircle; ++k, ++given)
        ++out[remainders[k % remainders.size()].second];
    return out;
}

QSize PieChart::sizeHint() const
{
    return {640, 360};
}

void PieChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const int margin = 10;
    const int line = fm.height() + 4;

    p.drawText(QRect(margin, margin, width() - 2 * margin, line), Qt::AlignCenter, m_title);

    // Legend on the right, as wide as its longest label.
    int legendWidth = 0;
    for (const Slice &s : m_slices)
        legendWidth = std::max(legendWidth, fm.horizontalAdvance(s.label));
    legendWidth += line + 2 * margin;
    // The legend is capped at half the widget's width, so a long label cannot squeeze the pie out
    // of the window.
    legendWidth = std::min(legendWidth, width() / 2);

    const int top = margin + line;
    // The pie is the largest square that fits left of the legend and below the title. At 640×360
    // with a 20-pixel line and a 140-pixel legend, side = min(480, 320) = 320, placed at x = 10 +
    // (480 − 320) / 2 = 90.
    const int side =
        std::max(0, std::min(width() - legendWidth - 2 * margin, height() - top - margin));
    const QRect pie(margin + (width() - legendWidth - 2 * margin - side) / 2, top, side, side);

    const std::vector<int> angle = spans();
    // drawPie takes a negative span as clockwise.
    int start = 90 * 16; // from twelve o'clock, clockwise
    for (std::size_t i = 0; i < m_slices.size(); ++i) {
        p.setBrush(sliceColor(i));
        p.setPen(QPen(Qt::white, 1));
        // A zero span draws nothing and leaves the start angle where it is.
        if (angle[i] > 0)
            p.drawPie(pie, start, -angle[i]);
        start -= angle[i];
    }

    int y = top;
    const int x = width() - legendWidth + margin;
    // Legend entries stop at the first one that would run past the bottom edge.
    for (std::size_t i = 0; i < m_slices.size() && y + line <= height(); ++i, y += line) {
        p.setPen(Qt::NoPen);
        p.setBrush(sliceColor(i));
        // The swatch is a square line − 8 pixels wide, placed 3 pixels below the top of its line.
        p.drawRect(x, y + 3, line - 8, line - 8);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(x + line, y, legendWidth - line - margin, line),
                   Qt::AlignVCenter | Qt::AlignLeft,
                   m_slices[i].label);
    }
}
