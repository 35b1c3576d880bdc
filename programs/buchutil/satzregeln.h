#pragma once

#include "platform/db/result.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/umgebung/installation.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <optional>

// The rates, surcharge amounts and day time accounts of a staff booking: the
// hour rate of a person by the order's rate kind, the amount per hour of each
// surcharge slot, the day figures of a person from the staged time values, and
// the time values a take-over or a delete of a person stages.
//
// The staged time values are plain rows (`Zeitwert`, one row of the staging
// cursor `curBuchenZeitwert` with its row state); the booking draft hands the
// rows of the person's day in and applies what comes back with its staging
// rules. Rates are read through the caller's tables (`lobe`, `aart`), account
// and sum definitions through the engine context.
namespace vz::buch {

// Row states of the staging cursors (`nGeaendert`).
enum Zeilenstatus : int { Unveraendert = 0, Geaendert = 1, Neu = 2, Anzeige = 8, Geloescht = 9 };

// One staged time value.
struct Zeitwert {
    QString pers_nr;
    QDate datum;
    QString zkto_nr;
    QString auft_nr; // the 30-character booking key, blank for a day value
    QString kst3_nr;
    double wert = 0;
    double betrag = 0;
    int status = 1;
    int nGeaendert = Neu;
    qint64 satz = 0; // the row's record in the staging cursor; 0 while not staged
    // A stored value answered without a row of the staging cursor (`satz`
    // then only tells it from the day's other rows).
    bool ohneZeile = false;
};

// The staged time values with the rules by which a part changes them: a set
// value moves state 0 (and 9: the row is wanted again) to 1, a new row has
// state 2, a dropped row goes when it is new and is marked 9 otherwise.
// Accounts are compared padded to 10 characters, booking keys as 30.
struct Zeitwertliste {
    QList<Zeitwert> zeilen;

    // The first row of person, day and account (whatever its booking key)
    // with `mitGeloeschten` also among rows in state 9; -1 without one.
    int tageswert(const QString &pers, const QDate &datum, const QString &zkto, bool mitGeloeschten = true) const;
    // The first row of person, day, account and booking key; -1 without one.
    int buchungswert(const QString &pers, const QDate &datum, const QString &zkto, const QString &schluessel,
                     bool mitGeloeschten) const;
    // Sets value and amount of row i (state 0 or 9 becomes 1 when either
    // differs).
    void setzen(int i, double wert, double betrag);
    // Adds a row (state 2).
    void anlegen(const QString &pers, const QDate &datum, const QString &zkto, const QString &schluessel,
                 double wert, double betrag = 0);
    // Drops row i: removed in state 2, else marked 9.
    void weglassen(int i);
    // Deleting a person's staff line: a line new since the last save takes
    // every staged value of the person with it; otherwise the values of the
    // person's booking `schluessel` are dropped (new ones removed, the others
    // marked 9) and the day values stay.
    void personEntfernen(const QString &pers, const QString &schluessel, bool zeileNeu);
    // The sum of the values of person, day and account over the rows not in
    // state 9 (display rows included).
    double summe(const QString &pers, const QDate &datum, const QString &zkto) const;
};

// ---- rates

// The hour rate of the person for the order's rate kind (1 internal, 2
// external, 3 fixed price, 4 internal II): the activity's rate for the kind,
// else the person's rate of `lobe` at the date; 0 for kind 3; nothing for any
// other kind (the rate field stays as it is). With `nurIntern` (the older
// staff form) the activity's rate is its internal one for kinds 1, 2 and 4,
// and the person's rate the internal one (`ewert`) for 1 and 4, the external
// one for 2.
std::optional<double> stundensatzermitteln(int wiesatz, const QString &aartNr, const QString &persNr,
                                           const QDate &datum, bool nurIntern = false);

// A surcharge slot of the person part: account, quantity (hours, or euros,
// units, km by the account's format) and amount per hour.
struct Zuschlagsslot {
    QString zkto_nr;
    double menge = 0;
    double betrag = 0;
    bool belegt() const { return !zkto_nr.trimmed().isEmpty(); }
};
using Zuschlagsslots = std::array<Zuschlagsslot, 5>;

// The amount per hour of each slot: the first rate row of `bhlobe` for the
// person, the slot's account and the date; type 5 a percentage of the hour
// rate (rounded to cents), type 6 an amount, from the column of the rate kind;
// 0 without a row or for another type. Rate kind 3 leaves the amounts.
void zuschlagsbetraegeermitteln(Zuschlagsslots &zuschlaege, int wiesatz, double stundensatz, const QString &persNr,
                                const QDate &datum);
// The amount per hour of one account by that rule (rate kind 3 included: the
// caller decides what a fixed price leaves).
double zuschlagsbetrag(int wiesatz, double stundensatz, const QString &persNr, const QString &zktoNr,
                       const QDate &datum);

// ---- day figures

// The seven day figures in minutes and their 70-character text (each
// right-aligned in 10 characters: soll, anwesend, mehr, fehl, saldo, saldo2,
// pause).
struct Tagesfiguren {
    double soll = 0, anwesend = 0, mehr = 0, fehl = 0, saldo = 0, saldo2 = 0, pause = 0;
    QString text() const;
};

// The value of a sum account over the staged values of person and day not in
// state 9: each member line adds or subtracts its account's total × its
// factor; 0 without a definition.
double zeitkontensumme(vz::mt::Kontext &kontext, const Zeitwertliste &werte, const QString &persNr,
                       const QDate &datum, const QString &zkto);

// The day figures of the person over the staged values, the overtime left
// out of the booking of key `schluessel` (30 characters; blank: no booking
// left out). The flexitime test reads the caller's staff table `mtPers`.
Tagesfiguren tageszeitkontenberechnen(vz::mt::Kontext &kontext, const Zeitwertliste &werte, const QString &persNr,
                                      const QDate &datum, const QString &schluessel);

// The surcharges of the booking for the entry's slots: the staged values of
// person and day not in state 9 whose key begins with the first 26 characters
// of `schluessel` and whose account is of kind 4, in staging order, up to
// five; the quantity loaded from the value by the account's unit kind.
QList<Zuschlagsslot> buchungszuschlaege(vz::mt::Kontext &kontext, const Zeitwertliste &werte,
                                        const QString &persNr, const QDate &datum, const QString &schluessel);

// ---- staging a person's time values

// What the installation (programs/umgebung/installation.h) changes in a
// staff booking: with `zuschlagBleibt` a surcharge taken out of the entry
// stays staged (it is removed by hand); with `ohneStempelhinweis` the staff
// booking form does not compare booked with stamped hours after its save.
struct Personalregeln {
    bool zuschlagBleibt = false;
    // No notice after a save that more hours were booked than stamped.
    bool ohneStempelhinweis = false;
};
Personalregeln personalregeln(vz::Installation installation);
// The same for an installation's code as stored (setting `plz`, `info.plz`).
Personalregeln personalregeln(const QString &code);

// The entry of one person as the take-over stages it.
struct Personeneingabe {
    QString pers_nr;
    QDate datum;
    QString schluessel; // the booking key (buchungsschluessel)
    double ist = 0;     // hours worked
    double pause = 0;   // hours
    Zuschlagsslots zuschlaege;
    // Surcharges beyond the five slots, staged as the slots are (a booking
    // without an entry mask, such as a batch's, has as many accounts as its
    // activity and grids give).
    QList<Zuschlagsslot> weitereZuschlaege;
    QString fehlZkto;   // the account of the missing-time field
    double fehlStunden = 0;
    // A surcharge taken out of the slots stays staged (the quick entry
    // without setting `VeauftffZktoDel` "1").
    bool geladeneZuschlaegeBleiben = false;
};

// The installation programs a staff booking runs: the two hooks exchange the
// person's staged values of the day (the draft puts them into its cursor,
// runs the hook on it and hands back what the cursor then holds); a condition
// program of a sum account answers whether the account counts.
class Personenhooks {
public:
    virtual ~Personenhooks() = default;
    // setting `case_vorsummen`, before the sum accounts
    virtual void vorSummen(Zeitwertliste &werte, const Personeneingabe &eingabe) = 0;
    // setting `CASE_Vepers_VorSaldo`, before the balances
    virtual void vorSaldo(Zeitwertliste &werte, const Personeneingabe &eingabe) = 0;
    // the program named by setting `zkto_sum<n>Wenn`
    virtual bool summeZaehlt(const QString &programm, const QString &persNr, const QDate &datum);
};

// The question of a take-over without hours worked: "Sie haben keine
// Ist-Zeit erfasst !" and, on a second line, "Wollen Sie trotzdem buchen ?";
// true at once when hours are entered, else the answer "Ja".
bool istZeitBestaetigt(double ist);
// After a take-over with setting `veauftpeSollzeitTest` "1": attendance above
// the target shows "Die Anwesenheitszeit übersteigt die Soll-Arbeitszeit"
// (the take-over stands).
void sollzeitPruefen(const Tagesfiguren &figuren);

// Modes of a staging: 1 a changed person, 2 a new person, 3 after a delete.
enum class Personmodus { Geaendert = 1, Neu = 2, Geloescht = 3 };

// Stages the person's time values of the booking and the day (steps in this
// order, the later ones computed from what the earlier set): attendance,
// surcharges (the value of each by the account's unit kind), dropped
// surcharges (those the slots were loaded with, `buchungszuschlaege`, and now
// in none; further ones stay), pause, overtime, missing time, moved missing time, the hook
// before the sums, the sum accounts, the hook before the balances, balance
// and second balance. In delete mode no value of the booking is created and
// the surcharges count as empty. Answers the figures of the day afterwards.
Tagesfiguren personStagen(vz::mt::Kontext &kontext, Zeitwertliste &werte, const Personeneingabe &eingabe,
                          Personmodus modus, Personenhooks &hooks);

// The rules of a booking run on a person's day as the draft read it
// (`personentageFuellen`): the stored rows count as loaded for `regeln`; those
// the rules leave as they were are display rows again afterwards (nothing to
// write, nothing to change in the staging cursor).
void gespeicherteZeilenStagen(Zeitwertliste &tag, const std::function<void(Zeitwertliste &)> &regeln);

// A person's day kept between the bookings of one batch, made small: the
// values of other bookings (a key with a drawn number, a display row without
// a row of the staging cursor) on an account the staging only sums - not
// blank and none it seeks as a day value (target, missing time, the sum
// accounts, the balances) - are summed per person, day and account into the
// first of them; every other row stays as it is, in its place. A booking of
// a key with number 0 (without moved missing time) staged on the small day
// stages the same values of the booking and the day and the same figures as
// on the whole day, and the day no longer grows with the batch.
// `tageskonten` are those accounts (tageskontenDerStagung(), read once for
// the many days of a booking).
QSet<QString> tageskontenDerStagung();
void tagVerdichten(Zeitwertliste &tag, const QSet<QString> &tageskonten);
void tagVerdichten(Zeitwertliste &tag);

// The time values of the booking's persons locked (`mtZeitwertSperren`) once
// each, in one sorted order (the writer's), inside the booking's level before
// any of their days is read for staging: another booking of one of them waits,
// and its values are in the day read then. Answers the text naming the first
// person that could not be locked.
vz::db::Status personenSperren(vz::mt::Kontext &kontext, QStringList personen);

} // namespace vz::buch
