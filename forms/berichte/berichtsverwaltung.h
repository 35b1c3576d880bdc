#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vz::db {
class Session;
}

// The rules of the catalogue editor strepoue without widgets: the kind of an
// entry's layout text, its layout rows, the checks of a save, the form in
// which the layouts are stored, and the save and delete of entries in the
// table `glrepo` of a data session (one level each, through glTableUpdate).
namespace vz::berichte {

// The kind of an entry, told from its layout text.
enum class Berichtsart {
    Einfach,      // one layout in `bericht`
    Mehrfach,     // lines "name;description" in `berichte`
    Sonderformat, // layout names joined by "," in `bericht`
};
// "Einfach", "Mehrfach", "Sonderformat".
QString artText(Berichtsart art);

// The layout text of an entry: its `bericht`, or its whole `berichte` when
// `bericht` is blank and the first line of `berichte` is not.
QString layouttext(const QString &bericht, const QString &berichte);
// The kind of a layout text: "Mehrfach" when it holds a ";", otherwise
// "Sonderformat" when it holds a ",", otherwise "Einfach".
Berichtsart typerkennung(const QString &layouttext);

// One row of an entry's layout list.
struct Layoutzeile {
    QString bezeichnung;
    QString name; // the layout's name in the lists folder, without extension
    bool operator==(const Layoutzeile &) const = default;
};

// The layout rows of an entry by its kind: "Mehrfach" one per non-empty line
// of `berichte` (the name before the line's first ";", the description after
// it); "Sonderformat" one per name of the comma list in `bericht`, each
// described by `bez`; "Einfach" one row, `bez` and `bericht`. Names and
// descriptions without surrounding blanks.
QList<Layoutzeile> layoutzeilen(const QString &bericht, const QString &berichte, const QString &bez);

// The mask's copy of an entry. Nothing of it reaches the table before a save.
struct Eintragsmaske {
    bool neu = true;               // mode "N" (new or copied entry), else "B"
    QString repo_nr;               // the number as typed
    QString bez;
    QString regr_nr;               // the group chosen
    QString doform;                // the program
    QString parameter;
    bool anzeigen = true;
    bool pdfprint = false;
    bool pdfopen = false;
    QString pdfpraefix;
    QList<Layoutzeile> zeilen;
    // Mode "B": the key of the entry loaded and its kind as stored.
    QString geladenRegr_nr;
    QString geladenRepo_nr;
    Berichtsart geladeneArt = Berichtsart::Einfach;
};

// The stored form of an entry's layouts.
struct Ablageform {
    QString bericht;
    QString berichte;
    // A comma list longer than the field: `bericht` keeps the stored value.
    bool zuLang = false;
};
// `zeilen` stored: one row in `bericht`; a "Sonderformat" changed in mode "B"
// as its names joined by "," (more than 50 characters: zuLang and
// `gespeichertesBericht`); otherwise every row with a name as "name;
// description" + CR in `berichte`.
Ablageform ablageform(const Eintragsmaske &maske, const QString &gespeichertesBericht);

// The number as it is stored: the typed one without blanks.
QString gespeicherteNummer(const QString &repo_nr);

// Where the checks stopped.
enum class Pruefung {
    Gut,
    OhneNummer,
    OhneBezeichnung,
    OhneGruppe,
    OhneProgramm,
    OhneBerichte,
    Doppelt,
    Lesefehler, // the table could not be read (reported)
};
// The checks of a save in order, the first failure shown: number,
// description, group, program, layout rows (box "Meldung"), then the key
// (box "Fehler", "Es existiert bereits ein Bericht mit dieser
// Bezeichnung!"): in mode "N" any stored entry of the group and number, in
// mode "B" one under the changed group other than the loaded entry.
Pruefung eintragPruefen(const Eintragsmaske &maske, db::Session &sitzung);

// Saves the mask into `glrepo` (an open, table-buffered cursor of the session)
// after the checks: mode "N" appends the entry, mode "B" writes the loaded
// entry (also when its group changed: it moves under the new key). Written by
// glTableUpdate in one level; any failure is reported, the buffer of
// `glrepo` is thrown away and the table is as before. The mask is never
// changed.
bool eintragSpeichern(const Eintragsmaske &maske, const std::shared_ptr<db::Session> &sitzung);

// Deletes the entries of the keys (group, number) in one level; an entry gone
// meanwhile is passed over. False after a reported failure: nothing deleted.
bool eintraegeLoeschen(const QList<std::pair<QString, QString>> &schluessel,
                       const std::shared_ptr<db::Session> &sitzung);

// The checks of a report group (`glregr`) before its save, the first failure
// shown: the number (upper case) held by another group, "Diese Nummer ist
// bereits angelegt !"; the rights position `byte` outside 1 to 254, or held
// by another group (the two would share one right), "Diese Position im
// Rechtestring ist bereits vergeben!". `satz` is the record number of the
// group being saved (negative for a new one): its own stored row does not
// count. False also after a reported read failure.
bool gruppePruefen(db::Session &sitzung, qint64 satz, const QString &regr_nr, int byte);

} // namespace vz::berichte
