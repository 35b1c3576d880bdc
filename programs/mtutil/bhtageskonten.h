#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The figures of one person's day from the time values (`zeitwert`, whole
// minutes), the balances up to a date, the first start and last end of a day
// from bookings (`auftpers`) or clock stamps (`zeitstem`), the special days
// (`zpla`, `zson`) taken in a year, the working days between two dates, and
// the customer hooks before a balance is computed. The time values are read
// through the caller's `zeitwert` (its unsaved rows count; rows marked deleted
// do not), the sums of accounts and sum accounts through the time engine
// (programs/mtutil). Nothing here writes a table or shows a message. Every procedure selects the caller's alias again.

// The day figures: eight fields of 10 characters, each a whole number of
// minutes right-aligned ("##########"): 1 `soll` (account `zkto_soll`), 2
// `anwesend` (the sum of `zkto_anwesend` over all bookings), 3 `mehr` (the
// overtime still open for the booking, never below 0), 4 `fehl` (sum account
// `zkto_fehl`), 5 `saldo` (sum account `zkto_glsaldo` on a flexitime day, else
// `zkto_saldo`), 6 `saldo2` (sum account `zkto_saldo2`, 0 without it), 7 `pause`
// (the sum of `zkto_pause`), 8 `gestempelt` (account `zkto_anwze`).
struct bhTageswerte {
    double soll = 0, anwesend = 0, mehr = 0, fehl = 0, saldo = 0, saldo2 = 0, pause = 0, gestempelt = 0;

    // Field n (1 to 8) in the order above; 0 for another n.
    double feld(int n) const;
    QString text() const;
    static bhTageswerte lesen(const QString &text);
};

// The day figures of the person on the day for the booking of order and
// disposition (20 blanks and 0: no booking, every overtime of the day counts as
// the other bookings'). The open overtime: with `zkto_mehrsum` its sum account,
// else with `fehl` below 0 minus `fehl`, else `anwesend` minus `soll` - each
// less the overtime the day's other bookings hold. Needs the staff table open
// as `mtPers` (the flexitime test of the day model).
bhTageswerte bhTageswerteBerechnen(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr,
                                   double pnDisp_nr);
QString bhTagesZeitkontenBerechnen(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr,
                                   double pnDisp_nr);

// The pause minutes (`zkto_pause`) booked on the booking; 0 without. The
// caller's `zeitwert` keeps its order.
double bhIstPauseAuftrag(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr, double pnDisp_nr);

// The balances up to and including `pdBis`, from the first day of the open
// period (`info.pvondat`): the value of `zkto_vortrag` on that day plus every
// value of `zkto_saldo` and of `zkto_glsaldo` from that day on; the second
// balance the same with `zkto_vortrag2` and `zkto_saldo2` (0 when
// `zkto_saldo2` is empty). The text: two fields "#######.##".
struct bhSalden {
    double saldo = 0, saldo2 = 0;
    QString text() const;
    static bhSalden lesen(const QString &text);
};
bhSalden bhSaldenBis(const QString &pcPers_nr, const QDate &pdBis);
QString bhSaldoBis(const QString &pcPers_nr, const QDate &pdBis);

// The first start and the last end of the day, each a six-character time text
// ("  :   " for a side without a value): from the person's bookings (the
// smallest non-empty start, the largest non-empty end; `auftpers` keeps its
// order) or, with `plStempel`, from the first Kommen and the last Gehen stamp
// in the order of `zeitstem_1`.
QString bhVonbisUhr(const QString &pcPers_nr, const QDate &pdDatum, bool plStempel = false);

// True when no booking of the person on the day starts at or before the time
// (`bhKleinsteVon`), or ends after it (`bhGroessteBis`); true without
// bookings. An empty time counts as 00:00 of the day itself.
bool bhKleinsteVon(const QString &pcZeit, const QString &pcPers_nr, const QDate &pdDatum);
bool bhGroessteBis(const QString &pcZeit, const QString &pcPers_nr, const QDate &pdDatum);

// The starts and ends of a person's bookings of a day: each a time text
// ("HH:MM" and its flag) and its minutes; the starts ascending, the ends
// descending, so element 1 is the first start and the last end.
struct bhBuchungszeit {
    QString zeit;
    int minuten = 0;
};
struct bhBuchungszeiten {
    QList<bhBuchungszeit> kommen, gehen;
    // Element n (from 1) of the starts or the ends; an empty one outside them.
    bhBuchungszeit kommenZeile(int n) const;
    bhBuchungszeit gehenZeile(int n) const;
};
// The person is the `pers_nr` of the current row of the caller's `pcAlias`.
// `pnWelche` 0 both, 1 the starts, 2 the ends. True when a list asked for
// received rows.
bool bhBuchungen(const QString &pcAlias, const QDate &pdDatum, int pnWelche, bhBuchungszeiten &ergebnis);

// "<first Kommen> - <last Gehen>" of the day's stamps, compared as texts
// without the day flag; a side without a stamp is "xx:xx".
QString bhVonBisZeitStem(const QString &pcPers_nr, const QDate &pdDatum);

// The days of the special-day kind from 1 January of the year to `pdBis`
// (default 31 December), in halves: 0.5 for each half of a planned day
// (`zson_nr1`, `zson_nr2`) with the code. Reads the stored day plan; the
// caller's `zpla` is not moved.
double bhZsonsumm(const QString &pcPers_nr, const QString &pcZson_nr, int pnJahr, const QDate &pdBis = {});
// The days in the whole year of every special-day kind whose `redurl` is the
// entitlement number (1 to 3).
double bhSummeUrlaub(const QString &pcPers_nr, int pnJahr, int pnUrlaub);
// The days from the first to the last that are Monday to Friday and no date of
// the holiday calendar (`zkal`, any region); 30 less for the kind "P".
double bhArbeitsTage(const QDate &pdVon, const QDate &pdBis, const QString &pcArt);
