#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

// The quick entry's list of a person's bookings as texts: the 20 cells of a
// row (a cell's second, smaller line after a carriage return), the day
// headings, the sort key and the date the next entry starts on. Rows are
// found by cell 19, the row's running number right-aligned in 10; cell 20
// orders them (yyyymmddhhmmss).
namespace vz::buch {

constexpr int kListenSpalten = 20;
constexpr int kSpalteSatzid = 19;  // counted from 1, as the list addresses it
constexpr int kSpalteSortierung = 20;

// A vehicle or machine slot of a listed booking.
struct Listenfahrzeug {
    QString satzart, fuma_nr;
    QString bez1, bez2, bez3;
    double anzstd = 0;
    double km = 0;
};

// One listed booking (a staff row with its disposition, activity, object,
// overtime and vehicle rows), as the list shows it.
struct Listenbuchung {
    int satzid = 0;
    QDate datum;
    QString vonuhr, bisuhr; // "HH:MM"; blank or only the colon when empty
    QDateTime ts;           // the staff row's time stamp (may be null)
    double anzstd = 0;
    double mehr = 0;        // overtime minutes on this booking
    QString auft_nr;
    int plan_nr = 0;
    QString text;           // the disposition text
    QString aart_nr, aart_bez;
    QString obje_nr, obje_bez;
    QList<Listenfahrzeug> fahrzeuge; // slots 1 to 6 in order; more are ignored
};

struct Listenoptionen {
    bool stundenMinuten = false; // setting VEAUFTFFEingabeInStundenMinuten "1"
    bool planNrAnzeigen = false; // setting veauftff_plannr_anzeigen "1"
    // The time of day a row without from-time and time stamp sorts at (plus
    // its running number in seconds).
    QTime jetzt;
    bool ohneKm = false; // the hour cells without their kilometre line (the older form)
};

// "dd.mm.yyyy" and the first two letters of the weekday ("Mo" ... "So").
QString tageskopf(const QDate &datum);
// The running number as the list's key cell: right-aligned in 10.
QString satzidText(int satzid);
// Hours in a picture ("99999.99", "9999.99"); in the hours-and-minutes
// setting converted first (7.5 gives 7.30).
QString stundenText(double stunden, const char *bild, bool stundenMinuten);
// The sort key: the date and the from-time (seconds 0), else the time of day
// of the time stamp, else `jetzt` plus the running number in seconds.
QString sortierschluessel(const Listenbuchung &b, const QTime &jetzt);
// The 20 cells of the booking's row; cell 1 (the day heading) empty.
QStringList listenzeile(const Listenbuchung &b, const Listenoptionen &o);
// The day headings of rows sorted by cell 20: the first row of each date gets
// its heading in cell 1, every other row an empty cell 1.
void tageskoepfeSetzen(QList<QStringList> &zeilen);
// Rows sorted by cell 20 (stable: rows of one key keep their order).
void zeilenSortieren(QList<QStringList> &zeilen);

// ---- reading a person's bookings

// What the list reads: the person's staff rows of the days from `von` to `bis`
// (an invalid date leaves that side open), only those of `auft_nr` when it is
// given, with the overtime of account `mehrKonto` (setting `zkto_mehr`).
struct Listenabfrage {
    QString pers_nr;
    QDate von, bis;
    QString mehrKonto;
    QString auft_nr;
};

// A listed booking with the fields of its staff row and disposition that the
// working cursor `curBuchen` keeps beside the list's texts.
struct Gelesenebuchung {
    Listenbuchung b; // satzid not yet given; auft_nr trimmed
    int disp_nr = 0;
    int lfd_nr = 0;
    QVariant vonfv, bisfv, estdsatz, anfrage_nr, auftstatus, satzart, fuma_nr, tour_nr, menge;
};

// The person's bookings in the order of date, order, disposition and running
// number. Each day of the range is one seek of the date-and-person index of
// `auftpers` (one statement for up to `kListenTageJeAbfrage` days), with the
// disposition, activity and object joined by their keys; the overtime values
// and the vehicle rows of those days are read by one keyed statement each. No
// other person's rows are walked. A range without a bound, or of more than
// `kListenTageOhneBereich` days, is read by the date range instead.
constexpr int kListenTageJeAbfrage = 92;
constexpr int kListenTageOhneBereich = 3660;
vz::db::Result<QList<Gelesenebuchung>> buchungenLesen(vz::db::Session &s, const Listenabfrage &a);

// The working cursor of the listed bookings (`curBuchen`) with its three tags:
// `buchen_1` (date, from-time, time stamp), `buchen_2` (date, order,
// activity), `buchen_3` (satzid); set to `buchen_1`.
vz::db::Result<vz::db::Cursor *> buchenCursorAnlegen(vz::db::Session &s, const QString &alias);
// Appends the booking as a row of that cursor (slots 1 to 6 from its vehicles).
vz::db::Status buchungAnhaengen(vz::db::Cursor &c, const Gelesenebuchung &g, const QString &pers_nr);

// A booking of the list in time order, as the continuation date reads it.
struct Tagesstunden {
    QDate datum;
    double anzstd = 0;
};
// The date the next entry starts on: the date of the last booking (in time
// order); when the hours of that date reach `stundenProTag` the day is full
// and it is the next day. Without bookings the search from-date.
QDate fortsetzungsdatum(const QList<Tagesstunden> &buchungen, double stundenProTag, const QDate &suchenVon);
// Whether the hours of `datum` in the list reach `stundenProTag`.
bool tagVoll(const QList<Tagesstunden> &buchungen, const QDate &datum, double stundenProTag);
// The number value of a setting text such as "16" (0 when it is none).
double einstellungsZahl(const QString &text);

} // namespace vz::buch
