#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

// The rows of the material overview and the recomputation of the articles'
// stock: what the overview `veartiue` shows, prints and writes, as values.
namespace vz::lager {

// The text colour of a row. Only stock articles are coloured: red at or below
// the minimum stock, else blue at or below the reorder level (levels of 0
// count as levels).
enum class Materialschrift { Normal, Blau, Rot };

// One article as the overview lists it.
struct Materialzeile {
    QString arti_nr; // as the cursor reads it (padded to its width)
    QString bez;     // trimmed
    bool deaktiv = false;
    bool lager = false;
    double bestand = 0;
    double minbest = 0;
    double meldbest = 0;
    double evkpreis = 0;
    double eekpreis1 = 0;
    double eekpreis2 = 0;
    QString einheit;          // the unit's description, trimmed
    QString lieferant;        // the first supplier's names, cut to 20
    QString zweiterLieferant; // the second supplier's names cut to 20; empty: no second line
    double mgzujahr = 0;
    double mgabjahr = 0;
    double ebgzujahr = 0;
    double ebgabjahr = 0;
    double eekdsjahr = 0;
    double evkdsjahr = 0;

    Materialschrift schrift() const;
    // The second line of column 8: the second supplier, " EK: " and its price;
    // empty when the row has none.
    QString zweiteZeile() const;
    bool hatZweiteZeile() const;
    // Column 8: the first supplier, and after a carriage return the second line.
    QString lieferantenzelle() const;
    // Page "Artikel", columns 1 to 9 (1 and 4 are check boxes: empty texts),
    // and column `nr` alone.
    QStringList spalten() const;
    QString spalte(int nr) const;
    // Page "Übersicht Statistik", columns 1 to 9 (1 a check box: empty), and
    // column `nr` alone.
    QStringList statistik() const;
    QString statistikspalte(int nr) const;
    // The row's tool tip: number, a blank and the description.
    QString tipp() const;
};
inline constexpr int kMaterialspalten = 9;

// The articles of a list (the overview's working cursor) as rows, read from
// the cursor's top: deactivated articles only with `deaktivierte`; at most
// `hoechstens` rows, `abgeschnitten` set when the cursor holds a further row
// that would be listed. A working cursor that writes at once, in its own
// order and unfiltered, is read with one statement of the fields the rows
// take; the suppliers' and units' names in keyed statements (a few hundred
// keys each), never one per row. The cursor is left on its first row.
struct Materialliste {
    QList<Materialzeile> zeilen;
    bool abgeschnitten = false;
};
vz::db::Result<Materialliste> materialzeilenLesen(vz::db::Session &sitzung, vz::db::Cursor &artikel, bool deaktivierte,
                                                  int hoechstens);

// The print and spreadsheet record `curDrucken` of the overview: its field
// list and one record of a row, built from the row's values (never from the
// list's texts). `Bestand` is as wide as `arti.bestand`; prices have two
// decimals as shown; `Lieferant` holds the second line after a carriage
// return.
QString materialDruckfelder();
vz::db::RowValues materialDruckzeile(const Materialzeile &zeile);

// The stock recomputation: in one level, with `arti` and `artibest` taken for
// sole use, every article's `bestand` becomes the sum of its stock rows over
// all storage places (0 without rows), deactivated and non-stock articles
// included, in one statement; only that field is written. Answers the number
// of articles. A failure writes nothing.
vz::db::Result<qint64> bestaendeNeuErmitteln(vz::db::Session &sitzung);

} // namespace vz::lager
