#pragma once

#include <QDate>
#include <QStringList>
#include <QVariant>

namespace vz::db {
class Session;
}

// The web export table `mob_expo`, from which the mobile devices take their
// master data (web database of setting `odbcweb`): emptied whole, or the rows
// of deleted devices removed. Each action opens its own connection and closes
// it at its end; the device numbers are bound, never joined into a statement.
namespace vz::stap {

// "Tabelle leeren": asks "Wollen Sie die Export-Tabelle wirklich leeren?"
// (default no), then empties the table and reports the outcome. True when the
// table was emptied.
bool exportTabelleLeeren();

// After a confirmed delete in the register: every row of each device (all
// kinds, plans included), then one message for all. True when every delete
// went through.
bool geraeteAusExportLoeschen(const QStringList &nummern);

// ---- the lines of the devices' master data (also the single updates of the cards)

// A text field of a line: trimmed, with ";", carriage returns and line feeds
// as blanks, so that no text shifts the device's fields.
QString geraetefeld(const QString &text);
// A cleaned text field (glSonderzeichen: apostrophes removed, double quotes,
// line breaks as blanks), with ";" as a blank too.
QString geraetetext(const QString &text);
// The line of a person: number, name1, name2.
QString personenzeile(const QString &pers_nr, const QString &name1, const QString &name2);
// The line of a vehicle: number, "bez1 bez2", bez2, kind, both charging kinds
// right-aligned in ten characters.
QString fahrzeugzeile(const QString &fuma_nr, const QString &bez1, const QString &bez2, const QString &satzart,
                      const QVariant &verart1_in, const QVariant &verart1_ex);
// The line of an order (13 fields): number, text, kind letter, activity,
// object, cost centre, budget post, each with its name, district number and
// name.
struct Auftragszeile {
    QString auft_nr, text, art, aart_nr, aart_bez, obje_nr, obje_bez, kost_nr, kost_bez, uhst_nr, uhst_bez;
    qint64 orts_nr = 0;
    QString orts_bez;
};
QString auftragszeile(const Auftragszeile &z);
// The order kind letter: "B" for rgart "B", else "X" external, "D" standing
// order, "E".
QString auftragsart(const QString &rgart, bool extern_, bool dauerauftrag);

// ---- the export run

// What the run did: `fehler` the closing message's entries (run first, then
// the devices'), `deaktiviert` the deactivated device that ended it, and the
// devices exported without error.
struct Geraeteexport {
    QStringList fehler;
    QString deaktiviert;
    QStringList exportiert;
    bool ok() const { return fehler.isEmpty() && deaktiviert.isEmpty(); }
};

// The contents of one device's kinds, as the run sends them: the kind word
// and its lines, in the run's order (plans not among them). Built from the
// device's export and sort lists; the postal code of the installation decides
// the two special rules (145 surcharges by "A", 158 articles by a digit).
QList<std::pair<QString, QString>> geraeteinhalte(vz::db::Session &sitzung, const QString &unitexport,
                                                  const QString &unitexsort, int plz);

// The export to the devices `nummern` (marked in the list, in list order) over
// the web database of setting `odbcweb`: the table ensured, the installation
// program `PDAEXPORT_Kratzbühl` run when `PDAEXP_Kratzbühl` lies in the
// programs' folder, then per device in one web transaction its rows of every
// kind but "planungen" replaced and its new plans appended to its plan row;
// after that commit the plans are marked `exportiert` and the device's
// `export_ts` is set (through the form's cursor "mob_unit"), when it had no
// error. A deactivated device ends the run with "Gerät <nr> ist
// Deaktiviert!". The closing message is shown here.
Geraeteexport geraeteExportieren(vz::db::Session &sitzung, const QStringList &nummern);

} // namespace vz::stap
