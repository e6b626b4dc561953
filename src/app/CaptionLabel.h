#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>

// The caption label of the forms: white text on grey, filled, with a small margin.
inline QLabel *captionLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setAutoFillBackground(true);
    l->setMargin(2);
    return l;
}
