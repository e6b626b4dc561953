#include "platform/ui/HoldWhole.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace {

// What a line edit leaves its text of its width, less the text: frame, text margins, the margin
// it keeps inside them on both sides (2 px in Qt), its cursor and the face's overhangs.
int lineEditExtra(const QLineEdit &box)
{
    QStyleOptionFrame opt;
    opt.initFrom(&box);
    const int frame =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &box) : 0;
    const QFontMetrics fm = box.fontMetrics();
    const QMargins tm = box.textMargins();
    constexpr int innerMargin = 2;
    constexpr int cursor = 1;
    return 2 * frame + tm.left() + tm.right() + 2 * innerMargin + cursor +
           std::max(0, -fm.minLeftBearing()) + std::max(0, -fm.minRightBearing());
}

// What a label leaves its text of its width: frame and contents margins, its margin on both
// sides and its indent on the side it aligns to (half an "x" when it has a frame and no indent
// of its own).
int labelExtra(const QLabel &label)
{
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(u'x') / 2 - label.margin();
    const int sides = (label.alignment() & (Qt::AlignLeft | Qt::AlignRight)) ? 1 : 0;
    return label.width() - label.contentsRect().width() + 2 * label.margin() +
           std::max(0, indent) * sides;
}

int neededWidth(const QWidget &w, const QString &widest)
{
    const int text = ui::digitsWidth(w.font(), widest);
    if (const auto *box = qobject_cast<const QLineEdit *>(&w))
        return text + lineEditExtra(*box);
    if (const auto *label = qobject_cast<const QLabel *>(&w))
        return text + labelExtra(*label);
    return text;
}

// Keeps its widget wide enough for its widest text as its font changes.
class WholeTextKeeper final : public QObject
{
public:
    WholeTextKeeper(QWidget *w, const QString &widest)
        : QObject(w)
        , m_widest(widest)
        , m_fixed(w->minimumWidth() == w->maximumWidth())
        , m_ownMinimum(w->minimumWidth())
    {
        w->installEventFilter(this);
        apply(w);
    }

    void apply(QWidget *w) const
    {
        const int width = std::max(m_ownMinimum, neededWidth(*w, m_widest));
        if (m_fixed)
            w->setFixedWidth(width);
        else
            w->setMinimumWidth(width);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            apply(static_cast<QWidget *>(watched));
        return false;
    }

private:
    QString m_widest;
    bool m_fixed;
    int m_ownMinimum;
};

} // namespace

namespace ui {

int digitsWidth(const QFont &font, const QString &widest)
{
    const QFontMetricsF fm(font);
    QChar digit = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d)
        if (fm.horizontalAdvance(QChar(d)) > fm.horizontalAdvance(digit))
            digit = QChar(d);
    QString text = widest;
    for (QChar &c : text)
        if (c >= u'0' && c <= u'9')
            c = digit;
    return int(std::ceil(fm.horizontalAdvance(text)));
}

void holdWhole(QWidget *w, const QString &widest)
{
    if (w && !widest.isEmpty())
        new WholeTextKeeper(w, widest);
}

} // namespace ui
