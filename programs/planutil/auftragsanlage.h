#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QDate>
#include <QString>

#include <optional>

namespace vz::db {
class Session;
}

// The compact order entry of the planning (the form `stauftplan`), without
// widgets: what the order kind decides, the defaults the form sets when it
// opens, the checks of "Weiter" in their order, the order header it writes
// and the write itself. The form reads its controls into Anlageeingaben,
// asks anlagePruefen, and on a pass lets anlageSpeichern write the header.
namespace vz::plan {

// What the order kind decides.
struct Anlageart {
    QString art;      // "E" single, "D" standing, "B" yard, "X" external: also the pool's kind
    QString mastNr;   // the row of the screen settings (table `mast`)
    QString rgart;    // the invoice kind saved, whatever the combo shows
    QString anzeige;  // "1" single, "2" standing and yard, "3" external
    bool kz = false;  // standing and yard orders
    bool typ = false; // external orders

    bool extern_() const { return art == QLatin1String("X"); }
};

// The installation's settings the entry reads.
struct Anlageregeln {
    QString einzelauftrag = QStringLiteral("E");  // `einzelauftrag`: the invoice kind of single and external orders
    QString wiesatzExtern = QStringLiteral("2");  // `DefaultWiesatzExtern`
    QString kost = QStringLiteral("0");           // `Kost`: "1"/"3" a cost centre is required, "3"/"4" of the post
    bool alleUnterabschnitte = false;             // `AlleUnterabschnitte` not "0": expense posts of any office
    QString wortEhst = QStringLiteral("Einnahme-Hhst."); // `labEhst`
    QString wortAbam = QStringLiteral("Amt/Abteilung");  // `labAbam`
    QString wortUhst = QStringLiteral("Ausgabe-Hhst.");  // `labUhst`
    QString wortKund = QStringLiteral("Kunde");          // `labKund`
    int nummerLaenge = 10;                        // the length of `Autovorlage`: the longest order number

    // From the settings object (trimmed reads, the defaults of the settings).
    static Anlageregeln ausEinstellungen();
};

// The kind's data; no value for a letter that is no order kind.
std::optional<Anlageart> anlageart(const QString &art, const Anlageregeln &regeln);

// The income budget post of an external order when the form opens.
inline constexpr const char *kEinnahmepostenExtern = "77000.11000";

// The defaults the form sets by kind when it opens (before its screen
// settings, which may override each).
struct Anlagevorgaben {
    bool kundeAn = false;        // the customer lookup enabled
    bool amtUndAusgabeAn = true; // the office and the expense post enabled
    bool kostenstelleAn = false; // the cost-centre lookup enabled (`Kost` not "0")
    // The labels in bold blue: office and expense post, or the customer.
    bool kundeHervorgehoben = false;
    QString rgart;               // the invoice-kind combo
    int wiesatz = 1;             // the rate-kind combo
    QString einnahmeposten;      // the income budget post
};

// `ersterBetriebEhhst`: `ehhst_nr` of the first works of the works list.
Anlagevorgaben anlagevorgaben(const Anlageart &art, const Anlageregeln &regeln, const QString &ersterBetriebEhhst);

// What the form holds when "Weiter" is pressed (keys as the lookups store
// them; the form trims nothing).
struct Anlageeingaben {
    QString auftNr;
    QDate datum;
    QString userNr;
    QString firmNr;
    int wiesatz = 1;
    QString ehstNr;
    QString abamNr;
    QString uhstNr;
    QString kostNr;
    QString kundNr;
    QString liefNr;
    bool mwst = false;
    QString akz;
    QString ansprech;
    QString objeNr;
    QString straNr;
    int ortsNr = 0;
    QString aartNr;
    QString tgrupNr;
    QDate vonplandat;
    QDate bisplandat;
    QString auftText;
    bool eilauftrag = false;
    QString einsatzort;
};

// The control a refusal points at (the form puts the focus there).
enum class Anlagefeld { Keins, Nummer, Benutzer, Betrieb, Einnahmeposten, Amt, Ausgabeposten, Kostenstelle, Kunde, Text };

// The answer of the checks: the first refusal, or ok.
struct Anlagepruefung {
    bool ok = true;
    QString meldung;
    Anlagefeld feld = Anlagefeld::Keins;
    bool fehlerbox = false;              // an error box ("Fehler"), else a message box ("Meldung")
    std::optional<vz::db::Error> fehler; // a read of the checks failed (reported as a data error)
};

// The checks of "Weiter" in their order, the first refusal answered: a
// number ("Sie müssen eine Auftragsnummer eingeben!", and no longer than
// `nummerLaenge`), a user, a works; single, standing and yard orders: the
// income post, the office and the expense post (each named by the
// installation's word), with `AlleUnterabschnitte` "0" an expense post of
// type "U" of another office (error box), with `Kost` "1"/"3" a cost centre
// (error box), with `Kost` "3"/"4" a cost centre of another expense post;
// external orders: the customer, with `Kost` "1"/"3" a cost centre (error
// box); at last the order text. Reads only stored rows of `hhst` and `kost`.
Anlagepruefung anlagePruefen(vz::db::Session &sitzung, const Anlageart &art, const Anlageeingaben &e,
                             const Anlageregeln &regeln);

// The order header of table `auftkopf`: the entries, the kind's invoice
// kind, display, standing and external flags, `buchjahr` the year of
// `heute` (not of the order date), both expense posts the one entered, the
// short text `text` the order text (the table cuts it to its width), status
// 1. Every other field keeps its empty default.
vz::db::RowValues anlagekopf(const Anlageart &art, const Anlageeingaben &e, const QDate &heute);

// Writes the header `kopf` as a new row of the session's buffered cursor
// `auftkopf`, in one transaction level: the row, then inside the level the
// number read back as stored, which is answered. A refusal (the unique key
// of `auftkopf_1` for a number stored meanwhile, or any failure of the
// write) rolls it all back and drops the appended row, so that a retry
// writes the header once; the error is answered for the caller to report
// (glSpeicherfehlerMelden). `ToAwKey` takes the number after the commit
// that stored it (at once when no level encloses this one), never before.
vz::db::Result<QString> anlageSpeichern(vz::db::Session &sitzung, const vz::db::RowValues &kopf);

} // namespace vz::plan
