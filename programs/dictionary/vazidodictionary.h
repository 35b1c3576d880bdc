#pragma once

#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QDate>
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
// runs every step and stamps it); the report groups, the report catalogue
// entries (among them one naming each shipped layout, listen.h) and the
// program catalogue entries,
// the feedback texts, the unit "pro DG", the text group "ANGEBOT", the time
// accounts "ANWZE" and "PAUSE" and the masks of the quick-entry form.
QList<vz::db::SeedRows> vazidoSeedRows();

// The rows the database of an installation made on `tag` starts with: the
// seed rows, the installation record dated (`jaabdatum` 31 December of the
// year, the end of the business year; `instdat`, `vvdat` and `erstvvdat` the
// day; `pvondat` and `bvondatum` the first day of its month, `pbisdat` the
// last) and the business year in `jaab` with no function flag set (100 × "0").
// So the first start lists the year and has no day to preprocess.
QList<vz::db::SeedRows> vazidoInstallationsZeilen(const QDate &tag);

// Creates a new database with every table of the dictionary and the seed rows,
// in one transaction.
vz::db::Status vazidoCreateDatabase(vz::db::Database &db, const QList<vz::db::SeedRows> &seeds = vazidoSeedRows());
