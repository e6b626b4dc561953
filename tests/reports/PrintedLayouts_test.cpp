#include "ScriptedUi.h"
#include "invoice/Rpt_Seikyusyo.h"
#include "platform/db/Database.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "reports/Rpt_Getuji2.h"
#include "reports/Rpt_Jiyu_Syukei.h"
#include "reports/Rpt_Nendo_Tate.h"
#include "reports/Rpt_Nikkei.h"
#include "reports/Rpt_Nitiji.h"
#include "reports/Rpt_Seisan_Meisai.h"
#include "reports/Rpt_Taizaisya.h"
#include "reports/Rpt_Uriage_Syukei.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

using namespace Qt::StringLiterals;

// Every printed layout of the program, laid out on rows that hold the widest values their boxes
// are made for: 8-digit amounts, 3-digit quantities and counts, the longest names of the sample
// inn, full dates; captions as the windows set them, at their longest. On every page no two
// shown texts may overlap or touch, and every text must fit its box.

namespace {

constexpr int Rows = 4;

// The longest names of the sample inn.
const QString ItemName = u"クレジットカード"_s; // payment item; longer than any sales item
const QString GuestName = u"日帰り入浴 団体"_s; // the longest guest of the sample
const QString Company = u"株式会社山海商事"_s;  // the longest company
const QString Remark = u"山海商事様 会合 18時から宴会場"_s;
const QString Department = u"クレジット"_s; // the longest payment department
const QString PeopleName = u"大人男"_s;     // the people captions
const QString Date = u"2026/12/31"_s;
const QString LongDate = u"2026/12/31 木"_s;
const QString PrintTime = u"2026/12/31 23:59"_s;
const QString Amount = u"99,999,999"_s;
constexpr qlonglong AmountValue = 99999999;

bool isOneOf(const QString &column, std::initializer_list<const char16_t *> names)
{
    const QString key = db::fieldKey(column);
    for (const char16_t *n : names)
        if (key == db::fieldKey(QString::fromUtf16(n)))
            return true;
    return false;
}

// The widest value of a column; `formatted`: the boxes bound to it apply a format, so the value
// is a number, else it is the text as the source delivers it.
QVariant widest(const QString &column, bool formatted)
{
    const QString c = column.toUpper();
    const auto number = [formatted](qlonglong n, const QString &text) {
        return formatted ? QVariant(n) : QVariant(text);
    };
    if (isOneOf(column,
                {u"SURYO",
                 u"数量2",
                 u"NINZU",
                 u"NINZU2",
                 u"KUMISU",
                 u"KUMISU2",
                 u"人数１",
                 u"人数２",
                 u"人数３",
                 u"人数４",
                 u"人数",
                 u"NINKEI",
                 u"HAKU",
                 u"泊数",
                 u"個人",
                 u"団体",
                 u"泊数表記"}))
        return number(999, u"999"_s);
    if (c.startsWith(u"CODE"_s) || c.endsWith(u"CODE"_s))
        return number(999, u"999"_s);
    if (isOneOf(column, {u"KOSEI", u"KOSEI2", u"構成比2"}))
        return number(100, u"100.0"_s);
    if (column.startsWith(u"昨年比"_s))
        return number(999, u"999"_s);
    if (isOneOf(column, {u"PYMD"}))
        return 31;
    if (isOneOf(column, {u"チェックイン", u"チェックアウト", u"OUT", u"DYMD", u"CIN", u"COUT"}))
        return Date;
    if (isOneOf(column, {u"日付欄"}))
        return u"12/31"_s;
    if (isOneOf(column, {u"受付番号", u"番号"}))
        return u"999999"_s;
    if (isOneOf(column, {u"氏名", u"NAME0"}))
        return GuestName;
    if (isOneOf(column, {u"あて先表記"}))
        return QString(Company + u"　"_s + GuestName + u" 様"_s);
    if (isOneOf(column, {u"会社"}))
        return Company;
    if (isOneOf(column, {u"略称", u"部屋欄", u"部屋表記"}))
        return u"9999"_s;
    if (isOneOf(column, {u"備考１", u"備考２", u"備考"}))
        return Remark;
    if (c.startsWith(u"NAME"_s) || c.startsWith(u"名称"_s) ||
        isOneOf(column, {u"SYOKEI", u"科目欄"}))
        return ItemName;
    return number(AmountValue, Amount);
}

// Columns of every field and group a report (and its sub-reports) binds, each with whether a
// box bound to it applies a format.
void boundColumns(report::Report &r, std::map<QString, bool> &out)
{
    for (int i = 1; i <= r.groupLevels(); ++i)
        if (!r.GroupHeader(i).groupField.isEmpty())
            out.try_emplace(r.GroupHeader(i).groupField, false);
    for (report::Section *s : r.sections())
        for (const auto &c : s->controls()) {
            if (c->kind == report::ControlKind::SubReport && c->subReport)
                boundColumns(*c->subReport, out);
            if (c->kind != report::ControlKind::Field || c->dataField.isEmpty())
                continue;
            out[c->dataField] = out[c->dataField] || !c->format.isEmpty();
        }
}

// Rows of the widest values. Group columns change between rows so that every group header and
// footer prints: the outermost level every second row, the inner ones on every row. `keys` gives
// the group values a layout's code reads (sales "0" then payments "1").
report::RowSet widestRows(report::Report &r, const std::map<QString, QStringList> &keys = {})
{
    std::map<QString, bool> columns;
    boundColumns(r, columns);
    std::map<QString, int> groupLevel;
    for (int i = 1; i <= r.groupLevels(); ++i)
        groupLevel[r.GroupHeader(i).groupField] = i;
    report::RowSet set;
    for (const auto &[column, formatted] : columns)
        set.columns << column;
    for (int row = 0; row < Rows; ++row) {
        std::vector<QVariant> values;
        for (const auto &[column, formatted] : columns) {
            QVariant v = widest(column, formatted);
            if (const auto level = groupLevel.find(column); level != groupLevel.end()) {
                const int group = level->second == 1 ? row / 2 : row;
                if (const auto k = keys.find(column); k != keys.end())
                    v = k->second.at(group);
                else if (v.typeId() == QMetaType::QString)
                    v = QString(v.toString().chopped(1) + QString::number(9 - group));
                else
                    v = v.toLongLong() - group;
            }
            values.push_back(v);
        }
        set.rows.push_back(std::move(values));
    }
    return set;
}

// The captions every window sets, where the layout has them.
void commonCaptions(report::Report &r)
{
    for (const auto &[name, text] : {std::pair{u"XTitl"_s, r.caption},
                                     std::pair{u"Comm2"_s, LongDate},
                                     std::pair{u"Comm1"_s, u"<分散集計>"_s},
                                     std::pair{u"Pymd"_s, PrintTime},
                                     std::pair{u"Pdate"_s, PrintTime}})
        for (report::Section *s : r.sections())
            if (report::Control *c = s->find(name))
                c->text = text;
}

template <class Layout> std::unique_ptr<report::Report> nitiji(std::map<QString, QStringList> keys)
{
    auto r = std::make_unique<Layout>();
    r->Prepare(report::RowSource::fixed({}));
    r->source = report::RowSource::fixed(widestRows(*r, keys));
    commonCaptions(*r);
    return r;
}

template <class Layout> std::unique_ptr<report::Report> simple()
{
    auto r = std::make_unique<Layout>();
    r->Prepare(report::RowSource::fixed({}));
    r->source = report::RowSource::fixed(widestRows(*r));
    commonCaptions(*r);
    return r;
}

struct Case
{
    const char *name;
    std::function<std::unique_ptr<report::Report>()> make;
};

const Case Layouts[] = {
    {"受付別売上一覧",
     [] {
         return nitiji<Rpt_Uketuke_Ichiran>({});
     }},
    {"請求明細書",
     [] {
         return nitiji<Rpt_Seikyu_Meisai>({{u"CODE1"_s, {u"0"_s, u"1"_s, u"0"_s, u"1"_s}}});
     }},
    {"営業報告書",
     [] {
         return nitiji<Rpt_Eigyo_Hokoku>({{u"CODE0"_s, {u"0"_s, u"1"_s}}});
     }},
    {"売上明細表",
     [] {
         return nitiji<Rpt_Uriage_Meisai>({});
     }},
    {"入金明細表",
     [] {
         return nitiji<Rpt_Nyukin_Meisai>({});
     }},
    {"当日滞在者",
     [] {
         auto r = simple<Rpt_Taizaisya>();
         r->control(u"XTitl").text = u"チェックアウト一覧"_s;
         r->control(u"Comm2").text = u"26/12/31 木～27/01/31 日"_s;
         for (const char16_t *n : {u"Xnin1", u"XNin2", u"XNin3", u"XNin4"})
             r->control(n).text = PeopleName;
         return r;
     }},
    {"精算明細表",
     [] {
         auto r = simple<Rpt_Seisan_Meisai>();
         r->control(u"Comm1").text = u"明日C/Out分"_s;
         for (int k = 0; k < 10; ++k) {
             r->control(QString(u"Label"_s + QString::number(8 + k))).text = Department;
             r->control(QString(u"Label"_s + QString::number(19 + k))).text = Amount;
         }
         r->control(u"Label29").text = Amount;
         return r;
     }},
    {"売上集計表",
     [] {
         auto r = std::make_unique<Rpt_Uriage_Syukei>();
         r->Prepare(report::RowSource::fixed({}), report::RowSource::fixed({}));
         r->source = report::RowSource::fixed(widestRows(*r));
         r->payments().source = report::RowSource::fixed(widestRows(r->payments()));
         commonCaptions(*r);
         r->control(u"Comm1").text = u"明日C/Out分"_s;
         r->payments().control(u"Comm3").text = Amount;
         for (int k = 1; k <= 7; ++k)
             r->control(QString(u"Kei"_s + QString::number(k))).text = Amount;
         return r;
     }},
    {"月次自由項目集計",
     [] {
         auto r = std::make_unique<Rpt_Jiyu_Syukei>(1);
         r->Prepare(report::RowSource::fixed({}));
         r->source = report::RowSource::fixed(widestRows(*r));
         commonCaptions(*r);
         r->control(u"XTitl").text = u"月次・予約経路集計表"_s;
         r->control(u"Comm1").text = u"当日０は含まず"_s;
         return r;
     }},
    {"月次自由項目集計2層",
     [] {
         auto r = std::make_unique<Rpt_Jiyu_Syukei>(2);
         r->Prepare(report::RowSource::fixed({}));
         r->source = report::RowSource::fixed(widestRows(*r));
         commonCaptions(*r);
         r->control(u"XTitl").text = u"月次・顧客区分/予約経路集計表"_s;
         r->control(u"Comm1").text = u"当日０は含まず"_s;
         return r;
     }},
    {"月次自由項目集計3層",
     [] {
         auto r = std::make_unique<Rpt_Jiyu_Syukei>(3);
         r->Prepare(report::RowSource::fixed({}));
         r->source = report::RowSource::fixed(widestRows(*r));
         commonCaptions(*r);
         r->control(u"XTitl").text = u"月次・顧客区分/来館目的/予約経路集計表"_s;
         r->control(u"Comm1").text = u"当日０は含まず"_s;
         return r;
     }},
    {"月次入金科目集計",
     [] {
         return simple<Rpt_NyukinKamoku>();
     }},
    {"月次入金部門集計",
     [] {
         return simple<Rpt_NyukinBumon>();
     }},
    {"月次売上科目集計",
     [] {
         auto r = simple<Rpt_UriageKamoku>();
         r->control(u"Comm3").text = u"＜分散集計＞"_s;
         return r;
     }},
    {"月次売上部門集計",
     [] {
         return simple<Rpt_UriageBumon>();
     }},
    {"月次入金部門日計表",
     [] {
         auto r = std::make_unique<Rpt_NyukinNikkei>();
         r->source = report::RowSource::fixed(widestRows(*r));
         commonCaptions(*r);
         r->control(u"Comm2").text = u"2026年12月"_s;
         for (int k = 1; k <= 8; ++k) // a column of two departments shows both names
             r->control(QString(u"Label"_s + QString::number(k))).text =
                 Department + u"・"_s + Department;
         return r;
     }},
    {"月次売上部門日計表",
     [] {
         auto r = std::make_unique<Rpt_UriageNikkei>();
         r->source = report::RowSource::fixed(widestRows(*r));
         commonCaptions(*r);
         r->control(u"Comm2").text = u"2026年12月"_s;
         r->control(u"Label13").text = u"<分散集計>"_s;
         for (int k = 1; k <= 7; ++k)
             r->control(QString(u"Label"_s + QString::number(k))).text =
                 Department + u"・"_s + Department;
         for (int k = 8; k <= 11; ++k)
             r->control(QString(u"Label"_s + QString::number(k))).text = PeopleName;
         r->control(u"Label12").text = u"人計"_s;
         return r;
     }},
    {"年間集計表縦",
     [] {
         auto r = std::make_unique<Rpt_Nendo_Tate>();
         r->Prepare(report::RowSource::fixed({}), u"年度別・売上部門集計表"_s, u"2026"_s, 4);
         r->source = report::RowSource::fixed(widestRows(*r));
         r->control(u"Pymd").text = PrintTime;
         return r;
     }},
    {"請求書",
     [] {
         auto r = std::make_unique<Rpt_Seikyusyo>();
         r->Prepare(report::RowSource::fixed({}));
         r->source = report::RowSource::fixed(widestRows(*r));
         return r;
     }},
};

// Texts closer than this look like one text.
constexpr double Gap = 30;

struct PrintedLayoutsTest : ::testing::Test
{
    ScriptedUi ui; // the invoice asks the desktop for its printer's orientation

    static void SetUpTestSuite() { report::setUpFonts(); }
};

} // namespace

TEST_F(PrintedLayoutsTest, WidestValuesFitTheirBoxesAndNeverMeet)
{
    const QString pdfFolder = qEnvironmentVariable("K2_LAYOUT_PDF");
    for (const Case &c : Layouts) {
        SCOPED_TRACE(c.name);
        const auto r = c.make();
        const report::Document &doc = r->layOut();
        if (!pdfFolder.isEmpty())
            r->SavePdf(pdfFolder + u'/' + QString::fromUtf8(c.name) + u".pdf"_s);
        ASSERT_FALSE(doc.pages.empty());
        int shown = 0;
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            std::vector<std::pair<const report::Item *, QRectF>> texts;
            for (const report::Item &it : doc.pages[p].items) {
                const QRectF extent = report::textExtent(it);
                if (extent.isEmpty())
                    continue;
                const QRectF box = it.rect.normalized();
                EXPECT_TRUE(box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(extent))
                    << it.section.toStdString() << " " << it.name.toStdString() << " \""
                    << it.text.toStdString() << "\" " << extent.width() << " in " << box.width();
                texts.emplace_back(&it, extent);
            }
            shown += int(texts.size());
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    const auto &[a, ra] = texts[i];
                    const auto &[b, rb] = texts[j];
                    const QRectF near = ra.adjusted(-Gap / 2, 0, Gap / 2, 0);
                    const QRectF other = rb.adjusted(-Gap / 2, 0, Gap / 2, 0);
                    EXPECT_FALSE(near.intersects(other))
                        << a->section.toStdString() << " " << a->name.toStdString() << " \""
                        << a->text.toStdString() << "\" meets " << b->section.toStdString() << " "
                        << b->name.toStdString() << " \"" << b->text.toStdString() << "\"";
                }
        }
        EXPECT_GT(shown, 0);
    }
}

// A band paints nothing below its height: every shown box of a shown band lies inside it, as the
// layout stands before its run and once its pages are laid out.
TEST_F(PrintedLayoutsTest, EveryBoxFitsTheHeightOfItsBand)
{
    for (const Case &c : Layouts) {
        SCOPED_TRACE(c.name);
        const auto r = c.make();
        for (const bool laidOut : {false, true}) {
            if (laidOut)
                r->layOut();
            for (const report::Section *s : r->sections()) {
                if (!s->visible)
                    continue;
                for (const auto &ctl : s->controls()) {
                    if (!ctl->visible)
                        continue;
                    const QRectF box = ctl->rect.normalized();
                    EXPECT_TRUE(box.top() >= -0.01 && box.bottom() <= s->height + 0.01)
                        << (laidOut ? "laid out: " : "") << s->name.toStdString() << " "
                        << ctl->name.toStdString() << " " << box.top() << "-" << box.bottom()
                        << " in " << s->height;
                }
            }
        }
    }
}

namespace {

// The text a PDF reader extracts from the first page of a saved file (poppler's pdftotext).
QString textOfFirstPage(const QString &pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool isRadical(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2EFF) || (c >= 0x2F00 && c <= 0x2FDF); // both radical blocks
}

} // namespace

// A saved report can be searched and copied: the text read back from its first page holds every
// character printed there, as printed, and none comes back as a look-alike radical (a face that
// maps 金 and the radical ⾦ to one glyph gives the radical as that glyph's text).
TEST_F(PrintedLayoutsTest, SavedPagesReadBackAsPrinted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : Layouts) {
        SCOPED_TRACE(c.name);
        const auto r = c.make();
        const report::Document &doc = r->layOut();
        ASSERT_FALSE(doc.pages.empty());
        const QString pdf = dir.filePath(u"page.pdf"_s);
        ASSERT_TRUE(r->SavePdf(pdf));
        const QString read = textOfFirstPage(pdf);
        ASSERT_FALSE(read.isEmpty()) << "pdftotext (poppler-utils) read nothing from " << c.name;
        std::set<char32_t> readBack;
        for (const char32_t ch : read.toUcs4()) {
            EXPECT_FALSE(isRadical(ch)) << "U+" << std::hex << unsigned(ch);
            readBack.insert(ch);
            // The face draws the wave dash and the full-width tilde (cp932's 0x8160) as one
            // glyph, which reads back as the wave dash: a search treats the two alike.
            if (ch == U'\u301C')
                readBack.insert(U'\uFF5E');
        }
        std::set<char32_t> printed;
        for (const report::Item &it : doc.pages[0].items)
            for (const char32_t ch : it.text.toUcs4())
                if (!QChar::isSpace(ch))
                    printed.insert(ch);
        for (const char32_t ch : printed)
            EXPECT_TRUE(readBack.count(ch)) << QString::fromUcs4(&ch, 1).toStdString() << " U+"
                                            << std::hex << unsigned(ch) << " is not read back";
    }
}

// The day report's department subtotal is found by a search for "小計" in its saved file.
TEST_F(PrintedLayoutsTest, ASearchFindsTheSubtotalInASavedDayReport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : Layouts) {
        if (std::string_view(c.name) != "売上明細表")
            continue;
        const auto r = c.make();
        const QString pdf = dir.filePath(u"売上明細表.pdf"_s);
        ASSERT_TRUE(r->SavePdf(pdf));
        const QString read = textOfFirstPage(pdf);
        EXPECT_TRUE(read.contains(u"小計"_s)) << read.toStdString();
        EXPECT_TRUE(read.contains(u"金額"_s)) << read.toStdString();
        return;
    }
    FAIL() << "no layout 売上明細表";
}
