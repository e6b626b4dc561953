#pragma once

#include <QString>

namespace db {
class Database;
}

// The two connections that stay open from start-up to exit: Db_Main on kelvane.imp (its links
// reach the shared data file) and Db_Print on kelvane_p.imp. app::DB points at them.
namespace app {

// Opens Db_Main on kelvane.imp and Db_Print on kelvane_p.imp in the program folder. Throws
// db::Error naming the file when one is missing or unreadable.
void openConnections();
// Closes both (safe when they are not open).
void closeConnections();

// The connections every procedure works on. Throw db::Error naming the file when it is not open.
db::Database &mainDb();
db::Database &printDb();
// True while the main connection is open (from start-up to the exit's close).
bool connected();

} // namespace app
