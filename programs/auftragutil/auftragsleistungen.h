#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace vz::db {
class Session;
}

// The bookings of one order with the cost of each by cost kind, as the
// one-order overview lists them, and the figures it sums from them. Without
// widgets. The staff cost is computed afresh from the booking's staff lines
// (the activity's rate of the order's rate kind, else the person's rate at
// the line's date); the vehicle cost of a fixed-price order from its vehicle
// lines and the vehicles' rates; every other cost kind is the amount stored
// on the disposition. The order's dispositions, staff lines and vehicle lines
// are each read by one statement over the order's range, the activities and
// vehicles by one keyed statement, and the rate rows of its persons (`lobe`)
// and vehicles (`fumavesa`) by one statement each, each rate at a date then
// found in memory by the rule of bhStdSatzWerte and bhFumaStdSatzWerte.
namespace vz::auftrag {

// The filter of the bookings list; its stored names are "", "FAKTURIERTE",
// "NICHTFAKTURIERTE", "AKTJAHR", "VORJAHR", "AKTMONAT", "VORMONAT".
enum class Leistungsfilter { Alle, Fakturierte, NichtFakturierte, AktJahr, Vorjahr, AktMonat, Vormonat };

QString filterName(Leistungsfilter f);
Leistungsfilter filterAusName(const QString &name);

// The days a filter compares with: the business year's bounds (settings
// `vorjahr` and `aktujahr`) and today.
struct Filterstichtage {
    QDate vorjahr, aktujahr, heute;
};

// Whether a booking of that date and invoice number is listed: invoiced
// (number not 0, also -1), not invoiced, the business year (after `vorjahr`,
// not after `aktujahr`), today's month, the month before today's.
bool filterLaesst(Leistungsfilter f, const QDate &dispdat, qint64 rgnr, const Filterstichtage &tage);

// What the costing needs of the order.
struct Auftragsart {
    QString auftNr;
    int wiesatz = 0; // 1 internal, 2 external, 3 fixed price, 4 internal II
    bool typ = false; // external order
};

struct Buchungskosten {
    qint64 dispNr = 0;
    QDate dispdat;
    QString aartText;   // number and name, or the number and "FEHLT!!!"
    QString mengeText;  // quantity with its unit, or " --- "
    QString statusText; // bhDispStatus
    QString text;       // the disposition's text
    int auftstatus = 0;
    double stunden = 0; // H
    double pers = 0;    // P, computed
    double fuma = 0;    // F: stored vehicles and machines, plus the costed lines of a fixed-price order
    double mat = 0, fre = 0, fes = 0, zus = 0; // as stored
    double gespeichertPersFuma = 0; // stored staff + vehicles + machines (what was invoiced of them)
    qint64 rgnr = 0;
    QDate rgdat;
    qint64 planNr = 0;
};

struct Leistungssummen {
    double pers = 0, fuma = 0, mat = 0, fre = 0, fes = 0, zus = 0, stunden = 0;
    double gesamt = 0;         // fixed price: material, outside services and fixed prices only
    double fakturiert = 0;     // the stored amounts of the invoiced bookings (of those kinds)
    double nachkalkuliert = 0; // staff, vehicles and surcharges (the fixed-price order's label)
};

// The order's bookings in disposition-number order that pass the filter,
// with their costs. `fahrzeugeNachSatz` false keeps the stored vehicle cost
// also for a fixed-price order (the previous-years page).
QList<Buchungskosten> buchungenLesen(vz::db::Session &sitzung, const Auftragsart &auftrag, Leistungsfilter filter,
                                     const Filterstichtage &tage, bool fahrzeugeNachSatz = true);

// The figures of the listed bookings for the order's rate kind.
Leistungssummen summieren(const QList<Buchungskosten> &buchungen, int wiesatz);

// The share of the order's limit that the total uses: no share for a limit
// of 0; mark 1 above 75 %, mark 2 above 100 %.
struct Limitanteil {
    bool berechnet = false;
    double prozent = 0;
    int marke = 0;
};
Limitanteil limitAnteil(double limit, double gesamt);

// ---- the services of one disposition (the service detail)

// One line of the service detail: cost kind 1 staff, 2 vehicles and
// machines, 3 material (also fixed-price positions), 4 outside invoices, 5
// order-related surcharges; its word, description, quantity and rate texts
// and its amount computed afresh from the booking's lines.
struct Leistungszeile {
    int kostenart = 0;
    QString kostenbez, bez, mengeText, satzText;
    double stunden = 0, satz = 0; // staff: the hours and rate
    double egesamt = 0;
};

// The disposition's lines in the display order (by cost kind, then by the
// first 30 characters of the trimmed description, ties in reading order).
// Staff lines one per staff row named after the person, or, with
// `personenEinzeln` false, one per hourly rate named by setting
// `rgPersonalkosten`. Each source is read by one statement.
QList<Leistungszeile> leistungszeilenLesen(vz::db::Session &sitzung, const QString &auftNr, qint64 dispNr,
                                           bool personenEinzeln);

// The totals of the cost kinds 1 to 5 (index 0 to 4) and of all.
struct Leistungssummen5 {
    double art[5] = {0, 0, 0, 0, 0};
    double gesamt = 0;
};
Leistungssummen5 kostenberechnen(const QList<Leistungszeile> &zeilen);

} // namespace vz::auftrag
