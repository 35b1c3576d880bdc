#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The cost ledger of vehicles and machines (`fumakost`): the amount rule that
// turns a gross amount into a net one and back, and the writing of the row
// that a booking gives a vehicle.

// The net amount of a gross amount at a tax percentage: gross / (100 + p) ×
// 100, rounded to 2 decimals; with p 0 the gross amount itself. The net of a
// ledger row that holds none (`enetto` 0) and the net of a gross entry.
double bhFumaKostNetto(double pnBrutto, double pnUstProz);
// The gross amount of a net amount at a tax percentage: net × (p / 100 + 1),
// rounded to 2 decimals.
double bhFumaKostBrutto(double pnNetto, double pnUstProz);

// What a booking writes into its vehicle's ledger row.
struct bhFumaKostBuchung {
    // The booking: its date, order and disposition find the row (tag
    // `fumakost_2`).
    QDate datum;
    QString auft_nr;
    int disp_nr = 0;
    // The vehicle the booking names; an empty number: the booking names none
    // (any more), and its row goes.
    QString satzart;
    QString fuma_nr;
    // The writer's kind ("E", "M", "V", "F"): given to a new row; an existing
    // row takes it only with `kzSetzen` (the invoice writers).
    QString kz;
    bool kzSetzen = false;
    QString text;
    // The disposition's new gross amount.
    double ebrutto = 0;
    // Writers that correct the stored amount: the disposition's previous
    // amount, taken off the stored gross before the new one is added (0 for
    // writers that add to the row).
    std::optional<double> vorherBrutto;
    // Quantities of fuel and oil (the material booking).
    std::optional<double> spritt, oel;
    // The invoice fields (the invoice writers). An invoice's own row is the
    // one of the booking that carries the invoice's supplier and invoice
    // number as stored before the change (`vorher`; none: the invoice is new
    // and has no row yet); the disposition's other rows (its staff booking's
    // vehicle part, another invoice) are never changed or deleted.
    struct Rechnung {
        double enetto = 0;
        double ustproz = 0;
        QString rgnr;
        QDate rgdat;
        QString lief_nr;
        struct Vorher {
            QString lief_nr;
            QString rgnr;
        };
        std::optional<Vorher> vorher;
    };
    std::optional<Rechnung> rechnung;
    // The caller knows that no row is stored or pending under the booking's
    // date, order and disposition (a freshly drawn disposition number with
    // nothing stored under it): the row is not sought.
    bool ohneGespeicherteZeile = false;
};

// Writes the row of a booking into the caller's `fumakost` (buffered or not)
// inside the caller's transaction; the caller saves it with the booking's other
// tables. The row is looked up by booking date, order and disposition (with
// `rechnung`: the invoice's own row among them, see there): found
// and a vehicle named, it takes vehicle, date, text and the amounts; found and
// no vehicle named, it is deleted; not found and a vehicle named, a row is
// added with the kind, the order and disposition and the amounts. A kind
// other than "F", "V", "E", "M", "X", "A", "Z", "S" adds no row. False after a
// refusal of the data layer (reported) or without the caller's table.
bool bhFumaKostSchreiben(const bhFumaKostBuchung &b);
