#pragma once

// One box of a booking board: a room on a one-day board, a room and day on the weekly board, or
// a room row's head on the weekly board. The box paints its back colour, a border and its text
// lines itself (one label widget per line would cost hundreds of widgets per board). The room
// code and reception number the selection code needs are plain members, not hidden widgets.

#include "chart/BoxText.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

class ChartBox : public QWidget
{
    Q_OBJECT

public:
    // `lineCount` text lines, painted in visual rows: `rows` lists the line indexes of each row
    // from top to bottom, lines of one row sharing its width from left to right. Empty `rows`
    // gives one line per row.
    ChartBox(int lineCount, std::vector<std::vector<int>> rows, QWidget *parent = nullptr);
    ~ChartBox() override;

    // Room code "000" and reception number ("000000", a temporary "ffTT??", or empty when
    // vacant) of the last draw.
    QString Rid;
    QString Ukeban;

    int lineCount() const { return int(m_lines.size()); }

    // Line k (0-based). Change the looks, then call update() to repaint.
    Hyoji::LineLook &line(int k) { return m_lines.at(std::size_t(k)); }

    const Hyoji::LineLook &line(int k) const { return m_lines.at(std::size_t(k)); }

    // The box's own back colour (the status colour a board gives it).
    void setBackColor(const QColor &c);

    QColor backColor() const { return m_back; }

    // A selected box paints the selection colour (Col1 of colour entry 5) in place of its back
    // colour; its lines keep their looks.
    void setSelected(bool on);

    bool isSelected() const { return m_selected; }

    // The colour the box shows behind its transparent lines now.
    QColor shownBackColor() const;

    // The line under `pos` (widget coordinates), -1 for the box's frame around the lines.
    int lineAt(const QPoint &pos) const;
    QRect lineRect(int k) const;

    static QColor selectionColor();

signals:
    // A mouse button went down on the box: which button, the modifier keys held, and the line
    // it went down on (-1 for the frame).
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int line);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // A line's text laid out as it was last painted: a board redraws every box on every draw,
    // mostly with the texts it already shows, and shaping a text costs more than painting it.
    struct Caption
    {
        QString text;
        QFont font;
        int dpiX = 0;
        int dpiY = 0;
        std::unique_ptr<QTextLayout> layout;
        qreal width = 0;
        qreal height = 0;
    };

    void drawCaption(QPainter &p, int k, const QRect &r, const QString &text);

    std::vector<Hyoji::LineLook> m_lines;
    std::vector<Caption> m_captions;
    std::vector<std::vector<int>> m_rows;
    QColor m_back = Qt::white;
    bool m_selected = false;
};
