#pragma once

#include "reports/ReportWindow.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;

namespace reports {
class GridSink;
}
class QFrame;
class QRadioButton;

// The daily reports, one kind per opening (Prt_Syubetu): 0 sales by reception, 1 invoice
// detail, 2 business report, 3 sales detail, 4 payment detail. Each build fills the grid and the
// print rows of WP_汎用集計 (kinds 2-4 through the business report's work table, kinds 0 and 1
// with the report header and, for kind 1, the report rows it lists from); print and preview run
// the kind's layout over those rows without rebuilding.
class F_Prt_Nitiji final : public ReportWindow
{
public:
    explicit F_Prt_Nitiji(QWidget *parent = nullptr);

    QCheckBox *Check1 = nullptr; // "分散集計", kinds 0, 2 and 3
    QFrame *Frame1 = nullptr;    // the date basis of kind 1
    std::array<QRadioButton *, 3> Option1{}; // 売上日付 / チェックアウト日 / チェックアウト前日
    QFrame *SSPanel2 = nullptr; // "この日付は集計範囲外です"

    QString Prt_Title;

    void Form_Load();
    void Check1_Click();
    void Option1_Click(int Index);

    // Rebuilds the report of the kind, then shows or hides the out-of-range notice (the day
    // buttons and the date picker rebuild through Prt_Refresh as well).
    void Nitiji_Disp();
    void Prt_Refresh() override;
    void Prt_Print() override;

    // Kind 0: lists the day's sales lines by reception.
    void Uketuke_Ichiran_Set();
    // Kind 1: stores the day's sales and payment lines of the date basis as report rows and
    // lists them by reception.
    void Seikyu_Meisai_Set();
    // Kinds 2-4: gathers the day into the work table and lists it.
    void Eigyo_Hokoku_Set();

    // The builds themselves, into any grid (the Set functions run them on Spread1 with the
    // hourglass and one message on failure): a failing step throws, and nothing of the build is
    // stored.
    void Uketuke_Ichiran_Build(reports::GridSink &grid);
    void Seikyu_Meisai_Build(reports::GridSink &grid);
    void Eigyo_Hokoku_Build(reports::GridSink &grid);

    // 1 when "分散集計" is ticked, else 0.
    int group() const;

    static void run(QWidget *parent);

    // The note kinds 0, 2 and 3 print: "<分散集計>" when "分散集計" is ticked.
    QString groupNote() const;

private:
    void buildForm();
    // Column count, widths from column 0 and the headings from column 1.
    void gridLayout(const std::vector<double> &widths, const QStringList &headings);
    void businessLayout(int kind);
    // Captions XTitl, Comm2, Comm1 (when the layout has a note) and Pymd, then the print rows
    // of the last build, previewed or printed.
    template <class Layout> void printLayout(Layout &r, const std::optional<QString> &note);
};
