#pragma once

#include "platform/db/schema.h"

#include <QString>

// The keys of a booking: the booking key of a time value, the key of a
// disposition (what `ToAwKey` carries and the position tags hold) and the row
// key a booking list keeps in its last column. Each key has one builder here.
namespace vz::buch {

// A key field: the text cut or padded with blanks to its width.
QString schluesselfeld(const QString &text, int breite);

// The disposition number as the keys hold it: 6 characters, right-aligned.
QString dispositionsnummerText(int dispNr);

// 26 characters: the order number in 20 characters and the disposition number
// in 6, right-aligned.
QString dispositionsschluessel(const QString &auftNr, int dispNr);

// 30 characters (`zeitwert.auft_nr` of a value of a booking): the disposition
// key and 4 blanks. Day values carry the blank key `tagesschluessel()`.
QString buchungsschluessel(const QString &auftNr, int dispNr);
QString tagesschluessel();

// A disposition key read back: the order number is its first 20 characters,
// the disposition number the numeric value of its last 6 (0 when they hold
// none). Longer keys of several dispositions are read per 26 characters by the
// callers.
struct Dispositionskey {
    QString auftNr;
    int dispNr = 0;
};
Dispositionskey dispositionsschluesselLesen(const QString &schluessel);

// The row key of a booking list line, built from the staged row: order
// number, disposition number, the part's own key fields and the running
// number (6 characters, right-aligned). Persons add `pers_nr` (10), vehicles
// `fuma_nr` (20) and `satzart` (1), material nothing.
enum class Listenteil { Personen, Fahrzeuge, Material };
QString zeilenschluessel(Listenteil teil, const vz::db::RowValues &zeile);

} // namespace vz::buch
