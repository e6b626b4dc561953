#pragma once

// Module Master: typed access to the stored queries of masters, payment lines, reservation
// headers, customers and their phone index, the report work tables and terminal registration.
//
// Every procedure opens its stored query on app::mainDb() (Prt_Header_Set: app::printDb(); the
// report work-table writers on the connection they are given, when one is) and
// closes it before it returns; none shows a message. Opening a query is never guarded: a missing
// query or an unreachable file throws db::Error to the caller. After that each procedure either
// skips a failing step and runs the next, or falls back at the first failure, as its comment says.
// A missing row shows only as empty outputs or a false result.

#include "data/Records.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace Master {

// ---- master lookups ----------------------------------------------------------------------

// 部門名称 cleared, then 部門名称, 数量固定, 宿泊部門 of department rec.Code; steps skipped on
// failure, so a missing department leaves the name empty and the two flags as they were.
void Bumon_Get(Bumon_Rec &rec);

// name = サービス名称 of the service-charge class, "" when there is none.
void Service_Name_Get(qint32 code, QString &name);

// name = 消費税名称 of the consumption-tax class, "" when there is none.
void Zei_Name_Get(qint32 code, QString &name);

// The item part of rec for rec.売上CODE. The five names are cleared first; every other field
// keeps its value when the item is missing or the field cannot be read. 部門CODE is not touched.
void Uriage_Kamoku_Get(Uriage_Rec &rec);

// 入金名称 cleared, then 単価, 入金名称, 前受け, 予約 of payment kind rec.入金CODE (steps skipped).
void Nyukin_Master_Get(Nyukin_Rec &rec);

// Type rec.Type of the facility of index rec.Sisetu: names cleared and 色表示する set to 0 first,
// then the names and the three colour fields read (steps skipped).
void Type_Get(Type_Rec &rec);

// タイプ略称, タイプ名称 and 表示色 of the type; true when all three were read. Nothing is
// cleared: fields not reached keep their values.
bool Type_Name_Get(Type_Rec &rec);

// 略称, 名称 and タイプCODE of room rec.部屋CODE of the facility of index rec.Sisetu; true when all
// were read.
bool Heya_Get(Heya_Rec &rec);

// The rooms of facility Sisetu_Index by room code, each with its type (fields of a missing type
// empty); only the rooms of type `type` (its code as keyed, "03") when one is given. A code
// row whose names are both empty is not a room, nor a row without a whole room code.
std::vector<Heya_Rec> Heya_List(const std::optional<QString> &type = std::nullopt);

// The room rec.部屋CODE of facility Sisetu_Index (rec.Sisetu is not read) with its type. The four
// names are cleared first; true as soon as the room row exists, even when a later field fails.
bool Heya_Type_Get(Heya_Rec &rec);

// Every payment department and every item category by code, blank names too (a report's columns
// and groups). A row without a whole code is left out. Read on the caller's scope, if any.
std::vector<Code_Name> Nyukin_Bumon_List();
std::vector<Code_Name> Komoku_Kubun_List();

// 入金部門名称 of the payment department and 部門名称 of the sales department of the code text
// ("03"), as stored; "" when the code is empty or has no row.
QString Nyukin_Bumon_Name_Get(const QString &code);
QString Uriage_Bumon_Name_Get(const QString &code);

// 県名 of the prefecture code text ("13"), "" when there is none.
QString Ken_Name_Get(const QString &code);

// The address of a postal code, with the prefecture name in `ken` and its code in `kencd`; all
// three "" when the code has no row.
QString Yubin_Get(const QString &yubin, QString &ken, QString &kencd);

// 担当名 of the staff code text, "" when there is none. `s` always comes back empty.
QString Tanto_Name_Get(const QString &code, QString &s);

// 名称 of a value of free item item + 1 (0 to 4); any other item reads the sixth free item.
QString Free_Name_Get(const QString &code, qint16 item);

// ---- payment lines -----------------------------------------------------------------------

// Writes the payment line (Jisisetu_Code, rec.受付番号, rec.行番号): edits the first stored row
// of that key, keeping its invoice split, or adds the row with split 0. A line that cannot be
// written throws db::Error; an existing line is never duplicated.
void Nyukin_Meisai_Put(const Nyukin_Rec &rec);

// The same on the invoice window's working copy of the payment lines, through `work` (the main
// connection or a db::WorkTransaction's); a new line goes on invoice `edaban`.
void Seikyu_Nyukin_Put(const Nyukin_Rec &rec, qint16 edaban, db::Database &work);

// Deletes the first stored payment line (Jisisetu_Code, Old_Ukeban, Nyukin_Gyo); a missing line
// changes nothing.
void Nyukin_Meisai_Del();

// ---- reservation headers -----------------------------------------------------------------

// The header (Jisisetu_Code, ukeban), nothing when there is none. A field stored empty reads as
// the record's default (0 or ""); texts but the memo come trimmed.
std::optional<Header_Rec> Header_Get(const QString &ukeban);

// Sets ステータス and 連泊１行 of the header (Jisisetu_Code, ukeban), the invoice's registration;
// a missing header changes nothing. Inside the caller's transaction; a failing write throws
// db::Error.
void Header_Status_Set(const QString &ukeban, qint16 status, qint16 renpaku);

// Adds the header of rec with 削除 0; false when the row was not written (a field that cannot
// take its value, a second header of the same key, a write failure).
[[nodiscard]] bool Header_Add(const Header_Rec &rec);

// Rewrites the header (rec.施設CODE, trimmed rec.受付番号) with 削除 0 and every field but the
// key; false when there is no such header, a field cannot take its value or the row could not be
// saved. Never adds a header.
[[nodiscard]] bool Header_Update(const Header_Rec &rec);

// ---- customers and the phone index -------------------------------------------------------

// Inserts the customer and its phone-index rows (the customer number always, each non-empty
// phone) in one transaction; rec.key becomes the key of this insert. False, with nothing
// written and rec.key unchanged, when the customer or one of its index rows cannot be saved.
[[nodiscard]] bool Kokyaku_Add(Kokyaku_Rec &rec);

// Rewrites customer rec.key with the visit count recounted from its reservation headers (the
// previous-visit date stays), then replaces its phone-index rows, all in one transaction. Throws
// db::Error, with nothing changed, when the customer does not exist or any write fails.
void Kokyaku_Update(const Kokyaku_Rec &rec);

// Number of customers that `number` (untrimmed) leads to in the phone index, at most 32767; key =
// the first of them, unchanged when there is none.
qint16 Kokyaku_Tel_Count(const QString &number, qint32 &key);

// Loads customer `key` into rec with its derived texts and kaisu = stored visit count + 1.
// shimei, kaisya and tel1-3 are cleared first; any other member keeps its value when the customer
// is missing or its field cannot be read. 電話番号 is never touched.
void Kokyaku_Get(qint32 key, Kokyaku_Rec &rec);

// True when no reservation header refers to customer `key` (it may be deleted as it is).
bool Kokyaku_Siyo_Check(qint32 key);

// Deletes customer `key` with its phone-index rows, in one transaction that first moves every
// reservation header still referring to it to customer `replacement` (0: none may refer to it).
// The references are read again inside the transaction, so a header added since the check is
// moved too. Throws db::Error, with nothing changed: SQLITE_NOTFOUND when the customer is gone,
// SQLITE_CONSTRAINT when `replacement` is the customer itself or does not exist, or references
// remain and no replacement is given, and the write's own code when a write fails.
void Kokyaku_Del(qint32 key, qint32 replacement);

// ---- report work tables ------------------------------------------------------------------

// Adds the sixteen figures of the report line in app::G (Prt_Suryo … Prt_Syohizei_Soto2) to the
// summary row of (Prt_Code1, Prt_Code2), adding the row with the two names when it is missing.
// Sums are 64-bit. A failing write throws db::Error; a sum past 64 bits throws txt::Overflow.
// A report fill passes the connection of its db::WorkTransaction on kelvane.imp as `work`.
void Prt_Kingaku_Put();
void Prt_Kingaku_Put(db::Database &work);

// Registers Prt_Ukeban under (Prt_Code1, Prt_Code2): a new row takes 当日 = Prt_Tojitu, 人数 =
// Prt_Ninzu, 人数2 = Prt_Ninzu2; an existing row is changed only when Prt_Tojitu is 1 (当日 1,
// 人数 replaced by Prt_Ninzu). A failing write throws db::Error. `work` as for Prt_Kingaku_Put.
void Prt_Uke_Put();
void Prt_Uke_Put(db::Database &work);

// Replaces the report header row of the print file: CODE 1, the two texts trimmed, the two dates
// formatted "yyyy/mm/dd" (empty stays empty), in one db::WorkTransaction on the print file (so
// not while one is open there). A failing step throws db::Error and keeps the old header.
void Prt_Header_Set(const QString &txt1,
                    const QString &txt2,
                    const QString &dymd1,
                    const QString &dymd2);
// The same inside a scope the caller holds on the print file (`work`, a db::WorkTransaction's
// connection), so that a report's header and its rows are committed together.
void Prt_Header_Set(db::Database &work,
                    const QString &txt1,
                    const QString &txt2,
                    const QString &dymd1,
                    const QString &dymd2);

// ---- terminal registration ---------------------------------------------------------------

// Signs terminal Jitanmatu_Code on (flag 1) or off (any other value), storing this computer's
// name; adds the terminal's row when it has none. True when the row was written.
bool Tanmatu_Set(qint16 flag);

// The host name cut to its first 15 cp932 bytes; "????" when the system gives none.
QString PC_Name_Get();

} // namespace Master
