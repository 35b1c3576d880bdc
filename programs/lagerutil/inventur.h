#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <optional>

namespace vz::db {
class Session;
}

// Inventories: a stock document of kind 4 per counting of one store (all its
// storage places or one). Its lines hold, per article and place, the
// difference currently booked into the stock. The counting rows, which rows a
// save books, and the save itself (one level) live here; the count form of
// forms/lager shows the rows and calls the save.
namespace vz::lager {

// An inventory's header as the count form holds it.
struct Inventurkopf {
    qint64 liefkopf_nr = 0;
    QString lage_nr;
    QString lort_nr;          // empty: every place of the store
    QDate lsdatum;            // the inventory date
    bool abinve = false;      // a closing inventory
    int invepreis = 2;        // valuation: 1 simple average of the year, 2 moving average
    bool deaktiv = false;     // deactivated articles listed
    bool abgeschlossen = false; // status 9
};

// The line stored for a row, as the row last saw it.
struct Inventurstand {
    double menge = 0;
    double epreis = 0;
    friend bool operator==(const Inventurstand &, const Inventurstand &) = default;
};

// One row of the count: an article on a storage place.
struct Inventurzeile {
    QString arti_nr, arti_bez, lort_nr, einhbez;
    double sollmenge = 0; // book quantity before the inventory
    double istmenge = 0;  // counted
    double diffmenge = 0; // counted − book quantity
    double epreis = 0;    // inventory price per unit
    double altmenge = 0;  // difference booked by earlier saves
    // count and price when loaded or last saved: a row differing from them is booked
    double geladenIst = 0;
    double geladenPreis = 0;
    // the stored line as loaded or last saved; none: the row has no line
    std::optional<Inventurstand> zeile;

    // The count typed: the difference follows.
    void zaehlen(double ist)
    {
        istmenge = ist;
        diffmenge = std::round((ist - sollmenge) * 10000.0) / 10000.0;
    }
};

// Whether a save books the row: its count or price changed since loading or
// the last save; in a closing inventory also every row without a stored line.
bool inventurZeileZuBuchen(const Inventurzeile &z, bool abschluss);
// Whether any row is booked by a save (the count form's "changed").
bool inventurGeaendert(const QList<Inventurzeile> &zeilen, bool abschluss);

// The rows of an inventory as stored: every stock row of the store (and
// place) in article and place order, deactivated articles only with
// `deaktiv`, with the stored lines' differences and prices (the current
// stock is the count, the book quantity derived back); a finished inventory
// lists only the places of lines whose quantity is not 0. A closing
// inventory lists deactivated articles too.
vz::db::Result<QList<Inventurzeile>> inventurLesen(vz::db::Session &sitzung, const Inventurkopf &kopf);
// Inventory prices from the articles by the valuation: 1 `eekdsjahr`, 2 `egdsjahr`.
// With `alsGeladen` (the fill when an inventory is opened) the prices count as
// loaded, so a row is not booked for its filled price alone; a fill the user
// asks for (a changed valuation) leaves them changed, so each row is booked.
vz::db::Status inventurPreiseFuellen(vz::db::Session &sitzung, QList<Inventurzeile> &zeilen, int invepreis,
                                     bool alsGeladen = false);

// Row keys in article then place order (the form's sort by "Art.-Nr.") and
// place then article ("Lagerort").
void inventurNachArtikel(QList<Inventurzeile> &zeilen);
void inventurNachLagerort(QList<Inventurzeile> &zeilen);

struct Inventurergebnis {
    int gebucht = 0; // rows booked
};

// Saves the count in one level of its own under the number lock on
// (`liefbewe`, inventory number): re-reads the header (one not stored,
// finished meanwhile or frozen by an earlier closing inventory is refused),
// and for the rows to book compares each stored line with the one the row
// last saw. When one changed (counted elsewhere) nothing is written: the
// refusal names those rows, they are read again, the others keep their
// counts. Otherwise each booked row's line is written (a new one numbered
// highest position + 1), the earlier difference taken back and the new one
// booked through the stock mover (today, kind 4), a closing inventory sets
// `info.abinvedat` when empty, the header takes the valuation, and the stock
// tables are saved in the level. Untouched rows are not rewritten. After the
// commit the rows hold what is stored (`altmenge`); on a failure the stock
// buffers are reverted and the rows stay as typed, so a retry books once.
// The session's `arti` and `artibest` are used when open, else opened for
// the save.
vz::db::Result<Inventurergebnis> inventurSpeichern(vz::db::Session &sitzung, const Inventurkopf &kopf,
                                                   QList<Inventurzeile> &zeilen);

// ---- starting and the status

// What starts an inventory (the overview's or the start dialog's fields).
struct Inventurstart {
    QDate lsdatum;
    QString lage_nr;
    QString lort_nr;    // empty: every place
    bool abinve = false;
    bool deaktiv = false;
    QString user_nr;    // empty: setting `user_nr`
};
// The refusal of an inventory date before the first day of the business year
// (`geschaeftsjahrBeginn`, anfangsbestand.h)
// ("Sie können keine Inventur-Buchungen vor dem Beginn des Geschäftsjahres
// buchen"); empty for a later date, and for an empty date (the forms name
// that one themselves).
QString inventurDatumMeldung(const QDate &datum);
// The notice of the store lookups for a store whose closing inventory is
// done ("Für diese Lager ist bereits eine Abschluss-Inventur durchgeführt
// worden!"); empty for any other store.
vz::db::Result<QString> inventurLagerHinweis(vz::db::Session &sitzung, const QString &lage_nr);
// The checks of a start as read now: the store's closing inventory done, an
// inventory of the store in progress (any place). Empty when it may start.
vz::db::Result<QString> inventurStartPruefen(vz::db::Session &sitzung, const QString &lage_nr);
// Starts the inventory: in one level of its own under the number lock on
// (`liefkopf`, store) the checks again (a date before the business year is
// refused first, with its message), then the number of the business
// year's band and the header (status 1, valuation 2, today as booking date);
// of two starts of one store one succeeds, the other gets the check's
// message. Answers the number.
vz::db::Result<qint64> inventurStarten(vz::db::Session &sitzung, const Inventurstart &start);

// Finishes (status 9) or reopens (status 1) an inventory in one level of its
// own: the store's latest inventory re-read there (another one: refused); on
// finishing a closing inventory every line's price goes into the article's
// `einvpreis` (in position order) and the store gets `abinvedat` = the
// inventory date. Reopening keeps both. Answers the new status.
vz::db::Result<int> inventurStatusAendern(vz::db::Session &sitzung, qint64 liefkopf_nr);

// A row of the inventory overview: the ten columns (date, store, place or
// "ALLE", user, status text, "JA" for a closing inventory, date yyyymmdd,
// store key, number right-aligned in 10, place key).
struct Inventurlistenzeile {
    QStringList spalten;
    QString tooltip; // store name, a blank and the user
};
// The inventories (kind 4, no delivery-note number) of stores still stored,
// by date and number, in one statement.
vz::db::Result<QList<Inventurlistenzeile>> inventurListe(vz::db::Session &sitzung);
// The status text of a status: "" (0), "IN ARBEIT" (1), "ABGESCHLOSSEN" (9).
QString inventurStatustext(int status);

} // namespace vz::lager
