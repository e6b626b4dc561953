#pragma once

#include "reports/ReportWindow.h"

#include <QString>

#include <array>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace db {
class Database;
}

namespace report {
class Report;
}

namespace reports {
class GridSink;
}

// The monthly payment and sales summaries, one kind per opening (Prt_Syubetu): 0 payments by
// item, 1 sales by item, 2 payments by department, 3 sales by department, each from the 1st of
// the report date's month to the report date. Every change of the date, the date basis or
// "分散集計" rebuilds: the lines are summed into W_Prt売上集計 (one row per department and item),
// listed in the grid and, for sales by department, stored as the print rows of WP_汎用集計; print
// and preview run the kind's layout over those rows without rebuilding.
class F_Getuji2 final : public ReportWindow
{
public:
    explicit F_Getuji2(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;
    // 0 "チェックアウト前日に集約", 1 "チェックアウト当日に集約", 2 "入力した日付で集計"
    std::array<QRadioButton *, 3> Option1{};
    QCheckBox *Check1 = nullptr; // "分散集計", sales kinds only

    QString Syukei_Title;
    qint16 Bumon_Flag = 0; // 1 for the department kinds

    // The report date, "yyyy/mm/dd" (the base's Prt_Dymd); Insatu_Kubun is the base's Prt_Mode.
    const QString &Syukei_Hiduke() const { return Prt_Dymd; }

    void Form_Load();
    void Option1_Click(int Index);
    void Check1_Click();

    void Spread_Title();
    // Rebuilds the summary of the kind on the window's grid.
    void Syukei_Refresh();
    // One build of the kind into `grid`: reads the source lines of the month, writes the work
    // rows (and the department print rows) and lists them. A failure throws and stores nothing
    // of the build.
    void Syukei_Build(reports::GridSink &grid);

    // The captions of a layout the window prints: the date as shown, the title, the print time
    // and, for sales by item, the distribution note.
    void Print_Setup(report::Report &r) const;
    void Print_NyukinKamoku();
    void Print_UriageKamoku();
    void Print_NyukinBumon();
    void Print_UriageBumon();

    // The source query of the date basis: "(前日)", "(当日)" or plain.
    QString sourceQuery(bool sales) const;
    // 1 when "分散集計" is ticked, else 0.
    int group() const;

    static void run(QWidget *parent);

protected:
    void Prt_Refresh() override { Syukei_Refresh(); }

    void Prt_Print() override;

private:
    void buildForm();
    template <class Layout> void printLayout(Layout &r, db::Database &file, const QString &query);
};
