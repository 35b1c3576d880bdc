#pragma once

#include "platform/db/result.h"
#include "programs/stapelutil/stapel.h"

#include <QString>

namespace vz::db {
class Session;
}

// The checks of a mobile batch in its correction form, over the working
// cursors of stapelkorrektur.h: the clock time of a from or to cell, and the
// line, staff, vehicle and material checks the batch check runs in this
// order (each only when the one before passed). Each check walks ALL rows of
// its cursor, whichever work line the detail grids are filtered on, and
// leaves filter and position as it found them. The checks show nothing: a
// failed check asked for its message returns the text, the form shows it.
namespace vz::stap {

// Whether a name or text field holds a marker: its text without leading
// blanks begins with ">>>>>".
bool istMarker(const QString &text);

// Whether a work line's order number is the time order "XX99" as the
// generation reads it (begins with it | is it).
bool istZeitauftrag(Generation generation, const QString &auftNr);

struct Pruefergebnis {
    bool ok = true;
    QString meldung; // set when the check failed and its message was asked for
};

// A clock time "HH:MM": hour (first two characters) 0–23, minute (last two)
// 0–59, non-digits count as 0; both texts run together when both are wrong.
Pruefergebnis checkuhrzeit(const QString &uhrzeit);

// The line check over `curStapel` (always with message). A line is faulty when
// its order text, activity name or object name is a marker, or when its cost
// centre, street or district names no master row (empty keys are allowed);
// time lines of "XX99" are skipped. The lines before the first faulty one get
// an empty status; from it on statuses stay.
vz::db::Result<Pruefergebnis> stapeltesten(vz::db::Session &sitzung, Generation generation);

// The staff check over `curPers`: a row whose name is a marker is faulty.
vz::db::Result<Pruefergebnis> personentesten(vz::db::Session &sitzung, bool mitMeldung);

// The vehicle check over `curFuma`: a row whose name is a marker is faulty; a
// row with zero `anzstd` and non-zero `anzstdanz` gets `anzstd` from it (read
// as h,mm when `stdMinAnsicht`) and `anzmin` = `anzstd` × 60.
vz::db::Result<Pruefergebnis> fumatesten(vz::db::Session &sitzung, bool mitMeldung, bool stdMinAnsicht);

// The material check over `curArti`: a stock article must exist (else the
// marker " >>>>> Artikel nicht vorhanden <<<<<"); it takes unit, kind, tax
// code, price by the order's rate kind and its storage place; a free article
// (kind 1) needs a unit (else " >>>>> Artikel Einheit fehlt <<<<<"); a row
// with quantity 0 or a marker in its text or unit name is faulty. A row left
// wholly empty (no article, no text, no quantity: the empty rows of the first
// reading) is not examined.
vz::db::Result<Pruefergebnis> artitesten(vz::db::Session &sitzung, Generation generation, bool mitMeldung);

} // namespace vz::stap
