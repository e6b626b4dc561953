#pragma once

#include "reports/ReportWindow.h"
#include "reports/SeisanBuild.h"

#include <QString>

#include <array>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Rpt_Seisan_Meisai;
class Rpt_Taizaisya;
class Rpt_Uriage_Syukei;

namespace reports {
class GridSink;
}

// The front-desk lists, one kind per opening (Prt_Syubetu): 0 the reservation list over a
// period, 1 the guests in house, 2 the check-ins, 3 the check-outs of a day (the guest lists),
// 4 the settlement detail and 5 the sales summary of a day's check-outs. Each build fills the
// grid and the kind's work table; print and preview run the kind's layout over that table. A
// listed stay of kinds 0-3 opens in the reservation window (check-outs: the invoice window).
class F_Prt_Seisan final : public ReportWindow
{
public:
    explicit F_Prt_Seisan(QWidget *parent = nullptr);

    QLabel *Kara = nullptr;    // "～", kind 0 only
    QLabel *L_Dymd2 = nullptr; // the period end "yy/mm/dd aaa", kind 0 only; click: date picker
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr; // "明日チェックアウト分"
    QRadioButton *Option2 = nullptr; // "本日チェックアウト分"
    QLabel *Label1 = nullptr;        // "その他売上入力でのデータは含まれません"
    QPushButton *Command3 = nullptr; // "選択行を編集"

    QString Prt_Dymd2; // end of the reservation list's period, "yyyy/mm/dd"
    QString Prt_Title;
    // Captions of the settlement detail's ten payment columns: the name of payment department
    // code k heads column k (" " when there is none).
    std::array<QString, 10> NyukinBumon_Name{};

    void Form_Load();
    void L_Dymd2_Click();
    void Option1_Click();
    void Option2_Click();
    // Opens the stay of the selected row; a row without a reception number (the total row)
    // opens nothing.
    void Command3_Click();

    void Prt_Refresh() override;
    void Prt_Print() override;
    void Grid_Layout_Set();

    // Guest lists.
    void Taizaisya_List_Make();
    // A build into `grid` with its work-table writes; the *_Make functions run it on the window's
    // grid (a failure throws db::Error).
    void Taizaisya_List_Build(reports::GridSink &grid);
    void Taizaisya_List_Print();
    // The layout of a print or preview: captions and source set from the last build.
    void Taizaisya_List_Setup(Rpt_Taizaisya &r) const;
    // The gross sales amount of a reception (normal view).
    static qint64 Seisan_Uriage_Get(const QString &ukeban);

    // Settlement detail.
    void NyukinBumon_Name_Set();
    void Seisan_Meisai_Make();
    void Seisan_Meisai_Build(reports::GridSink &grid);
    void Seisan_Meisai_Print();
    void Seisan_Meisai_Setup(Rpt_Seisan_Meisai &r) const;

    // Sales summary.
    void Uriage_Syukei_Make();
    void Uriage_Syukei_Build(reports::GridSink &grid);
    void Uriage_Syukei_Print();
    void Uriage_Syukei_Setup(Rpt_Uriage_Syukei &r) const;

    // The check-out day of kinds 4 and 5: the report date, the day after with Option1.
    QString checkOutDay() const;
    // "明日C/Out分" or "本日C/Out分", as the prints head them.
    QString checkOutCaption() const;

    // Totals of the last build: the guest lists' sales, the settlement detail's, the sales
    // summary's. Each build starts them from 0.
    qint64 salesTotal() const { return m_salesTotal; }

    const SeisanBuild::SettlementTotals &settlementTotals() const { return m_settlement; }

    const SeisanBuild::SummaryTotals &summaryTotals() const { return m_summary; }

    static void run(QWidget *parent);

protected:
    void dateChanged() override;

private:
    void buildForm();
    void setPeriodEnd(const QDate &d);

    qint64 m_salesTotal = 0;
    int m_listed = 0; // source rows the last guest-list build listed
    SeisanBuild::SettlementTotals m_settlement;
    SeisanBuild::SummaryTotals m_summary{};
};
