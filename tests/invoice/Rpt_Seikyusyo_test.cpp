#include "ScriptedUi.h"
#include "app/Globals.h"
#include "app/Paths.h"
#include "invoice/Rpt_Seikyusyo.h"
#include "platform/report/Fonts.h"
#include "platform/text/Text.h"
#include "platform/ui/PreviewDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// The layout as designed: band, left, top, width, height, size (pt), alignment of each field.
struct Designed
{
    int n;
    char band; // H page header, D detail, F page footer
    double left, top, width, height, size;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;

const Designed designed[] = {
    {6, 'H', 1843, 3685, 2409, 425, 18, R},
    {7, 'H', 1276, 1984, 1984, 425, 14.5, L},
    {8, 'H', 3402, 1984, 5811, 425, 14.5, L},
    {9, 'H', 1276, 2551, 1984, 425, 14.5, C},
    {10, 'H', 3685, 2551, 1984, 425, 14.5, C},
    {13, 'H', 6236, 2551, 567, 425, 14.5, C},
    {11, 'H', 7228, 2551, 567, 425, 14.5, C},
    {12, 'H', 8079, 2551, 567, 425, 14.5, C},
    {19, 'H', 1276, 2976, 7228, 426, 14.5, C},
    {1, 'D', 142, 0, 708, 283, 12, L},
    {2, 'D', 1134, 0, 3260, 283, 12, L},
    {3, 'D', 5102, 0, 709, 283, 12, L},
    {4, 'D', 6236, 0, 851, 283, 12, R},
    {5, 'D', 8079, 0, 850, 283, 12, R},
    {14, 'F', 3543, 425, 1559, 284, 12, R},
    {16, 'F', 5244, 425, 1559, 284, 12, R},
    {18, 'F', 6945, 425, 1559, 284, 12, R},
    {17, 'F', 6945, 992, 1559, 284, 12, R},
};

const QStringList columns = {
    u"日付欄"_s,
    u"科目欄"_s,
    u"部屋欄"_s,
    u"金額欄１"_s,
    u"金額欄２"_s,
    u"チェックイン"_s,
    u"チェックアウト"_s,
    u"部屋表記"_s,
    u"あて先表記"_s,
    u"個人"_s,
    u"団体"_s,
    u"泊数表記"_s,
    u"備考"_s,
    u"seikyuu"_s,
    u"nyukin"_s,
    u"番号"_s,
    u"残額"_s,
};

// Print lines as the report source delivers them: header values repeated on every line.
// The pages of a PDF file; -1 when there is no such file or it is no PDF.
int pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("%PDF"))
        return -1;
    return int(QString::fromLatin1(bytes).count(QRegularExpression(u"/Type\\s*/Page(?!s)"_s)));
}

report::RowSet invoiceRows(int lines)
{
    report::RowSet set;
    set.columns = columns;
    for (int i = 1; i <= lines; ++i) {
        set.rows.push_back({u"12/%1"_s.arg(i, 2, 10, QChar(u'0')),
                            u"宿泊料 %1"_s.arg(i),
                            u"201"_s,
                            u"12,000"_s,
                            i == lines ? u"30,000"_s : u""_s,
                            u"26/12/01"_s,
                            u"26/12/03"_s,
                            u"201・202"_s,
                            u"  山田 太郎"_s, // the addressee line as built: blanks kept
                            u"2"_s,
                            u""_s,
                            u"2"_s,
                            u"朝食付き"_s,
                            u"\\36,000"_s,
                            u"30,000"_s,
                            u"000123-1"_s,
                            u"6,000"_s});
    }
    return set;
}

struct RptSeikyusyoTest : ::testing::Test
{
    QTemporaryDir dir;
    ScriptedUi ui;

    static void SetUpTestSuite() { report::setUpFonts(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Paths::setProgramFolder(dir.path()); // printer.txt lives beside the program
        app::resetGlobals();
    }

    void writePrinterTxt(const QString *text)
    {
        const QString path = Paths::currentPath(u"printer.txt"_s);
        QFile::remove(path);
        if (!text)
            return;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(txt::toCp932(*text));
    }
};

// What a run is expected to give: every field's place in its band, and the page settings.
struct Expect
{
    std::map<int, QPointF> at; // field → (left, top) inside its band
    double paperWidth = 11906, paperHeight = 16838, leftMargin = 1440, bottomMargin = 360; // A4
    double footer = 4110;
    QString printer;
    std::optional<int> paperSource;
    qint16 dialog = 1;
    qint32 cinLeft = 0, gokeiTop = 0;

    Expect()
    {
        for (const auto &d : designed)
            at[d.n] = {d.left, d.top};
    }
};

TEST_F(RptSeikyusyoTest, PrinterTxtMovesFieldsAndSetsThePage)
{
    const struct
    {
        const char *name;
        std::optional<QString> text; // nullopt: no printer.txt at all
        std::function<void(Expect &)> expect;
    } cases[] = {
        {"NoFile",
         std::nullopt,
         [](Expect &) {
         }},
        // Without "フッタ高さ" the page footer keeps its designed 4110 twips.
        {"NoFooterKey",
         u"ダイアログ\r\n0\r\n"_s,
         [](Expect &e) {
             e.dialog = 0;
         }},
        {"FooterHeight",
         u"フッタ高さ\r\n3000\r\n"_s,
         [](Expect &e) {
             e.footer = 3000;
         }},
        {"OnlyDetailAmount",
         u"明細金額:LEFT\r\n6500\r\n"_s,
         [](Expect &e) {
             e.at[4].setX(6500);
         }},
        {"PaperHeightInInches",
         u"用紙高\r\n14\r\n"_s,
         [](Expect &e) {
             e.paperWidth = 12240; // a side the file names: the stationery's 8.5 by 11 inches
             e.paperHeight = 20160;
         }},
        {"PaperHeightEleven",
         u"用紙高\r\n11\r\n"_s,
         [](Expect &e) {
             e.paperWidth = 12240;
             e.paperHeight = 15840;
         }},
        {"PaperWidthInTwips",
         u"用紙幅\r\n11\r\n"_s,
         [](Expect &e) {
             e.paperWidth = 11;
             e.paperHeight = 15840;
         }},
        {"CheckInRowTop",
         u"チェックイン:TOP\r\n3000\r\n"_s,
         [](Expect &e) {
             for (int n : {9, 10, 11, 12, 13})
                 e.at[n].setY(3000);
         }},
        {"CheckInLeftMovesOnlyTheDate",
         u"チェックイン:LEFT\r\n2000\r\n"_s,
         [](Expect &e) {
             e.at[9].setX(2000);
             e.cinLeft = 2000;
         }},
        {"TotalsTopNotTheNumber",
         u"合計欄:TOP\r\n600\r\n"_s,
         [](Expect &e) {
             for (int n : {14, 16, 18})
                 e.at[n].setY(600);
             e.gokeiTop = 600;
         }},
        {"MinusFiftyWholeAndDecimal",
         u"チェックイン:LEFT\r\n-50\r\n明細日付:LEFT\r\n-50\r\n"_s,
         [](Expect &e) {
             e.at[9].setX(0);
             e.at[1].setX(-50);
         }},
        {"FractionOfATwip",
         u"請求額:TOP\r\n3700.5\r\n"_s,
         [](Expect &e) {
             e.at[6].setY(3700.5);
         }},
        {"TrailingBlankIsNoKey",
         u"明細金額:LEFT \r\n明細科目:LEFT\r\n2000\r\n"_s,
         [](Expect &e) {
             e.at[2].setX(2000);
         }},
        {"KeyTwiceLaterWins",
         u"明細部屋:LEFT\r\n5000\r\n\r\nメモ\r\n明細部屋:LEFT\r\n5200\r\n"_s,
         [](Expect &e) {
             e.at[3].setX(5200);
         }},
        {"NotANumberIsZero",
         u"明細支払:LEFT\r\nabc\r\n"_s,
         [](Expect &e) {
             e.at[5].setX(0);
         }},
        {"KeyOnTheLastLine",
         u"明細支払:LEFT\r\n6000\r\n明細金額:LEFT"_s,
         [](Expect &e) {
             e.at[5].setX(6000);
         }},
        {"LineEndsCrAndLf",
         u"請求番号:TOP\r1200\n請求番号:LEFT\r\n7000"_s,
         [](Expect &e) {
             e.at[17] = {7000, 1200};
         }},
        {"MarginsAndPrinter",
         u"左余白\r\n1000\r\n下余白\r\n500\r\nデバイス\r\nFront Desk 2\r\n"_s,
         [](Expect &e) {
             e.leftMargin = 1000;
             e.bottomMargin = 500;
             e.printer = u"Front Desk 2"_s;
         }},
        // Values that cannot be applied keep the designed ones (a paper height that cannot be
        // applied names no paper: A4).
        {"ValuesTooLarge",
         u"フッタ高さ\r\n40000\r\n用紙高\r\n2000000\r\nダイアログ\r\n99999\r\n"_s,
         [](Expect &) {
         }},
        {"PaperBinCassette",
         u"給紙\r\n14\r\n"_s,
         [](Expect &e) {
             e.paperSource = int(QPrinter::Cassette);
         }},
        {"PaperBinThree",
         u"給紙\r\n3\r\n"_s,
         [](Expect &e) {
             e.paperSource = int(QPrinter::Middle);
         }},
        {"PaperBinUnknown",
         u"給紙\r\n12\r\n"_s,
         [](Expect &) {
         }},
        {"AllHeaderKeys",
         u"部屋番号:TOP\r\n2000\r\n備考:TOP\r\n3100\r\n備考:LEFT\r\n1300\r\n請求額:LEFT\r\n1900\r\n"
         u"チェックアウト:LEFT\r\n3700\r\n泊数:LEFT\r\n6300\r\n個人:LEFT\r\n7300\r\n団体:"
         u"LEFT\r\n8100\r\n"
         u"合計欄利用:LEFT\r\n3600\r\n合計欄入金:LEFT\r\n5300\r\n合計欄請求:LEFT\r\n7000\r\n"_s,
         [](Expect &e) {
             e.at[7].setY(2000);
             e.at[8].setY(2000);
             e.at[19] = {1300, 3100};
             e.at[6].setX(1900);
             e.at[10].setX(3700);
             e.at[13].setX(6300);
             e.at[11].setX(7300);
             e.at[12].setX(8100);
             e.at[14].setX(3600);
             e.at[16].setX(5300);
             e.at[18].setX(7000);
         }},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        app::resetGlobals();
        app::G.Printer_Dialog = 0; // every run starts the flag at 1 again
        writePrinterTxt(c.text ? &*c.text : nullptr);
        Expect e;
        c.expect(e);

        Rpt_Seikyusyo r;
        r.Prepare(report::RowSource::fixed(invoiceRows(3)));
        const report::Document &doc = r.layOut();
        ASSERT_EQ(doc.pages.size(), 1u);
        const report::Page &page = doc.pages[0];
        EXPECT_EQ(doc.page.paperWidth, e.paperWidth);
        EXPECT_EQ(doc.page.paperHeight, e.paperHeight);
        EXPECT_EQ(doc.page.leftMargin, e.leftMargin);
        EXPECT_EQ(doc.page.bottomMargin, e.bottomMargin);
        EXPECT_EQ(doc.page.printerName, e.printer);
        EXPECT_EQ(doc.page.paperSource, e.paperSource);
        EXPECT_EQ(app::G.Printer_Dialog, e.dialog);
        EXPECT_EQ(app::G.Printer_Cin_Left, e.cinLeft);
        EXPECT_EQ(app::G.Printer_Gokei_Top, e.gokeiTop);
        EXPECT_EQ(r.PageFooter.height, e.footer);
        const double bandTop[] = {1440, 1440 + 4950, e.paperHeight - e.bottomMargin - e.footer};
        for (const auto &d : designed) {
            SCOPED_TRACE(d.n);
            const report::Item *it = page.find(QString(u"Field"_s + QString::number(d.n)));
            ASSERT_NE(it, nullptr);
            const double top = bandTop[d.band == 'H' ? 0 : d.band == 'D' ? 1 : 2];
            EXPECT_EQ(it->rect.topLeft(), QPointF(e.leftMargin, top) + e.at[d.n]);
        }
    }
}

// The page model of a three-line invoice: every field's rectangle, font, size and alignment as
// designed, the detail lines one under the other, and the values as the source delivers them.
TEST_F(RptSeikyusyoTest, PageModelOfThreeLines)
{
    writePrinterTxt(nullptr);
    Rpt_Seikyusyo r;
    r.Prepare(report::RowSource::fixed(invoiceRows(3)));
    const report::Document &doc = r.layOut();
    EXPECT_EQ(doc.title, u"請求書"_s);
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page &page = doc.pages[0];
    for (const auto &d : designed) {
        SCOPED_TRACE(d.n);
        const QString name = u"Field"_s + QString::number(d.n);
        const double top = d.band == 'H' ? 1440 : d.band == 'D' ? 6390 : 16838 - 360 - 4110;
        const report::Item *it = page.find(name);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->rect, QRectF(1440 + d.left, top + d.top, d.width, d.height));
        EXPECT_EQ(it->font.family, u"ＭＳ Ｐ明朝"_s);
        EXPECT_EQ(it->font.size, d.size);
        EXPECT_EQ(it->alignment, d.alignment);
        EXPECT_EQ(page.count(name), d.band == 'D' ? 3 : 1);
    }
    EXPECT_EQ(page.find(u"Field15"), nullptr);
    EXPECT_EQ(page.find(u"Field1", 2)->rect.top(), 6390 + 2 * 285);
    EXPECT_EQ(page.find(u"Field2", 1)->text, u"宿泊料 2"_s);
    EXPECT_EQ(page.find(u"Field8")->text, u"  山田 太郎"_s);
    EXPECT_EQ(page.find(u"Field6")->text, u"\\36,000"_s);
    EXPECT_EQ(page.find(u"Field14")->text, u"\\36,000"_s);
    EXPECT_EQ(page.find(u"Field5", 2)->text, u"30,000"_s);
    EXPECT_EQ(page.find(u"Field17")->text, u"000123-1"_s);
    EXPECT_EQ(page.items.size(), 9u + 5u * 3u + 4u);
}

// Forty lines take three pages of seventeen, seventeen and six lines on the stationery's paper
// (8.5 by 11 inches), each with the header and the footer of the invoice; the PDF holds the same
// pages.
TEST_F(RptSeikyusyoTest, FortyLinesMakeThreePages)
{
    const QString text = u"用紙高\r\n11\r\n"_s;
    writePrinterTxt(&text);
    Rpt_Seikyusyo r;
    r.Prepare(report::RowSource::fixed(invoiceRows(40)));
    const report::Document &doc = r.layOut();
    ASSERT_EQ(doc.pages.size(), 3u);
    const int lines[] = {17, 17, 6};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const report::Page &page = doc.pages[size_t(p)];
        EXPECT_EQ(page.count(u"Field1"), lines[p]);
        EXPECT_EQ(page.count(u"Field6"), 1);
        EXPECT_EQ(page.count(u"Field17"), 1);
        EXPECT_EQ(page.find(u"Field1")->rect.top(), 6390);
        EXPECT_EQ(page.find(u"Field14")->rect.top(), 15840 - 360 - 4110 + 425);
    }
    EXPECT_EQ(doc.pages[2].find(u"Field2", 5)->text, u"宿泊料 40"_s);

    const QString pdf = dir.filePath(u"請求書.pdf"_s);
    ASSERT_TRUE(r.SavePdf(pdf));
    EXPECT_EQ(pdfPages(pdf), 3);
}

// The print routines' preparation: the dialog flag and footer height come from printer.txt, and a
// print without the dialog goes to the printer the file names.
TEST_F(RptSeikyusyoTest, PreparedRunPrintsOnTheNamedPrinter)
{
    const QString text =
        u"デバイス\r\n請求書プリンタ\r\nダイアログ\r\n0\r\nフッタ高さ\r\n3500\r\n"_s;
    writePrinterTxt(&text);
    Rpt_Seikyusyo r;
    r.Prepare(report::RowSource::fixed(invoiceRows(3)));
    EXPECT_EQ(app::G.Printer_Dialog, 0);
    EXPECT_EQ(r.PageFooter.height, 3500);
    EXPECT_EQ(r.field(14).dataField, u"seikyuu"_s);
    EXPECT_EQ(r.field(4).dataField, u"金額欄１"_s);
    EXPECT_TRUE(r.PrintReport(app::G.Printer_Dialog == 1));
    ASSERT_EQ(ui.prints.size(), 1u);
    EXPECT_EQ(ui.prints[0].title, u"請求書"_s);
    EXPECT_EQ(ui.prints[0].printer, u"請求書プリンタ"_s);
    EXPECT_FALSE(ui.prints[0].dialogShown);
    EXPECT_EQ(ui.prints[0].pageLayout.fullRectPoints().size(), QSize(595, 842)); // A4
    EXPECT_EQ(r.layOut().pages[0].find(u"Field14")->rect.top(), 16838 - 360 - 3500 + 425);
}

// The layout leaves the orientation to the printer and no printer.txt key changes it: preview and
// print hand over the printer's own orientation, and the pages are laid out in it.
TEST_F(RptSeikyusyoTest, OrientationIsThePrintersOwn)
{
    const struct
    {
        const char *name;
        std::optional<QString> text;
        QPageLayout::Orientation printers;
        QString printer; // the printer asked for its orientation
        double paperWidth = 11906, paperHeight = 16838;
    } cases[] = {
        {"NoFilePortrait", std::nullopt, QPageLayout::Portrait, u""_s},
        {"NoFileLandscape", std::nullopt, QPageLayout::Landscape, u""_s},
        {"NamedPrinter",
         u"デバイス\r\n請求書プリンタ\r\n"_s,
         QPageLayout::Landscape,
         u"請求書プリンタ"_s},
        {"PaperWiderThanHigh",
         u"用紙幅\r\n17280\r\n用紙高\r\n10\r\n"_s,
         QPageLayout::Portrait,
         u""_s,
         17280,
         14400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writePrinterTxt(c.text ? &*c.text : nullptr);
        ui.clearRecord();
        ui.printerOrientationAnswer = c.printers;
        Rpt_Seikyusyo r;
        r.Prepare(report::RowSource::fixed(invoiceRows(3)));
        ASSERT_TRUE(r.Show());
        ASSERT_TRUE(r.PrintReport(false));
        EXPECT_EQ(ui.orientationRequests, QStringList{c.printer});
        for (const auto *req : {&ui.previews.at(0), &ui.prints.at(0)}) {
            EXPECT_TRUE(req->keepPrinterOrientation);
            EXPECT_EQ(req->pageLayout.orientation(), c.printers);
            // The paper the preview, the print and a PDF of it get.
            const QSizeF inches = req->pageLayout.pageSize().size(QPageSize::Inch);
            EXPECT_NEAR(inches.width(), c.paperWidth / 1440, 0.01);
            EXPECT_NEAR(inches.height(), c.paperHeight / 1440, 0.01);
        }

        const report::Document &doc = r.layOut();
        const bool landscape = c.printers == QPageLayout::Landscape;
        EXPECT_EQ(doc.page.paperWidth, c.paperWidth);
        EXPECT_EQ(doc.page.pageWidth(), landscape ? c.paperHeight : c.paperWidth);
        EXPECT_EQ(doc.page.pageHeight(), landscape ? c.paperWidth : c.paperHeight);
        EXPECT_EQ(doc.pages.at(0).find(u"Field14")->rect.top(),
                  doc.page.pageHeight() - 360 - 4110 + 425);
    }
}

// The detail lines one page of the invoice holds as `r` lays it out: the page between its margins,
// less the page header and footer, over the height of a line.
int seikyusyoLinesPerPage(Rpt_Seikyusyo &r)
{
    const report::PageSetup &page = r.layOut().page;
    const double body = page.pageHeight() - page.topMargin - page.bottomMargin -
                        r.PageHeader.height - r.PageFooter.height;
    return int(body / r.Detail.height);
}

// K2_REPORT_SHOW=1: an invoice of two and a half pages runs through the real desktop services,
// on the paper and in the orientation the desktop's printer gives. Its PDF goes into
// K2_REPORT_OUT (default: a temporary folder removed afterwards; name a folder there to keep the
// PDF and the pictures) and must hold its three pages; the preview opens; close it by hand, or
// set K2_REPORT_AUTO=1 to have it driven: pictures of page 1, page 2 and zoomed in, then its
// print button (printer dialog accepted; without a printer the PDF offer taken) and its PDF
// button, then closed. Driven, the preview must show the three pages and every PDF saved from it
// must hold them.
TEST(RptSeikyusyoShow, ThroughTheDesktop)
{
    if (qEnvironmentVariableIntValue("K2_REPORT_SHOW") != 1)
        GTEST_SKIP() << "set K2_REPORT_SHOW=1 to run the invoice through the desktop";
    report::setUpFonts();
    QTemporaryDir dir;
    Paths::setProgramFolder(dir.path());
    app::resetGlobals();
    const QTemporaryDir outDir;
    QString out = qEnvironmentVariable("K2_REPORT_OUT");
    if (out.isEmpty())
        out = outDir.path();
    QDir().mkpath(out);

    // The lines a page holds, from a one-line invoice laid out on the same paper.
    Rpt_Seikyusyo probe;
    probe.Prepare(report::RowSource::fixed(invoiceRows(1)));
    const int perPage = seikyusyoLinesPerPage(probe);
    ASSERT_GT(perPage, 1);
    const int lines = 2 * perPage + perPage / 2;
    constexpr int pages = 3;

    Rpt_Seikyusyo r;
    r.Prepare(report::RowSource::fixed(invoiceRows(lines)));
    ASSERT_EQ(r.layOut().pages.size(), size_t(pages))
        << lines << " lines, " << perPage << " a page";
    const QString pdf = QDir(out).filePath(u"請求書.pdf"_s);
    QFile::remove(pdf);
    ASSERT_TRUE(r.SavePdf(pdf));
    EXPECT_EQ(pdfPages(pdf), pages);

    QTimer poll;
    int stage = 0;
    int shots = 0;
    int previewPages = 0;
    QStringList saved; // the PDF files named in the save dialog
    const auto shoot = [&](QWidget *w, const QString &name) {
        w->grab().save(
            QDir(out).filePath(u"%1-%2.png"_s.arg(++shots, 2, 10, QChar(u'0')).arg(name)));
    };
    const auto press = [](QWidget *w, const QString &text) {
        for (QAction *a : w->findChildren<QAction *>())
            if (a->text() == text)
                QTimer::singleShot(0, a, &QAction::trigger); // after this slot has returned
    };
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (auto *preview = qobject_cast<ui::PreviewDialog *>(m)) {
            if (preview->view()->pageCount() == 0)
                return;
            switch (stage++) {
            case 0:
                previewPages = preview->view()->pageCount();
                shoot(preview, u"page1"_s);
                press(preview, u"次へ"_s);
                break;
            case 1:
                shoot(preview, u"page2"_s);
                press(preview, u"拡大"_s);
                break;
            case 2:
                shoot(preview, u"zoom"_s);
                press(preview, u"印刷(&P)"_s);
                break;
            case 3:
                press(preview, u"PDF保存(&S)"_s);
                break;
            default:
                press(preview, u"閉じる(&N)"_s);
                break;
            }
        } else if (auto *box = qobject_cast<QMessageBox *>(m)) {
            shoot(box, u"message"_s);
            QAbstractButton *yes = box->button(QMessageBox::Yes);
            if (!yes)
                yes = box->defaultButton();
            QTimer::singleShot(0, yes, &QAbstractButton::click);
        } else if (auto *files = qobject_cast<QFileDialog *>(m)) {
            if (files->property("k2Named").toBool())
                return; // named already, its accept on the way
            files->setProperty("k2Named", true);
            saved << QDir(out).filePath(u"preview-%1.pdf"_s.arg(stage));
            QFile::remove(saved.back());
            // The name box itself: the dialog would otherwise keep the name it proposed once its
            // folder has been read.
            if (auto *name = files->findChild<QLineEdit *>(u"fileNameEdit"_s))
                name->setText(saved.back());
            else
                files->selectFile(saved.back());
            QTimer::singleShot(0, files, &QDialog::accept);
        } else if (auto *printer = qobject_cast<QPrintDialog *>(m)) {
            shoot(printer, u"printdialog"_s);
            QTimer::singleShot(0, printer, &QDialog::accept);
        }
    });
    const bool driven = qEnvironmentVariableIntValue("K2_REPORT_AUTO") == 1;
    if (driven)
        poll.start(300);
    EXPECT_TRUE(r.Show());
    if (!driven)
        return;
    EXPECT_EQ(previewPages, pages);
    EXPECT_GE(saved.size(), 1); // the PDF button's file at least
    for (const QString &file : saved)
        EXPECT_EQ(pdfPages(file), pages) << file.toStdString();
}

} // namespace
