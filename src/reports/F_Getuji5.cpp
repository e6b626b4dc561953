/*
 * Shows a month-stepping window whose grid is only the frame of the sales day ledger. Form_Load
 * picks the payment or sales title from Dlg_Value[1] and sets the month. Each refresh rebuilds the
 * empty frame from NikkeiBuild's kind 1 columns and widths, titling the first seven columns.
 */
#include "reports/F_Getuji5.h"

#include "app/Globals.h"
#include "platform/ui/Grid.h"
#include "reports/NikkeiBuild.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;

F_Getuji5::F_Getuji5(QWidget *parent)
    : ReportWindow(parent)
{
    buildForm();
}

void F_Getuji5::buildForm()
{
    setObjectName(u"F_Getuji5"_s);
    useMonthBar();
    Check1 = new QCheckBox(u"分散集計"_s, body());
    // The box is inserted at position 4 of the date row.
    dateRow()->insertWidget(4, Check1);
    // Command1 at the left end, Command2(1) "印刷プレビュー(&V)" left of Command2(0) "印刷(&P)".
    closeAtLeft({Command2[1], Command2[0]});
    setFocusChain({Cmd_Hiduke[0],
                   Cmd_Hiduke[1],
                   Cmd_Hiduke[2],
                   Check1,
                   Spread1->table(),
                   Command2[1],
                   Command2[0],
                   Command1});
    resize(twips(15330), twips(9825));
}

void F_Getuji5::run(QWidget *parent)
{
    F_Getuji5 w(parent);
    w.Form_Load();
    ui::services().openModal(w);
}

void F_Getuji5::Form_Load()
{
    // Only a value of 0 gives the payment titles, and any other value gives the sales titles.
    const bool payments = app::G.Dlg_Value[1] == 0;
    setWindowTitle(payments ? u"月次・入金一覧表"_s : u"月次・売上一覧表"_s);
    statusPanel()->setText(payments ? u"当月の入金一覧表です"_s : u"当月の売上一覧表です"_s);
    setReportMonth(app::G.Hyoji_Hiduke);
}

void F_Getuji5::Spread_Title()
{
    const auto &k = NikkeiBuild::kind(1);
    Spread1->setMaxRows(0);
    Spread1->setMaxCols(k.lastCol());
    // Column widths come from kind 1, from column 0 through lastCol.
    for (int c = 0; c <= k.lastCol(); ++c)
        Spread1->setColWidth(c, k.widths[c]);
    const QString titles[] = {u"日付"_s,
                              u"曜日"_s,
                              app::G.Nin_Name[1],
                              app::G.Nin_Name[2],
                              app::G.Nin_Name[3],
                              app::G.Nin_Name[4],
                              u"人計"_s};
    // Columns from 7 onward get an empty title.
    for (int c = 0; c <= k.lastCol(); ++c)
        Spread1->setText(c, 0, c < 7 ? titles[c] : QString());
}

// A month step: the frame, then the list's fill, which has nothing to read.
void F_Getuji5::Prt_Refresh()
{
    Spread_Title();
}
