#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"
#include "programs/stapelutil/scanregeln.h"
#include "programs/stapelutil/stapeldauer.h"

#include <QDate>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <functional>

namespace vz::db {
class Session;
class Cursor;
} // namespace vz::db

// The working cursors of the scanner batch correction: `curScan`, the lines of
// one batch as the reader program leaves them (document reader only), and
// `curStapel`, one row per booking line of the batch, on which every lookup,
// check, correction and booking of the form works. Both live in the form's
// session; they are created empty when the form opens (before its grid binds)
// and emptied whenever another batch is chosen or the batch is booked.
//
// Filling `curStapel` applies the line rules of the scanner batches: order
// text or marker (closed order), the order's activity for a line without one,
// activity, object and cost-centre names or markers, the first vehicle of a
// number in kind order (a vehicle before a machine of the same number), the
// sale date, tour lines, and the installation's rule for a line without a date.
namespace vz::stap {

inline constexpr QLatin1StringView kCurScan{"curScan"};
inline constexpr QLatin1StringView kCurScanStapel{"curStapel"};

// Field lists ("NAME C (10),…") of the two cursors for the variant: the
// Opticon `curStapel` has `auftobje` 40 wide. `curStapel`'s fields are those of
// the correction copy `mob_korr` (without its `import_ts`).
//
// curScan: PERS_NR C(10), PERS_NR2..PERS_NR5 C(10), DATUM D, AUFT_NR C(20),
//   AART_NR C(10), KOST_NR C(10), OBJE_NR C(10), AUFTOBJE C(10), STD N(6,2),
//   VONUHR C(5), BISUHR C(5), DAUER N(6,2), FM1 C(20), FMART1 C(1),
//   FMSTD1 N(6,2) .. FM4/FMART4/FMSTD4, ZK1 C(10), ZKSTD1 B, ZK2, ZKSTD2,
//   ZKT1 C(10), ZKTSTD1 B .. ZKT4/ZKTSTD4, TOUR_NR C(10), STAPEL I,
//   DATEI C(254) (a spreadsheet batch's file, left by the reader).
// curStapel: AUFT_NR C(20), AUFT_TEXT C(100), AART_NR C(10), AART_BEZ C(100),
//   DISPDAT D, DISPANZSTD B, DISPVONUHR C(5), DISPBISUHR C(5), OBJE_NR C(20),
//   OBJE_BEZ C(100), KOST_NR C(20), KOST_BEZ C(100), ORTS_NR I, ORTS_BEZ C(100),
//   STRA_NR C(10), STRA_BEZ C(100), AUFTOBJE C(10|40), PERS_NR..PERS_NR5 C(10),
//   VONUHR C(5), BISUHR C(5), FMART1 C(1), FM1 C(20), FMBEZ1 C(50), FMSTD1 B ..
//   (slot 4), ZK1 C(10), ZKSTD1 B, ZK2, ZKSTD2, ZKT1 C(10), ZKTSTD1 B .. ZKT4,
//   ZKTSTD4, FUMABUCH L, ZKTOBUCH L, STATUS C(1), TOUR_NR C(10), STAPEL I.
QString scancursorFelder(QLatin1StringView alias, Scanvariante variante);

// Creates the cursors of the variant empty (one of the same alias is closed
// first): the document reader `curScan` and `curStapel`, the Opticon only
// `curStapel`. `curStapel`'s tag `curStap_1`, in which it stands: the batch
// number (document reader: lines in the order added), or the batch number in
// six digits, the date as yyyymmdd and the start time (Opticon: date and
// time order).
vz::db::Status scancursorAnlegen(vz::db::Session &sitzung, Scanvariante variante);

// Empties both cursors (filters taken off) under the same cursor objects.
vz::db::Status scancursorLeeren(vz::db::Session &sitzung);

// The sum of both cursors' change serials: kept after a batch is loaded, the
// form asks its save question when it differs.
quint64 scancursorStand(vz::db::Session &sitzung);

// Markers of the filling (each begins with ">>>>>"); the order markers are
// kAuftragFehlt and kAuftragErledigt of stapelkorrektur.h.
inline constexpr QStringView kScanTaetigkeitFehlt{u">>>>> Tätigkeit Fehlt <<<<<"};
inline constexpr QStringView kScanObjektFehlt{u">>>>> Objekt fehlt <<<<<"};
inline constexpr QStringView kScanKstFehlt{u">>>>> KST Fehlt <<<<<"};
inline constexpr QStringView kScanFmFehlt{u">>>>> F/M Fehlt <<<<<"};
inline constexpr QStringView kScanFmNichtBuchbar{u">>>>> F/M nicht mehr buchbar! <<<<<"};

// A time-off line (Opticon): activity "- ABF -", the account in characters 2
// to 11 of the order field; shown with the activity name " - ABFEIERN -".
inline constexpr QLatin1StringView kAbfeiernTaetigkeit{"- ABF -"};
inline constexpr QStringView kAbfeiernName{u" - ABFEIERN -"};
bool istAbfeiernzeile(const vz::db::RowValues &zeile);
// The time account of a time-off line (characters 2 to 11 of `auft_nr`, trimmed).
QString abfeiernKonto(const vz::db::RowValues &zeile);

// A tour line: `tour_nr` given (the order field "T-" + tour number).
bool istTourzeile(const vz::db::RowValues &zeile);

// The questions of the filling, shown by the form (input box): the typed text.
using Eingabefrage = std::function<QString(const QString &frage)>;
// "In diesem Stapel fehlt das Datum. Eingabe: TT.MM.JJJJ"
QString datumFehltFrage();
// "In einigen Buchungen fehlt das Jahr. Bitte geben Sie das zu buchende Jahr ein:"
QString jahrFehltFrage();

// What the filling leaves for the form to show.
struct Scanfuellung {
    int zeilen = 0;               // lines in `curStapel`
    QStringList weiterePersonen;  // persons 2 to 5 for the person lookups ("" where none)
    bool tagGesetzt = false;      // the day label shows `tag` (installations with it)
    QDate tag;
    double summe = 0;             // day sheet: the batch's total of hours
    QString summeText;            // "7,50 Std." on a day sheet, else ""
    bool fahrzeugkosten = false;  // a line's activity books its costs on the first vehicle
    QString fahrzeugkostenMeldung; // the message to show then, else ""
};

// What the filling needs besides the rows.
struct Scanfuellangaben {
    qint64 stapel = 0;     // the form's batch (`mob_scan.stapel`)
    QString pers_nr;       // person 1 of the head
    bool stundenMinuten = false; // hours typed as h.mm (for the durations)
    Eingabefrage frage;    // empty: every question answered with ""
    // The pause sources of the durations (rows that compute them); none: the
    // span without pause.
    const Dauerquellen *quellen = nullptr;
};

// `cursorfüllen` of the document reader: rebuilds `curStapel` from the lines
// of `curScan` whose `stapel` is the batch, in `curScan`'s order, by the line
// rules of the installation's row (durations through `zeitenrechnen` of
// scanpruefung.h when the row computes them, vehicle hours from the line's when
// it says so). Keys not found never stop it: the line gets the marker; every
// line's status is "". One level around the rows.
vz::db::Result<Scanfuellung> cursorfuellen(vz::db::Session &sitzung, const Scanregeln &regeln,
                                           const Scanfuellangaben &angaben);

// `cursorfüllen` of the Opticon variant: completes every row of `curStapel`
// in place (order text, activity, object and cost-centre names, vehicle kinds
// and names, `fumabuch`; the order's object and cost centre with the row's
// `objeAusAuft`/`kostAusAuft`); the read values (person, cost centre, district,
// street, hours) stay. Also the discard's second run over corrected rows.
vz::db::Result<Scanfuellung> opticonFuellen(vz::db::Session &sitzung, const Scanregeln &regeln);

// The line rules over one row as values (the cursor's field names, lower
// case) of `curStapel`'s layout, for a line typed or read anew: names and
// markers of order, activity, object, cost centre and vehicles, `fumabuch`,
// the Opticon row's keys from the order and time-off lines. Hours stay.
vz::db::Status scanzeileFuellen(vz::db::Session &sitzung, const Scanregeln &regeln, vz::db::RowValues &zeile);

// A vehicle slot's kind and name for a number typed by hand or read, on the
// line's date: the first vehicle of that number in kind order; sold before
// `datum`: no kind and kScanFmNichtBuchbar; not found: no kind and kScanFmFehlt;
// an empty number: empty kind and name.
struct Fahrzeugslot {
    bool gefunden = false;
    bool buchbar = false;
    QString fmart, fmbez;
};
vz::db::Result<Fahrzeugslot> fahrzeugSlot(vz::db::Session &sitzung, const QString &nummer, const QDate &datum);

// ---- loading a batch's lines into `curStapel`

// What a loading found.
struct Stapelladung {
    int zeilen = 0;               // rows loaded (0: none stored)
    QStringList weiterePersonen;  // persons 2 to 5 of the first row ("" where none)
    bool tour = false;            // a row carries a tour number (the tour display)
};

// The batch's rows of the correction copy `mob_korr` (in the order they were
// saved) into `curStapel`, emptied first, field by field. No rows: the cursor
// stays empty and the reader program is to run (document reader).
vz::db::Result<Stapelladung> korrekturkopieLaden(vz::db::Session &sitzung, qint64 stapel);

// The Opticon loading: the correction copy when it holds rows of the batch
// (so that saved corrections survive), else the batch's read lines of
// `mob_opti`, every field whose name `curStapel` has; then `opticonFuellen`
// completes them. `ausKopie` says which.
struct Opticonladung {
    Stapelladung ladung;
    bool ausKopie = false;
};
vz::db::Result<Opticonladung> opticonLaden(vz::db::Session &sitzung, qint64 stapel);

// A day sheet's hours as shown: two decimals with a comma and " Std." ("7,50 Std.").
QString scanstundenText(double summe);

// The message of a batch whose activities book their costs on the first vehicle.
QString fahrzeugkostenMeldung();

} // namespace vz::stap
