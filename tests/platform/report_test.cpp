#include "ScriptedUi.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using report::ControlKind;
using report::Sum;

namespace {

report::RowSet rowsOf(QStringList columns, std::vector<std::vector<QVariant>> rows)
{
    return {std::move(columns), std::move(rows)};
}

// Texts of the items of one control over all pages, in page order.
QStringList textsOf(const report::Document &doc, QStringView name)
{
    QStringList out;
    for (const auto &page : doc.pages)
        for (const auto &it : page.items)
            if (it.name == name)
                out << it.text;
    return out;
}

// Sections of the text items of a page, in order, one entry per section use.
QStringList sectionsOf(const report::Page &page)
{
    QStringList out;
    for (const auto &it : page.items)
        out << it.section;
    return out;
}

int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(u"/Type\\s*/Page(?!s)"_s);
    return int(QString::fromLatin1(pdf).count(page));
}

struct ReportTest : ::testing::Test
{
    ScriptedUi ui;
    QTemporaryDir dir;

    static void SetUpTestSuite() { report::setUpFonts(); }

    // A page of 10000 twips with 1000 twips margins: 8000 twips between them.
    static void smallPage(report::Report &r)
    {
        r.page.paperWidth = 8000;
        r.page.paperHeight = 10000;
        r.page.leftMargin = r.page.rightMargin = r.page.topMargin = r.page.bottomMargin = 1000;
    }
};

// Three group levels over (k1, k2, k3): footers total their own group, the detail keeps a running
// sum per outer group and over the report, and the report footer totals everything. A change of
// an outer level breaks the inner ones even where their text stays.
TEST_F(ReportTest, GroupsBreakOnThreeLevelsWithSums)
{
    report::Report r(u"三層"_s);
    smallPage(r);
    r.source = report::RowSource::fixed(rowsOf({u"k1"_s, u"k2"_s, u"k3"_s, u"amt"_s},
                                               {{u"A"_s, u"X"_s, 1, 10},
                                                {u"A"_s, u"X"_s, 1, 20},
                                                {u"A"_s, u"X"_s, 2, 5},
                                                {u"A"_s, u"Y"_s, 1, 7},
                                                {u"B"_s, u"Y"_s, 1, 100}}));
    r.setGroupLevels(3);
    const QString keys[] = {u"k1"_s, u"k2"_s, u"k3"_s};
    std::map<QString, int> formats;
    for (int level = 1; level <= 3; ++level) {
        auto &h = r.GroupHeader(level);
        h.groupField = keys[level - 1];
        h.height = 100;
        h.field(u"H%1"_s.arg(level), QRectF(0, 0, 500, 100), keys[level - 1]);
        auto &f = r.GroupFooter(level);
        f.height = 100;
        auto &total = f.field(u"S%1"_s.arg(level), QRectF(0, 0, 500, 100), u"amt"_s);
        total.sum = Sum::Group;
        total.sumGroup = level;
        f.Format = [&formats, name = f.name] {
            ++formats[name];
        };
    }
    r.Detail.height = 100;
    r.Detail.field(u"Amt"_s, QRectF(0, 0, 500, 100), u"amt"_s);
    auto &run = r.Detail.field(u"Run"_s, QRectF(500, 0, 500, 100), u"AMT"_s);
    run.sum = Sum::RunningGroup;
    run.sumGroup = 1;
    r.Detail.field(u"RunAll"_s, QRectF(1000, 0, 500, 100), u"amt"_s).sum = Sum::RunningReport;
    r.Detail.Format = [&formats] {
        ++formats[u"Detail"_s];
    };
    r.ReportFooter.height = 100;
    auto &all = r.ReportFooter.field(u"Total"_s, QRectF(0, 0, 800, 100), u"amt"_s);
    all.sum = Sum::Report;
    all.format = u"#,##0"_s;

    const auto &doc = r.layOut();
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(sectionsOf(doc.pages[0]).join(u' '),
              u"GroupHeader1 GroupHeader2 GroupHeader3 Detail Detail Detail Detail Detail Detail "
              "GroupFooter3 GroupHeader3 Detail Detail Detail GroupFooter3 GroupFooter2 "
              "GroupHeader2 GroupHeader3 Detail Detail Detail GroupFooter3 GroupFooter2 "
              "GroupFooter1 GroupHeader1 GroupHeader2 GroupHeader3 Detail Detail Detail "
              "GroupFooter3 GroupFooter2 GroupFooter1 ReportFooter"_s);
    EXPECT_EQ(textsOf(doc, u"S3"), QStringList({u"30"_s, u"5"_s, u"7"_s, u"100"_s}));
    EXPECT_EQ(textsOf(doc, u"S2"), QStringList({u"35"_s, u"7"_s, u"100"_s}));
    EXPECT_EQ(textsOf(doc, u"S1"), QStringList({u"42"_s, u"100"_s}));
    EXPECT_EQ(textsOf(doc, u"Run"), QStringList({u"10"_s, u"30"_s, u"35"_s, u"42"_s, u"100"_s}));
    EXPECT_EQ(textsOf(doc, u"RunAll"), QStringList({u"10"_s, u"30"_s, u"35"_s, u"42"_s, u"142"_s}));
    EXPECT_EQ(textsOf(doc, u"Total"), QStringList({u"142"_s}));
    EXPECT_EQ(textsOf(doc, u"H2"), QStringList({u"X"_s, u"Y"_s, u"Y"_s}));
    // Each section's event ran once per use.
    EXPECT_EQ(formats[u"Detail"_s], 5);
    EXPECT_EQ(formats[u"GroupFooter3"_s], 4);
    EXPECT_EQ(formats[u"GroupFooter1"_s], 2);
    // Sections follow each other down the page from the top margin.
    EXPECT_EQ(doc.pages[0].find(u"H1")->rect, QRectF(1000, 1000, 500, 100));
    EXPECT_EQ(doc.pages[0].find(u"Total")->rect.top(), 1000 + 23 * 100);
}

// A group sum left at its default level sums over the group of the footer (or header) it sits
// in; a level named sums over that group; in the detail a running group sum runs over the
// outermost group unless told otherwise.
TEST_F(ReportTest, GroupSumsFollowTheirSectionUnlessTold)
{
    struct Case
    {
        const char *section; // G1, G2 (group footers) or D (detail)
        Sum sum;
        int sumGroup;
        QStringList expected;
    };

    const Case cases[] = {
        {"G2", Sum::Group, 0, {u"3"_s, u"4"_s, u"8"_s}},
        {"G2", Sum::Group, 1, {u"3"_s, u"7"_s, u"8"_s}},
        {"G2", Sum::Group, 2, {u"3"_s, u"4"_s, u"8"_s}},
        {"G1", Sum::Group, 0, {u"7"_s, u"8"_s}},
        {"D", Sum::RunningGroup, 0, {u"1"_s, u"3"_s, u"7"_s, u"8"_s}},
        {"D", Sum::RunningGroup, 2, {u"1"_s, u"3"_s, u"4"_s, u"8"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + " level " + std::to_string(c.sumGroup));
        report::Report r(u"集計"_s);
        smallPage(r);
        r.source = report::RowSource::fixed(rowsOf(
            {u"k1"_s, u"k2"_s, u"amt"_s},
            {{u"A"_s, u"X"_s, 1}, {u"A"_s, u"X"_s, 2}, {u"A"_s, u"Y"_s, 4}, {u"B"_s, u"Z"_s, 8}}));
        r.setGroupLevels(2);
        r.GroupHeader(1).groupField = u"k1"_s;
        r.GroupHeader(2).groupField = u"k2"_s;
        r.Detail.height = 100;
        for (int level = 1; level <= 2; ++level)
            r.GroupFooter(level).height = 100;
        report::Section &s = c.section == std::string("D")    ? r.Detail
                             : c.section == std::string("G1") ? r.GroupFooter(1)
                                                              : r.GroupFooter(2);
        auto &f = s.field(u"Sum"_s, QRectF(0, 0, 500, 100), u"amt"_s);
        f.sum = c.sum;
        f.sumGroup = c.sumGroup;
        EXPECT_EQ(textsOf(r.layOut(), u"Sum"), c.expected);
    }
}

// A group header never ends a page: when it fits at the bottom of a page but its first detail
// row does not, both start the next page, an outer header with the inner one it opens. Where
// both fit they stay.
TEST_F(ReportTest, GroupHeaderMovesWithItsFirstDetailRow)
{
    struct Case
    {
        int rowsBefore; // detail rows of group (A, a) before the last row
        bool newOuter;  // the last row opens a new outer group (B, b), else only (A, b)
        bool moves;     // its headers start page 2 above it
    };

    // 8000 twips between the margins. Headers 200 each, rows 300, the outer footer 200.
    const Case cases[] = {
        {22, true, false},  // 7200 used: headers and row (700) fit in 800
        {23, true, true},   // 7500 used: both headers fit in 500, the row does not
        {24, true, true},   // 7800 used: the outer header fits in 200, nothing more
        {23, false, false}, // 7300 used: the inner header and the row fit in 700
        {24, false, true},  // 7600 used: the inner header fits in 400, the row does not
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.rowsBefore) + (c.newOuter ? " new outer" : " new inner"));
        std::vector<std::vector<QVariant>> rows;
        for (int i = 0; i < c.rowsBefore; ++i)
            rows.push_back({u"A"_s, u"a"_s, i});
        rows.push_back({c.newOuter ? u"B"_s : u"A"_s, u"b"_s, 99});
        report::Report r(u"改頁"_s);
        smallPage(r);
        r.source = report::RowSource::fixed(rowsOf({u"k1"_s, u"k2"_s, u"no"_s}, rows));
        r.setGroupLevels(2);
        const QString keys[] = {u"k1"_s, u"k2"_s};
        for (int level = 1; level <= 2; ++level) {
            auto &h = r.GroupHeader(level);
            h.groupField = keys[level - 1];
            h.height = 200;
            h.field(u"H%1"_s.arg(level), QRectF(0, 0, 500, 200), keys[level - 1]);
        }
        r.GroupFooter(1).height = 200;
        r.Detail.height = 300;
        r.Detail.field(u"No"_s, QRectF(0, 0, 500, 300), u"no"_s);

        const auto &doc = r.layOut();
        // The page and top of the last header of a level and of the last row.
        const auto where = [&doc](QStringView name) {
            std::pair<int, double> at{-1, 0};
            for (int p = 0; p < int(doc.pages.size()); ++p)
                for (const auto &it : doc.pages[size_t(p)].items)
                    if (it.name == name)
                        at = {p, it.rect.top()};
            return at;
        };
        const auto row = where(u"No");
        const auto inner = where(u"H2");
        if (c.moves) {
            EXPECT_EQ(row, std::make_pair(1, 1000.0 + (c.newOuter ? 400 : 200)));
            EXPECT_EQ(inner, std::make_pair(1, 1000.0 + (c.newOuter ? 200 : 0)));
            if (c.newOuter) {
                EXPECT_EQ(where(u"H1"), std::make_pair(1, 1000.0));
            }
        } else {
            EXPECT_EQ(row.first, 0);
            EXPECT_EQ(inner, std::make_pair(0, row.second - 200));
        }
    }
}

// Page header and footer on every page; "page n / page count" is filled once all pages are
// known; a row that does not fit goes to the next page below its header. Event code that sums in
// the first pass is not run again when the pages are painted, however often.
TEST_F(ReportTest, PagesNumberedAcrossBreaksAndEventsRunOnce)
{
    report::Report r(u"頁"_s);
    smallPage(r); // 8000 between the margins: header 1000, footer 1000, 6000 for 20 rows of 300
    std::vector<std::vector<QVariant>> rows;
    for (int i = 1; i <= 45; ++i)
        rows.push_back({i, 1000});
    r.source = report::RowSource::fixed(rowsOf({u"no"_s, u"kin"_s}, rows));
    r.PageHeader.height = 1000;
    r.PageHeader.label(u"Title"_s, QRectF(0, 0, 3000, 400), u"一覧"_s);
    r.Detail.height = 300;
    r.Detail.field(u"No"_s, QRectF(0, 0, 600, 300), u"no"_s).format = u"000"_s;
    r.PageFooter.height = 1000;
    r.PageFooter.add(ControlKind::PageNumber, u"txtPage"_s, QRectF(3000, 200, 400, 300));
    r.PageFooter.add(ControlKind::PageCount, u"txtPages"_s, QRectF(3600, 200, 400, 300));
    r.ReportFooter.height = 300;
    auto &sum = r.ReportFooter.field(u"Sum"_s, QRectF(0, 0, 2000, 300));
    qint64 total = 0;
    int afterPrints = 0;
    r.Detail.AfterPrint = [&] {
        total += report::amountOf(r.Detail[u"No"].text).value_or(0) * 1000;
        ++afterPrints;
    };
    r.ReportFooter.Format = [&] {
        sum.text = QString::number(total);
    };

    const auto &doc = r.layOut();
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(textsOf(doc, u"txtPage"), QStringList({u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(textsOf(doc, u"txtPages"), QStringList({u"3"_s, u"3"_s, u"3"_s}));
    EXPECT_EQ(doc.pages[1].find(u"Title")->rect.top(), 1000);
    EXPECT_EQ(doc.pages[1].find(u"No")->text, u"021"_s);
    EXPECT_EQ(doc.pages[1].find(u"No")->rect.top(), 2000);
    EXPECT_EQ(doc.pages[0].count(u"No"), 20);
    EXPECT_EQ(doc.pages[2].count(u"No"), 5);
    // The footer sits at the bottom of every page, wherever the rows end.
    EXPECT_EQ(doc.pages[2].find(u"txtPage")->rect.top(), 10000 - 1000 - 1000 + 200);
    EXPECT_EQ(doc.pages[2].find(u"Sum")->text, u"1035000"_s);

    // Painting: the PDF has as many pages as the model, and painting twice runs no event.
    const QString pdf = dir.filePath(u"頁.pdf"_s);
    ASSERT_TRUE(r.SavePdf(pdf));
    ASSERT_TRUE(r.SavePdf(pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(pdfPages(bytes), 3);
    EXPECT_EQ(afterPrints, 45);
    EXPECT_EQ(r.layOut().pages[2].find(u"Sum")->text, u"1035000"_s);
    EXPECT_TRUE(ui.shown.empty());
}

// A format event hides a section or changes its height for the row at hand; what follows moves
// up or down with it, and controls it hides stay hidden.
TEST_F(ReportTest, FormatEventHidesAndResizesSections)
{
    report::Report r(u"可変"_s);
    smallPage(r);
    r.source = report::RowSource::fixed(rowsOf(
        {u"kind"_s},
        {{u"normal"_s}, {u"skip"_s}, {u"tall"_s}, {u"normal"_s}, {u"pay"_s}, {u"normal"_s}}));
    r.Detail.height = 300;
    auto &kind = r.Detail.field(u"Kind"_s, QRectF(0, 0, 1000, 300), u"kind"_s);
    r.Detail.field(u"Extra"_s, QRectF(1000, 0, 1000, 300), u"kind"_s);
    r.Detail.Format = [&] {
        r.Detail.visible = kind.text != u"skip"_s;
        r.Detail.height = kind.text == u"tall"_s ? 900 : 300;
        if (kind.text == u"pay"_s)
            r.Detail[u"Extra"].visible = false; // from here on, for the rest of the report
    };
    const auto &page = r.layOut().pages.at(0);
    QList<double> tops;
    for (const auto &it : page.items)
        if (it.name == u"Kind"_s)
            tops << it.rect.top();
    EXPECT_EQ(tops, QList<double>({1000, 1300, 2200, 2500, 2800}));
    EXPECT_EQ(page.count(u"Extra"), 3);
}

// A band paints nothing below its height: a footer shrunk by its format event keeps its box and
// rule within the new height and shows none of the texts it no longer holds; a text the band
// cuts only below its line still shows, in the part of its box that lies in the band.
TEST_F(ReportTest, BandsPaintNothingOutsideTheirHeight)
{
    report::Report r(u"帯"_s);
    smallPage(r);
    r.source = report::RowSource::fixed(
        rowsOf({u"g"_s, u"a"_s}, {{u"1"_s, u"100"_s}, {u"2"_s, u"200"_s}, {u"2"_s, u"300"_s}}));
    r.setGroupLevels(1);
    r.GroupHeader(1).groupField = u"g"_s;
    r.Detail.height = 240;
    auto &amount = r.Detail.field(u"A"_s, QRectF(0, 0, 1000, 283), u"a"_s);
    amount.font.size = 9;
    r.Detail.box(u"Frame"_s, QRectF(0, -50, 1000, 400), QColor(), true);
    r.Detail.line(u"Down"_s, QPointF(1200, 0), QPointF(1200, 500));
    auto &footer = r.GroupFooter(1);
    footer.height = 340;
    footer.box(u"Band"_s, QRectF(0, 0, 4000, 300), Qt::lightGray);
    footer.label(u"Caption"_s, QRectF(0, 0, 1000, 283), u"小計"_s);
    footer.field(u"Sum"_s, QRectF(1000, 0, 1000, 283), u"a"_s).sum = Sum::Group;
    footer.line(u"Rule"_s, QPointF(0, 320), QPointF(4000, 320));
    footer.Format = [&] {
        if (r.control(u"Sum").text == u"500"_s)
            footer.height = 100;
    };
    const auto &page = r.layOut().pages.at(0);

    // Group 1: the whole footer; group 2: only its band, 100 twips high.
    EXPECT_EQ(textsOf(r.layOut(), u"Sum"), QStringList{u"100"_s});
    EXPECT_EQ(page.count(u"Caption"), 1);
    EXPECT_EQ(page.count(u"Rule"), 1);
    ASSERT_EQ(page.count(u"Band"), 2);
    EXPECT_EQ(page.find(u"Band", 0)->rect, QRectF(1000, 1240, 4000, 300));
    EXPECT_EQ(page.find(u"Band", 1)->rect, QRectF(1000, 1580 + 480, 4000, 100));

    // The detail texts show, cut to the band; the box and the line stop at its edges.
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const double top = n == 0 ? 1000 : 1580 + 240 * (n - 1);
        const report::Item *a = page.find(u"A", n);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->rect, QRectF(1000, top, 1000, 240));
        EXPECT_EQ(page.find(u"Frame", n)->rect, QRectF(1000, top, 1000, 240));
        EXPECT_EQ(page.find(u"Down", n)->rect,
                  QRectF(QPointF(2200, top), QPointF(2200, top + 240)));
    }
}

// A text wider or higher than its box is drawn in the largest smaller size of its font that
// fits inside the box's padding; a text that fits keeps its size. The page count, known only once
// every page is laid out, is fitted too.
TEST_F(ReportTest, TextsTooBigForTheirBoxShrinkUntilTheyFit)
{
    report::Report r(u"文字"_s);
    smallPage(r);
    r.source = report::RowSource::fixed(rowsOf({u"a"_s}, {{u"12,345,678"_s}}));
    r.PageHeader.height = 900;
    auto &title = r.PageHeader.label(u"Title"_s, QRectF(0, 0, 6000, 283), u"一覧表"_s);
    title.font.size = 16; // 320 twips high in a box of 283
    r.PageHeader.label(u"Head"_s, QRectF(0, 300, 1276, 283), u"チェックアウト"_s);
    r.PageHeader.label(u"Short"_s, QRectF(2000, 300, 1276, 283), u"泊数"_s);
    auto &right = r.PageHeader.label(u"Right"_s, QRectF(4000, 300, 709, 283), u"クレジット"_s);
    right.alignment = Qt::AlignRight;
    r.Detail.height = 300;
    auto &amount = r.Detail.field(u"A"_s, QRectF(0, 0, 700, 283), u"a"_s);
    amount.alignment = Qt::AlignRight;
    r.PageFooter.height = 300;
    r.PageFooter.add(ControlKind::PageCount, u"Pages"_s, QRectF(0, 0, 60, 283));

    const auto &page = r.layOut().pages.at(0);
    for (const QString &name : {u"Title"_s, u"Head"_s, u"Right"_s, u"A"_s, u"Pages"_s}) {
        SCOPED_TRACE(name.toStdString());
        const report::Item *it = page.find(name);
        ASSERT_NE(it, nullptr);
        const QRectF extent = report::textExtent(*it);
        EXPECT_LT(it->font.size, r.control(name).font.size);
        EXPECT_GT(it->font.size, 0.5);
        EXPECT_LE(extent.width(), it->rect.width() - 2 * report::TextPadding);
        EXPECT_LE(extent.height(), it->rect.height());
        EXPECT_GE(extent.left(), it->rect.left() + report::TextPadding - 0.01);
        EXPECT_LE(extent.right(), it->rect.right() - report::TextPadding + 0.01);
        // The largest such size: a tenth of a point more no longer fits.
        report::Font bigger = it->font;
        bigger.size += 0.1;
        EXPECT_TRUE(report::textWidth(bigger, it->text) >
                        it->rect.width() - 2 * report::TextPadding ||
                    bigger.size * 20 > it->rect.height());
    }
    EXPECT_EQ(page.find(u"Short")->font.size, 10);
    EXPECT_EQ(page.find(u"Title")->font.size, 14.1);
}

// A sub-report in a group footer is laid out inline for every group, from its own rows, and the
// footer grows by what it needs beyond the sub-report's designed height.
TEST_F(ReportTest, SubReportGrowsItsGroupFooter)
{
    report::Report sub(u"内訳"_s);
    sub.source = report::RowSource::fixed(
        rowsOf({u"名称２"_s, u"金額X"_s},
               {{u"現金"_s, u"1,000"_s}, {u"カード"_s, u"2,500"_s}, {u"振込"_s, u"500"_s}}));
    sub.Detail.height = 285;
    sub.Detail.field(u"Field1"_s, QRectF(0, 0, 1000, 285), u"名称2"_s);
    auto &amount = sub.Detail.field(u"Field3"_s, QRectF(2000, 0, 851, 285), u"金額x"_s);
    amount.alignment = Qt::AlignRight;
    sub.setGroupLevels(1);
    sub.GroupFooter(1).height = 285;
    sub.GroupFooter(1).box(u"Shape2"_s, QRectF(0, 0, 9071, 285), QColor(0xC0, 0xC0, 0xC0));
    auto &total = sub.GroupFooter(1).field(u"Comm3"_s, QRectF(2000, 0, 851, 285), u"金額X"_s);
    total.sum = Sum::Group;
    total.format = u"#,##0"_s;

    report::Report main(u"売上"_s);
    smallPage(main);
    main.source = report::RowSource::fixed(rowsOf({u"g"_s}, {{1}, {1}, {2}}));
    main.setGroupLevels(1);
    main.GroupHeader(1).groupField = u"g"_s;
    main.Detail.height = 200;
    main.Detail.field(u"G"_s, QRectF(0, 0, 500, 200), u"g"_s);
    auto &footer = main.GroupFooter(1);
    footer.height = 600;
    footer.box(u"Shape1"_s, QRectF(0, 0, 9071, 283), QColor(0xE0, 0xE0, 0xE0));
    footer.add(ControlKind::SubReport, u"SubReport1"_s, QRectF(0, 300, 9071, 285)).subReport = &sub;
    main.ReportFooter.height = 100;
    main.ReportFooter.label(u"End"_s, QRectF(0, 0, 500, 100), u"終"_s);

    const auto &page = main.layOut().pages.at(0);
    // Footer of group 1 at 1400: its band, then the sub-report's rows and total from 1700.
    EXPECT_EQ(page.find(u"Shape1")->rect, QRectF(1000, 1400, 9071, 283));
    EXPECT_EQ(page.find(u"Field1", 0)->rect, QRectF(1000, 1700, 1000, 285));
    EXPECT_EQ(page.find(u"Field1", 2)->rect.top(), 1700 + 2 * 285);
    EXPECT_EQ(page.find(u"Comm3")->rect.top(), 1700 + 3 * 285);
    EXPECT_EQ(page.find(u"Comm3")->text, u"4,000"_s);
    EXPECT_EQ(page.find(u"Field3")->alignment, Qt::AlignRight);
    // 600 designed, grown by four rows against one designed: 600 + 3 * 285 = 1455.
    EXPECT_EQ(page.find(u"G", 2)->rect.top(), 1400 + 1455);
    EXPECT_EQ(page.find(u"End")->rect.top(), 2855 + 200 + 1455);
    EXPECT_EQ(page.count(u"Field1"), 6);
    EXPECT_EQ(page.find(u"Shape2")->fill, QColor(0xC0, 0xC0, 0xC0));
}

// Sums and totals are 64-bit: amounts past 2^31 add up and print in full.
TEST_F(ReportTest, TotalPast32Bits)
{
    report::Report r(u"大計"_s);
    smallPage(r);
    r.source = report::RowSource::fixed(
        rowsOf({u"kin"_s}, {{qlonglong(2'000'000'000)}, {u"2,000,000,000"_s}, {1.5}}));
    r.Detail.height = 100;
    r.ReportFooter.height = 300;
    auto &t = r.ReportFooter.field(u"T"_s, QRectF(0, 0, 3000, 300), u"kin"_s);
    t.sum = Sum::Report;
    t.format = u"#,##0"_s;
    EXPECT_EQ(r.layOut().pages[0].find(u"T")->text, u"4,000,000,002"_s);
}

// A field the rows do not offer stops the run before anything is shown or printed, and the
// message names the layout and the field.
TEST_F(ReportTest, MissingFieldIsReportedAndNothingPrints)
{
    report::Report r(u"請求書"_s);
    r.source = report::RowSource::fixed(rowsOf({u"日付欄"_s}, {{u"1/1"_s}}));
    r.Detail.height = 285;
    r.Detail.field(u"Field1"_s, QRectF(0, 0, 700, 285), u"日付欄"_s);
    r.Detail.field(u"Field6"_s, QRectF(0, 0, 700, 285), u"seikyuu"_s);
    EXPECT_FALSE(r.Show());
    EXPECT_FALSE(r.PrintReport(false));
    EXPECT_TRUE(ui.previews.empty());
    EXPECT_TRUE(ui.prints.empty());
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_TRUE(ui.last().text.contains(u"請求書"_s));
    EXPECT_TRUE(ui.last().text.contains(u"seikyuu"_s));
    EXPECT_EQ(ui.last().icon, ui::Icon::Warning);
}

// What the desktop answers: a cancelled printer dialog prints and shows nothing; no printer
// offers the PDF file instead; a failing print is reported, never taken for done.
TEST_F(ReportTest, PrintOutcomesUnderTheDesktop)
{
    const auto makeReport = [](report::Report &r) {
        r.source = report::RowSource::fixed(rowsOf({u"a"_s}, {{u"1"_s}, {u"2"_s}}));
        r.page.printerName = u"帳票用"_s;
        r.Detail.height = 285;
        r.Detail.field(u"A"_s, QRectF(0, 0, 700, 285), u"a"_s);
    };
    {
        SCOPED_TRACE("printed");
        report::Report r(u"一覧"_s);
        makeReport(r);
        EXPECT_TRUE(r.PrintReport(false));
        ASSERT_EQ(ui.prints.size(), 1u);
        EXPECT_EQ(ui.prints[0].title, u"一覧"_s);
        EXPECT_EQ(ui.prints[0].pageCount, 1);
        EXPECT_EQ(ui.prints[0].printer, u"帳票用"_s);
        EXPECT_FALSE(ui.prints[0].dialogShown);
        EXPECT_EQ(ui.pagesPainted, 1);
        EXPECT_TRUE(ui.shown.empty());
    }
    ui.clearRecord();
    {
        SCOPED_TRACE("dialog cancelled");
        ui.printAnswer = ui::PrintStatus::Cancelled;
        report::Report r(u"一覧"_s);
        makeReport(r);
        EXPECT_FALSE(r.PrintReport(true));
        ASSERT_EQ(ui.prints.size(), 1u);
        EXPECT_TRUE(ui.prints[0].dialogShown);
        EXPECT_EQ(ui.pagesPainted, 0);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_TRUE(ui.pdfRequests.empty());
    }
    ui.clearRecord();
    {
        SCOPED_TRACE("no printer, PDF taken");
        ui.printAnswer = ui::PrintStatus::NoPrinter;
        ui.answer(ui::Answer::Yes);
        ui.pdfAnswer = dir.filePath(u"一覧.pdf"_s);
        report::Report r(u"一覧"_s);
        makeReport(r);
        EXPECT_TRUE(r.PrintReport(true));
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.last().icon, ui::Icon::Question);
        EXPECT_EQ(ui.pdfRequests, QStringList({u"一覧.pdf"_s}));
        EXPECT_TRUE(QFile::exists(ui.pdfAnswer));
    }
    ui.clearRecord();
    {
        SCOPED_TRACE("no printer, PDF declined");
        ui.answer(ui::Answer::No);
        report::Report r(u"一覧"_s);
        makeReport(r);
        EXPECT_FALSE(r.PrintReport(false));
        EXPECT_EQ(ui.shown.size(), 1u);
        EXPECT_TRUE(ui.pdfRequests.empty());
    }
    ui.clearRecord();
    {
        SCOPED_TRACE("print failed");
        ui.printAnswer = ui::PrintStatus::Failed;
        report::Report r(u"一覧"_s);
        makeReport(r);
        EXPECT_FALSE(r.PrintReport(false));
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.last().icon, ui::Icon::Warning);
        EXPECT_TRUE(ui.last().text.contains(u"印刷できませんでした"_s));
    }
    ui.clearRecord();
    {
        SCOPED_TRACE("preview, then its print and PDF buttons");
        ui.printAnswer = ui::PrintStatus::Printed;
        ui.pdfAnswer = dir.filePath(u"見本.pdf"_s);
        ui.onPreview = [](const ui::PrintJob &job) {
            job.printFromPreview(nullptr);
            job.savePdfFromPreview(nullptr);
        };
        report::Report r(u"一覧"_s);
        makeReport(r);
        EXPECT_TRUE(r.Show());
        ASSERT_EQ(ui.previews.size(), 1u);
        EXPECT_EQ(ui.previews[0].title, u"一覧"_s);
        EXPECT_EQ(ui.previews[0].pageCount, 1);
        ASSERT_EQ(ui.prints.size(), 1u);
        EXPECT_TRUE(ui.prints[0].dialogShown);
        EXPECT_TRUE(QFile::exists(ui.pdfAnswer));
    }
}

// The preview's PDF button offers the report's title as the file name; a title that joins the
// levels of a summary with "/" is offered whole, not as a folder path whose last part is the name.
TEST_F(ReportTest, PdfFromThePreviewOffersTheWholeTitle)
{
    const struct
    {
        QString title;
        QString offered;
    } cases[] = {
        {u"一覧"_s, u"一覧.pdf"_s},
        {u"顧客区分/紹介集計表"_s, u"顧客区分_紹介集計表.pdf"_s},
        {u"顧客区分/地域/紹介集計表"_s, u"顧客区分_地域_紹介集計表.pdf"_s},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        ui.clearRecord();
        ui.pdfAnswer = dir.filePath(u"保存.pdf"_s);
        ui.onPreview = [](const ui::PrintJob &job) {
            job.savePdfFromPreview(nullptr);
        };
        report::Report r(c.title);
        r.source = report::RowSource::fixed(rowsOf({u"a"_s}, {{u"1"_s}}));
        r.Detail.height = 285;
        r.Detail.field(u"A"_s, QRectF(0, 0, 700, 285), u"a"_s);
        ASSERT_TRUE(r.Show());
        EXPECT_EQ(ui.pdfRequests, QStringList{c.offered});
        EXPECT_TRUE(QFile::exists(ui.pdfAnswer));
    }
}

// The rows of a stored query on an open connection, read in one read transaction that has ended
// when the pages are laid out; fields are found as the data layer finds them.
TEST_F(ReportTest, RowsFromAStoredQuery)
{
    const QString path = dir.filePath(u"p.imp"_s);
    db::Database::create(path);
    db::Database d(path);
    d.exec(uR"(CREATE TABLE "W"("人数１" INTEGER, "サービス料（内）" INTEGER);
               INSERT INTO "W" VALUES (2, 100), (3, 250);)"_s);
    db::installCatalog(d,
                       u"p.imp"_s,
                       db::parseCatalog(u"-- query: QW_一覧\n-- file: p.imp\n"
                                        u"SELECT * FROM \"W\" ORDER BY 1;\n"_s,
                                        u"t"_s));
    report::Report r(u"一覧"_s);
    r.source = report::RowSource::storedQuery(d, u"QW_一覧"_s);
    r.Detail.height = 100;
    r.Detail.field(u"N"_s, QRectF(0, 0, 500, 100), u"人数1"_s);
    r.ReportFooter.height = 100;
    r.ReportFooter.field(u"S"_s, QRectF(0, 0, 500, 100), u"サービス料(内)"_s).sum = Sum::Report;
    r.Detail.Format = [&] {
        EXPECT_FALSE(d.inTransaction());
    };
    const auto &doc = r.layOut();
    EXPECT_EQ(textsOf(doc, u"N"), QStringList({u"2"_s, u"3"_s}));
    EXPECT_EQ(textsOf(doc, u"S"), QStringList({u"350"_s}));
    EXPECT_FALSE(d.inTransaction());
}

} // namespace
