#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace vz::db {
class Session;
}

// The take-over of requests into work: a new single, standing or external
// order (with its planned job), a planned job on an existing order, and the
// cancellation of a request together with the order it became. What the
// request desk shows and asks is its own; this unit decides and writes.
//
// Every step works in a data session of its own on the database of the
// caller's session `sitzung` (its tables `auft`, `auftkopf`, `auftplan`,
// table-buffered and unfiltered), so the caller's cursors (a filtered list,
// pending changes) stay as they are; the caller reads its list again after a
// run. Each write is one transaction level; a level that fails leaves
// nothing. Outside effects (the request's web row, the plan's web mirror)
// follow the commit.
//
// A take-over into a new order goes in three steps, with the order card
// between them:
// 1. `vorbereiten`: the number (drawn again while an order holds it), then
//    the claim and the new header in one level: the request's status is read
//    under the number lock of (`auft`, request number) and compared with the
//    status the list showed; only when it is the same and 3 or 4 does the
//    request take status 5 and the header appended, both committed together.
// 2. The card in request mode completes the header (the caller opens it).
// 3. `abschliessen`: the header as the card left it. Saved and complete: the
//    report of status 5 to the requester (order, user, feedback text, finish
//    day, kind) and the planned job of a single or external order in one
//    level. Left unsaved (discarded, "Nein" on closing, Esc), deleted,
//    incomplete, or any failure there: the header goes, its number goes back
//    and the request is set back to 3, in one level.
// Whatever goes wrong after the claim ends the same way (`zuruecksetzen`).
namespace vz::anfr {

// The desk's mask: the same for every selected request.
struct Uebernahmemaske {
    QDate von, bis;       // execution from- and to-date
    QString anpers_nr;    // responsible person
    QString aart_nr;      // default activity
    QString ruecktext;    // feedback text
};

// One selected row of the desk's list.
struct Uebernahmezeile {
    qint64 anfrage_nr = 0;
    int status = 0;         // the status the list shows
    QString art;            // the request's kind (`auft_typ`)
    QString auft_nr;        // the order of the row (the request's, or chosen in the order lookup)
    bool stornieren = false; // the request asks to be cancelled
};

enum class Uebernahmeweg { Stornieren, Disposition, Einzel, Dauer, Extern };

// Cancellation when asked for; else a planned job when the row carries an
// order; else by kind: "E" single, "D" standing, anything else external.
Uebernahmeweg uebernahmeweg(const Uebernahmezeile &zeile);
// The kind letter of the order a way makes: "E", "D", "X"; "" for the others.
QString auftragsart(Uebernahmeweg weg);

// ---- the checks of the mask -----------------------------------------------------

struct Maskenpruefung {
    bool blockiert = false;
    // The blocking messages, each line ended by a line break (shown once).
    QString meldung;
    // The reminders shown at once; they do not block.
    QStringList hinweise;
    // Where the cursor goes when blocked: "von" or "person"; "" none.
    QString fokus;
};

// The checks before a take-over, in order: a from-date with a to-date before
// it (an empty one counts as before); `ausfuehrung` ("ANFRÜB_AUSFÜHRUNG") "2"
// reminds of, "1" demands the dates; `verantwortlich`
// ("ANFRÜB_VERANTWORTLICH") "2" reminds of, "1" demands the responsible
// person.
Maskenpruefung maskePruefen(const Uebernahmemaske &maske, const QString &ausfuehrung,
                            const QString &verantwortlich);

// ---- the field tables ------------------------------------------------------------

// What a new order header takes from outside the request.
struct Kopfvorgaben {
    QDate heute;
    QString user_nr;                       // the logged-in user
    QString einzelauftrag = QStringLiteral("E"); // setting `Einzelauftrag`
    int wiesatzExtern = 2;                 // setting `DefaultWiesatzExtern`
    int buchjahr = 0;                      // the year of setting `aktujahr`
    QString firmaEinnahme;                 // `firm.ehhst_nr` of the request's works ("" none)
};

// The settings and the works' income post for `anfrage` (a request row).
vz::db::Result<Kopfvorgaben> kopfvorgabenLesen(vz::db::Session &sitzung, const vz::db::RowValues &anfrage);

// The new order header of kind `art` ("E", "D" or "X") with number `auft_nr`
// from the request row and the mask; fields not named stay empty.
vz::db::RowValues auftragskopf(const QString &art, const QString &auft_nr, const vz::db::RowValues &anfrage,
                               const Uebernahmemaske &maske, const Kopfvorgaben &vorgaben);

struct Planvorgaben {
    QDate heute;
    QString user_nr;   // the logged-in user
    QString user_name; // settings `User_Name1` and `User_Name2` joined by a blank
};
Planvorgaben planvorgabenLesen();

// The planned job a take-over makes (the plan number is drawn when stored):
// "K" from a new order header `quelle` (an `auftkopf` row), "A" on the
// existing order `auft_nr` from the request row `quelle`.
vz::db::RowValues planung(const QString &herkunft, const QString &auft_nr, const vz::db::RowValues &quelle,
                          const Uebernahmemaske &maske, const Planvorgaben &vorgaben);

// The fields an order of kind `art` must carry after the card: single and
// standing `auft_nr`, `ehst_nr`, `abam_nr`, `uhst_nr`, `uhst_nrmat`,
// `rgart`; external `auft_nr`, `ehst_nr`, `kund_nr`, `rgart`.
QStringList pflichtfelder(const QString &art);
// Those of them empty in the header `kopf`.
QStringList fehlendePflichtfelder(const QString &art, const vz::db::RowValues &kopf);
// The German line naming what an order of request `anfrage_nr` lacked.
QString fehlendeFelderText(qint64 anfrage_nr, const QStringList &felder);

// ---- the steps -------------------------------------------------------------------

// The messages of the take-over.
QString textGeaendert();       // "Die Anfrage wurde in der Zwischenzeit bereits übernommen. ..."
QString textKeineNummer();     // "Es sind keine freien Auftragsnmummern vorhanden !"
QString textAnfrageFehlt();    // "Fehler beim Lesen der Anfragen-Tabelle !"
QString textAuftragFehlt();    // "Fehler beim Lesen der Auftragsdatei !"
QString textNichtStornierbar(); // "Diese Anfrage kann nicht mehr storniert werden!"

// How one row ended.
enum class Ausgang {
    Bereit,        // claimed, header stored: the card is to open (vorbereiten only)
    Uebernommen,   // the order or planned job stands, the request reported 5
    Storniert,     // the request is cancelled (and its order closed)
    Geaendert,     // another workstation changed the request: the list is rebuilt, the run ends
    Uebergangen,   // not in a status that allows it: nothing done
    Zurueckgesetzt, // the card discarded the order: no header, number back, request 3
    Unvollstaendig, // the order lacked mandatory fields: as Zurueckgesetzt, with `meldung`
    Fehler,        // `meldung` says what; nothing of the row is kept
};

struct Uebernahmeschritt {
    Ausgang ausgang = Ausgang::Fehler;
    QString auft_art;  // "E", "D", "X"
    QString auft_nr;   // the order (drawn; after the card as it left it)
    int plan_nr = 0;   // the planned job made (0 none)
    QString meldung;   // the German line for the user ("" none)
};

// Draws an order number of `art`: the picker `auswahl` (kind, the request's
// expense post; installations 108 and 109) when given, else the pool; a
// number an order header already holds is drawn again. "" when none came.
using Nummernauswahl = std::function<QString(const QString &art, const QString &uhst_nr)>;

// Step 1 for `zeile` into a new order of kind `art` ("E", "D", "X"): the
// status compared, the number drawn (`auswahl` the picker of 108/109), then
// claim and header in one level. `Bereit` with the number (possibly "" for
// the clerk to type on the card); any other answer has given the number back.
Uebernahmeschritt vorbereiten(vz::db::Session &sitzung, const Uebernahmezeile &zeile, const QString &art,
                              const Uebernahmemaske &maske, const Nummernauswahl &auswahl = {});

// Step 3 after the card: `auftNachKarte` the number the card left (setting
// `Auft_nr`), `gespeichert` whether the card saved the order (it leaves the
// number in `ToAwKey` only then), `vorher` the step 1 answer.
Uebernahmeschritt abschliessen(vz::db::Session &sitzung, const Uebernahmezeile &zeile, const Uebernahmeschritt &vorher,
                               const QString &auftNachKarte, bool gespeichert, const Uebernahmemaske &maske);

// After the claim when the card could not run: the header of `auft_nr` goes
// (as the card's discard deletes it), the number goes back and the request
// takes status 3, in one level.
vz::db::Status zuruecksetzen(vz::db::Session &sitzung, qint64 anfrage_nr, const QString &art, const QString &auft_nr);

// A planned job on the row's existing order: compared and claimed as above,
// then the report (kind of the order, a yard order reported as "D") and the
// planned job from the request in the same level.
Uebernahmeschritt disponieren(vz::db::Session &sitzung, const Uebernahmezeile &zeile, const Uebernahmemaske &maske);

// The cancellation of the request: above 5 refused; at 5 its order is closed
// (status 3, `anzeige` "9", closing day today, no request any more); the
// request takes status 10 (report without order and text); one level.
Uebernahmeschritt stornieren(vz::db::Session &sitzung, const Uebernahmezeile &zeile);

// The test seam: runs inside each level of this unit just before its commit
// with the level's name ("anspruch", "abschluss", "zuruecksetzen",
// "disposition", "storno"); an error rolls the level back.
void setPruefpunkt(std::function<vz::db::Status(const QString &)> punkt);

} // namespace vz::anfr
