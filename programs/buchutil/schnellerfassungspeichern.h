#pragma once

#include "programs/buchutil/satzregeln.h"
#include "programs/buchutil/schnellerfassungeintrag.h"
#include "programs/buchutil/schnellerfassunguebernahme.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db
namespace vz::mt {
class Kontext;
} // namespace vz::mt

// The quick entry's save: the checks and questions before anything is
// written, the drafts of every person and day (disposition, staff line,
// vehicle lines, time values), one transaction level through the one
// disposition writer, the trace of the writes, and after the commit the
// budget check and the order-limit warning. The questions go to the caller's
// callback; the refusal, the notices and the warning come back to be shown
// (only the budget check and a log book that cannot be written show their
// own boxes, as everywhere).
namespace vz::buch {

// What the quick entry and its older single-entry form save differently
// (each default is the quick entry's rule).
struct Speicherregeln {
    bool erledigtStoppt = false;  // an order already done (status 3) stops the save before any write
    bool kostenpruefungen = true; // the cost centre (setting `kost`) and the cost vehicle ("a") demanded
    // The ledger share is the staff cost alone, the closing leaves the
    // order's plans, the disposition gets neither quantity nor the
    // activity's account.
    bool personalkostenzeile = false;
    bool saldenBisTag = false;     // the persons' balances up to the day booked (not today)
    // The vehicle lines on every day pass (not once per take-over), none
    // removed (a line no slot holds now stays on the disposition).
    bool fahrzeugeJedenTag = false;
    bool zuschlagEntfernen = true; // a surcharge taken out of a slot goes with `VeauftffZktoDel` "1"
    // The surcharge amounts worked out again at each day pass for the person,
    // the day and its staff rate (without the forestry condition); off: the
    // amounts the entry holds.
    bool zuschlaegeJeTag = false;
    // A change that ends the day's overtime removes it from the day's other
    // bookings (Speicherergebnis::mehrarbeitEntfernt).
    bool mehrarbeitEntfernen = true;
    bool protokoll = true;         // the missing person's second-balance line in the log book
    bool nutzungProtokoll = false; // the usage line of each person (the booking and planning programs)
    bool spur = false;             // the trace of the writes into `log_treslau` (installation 130)
    bool limitwarnung = true;      // the order-limit warning after the commit
};

// The entry and what the form holds besides it.
struct Speichereingabe {
    Schnellerfassungseintrag eintrag;
    bool aendern = false; // change mode: the loaded booking of the mask person
    // The loaded booking (change mode).
    QString geladenAuftrag;
    int geladenDisp = 0;
    QDate geladenesDatum;
    int geladeneSatzid = 0; // its row in the list cursor
    // The persons booked in new mode (the active members of the team list);
    // change mode books the mask person (eintrag.pers_nr) alone.
    QStringList personen;
    // The list's working cursor (`curBuchen`, key `buchen_3` on `satzid`,
    // `buchen_1` the list order); none: no duplicate question, no vehicles of
    // the loaded booking.
    vz::db::Cursor *liste = nullptr;
    // Mask code 1: a day with a booking of the same order and activity in
    // the list asks first; "Nein" skips the day.
    bool doppeltFragen = false;
    // The vehicle that carries the costs (kind, number; empty: none).
    QString kostenSatzart, kostenFumaNr;
    QString aartZkto; // the activity's account the disposition carries
    int anfrage_nr = 0;
    // The missing-time account and hours of the mask.
    QString fehlZkto;
    double fehlStunden = 0;
    bool erledigen = false;      // the done box ticked: the last day booked closes the order
    bool planSchliessen = false; // the planned job closed with the take-over
    Speicherregeln regeln;
};

struct Speicherergebnis {
    bool ok = false;
    // The refusal (empty after "Nein" to a question); shown as an error box
    // with `fehler`, else as a message.
    QString meldung;
    bool fehler = false;
    // The refusal came from the drafts or the writes (the checks passed):
    // the caller gives back what its tables held.
    bool schreibfehler = false;
    // Where the focus goes (also after a skipped duplicate day); `fokusImmer`:
    // even while the date was just changed.
    Eintragsfeld feld = Eintragsfeld::Keins;
    bool fokusImmer = false;

    // From the drafts on (also after a refusal there):
    QHash<QString, int> dispJePerson; // the disposition each person got
    QList<int> gebuchteDisps;         // the mask person's dispositions
    // The last disposition written; set once the level began (0 after its
    // refusal), else the caller keeps its own.
    std::optional<int> neueDisp;
    // The surcharge amounts of the last day pass (zuschlaegeJeTag), for the
    // mask to show.
    std::optional<Zuschlagsslots> zuschlaege;

    // After the commit:
    QStringList hinweise;       // the time engine's notices
    bool mehrarbeitEntfernt = false; // the change ended the day's overtime (its notice shown after the notices)
    double stundensatz = 0;     // the rate of the last day pass, for the rate field
};

class Dispositionsschreiber;
class Buchungsentwurf;
struct Schreiboptionen;

class Schnellerfassungsspeicher {
public:
    // The form's one writer and one draft, for every take-over; their working
    // cursors stay open in the session while the store lives.
    Schnellerfassungsspeicher(std::shared_ptr<vz::db::Session> sitzung, vz::mt::Kontext &kontext);
    ~Schnellerfassungsspeicher();
    Schnellerfassungsspeicher(const Schnellerfassungsspeicher &) = delete;
    Schnellerfassungsspeicher &operator=(const Schnellerfassungsspeicher &) = delete;

    // Makes the draft's working cursors (the form's start).
    vz::db::Status bereithalten();

    // The writer's options of the save.
    static Schreiboptionen schreiboptionen(const Speicherregeln &regeln, bool neu);

    // The checks before anything is written, the first failing one answered:
    // no duration asks "Sie haben keine Dauer erfasst, …" (Nein stops, focus
    // on the duration), an order done with erledigtStoppt, the cost centre by
    // setting `kost` ("3" and "4" demand one, "4" one of the order's budget
    // post), an activity whose `fumabuch` is "a" without cost vehicle. Then
    // every person and day (of a range only the days with missing time; the
    // duplicate question of mask code 1 for each) is drafted and the drafts
    // written in one level: all of it is stored, or none. A rolled back save
    // leaves nothing of it pending in the writer's cursors, so a retry writes
    // it once.
    Speicherergebnis speichern(const Speichereingabe &eingabe, const std::function<bool(const QString &)> &frage);

    // After the commit: the budget check of the order's posts for the year of
    // the last day (its own box), and the warning when the order's
    // dispositions reach 75 % of its limit (empty: none).
    QString nachDemSpeichern(const Schnellerfassungseintrag &e, const Speicherregeln &regeln);

private:
    struct Lauf;
    Speicherergebnis pruefen(const Speichereingabe &eingabe, const std::function<bool(const QString &)> &frage);
    void buchen(Lauf &lauf);

    std::shared_ptr<vz::db::Session> m_sitzung;
    vz::mt::Kontext &m_kontext;
    std::unique_ptr<Dispositionsschreiber> m_schreiber;
    std::unique_ptr<Buchungsentwurf> m_entwurf;
};

} // namespace vz::buch
