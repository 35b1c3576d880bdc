#pragma once

// What the three report parameter forms share: the choice of the reports to
// run, the layout files of the lists folder, a layout put out on the printer
// or in the preview, and the spreadsheet copy of curDrucken.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class oreport;

namespace vz::db {
struct DataSettings;
class Session;
} // namespace vz::db

namespace vz::kl::ausgabe {

// The report lines of `cbericht`: report names separated by commas become
// lines; lines are split at CR and LF, trimmed, and empty ones dropped.
QStringList berichtZeilen(const QString &cbericht);

// The name of a report line: the text before an optional ";" and its
// description, trimmed.
QString berichtName(const QString &zeile);

// The reports a run puts out, in order: with more than one line the user
// chooses in the report choice (Berichtswahl, which answers in ToAwKey);
// nothing chosen gives "Sie haben keinen Bericht ausgewählt!" and no value.
// ToAwKey is empty afterwards. With one line its name.
std::optional<QStringList> berichteWaehlen(const QString &cbericht);

// The layout file of a report as the settings name it: setting `listenpfad`
// (with "\" added unless it ends in a separator), the name and ".frx".
QString layoutDatei(const QString &name);

// True when the layout file exists (its name found without regard to case);
// otherwise the message: the layout file, CR, "Die hinterlegte Liste ist
// nicht vorhanden!".
bool layoutVorhanden(const QString &datei);

// The message of a run without rows: "Es wurden keine entsprechenden
// Datensätze gefunden !".
void keineDatensaetze();

// The layout over curDrucken (and curInfo) of `sitzung` on the printer
// chosen in the printer dialog (`drucker`) or in the preview; `ohneDetail`
// leaves the detail lines out. False after the message when the layout is
// faulty, names a column curDrucken lacks, or the printer fails. A printer
// dialog left without a choice prints nothing and is no failure.
bool layoutAusgeben(QWidget *form, vz::db::Session &sitzung, const QString &datei, bool drucker, bool ohneDetail);

// The output of a run: the reports of `cbericht` chosen (berichteWaehlen);
// each layout in turn checked (layoutVorhanden) and put out on the printer
// or in the preview (layoutAusgeben), or, with `exportieren`, handed to the
// export dialog with `bericht`, whose `bezeichnung` and `report` become the
// layout file. False at the first report that was not put out (the reports
// after it are not run).
bool berichteAusgeben(QWidget *form, const std::shared_ptr<vz::db::Session> &sitzung, const QString &cbericht,
                      bool drucker, bool exportieren, bool ohneDetail, oreport &bericht);

// The spreadsheet copy of curDrucken. With `csv` false: `excelfelder` runs
// when `felder` is set; the save dialog offers a new name in the folder of
// setting `tkDatPfad` (tkDateiVorschlag); a confirmed name gets curDrucken of
// `sitzung` as a spreadsheet, which is then handed to the spreadsheet
// program (tkStart). With `csv` true the form's `csvfelder` carries the
// export out, given that folder. The process's working folder is never
// changed: relative paths of the settings resolve against it.
bool excelAusgeben(QWidget *form, const std::shared_ptr<vz::db::Session> &sitzung, bool csv, bool felder,
                   const std::function<bool()> &excelfelder, const std::function<bool(const QString &ordner)> &csvfelder);

// A data session of its own for a report form whose data environment holds
// no table (so that it has none): on the database of the program's current
// session, else on the database of the data folder, with the data settings
// the data environment would have given it. Null when neither is there.
std::shared_ptr<vz::db::Session> eigeneSitzung(const vz::db::DataSettings &einstellungen);

// The session made current while `tun` runs, the one before restored after.
void inSitzung(const std::shared_ptr<vz::db::Session> &sitzung, const std::function<void()> &tun);

} // namespace vz::kl::ausgabe
