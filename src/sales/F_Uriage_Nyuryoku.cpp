/*
 * Lists, for one list date, the receptions that Q_売上入力_日付で一覧 returns for Keys::sisetu() and that
 * date. Each row shows the row number, 受付番号, name, company and a sales total summed from the print
 * database. run builds the form, calls Form_Load to set up the columns and fill the list, then
 * shows it modally. The day buttons and the clickable date label change Ichiran_Hiduke through
 * showDate and then refill the list. Command3 hands the selected 受付番号 to F_Yoyaku, and every
 * exchange with another window goes through app::G fields set before app::openWindow and read
 * after it returns.
 */
#include "sales/F_Uriage_Nyuryoku.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kingaku.h"
#include "app/Log.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/Keys.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputRules.h"
#include "sales/SalesForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

F_Uriage_Nyuryoku::F_Uriage_Nyuryoku(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
}

void F_Uriage_Nyuryoku::buildForm()
{
    setKeyPreview(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(p);

    const QString days[] = {u"前日"_s, u"本日"_s, u"翌日"_s};
    auto *dayRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Cmd_Hiduke[std::size_t(i)] = new QPushButton(days[i], body());
        Cmd_Hiduke[std::size_t(i)]->setMinimumSize(twips(615), twips(340));
        dayRow->addWidget(Cmd_Hiduke[std::size_t(i)]);
        // Capturing i by value gives each button its own index: 0 steps back a day, 1 returns to
        // today and 2 steps forward, as Cmd_Hiduke_Click reads it.
        connect(Cmd_Hiduke[std::size_t(i)], &QPushButton::clicked, this, [this, i] {
            guard([this, i] { Cmd_Hiduke_Click(i); });
        });
    }
    L_Dymd = sales::valueLabel(body(), true);
    L_Dymd->setAlignment(Qt::AlignCenter);
    L_Dymd->setMinimumWidth(twips(1455));
    makeClickable(L_Dymd, [this] { L_Dymd_Click(); });
    dayRow->addWidget(L_Dymd);
    dayRow->addStretch();

    Spread1 = new Grid(body());
    Spread1->setOperationMode(Grid::OperationMode::DisplayList);
    Spread1->setMinimumSize(twips(10815), twips(6135));

    SSPanel1 = new QFrame(body());
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Command1 = new QPushButton(u"閉じる(&N)"_s, SSPanel1);
    setCloseOnly(Command1);
    Command1->setMinimumSize(twips(1335), twips(495));
    Command3 = new QPushButton(u"選択行を修正(&Y)"_s, SSPanel1);
    Command3->setMinimumSize(twips(2655), twips(495));
    auto *buttons = new QHBoxLayout(SSPanel1);
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(Command3);

    auto *v = new QVBoxLayout(body());
    v->addLayout(dayRow);
    v->addWidget(Spread1, 1);
    v->addWidget(SSPanel1);
    statusPanel();

    connect(Command1, &QPushButton::clicked, this, [this] { guard([this] { Command1_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { guard([this] { Command3_Click(); }); });
    // Tab order goes from the close button through the day buttons in reverse index order (next,
    // today, previous), then the date label, the list and the correction button.
    setFocusChain({Command1,
                   Cmd_Hiduke[2],
                   Cmd_Hiduke[1],
                   Cmd_Hiduke[0],
                   L_Dymd,
                   Spread1->table(),
                   Command3});
}

void F_Uriage_Nyuryoku::Form_Load()
{
    setWindowTitle(u"Kelvane2 <その他・売上入力>"_s);
    // The list opens on app::G.Hyoji_Hiduke; showDate keeps it in Ichiran_Hiduke, the key every
    // refill queries with.
    showDate(app::G.Hyoji_Hiduke);
    Spread1->setMaxCols(5);
    const double widths[] = {5, 10, 25, 30, 12, 20};
    for (int c = 0; c <= 5; ++c)
        Spread1->setColWidth(c, widths[c]);
    // A reception's total shows whole on one line up to what an invoice can bill.
    Spread1->holdWhole(4, Kingaku::widestAmount(u"#,##0"));
    const QString heads[] = {u""_s, u"受付番号"_s, u"氏名"_s, u"会社"_s, u"金額"_s};
    for (int c = 0; c <= 4; ++c)
        Spread1->setText(c, 0, heads[c]);
    Uriage_Ichiran_Set();
    adjustSize();
}

void F_Uriage_Nyuryoku::showDate(const QString &ymd)
{
    Ichiran_Hiduke = ymd;
    L_Dymd->setText(txt::formatAs(ymd, u"yy/mm/dd aaa"));
}

void F_Uriage_Nyuryoku::Cmd_Hiduke_Click(int Index)
{
    // With list date D, Index 0 gives D−1 and Index 2 gives D+1; Index 1, or a list date that does
    // not parse, gives today.
    const auto current = txt::parseDate(Ichiran_Hiduke);
    QDate d = ui::services().today();
    if (Index != 1 && current)
        d = current->addDays(Index == 0 ? -1 : 1);
    // A day the label and the stored dates cannot hold: the list stays on its day.
    if (ui::refuseDay(d))
        return;
    showDate(txt::ymd(d));
    Uriage_Ichiran_Set();
}

void F_Uriage_Nyuryoku::L_Dymd_Click()
{
    auto &g = app::G;
    g.Dlg_Text[1] = txt::formatAs(Ichiran_Hiduke, u"yyyy/mm/dd");
    // Reset so that only a -1 set by the calendar itself counts as a picked date; the calendar
    // gets and returns the date in Dlg_Text[1] as yyyy/mm/dd.
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Calendar, this);
    if (g.Dlg_Kekka != -1)
        return;
    const auto d = txt::parseDate(g.Dlg_Text[1]);
    if (!d)
        return;
    showDate(txt::ymd(*d));
    Uriage_Ichiran_Set();
}

void F_Uriage_Nyuryoku::Uriage_Ichiran_Set()
{
    bool failed = false;
    {
        // The GridFill lives only for this block, which closes before the warning below is raised.
        GridFill fill(*Spread1);
        // Emptied first, so a day without receptions shows no rows; each record then adds exactly
        // one row.
        Spread1->setMaxRows(0);
        db::Recordset rs(app::mainDb(),
                         u"Q_売上入力_日付で一覧"_s,
                         {Keys::sisetu(), {u"Dymd"_s, Ichiran_Hiduke}});
        int row = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            Spread1->setMaxRows(++row);
            const QString ukeban = rs.text(u"受付番号");
            Spread1->setText(0, row, QString::number(row));
            Spread1->setText(1, row, ukeban);
            Spread1->setText(2, row, rs.text(u"氏名"));
            Spread1->setText(3, row, rs.text(u"会社"));
            const auto total = Uriage_Kingaku_Get(ukeban);
            // A total that cannot be completed shows no figure rather than a wrong one.
            Spread1->setText(4, row, total ? txt::formatAs(*total, u"#,##0") : QString());
            Spread1->setAlign(4, row, Grid::AlignRight);
            // Once set it stays set, so any number of failed receptions gives a single warning.
            failed = failed || !total;
        }
    }
    // Told once the list is filled and painted again.
    if (failed)
        ui::services().warn(u"売上金額を集計できない受付があります。"_s);
}

// Each record adds field × SURYO for each of the five amount fields, and an empty field adds
// nothing. For example, a record with 基本金額 1000, サービス料（内） 100, SURYO 2 and the other three fields
// empty adds 2200. An overflowing product, or any std::exception thrown while reading or adding,
// is logged and gives nullopt for the whole reception.
std::optional<qint64> F_Uriage_Nyuryoku::Uriage_Kingaku_Get(const QString &ukeban)
{
    try {
        db::Recordset rs(app::printDb(),
                         u"Q_精算・当日滞在者_売上金額"_s,
                         {Keys::sisetu(), {u"Ukeban"_s, ukeban}});
        qint64 total = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QVariant suryo = rs.value(u"SURYO").value_or(QVariant());
            for (const auto *f : {u"基本金額",
                                  u"サービス料（内）",
                                  u"サービス料（外）",
                                  u"消費税（内）",
                                  u"消費税（外）"}) {
                const QVariant v = rs.value(f).value_or(QVariant());
                // An empty field or multiplier adds nothing; the others still count.
                if (v.isNull() || suryo.isNull())
                    continue;
                qint64 product = 0;
                // __builtin_mul_overflow reports whether the 64-bit product would wrap; the throw
                // lands in the catch below.
                if (__builtin_mul_overflow(v.toLongLong(), suryo.toLongLong(), &product))
                    throw txt::Overflow();
                total = txt::addChecked(total, product);
            }
        }
        return total;
    } catch (const std::exception &e) {
        Module1::Error_Put(u"売上金額 "_s + ukeban, QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

void F_Uriage_Nyuryoku::Command3_Click()
{
    // Nothing happens without a selection; with several rows selected, the first in the returned
    // list is used.
    const auto selected = Spread1->selectedRows();
    if (selected.empty())
        return;
    auto &g = app::G;
    g.Select_Ukeban = txt::nullTrim(Spread1->text(1, selected.front()));
    g.Yoyaku_Mode = 1;
    g.Nyuryoku_Mode = 1;
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Yoyaku, this);
    // The list is refilled only when F_Yoyaku leaves -1 in Dlg_Kekka, which was reset to 0 just
    // before it opened.
    if (g.Dlg_Kekka == -1)
        Uriage_Ichiran_Set();
}

void F_Uriage_Nyuryoku::Command1_Click()
{
    // Closing always leaves 0 in Dlg_Kekka for the window that opened this list.
    app::G.Dlg_Kekka = 0;
    closeWindow();
}

void F_Uriage_Nyuryoku::closeRequested()
{
    Command1_Click();
}

void F_Uriage_Nyuryoku::run(QWidget *parent)
{
    // The form is a local that lives only while the modal runs; Form_Load fills it first because
    // the columns and the list are set up there.
    F_Uriage_Nyuryoku w(parent);
    w.Form_Load();
    ui::services().openModal(w);
}
