#pragma once

#include "platform/db/dataenvironment.h"

// A table of the vehicle cost forms' data environments: member name, table
// and order, buffered as a whole, read-only where `nurLesen`.
inline vz::db::CursorObject fuhrparkTabelle(const char *name, const char *tabelle, const char *order, bool nurLesen)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = QString::fromLatin1(tabelle);
    c.order = QString::fromLatin1(order);
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}
