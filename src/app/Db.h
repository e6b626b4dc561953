#pragma once

#include <QString>

// Ownership of the two connections that stay open from start-up to exit; app::DB points at them.
namespace app {

// Opens Db_Main on kelvane.imp and Db_Print on kelvane_p.imp in the program folder. Throws
// db::Error naming the file when one is missing or unreadable.
void openConnections();
// Closes both (safe when they are not open).
void closeConnections();

} // namespace app
