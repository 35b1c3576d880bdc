#pragma once

#include "platform/db/result.h"
#include "programs/umgebung/installation.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <optional>

class umgebung;

// The installations the scanner batch correction serves. Every difference of
// the document-reader and the Opticon correction between installations is one
// row of the one table `scanregeln`, keyed by the installation (setting
// `plz`): the variant, the caption suffix, the reader program, the scan file
// and its template, the form's switches (hours as h.mm, mandatory keys,
// computed durations, pause rule, day sheet, surcharges, maximum hours), the
// form's branches (persons, line commands, works lookup, grid columns, empty
// dates) and the single-line form's fields. A procedure reads the row and
// never tests the installation itself.
namespace vz::stap {

// Which form reads the batches of an installation.
enum class Scanvariante {
    Keine,      // only a scan file and template (the batch selection's template copy)
    Belegleser, // document reader: `curScan` filled by the reader, correction copy `mob_korr`
    Opticon,    // Opticon scanner: lines from `mob_opti`, the corrections stay in the working cursor
};

// How hours are typed.
enum class Stundeneingabe {
    AusEinstellung, // setting `VEAUFTFFEingabeInStundenMinuten` ("1": h.mm)
    StundenMinuten, // h.mm: 7.30 = 7 h 30 min
    Dezimal,        // 7.5 = 7 h 30 min
};

// What filling the working cursor does with a line without a date.
enum class Leerdatum {
    BleibtLeer,   // the line keeps an empty date (no question)
    Erfragen,     // the first line has none: the date is asked once and given to every line without one
    JahrErfragen, // the year is asked once per filling; the line keeps an empty date
};

// When the surcharge command and label are on after a load.
enum class Zuschlagbefehl { Nie, Immer, NachZeilen };

// The pause of a computed duration.
enum class Pausenregel {
    Pausenmodelle, // the row's fixed models; none on Friday, Saturday and Sunday
    Tagesmodell,   // the models of the person's day model of that day (document reader)
    TagesmodellWerktags, // the person's day model; none on Saturday and Sunday (Opticon)
};

// The single-line correction's fields at an installation.
struct Einzelzeilenregeln {
    QString beschriftungZusatz;       // appended to "Stapelkorrektur Einzeln"
    bool uhrzeitenSichtbar = false;   // "Von"/"Bis" shown
    bool uhrzeitenOffen = false;      // and open for typing
    bool dauerBerechnet = false;      // the duration follows the clock times (no pause), not typed
    bool objektPflicht = true;        // an empty object fails the check
    bool objektSichtbar = true;
    bool objektSuche = true;          // the object lookup is enabled
    bool objeAusAuft = false;         // the object is taken from the order
    bool kostAusAuft = false;         // the cost centre is taken from the order (else the line's is kept)
    bool stundenMinuten = false;      // the duration typed as h,mm
    bool aok = false;                 // the order/object combination (AOK) shown and open; order and object required
};

// One installation's row.
struct Scanregeln {
    vz::Installation installation = vz::Installation::Keine;
    Scanvariante variante = Scanvariante::Keine;
    QString beschriftung;  // caption suffix, " - Tageszettel"
    QString leser;         // reader program, bare name in the programs folder (`fxppfad`)
    QString methode;       // the Opticon settings' name (`init_` + town word), else ""
    QString scandatei;     // file name of the scan table in `MobilImportPfad`, "" none
    QString vorlage;       // its empty template, "" none

    // The form's switches.
    Stundeneingabe stundeneingabe = Stundeneingabe::AusEinstellung;
    bool objektPflicht = false;
    bool kostPflicht = false;
    bool zeitrechnen = false;    // a line's hours computed from its times while the batch is read
    bool dauerZuFmDauer = false; // vehicle hours are the line's hours
    Pausenregel pausenregel = Pausenregel::Pausenmodelle;
    QString pause1, pause2;      // the fixed pause models (`zpau`)
    bool tageszettel = false;    // day sheet: batch total and the already-booked note
    bool zuschlaege = false;     // the sheets carry surcharge hours
    double maxStunden = 12.0;    // maximum hours of a line, a vehicle and a day (spinner 1 to 24)

    // The form's branches.
    bool weiterePersonenOffen = false; // persons 2 to 5 editable
    bool zeilenbefehle = false;        // new, edit and copy a line
    bool betriebOffen = true;          // works lookup editable
    Zuschlagbefehl zuschlagbefehl = Zuschlagbefehl::Nie;
    QStringList spalten;               // visible grid columns in order
    QStringList verborgen;             // hidden grid columns (after the visible ones, in this order)
    QStringList nurLesen;              // grid columns that take the focus but no input (Opticon: the date)
    bool mitObjekten = true;           // Opticon column order with objects
    bool kostAusAuft = false;          // Opticon: cost centre always from the order
    bool objeAusAuft = false;          // Opticon: object always from the order
    bool breit = false;                // the form is widened so that every column fits
    bool maximiert = false;            // the form is maximised (document reader)
    bool tagAusErsterZeile = false;    // the day label shows the first line's date when the batch is filled
    Leerdatum leerdatum = Leerdatum::BleibtLeer;

    Einzelzeilenregeln einzelzeile;
};

// The row of `installation` in the table; nullopt when it has none.
std::optional<Scanregeln> scanregeln(vz::Installation installation);

// The row the form of `variante` opens with: refused with kKeineSchnittstelle
// (before any reader runs) when the installation has no row of that variant.
vz::db::Result<Scanregeln> scanregelnFuer(vz::Installation installation, Scanvariante variante);
vz::db::Result<Scanregeln> scanregelnFuer(const umgebung &settings, Scanvariante variante);

// "Es ist keine Schnittstelle für eine Beleglesererfassung eingetragen." + two
// line breaks + "Das Programm wird beendet!".
QString keineSchnittstelleMeldung();

// Whether hours are typed as h.mm with this row and the settings.
bool stundenMinuten(const Scanregeln &r, const umgebung &settings);

// The mode: booking (2) needs function right 150 on every installation and in
// both variants; without it the correction mode (1).
inline constexpr int kScanModusKorrektur = 1;
inline constexpr int kScanModusBuchen = 2;
inline constexpr int scanModus(bool buchungsrecht) { return buchungsrecht ? kScanModusBuchen : kScanModusKorrektur; }

// The single-line correction's fields at `installation` (defaults without a row).
Einzelzeilenregeln einzelzeilenregeln(vz::Installation installation);

// The import folder: setting `MobilImportPfad` trimmed; `mitTrenner` adds a
// separator when missing (the correction copy's folder).
QString mobilImportPfad(const umgebung &settings, bool mitTrenner);

// The file name of the installation's scan table: that of its row,
// "scan_pendroth.dbf" without one.
QString scandateiname(vz::Installation installation);

// `getscanfile`: the trimmed `MobilImportPfad` followed directly by the scan
// table's file name.
QString getscanfile(const umgebung &settings);

} // namespace vz::stap
