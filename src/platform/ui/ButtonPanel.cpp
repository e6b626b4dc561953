/*
 * Builds a dialog's raised bottom panel in the form's body and hands both buttons back through the
 * reference parameters, so the caller can connect them. A stretch between the two keeps them at
 * opposite ends, and form.twips sets their minimum size.
 */
#include "platform/ui/ButtonPanel.h"

#include "platform/ui/FormBase.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

QFrame *buttonPanel(FormBase &form,
                    QPushButton *&left,
                    const QString &leftText,
                    QPushButton *&right,
                    const QString &rightText)
{
    auto *panel = new QFrame(form.body());
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    left = new QPushButton(leftText, panel);
    right = new QPushButton(rightText, panel);
    for (auto *b : {left, right})
        b->setMinimumSize(form.twips(1335), form.twips(495));
    auto *row = new QHBoxLayout(panel);
    row->addWidget(left);
    row->addStretch();
    row->addWidget(right);
    return panel;
}

} // namespace ui
