// Runs of a report: the modal preview, printing and PDF files, with their failures reported.

#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"

#include <QFont>
#include <QFontInfo>
#include <QPageSize>
#include <QtDebug>

using namespace Qt::StringLiterals;

namespace report {

void setUpFonts()
{
    // The IPA faces first: their character maps hold no Kangxi radicals, so the text of a saved
    // PDF reads back as the characters printed (a face mapping 金 and the radical ⾦ to one glyph
    // has the radical written as the glyph's text). Noto CJK stands in where IPA is missing.
    static const std::pair<QString, QStringList> faces[] = {
        {u"ＭＳ Ｐゴシック"_s, {u"IPAGothic"_s, u"Noto Sans CJK JP"_s}},
        {u"ＭＳ ゴシック"_s, {u"IPAGothic"_s, u"Noto Sans Mono CJK JP"_s}},
        {u"ＭＳ Ｐ明朝"_s, {u"IPAMincho"_s, u"Noto Serif CJK JP"_s}},
    };
    for (const auto &[name, face] : faces) {
        QFont::insertSubstitutions(name, face);
        const QString got = QFontInfo(QFont(name)).family();
        if (got != face.first())
            qWarning().noquote() << "font" << name << "shows as" << got << "instead of"
                                 << face.first();
    }
}

namespace {

QPageLayout pageLayoutOf(const PageSetup &p)
{
    const QPageSize size(QSizeF(p.paperWidth / 1440.0, p.paperHeight / 1440.0),
                         QPageSize::Inch,
                         QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size,
                       p.laidOut() == Orientation::Landscape ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0),
                       QPageLayout::Inch);
}

bool savePdfAsked(const Document &doc, QWidget *parent);
bool printDocument(const Document &doc, bool showDialog, QWidget *parent);

ui::PrintJob jobOf(const Document &doc)
{
    ui::PrintJob job;
    job.title = doc.title;
    job.pageLayout = pageLayoutOf(doc.page);
    job.pageCount = int(doc.pages.size());
    job.printerName = doc.page.printerName;
    job.paperSource = doc.page.paperSource;
    job.keepPrinterOrientation = doc.page.orientation == Orientation::PrinterDefault;
    job.paintPage = [&doc](QPainter &p, int i) {
        return paintPage(p, doc, i);
    };
    job.printFromPreview = [&doc](QWidget *parent) {
        printDocument(doc, true, parent);
    };
    job.savePdfFromPreview = [&doc](QWidget *parent) {
        savePdfAsked(doc, parent);
    };
    return job;
}

bool writeDocument(const Document &doc, const QString &path)
{
    QString error;
    if (ui::writePdf(jobOf(doc), path, &error))
        return true;
    qWarning().noquote() << "PDF" << path << "of" << doc.title << "not written:" << error;
    ui::services().warn(u"PDFファイルを保存できませんでした。\n"_s + path);
    return false;
}

bool savePdfAsked(const Document &doc, QWidget *parent)
{
    // A title such as "区分/紹介集計表" would be read as a folder and a name: the whole title is
    // offered, with its slashes made part of the name.
    QString name = doc.title;
    name.replace(u'/', u'_');
    const QString path = ui::services().choosePdfFile(name + u".pdf"_s, parent);
    if (path.isEmpty())
        return false;
    return writeDocument(doc, path);
}

bool printDocument(const Document &doc, bool showDialog, QWidget *parent)
{
    const ui::PrintResult r = ui::services().print(jobOf(doc), showDialog, parent);
    switch (r.status) {
    case ui::PrintStatus::Printed:
        return true;
    case ui::PrintStatus::Cancelled:
        return false;
    case ui::PrintStatus::NoPrinter:
        qWarning().noquote() << doc.title << "not printed:" << r.detail;
        if (ui::services().ask(u"使用できるプリンタがありません。\nPDFファイルに保存しますか？"_s))
            return savePdfAsked(doc, parent);
        return false;
    case ui::PrintStatus::Failed:
        qWarning().noquote() << doc.title << "not printed on" << r.printer << ":" << r.detail;
        ui::services().warn(u"印刷できませんでした。"_s + doc.title);
        return false;
    }
    return false;
}

// Lays the report out, or reports why it cannot be.
const Document *laidOut(Report &r)
{
    try {
        return &r.layOut();
    } catch (const MissingField &e) {
        qWarning().noquote() << QString::fromUtf8(e.what());
        ui::services().warn(u"帳票「%1」の項目「%2」がデータにありません。\n印刷できません。"_s.arg(
            e.layout, e.field));
    } catch (const txt::Overflow &e) {
        qWarning().noquote() << "layout" << r.caption << ":" << QString::fromUtf8(e.what());
        ui::services().warn(u"帳票「%1」の合計が大きすぎます。\n印刷できません。"_s.arg(r.caption));
    } catch (const std::exception &e) {
        qWarning().noquote() << "layout" << r.caption << ":" << QString::fromUtf8(e.what());
        ui::services().warn(u"帳票「%1」を作成できませんでした。"_s.arg(r.caption));
    }
    return nullptr;
}

} // namespace

bool Report::Show(QWidget *parent)
{
    const Document *doc = laidOut(*this);
    if (!doc)
        return false;
    ui::services().preview(jobOf(*doc), parent);
    return true;
}

bool Report::PrintReport(bool showDialog, QWidget *parent)
{
    const Document *doc = laidOut(*this);
    return doc && printDocument(*doc, showDialog, parent);
}

bool Report::SavePdf(const QString &path, QWidget *)
{
    const Document *doc = laidOut(*this);
    return doc && writeDocument(*doc, path);
}

} // namespace report
