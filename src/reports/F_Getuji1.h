#pragma once

#include "reports/Getuji1Build.h"
#include "reports/ReportWindow.h"

#include <QString>
#include <QtGlobal>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;

namespace reports {
class GridSink;
}

// The monthly sales summary by sales department (Prt_Syubetu 10; 11 on the figures with the
// parts of a package distributed), optionally split by one free item as a second level: per key
// the figures of the report day and of the month up to it. Every change of date, level or option
// rebuilds the whole summary (the work rows of W_Prt and W_PrtUke, the grid and the print rows of
// WP_自由項目集計2); print and preview run the layout of one or two levels over the print rows of
// the last build.
class F_Getuji1 final : public ReportWindow
{
public:
    explicit F_Getuji1(QWidget *parent = nullptr);

    QCheckBox *Check1 = nullptr; // "二層集計する(&D)"
    QLabel *Label1 = nullptr;    // Syukei_Name + " ごと", shown with two levels
    QComboBox *Combo1 = nullptr; // the second level: one of the six free items, listed only
    QCheckBox *Check2 = nullptr; // "部門", never shown: the picked entry names a department
    QCheckBox *Check3 = nullptr; // "当日売上０のデータも含む(&E)"
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;

    QString Syukei_Name;
    qint16 Bunsan_Flag = 0;

    void Form_Load();
    void Check1_Click();
    void Check3_Click();
    // A pick from the second-level list (the list is all it takes): Check2, then a rebuild.
    void Combo1_Click();

    // Rebuilds the summary under the hourglass; a failure is told once and leaves the grid
    // empty and printing refused until a build succeeds.
    void Syukei_Refresh();
    void Prt_Refresh() override;
    // The two-level print takes a second level that is a department or a free item's name;
    // otherwise a beep and the focus to the list.
    void Prt_Print() override;

    // One whole build into `grid`: Syukei_Work, Spread_Set; then, in one scope on kelvane.imp,
    // the key rows (with their shares) stored in W_Prt and the registrations in W_PrtUke; after
    // that scope's commit the print rows.
    void Syukei_Build(reports::GridSink &grid);
    // The sales lines of the month up to the report date, booked by key pair.
    FreeItemBuild::Accumulator Syukei_Work();
    // The grid and the print rows from the key rows of `acc`, the counts from its registrations;
    // the listing gives the listed rows their shares.
    std::vector<reports::WorkRow> Spread_Set(const FreeItemBuild::Accumulator &acc,
                                             std::vector<FreeItemBuild::KeyRow> &rows,
                                             reports::GridSink &grid);
    // Lays out the 13 columns and their headings (gridPlan()).
    void Spread_Title();
    // The grid as the window stands: headed by Syukei_Name and, with two levels, the list's text.
    FreeItemBuild::GridPlan gridPlan() const;

    // The second level of the run as the window stands (Getuji1Build::secondLevel()).
    int secondLevel() const;
    // The trimmed text of the second-level list.
    QString comboText() const;

    // One level: "月次・売上部門集計表"; two levels: the department and the second level's name.
    void Print_Issou();
    void Print_Nisou();

    static void run(QWidget *parent);

private:
    void buildForm();
    // The layout of one or two levels over the print rows, with the title, the report date,
    // the zero-day note and the print time.
    void printLayout(int levels, const QString &title);
};
