#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"
#include "programs/stapelutil/scanregeln.h"
#include "programs/stapelutil/stapeldauer.h"
#include "programs/stapelutil/stapelzeilen.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vz::db {
class Session;
}

// The lookups behind the key cells of the scanner batch grid, the batch check
// and the hours of a span. Every function works on a line of `curStapel` as
// values (field names in lower case) or on the cursor's rows; the selection
// forms are a callback (`Stammauswahl` of stapelzeilen.h), the questions too,
// so nothing here has a widget.
namespace vz::stap {

// ---- lookups

enum class Scanschluessel { Auftrag, Tour, Taetigkeit, Objekt, Auftragsobjekt, Kostenstelle, Fahrzeug };

// Markers the lookups write (besides those of the filling).
inline constexpr QStringView kScanLookupTaetigkeitFehlt{u">>>>> Tätigkeit fehlt <<<<<"};
inline constexpr QStringView kScanKombiFehlt{u">>>>> Auftrag/Objekt Kombi fehlt <<<<<"};
inline constexpr QStringView kScanKostenstelleFehlt{u">>>>> Kostenstelle fehlt <<<<<"};
inline constexpr QStringView kScanObjektPflicht{u">>>>> Objekt Pflicht <<<<<"};
inline constexpr QStringView kScanKstPflicht{u">>>>> KST Pflicht <<<<<"};
// ">>>>> Fahrzeug " + slot + " fehlt <<<<<"
QString fahrzeugSlotFehlt(int slot);

struct Scannachschlag {
    bool nachgeschlagen = false; // false: an unchanged key confirmed, or a tour line's activity/object/AOK/cost centre
    bool gefunden = false;
    QString eingangswert;        // the cell's remembered value from now on
    QString awKey;               // vehicle: kind + number for the grid ("" otherwise)
    QString meldung;             // to show (the activity's vehicle-cost message)
    bool tourmodus = false;      // a tour was found: the form switches to tour mode
};

// One lookup over `zeile` (the current line). `slot` 1 to 4 for a vehicle.
// Order: a closed order is no direct hit and marked "erledigt" when the
// selection brings nothing; found, the order's text, activity and cost centre
// where empty, the order/object combination's object or the order's object.
// Object not found: a marker only when objects are mandatory (`regeln`).
// The Opticon row's `kostAusAuft`/`objeAusAuft` take the order's keys.
vz::db::Result<Scannachschlag> scanNachschlagen(vz::db::Session &sitzung, const Scanregeln &regeln,
                                                Scanschluessel schluessel, Nachschlagmodus modus, const QString &wert,
                                                const QString &eingangswert, vz::db::RowValues &zeile, int slot,
                                                const Stammauswahl &auswahl);

// "Die Kosten dieser Tätigkeit werden immer auf das 1. Fahrzeug gebucht." …
QString scanFahrzeugkostenTaetigkeitMeldung();

// ---- checks

// `perstesten`: no non-empty person number twice among the five (case
// ignored, first ten characters).
bool perstesten(const QStringList &personen);
// "Bei den Mitarbeitern ist mindestens eine Person doppelt eingetragen!"
QString personDoppeltMeldung();

// Whether the minutes of an h.mm figure (two decimals) are at most 59.
bool stundenMinutenGueltig(double stunden);
// Whole minutes of a line's hours: h.mm (7.30 = 450) or decimal (7.5 = 450).
int stundenInMinuten(double stunden, bool stundenMinuten);

// `fumatesten` over one line: each slot with a number fails ("F") when its
// hours are 0, above `maxStunden`, an h.mm figure past 59 minutes or above the
// line's hours; a slot without number loses its kind.
bool fumatesten(vz::db::RowValues &zeile, double maxStunden, bool stundenMinuten);

// What the batch check needs besides `curStapel`.
struct Scanpruefangaben {
    QStringList personen;        // the five person numbers of the lookups
    bool stundenMinuten = false; // hours typed as h.mm
    double maxStunden = 12.0;    // the spinner's maximum
    bool meldung = false;        // show the notes and ask the month question
    QDate tag;                   // the day label (day sheet)
    // The month question ("Ja": go on). Empty: "Ja".
    std::function<bool(const QString &frage)> frageJN;
    // The surcharge account check of one line (tours and surcharges); empty: passes.
    std::function<vz::db::Result<bool>(vz::db::RowValues &zeile)> zuschlagPruefung;
    // The already booked attendance minutes of person 1 on `tag` (day sheet);
    // empty: 0.
    std::function<vz::db::Result<double>(const QString &persNr, const QDate &tag)> gebuchteMinuten;
};

struct Scanpruefung {
    bool ok = false;              // the batch may be booked
    bool personenDoppelt = false; // failed at once, no line was tested
    QString fehler;               // the error box's text (persons)
    QStringList meldungen;        // message boxes to show, in order
    QStringList zuvieleTage;      // "dd.mm.yyyy (13 Std.)" per day above the maximum
    QString monatsfrage;          // the question asked ("" none)
    QList<qint64> fehlerhaft;     // record numbers of the lines marked "F"
};

// The order texts, the day totals' list and the other fixed texts.
QString stapelFehlerhaftMeldung();

// `stapeltesten` over every row of `curStapel` (filter off, position kept):
// the person check; each line that is no tour line reset to "" and failed for
// a marker, a mandatory key missing, h.mm past 59 minutes, hours 0 or above the
// maximum, the vehicle check, a date outside the booking period; the day
// totals in minutes per date over all lines, whatever their order, each day
// above the maximum listed; the month question; every line's surcharge check.
// Statuses are written into the cursor.
vz::db::Result<Scanpruefung> stapeltesten(vz::db::Session &sitzung, const Scanregeln &regeln,
                                          const Scanpruefangaben &angaben);

// `gridsrefreshen`'s order display for the first line: the order number, a
// line break and its text, both trimmed; the order info command on when the
// text is no marker, off on a line that is no tour line; a tour line whose
// tour exists shows the tour number and name and keeps the command's state
// (`infoAn` empty).
struct Auftragsanzeige {
    QString text;
    std::optional<bool> infoAn;
};
vz::db::Result<Auftragsanzeige> auftragsanzeige(vz::db::Session &sitzung, const vz::db::RowValues &zeile);

// ---- hours of a span

struct Zeitenrechnung {
    QString pers_nr;             // person 1
    QString von, bis;            // "HH:MM"
    QDate datum;
    Pausenregel pausenregel = Pausenregel::Pausenmodelle;
    QString pause1, pause2;      // the fixed models (Pausenmodelle)
    // Opticon: whether the person is in the staff table (empty: known); an
    // unknown one gets the message and no pause.
    std::function<bool(const QString &persNr)> personBekannt;
};

struct Zeitenergebnis {
    double stunden = 0;          // decimal hours less the pause, rounded to the minute
    double pauseMinuten = 0;
    QString pause1, pause2;      // the pause models used (day model: those read)
    QString meldung;             // "<person> kann nicht gelesen werden!" (Opticon), else ""
};

// `zeitenrechnen`: 0 when a time is empty; otherwise the minutes from start
// to end (an end before the start counts on the next day) less the pause:
// fixed models (none on Friday, Saturday, Sunday), the person's day model
// (document reader), or the day model on weekdays only (Opticon).
Zeitenergebnis zeitenrechnen(const Zeitenrechnung &r, const Dauerquellen &quellen);

// With the output flag: the line's hours and those of every slot with a
// vehicle number become `stunden` (nothing when it is 0).
void zeitenUebernehmen(vz::db::RowValues &zeile, double stunden);

// ---- cells of the grid

// The from (`bis` false) or to time of `zeile` left with `zeit` (a clock time
// the grid has checked, or empty): the line takes it; then the hours of its
// span by `zeitenrechnen` with `hauptperson`, the line's date and the row's
// pause rule (Opticon: a person not in `pers` gets the message and no
// pause); when they are not 0 they become the line's hours and those of
// every slot with a vehicle (`zeitenUebernehmen`), as h.mm figures when hours
// are typed so.
vz::db::Result<Zeitenergebnis> scanzeitSetzen(vz::db::Session &sitzung, const Scanregeln &regeln, bool stundenMinuten,
                                              const Dauerquellen &quellen, const QString &hauptperson, bool bis,
                                              const QString &zeit, vz::db::RowValues &zeile);

// The date of `zeile` left with `datum`: the line takes it and it is tested by
// `buch_PruefPeriode`; refused, `ok` false with the test's message and the
// line's date emptied. An empty date is taken without a test.
struct Scandatum {
    bool ok = true;
    QString meldung;
};
vz::db::Result<Scandatum> scandatumSetzen(vz::db::Session &sitzung, const QDate &datum, vz::db::RowValues &zeile);

} // namespace vz::stap
