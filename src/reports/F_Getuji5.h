#pragma once

#include "reports/ReportWindow.h"

class QCheckBox;

// The monthly list, payments (Dlg_Value1 0, "月次・入金一覧表") or sales (any other value,
// "月次・売上一覧表"): it holds a month and lays its grid out as the frame of the sales day
// ledger on every month step. It reads no data; its "分散集計" box and print buttons do
// nothing. No menu opens it.
class F_Getuji5 final : public ReportWindow
{
public:
    explicit F_Getuji5(QWidget *parent = nullptr);

    QCheckBox *Check1 = nullptr; // "分散集計"

    void Form_Load();
    // The grid frame: no rows; date, weekday, the four people captions, "人計", nine untitled.
    void Spread_Title();

    void Prt_Refresh() override;

    void Prt_Print() override {}

    static void run(QWidget *parent);

private:
    void buildForm();
};
