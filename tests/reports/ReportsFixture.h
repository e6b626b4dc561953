#pragma once

// The data fixture of the report tests, with the scripted desktop and helpers that store
// reservations, sales and payment lines as registration leaves them.

#include "../data/DataFixture.h"
#include "QtPrinters.h"
#include "ScriptedUi.h"
#include "SqlRows.h"
#include "platform/report/PageModel.h"
#include "platform/ui/Grid.h"
#include "platform/report/PageModel.h"

#include <QString>
#include <QStringList>

#include <ostream>

// The texts of every item of that name in a laid-out report, page after page.
inline QStringList textsOf(const report::Document &doc, QStringView name)
{
    QStringList out;
    for (const auto &page : doc.pages)
        for (const auto &it : page.items)
            if (it.name == name)
                out << it.text;
    return out;
}

struct ReportsFixture : DataFixture
{
    ScriptedUi ui;

    void SetUp() override
    {
        DataFixture::SetUp();
        app::G.Jisisetu_Code = 1;
        app::G.Sisetu_Index = 0;
        for (int i = 1; i <= 4; ++i)
            app::G.Nin_Name[size_t(i)] = QStringLiteral("人%1").arg(i);
    }

    // A reservation header of facility 1 (区分 0: with rooms).
    void header(const QString &uke,
                const QString &name,
                const QString &checkin,
                int nights,
                int kubun = 0,
                const QString &company = {})
    {
        exec(QStringLiteral("INSERT INTO \"T_ヘッダ\" (\"施設CODE\", \"受付番号\", \"ステータス\", "
                            "\"氏名\", \"会社\", \"チェックイン\", \"泊数\", \"区分\", \"人数１\", "
                            "\"人数２\") VALUES (1, '%1', 1, '%2', '%3', '%4', %5, %6, 2, 1)")
                 .arg(uke, name, company, checkin)
                 .arg(nights)
                 .arg(kubun));
    }

    // The room-nights of a stay in room `room` (facility index 0), night n of `nights` on
    // checkin + n - 1.
    void nights(const QString &uke,
                int room,
                const QString &checkin,
                int nights,
                int status = 1,
                int people1 = 2)
    {
        for (int n = 1; n <= nights; ++n)
            exec(QStringLiteral(
                     "INSERT INTO \"T_部屋予約\" (\"施設CODE\", \"部屋CODE\", \"日付\", "
                     "\"受付番号\", "
                     "\"ステータス\", \"人数１\", \"人数２\", \"人数３\", \"人数４\", \"備考１\", "
                     "\"何泊目\", \"全体泊数\") VALUES (0, %1, replace(date(replace('%2', '/', "
                     "'-'), '+%3 days'), '-', '/'), '%4', %5, %6, 1, 0, 0, 'r%1', %7, %8)")
                     .arg(room)
                     .arg(checkin)
                     .arg(n - 1)
                     .arg(uke)
                     .arg(status)
                     .arg(people1)
                     .arg(n)
                     .arg(nights));
    }

    // A sales line in the normal view and as sold in the summary view (a row per night when
    // `lodging`), with per-unit amounts.
    void sale(const QString &uke,
              int gyo,
              int item,
              int qty,
              int nights,
              int base,
              int svcOut = 0,
              int taxOut = 0,
              bool lodging = false)
    {
        exec(QStringLiteral(
                 "INSERT INTO \"T_売上データ（通常）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
                 "\"売上CODE\", \"数量\", \"単価\", \"金額\", \"基本金額\", \"サービス料（外）\", "
                 "\"消費税（外）\", \"売上日\", \"泊数\") VALUES (1, '%1', %2, %3, %4, %5, %5, "
                 "%5, %6, %7, '2005/01/30', %8)")
                 .arg(uke)
                 .arg(gyo)
                 .arg(item)
                 .arg(qty)
                 .arg(base)
                 .arg(svcOut)
                 .arg(taxOut)
                 .arg(nights));
        const int rows = lodging ? nights : 1;
        for (int n = 0; n < rows; ++n)
            exec(
                QStringLiteral(
                    "INSERT INTO \"T_売上データ（集計）\" (\"施設CODE\", \"受付番号\", \"行番号\", "
                    "\"売上日\", \"集計グループ\", \"通番\", \"売上CODE\", \"数量\", \"単価\", "
                    "\"基本金額\", \"サービス料（外）\", \"消費税（外）\", \"泊数\") VALUES (1, "
                    "'%1', %2, '2005/01/%3', 0, %4, %5, %6, %7, %7, %8, %9, %10)")
                    .arg(uke)
                    .arg(gyo)
                    .arg(30 + n)
                    .arg(n)
                    .arg(item)
                    .arg(qty)
                    .arg(base)
                    .arg(svcOut)
                    .arg(taxOut)
                    .arg(nights));
    }

    // A payment line of payment kind `kind` (a row of M_入金マスタ).
    void payment(const QString &uke, int gyo, int kind, int qty, int price)
    {
        exec(QStringLiteral("INSERT INTO \"T_請求明細データ（入金）\" (\"施設CODE\", \"受付番号\", "
                            "\"行番号\", \"入金CODE\", \"数量\", \"単価\", \"入金日\") VALUES (1, "
                            "'%1', %2, %3, %4, %5, '2005/02/02')")
                 .arg(uke)
                 .arg(gyo)
                 .arg(kind)
                 .arg(qty)
                 .arg(price));
    }

    QStringList printRows(const QString &sql) { return rowsOf(*printDb, sql); }

    // Makes a work table of kelvane_p.imp refuse the statement kind through a trigger stored in
    // the file itself, so that the build's own connection meets it too.
    void refuseInPrintFile(const QString &kind, const QString &table)
    {
        printDb->exec(QStringLiteral("CREATE TRIGGER \"refuse_%1\" BEFORE %1 ON \"%2\" "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(kind, table));
    }

    // The texts of a report's page items of that name, page after page.
    static QStringList textsOf(const report::Document &doc, QStringView name)
    {
        QStringList out;
        for (const auto &page : doc.pages)
            for (const auto &it : page.items)
                if (it.name == name)
                    out << it.text;
        return out;
    }

    // The grid's data rows, columns 1 to `last` of each joined by "|".
    static QStringList gridRows(const Grid &g, int last) { return ::gridRows(g, 1, last); }
};
