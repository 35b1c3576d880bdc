#pragma once

#include "platform/db/result.h"
#include "programs/stapelutil/terminalleser.h"
#include "programs/umgebung/installation.h"

#include <QList>
#include <QString>

namespace vz::db {
class Session;
}

// What the text batch correction does differently at an installation: one
// row per installation (the running program's by setting `plz`), read by the
// form and by the save; nothing else asks for the installation's code.
namespace vz::stap {

struct Textstapelregeln {
    // The layout without the material part, the caption's addition, the
    // vehicle grid with a duration instead of start and end.
    bool maskeOhneMaterial = false;
    QString titelZusatz;
    bool fahrzeugdauer = false;
    // The terminals record a vehicle use as a duration (hundredths of an
    // hour) and may leave activity, cost centre and object to the order.
    bool terminaldauer = false;
    // The automatic machine batch: vehicle lines of this key (exactly) are not
    // stored in the batch read; a new batch's save writes them, in its level,
    // as a batch of their own for this person. Empty: none.
    QString maschinenschluessel;
    QString maschinenperson;
};

Textstapelregeln textstapelregeln(vz::Installation installation);
// The running program's (setting `plz`).
Textstapelregeln textstapelregeln();

// The caption of an automatic machine batch: "Knechten (Automatik) " and the
// number right-aligned in six places.
QString maschinenstapelName(qint64 nummer);

// Whether a vehicle line of the batch read goes to the automatic machine
// batch under `regeln`.
bool maschinenzeile(const Textzeile &z, const Textstapelregeln &regeln);

// Writes the automatic machine batch of `zeilen` (vehicle lines of the
// machine, in reading order) in the caller's open level: its number drawn
// from the counter, the head in status 1 with a person-list line of the
// machine's person for each day, and one work line (kind "2") per machine
// line numbered from 1, with the line's activity, order, duration, cost
// centre and object. Answers the number; nothing when there are no lines.
vz::db::Result<qint64> maschinenstapelSchreiben(vz::db::Session &sitzung, const QList<Textzeile> &zeilen,
                                                const Textstapelregeln &regeln);

} // namespace vz::stap
