#pragma once

// The data fixture with a small item master for the sales store and its windows: a lodging
// department (1) and a food department (2), items 1 (lodging), 11, 12 (service rate 0), 21
// (no service charge), 31 (a room charge) and the package 101 whose set lists 11 (no price of
// its own), 12 at 300 and 21 at 200. Payment kinds 1 "現金" and 5 "売掛金" (price 1000).

#include "DataFixture.h"
#include "data/ChartCache.h"
#include "data/Master.h"
#include "data/Records.h"
#include "data/Uriage.h"
#include "platform/text/Text.h"

#include <vector>

struct SalesFixture : DataFixture
{
    void SetUp() override
    {
        DataFixture::SetUp();
        app::G.Syohizei_Ritu = 10;
        app::G.Old_Ukeban = QStringLiteral("000100");
        app::G.Now_Ukeban = QStringLiteral("000100");
        exec(QStringLiteral(
            R"(UPDATE "M_売上部門" SET "部門名称" = '宿泊', "宿泊部門" = -1 WHERE "部門CODE" = 1;
               UPDATE "M_売上部門" SET "部門名称" = '料理' WHERE "部門CODE" = 2;
               WITH i(code, name, dept, price, tax, svc, rate, pkg, rc) AS (VALUES
                 (1, '1泊2食', 1, 16500, 0, 1, 10, 0, 0),
                 (11, '夕食', 2, 5500, 0, 1, 10, 0, 0),
                 (12, '朝食', 2, 1650, 0, 1, 0, 0, 0),
                 (21, 'ビール', 2, 700, 0, 0, 10, 0, 0),
                 (31, '室料', 1, 11000, 0, 2, 10, 0, -1),
                 (101, '会席パック', 2, 10000, 0, 1, 10, -1, 0))
               UPDATE "M_売上科目" SET "名称" = i.name, "部門CODE" = i.dept, "単価" = i.price,
                 "消費税区分" = i.tax, "サービス区分" = i.svc, "サービス率" = i.rate,
                 "分散セット" = i.pkg, "ルームチャージ" = i.rc
               FROM i WHERE "売上CODE" = i.code;
               INSERT INTO "M_分散セット" ("売上CODE1", "行番号", "売上CODE2", "単価")
                 VALUES (101, 1, 11, 0), (101, 2, 12, 300), (101, 3, 21, 200);
               UPDATE "M_入金マスタ" SET "入金名称" = '現金' WHERE "入金CODE" = 1;
               UPDATE "M_入金マスタ" SET "入金名称" = '売掛金', "入金単価" = 1000
                 WHERE "入金CODE" = 5;)"));
    }

    // A line of reception Old_Ukeban with per-unit amounts equal to the price.
    static Uriage_Rec
    line(qint32 gyo, qint32 code, qint32 tanka, qint32 suryo, qint32 haku, const QString &date)
    {
        Uriage_Rec r;
        r.受付番号 = app::G.Old_Ukeban;
        r.行番号 = gyo;
        r.売上CODE = code;
        r.単価 = r.金額 = r.基本金額 = tanka;
        r.数量 = suryo;
        r.泊数 = haku;
        r.人数 = haku > 1 ? suryo : 1;
        r.売上日 = date;
        return r;
    }

    // A payment line of reception `uke` through the store the payment dialog writes with: one of
    // kind `kind` at `amount` on `date`.
    static void payment(const QString &uke, qint32 gyo, qint32 kind, qint32 amount,
                        const QString &date)
    {
        Nyukin_Rec p;
        p.入金CODE = kind;
        p.単価 = amount;
        p.数量 = 1;
        p.入金日 = date;
        p.受付番号 = uke;
        p.行番号 = gyo;
        app::G.Old_Ukeban = uke;
        Master::Nyukin_Meisai_Put(p);
    }

    // A stay as the program registers it: the header, the room-nights as the reservation window
    // adds them, the sales lines through the sales store (a line of more than one night as a
    // lodging line).
    void stay(const QString &uke,
              const QString &checkin,
              int nights,
              qint32 room,
              const std::vector<Uriage_Rec> &lines)
    {
        using namespace Qt::StringLiterals;
        Header_Rec h;
        h.施設CODE = app::G.Jisisetu_Code;
        h.受付番号 = uke;
        h.氏名 = u"客"_s + uke;
        h.ステータス = 1;
        h.人数１ = 2;
        h.チェックイン = checkin;
        h.泊数 = nights;
        ASSERT_TRUE(Master::Header_Add(h));
        app::G.Now_Ukeban = uke;
        Master::Heya_Row = {};
        Master::Heya_Row.Heya_Status = 1;
        Master::Heya_Row.Heya_Nin1 = 2;
        for (int n = 0; n < nights; ++n)
            ASSERT_TRUE(
                Master::Heya_Yoyaku_Add(room, txt::ymd(txt::parseDate(checkin)->addDays(n))));
        if (lines.empty())
            return;
        app::G.Old_Ukeban = uke;
        clearWork();
        for (Uriage_Rec l : lines) {
            l.受付番号 = uke;
            Uriage::Uriage_Line_Put(l, l.泊数 > 1, false, {}, 0);
        }
        Uriage::Uriage_Toroku(uke);
    }

    // Empties the three work tables.
    static void clearWork()
    {
        Uriage::Work_Tujo_Clear();
        Uriage::Work_Syukei_Clear();
        Uriage::Work_Seikyu_Clear();
    }

    // The summary and billed rows (as syukei() and seikyu() show them) of line 1, item 1 at
    // 16500 × 2 over the three nights from 2026/12/30: one row a night in group 0 and in the
    // summary's group 1, one row of three nights in the billed group 1.
    static QStringList lodgingAcrossTheYearEndSyukei()
    {
        using namespace Qt::StringLiterals;
        return {u"1|2026/12/30|0|0|1|16500|33000|3"_s,
                u"1|2026/12/31|0|1|1|16500|33000|3"_s,
                u"1|2027/01/01|0|2|1|16500|33000|3"_s,
                u"1|2026/12/30|1|0|1|16500|33000|3"_s,
                u"1|2026/12/31|1|1|1|16500|33000|3"_s,
                u"1|2027/01/01|1|2|1|16500|33000|3"_s};
    }

    static QStringList lodgingAcrossTheYearEndSeikyu()
    {
        using namespace Qt::StringLiterals;
        return {u"1|2026/12/30|0|1|1|0"_s,
                u"1|2026/12/31|0|1|1|0"_s,
                u"1|2027/01/01|0|1|1|0"_s,
                u"1|2026/12/30|1|1|3|0"_s};
    }

    // Rows of the three work tables, one text per row.
    QStringList tujo()
    {
        return rows(QStringLiteral(R"(SELECT "行番号", "売上CODE", "数量", "単価", "泊数"
                                      FROM "W_売上データ（通常）" ORDER BY "行番号", rowid)"));
    }

    QStringList syukei()
    {
        return rows(QStringLiteral(
            R"(SELECT "行番号", "売上日", "集計グループ", "通番", "売上CODE", "単価", "金額", "泊数"
               FROM "W_売上データ（集計）" ORDER BY "行番号", "集計グループ", "売上日", "通番")"));
    }

    QStringList seikyu()
    {
        return rows(QStringLiteral(
            R"(SELECT "行番号", "売上日", "集計グループ", "売上CODE", "泊数", "請求書枝番"
               FROM "W_売上データ（請求）" ORDER BY "行番号", "集計グループ", "売上日")"));
    }

    // Distinct non-zero identification codes against rows of the billed work table.
    bool codesUnique()
    {
        return value(QStringLiteral(
                   R"(SELECT count(*) = count(DISTINCT "識別コード") AND min("識別コード") > 0
                      FROM "W_売上データ（請求）")")) == QStringLiteral("1");
    }
};
