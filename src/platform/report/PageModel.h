#pragma once

// The page model: what a report run produced, page by page, as positioned texts, lines and
// boxes in twips from the paper's top-left edge. One painter draws it on the preview, a printer
// or a PDF file; tests read it.

#include <QColor>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace report {

struct Font
{
    QString family = QStringLiteral("ＭＳ Ｐゴシック");
    double size = 10; // points
    bool bold = false;

    bool operator==(const Font &) const = default;
};

// PrinterDefault leaves the orientation to the printer: the print keeps the printer's own, and the
// pages are laid out (and previewed) in `printerOrientation`, found when the run starts.
enum class Orientation { Portrait, Landscape, PrinterDefault };

struct PageSetup
{
    // The paper as it lies in the printer (portrait measures); landscape turns it.
    double paperWidth = 11906; // A4
    double paperHeight = 16838;
    Orientation orientation = Orientation::Portrait;
    Orientation printerOrientation = Orientation::Portrait; // the printer's own, for PrinterDefault
    double leftMargin = 1440;
    double rightMargin = 1440;
    double topMargin = 1440;
    double bottomMargin = 1440;
    QString printerName;            // "" = the default printer
    std::optional<int> paperSource; // a QPrinter::PaperSource

    // The orientation the pages are laid out in: Portrait or Landscape.
    Orientation laidOut() const;
    // The page as laid out: paper turned for landscape.
    double pageWidth() const;
    double pageHeight() const;
};

struct Item
{
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Text;
    QString name;    // the control it came from
    QString section; // the section it was laid out in
    QRectF rect;     // twips from the paper edge; a line runs from topLeft to bottomRight
    QString text;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black; // text and line colour
    QColor fill;              // box or text background; invalid = none
    bool border = false;
    double lineWidth = 15;
};

struct Page
{
    std::vector<Item> items; // in painting order

    // The n-th item (0-based) laid out from the control `name`; nullptr when there is none.
    const Item *find(QStringView name, int n = 0) const;
    int count(QStringView name) const;
};

struct Document
{
    QString title;
    PageSetup page;
    std::vector<Page> pages;
};

// The space kept free inside a text box on its left and right, so that the texts of two boxes
// side by side never touch.
inline constexpr double TextPadding = 20;

// The width of `text` in `font`, in twips.
double textWidth(const Font &font, const QString &text);

// `font` as it is drawn in a box of `size` twips: the font itself where the text fits the box
// (its width inside the padding, its size within the height), else the same face in the largest
// smaller size (in tenths of a point) at which it fits.
Font fittedFont(const Font &font, const QString &text, QSizeF size);

// The font in which a box of `size` twips draws `text` a digit's width clear of the box's edge:
// `font` itself where `text` fits it with the width of a digit to spare (fittedFont), else the
// same face in the largest smaller size at which it does. Boxes side by side whose texts keep
// that digit never show two texts run together.
Font digitClearFont(const Font &font, const QString &text, QSizeF size);

// Where the text of an item lies when it is painted: its width and the font's size in height,
// aligned inside the item's box less the padding. Empty for an item that shows no text.
QRectF textExtent(const Item &item);

// Paints page `index` of the document on a painter begun on any device: the painter is scaled
// from twips to the device's resolution. False when the painter is not active.
bool paintPage(QPainter &painter, const Document &doc, int index);

} // namespace report
