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

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString Day = u"2026/12/13"_s;

struct FillLocksTest : SalesFixture
{
    ScriptedUi ui;

    void SetUp() override
    {
        SalesFixture::SetUp();
        app::G.Jisisetu_Code = 0;
        app::G.Hyoji_Hiduke = Day;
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
        Uriage::Uriage_Line_Put(line(1, 11, 5500, 2, 1, Day), false, false, {}, 0);
        Uriage::Uriage_Toroku(h.受付番号);
        Nyukin_Rec p;
        p.入金CODE = 1;
        p.単価 = 11000;
        p.数量 = 1;
        p.入金日 = Day;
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
    // Loads a window of kind `kind` (its first build), then rebuilds it (`rebuild`) with the
    // probe on its grid.
    const auto check = [&](int kind, auto &w, const auto &rebuild) {
        app::G.Prt_Syubetu = kind;
        w.Form_Load();
        RegistrationProbe probe(inst.dataFile(u"kelvane_d.imp"_s), *w.Spread1);
        rebuild(w);
        EXPECT_TRUE(w.built());
        EXPECT_GT(probe.tries, 0);
        EXPECT_EQ(probe.refusals, QStringList());
        EXPECT_TRUE(ui.shown.empty());
    };
    const auto refresh = [](auto &w) {
        w.Prt_Refresh();
    };

    const struct
    {
        const char *name;
        std::function<void()> run;
    } cases[] = {
        {"sales by reception",
         [&] {
             F_Prt_Nitiji w;
             check(0, w, refresh);
         }},
        {"invoice detail",
         [&] {
             F_Prt_Nitiji w;
             check(1, w, refresh);
         }},
        {"business report",
         [&] {
             F_Prt_Nitiji w;
             check(2, w, refresh);
         }},
        {"settlement detail",
         [&] {
             F_Prt_Seisan w;
             check(4, w, refresh);
         }},
        {"sales summary",
         [&] {
             F_Prt_Seisan w;
             check(5, w, refresh);
         }},
        {"monthly sales by item",
         [&] {
             F_Getuji2 w;
             check(1, w, [](F_Getuji2 &w) { w.Syukei_Refresh(); });
         }},
        {"monthly summary by department",
         [&] {
             F_Getuji1 w;
             check(10, w, refresh);
         }},
        {"sales day ledger",
         [&] {
             F_Getuji_NIkkei w(1);
             check(0, w, refresh);
         }},
        {"free-item summary",
         [&] {
             auto &g = app::G;
             g.Dlg_Value[1] = 1;
             g.Dlg_Value[2] = 2;
             g.Dlg_Value[4] = 1; // two levels
             F_Prt_Syukei2 w;
             check(0, w, refresh);
         }},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}
