#include "chart/ChartBox.h"

#include "app/Globals.h"
#include "chart/ChartCache.h"
#include "platform/text/Color.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace {

constexpr int frameWidth = 1; // the border
constexpr int inset = 2;      // box colour shown between the border and the lines
constexpr int lineGap = 1;    // between the lines of one row
constexpr int textPad = 2;    // left of a line's text

} // namespace

ChartBox::ChartBox(int lineCount, std::vector<std::vector<int>> rows, QWidget *parent)
    : QWidget(parent)
    , m_lines(std::size_t(std::max(lineCount, 0)))
    , m_rows(std::move(rows))
{
    if (m_rows.empty())
        for (int k = 0; k < lineCount; ++k)
            m_rows.push_back({k});
    for (auto &l : m_lines) {
        l.fore = Qt::black;
        l.back = Qt::white;
    }
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A board hides boxes whose position holds no room; the others keep their places.
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Expanding);
    sp.setRetainSizeWhenHidden(true);
    setSizePolicy(sp);
}

void ChartBox::setBackColor(const QColor &c)
{
    if (m_back == c)
        return;
    m_back = c;
    update();
}

void ChartBox::setSelected(bool on)
{
    if (m_selected == on)
        return;
    m_selected = on;
    update();
}

QColor ChartBox::shownBackColor() const
{
    return m_selected ? selectionColor() : m_back;
}

bool ChartBox::hasTemporaryUkeban() const
{
    return Master::isTemporaryUkeban(Ukeban);
}

QColor ChartBox::selectionColor()
{
    return txt::fromBgr(app::G.Hyoji_Color[5].Col1);
}

QRect ChartBox::lineRect(int k) const
{
    const QRect inner = rect().adjusted(
        frameWidth + inset, frameWidth + inset, -(frameWidth + inset), -(frameWidth + inset));
    const int rowCount = int(m_rows.size());
    if (rowCount == 0 || inner.isEmpty())
        return {};
    for (int r = 0; r < rowCount; ++r) {
        const auto &row = m_rows[std::size_t(r)];
        for (int j = 0; j < int(row.size()); ++j) {
            if (row[std::size_t(j)] != k)
                continue;
            // Rows share the height and lines of a row the width, remainders going to the last.
            const int top = inner.top() + inner.height() * r / rowCount;
            const int bottom = inner.top() + inner.height() * (r + 1) / rowCount;
            const int n = int(row.size());
            const int left = inner.left() + inner.width() * j / n;
            const int right = inner.left() + inner.width() * (j + 1) / n;
            return QRect(QPoint(left, top),
                         QPoint(right - (j + 1 < n ? lineGap : 0) - 1, bottom - 1));
        }
    }
    return {};
}

int ChartBox::lineAt(const QPoint &pos) const
{
    for (int k = 0; k < lineCount(); ++k)
        if (lineRect(k).contains(pos))
            return k;
    return -1;
}

void ChartBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), shownBackColor());
    p.setPen(QColor(96, 96, 96));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    for (int k = 0; k < lineCount(); ++k) {
        const auto &l = m_lines[std::size_t(k)];
        const QRect r = lineRect(k);
        if (r.isEmpty())
            continue;
        if (l.opaque)
            p.fillRect(r, l.back);
        if (l.text.isEmpty())
            continue;
        p.save();
        p.setClipRect(r);
        p.setPen(l.fore.isValid() ? l.fore : QColor(Qt::black));
        // Captions are cut at the line's edge, never wrapped.
        p.drawText(r.adjusted(textPad, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, l.text);
        p.restore();
    }
}

void ChartBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed(event->button(), event->modifiers(), lineAt(event->position().toPoint()));
}
