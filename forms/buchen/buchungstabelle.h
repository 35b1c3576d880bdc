#pragma once

#include "platform/db/dataenvironment.h"

#include <QString>

// A table of a booking form's data environment: alias, table of the database
// `vazido`, order tag; read only with `lesen`.
inline vz::db::CursorObject buchungstabelle(const QString &alias, const QString &tabelle, const QString &tag,
                                            bool lesen = false)
{
    vz::db::CursorObject c;
    c.name = alias;
    c.alias = alias;
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = tabelle;
    c.order = tag;
    c.readOnly = lesen;
    return c;
}
