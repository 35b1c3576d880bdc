#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"
#include "programs/stapelutil/scaneinzelzeile.h"
#include "programs/stapelutil/scanregeln.h"
#include "programs/stapelutil/stapeldauer.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>

namespace vz::db {
class Session;
}

// The single-line form of the older mobile batch correction: one booking
// added to the batch the caller holds in its working cursors `curStapel`,
// `curPers` and `curFuma` (stapelkorrektur.h). The booking line, its staff
// line and its vehicle lines are tied by the line's `id` (`id_disp` of the
// detail rows) and the booking's time stamp `disp_ts`. The fields at an
// installation are the scanner line's `Einzelzeilenregeln`, the order lookup
// and the check the scanner line's (scaneinzelzeile.h); what differs is here.
// Nothing reaches a table: the caller saves or books the batch.
namespace vz::stap {

// The fields at `installation`: 146 types durations as h.mm, shows and opens
// the clock times and computes the durations from them (the decimal duration
// hidden), and neither shows nor requires the object; the others the
// defaults (no AOK, no maximum).
Einzelzeilenregeln mobilEinzelzeilenregeln(vz::Installation installation);

struct Mobileinzelzeile {
    QString auft_nr, auft_text, aart_nr, aart_bez, obje_nr, obje_bez;
    QDate dispdat;
    QString dispvonuhr, dispbisuhr;
    double dispanzstd = 0;    // decimal hours
    double dispanzstdanz = 0; // hours.minutes (1.30 = 90 minutes)
    struct Fahrzeug {
        QString satzart, fuma_nr, fuma_bez;
        double stunden = 0; // as the slot's field shows it (h.mm with durations in h.mm)
    };
    std::array<Fahrzeug, 4> fahrzeuge;
};

// What the form takes when it opens: the batch and date of the first line,
// and the template person (the first staff row in the cursor's order; empty
// when the batch has none), whose person, name and day figures the new staff
// line takes and whose day model gives the pause.
struct Mobileinzelstart {
    qint64 stapel = 0;
    QDate dispdat;
    QString unit_nr;
    vz::db::RowValues vorlage;
};
vz::db::Result<Mobileinzelstart> mobilEinzelzeileOeffnen(vz::db::Session &sitzung);

// The durations of the clock times: the span (an end before the start counts
// into the next day) less the pause of the template person's day model on the
// date (`zeitenrechnen` with the day model; an unknown person or day model:
// no pause). Both times must be filled, else nothing (false).
struct Mobildauer {
    int minuten = 0;
    double dezimal = 0; // whole minutes as hours
    double stdmin = 0;  // hours + minutes / 100
};
std::optional<Mobildauer> mobilEinzelzeileDauer(const Dauerquellen &quellen, const QString &persNr, const QDate &datum,
                                                const QString &von, const QString &bis);
// Takes a computed duration into the line, and into each vehicle slot with a
// number and no hours (h.mm with `stundenMinuten`, else decimal); a slot with
// hours keeps them, one without number gets 0.
void mobilDauerUebernehmen(Mobileinzelzeile &zeile, const Mobildauer &dauer, bool stundenMinuten);

// The check: the scanner line's (`einzelzeilePruefen`: activity, mandatory
// object, date, a decimal duration above 0) without maximum and AOK; with
// h.mm durations minutes past 59 give the error "Ungültige Uhrzeit! (Eingabe
// hh,mm)" without failing the check.
Einzelpruefung mobilEinzelzeilePruefen(const Einzelzeilenregeln &regeln, const Mobileinzelzeile &zeile);

// "Speichern": the booking's time stamp is the date with the start time when
// one is given, else `jetzt`. Appends to `curStapel` the booking line (the
// next `id`, batch of the first line, hint "Nacherfasst " + `userNr`), to
// `curPers` the template person's staff line, to `curFuma` one line per slot
// with a vehicle number (slots 1 to 4 in order); each hour figure is held as
// minutes, decimal and h.mm alike (a slot's hours read as h.mm with
// `stundenMinuten`).
vz::db::Status mobilEinzelzeileSpeichern(vz::db::Session &sitzung, const Einzelzeilenregeln &regeln,
                                         const Mobileinzelstart &start, const Mobileinzelzeile &zeile,
                                         const QDateTime &jetzt, const QString &userNr);

} // namespace vz::stap
