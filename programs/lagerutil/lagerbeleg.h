#pragma once

#include "platform/db/cursor.h"
#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vz::db {
class Session;
}

// Stock documents: the header `liefkopf` and its lines `liefbewe`. Their
// kinds, numbers, states, the cancellation links and copy, and the freeze by
// the first closing inventory, as values and as the few procedures that write
// a header or a cancellation copy. What a form shows of them is in
// forms/lager; the stock a line moves goes through the stock mover
// (bhlager.h).
namespace vz::lager {

// The kind of a document (`liefkopf.art`); kind 2 is not used.
enum class Belegart : int { Lieferschein = 1, Anfangsbestand = 3, Inventur = 4 };

// A document's number is year × 1,000,000 + a running number; a year's band
// lies strictly between its two bounds.
inline constexpr qint64 kBandBreite = 1000000;
qint64 bandVon(int jahr);
qint64 bandBis(int jahr);
// The year of a number: its first four digits written with ten digits.
int belegJahr(qint64 liefkopf_nr);
// The year of the business year (setting `aktujahr`, the last day of it);
// today's year while the setting is empty.
int geschaeftsjahr();

// The next number of the year's band, drawn inside the caller's open level
// (refused without one) through bhNeueLiefkopf_Nr under its number lock, and
// written into `info.liefkopf_nr`. The caller writes the header in the same
// level, so no number is given twice.
vz::db::Result<qint64> belegNummerZiehen(vz::db::Session &sitzung, int jahr);

// What a form knows of a new document's header when it starts it.
struct NeuerBeleg {
    Belegart art = Belegart::Lieferschein;
    int jahr = 0;       // the band; 0: the business year
    QDate buchdatum;    // invalid: today
    QString user_nr;    // empty: setting `user_nr`
    int status = 0;     // 1 for opening stock and inventories
    vz::db::RowValues weitere; // further fields of the header (store, place, date, ...)
};
// Draws the number and writes the header at once, in a level of its own (its
// commit makes the number seen by every workstation); answers the number.
vz::db::Result<qint64> belegAnlegen(vz::db::Session &sitzung, const NeuerBeleg &beleg);

// Deletes the header of a document without lines (a new document discarded,
// an empty one deleted), in a level of its own. A document that has lines
// meanwhile is refused with a German message and kept; one not stored (any
// more) answers false.
vz::db::Result<bool> leerenBelegLoeschen(vz::db::Session &sitzung, qint64 liefkopf_nr);

// ---- states and links

enum class Belegzustand {
    Leer,        // a header without lines: may be deleted
    Gebucht,     // has lines: changed or cancelled, never deleted
    Integriert,  // `stap_nr` set: handed on to accounting, no change
    Storniert,   // cancelled: `stornonr` names its cancellation
    Storno,      // the cancellation itself (`storno`)
};
struct Belegstand {
    qint64 liefkopf_nr = 0;
    bool storno = false;
    qint64 stornonr = 0;
    QString stap_nr;
    bool hatZeilen = false;
};
Belegzustand belegZustand(const Belegstand &b);
// The partner of a cancelled pair (of either document); 0 for none.
inline qint64 stornoPartner(const Belegstand &b) { return b.stornonr; }
// The message of a document handed on to accounting.
QString integriertMeldung();

// ---- the closing inventory

// The number of the first document marked as closing inventory (`abinve`,
// the lowest number), or 0 when none is stored.
vz::db::Result<qint64> abschlussinventurNummer(vz::db::Session &sitzung);
// A document numbered at or below the closing inventory (not 0) is frozen:
// looked at only, never changed or cancelled.
inline bool vorAbschlussinventur(qint64 liefkopf_nr, qint64 abschlussNr)
{
    return abschlussNr != 0 && liefkopf_nr <= abschlussNr;
}
// The three lines (separated by empty lines) shown for a frozen document.
QString abschlussinventurMeldung();

// ---- the cancellation copy

// The header of the cancellation of `kopf` (a stored header's values) under
// the number `neueNr`: gross total and cash-discount amount negated, posting
// batch emptied, invoice number cut to 19 characters, `stornonr` the cancelled
// document's number and `storno` set; every other field copied unchanged.
vz::db::RowValues stornoKopf(const vz::db::RowValues &kopf, qint64 neueNr);
// A copied line: the new number, quantity and value negated, the rest kept.
vz::db::RowValues stornoZeile(const vz::db::RowValues &zeile, qint64 neueNr);

struct Stornokopie {
    qint64 liefkopf_nr = 0;             // the cancellation's number
    QList<vz::db::RowValues> zeilen;    // its lines as written, in position order
};
// Writes the cancellation of document `liefkopf_nr` into the caller's open
// level (refused without one): re-reads the header there, refuses a frozen,
// integrated, already cancelled or cancelling document and one not stored
// with a German message, draws the number in the cancelled document's year,
// writes the copied header and lines, the cancelled document's `stornonr` and
// `info.liefkopf_nr`. The stock and order work of the copied lines is the
// caller's, in the same level.
vz::db::Result<Stornokopie> stornoKopieSchreiben(vz::db::Session &sitzung, qint64 liefkopf_nr);

// ---- storage places of the cards' lines

// A stock row the user agreed to create with a card's save: the article on
// a storage place of its store.
struct Lagerplatz {
    QString arti_nr;
    QString lort_nr;
    QString lage_nr;
};

// The article's first storage place by place number; "" without a stock row.
vz::db::Result<QString> ersterLagerort(vz::db::Session &sitzung, const QString &arti_nr);

// The stock row a place chosen for a stock article lacks: none when the
// article has a row there or one is noted in `vorgemerkt`, else the row to
// create (with the place's store) once the user agrees.
vz::db::Result<std::optional<Lagerplatz>> fehlenderLagerplatz(vz::db::Session &sitzung, const QString &arti_nr,
                                                              const QString &lort_nr,
                                                              const QList<Lagerplatz> &vorgemerkt);

// Appends the noted rows to `artibest` (a cursor of the caller's level) with
// stock 0; a row stored meanwhile elsewhere, named twice or naming nothing
// is skipped.
vz::db::Status lagerplaetzeAnlegen(vz::db::Cursor &artibest, const QList<Lagerplatz> &plaetze);

} // namespace vz::lager
