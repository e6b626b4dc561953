#include "platform/ui/Style.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Fusion keeps the pixmap of a button, a heading section, a scroll bar, a spin or combo box in
// Qt's process-wide pixmap cache, under a key that holds the identity of the palette it was
// painted with, and the cache keeps every key it is given until an idle clean-up
// (QPixmapCache::clear() drops the pixmaps, not the keys). A widget under a window or panel whose
// palette is set has a palette of its own, a new identity in every window opened, and a grid's
// header view gives each heading with a colour of its own a palette made anew for each paint: the
// invoice window stored about 18 KB of keys an opening, a month of coloured day headings 10 KB a
// redraw.
// This style paints those controls with one kept palette per set of colours, so a window opened
// again, or a heading painted again, finds the pixmaps stored before. What is painted is the same:
// the kept palette has the same colours, and the option its own colour group.
class KeptPaletteStyle final : public QProxyStyle
{
public:
    explicit KeptPaletteStyle(QStyle *base)
        : QProxyStyle(base)
    {
    }

    void drawPrimitive(PrimitiveElement element,
                       const QStyleOption *option,
                       QPainter *painter,
                       const QWidget *widget) const override
    {
        withKeptPalette(option, [&](const QStyleOption *o) {
            QProxyStyle::drawPrimitive(element, o, painter, widget);
        });
    }

    void drawControl(ControlElement element,
                     const QStyleOption *option,
                     QPainter *painter,
                     const QWidget *widget) const override
    {
        withKeptPalette(option, [&](const QStyleOption *o) {
            QProxyStyle::drawControl(element, o, painter, widget);
        });
    }

    void drawComplexControl(ComplexControl control,
                            const QStyleOptionComplex *option,
                            QPainter *painter,
                            const QWidget *widget) const override
    {
        withKeptPalette(option, [&](const QStyleOption *o) {
            QProxyStyle::drawComplexControl(
                control, static_cast<const QStyleOptionComplex *>(o), painter, widget);
        });
    }

private:
    // Palettes kept, at most: the windows use a few sets of colours; past this the one used
    // longest ago goes (its controls' pixmaps are painted anew, nothing else changes).
    static constexpr std::size_t maxPalettes = 32;

    // `palette` with the identity of the kept palette of its colours; the last found goes first.
    void keep(QPalette &palette) const
    {
        const QPalette::ColorGroup group = palette.currentColorGroup();
        for (std::size_t i = 0; i < m_kept.size(); ++i) {
            if (m_kept[i] == palette) { // the same colours
                if (i != 0)
                    std::swap(m_kept[i], m_kept[0]);
                palette = m_kept[0];
                palette.setCurrentColorGroup(group);
                return;
            }
        }
        if (m_kept.size() >= maxPalettes)
            m_kept.pop_back();
        m_kept.insert(m_kept.begin(), palette);
    }

    // Draws through `draw` with a copy of `option` that paints with the kept palette, when the
    // option is of a kind whose pixmaps Fusion keeps; else with `option` itself.
    template <class Draw> void withKeptPalette(const QStyleOption *option, Draw &&draw) const
    {
        if (!option || !(tryKind<QStyleOptionButton>(option, draw) ||
                         tryKind<QStyleOptionHeaderV2>(option, draw) ||
                         tryKind<QStyleOptionHeader>(option, draw) ||
                         tryKind<QStyleOptionSlider>(option, draw) ||
                         tryKind<QStyleOptionSpinBox>(option, draw) ||
                         tryKind<QStyleOptionComboBox>(option, draw) ||
                         tryKind<QStyleOptionToolButton>(option, draw) ||
                         tryKind<QStyleOptionProgressBar>(option, draw)))
            draw(option);
    }

    template <class Option, class Draw> bool tryKind(const QStyleOption *option, Draw &draw) const
    {
        const auto *typed = qstyleoption_cast<const Option *>(option);
        if (!typed)
            return false;
        Option copy(*typed);
        keep(copy.palette);
        draw(&copy);
        return true;
    }

    mutable std::vector<QPalette> m_kept;
};

} // namespace

namespace ui {

void useProgramStyle()
{
    // Native styles may ignore header and item backgrounds that the chart and grids set.
    QApplication::setStyle(new KeptPaletteStyle(QStyleFactory::create(u"Fusion"_s)));
}

} // namespace ui
