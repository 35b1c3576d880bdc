#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// The report layout files of the lists folder as the catalogue editor works on
// them, without widgets: their listing with dates, the copy under an
// installation's own name, and the removal of stored printer information.
// Messages and questions go through glMeldung, glFehler and glFrageJN, the
// progress through the transient text.
namespace vz::berichte {

// The layout files "*.frx" (the extension in any case) of a folder, taken at
// one moment: a layout name's file date comes from here until the next
// listing.
class Layoutverzeichnis {
public:
    Layoutverzeichnis() = default;
    // Lists the folder (an empty or missing folder lists nothing).
    static Layoutverzeichnis lesen(const QString &ordner);
    // The date of the layout's file (the name without extension, or with
    // ".frx"; any case); invalid when the listing does not hold it.
    QDate datum(const QString &name) const;
    bool enthaelt(const QString &name) const { return datum(name).isValid(); }
    qsizetype anzahl() const { return m_daten.size(); }

private:
    QHash<QString, QDate> m_daten; // the lower-cased name without extension
};

// A name as the copy takes it: in capitals, without "/", "\", ">", "#",
// blanks, "*", ":", "?", "|" and control characters.
QString layoutnameBereinigen(const QString &name);
// The name proposed for the copy of `layout`: the town (trimmed), "_" and the
// part of the layout's name (without ".frx") after its first "_" (the whole
// name without one), cleaned.
QString kopievorschlag(const QString &ort, const QString &layout);

// Asks for the name of the copy: the question, the box title and the
// proposal; nullopt when the user cancelled.
using Namensfrage =
    std::function<std::optional<QString>(const QString &frage, const QString &titel, const QString &vorschlag)>;

// Copies the layout `layout` of the lists folder `ordner` (and a memo file
// ".frt" beside it) under a new name within the folder and answers the new
// name; "" when nothing was copied. No layout selected: "Es wurde kein
// Bericht zum Kopieren ausgewählt."; a name with a folder or drive, a
// missing file: a message. The name asked for (proposal kopievorschlag) is
// cleaned; a cancelled or empty answer copies nothing, one of removed
// characters only or no file name is refused with a message. A name taken
// (a layout or memo file of it in any case) gets "_1", "_2" … until one is
// free. No file is ever overwritten: each copy is written whole under a
// temporary name and then given its name, which never replaces a file made
// meanwhile. A failure is reported and leaves no part of the copy.
QString layoutKopieren(const QString &ordner, const QString &layout, const QString &ort, const Namensfrage &frage);

// "Druckinfo" of the selected layout: asks "Wollen Sie die Druckinfos für die
// ausgewählte Liste wirklich löschen?"; on "Ja" without a layout "Es wurde
// kein Bericht ausgewählt.", otherwise the file is cleaned (see
// layoutdateiBereinigen). False when nothing was done.
bool druckinfoLoeschen(const QString &ordner, const QString &layout);

// "Druckinfo löschen" of the whole folder: asks "Wollen Sie die Druckinfos
// aller Berichte löschen?"; on "Ja" every layout file (".frx" in any case) in
// name order: a read-only one gives "Die Datei ist schreibgeschützt", an old
// binary layout without its memo file "FRT Datei fehlt: " and the file name;
// each other is shown by its path in the transient text and cleaned. Answers
// the number of files cleaned.
int alleDruckinfosLoeschen(const QString &ordner);

// Cleans one layout file: the text layouts of this system keep no printer
// setup and no start-up code (only the page and its orientation), so a file
// that reads as such a layout stays as it is; a read-only file gives "Die Datei
// ist schreibgeschützt"; a file that is no such layout (an old binary layout,
// unreadable, faulty) is named with the report layer's message and skipped.
// True when the file is a text layout.
bool layoutdateiBereinigen(const QString &datei);

} // namespace vz::berichte
