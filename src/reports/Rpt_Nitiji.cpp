/*
 * Lays out the daily lists 受付別売上一覧, 請求明細書, 売上明細表, 入金明細表 and 営業報告書 from shared helpers. The helpers
 * build the title band, a CODE/科目 heading row over up to eight number columns, the detail line,
 * and grey subtotal bands whose boxes sum KING … SER_S per group or over the report. Each
 * constructor only builds controls, and its Prepare must then attach the rows, set the group
 * fields and bind the data fields. 請求明細書 keeps two running totals: Detail.Format adds to them,
 * ReportFooter.Format prints them, and ReportStart zeroes them. 営業報告書 hides columns and shrinks
 * its class footer in Format handlers once payment rows begin.
 */
#include "reports/Rpt_Nitiji.h"

#include "reports/Build.h"
#include "reports/Layout.h"

using namespace Qt::StringLiterals;
using reports::amountAt;
using reports::fieldAt;
using reports::labelAt;
using reports::LightGrey;
using reports::Silver;

namespace {

constexpr double NitijiWidth = 10490;

// Left edges of the number columns Field5 (数量) to Field12 (サ（外).
constexpr double NumberLeft[] = {3120, 3830, 4680, 5530, 6380, 7230, 8080, 8930};
// Width of every number box except the quantity box, and of every sum box.
constexpr double NumberWidth = 800;

// NitijiWidth of the box of Field5 (数量) to Field12: the quantity box ends short of the average's
// (three digits need no more), the others are all alike.
constexpr double numberWidth(int field)
{
    // The quantity box is 3830 − 3120 − 50 = 660 wide; the others are 800.
    return field == 5 ? NumberLeft[1] - NumberLeft[0] - 50 : NumberWidth;
}

// The print columns of Field7-Field12.
const char16_t *const AmountColumns[] = {u"KING", u"KIHON", u"ZEI_U", u"SER_U", u"ZEI_S", u"SER_S"};

// The top of every daily list's page header, `height` twips high: the title XTitl, the date
// Comm2, the note Comm1 `noteWidth` wide (none when 0) and the grey band of the headings.
void pageTop(report::Report &r, double height, double noteWidth)
{
    auto &h = r.PageHeader;
    h.height = height;
    auto &title = labelAt(h, u"XTitl"_s, 142, 0, 3400, QString(), 425);
    title.font.size = 16;
    title.font.bold = true;
    labelAt(h, u"Comm2"_s, 3700, 142, 1700, QString());
    // A width of 0 leaves Comm1 out; 入金明細表 builds no note.
    if (noteWidth > 0)
        labelAt(h, u"Comm1"_s, 5500, 142, noteWidth, QString());
    h.box(u"Shape1"_s, QRectF(0, 567, NitijiWidth, 340), Silver);
}

void nitijiPageHeader(report::Report &r,
                      bool withNote,
                      const std::vector<std::pair<int, QString>> &heads)
{
    pageTop(r, 1080, withNote ? 2500 : 0);
    auto &h = r.PageHeader;
    labelAt(h, u"Label1"_s, 0, 600, 560, u"CODE"_s);
    labelAt(h, u"Label2"_s, 600, 600, 2400, u"科目"_s);
    int n = 3;
    // Labels are numbered Label3 onward in the order given, each over its field's column; 入金明細表's
    // {5, 7} gives Label3 at 3120 (660 wide) and Label4 at 4680 (800 wide).
    for (const auto &[column, head] : heads)
        labelAt(h,
                u"Label"_s + QString::number(n++),
                NumberLeft[column - 5],
                600,
                numberWidth(column),
                head)
            .alignment = Qt::AlignRight;
    h.line(u"Line1"_s, QPointF(0, 992), QPointF(NitijiWidth, 992));
}

void nitijiDetail(report::Report &r, int lastField)
{
    r.Detail.height = 300;
    fieldAt(r.Detail, u"Field3"_s, 0, 0, 560, {}, u"000"_s);
    fieldAt(r.Detail, u"Field4"_s, 600, 0, 2400, {});
    // Builds Field5 … lastField unbound: 12 gives all eight number boxes, 7 gives Field5-Field7.
    for (int f = 5; f <= lastField; ++f)
        amountAt(
            r.Detail, u"Field"_s + QString::number(f), NumberLeft[f - 5], 0, numberWidth(f), {});
}

// Sum boxes `first`.. under Field7.. of `columns` amounts: of the footer's group, or of the
// whole report.
void sums(report::Section &s, int first, int columns, report::Sum kind = report::Sum::Group)
{
    // Box first+i sits under Field7+i and sums AmountColumns[i]; for example, sums(s, 13, 6) makes
    // Field13-Field18 over KING … SER_S. AmountColumns has six entries, so `columns` must not
    // exceed 6.
    for (int i = 0; i < columns; ++i) {
        auto &c = amountAt(s,
                           u"Field"_s + QString::number(first + i),
                           NumberLeft[2 + i],
                           0,
                           NumberWidth,
                           QString::fromUtf16(AmountColumns[i]));
        c.sum = kind;
    }
}

void reportSums(report::Section &s, int first, int columns)
{
    sums(s, first, columns, report::Sum::Report);
}

void band(report::Section &s, const QString &name, const QColor &color, double left = 0)
{
    s.height = 340;
    // The band box is 300 high in a 340-high section, so a 40-twip gap stays below it.
    s.box(name, QRectF(left, 0, NitijiWidth - left, 300), color);
}

void bindDetail(report::Report &r, int lastField)
{
    const std::pair<const char16_t *, const char16_t *> bindings[] = {{u"Field3", u"CODE3"},
                                                                      {u"Field4", u"NAME3"},
                                                                      {u"Field5", u"SURYO"},
                                                                      {u"Field6", u"TANKA"},
                                                                      {u"Field7", u"KING"},
                                                                      {u"Field8", u"KIHON"},
                                                                      {u"Field9", u"ZEI_U"},
                                                                      {u"Field10", u"SER_U"},
                                                                      {u"Field11", u"ZEI_S"},
                                                                      {u"Field12", u"SER_S"}};
    for (const auto &[field, column] : bindings) {
        const QString name = QString::fromUtf16(field);
        // mid(5) reads the number after "Field", e.g. 12 for Field12. Boxes above lastField were
        // never built by nitijiDetail and are skipped, so with 7 only Field3-Field7 get bound.
        if (name.mid(5).toInt() <= lastField || name == u"Field3"_s || name == u"Field4"_s)
            r.control(name).dataField = QString::fromUtf16(column);
    }
}

// Field5-Field12's headings, which become Label3-Label10.
const std::vector<std::pair<int, QString>> salesHeads = {{5, u"数量"_s},
                                                         {6, u"平均"_s},
                                                         {7, u"金額"_s},
                                                         {8, u"基本"_s},
                                                         {9, u"税（内"_s},
                                                         {10, u"サ（内"_s},
                                                         {11, u"税（外"_s},
                                                         {12, u"サ（外"_s}};

// Footer of a department: its code "00" and name, "小計", the sums `first`.. of `columns`.
void departmentFooter(report::Section &s, int first, int columns)
{
    band(s, u"Shape3"_s, LightGrey);
    // The department's code and name read CODE1 and NAME1 from the row that closes the group.
    fieldAt(s, u"Field1"_s, 0, 0, 560, u"CODE1"_s, u"00"_s);
    fieldAt(s, u"Field2"_s, 600, 0, 1800, u"NAME1"_s);
    labelAt(s, u"Label20"_s, 2400, 0, 600, u"小計"_s);
    sums(s, first, columns);
    s.line(u"Line3"_s, QPointF(0, 320), QPointF(NitijiWidth, 320));
}

void classFooter(report::Section &s)
{
    // The class band starts at 600, leaving the code column clear.
    band(s, u"Shape2"_s, LightGrey, 600);
    fieldAt(s, u"Field19"_s, 600, 0, 1800, u"NAME2"_s);
    labelAt(s, u"Label19"_s, 2400, 0, 600, u"小計"_s);
    // The class subtotals are Field20-Field25, KING … SER_S summed per class.
    sums(s, 20, 6);
    // The class code is kept as a hidden box bound to CODE2.
    fieldAt(s, u"Field26"_s, 0, 0, 560, u"CODE2"_s, u"000"_s).visible = false;
}

void nitijiPageFooter(report::Report &r)
{
    r.PageFooter.height = 570;
    reports::pageNumberFooter(r.PageFooter, NitijiWidth, 142, 283);
}

} // namespace

QString NitijiLayout::recordSource()
{
    return u"QWP_汎用集計"_s;
}

// ---- 受付別売上一覧 --------------------------------------------------------------------------

namespace {

// Left edges of Suryo, Tanka, King, Kihon, Zei_U, Ser_U, Zei_S, Ser_S.
constexpr double ReceptionLeft[] = {2750, 3300, 4100, 5000, 5850, 6600, 7350, 8100};
// Eight widths, each paired with the left edge at the same index.
constexpr double ReceptionWidth[] = {500, 750, 850, 800, 700, 700, 700, 700};
const char16_t *const ReceptionBoxes[] = {
    u"Suryo", u"Tanka", u"King", u"Kihon", u"Zei_U", u"Ser_U", u"Zei_S", u"Ser_S"};
const char16_t *const ReceptionColumns[] = {
    u"SURYO", u"TANKA", u"KING", u"KIHON", u"ZEI_U", u"SER_U", u"ZEI_S", u"SER_S"};
constexpr double DateLeft = 8850;
constexpr double DateWidth = 1100;

} // namespace

Rpt_Uketuke_Ichiran::Rpt_Uketuke_Ichiran()
    : report::Report(u"受付別売上一覧"_s)
{
    printWidth = NitijiWidth;
    // One group level: a header and subtotal per reception, grouped on CODE0 by Prepare.
    setGroupLevels(1);

    pageTop(*this, 1080, 2500);
    auto &h = PageHeader;
    const char16_t *const heads[] = {
        u"数量", u"単価", u"金額", u"基本額", u"税(内)", u"サ(内)", u"税(外)", u"サ(外)"};
    for (int i = 0; i < 8; ++i)
        labelAt(h,
                u"Label"_s + QString::number(i + 1),
                ReceptionLeft[i],
                600,
                ReceptionWidth[i],
                QString::fromUtf16(heads[i]))
            .alignment = Qt::AlignRight;
    labelAt(h, u"Label9"_s, DateLeft, 600, DateWidth, u"売上日"_s).alignment = Qt::AlignCenter;
    h.line(u"Line1"_s, QPointF(0, 992), QPointF(NitijiWidth, 992));

    auto &g = GroupHeader(1);
    g.height = 300;
    // Field1 and Field2 are bound to CODE0 and NAME0 by Prepare.
    fieldAt(g, u"Field1"_s, 0, 0, 800, {});
    fieldAt(g, u"Field2"_s, 900, 0, 4000, {});

    Detail.height = 300;
    fieldAt(Detail, u"Code1"_s, 300, 0, 450, {}, u"000"_s);
    fieldAt(Detail, u"Name1"_s, 800, 0, 1900, {});
    for (int i = 0; i < 8; ++i)
        amountAt(Detail,
                 QString::fromUtf16(ReceptionBoxes[i]),
                 ReceptionLeft[i],
                 0,
                 ReceptionWidth[i],
                 {});
    fieldAt(Detail, u"Dymd"_s, DateLeft, 0, DateWidth, {}).alignment = Qt::AlignCenter;

    // The six amounts, King to Ser_S, summed per reception and for the report.
    auto sums = [](report::Section &s, QStringView prefix, report::Sum kind) {
        // Starting at 2 skips Suryo and Tanka, so only the six money columns are summed, into
        // SKing … SSer_S or TKing … TSer_S.
        for (int i = 2; i < 8; ++i) {
            auto &c = amountAt(s,
                               prefix + QString::fromUtf16(ReceptionBoxes[i]),
                               ReceptionLeft[i],
                               0,
                               ReceptionWidth[i],
                               QString::fromUtf16(ReceptionColumns[i]));
            c.sum = kind;
        }
    };
    auto &f = GroupFooter(1);
    f.height = 340;
    // The grey box runs from King's left to the date column, 4100 to 8850.
    f.box(u"Shape2"_s, QRectF(ReceptionLeft[2], 0, DateLeft - ReceptionLeft[2], 300), LightGrey);
    sums(f, u"S", report::Sum::Group);
    f.line(u"Line2"_s, QPointF(0, 320), QPointF(NitijiWidth, 320));

    band(ReportFooter, u"Shape3"_s, Silver);
    sums(ReportFooter, u"T", report::Sum::Report);
    nitijiPageFooter(*this);
}

void Rpt_Uketuke_Ichiran::Prepare(report::RowSource rows)
{
    source = std::move(rows);
    GroupHeader(1).groupField = u"CODE0"_s;
    control(u"Field1").dataField = u"CODE0"_s;
    control(u"Field2").dataField = u"NAME0"_s;
    control(u"Code1").dataField = u"CODE1"_s;
    control(u"Name1").dataField = u"NAME1"_s;
    for (int i = 0; i < 8; ++i)
        control(ReceptionBoxes[i]).dataField = QString::fromUtf16(ReceptionColumns[i]);
    // The sales date each row carries.
    control(u"Dymd").dataField = u"DYMD"_s;
}

// ---- 請求明細書 ------------------------------------------------------------------------------

namespace {

constexpr double InvoiceAmountLeft = 7000;
constexpr double InvoiceAmountWidth = 1200;

} // namespace

Rpt_Seikyu_Meisai::Rpt_Seikyu_Meisai()
    : report::Report(u"請求明細書"_s)
{
    printWidth = NitijiWidth;
    // Two levels: CODE0 per guest, then CODE1 per line code inside it.
    setGroupLevels(2);

    pageTop(*this, 1400, 3000);
    auto &h = PageHeader;
    labelAt(h, u"Label1"_s, 5000, 600, 900, u"C/IN"_s);
    labelAt(h, u"Label2"_s, 6000, 600, 900, u"C/OUT"_s);
    labelAt(h, u"Label3"_s, 7000, 600, 600, u"泊数"_s).alignment = Qt::AlignRight;
    labelAt(h, u"Label4"_s, 7700, 600, 600, u"人数"_s).alignment = Qt::AlignRight;
    h.box(u"Shape2"_s, QRectF(0, 907, NitijiWidth, 340), Silver);
    labelAt(h, u"Label5"_s, 1000, 940, 3000, u"科目名称"_s);
    labelAt(h, u"Label6"_s, InvoiceAmountLeft, 940, InvoiceAmountWidth, u"金額"_s).alignment =
        Qt::AlignRight;
    h.line(u"Line1"_s, QPointF(0, 1300), QPointF(NitijiWidth, 1300));

    auto &g1 = GroupHeader(1);
    g1.height = 300;
    fieldAt(g1, u"Field1"_s, 0, 0, 800, {});
    fieldAt(g1, u"Field2"_s, 900, 0, 4000, {});
    fieldAt(g1, u"Cin"_s, 5000, 0, 900, {});
    fieldAt(g1, u"COut"_s, 6000, 0, 900, {});
    amountAt(g1, u"Haku"_s, 7000, 0, 600, {});
    amountAt(g1, u"Ninzu"_s, 7700, 0, 600, {});
    // The line-code level has no header; only its subtotal footer prints.
    GroupHeader(2).height = 0;

    Detail.height = 300;
    fieldAt(Detail, u"Name1"_s, 1000, 0, 3000, {});
    amountAt(Detail, u"King"_s, InvoiceAmountLeft, 0, InvoiceAmountWidth, {});
    // A hidden line code; Detail.Format reads it to tell payments from sales.
    fieldAt(Detail, u"Code1"_s, 0, 0, 300, {}).visible = false;

    auto &f2 = GroupFooter(2);
    f2.height = 340;
    f2.box(u"Shape3"_s, QRectF(1000, 0, NitijiWidth - 1000, 300), LightGrey);
    labelAt(f2, u"Label7"_s, 4200, 0, 800, u"小計"_s);
    // The subtotal of KING per CODE1 group.
    amountAt(f2, u"Field3"_s, InvoiceAmountLeft, 0, InvoiceAmountWidth, u"KING"_s).sum =
        report::Sum::Group;
    fieldAt(f2, u"Field6"_s, 0, 0, 300, {}).visible = false;

    auto &f1 = GroupFooter(1);
    // A 60-high footer whose only content is a rule between guests.
    f1.height = 60;
    f1.line(u"Line2"_s, QPointF(0, 30), QPointF(NitijiWidth, 30));

    band(ReportFooter, u"Shape4"_s, LightGrey);
    labelAt(ReportFooter, u"Label8"_s, 4200, 0, 800, u"合計"_s);
    // Field4 (sales) and Field5 (payments, 100 to the right at 8300) are unbound;
    // ReportFooter.Format writes both.
    amountAt(ReportFooter, u"Field4"_s, InvoiceAmountLeft, 0, InvoiceAmountWidth, {});
    amountAt(ReportFooter,
             u"Field5"_s,
             InvoiceAmountLeft + InvoiceAmountWidth + 100,
             0,
             InvoiceAmountWidth,
             {});
    nitijiPageFooter(*this);

    // A line is a payment when its (invisible) Code1 is not 0; its amount, as the box shows it,
    // goes to the payment total, else to the sales total.
    Detail.Format = [this] {
        // The amount is read back from the box text, not from the row. For example, a line whose
        // Code1 shows 0 goes to m_sales, and any other figure goes to m_payments.
        const qint64 amount = reports::whole(reports::figure(QVariant(control(u"King").text)));
        if (reports::figure(QVariant(control(u"Code1").text)) != 0)
            m_payments += amount;
        else
            m_sales += amount;
    };
    ReportFooter.Format = [this] {
        // The totals are complete only once every detail line's Format has run before the footer.
        control(u"Field4").text = reports::yen(m_sales);
        control(u"Field5").text = reports::yen(m_payments);
    };
}

void Rpt_Seikyu_Meisai::ReportStart()
{
    // Without this reset, a second run of the same report would add onto the first run's totals.
    m_sales = 0;
    m_payments = 0;
}

void Rpt_Seikyu_Meisai::Prepare(report::RowSource rows)
{
    source = std::move(rows);
    GroupHeader(1).groupField = u"CODE0"_s;
    GroupHeader(2).groupField = u"CODE1"_s;
    reports::bindFields(*this,
                        {{u"Field1", u"CODE0"},
                         {u"Field2", u"NAME0"},
                         {u"Cin", u"Cin"},
                         {u"COut", u"Cout"},
                         {u"Haku", u"haku"},
                         {u"Ninzu", u"ninzu"},
                         {u"Name1", u"NAME1"},
                         {u"King", u"KING"},
                         {u"Code1", u"CODE1"}});
}

// ---- 売上明細書 -----------------------------------------------------------------------------

Rpt_Uriage_Meisai::Rpt_Uriage_Meisai()
    : report::Report(u"売上明細表"_s)
{
    printWidth = NitijiWidth;
    setGroupLevels(2);
    // The header carries the note Comm1 and the eight sales headings Label3-Label10.
    nitijiPageHeader(*this, true, salesHeads);
    // Both group levels print only in their footers: class (CODE2) subtotals at level 2,
    // department (CODE1) subtotals at level 1.
    GroupHeader(1).height = 0;
    GroupHeader(2).height = 0;
    nitijiDetail(*this, 12);
    classFooter(GroupFooter(2));
    // Department subtotals are Field13-Field18; the report totals below are Field27-Field32.
    departmentFooter(GroupFooter(1), 13, 6);
    band(ReportFooter, u"Shape4"_s, Silver);
    labelAt(ReportFooter, u"Label21"_s, 2400, 0, 600, u"合計"_s);
    reportSums(ReportFooter, 27, 6);
    nitijiPageFooter(*this);
}

void Rpt_Uriage_Meisai::Prepare(report::RowSource rows)
{
    source = std::move(rows);
    GroupHeader(1).groupField = u"CODE1"_s;
    GroupHeader(2).groupField = u"CODE2"_s;
    bindDetail(*this, 12);
}

// ---- 入金明細書 -----------------------------------------------------------------------------

Rpt_Nyukin_Meisai::Rpt_Nyukin_Meisai()
    : report::Report(u"入金明細表"_s)
{
    printWidth = NitijiWidth;
    setGroupLevels(1);
    // Only the quantity and amount headings, as Label3 and Label4.
    nitijiPageHeader(*this, false, {{5, u"数量"_s}, {7, u"金額"_s}});
    GroupHeader(1).height = 0;
    nitijiDetail(*this, 7);
    // Field6 is built by nitijiDetail but hidden, and Prepare removes its binding.
    control(u"Field6"_s).visible = false;
    // One subtotal, Field13, and one report total, Field27, both of KING.
    departmentFooter(GroupFooter(1), 13, 1);
    band(ReportFooter, u"Shape4"_s, Silver);
    labelAt(ReportFooter, u"Label21"_s, 2400, 0, 600, u"合計"_s);
    reportSums(ReportFooter, 27, 1);
    nitijiPageFooter(*this);
}

void Rpt_Nyukin_Meisai::Prepare(report::RowSource rows)
{
    source = std::move(rows);
    GroupHeader(1).groupField = u"CODE1"_s;
    bindDetail(*this, 7);
    // bindDetail has just bound Field6 to TANKA; the binding is cleared again.
    control(u"Field6"_s).dataField.clear();
}

// ---- 営業報告書 -----------------------------------------------------------------------------

Rpt_Eigyo_Hokoku::Rpt_Eigyo_Hokoku()
    : report::Report(u"営業報告書"_s)
{
    printWidth = NitijiWidth;
    // Three levels: CODE0 separates sales from payments, CODE1 is the department and CODE2 the
    // class.
    setGroupLevels(3);
    nitijiPageHeader(*this, true, salesHeads);
    for (int level = 1; level <= 3; ++level)
        GroupHeader(level).height = 0;
    nitijiDetail(*this, 12);
    // Hidden CODE0 copies on the detail and on each footer let every Format test its own row.
    fieldAt(Detail, u"Field0B"_s, 0, 0, 100, u"CODE0"_s).visible = false;
    auto &g3 = GroupFooter(3);
    classFooter(g3);
    fieldAt(g3, u"Field0"_s, 0, 0, 100, u"CODE0"_s).visible = false;
    auto &g2 = GroupFooter(2);
    departmentFooter(g2, 13, 6);
    fieldAt(g2, u"Field0A"_s, 0, 0, 100, u"CODE0"_s).visible = false;
    auto &g1 = GroupFooter(1);
    // The level-1 footer closes a CODE0 group: Field27-Field32 are its sums, under a caption
    // Label36 that g1.Format writes.
    band(g1, u"Shape4"_s, Silver);
    labelAt(g1, u"Label36"_s, 600, 0, 1800, QString());
    sums(g1, 27, 6);
    fieldAt(g1, u"Field0C"_s, 0, 0, 100, u"CODE0"_s).visible = false;
    g1.line(u"Line4"_s, QPointF(0, 320), QPointF(NitijiWidth, 320));
    nitijiPageFooter(*this);

    // The payment rows come after every sales row: from the first of them on, only quantity,
    // amount and the amount subtotals print.
    auto payment = [](const report::Control &c) {
        // A row is a payment when its CODE0 box shows exactly "1" after trimming.
        return c.text.trimmed() == u"1"_s;
    };
    // Hidden boxes stay hidden for the rest of the run, which is why payment rows must follow all
    // sales rows.
    auto hide = [this](int first, int last) {
        for (int f = first; f <= last; ++f)
            control(QString(u"Field"_s + QString::number(f))).visible = false;
    };
    // The class footer has no place among the payment rows: it keeps its small gap above the
    // department subtotal and paints nothing in it.
    auto hideClassFooter = [this] {
        GroupFooter(3).height = 100;
        for (const auto &c : GroupFooter(3).controls())
            c->visible = false;
    };
    Detail.Format = [=, this] {
        if (payment(control(u"Field0B"_s))) {
            hideClassFooter();
            // Keeps Field5 (quantity) and Field7 (amount); hides the average and Field8-Field12.
            hide(6, 6);
            hide(8, 12);
        }
    };
    g3.Format = [=, this] {
        if (payment(control(u"Field0"_s))) {
            hideClassFooter();
            // Hides Field21-Field25, keeping Field20, the class's KING sum.
            hide(21, 25);
        }
    };
    g2.Format = [=, this] {
        if (payment(control(u"Field0A"_s))) {
            hideClassFooter();
            // Hides Field14-Field18, keeping Field13, the department's KING sum.
            hide(14, 18);
        }
    };
    g1.Format = [=, this] {
        // The CODE0 total is captioned 売上計 for sales. For payments it is captioned 入金計, and only
        // its KING sum Field27 stays visible.
        if (!payment(control(u"Field0C"_s))) {
            control(u"Label36"_s).text = u"売上計"_s;
        } else {
            hide(28, 32);
            control(u"Label36"_s).text = u"入金計"_s;
        }
    };
}

void Rpt_Eigyo_Hokoku::Prepare(report::RowSource rows)
{
    source = std::move(rows);
    GroupHeader(1).groupField = u"CODE0"_s;
    GroupHeader(2).groupField = u"CODE1"_s;
    GroupHeader(3).groupField = u"CODE2"_s;
    // All eight number columns are bound; the Format handlers decide at print time which ones
    // show.
    bindDetail(*this, 12);
}
