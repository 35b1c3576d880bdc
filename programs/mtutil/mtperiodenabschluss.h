#pragma once

#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtvorverarbeitungslauf.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The period close and the year-end of the working-time accounts.
//
// The period close ends the open period (`info.pvondat` up to the closing
// date) for every person of `pers`:
//  1. the period values: per person and account the sum of the time values
//     of the period goes to `zeitperi` (dated the period's first day, status
//     0), replacing a value stored for the same first day; a value stored
//     automatically whose account now sums to 0 is removed. One transaction
//     of its own; it stays when the close does not go on;
//  2. per person and balance (balance; second balance when `zkto_saldo2`,
//     `zkto_übertrag2` and `zkto_vortrag2` are set; clock balance when `zess`
//     is "99" and account SALDOZE exists) the carry-over: the carried-forward
//     period value on the period's first day plus the balance accounts'
//     period values up to the closing date (always read from the period's
//     first day, also when `info.erstvvdat` is later);
//  3. before anything more is written, the overwrite question for every
//     carried-forward row (`zeitwert`, closing date + 1) that exists already
//     ("Soll der Wert zur Person ... überschrieben werden?", default "Nein");
//  4. one transaction that takes `zeitwert` for sole use, computes the
//     carry-overs again and writes the carried-over rows (`zeitperi`, the
//     period's first day), the carried-forward rows (inserted, or replaced
//     where the answer was "Ja") and the new dates of `info` (`pvondat` and
//     `bvondatum` the day after the closing date, `pbisdat` the end of its
//     month, `zpsumm` false). Sole use not had within the lock wait gives
//     "Datei konnte nicht exclusiv geöffnet werden!" and writes nothing; any
//     failure rolls everything of this step back.
// A staff table without rows writes nothing.

struct MtPeriodenabschluss {
    enum class Ausgang {
        Fertig,          // closed
        KeinePersonen,   // the staff table has no rows: nothing written
        Periodenwerte,   // the period values could not be saved: nothing more
        NichtExklusiv,   // sole use of zeitwert not had: the period values stay
        Fehler,          // the close's transaction failed: rolled back
    };
    Ausgang ausgang = Ausgang::Fertig;
    QDate von; // the period closed
    QDate bis;
    int personen = 0;
    int fragen = 0; // overwrite questions asked
};

// The overwrite question: answers true for "Ja".
using MtFrage = std::function<bool(const QString &frage)>;

MtPeriodenabschluss mtPeriodenabschluss(vz::mt::Kontext &kontext, const QDate &bisdatum, const MtFrage &frage,
                                        const MtFortschritt &fortschritt = {});

// Step 1 alone: the period values of every person from `von` to `bis`; false
// after a reported failure (nothing of it written).
bool mtZeitperiFuellen(vz::mt::Kontext &kontext, const QDate &von, const QDate &bis,
                       const MtFortschritt &fortschritt = {});

// The year-end of the working-time accounts of the year of `info.jaabdatum`
// for the persons and their balances at 31 December (minutes), at postal
// code 102 of the installation: in one transaction every person's value of
// account JAZVOR on 1 January of the following year is set to the balance
// (inserted with status 0 when missing) and `info.vvdat` becomes
// 31 December. Refused without account JAZVOR (" ist nicht als Zeitkonto
// angelegt." ...); a failure rolls all of it back. True when booked.
struct MtJahresSaldo {
    QString pers_nr;
    double minuten = 0;
};
bool mtJazvorBuchen(vz::mt::Kontext &kontext, int jahr, const QList<MtJahresSaldo> &salden);

// The refusals of the working-time year-end for `heute`, in this order:
// setting `zess` not "99", today on or before 31 December of the year of
// `info.jaabdatum`. True when it may run, with the year and the question's
// text (lines separated by a carriage return; the installation's lines at
// postal code 102); false with the refusal's message in `meldung` (empty
// after a reported failure of the data layer).
bool mtJahresabschlussPruefen(vz::mt::Kontext &kontext, const QDate &heute, int &jahr, QString &frage,
                              QString &meldung);
