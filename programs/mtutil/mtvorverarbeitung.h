#pragma once

#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtstempel.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The daily preprocessing of one person and day D: the soll, the holiday
// credit, the fixed grid accounts of the day model and of the on-call day,
// the missing time, the sum accounts of settings `zkto_sum1` to
// `zkto_sum10`, the overtime total, the day balance and the second balance
// are set as time values of D, and the person's running balances
// (`pers.saldo`, `pers.saldo2`) brought up to D. With clock stamps kept in
// the system (setting `zess` "99" and `zkto_anwze` set) the stamps of D − 1,
// complete by then, are evaluated too and that day's clock accounts set
// (`zkto_anwze`, "BUCHZE", "PAUZE" where the installation stores the pause,
// "ZEPLUS" or "ZEMINUS" and "SALDOZE"); stamps of D − 1 that do not pair give
// its day header status 1.
//
// Everything goes into the caller's cursors: `pcAlias` (default `zeitwert`,
// table-buffered), `zeit`, the staff alias `pcPersAlias` (its order is set to
// `pers_1` and it stands on the person) and its second handle `mtPers`;
// nothing is saved here. The sums read `zeitwert` and see the rows set before
// them in the same call, so a sum account may contain the missing time, an
// earlier sum account or what a hook wrote. "Set" is mtZeitwertSetzen: inside
// the caller's open level under the lock of (`zeitwert`, person), so two
// workstations processing the same day never double a row; the later save
// wins. A day processed twice leaves the same rows.
//
// The day header of D is added when the person has none (under the lock of
// (`zeit`, person + day) inside an open level, which the stamps take too, so
// there is never a second one).
//
// Hooks, all through the hook runner from the folder of the class default of
// `fxppfad`, each with the exchange of the person's rows of its day in
// `pcAlias`: the installation's rules (mtinstallation.h: first with D, before
// the clock evaluation and last with D − 1), the program of setting
// `vvnachzeitkonten` (D) after the missing time, `bhCase_vorSummen` before the
// sums, and the condition programs of settings `zkto_sum1wenn` to
// `zkto_sum10wenn` (person number and D; false skips the sum account, and
// setting `zkto_sum` holds the answer).

// What the preprocessing of a day found, beside the rows it set.
struct MtVorverarbeitung {
    bool verarbeitet = false; // the person exists and is employed on D
    double soll = 0;          // the soll of D after the holiday rule
    double sollVortag = 0;    // the soll of D − 1
    double gnpause = 0;       // the full pause of the day model of D − 1 (0 without pause rule)
    QString zvrtag_nr;        // the on-call day kind of D
    // the clock evaluation of D − 1 (only with clock stamps in the system)
    std::optional<MtAnwesenheit> anwesenheitVortag;
    // the answers of the condition programs: the sum account's setting and its answer
    QList<std::pair<QString, bool>> bedingungen;
};

MtVorverarbeitung mtVorverarbeitung(vz::mt::Kontext &kontext, const QString &pcPersAlias, const QString &pcPers_nr,
                                    const QDate &pdDatum, const QString &pcAlias = QStringLiteral("zeitwert"));

// The day headers of the person from `pdVon` to `pdBis` read at once for a
// run: inside the caller's open level, under the number locks of (`zeit`,
// person + day) of all those days, taken together (the caller's cursor `zeit`
// must hold no pending changes and no filter). Until the store
// (Kontext::tageskopfvorrat) is reset, mtVorverarbeitung adds the header of a
// day of the period without a seek when the store has none and notes it there.
// False when no store was made (nothing is reported unless the data layer
// failed).
bool mtTageskoepfeVorlesen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdVon, const QDate &pdBis);
