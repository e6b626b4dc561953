#pragma once

// The banded report engine. A layout is a Report with its sections (report header and footer,
// page header and footer, up to three group levels, detail) and their controls (labels, fields
// bound to a column of the row source, lines, boxes, page number and count, a sub-report),
// all measured in twips (1440 to the inch). A run reads every row of its source, lays the pages
// out into a page model (Document) and hands that to the preview, a printer or a PDF file.

#include "platform/db/Recordset.h"
#include "platform/report/PageModel.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QWidget;

namespace report {

class Report;

enum class ControlKind {
    Label,      // a caption
    Field,      // the text of its data field, or of a sum over it
    Line,       // from the rectangle's top-left to its bottom-right corner
    Box,        // a rectangle, filled with backColor and/or outlined
    SubReport,  // another report laid out inline in this control's place; the section grows
    PageNumber, // the current page number
    PageCount,  // the number of pages of the whole report
};

// Sums a field keeps over the detail rows of its data field, in 64 bits.
enum class Sum {
    None,
    Group,         // in a group footer: the rows of its group (the footer's own, or sumGroup)
    Report,        // the rows of the whole report
    RunningGroup,  // in the detail: the rows of the group so far, this one included
    RunningReport, // in the detail: the rows of the report so far, this one included
};

struct Control
{
    QString name;
    ControlKind kind = ControlKind::Label;
    QRectF rect;  // left, top, width, height in twips inside the section
    QString text; // caption of a label; text of a field (set from its row before each use)
    QString dataField;
    QString format; // txt::formatAs code ("#,##0", "000"); empty: the value as delivered
    // The box keeps its text a digit's width clear of its edge (digitClearFont): a text that
    // would come closer is drawn in the largest smaller size at which it does not, so that
    // columns of such boxes side by side never run two texts together. Other boxes draw a text
    // that does not fit them smaller only as far as it fits.
    bool digitClear = false;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool visible = true;
    QColor foreColor = Qt::black;
    QColor backColor;    // fill of a box or behind a text; invalid = none
    bool border = false; // outline of a box
    double lineWidth = 15;
    Sum sum = Sum::None;
    // Group level 1..3 of Sum::Group and Sum::RunningGroup; 0: the level of the group header or
    // footer the control sits in, level 1 in any other section.
    int sumGroup = 0;
    Report *subReport = nullptr; // SubReport: laid out each time this section is; not owned

    void setLeft(double left) { rect.moveLeft(left); }

    void setTop(double top) { rect.moveTop(top); }
};

enum class SectionKind {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    PageFooter,
    ReportFooter
};

class Section
{
public:
    Section(QString name, SectionKind kind);
    Section(const Section &) = delete;
    Section &operator=(const Section &) = delete;

    QString name;
    SectionKind kind;
    double height = 0;
    bool visible = true;
    QString groupField; // group header: a new group starts where this field's text changes

    // Events, each run exactly once per use of the section while the pages are laid out.
    // Format comes before the section is measured (height, visibility and controls may change);
    // BeforePrint once it has its place (texts may still change); AfterPrint once it is on the
    // page.
    std::function<void()> Format;
    std::function<void()> BeforePrint;
    std::function<void()> AfterPrint;

    Control &add(ControlKind kind, const QString &name, const QRectF &rect);
    Control &label(const QString &name, const QRectF &rect, const QString &caption);
    Control &field(const QString &name, const QRectF &rect, const QString &dataField = {});
    Control &line(const QString &name, QPointF from, QPointF to);
    Control &box(const QString &name, const QRectF &rect, const QColor &fill, bool border = false);

    // The control of that name; throws std::out_of_range when the section has none.
    Control &operator[](QStringView controlName) const;
    Control *find(QStringView controlName) const;

    const std::vector<std::unique_ptr<Control>> &controls() const { return m_controls; }

private:
    std::vector<std::unique_ptr<Control>> m_controls;
};

// Rows handed over as they are, in place of a stored query (tests, benchmarks).
struct RowSet
{
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;

    // The column of a field name as the data layer finds it (ASCII case, digit and parenthesis
    // width folded); -1 when there is none.
    int column(QStringView field) const;
};

// Where a report's rows come from: a stored query on an open connection, or rows given.
struct RowSource
{
    db::Database *db = nullptr;
    QString query;
    db::Params params;
    std::optional<RowSet> rows;

    static RowSource storedQuery(db::Database &db, const QString &query, db::Params params = {});
    static RowSource fixed(RowSet rows);
};

// A field the row source does not offer: the run stops before anything is printed.
class MissingField : public std::runtime_error
{
public:
    MissingField(const QString &layout, const QString &field);
    QString layout;
    QString field;
};

class Report
{
public:
    explicit Report(const QString &caption);
    virtual ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString caption; // document name and preview title
    PageSetup page;
    double printWidth = 0; // width of the bands (informative: controls are not clipped to it)
    RowSource source;      // the layout's data control

    Section ReportHeader{QStringLiteral("ReportHeader"), SectionKind::ReportHeader};
    Section PageHeader{QStringLiteral("PageHeader"), SectionKind::PageHeader};
    Section Detail{QStringLiteral("Detail"), SectionKind::Detail};
    Section PageFooter{QStringLiteral("PageFooter"), SectionKind::PageFooter};
    Section ReportFooter{QStringLiteral("ReportFooter"), SectionKind::ReportFooter};

    // GroupHeader(1) is the outermost level.
    Section &GroupHeader(int level) { return *m_groupHeaders.at(size_t(level - 1)); }

    Section &GroupFooter(int level) { return *m_groupFooters.at(size_t(level - 1)); }

    // Number of group levels in use, 0 to 3.
    int groupLevels() const { return m_groupLevels; }

    void setGroupLevels(int levels);

    // Every section in the order of the layout: report header, page header, group headers,
    // detail, group footers (innermost first), page footer, report footer.
    std::vector<Section *> sections();
    Section *section(QStringView name);
    // The control of that name in any section; throws std::out_of_range when there is none.
    Control &control(QStringView name);

    // Report start: runs once at the start of a run, before the rows are read.
    virtual void ReportStart() {}

    // Lays the pages out: reads the rows of the source (and of every sub-report) in one read
    // transaction per connection, runs the events once and fills page numbers and counts.
    // Throws MissingField, db::Error or txt::Overflow. A report is laid out once; later calls
    // return the same pages.
    const Document &layOut();

    // The runs the windows use. Each lays out first; a failure (a field the source lacks, no
    // printer, a spool or paint failure, a file that cannot be written) is shown in a message and
    // logged, and the result is false.
    bool Show(QWidget *parent = nullptr);                         // modal preview
    bool PrintReport(bool showDialog, QWidget *parent = nullptr); // print
    bool SavePdf(const QString &path, QWidget *parent = nullptr); // PDF file without a dialog

private:
    std::array<std::unique_ptr<Section>, 3> m_groupHeaders;
    std::array<std::unique_ptr<Section>, 3> m_groupFooters;
    int m_groupLevels = 0;
    std::optional<Document> m_document;
};

// The number a text or value stands for when it is summed: whole numbers as they are, decimals
// rounded half to even, text with thousands separators read ("1,234" → 1234, "-5" → −5);
// nullopt for null, empty or non-numeric values.
std::optional<qint64> amountOf(const QVariant &v);

} // namespace report
