#pragma once

#include "platform/db/cursor.h"
#include "platform/db/result.h"
#include "programs/lagerutil/lagerbeleg.h"
#include "programs/lagerutil/belegwerte.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::db {
class Session;
}

// Purchase orders: the header `bestkopf` and its lines `bestbewe`. Their
// number, totals, the copy of an order and the writes of the purchase-order
// card (create at once, save, discard, delete), each in one level of its own.
// What the card shows of them is in forms/lager.
namespace vz::lager {

// ---- totals
// The totals of a purchase order are those of every stock document
// (belegwerte.h: belegSummen over its lines as Positionswert, without shares).

// ---- an article chosen for a line

// The entry area's figures an article proposes.
struct Bestellvorschlag {
    QString liefbestnr; // the supplier's order number
    double menge = 0;
    double preis = 0;
};
// What choosing article `arti` (its stored row) proposes for an order of
// supplier `lief_nr`, starting from what the entry area holds: the first of
// the article's three supplier slots naming that supplier gives its order
// number, quantity and purchase price; without one the entry's values stay.
// A price still 0 becomes the article's last purchase price `eespreis`.
Bestellvorschlag bestellvorschlag(const vz::db::RowValues &arti, const QString &lief_nr, Bestellvorschlag eingabe);

// ---- numbers

// The next purchase-order number (highest `best_nr` + 1, 1 for none), drawn
// inside the caller's open level (refused without one) under the number lock
// on `bestkopf`; the caller writes the header in the same level, so no number
// is given twice.
vz::db::Result<qint64> bestellNummerZiehen(vz::db::Session &sitzung);

// A new purchase order's header written at once in a level of its own:
// number drawn, `datum` today, `user_nr` the logged-in user (setting
// `user_nr`), status 1; with `archivvorgang` (installation 106) in the same
// level its archive process ("Lager Vazido - Bestellung", kind "LB"), whose
// number `vorg_nr` takes. Answers the number.
vz::db::Result<qint64> bestellungAnlegen(vz::db::Session &sitzung, bool archivvorgang = false);

// ---- the card's writes

// A line as the card holds it (the fields of `bestbewe` but `best_nr`;
// `posnr` the position it was loaded from, 0 for a line added in the card).
using Bestellzeile = vz::db::RowValues;

// The order's archive process (installation 106), written with the save.
struct Bestellvorgang {
    // the process shown (0: a new one, for a copy)
    qint64 vorgang = 0;
    // "Lager Vazido - Bestellung " and the header text, as one line
    QString titel;
    // the supplier
    QString adressat;
};

struct Bestellspeicherung {
    // 0: a copy, which draws its own number; else the order to write
    qint64 best_nr = 0;
    // the header's fields the card writes (supplier, own number, date, freight,
    // insurance, percentages, totals, texts, process number)
    vz::db::RowValues kopf;
    // the lines top to bottom; they are stored as positions 1, 2, 3 …
    QList<Bestellzeile> zeilen;
    QList<Lagerplatz> lagerplaetze; // stock rows the user agreed to create
    // installation 106: the process written in the save's level; `vorg_nr`
    // takes its number
    std::optional<Bestellvorgang> archiv;
};

// Saves a purchase order in one level: the header re-read (an order deleted
// meanwhile is refused with a German message), its fields written (status 1
// for a copy, else the stored status), the stored lines replaced by the given
// ones numbered 1, 2, 3 … (a stored line keeps its article), and the storage
// places not stored yet. A copy (best_nr 0) gets the next number, today's
// date, the logged-in user and status 1; its source is not touched. With
// `archiv` the order's process is written (kind "LB", id the number) and
// `vorg_nr` holds it. Anything failing writes nothing. Answers the order's
// number; the process's in `vorgang` when it is given.
vz::db::Result<qint64> bestellungSpeichern(vz::db::Session &sitzung, const Bestellspeicherung &bestellung,
                                           qint64 *vorgang = nullptr);

// The header of a copy of `kopf` (a stored header's values): no number yet,
// today, the logged-in user, status 1; process, price-request state
// (`versand`, `anfragedat`) and the print and order dates are not copied;
// the reference `az` and the order `auft_nr` are.
vz::db::RowValues bestellKopie(const vz::db::RowValues &kopf);

// Deletes a purchase order with all its lines in one level, with `vorgang`
// (not 0) also that archive process and its documents; false when the order
// is not stored (any more).
vz::db::Result<bool> bestellungLoeschen(vz::db::Session &sitzung, qint64 best_nr, qint64 vorgang = 0);

// ---- the purchase-order list

// A row of the purchase-order list: "Intern-Nr.", "BS-Nr.", "BS-Datum",
// "Lieferant", "Gesamt" (with the decimal comma) and the date's sort key.
inline constexpr int kBestellspalten = 6;
QStringList bestellzeile(const vz::db::RowValues &kopf, const QString &lieferant);

} // namespace vz::lager
