/*
 * Keeps the three sales-line views of one reception (normal, summary and billed) in step across
 * the work tables and the stored views. A window first clears the work tables and loads them from
 * the stored rows of Old_Ukeban. When the billed work table comes out empty, it can be built from
 * the normal lines. The window then edits line by line: Uriage_Line_Put rewrites one line's
 * normal, summary and billed rows, and Uriage_Line_Del removes a line from all three tables and
 * renumbers the lines above it. Registration sets the final reception number on every work row,
 * and Uriage_Toroku then replaces the stored rows with the work rows. The billed rows'
 * identification codes are renumbered from 1 on each load and each save.
 */
#include "data/Uriage.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/CopyRows.h"
#include "data/Keys.h"
#include "data/Meisai.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/text/Text.h"

#include <QDate>

#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace Uriage {

namespace {

using namespace db::steps;

// Deletes every row the query returns through `work`; the work queries are opened without
// parameters, so the whole table is emptied.
void clearQuery(db::Database &work, const QString &query)
{
    db::Recordset rs(work, query);
    deleteAll(rs);
}

// The fields a copy of each of the three views carries.
const QStringList tujoFields = CopyRows::fieldList(uriageTujoFields);
const QStringList syukeiFields = CopyRows::fieldList(uriageSyukeiFields);
const QStringList seikyuFields = CopyRows::fieldList(uriageSeikyuFields);

// Appends every row of `source` to `target`; with `numberCodes` the rows' 識別コード (one of
// `target`'s fields) become 1, 2, 3 … in source order.
void copyRows(db::Recordset &source, db::RowAppender &target, bool numberCodes)
{
    CopyRows::Each each;
    if (numberCodes) {
        // The column is looked up once in the target's field list; the lambda then writes
        // CopyRows::code(n) for the n passed with each row and returns true for every row.
        const qsizetype at = target.fields().indexOf(u"識別コード"_s);
        each = [at](std::vector<QVariant> &row, qint32 n) {
            row[size_t(at)] = CopyRows::code(n);
            return true;
        };
    }
    CopyRows::copy(source, target, each);
}

// The key of one line: the facility parameter from Keys::sisetu, then reception Ukeban and line
// gyo; every per-line work query takes these three.
db::Params lineKey(const QString &ukeban, qint32 gyo)
{
    return {Keys::sisetu(), {u"Ukeban"_s, ukeban}, {u"gyo"_s, gyo}};
}

// Adds the billed group (0 for the as-sold rows, 1 for the line's single row), so a billed save or
// delete touches one group only.
db::Params seikyuKey(const QString &ukeban, qint32 gyo, qint16 group)
{
    auto p = lineKey(ukeban, gyo);
    p.push_back({u"Group"_s, group});
    return p;
}

qint32 checkedProduct(qint64 a, qint64 b)
{
    // Both factors arrive as 64-bit values, so the product itself cannot overflow and only the
    // range test decides. Example: 数量 100000 × 単価 30000 = 3,000,000,000, which is above
    // 2,147,483,647 and throws txt::Overflow.
    const qint64 p = a * b;
    if (p < std::numeric_limits<qint32>::min() || p > std::numeric_limits<qint32>::max())
        throw txt::Overflow();
    return qint32(p);
}

// The date of night `night` (1 = the sales date) as "yyyy/mm/dd".
QString nightDate(QDate first, int night)
{
    // Night 1 is the first date itself; night 3 is two days later.
    return txt::ymd(first.addDays(night - 1));
}

QDate salesDate(const QString &text)
{
    const auto d = txt::parseDate(text);
    // A text that parses to no date stops the caller before it writes a row.
    if (!d)
        throw std::invalid_argument("the sales date is no date: " + text.toStdString());
    return *d;
}

// What a line's rows are made of, checked before any row is touched: the sales date exists and
// the summary amounts (数量 × 単価 of the line and of each part) fit in 32 bits. Returns the date.
QDate checkLine(const Uriage_Rec &rec, const std::vector<Bunsan_Part> &parts)
{
    // Callers run this before deleteAll, so a refused line keeps its old rows; checkedProduct's
    // results are discarded here because only its throw matters.
    const QDate first = salesDate(rec.売上日);
    checkedProduct(rec.数量, rec.単価);
    for (const auto &p : parts)
        checkedProduct(rec.数量, p.単価);
    return first;
}

// The largest identification code of the billed work table (0 when it has none).
qint32 maxSikibetu(db::Database &work)
{
    db::Recordset rs(work, u"QW_売上データ（請求）"_s);
    qint32 top = 0;
    // Every row is scanned because the codes need not be in order; an empty table leaves 0, so the
    // first new code is 1.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        top = std::max(top, rs.number(u"識別コード"));
    return top;
}

// Moves every row of a line above `gyo` down by one, in the table the query returns whole.
void renban(db::Database &work, const QString &query, qint16 gyo)
{
    db::Recordset rs(work, query);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const qint32 n = rs.number(u"行番号");
        if (n <= gyo)
            continue;
        if (!rs.Edit())
            fail(rs);
        set(rs, u"行番号", n - 1);
        update(rs);
    }
}

void ukebanSet(db::Database &work, const QString &query, const QString &ukeban)
{
    // The number is trimmed once; every row then gets the same value, and a row that cannot be
    // edited fails before the later rows are written.
    const QString number = txt::nullTrim(ukeban);
    db::Recordset rs(work, query);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (!rs.Edit())
            fail(rs);
        set(rs, u"受付番号", number);
        update(rs);
    }
}

void storedDel(const QString &query, const QString &param, const QString &ukeban)
{
    // The stored views take the facility and the reception number, but the parameter's name
    // differs by view (Ukeban or Uke), so callers pass it in.
    db::Recordset rs(app::mainDb(), query, {Keys::sisetu(), {param, ukeban}});
    deleteAll(rs);
}

void save(const QString &work, const QString &stored, const QStringList &fields, bool codes)
{
    // Both recordsets are on the main connection, whatever connection the window wrote the work
    // table through.
    db::Recordset source(app::mainDb(), work);
    db::RowAppender target(app::mainDb(), stored, fields);
    copyRows(source, target, codes);
}

void load(db::Database &work,
          const QString &stored,
          const QString &param,
          const QString &workQuery,
          const QStringList &fields,
          bool codes)
{
    // The target is opened and emptied before the copy, so the work table ends with only
    // Old_Ukeban's stored rows, and with none when the source has none.
    db::RowAppender target(work, workQuery, fields);
    db::Recordset source(
        app::mainDb(), stored, {Keys::sisetu(), {param, app::G.Old_Ukeban}});
    target.deleteAll();
    copyRows(source, target, codes);
}

// The fields the normal, summary and billed rows of a line all take from the line, with
// `amount` as 金額 (the summary rows write 数量 × 単価 there).
void setLine(db::Recordset &rs, const Uriage_Rec &rec, qint32 amount)
{
    set(rs, u"施設CODE", app::G.Jisisetu_Code);
    set(rs, u"受付番号", rec.受付番号);
    set(rs, u"行番号", rec.行番号);
    set(rs, u"削除", rec.削除);
    set(rs, u"売上CODE", rec.売上CODE);
    set(rs, u"数量", rec.数量);
    set(rs, u"単価", rec.単価);
    set(rs, u"金額", amount);
    set(rs, u"基本金額", rec.基本金額);
    set(rs, u"サービス料(内)", rec.サービス料_内);
    set(rs, u"サービス料（外）", rec.サービス料_外);
    set(rs, u"消費税（内）", rec.消費税_内);
    set(rs, u"消費税（外）", rec.消費税_外);
    set(rs, u"人数", rec.人数);
    set(rs, u"部屋表記", rec.部屋表記);
}

// The fields every billed row of a line takes from the line.
void setSeikyuLine(db::Recordset &rs, const Uriage_Rec &rec, qint16 edaban)
{
    // Billed rows keep the line's own 金額, unlike summary rows, which get 数量 × 単価.
    setLine(rs, rec, rec.金額);
    set(rs, u"請求書枝番", edaban);
}

// The fields a billed row made from a line sets itself (its date, group, nights, split and
// identification code); it takes every other field of the billed row from the line.
bool ownOfBilledRow(QStringView field)
{
    // These five fields are the ones addRow in Work_Seikyu_Fill writes itself; every other billed
    // field is copied from the fill row.
    for (const char16_t *own : {u"売上日", u"集計グループ", u"泊数", u"請求書枝番", u"識別コード"})
        if (field == QStringView(own))
            return true;
    return false;
}

} // namespace

// ---- opening -----------------------------------------------------------------------------

void Work_Tujo_Clear(db::Database &work)
{
    clearQuery(work, u"QW_売上データ（通常）"_s);
}

void Work_Syukei_Clear(db::Database &work)
{
    clearQuery(work, u"QW_売上データ（集計）"_s);
}

void Work_Seikyu_Clear(db::Database &work)
{
    clearQuery(work, u"QW_売上データ（請求）"_s);
}

void Work_Tujo_Load(db::Database &work)
{
    load(work,
         u"Q_売上データ（通常）＿受付番号から抽出"_s,
         u"Ukeban"_s,
         u"QW_売上データ（通常）"_s,
         tujoFields,
         false);
}

void Work_Syukei_Load(db::Database &work)
{
    // The summary view's parameter is named Uke, not Ukeban.
    load(work,
         u"Q_売上データ（集計）＿受付番号から抽出"_s,
         u"Uke"_s,
         u"QW_売上データ（集計）"_s,
         syukeiFields,
         false);
}

void Work_Seikyu_Load(db::Database &work)
{
    // Only the billed load renumbers identification codes, from 1 in the stored view's order.
    load(work,
         u"Q_売上データ（請求）＿受付番号から抽出"_s,
         u"Ukeban"_s,
         u"QW_売上データ（請求）"_s,
         seikyuFields,
         true);
}

std::vector<Fill_Gap> Work_Seikyu_Fill(db::Database &work)
{
    // This form reads the normal lines through the work-table fill query on the main connection;
    // Work_Seikyu_Fill_Stored reads the stored lines of Old_Ukeban instead.
    db::Recordset fill(app::mainDb(), u"QW_売上データ（通常）_FILL"_s);
    return Work_Seikyu_Fill(fill, work);
}

std::vector<Fill_Gap> Work_Seikyu_Fill_Stored(db::Database &work)
{
    db::Recordset fill(app::mainDb(),
                       u"Q_売上データ（通常）_FILL"_s,
                       {Keys::sisetu(), {u"Ukeban"_s, app::G.Old_Ukeban}});
    return Work_Seikyu_Fill(fill, work);
}

std::vector<Fill_Gap> Work_Seikyu_Fill(db::Recordset &fill, db::Database &work)
{
    std::vector<Fill_Gap> gaps;
    db::Recordset rs(work, u"QW_売上データ（請求）"_s);
    // Nothing is built when there are no normal lines or the billed work table already has rows,
    // so a repeated call never doubles the billed rows.
    if (fill.RecordCount() == 0 || rs.RecordCount() > 0)
        return gaps;
    // The line's own fields come from the normal view; a field it lacks throws here, before a
    // billed row is written.
    QStringList copied;
    for (const char16_t *f : uriageSeikyuFields)
        if (!ownOfBilledRow(f))
            copied << QString::fromUtf16(f);
    const CopyRows::Fields line(fill, copied);
    // Codes can start from 1 because the billed table is known to be empty at this point.
    qint32 code = 0;
    auto addRow = [&](qint16 group, const QString &date, const QVariant &nights) {
        addNew(rs);
        line.setInto(rs);
        set(rs, u"集計グループ", group);
        set(rs, u"売上日", date);
        set(rs, u"泊数", nights);
        set(rs, u"請求書枝番", 0);
        // The code is tested against the 16-bit limit of 32767 before it is written.
        if (++code > std::numeric_limits<qint16>::max())
            throw txt::Overflow();
        set(rs, u"識別コード", code);
        update(rs);
    };
    for (fill.MoveFirst(); !fill.Eof(); fill.MoveNext()) {
        const QString text = fill.text(u"DYMD");
        const auto first = txt::parseDate(text);
        // A date as the stored form writes it; a text that is no date stays as it is.
        const QString date = first ? txt::ymd(*first) : text;
        const QVariant haku = fill.value(u"HAKU").value_or(QVariant());
        // A non-zero 宿泊部門 marks a lodging line.
        const bool lodging = fill.number(u"宿泊部門") != 0;
        // Example: a lodging line of 3 nights with a readable date gives three group-0 rows, one
        // per night with 泊数 1, then one group-1 row carrying HAKU. A non-lodging line gives one
        // row in each group.
        if (lodging && first) {
            const qint32 nights = fill.number(u"泊数");
            for (qint32 k = 1; k <= nights; ++k)
                addRow(0, nightDate(*first, k), 1);
        } else {
            // Without a first night the nights cannot be dated: the line stays whole, all its
            // nights in one row, and the caller names it.
            if (lodging)
                gaps.push_back({fill.number(u"行番号"), fill.text(u"名称"), text});
            addRow(0, date, haku);
        }
        // Every fill row, lodging or not, ends with exactly one group-1 row carrying its date as
        // written and HAKU.
        addRow(1, date, haku);
    }
    return gaps;
}

QString Fill_Gap_Text(const std::vector<Fill_Gap> &gaps)
{
    // Each gap adds one line with the row's line number, its name and its sales date as stored.
    QString text = u"売上日が日付でない宿泊の明細があります。泊ごとに分けられないため、"
                   "泊数分を１行にまとめました。売上日を訂正して下さい。"_s;
    for (const Fill_Gap &g : gaps)
        text += u"\n　%1行目　%2　売上日「%3」"_s.arg(g.行番号).arg(g.名称, g.売上日);
    return text;
}

// ---- one line ----------------------------------------------------------------------------

bool Work_Tujo_Get(Uriage_Rec &rec)
{
    db::Recordset rs(
        app::mainDb(), u"QW_売上データ（通常）・GET"_s, lineKey(rec.受付番号, rec.行番号));
    // These three are zeroed before the lookup, so a missing line also leaves them at 0.
    rec.数量 = rec.人数 = rec.泊数 = 0;
    if (!rs.MoveFirst())
        return false;
    const auto num = [&](QStringView f) {
        return rs.number(f);
    };
    rec.削除 = num(u"削除");
    rec.売上CODE = txt::valSigned(rs.text(u"売上CODE"));
    rec.名称 = rs.text(u"名称");
    rec.部門CODE = txt::valSigned(rs.text(u"部門CODE"));
    rec.部門名称 = rs.text(u"部門名称");
    rec.消費税区分 = num(u"消費税区分");
    rec.消費税名称 = rs.text(u"消費税名称");
    rec.サービス区分 = num(u"サービス区分");
    rec.サービス名称 = rs.text(u"サービス名称");
    // A rate of 0 or none counts as the usual 10 %.
    rec.サービス率 = txt::valLong(rs.text(u"サービス率"));
    if (rec.サービス率 == 0)
        rec.サービス率 = 10;
    rec.数量 = num(u"数量");
    rec.人数 = num(u"人数");
    rec.泊数 = num(u"泊数");
    rec.単価 = num(u"単価");
    rec.金額 = num(u"金額");
    rec.基本金額 = num(u"基本金額");
    rec.サービス料_内 = num(u"サービス料(内)");
    rec.サービス料_外 = num(u"サービス料(外)");
    rec.消費税_内 = num(u"消費税(内)");
    rec.消費税_外 = num(u"消費税(外)");
    rec.売上日 = rs.text(u"売上日");
    rec.宿泊部門 = num(u"宿泊部門");
    rec.数量固定 = num(u"数量固定");
    rec.部屋表記 = rs.text(u"部屋表記");
    rec.ルームチャージ = num(u"ルームチャージ");
    return true;
}

void Work_Tujo_Put(const Uriage_Rec &rec, db::Database &work)
{
    db::Recordset rs(work, u"QW_売上データ（通常）・更新"_s, lineKey(rec.受付番号, rec.行番号));
    // The first callback writes the line's fields; only the Failed result is treated as an error.
    const auto written = db::editOrAdd(
        rs,
        [&](db::Recordset &r) {
            setLine(r, rec, rec.金額);
            set(r, u"売上日", rec.売上日);
            set(r, u"泊数", rec.泊数);
        },
        [](db::Recordset &) {});
    if (written == db::EditOrAdd::Failed)
        fail(rs);
}

// ---- summary and billed rows -------------------------------------------------------------

void Syukei_Uriage_Save(const Uriage_Rec &rec,
                        bool lodging,
                        bool package,
                        const std::vector<Bunsan_Part> &parts,
                        db::Database &work)
{
    // Checked before anything is deleted: a refused line keeps its old rows.
    const QDate first = checkLine(rec, parts);
    // checkLine has already tested this product, so it cannot throw here; it is the amount for
    // group 0 and for an undivided group 1.
    const qint32 lineAmount = checkedProduct(rec.数量, rec.単価);

    db::Recordset rs(work, u"QW_売上データ（集計）・更新"_s, lineKey(rec.受付番号, rec.行番号));
    // All summary rows of the line, in both groups, are deleted and written again.
    deleteAll(rs);

    // A package whose set is empty is summed as the line itself in group 1 as well.
    const bool split = package && !parts.empty();
    auto addLine = [&](qint16 group, qint16 tuban, const QString &date) {
        addNew(rs);
        setLine(rs, rec, lineAmount);
        set(rs, u"売上日", date);
        set(rs, u"集計グループ", group);
        set(rs, u"通番", tuban);
        set(rs, u"泊数", rec.泊数);
        update(rs);
    };
    auto addParts = [&](const QString &date) {
        // 通番 restarts at 1 for each night's parts. Each part's 金額 is 数量 × the part's 単価, and its
        // breakdown comes from the part's per-unit AmountParts.
        qint16 k = 0;
        for (const auto &p : parts) {
            addNew(rs);
            set(rs, u"施設CODE", app::G.Jisisetu_Code);
            set(rs, u"受付番号", rec.受付番号);
            set(rs, u"行番号", rec.行番号);
            set(rs, u"売上日", date);
            set(rs, u"集計グループ", 1);
            set(rs, u"通番", ++k);
            set(rs, u"削除", rec.削除);
            set(rs, u"売上CODE", p.売上CODE);
            set(rs, u"数量", rec.数量);
            set(rs, u"単価", p.単価);
            set(rs, u"金額", checkedProduct(rec.数量, p.単価));
            set(rs, u"基本金額", p.unit.基本金額);
            set(rs, u"サービス料(内)", p.unit.サービス料内);
            set(rs, u"サービス料（外）", p.unit.サービス料外);
            set(rs, u"消費税（内）", p.unit.消費税内);
            set(rs, u"消費税（外）", p.unit.消費税外);
            set(rs, u"泊数", 1);
            set(rs, u"人数", rec.人数);
            set(rs, u"部屋表記", rec.部屋表記);
            update(rs);
        }
    };

    if (lodging) {
        // Example: a 2-night lodging line with parts A and B. Night 1 gets a group-0 row with 通番 0
        // and group-1 rows A (通番 1) and B (通番 2); night 2 repeats them on the next date. A 泊数 of 0
        // writes no row.
        for (qint32 n = 1; n <= rec.泊数; ++n) {
            const QString date = nightDate(first, n);
            addLine(0, qint16(n - 1), date);
            if (split)
                addParts(date);
            else
                addLine(1, qint16(n - 1), date);
        }
    } else {
        // A non-lodging line writes 売上日 as given in groups 0 and 1, while its parts get the
        // reformatted date.
        addLine(0, 0, rec.売上日);
        if (split)
            addParts(txt::ymd(first));
        else
            addLine(1, 0, rec.売上日);
    }
}

void Seikyu_Uriage_Save0(const Uriage_Rec &rec, bool lodging, qint16 edaban, db::Database &work)
{
    const QDate first = salesDate(rec.売上日);
    // The largest code is read before this line's rows are deleted, so new codes stay above every
    // code the table held. Example: with a top of 7, a 3-night lodging line gets 8, 9 and 10.
    qint32 code = maxSikibetu(work);
    db::Recordset rs(
        work, u"QW_売上データ（請求）・更新"_s, seikyuKey(rec.受付番号, rec.行番号, 0));
    deleteAll(rs);
    auto addRow = [&](const QString &date, qint32 nights) {
        addNew(rs);
        setSeikyuLine(rs, rec, edaban);
        set(rs, u"集計グループ", 0);
        set(rs, u"売上日", date);
        set(rs, u"泊数", nights);
        set(rs, u"識別コード", ++code);
        update(rs);
    };
    if (lodging) {
        for (qint32 k = 1; k <= rec.泊数; ++k)
            addRow(nightDate(first, k), 1);
    } else {
        // A non-lodging line gets a single row carrying all its nights.
        addRow(rec.売上日, rec.泊数);
    }
}

void Seikyu_Uriage_Save1(const Uriage_Rec &rec, qint16 edaban, db::Database &work)
{
    const QDate first = salesDate(rec.売上日);
    // Read again after Save0 has written, so in the example above the group-1 row gets 11.
    const qint32 code = maxSikibetu(work) + 1;
    db::Recordset rs(
        work, u"QW_売上データ（請求）・更新"_s, seikyuKey(rec.受付番号, rec.行番号, 1));
    deleteAll(rs);
    addNew(rs);
    setSeikyuLine(rs, rec, edaban);
    set(rs, u"集計グループ", 1);
    set(rs, u"売上日", txt::ymd(first));
    set(rs, u"泊数", rec.泊数);
    set(rs, u"識別コード", code);
    update(rs);
}

void Uriage_Line_Put(const Uriage_Rec &rec,
                     bool lodging,
                     bool package,
                     const std::vector<Bunsan_Part> &parts,
                     qint16 edaban,
                     db::Database &work)
{
    // Every check comes before the first write, so a refusal leaves all three work tables as they
    // were.
    checkLine(rec, parts);
    if (lodging && rec.泊数 < 1)
        throw std::invalid_argument("a lodging line needs at least one night");
    // The order is normal, summary, billed group 0, then group 1; Save1's code counts on the rows
    // Save0 has written.
    Work_Tujo_Put(rec, work);
    Syukei_Uriage_Save(rec, lodging, package, parts, work);
    Seikyu_Uriage_Save0(rec, lodging, edaban, work);
    Seikyu_Uriage_Save1(rec, edaban, work);
}

// ---- deleting a line ---------------------------------------------------------------------

void Work_Tujo_Line_Del(qint16 gyo, const QString &ukeban, db::Database &work)
{
    db::Recordset rs(work, u"QW_売上データ（通常）・更新"_s, lineKey(ukeban, gyo));
    deleteAll(rs);
}

void Work_Syukei_Line_Del(qint16 gyo, const QString &ukeban, db::Database &work)
{
    db::Recordset rs(work, u"QW_売上データ（集計）・更新"_s, lineKey(ukeban, gyo));
    deleteAll(rs);
}

void Work_Seikyu_Line_Del(qint16 gyo, const QString &ukeban, db::Database &work)
{
    // The billed key includes the group, so each of the two groups is deleted on its own.
    for (qint16 group : {0, 1}) {
        db::Recordset rs(work, u"QW_売上データ（請求）・更新"_s, seikyuKey(ukeban, gyo, group));
        deleteAll(rs);
    }
}

void Work_Tujo_Renban(qint16 gyo, db::Database &work)
{
    renban(work, u"QW_売上データ（通常）"_s, gyo);
}

void Work_Syukei_Renban(qint16 gyo, db::Database &work)
{
    renban(work, u"QW_売上データ（集計）"_s, gyo);
}

void Work_Seikyu_Renban(qint16 gyo, db::Database &work)
{
    renban(work, u"QW_売上データ（請求）"_s, gyo);
}

void Uriage_Line_Del(qint16 gyo, const QString &ukeban, db::Database &work)
{
    // Each table's line is deleted before that table is renumbered; otherwise renban would move
    // line gyo+1 onto rows still numbered gyo.
    Work_Tujo_Line_Del(gyo, ukeban, work);
    Work_Tujo_Renban(gyo, work);
    Work_Syukei_Line_Del(gyo, ukeban, work);
    Work_Syukei_Renban(gyo, work);
    Work_Seikyu_Line_Del(gyo, ukeban, work);
    Work_Seikyu_Renban(gyo, work);
}

// ---- registering -------------------------------------------------------------------------

void Work_Tujo_Ukeban_Set(const QString &ukeban, db::Database &work)
{
    ukebanSet(work, u"QW_売上データ（通常）"_s, ukeban);
}

void Work_Syukei_Ukeban_Set(const QString &ukeban, db::Database &work)
{
    ukebanSet(work, u"QW_売上データ（集計）"_s, ukeban);
}

void Work_Seikyu_Ukeban_Set(const QString &ukeban, db::Database &work)
{
    ukebanSet(work, u"QW_売上データ（請求）"_s, ukeban);
}

void Uriage_Tujo_Del(const QString &ukeban)
{
    storedDel(u"Q_売上データ（通常）＿受付番号から抽出"_s, u"Ukeban"_s, ukeban);
}

void Uriage_Syukei_Del(const QString &ukeban)
{
    storedDel(u"Q_売上データ（集計）＿受付番号から抽出"_s, u"Uke"_s, ukeban);
}

void Uriage_Seikyu_Del(const QString &ukeban)
{
    storedDel(u"Q_売上データ（請求）＿受付番号から抽出"_s, u"Ukeban"_s, ukeban);
}

void Work_Tujo_Save()
{
    save(u"QW_売上データ（通常）"_s, u"Q_売上データ（通常）"_s, tujoFields, false);
}

void Work_Syukei_Save()
{
    save(u"QW_売上データ（集計）"_s, u"Q_売上データ（集計）"_s, syukeiFields, false);
}

void Work_Seikyu_Save()
{
    // Billed codes are renumbered again on the way into the stored view.
    save(u"QW_売上データ（請求）"_s, u"Q_売上データ（請求）"_s, seikyuFields, true);
}

void Uriage_Toroku(const QString &key)
{
    // Each view is emptied of the reception before its append, so its rows are replaced rather
    // than doubled; a throw partway through relies on the caller's transaction to undo the steps
    // already done.
    Uriage_Tujo_Del(key);
    Work_Tujo_Save();
    Uriage_Syukei_Del(key);
    Work_Syukei_Save();
    Uriage_Seikyu_Del(key);
    Work_Seikyu_Save();
}

} // namespace Uriage
