#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

// The quick entry's mask as one plain record: what the form reads from its
// controls before a take-over and what the rules of the entry check and book.
namespace vz::db {
class Session;
}

namespace vz::buch {

struct Eintragsfahrzeug {
    QString satzart, fuma_nr;
    double anzstd = 0; // decimal hours
    double km = 0;

    bool gefuellt() const { return !fuma_nr.trimmed().isEmpty(); }
    bool operator==(const Eintragsfahrzeug &) const = default;
};

struct Eintragszuschlag {
    QString zkto_nr;
    double wert = 0;   // as the slot shows it
    double betrag = 0; // amount per unit
    bool operator==(const Eintragszuschlag &) const = default;
};

struct Schnellerfassungseintrag {
    QDate datum, bisDatum;
    QString pers_nr;
    QString auft_nr;
    int geplanteDisp_nr = 0;
    int plan_nr = 0;
    int anfrage_nr = 0;
    QString aart_nr, aart_zkto;
    QString kost_nr, obje_nr, stra_nr;
    int orts_nr = 0;
    QString text;
    QString vonuhr, bisuhr;
    QString vonfv = QStringLiteral(" "), bisfv = QStringLiteral(" ");
    double pause = 0;  // decimal hours
    double anzstd = 0; // the duration, decimal hours
    double menge = 0;
    double stdsatz = 0;
    std::array<Eintragsfahrzeug, 6> fahrzeuge;
    std::array<Eintragszuschlag, 5> zuschlaege;
    // the vehicle that carries the disposition's costs
    QString satzart, fuma_nr;

    // The days the entry books: from-date to to-date (an empty to-date books
    // the from-date alone, one before the from-date no day).
    QList<QDate> tage() const;
    bool operator==(const Schnellerfassungseintrag &) const = default;
};

// The days of the entry's range that the save books for a person: a single
// day always; of several days only those that show missing time (the first
// value of account `fehlKonto`, setting `zkto_fehl`, on that day is not 0).
vz::db::Result<QList<QDate>> tageMitFehlzeit(vz::db::Session &s, const QString &pers_nr, const QString &fehlKonto,
                                            const QList<QDate> &tage);

} // namespace vz::buch
