#pragma once

#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/tourplan.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vz::db {
class Session;
} // namespace vz::db

// The booking of a tour staged in the working cursors (tourplan.h): every
// work row of `curTourplan` (not a break row, not of 0 minutes) becomes a new
// disposition of its order with one staff line and the time values of every
// person of `curPersonen` and one vehicle line of every vehicle of `curFuma`,
// each drafted as a `Buchungsentwurf` and saved by the one disposition writer
// with the tour's rules (Tourschreibregeln), all lines in ONE transaction level
// of the form's session: a refusal anywhere leaves nothing written and the
// staged tour as it was. Also the automatic run over the tours "AUTOBUCH…"
// and the booking of a scanner batch's tours (`mob_tour`).
namespace vz::buch {

// The form's values a booking reads besides the cursors.
struct Tourkopfwerte {
    QString tourNr;
    QDate datum;
    int spanne = 0;        // the tour's span in minutes
    QString zsonZras;      // the special day's time grid (`ZsonZras_Nr`)
};

// Where the check's message puts the focus.
enum class Tourfeld { Keins, Tour, Datum, Von, Personen, Fahrzeuge, Zeilen };

struct Tourpruefung {
    bool ok = true;
    QString meldung;
    Tourfeld feld = Tourfeld::Keins;
};

// The checks before a booking, the first failing one answered: no tour ("Sie
// müssen eine Tour auswählen!"), no date ("Sie müssen ein Buchungsdatum
// erfassen!"), no span ("Sie müssen einen Zeitraum für diese Tour
// erfassen!"), no person ("Sie haben noch keine Personen zugeordnet!"), a
// person without `pers` row ("Die Person konnte nicht gelesen werden!" and
// the number), more than five vehicles, a work row whose order cannot be read
// (naming the order and the line).
Tourpruefung tourTesten(const Tourcursor &tour, const Tourkopfwerte &kopf);

struct Tourbuchungsoptionen {
    // The automatic run: a tour-day that already has dispositions of this tour
    // and date is passed over (looked at in the booking's level, under the
    // number lock on the tour, so two runs book it once).
    bool gebuchteTageAuslassen = false;
    // Work of the caller in the booking's level after the lines (the batch
    // row's "B"); a failure rolls the booking back.
    std::function<vz::db::Status()> inDerEbene;
    // Empty: the logged-in user and today.
    QString userName;
    QDate heute;
    // The lines' orders as their pick allows them (Schreiboptionen::auftragswahl):
    // the form books its tour on no order closed since (a batch sets none).
    Schreiboptionen::Auftragswahl auftragswahl = Schreiboptionen::Auftragswahl::Alle;
};

struct Tourbuchungsergebnis {
    bool ok = false;
    QString meldung;       // the refusal (check or save)
    Tourfeld feld = Tourfeld::Keins;
    bool ausgelassen = false; // the tour-day was booked already (nothing written)
    QList<std::pair<QString, int>> dispositionen; // order and number of each disposition written
    QStringList hinweise;  // the time engine's notices, after the commit
};

// Checks and books the staged tour; after a commit the cursors are emptied
// (`initmaske`: persons, vehicles, lines), after a refusal they stay.
Tourbuchungsergebnis tourBuchen(Tourcursor &tour, const Tourkopfwerte &kopf, const Tourbuchungsoptionen &optionen = {});

// ---- the automatic run ("AUTOBUCH;" + yyyymmdd)

// Saturday, Sunday and a day of the holiday calendar `zkal` are no working days.
bool tourArbeitstag(vz::db::Session &sitzung, const QDate &datum);

struct Tourlaufergebnis {
    int gebucht = 0;      // tour-days booked
    int ausgelassen = 0;  // tour-days booked before
    QStringList meldungen; // refusals, each with tour and day
    QStringList logzeilen; // the log-book lines written
};

// Books every tour whose number begins with "AUTOBUCH", in order of number,
// for each working day from the key's date (no earlier than setting
// `BuchungsPeriode`) up to today: the tour read with its staff team, its
// lines laid out from the header's times, booked; a tour-day booked before is
// passed over. After each working day's attempt the log line "Automatische
// Tourbuchungen durchgeführt:" with the from-date. A key without a valid date
// books nothing and logs one line.
Tourlaufergebnis tourenAutomatischBuchen(Tourcursor &tour, const QString &schluessel, const QDate &heute = {});

// ---- reading a tour header into the form's values

struct Tourkopf {
    bool gefunden = false;
    QString tour_nr, bez, art;
    Tourzeiten zeiten;
    int dauer = 0;
    QString tepe_nr, tefm_nr;
};
vz::db::Result<Tourkopf> tourkopfLesen(vz::db::Session &sitzung, const QString &tourNr);

// ---- the scanner batch ("MOB_TOUR" + batch number)

struct Stapeltour {
    qint64 satz = 0;   // the row in `mob_tour`
    QString tour_nr;
    QDate datum;
    double std = 0;
    QStringList personen;
    QList<std::pair<QString, QString>> fahrzeuge; // kind, number
};
// The first row of the batch not booked ("B"), in stored order; none: nothing.
vz::db::Result<std::optional<Stapeltour>> stapeltourLesen(vz::db::Session &sitzung, int stapel);
// Whether rows of the batch are still unbooked.
vz::db::Result<bool> stapelOffen(vz::db::Session &sitzung, int stapel);
// The minutes of a batch row: hours × 60; with `stdMin` (postal code 148) the
// hours are hours.minutes.
int stapelminuten(double std, bool stdMin);
// Marks the batch row booked ("B"), in the caller's level.
vz::db::Status stapeltourGebucht(vz::db::Session &sitzung, qint64 satz);

} // namespace vz::buch
