#include "chart/ChartBox.h"

#include "app/Globals.h"
#include "platform/text/Color.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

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
    , m_captions(m_lines.size())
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

ChartBox::~ChartBox() = default;

// Draws `text` left-aligned and centred vertically in `r` as QPainter::drawText(r, Qt::AlignLeft |
// Qt::AlignVCenter, text) does, clipped to `r` where it does not fit, with the layout of the
// line's last paint when the text and font are the same.
void ChartBox::drawCaption(QPainter &p, int k, const QRect &r, const QString &text)
{
    // Texts drawText would rewrite first (line breaks, tabs, length variants) take its own path.
    for (QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x9c)) {
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
            return;
        }
    }
    Caption &c = m_captions[std::size_t(k)];
    const QFont &font = p.font();
    const int dpiX = p.device()->logicalDpiX();
    const int dpiY = p.device()->logicalDpiY();
    if (!c.layout || c.text != text || c.font != font || c.dpiX != dpiX || c.dpiY != dpiY) {
        c.text = text;
        c.font = font;
        c.dpiX = dpiX;
        c.dpiY = dpiY;
        c.layout = std::make_unique<QTextLayout>(text, font);
        c.layout->setCacheEnabled(true);
        QTextOption option = c.layout->textOption();
        option.setTextDirection(p.layoutDirection());
        option.setAlignment(Qt::AlignLeft);
        c.layout->setTextOption(option);
        c.layout->beginLayout();
        QTextLine line = c.layout->createLine();
        line.setLineWidth(0x01000000); // one line, never wrapped
        line.setPosition(QPointF(0, 0));
        c.height = line.ascent() + line.descent(); // height() is rounded up to whole pixels
        c.width = line.naturalTextWidth();
        c.layout->endLayout();
    }
    const QRectF box(r);
    const qreal top = box.y() + (box.height() - c.height) / 2;
    if (!box.contains(QRectF(box.x(), top, c.width, c.height)))
        p.setClipRect(r, Qt::IntersectClip);
    c.layout->lineAt(0).draw(&p, QPointF(box.x(), top));
}

void ChartBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), shownBackColor());
    // The border: the outermost pixels, as a one-pixel pen outlining the rectangle draws them.
    const QColor border(96, 96, 96);
    if (width() >= 2 && height() >= 2) {
        p.fillRect(0, 0, width(), 1, border);
        p.fillRect(0, height() - 1, width(), 1, border);
        p.fillRect(0, 1, 1, height() - 2, border);
        p.fillRect(width() - 1, 1, 1, height() - 2, border);
    } else {
        p.setPen(border);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    for (int k = 0; k < lineCount(); ++k) {
        const auto &l = m_lines[std::size_t(k)];
        const QRect r = lineRect(k);
        if (r.isEmpty())
            continue;
        if (l.opaque)
            p.fillRect(r, l.back);
        if (l.text.isEmpty())
            continue;
        p.setClipRect(r);
        p.setPen(l.fore.isValid() ? l.fore : QColor(Qt::black));
        // Captions are cut at the line's edge, never wrapped.
        drawCaption(p, k, r.adjusted(textPad, 0, 0, 0), l.text);
        p.setClipping(false);
    }
}

void ChartBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed(event->button(), event->modifiers(), lineAt(event->position().toPoint()));
}
