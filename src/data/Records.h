#pragma once

// Plain records passed between the data procedures of module Master and the windows. Fields keep
// the names of the stored fields they carry, in the declared order; flags hold -1 (set) and 0.

#include <QString>
#include <QtGlobal>

#include <array>

// One sales department.
struct Bumon_Rec
{
    qint32 Code = 0; // 部門CODE; input
    QString 部門名称;
    qint32 数量固定 = 0; // flag: the department's items are sold one at a time
    qint32 宿泊部門 = 0; // flag: the department's items are lodging
};

// One row of a code-and-name master list.
struct Code_Name
{
    qint64 code = 0;
    QString name;
};

// One room type.
struct Type_Rec
{
    qint32 Sisetu = 0; // facility key; input
    qint32 Type = 0;   // タイプCODE; input
    QString タイプ略称;
    QString タイプ名称;
    qint32 表示色 = 0;     // back colour 0x00BBGGRR
    qint32 文字色 = 0;     // text colour 0x00BBGGRR
    qint32 色表示する = 0; // flag: the chart paints the type colours
};

// One room with its type. Its fields, in this order, also head the chart's room rows.
struct Heya_Rec
{
    qint32 Sisetu = 0;   // facility key
    qint32 部屋CODE = 0; // input
    QString 略称;
    QString 名称;
    qint32 タイプCODE = 0;
    QString タイプ略称;
    QString タイプ名称;
    qint32 表示色 = 0;
    qint32 文字色 = 0;
    qint32 色表示する = 0;
};

// One sales line with its item's master data (fields 売上CODE to 宿泊部門). The amounts are per
// unit: one unit of 数量 for one night. The stored fields "消費税(内)" … "サービス料(外)" are
// spelt with an underscore here, parentheses being no part of a name.
struct Uriage_Rec
{
    qint32 売上CODE = 0;
    QString 名称;
    qint32 部門CODE = 0;
    QString 部門名称;
    qint32 科目単価 = 0; // the item's price in the master
    qint32 消費税区分 = 0;
    qint32 サービス区分 = 0;
    qint32 サービス率 = 0; // whole percent
    qint32 入湯区分 = 0;
    QString 消費税名称;
    QString サービス名称;
    QString 入湯税名称;
    qint32 数量固定 = 0;
    qint32 分散セット = 0; // flag: a package item spread over its set
    qint32 ルームチャージ = 0;
    qint32 宿泊部門 = 0;
    qint32 金額 = 0;
    qint32 基本金額 = 0;
    qint32 消費税_内 = 0;
    qint32 消費税_外 = 0;
    qint32 サービス料_内 = 0;
    qint32 サービス料_外 = 0;
    qint32 単価 = 0;
    qint32 数量 = 0;
    qint32 泊数 = 0;
    qint32 人数 = 0;
    QString 売上日; // "yyyy/mm/dd"
    QString 受付番号;
    qint32 行番号 = 0;
    qint32 削除 = 0;
    QString 部屋表記;
};

// One payment line.
struct Nyukin_Rec
{
    qint32 入金CODE = 0;
    QString 入金名称; // from the payment master, for display
    qint32 単価 = 0;
    qint32 数量 = 0;
    qint32 前受け = 0; // flag of the payment kind: advance payment
    qint32 予約 = 0;   // flag of the payment kind: deposit
    QString 入金日;    // "yyyy/mm/dd"
    QString 受付番号;
    qint32 行番号 = 0;
    qint32 削除 = 0;
};

// One invoice of a reception (a split), its stored fields as text.
struct Seikyusyo_Rec
{
    QString 氏名;
    QString 請求額;
    QString 入金額;
    QString 会社;
    QString 宛名出力; // "0" name, "1" company, "2" both, "3" none
    QString 請求日;
    QString 発行日;
    QString 請求書区分; // a whole number's text
    QString 部屋表記;
    QString 備考;
    QString 個人;
    QString 団体;
    QString 泊数印字しない; // "0" or "1"
    QString 英字で印字;     // "0" or "1"
};

// One reservation header.
struct Header_Rec
{
    qint32 施設CODE = 0;
    QString 受付番号; // "000000"
    qint16 ステータス = 0;
    qint16 使用中 = 0;
    qint32 使用中の施設CODE = 0;
    qint32 使用中の端末CODE = 0;
    qint16 人数１ = 0;
    qint16 人数２ = 0;
    qint16 人数３ = 0;
    qint16 人数４ = 0;
    qint32 顧客KEY = 0; // 0: no customer (keys count from 1); an empty field reads 0
    QString 電話番号;   // the customer number
    QString 氏名;
    QString 会社;
    QString チェックイン; // "yyyy/mm/dd"; a sales-only entry's date
    qint16 泊数 = 0;      // 0 for a sales-only entry
    qint32 色表示 = 0;    // booking colour, 0 = none of its own
    QString メモ;
    qint32 区分 = 0; // 1 sales-only entry, 0 with rooms
    qint16 連泊１行 = 0; // flag: the invoice bills a stay's nights as one line; read only here
};

// One customer.
struct Kokyaku_Rec
{
    QString 電話番号; // the customer number; first number of the phone index
    qint32 key = 0;   // 顧客KEY, the autonumber of the customer row
    QString tel1;
    QString tel2;
    QString tel3;
    QString shimei;
    QString kaisya;
    QString yubin;
    qint16 ken = 0;     // prefecture code
    QString 県名;       // read only
    qint16 seibetu = 0; // 0 male, other female
    QString 性別;       // read only
    QString seinen;     // "yyyy/mm/dd" or ""
    QString mail;
    QString jusyo1;
    QString jusyo2;
    // Free items 1 to 6 at indexes 0 to 5; index 6 is part of the record and carries nothing.
    std::array<qint16, 7> free{};
    std::array<QString, 7> f{}; // names of the free-item values, read only
    QString memo;
    QString zenkai; // previous visit "yyyy/mm/dd", stored on add only
    qint16 kaisu = 0;
    QString inkey; // the customer number as entered
};

// The stored fields of a room-night row, in their stored order: what a copy of the row carries
// (the reservation window's backup, the room editor's snapshot, the archive move). 削除 is part
// of the row's key (facility, night, 削除, room, kind): a copy that left it out would put the
// row back under another key. 退避元受付番号 is set only on a night a change keeps aside: the
// reception it was taken from.
inline constexpr const char16_t *roomNightFields[] = {
    u"施設CODE",
    u"部屋CODE",
    u"日付",
    u"削除",
    u"種別",
    u"受付番号",
    u"ステータス",
    u"使用中",
    u"使用中の端末CODE",
    u"使用中の施設CODE",
    u"人数１",
    u"人数２",
    u"人数３",
    u"人数４",
    u"氏名",
    u"会社",
    u"備考１",
    u"備考２",
    u"全体泊数",
    u"何泊目",
    u"退避元受付番号",
};

// The stored fields of a payment line: what a copy of the line carries (the reservation's and
// the invoice's work copies, the archive move).
inline constexpr const char16_t *paymentFields[] = {u"施設CODE",
                                                    u"受付番号",
                                                    u"行番号",
                                                    u"削除",
                                                    u"入金CODE",
                                                    u"数量",
                                                    u"単価",
                                                    u"入金日",
                                                    u"枝番"};

// The stored fields of the three rows a sales line is kept as, in their stored order: what a copy
// of the row carries (the sales store's work copies, the consistency check's and the archive's
// moves). The normal row: the line as entered.
inline constexpr const char16_t *uriageTujoFields[] = {
    u"施設CODE",
    u"受付番号",
    u"行番号",
    u"削除",
    u"売上CODE",
    u"数量",
    u"単価",
    u"金額",
    u"基本金額",
    u"サービス料（内）",
    u"サービス料（外）",
    u"消費税（内）",
    u"消費税（外）",
    u"売上日",
    u"泊数",
    u"人数",
    u"部屋表記",
};

// The summary row: one per night and part of a package.
inline constexpr const char16_t *uriageSyukeiFields[] = {
    u"施設CODE",
    u"受付番号",
    u"行番号",
    u"売上日",
    u"集計グループ",
    u"通番",
    u"削除",
    u"売上CODE",
    u"数量",
    u"単価",
    u"金額",
    u"基本金額",
    u"サービス料（内）",
    u"サービス料（外）",
    u"消費税（内）",
    u"消費税（外）",
    u"泊数",
    u"人数",
    u"部屋表記",
};

// The billed row: one per night, or one per line, with its invoice split and identification code.
inline constexpr const char16_t *uriageSeikyuFields[] = {
    u"施設CODE",
    u"受付番号",
    u"行番号",
    u"売上日",
    u"集計グループ",
    u"削除",
    u"売上CODE",
    u"数量",
    u"単価",
    u"金額",
    u"基本金額",
    u"サービス料（内）",
    u"サービス料（外）",
    u"消費税（内）",
    u"消費税（外）",
    u"泊数",
    u"人数",
    u"部屋表記",
    u"請求書枝番",
    u"識別コード",
};
