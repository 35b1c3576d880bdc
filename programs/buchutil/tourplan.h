#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <memory>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db
namespace vz::mt {
class Kontext;
} // namespace vz::mt

// A tour staged for its booking: the lines of a tour (`tourplan`), laid over
// the working day around two breaks, and the persons and vehicles booked on
// them, held in four working cursors of the booking form's session:
// `curTourplan` (the lines in the order they were added: read, then laid out),
// `curTourRech` (a copy of the last layout), `curPersonen` (tag `personen_1`
// on the name) and `curFuma` (tag `curfuma_1` on kind + number; the n-th
// vehicle owns the minutes `fumadauer`n of every line, n = 1 to 5).
namespace vz::buch {

class Buchungsentwurf;
class Dispositionsschreiber;

// The text of a break row.
QString tourpause();

// One row of `curTourplan`.
struct Tourzeile {
    QString tour_nr, bez, ortsbez, strabez, objebez, kostbez, aartbez, zeit;
    int dauer = 0; // minutes booked on the line for every person
    QString auft_nr;
    int orts_nr = 0;
    QString stra_nr, obje_nr, kost_nr, aart_nr;
    QString von, bis; // "HH:MM" and the day flag, set by the layout
    std::array<int, 5> fumadauer{}; // minutes of the first to fifth vehicle
    double proz = 0;

    // A break row: exactly the text "PAUSE".
    bool pause() const;
};

// The six time fields of the form, each a time text "HH:MM" with its day
// flag ("V" previous day, blank the booking day, "F" next day); an empty
// field reads as 00:00 of the booking day.
struct Tourzeiten {
    QString von, bis;             // start S and end E
    QString pause1von, pause1bis; // break 1
    QString pause2von, pause2bis; // break 2
};

// The tour's durations (minutes; hours to whole minutes).
struct Tourdauern {
    int spanne = 0;     // S to E
    int schnitt1 = 0;   // minutes of break 1 inside the span
    int schnitt2 = 0;   // minutes of break 2 inside the span
    int arbeit = 0;     // the span less both
    double spanneStd = 0, arbeitStd = 0;
};
// With `nurDauer` (batch mode) the times play no part: span and working
// minutes are `dauer`.
Tourdauern tourdauern(const Tourzeiten &zeiten, bool nurDauer = false, int dauer = 0);

// A line's minutes of a share of the working minutes, rounded to whole
// minutes (halves away from zero).
int tourAnteil(int arbeitsminuten, double proz);

// The layout of a tour over the day.
struct Tourlayout {
    QList<Tourzeile> zeilen;
    int summe = 0;
    bool gelegt = false; // false: there was no line to lay out (nothing changes)
};

// Lays the lines out from the start S, one after the other, each with its
// minutes (`prozent` false: its `dauer`; true: its share of the total of the
// lines' minutes); a line that runs into a break is split there: work to the
// break's start, a break row, the rest of the line after the break (the later
// lines start later by the break). A piece that would begin inside a break
// begins at its end (the break's remainder is a break row); break 2 is tested
// against the piece after break 1's shift. Pieces of 0 minutes give no row;
// break rows of the input are dropped. A rounding difference between the
// total and the laid-out minutes goes to the last work row. Every row's five
// vehicle minutes are its minutes.
Tourlayout tourLegen(const Tourzeiten &zeiten, const QList<Tourzeile> &zeilen, bool prozent);

// One person of `curPersonen`.
struct Tourperson {
    QString pers_nr, name, uk;
    double soll = 0, ist = 0, fehl = 0, saldo = 0; // hours
};

// One vehicle of `curFuma`.
struct Tourfahrzeug {
    QString fuma_nr, satzart, bez;
};

// The name of a person ("name1, name2") or a vehicle ("bez1 bez2 bez3"), or
// ">>>>> Fehlt <<<<<".
QString tourFehlt();

// The working cursors of a tour in the form's session, made when the form
// opens its tables (outside any transaction level) and closed with the
// object.
class Tourcursor {
public:
    explicit Tourcursor(std::shared_ptr<vz::db::Session> sitzung);
    ~Tourcursor();
    Tourcursor(const Tourcursor &) = delete;
    Tourcursor &operator=(const Tourcursor &) = delete;

    vz::db::Status erstellen();
    vz::db::Session &sitzung() const { return *m_sitzung; }
    std::shared_ptr<vz::db::Session> sitzungPtr() const { return m_sitzung; }

    // Reads the lines of the tour in the order of `tourplan_1` into
    // `curTourplan` (emptied first): the names of district, street, object
    // (with its key), cost centre and activity, the minutes (kind "Z" the
    // line's `dauer`, any other kind its share of `arbeitsminuten`) for the
    // line and every vehicle, the span text (not with `nurDauer`). Answers the
    // sum of the lines: kind "Z" their total, any other kind `arbeitsminuten`.
    vz::db::Result<int> cursorfuellen(const QString &tourNr, const QString &art, int arbeitsminuten,
                                      bool nurDauer = false);
    vz::db::Result<QList<Tourzeile>> zeilen() const;
    vz::db::Status zeilenSetzen(const QList<Tourzeile> &zeilen);
    // The layout of the present lines (a kind "P" tour read afresh first from
    // the working minutes of `zeiten`, or `arbeitsminuten` when given): the
    // rows of `curTourplan` replaced and copied into `curTourRech`. Answers
    // the sum, or nothing when there was no line (the rows stay).
    vz::db::Result<Tourlayout> tourrechnen(const QString &tourNr, const QString &art, const Tourzeiten &zeiten,
                                           int arbeitsminuten = -1);

    vz::db::Result<QList<Tourperson>> personen() const;
    vz::db::Result<QList<Tourfahrzeug>> fahrzeuge() const;
    // Adds a person not listed yet, named from `pers`; answers whether added.
    vz::db::Result<bool> personHinzufuegen(const QString &persNr);
    vz::db::Result<bool> fahrzeugHinzufuegen(const QString &satzart, const QString &fumaNr);
    // The members of a vehicle team (`tefm`), each vehicle once.
    vz::db::Status teamfahrzeugfuellen(const QString &teamNr);
    // The members of a staff team (`tepe`), and the vehicle team `tefmNr`
    // (empty: the staff team's own); a team not in `tepekopf` changes nothing.
    vz::db::Status teamlesen(const QString &teamNr, const QString &tefmNr);
    vz::db::Status leeren();

    // The day figures of every listed person on the date (`zeitwertefüllen`):
    // target, attendance, missing time (never below 0) and balance in hours,
    // and "U/K" the short name of the first half-day special day ("!" when
    // its code has no row in `zson`). A person without `pers` row keeps the
    // figures. Answers the time grid of the last special day with a `zson`
    // row (the form's `ZsonZras_Nr`), or `zsonZras` when there is none.
    vz::db::Result<QString> zeitwertefuellen(vz::mt::Kontext &kontext, const QDate &datum, const QString &zsonZras);

    // The draft and the writer the bookings of the tour work with: made (the
    // draft's working cursors too) by the first booking and kept for the next
    // ones, so that a run of many tour-days makes them once.
    vz::db::Result<Buchungsentwurf *> buchungsentwurf();
    Dispositionsschreiber &schreiber();
    // After a booking that failed: the draft goes (the next one makes it
    // anew, nothing of the failed attempt left in its cursors).
    void buchungsentwurfVerwerfen();

private:
    std::shared_ptr<vz::db::Session> m_sitzung;
    std::unique_ptr<Buchungsentwurf> m_entwurf;
    std::unique_ptr<Dispositionsschreiber> m_schreiber;
};

} // namespace vz::buch
