/*
 * Builds one of four monthly summaries, payments or sales by item or by department, with the kind
 * chosen by Prt_Syubetu through a small table. When Prt_Syubetu is outside 0 to 3, kindOf returns
 * null, so the title, grid layout, build and print all do nothing. A build reads the month's
 * source lines, sums them in memory, writes the work rows in a transaction and lists them back
 * into the grid from the stored table. The sales kinds also keep the department rows in the print
 * database. Printing picks the kind's layout over the stored rows.
 */
#include "reports/F_Getuji2.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/Keys.h"
#include "data/Master.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Services.h"
#include "reports/Build.h"
#include "reports/Getuji2Build.h"
#include "reports/GridSink.h"
#include "reports/Layout.h"
#include "reports/Rpt_Getuji2.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// bumon becomes Bumon_Flag. sales selects the sales query, columns and Group parameter, and makes
// the distribution box visible.
struct Getuji2Kind
{
    const char16_t *title;
    qint16 bumon;
    bool sales;
};

// Indexed by Prt_Syubetu 0 to 3.
const Getuji2Kind getuji2Kinds[] = {
    {u"月次・入金科目集計表", 0, false},
    {u"月次・売上科目集計表", 0, true},
    {u"月次・入金部門集計表", 1, false},
    {u"月次・売上部門集計表", 1, true},
};

const Getuji2Kind *kindOf(int syubetu)
{
    return syubetu >= 0 && syubetu <= 3 ? &getuji2Kinds[syubetu] : nullptr;
}

const QString WorkQuery = u"QW_Prt売上集計"_s;
const QString DepartmentRows = u"QWP_汎用集計"_s;

} // namespace

F_Getuji2::F_Getuji2(QWidget *parent)
    : ReportWindow(parent)
{
    buildForm();
}

void F_Getuji2::buildForm()
{
    setObjectName(u"F_Getuji2"_s);
    Frame1 = new QGroupBox(body());
    // addDateBasis returns the three radio buttons, and a click passes the button's index on.
    Option1 = addDateBasis(Frame1, [this](int i) { Option1_Click(i); });
    Check1 = new QCheckBox(u"分散集計"_s, body());
    connect(Check1, &QCheckBox::clicked, this, [this] { guard([&] { Check1_Click(); }); });

    // Wide enough for the sales columns up to the share.
    Spread1->setMinimumWidth(twips(13200));

    optionRow()->addWidget(Frame1);
    optionRow()->addWidget(Check1);
    optionRow()->addStretch();

    setFocusChain({L_Dymd,
                   Cmd_Hiduke[0],
                   Cmd_Hiduke[1],
                   Cmd_Hiduke[2],
                   Option1[0],
                   Option1[1],
                   Option1[2],
                   Check1,
                   Spread1->table(),
                   Command2[0],
                   Command2[1],
                   Command1});
}

void F_Getuji2::run(QWidget *parent)
{
    F_Getuji2 w(parent);
    w.Form_Load();
    ui::services().openModal(w);
}

void F_Getuji2::Form_Load()
{
    // For an unknown kind, the title, the flag and the box's visibility stay as they were.
    if (const Getuji2Kind *k = kindOf(app::G.Prt_Syubetu)) {
        Syukei_Title = QString::fromUtf16(k->title);
        Bumon_Flag = k->bumon;
        Check1->setVisible(k->sales);
    }
    Check1->setChecked(false);
    // The default basis is the third button, which gives the plain source query.
    Option1[2]->setChecked(true);
    setWindowTitle(u"Kelvane2 <"_s + Syukei_Title + u'>');
    const auto chart = txt::parseDate(app::G.Hyoji_Hiduke);
    setReportDate(chart ? *chart : ui::services().today());
    // Clears the grid before the first build.
    Spread1->setMaxRows(0);
    Spread_Title();
    Syukei_Refresh();
}

void F_Getuji2::Option1_Click(int)
{
    Syukei_Refresh();
}

void F_Getuji2::Check1_Click()
{
    Syukei_Refresh();
}

int F_Getuji2::group() const
{
    return Check1->isChecked() ? 1 : 0;
}

QString F_Getuji2::sourceQuery(bool sales) const
{
    const QString base = sales ? u"Q_月次・売上科目集計"_s : u"Q_月次・入金科目集計"_s;
    // For example, sales with basis 0 reads "Q_月次・売上科目集計(前日)", and basis 2 reads the base name
    // alone.
    switch (dateBasis(Option1)) {
    case 0:
        return base + u"(前日)"_s;
    case 1:
        return base + u"(当日)"_s;
    default:
        return base;
    }
}

void F_Getuji2::Spread_Title()
{
    const Getuji2Kind *k = kindOf(app::G.Prt_Syubetu);
    if (!k)
        return;
    const QStringList headings =
        k->sales ? QStringList{u"CODE"_s, u"売上科目"_s, u"数量"_s} + reports::amountHeadings() +
                       QStringList{u"構成比"_s, u" "_s}
                 : QStringList{u"CODE"_s, u"入金科目"_s, u"数量"_s, u"金額"_s, u" "_s};
    const std::vector<double> widths =
        k->sales ? std::vector<double>{4, 5, 22, 5, 8, 8, 8, 8, 8, 8, 8, 50}
                 : std::vector<double>{4, 5, 22, 5, 10, 100};
    layOutGrid(widths, headings);
    statusPanel()->setText(u"月初から当日までの"_s + Syukei_Title + u"です"_s);
}

void F_Getuji2::Syukei_Refresh()
{
    if (!kindOf(app::G.Prt_Syubetu))
        return;
    const bool sales = kindOf(app::G.Prt_Syubetu)->sales;
    // These are the grid columns the listing treats as figures: 3 to 10 for sales, and 3 and 4 for
    // payments.
    const std::set<int> amounts =
        sales ? std::set<int>{3, 4, 5, 6, 7, 8, 9, 10} : std::set<int>{3, 4};
    runBuild([&] {
        reports::GridOnWindow grid(*Spread1, amounts);
        Syukei_Build(grid);
    });
}

void F_Getuji2::Syukei_Build(reports::GridSink &grid)
{
    using namespace Getuji2Build;
    const Getuji2Kind *k = kindOf(app::G.Prt_Syubetu);
    if (!k)
        return;

    // Every line of the month, summed in memory: each work row is written once.
    db::Params params{Keys::sisetu(),
                      {u"Dymd1"_s, monthStart(Prt_Dymd)},
                      {u"Dymd2"_s, Prt_Dymd}};
    // Only the sales queries take Group, so payment kinds pass the facility and the two dates
    // alone.
    if (k->sales)
        params.emplace_back(u"Group"_s, group());
    WorkTable table;
    {
        // Each line is summed as it is read: no value of a line is kept past its row.
        reports::SourceRead read{&app::mainDb()};
        db::RowReader rd(app::mainDb(), sourceQuery(k->sales), params);
        const SourceReader reader(rd, k->sales);
        while (rd.next())
            table.Work_Add(1, reader.line());
    }
    std::vector<WorkLine> rows = table.rows();
    // Shares are set only for sales by item.
    if (k->sales && Bumon_Flag == 0)
        setShares(rows);
    std::vector<reports::WorkRow> fields;
    fields.reserve(rows.size());
    for (const WorkLine &w : rows)
        fields.push_back(workFields(w));

    // The print header is set with the title and report date before the rows are written.
    Master::Prt_Header_Set(Syukei_Title, QString(), Prt_Dymd, QString());

    std::vector<reports::WorkRow> departments;
    {
        db::WorkTransaction wt(app::mainDb());
        reports::replaceRows(wt.db(), WorkQuery, fields);
        // The grid lists the stored rows in the order the layouts print them.
        const auto stored = reports::readRows(wt.db(), WorkQuery, {}, readWorkLine);
        if (k->sales)
            departments = salesListing(Bumon_Flag != 0, stored, grid);
        else
            paymentListing(Bumon_Flag != 0, stored, grid);
        wt.commit();
    }
    // Every sales run leaves the department rows of its own kind (none by item); a table that
    // is already empty is left alone, which spares the item kind a commit.
    if (k->sales &&
        (!departments.empty() || db::Recordset(app::printDb(), DepartmentRows).RecordCount() > 0))
        reports::storeRows(app::printDb(), DepartmentRows, departments);
}

// ---- printing --------------------------------------------------------------------------------

void F_Getuji2::Prt_Print()
{
    // An unknown kind prints nothing.
    switch (app::G.Prt_Syubetu) {
    case 0:
        Print_NyukinKamoku();
        break;
    case 1:
        Print_UriageKamoku();
        break;
    case 2:
        Print_NyukinBumon();
        break;
    case 3:
        Print_UriageBumon();
        break;
    default:
        break;
    }
}

void F_Getuji2::Print_Setup(report::Report &r) const
{
    r.control(u"Comm2").text = L_Dymd->text();
    // The distribution note appears only on sales by item, and an empty text is used when the box
    // is not ticked.
    if (app::G.Prt_Syubetu == 1)
        r.control(u"Comm3").text = group() == 1 ? u"＜分散集計＞"_s : QString();
    r.caption = Syukei_Title;
    r.control(u"XTitl").text = Syukei_Title;
    r.control(u"Pymd").text = reports::printTime();
}

template <class Layout>
void F_Getuji2::printLayout(Layout &r, db::Database &file, const QString &query)
{
    // The captions are set after Prepare and before the run.
    r.Prepare(report::RowSource::storedQuery(file, query));
    Print_Setup(r);
    runReport(r);
}

void F_Getuji2::Print_NyukinKamoku()
{
    Rpt_NyukinKamoku r;
    printLayout(r, app::mainDb(), WorkQuery);
}

void F_Getuji2::Print_UriageKamoku()
{
    Rpt_UriageKamoku r;
    printLayout(r, app::mainDb(), WorkQuery);
}

void F_Getuji2::Print_NyukinBumon()
{
    Rpt_NyukinBumon r;
    printLayout(r, app::mainDb(), WorkQuery);
}

void F_Getuji2::Print_UriageBumon()
{
    Rpt_UriageBumon r;
    // Sales by department prints from the print database's department rows, while the other three
    // kinds print from the work query in the main database.
    printLayout(r, app::printDb(), DepartmentRows);
}
