#include "app/Db.h"

#include "app/Globals.h"
#include "app/Paths.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace app {

namespace {
std::unique_ptr<db::Database> &ownedMain()
{
    static std::unique_ptr<db::Database> d;
    return d;
}

std::unique_ptr<db::Database> &ownedPrint()
{
    static std::unique_ptr<db::Database> d;
    return d;
}
} // namespace

void openConnections()
{
    closeConnections();
    // The print file holds nothing but work rows, and only this PC opens it: in WAL mode its
    // commits do not wait for the disk. One made by an earlier install is switched here, before
    // kelvane.imp attaches it; if another program holds it, it stays as it is until a later
    // start.
    const QString print = Paths::programPath(u"kelvane_p.imp"_s);
    db::Database::switchToWal(print);
    ownedMain() = std::make_unique<db::Database>(Paths::programPath(u"kelvane.imp"_s));
    DB.Db_Main = ownedMain().get();
    ownedPrint() = std::make_unique<db::Database>(print);
    DB.Db_Print = ownedPrint().get();
}

void closeConnections()
{
    DB.Db_Main = nullptr;
    DB.Db_Print = nullptr;
    ownedPrint().reset();
    ownedMain().reset();
}

db::Database &mainDb()
{
    if (!DB.Db_Main)
        throw db::Error(0, u"the main database is not open"_s, u"kelvane.imp"_s);
    return *DB.Db_Main;
}

bool connected()
{
    return DB.Db_Main && DB.Db_Main->isOpen();
}

db::Database &printDb()
{
    if (!DB.Db_Print)
        throw db::Error(0, u"the print database is not open"_s, u"kelvane_p.imp"_s);
    return *DB.Db_Print;
}

} // namespace app
