#pragma once

#include "platform/db/result.h"
#include "programs/stapelutil/stapel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace vz::db {
class Session;
}

// Booking a saved text batch (`stapko`, `stappo`) into dispositions through
// the batch booking's one level (programs/buchutil/stapelbuchung.h): the
// stored lines checked first, then work and vehicle lines (pass 1), service
// lines (pass 2) and material groups (pass 3) staged as dispositions for the
// one writer; the lines' `disp_nr` and the head's status 3 in the same level
// as the dispositions, the request's web row after the commit. A refusal
// anywhere writes nothing.
namespace vz::stap {

inline constexpr const char16_t kStapelBereitsVerbucht[] = u"Dieser Stapel ist bereits verbucht worden!";
inline constexpr const char16_t kStapelNichtFreigegebenFrage[] =
    u"Dieser Stapel ist noch nicht freigegeben.\nWollen Sie trotzdem buchen ?";
inline constexpr const char16_t kStapelVerbucht[] = u"Der Stapel wurde verbucht!";
inline constexpr const char16_t kStapelWurdenVerbucht[] = u"Die Stapel wurden verbucht!";
inline constexpr const char16_t kStapelNichtVerbuchbar[] = u"Das Verbuchen dieses Stapels ist daher nicht möglich!";
inline constexpr const char16_t kStapelInzwischenGeaendert[] =
    u"Der Stapel wurde inzwischen an einem anderen Arbeitsplatz geändert; bitte buchen Sie ihn erneut.";
inline constexpr const char16_t kStapelNichtVorhanden[] = u"Der Stapel ist nicht (mehr) vorhanden.";

// A stored line as the booking reads it.
struct Textbuchungszeile {
    int nr = 0; // stappo_nr
    QString sa;
    QDate datum;
    QString vonuhr, bisuhr;
    int dauer = 0; // minutes, the pause deducted
    QString auftNr, aafuNr, persNr, kostNr, objeNr, karbNr, artiNr;
    double menge = 0;
};

// How a line is booked: never (start and end lines, a work line of person
// "999", an older generation's end line), as a work line, as a vehicle or
// machine line (`aafu_nr` begins with "F" or "M", either case), as a service
// or as a material line.
enum class Textbuchungsart { Keine, Arbeit, Fahrzeug, Leistung, Material };
// `aelter`: the batch was written by the older form generation, whose kind
// "3" line without a vehicle key is the end of a day.
Textbuchungsart textbuchungsart(const Textbuchungszeile &z, bool aelter);

// The lookups of the check (tests pass maps; the booking reads the tables).
struct Textpruefquellen {
    std::function<bool(const QString &)> auftrag, taetigkeit, leistung, artikel;
    std::function<bool(const QString &satzart, const QString &fumaNr)> fahrzeug;
};
// The check of the stored lines, every finding a line of its own in line
// order (work lines, vehicle lines, services, material): an order that is
// empty or not in `auftkopf` on any line that books, an activity or a
// vehicle not in its table, a catalogue position or article not in its
// table, a material quantity 0. Empty: nothing found.
QString textstapelBefunde(const QList<Textbuchungszeile> &zeilen, bool aelter, const Textpruefquellen &quellen);

struct Textbuchungsoptionen {
    // The batch is in status 1 and the clerk answered Yes to
    // kStapelNichtFreigegebenFrage.
    bool auchNichtFreigegeben = false;
    // Empty: the logged-in user and today.
    QString userName;
    QDate heute;
    // The form generation that books: a batch it only shows (nurAnsehen) is
    // refused with kAndereProgrammversion.
    Generation generation = Generation::Neuer;
};

enum class Textbuchungsabsage { Keine, BereitsGebucht, NichtFreigegeben, Pruefung, Fehler };

struct Textbuchungsergebnis {
    bool ok = false;
    Textbuchungsabsage absage = Textbuchungsabsage::Keine;
    // The text to show: the refusal, the check's findings with
    // kStapelNichtVerbuchbar, or kStapelVerbucht.
    QString meldung;
    QList<std::pair<QString, int>> dispositionen; // order and number, in booking order
    QStringList hinweise;                         // the time engine's and the writer's notices
};

// Books the batch `nummer`. Status 3 is refused with kStapelBereitsVerbucht,
// status 1 without `auchNichtFreigegeben` answers NichtFreigegeben (the form
// asks kStapelNichtFreigegebenFrage and calls again). The caller holds no
// transaction level open.
Textbuchungsergebnis textstapelBuchen(vz::db::Session &sitzung, qint64 nummer, const Textbuchungsoptionen &optionen = {});

struct Freigegebenebuchung {
    QList<qint64> gebucht;
    QStringList fehler; // "Stapel n: reason" for each batch skipped
    QString meldung;    // the closing text to show
};

// Books every batch stored with status 2, in number order, each in its own
// level and checked like a single one; a failing batch is named and skipped,
// the others go on.
Freigegebenebuchung freigegebeneStapelBuchen(vz::db::Session &sitzung, const Textbuchungsoptionen &optionen = {});

} // namespace vz::stap
