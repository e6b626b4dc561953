#pragma once

// A label that shows a colour sample: a back colour and the colour of its caption, both kept as
// 0x00BBGGRR values so that a window stores exactly what the sample shows. A left click raises
// clicked().

#include <QLabel>

namespace masters {

class ColorSample : public QLabel
{
    Q_OBJECT

public:
    explicit ColorSample(const QString &caption, QWidget *parent = nullptr);

    qint32 backColor() const { return m_back; }

    qint32 foreColor() const { return m_fore; }

    void setBackColor(qint32 bgr);
    void setForeColor(qint32 bgr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void repaintColors();

    qint32 m_back = 0xFFFFFF;
    qint32 m_fore = 0;
};

// Two samples of one colour pair: a click on `back` picks the back colour of both, a click on
// `fore` the caption colour of both. Cancelling the chooser changes nothing.
void pairSamples(ColorSample *back, ColorSample *fore);

// A single sample whose click picks its own back colour.
void pickBackOnClick(ColorSample *sample);

} // namespace masters
