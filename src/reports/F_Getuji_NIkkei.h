#pragma once

#include "reports/NikkeiBuild.h"
#include "reports/ReportWindow.h"

#include <QString>

#include <array>

class QCheckBox;
class QFrame;
class QRadioButton;

// The monthly department day ledgers F_Getuji3_NyukinNIkkei (kind 0, payments) and
// F_Getuji4_UriageNIkkei (kind 1, sales): one window driven by its kind. It opens on the chart
// date's month and steps month by month; each rebuild lays out the day rows and sums the month
// by the date basis (and, for sales, "分散集計") into the grid and the print rows of
// QWP_日計表. "横軸の設定" opens the column editor; a save there reloads the columns and
// rebuilds. Command2(0) previews and Command2(1) prints the last build.
class F_Getuji_NIkkei final : public ReportWindow
{
public:
    explicit F_Getuji_NIkkei(int kind, QWidget *parent = nullptr);

    QCheckBox *Check1 = nullptr; // "分散集計", sales only
    QFrame *Frame1 = nullptr;
    std::array<QRadioButton *, 3> Option1{}; // 前日 / 当日 / 入力した日付
    QPushButton *Command3 = nullptr;         // "横軸の設定"

    const NikkeiBuild::Kind &Kind;
    NikkeiBuild::Yoko Yoko;     // Yoko_Name, Yoko_Code, Yoko_Code2
    NikkeiBuild::Ledger Nikkei; // the day sums and totals of the last build
    int Matujitu = 0;

    // Getuji_Hiduke: a date inside the month on show.
    const QString &Getuji_Hiduke() const { return Prt_Dymd; }

    void Form_Load();
    void Option1_Click(int Index);
    void Check1_Click();
    void Command3_Click();

    // Loads the column definition of the kind.
    void Yoko_Get(int pCode);
    // Lays out the grid: titles, widths, one row per day of the month.
    void Hiduke_Set();
    // Sums the month into the day rows, adds the total row and stores the print rows.
    void Nikkei_Syukei();
    // Index 0 previews, any other prints the rows of the last build.
    void Print_Nikkei(int Index);
    // Sets up the kind's layout for a print: headings from the grid's header row, title, month,
    // print time, package-split note, and the print rows as its source.
    void Layout_Set(report::Report &r) const;

    void Prt_Refresh() override;
    void Prt_Print() override;

    // Date basis: 0 the day before check-out, 1 the check-out day, 2 the entered date.
    int basis() const;

    static void run(int kind, QWidget *parent);

private:
    void buildForm();
    void rebuild(bool reload);
};
