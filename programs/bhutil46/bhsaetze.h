#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>

// The rates with which the booking forms cost a disposition: the hour rates of
// a person and the person's surcharge rates per time account (table `lobe`),
// the hour rates of an activity (`aart`) and the rate sets of a vehicle or
// machine (`fumavesa`). Every rate row is valid from a date (`giltab`): a
// lookup at a date takes the newest row whose valid-from date is not after it;
// of two rows of one valid-from date the later one (in record order) wins.
//
// The procedures read the tables the calling form has open under their usual
// aliases (`lobe`, `aart`, `fuma`, `fumavesa`, `auftfuma`); a table that is not
// open is reported and the lookup answers as for a missing row. They select
// the caller's alias again before they return; a table they walk is left on
// the tag they used, with the record where the walk ended. None shows a
// message otherwise.

// ---- staff rates -----------------------------------------------------------

// The staff rate string (20 characters: 1-10 the internal rate, or the
// internal II rate when asked for, 11-20 the external rate; each field
// "#######.##" with the decimal comma) and its parser.
struct bhStdSaetze {
    double intern = 0;
    double extern_ = 0;

    QString text() const;
    static bhStdSaetze lesen(const QString &text);
};

// The hour rates of person `pcPers_nr` at `pdDatum`: the newest type-1 row of
// the person not after the date; without one of the general rows (blank
// person, "Standard"); without those zeros. `plIntern2` takes `ewert2` for the
// first rate instead of `ewert`.
bhStdSaetze bhStdSatzWerte(const QString &pcPers_nr, const QDate &pdDatum, bool plIntern2 = false);
QString bhStdSatz(const QString &pcPers_nr, const QDate &pdDatum, bool plIntern2 = false);

// A surcharge row of `lobe` (the seven columns of the old array mxlobe).
struct bhLobeZeile {
    int typ = 0;
    QString pers_nr;
    QDate giltab;
    QString zkto_nr;
    double ewert = 0;
    double ewert_ex = 0;
    double ewert2 = 0;

    // Column n (1 typ, 2 pers_nr, 3 giltab, 4 zkto_nr, 5 ewert, 6 ewert_ex,
    // 7 ewert2); an invalid value for another n.
    QVariant spalte(int n) const;
};

// The surcharge rows (type above 1) of exactly this person and time account
// valid at the date, newest first; without any the general rows of the
// account; empty when neither has one (the old procedure's false). Callers use
// the first row: type 5 is a percentage of the booking's staff hour rate
// (rate × percentage / 100, rounded to 2 decimals), type 6 an amount; the
// column is `ewert` for rate kind 1, `ewert_ex` for 2 and `ewert2` for 4.
QList<bhLobeZeile> bhlobe(const QString &pcPers_nr, const QString &pcZkto_nr, const QDate &pdDatum);

// The hour rate of activity `pcAart_nr` for rate kind `pnWiesatz` (1
// `eperssatz2`, 2 `eperssatz2ex`, 4 `eperssatz4`; other kinds and an activity
// that is not found: 0).
double bhAartPersSatz(const QString &pcAart_nr, int pnWiesatz = 1);

// ---- vehicle rates ---------------------------------------------------------

// The 27 rates of a vehicle at a date (the old array): elements 1-4 set 1
// internal (flat, hour, km, fourth billing kind), 5-8 set 1 external, 9-12
// set 2 internal, 13-16 set 2 external, 17 `ebereit_in`, 18 `ebereit_ex`,
// 19-22 set 3 internal (Intern II), 23-26 set 4 internal, 27 `ebereit3_in`.
// Within each of the first four groups element group start + billing kind is
// the rate of that billing kind.
struct bhFumaSaetze {
    std::array<double, 27> werte{};

    // Element n (1 to 27); 0 for another n.
    double element(int n) const { return n >= 1 && n <= 27 ? werte[std::size_t(n - 1)] : 0; }
};

// All rates of vehicle (kind, number) at the date: the newest row not after
// the date; zeros without one.
bhFumaSaetze bhFumavesalesen(const QString &pcSatzart, const QString &pcFuma_nr, const QDate &pdDatum);

// The rate that the billing kind of set `pnWelcher` selects (1 `verart1_in`,
// 2 `verart2_in`, 3 `verart1_ex`, 4 `verart2_ex`; other values as 1); 0 for a
// vehicle that is not found or a billing kind 0. An empty date is today.
double bhfmstdsatz(const QString &pcFuma_nr, const QString &pcSatzart, int pnWelcher = 1, const QDate &pdDatum = {});

// The vehicle rate string (40 characters: flat amount, hour, kilometre and
// standby rate, ten characters each as the staff rate string; 40 blanks when
// no rate row is valid) and its parser.
struct bhFumaSatz {
    bool vorhanden = false;
    double pauschal = 0;
    double stunde = 0;
    double kilometer = 0;
    double bereitschaft = 0;

    QString text() const;
    static bhFumaSatz lesen(const QString &text);
};

// The columns by the flags (the internal flag first, the internal II flag
// only when it is false): internal set 1 or 2 with `ebereit_in`; Intern II
// set 3, or set 4 with `ebereit_in`; external set 1 or 2 with `ebereit_ex`.
bhFumaSatz bhFumaStdSatzWerte(const QString &pcSatzart, const QString &pcFuma_nr, const QDate &pdDatum,
                              bool plIntern, bool plSatz2, bool plIntern2 = false);
QString bhFumaStdSatz(const QString &pcSatzart, const QString &pcFuma_nr, const QDate &pdDatum, bool plIntern,
                      bool plSatz2, bool plIntern2 = false);

// The text of a billing kind: 1 "Pauschal", 2 "Stunden", 3 "Kilometer",
// 4 "Std+Km", any other "".
QString bhFumaVerrArtBez(int pnVerrArt);

// The hours booked on the vehicle on that day (`auftfuma.anzstd`).
double bhFumaTagWert(const QString &pcSatzart, const QString &pcFuma_nr, const QDate &pdDatum);
