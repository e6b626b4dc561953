/*
 * Runs and shows the annual summary of one fiscal year, in a grid and in the portrait report.
 * Form_Load takes the kind from app::G.Nendo_Syubetu, sets the title and a year label of the
 * current year, and lays out 15 grid columns: two leading columns, twelve month columns headed
 * from the fiscal start month, and 横計. Changing the year or the check box empties the grid and
 * disables printing. "集計開始" opens F_Nendo_Bumon2 for the year and the 分散集計 flag, then lists its
 * work table unless the run failed. Print_Tate reads the stored query, not the grid.
 */
#include "reports/F_Nendo_Bumon.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reports/F_Nendo_Bumon2.h"
#include "reports/GridSink.h"
#include "reports/Layout.h"
#include "reports/NendoBuild.h"
#include "reports/Rpt_Nendo_Tate.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>
#include <set>

using namespace Qt::StringLiterals;

F_Nendo_Bumon::F_Nendo_Bumon(QWidget *parent)
    : ReportWindow(parent, DateBar::Years)
{
    buildForm();
}

void F_Nendo_Bumon::buildForm()
{
    setObjectName(u"F_Nendo_Bumon"_s);

    SSPanel3 = new QFrame(body());
    SSPanel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *titleRow = new QHBoxLayout(SSPanel3);
    L_Title = new QLabel(SSPanel3);
    L_Title->setAlignment(Qt::AlignCenter);
    QFont big = L_Title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    L_Title->setFont(big);
    titleRow->addWidget(L_Title);
    // The title panel is put at the top only when the body's layout is a QVBoxLayout; otherwise it
    // is not added to any layout.
    if (auto *v = qobject_cast<QVBoxLayout *>(body()->layout()))
        v->insertWidget(0, SSPanel3);

    L_Dymd->setMinimumWidth(twips(1000));
    Check1 = new QCheckBox(u"分散集計"_s, body());
    connect(Check1, &QCheckBox::clicked, this, [this] { guard([&] { Check1_Click(); }); });
    Command3 = new QPushButton(u"集計開始"_s, body());
    Command3->setMinimumSize(twips(1335), twips(340));
    connect(Command3, &QPushButton::clicked, this, [this] { guard([&] { Command3_Click(); }); });
    SSPanel2 = new QFrame(body());
    SSPanel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *notice = new QHBoxLayout(SSPanel2);
    notice->addWidget(new QLabel(u"集計には他の帳票より時間を要します"_s, SSPanel2));

    // ← year → 分散集計 集計開始 … notice
    QHBoxLayout *row = dateRow();
    // Inserting at count()-1 puts the check box and the button ahead of the row's last item; the
    // notice is appended after it.
    const int stretch = row->count() - 1;
    row->insertWidget(stretch, Check1);
    row->insertWidget(stretch + 1, Command3);
    row->addWidget(SSPanel2);

    // "閉じる(&N)" at the left of the button panel, the print buttons at the right.
    closeAtLeft({Command2[0], Command2[1]});

    Spread1->setMinimumSize(twips(15000), twips(7500));
    setFocusChain({Cmd_Hiduke[0],
                   Cmd_Hiduke[1],
                   Check1,
                   Command3,
                   Spread1->table(),
                   Command1,
                   Command2[0],
                   Command2[1]});
}

void F_Nendo_Bumon::run(QWidget *parent)
{
    F_Nendo_Bumon w(parent);
    w.Form_Load();
    ui::services().openModal(w);
}

void F_Nendo_Bumon::Form_Load()
{
    const int kind = app::G.Nendo_Syubetu;
    Check1->setChecked(false);
    // The check box is shown only for kinds 0 and 1. It is always unchecked here, so other kinds
    // send flag 0.
    Check1->setVisible(kind == 0 || kind == 1);
    const QString caption = NendoBuild::title(kind);
    setWindowTitle(caption);
    L_Title->setText(caption);
    // The first year shown is the current calendar year.
    L_Dymd->setText(txt::formatAs(ui::services().today(), u"yyyy"));

    const int start = NendoBuild::startMonth(app::G.Nendo_Kaisi);
    Spread1->setMaxRows(0);
    Spread1->setMaxCols(15);
    Spread1->setColWidth(0, 4);
    Spread1->setColWidth(1, 10);
    Spread1->setText(1, 0, u" "_s);
    for (int n = 1; n <= 12; ++n) {
        Spread1->setColWidth(n + 1, 8);
        // Columns 2 to 13 take monthHeading(start, 1) to monthHeading(start, 12).
        Spread1->setText(n + 1, 0, NendoBuild::monthHeading(start, n));
    }
    Spread1->setColWidth(14, 10);
    Spread1->setText(14, 0, u"横計"_s);
    // Printing stays disabled until a run succeeds.
    setPrintEnabled(false);
}

void F_Nendo_Bumon::setPrintEnabled(bool on)
{
    Command2[0]->setEnabled(on);
    Command2[1]->setEnabled(on);
}

void F_Nendo_Bumon::clearResult()
{
    {
        GridFill fill(*Spread1);
        Spread1->clearSpans();
        Spread1->setMaxRows(0);
    }
    setPrintEnabled(false);
}

void F_Nendo_Bumon::Cmd_Hiduke_Click(int Index)
{
    // Prefixing "0000" makes an empty label read as 0. The result is formatted back to four
    // digits, so a year of 999 shows as "0999".
    const qint64 year =
        txt::valLong(QString(u"0000"_s + txt::nullTrim(L_Dymd->text()))) + (Index == 0 ? -1 : 1);
    const QString label = txt::formatAs(QVariant(qlonglong(year)), u"0000");
    // The arrows stop at the years the periods can name; the year and the figures shown stay.
    const int start = NendoBuild::startMonth(app::G.Nendo_Kaisi);
    // The range check comes before any change, so an out-of-range year leaves both the label and
    // the grid as they were.
    if (!NendoBuild::yearInRange(label, start)) {
        ui::services().warn(NendoBuild::yearRangeText(start));
        return;
    }
    L_Dymd->setText(label);
    clearResult();
}

void F_Nendo_Bumon::Check1_Click()
{
    clearResult();
}

void F_Nendo_Bumon::Command3_Click()
{
    // Nothing is built for a year the periods cannot name (it would show another year's figures).
    const int start = NendoBuild::startMonth(app::G.Nendo_Kaisi);
    if (!NendoBuild::yearInRange(L_Dymd->text(), start)) {
        clearResult();
        ui::services().warn(NendoBuild::yearRangeText(start));
        return;
    }
    clearResult();
    // The dialog gets the year label and 1 or 0 for 分散集計 and runs modally. Its stored failure is
    // rethrown inside runBuild, so a failed run is reported there and Spread_Set is skipped.
    F_Nendo_Bumon2 dlg(L_Dymd->text(), Check1->isChecked() ? 1 : 0, this);
    dlg.Form_Load();
    ui::services().openModal(dlg);
    // A failed run stored nothing: runBuild tells the user once and leaves the grid empty.
    const bool ok = runBuild([&] {
        if (dlg.failure())
            std::rethrow_exception(dlg.failure());
        Spread_Set();
    });
    // ok is false after any exception inside runBuild, so printing stays disabled.
    setPrintEnabled(ok);
}

void F_Nendo_Bumon::Spread_Set()
{
    const auto rows =
        reports::readRows(app::mainDb(), u"QW_年度(部門)_LIST"_s, {}, NendoBuild::readList);
    std::set<int> amounts;
    // Columns 2 to 14, the twelve months and 横計, are written as amounts.
    for (int c = 2; c <= 14; ++c)
        amounts.insert(c);
    reports::GridOnWindow grid(*Spread1, amounts);
    Spread1->clearSpans();
    NendoBuild::listSummary(rows, L_Dymd->text(), grid);
    // The label line of each block spans columns 1-4; the year lines' labels stand right.
    for (int r = 1; r <= Spread1->maxRows(); ++r) {
        // Rows 1, 5, 9 and so on start a block of four; their label spans four columns from column
        // 1, and the other three rows align right.
        if (r % 4 == 1)
            Spread1->setSpan(1, r, 4, 1);
        Spread1->setAlign(1, r, r % 4 == 1 ? Grid::AlignLeft : Grid::AlignRight);
    }
}

void F_Nendo_Bumon::Print_Tate()
{
    Rpt_Nendo_Tate r;
    // The report reads the work table's stored query in mainDb, with the title of the current
    // kind, the year label and the fiscal start month.
    r.Prepare(report::RowSource::storedQuery(app::mainDb(), Rpt_Nendo_Tate::recordSource()),
              NendoBuild::title(app::G.Nendo_Syubetu),
              L_Dymd->text(),
              NendoBuild::startMonth(app::G.Nendo_Kaisi));
    r.control(u"Pymd").text = reports::printTime();
    runReport(r);
}
