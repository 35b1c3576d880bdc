#pragma once

#include "platform/db/result.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/stapelutil/scanleser.h"
#include "programs/stapelutil/scanregeln.h"
#include "programs/stapelutil/stapeldauer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::db {
class Session;
} // namespace vz::db

// What the scanner batch correction form (document reader and Opticon) needs
// around its batch without a widget: the head it works on, whether open heads
// are there, the loading of a chosen batch into `curStapel` (the correction
// copy, else the reader's lines or the Opticon lines, then the line rules),
// the loading again of the batch as stored (discard), a person written into
// every line, the current line removed, and the fixed texts of the form.
namespace vz::stap {

// A batch head of `mob_scan` as the form shows it.
struct Scanstapelkopf {
    qint64 stapel = 0;
    QString bez, pers_nr, unit_nr, firm_nr, dateiname, status, editor;
    QDateTime edit_time;
};

// The head of batch `stapel`; nullopt when there is none.
vz::db::Result<std::optional<Scanstapelkopf>> scanstapelkopfLesen(vz::db::Session &sitzung, qint64 stapel);

// Whether a head of status "K" or "C" is stored (the form opens only then).
vz::db::Result<bool> offeneScanstapelVorhanden(vz::db::Session &sitzung);

// The message when no open head is there, as each variant words it.
QString keineScanstapelMeldung(Scanvariante variante);

// "Stapel " + " - " + the number right-aligned in ten characters.
QString scanstapelLabel(qint64 stapel);
// "(Letzte Änderung: " + editor + " am " + dd.mm.yyyy + ")"; "" without editor.
QString letzteAenderungText(const QString &editor, const QDateTime &zeit);
// The new-line form's maximum in `ToAwKey`: the hours times 100,
// right-aligned in four characters ("1200", " 850").
QString neuMaximumText(double maxStunden);

// What the check command says before it checks anything: no batch chosen, no
// line, no main person; "" when the check may run.
QString pruefungVorbedingung(qint64 stapel, int zeilen, const QString &persNr);
// The question after a passing check of a batch without tours, by the mode
// (scanModus of scanregeln.h).
QString pruefungOkFrage(int scanModus);

// The texts of the line commands.
inline constexpr QStringView kScanKeinStapel{u"Bitte wählen Sie einen Stapel zum Bearbeiten aus"};
inline constexpr QStringView kScanKeineZeilen{u"Keine Datensätze im Stapel vorhanden!"};
inline constexpr QStringView kScanOhnePerson{u"Bitte ordnen Sie diesem Stapel einen Mitarbeiter zu!"};
inline constexpr QStringView kScanStapelFehlt{u"Keine Datensätze für diesen Stapel vorhanden!"};
inline constexpr QStringView kScanTourBearbeiten{u"Tourenbuchungen können hier nicht bearbeitet werden!"};
inline constexpr QStringView kScanTourKopieren{u"Tourbuchungen können nicht kopiert werden"};
inline constexpr QStringView kScanZeileLoeschenFrage{u"Möchten Sie die ausgewählte Zeile löschen?"};
inline constexpr QStringView kScanPruefenWartetext{u"Buchungsstapel wird geprüft!"};
inline constexpr QStringView kScanBuchenWartetext{u"Buchungsstapel werden erstellt!"};
inline constexpr QStringView kScanModusKorrekturText{u"Modus: Korrektur"};
inline constexpr QStringView kScanStapelSpeichern{u"Stapel speichern"};
inline constexpr QStringView kScanStapelBuchen{u"Stapel buchen"};
inline constexpr QStringView kScanTourLabel{u"- TOUR -"};
inline constexpr QStringView kScanTourGebuchtLabel{u" - TOUR GEBUCHT -"};
inline constexpr QStringView kScanZuschlaegeLabel{u"- ZUSCHLÄGE -"};

// What the form needs to load a batch besides the head.
struct Scanladeangaben {
    Leseraufruf aufruf;          // the reader's batch call (document reader)
    bool stundenMinuten = false; // hours typed as h.mm
    Eingabefrage frage;          // the filling's questions (dates); empty: ""
    const Dauerquellen *quellen = nullptr; // the durations' pause sources
};

// What a loading left for the form to show.
struct Scanladung {
    bool ausKopie = false;         // from the correction copy (the reader did not run)
    int zeilen = 0;                // lines in `curStapel`
    QStringList weiterePersonen;   // persons 2 to 5 for their lookups ("" where none)
    bool tour = false;             // a line carries a tour number
    bool zktoAuft = false;         // a line carries order surcharge hours
    bool zktoTag = false;          // a line carries day surcharge hours
    QString datei;                 // the reader's spreadsheet file (document reader, "EXCEL")
    QString lesermeldung;          // the reader's refusal, naming it ("" none)
    QString fahrzeugkostenMeldung; // an activity books its costs on the first vehicle
    Scanfuellung fuellung;         // the document reader's filling (day sheet figures)
};

// Loads batch `kopf` into the emptied cursors of the variant: the document
// reader from the correction copy when it holds rows of the batch, else
// through the reader's batch call into `curScan` and the line rules
// (`cursorfuellen`); a refused or failed call leaves the cursors empty and
// says so in `lesermeldung`. The Opticon variant: the copy, else the lines of
// `mob_opti`, completed by `opticonFuellen`. Errors are the database's.
vz::db::Result<Scanladung> scanstapelLaden(vz::db::Session &sitzung, const Scanregeln &regeln,
                                           const Scanstapelkopf &kopf, const Scanladeangaben &angaben);

// The batch as stored again (discard): the correction copy when it holds rows
// of the batch, else the read lines (document reader: `curScan` as the reader
// left it, filled again; Opticon: `mob_opti`). The reader does not run again.
vz::db::Result<Scanladung> scanstapelNeuLaden(vz::db::Session &sitzung, const Scanregeln &regeln,
                                              const Scanstapelkopf &kopf, const Scanladeangaben &angaben);

// A person lookup's number (`slot` 1 to 5: `pers_nr`, `pers_nr2` …) written
// into every line of `curStapel`; "" empties the field in every line.
vz::db::Status scanpersonSetzen(vz::db::Session &sitzung, int slot, const QString &persNr);

// Removes the current line of `curStapel`; answers how many lines are left.
vz::db::Result<int> scanzeileLoeschen(vz::db::Session &sitzung);

// The number of lines of `curStapel` (its filter taken off and put back).
vz::db::Result<int> scanzeilenZahl(vz::db::Session &sitzung);

} // namespace vz::stap
