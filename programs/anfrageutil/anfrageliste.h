#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::db {
class Session;
}

// The request desk's list: its rows as values (read in one statement, the
// names of office, customer and feedback status joined, never looked up per
// row), the status repair of requests whose order already exists, and which
// buttons and fields the desk enables for the shown request.
namespace vz::anfr {

// The special filters beside the status boxes.
enum class Sonderfilter { Keiner, NeueRueckmeldungen, Terminueberschreitung };

// The date kinds of the date filter: the combo's text and the field it tests.
struct Datumsart {
    QString text;
    QString feld;
};
// "Angelegt Datum" (datum), "Wunschtermin", "Freigabedatum", "Übernahmedatum",
// "Druckdatum", "Arbeit erledigt Datum", "Anfrage erledigt Datum", in the
// combo's order.
const QList<Datumsart> &datumsarten();

struct Listenfilter {
    QSet<int> stati;           // the checked status boxes (3 to 10); none checked: every status
    Sonderfilter sonder = Sonderfilter::Keiner;
    QString datumsfeld = QStringLiteral("datum");
    QDate von, bis;            // each bound only when valid; an empty date is before every date
    QString abamNr;            // the office chosen; empty: every office
    QString suchtext;          // the search field; empty: every request
    QString firmen = QStringLiteral("*"); // setting `user_firm_nr`, "*" all works
    QDate heute;
    bool webauftrag = false;   // setting `webauftrag` "1": repairs go to the web rows too
};

// The third marker of a row: overdue, replaced by the price-request marker,
// replaced in turn by the catalogue marker.
enum class Marke { Keine, Ueberfaellig, Preisanfrage, Katalog };

struct Anfragezeile {
    qint64 anfrageNr = 0;
    int status = 0;
    QDate datum, wunschdat, freidat, druckdat, ueberndat, datarberl, fertigdat;
    QString auftText;      // the whole request text
    QString auftNr;        // trimmed
    QString art;           // "E", "X" (a customer), "D" (standing order or wish; wins over "X")
    QString auftraggeber;  // 15 characters: the office's name, else the customer's names, else blanks
    QString abamNr, kundNr, firmNr, uhstNr, statNr; // trimmed keys
    QString statBez;       // the feedback status's text
    QString rueckemail;    // trimmed
    QString auserName;     // trimmed
    bool anlage = false;   // an `anlage` row or the `anlagen` field set
    bool eilauftrag = false;
    bool ungelesen = false;
    bool stornieren = false;
    bool preisanfrage = false; // `sbekannt` "1"
    bool katalog = false;      // `svers` "1"
    Marke marke = Marke::Keine;
    bool rot = false;          // overdue: status below 7 and a wish date before today

    // The request text on one line (glMemofilter), its first 250 characters.
    QString listentext() const;
    // The list's columns after the three marker columns: feedback status
    // text, print, release and wish date (dd.mm.yyyy), urgent mark ("1" or
    // ""), the text, kind, order, request number (6, right-aligned), client,
    // budget post, customer, feedback status code, status, reply address and
    // the release, wish and print dates as yyyymmdd.
    QStringList spalten() const;
};

struct Anfrageliste {
    QList<Anfragezeile> zeilen;
    // The repairs made while the list was built: the request number (6,
    // right-aligned) and " -1- " or " -2- ".
    QStringList reparaturen;
    // A repair that could not be saved (the list then shows the stored state).
    QString reparaturFehler;
    // The repaired requests whose web row refused the new status, one German
    // line each (the local repair stays).
    QStringList webFehler;
};

// "Anfragen Status nach Prüfung geändert: ", two line breaks and the
// entries; empty without entries.
QString reparaturMeldung(const QStringList &reparaturen);

// Whether the row passes the search text (trimmed, case ignored): a text of
// the row (request text, order, requester, reply address, kind, budget post,
// the keys and the names of office, customer and feedback status) contains it,
// the request number contains it as digits, or a date matches it (2 or 3
// characters: the day; 4 or 5 with a point: day and month; 10: the whole date
// dd.mm.yyyy).
bool passtSuche(const Anfragezeile &zeile, const QString &suchtext);

// Whether the row passes the status boxes and the special filter (after the
// repair): no box checked, its status's box checked, or a cancellation wish
// while " Freigabe" or " exportiert" and not " übernommen" is checked; then
// "neue Rückmeldungen" keeps only unread ones, "Terminüberschreitung" only
// those with a wish date before today in a status other than 1, 2, 7, 8, 10.
// Statuses 1 and 2 never pass.
bool passtStatus(const Anfragezeile &zeile, const Listenfilter &filter);

// Builds the list over `auft` in request-number order: works, office, date and
// search filter, the status repair, the status and special filters. The
// repairs are saved in one transaction level through the session's buffered
// `auft` (opened when the session has none); after the commit, with the web
// module on, each repaired request's web row gets its status (and order).
// The session's pending changes of `auft` must be saved before.
vz::db::Result<Anfrageliste> anfragelisteLesen(vz::db::Session &sitzung, const Listenfilter &filter);

// The one row of a request as the list shows it, the filters aside (after an
// action on it); none when it is gone.
vz::db::Result<std::optional<Anfragezeile>> anfragezeileLesen(vz::db::Session &sitzung, qint64 anfrageNr,
                                                               const QDate &heute);

// The print day `druckdat` of the requests a print took (the field
// `anfrage_nr` of the working cursor `cursor`), written in one statement after
// the print was shown; the rows changed.
vz::db::Result<qint64> druckdatumSetzen(vz::db::Session &sitzung, const QString &cursor, const QDate &tag);

// ---- what the desk enables for the shown request

struct Maskenlage {
    bool lfdJahr = true;     // the current business year is open
    QString gewaehlterAuftrag; // the order chosen in the order lookup; empty: none
    QString gewaehlteArt;      // its kind ("E", "D", "X")
};

struct Knopfzustand {
    QString uebernahmeText;    // the take-over button's caption ("\<" before the access key)
    QString uebernahmeTip;
    bool uebernahme = false;
    bool preisanfrage = false;
    bool anzeigen = false;
    bool arbeitErledigt = false;
    bool ablehnen = false;     // the button "\<Ablehnen" / "\<Freigeben"
    QString ablehnenText;
    bool rueckmeldung = false;
    bool druckAnfrage = false;
    bool druckListe = false;
    bool aktualisieren = true;
    bool info = false;         // an order is linked or chosen
    bool anlagen = false;
    bool auftragSuche = false; // the order lookup
    bool rueckmeldetext = false; // the feedback text can be edited
    bool statusAuswahl = true;   // the feedback-status combo
};

// The take-over caption and the field states for the request: by its kind and
// order, a cancellation wish, a price request, its status, a feedback status
// reading "stornieren", and a closed business year, which keeps "Arbeit
// erledigt", "Ablehnen"/"Freigeben", "Aktualisieren", "Preisanfrage" and the
// take-over disabled whatever the rest says.
Knopfzustand knopfzustand(const Anfragezeile &zeile, const Maskenlage &lage);

} // namespace vz::anfr
