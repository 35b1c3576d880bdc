#pragma once

#include "platform/db/result.h"

#include <QString>
#include <QStringView>

#include <array>

namespace vz::db {
class Session;
}

// The time-account correction of a scanner batch: the two order surcharges of
// the marked line and the four day surcharges of the whole batch, each an
// account of `zkto` with hours, in the caller's `curStapel`. The form shows
// and asks; reading, the check and the write into the caller's cursor are
// here. Nothing reaches a table: the caller books the values with the batch.
namespace vz::stap {

// The selection of the account lookups offers the surcharge accounts only
// (type 4); a typed number of any existing account is taken.
inline constexpr int kZuschlagskontoTyp = 4;

struct Zeitkontopaar {
    QString zkto_nr;
    double stunden = 0;
};

// The six pairs in the form's order: order 1, order 2, day 1 to day 4 (the
// fields zk1/zkstd1, zk2/zkstd2, zkt1/zktstd1 … zkt4/zktstd4).
struct Zeitkonten {
    std::array<Zeitkontopaar, 6> paare;
    static constexpr int kAuftragspaare = 2;
};

// The pairs of the marked line (`markiert`, a record number of `curStapel`).
vz::db::Result<Zeitkonten> zeitkontenLesen(vz::db::Session &sitzung, qint64 markiert);

// An hours value as confirmed in its field: rounded to whole minutes (1.34
// gives 80 minutes, 1.3333 hours).
double zeitkontoStunden(double eingabe);
// A value above 24 hours is only warned about.
inline constexpr QStringView kZeitkontoUeber24{u"ACHTUNG: WERT größer als 24 Stunden !"};
bool zeitkontoWarnen(double stunden);

// "Bitte geben Sie bei allen Werten ein Zeitkonto ein!", a line break and
// "Zeitkonten mit Wert 0 werden nicht gebucht.".
QString zeitkontenFehlenMeldung();

// The check: a pair whose hours are not 0 needs an account that exists in
// `zkto` (of any type); the surcharge check of a batch line (`zktotesten`).
vz::db::Result<bool> zeitkontenPruefen(vz::db::Session &sitzung, const Zeitkonten &konten);

// "Speichern": the check first (false: nothing written); then the order pairs
// into the marked line with `zktobuch` set, the day pairs into every line of
// the marked line's batch; the cursor stands on the marked line again.
vz::db::Result<bool> zeitkontenSpeichern(vz::db::Session &sitzung, const Zeitkonten &konten, qint64 markiert);

} // namespace vz::stap
