#pragma once

// The descriptions of the lookup classes, one list per family, and the small
// helpers their rules share (inside the project library only).

#include "klassen/projekt/suchenfeld.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

namespace vz::db {
class Cursor;
}

namespace vz::kl {

// Persons, staff groupings and rates, time master data.
QList<Suchbeschreibung> personalSuchen();
// Offices, works, cost centres, budget posts, ledger accounts; activities,
// service items, banks, text-block groups.
QList<Suchbeschreibung> organisationSuchen();
// Objects (the compound lookup too), streets, districts.
QList<Suchbeschreibung> ortSuchen();
// Orders, plans, batches, reports, tours, interface definitions.
QList<Suchbeschreibung> auftragSuchen();
// Vehicles and machines, their rate sets, groups, teams, maintenance kinds.
QList<Suchbeschreibung> fahrzeugSuchen();
// Customers and suppliers.
QList<Suchbeschreibung> partnerSuchen();
// Articles, groups, stores, storage places, terms, purchase and stock documents.
QList<Suchbeschreibung> lagerSuchen();
// The booking search fields of the booking forms.
QList<Suchbeschreibung> buchungSuchen();

// The usual caption: the key as stored, a blank, the description as stored.
QString nrUndBez(const vz::db::Cursor &c, const char *nr, const char *bez = "bez");
// The usual arguments of a selection form: the mode, then the text (modes 1,
// 2) or the key.
QVariantList modusUndWert(const suchenfeld &feld, int modus, const QString &text, const QVariant &schluessel);
// The text in modes 1 and 2, the key in the others.
QVariant textOderSchluessel(int modus, const QString &text, const QVariant &schluessel);
// The number at the beginning of a text, as VAL reads a key: leading blanks
// skipped, an optional sign, the digits up to the first other character (0
// when there are none).
qint64 zahlAmAnfang(QStringView text);
// Lookups with a number key: the direct hit on the number a typed text begins
// with, the selection form's result sought the same way, and its take-over.
Direktsuche zahlDirekt(suchenfeld &feld, const QString &textN);
bool zahlErgebnis(suchenfeld &feld, const QString &ergebnis);
void zahlUebernehmen(suchenfeld &feld, const QString &ergebnis);
// A whole number right-aligned in `breite` characters (STR(n, w)).
QString rechtsbuendig(double zahl, int breite);
// The first letter of a text in upper case ("" for none).
QString ersterBuchstabe(const QString &text);

// The activity lookup's leading zeros (setting VornullenAart) on Enter and Tab.
void vornullenTaetigkeit(suchenfeld &feld);
// The article lookup's free-article mode: the typed text becomes the
// description.
void freienArtikelText(suchenfeld &feld);

} // namespace vz::kl
