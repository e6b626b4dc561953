/*
 * Builds reports from sections of controls, reads their rows and lays them out into a Document of
 * positioned items. layOut collects the report and the sub-reports it reaches, reads every row
 * source before anything is laid out, checks that bound fields exist, and then runs an Engine. The
 * Engine walks the rows, opening and closing groups when a group key changes. It keeps running
 * sums, calls each section's Format, BeforePrint and AfterPrint, and stacks section bands on pages
 * whose headers and footers it places itself. A sub-report runs as a nested Engine that returns
 * one band of items. A second pass fills in page counts and shrinks texts to their boxes; the
 * document is cached.
 */
#include "platform/report/Report.h"

#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

using namespace Qt::StringLiterals;

namespace report {

// ---- Sections and controls ------------------------------------------------------------------

Section::Section(QString name_, SectionKind kind_)
    : name(std::move(name_))
    , kind(kind_)
{
}

// Controls are held by unique_ptr, so references handed out stay valid as more controls are added.
Control &Section::add(ControlKind kind_, const QString &name_, const QRectF &rect)
{
    auto c = std::make_unique<Control>();
    c->kind = kind_;
    c->name = name_;
    c->rect = rect;
    m_controls.push_back(std::move(c));
    return *m_controls.back();
}

Control &Section::label(const QString &name_, const QRectF &rect, const QString &caption)
{
    Control &c = add(ControlKind::Label, name_, rect);
    c.text = caption;
    return c;
}

Control &Section::field(const QString &name_, const QRectF &rect, const QString &dataField)
{
    Control &c = add(ControlKind::Field, name_, rect);
    c.dataField = dataField;
    return c;
}

Control &Section::line(const QString &name_, QPointF from, QPointF to)
{
    // QRectF(from, to) keeps the direction: a line from (0, 100) to (500, 0) has a negative
    // height, and its topLeft and bottomRight are the two endpoints.
    return add(ControlKind::Line, name_, QRectF(from, to));
}

Control &Section::box(const QString &name_, const QRectF &rect, const QColor &fill, bool border)
{
    Control &c = add(ControlKind::Box, name_, rect);
    c.backColor = fill;
    c.border = border;
    return c;
}

Control *Section::find(QStringView controlName) const
{
    // The first control with the name is returned; a later one with the same name is never found
    // here.
    for (const auto &c : m_controls)
        if (c->name == controlName)
            return c.get();
    return nullptr;
}

Control &Section::operator[](QStringView controlName) const
{
    if (Control *c = find(controlName))
        return *c;
    // Unlike find, a missing control is an error here rather than nullptr.
    throw std::out_of_range("no control " + controlName.toString().toStdString() + " in " +
                            name.toStdString());
}

// ---- Rows -----------------------------------------------------------------------------------

int RowSet::column(QStringView field) const
{
    // Both sides go through db::fieldKey, so names match as that key equates them. -1 when no
    // column matches.
    const QString key = db::fieldKey(field);
    for (int i = 0; i < columns.size(); ++i)
        if (db::fieldKey(columns.at(i)) == key)
            return i;
    return -1;
}

// Only a pointer to the database is kept: it has to still exist when layOut reads the rows.
RowSource RowSource::storedQuery(db::Database &db, const QString &query, db::Params params)
{
    RowSource s;
    s.db = &db;
    s.query = query;
    s.params = std::move(params);
    return s;
}

RowSource RowSource::fixed(RowSet rows)
{
    RowSource s;
    s.rows = std::move(rows);
    return s;
}

MissingField::MissingField(const QString &layout_, const QString &field_)
    : std::runtime_error("layout " + layout_.toStdString() + ": the row source has no field " +
                         field_.toStdString())
    , layout(layout_)
    , field(field_)
{
}

std::optional<qint64> amountOf(const QVariant &v)
{
    // No value is no amount, so sums skip nulls instead of counting them as zero.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
        return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = std::nearbyint(v.toDouble()); // halves to even
        // The bound keeps the cast inside qint64, whose maximum is about 9.22e18.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
            return std::nullopt;
        return qint64(d);
    }
    default:
        break;
    }
    // Text as a total field shows it: blanks around, a sign, digits with thousands separators.
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    // One leading sign at most; a second sign stops the digits and leaves no amount.
    if (s.at(0) == u'-' || s.at(0) == u'+') {
        negative = s.at(0) == u'-';
        ++i;
    }
    quint64 n = 0;
    bool digits = false;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // Commas are skipped wherever they stand among the digits, so "1,2,3" reads as 123.
        if (c == u',')
            continue;
        if (c < u'0' || c > u'9')
            break;
        digits = true;
        // Before each digit n must be at most (max − 9) / 10, so that n × 10 + 9 stays within
        // qint64; a longer number is no amount.
        if (n > (quint64(std::numeric_limits<qint64>::max()) - 9) / 10)
            return std::nullopt;
        n = n * 10 + quint64(c.unicode() - u'0');
    }
    if (!digits)
        return std::nullopt;
    if (i < s.size()) {
        // A decimal part rounds the number; anything else is no amount.
        const QString rest = s.mid(i);
        if (!rest.startsWith(u'.'))
            return std::nullopt;
        bool ok = false;
        const double d = QString(QString::number(n) + rest).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        n = quint64(std::nearbyint(d));
    }
    return negative ? -qint64(n) : qint64(n);
}

// ---- Report ---------------------------------------------------------------------------------

Report::Report(const QString &caption_)
    : caption(caption_)
{
    // All three group levels always have a header and footer, named GroupHeader1 to GroupHeader3
    // and GroupFooter1 to GroupFooter3; setGroupLevels decides how many take part.
    for (int i = 0; i < 3; ++i) {
        m_groupHeaders[size_t(i)] = std::make_unique<Section>(
            u"GroupHeader"_s + QString::number(i + 1), SectionKind::GroupHeader);
        m_groupFooters[size_t(i)] = std::make_unique<Section>(
            u"GroupFooter"_s + QString::number(i + 1), SectionKind::GroupFooter);
    }
}

Report::~Report() = default;

void Report::setGroupLevels(int levels)
{
    // A level count of 5 becomes 3, and −1 becomes 0.
    m_groupLevels = std::clamp(levels, 0, 3);
}

std::vector<Section *> Report::sections()
{
    // The sections in nesting order. With two levels: ReportHeader, PageHeader, GroupHeader1,
    // GroupHeader2, Detail, GroupFooter2, GroupFooter1, PageFooter, ReportFooter. Group sections
    // above the level count are left out, so section, control and the layout do not see them.
    std::vector<Section *> list{&ReportHeader, &PageHeader};
    for (int i = 1; i <= m_groupLevels; ++i)
        list.push_back(&GroupHeader(i));
    list.push_back(&Detail);
    for (int i = m_groupLevels; i >= 1; --i)
        list.push_back(&GroupFooter(i));
    list.push_back(&PageFooter);
    list.push_back(&ReportFooter);
    return list;
}

Section *Report::section(QStringView name)
{
    for (Section *s : sections())
        if (s->name == name)
            return s;
    return nullptr;
}

Control &Report::control(QStringView name)
{
    // Sections are searched in nesting order, and the first control with the name wins.
    for (Section *s : sections())
        if (Control *c = s->find(name))
            return *c;
    throw std::out_of_range("no control " + name.toString().toStdString() + " in " +
                            caption.toStdString());
}

// ---- Laying out -----------------------------------------------------------------------------

namespace {

using RowsOf = std::map<const Report *, RowSet>;

QString textOf(const QVariant &v, const QString &format)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (!format.isEmpty())
        return txt::formatAs(v, format);
    // Text is returned untrimmed; any other type goes through txt::nullTrim.
    if (v.typeId() == QMetaType::QString)
        return v.toString(); // as delivered, blanks included
    return txt::nullTrim(v);
}

// Reports reachable from `r` through its sub-report controls, `r` first.
void collect(Report &r, std::vector<Report *> &out)
{
    // A report already collected is skipped, so a sub-report reached twice, or a loop of
    // sub-reports, is collected once.
    if (std::find(out.begin(), out.end(), &r) != out.end())
        return;
    out.push_back(&r);
    for (Section *s : r.sections())
        for (const auto &c : s->controls())
            if (c->kind == ControlKind::SubReport && c->subReport)
                collect(*c->subReport, out);
}

RowSet readRows(const RowSource &src)
{
    // All rows are read into memory, with the columns in the recordset's field order.
    db::Recordset rs(*src.db, src.query, src.params);
    RowSet set;
    set.columns = rs.fieldNames();
    std::vector<int> at;
    for (const QString &name : set.columns)
        at.push_back(rs.fieldIndex(name));
    // RecordCount only sizes the reservation; the loop reads until Eof.
    set.rows.reserve(size_t(rs.RecordCount()));
    for (bool ok = rs.MoveFirst(); ok && !rs.Eof(); ok = rs.MoveNext()) {
        std::vector<QVariant> row;
        row.reserve(at.size());
        for (int c : at) {
            const QVariant *v = rs.valueAt(c);
            // A value the recordset does not give becomes an invalid QVariant, which textOf shows
            // as empty and amountOf skips.
            row.push_back(v ? *v : QVariant());
        }
        set.rows.push_back(std::move(row));
    }
    rs.Close();
    return set;
}

// Every field and group field of `r` must be a column of its rows.
void checkFields(const Report &r, const RowSet &rows)
{
    // GroupHeader and sections are not const; this only reads through them.
    auto &self = const_cast<Report &>(r);
    for (int i = 1; i <= r.groupLevels(); ++i) {
        const QString &f = self.GroupHeader(i).groupField;
        // An empty group field is not checked.
        if (!f.isEmpty() && rows.column(f) < 0)
            throw MissingField(r.caption, f);
    }
    for (Section *s : self.sections())
        for (const auto &c : s->controls())
            if (c->kind == ControlKind::Field && !c->dataField.isEmpty() &&
                rows.column(c->dataField) < 0)
                throw MissingField(r.caption, c->dataField);
}

// One item laid out, with what pass 2 still has to fill in.
struct Built
{
    Item item;
    // Marks a page-count item whose text pass 2 replaces with the number of pages, written in
    // `format`.
    bool pageCount = false;
    QString format;
};

class Engine
{
public:
    // rows.at throws std::out_of_range for a report that layOut did not read rows for. Each
    // summing field in the listed sections gets one accumulator, with its column looked up once.
    Engine(Report &r, const RowsOf &rows, bool inlineRun, int pageNo)
        : m_r(r)
        , m_all(rows)
        , m_rows(rows.at(&r))
        , m_inline(inlineRun)
        , m_pageNo(pageNo)
    {
        for (Section *s : m_r.sections())
            for (const auto &c : s->controls())
                if (c->kind == ControlKind::Field && c->sum != Sum::None)
                    m_sums.push_back({c.get(), m_rows.column(c->dataField), 0, sumLevel(*s, *c)});
    }

    // The main run: pages.
    Document runPages()
    {
        run();
        m_doc.title = m_r.caption;
        // Copied after run, because ReportStart may change the setup and run sets
        // printerOrientation.
        m_doc.page = m_r.page; // as the report start left it
        // Pass 2: the page count is known now.
        const int pages = int(m_doc.pages.size());
        // Each page count holds its page and item index, recorded in put. With 12 pages and no
        // format the text becomes "12".
        for (const auto &[page, index, format] : m_pageCounts)
            m_doc.pages[size_t(page)].items[index].text =
                format.isEmpty() ? QString::number(pages) : txt::formatAs(pages, format);
        // Every text as it will be drawn: in a smaller size where it does not fit its box.
        for (Page &p : m_doc.pages)
            for (Item &it : p.items)
                if (it.kind == Item::Kind::Text)
                    it.font = fittedFont(it.font, it.text, it.rect.normalized().size());
        return std::move(m_doc);
    }

    // A sub-report: one endless band of items from (0, 0), and its height.
    std::vector<Built> runInline(double &height)
    {
        run();
        // The band's height is how far the stacked sections reached from 0.
        height = m_y;
        return std::move(m_inlineItems);
    }

private:
    struct Acc
    {
        Control *control;
        int column;
        qint64 value;
        int level; // the group level a group sum starts afresh with
    };

    // The group level a sum of `c` in section `s` runs over: the level it names, else that of
    // the group header or footer it sits in, else the outermost.
    int sumLevel(Section &s, const Control &c)
    {
        // An explicit sumGroup wins. A Detail sum without one, or one outside any group section,
        // runs over level 1.
        if (c.sumGroup > 0)
            return c.sumGroup;
        for (int i = 1; i <= m_r.groupLevels(); ++i)
            if (&s == &m_r.GroupHeader(i) || &s == &m_r.GroupFooter(i))
                return i;
        return 1;
    }

    void run()
    {
        // ReportStart runs before the page setup is read, so a layout can change it there.
        m_r.ReportStart();
        PageSetup &page = m_r.page;
        // Only the main run asks the printer. Inline runs have no pages of their own.
        if (!m_inline && page.orientation == Orientation::PrinterDefault)
            page.printerOrientation =
                ui::services().printerOrientation(page.printerName) == QPageLayout::Landscape
                    ? Orientation::Landscape
                    : Orientation::Portrait;
        const auto &rows = m_rows.rows;
        const int levels = m_r.groupLevels();
        std::vector<int> groupColumn(size_t(levels), -1);
        for (int i = 0; i < levels; ++i)
            groupColumn[size_t(i)] = m_rows.column(m_r.GroupHeader(i + 1).groupField);
        // Groups compare the values' display text, so values that show alike share a group: a null
        // and an empty string both give "". A group field with no column gives every row the same
        // empty key.
        const auto keyOf = [&](const std::vector<QVariant> &row, int level) {
            const int c = groupColumn[size_t(level)];
            return c < 0 ? QString() : textOf(row[size_t(c)], {});
        };

        // The first row, or nullptr when there are no rows, so report and page header fields show
        // the first row's values.
        const Row *first = rows.empty() ? nullptr : &rows.front();
        if (m_inline) {
            m_y = 0;
            // Inline runs have no pages: the report header goes at y 0, and no page header or
            // footer is placed.
            place(m_r.ReportHeader, first);
        } else {
            openPage(first, true);
        }

        const Row *previous = nullptr;
        for (const Row &row : rows) {
            // With two levels and keys (A, x) then (A, y), level 0 matches and level 1 differs:
            // breakLevel = 1, so GroupFooter2 and then GroupHeader2 are placed. Unchanged keys
            // leave breakLevel = levels, and nothing is placed. The first row keeps 0 and opens
            // every group.
            int breakLevel = 0; // the outermost level whose group starts here
            if (previous) {
                breakLevel = levels;
                for (int i = 0; i < levels; ++i) {
                    if (keyOf(row, i) != keyOf(*previous, i)) {
                        breakLevel = i;
                        break;
                    }
                }
                // Footers close innermost first and get the previous row, so their fields show the
                // closing group's last row. The group sums still hold that group's totals, because
                // they are reset only afterwards.
                for (int i = levels - 1; i >= breakLevel; --i)
                    place(m_r.GroupFooter(i + 1), previous);
            }
            for (int i = breakLevel; i < levels; ++i) {
                // Sums of this level are cleared before the header is placed, and the row is added
                // only later, so a group sum in the header does not yet count this row.
                resetGroupSums(i + 1);
                place(m_r.GroupHeader(i + 1), &row);
            }
            // The row is added before Detail is placed, so a sum in Detail counts its own row.
            addToSums(row);
            place(m_r.Detail, &row);
            previous = &row;
        }
        // After the last row every open group closes, innermost first. Without rows no group
        // footer is placed.
        if (previous)
            for (int i = levels - 1; i >= 0; --i)
                place(m_r.GroupFooter(i + 1), previous);
        // The report footer gets the last row, or nullptr when there were no rows.
        place(m_r.ReportFooter, previous);
        if (!m_inline)
            closePage();
    }

    using Row = std::vector<QVariant>;

    void resetGroupSums(int level)
    {
        // Only Group and RunningGroup sums are cleared, and only those at this level or deeper: a
        // break at level 1 clears levels 1 to 3.
        for (Acc &a : m_sums)
            if ((a.control->sum == Sum::Group || a.control->sum == Sum::RunningGroup) &&
                a.level >= level)
                a.value = 0;
    }

    void addToSums(const Row &row)
    {
        for (Acc &a : m_sums) {
            if (a.column < 0)
                continue;
            // Values that are no amount, nulls included, leave the sum as it is.
            if (const auto n = amountOf(row[size_t(a.column)]))
                a.value = txt::addChecked(a.value, *n);
        }
    }

    // Sets the texts of bound fields, sums and page numbers from `row`.
    void fill(Section &s, const Row *row)
    {
        for (const auto &c : s.controls()) {
            if (c->kind == ControlKind::PageNumber) {
                // m_pageNo was already raised by openPage. A sub-report shows the number of its
                // parent's page.
                c->text = c->format.isEmpty() ? QString::number(m_pageNo)
                                              : txt::formatAs(m_pageNo, c->format);
                continue;
            }
            if (c->kind != ControlKind::Field)
                continue;
            if (c->sum != Sum::None) {
                for (const Acc &a : m_sums)
                    if (a.control == c.get())
                        c->text = textOf(QVariant(qlonglong(a.value)), c->format);
                continue;
            }
            if (c->dataField.isEmpty())
                continue; // a text the layout's code sets
            const int col = m_rows.column(c->dataField);
            // Without a row (a report with no rows) a bound field shows empty.
            c->text = row && col >= 0 ? textOf((*row)[size_t(col)], c->format) : QString();
        }
    }

    // Lays out the sub-reports of a formatted section; returns the section's height with them.
    double measure(Section &s)
    {
        // Cleared for each section, so build only uses the sub-report results of this section.
        m_sub.clear();
        double height = s.height;
        for (const auto &c : s.controls()) {
            if (c->kind != ControlKind::SubReport || !c->visible || !c->subReport)
                continue;
            // The nested engine uses the rows read in layOut and runs over all of the sub-report's
            // rows each time the section is placed.
            Engine sub(*c->subReport, m_all, true, m_pageNo);
            double subHeight = 0;
            auto items = sub.runInline(subHeight);
            // The sub-report's own height at least, and the section grows with it.
            height = std::max(height, s.height + std::max(0.0, subHeight - c->rect.height()));
            m_sub[c.get()] = std::move(items);
        }
        return height;
    }

    // The items of a formatted section of `height` twips. Nothing is painted outside the band:
    // boxes and lines are cut at its edges, a text box is cut to the band and a text whose line
    // the band cuts is left out (a section shrunk below its controls hides what it no longer
    // holds).
    std::vector<Built> build(Section &s, double height)
    {
        std::vector<Built> out;
        for (const auto &c : s.controls()) {
            if (!c->visible)
                continue;
            if (c->kind == ControlKind::SubReport) {
                for (Built b : m_sub[c.get()]) {
                    // Sub-report items start from (0, 0) and are moved to the control's position
                    // within the section.
                    b.item.rect.translate(c->rect.left(), c->rect.top());
                    out.push_back(std::move(b));
                }
                continue;
            }
            Built b;
            Item &it = b.item;
            it.name = c->name;
            it.section = s.name;
            it.rect = c->rect;
            it.color = c->foreColor;
            it.fill = c->backColor;
            it.border = c->border;
            it.lineWidth = c->lineWidth;
            switch (c->kind) {
            case ControlKind::Line:
                it.kind = Item::Kind::Line;
                break;
            case ControlKind::Box:
                it.kind = Item::Kind::Box;
                break;
            default:
                it.kind = Item::Kind::Text;
                it.text = c->text;
                // Sized from the control's own text here. Pass 2 in runPages fits every text to
                // its box again.
                it.font = c->digitClear
                              ? digitClearFont(c->font, c->text, c->rect.normalized().size())
                              : c->font;
                it.alignment = c->alignment;
                if (c->kind == ControlKind::PageCount) {
                    b.pageCount = true;
                    b.format = c->format;
                }
                break;
            }
            if (clipToBand(it, height))
                out.push_back(std::move(b));
        }
        return out;
    }

    // Cuts an item of a section to the band from 0 to `height`; false when nothing of it is left
    // to show.
    static bool clipToBand(Item &it, double height)
    {
        if (it.kind == Item::Kind::Line) {
            QPointF a = it.rect.topLeft();
            QPointF b = it.rect.bottomRight();
            if (a.y() > b.y())
                std::swap(a, b);
            // Ordering the endpoints by y lets the cut work on a segment running down the page.
            if (b.y() < 0 || a.y() > height)
                return false;
            const auto at = [&](double y) {
                // A horizontal line gives t = 0 and keeps its own endpoints.
                const double t = b.y() == a.y() ? 0.0 : (y - a.y()) / (b.y() - a.y());
                return QPointF(a.x() + t * (b.x() - a.x()), y);
            };
            // The line (0, −100) → (200, 100) in a band 50 high is cut to run from (100, 0) to
            // (150, 50).
            const QPointF from = a.y() < 0 ? at(0) : a;
            const QPointF to = b.y() > height ? at(height) : b;
            // The original direction is kept, so a line that ran upward still runs upward.
            it.rect = it.rect.topLeft().y() <= it.rect.bottomRight().y() ? QRectF(from, to)
                                                                         : QRectF(to, from);
            return true;
        }
        const QRectF r = it.rect.normalized();
        const double top = std::max(r.top(), 0.0);
        const double bottom = std::min(r.bottom(), height);
        if (bottom <= top)
            return false;
        // A 10 pt text (200 twips) in a 300-high box is dropped if the band leaves 150 of it, but
        // kept and cut to 250 if the band leaves 250.
        if (it.kind == Item::Kind::Text && !it.text.isEmpty() && bottom - top < r.height() &&
            bottom - top < it.font.size * 20)
            return false; // the band cuts through the line of text
        it.rect = QRectF(r.left(), top, r.width(), bottom - top);
        return true;
    }

    void put(std::vector<Built> items, double top)
    {
        // Inline bands have no margin; the parent's margin is added when the parent puts its own
        // items.
        const double left = m_inline ? 0 : m_r.page.leftMargin;
        for (Built &b : items) {
            b.item.rect.translate(left, top);
            if (m_inline) {
                m_inlineItems.push_back(std::move(b));
                continue;
            }
            auto &page = m_doc.pages.back().items;
            if (b.pageCount)
                m_pageCounts.push_back({int(m_doc.pages.size()) - 1, page.size(), b.format});
            page.push_back(std::move(b.item));
        }
    }

    void place(Section &s, const Row *row)
    {
        // Remembers the last real row so that page footers have one, including those placed after
        // a null row.
        if (row)
            m_lastRow = row;
        fill(s, row);
        // Format runs after fill, so it can still change texts, visibility and height before the
        // band is measured.
        if (s.Format)
            s.Format();
        if (!s.visible)
            return;
        const double height = measure(s);
        // Page headers and footers never cause a break; only openPage and closePage place them.
        const bool pageBand =
            s.kind == SectionKind::PageHeader || s.kind == SectionKind::PageFooter;
        // A group header never ends a page: it goes where its first detail row can follow it.
        const double keep = height + (s.kind == SectionKind::GroupHeader ? followingHeight(s) : 0);
        // A page is ended only once content stands below the page header, so a band taller than an
        // empty page is not moved from page to page forever.
        if (!m_inline && !pageBand && m_y + keep > m_limit && m_y > m_contentTop) {
            closePage();
            openPage(row, false);
        }
        if (s.BeforePrint)
            s.BeforePrint();
        auto items = build(s, height);
        // Still taller than the room left after any break: the band is split across pages.
        if (!m_inline && !pageBand && m_y + height > m_limit)
            putAcrossPages(std::move(items), height, row);
        else {
            put(std::move(items), m_y);
            m_y += height;
        }
        if (s.AfterPrint)
            s.AfterPrint();
    }

    // What follows group header `s` down to its first detail row (the inner group headers and
    // the detail), as high as those sections stand now: their events have not run yet.
    double followingHeight(Section &s)
    {
        double h = 0;
        bool inner = false;
        for (int i = 1; i <= m_r.groupLevels(); ++i) {
            Section &header = m_r.GroupHeader(i);
            // Only headers inside `s` are added; the height of `s` itself is already in `height`.
            if (inner && header.visible)
                h += header.height;
            inner = inner || &header == &s;
        }
        return h + (m_r.Detail.visible ? m_r.Detail.height : 0);
    }

    // A section taller than an empty page: its items go on as many pages as they need, each
    // page taking the items that fit whole.
    void putAcrossPages(std::vector<Built> items, double height, const Row *row)
    {
        // A stable sort keeps items with the same top in their layout order.
        std::stable_sort(items.begin(), items.end(), [](const Built &a, const Built &b) {
            return a.item.rect.top() < b.item.rect.top();
        });
        double offset = 0;
        while (true) {
            const double room = m_limit - m_y;
            std::vector<Built> now;
            std::vector<Built> later;
            for (Built &b : items) {
                const QRectF r = b.item.rect.normalized();
                // An item goes on this page if its bottom, measured from the offset, fits the room
                // left. The first item considered also goes if it starts at or above the offset.
                if (r.bottom() - offset <= room ||
                    (now.empty() && later.empty() && r.top() <= offset))
                    now.push_back(std::move(b));
                else
                    later.push_back(std::move(b));
            }
            if (now.empty() && !later.empty()) { // one item taller than a page: it goes anyway
                now.push_back(std::move(later.front()));
                later.erase(later.begin());
            }
            // Put at m_y − offset, so the band's point at `offset` lands at the current y.
            put(std::move(now), m_y - offset);
            if (later.empty()) {
                // Only the part of the band below the offset takes room on this page.
                m_y += height - offset;
                return;
            }
            closePage();
            openPage(row, false);
            // The next page starts at the top of the first item left, so that item lands at the
            // content top.
            offset = later.front().item.rect.normalized().top();
            items = std::move(later);
        }
    }

    void openPage(const Row *row, bool first)
    {
        m_doc.pages.emplace_back();
        // The main run starts from 0, so its first page is numbered 1.
        ++m_pageNo;
        const PageSetup &p = m_r.page;
        m_y = p.topMargin;
        m_contentTop = m_y;
        // A4 portrait with 1440 margins and a 500-high page footer gives 16838 − 1440 − 500 =
        // 14898.
        m_limit = p.pageHeight() - p.bottomMargin -
                  (m_r.PageFooter.visible ? m_r.PageFooter.height : 0.0);
        // The limit never lies above the top margin.
        m_limit = std::max(m_limit, m_y);
        // On the first page the report header comes before the page header.
        if (first)
            place(m_r.ReportHeader, row);
        place(m_r.PageHeader, row);
        // Bands placed after the headers count as content for the page-break test in place.
        m_contentTop = m_y;
    }

    void closePage()
    {
        // The footer always sits at the limit, however full the page is.
        m_y = m_limit;
        place(m_r.PageFooter, m_lastRow);
    }

    Report &m_r;
    const RowsOf &m_all;
    const RowSet &m_rows;
    bool m_inline;
    int m_pageNo;
    std::vector<Acc> m_sums;
    std::map<const Control *, std::vector<Built>> m_sub;
    const Row *m_lastRow = nullptr;
    Document m_doc;
    std::vector<Built> m_inlineItems;
    std::vector<std::tuple<int, size_t, QString>> m_pageCounts;
    double m_y = 0;
    double m_limit = 0;
    double m_contentTop = 0;
};

} // namespace

const Document &Report::layOut()
{
    // A second call returns the cached document, with no rows read again and no events run again.
    if (m_document)
        return *m_document;
    std::vector<Report *> reports;
    collect(*this, reports);
    RowsOf rows;
    {
        // Every source is read before anything is laid out, in one read transaction per
        // connection, so the pages show one state of the data and no lock outlives the read.
        std::vector<std::unique_ptr<db::ReadTransaction>> scopes;
        std::vector<db::Database *> open;
        for (Report *r : reports) {
            // Fixed rows are copied; no database is touched.
            if (r->source.rows) {
                rows[r] = *r->source.rows;
                continue;
            }
            if (!r->source.db)
                throw std::runtime_error("layout " + r->caption.toStdString() +
                                         " has no row source");
            // One read transaction per distinct database, however many reports use it.
            if (std::find(open.begin(), open.end(), r->source.db) == open.end()) {
                open.push_back(r->source.db);
                scopes.push_back(std::make_unique<db::ReadTransaction>(*r->source.db));
            }
            rows[r] = readRows(r->source);
        }
    }
    // All reports are checked before any event runs, so a missing field fails the whole run before
    // any pages are made.
    for (Report *r : reports)
        checkFields(*r, rows.at(r));
    Engine engine(*this, rows, false, 0);
    m_document = engine.runPages();
    return *m_document;
}

} // namespace report
