/*
 * Turns a page setup into page measures, finds items on a page, measures and shrinks fonts so
 * texts fit their boxes, and paints one page of items. A font's pixel size is set in twips (points
 * × 20), so textWidth, fittedFont and textExtent measure in the same unit paintPage draws in once
 * it has scaled the painter from twips to device dots. The font helpers are built on textWidth,
 * and textExtent places text with the same padding and horizontal alignment that paintPage uses.
 */
#include "platform/report/PageModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace report {

Orientation PageSetup::laidOut() const
{
    // PrinterDefault takes whatever printerOrientation holds; that field starts as Portrait and is
    // only changed by the main report run.
    return orientation == Orientation::PrinterDefault ? printerOrientation : orientation;
}

double PageSetup::pageWidth() const
{
    // Landscape swaps the paper measures: A4 (11906 × 16838) gives a page width of 16838 and a
    // page height of 11906.
    return laidOut() == Orientation::Landscape ? paperHeight : paperWidth;
}

double PageSetup::pageHeight() const
{
    return laidOut() == Orientation::Landscape ? paperWidth : paperHeight;
}

const Item *Page::find(QStringView name, int n) const
{
    // n counts down at each match, so n = 0 returns the first item with the name and n = 1 the
    // second.
    for (const Item &it : items)
        if (it.name == name && n-- == 0)
            return &it;
    return nullptr;
}

int Page::count(QStringView name) const
{
    int n = 0;
    for (const Item &it : items)
        n += it.name == name;
    return n;
}

namespace {

QFont fontOf(const Font &f)
{
    QFont font(f.family);
    // 10 pt becomes 200 twips. A size below 0.05 pt would round to 0 and is held at 1.
    font.setPixelSize(qMax(1, qRound(f.size * 20))); // a point is 20 twips
    font.setBold(f.bold);
    // Unhinted, so that widths measured at this size hold on every device the page is drawn on.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString keyOf(const Font &f)
{
    // Rounds exactly as fontOf does, so sizes that give the same pixel size share one key and one
    // cached QFont: 10.01 and 10.02 both give "…|200".
    return f.family + u'|' + QString::number(qMax(1, qRound(f.size * 20))) +
           (f.bold ? u"b"_s : u""_s);
}

bool fits(const Font &f, const QString &text, double width, double height)
{
    // The 0.01 twip slack keeps a text measured at exactly the box's width or height counted as
    // fitting despite rounding.
    return f.size * 20 <= height + 0.01 && textWidth(f, text) <= width + 0.01;
}

} // namespace

double textWidth(const Font &font, const QString &text)
{
    // Qt keeps the font engines; a metrics object per call costs little and never outlives a
    // change of the font substitutions.
    return text.isEmpty() ? 0.0 : QFontMetricsF(fontOf(font)).horizontalAdvance(text);
}

Font fittedFont(const Font &font, const QString &text, QSizeF size)
{
    const double width = size.width() - 2 * TextPadding;
    const double height = size.height();
    if (text.isEmpty() || fits(font, text, width, height))
        return font;
    Font f = font;
    const double w = textWidth(font, text);
    // The scale is the smaller of the height and width ratios. A 10 pt (200 twips) text in a box
    // 150 high gives 0.75; if its 1600 twips must go into 1000, the scale is 0.625, and
    // floor(62.5) / 10 sets a start of 6.2 pt.
    double scale = height / (font.size * 20);
    if (w > 0)
        scale = std::min(scale, width / w);
    // Widths do not scale exactly with the size: start from the ratio and step down.
    f.size = std::max(0.1, std::floor(font.size * scale * 10) / 10);
    // Steps down 0.1 pt at a time. At 0.1 pt the loop stops and that size is returned whether or
    // not the text fits.
    while (f.size > 0.1 && !fits(f, text, width, height))
        f.size = std::max(0.1, std::round((f.size - 0.1) * 10) / 10);
    return f;
}

Font digitClearFont(const Font &font, const QString &text, QSizeF size)
{
    // The appended '0' reserves one digit's width in the fit; the font found is then used for the
    // text without it.
    return text.isEmpty() ? font : fittedFont(font, text + u'0', size);
}

QRectF textExtent(const Item &item)
{
    if (item.kind != Item::Kind::Text || item.text.isEmpty())
        return {};
    const QRectF box = item.rect.normalized();
    const QRectF inner = box.adjusted(TextPadding, 0, -TextPadding, 0);
    const double w = textWidth(item.font, item.text);
    const double h = item.font.size * 20;
    double left = inner.left();
    const Qt::Alignment a = item.alignment & Qt::AlignHorizontal_Mask;
    // Mirrors paintPage: right, then centred, else left, so the extent matches where the text is
    // drawn.
    if (a & Qt::AlignRight)
        left = inner.right() - w;
    else if (a & Qt::AlignHCenter)
        left = inner.left() + (inner.width() - w) / 2;
    // The height is the font's pixel size, not a line height taken from font metrics.
    return {left, box.top(), w, h};
}

bool paintPage(QPainter &painter, const Document &doc, int index)
{
    // An index outside the pages also gives false, with nothing drawn.
    if (!painter.isActive() || index < 0 || index >= int(doc.pages.size()))
        return false;
    QPaintDevice *dev = painter.device();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // 1440 twips make an inch: at 300 dpi one twip becomes 300 / 1440 ≈ 0.21 dots.
    painter.scale(dev->logicalDpiX() / 1440.0, dev->logicalDpiY() / 1440.0);
    // Cache for this call only, keyed by keyOf, so texts in one font share a QFont.
    QHash<QString, QFont> fonts;
    for (const Item &it : doc.pages[size_t(index)].items) {
        switch (it.kind) {
        case Item::Kind::Box:
            if (it.fill.isValid())
                painter.fillRect(it.rect, it.fill);
            if (it.border) {
                painter.setPen(QPen(it.color, it.lineWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(it.rect);
            }
            break;
        case Item::Kind::Line:
            painter.setPen(QPen(it.color, it.lineWidth, Qt::SolidLine, Qt::FlatCap));
            // The rect may be unnormalised so that it can carry the line's direction. FlatCap
            // keeps the ends at the endpoints.
            painter.drawLine(it.rect.topLeft(), it.rect.bottomRight());
            break;
        case Item::Kind::Text: {
            if (it.fill.isValid())
                painter.fillRect(it.rect, it.fill);
            if (it.text.isEmpty())
                break;
            const QString key = keyOf(it.font);
            auto f = fonts.find(key);
            if (f == fonts.end())
                f = fonts.insert(key, fontOf(it.font));
            painter.setFont(*f);
            painter.setPen(it.color);
            // The nested save and restore keep one text's clip from narrowing the items drawn
            // after it.
            painter.save();
            painter.setClipRect(it.rect, Qt::IntersectClip); // text never leaves its rectangle
            const Qt::Alignment h = it.alignment & Qt::AlignHorizontal_Mask;
            // The same padding as textExtent. Without a horizontal alignment the text is drawn
            // left; it is always top-aligned on a single line.
            painter.drawText(it.rect.normalized().adjusted(TextPadding, 0, -TextPadding, 0),
                             int(h ? h : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine,
                             it.text);
            painter.restore();
            break;
        }
        }
    }
    // Undoes the scale and pens, so the painter is handed back as the caller gave it.
    painter.restore();
    return true;
}

} // namespace report
