#include "platform/report/PageModel.h"

#include <QFont>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace report {

Orientation PageSetup::laidOut() const
{
    return orientation == Orientation::PrinterDefault ? printerOrientation : orientation;
}

double PageSetup::pageWidth() const
{
    return laidOut() == Orientation::Landscape ? paperHeight : paperWidth;
}

double PageSetup::pageHeight() const
{
    return laidOut() == Orientation::Landscape ? paperWidth : paperHeight;
}

const Item *Page::find(QStringView name, int n) const
{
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
    font.setPixelSize(qMax(1, qRound(f.size * 20))); // a point is 20 twips
    font.setBold(f.bold);
    return font;
}

} // namespace

bool paintPage(QPainter &painter, const Document &doc, int index)
{
    if (!painter.isActive() || index < 0 || index >= int(doc.pages.size()))
        return false;
    QPaintDevice *dev = painter.device();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(dev->logicalDpiX() / 1440.0, dev->logicalDpiY() / 1440.0);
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
            painter.drawLine(it.rect.topLeft(), it.rect.bottomRight());
            break;
        case Item::Kind::Text: {
            if (it.fill.isValid())
                painter.fillRect(it.rect, it.fill);
            if (it.text.isEmpty())
                break;
            const QString key = it.font.family + u'|' + QString::number(it.font.size) +
                                (it.font.bold ? u"b"_s : u""_s);
            auto f = fonts.find(key);
            if (f == fonts.end())
                f = fonts.insert(key, fontOf(it.font));
            painter.setFont(*f);
            painter.setPen(it.color);
            painter.save();
            painter.setClipRect(it.rect, Qt::IntersectClip); // text never leaves its rectangle
            const Qt::Alignment h = it.alignment & Qt::AlignHorizontal_Mask;
            painter.drawText(
                it.rect, int(h ? h : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine, it.text);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
    return true;
}

} // namespace report
