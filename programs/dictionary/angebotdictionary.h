#pragma once

#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/result.h"

namespace vz::db {
class Session;
}

// The offer database "angebot": a database of its own beside the shared one
// (SQLite: angebot.db in the first folder of the data search path that holds
// one; PostgreSQL: the schema of setting `angebotschema`), opened through the
// data layer like the shared one (cursor objects of database "angebot.dbc").
// Its tables are declared in programs/dictionary/angebot/*.tbl, never in the
// shared database's dictionary: the offer heads `angekopf` and their items
// `angedisp`, with the fields this system reads.

// The name of the offer database ("angebot").
QString angebotDatenbank();

// The dictionary of the offer database, parsed on first use.
const vz::db::Result<vz::db::Dictionary> &angebotDictionary();

// Creates a new offer database with every table of its dictionary.
vz::db::Status angebotCreateDatabase(vz::db::Database &db);

// Whether a session on the offer database holds every table and field the
// dictionary declares, with the declared type; otherwise the German message
// that names what differs (an offer database of another layout).
vz::db::Status angebotAufbauPruefen(const vz::db::Session &session);
