#pragma once

// System defaults and the facility table: settings of the whole house, read once at start-up
// from the shared data file through Db_Main.

#include <QString>

namespace Kiteiti {

// One facility of the facility table.
struct Sisetu_Rec
{
    qint32 施設CODE = 0;
    QString 施設名称;
    qint32 最大部屋数 = 0;
};

// Loads the free-item names, the people-category captions, the consumption-tax rate, the
// monitoring interval and the fiscal-year start from the first row of Q_システム規定値 into their
// globals. Texts are taken as stored (spaces kept); a field without a value, or one that cannot be
// read, leaves its global as it was. Opening the query is not guarded: its failure reaches the
// caller.
void System_Kiteiti_Get();

// Fills Sisetu_Teigi from the first six rows of Q_施設定義, in the query's order, into entries 0
// to 5. The table is cleared first, so entries without a row hold code 0, an empty name and 0
// rooms. Opening the query is not guarded.
void Sisetu_Teigi_Get();

} // namespace Kiteiti
