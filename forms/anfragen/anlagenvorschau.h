#pragma once

#include <QString>

#include <functional>

class QLabel;
class QWidget;

// What the two attachment forms (veanlagen, veauananfm) share: the preview of
// a file, the file dialog of "..." / "Hinzufügen" and its start folder.
namespace vz::anfragen {

// Shows `pfad` in the preview label: the picture scaled to fit with its
// proportions kept; with `platzhalter` a PDF, Excel or Word file shows its
// placeholder picture (bhAnlagenFormat) from the installation folder when it
// is there; any other file, or a missing placeholder, is named as text. An
// empty path clears and hides the label. Answers the file that is shown (the
// placeholder's or the file's own path; "" for a text).
QString vorschauZeigen(QLabel *vorschau, const QString &pfad, bool platzhalter);

// The start folder of the file dialog: `letzterPfad` when set; else setting
// `user_anlapfad` when not empty; else "Eigene Dateien" under the user's home
// path (environment variable HOMEPATH, else the home folder).
QString startordner(const QString &letzterPfad);

// The file dialog: opened in `startordner` (empty: no particular folder),
// showing all files, with the caption, the file-name label and the accept
// button given; answers the chosen file or "" when left without one. Tests
// install their own; an empty function restores the dialog.
struct Dateidialog {
    QString titel, dateiname, auswahl;
    bool filter = false; // the types "Alle Dateien", "Bilder", "Excel", "Word", "PDF"
};
using Dateiwahl = std::function<QString(QWidget *eltern, const QString &startordner, const Dateidialog &art)>;
void setDateiwahl(Dateiwahl wahl);
QString dateiWaehlen(QWidget *eltern, const QString &startordner, const Dateidialog &art);

} // namespace vz::anfragen
