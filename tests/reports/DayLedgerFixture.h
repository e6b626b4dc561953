#pragma once

// The report fixture of the day ledgers, over facility 0, the facility their queries read:
// payment kinds 1-3 in payment departments 1-3 (kind 9 in none), sales items 1-3 in sales
// departments 1-3, and the ledger's columns set to codes 1, 2 and 3.

#include "ReportsFixture.h"

struct DayLedgerFixture : ReportsFixture
{
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        ReportsFixture::SetUp();
        // Payment kinds 1-3 belong to payment departments 1-3; kind 9 has no department.
        for (int i = 1; i <= 3; ++i) {
            exec(u"UPDATE \"M_入金マスタ\" SET \"入金部門CODE\" = %1 WHERE \"入金CODE\" = %1"_s.arg(
                i));
            exec(
                u"UPDATE \"M_入金部門\" SET \"入金部門名称\" = '入金%1' WHERE \"入金部門CODE\" = %1"_s
                    .arg(i));
        }
        // Sales items 1-3 belong to sales departments 1-3.
        for (int i = 1; i <= 3; ++i) {
            exec(u"UPDATE \"M_売上科目\" SET \"部門CODE\" = %1 WHERE \"売上CODE\" = %1"_s.arg(i));
            exec(u"UPDATE \"M_売上部門\" SET \"部門名称\" = '売上%1' WHERE \"部門CODE\" = %1"_s.arg(
                i));
        }
        exec(u"UPDATE \"M_横軸設定\" SET \"横軸1\" = 1, \"横軸2\" = 2, \"横軸3\" = 3"_s);
    }
};
