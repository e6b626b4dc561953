// A report fill lets go of the shared file once it has read its sources: while it lists its lines
// and writes its work rows, another terminal can register (write the shared file) at once,
// without waiting for the fill.

#include "../data/SalesFixture.h"
#include "ScriptedUi.h"
#include "app/Db.h"
#include "data/Master.h"
#include "data/Uriage.h"
#include "platform/ui/Grid.h"
#include "reports/F_Getuji1.h"
#include "reports/F_Getuji2.h"
#include "reports/F_Getuji_NIkkei.h"
#include "reports/F_Prt_Nitiji.h"
#include "reports/F_Prt_Seisan.h"
#include "reports/F_Prt_Syukei2.h"

#include <QAbstractItemModel>
#include <QTableWidget>

#include <sqlite3.h>

#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

const QString LockDay = u"2026/12/13"_s;

struct FillLocksTest : SalesFixture
{
    ScriptedUi ui;

    void SetUp() override
    {
        SalesFixture::SetUp();
        app::G.Jisisetu_Code = 0;
        app::G.Hyoji_Hiduke = LockDay;
        // A two-night stay over the report date (checking out the day after), with a sales line
        // and a payment of the day.
        Header_Rec h;
        h.施設CODE = 0;
        h.受付番号 = u"000001"_s;
        h.ステータス = 1;
        h.人数１ = 2;
        h.チェックイン = u"2026/12/12"_s;
        h.泊数 = 2;
        ASSERT_TRUE(Master::Header_Add(h));
        app::G.Old_Ukeban = h.受付番号;
        clearWork();
        Uriage::Uriage_Line_Put(line(1, 11, 5500, 2, 1, LockDay), false, false, {}, 0);
        Uriage::Uriage_Toroku(h.受付番号);
        Nyukin_Rec p;
        p.入金CODE = 1;
        p.単価 = 11000;
        p.数量 = 1;
        p.入金日 = LockDay;
        p.受付番号 = h.受付番号;
        p.行番号 = 1;
        Master::Nyukin_Meisai_Put(p);
    }
};

// Another terminal's registration, tried at once whenever the window's grid gets a row: a write
// transaction on the shared file through a connection of its own with no busy timeout, so that a
// read lock the fill still held would refuse its commit (SQLITE_BUSY) instead of waiting.
class RegistrationProbe
{
public:
    RegistrationProbe(const QString &dataFile, Grid &grid)
    {
        sqlite3_open_v2(dataFile.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        QObject::connect(grid.table()->model(),
                         &QAbstractItemModel::rowsInserted,
                         grid.table(),
                         [this] { tryRegistration(); });
    }

    ~RegistrationProbe() { sqlite3_close(m_db); }

    int tries = 0;
    QStringList refusals;

private:
    void tryRegistration()
    {
        ++tries;
        const QByteArray sql =
            QStringLiteral("BEGIN IMMEDIATE; INSERT INTO \"T_操作履歴\" (\"施設CODE\", "
                           "\"受付番号\", \"履歴\") VALUES (0, '9%1', 'probe'); COMMIT;")
                .arg(tries, 5, 10, QLatin1Char('0'))
                .toUtf8();
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            refusals << QString::fromUtf8(error ? error : "?");
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_free(error);
    }

    sqlite3 *m_db = nullptr;
};

} // namespace

TEST_F(FillLocksTest, AnotherTerminalWritesWhileAFillListsAndStores)
{
    // Loads a window as kind `kind` (its first build), then rebuilds it with the probe on its grid:
    // the daily reports, the settlement detail and sales summary, the monthly summaries, the sales
    // day ledger and the free-item summary.
    const auto check = [&](auto window, int kind, auto rebuild) {
        SCOPED_TRACE(window->objectName().toStdString() + " kind " + std::to_string(kind));
        app::G.Prt_Syubetu = kind;
        auto &w = *window;
        w.Form_Load();
        RegistrationProbe probe(inst.dataFile(u"kelvane_d.imp"_s), *w.Spread1);
        (w.*rebuild)();
        EXPECT_TRUE(w.built());
        EXPECT_GT(probe.tries, 0);
        EXPECT_EQ(probe.refusals, QStringList());
        EXPECT_TRUE(ui.shown.empty());
    };
    // The free-item summary of two levels, free items 1 and 2.
    auto &g = app::G;
    g.Dlg_Value[1] = 1;
    g.Dlg_Value[2] = 2;
    g.Dlg_Value[4] = 1;

    for (int kind : {0, 1, 2})
        check(std::make_unique<F_Prt_Nitiji>(), kind, &F_Prt_Nitiji::Prt_Refresh);
    for (int kind : {4, 5})
        check(std::make_unique<F_Prt_Seisan>(), kind, &F_Prt_Seisan::Prt_Refresh);
    check(std::make_unique<F_Getuji2>(), 1, &F_Getuji2::Syukei_Refresh);
    check(std::make_unique<F_Getuji1>(), 10, &F_Getuji1::Prt_Refresh);
    check(std::make_unique<F_Getuji_NIkkei>(1), 0, &F_Getuji_NIkkei::Prt_Refresh);
    check(std::make_unique<F_Prt_Syukei2>(), 0, &F_Prt_Syukei2::Prt_Refresh);
}
