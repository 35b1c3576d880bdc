#pragma once

#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/result.h"

#include <QStringList>

#include <memory>

namespace vz::db {
class DataEnvironment;
class Session;
}

// The offer database "angebot": a database of its own beside the shared one
// (SQLite: angebot.db in the first folder of the data search path that holds
// one; PostgreSQL: the schema of setting `angebotschema`), opened through the
// data layer like the shared one (cursor objects of database "angebot.dbc").
// Its tables are declared in programs/dictionary/angebot/*.tbl, never in the
// shared database's dictionary: the offer heads `angekopf`, their items
// `angedisp` and the items' staff, vehicle, material and outside-invoice lines
// (`angepers`, `angefuma`, `angearti`, `angerech`), with the fields this system
// reads.

// The name of the offer database ("angebot").
QString angebotDatenbank();

// The dictionary of the offer database, parsed on first use.
const vz::db::Result<vz::db::Dictionary> &angebotDictionary();

// Creates a new offer database with every table of its dictionary.
vz::db::Status angebotCreateDatabase(vz::db::Database &db);

// Whether a session on the offer database holds the tables `tabellen` with
// every field the dictionary declares for them, with the declared type;
// otherwise the German message that names what differs (an offer database of
// another layout). A reader checks only the tables it opens, so that an offer
// database without the lines of offer items still serves the offer heads.
vz::db::Status angebotAufbauPruefen(const vz::db::Session &session, const QStringList &tabellen);

// Opens the tables of a data environment on the offer database and checks
// them (angebotAufbauPruefen over `tabellen`). An offer database made before
// tables or fields were declared is completed first: what the dictionary
// declares and the database lacks (tables, fields, tags) is added in one
// transaction (vz::db::upgradeDatabase, which never drops, narrows or
// retypes), then the tables open and are checked again. A field stored with
// another type, or a database that cannot be completed, stays refused with
// the check's message; without an offer database the opening's error.
vz::db::Status angebotTabellenOeffnen(vz::db::DataEnvironment &de, const QStringList &tabellen);

// The offer database's `tabellen` opened read-only and unbuffered in a data
// environment of their own (cursor objects of "angebot.dbc" in their `_1`
// order, through angebotTabellenOeffnen); nothing when there is no offer
// database or one of another layout: then the installation has no offers.
std::unique_ptr<vz::db::DataEnvironment> angebotOeffnen(const QStringList &tabellen);
