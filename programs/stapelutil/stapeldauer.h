#pragma once

#include "programs/stapelutil/stapel.h"
#include "programs/stapelutil/stapelregeln.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace vz::mt {
class Kontext;
}

// The durations of a mobile batch: each work line, staff row and vehicle row
// holds its minutes (`anzmin`), decimal hours (`anzstd`, rounded to whole
// minutes, six decimals) and the h,mm figure (`anzstdanz`, 7.30 = 7 h 30 min).
// By the booking modes of the settings a duration is the captured minutes
// ("DAUER", and every mode this form does not know) or the span from the from
// to the to time (a to time before the from time counts on the next day) less
// the pause of the pause rules in force. A row whose from and to times are
// both empty keeps its captured minutes in every mode.
//
// The functions work on plain rows that the form's working cursors are copied
// into and back from; what they need of the tables (a person's day-model
// pause rules, the pause inside a span) they ask through `Dauerquellen`.
namespace vz::stap {

using Pausenregeln = std::pair<QString, QString>; // the two `zpau` codes

// A person's day figures in hours (two decimals) and the marks of the two
// half-day special days (the short name of the kind, "!" for a kind missing
// from `zson`, a blank without one). Held as numbers; `text()` is the 22
// characters "##.##" × 4 + the two marks as the grids show them.
struct Tageszahlen {
    double soll = 0, anwesend = 0, fehl = 0, saldo = 0;
    QChar sonder1 = QLatin1Char(' '), sonder2 = QLatin1Char(' ');
    QString text() const;
    QString sondertagmarke() const { return QString(sonder1) + u'/' + sonder2; }
};
struct Dauerquellen {
    // The pause rules of the person's planned day model on the date (the from
    // time as the time of coming); nothing for an unknown person, no day model
    // or one that cannot be read.
    std::function<std::optional<Pausenregeln>(const QString &persNr, const QDate &datum, const QString &von)>
        tagesmodellpausen;
    // Pause minutes inside the span by the two rules (`mtPause`).
    std::function<double(const Pausenregeln &regeln, const QString &von, const QString &bis)> pause;
    // The person's day figures (`tageszeitkonten`) for the staff rows a
    // reading fills; empty: the rows keep none.
    std::function<std::optional<Tageszahlen>(const QString &persNr, const QDate &datum)> tageszahlen;
};
// The sources over the time engine: `buch::pausenregelnDerPerson`, `mtPause`
// and, with `persAlias` (the staff table the time engine reads, "mtpers" in
// the correction form), `tageszeitkonten`.
Dauerquellen dauerquellen(vz::mt::Kontext &kontext, const QString &persAlias = {});
// Sources that know no day model and no pause.
Dauerquellen ohneDauerquellen();

struct Dauerzeile { // a work line (curStapel: disp…)
    int zeile = 0;  // the line's key the staff and vehicle rows point to
    QString vonuhr, bisuhr;
    double anzmin = 0, anzstd = 0, anzstdanz = 0, pause = 0;
};
struct Dauerperson { // a staff row (curPers)
    int zeile = 0;
    QString persNr;
    QDate datum;
    QString vonuhr, bisuhr;
    double anzmin = 0, anzstd = 0, anzstdanz = 0;
    double pause = 0, pauseanz = 0;
    double soll = 0, sollanz = 0, ist = 0, istanz = 0, fehl = 0, saldo = 0;
};
struct Dauerfahrzeug { // a vehicle or machine row (curFuma)
    int zeile = 0;
    QString satzart; // "M" machine, anything else a vehicle
    QString vonuhr, bisuhr;
    double anzmin = 0, anzstd = 0, anzstdanz = 0, pause = 0;
};
struct Dauerstapel {
    QList<Dauerzeile> zeilen;
    QList<Dauerperson> personen; // in the order of line, then name
    QList<Dauerfahrzeug> fahrzeuge;
};

// True when a clock time is empty: blank or only the colon.
bool uhrzeitLeer(const QString &zeit);

// The whole batch: staff rows, vehicle rows, work lines, then the batch's
// actual time on every staff row (the sum of the lines' minutes).
void dauerermitteln(Dauerstapel &stapel, Generation generation, const Stapeleinstellungen &e,
                    const Dauerquellen &quellen);
// One work line after its from or to time was changed; the caller has put the
// gross hours of the times into its `anzstd`. The pause rules are those of the
// day model of the line's first staff row; the actual time goes to the staff
// rows of that line.
void zeiledauerermitteln(Dauerstapel &stapel, int zeilenIndex, Generation generation, const Stapeleinstellungen &e,
                         const Dauerquellen &quellen);
// The actual hours of the staff row just given a person: the sum of `anzstd`
// over the rows of its line with that person and date; `fehl` and `saldo`
// against its `soll`.
void istzeitermitteln(Dauerstapel &stapel, int personIndex);

// From the day values in minutes: rounded to whole minutes, two decimals; a
// negative missing time is 0.
Tageszahlen tageszahlen(double sollMin, double anwesendMin, double fehlMin, double saldoMin);
// The person's figures of the day (`bhTagesZeitkontenBerechnen` without a
// booking, `mtSondertag` over the staff cursor `persAlias`).
Tageszahlen tageszeitkonten(vz::mt::Kontext &kontext, const QString &persAlias, const QString &persNr,
                            const QDate &datum);

} // namespace vz::stap
