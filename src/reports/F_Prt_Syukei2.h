#pragma once

#include "reports/ReportWindow.h"

#include <QString>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;

namespace FreeItemBuild {
struct Request;
}

namespace reports {
class GridSink;
}

// The free-item summary of one report date by the levels the set-up dialog handed over
// (Dlg_Value1-4, Dlg_Text1-3, Dlg_Text9): per key the guests, parties and sales of the day and of
// the month to date, two lines each, and two total lines. Every change of date or of Check3
// rebuilds the summary (Jiyu_Start); print and preview run the layout of the level count over the
// print rows of the last build.
class F_Prt_Syukei2 final : public ReportWindow
{
public:
    explicit F_Prt_Syukei2(QWidget *parent = nullptr);

    QCheckBox *Check3 = nullptr; // "当日売上０のデータも含む(&E)"
    QFrame *SSPanel2 = nullptr;  // "この日付は集計範囲外です"
    QLabel *Label3 = nullptr;

    void Form_Load();
    void Check3_Click();

    // Lays the grid out for the level count: columns, widths and headings.
    void Jiyu_Spread_Init();
    // Shows or hides the archive notice and rebuilds the summary.
    void Jiyu_Start();
    // Print or preview with the layout of the level count.
    void Prt_Jiyu();
    // One build (Build.h): the month's lines read in one SourceRead, booked and listed into
    // `grid`, every row stored in one db::WorkTransaction on kelvane_p.imp, committed after the
    // listing. A failure throws and stores nothing.
    static void Jiyu_Build(const FreeItemBuild::Request &req, reports::GridSink &grid);

    void Prt_Refresh() override { Jiyu_Start(); }

    void Prt_Print() override { Prt_Jiyu(); }

    // The build the window runs for its date, levels and check box.
    FreeItemBuild::Request request() const;
    // The printed title: "月次・" and the level names joined by "/", then "集計表".
    QString printTitle() const;

    static void run(QWidget *parent);

private:
    void buildForm();

    int m_levels = 0; // 1-3 as handed over; 0 runs nothing
    std::array<int, 3> m_items{};
    std::array<QString, 3> m_names;
};
