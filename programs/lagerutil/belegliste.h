#pragma once

#include "platform/db/cursor.h"
#include "platform/db/result.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vz::db {
class Session;
}

// The rows of the stock-document overview and the invoice entered for
// several delivery notes at once.
namespace vz::lager {

// The supplier as a row shows it: name1, name2 and name3, each without
// surrounding blanks, joined by one blank.
QString lieferantenText(const QString &name1, const QString &name2, const QString &name3);
// Those texts of every supplier, by trimmed supplier number: one statement.
vz::db::Result<QHash<QString, QString>> lieferantenTexte(vz::db::Session &sitzung);

// The colour of a row: a cancellation, then (overriding it) a document with a
// cancellation partner.
enum class Belegfarbe { Keine, Storno, Storniert };

// One row of the overview: twelve columns (1 number right-aligned in 10, 2
// booking date, 3 supplier, 4 delivery-note number, 5 its date, 6 invoice
// number with " S" behind it on a cancellation, 7 invoice date, 8 gross total
// "##,###,###.## ", 9 archive process "####### ", 10-12 the three dates as
// yyyymmdd for sorting), the colour and the gross total.
struct Belegzeile {
    qint64 liefkopf_nr = 0;
    QStringList spalten;
    Belegfarbe farbe = Belegfarbe::Keine;
    double brutto = 0;
};
inline constexpr int kBelegspalten = 12;
Belegzeile belegzeile(const vz::db::RowValues &kopf, const QString &lieferant);

// The invoice date and number the invoice dialog hands back in `ToAwKey`
// ("dd.mm.yyyy;number"): characters 1-10 as the date, 12-31 trimmed as the
// number. None for an empty answer.
struct Rechnungsangabe {
    QDate datum;
    QString nummer;
};
std::optional<Rechnungsangabe> rechnungsangabe(const QString &toAwKey);
// The answer the invoice dialog leaves in `ToAwKey`: the date as dd.mm.yyyy,
// ";" and the number (at most 20 characters). Empty, as a cancelled dialog
// leaves it, unless both are given (a number of blanks is none).
QString rechnungsantwort(const QDate &datum, const QString &nummer);

// Enters the invoice into one delivery note, in a level of its own: the
// header and the closing inventory are re-read there; one no longer stored is
// `NichtGefunden`; one the card holds read-only (a cancellation or cancelled
// document, one handed on to accounting, one frozen by the closing inventory)
// and one that got an invoice number meanwhile are left `Unveraendert` with
// the reason; else `rgnr` and `rgdatum` are written.
struct Rechnungseintrag {
    enum class Ergebnis { Eingetragen, NichtGefunden, Unveraendert };
    Ergebnis ergebnis = Ergebnis::NichtGefunden;
    QString grund;
    qint64 vorg_nr = 0;
};
vz::db::Result<Rechnungseintrag> rechnungEintragen(vz::db::Session &sitzung, qint64 liefkopf_nr,
                                                   const Rechnungsangabe &rechnung);

} // namespace vz::lager
