/*
 * Colour-sample labels. Each sample keeps a back colour and a caption colour as BGR integers,
 * paints them through its palette and raises clicked() on a plain left press. pairSamples and
 * pickBackOnClick connect that signal to the colour chooser and write the picked value into one
 * sample or into both samples of a pair.
 */
#include "masters/ColorSample.h"

#include "platform/text/Color.h"
#include "platform/ui/PickColor.h"

#include <QMouseEvent>

namespace masters {

ColorSample::ColorSample(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setMinimumSize(72, 24);
    // Shows the initial white back and black caption.
    repaintColors();
}

void ColorSample::setBackColor(qint32 bgr)
{
    m_back = bgr;
    repaintColors();
}

void ColorSample::setForeColor(qint32 bgr)
{
    m_fore = bgr;
    repaintColors();
}

void ColorSample::repaintColors()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, txt::fromBgr(m_back));
    p.setColor(QPalette::WindowText, txt::fromBgr(m_fore));
    setPalette(p);
}

void ColorSample::mousePressEvent(QMouseEvent *event)
{
    // Only an unmodified left press emits clicked(), and it is not passed on. Every other press
    // goes to QLabel.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        emit clicked();
        return;
    }
    QLabel::mousePressEvent(event);
}

void pairSamples(ColorSample *back, ColorSample *fore)
{
    // The sender is the connection's context, so the connection ends with the sender. Both samples
    // get the same value, which keeps the pair showing one colour pair.
    QObject::connect(back, &ColorSample::clicked, back, [back, fore] {
        ui::guard([&] {
            if (const auto c = ui::pickColor(back->window())) {
                back->setBackColor(*c);
                fore->setBackColor(*c);
            }
        });
    });
    QObject::connect(fore, &ColorSample::clicked, fore, [back, fore] {
        ui::guard([&] {
            if (const auto c = ui::pickColor(fore->window())) {
                back->setForeColor(*c);
                fore->setForeColor(*c);
            }
        });
    });
}

// Works like one half of pairSamples, but only the clicked sample's back colour changes.
void pickBackOnClick(ColorSample *sample)
{
    QObject::connect(sample, &ColorSample::clicked, sample, [sample] {
        ui::guard([&] {
            if (const auto c = ui::pickColor(sample->window()))
                sample->setBackColor(*c);
        });
    });
}

} // namespace masters
