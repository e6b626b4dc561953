#pragma once

// The base of the report windows. It holds what they all have: the report date shown in the
// label L_Dymd as "yy/mm/dd aaa" (a click opens the date picker), the day buttons Cmd_Hiduke
// "前日", "本日" (today from ui::services()) and "翌日", the grid Spread1 (a read-only list, one
// row selected at a time), and in the bottom panel Command2 "印刷(&P)" / "印刷プレビュー(&V)"
// and Command1 "閉じる(&N)". Enter moves to the next control.
//
// A report window derives from it and
//  1. in its constructor adds its own controls to dateRow() / buttonRow() / optionRow();
//  2. implements Prt_Refresh() (build the list) and Prt_Print() (print or preview the last
//     build; Prt_Mode is 0 for print, 1 for preview);
//  3. runs each build inside runBuild(): the hourglass and the grid's fill hold while it runs; a
//     failure (an exception: a query that cannot be opened, a row that cannot be read or
//     written) empties the grid, keeps Command2 from printing until a build succeeds, and is told
//     once, after the hourglass and the fill have ended, as failureText() words it;
//  4. prints a layout with runReport(), which previews or prints it by Prt_Mode.
// Its load sets the date with setReportDate() and builds once. A monthly window calls
// useMonthBar() instead: "前月" "当月" "翌月" and the month "yyyy年mm月" (setReportMonth()).
//
// A window of a year (DateBar::Years) has the year arrows Cmd_Hiduke(0) "←" and Cmd_Hiduke(1)
// "→" in place of the day buttons, and its L_Dymd opens no date picker; it handles the arrows in
// its own Cmd_Hiduke_Click.

#include "platform/ui/FormBase.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class Grid;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;

namespace report {
class Report;
}

class ReportWindow : public FormBase
{
public:
    QLabel *L_Dymd = nullptr;
    std::array<QPushButton *, 3> Cmd_Hiduke{}; // "前日" "本日" "翌日" (a year's: "←" "→")
    Grid *Spread1 = nullptr;
    QFrame *SSPanel1 = nullptr;
    QPushButton *Command1 = nullptr;         // "閉じる(&N)"
    std::array<QPushButton *, 2> Command2{}; // "印刷(&P)" "印刷プレビュー(&V)"

    QString Prt_Dymd; // the report date, "yyyy/mm/dd"
    int Prt_Mode = 0; // the print button last pressed: 0 print, 1 preview

    // 前日 / 本日 / 翌日: the date steps (today from the clock), dateChanged(), Prt_Refresh().
    virtual void Cmd_Hiduke_Click(int Index);
    // The date picker on the report date; a picked date is shown, then Prt_Refresh().
    void L_Dymd_Click();
    // Prt_Mode = Index, then Prt_Print() when the last build succeeded.
    void Command2_Click(int Index);
    // Dlg_Kekka = 0, and the window closes.
    void Command1_Click();

    // Monthly windows: sets Prt_Dymd to a date inside the month to show and L_Dymd's caption.
    void setReportMonth(const QString &ymd);

    // True when the last build succeeded (printing waits for one).
    bool built() const { return m_built; }

    // What the staff are told of a build that failed: the report's name and the cause in the words
    // of ui::deskText() (the file is busy, the disk is full, a file is damaged or read-only...),
    // never the data layer's own text, which goes to the log.
    static QString failureText(const QString &report, const std::exception &e);

    // "yy/mm/dd aaa" of a date text; "" for an unreadable one.
    static QString dateCaption(const QString &ymd);
    // "yyyy年mm月" of a date text; "" for an unreadable one.
    static QString monthCaption(const QString &ymd);
    // The first day of the month of a date text "yyyy/mm/dd": "yyyy/mm/01".
    static QString monthStart(const QString &ymd);
    // True when the report date `ymd` lies before the cut-off of the last archiving run (never
    // while no archiving has run): the daily windows then say the date is out of range.
    static bool beforeCutOff(const QString &ymd, const QString &cutOff);
    // The month bar's step from a date inside the month on show: 0 the 1st of the month before,
    // 2 the 1st of the month after (never a spill past a month's end), 1 the chart date `chart`.
    static QString stepMonth(const QString &ymd, int Index, const QString &chart);

protected:
    enum class DateBar { Days, Years };

    explicit ReportWindow(QWidget *parent = nullptr, DateBar bar = DateBar::Days);

    virtual void Prt_Refresh() = 0;
    virtual void Prt_Print() = 0;

    // Runs after a day button changed the report date, before Prt_Refresh() (the picker on
    // L_Dymd does not run it: a picked date moves no other date).
    virtual void dateChanged() {}

    // The top row: L_Dymd, then the day buttons; insert after L_Dymd at index 1.
    QHBoxLayout *dateRow() const { return m_dateRow; }

    // A row under the date row for a window's options (empty unless a window fills it).
    QHBoxLayout *optionRow() const { return m_optionRow; }

    // The bottom panel: Command2(0), Command2(1), a stretch, Command1; insert at index 2.
    QHBoxLayout *buttonRow() const { return m_buttonRow; }

    // Sets Prt_Dymd ("yyyy/mm/dd") and L_Dymd's caption.
    void setReportDate(const QDate &d);
    // Monthly windows: the day buttons become "前月" "当月" "翌月", L_Dymd shows the month of
    // Prt_Dymd as "yyyy年mm月" and opens no picker.
    void useMonthBar();
    // The bottom panel with Command1 "閉じる(&N)" at its left end, then `note` when given, and
    // the print buttons at the right in the order given.
    void closeAtLeft(std::initializer_list<QPushButton *> prints, QWidget *note = nullptr);
    // Empties the grid and lays it out: one column for each heading (centred, from column 1),
    // the widths of columns 0.. as far as `widths` goes.
    void layOutGrid(const std::vector<double> &widths, const QStringList &headings);
    // The date picker opened on `ymd`; the date picked, or nullopt when it was cancelled.
    std::optional<QDate> pickDate(const QString &ymd);

    // The date-basis options of the monthly sums, left to right in `frame` (which gets their
    // layout): 0 "チェックアウト前日に集約", 1 "チェックアウト当日に集約", 2 "入力した日付で集計".
    // A click on one runs `clicked` with its index; the three are one stop of the tab order.
    std::array<QRadioButton *, 3> addDateBasis(QWidget *frame, std::function<void(int)> clicked);
    // The basis the options select: 0 when option 0 is selected, else 1 when option 1 is, else 2.
    static int dateBasis(const std::array<QRadioButton *, 3> &options);

    // Runs one build (see above); true when it succeeded.
    bool runBuild(const std::function<void()> &build);
    // Preview (Prt_Mode 1) or print with the printer dialog (0); the engine reports its own
    // failures. False when nothing was shown or printed.
    bool runReport(report::Report &r);

    void showEvent(QShowEvent *event) override;

private:
    // After every build: no text of the grid cut, no row selected, the first rows in view, and
    // the window wide enough for the whole grid.
    void afterFill();
    // Widens the window (never narrows it) so that the grid shows all its columns; the screen
    // keeps it within its available area.
    void widenForGrid();

    QHBoxLayout *m_dateRow = nullptr;
    QHBoxLayout *m_optionRow = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    bool m_built = false;
    bool m_monthBar = false;
};
