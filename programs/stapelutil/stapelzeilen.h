#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"
#include "programs/stapelutil/stapel.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace vz::db {
class Session;
}

// The lookups of the key cells of a mobile batch's correction form: one
// function for every key (order, activity, cost centre, object, street,
// district on the work line; person, vehicle, article and unit on the detail
// rows). Each looks the typed key up in its master table, opens the key's
// selection (given by the caller, so this stays without widgets) when nothing
// is found, nothing is typed or the user asked for it, and writes key and name
// into the row, or the key's marker into the name field and "F" into the work
// line's status. The form's cell reads the row back into its cursor.
namespace vz::stap {

// Tour and Leistungsposition (an order's service-directory position, the
// scanner lines' order/object combination) serve the scanner batches' lookups.
enum class Stammschluessel { Auftrag, Taetigkeit, Kostenstelle, Objekt, Strasse, Ort, Person, Fahrzeug, Artikel, Einheit,
                             Tour, Leistungsposition };

// How the cell asked: Enter, Tab, Up or Down (Eingabe) or Ctrl+Enter (Auswahl).
enum class Nachschlagmodus { Eingabe = 1, Auswahl = 2 };

// The key's selection form with mode and typed value: the chosen key ("" when
// nothing was chosen or found). A vehicle's key is its kind followed by the
// 20-character number; a district's its number as text.
using Stammauswahl = std::function<QString(Stammschluessel schluessel, Nachschlagmodus modus, const QString &wert)>;

// Markers of the lookups (the unit's ends with a blank).
inline constexpr QStringView kTaetigkeitFehlt{u">>>>> Tätigkeit fehlt <<<<<"};
inline constexpr QStringView kKostenstelleFehlt{u">>>>> Kostenstelle fehlt <<<<<"};
inline constexpr QStringView kObjektFehlt{u">>>>> Objekt fehlt <<<<<"};
inline constexpr QStringView kStrasseFehlt{u">>>>> Strasse fehlt <<<<<"};
inline constexpr QStringView kOrtFehlt{u">>>>> Ort fehlt <<<<<"};
inline constexpr QStringView kPersonalNrFehlt{u">>>>> Personal Nr. fehlt <<<<<"};
inline constexpr QStringView kFahrzeugMaschineFehlt{u">>>>> Fahrzeug/Maschine fehlt <<<<<"};
inline constexpr QStringView kArtikelNrFehlt{u">>>>> Artikel Nr. fehlt <<<<<"};
inline constexpr QStringView kArtikeleinheitFehlt{u">>>>> Artikeleinheit fehlt <<<<< "};

// The message for an activity whose costs go to a vehicle (it is taken all the same).
QString taetigkeitAufFahrzeugMeldung();

struct Nachschlagergebnis {
    bool nachgeschlagen = false; // false: Enter on an unchanged cell, nothing done
    bool gefunden = false;
    QString eingangswert;        // the cell's value at entry from now on
    QString awKey;               // what the cell takes (person, vehicle number, article), else ""
    QString meldung;             // to show (the activity's vehicle message)
};

// One lookup. `zeile` is the row of the cell's cursor as values; `arbeitszeile`
// the work line the row belongs to (nullptr when `zeile` is the work line),
// which gets status "F" on a miss. A typed order of status 3 (closed) is
// marked ">>>>> Auftrag erledigt <<<<<" with "F" like a miss. After a person
// the caller computes the row's actual time, after an article it runs the
// material check without message.
vz::db::Result<Nachschlagergebnis> nachschlagen(vz::db::Session &sitzung, Generation generation,
                                                Stammschluessel schluessel, Nachschlagmodus modus, const QString &wert,
                                                const QString &eingangswert, vz::db::RowValues &zeile,
                                                vz::db::RowValues *arbeitszeile, const Stammauswahl &auswahl);

// The line rules of a work line as it is read from its copy: the order's
// text (or the markers "fehlt" / "erledigt" with "F"), the keys of activity,
// cost centre, object, street and district that are empty taken from the
// order, then each named key's name or its marker; a key that names no master
// row makes the line "F", an empty key stays allowed.
vz::db::Status zeilenregelnAnwenden(vz::db::Session &sitzung, Generation generation, vz::db::RowValues &zeile);

// What the line rules read for a whole batch: its orders, read once before the
// lines (`auftragskoepfeLesen`), and the master rows the lines named so far.
struct Zeilenvorrat {
    QHash<QString, vz::db::RowValues> auftraege; // order heads by trimmed number; a number without a head is absent
    // master rows looked up, by kind and key ("" row: none found)
    QHash<QString, std::optional<vz::db::RowValues>> stamm;
};
// The master rows of a whole batch read at once: the rows of `tabelle` whose
// key field `schluessel` is one of `werte` (trimmed, empty and repeated ones
// left out), in `IN` lists of up to kStammJeAbfrage values a statement, each
// list's rows in the order of `ordnung` ("" none); `felder` the columns ("*":
// every field). Every row as values by its column name.
inline constexpr qsizetype kStammJeAbfrage = 500;
vz::db::Result<QList<vz::db::RowValues>> stammzeilenLesen(vz::db::Session &sitzung, const QString &tabelle,
                                                          const QString &schluessel, const QStringList &werte,
                                                          const QString &felder = QStringLiteral("*"),
                                                          const QString &ordnung = {});
// The heads of these order numbers (every field), in lists of up to 500 a
// statement (`stammzeilenLesen`), into `vorrat.auftraege`.
vz::db::Status auftragskoepfeLesen(vz::db::Session &sitzung, const QStringList &nummern, Zeilenvorrat &vorrat);
// The line rules over the orders of `vorrat` (an order number not read is
// missing) and its store of master rows, which grows as lines are read.
vz::db::Status zeilenregelnAnwenden(vz::db::Session &sitzung, Generation generation, vz::db::RowValues &zeile,
                                    Zeilenvorrat &vorrat);

} // namespace vz::stap
