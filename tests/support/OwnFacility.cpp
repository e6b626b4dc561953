/*
 * Moves a test data file's sample inn under a chosen own facility code, and can add a second
 * facility, by rewriting rows through MainFileSql. facilityCase runs the two steps in the order
 * the data needs. The name functions label parameterised instances.
 */
#include "OwnFacility.h"

#include "SqlRows.h"
#include "app/Globals.h"

#include <QString>

namespace {

// The tables whose rows a facility keeps under its code (not under its index).
constexpr const char16_t *codeTables[] = {
    u"T_ヘッダ",
    u"T_受付番号",
    u"T_請求書",
    u"T_請求書（印字明細）",
    u"T_請求明細データ（入金）",
    u"T_操作履歴",
    u"T_売上データ（通常）",
    u"T_売上データ（集計）",
    u"T_売上データ（請求）",
};

} // namespace

std::string ownFacilityName(const ::testing::TestParamInfo<int> &info)
{
    return "Code" + std::to_string(info.param);
}

std::string facilityCaseName(const ::testing::TestParamInfo<FacilityCase> &info)
{
    return "Code" + std::to_string(info.param.code) + (info.param.second ? "TwoFacilities" : "");
}

void ownFacility(int code)
{
    app::G.Jisisetu_Code = code;
    app::G.Sisetu_Index = 0;
    // The seeded rows already sit under code 0, so only the globals change.
    if (code == 0)
        return;
    // Only tables keyed by code are listed, so the room side stays under index 0. For example,
    // code 1 moves every header, sale and invoice row from 0 to 1.
    for (const char16_t *table : codeTables)
        MainFileSql::exec(
            QStringLiteral("UPDATE \"%1\" SET \"施設CODE\" = %2 WHERE \"施設CODE\" = 0")
                .arg(QString::fromUtf16(table), QString::number(code)));
    // The facility definition row moves too, so the own facility is defined under its new code.
    MainFileSql::exec(
        QStringLiteral("UPDATE \"D_施設定義\" SET \"施設CODE\" = %1 WHERE \"施設CODE\" = 0")
            .arg(code));
}

void secondFacility(int ownCode)
{
    // The second facility's code is always the other of 0 and 1, while its index is 1. So own code
    // 0 gives code 1, and own code 1 gives code 0, each at index 1.
    const QString other = QString::number(otherFacilityCode(ownCode));
    const QString index = QString::number(otherFacilityIndex);
    MainFileSql::exec(QStringLiteral("INSERT INTO \"D_施設定義\" (\"施設CODE\", \"施設名称\", "
                                     "\"最大部屋数\") VALUES (%1, '別館', 1000)")
                          .arg(other));
    // Two statements in one call copy the index-0 types and rooms under index 1. coalesce keeps a
    // null name from making the whole "別" concatenation null.
    MainFileSql::exec(
        QStringLiteral(
            "INSERT INTO \"M_タイプマスタ\" (\"施設CODE\", \"タイプCODE\", \"タイプ略称\", "
            "\"タイプ名称\", \"色表示する\", \"表示色\", \"文字色\") "
            "SELECT %1, \"タイプCODE\", '別' || coalesce(\"タイプ略称\", ''), "
            "'別' || coalesce(\"タイプ名称\", ''), \"色表示する\", \"表示色\", \"文字色\" "
            "FROM \"M_タイプマスタ\" WHERE \"施設CODE\" = 0;"
            "INSERT INTO \"M_部屋マスタ\" (\"施設CODE\", \"部屋CODE\", \"略称\", \"名称\", "
            "\"タイプCODE\", \"予約状況タブに表示\") "
            "SELECT %1, \"部屋CODE\", '別' || coalesce(\"略称\", ''), '別' || coalesce(\"名称\", "
            "''), "
            "\"タイプCODE\", \"予約状況タブに表示\" FROM \"M_部屋マスタ\" WHERE \"施設CODE\" = 0")
            .arg(index));
}

void facilityCase(const FacilityCase &c)
{
    // The own facility moves first. With own code 1, the second facility's row for code 0 would
    // otherwise be caught by the move from 0 to 1.
    ownFacility(c.code);
    if (c.second)
        secondFacility(c.code);
}
