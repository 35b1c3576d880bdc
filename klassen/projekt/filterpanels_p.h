#pragma once

// The descriptions of the filter panel classes, one list per family, and the
// small helpers their statements share (inside the project library only).

#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/filterpanel.h"

namespace vz::kl {

// The person panel.
QList<Panelbeschreibung> personalPanels();
// The panels of the framework: tasks, tours, activities, catalogue
// positions, rate sets, stock documents, purchase orders, suppliers'
// invoices, users, devices.
QList<Panelbeschreibung> rahmenPanels();
// The vehicle and machine overview panel and the print selection over
// vehicles, machines and inventory.
QList<Panelbeschreibung> fahrzeugPanels();
// The order overview panel.
QList<Panelbeschreibung> auftragPanels();
// The panels of the master lists (customers, suppliers, offices, articles,
// reports).
QList<Panelbeschreibung> stammPanels();

// The invoice-number register and rental dispositions panels.
QList<Panelbeschreibung> rechnungPanels();
// The plan panel of the planning form.
QList<Panelbeschreibung> planPanels();

// Sets a property of a lookup value control (nothing for other controls).
void feldEigenschaft(QWidget &feld, const char *name, const QVariant &wert);

// A description with its class, cursor and table, starting on "Alle".
Panelbeschreibung panelGrundlage(const char *klasse, const char *cursor, const char *tabelle);
// The choice "Bezeichnung": `bez` begins with the text (any letter case), in `ordnung`.
Panelwahl bezeichnungBeginnt(const QString &ordnung);
// A choice that queries when it is made.
Panelwahl sofortWahl(const QString &text,
                     std::function<std::optional<Panelabfrage>(const filterpanel &, const Panelwerte &)> abfrage);
// A choice with a value control of class `klasse`.
Panelwahl feldWahl(const QString &text, const QString &klasse,
                   std::function<std::optional<Panelabfrage>(const filterpanel &, const Panelwerte &)> abfrage,
                   int breite = 0, int maxLaenge = 0, const QString &maske = {}, bool bereich = false);
// `n` times "X" (the input mask of a free text).
QString xMaske(int n);
// The statement of every row in `ordnung`.
std::optional<Panelabfrage> alleZeilen(const QString &ordnung);
// `feld` IN (SELECT `innen` FROM {tabelle} WHERE trimmed `schluessel` = value).
Sqlteil panelUnter(const QString &feld, const QString &innen, const QString &tabelle, const QString &schluessel,
                   const QVariant &wert);

// A range of text keys (the SQL expression `ausdruck`) compared only as far as
// each bound reaches: equal bounds select every key that begins with them, an
// empty bound does not restrict.
Sqlteil panelTextBereich(const QString &ausdruck, const QString &von, const QString &bis);
// The same on a text column, trailing blanks ignored.
Sqlteil panelFeldBereich(const QString &feld, const QString &von, const QString &bis);

} // namespace vz::kl
