#pragma once

#include "klassen/glbericht/oreport.h"
#include "platform/report/document.h"
#include "platform/report/result.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class frmbasisform;

namespace vz::db {
class Session;
}

// What the report parameter forms (frmvonbisnurorder, frmvonbis,
// frmdatumkartei) hand to the dialogs and devices around them. The dialogs
// are forms of the report subsystem (forms/berichte), which builds on this
// library; the program installs them here when it starts, tests install
// their own. An empty function restores the default.
namespace vz::kl {

// The report choice (the form glToRepoAw): called with the report lines (a
// report name, optionally ";" and a description, one per line); leaves the
// chosen names, each followed by a carriage return, in the setting ToAwKey,
// or "" when nothing was chosen. Default: nothing can be chosen.
using Berichtswahl = std::function<void(const QString &berichte)>;
void setBerichtswahl(Berichtswahl wahl);
void berichtswahlAufrufen(const QString &berichte);

// The export dialog (glrepoexpoOeffnen): runs modally over the report form's
// open tables with the report object, whose `report` names the layout path.
// Default: the message that no export is set up, nothing written; the call
// then answers false.
using Exportdialog = std::function<void(const oreport &bericht, const std::shared_ptr<vz::db::Session> &sitzung)>;
void setExportdialog(Exportdialog dialog);
bool exportdialogAufrufen(const oreport &bericht, const std::shared_ptr<vz::db::Session> &sitzung);

// The chart window (glrepografikOeffnen) over the report form's open tables:
// the chart kind and the direct flag (draw, write curGrafikIni.Grafik_Datei,
// close without showing). Answers Grafik_Datei as the window left it.
// Default: the message that no chart is set up; nothing drawn.
using Grafikfenster =
    std::function<QString(const std::shared_ptr<vz::db::Session> &sitzung, int art, bool direkt)>;
void setGrafikfenster(Grafikfenster fenster);
QString grafikfensterAufrufen(const std::shared_ptr<vz::db::Session> &sitzung, int art, bool direkt);

// The two devices of a laid-out report: the preview window, maximised, from
// which the user prints after the printer choice (default
// vz::ui::showReportPreview), and the printer chosen in the printer dialog
// without a preview (default vz::ui::printReport).
using Berichtsgeraet = std::function<vz::report::Outcome(const vz::report::Document &dokument, QWidget *eltern)>;
void setBerichtsvorschau(Berichtsgeraet vorschau);
void setBerichtsdrucker(Berichtsgeraet drucker);
vz::report::Outcome berichtsvorschauZeigen(const vz::report::Document &dokument, QWidget *eltern);
vz::report::Outcome berichtDrucken(const vz::report::Document &dokument, QWidget *eltern);

// The spreadsheet copy of curDrucken of `sitzung`, as the report forms write
// it: the save dialog offers a new name in the folder of setting `tkDatPfad`
// (tkDateiVorschlag); a confirmed name gets curDrucken as a spreadsheet, which
// is then handed to the spreadsheet program (tkStart). A dialog left without
// a name writes nothing. True when the file was written.
bool curDruckenAlsTabelle(QWidget *form, const std::shared_ptr<vz::db::Session> &sitzung);

// The print ("R", any kind but "E") or the spreadsheet ("E", either case) of
// an overview's list as shown: an empty list gives "Es wurden keine
// entsprechenden Datensätze gefunden !"; a print without the form's `bericht`
// "Für diese Übersicht ist kein Standard Ausdruck in der Programmverwaltung
// hinterlegt!". Otherwise `druckcursorBauen` builds curDrucken in the form's
// session, which the base form's print shows in the preview or
// curDruckenAlsTabelle writes. The personal-data log gets `logGedruckt` or
// `logExportiert` (no person, no log name) only when the list was put out, so
// a cancelled save dialog logs nothing; an empty text logs nothing. True when
// put out.
bool uebersichtAusgeben(frmbasisform &form, const QString &art, bool listeLeer,
                        const std::function<bool()> &druckcursorBauen, const QString &logGedruckt,
                        const QString &logExportiert);

} // namespace vz::kl
