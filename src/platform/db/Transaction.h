#pragma once

#include "platform/db/Database.h"

namespace db {

// A read scope: the rows of several stored queries read inside it come from one state of the
// files (BEGIN DEFERRED takes the shared lock at the first read and holds it to the end). Inside
// an open transaction it does nothing. Keep it short and end it before anything is shown or
// painted: while it lasts, another terminal's commit waits.
class ReadTransaction
{
public:
    explicit ReadTransaction(Database &db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

    // Ends the scope before the destructor would.
    void end();

private:
    Database &m_db;
    bool m_began = false;
};

} // namespace db
