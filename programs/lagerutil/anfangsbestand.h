#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vz::db {
class Session;
}

// Opening stock: a stock document of kind 3 whose lines hold, per article and
// storage place, the quantity and price with which the article stands there
// at the start of the business year. The rows the opening-stock form shows,
// their totals, which rows a save writes, the stock each saved row moves and
// the save itself (one level) live here; forms/lager shows the rows and calls
// the save.
namespace vz::lager {

// An opening-stock document: its number and date.
struct Anfangsbestandsbeleg {
    qint64 liefkopf_nr = 0;
    QDate lsdatum;
};

// One row of the form: an article on a storage place.
struct Anfangsbestandszeile {
    QString arti_nr, arti_bez, lort_nr;
    double menge = 0;    // quantity
    double epreis = 0;   // average price ("Ø-Preis")
    double eekpreis = 0; // last purchase price, shown only
    double altmenge = 0; // quantity and price as loaded or last saved
    double altepreis = 0;
    bool jaab = false;   // carried over by the business-year close: the quantity stays
};

// The opening-stock documents (kind 3) in number order.
vz::db::Result<QList<Anfangsbestandsbeleg>> anfangsbestandsbelege(vz::db::Session &sitzung);
// The first day of the business year: the day after setting `aktujahr` one
// year earlier (1 January of today's year while the setting is empty).
QDate geschaeftsjahrBeginn();
// Creates an opening-stock document of the business year's band dated
// `lsdatum` (status 1, this user), its header written at once in a level of
// its own (belegAnlegen).
vz::db::Result<Anfangsbestandsbeleg> anfangsbestandAnlegen(vz::db::Session &sitzung, const QDate &lsdatum);

// The rows of document `liefkopf_nr`. `nurNeue`: its lines without position
// (`posnr` 0) only; otherwise first one row per stock row (`artibest`, quantity
// 0, the article's `eekdsjahr` as price), then every line of the document. A
// line takes the row of its article and place (the first line by position
// where several name them) with its quantity, price and `jaab`; the last
// purchase price is the article's `eespreis`. In article and place order.
vz::db::Result<QList<Anfangsbestandszeile>> anfangsbestandLesen(vz::db::Session &sitzung, qint64 liefkopf_nr,
                                                                bool nurNeue);

// The two totals the form shows: each row's quantity × average price and
// quantity × last purchase price, each product rounded to cents.
struct Anfangsbestandssummen {
    double durchschnitt = 0;
    double einkauf = 0;
};
Anfangsbestandssummen anfangsbestandSummen(const QList<Anfangsbestandszeile> &zeilen);

// Whether a save writes the row: a quantity other than 0 whose quantity or
// price differs from what the row loaded or last saved.
bool anfangsbestandZuSpeichern(const Anfangsbestandszeile &z);

// The stored line of a row as the save re-reads it.
struct Anfangsbestandsstand {
    double menge = 0;
    double epreis = 0;
    bool jaab = false;
};
// A priced receipt (movement kind 1) of a saved row.
struct Anfangsbestandsbewegung {
    double menge = 0;
    double epreis = 0;
    double betrag = 0; // rounded to 4 decimals
    friend bool operator==(const Anfangsbestandsbewegung &, const Anfangsbestandsbewegung &) = default;
};
// The movements of a row being saved: the stored line's quantity and value
// taken out at its stored price (when there is a line), then the row's
// quantity and value put in at its price. A line with `jaab` keeps its stored
// quantity.
QList<Anfangsbestandsbewegung> anfangsbestandBewegungen(const std::optional<Anfangsbestandsstand> &gespeichert,
                                                        const Anfangsbestandszeile &z);

// Row orders: article then place ("Art.-Nr."), place then article ("Lagerort").
void anfangsbestandNachArtikel(QList<Anfangsbestandszeile> &zeilen);
void anfangsbestandNachLagerort(QList<Anfangsbestandszeile> &zeilen);

// Saves the rows to write in one level under the number lock on (`liefbewe`,
// document): the header re-read (not stored: refused; any closing inventory
// stored: refused with its message), the stored lines re-read; per row in the
// given order its line is written (a new one, or one without position, takes
// the highest position + 1) and its movements go through the stock mover
// (today, kind 1) taking back the line as stored, then the session's `arti`
// and `artibest` (which must be open, buffered) are saved in the level. On any
// failure the level rolls back, the stock buffers are reverted and the rows
// stay as typed, so a retry books once; after the commit the rows hold what
// is stored. Answers the number of rows written.
vz::db::Result<int> anfangsbestandSpeichern(vz::db::Session &sitzung, qint64 liefkopf_nr,
                                            QList<Anfangsbestandszeile> &zeilen);

} // namespace vz::lager
