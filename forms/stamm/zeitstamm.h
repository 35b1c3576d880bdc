#pragma once

#include "klassen/glgetlab/getcombobox.h"
#include "klassen/projekt/getzeitstdmindez.h"
#include "platform/db/dataenvironment.h"

#include <functional>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class frmstammdaten;
class getkontroll;
class QGridLayout;
class QWidget;

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

namespace projekt {
class getzeit;
} // namespace projekt

namespace vz::kl {
class suchenfeld;
} // namespace vz::kl

// What the master cards of the time accounting share (accounts, sum accounts,
// pause rules, grids, day models, special days, holidays, time and on-call
// models, stamp rules): their controls, the navigation combo over the codes,
// the key rule, the checks of times and referenced codes and the delete guard.
// The forms are cards of the framework that call these helpers; none of them
// is a base class.
namespace zeitstamm {

// A duration typed as hours (getzeitstdmindez) and stored as whole minutes in
// the bound field `controlSource`.
class getminuten : public getzeitstdmindez {
    Q_OBJECT
public:
    explicit getminuten(const QString &controlSource, QWidget *parent = nullptr);
    QString controlSource() const override { return m_quelle; }
    void ausFeldLesen() override;
    bool insFeldSchreiben() override;
    // The minutes the text stands for (0 when empty).
    int minuten() const;

private:
    QString m_quelle;
};

// A clock time with its day flag bound to the five-character field `feld` and
// the flag field `kennfeld` of `alias`. `offenesEnde`: the end of a grid
// interval, which also takes 24:00 (the open end of the day).
projekt::getzeit *zeitfeld(
    QWidget *parent, const QString &alias, const QString &feld, const QString &kennfeld, bool offenesEnde = false);
// The six-character time of such a control ("" when empty).
QString zeittext(const projekt::getzeit *z);

// A combo over the codes of a referenced table (code and name, a blank row
// first), bound to `controlSource`; filled by verweisFuellen.
getcombobox *verweiscombo(QWidget *parent, const QString &controlSource);
// Fills it with the codes of `tabelle` (key field `schluessel`, name `bez`).
void verweisFuellen(getcombobox *combo, vz::db::Session &sitzung, const QString &tabelle, const QString &schluessel,
    const QString &bez = QStringLiteral("bez"));

// A lookup of class `klasse` (suchenzkto, suchenzson, suchenpers, ...) whose
// key box is bound to `controlSource`: a pick writes the key into the field,
// a refresh of the form shows the record of the stored key. The form opens
// the looked-up table read only under the lookup's alias (verweistabelle).
vz::kl::suchenfeld *verweissuche(QWidget *parent, const QString &klasse, const QString &controlSource);
// The key a lookup holds without its trailing blanks ("" for none).
QString suchschluessel(const vz::kl::suchenfeld *s);
// Shows the record `wert` in a lookup (empties it for an empty key).
void suchschluesselZeigen(vz::kl::suchenfeld *s, const QString &wert);
// The read-only cursor object of the table a lookup reads, under the alias
// `alias` (the lookup's own by default: the table's name).
vz::db::CursorObject verweistabelle(const QString &tabelle, const QString &name, const QString &alias = {});

// Removes from the buffered table `t` every row whose `feld` holds `code`
// (the rows of a card's grid: a model's days, a team's members), seeking
// under `tag`, which leads with `feld`; false after the message.
bool zeilenEntfernen(vz::db::Cursor &t, const QString &tag, const QString &feld, const QString &code);

// The buffered cursor object of a table, ordered by `tag`.
vz::db::CursorObject tabellenCursor(const QString &tabelle, const QString &tag, const QString &name);
// A check box bound to a logical field.
getkontroll *schalter(QWidget *parent, const QString &beschriftung, const QString &controlSource);
// A colour as the text "r,g,b" bound to `controlSource`, with a colour choice
// beside it that writes the chosen colour into the text.
QWidget *farbfeld(QWidget *parent, const QString &controlSource);
// Empty, or three numbers 0 to 255 separated by commas; otherwise the message
// "Die Farbe muss als Rot,Grün,Blau (je 0 bis 255) angegeben werden." and
// false.
bool farbeGueltig(const QString &farbe);

// A caption and a control on a row of the card's grid (column 0 the caption).
void zeile(QGridLayout *raster, int zeile, const QString &beschriftung, QWidget *feld, int spalte = 0, int breite = 1);

// The navigation combo of a card: every row by code, the name shown. The
// combo's value is the code.
getcbosuch *navigation(frmstammdaten *karte);
void navigationFuellen(frmstammdaten *karte, const QString &tabelle, const QString &schluessel,
    const QString &bez = QStringLiteral("bez"));
// Puts the combo on the row shown (none while a new record is entered).
void navigationStellen(frmstammdaten *karte, const QString &schluessel);
// Moves the main table to the code chosen in the combo (under `tag`).
void navigationGewaehlt(frmstammdaten *karte, const QString &tag);

// A code padded to `breite` (blank-padded, upper case as typed).
QString code(const QVariant &wert, int breite = 10);

// The key rule of a new row of the main table (the cursor stands on an
// appended row): the code must be given ("Sie müssen in alle Schlüsselfelder
// einen Wert eingeben !") and no stored row may hold it ("Diese Nummer ist
// bereits angelegt !"). False after the message (or after a read failure).
bool neuerSchluesselFrei(
    vz::db::Session &sitzung, const vz::db::Cursor &c, const QString &tabelle, const QString &schluessel);
// A referenced code (blank passes) must exist in `tabelle`: otherwise the
// message "<was> „<code>“ ist nicht angelegt." and false.
bool verweisVorhanden(
    vz::db::Session &sitzung, const QString &tabelle, const QString &feld, const QString &wert, const QString &was);

// ---- times on the three-day minute axis
// A time of a span is given (not the empty mask).
bool zeitGegeben(const QString &zeit);
// Both ends of a span given (or both empty): the end must lie after the
// start, else "<was>: das Ende muss nach dem Beginn liegen." and false. An
// end alone or a start alone: "<was>: Beginn und Ende angeben.".
// `offenesEnde`: 24:00 with a blank or "F" flag is accepted as the end.
bool spanneGueltig(const QString &von, const QString &bis, const QString &was, bool offenesEnde = false);
// Minutes from 0 to 1440, else "<was>: erlaubt sind 0 bis 24 Stunden." and
// false.
bool minutenGueltig(int minuten, const QString &was);

// ---- the delete guard
// One place that may name the record: a readable German name and the check,
// which answers whether it names the code (nullopt: the place cannot be read,
// reported).
struct Verwendung {
    QString ort;
    std::function<std::optional<bool>(vz::db::Session &, const QString &code)> pruefen;
};
// The place whose rows name the code in one of `felder` of `tabelle`.
Verwendung inTabelle(const QString &ort, const QString &tabelle, const QStringList &felder);
// The place "Einstellungen": a setting whose name starts with one of
// `anfaenge` holds the code.
Verwendung inEinstellungen(const QStringList &anfaenge);
// The place of the member lines of the sum accounts (`zktosumm.beweg`,
// characters 2 to 11) naming the code (the sum account itself aside).
Verwendung inSummenkonten(const QString &ort);
// Runs every check: while one names the code, the message "<wort> bereits
// zugeordnet bei" with each place on a line of its own and "Der Löschvorgang
// wird abgebrochen!", and false; false also when a place cannot be read.
bool loeschenErlaubt(vz::db::Session &sitzung, const QString &wort, const QString &code, const QList<Verwendung> &orte);

// ---- the card's steps
// The checks of a card's save (after the card's own testen): on a record, the
// key rule of a new row, the name (`bez`) given ("Bitte Füllen Sie das Feld
// Bezeichnung aus!"), then `pruefen` on the session and the main table's row.
// False after the message of the check that refused.
bool kartenregeln(frmstammdaten *karte, const QString &tabelle, const QString &schluessel,
    const std::function<bool(vz::db::Session &, vz::db::Cursor &)> &pruefen);
// The delete guard of the record the card shows (see loeschenErlaubt).
bool kartenschutz(frmstammdaten *karte, const QString &wort, const QString &schluessel, const QList<Verwendung> &orte);
// After a save or deletion that succeeded (`ok`): the card's lists filled
// again (`listen`), the card shown. Answers `ok`.
bool danach(frmstammdaten *karte, bool ok, const std::function<void()> &listen);

// ---- sum-account member lines
// One member of a sum account: sign, account code, factor (1 when empty).
struct Summenglied {
    QChar vorzeichen = QLatin1Char('+');
    QString konto;
    double faktor = 1;
};
// The member line as the sum evaluation reads it: the sign, the code padded
// to 10, the factor with a decimal comma (left out for 1).
QString gliedzeile(const Summenglied &g);
// The members of a `beweg` memo (blank lines skipped).
QList<Summenglied> glieder(const QString &beweg);
// A typed factor ("1,25", "0,5", "2"; a dot is refused because the reader
// takes it for a thousands separator); nullopt when it is no number above 0.
std::optional<double> faktorLesen(const QString &text);

} // namespace zeitstamm
