#pragma once

#include "platform/db/result.h"

#include <QList>
#include <QString>

namespace vz::db {
class Session;
}

// The booking batches of one kind, as the batch selection lists them. A batch
// is known only through the batch fields of the records that belong to it:
//   "R" invoice positions (`auftrech.stap_nr`; one batch per numeric value,
//       so "7" and "007" are one), "M" stock documents (`liefkopf.stap_nr`),
//   "P" invoice-register entries (`rechkonr.int_stap_nr`) whose name contains
//       "Ausgangs-Rg", "X" those whose name ends in "Ausgang Externe RG"
//       (both compared with case),
//   "K" dispositions (`auftdisp.stap_nr`), every one named "Stapel".
// Records without a batch number are left out. A batch is named after its
// first record in the table's key order. The batches come in the order of
// their numbers (by value, then as text).
namespace vz::buch {

struct Buchungsstapel {
    // The list's first column: the stored text at its width of 10 ("P", "X":
    // the number with zeros to eight places and two blanks).
    QString nr;
    QString bez;
};

// Whether the kind (one letter) is one of the five.
bool stapelartBekannt(const QString &art);
// The batches of a known kind; a refused read comes back as its error.
vz::db::Result<QList<Buchungsstapel>> buchungsstapelLesen(vz::db::Session &sitzung, const QString &art);
// What the choice of a row gives: the first 10 characters of its first column
// and its name without outer blanks.
QString buchungsstapelErgebnis(const Buchungsstapel &stapel);
// The row for a new batch ("NEU", "< Neuen Buchungstapel anlegen >").
Buchungsstapel neuerBuchungsstapel();

} // namespace vz::buch
