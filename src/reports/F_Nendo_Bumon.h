#pragma once

#include "reports/ReportWindow.h"

class QCheckBox;
class QFrame;
class QLabel;

// The annual summary: one fiscal year against the year before, fiscal month by fiscal month, by
// the kind Nendo_Syubetu (0 sales items, 1 departments, 2-7 free items 1-6). The year arrows
// choose the year and empty the grid; "集計開始" runs the aggregation (F_Nendo_Bumon2) and lists
// the work table in blocks of four lines a code; print and preview run 年間集計表縦 over it.
class F_Nendo_Bumon final : public ReportWindow
{
public:
    explicit F_Nendo_Bumon(QWidget *parent = nullptr);

    QFrame *SSPanel3 = nullptr;      // the title
    QLabel *L_Title = nullptr;       // its text
    QCheckBox *Check1 = nullptr;     // "分散集計", kinds 0 and 1
    QPushButton *Command3 = nullptr; // "集計開始"
    QFrame *SSPanel2 = nullptr;      // "集計には他の帳票より時間を要します"

    void Form_Load();
    // "←" (0) and "→" (1): the year before or after; the grid empties until the next run.
    void Cmd_Hiduke_Click(int Index) override;
    void Check1_Click();
    // Runs the aggregation, then lists its result; a failed run lists nothing.
    void Command3_Click();
    // Lists QW_年度(部門)_LIST.
    void Spread_Set();
    // The portrait layout 年間集計表縦, printed (Prt_Mode 0) or previewed.
    void Print_Tate();

    void Prt_Refresh() override { Command3_Click(); }

    void Prt_Print() override { Print_Tate(); }

    static void run(QWidget *parent);

private:
    void buildForm();
    // Empties the grid and disables printing until the next run.
    void clearResult();
    void setPrintEnabled(bool on);
};
