#pragma once

#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QList>

// The table dictionary of this system: every table of the shared database
// declared in programs/dictionary/tables/*.tbl, embedded into the program.

// The dictionary, parsed on first use. A faulty file gives the German message
// naming file, line and problem as the error, and no tables.
const vz::db::Result<vz::db::Dictionary> &vazidoDictionary();

// Parses dictionary files from a folder of *.tbl files (or the embedded ones
// when `folder` is ":/vazido/dictionary").
vz::db::Result<vz::db::Dictionary> vazidoDictionaryFrom(const QString &folder);

// The rows a new database starts with: the one row of the installation record
// `info`, every field at its empty value (so the first schema update at start
// runs every step and stamps it); the report and program catalogue entries,
// the feedback texts, the unit "pro DG", the text group "ANGEBOT", the time
// accounts "ANWZE" and "PAUSE" and the masks of the quick-entry form.
QList<vz::db::SeedRows> vazidoSeedRows();

// Creates a new database with every table of the dictionary and the seed rows,
// in one transaction.
vz::db::Status vazidoCreateDatabase(vz::db::Database &db);
