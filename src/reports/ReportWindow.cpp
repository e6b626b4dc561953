/*
 * ReportWindow is the shared frame of the report windows: a date bar (days, or a year between two
 * arrows, or months after useMonthBar), an option row, a display-list grid and a panel of print
 * and close buttons. The date buttons and the label change Prt_Dymd through setReportDate or
 * setReportMonth, then call dateChanged and Prt_Refresh. A report's build goes through runBuild,
 * which records in m_built whether it succeeded; the print buttons print only after a successful
 * build. A failed build leaves an empty grid, a log entry and a message naming the report.
 */
#include "reports/ReportWindow.h"

#include "app/Globals.h"
#include "app/Log.h"
#include "lookup/F_Calendar.h"
#include "platform/db/Error.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputRules.h"
#include "platform/ui/Services.h"
#include "platform/ui/WaitCursor.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

ReportWindow::ReportWindow(QWidget *parent, DateBar bar)
    : FormBase(parent)
{
    setKeyPreview(true);

    L_Dymd = new QLabel(body());
    L_Dymd->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    L_Dymd->setAlignment(Qt::AlignCenter);
    L_Dymd->setMinimumWidth(twips(1455));
    // Only the days bar lets a click on the label pick a date from the calendar.
    if (bar == DateBar::Days)
        makeClickable(L_Dymd, [this] { L_Dymd_Click(); });

    m_dateRow = new QHBoxLayout;
    // Button indices follow this order (0 back, 1 the current day, 2 forward), and
    // Cmd_Hiduke_Click reads its Index that way.
    const QStringList days = bar == DateBar::Days ? QStringList{u"前日"_s, u"本日"_s, u"翌日"_s}
                                                  : QStringList{u"←"_s, u"→"_s};
    // In the days bar the label stands left of the buttons.
    if (bar == DateBar::Days)
        m_dateRow->addWidget(L_Dymd);
    for (int i = 0; i < int(days.size()); ++i) {
        auto *b = new QPushButton(days[i], body());
        b->setMinimumSize(twips(615), twips(340));
        Cmd_Hiduke[size_t(i)] = b;
        m_dateRow->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { guard([&] { Cmd_Hiduke_Click(i); }); });
        // The year stands between its arrows.
        if (bar == DateBar::Years && i == 0)
            m_dateRow->addWidget(L_Dymd);
    }
    m_dateRow->addStretch();
    m_optionRow = new QHBoxLayout;

    Spread1 = new Grid(body());
    Spread1->setOperationMode(Grid::OperationMode::DisplayList);
    Spread1->setMinimumSize(twips(10815), twips(6135));

    SSPanel1 = new QFrame(body());
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_buttonRow = new QHBoxLayout(SSPanel1);
    // Index 0 prints and index 1 previews; Command2_Click keeps the index in Prt_Mode, which
    // runReport reads.
    const QString prints[] = {u"印刷(&P)"_s, u"印刷プレビュー(&V)"_s};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(prints[i], SSPanel1);
        b->setMinimumSize(twips(1335), twips(495));
        Command2[size_t(i)] = b;
        m_buttonRow->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { guard([&] { Command2_Click(i); }); });
    }
    m_buttonRow->addStretch();
    Command1 = new QPushButton(u"閉じる(&N)"_s, SSPanel1);
    setCloseOnly(Command1);
    Command1->setMinimumSize(twips(1335), twips(495));
    m_buttonRow->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { guard([&] { Command1_Click(); }); });

    auto *v = new QVBoxLayout(body());
    v->addLayout(m_dateRow);
    v->addLayout(m_optionRow);
    v->addWidget(Spread1, 1);
    v->addWidget(SSPanel1);
    statusPanel();
}

std::array<QRadioButton *, 3> ReportWindow::addDateBasis(QWidget *frame,
                                                         std::function<void(int)> clicked)
{
    // The index of each caption is what `clicked` receives and what dateBasis returns for it.
    const char16_t *captions[] = {
        u"チェックアウト前日に集約", u"チェックアウト当日に集約", u"入力した日付で集計"};
    std::array<QRadioButton *, 3> options{};
    auto *row = new QHBoxLayout(frame);
    for (int i = 0; i < 3; ++i) {
        options[size_t(i)] = new QRadioButton(QString::fromUtf16(captions[i]), frame);
        row->addWidget(options[size_t(i)]);
        connect(options[size_t(i)], &QRadioButton::clicked, this, [this, i, clicked] {
            guard([&] { clicked(i); });
        });
    }
    makeOptionGroup({options.begin(), options.end()});
    return options;
}

int ReportWindow::dateBasis(const std::array<QRadioButton *, 3> &options)
{
    // Gives 2 also when none of the three is checked.
    return options[0]->isChecked() ? 0 : options[1]->isChecked() ? 1 : 2;
}

QString ReportWindow::dateCaption(const QString &ymd)
{
    const auto d = txt::parseDate(ymd);
    // An empty caption when ymd does not parse.
    return d ? txt::formatAs(*d, u"yy/mm/dd aaa") : QString();
}

void ReportWindow::setReportDate(const QDate &d)
{
    Prt_Dymd = txt::ymd(d);
    L_Dymd->setText(m_monthBar ? monthCaption(Prt_Dymd) : dateCaption(Prt_Dymd));
}

bool ReportWindow::beforeCutOff(const QString &ymd, const QString &cutOff)
{
    const auto day = txt::parseDate(ymd);
    const auto cut = txt::parseDate(cutOff);
    // False when either text does not parse, and when both are the same day.
    return day && cut && *day < *cut;
}

QString ReportWindow::monthCaption(const QString &ymd)
{
    const auto d = txt::parseDate(ymd);
    return d ? txt::formatAs(*d, u"yyyy年mm月") : QString();
}

QString ReportWindow::monthStart(const QString &ymd)
{
    // Keeps the first eight bytes and appends "01", so a text whose day starts at the ninth byte
    // becomes its month's first day.
    return txt::leftByte(ymd, 8) + u"01"_s;
}

QString ReportWindow::stepMonth(const QString &ymd, int Index, const QString &chart)
{
    // Index 1 returns `chart` as given; 0 and 2 step from the month's first day, so a day missing
    // from the next month cannot clip. An unparsable ymd stays.
    if (Index == 1)
        return chart;
    const auto d = txt::parseDate(ymd);
    if (!d)
        return ymd;
    return txt::ymd(QDate(d->year(), d->month(), 1).addMonths(Index == 0 ? -1 : 1));
}

void ReportWindow::useMonthBar()
{
    m_monthBar = true;
    const QString months[] = {u"前月"_s, u"当月"_s, u"翌月"_s};
    for (int i = 0; i < 3; ++i)
        Cmd_Hiduke[size_t(i)]->setText(months[i]);
    // L_Dymd_Click also returns at once while the month bar is in use.
    dropClickable(L_Dymd);
    // The month stands right of its buttons.
    m_dateRow->removeWidget(L_Dymd);
    // After removal the three buttons hold positions 0 to 2, so position 3 puts the label right
    // after them.
    m_dateRow->insertWidget(3, L_Dymd);
}

void ReportWindow::setReportMonth(const QString &ymd)
{
    // Stored as given, without parsing.
    Prt_Dymd = ymd;
    L_Dymd->setText(monthCaption(Prt_Dymd));
}

void ReportWindow::closeAtLeft(std::initializer_list<QPushButton *> prints, QWidget *note)
{
    // Empties the row, stretch included, then rebuilds it as close, note, stretch and print
    // buttons.
    while (QLayoutItem *item = m_buttonRow->takeAt(0))
        delete item; // the layout's items only; the buttons stay, owned by the panel
    m_buttonRow->addWidget(Command1);
    if (note)
        m_buttonRow->addWidget(note);
    m_buttonRow->addStretch();
    for (QPushButton *b : prints)
        m_buttonRow->addWidget(b);
}

void ReportWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // The window is widened once it is shown, when the layout can measure the grid's header.
    widenForGrid();
}

void ReportWindow::widenForGrid()
{
    if (auto *l = layout())
        l->activate();
    const QTableWidget *t = Spread1->table();
    // The width the table needs to show every column without a horizontal scroll bar.
    int needed = t->horizontalHeader()->length() + 2 * t->frameWidth();
    // Rows added later may bring the vertical scroll bar: keep room for it.
    if (!t->verticalScrollBar()->isVisible())
        needed += t->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, t);
    const int extra = needed - t->width();
    // The window only grows here, never shrinks.
    if (extra > 0)
        resize(width() + extra, height());
}

void ReportWindow::afterFill()
{
    Spread1->fitColumnsToText();
    Spread1->setActiveRow(0);
    Spread1->table()->scrollToTop();
    Spread1->table()->horizontalScrollBar()->setValue(0);
    // A window not shown yet is widened by showEvent instead.
    if (isVisible())
        widenForGrid();
}

void ReportWindow::layOutGrid(const std::vector<double> &widths, const QStringList &headings)
{
    // Drops every data row; headings go to row 0 of columns 1 to n, while widths are set from
    // column 0 up.
    Spread1->setMaxRows(0);
    Spread1->setMaxCols(int(headings.size()));
    for (size_t c = 0; c < widths.size(); ++c)
        Spread1->setColWidth(int(c), widths[c]);
    for (int c = 1; c <= int(headings.size()); ++c) {
        Spread1->setText(c, 0, headings.at(c - 1));
        Spread1->setAlign(c, 0, Grid::AlignCenter);
    }
}

std::optional<QDate> ReportWindow::pickDate(const QString &ymd)
{
    // The calendar takes its start date from Dlg_Text[1] and leaves the picked date in the same
    // slot.
    app::G.Dlg_Text[1] = txt::formatAs(ymd, u"yyyy/mm/dd");
    if (!F_Calendar::pick(this))
        return std::nullopt;
    return txt::parseDate(app::G.Dlg_Text[1]);
}

void ReportWindow::Cmd_Hiduke_Click(int Index)
{
    if (m_monthBar) {
        const auto shown = txt::parseDate(Prt_Dymd);
        // The target month is checked before anything changes, so a refused month leaves the label
        // and the list as they are; Index 1 is not checked.
        if (Index != 1 && shown &&
            ui::refuseDay(
                QDate(shown->year(), shown->month(), 1).addMonths(Index == 0 ? -1 : 1)))
            return;
        setReportMonth(stepMonth(Prt_Dymd, Index, app::G.Hyoji_Hiduke));
        dateChanged();
        Prt_Refresh();
        return;
    }
    const auto current = txt::parseDate(Prt_Dymd);
    // Index 1, or an unparsable current date, goes to today.
    QDate d = ui::services().today();
    if (Index != 1 && current)
        d = current->addDays(Index == 0 ? -1 : 1);
    // A day the label and the stored dates cannot hold: the date and the list stay.
    if (ui::refuseDay(d))
        return;
    setReportDate(d);
    dateChanged();
    Prt_Refresh();
}

void ReportWindow::L_Dymd_Click()
{
    if (m_monthBar)
        return;
    const auto d = pickDate(Prt_Dymd);
    if (!d)
        return;
    setReportDate(*d);
    // Unlike the buttons, a picked date refreshes without calling dateChanged.
    Prt_Refresh();
}

void ReportWindow::Command2_Click(int Index)
{
    Prt_Mode = Index;
    // Before a successful build nothing prints.
    if (m_built)
        Prt_Print();
}

void ReportWindow::Command1_Click()
{
    // Dlg_Kekka is reset to 0 before closing.
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

bool ReportWindow::runBuild(const std::function<void()> &build)
{
    // The exception is kept and handled after the try block, so that the wait cursor and the grid
    // fill have ended before the grid is emptied and the message is shown.
    std::exception_ptr failure;
    try {
        WaitCursor wait;
        GridFill fill(*Spread1);
        build();
    } catch (...) {
        failure = std::current_exception();
    }
    m_built = !failure;
    if (failure) {
        {
            // A fresh fill empties whatever rows the failed build had written.
            GridFill fill(*Spread1);
            Spread1->setMaxRows(0);
        }
        afterFill();
        // The staff read which report failed and why in words; the layer's text is logged.
        QString report = windowTitle();
        // Drops an eight-character prefix and angle brackets from the title so the message names
        // the report alone.
        if (report.startsWith(u"Kelvane2"_s))
            report = report.mid(8);
        report = report.remove(u'<').remove(u'>').trimmed();
        QString text;
        try {
            // Rethrown only to tell a std::exception, whose text is logged, from any other throw.
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            Module1::Error_Put(u"report build failed: "_s + report, QString::fromUtf8(e.what()));
            text = failureText(report, e);
        } catch (...) {
            Module1::Error_Put(u"report build failed: "_s + report, u"unknown exception"_s);
            text = failureText(report, std::runtime_error("unknown exception"));
        }
        // A message that cannot be shown is logged, never rethrown, so runBuild still returns
        // false.
        try {
            ui::services().message(text, ui::Icon::Critical, ui::Buttons::Ok);
        } catch (...) {
            Module1::Error_Put(u"report build failed: "_s + report,
                               u"the failure could not be shown"_s);
        }
        return false;
    }
    afterFill();
    return true;
}

QString ReportWindow::failureText(const QString &report, const std::exception &e)
{
    QString cause = u"予期しないエラーが発生しました。"_s;
    // A database error takes the words the handlers show, with a fallback when it has none of its
    // own.
    if (const auto *d = dynamic_cast<const db::Error *>(&e)) {
        // The same words a failed handler shows; an error without a kind of its own is, in a
        // report, a work row or a read that failed.
        cause = ui::deskText(*d);
        if (cause.isEmpty())
            cause = u"集計のデータを読み書きできませんでした。"_s;
        // A failure of a file names it, so that the staff know which one to look at.
        if (d->kind() != db::ErrorKind::Other && d->where().contains(u'/'))
            cause += u'\n' + d->where();
    } else if (dynamic_cast<const txt::Overflow *>(&e)) {
        cause = u"金額が大きすぎるため集計できません。"_s;
    }
    return u"「"_s + report + u"」を作成できませんでした。\n"_s + cause;
}

bool ReportWindow::runReport(report::Report &r)
{
    // Prt_Mode 0 prints (PrintReport with true); any other value shows the preview.
    return Prt_Mode != 0 ? r.Show(this) : r.PrintReport(true, this);
}
