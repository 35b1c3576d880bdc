#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"
#include "programs/umgebung/installation.h"

#include <QString>

#include <functional>
#include <optional>

namespace vz::db {
class Session;
}

// The save of a work order header (`auftkopf`) from the order cards `stdaauft`
// (single "E", standing "D", yard "B") and `stexauft` (external "X"), without
// widgets. The card copies its current row into an Auftragsentwurf, asks
// auftragPruefen, and on a pass lets auftragSpeichern write: one transaction
// level in the card's session over its two buffered tables `auftkopf` and
// `auft` (the request whose feedback goes with the order), with the number
// check of a new order repeated inside it (the unique key `auftkopf_1`
// behind it). What follows the commit is planned by auftragNacharbeit and
// done by the card in the plan's order; each of those failures is reported,
// the order stays stored.
namespace vz::auftrag {

// The control a refusal points at (the card puts the focus there).
enum class Auftragsfeld {
    Keins,
    Nummer,
    Einnahmeposten,
    Betrieb,
    Verrechnungssatz,
    Rechnungsart,
    Amt,
    Ausgabeposten1,
    Ausgabeposten2,
    Kunde,
    Steuercode,
    Kostenstelle,
};

// The answer of the checks: the first refusal, or ok.
struct Auftragspruefung {
    bool ok = true;
    QString meldung;
    Auftragsfeld feld = Auftragsfeld::Keins;
    bool hinweis = false;                // shown as a notice, not as an error
    std::optional<vz::db::Error> fehler; // a read of the checks failed (reported as a data error)
};

// What of the installation the checks, the save and the plan after it read:
// the card fills it from its settings.
struct Auftragsregeln {
    // the installation's words (labEhst, labAbam, labUhst, labKost)
    QString wortEhst = QStringLiteral("Einnahme-Hhst.");
    QString wortAbam = QStringLiteral("Amt/Abteilung");
    QString wortUhst = QStringLiteral("Ausgabe-Hhst.");
    QString wortKost = QStringLiteral("Kostenstelle");
    QString kost;                     // setting `Kost`: "1"/"3" a cost centre is required, "3"/"4" of the post
    bool alleUnterabschnitte = true;  // setting `AlleUnterabschnitte` not "0": posts of any office
    bool mitProdukt = false;          // setting `stexauft_MitProdukt` "1": the external card's product post
    vz::Installation anlage = vz::Installation::Keine;
    bool mobil = false;               // setting `Mobil` "1"
    bool webauftrag = false;          // setting `Webauftrag` "1"
    bool linkprogramm = false;        // setting `exportDbKvbBau` names the link program
};

// The order as the card holds it: its kind and its row.
struct Auftragsentwurf {
    QString art;             // "E", "D", "B", "X"
    bool neu = false;        // a new order or a copy: its number must be free
    vz::db::RowValues werte; // the `auftkopf` row (field names in lower case)

    bool extern_() const { return art == QLatin1String("X"); }
    // A field's value as text, trimmed ("" when the row lacks the field).
    QString text(const char *feld) const;
};

// The values the save writes into the row before its checks: the short text
// (the first 50 characters of the filtered order text), `anzeige` "9" for a
// closed order (status 3) and "3" on the external card, and there with
// `mitProdukt` the product post (`produkt`) into both expense posts.
vz::db::RowValues auftragAbschluss(const Auftragsentwurf &auftrag, const Auftragsregeln &regeln,
                                   const QString &produkt);

// The checks of a save in their order, the first refusal answered (each text
// is the installation's word with " : --> Daten eingeben oder auswählen!"
// where a value is missing): income post, works, rate kind, invoice kind;
// the orderer (single, standing, yard: office, expense post 1 and 2, and
// with `AlleUnterabschnitte` "0" each post of type "U" found must belong to
// the office; external: the customer); a tax code of at least "1" when the
// order is liable; with `Kost` "1"/"3" a cost centre; with `Kost` "3"/"4"
// (not external) a cost centre of another expense post, as a notice; for a
// new order a number that is stored already ("Ein Auftrag mit dieser Nummer
// ist bereits angelegt !"). Reads only stored rows (the session's queries).
Auftragspruefung auftragPruefen(vz::db::Session &sitzung, const Auftragsentwurf &auftrag,
                                const Auftragsregeln &regeln);

struct Speicheroptionen {
    // The order text the card loaded (the request's change text compares with it).
    QString orgText;
    // The user of the request's feedback and of its change text.
    QString user;
    // Runs inside the save's level before the rows are written (a test
    // seam); an error rolls it all back and is the save's answer.
    std::function<vz::db::Status()> imLevel;
};

// Writes the current row of the session's `auftkopf` (a new order or a change)
// and, for an order from a request (`anfrage_nr` not 0, not external), the
// request's feedback in its `auft` row (bhmeldextern: status 7 for a closed
// order, else 5, with the change text "---------- <date> - <time> --- Auftrag
// geändert --- <user>", the new and the old text, when the text changed), in
// one transaction level. Inside the level, for a new order, the number is
// looked for again: an order stored meanwhile refuses the save with
// "Ein Auftrag mit dieser Nummer ist bereits angelegt !" (CheckRefused). A
// refusal rolls everything back and leaves both tables' changes pending (the
// card keeps what was typed); the error is answered for the caller to report
// (glSpeicherfehlerMelden, programs/glutil/glspeicherfehler.h). The session is current while it runs.
vz::db::Status auftragSpeichern(vz::db::Session &sitzung, const Auftragsentwurf &auftrag,
                                const Speicheroptionen &optionen);

// What follows the commit of a save, in this order.
struct Nacharbeit {
    int hookModus = 0;             // bhAuftragSS: 1 new, 2 changed
    enum class Web { Keine, Einfuegen, Aendern } web = Web::Keine; // the web row of the order
    bool webdatenbank = false;     // glPruefeWebdatenbank on `auftkopf`
    // The device lines of the order ("Aufträge"): not for a new or closed
    // order; status 5 empties its line.
    bool geraete = false;
    bool geraetezeileLeer = false;
    QString linkModus;             // bhExportDBKvbBau "AUFT": "INS", "UPD" or "" none
    bool zusatzfelder = false;     // the extra fields form `stdauftzusf`
    bool nachberechnen = false;    // the recalculation `syaunare` ("DIREKT" + number)
};

// The plan after the commit of the order (`neu` new or from a request;
// `nachberechnen` the card noted a change of rate kind or tax).
Nacharbeit auftragNacharbeit(const Auftragsentwurf &auftrag, const Auftragsregeln &regeln, bool neu,
                             bool nachberechnen);

// Bfvw: the extra order fields belong to an order neither of cost
// centre "68-14…" nor of an income post beginning with "Z" or "E".
bool zusatzfelderZumAuftrag(const Auftragsentwurf &auftrag, const Auftragsregeln &regeln);

// How a new order or a copy gets its number: from the pool of its kind, or
// at Molvaren (single and standing orders) and Wexlingen (single orders and
// copies) from the installation's picker `synakeMolvaren`; a yard order at
// Molvaren gets none. The external card always draws from the pool.
enum class Nummernweg { Pool, Auswahl, Keine };
Nummernweg nummernweg(const QString &art, vz::Installation anlage, bool kopie);

// Molvaren: the order number carries its place: the five characters
// after the third are both expense posts and the street, the first two of
// them the district. Elsewhere (or without a number) nothing.
vz::db::RowValues felderDerNummer(const QString &nr, vz::Installation anlage);

// The offer `angekopf` of the offer database points at the order (status 2),
// in a transaction of its own in `angebote` (after the order's commit).
// `imLevel` runs inside it after the change (a test seam). Answers the
// failure for the caller to report.
vz::db::Status angebotVerknuepfen(vz::db::Session &angebote, qint64 angekopf, const QString &auftNr,
                                  const std::function<vz::db::Status()> &imLevel = {});

} // namespace vz::auftrag
