/*
 * Reads and writes the master, header, customer, payment-line and report tables through stored
 * queries. Lookups fill a caller's record from the first row of a keyed query. Writers set fields
 * in a fixed order and stop at the first that fails, so a row is never updated half-filled. The
 * customer add, update and delete each run in one transaction, so the customer row, its
 * phone-index rows and the references to it change together. Room-side queries take
 * Keys::heyaSisetu and reception-side queries take Keys::sisetu.
 */
#include "data/Master.h"

#include "app/Db.h"
#include "app/Globals.h"
#include "data/Keys.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Steps.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"
#include "platform/ui/Services.h"

#include <sqlite3.h>

#include <array>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace Master {

namespace {

using db::steps::fail;

// "free1" … "free6", "f1" … "f6".
QString numbered(QStringView stem, int n)
{
    // No padding: 1 gives "free1", and the "f" stem gives "f1".
    return stem.toString() + QString::number(n);
}

// Adds the phone-index rows of one customer: its customer number always (even when empty), then
// each phone that is not empty. False at the first row that cannot be written.
bool addPhoneIndex(db::Recordset &idx, const Kokyaku_Rec &rec, qint32 key)
{
    // Each index row takes its number and the customer key; the chain stops at the first failing
    // step, and that step's row is not updated.
    auto add = [&](const QString &number) {
        return idx.AddNew() && idx.Set(u"電話番号", number) && idx.Set(u"顧客KEY", key) &&
               idx.Update();
    };
    // The main number is indexed even when it is empty after trimming, so every customer has at
    // least one index row. An empty main number and only tel2 set give two rows.
    if (!add(txt::nullTrim(rec.電話番号)))
        return false;
    for (const QString *tel : {&rec.tel1, &rec.tel2, &rec.tel3}) {
        const QString t = txt::nullTrim(*tel);
        // A phone equal to the main number still gets its own row; only an empty phone is left
        // out.
        if (txt::lenByte(t) > 0 && !add(t))
            return false;
    }
    return true;
}

// The customer fields the add and the update both write, from the same members; false at the
// first field that cannot take its value.
bool setCustomerFields(db::Recordset &rs, const Kokyaku_Rec &rec)
{
    // Texts are trimmed before they are written; seibetu and ken go in as held.
    bool set =
        rs.Set(u"tel1", txt::nullTrim(rec.tel1)) && rs.Set(u"tel2", txt::nullTrim(rec.tel2)) &&
        rs.Set(u"tel3", txt::nullTrim(rec.tel3)) && rs.Set(u"Shimei", txt::nullTrim(rec.shimei)) &&
        rs.Set(u"kaisya", txt::nullTrim(rec.kaisya)) && rs.Set(u"seibetu", rec.seibetu) &&
        rs.Set(u"jusyo1", txt::nullTrim(rec.jusyo1)) &&
        rs.Set(u"jusyo2", txt::nullTrim(rec.jusyo2)) &&
        rs.Set(u"yubin", txt::nullTrim(rec.yubin)) && rs.Set(u"ken", rec.ken) &&
        rs.Set(u"mail", txt::nullTrim(rec.mail));
    // free1 to free6 come from rec.free[0] to rec.free[5]; the loop ends at the first Set that
    // fails.
    for (int i = 0; i < 6 && set; ++i)
        set = rs.Set(numbered(u"free", i + 1), rec.free[i]);
    return set && rs.Set(u"memo", txt::nullTrim(rec.memo));
}

} // namespace

// ---- master lookups ----------------------------------------------------------------------

void Bumon_Get(Bumon_Rec &rec)
{
    // The results of MoveFirst and the reads are not checked; only 部門名称 is cleared first, so 数量固定
    // and 宿泊部門 start from the caller's values.
    db::Recordset rs(app::mainDb(), u"Q_売上部門_GET"_s, {{u"Code"_s, rec.Code}});
    rec.部門名称.clear();
    rs.MoveFirst();
    rs.getText(u"部門名称", rec.部門名称);
    rs.getNumberOfText(u"数量固定", rec.数量固定);
    rs.getWholeOfText(u"宿泊部門", rec.宿泊部門);
    rs.Close();
}

void Service_Name_Get(qint32 code, QString &name)
{
    db::Recordset rs(app::mainDb(), u"Q_サービス区分_GET"_s, {{u"Code"_s, code}});
    // The name is cleared before the read, and the read's result is not checked.
    name.clear();
    rs.MoveFirst();
    rs.getText(u"サービス名称", name);
    rs.Close();
}

void Zei_Name_Get(qint32 code, QString &name)
{
    // Same pattern as Service_Name_Get, on the tax-class master.
    db::Recordset rs(app::mainDb(), u"Q_消費税区分_GET"_s, {{u"Code"_s, code}});
    name.clear();
    rs.MoveFirst();
    rs.getText(u"消費税名称", name);
    rs.Close();
}

void Uriage_Kamoku_Get(Uriage_Rec &rec)
{
    // The code is passed as text here, while the service and tax lookups pass it as a number.
    db::Recordset rs(
        app::mainDb(), u"Q_売上科目_GET"_s, {{u"Code"_s, QString::number(rec.売上CODE)}});
    // Only the five name texts are cleared; the numeric fields keep the caller's values where the
    // row does not supply them.
    rec.名称.clear();
    rec.部門名称.clear();
    rec.消費税名称.clear();
    rec.サービス名称.clear();
    rec.入湯税名称.clear();
    rs.MoveFirst();
    rs.getWholeOfValue(u"単価", rec.科目単価);
    rs.getText(u"名称", rec.名称);
    rs.getText(u"部門名称", rec.部門名称);
    rs.getWholeOfValue(u"数量固定", rec.数量固定);
    rs.getWholeOfValue(u"宿泊部門", rec.宿泊部門);
    rs.getText(u"サービス名称", rec.サービス名称);
    rs.getText(u"入湯税名称", rec.入湯税名称);
    rs.getText(u"消費税名称", rec.消費税名称);
    rs.getWholeOfValue(u"サービス区分", rec.サービス区分);
    rs.getWholeOfValue(u"入湯区分", rec.入湯区分);
    rs.getWholeOfValue(u"消費税区分", rec.消費税区分);
    rs.getWholeOfValue(u"サービス率", rec.サービス率);
    rs.getWholeOfValue(u"分散セット", rec.分散セット);
    rs.getWholeOfValue(u"ルームチャージ", rec.ルームチャージ);
    rs.Close();
}

void Nyukin_Master_Get(Nyukin_Rec &rec)
{
    db::Recordset rs(
        app::mainDb(), u"Q_入金マスタ_GET"_s, {{u"Code"_s, QString::number(rec.入金CODE)}});
    rec.入金名称.clear();
    rs.MoveFirst();
    rs.getWholeOfValue(u"入金単価", rec.単価);
    rs.getText(u"入金名称", rec.入金名称);
    rs.getWholeOfText(u"前受け", rec.前受け);
    rs.getWholeOfValue(u"予約", rec.予約);
    rs.Close();
}

void Type_Get(Type_Rec &rec)
{
    db::Recordset rs(
        app::mainDb(), u"Q_タイプマスタ_GET"_s, {Keys::heyaSisetu(rec.Sisetu), {u"Type"_s, rec.Type}});
    // 色表示する is reset to 0, but 表示色 and 文字色 are not, so they keep the caller's values when they are
    // not read.
    rec.タイプ名称.clear();
    rec.タイプ略称.clear();
    rec.色表示する = 0;
    rs.MoveFirst();
    rs.getText(u"タイプ名称", rec.タイプ名称);
    rs.getText(u"タイプ略称", rec.タイプ略称);
    rs.getWholeOfValue(u"表示色", rec.表示色);
    rs.getWholeOfValue(u"色表示する", rec.色表示する);
    rs.getWholeOfValue(u"文字色", rec.文字色);
    rs.Close();
}

// True only when the row exists and all three fields read; unlike Type_Get, nothing is cleared
// first.
bool Type_Name_Get(Type_Rec &rec)
{
    db::Recordset rs(
        app::mainDb(), u"Q_タイプマスタ_GET"_s, {Keys::heyaSisetu(rec.Sisetu), {u"Type"_s, rec.Type}});
    // The first failing step ends the reading; what was read by then stays read.
    const bool found = rs.MoveFirst() && rs.getText(u"タイプ略称", rec.タイプ略称) &&
                       rs.getText(u"タイプ名称", rec.タイプ名称) &&
                       rs.getWholeOfText(u"表示色", rec.表示色);
    rs.Close();
    return found;
}

// Uses the record's own facility index rec.Sisetu; Heya_Type_Get always uses the own facility's
// index.
bool Heya_Get(Heya_Rec &rec)
{
    db::Recordset rs(app::mainDb(),
                     u"Q_部屋マスタ_GET"_s,
                     {Keys::heyaSisetu(rec.Sisetu), {u"Heya"_s, rec.部屋CODE}});
    const bool found = rs.MoveFirst() && rs.getText(u"略称", rec.略称) &&
                       rs.getText(u"名称", rec.名称) &&
                       rs.getWholeOfText(u"タイプCODE", rec.タイプCODE);
    rs.Close();
    return found;
}

bool Heya_Type_Get(Heya_Rec &rec)
{
    db::Recordset rs(app::mainDb(),
                     u"Q_部屋マスタ＆タイプ_GET"_s,
                     {Keys::heyaSisetu(), {u"Code"_s, rec.部屋CODE}});
    // The four texts are cleared before the lookup, so an unknown room comes back with empty names
    // and false; its colours and type code are left as the caller had them.
    rec.名称.clear();
    rec.略称.clear();
    rec.タイプ名称.clear();
    rec.タイプ略称.clear();
    if (!rs.MoveFirst()) {
        rs.Close();
        return false;
    }
    // The room exists: true, even when a field below fails and ends the reading.
    (void)(rs.getText(u"名称", rec.名称) && rs.getText(u"略称", rec.略称) &&
           rs.getWholeOfValue(u"タイプCODE", rec.タイプCODE) &&
           rs.getText(u"タイプ略称", rec.タイプ略称) && rs.getText(u"タイプ名称", rec.タイプ名称) &&
           rs.getWholeOfValue(u"表示色", rec.表示色) && rs.getWholeOfValue(u"文字色", rec.文字色) &&
           rs.getWholeOfValue(u"色表示する", rec.色表示する));
    rs.Close();
    return true;
}

QString Ken_Name_Get(const QString &code)
{
    db::Recordset rs(app::mainDb(), u"Q_県名_GET"_s, {{u"prm"_s, code}});
    QString result;
    // Any failed step gives an empty result, which also discards a partly read value.
    if (!(rs.MoveFirst() && rs.getText(u"県名", result)))
        result.clear();
    rs.Close();
    return result;
}

QString Yubin_Get(const QString &yubin, QString &ken, QString &kencd)
{
    db::Recordset rs(app::mainDb(), u"Q_郵便番号_GET"_s, {{u"prm"_s, yubin}});
    QString result;
    // All three outputs are cleared together when any step fails: a found address whose KEN cannot
    // be read returns an empty address, prefecture and prefecture code.
    if (!(rs.MoveFirst() && rs.getText(u"JUSYO", result) && rs.getText(u"KEN", ken) &&
          rs.getText(u"県CD", kencd))) {
        result.clear();
        ken.clear();
        kencd.clear();
    }
    rs.Close();
    return result;
}

QString Tanto_Name_Get(const QString &code, QString &s)
{
    s.clear();
    db::Recordset rs(app::mainDb(), u"Q_担当者マスタ_GET"_s, {{u"pCode"_s, code}});
    QString result;
    // The person's name is the return value; an unknown code gives an empty one.
    if (!(rs.MoveFirst() && rs.getText(u"担当名", result)))
        result.clear();
    s.clear();
    rs.Close();
    return result;
}

QString Free_Name_Get(const QString &code, qint16 item)
{
    static const std::array<QString, 6> queries{u"Q_自由項目１_GET"_s,
                                                u"Q_自由項目２_GET"_s,
                                                u"Q_自由項目３_GET"_s,
                                                u"Q_自由項目４_GET"_s,
                                                u"Q_自由項目５_GET"_s,
                                                u"Q_自由項目６_GET"_s};
    // Items 0 to 4 pick 自由項目１ to ５; any other value, 5 or a negative one, picks 自由項目６. Item 2, for
    // example, reads Q_自由項目３_GET.
    const QString &name = (item >= 0 && item <= 4) ? queries[item] : queries[5];
    db::Recordset rs(app::mainDb(), name, {{u"pCode"_s, code}});
    QString result;
    if (!(rs.MoveFirst() && rs.getText(u"名称", result)))
        result.clear();
    rs.Close();
    return result;
}

// ---- payment lines -----------------------------------------------------------------------

namespace {

// Edits the first row of the payment-line query for (Jisisetu_Code, rec.受付番号, rec.行番号),
// keeping its invoice split, or adds the row on invoice `newEdaban`.
void putPaymentLine(db::Database &file,
                    const QString &query,
                    const Nyukin_Rec &rec,
                    qint16 newEdaban)
{
    // Keyed by the own facility's code, the reception number and the line number, so one
    // reception's line numbers address its lines.
    db::Recordset rs(
        file,
        query,
        {Keys::sisetu(), {u"Ukeban"_s, rec.受付番号}, {u"gyo"_s, rec.行番号}});
    // The same eight fields are written whether the line exists or not, and 施設CODE is always the
    // own facility's code, matching the query key.
    const auto written = db::editOrAdd(
        rs,
        [&](db::Recordset &r) {
            db::steps::set(r, u"施設CODE", app::G.Jisisetu_Code);
            db::steps::set(r, u"受付番号", rec.受付番号);
            db::steps::set(r, u"行番号", rec.行番号);
            db::steps::set(r, u"削除", rec.削除);
            db::steps::set(r, u"入金CODE", rec.入金CODE);
            db::steps::set(r, u"数量", rec.数量);
            db::steps::set(r, u"単価", rec.単価);
            db::steps::set(r, u"入金日", rec.入金日);
        },
        // Only a new line takes the split; a changed line keeps its own.
        [newEdaban](db::Recordset &r) { db::steps::set(r, u"枝番", newEdaban); });
    // Only the Failed outcome throws through fail(); both an edit and an add go on to close.
    if (written == db::EditOrAdd::Failed)
        fail(rs);
    rs.Close();
}

} // namespace

void Nyukin_Meisai_Put(const Nyukin_Rec &rec)
{
    // The main file; a new line goes on invoice 0.
    putPaymentLine(app::mainDb(), u"Q_請求明細データ（入金）_EDIT"_s, rec, 0);
}

void Seikyu_Nyukin_Put(const Nyukin_Rec &rec, qint16 edaban, db::Database &work)
{
    // The invoice work copy; a new line goes on invoice `edaban`.
    putPaymentLine(work, u"QW_請求書・請求明細データ（入金）_EDIT"_s, rec, edaban);
}

void Nyukin_Meisai_Del()
{
    db::Recordset rs(app::mainDb(),
                     u"Q_請求明細データ（入金）_EDIT"_s,
                     {Keys::sisetu(),
                      {u"Ukeban"_s, app::G.Old_Ukeban},
                      {u"gyo"_s, app::G.Nyukin_Gyo}});
    // The line comes from Old_Ukeban and Nyukin_Gyo. No row is no error; only a found row that
    // cannot be deleted throws.
    if (rs.MoveFirst() && !rs.Delete())
        fail(rs);
    rs.Close();
}

// ---- reservation headers -----------------------------------------------------------------

namespace {

// The fields both writers set, in their order; false at the first field that cannot take its
// value, so that the header is never stored without it.
bool setHeaderFields(db::Recordset &rs, const Header_Rec &rec, bool addOrder)
{
    // 削除 is always written as 0, so both an add and an update leave the header undeleted.
    const bool common =
        rs.Set(u"削除", 0) && rs.Set(u"ステータス", rec.ステータス) &&
        rs.Set(u"使用中", rec.使用中) && rs.Set(u"使用中の端末CODE", rec.使用中の端末CODE) &&
        rs.Set(u"使用中の施設CODE", rec.使用中の施設CODE) && rs.Set(u"人数１", rec.人数１) &&
        rs.Set(u"人数２", rec.人数２) && rs.Set(u"人数３", rec.人数３) &&
        rs.Set(u"人数４", rec.人数４) && rs.Set(u"顧客KEY", rec.顧客KEY) &&
        rs.Set(u"氏名", txt::nullTrim(rec.氏名)) && rs.Set(u"会社", txt::nullTrim(rec.会社)) &&
        rs.Set(u"電話番号", txt::nullTrim(rec.電話番号)) &&
        rs.Set(u"チェックイン", txt::nullTrim(rec.チェックイン)) && rs.Set(u"泊数", rec.泊数);
    if (!common)
        return false;
    // Add and update set the same fields; only the order of memo and colour differs.
    const bool memoAndColour = addOrder
                                   ? rs.Set(u"メモ", rec.メモ) && // the memo keeps its blanks
                                         rs.Set(u"色表示", rec.色表示)
                                   : rs.Set(u"色表示", rec.色表示) && rs.Set(u"メモ", rec.メモ);
    return memoAndColour && rs.Set(u"区分", rec.区分);
}

} // namespace

std::optional<Header_Rec> Header_Get(const QString &ukeban)
{
    db::Recordset rs(app::mainDb(), u"Q_ヘッダ_GET"_s, Keys::reception(u"Uke"_s, ukeban));
    if (!rs.MoveFirst())
        return std::nullopt;
    // 施設CODE is taken from the row, not from the key passed in.
    Header_Rec rec;
    rec.施設CODE = rs.number(u"施設CODE");
    rec.受付番号 = rs.text(u"受付番号");
    rec.ステータス = qint16(rs.number(u"ステータス"));
    rec.使用中 = qint16(rs.number(u"使用中"));
    rec.使用中の施設CODE = rs.number(u"使用中の施設CODE");
    rec.使用中の端末CODE = rs.number(u"使用中の端末CODE");
    rec.人数１ = qint16(rs.number(u"人数１"));
    rec.人数２ = qint16(rs.number(u"人数２"));
    rec.人数３ = qint16(rs.number(u"人数３"));
    rec.人数４ = qint16(rs.number(u"人数４"));
    rec.顧客KEY = rs.number(u"顧客KEY");
    rec.電話番号 = rs.text(u"電話番号");
    rec.氏名 = rs.text(u"氏名");
    rec.会社 = rs.text(u"会社");
    rec.チェックイン = rs.text(u"チェックイン");
    rec.泊数 = qint16(rs.number(u"泊数"));
    rec.色表示 = rs.number(u"色表示");
    const QVariant memo = rs.value(u"メモ").value_or(QVariant());
    rec.メモ = memo.isNull() ? QString() : memo.toString(); // the memo keeps its blanks
    rec.区分 = rs.number(u"区分");
    rec.連泊１行 = qint16(rs.number(u"連泊１行"));
    return rec;
}

void Header_Status_Set(const QString &ukeban, qint16 status, qint16 renpaku)
{
    db::Recordset rs(app::mainDb(), u"Q_ヘッダ_GET"_s, Keys::reception(u"Uke"_s, ukeban));
    // A missing header is left alone with no error; a found one gets only 連泊１行 and ステータス.
    if (!rs.MoveFirst())
        return;
    db::steps::edit(rs);
    db::steps::set(rs, u"連泊１行", renpaku);
    db::steps::set(rs, u"ステータス", status);
    db::steps::update(rs);
}

bool Header_Add(const Header_Rec &rec)
{
    db::Recordset rs(app::mainDb(), u"Q_ヘッダ"_s);
    // 施設CODE comes from rec here, while Header_Update finds the row under rec.施設CODE; a failing
    // field returns false before Update, so nothing is stored.
    if (!(rs.AddNew() && rs.Set(u"施設CODE", rec.施設CODE) &&
          rs.Set(u"受付番号", txt::nullTrim(rec.受付番号)) && setHeaderFields(rs, rec, true)))
        return false;
    const bool written = rs.Update();
    rs.Close();
    return written;
}

bool Header_Update(const Header_Rec &rec)
{
    db::Recordset rs(app::mainDb(),
                     u"Q_ヘッダ_GET"_s,
                     {Keys::sisetu(rec.施設CODE), {u"Uke"_s, txt::nullTrim(rec.受付番号)}});
    // Any failure before Update returns false with no write; a header absent under that facility
    // and number counts as a failure.
    if (!rs.MoveFirst() || !rs.Edit() || !setHeaderFields(rs, rec, false))
        return false;
    const bool written = rs.Update();
    rs.Close();
    return written;
}

// ---- customers and the phone index -------------------------------------------------------

bool Kokyaku_Add(Kokyaku_Rec &rec)
{
    db::Database &d = app::mainDb();
    db::Recordset rs(d, u"Q_顧客"_s);
    db::Recordset idx(d, u"Q_顧客KEY"_s);
    // The customer and its index rows stand or fall together: a customer that cannot be saved
    // leaves no index rows pointing at some other customer's key.
    db::Transaction tx(d);
    // Every early return below skips tx.commit().
    if (!rs.AddNew())
        return false;
    // The first field that cannot take its value ends the add: nothing is written. The number
    // keyed in is stored as typed; only a complete "yyyy/mm/dd" is stored; the visit count keeps
    // the table's default.
    bool fieldsSet = setCustomerFields(rs, rec) && rs.Set(u"inkey", rec.inkey) &&
                     rs.Set(u"zenkai", txt::nullTrim(rec.zenkai));
    // Bytes after trimming: a 10-byte "yyyy/mm/dd" is written, while a 7-byte "yyyy/mm" leaves the
    // column to the table.
    if (fieldsSet && txt::lenByte(txt::nullTrim(rec.seinen)) > 9)
        fieldsSet = rs.Set(u"seinen", txt::nullTrim(rec.seinen));
    if (!fieldsSet || !rs.Update())
        return false;
    // The new customer's key is the rowid SQLite gave the insert; a rowid that does not fit a
    // positive qint32 ends the add uncommitted.
    const qint64 newKey = rs.lastInsertRowid();
    if (newKey <= 0 || newKey > std::numeric_limits<qint32>::max())
        return false;
    if (!addPhoneIndex(idx, rec, qint32(newKey)))
        return false;
    tx.commit();
    rs.Close();
    idx.Close();
    // rec.key is set only after the commit, so a failed add leaves the caller's key as it was.
    rec.key = qint32(newKey);
    return true;
}

void Kokyaku_Update(const Kokyaku_Rec &rec)
{
    db::Database &d = app::mainDb();
    // The row and its index are rewritten together: a failure halfway never leaves the customer
    // without index rows, nor with an index that does not match its numbers.
    db::Transaction tx(d);

    // The inner scope ends the header recordset before the customer row is opened.
    qint32 visits = 0;
    {
        db::Recordset h(d, u"Q_顧客_Keyからヘッダの回数"_s, {{u"Pkey"_s, rec.key}});
        for (h.MoveFirst(); !h.Eof(); h.MoveNext())
            ++visits;
    }

    db::Recordset rs(d, u"Q_顧客_EDIT"_s, {{u"prm"_s, rec.key}});
    // An unknown key throws inside the transaction before anything is written.
    if (!rs.MoveFirst())
        throw db::Error(SQLITE_NOTFOUND,
                        u"no customer with the key "_s + QString::number(rec.key),
                        rs.queryName());
    // An empty birth date is written too; the last visit is never an update's to change.
    if (!rs.Edit() || !setCustomerFields(rs, rec) ||
        !rs.Set(u"seinen", txt::nullTrim(rec.seinen)) ||
        !rs.Set(u"inkey", txt::nullTrim(rec.inkey)) || !rs.Set(u"kaisu", visits))
        fail(rs);
    if (!rs.Update())
        fail(rs);
    rs.Close();

    // The old index rows are deleted and rebuilt from rec, so a number removed from the customer
    // also leaves the index.
    db::Recordset old(d, u"Q_顧客KEY_List"_s, {{u"Pkey"_s, rec.key}});
    db::steps::deleteAll(old);
    old.Close();

    db::Recordset idx(d, u"Q_顧客KEY"_s);
    if (!addPhoneIndex(idx, rec, rec.key))
        fail(idx);
    idx.Close();
    tx.commit();
}

qint16 Kokyaku_Tel_Count(const QString &number, qint32 &key)
{
    db::Recordset rs(app::mainDb(), u"Q_顧客_番号から件数確認"_s, {{u"prm"_s, number}});
    qint16 count = 0;
    // Counting stops at 32767; the key comes from the first row only and stays as the caller had
    // it when no row is found.
    for (rs.MoveFirst(); !rs.Eof() && count < std::numeric_limits<qint16>::max(); rs.MoveNext()) {
        ++count;
        if (count == 1)
            rs.getWholeOfValue(u"key", key);
    }
    rs.Close();
    return count;
}

void Kokyaku_Get(qint32 key, Kokyaku_Rec &rec)
{
    db::Recordset rs(app::mainDb(), u"Q_顧客_GET"_s, {{u"prm"_s, key}});
    // Only the names and phones are cleared; every other field keeps the caller's value where the
    // row does not supply it.
    rec.shimei.clear();
    rec.kaisya.clear();
    rec.tel1.clear();
    rec.tel2.clear();
    rec.tel3.clear();
    rs.MoveFirst();
    rs.getWholeOfText(u"key", rec.key);
    rs.getText(u"shimei", rec.shimei);
    rs.getText(u"kaisya", rec.kaisya);
    rs.getText(u"tel1", rec.tel1);
    rs.getText(u"tel2", rec.tel2);
    rs.getText(u"tel3", rec.tel3);
    rs.getWholeOfText(u"seibetu", rec.seibetu);
    rs.getText(u"seinen", rec.seinen);
    rs.getText(u"yubin", rec.yubin);
    rs.getText(u"JUSYO1", rec.jusyo1);
    rs.getText(u"JUSYO2", rec.jusyo2);
    rs.getWholeOfText(u"ken", rec.ken);
    rs.getText(u"MAIL", rec.mail);
    for (int i = 0; i < 6; ++i)
        rs.getWholeOfText(numbered(u"free", i + 1), rec.free[i]);
    for (int i = 0; i < 6; ++i)
        rs.getText(numbered(u"f", i + 1), rec.f[i]);
    rs.getText(u"memo", rec.memo);
    rs.getText(u"zenkai", rec.zenkai);
    rs.getText(u"inkey", rec.inkey);
    rs.getText(u"県名", rec.県名);
    rs.getText(u"性別", rec.性別);
    // The count shown includes the stay being handled; an empty or too large count stays as
    // the caller had it.
    qint32 stored = 0;
    // A stored 4 shows 5. The upper bound is strict, so a stored 32767, whose successor would not
    // fit, leaves kaisu unchanged.
    if (rs.getWholeOfText(u"kaisu", stored) && stored < std::numeric_limits<qint16>::max() &&
        stored >= std::numeric_limits<qint16>::min())
        rec.kaisu = qint16(stored + 1);
    rs.Close();
}

bool Kokyaku_Siyo_Check(qint32 key)
{
    db::Recordset rs(app::mainDb(), u"Q_メンテ・顧客_使用中か確認"_s, {{u"Kkey"_s, key}});
    // True when the in-use query finds no row; Kokyaku_Del uses the same query to decide whether
    // references must move.
    return !rs.MoveFirst();
}

void Kokyaku_Del(qint32 key, qint32 replacement)
{
    db::Database &d = app::mainDb();
    const auto refuse = [](const QString &why) {
        throw db::Error(SQLITE_CONSTRAINT, why, u"Kokyaku_Del"_s);
    };
    // Checked before any read: a customer replacing itself would have its references pointed at
    // the key being deleted.
    if (replacement == key)
        refuse(u"customer "_s + QString::number(key) + u" cannot replace itself"_s);

    // References, customer row and index rows go together: a failure leaves every header on the
    // customer it had and the customer in place.
    db::Transaction tx(d);
    db::Recordset self(d, u"Q_顧客_EDIT"_s, {{u"prm"_s, key}});
    if (!self.MoveFirst())
        throw db::Error(SQLITE_NOTFOUND,
                        u"no customer with the key "_s + QString::number(key),
                        self.queryName());

    db::Recordset refs(d, u"Q_メンテ・顧客_使用中か確認"_s, {{u"Kkey"_s, key}});
    // References exist, so replacement 0 refuses the delete; otherwise the replacement must exist,
    // and it is checked before any reference is changed.
    if (refs.MoveFirst()) {
        if (replacement == 0)
            refuse(u"customer "_s + QString::number(key) + u" is still in use"_s);
        db::Recordset other(d, u"Q_顧客_EDIT"_s, {{u"prm"_s, replacement}});
        if (!other.MoveFirst())
            refuse(u"no replacement customer with the key "_s + QString::number(replacement));
        other.Close();
        // Continues from the row MoveFirst found, so every referencing row takes the replacement
        // key.
        for (; !refs.Eof(); refs.MoveNext()) {
            if (!refs.Edit() || !refs.Set(u"顧客KEY", replacement) || !refs.Update())
                fail(refs);
        }
    }
    refs.Close();

    // The customer row is deleted only after all its references have moved.
    if (!self.Delete())
        fail(self);
    self.Close();

    db::Recordset idx(d, u"Q_顧客KEY_List"_s, {{u"Pkey"_s, key}});
    db::steps::deleteAll(idx);
    idx.Close();
    tx.commit();
}

// ---- report work tables ------------------------------------------------------------------

void Prt_Kingaku_Put()
{
    Prt_Kingaku_Put(app::mainDb());
}

void Prt_Kingaku_Put(db::Database &work)
{
    const app::Globals &g = app::G;
    db::Recordset rs(
        work, u"QW_Prt_Get"_s, {{u"pCode1"_s, g.Prt_Code1}, {u"pCode2"_s, g.Prt_Code2}});
    // Sixteen column and figure pairs, used both by the accumulating branch and by the new-row
    // branch.
    const std::array<std::pair<QStringView, qint64>, 16> figures{{
        {u"数量", g.Prt_Suryo},
        {u"金額", g.Prt_Kingaku},
        {u"人数", g.Prt_Ninzu},
        {u"基本金額", g.Prt_Kihon},
        {u"サービス料（内）", g.Prt_Services_Uti},
        {u"サービス料（外）", g.Prt_Services_Soto},
        {u"消費税（内）", g.Prt_Syohizei_Uti},
        {u"消費税（外）", g.Prt_Syohizei_Soto},
        {u"数量2", g.Prt_Suryo2},
        {u"金額2", g.Prt_Kingaku2},
        {u"人数2", g.Prt_Ninzu2},
        {u"基本金額2", g.Prt_Kihon2},
        {u"サービス料（内）2", g.Prt_Services_Uti2},
        {u"サービス料（外）2", g.Prt_Services_Soto2},
        {u"消費税（内）2", g.Prt_Syohizei_Uti2},
        {u"消費税（外）2", g.Prt_Syohizei_Soto2},
    }};

    // An existing row for (Prt_Code1, Prt_Code2) has each figure added to its stored value: a
    // stored 1200 plus a Prt_Kingaku of 300 writes 1500.
    if (rs.MoveFirst()) {
        if (!rs.Edit())
            fail(rs);
        for (const auto &[field, add] : figures) {
            const auto current = rs.value(field);
            // A column the query lacks throws before any sum is written.
            if (!current)
                fail(rs);
            qint64 sum = add;
            if (current->isValid() && !current->isNull()) { // a null sum counts as 0
                // The work table's INTEGER columns hold 64 bits, and so do the sums.
                bool whole = false;
                const qint64 stored = current->toLongLong(&whole);
                const int type = current->typeId();
                // Reals and texts are refused even when they convert, so 12.0 or "12" throws
                // instead of being added.
                if (!whole || (type != QMetaType::LongLong && type != QMetaType::Int &&
                               type != QMetaType::Long))
                    throw db::Error(SQLITE_MISMATCH,
                                    field.toString() + u" is not a whole number"_s,
                                    rs.queryName());
                sum = txt::addChecked(sum, stored);
            }
            if (!rs.Set(field, qlonglong(sum)))
                fail(rs);
        }
        if (!rs.Update())
            fail(rs);
        rs.Close();
        return;
    }

    // First figures for this code pair: the keys and names are written, and each figure is taken
    // as it is.
    if (!rs.AddNew())
        fail(rs);
    const bool keysSet = rs.Set(u"code1", g.Prt_Code1) && rs.Set(u"code2", g.Prt_Code2) &&
                         rs.Set(u"name1", txt::nullTrim(g.Prt_Name1)) &&
                         rs.Set(u"name2", txt::nullTrim(g.Prt_Name2));
    if (!keysSet)
        fail(rs);
    for (const auto &[field, value] : figures)
        if (!rs.Set(field, qlonglong(value)))
            fail(rs);
    if (!rs.Update())
        fail(rs);
    rs.Close();
}

void Prt_Uke_Put()
{
    Prt_Uke_Put(app::mainDb());
}

void Prt_Uke_Put(db::Database &work)
{
    const app::Globals &g = app::G;
    db::Recordset rs(
        work,
        u"QW_PrtUke_Put"_s,
        {{u"pCode1"_s, g.Prt_Code1}, {u"pCode2"_s, g.Prt_Code2}, {u"Ukeban"_s, g.Prt_Ukeban}});
    if (rs.MoveFirst()) {
        // A reception met again counts for the report day once one of its lines falls on it;
        // its month guests stay those of its first line.
        if (g.Prt_Tojitu == 1) {
            // When Prt_Tojitu is not 1 the row is left untouched, so a reception already marked
            // for the day stays marked.
            if (!(rs.Edit() && rs.Set(u"当日", 1) && rs.Set(u"人数", g.Prt_Ninzu) && rs.Update()))
                fail(rs);
        }
        rs.Close();
        return;
    }
    // First meeting of this reception under the two codes: one row with 当日 as given and both guest
    // counts.
    if (!(rs.AddNew() && rs.Set(u"code1", g.Prt_Code1) && rs.Set(u"code2", g.Prt_Code2) &&
          rs.Set(u"受付番号", g.Prt_Ukeban) && rs.Set(u"当日", g.Prt_Tojitu) &&
          rs.Set(u"人数", g.Prt_Ninzu) && rs.Set(u"人数2", g.Prt_Ninzu2) && rs.Update()))
        fail(rs);
    rs.Close();
}

void Prt_Header_Set(db::Database &work,
                    const QString &txt1,
                    const QString &txt2,
                    const QString &dymd1,
                    const QString &dymd2)
{
    db::RowAppender header(
        work, u"QWP_ヘッダ"_s, {u"CODE"_s, u"TXT1"_s, u"TXT2"_s, u"DYMD1"_s, u"DYMD2"_s});
    // The table keeps only the current header: the old rows go before the single row with CODE 1
    // is added.
    header.deleteAll();
    // Both dates are trimmed and put into "yyyy/mm/dd" form before they are stored.
    header.add({1,
                txt::nullTrim(txt1),
                txt::nullTrim(txt2),
                txt::formatAs(txt::nullTrim(dymd1), u"yyyy/mm/dd"),
                txt::formatAs(txt::nullTrim(dymd2), u"yyyy/mm/dd")});
}

void Prt_Header_Set(const QString &txt1,
                    const QString &txt2,
                    const QString &dymd1,
                    const QString &dymd2)
{
    // The old header goes and the new one comes in one scope of the print file's work tables:
    // a report never prints without a header, or with the last one.
    db::WorkTransaction wt(app::printDb());
    Prt_Header_Set(wt.db(), txt1, txt2, dymd1, dymd2);
    wt.commit();
}

// ---- terminal registration ---------------------------------------------------------------

bool Tanmatu_Set(qint16 flag)
{
    const qint32 terminal = app::G.Jitanmatu_Code;
    db::Recordset rs(app::mainDb(), u"Q_端末定義_GET"_s, {{u"Code"_s, terminal}});
    const QString name = PC_Name_Get();
    // Flag 1 stores use = -1; any other flag stores 0.
    const qint32 use = flag == 1 ? -1 : 0;
    // An existing terminal row has NAME and use rewritten; a new row also gets PC_ID set to the
    // terminal code. False only when editOrAdd reports Failed.
    const auto written = db::editOrAdd(
        rs,
        [&](db::Recordset &r) {
            db::steps::set(r, u"NAME", name);
            db::steps::set(r, u"use", use);
        },
        [&](db::Recordset &r) { db::steps::set(r, u"PC_ID", terminal); });
    rs.Close();
    return written != db::EditOrAdd::Failed;
}

QString PC_Name_Get()
{
    // The name as 15 cp932 bytes, the most the terminal table keeps; a longer name is cut
    // rather than lost.
    const QString cut = txt::leftByte(ui::services().computerName(), 15);
    return cut.isEmpty() ? u"????"_s : cut;
}

} // namespace Master
