#pragma once

#include <QString>
#include <QStringList>

namespace vz::db {
class Session;
}

// The database reorganisation (`syreorg`): the index tags of every shared table
// rebuilt and the engine's statistics renewed, table by table in the order of
// the dictionary, the installation record and the tables whose name begins
// with INFO, AFAN, KGST or JAAB (case ignored) left alone. There is no copy
// out and back: the engines keep no deleted rows. PostgreSQL rebuilds while
// others work (REINDEX TABLE CONCURRENTLY, VACUUM (ANALYZE)); SQLite holds the
// database for the table's rebuild (REINDEX, ANALYZE) and compacts the file
// with one VACUUM at the end when no other program has the data folder open.

struct Reorganisationsergebnis {
    bool gelaufen = false;      // false: the question was answered with no
    QStringList reorganisiert;  // the tables rebuilt
    QStringList nichtExklusiv;  // held by another workstation within the lock wait
    QStringList fehlgeschlagen; // the rebuild failed; the table keeps its rows
    bool verdichtet = false;    // SQLite: the file was compacted
};

// The tables the reorganisation works on, in its order: the dictionary's
// shared tables (not the free ones) the database holds, less those of the
// skip rule.
QStringList reorganisationsTabellen(vz::db::Session &sitzung);

// Whether the skip rule keeps `tabelle` out of the reorganisation.
bool reorganisationUebergeht(const QString &tabelle);

// The run on `sitzung`. `plohnefrage` true: unattended, no question and no
// closing message; false: asks "Wollen Sie die Datenbank reorganisieren?"
// first and ends with "Reorganisation beendet!". The log book gets
// "Reorganisation durchgeführt" before any table is touched and, when a table
// was left or failed, a second line naming them. A table that cannot be had
// shows "Sie müssen die Datei exklusiv öffnen!!!", a failed rebuild "Die
// Tabelle konnte nicht korrekt ausgelagert werden!" and "Bitte überprüfen Sie
// den TEMP-Pfad" on two lines, in unattended runs too; the run goes on with
// the next table. While a table is worked on the transient text names it
// ("<tabelle> wird reindiziert").
Reorganisationsergebnis syreorg(vz::db::Session &sitzung, bool plohnefrage);

// The run on the current session (the program's database).
void syreorg(bool plohnefrage = false);
