// The reservation window's commands and lists: registration, closing and deletion (their writes
// are Uketuke's; the window reads its boxes for them and shows the outcome), the room grid, the
// header, the sales and payment lists, the history and the past stays.

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/Module1.h"
#include "app/Paths.h"
#include "app/WindowNames.h"
#include "app/WindowOpener.h"
#include "data/ChartCache.h"
#include "data/Keys.h"
#include "data/Kikan.h"
#include "data/Master.h"
#include "data/Records.h"
#include "data/Rireki.h"
#include "data/Uriage.h"
#include "data/Yoyaku.h"
#include "lookup/KokyakuBoxes.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "reservation/Edit.h"
#include "reservation/F_Yoyaku.h"
#include "reservation/Uketuke.h"
#include "reservation/EditForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using reservation::kWhite;
// Written as a log line of its own after each completed registration, close and deletion, to part
// one operation's log lines from the next.
const QString separator = u"-------------------------------------------------"_s; // 49

// True when the trimmed text has a byte length of zero; every presence check in this file uses it.
bool isEmpty(const QString &s)
{
    return txt::lenByte(txt::nullTrim(s)) < 1;
}

// Puts "20" before the text: "25" becomes "2025". headerRec applies it to the period's check-in
// text, and a missing period gives just "20".
QString twoYear(const QString &yy)
{
    return u"20"_s + yy;
}

} // namespace

// ---- registering and closing --------------------------------------------------------------------

bool F_Yoyaku::Input_Check()
{
    const auto &g = app::G;
    // Each check ends with `return refuse(...)`: the warning is shown, the focus goes to the box
    // named (none when null), and false stops the check at its first failure.
    auto refuse = [](const QString &text, QWidget *focus) {
        ui::services().warn(text);
        if (focus)
            focus->setFocus();
        return false;
    };
    // The checks run in this order: staff, customer number, customer name, then stay or sales
    // date, then birth date.
    if (isEmpty(TantoMei->text()))
        return refuse(u"操作担当を確認して下さい"_s, Tanto);
    // A number whose customer was never looked up has no key to store the reservation under.
    if (isEmpty(Kokyaku->text()) ||
        (Kokyaku_Flag != 1 && !Check1->isChecked() && txt::valLong(Kkey->text()) <= 0))
        return refuse(u"顧客番号を確認して下さい"_s, Kokyaku);
    if (isEmpty(Shimei->text()))
        return refuse(u"顧客氏名を確認して下さい"_s, Shimei);
    // A stay reception needs the held period's check-in and nights. A sales-only entry needs
    // instead a whole sales date, and `bad` names the box to go back to.
    if (g.Nyuryoku_Mode == 0) {
        // No room held: the stay period of an empty grid is no check-in.
        if (isEmpty(CinLbl->text()) || Spread1->maxRows() == 0)
            return refuse(u"チェックイン日付を確認して下さい"_s, nullptr);
        if (isEmpty(HakuLbl->text()))
            return refuse(u"宿泊日数を確認して下さい"_s, nullptr);
    } else {
        QLineEdit *bad = nullptr;
        if (!m_uDate.date(&bad))
            return refuse(u"売上日付を確認して下さい"_s, bad);
    }
    // A birth date is stored whole or not at all.
    std::optional<QDate> birth;
    // birth() fails only on a part-filled date; an empty date passes and is not stored.
    if (!customerBoxes().birth(birth))
        return refuse(u"生年月日を確認して下さい"_s, SeinenYY);
    return true;
}

// Index 1 is the close path and Index 0 registration; any other index does nothing.
void F_Yoyaku::Command2_Click(int Index)
{
    auto &g = app::G;
    if (Index == 1) {
        // The grids are emptied only once the close is stored: a close that fails leaves the
        // window as it was, its next line numbers included.
        QStringList lost;
        try {
            // Tojiru gives back the held rows and returns the rooms that could not be kept. They
            // are warned of only after the window has closed.
            lost = Uketuke::Tojiru();
        } catch (const std::exception &e) {
            failed(u"閉じる処理ができませんでした。"_s, e);
            return;
        }
        Uriage_Clear();
        Spread5->setMaxRows(0);
        g.Dlg_Kekka = 0;
        logLine(u"閉じるボタン"_s);
        closeWindow();
        Edit::Heya_Lost_Warn(lost);
        return;
    }
    if (Index != 0 || !Input_Check())
        return;

    // The questions come first: nothing may wait on the user while the files are locked.
    const bool addCustomer = Kokyaku_Flag == 1 || Check1->isChecked();
    bool replace = false;
    QStringList lines;
    // Old_Kkey stays -1 when no customer key was read at opening, so only a reception opened with
    // a customer is asked about replacing the room users.
    if (Old_Kkey != -1 && (addCustomer || txt::valLong(Kkey->text()) != Old_Kkey)) {
        ui::services().beep();
        if (ui::services().ask(u"顧客変更に伴い、部屋の使用者欄を置き換えても良いですか？"_s)) {
            lines << u"顧客変更により部屋使用者一括更新"_s;
            replace = true;
        }
    }
    // Both questions can be asked. Each yes adds its own history line, and either yes sets
    // replace.
    if (txt::lenByte(txt::nullTrim(Old_Shimei)) != 0 &&
        txt::nullTrim(Shimei->text()) != txt::nullTrim(Old_Shimei)) {
        ui::services().beep();
        if (ui::services().ask(u"顧客氏名に伴い、部屋の使用者欄を置き換えても良いですか？"_s)) {
            lines << u"顧客氏名変更により部屋使用者一括更新"_s;
            replace = true;
        }
    }

    Uketuke::Toroku_Data d;
    // A new reception is stored from its temporary number. A change or check-in is stored from the
    // number it was opened with.
    d.old = g.Yoyaku_Mode == 0 ? Yoyaku::Kari_Ukeban() : g.Now_Ukeban;
    d.stays = stays();
    const auto period = Uketuke::Cin_Haku(d.stays);
    d.cin = period ? period->cin : QString();
    d.customer = customerRec();
    using Customer = Uketuke::Toroku_Data::Customer;
    // Add for a new customer or one added under the same number, Update for a settled existing
    // customer (flag 2), and Keep when the customer was never settled (flag 0).
    d.customerWrite = addCustomer         ? Customer::Add
                      : Kokyaku_Flag == 2 ? Customer::Update
                                          : Customer::Keep;
    d.key = Kkey->text();
    d.lines = lines;
    d.header = headerRec(period);
    d.name = txt::nullTrim(Shimei->text());
    d.company = txt::nullTrim(Kaisya->text());
    d.checkIn = Check2->isChecked();
    d.replace = replace;
    d.tanto = Tanto->text();
    Uketuke::Toroku_Result stored;
    try {
        // The specific refusals are caught before std::exception. A missing night lists the nights
        // no longer held, and the window stays open in every case.
        stored = Uketuke::Toroku(d);
    } catch (const Uketuke::NightsMissing &m) {
        ui::services().warn(u"次の泊が確保されていないため登録できませんでした。\n"_s +
                            m.nights.join(u'\n'));
        return;
    } catch (const Yoyaku::NoCounter &e) {
        failed(u"この施設（施設CODE "_s + QString::number(g.Jisisetu_Code) +
                   u"）の受付番号の行がデータファイルにないため、登録できませんでした。"_s,
               e);
        return;
    } catch (const Yoyaku::NoFreeNumber &e) {
        failed(u"空いている受付番号がないため、登録できませんでした。"_s, e);
        return;
    } catch (const std::exception &e) {
        // Everything rolled back: the rows are still held, the window is as it was.
        failed(u"登録できませんでした。"_s, e);
        return;
    }
    // After a successful store, the labels are recomputed from the grid, and the window shows the
    // stored number: for a new reception, the number it was just given.
    const QString &now = stored.now;
    Cin_Haku_Set();
    Ukeban->setText(now);
    g.Now_Ukeban = now;
    Kkey->setText(stored.key);
    if (g.Yoyaku_Mode == 0)
        ui::services().message(u"受付番号("_s + now + u")で新規登録しました"_s, ui::Icon::None);
    // Tells the opener that the reception was registered.
    g.Dlg_Kekka = -1;
    QString rooms;
    // Each room's short name is appended after a comma, e.g. ",101,102", for the completion log
    // line.
    for (int r = 1; r <= Spread1->maxRows(); ++r)
        rooms += u","_s + Spread1->text(2, r);
    Module1::LogB_Put(u"完了"_s,
                      txt::nullTrim(now) + u","_s + txt::nullTrim(Kokyaku->text()) + u","_s +
                          Shimei->text() + u","_s + TantoMei->text() + rooms);
    Module1::LogB_Put(separator, u" "_s);
    // Ends the modal show; the opener reads Dlg_Kekka afterwards.
    accept();
}

void F_Yoyaku::closeRequested()
{
    // The title-bar close takes the same path as the close button, so held rows are given back
    // either way.
    guard([this] { Command2_Click(1); });
}

// The exception text goes to the error log under this window's name, and the user sees only the
// message.
void F_Yoyaku::failed(const QString &message, const std::exception &e)
{
    Module1::Error_Put(u"F_Yoyaku"_s, QString::fromUtf8(e.what()));
    ui::services().warn(message);
}

void F_Yoyaku::logLine(const QString &what)
{
    // One line with number, customer number, name and staff, then the separator.
    Module1::LogB_Put(what,
                      txt::nullTrim(Ukeban->text()) + u","_s + txt::nullTrim(Kokyaku->text()) +
                          u","_s + Shimei->text() + u","_s + TantoMei->text());
    Module1::LogB_Put(separator, u" "_s);
}

// ---- held room-night rows ---------------------------------------------------------------------

void F_Yoyaku::Spread1_Set()
{
    const auto &g = app::G;
    // All the rows this terminal holds in this facility; the loop keeps those under this
    // reception's number.
    db::Recordset rs(app::mainDb(),
                     u"Q_部屋予約・自分で使用中FULL"_s,
                     {{u"pc"_s, g.Jitanmatu_Code}, Keys::sisetu()});

    // One grid row: consecutive nights in one room.
    struct Run
    {
        qint32 room = 0;
        QString name;
        QDate first;
        int nights = 0;
        std::array<qint32, 4> nin{};
    };

    std::vector<Run> runs;
    QString user;
    bool firstRow = true;
    const QString own = txt::nullTrim(g.Old_Ukeban);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // What this terminal holds under another number (a single-night move on the chart) is
        // not this reservation's.
        if (txt::nullTrim(rs.text(u"受付番号")) != own)
            continue;
        // A row whose date cannot be read is left out of the grid and of the period.
        const auto night = txt::parseDate(rs.text(u"日付"));
        if (!night)
            continue;
        const qint32 room = rs.number(u"部屋CODE");
        // The guest name of the first kept row is written into column 9 of every grid row.
        if (firstRow)
            user = rs.text(u"氏名");
        firstRow = false;
        // A night extends the last run only when it is in the same room and is the night right
        // after that run's end. For example, room 101 on 5/1, 5/2 and 5/3 gives one row of 3
        // nights; 5/1 and 5/3 give two rows.
        if (!runs.empty() && runs.back().room == room &&
            runs.back().first.addDays(runs.back().nights) == *night) {
            ++runs.back().nights;
            continue;
        }
        Run r;
        r.room = room;
        r.name = rs.text(u"略称");
        r.first = *night;
        r.nights = 1;
        // The people counts come from the run's first night only.
        for (int k = 0; k < 4; ++k)
            r.nin[std::size_t(k)] = rs.number(QString(u"人数"_s + QChar(u'１' + k)));
        runs.push_back(r);
    }
    rs.Close();

    bool shortfall = false;
    {
        GridFill fill(*Spread1);
        Spread1->setMaxRows(0);
        for (const Run &r : runs) {
            // A run with a room code below 1 is not shown.
            if (r.room < 1)
                continue;
            const int row = Spread1->maxRows() + 1;
            Spread1->setMaxRows(row);
            Spread1->setActiveRow(row);
            Spread1->setText(1, row, txt::formatAs(r.room, u"000"));
            Spread1->setText(2, row, r.name);
            Spread1->setText(3, row, txt::formatAs(r.first, u"yy/mm/dd"));
            Spread1->setText(4, row, QString::number(r.nights));
            for (int k = 0; k < 4; ++k)
                Spread1->setText(5 + k, row, QString::number(r.nin[std::size_t(k)]));
            Spread1->setText(9, row, user);
            // When the opener asked for a number of nights (skip 0), any run of a different length
            // is a shortfall. It is warned of only for a new stay reservation.
            if (g.Shinki_Haku_Skip == 0 && r.nights != g.Shinki_Haku)
                shortfall = true;
        }
    }
    Cin_Haku_Set();
    if (shortfall && g.Yoyaku_Mode == 0 && g.Nyuryoku_Mode == 0)
        ui::services().warn(u"指定の泊数を確保できません"_s);
}

void F_Yoyaku::Kikan_Disp()
{
    // The period from Master first; an empty grid then clears it.
    Master::Kikan_Disp(0, {CinLbl, HakuLbl});
    // Nothing held is no stay: the labels stay empty rather than show the period's start value.
    if (Spread1->maxRows() == 0) {
        CinLbl->clear();
        HakuLbl->clear();
    }
}

void F_Yoyaku::Cin_Haku_Set()
{
    // Cleared first, so a grid that gives no period leaves both labels empty.
    CinLbl->clear();
    HakuLbl->clear();
    if (const auto period = Uketuke::Cin_Haku(stays())) {
        CinLbl->setText(period->cin);
        HakuLbl->setText(QString::number(period->haku));
    }
}

std::vector<Uketuke::Stay> F_Yoyaku::stays() const
{
    // One stay per grid row: the room code from column 1, the first night's text from column 3 and
    // the nights from column 4.
    std::vector<Uketuke::Stay> list;
    for (int r = 1; r <= Spread1->maxRows(); ++r)
        list.push_back({txt::valLong(Spread1->text(1, r)),
                        Spread1->text(3, r),
                        int(txt::valLong(Spread1->text(4, r)))});
    return list;
}

Kokyaku_Rec F_Yoyaku::customerRec()
{
    Kokyaku_Rec rec;
    rec.電話番号 = txt::nullTrim(Kokyaku->text());
    customerBoxes().read(rec);
    // The birth date is stored only when the three boxes give a date; today's year is passed along
    // with them.
    if (const auto d = txt::birthDate(
            SeinenYY->text(), SeinenMM->text(), SeinenDD->text(), ui::services().today().year()))
        rec.seinen = txt::ymd(*d);
    rec.memo = txt::nullTrim(Memo->toPlainText());
    // The previous-visit date is set to the displayed date.
    rec.zenkai = txt::formatAs(app::G.Hyoji_Hiduke, u"yyyy/mm/dd");
    rec.inkey = txt::nullTrim(Kokyaku->text());
    return rec;
}

Header_Rec F_Yoyaku::headerRec(const std::optional<Uketuke::Period> &period) const
{
    const auto &g = app::G;
    Header_Rec rec;
    // The four people counts, in label order, into 人数１ to 人数４.
    for (std::size_t i = 0; i < 4; ++i) {
        const qint16 n = qint16(txt::valLong(LblNin[i]->text()));
        (i == 0 ? rec.人数１ : i == 1 ? rec.人数２ : i == 2 ? rec.人数３ : rec.人数４) = n;
    }
    rec.電話番号 = txt::nullTrim(Kokyaku->text());
    rec.氏名 = txt::nullTrim(Shimei->text());
    rec.会社 = txt::nullTrim(Kaisya->text());
    // A stay stores the check-in and nights of the held period. A sales-only entry stores its
    // sales date as the check-in, with 0 nights.
    if (g.Nyuryoku_Mode == 0) {
        rec.チェックイン = twoYear(period ? period->cin : QString());
        rec.泊数 = qint16(period ? period->haku : 0);
    } else {
        rec.チェックイン = m_uDate.text();
        rec.泊数 = 0;
    }
    // White is stored as 0, and Header_Get turns 0 back into white.
    rec.色表示 = m_iro == kWhite ? 0 : m_iro;
    rec.メモ = txt::nullTrim(Memo2->toPlainText());
    rec.区分 = g.Nyuryoku_Mode;
    return rec;
}

// ---- header
// ---------------------------------------------------------------------------------------

void F_Yoyaku::Header_Get()
{
    const auto &g = app::G;
    // The stored header of the reception being opened. The window's own boxes are not read here.
    const auto h = Master::Header_Get(g.Select_Ukeban);
    if (!h)
        return; // no header: the window keeps its fields
    // The mark was written by the claim at opening.
    Kkey->setText(h->顧客KEY != 0 ? QString::number(h->顧客KEY) : QString());
    Kokyaku->setText(h->電話番号);
    Bango->setText(h->電話番号);
    Lbl_Status->setText(QString::number(h->ステータス));
    const qint16 nin[] = {h->人数１, h->人数２, h->人数３, h->人数４};
    for (int i = 0; i < 4; ++i)
        LblNin[std::size_t(i)]->setText(QString::number(nin[i]));
    Memo2->setPlainText(txt::nullTrim(h->メモ));
    setIro(h->色表示 == 0 ? kWhite : h->色表示);
    // A check-in that parses fills the sales-date boxes; one that does not leaves them as they
    // were.
    if (const auto cin = txt::parseDate(h->チェックイン)) {
        U_Nen->setText(txt::formatAs(*cin, u"yy"));
        U_Gat->setText(txt::formatAs(*cin, u"mm"));
        U_Nit->setText(txt::formatAs(*cin, u"dd"));
    }
    // The customer's boxes are loaded only when the header carried a key.
    if (!Kkey->text().isEmpty())
        Kokyaku_Disp(Kkey->text());
}

// ---- sales and payment lists --------------------------------------------------------------------

int F_Yoyaku::chosenRow(const Grid &grid) const
{
    // The active row counts only when it lies within the grid and is selected. Otherwise the
    // result is 0, and each command that uses it does nothing.
    const int row = grid.activeRow();
    const auto sel = grid.selectedRows();
    if (row < 1 || row > grid.maxRows() || std::find(sel.begin(), sel.end(), row) == sel.end())
        return 0;
    return row;
}

void F_Yoyaku::Uriage_List()
{
    const auto &g = app::G;
    // The sales lines of this reception in this terminal's work table.
    db::Recordset rs(app::mainDb(),
                     u"QW_売上データ（通常）・Spread"_s,
                     Keys::reception(u"Ukeban"_s, g.Old_Ukeban));
    qint64 total = 0;
    GridFill fill(*Spread4);
    Spread4->setMaxRows(0);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Amounts are read signed: a refund line lowers the total instead of vanishing.
        auto num = [&](QStringView f) {
            return qint64(txt::valSigned(rs.text(f)));
        };
        // Effective quantity is quantity × nights. For example, 2 × 3 = 6, so a 5000 amount shows
        // 30000 in column 5.
        const qint64 n = num(u"数量") * num(u"泊数");
        const int row = Spread4->maxRows() + 1;
        Spread4->setMaxRows(row);
        Spread4->setText(1, row, txt::formatAs(num(u"売上CODE"), u"000"));
        Spread4->setText(2, row, rs.text(u"名称"));
        Spread4->setText(3, row, QString::number(n));
        Spread4->setText(4, row, QString::number(num(u"単価")));
        Spread4->setText(5, row, QString::number(num(u"金額") * n));
        Spread4->setText(6, row, QString::number(num(u"基本金額") * n));
        // Inclusive and exclusive tax are added and then multiplied by the same quantity; service
        // charges are handled the same way in column 8.
        Spread4->setText(7, row, QString::number((num(u"消費税(内)") + num(u"消費税(外)")) * n));
        Spread4->setText(
            8, row, QString::number((num(u"サービス料(内)") + num(u"サービス料(外)")) * n));
        Spread4->setText(9, row, rs.text(u"売上日"));
        total += num(u"金額") * n;
    }
    // The signed sum, e.g. 1234567 is shown as "1,234,567".
    Urikin->setText(txt::formatAs(total, u"#,##0"));
}

void F_Yoyaku::Nyukin_Show(const std::vector<Nyukin::Line> &lines)
{
    qint64 total = 0;
    {
        GridFill fill(*Spread5);
        Spread5->setMaxRows(0);
        for (const Nyukin::Line &l : lines) {
            const int row = Spread5->maxRows() + 1;
            Spread5->setMaxRows(row);
            // The code is shown with two digits, and the total adds each line's amount.
            Spread5->setText(1, row, txt::formatAs(l.code, u"00"));
            Spread5->setText(2, row, l.name);
            Spread5->setText(3, row, QString::number(l.amount));
            Spread5->setText(4, row, l.date);
            total += l.amount;
        }
    }
    Nyukin->setText(txt::formatAs(total, u"#,##0"));
}

void F_Yoyaku::Nyukin_List()
{
    // Rereads the payment lines, which live in the stored table, and redraws them.
    Nyukin_Show(Uketuke::Nyukin_Read());
}

void F_Yoyaku::Uriage_Clear()
{
    // Only the grid is emptied; the work lines are untouched.
    Spread4->setMaxRows(0);
}

void F_Yoyaku::handOverStay()
{
    auto &g = app::G;
    // What the sales and payment windows read. The sales-date parts are passed only for a
    // sales-only entry, and empty otherwise.
    g.Yoyaku_CinLbl = CinLbl->text();
    g.Yoyaku_HakuLbl = HakuLbl->text();
    g.Yoyaku_U_Nen = g.Nyuryoku_Mode == 1 ? U_Nen->text() : QString();
    g.Yoyaku_U_Gat = g.Nyuryoku_Mode == 1 ? U_Gat->text() : QString();
    g.Yoyaku_U_Nit = g.Nyuryoku_Mode == 1 ? U_Nit->text() : QString();
    g.Yobidasi_Moto = u"0"_s;
}

void F_Yoyaku::Command11_Click()
{
    auto &g = app::G;
    g.Uriage_Mode = 0;
    // Mode 0 adds a line; the next line number is the row count plus one.
    g.Uriage_Gyo = qint16(Spread4->maxRows() + 1);
    g.Seikyu_Edaban = 0;
    g.Tuika_Edaban = 0;
    handOverStay();
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Yoyaku_Uriage, this);
    // Only a line the sub-window stored (-1) writes history and rereads the list.
    if (g.Dlg_Kekka != -1)
        return;
    Rireki::Rireki_Add(u"売上科目追加ボタン <"_s + g.Kamoku_Name + u">"_s);
    Uriage_List();
}

void F_Yoyaku::Command12_Click()
{
    auto &g = app::G;
    const int row = chosenRow(*Spread4);
    if (row == 0)
        return;
    // Mode 1 changes the chosen line, identified by its row number.
    g.Uriage_Gyo = qint16(row);
    g.Uriage_Mode = 1;
    g.Seikyu_Edaban = 0;
    handOverStay();
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Yoyaku_Uriage, this);
    if (g.Dlg_Kekka != -1)
        return;
    Rireki::Rireki_Add(u"売上科目変更ボタン <"_s + g.Kamoku_Name + u">"_s);
    Uriage_List();
}

void F_Yoyaku::Command13_Click()
{
    auto &g = app::G;
    const int row = chosenRow(*Spread4);
    if (row == 0)
        return;
    g.Uriage_Gyo = qint16(row);
    g.Kamoku_Name = txt::nullTrim(Spread4->text(2, row));
    {
        // The line's deletion and its history line are committed together.
        db::Transaction tx(app::mainDb());
        Uriage::Uriage_Line_Del(g.Uriage_Gyo, Ukeban->text());
        Rireki::Rireki_Add(u"売上科目削除ボタン <"_s + g.Kamoku_Name + u">"_s);
        tx.commit();
    }
    Uriage_List();
}

void F_Yoyaku::Command14_Click()
{
    auto &g = app::G;
    g.Nyukin_Mode = 0;
    // Mode 0 adds a payment under the next line number.
    g.Nyukin_Gyo = qint16(Spread5->maxRows() + 1);
    handOverStay();
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Yoyaku_Nyukin, this);
    if (g.Dlg_Kekka != -1)
        return;
    Rireki::Rireki_Add(u"入金科目追加ボタン <"_s + g.Kamoku_Name + u">"_s);
    Nyukin_List();
}

void F_Yoyaku::Command15_Click()
{
    auto &g = app::G;
    const int row = chosenRow(*Spread5);
    if (row == 0)
        return;
    // Mode 1 changes the chosen payment line.
    g.Nyukin_Gyo = qint16(row);
    g.Nyukin_Mode = 1;
    handOverStay();
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Yoyaku_Nyukin, this);
    if (g.Dlg_Kekka != -1)
        return;
    Rireki::Rireki_Add(u"入金科目変更ボタン <"_s + g.Kamoku_Name + u">"_s);
    Nyukin_List();
}

void F_Yoyaku::Command16_Click()
{
    auto &g = app::G;
    const int row = chosenRow(*Spread5);
    if (row == 0)
        return;
    g.Nyukin_Gyo = qint16(row);
    g.Kamoku_Name = Spread5->text(2, row);
    // The deletion reads the line number from Nyukin_Gyo, set above. The list is redrawn before
    // the history line is written.
    Master::Nyukin_Meisai_Del();
    Nyukin_List();
    Rireki::Rireki_Add(u"入金科目削除ボタン <"_s + g.Kamoku_Name + u">"_s);
}

// ---- rooms through the room editor -------------------------------------------------------------

void F_Yoyaku::Cmd_Hensyu_Click()
{
    auto &g = app::G;
    // The room editor and the later grid rebuild both go by Old_Ukeban, so it is set to the shown
    // number first.
    g.Old_Ukeban = Ukeban->text();
    g.Dlg_Kekka = 0;
    app::openWindow(win::F_Yoyaku_Edit, this);
    if (g.Dlg_Kekka != -1)
        return;
    Rireki::Rireki_Add(u"予約内容を編集ボタン"_s);
    Spread1_Set();
    // The people counts set by the room editor replace the shown ones.
    const std::array<qint16, 4> nin{g.Nin_Max1, g.Nin_Max2, g.Nin_Max3, g.Nin_Max4};
    for (std::size_t i = 0; i < 4; ++i)
        LblNin[i]->setText(QString::number(nin[i]));
    Uketuke::Hanyo_Set();
    // The labels come from the period, and are cleared again if no room is left.
    Kikan_Disp();
}

// ---- deletion -----------------------------------------------------------------------------------

void F_Yoyaku::Cmd_Massyo_Click()
{
    auto &g = app::G;
    // The question comes before the staff check, so a refusal asks nothing more.
    if (!ui::services().ask(u"この予約を抹消しますか？"_s))
        return;
    if (isEmpty(TantoMei->text())) {
        ui::services().warn(u"操作担当を確認して下さい"_s);
        Tanto->setFocus();
        return;
    }
    try {
        // Deletes the reception this window opened. When it fails, nothing is reported as deleted
        // and the window stays open.
        Uketuke::Massyo(g.Old_Ukeban);
    } catch (const std::exception &e) {
        failed(u"抹消できませんでした。"_s, e);
        return;
    }
    g.Dlg_Kekka = -1;
    logLine(u"予約削除"_s);
    accept();
}

// ---- history and past stays
// ----------------------------------------------------------------------

void F_Yoyaku::Rireki_Disp()
{
    // Customer numbers "02" and "99" hide the visit fields and list no history.
    if (visitHidden()) {
        setVisitFieldsVisible(false);
        return;
    }
    setVisitFieldsVisible(app::G.Nyuryoku_Mode == 0);
    const auto lines = Rireki::Rireki_List(app::G.Old_Ukeban);
    GridFill fill(*Spread2);
    Spread2->setMaxRows(0);
    for (const auto &l : lines) {
        const int row = Spread2->maxRows() + 1;
        Spread2->setMaxRows(row);
        const auto at = txt::parseDateTime(l.日時);
        // A time that cannot be parsed is shown raw in column 1, with column 2 left empty.
        Spread2->setText(1, row, at ? txt::formatAs(*at, u"yyyy/mm/dd aaa") : l.日時);
        Spread2->setText(2, row, at ? txt::formatAs(*at, u"hh:nn:ss") : QString());
        Spread2->setText(3, row, l.担当名);
        Spread2->setText(4, row, l.履歴);
    }
}

void F_Yoyaku::Kako_Disp()
{
    if (visitHidden()) {
        setVisitFieldsVisible(false);
        Spread6->setMaxRows(0); // no earlier customer's stays stay listed
        return;
    }
    setVisitFieldsVisible(app::G.Nyuryoku_Mode == 0);
    // Every stay of the customer on screen, by key; the reception open here is skipped below.
    db::Recordset rs(app::mainDb(), u"Q_部屋予約・過去履歴"_s, {{u"Kokyaku"_s, Kkey->text()}});
    // The archive file is opened once for the whole list, at its first archived stay.
    std::unique_ptr<db::Database> archive;
    GridFill fill(*Spread6);
    Spread6->setMaxRows(0);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString number = rs.text(u"受付番号");
        if (number == txt::nullTrim(Ukeban->text()))
            continue;
        const qint32 kako = rs.number(u"KAKO");
        // Checked before a row is added, so the list stops after 21 rows.
        if (Spread6->maxRows() > 20)
            break;
        const int row = Spread6->maxRows() + 1;
        Spread6->setMaxRows(row);
        Spread6->setText(1, row, number);
        Spread6->setText(2, row, txt::formatAs(rs.text(u"チェックイン"), u"yyyy/mm/dd"));
        Spread6->setText(3, row, rs.text(u"泊数"));
        qint64 people = 0;
        bool complete = true;
        for (int k = 0; k < 4; ++k) {
            const auto v = rs.value(QString(u"人数"_s + QChar(u'１' + k)));
            // The people total is left blank when any of the four counts is missing or null.
            if (!v || !v->isValid() || v->isNull())
                complete = false;
            else
                people += v->toLongLong();
        }
        Spread6->setText(4, row, complete ? QString::number(people) : QString());
        qint64 amount = 0;
        std::array<QString, 4> rooms;
        try {
            db::Database *file = &app::mainDb();
            // KAKO nonzero means the stay is in the archive file, which is opened at the first
            // such stay and reused for the rest.
            if (kako != 0) {
                if (!archive)
                    archive =
                        std::make_unique<db::Database>(Paths::programPath(u"kelvane_s.imp"_s));
                file = archive.get();
            }
            amount = Kako_Kingaku(*file, number);
            rooms = Kako_Heya(*file, number);
        } catch (const db::Error &e) {
            // A main-file error still breaks off the list. Only an archive error is logged, and
            // that row keeps amount 0 and no rooms.
            if (kako == 0)
                throw;
            // An archive that cannot be read shows the stay without amount and rooms.
            Module1::Error_Put(u"past stay"_s, QString::fromUtf8(e.what()));
        }
        Spread6->setText(5, row, txt::formatAs(amount, u"#,##0"));
        Spread6->setAlign(5, row, Grid::AlignRight);
        for (int k = 0; k < 4; ++k)
            Spread6->setText(6 + k, row, rooms[std::size_t(k)]);
        // Column 10 keeps the archive flag that Command1 hands on.
        Spread6->setText(10, row, QString::number(kako));
    }
}

qint64 F_Yoyaku::Kako_Kingaku(db::Database &file, const QString &ukeban)
{
    qint64 amount = 0;
    db::Recordset rs(
        file, u"Q_データ・当日滞在者_売上金額"_s, Keys::reception(u"Ukeban"_s, ukeban));
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Each line adds SURYO times each of the five amounts. For example, SURYO 2 with base 1000
        // and external tax 100 gives 2200.
        const qint64 n = rs.number(u"SURYO");
        for (QStringView f : {u"基本金額",
                              u"サービス料（内）",
                              u"サービス料（外）",
                              u"消費税（内）",
                              u"消費税（外）"})
            amount += n * rs.number(f);
    }
    return amount;
}

std::array<QString, 4> F_Yoyaku::Kako_Heya(db::Database &file, const QString &ukeban)
{
    std::array<QString, 4> names;
    db::Recordset rs(
        file, u"Q_部屋予約・過去履歴から利用部屋"_s, Keys::nights(u"Ukeban"_s, ukeban));
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString n = rs.text(u"略称");
        if (n.isEmpty())
            continue;
        // Short names fill the four slots in first-seen order. A name already in a slot is not
        // added again, and a fifth distinct name is dropped.
        for (QString &slot : names) {
            if (slot == n)
                break;
            if (slot.isEmpty()) {
                slot = n;
                break;
            }
        }
    }
    return names;
}

void F_Yoyaku::Command1_Click()
{
    auto &g = app::G;
    const int row = chosenRow(*Spread6);
    if (row == 0)
        return;
    // The past window reads the number and whether it is archived from these globals.
    g.Kako_Ukeban = txt::nullTrim(Spread6->text(1, row));
    g.Kako_Flag = txt::valLong(Spread6->text(10, row));
    app::openWindow(win::F_KakoData, this);
}
