#pragma once

#include "platform/db/connection.h"

namespace vz::db {

// Whether one statement run now on `c` needs no level of its own to be undone
// when it fails: inside an open level on SQLite, whose statement journal
// undoes a failed statement and keeps the transaction usable (a failure that
// makes the engine roll the whole transaction back makes every open level
// refuse its commit: connection.cpp). PostgreSQL aborts the transaction at a
// failed statement, so there a statement that may fail gets its savepoint.
inline bool undoesFailedStatement(const Connection &c)
{
    return c.engine() == Engine::Sqlite && c.level() > 0;
}

} // namespace vz::db
