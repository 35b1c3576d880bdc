#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

// The schema update at start: brings the database of a data folder to the
// layout this release expects and records the data version in the
// installation record `info` ("5.9.600" and the day of the run). It runs at
// the start of the main, system and planning programs, after a switch of the
// business year or tenant and after a restored backup, before the
// installation record is read.
//
// Every step carries a version label and runs when the stored version is not
// above it (one step only when it is below); within a step each table gets
// one alteration with the changes its columns still need, in a transaction
// of its own with the table taken for sole use. A table another workstation
// holds is reported in German with the table and its change; the version is
// then not stamped, so that the next start tries again. At every start a tag
// the dictionary declares unique but the database holds without its unique
// key becomes unique, unless keys are stored twice: one message then names
// them and the tag stays as it is. The program goes on only when every table
// and column the dictionary declares exists.

// What the update found, for the start-up code to act on.
struct DatenbankUpdateErgebnis {
    // The program may go on: the database carries every column the
    // dictionary declares, and nothing stood in the update's way.
    bool weiter = false;
    // "5.9.600" and today were written into `info`.
    bool gestempelt = false;
    // An alteration was applied or a report entry added in this run.
    bool geaendert = false;
    // The German messages shown (glFehler), in order.
    QStringList meldungen;
    // What the dictionary declares and the database lacks after the run:
    // "table" or "table.field".
    QStringList fehlend;

    // The exit code of a program that cannot go on.
    int exitCode() const { return weiter ? 0 : 1; }
};

// Opens the database of `config` (the data folder must exist) and updates it.
DatenbankUpdateErgebnis DatenbankUpdate(const vz::db::DatabaseConfig &config);
// Updates an opened database; the log-book lines go to glDBCPfad(), while the
// update runs with a data session of its own as the current session.
DatenbankUpdateErgebnis DatenbankUpdate(const std::shared_ptr<vz::db::Database> &db);

// The shipped layouts (programs/dictionary/listen.h) that the lists folder of
// setting `listenpfad` lacks: added at the start of the programs, beside the
// schema update, for an installation made before its installer placed them.
// A layout there, changed or not, stays as it is. A missing lists folder is
// made when it lies inside the installation folder (the working folder);
// one elsewhere (a share, a sibling folder) must exist. Each layout written
// and a failure (the folder missing, a file that cannot be written) go into
// the log book; nothing is shown, since the programs run without them and a
// missing layout is named when it is printed.
struct ListenUpdateErgebnis {
    QString ordner;       // the lists folder; empty when its drive is not mapped (reported)
    QStringList angelegt; // the layouts written, by name
    QString fehler;       // why not every layout is there; empty when all are
};
ListenUpdateErgebnis ListenUpdate();

// What the update's steps do to the columns of `tabelle` in a database of the
// data version `version` (only the steps that run for it): the columns they
// add and the columns they rename (old name, new name). A restore leaves these
// to the update, which then fills them as it does for an older database.
struct DatenbankUpdateSpalten {
    QStringList neu;
    QList<std::pair<QString, QString>> umbenannt;
};
DatenbankUpdateSpalten DatenbankUpdateSpaltenFuer(const QString &tabelle, const QString &version);
// The tables the update makes itself when a database lacks them.
QStringList DatenbankUpdateNeueTabellen();

// The data version the update brings a database to ("5.9.600").
QString DatenbankUpdateVersion();

// Compares two data versions: below 0 when `a` is lower than `b`, 0 when
// equal, above 0 when higher. Versions are numbers separated by "." and are
// compared number by number ("5.10.000" is above "5.9.600"); a missing number
// counts as 0, trailing blanks do not count, and the blank version is lower
// than every other.
int DatenversionVergleich(const QString &a, const QString &b);
// True for a blank text and for numbers separated by "." ("5.9.600").
bool IstDatenversion(const QString &text);
