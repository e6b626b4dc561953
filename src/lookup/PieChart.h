#pragma once

// A two-dimensional pie: one slice per value, in the order given, each with its label in the
// legend beside the pie and the series name above it.

#include <QString>
#include <QWidget>

#include <vector>

class PieChart : public QWidget
{
    Q_OBJECT

public:
    struct Slice
    {
        QString label;
        qint64 value = 0;
    };

    explicit PieChart(QWidget *parent = nullptr);

    void setData(const QString &title, std::vector<Slice> slices);

    const QString &title() const { return m_title; }

    const std::vector<Slice> &slices() const { return m_slices; }

    // The angle of each slice in sixteenths of a degree (QPainter::drawPie's unit). Together they
    // make the whole circle (5760) whenever any value is above zero; the rounding remainders go
    // to the slices that lost most. A value of zero or below has no slice.
    std::vector<int> spans() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    std::vector<Slice> m_slices;
};
