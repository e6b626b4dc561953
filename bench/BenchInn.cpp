/*
 * Builds the inn every benchmark reads, in a temporary folder, and opens it the way a running
 * terminal does. The constructor makes the data and terminal folders through the install code,
 * fills the data file with generate and places the rooms on the booking boards. It then resets the
 * globals and opens the app's connections, and the destructor closes them. openForReports and
 * busyDay prepare a report run, and Bare reads a stored query's SQL as a bare statement.
 */
#include "BenchInn.h"

#include "BenchSupport.h"
#include "app/Db.h"
#include "app/Globals.h"
#include "app/Kiteiti.h"
#include "app/Paths.h"
#include "install/Install.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/Text.h"

#include <QDir>

#include <sqlite3.h>

#include <cstdio>
#include <random>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bench {

// Clears facility 0's rows first, so a second call replaces them rather than adding to them. Each
// board gets ceil(n / per) pages; with 200 rooms and 36 a page that is (200+35)/36 = 6. Room index
// 199 goes to page 6, place 20.
void placeRooms(const std::vector<int> &rooms)
{
    db::Database pc(Paths::programPath(u"kelvane_pc.imp"_s));
    db::Transaction tx(pc);
    pc.exec(uR"(DELETE FROM "PC_表示タブ設定" WHERE "施設CODE" = 0)"_s);
    auto st = pc.prepare(uR"(INSERT INTO "PC_表示タブ設定" ("施設CODE", "表示タブ", "ページ",
  "最大ページ", "表示場所", "使用中", "部屋CODE", "ページ名称") VALUES (0, ?1, ?2, ?3, ?4, -1, ?5, ?6))"_s);
    const int n = int(rooms.size());
    for (int tab = 0; tab < int(kPerPage.size()); ++tab) {
        const int per = kPerPage[std::size_t(tab)];
        const int pages = (n + per - 1) / per;
        for (int i = 0; i < n; ++i) {
            const int page = i / per + 1;
            sqlite3_bind_int(st.get(), 1, tab);
            sqlite3_bind_int(st.get(), 2, page);
            sqlite3_bind_int(st.get(), 3, pages);
            sqlite3_bind_int(st.get(), 4, i % per + 1);
            sqlite3_bind_int(st.get(), 5, rooms[std::size_t(i)]);
            bindText(st.get(), 6, u"%1頁"_s.arg(page));
            stepDone(st.get());
        }
    }
    // The statement is released before the commit, so none of its steps are still open when the
    // transaction ends.
    st.reset();
    tx.commit();
}

// The order matters. Paths::programPath points into `terminal` only after setProgramFolder, and
// placeRooms opens its file through that path. Globals are reset and connections opened last, so
// the app sees the generated files.
GeneratedInn::GeneratedInn(int years)
{
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder");
    // K2_BENCH_KEEP=1 keeps the generated folders for a look with the sqlite3 shell.
    if (qEnvironmentVariableIntValue("K2_BENCH_KEEP") == 1) {
        // Auto-remove off leaves both folders on disk after the process ends.
        dir.setAutoRemove(false);
        std::printf("data kept in %s\n", qPrintable(dir.path()));
    }
    const QString data = dir.filePath(u"data"_s);
    const QString terminal = dir.filePath(u"terminal"_s);
    install::makeData(data);
    install::makeTerminal(terminal);
    Paths::setProgramFolder(terminal);
    install::connectTerminal(terminal, data);
    // placeRooms takes the codes generate actually wrote, not a second call to roomCodes.
    stats = generate(QDir(data).filePath(u"kelvane_d.imp"_s), roomCodes(), years);
    placeRooms(stats.roomCodes);
    app::resetGlobals();
    app::openConnections();
}

// This body runs before the member `dir` is destroyed and removes the folder, so the app's
// connections are closed before their files go.
GeneratedInn::~GeneratedInn()
{
    app::closeConnections();
}

void openForReports(const GeneratedInn &inn)
{
    const auto &s = inn.stats;
    std::printf("generated: %d rooms, %d reservations, %d room-nights, sales %d lines (normal), "
                "%d rows (summary), %d rows (billed), %d payment lines\n",
                s.rooms,
                s.headers,
                s.roomNights,
                s.salesLines,
                s.summaryRows,
                s.billedRows,
                s.paymentLines);
    Kiteiti::System_Kiteiti_Get();
    Kiteiti::Sisetu_Teigi_Get();
    // Facility 0 is the code every generated row carries.
    app::G.Jisisetu_Code = 0;
}

QString busyDay(const QString &sql, const char *what)
{
    auto st = app::printDb().prepare(sql);
    // Any step result other than a row throws, whether from no rows or from an error; only the
    // first row is read.
    if (sqlite3_step(st.get()) != SQLITE_ROW)
        throw std::runtime_error(std::string("no day of ") + what);
    const QString day =
        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    std::printf("busy day: %s, %d %s\n", qPrintable(day), sqlite3_column_int(st.get(), 1), what);
    return day;
}

// The statement is prepared from the SQL that d.query finds for the name.
Bare::Bare(db::Database &d, const QString &query)
    : st(d.prepare(d.query(query).sql))
{
}

void Bare::bind(const char *name, int v)
{
    // An index of 0 means the statement has no parameter of that name, so the value is skipped.
    // This lets one list of binds serve queries that use only some of the names.
    if (const int i = sqlite3_bind_parameter_index(st.get(), name); i > 0)
        sqlite3_bind_int(st.get(), i, v);
}

void Bare::bind(const char *name, const QString &v)
{
    if (const int i = sqlite3_bind_parameter_index(st.get(), name); i > 0)
        bindText(st.get(), i, v);
}

int Bare::read()
{
    // readAll resets the statement, so read can be called again without rebinding.
    return readAll(st.get());
}

} // namespace bench
