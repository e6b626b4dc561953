/*
 * Reads, saves and sums a reception's invoice splits, and stages and prints them. Seikyu_List_Save
 * and the print paths first compute each split's billed amount with Seikyu_Gokei, so an amount
 * past 32 bits is refused before anything is written. Printing goes through print-database work
 * tables that each call clears and refills. For one split, Work_SeikyuAll_Set fills QWP_請求書,
 * Prt_Seikyu_One copies a row into Qw_請求書, Insatu_Meisai_Set writes its print lines and the report
 * prints them. The split's nights and English options also travel through app::G.Dlg_Value[3] and
 * [4].
 */
#include "invoice/Seikyu.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kingaku.h"
#include "app/Log.h"
#include "data/CopyRows.h"
#include "data/Keys.h"
#include "data/Records.h"
#include "data/Seikyusyo.h"
#include "invoice/Rpt_Seikyusyo.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

#include <QVariant>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace Seikyu {

namespace {

// Callers such as Seikyu_Gokei and Insatu_Meisai_Set call this for its range check on a running
// sum and often ignore the result; an amount too large to bill raises txt::Overflow.
qint32 fit32(qint64 v)
{
    return Kingaku::fitBilled(v);
}

// A people count as the single-split print shows it: only a number above 0.
QString positiveOrEmpty(const QString &t)
{
    // Any text that reads as 0 or less gives "", so "0" or "" prints nothing and "3" stays "3".
    return txt::valLong(t) > 0 ? t : QString();
}

// The fields every header row carries, from one split: its amounts as the caller reads them
// (請求額 and 入金額 of the list, the billed amount; none when it passes what an invoice can
// bill).
void putSplit(db::Recordset &rs,
              const QString &ukeban,
              int edaban,
              const Split &s,
              const QString &kojin,
              const QString &dantai,
              const QString &atesaki,
              qint64 seikyu,
              qint64 nyukin,
              std::optional<qint32> gokei)
{
    db::steps::set(rs, u"施設CODE", app::G.Jisisetu_Code);
    db::steps::set(rs, u"受付番号", ukeban);
    db::steps::set(rs, u"枝番", edaban);
    db::steps::set(rs, u"氏名", s.氏名);
    db::steps::set(rs, u"請求額", seikyu);
    db::steps::set(rs, u"入金額", nyukin);
    db::steps::set(rs, u"会社", s.会社);
    db::steps::set(rs, u"宛名出力", txt::valLong(s.宛名出力));
    db::steps::set(rs, u"請求日", s.請求日);
    db::steps::set(rs, u"発行日", s.発行日);
    db::steps::set(rs, u"請求書区分", txt::valLong(s.請求書区分));
    db::steps::set(rs, u"部屋表記", s.部屋表記);
    db::steps::set(rs, u"備考", s.備考);
    db::steps::set(rs, u"個人", kojin);
    db::steps::set(rs, u"団体", dantai);
    db::steps::set(rs, u"泊数印字しない", txt::valLong(s.泊数印字しない));
    db::steps::set(rs, u"英字で印字", txt::valLong(s.英字で印字));
    db::steps::set(rs, u"あて先表記", atesaki);
    // A split with no billed amount gets a null 請求金額, not 0, so the print can tell it apart from a
    // real zero.
    db::steps::set(rs, u"請求金額", gokei ? QVariant(*gokei) : QVariant());
}

} // namespace

qint64 amount(const db::Recordset &rs, QStringView field)
{
    // A field the row lacks (empty optional) and a null value both count 0, so a sum over rows
    // never fails on a gap.
    const auto v = rs.value(field);
    if (!v || v->isNull())
        return 0;
    return txt::valSigned(txt::nullTrim(*v));
}

QString yen(qint64 v)
{
    return txt::formatAs(v, u"#,##0");
}

qint64 cellAmount(QStringView text)
{
    // Rounds to the nearest whole amount with halves away from zero, e.g. 12.5 gives 13 and -12.5
    // gives -13.
    return std::llround(txt::val(text));
}

QString Atesaki(const QString &option, const QString &name, const QString &company, bool nameFirst)
{
    const QString n = txt::nullTrim(name), c = txt::nullTrim(company);
    const QString o = txt::nullTrim(option);
    if (o == u"0")
        return n;
    if (o == u"1")
        return c;
    if (o == u"2")
        return nameFirst ? n + u"  "_s + c : c + u"  "_s + n;
    return {};
}

qint64 Uriage_Gaku(const db::Recordset &rs)
{
    // For example, 数量 2, 泊数 3 and 金額 5000 give 30000; overflow is not checked here.
    return amount(rs, u"数量") * amount(rs, u"泊数") * amount(rs, u"金額");
}

qint64 Nyukin_Gaku(const db::Recordset &rs)
{
    return amount(rs, u"数量") * amount(rs, u"単価");
}

Uriage_Lines Uriage_Lines_Get(int group, int edaban)
{
    Uriage_Lines out;
    db::Recordset rs(app::mainDb(),
                     u"QW_売上データ（請求）_枝番とグループから抽出"_s,
                     {{u"Group"_s, group}, {u"edaban"_s, edaban}});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Uriage_Line l;
        // The row's count weights every per-unit component below. For example, 数量 2 × 泊数 3 = 6, so
        // a 基本金額 of 10000 adds 60000 to kihon.
        l.count = amount(rs, u"数量") * amount(rs, u"泊数");
        l.amount = Uriage_Gaku(rs);
        // The code is padded to three digits, e.g. 7 shows as "007".
        l.code = txt::formatAs(rs.value(u"売上CODE").value_or(QVariant()), u"000");
        l.name = rs.text(u"名称");
        l.date = rs.text(u"売上日");
        l.gyo = rs.text(u"行番号");
        l.shikibetu = rs.text(u"識別コード");
        l.heya = rs.text(u"部屋表記");
        out.amount += l.amount;
        out.kihon += amount(rs, u"基本金額") * l.count;
        out.service += (amount(rs, u"サービス料(内)") + amount(rs, u"サービス料(外)")) * l.count;
        out.zei += (amount(rs, u"消費税(内)") + amount(rs, u"消費税(外)")) * l.count;
        out.rows.push_back(l);
    }
    return out;
}

Nyukin_Lines Nyukin_Lines_Get(const QString &ukeban, int edaban)
{
    Nyukin_Lines out;
    db::Recordset rs(
        app::mainDb(),
        u"QW_請求書・請求明細データ（入金）_LIST"_s,
        {Keys::sisetu(), {u"Ukeban"_s, ukeban}, {u"edaban"_s, edaban}});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Nyukin_Line l;
        l.amount = Nyukin_Gaku(rs);
        l.code = txt::formatAs(rs.value(u"入金CODE").value_or(QVariant()), u"00");
        l.name = rs.text(u"入金名称");
        l.date = rs.text(u"入金日");
        l.gyo = rs.text(u"行番号");
        out.amount += l.amount;
        // A row flagged as either an advance or a reservation payment goes to maeuke; every other
        // row goes to nyukin. Both also count in amount.
        if (amount(rs, u"前受け") != 0 || amount(rs, u"予約") != 0)
            out.maeuke += l.amount;
        else
            out.nyukin += l.amount;
        out.rows.push_back(l);
    }
    return out;
}

qint32 Seikyu_Gokei(int group, qint16 edaban)
{
    db::Recordset rs(app::mainDb(),
                     u"QW_売上データ（請求）_枝番とグループから抽出"_s,
                     {{u"Group"_s, group}, {u"edaban"_s, edaban}});
    // Uses the same query and filter as Uriage_Lines_Get, but sums every per-unit component rather
    // than 金額.
    qint64 sum = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const qint64 m = amount(rs, u"数量") * amount(rs, u"泊数");
        const qint64 unit = amount(rs, u"基本金額") + amount(rs, u"サービス料(内)") +
                            amount(rs, u"サービス料(外)") + amount(rs, u"消費税(内)") +
                            amount(rs, u"消費税(外)");
        // For example, base 10000, service in 1000, tax in 1100 and the outside parts 0 make unit
        // 12100; × 数量 2 × 泊数 3 gives 72600.
        sum += unit * m;
        // The running sum is checked after every row, so an overflow midway throws even if later
        // negative rows would bring the sum back into range. This makes the narrowing on return
        // exact.
        fit32(sum);
    }
    return qint32(sum);
}

TooLarge::TooLarge(std::vector<int> splits)
    : splits(std::move(splits))
{
}

namespace {

// The billed amount of split `edaban`; none when it passes what an invoice can bill.
std::optional<qint32> billedOrNone(int group, int edaban)
{
    try {
        // Only txt::Overflow becomes "none"; a database error still propagates.
        return Seikyu_Gokei(group, qint16(edaban));
    } catch (const txt::Overflow &) {
        return std::nullopt;
    }
}

// The billed amounts of splits 1 to `count`; TooLarge naming every split whose amount passes
// what an invoice can bill.
std::vector<qint32> billedOrRefused(int group, int count)
{
    std::vector<qint32> billed;
    std::vector<int> over;
    // Every split is checked, not just up to the first failure, so TooLarge can name all of them.
    // For example, with three splits and only split 2 over, it throws TooLarge({2}).
    for (int n = 1; n <= count; ++n) {
        if (const auto b = billedOrNone(group, n))
            billed.push_back(*b);
        else
            over.push_back(n);
    }
    if (!over.empty())
        throw TooLarge(std::move(over));
    return billed;
}

} // namespace

std::vector<Split> Seikyu_List_Read(const QString &ukeban)
{
    std::vector<Split> out;
    for (Seikyusyo_Rec &stored : Master::Seikyusyo_List_Get(app::mainDb(), ukeban)) {
        Split s;
        // Only the stored base part is assigned; 部屋名 stays empty because the stored record does
        // not carry it.
        static_cast<Seikyusyo_Rec &>(s) = std::move(stored);
        out.push_back(std::move(s));
    }
    return out;
}

void Seikyu_List_Save(const QString &ukeban, const std::vector<Split> &splits, int group)
{
    // The billed amounts are computed before the delete below, so a TooLarge refusal leaves the
    // stored invoices as they were.
    const std::vector<qint32> billed = billedOrRefused(group, int(splits.size()));
    db::Database &d = app::mainDb();
    // The old rows are removed and the list is rewritten with split numbers 1 to n, so a removed
    // split leaves no stale row.
    Master::Seikyusyo_List_Del(ukeban);
    db::Recordset rs(d, u"Q_請求書"_s);
    int n = 0;
    for (const Split &s : splits) {
        ++n;
        db::steps::addNew(rs);
        putSplit(rs,
                 ukeban,
                 n,
                 s,
                 s.個人,
                 s.団体,
                 Atesaki(s.宛名出力, s.氏名, s.会社),
                 txt::valSigned(s.請求額),
                 txt::valSigned(s.入金額),
                 billed[std::size_t(n - 1)]);
        db::steps::update(rs);
    }
}

// ---- printing ------------------------------------------------------------------------------

namespace {

// The header rows of every split in `query`. With a nights text (the single-split print) the
// people counts print only above 0 and each split gets the nights text unless it asks not to
// print it; without one (the all-splits staging) the counts are copied as they are.
void fillHeaders(const QString &query,
                 const QString &ukeban,
                 const std::vector<Split> &splits,
                 int group,
                 const std::optional<QString> &haku)
{
    // A split past what an invoice can bill is not printed: its row carries no billed amount,
    // and its list amounts as the list holds them, past 32 bits as well.
    std::vector<std::optional<qint32>> gokei;
    // The billed amounts are read from the main database before the print transaction opens. An
    // overflow here does not stop the staging; it only leaves that split's 請求金額 null.
    for (size_t i = 0; i < splits.size(); ++i)
        gokei.push_back(billedOrNone(group, int(i + 1)));
    db::WorkTransaction wt(app::printDb());
    db::Recordset rs(wt.db(), query);
    // The table is cleared first, so it holds only this reception's splits after the commit.
    db::steps::deleteAll(rs);
    for (size_t i = 0; i < splits.size(); ++i) {
        const Split &s = splits[i];
        db::steps::addNew(rs);
        putSplit(rs,
                 ukeban,
                 int(i + 1),
                 s,
                 haku ? positiveOrEmpty(s.個人) : s.個人,
                 haku ? positiveOrEmpty(s.団体) : s.団体,
                 Atesaki(s.宛名出力, s.氏名, s.会社),
                 cellAmount(s.請求額),
                 cellAmount(s.入金額),
                 gokei[i]);
        // Only the single-split print sets the nights text; the all-splits staging leaves 泊数表記 for
        // Prt_Seikyu_One to fill.
        if (haku)
            db::steps::set(
                rs, u"泊数表記", txt::valLong(s.泊数印字しない) == 0 ? *haku : QString());
        db::steps::update(rs);
    }
    rs.Close();
    wt.commit();
}

} // namespace

void Work_Seikyu_Set(const QString &ukeban,
                     const std::vector<Split> &splits,
                     int group,
                     const QString &haku)
{
    fillHeaders(u"Qw_請求書"_s, ukeban, splits, group, haku);
}

void Work_SeikyuAll_Set(const QString &ukeban, const std::vector<Split> &splits, int group)
{
    fillHeaders(u"QWP_請求書"_s, ukeban, splits, group, std::nullopt);
}

bool Prt_Seikyu_One(int n, const QString &haku, qint16 &edaban, bool &noNights, bool &english)
{
    db::WorkTransaction wt(app::printDb());
    db::Recordset staged(wt.db(), u"QWP_請求書"_s);
    staged.MoveFirst();
    // Moves to row n counted from 1, e.g. n = 3 steps forward twice. Running past the end gives
    // false before anything is written.
    for (int i = 1; i < n && !staged.Eof(); ++i)
        staged.MoveNext();
    if (staged.Eof())
        return false;
    // A field the staged header lacks throws here, before the print header is touched.
    static const char16_t *const headerFields[] = {u"施設CODE",
                                                   u"受付番号",
                                                   u"枝番",
                                                   u"氏名",
                                                   u"請求額",
                                                   u"入金額",
                                                   u"会社",
                                                   u"宛名出力",
                                                   u"請求日",
                                                   u"発行日",
                                                   u"請求書区分",
                                                   u"部屋表記",
                                                   u"備考",
                                                   u"個人",
                                                   u"団体",
                                                   u"泊数印字しない",
                                                   u"英字で印字",
                                                   u"請求金額"};
    const CopyRows::Fields copied(staged, CopyRows::fieldList(headerFields));
    db::Recordset rs(wt.db(), u"Qw_請求書"_s);
    // Qw_請求書 is emptied so that the report sees only this one split.
    db::steps::deleteAll(rs);
    db::steps::addNew(rs);
    copied.setInto(rs);
    noNights = txt::valLong(staged.text(u"泊数印字しない")) != 0;
    english = txt::valLong(staged.text(u"英字で印字")) != 0;
    // The split number comes from the staged row, not from n. The caller uses it for the print
    // lines and the document name.
    edaban = qint16(txt::valLong(staged.text(u"枝番")));
    db::steps::set(
        rs,
        u"あて先表記",
        Atesaki(staged.text(u"宛名出力"), staged.text(u"氏名"), staged.text(u"会社"), true));
    db::steps::set(rs, u"泊数表記", noNights ? QString() : haku);
    db::steps::update(rs);
    rs.Close();
    staged.Close();
    wt.commit();
    return true;
}

void Insatu_Meisai_Set(const Insatu_Opts &o)
{
    // The lines are computed first from the work copies (read through the print file's links),
    // then written in one local transaction.
    struct Line
    {
        // kind 0 marks sales, spacer and sum lines, 1 marks payment lines; kin2 is set only on
        // payment lines, and stay only on sales lines.
        int kind = 0;
        QString kamoku, heya, hiduke, ran1, ran2;
        qint32 kin1 = 0;
        std::optional<qint32> kin2;
        bool stay = false;
    };

    std::vector<Line> lines;
    qint64 total = 0, tax = 0;
    {
        db::Recordset rs(app::printDb(),
                         u"QW_請求書明細_LIST(枝番指定)"_s,
                         {{u"Group"_s, o.group}, {u"edaban"_s, o.edaban}});
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const qint64 n = amount(rs, u"数量") * amount(rs, u"泊数");
            // The printed line amount includes only the inside service charge and inside tax; the
            // outside parts go on a separate line below.
            const qint64 lineAmount =
                fit32((amount(rs, u"基本金額") + amount(rs, u"サービス料（内）") +
                       amount(rs, u"消費税（内）")) *
                      n);
            total += lineAmount;
            // The tax line counts both inside and outside tax. For example, tax in 1000 and tax
            // out 100 with 数量 × 泊数 = 2 add 2200.
            tax += fit32((amount(rs, u"消費税（内）") + amount(rs, u"消費税（外）")) * n);
            Line l;
            l.kamoku = rs.text(o.english ? u"英字名称" : u"名称");
            l.heya = rs.text(u"部屋表記");
            l.hiduke = txt::md(rs.text(u"売上日"));
            l.kin1 = qint32(lineAmount);
            l.ran1 = yen(lineAmount) + u" "_s;
            l.stay = true;
            lines.push_back(l);
            const qint64 soto = amount(rs, u"サービス料（外）");
            // A sales line with an outside service charge gets a bracketed line. For example, 1000
            // outside service plus 100 outside tax × 2 gives "(2,200)", and that 2200 is also
            // added to total.
            if (soto != 0) {
                const qint64 svc = fit32((soto + amount(rs, u"消費税（外）")) * n);
                total += svc;
                Line s;
                s.kamoku = u"   (サービス料)"_s;
                s.kin1 = qint32(svc);
                s.ran1 = u"("_s + yen(svc) + u")"_s;
                lines.push_back(s);
            }
            // Checked after each row, so the first row that takes the totals past 32 bits throws
            // txt::Overflow before anything is written.
            fit32(total);
            fit32(tax);
        }
    }
    lines.push_back(Line{}); // spacer
    Line sum;
    sum.kamoku = o.english ? u"** Amount-billed Sum Total **"_s : u"＊＊　ご請求金額合計　＊＊"_s;
    sum.ran1 = yen(total) + u" "_s;
    lines.push_back(sum);
    Line taxLine;
    taxLine.kamoku =
        o.english ? u"　　　　　　　 (GOVERNMENT TAX "_s : u"　　　　　　　 (内消費税 "_s;
    taxLine.ran1 = yen(tax) + u")"_s;
    lines.push_back(taxLine);
    {
        db::Recordset rs(app::printDb(),
                         u"QW_請求書・請求明細データ（入金）_LIST"_s,
                         {Keys::sisetu(),
                          {u"Ukeban"_s, o.ukeban},
                          {u"edaban"_s, o.edaban}});
        // Payments are listed after the sums and are not subtracted from total.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const qint32 pay = fit32(Nyukin_Gaku(rs));
            Line l;
            l.kind = 1;
            l.kamoku = rs.text(o.english ? u"入金英字名称" : u"入金名称");
            l.hiduke = txt::md(rs.text(u"入金日"));
            l.ran1 = u" "_s;
            l.kin2 = pay;
            l.ran2 = yen(pay) + u" "_s;
            lines.push_back(l);
        }
    }

    db::WorkTransaction wt(app::printDb());
    db::Recordset rs(wt.db(), u"QW_請求書（印字明細）"_s);
    db::steps::deleteAll(rs);
    int gyo = 0;
    for (const Line &l : lines) {
        db::steps::addNew(rs);
        db::steps::set(rs, u"施設CODE", app::G.Jisisetu_Code);
        db::steps::set(rs, u"受付番号", o.ukeban);
        db::steps::set(rs, u"枝番", o.edaban);
        // Lines are numbered from 0 in the order built above: sales, spacer, sum, tax, then
        // payments.
        db::steps::set(rs, u"行", gyo++);
        db::steps::set(rs, u"種類", l.kind);
        db::steps::set(rs, u"科目欄", l.kamoku);
        db::steps::set(rs, u"部屋欄", l.heya);
        db::steps::set(rs, u"日付欄", l.hiduke);
        db::steps::set(rs, u"金額１", l.kin1);
        db::steps::set(rs, u"金額欄１", l.ran1);
        // Only payment lines write the second amount column, so it stays empty on the other lines.
        if (l.kin2) {
            db::steps::set(rs, u"金額２", *l.kin2);
            db::steps::set(rs, u"金額欄２", l.ran2);
        }
        // Only sales lines carry the stay. With noNights the check-out day and nights are blanked,
        // but the check-in day still prints.
        if (l.stay) {
            db::steps::set(rs, u"チェックイン", o.checkin);
            db::steps::set(rs, u"チェックアウト", o.noNights ? QString() : o.checkout);
            db::steps::set(rs, u"泊数", o.noNights ? QString() : o.haku);
        }
        db::steps::update(rs);
    }
    rs.Close();
    wt.commit();
}

namespace {

Insatu_Opts printOpts(const Stay &stay, int edaban, bool noNights, bool english)
{
    Insatu_Opts o;
    o.ukeban = stay.ukeban;
    o.edaban = qint16(edaban);
    o.group = stay.group;
    o.noNights = noNights;
    o.english = english;
    o.checkin = stay.checkin;
    o.checkout = stay.checkout;
    o.haku = stay.haku;
    return o;
}

} // namespace

void Print_Edit_Set(
    const Stay &stay, const std::vector<Split> &splits, int edaban, bool noNights, bool english)
{
    // Only the split being edited must be billable; other splits still get header rows with a null
    // billed amount.
    if (!billedOrNone(stay.group, edaban))
        throw TooLarge({edaban});
    auto &g = app::G;
    // The options are stored in the globals before the work tables are filled, for the
    // confirmation window to read.
    g.Dlg_Value[3] = noNights ? 1 : 0;
    g.Dlg_Value[4] = english ? 1 : 0;
    Work_Seikyu_Set(stay.ukeban, splits, stay.group, stay.haku);
    try {
        Insatu_Meisai_Set(printOpts(stay, edaban, noNights, english));
    } catch (const txt::Overflow &) {
        // An overflow while building the lines is reported as TooLarge for this split, the same as
        // the check above.
        throw TooLarge({edaban}); // the lines are this split's own
    }
}

int Print_All(const Stay &stay, const std::vector<Split> &splits, QWidget *parent)
{
    // The result is discarded; the call is made only so that any split too large to bill throws
    // before anything is staged or printed.
    billedOrRefused(stay.group, int(splits.size()));
    auto &g = app::G;
    Work_SeikyuAll_Set(stay.ukeban, splits, stay.group);
    for (int n = 1; n <= int(splits.size()); ++n) {
        // The first split that cannot be printed ends the run.
        bool ok = false;
        try {
            qint16 edaban = 0;
            bool noNights = false, english = false;
            // A false result means there is no staged row n, and the run then ends with n.
            if (Prt_Seikyu_One(n, stay.haku, edaban, noNights, english)) {
                g.Dlg_Value[3] = noNights ? 1 : 0;
                g.Dlg_Value[4] = english ? 1 : 0;
                Insatu_Meisai_Set(printOpts(stay, edaban, noNights, english));
                Rpt_Seikyusyo r;
                // The document names the invoice, so a failed print says which one it was.
                r.caption = u"請求書 %1-%2"_s.arg(stay.ukeban).arg(edaban);
                r.Prepare(
                    report::RowSource::storedQuery(app::printDb(), Rpt_Seikyusyo::recordSource()));
                // A print that fails by its own account ends the whole run with 0, because it has
                // already told the user.
                if (!r.PrintReport(false, parent))
                    return 0; // the print has said so itself
                ok = true;
            }
        } catch (const std::exception &e) {
            // Any other exception for this split is logged, and the run ends, returning this
            // split's number.
            Module1::Error_Put(u"invoice %1 of %2 not printed"_s.arg(n).arg(stay.ukeban),
                               QString::fromUtf8(e.what()));
        }
        if (!ok)
            return n;
    }
    return 0;
}

} // namespace Seikyu
