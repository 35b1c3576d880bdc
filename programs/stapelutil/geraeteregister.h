#pragma once

#include "platform/db/result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vz::db {
class Session;
}

// The register of mobile devices (`mob_unit`): the twelve export kinds and
// the list texts that name them, the checks before a save, the save of one
// device and the delete of several. The form `stunitue` shows and asks; what
// checks and writes is here. The writes go through the form's cursor
// "mob_unit" (table buffering) and its session's save.
namespace vz::stap {

// The export kinds in their fixed order.
const QStringList &exportarten();
// The list text of the marked kinds: each marked kind's name followed by a
// comma, in the fixed order, nothing between them.
QString exportlisteText(const QList<bool> &marken);
// The marks of a list text: a kind is marked when its name occurs in it.
QList<bool> exportlisteMarken(const QString &liste);

// The device kinds the detail offers.
const QStringList &geraetetypen();

// One device as the detail shows it.
struct Geraet {
    QString unit_nr;
    QString bez;
    QString typ;
    QString pers_nr;
    QString teamp_nr;
    QString teamf_nr;
    bool deaktiv = false;
    bool jahrdel = false;
    QString unitexport;
};

enum class Geraetemodus { Bearbeiten, Neu, Kopieren };

// The checks before a save, in order; the first that fails answers its
// message ("" when all pass). In new and copy mode the number must be free in
// the stored register.
vz::db::Result<QString> geraetPruefen(vz::db::Session &sitzung, const Geraet &g, Geraetemodus modus);

// What a save answers: `meldung` a check's or the refusal's message (the
// device is then not stored, and the cursor keeps nothing of the attempt).
struct Geraetespeicherung {
    bool gespeichert = false;
    QString meldung;
    vz::db::Error fehler; // a write that failed for another reason than a taken number
};

// Checks and saves `g` through the cursor "mob_unit" of `sitzung`: a new row
// in new and copy mode (the number in upper case; the sort list starts
// empty), otherwise the stored row of `g.unit_nr`; `bez`, `typ`, the person,
// both teams, both flags and the export list written, the sort list kept. A
// number another workstation stored meanwhile is refused by the key with
// "Es existiert bereits ein Gerät mit diesem Namen!".
Geraetespeicherung geraetSpeichern(vz::db::Session &sitzung, const Geraet &g, Geraetemodus modus);

// Writes both lists of the stored device `unit_nr` at once (a mark clicked
// in edit mode).
vz::db::Status listenSpeichern(vz::db::Session &sitzung, const QString &unit_nr, const QString &unitexport,
                               const QString &unitexsort);

// Sets the device's `export_ts` (an export without error) through the cursor
// "mob_unit" and saves it.
vz::db::Status exportzeitSetzen(vz::db::Session &sitzung, const QString &unit_nr, const QDateTime &zeit);

// Deletes the devices `nummern` from the register in one save; nothing of it
// stays when one cannot be deleted.
vz::db::Status geraeteLoeschen(vz::db::Session &sitzung, const QStringList &nummern);

} // namespace vz::stap
