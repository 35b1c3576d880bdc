#pragma once

#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

// Restoring a data backup, a backup of the lists, and the copy of another
// tenant's data into this installation. Nothing here shows anything: the
// answers carry the German messages, the forms show them.
//
// A data backup is a zip archive of a data folder's files at its top level:
// this system's (`vazido.db`, which must pass SQLite's integrity check) or an
// old installation's (`vazido.dbc` and its xBase tables); either holds a table
// `info` of one row. The restore
//   1. unpacks the archive whole into a fresh private work folder inside the
//      temporary folder (setting `tvtemppfad`) and checks it; anything else
//      is "Die Datei <name> ist keine Datensicherung. Es wurde nichts
//      verändert." with the reason;
//   2. takes the data folder solely (vz::db::LockMode::Sole): while another
//      program has it open, nothing happens (kAndereBenutzer);
//   3. builds the new database beside the live one (SQLite: a `vazido.db` in
//      a fresh sibling folder; PostgreSQL: a fresh schema). An old
//      installation's tables are read through the xBase codec (deleted
//      records left out) into tables of the dictionary, less the columns the
//      schema update adds for the restored data version, which it then adds
//      with their back-fill; member columns the dictionary does not know are
//      named in the log book; a value longer than its column refuses the
//      restore, naming table, field and record;
//   4. switches only when the new database is whole: the caller's
//      connections are closed first; SQLite renames the live file to
//      `vazido.db.vor-ruecksicherung-<yyyymmdd-hhmmss>` and moves the new one
//      in; PostgreSQL renames both schemas in one transaction. The replaced
//      database stays as the safety copy. The archive's other files are then
//      put into the data folder and `jaab.dmy` is deleted.
// A failure before the switch removes what was built; the live database is
// as it was. The caller then opens the data folder again (schema update,
// installation memo, caption).

// The message while another program works on the data folder.
extern const QString kAndereBenutzer;

struct Ruecksicherung {
    bool eingelesen = false;  // the database was replaced
    QString meldung;          // why not; or, after the switch, what the user should know
    QString sicherungskopie;  // the replaced database: its file (SQLite) or schema (PostgreSQL)
};

struct Ruecksicherungsauftrag {
    // The archive (a path of this machine).
    QString archiv;
    // The live data folder's database.
    vz::db::DatabaseConfig datenbank;
    // Closes every connection of the calling program to the live database
    // (its data sessions), right before the switch.
    std::function<void()> verbindungenSchliessen;
    // Written into `info.name1` and `info.name2` of the new database before the
    // switch (a tenant copy keeps the installation's own name lines).
    std::optional<std::pair<QString, QString>> eigeneNamen;
    // Tests: runs when the new database is built, before the switch.
    std::function<void()> vorDemWechsel;
};

Ruecksicherung datensicherungEinlesen(const Ruecksicherungsauftrag &auftrag);

// The backup of the lists: the archive unpacked into the lists folder
// (setting `listenpfad`) all or nothing (glUnZipExt; a failure is shown
// there). True when it was unpacked.
bool listensicherungEinlesen(const QString &archiv);

// The tenant archive "MANDANT<yyyymmdd>.zip": beside the tenant's data folder
// in "..\export\" when setting `exportpfad` begins with "..", otherwise in
// `exportpfad`. `quelle` is the tenant's data folder as a path text.
QString mandantenArchiv(const QString &quelle, const QString &exportpfad, const QDate &tag);

// Packs the data folder of `quelle` into `archiv` as a folder of this system:
// its `vazido.db` (SQLite: copied by SQLite's backup interface, one
// consistent snapshot; PostgreSQL: the schema written into such a file) and
// the folder's other files. An existing archive of that name is replaced
// when the new one is whole. Empty on success, else the German message.
QString mandantPacken(const vz::db::DatabaseConfig &quelle, const QString &archiv);
