/*
 * The invoice window for one reception number. Form_Load claims the reservation's mark on the
 * shared file, copies the stay's sales and payment lines into work tables of the terminal's file,
 * and then fills the split list (m_list), where each split is one invoice. Four grids show the
 * unassigned sales (Spread6) and payments (Spread7) next to those of the current split (Spread3,
 * Spread4), and the assign buttons move lines between them. Seikyu_Row_Put writes the fields back
 * into the current split and refigures the totals, except while Select_Chu is set. Command1
 * registers everything in one transaction, and Form_Unload gives the mark back.
 */
#include "invoice/F_Seikyusyo.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kingaku.h"
#include "app/Log.h"
#include "app/Module1.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/Hanyo.h"
#include "data/Keys.h"
#include "data/Master.h"
#include "data/Meisai.h"
#include "data/Nyukin.h"
#include "data/Records.h"
#include "data/Rireki.h"
#include "data/Siyo.h"
#include "data/Uriage.h"
#include "data/Yoyaku.h"
#include "invoice/F_Seikyusyo_Kakunin.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Color.h"
#include "platform/text/Text.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QtDebug>

#include <exception>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Shown when Siyo_TestAndSet finds the reception's mark already held, so the window does not open.
const QString heldText = u"このデータは他の端末で使用中です"_s;

} // namespace

F_Seikyusyo::F_Seikyusyo(QWidget *parent)
    : FormBase(parent)
{
    buildForm();
}

// Form_Unload does nothing once m_marked is false, so after a close or a registration has released
// the mark, the destructor releases nothing more.
F_Seikyusyo::~F_Seikyusyo()
{
    // A window that ends without closing (a failure while it loads) still gives its mark back.
    try {
        Form_Unload();
    } catch (const std::exception &e) {
        Module1::Error_Put(u"invoice window: mark not released"_s, QString::fromUtf8(e.what()));
    }
}

void F_Seikyusyo::run(QWidget *parent)
{
    // When Form_Load returns false no mark was taken, so the window is dropped without being
    // shown. When it throws, Form_Load has already given the mark back and the exception reaches
    // the caller.
    F_Seikyusyo w(parent);
    if (!w.Form_Load())
        return;
    ui::services().openModal(w);
}

// ---- opening and closing ---------------------------------------------------------------------

bool F_Seikyusyo::Form_Load()
{
    auto &g = app::G;
    Check2->setVisible(true);
    setWindowTitle(u"Kelvane2 <請求書作成>"_s);
    // Display colour set 12 gives Col1 for the window, Col2 for the panels and labels, Col2t for
    // label text, and Col3 kept as the focus colour.
    const PCDef::Color_Rec &c = g.Hyoji_Color[12];
    m_focusColor = c.Col3;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, txt::fromBgr(c.Col1));
    setPalette(pal);
    setAutoFillBackground(true);
    for (QWidget *w : findChildren<QFrame *>(u"SSPanel1"_s))
        w->setAutoFillBackground(true);
    for (const QString &n :
         {u"SSPanel1"_s, u"SSPanel2"_s, u"SSPanel3"_s, u"SSPanel4"_s, u"SSPanel5"_s, u"Frame1"_s}) {
        if (auto *w = findChild<QFrame *>(n)) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, txt::fromBgr(c.Col2));
            w->setPalette(p);
            w->setAutoFillBackground(true);
        }
    }
    for (QLabel *l : Label1) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, txt::fromBgr(c.Col2));
        p.setColor(QPalette::WindowText, txt::fromBgr(c.Col2t));
        l->setPalette(p);
    }
    // Labels 5 to 10 take the names of free fields 1 to 6, e.g. Label1[5] shows Free_Name[1].
    for (int i = 0; i < 6; ++i)
        Label1[size_t(5 + i)]->setText(g.Free_Name[size_t(i + 1)]);

    // The header is claimed first: when another terminal holds the reservation nothing else
    // happens. The claim is the only write to the shared file and commits on its own; the
    // working copies of the stay's lines and the window's history are then written in one scope
    // of the terminal's file that never locks the shared file (no other terminal's commit waits
    // for them), committed once. A copy that fails gives the mark back: a failure halfway
    // leaves neither a mark nor a half-made copy.
    const QString uke = g.Select_Ukeban;
    // Another facility's stay under the number shares its nights with it (a check-out would
    // mark them): nothing is claimed or copied.
    if (const auto text = Yoyaku::Tasisetu_Text(uke)) {
        ui::services().message(*text);
        return false;
    }
    // A reception with no header claims no mark and releases none later, but its work copies are
    // still made.
    const bool hasHeader = Master::Header_Get(uke).has_value();
    std::vector<Uriage::Fill_Gap> gaps;
    if (hasHeader && !Siyo::Siyo_TestAndSet(uke)) {
        ui::services().message(heldText);
        return false;
    }
    try {
        Ukeban->setText(uke);
        Ukeban2->setText(uke);
        // The loads below read these globals: Work_Source reads Now_Ukeban and Hanyo_Set reads
        // Old_Ukeban, so both must be set first.
        g.Now_Ukeban = uke;
        g.Old_Ukeban = uke;
        Header_Load();
        // The stored lines are read on Db_Main, each read on its own; the claim keeps other
        // terminals from changing them meanwhile.
        db::Recordset payments = Nyukin::Work_Source(g.Now_Ukeban);
        // Nothing is committed before commit() below, so a throw anywhere in between leaves the
        // terminal's file without a partial copy.
        db::WorkTransaction local(app::mainDb());
        db::Database &w = local.db();
        // The window's history is cleared before the start entry is added, so the history holds
        // only this session's entries.
        Rireki::Rireki_Clear(Rireki::Work::Window, w);
        Uriage::Work_Tujo_Clear(w);
        Uriage::Work_Tujo_Load(w);
        Uriage::Work_Syukei_Clear(w);
        Uriage::Work_Syukei_Load(w);
        Uriage::Work_Seikyu_Load(w);
        Nyukin::Work_Copy(payments, w);
        // The gaps returned here do not fail the load. They are shown as a warning only after the
        // commit.
        gaps = Uriage::Work_Seikyu_Fill_Stored(w);
        Master::Hanyo_Set(g.Old_Ukeban, w);
        Rireki::Rireki_Add(u"請求書作成・開始"_s, Rireki::Work::Window, w);
        local.commit();
    } catch (...) {
        if (hasHeader) {
            try {
                Siyo::Siyo_Release(uke);
            } catch (const std::exception &e) {
                // The first failure is the one reported; the next start clears the mark.
                Module1::Error_Put(u"F_Seikyusyo"_s, QString::fromUtf8(e.what()));
            }
        }
        throw;
    }
    // The mark is recorded only after everything above succeeded, and from then on Form_Unload
    // releases it.
    if (hasHeader) {
        m_marked = true;
        m_markedUkeban = uke;
    }
    if (!gaps.empty())
        ui::services().message(Uriage::Fill_Gap_Text(gaps), ui::Icon::Warning);
    // The splits are loaded only after the work tables are committed, because the grids and totals
    // read from them.
    Seikyu_List_Load();
    Gokei_Disp();
    Command13->setEnabled(true);
    return true;
}

void F_Seikyusyo::Header_Load()
{
    const auto &g = app::G;
    if (const auto h = Master::Header_Get(g.Select_Ukeban)) {
        Old_Status = h->ステータス;
        // A customer key of 0 leaves the field empty rather than showing "0".
        Kkey->setText(h->顧客KEY != 0 ? QString::number(h->顧客KEY) : QString());
        Kokyaku->setText(h->電話番号);
        Bango->setText(h->電話番号);
        const auto cin = txt::parseDate(h->チェックイン);
        Dymd1->setText(cin ? txt::ymd(*cin) : QString());
        HakuLbl->setText(QString::number(h->泊数));
        // The check-out date is the check-in date plus the number of nights. A stay with no valid
        // check-in date shows both dates empty.
        Dymd2->setText(cin ? txt::ymd(cin->addDays(h->泊数)) : QString());
        // The four headcounts go into Nin[1] to Nin[4].
        const qint16 nin[] = {h->人数１, h->人数２, h->人数３, h->人数４};
        for (int i = 1; i <= 4; ++i)
            Nin[size_t(i)]->setText(QString::number(nin[i - 1]));
        Check1->setChecked(h->連泊１行 != 0);
    }
    if (Old_Status == 0) {
        // The reservation window writes the header's status as 0 and keeps the stay's state on
        // its nights: the stay is as far as its least advanced night.
        db::Recordset rs(
            app::mainDb(), u"Q_請求書_部屋予約"_s, Keys::nights(u"Ukeban"_s, g.Select_Ukeban));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const int night = rs.number(u"ステータス");
            // The first night read, or any lower status, replaces the current value. E.g. nights
            // with statuses 3 and 2 leave Old_Status at 2.
            if (Old_Status == 0 || night < Old_Status)
                Old_Status = night;
        }
    }
    // The check-out box starts ticked only for a stay whose status is 3.
    Check2->setChecked(Old_Status == 3);
    // The customer.
    Kokyaku_Rec k;
    // The customer is looked up by the key shown in Kkey, after Kkey's text is parsed and rounded
    // half-even.
    Master::Kokyaku_Get(txt::roundHalfEven(txt::val(Kkey->text())), k);
    Bango->setText(Kokyaku->text());
    Kaisya->setText(k.kaisya);
    Shimei->setText(k.shimei);
    for (int i = 0; i < 6; ++i)
        FreeLbl[size_t(i)]->setText(k.f[size_t(i)]);
}

void F_Seikyusyo::Command2_Click()
{
    // A Dlg_Kekka of 0 tells the opener that nothing was registered. Command1 sets it to -1
    // instead.
    app::G.Dlg_Kekka = 0;
    Form_Unload();
    closeWindow();
}

void F_Seikyusyo::closeRequested()
{
    // The title-bar button and Esc close like "閉じる(&N)" but leave Dlg_Kekka alone.
    Form_Unload();
    closeWindow();
}

void F_Seikyusyo::Form_Unload()
{
    if (!m_marked)
        return;
    // The flag is cleared before the release call, so a second call (e.g. from the destructor)
    // cannot release again, even when this release throws.
    m_marked = false;
    // Only this terminal's marks go, and only on the reception this window marked, whatever a
    // window opened meanwhile has left in the hand-over globals.
    Siyo::Siyo_Release(m_markedUkeban);
}

// ---- split list ------------------------------------------------------------------------------

std::vector<Seikyu::Split> F_Seikyusyo::splits() const
{
    return m_list.splits();
}

void F_Seikyusyo::Split_List_Show()
{
    using S = Seikyu::Split;
    // Each entry pairs a grid column with the Split member it shows. Row r shows split r - 1, and
    // column 0 shows the row number.
    static constexpr std::pair<int, QString S::*> columns[] = {{cName, &S::氏名},
                                                               {cSeikyu, &S::請求額},
                                                               {cNyukin, &S::入金額},
                                                               {cKaisya, &S::会社},
                                                               {cHeyaMei, &S::部屋名},
                                                               {cAtesaki, &S::宛名出力},
                                                               {cSeikyuBi, &S::請求日},
                                                               {cHakkouBi, &S::発行日},
                                                               {cKubun, &S::請求書区分},
                                                               {cHeya, &S::部屋表記},
                                                               {cBiko, &S::備考},
                                                               {cKojin, &S::個人},
                                                               {cDantai, &S::団体},
                                                               {cHaku, &S::泊数印字しない},
                                                               {cEiji, &S::英字で印字}};
    GridFill fill(*Spread5);
    Spread5->setMaxRows(m_list.count());
    for (int r = 1; r <= m_list.count(); ++r) {
        const S &s = m_list.rows()[size_t(r - 1)];
        Spread5->setText(0, r, QString::number(r));
        for (const auto &[c, field] : columns)
            Spread5->setText(c, r, s.*field);
    }
}

void F_Seikyusyo::Seikyu_List_Load()
{
    m_list.load(app::G.Now_Ukeban);
    // The grid is emptied first, so the row count Split_List_Show sets comes from the loaded list
    // alone.
    Spread5->setMaxRows(0);
    Split_List_Show();
    for (int r = 1; r <= Spread5->maxRows(); ++r) {
        Spread5->setAlign(cSeikyu, r, Grid::AlignRight);
        Spread5->setAlign(cNyukin, r, Grid::AlignRight);
    }
    // A reception with no stored split gets one made from its header, so the list always has at
    // least one row.
    if (Spread5->maxRows() == 0)
        Command3_Click();
    Spread5->setActiveRow(1);
    // Row 1 is made current, which fills the split's fields and grids.
    Command5_Click();
}

void F_Seikyusyo::Command3_Click()
{
    // The room notation, and the list's copy of it: the name of the reception's first room.
    m_list.add(txt::nullTrim(Shimei->text()),
               txt::nullTrim(Kaisya->text()),
               Riyo_Heya_Get(),
               txt::valLong(Nin[1]->text()) + txt::valLong(Nin[2]->text()) +
                   txt::valLong(Nin[3]->text()),
               txt::valLong(Nin[4]->text()));
    Split_List_Show();
    // The new split is the last row, and only that row gets its alignments here.
    const int r = Spread5->maxRows();
    Spread5->setAlign(1, r, Grid::AlignCenter);
    Spread5->setAlign(cName, r, Grid::AlignLeft);
    for (int c : {cSeikyu, cNyukin, cAtesaki, cKubun, cHeya, cKojin, cDantai, cHaku, cEiji})
        Spread5->setAlign(c, r, Grid::AlignRight);
    Spread5->setAlign(cKaisya, r, Grid::AlignCenter);
    Gokei_Disp();
}

QString F_Seikyusyo::Riyo_Heya_Get() const
{
    db::Recordset rs(app::mainDb(),
                     u"Q_請求書・利用部屋一覧（受付番号から抽出）"_s,
                     Keys::nights(u"Ukeban"_s, app::G.Now_Ukeban));
    // A reception with no nights gives an empty room notation.
    if (!rs.MoveFirst())
        return {};
    // The name of the reception's first room, as the room master holds it.
    Heya_Rec room;
    room.部屋CODE = rs.number(u"部屋CODE");
    Master::Heya_Type_Get(room);
    return room.名称;
}

void F_Seikyusyo::Command4_Click()
{
    const int k = Spread5->activeRow();
    const int n = Spread5->maxRows();
    // When remove fails (no valid current row), nothing changes.
    if (!m_list.remove(k))
        return;
    {
        GridFill fill(*Spread5);
        // The alignments below the removed row move up one, so each row keeps its own. E.g.
        // removing row 2 of 4 copies row 3 to 2 and row 4 to 3.
        for (int r = k; r < n; ++r)
            for (int c = 1; c <= cLast; ++c)
                Spread5->setAlign(c, r, Spread5->align(c, r + 1));
    }
    Split_List_Show();
    Spread5->setActiveRow(0);
    Gokei_Disp();
    // No split is current until one is selected: the fields are cleared and locked, and the
    // lines of no split are shown on the left.
    Now_Edaban = 0;
    Seikyu_Num->setText(u"0"_s);
    Split_Fields_Enable(false);
    Grids_Refill();
}

void F_Seikyusyo::Split_Fields_Enable(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             Shimei2,       Kaisya2,    Heya_Name,     sNin,       sNin2,    sBiko,
             Option1[0],    Option1[1], Option1[2],    Option1[3], Check3,   Check4,
             Cmd_Uwarituke, Cmd_UKaijo, Cmd_Nwarituke, Cmd_NKaijo, Command6, Command10,
             Command8,      Command7,   Command11,     Command9,   Command13})
        w->setEnabled(on);
    // Seikyu_Row_Put and Check3_Click do nothing while Select_Chu is set, so the blanks written
    // here are not stored into a split.
    if (!on) {
        Select_Chu = true;
        for (QLineEdit *e : {Shimei2, Kaisya2, Heya_Name, sNin, sNin2, sBiko})
            e->clear();
        Check3->setChecked(false);
        Check4->setChecked(false);
        SeikyuBi->clear();
        Select_Chu = false;
    }
}

void F_Seikyusyo::Command5_Click()
{
    Seikyu_Select();
}

void F_Seikyusyo::Seikyu_Select()
{
    // Select_Chu stays set while the fields are filled, so changes made by filling are not written
    // back halfway.
    Select_Chu = true;
    const QString today = txt::ymd(ui::services().today());
    HakkouBi->setText(today);
    const int k = Spread5->activeRow();
    if (k < 1 || k > Spread5->maxRows())
        return;
    Split_Fields_Enable(true);
    Select_Chu = true;
    Seikyu_Num->setText(QString::number(k));
    Now_Edaban = k;
    // Rows are 1-based and the split list is 0-based, so row k is split k - 1.
    const Seikyu::Split s = m_list.splits()[size_t(k - 1)];
    Heya_Name->setText(s.部屋表記);
    sBiko->setText(s.備考);
    sNin->setText(s.個人);
    sNin2->setText(s.団体);
    Shimei2->setText(s.氏名);
    Kaisya2->setText(s.会社);
    const auto date = [](const QString &t) {
        const auto d = txt::parseDate(t);
        return d ? txt::ymd(*d) : QString();
    };
    QString seikyuBi = date(s.請求日);
    // An empty billing date falls back to the check-out date shown in Dymd2.
    if (txt::lenByte(seikyuBi) < 1)
        seikyuBi = date(Dymd2->text());
    SeikyuBi->setText(seikyuBi);
    QString hakkouBi = date(s.発行日);
    HakkouBi->setText(hakkouBi.isEmpty() ? today : hakkouBi);
    const qint32 opt = txt::valLong(s.宛名出力);
    // Values 0 to 3 select one of the four address options. Any other value leaves the radio
    // buttons as they were.
    if (opt >= 0 && opt <= 3)
        Option1[size_t(opt)]->setChecked(true);
    Check3->setChecked(txt::valLong(s.泊数印字しない) != 0);
    Check4->setChecked(txt::valLong(s.英字で印字) != 0);
    Grids_Refill();
    // With Select_Chu cleared, Seikyu_Row_Put stores the shown fields into the split and refigures
    // the totals.
    Select_Chu = false;
    Seikyu_Row_Put();
}

void F_Seikyusyo::Grids_Refill()
{
    // Sales come before payments because Uriage_Grid_Set sets Seikyu_Gokei, which Nyukin_Grid_Set
    // subtracts from for the remaining balance. Split 0 stands for the unassigned lines.
    Uriage_Grid_Set(Spread6, 0);
    Uriage_Grid_Set(Spread3, Now_Edaban);
    Nyukin_Grid_Set(Spread7, 0);
    Nyukin_Grid_Set(Spread4, Now_Edaban);
}

void F_Seikyusyo::Seikyu_Row_Put()
{
    const int k = Now_Edaban;
    if (Select_Chu)
        return;
    // A line changed or moved may have nights on other splits: their figures are computed
    // again from their lines, and the current split's from its grids below.
    Seikyu_Kingaku_Put(k);
    if (k < 1 || k > Spread5->maxRows()) {
        Gokei_Disp();
        return;
    }
    // The split's sales total is the sum of the amount column (3) of its grid. Nyukin_Kei keeps
    // the value the last Nyukin_Grid_Set gave it.
    qint64 sum = 0;
    for (int r = 1; r <= Spread3->maxRows(); ++r)
        sum += Seikyu::cellAmount(Spread3->text(3, r));
    Uriage_Kei = sum;
    Seikyu::Split s;
    s.氏名 = txt::nullTrim(Shimei2->text());
    s.会社 = txt::nullTrim(Kaisya2->text());
    s.部屋名 = txt::nullTrim(Heya_Name->text());
    // The last checked option wins. When none is checked, 宛名出力 keeps the Split default.
    for (int i = 0; i < 4; ++i)
        if (Option1[size_t(i)]->isChecked())
            s.宛名出力 = QString::number(i);
    s.請求日 = txt::nullTrim(SeikyuBi->text());
    s.発行日 = txt::nullTrim(HakkouBi->text());
    s.部屋表記 = txt::nullTrim(Heya_Name->text());
    s.備考 = txt::nullTrim(sBiko->text());
    s.個人 = txt::nullTrim(sNin->text());
    s.団体 = txt::nullTrim(sNin2->text());
    s.泊数印字しない = Check3->isChecked() ? u"1"_s : u"0"_s;
    s.英字で印字 = Check4->isChecked() ? u"1"_s : u"0"_s;
    m_list.put(k, s, Uriage_Kei, Nyukin_Kei);
    Split_List_Show();
    // The totals under the split list follow the row at once: after a line is added, changed
    // or deleted, or a payment moved, they would otherwise show the old sum.
    Gokei_Disp();
}

void F_Seikyusyo::Seikyu_Kingaku_Put(int except)
{
    // The group flag follows Check1, which Header_Load set from the header's 連泊１行.
    m_list.refigure(Check1->isChecked() ? 1 : 0, app::G.Now_Ukeban, except);
    Split_List_Show();
}

void F_Seikyusyo::Gokei_Disp()
{
    const auto t = m_list.totals();
    Seikyu2->setText(Seikyu::yen(t.seikyu));
    Nyukin2->setText(Seikyu::yen(t.nyukin));
    // Printing every invoice is offered only when there are two or more splits.
    Command12->setEnabled(Spread5->maxRows() >= 2);
}

void F_Seikyusyo::Option1_Click(int)
{
    Seikyu_Row_Put();
}

void F_Seikyusyo::Check3_Click()
{
    if (!Select_Chu && Now_Edaban >= 1 && Now_Edaban <= Spread5->maxRows()) {
        // Only the current split's two print options are updated, not its other fields.
        m_list.putPrintOptions(Now_Edaban, Check3->isChecked(), Check4->isChecked());
        Split_List_Show();
    }
    Gokei_Disp();
}

void F_Seikyusyo::Check4_Click()
{
    Check3_Click();
}

// ---- line grids ------------------------------------------------------------------------------

void F_Seikyusyo::Uriage_Grid_Set(Grid *grid, int edaban)
{
    // While no split is current its grid lists nothing (the unassigned lines have their own).
    const bool none = grid == Spread3 && edaban < 1;
    // A new Uriage_Lines object stands in for the lines of no split, so the grid is left empty.
    const auto lines = none ? Seikyu::Uriage_Lines{}
                            : Seikyu::Uriage_Lines_Get(Check1->isChecked() ? 1 : 0, edaban);
    {
        GridFill fill(*grid);
        grid->setMaxRows(0);
        for (const Seikyu::Uriage_Line &l : lines.rows) {
            const int r = grid->maxRows() + 1;
            grid->setMaxRows(r);
            // Column 3 (amount) is summed by Seikyu_Row_Put, column 5 (line number) is read by
            // Command10 and Command8, and column 6 is read by the assign buttons as the line's
            // key.
            const QString cells[] = {l.code,
                                     l.name,
                                     QString::number(l.count),
                                     QString::number(l.amount),
                                     l.date,
                                     l.gyo,
                                     l.shikibetu,
                                     l.heya};
            // Count and amount get alignment 1, and the text columns get 2.
            const int aligns[] = {2, 2, 1, 1, 2, 2, 2, 2};
            for (int c = 0; c <= 7; ++c) {
                grid->setText(c, r, cells[c]);
                grid->setAlign(c, r, aligns[c]);
            }
        }
        grid->setActiveRow(0);
    }
    if (edaban > 0) {
        Kihon->setText(Seikyu::yen(lines.kihon));
        Services->setText(Seikyu::yen(lines.service));
        Nyutozei->setText(Seikyu::yen(0));
        Syohizei->setText(Seikyu::yen(lines.zei));
        // The split's sales total is base plus service plus tax, e.g. 10000 + 1000 + 800 = 11800.
        // The remaining balance subtracts the payments last figured.
        Uriage_Kei = lines.kihon + lines.service + lines.zei;
        Seikyu_Gokei = Uriage_Kei;
        Uriage->setText(Seikyu::yen(Uriage_Kei));
        SeikyuZan->setText(Seikyu::yen(Seikyu_Gokei - Nyukin_Kei2));
    } else if (edaban == 0 && grid == Spread6) {
        Mi_Uri->setText(Seikyu::yen(lines.amount));
    }
    if (none) {
        // No split is current: its figures show nothing.
        for (QLabel *l : {Kihon, Services, Syohizei, Uriage, SeikyuZan})
            l->setText(Seikyu::yen(0));
        Seikyu_Gokei = 0;
    }
}

void F_Seikyusyo::Nyukin_Grid_Set(Grid *grid, int edaban)
{
    // While no split is current its grid lists nothing (the unassigned lines have their own).
    const bool none = grid == Spread4 && edaban < 1;
    const auto lines =
        none ? Seikyu::Nyukin_Lines{} : Seikyu::Nyukin_Lines_Get(app::G.Now_Ukeban, edaban);
    {
        GridFill fill(*grid);
        grid->setMaxRows(0);
        for (const Seikyu::Nyukin_Line &l : lines.rows) {
            const int r = grid->maxRows() + 1;
            grid->setMaxRows(r);
            // Column 4 (line number) is read as the payment's key by the assign, change and delete
            // buttons.
            const QString cells[] = {l.code, l.name, QString::number(l.amount), l.date, l.gyo};
            const int aligns[] = {2, 2, 1, 2, 2};
            for (int c = 0; c <= 4; ++c) {
                grid->setText(c, r, cells[c]);
                grid->setAlign(c, r, aligns[c]);
            }
        }
        grid->setActiveRow(0);
    }
    // The split's payment grid always sets the payment figures, so with no split they fall to
    // zero. The unassigned grid shows only its total, in Mi_Nyu.
    if (edaban > 0 || grid == Spread4) {
        Nyukin->setText(Seikyu::yen(lines.nyukin));
        Maeuke->setText(Seikyu::yen(lines.maeuke));
        Credit->setText(Seikyu::yen(0));
        // Payments and advance payments make the split's payment total, e.g. 5000 + 3000 = 8000.
        Nyukin_Kei = lines.nyukin + lines.maeuke;
        NyukinKei->setText(Seikyu::yen(Nyukin_Kei));
        Nyukin_Kei2 = Nyukin_Kei;
        SeikyuZan->setText(Seikyu::yen(Seikyu_Gokei - Nyukin_Kei2));
    } else {
        Mi_Nyu->setText(Seikyu::yen(lines.amount));
    }
}

void F_Seikyusyo::Cmd_Uwarituke_Click()
{
    const int r = Spread6->activeRow();
    if (r < 1 || Now_Edaban < 1)
        return;
    // The sales line keyed by column 6 of the unassigned grid moves to the current split. Passing
    // 0, as Cmd_UKaijo does, returns it to the unassigned lines.
    Seikyu::SplitList::assignSales(txt::valLong(Spread6->text(6, r)), Now_Edaban);
    Uriage_Grid_Set(Spread6, 0);
    Uriage_Grid_Set(Spread3, Now_Edaban);
    // The split's payment grid is refilled too, because its figures set the balance shown for the
    // split.
    Nyukin_Grid_Set(Spread4, Now_Edaban);
    Seikyu_Row_Put();
    Gokei_Disp();
}

void F_Seikyusyo::Cmd_UKaijo_Click()
{
    const int r = Spread3->activeRow();
    if (r < 1 || Now_Edaban < 1)
        return;
    Seikyu::SplitList::assignSales(txt::valLong(Spread3->text(6, r)), 0);
    Uriage_Grid_Set(Spread6, 0);
    Uriage_Grid_Set(Spread3, Now_Edaban);
    Seikyu_Row_Put();
    Gokei_Disp();
}

void F_Seikyusyo::Cmd_Nwarituke_Click()
{
    const int r = Spread7->activeRow();
    if (r < 1 || Now_Edaban < 1)
        return;
    Seikyu::SplitList::assignPayment(
        app::G.Now_Ukeban, txt::valLong(Spread7->text(4, r)), Now_Edaban);
    Uriage_Grid_Set(Spread3, Now_Edaban);
    Nyukin_Grid_Set(Spread4, Now_Edaban);
    Seikyu_Row_Put();
    Nyukin_Grid_Set(Spread7, 0);
}

void F_Seikyusyo::Cmd_NKaijo_Click()
{
    const int r = Spread4->activeRow();
    if (r < 1 || Now_Edaban < 1)
        return;
    Seikyu::SplitList::assignPayment(app::G.Now_Ukeban, txt::valLong(Spread4->text(4, r)), 0);
    Nyukin_Grid_Set(Spread4, Now_Edaban);
    Nyukin_Grid_Set(Spread7, 0);
    Seikyu_Row_Put();
}

void F_Seikyusyo::Check1_Click()
{
    // Only the views change: the splits of the list, registered or not, stay as they are.
    Uriage_Grid_Set(Spread6, 0);
    Uriage_Grid_Set(Spread3, Now_Edaban);
    Seikyu_Row_Put();
    Gokei_Disp();
}

// ---- line entry --------------------------------------------------------------------------------

int F_Seikyusyo::Next_Gyo(const QString &query, bool payments)
{
    const auto &g = app::G;
    db::Params params;
    // Only the payment query takes parameters (facility and reception). The sales query runs
    // without any.
    if (payments)
        params = {Keys::sisetu(), {u"Ukeban"_s, g.Now_Ukeban}};
    db::Recordset rs(app::mainDb(), query, params);
    qint32 top = 0;
    // The next line number is the highest found plus one. E.g. 1, 2 and 5 give 6, and no rows give
    // 1.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        top = std::max(top, rs.number(u"行番号"));
    return top + 1;
}

void F_Seikyusyo::Meisai_Renumber()
{
    // Each of the kinds 0 to 2 of the old reception's lines is numbered again after a sales line
    // is added or changed.
    for (int kind = 0; kind <= 2; ++kind)
        Meisai::Meisai_Sikibetu_Set(app::G.Old_Ukeban, kind);
}

void F_Seikyusyo::Uriage_Refresh()
{
    Uriage_Grid_Set(Spread3, Now_Edaban);
    Uriage_Grid_Set(Spread6, 0);
    Seikyu_Row_Put();
}

void F_Seikyusyo::Nyukin_Refresh()
{
    Nyukin_Grid_Set(Spread4, Now_Edaban);
    Nyukin_Grid_Set(Spread7, 0);
    Seikyu_Row_Put();
}

bool F_Seikyusyo::Line_Dialog(bool sales)
{
    auto &g = app::G;
    // The hand-over globals are set before the line window opens. Dlg_Kekka is reset to 0 so that
    // only that window's own -1 counts as confirmed.
    g.Yobidasi_Moto = u"1"_s;
    g.Seikyu_Dymd1 = Dymd1->text();
    g.Seikyu_HakuLbl = HakuLbl->text();
    g.Dlg_Kekka = 0;
    if (sales)
        app::openWindow(win::F_Yoyaku_Uriage, this);
    else
        app::openWindow(win::F_Yoyaku_Nyukin, this);
    return g.Dlg_Kekka == -1;
}

void F_Seikyusyo::Uriage_Line_Done(const QString &button)
{
    Rireki::Rireki_Add(button + u" <"_s + txt::nullTrim(app::G.Kamoku_Name) + u">"_s);
    Meisai_Renumber();
    Uriage_Refresh();
}

void F_Seikyusyo::Command6_Click()
{
    auto &g = app::G;
    g.Uriage_Mode = 0;
    // A new sales line takes the next free line number and belongs to the current split.
    g.Uriage_Gyo = qint16(Next_Gyo(u"QW_請求書明細_LIST(グループ)"_s, false));
    g.Tuika_Edaban = g.Seikyu_Edaban = qint16(Now_Edaban);
    if (Line_Dialog(true))
        Uriage_Line_Done(u"売上科目追加ボタン"_s);
}

void F_Seikyusyo::Command10_Click()
{
    auto &g = app::G;
    const int r = Spread3->activeRow();
    if (r < 1)
        return;
    // The line to change is named by the line number in column 5 of the split's grid.
    g.Uriage_Gyo = qint16(txt::valLong(Spread3->text(5, r)));
    g.Uriage_Mode = 1;
    g.Seikyu_Edaban = qint16(Now_Edaban);
    if (Line_Dialog(true))
        Uriage_Line_Done(u"売上科目変更ボタン"_s);
}

void F_Seikyusyo::Command8_Click()
{
    const int r = Spread6->activeRow();
    if (r < 1)
        return;
    {
        // The three views lose the line together or not at all.
        db::WorkTransaction tx(app::mainDb());
        // The line to delete comes from the unassigned grid, named by its column 5.
        Uriage::Uriage_Line_Del(qint16(txt::valLong(Spread6->text(5, r))), Ukeban->text(), tx.db());
        tx.commit();
    }
    Uriage_Refresh();
}

void F_Seikyusyo::Command7_Click()
{
    auto &g = app::G;
    g.Nyukin_Mode = 0;
    // A new payment takes the next free line number among the reception's payments.
    g.Nyukin_Gyo = qint16(Next_Gyo(u"QW_請求書・請求明細データ（入金）"_s, true));
    g.Tuika_Edaban = qint16(Now_Edaban);
    if (!Line_Dialog(false))
        return;
    Rireki::Rireki_Add(u"入金科目追加ボタン <"_s + txt::nullTrim(g.Kamoku_Name) + u">"_s);
    Nyukin_Refresh();
}

void F_Seikyusyo::Command11_Click()
{
    auto &g = app::G;
    const int r = Spread4->activeRow();
    if (r < 1)
        return;
    // The payment to change is named by column 4 of the split's payment grid.
    g.Nyukin_Gyo = qint16(txt::valLong(Spread4->text(4, r)));
    g.Nyukin_Mode = 1;
    if (!Line_Dialog(false))
        return;
    Rireki::Rireki_Add(u"入金科目変更ボタン <"_s + txt::nullTrim(g.Kamoku_Name) + u">"_s);
    Nyukin_Refresh();
}

void F_Seikyusyo::Command9_Click()
{
    const auto &g = app::G;
    const int r = Spread7->activeRow();
    if (r < 1)
        return;
    // The payment deleted is the one selected in the unassigned payment grid.
    Nyukin::Work_Line_Del(g.Now_Ukeban, txt::valLong(Spread7->text(4, r)));
    Nyukin_Refresh();
}

// ---- staff -----------------------------------------------------------------------------------

void F_Seikyusyo::Tanto_LostFocus()
{
    const QString t = txt::nullTrim(Tanto->text());
    // The staff code is formatted with the pattern "00". An empty code clears the name.
    const QString code = txt::formatAs(t, u"00");
    Tanto->setText(code);
    // Tanto_Name_Get's second output is not needed here.
    QString unused;
    TantoMei->setText(code.isEmpty() ? QString() : Master::Tanto_Name_Get(code, unused));
}

void F_Seikyusyo::Cmd_Tanto_Click()
{
    auto &g = app::G;
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Select_Tanto, this);
    if (g.Dlg_Kekka == -1) {
        // When the selection window is confirmed, its chosen code and name are taken. Otherwise
        // focus returns to the code field.
        Tanto->setText(txt::formatAs(g.Dlg_Code, u"00"));
        TantoMei->setText(g.Dlg_Name);
    } else {
        Tanto->setFocus();
    }
}

// ---- registering -----------------------------------------------------------------------------

QString F_Seikyusyo::tooLargeText()
{
    return u"請求金額が大きすぎます。"_s + Kingaku::billingLimitText();
}

QString F_Seikyusyo::splitsTooLargeText(const std::vector<int> &splits)
{
    QStringList numbers;
    for (const int n : splits)
        numbers << QString::number(n);
    // The split numbers are joined with "、", e.g. splits 1 and 3 give "請求書 1、3 の" followed by the
    // limit text.
    return u"請求書 %1 の"_s.arg(numbers.join(u"、"_s)) + tooLargeText();
}

QString F_Seikyusyo::registrationFailure(const std::exception &e)
{
    QString why;
    // The failure is explained by its type: too-large splits are named by number, an overflow
    // gives the general limit text, a database error gives its desk text, and any other error
    // shows only the headline.
    if (const auto *t = dynamic_cast<const Seikyu::TooLarge *>(&e)) {
        why = splitsTooLargeText(t->splits);
    } else if (dynamic_cast<const txt::Overflow *>(&e)) {
        why = tooLargeText();
    } else if (const auto *d = dynamic_cast<const db::Error *>(&e)) {
        why = ui::deskText(*d);
    }
    return why.isEmpty() ? u"登録できませんでした。"_s : u"登録できませんでした。\n"_s + why;
}

void F_Seikyusyo::Command1_Click()
{
    auto &g = app::G;
    // What a field still holds is taken before registering, as leaving it would.
    Tanto_LostFocus();
    Seikyu_Row_Put();
    // An empty staff name means the code named no valid staff member, so nothing is registered.
    if (txt::lenByte(txt::nullTrim(TantoMei->text())) < 1) {
        ui::services().message(u"操作担当を確認して下さい"_s, ui::Icon::Warning);
        Tanto->setFocus();
        return;
    }
    const QString uke = txt::nullTrim(Ukeban->text());
    const bool checkout = Check2->isChecked();
    // Status 3 marks a check-out and 2 a stay that is billed but not checked out. It is written to
    // the header and to every night.
    const int status = checkout ? 3 : 2;
    try {
        // The splits, status, nights, sales, payments and history are stored together or not at
        // all in this one transaction.
        db::Transaction tx(app::mainDb());
        Seikyu::Seikyu_List_Save(uke, splits(), Check1->isChecked() ? 1 : 0);
        Master::Header_Status_Set(uke, qint16(status), Check1->isChecked() ? 1 : 0);
        {
            db::Recordset rs(app::mainDb(), u"Q_請求書_部屋予約"_s, Keys::nights(u"Ukeban"_s, uke));
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                db::steps::edit(rs);
                db::steps::set(rs, u"ステータス", status);
                db::steps::update(rs);
            }
        }
        Uriage::Uriage_Toroku(uke);
        Nyukin::Work_Save(g.Now_Ukeban);
        // A history entry is added only when the stay moves between status 2 and 3 in either
        // direction.
        if (Old_Status == 2 && checkout)
            Rireki::Rireki_Add(u"請求書作成・チェックアウト"_s);
        else if (Old_Status == 3 && !checkout)
            Rireki::Rireki_Add(u"請求書作成・チェックアウト解除"_s);
        Rireki::Rireki_Add(u"請求書作成・終了"_s);
        Rireki::Rireki_Save(Tanto->text(), uke);
        tx.commit();
    } catch (const std::exception &e) {
        // Rolled back: nothing of this registration is stored, and the window stays open.
        Module1::Error_Put(u"invoice registration of "_s + uke, QString::fromUtf8(e.what()));
        ui::services().warn(registrationFailure(e));
        return;
    }
    // -1 tells the opener the invoice was registered. The mark is then released before the window
    // closes.
    g.Dlg_Kekka = -1;
    m_registered = true;
    Form_Unload();
    accept();
}

// ---- printing --------------------------------------------------------------------------------

Seikyu::Stay F_Seikyusyo::stay() const
{
    Seikyu::Stay s;
    s.ukeban = app::G.Now_Ukeban;
    s.group = Check1->isChecked() ? 1 : 0;
    s.checkin = txt::nullTrim(Dymd1->text());
    s.checkout = txt::nullTrim(Dymd2->text());
    s.haku = txt::nullTrim(HakuLbl->text());
    return s;
}

QString F_Seikyusyo::printTooLargeText(const std::vector<int> &splits)
{
    return u"印刷できませんでした。\n"_s + splitsTooLargeText(splits);
}

void F_Seikyusyo::refusePrintTooLarge(const std::vector<int> &splits)
{
    ui::services().warn(printTooLargeText(splits));
}

void F_Seikyusyo::Command13_Click()
{
    // A preview needs a current split.
    if (Now_Edaban < 1)
        return;
    // The shown fields are stored first, so the preview uses them.
    Seikyu_Row_Put();
    try {
        Seikyu::Print_Edit_Set(
            stay(), splits(), Now_Edaban, Check3->isChecked(), Check4->isChecked());
    } catch (const Seikyu::TooLarge &e) {
        // Neither the preview nor the print opens on a total an invoice cannot bill.
        return refusePrintTooLarge(e.splits);
    }
    F_Seikyusyo_Kakunin k(*this, this);
    k.Form_Load();
    ui::services().openModal(k);
}

void F_Seikyusyo::Command12_Click()
{
    Seikyu_Row_Put();
    int n = 0;
    try {
        // A nonzero n is shown as the number of the invoice that could not be printed.
        n = Seikyu::Print_All(stay(), splits(), this);
    } catch (const Seikyu::TooLarge &e) {
        // Every split's total is worked out before the first is printed.
        return refusePrintTooLarge(e.splits);
    }
    if (n != 0)
        ui::services().warn(u"請求書 %1 を印刷できませんでした。"_s.arg(n));
}
