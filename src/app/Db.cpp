#include "app/Db.h"

#include "app/Globals.h"
#include "app/Paths.h"
#include "platform/db/Database.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace app {

namespace {
std::unique_ptr<db::Database> &mainDb()
{
    static std::unique_ptr<db::Database> d;
    return d;
}

std::unique_ptr<db::Database> &printDb()
{
    static std::unique_ptr<db::Database> d;
    return d;
}
} // namespace

void openConnections()
{
    closeConnections();
    mainDb() = std::make_unique<db::Database>(Paths::programPath(u"kelvane.imp"_s));
    DB.Db_Main = mainDb().get();
    printDb() = std::make_unique<db::Database>(Paths::programPath(u"kelvane_p.imp"_s));
    DB.Db_Print = printDb().get();
}

void closeConnections()
{
    DB.Db_Main = nullptr;
    DB.Db_Print = nullptr;
    printDb().reset();
    mainDb().reset();
}

} // namespace app
