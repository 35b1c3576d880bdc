#pragma once

#include <functional>

#include <QDate>
#include <QString>
#include <QStringList>

// Outside programs and installation hooks of the domain rules: the order
// hook, the start-of-day runs, the link program of the outside order
// database, the marker files of the mobile links, the request export and the
// attachments of requests.
//
// Every outside program starts through glProgrammStarten (an argument list,
// never a shell) and is named by a setting that holds the command of this
// machine; when that setting is empty, the file of the program's Windows name
// in the folder of its folder setting is meant (bhAussenprogramm). A program
// that is missing or cannot be started gives a German message and a line in
// the log book; the programs started here are not waited for.

// The command of an outside program: setting `pcProgrammEinstellung`, trimmed,
// or, when it is empty, setting `pcOrdnerEinstellung` trimmed (a separator
// added when missing) followed by `pcDateiname`.
QString bhAussenprogramm(const QString &pcProgrammEinstellung, const QString &pcOrdnerEinstellung,
                         const QString &pcDateiname);

// Starts the outside program `pcProgramm` (as bhAussenprogramm gives it) with
// the arguments, without waiting. A missing program or a failed start: the
// German message of glProgrammStarten and the log-book line "Das Programm
// '<command>' konnte nicht gestartet werden." False then.
bool bhAussenprogrammStarten(const QString &pcProgramm, const QStringList &argumente);

// ---- the order hook ---------------------------------------------------------

// Runs the hook program of setting `auftragss` (a bare file name in the folder
// of setting `fxppfad`; empty: nothing) with the mode (1 a new order saved, 2
// a changed order saved, 3 an order deleted) and the trimmed order number,
// through the hook runner. A hook that is missing or whose name is refused is
// written to the log book once per program run; later calls skip it. True
// when no hook is set or it ended with status 0.
bool bhAuftragSS(int pnModus, const QString &pcAuft_nr);
// Forgets which order hooks were found missing (a new program run; tests).
void bhAuftragSSVergessen();

// ---- the start-of-day runs --------------------------------------------------

// The database reorganisation at the first start of a day: only when setting
// `startenmitreorg` is "1" and `vvdat` lies before today, `reorganisation`
// runs (the program passes the unattended reorganisation). The marker file
// "vvdat.dmy" in the data folder stands while it runs and is removed after,
// also when the run fails. Always true.
bool bhStartenReorg(const std::function<void()> &reorganisation);

// The time preprocessing at the first start of a day: only when `vvdat` lies
// before today. Opens by name, in this order: "vepevove" with the arguments
// "", "" and true; the staff overview "vepersue" when `vvmitsondertagen` is
// "1" and `pcExe` (the program code) is not "VR_PLANUNG"; with
// `tourautobuch` "1" the tour booking form "vetourbuch" while `toawkey` holds
// "AUTOBUCH;" and the former `vvdat` as yyyymmdd, and the status text
// "Automatische Buchungen werden durchgeführt - Bitte warten" stands.
// `toawkey` and the status text are cleared afterwards. A form the program
// does not hold is written to the log book and the run goes on. Always true.
bool bhStartenVorverarbeitung(const QString &pcExe);

// ---- the link program of the outside order database ---------------------------

// The argument text of the link program for one record: `exportdbprgpfad`
// trimmed, `exportDbKvbBau` as stored, `pcWas`, `pcKey` and `pcModus`, joined
// by "{T}".
QString bhExportDBKvbBauText(const QString &pcWas, const QString &pcKey, const QString &pcModus);
// The same for a special-day period of a person: folder, target name,
// `pcWas`, the two kinds, the mode, the first and last day as dd.mm.yyyy and
// the person number (nine parts).
QString bhExportDBKvbBauSZeitText(const QString &pcWas, const QString &pcZson1, const QString &pcZson2,
                                  const QString &pcModus, const QDate &pdVonDatum, const QDate &pdBisDatum,
                                  const QString &pcPers_nr);

// Starts the link program (setting `kvbfoxlinkprogramm`, else
// `exportdbprgpfad` + "KVB_FoxLink.exe") with the argument text as its one
// argument and appends the text to LOG_FOXLINK whether or not it started.
// True when it started.
bool bhExportDBKvbBau(const QString &pcWas, const QString &pcKey, const QString &pcModus);
bool bhExportDBKvbBauSZeit(const QString &pcWas, const QString &pcZson1, const QString &pcZson2,
                           const QString &pcModus, const QDate &pdVonDatum, const QDate &pdBisDatum,
                           const QString &pcPers_nr);

// ---- marker files -----------------------------------------------------------

// Creates the empty marker file `pcFile` (an existing one is emptied) in the
// data folder, the first folder of setting `setpath`, and answers its full
// path. When it cannot be created, "Die Datei <path> kann nicht angelegt
// werden." is reported and the path is still answered (the file does not
// exist then); an unmapped folder answers an empty text after its report.
QString bhDMYFileAnlegen(const QString &pcFile);

// ---- the request export -------------------------------------------------------

// Copies every request of `auft` whose `status` is above 2 into a new Visual
// FoxPro table "exanfr.dbf" (with its memo file, the fields of `auft`) in the
// temporary folder and copies the table's files into the folder of setting
// `exportpfad`. `auft` is opened under an alias of its own and closed again.
// A missing export folder or a table that cannot be written: a German message
// and false; nothing is left half-written in the export folder.
bool bhExportAuft();

// ---- request attachments --------------------------------------------------------

// Stores the files that the caller's cursor `curAnlagenListe` lists (column
// `datei`, full paths) as one zip archive in the caller's `anlage` row of the
// request (tag `anlage_1`), appending the row when there is none; an empty
// list deletes the row. Member names: a file whose name begins with a digit
// and contains "_" keeps it and sets the current number (the digits before
// the first "_"); any other gets the current number raised by 1, or with no
// current number the row count from 0, then "_" and its name. A new row's
// `anlage_nr` is drawn inside the save's transaction. `anlage` is saved; the
// caller's selected alias is selected again. A file that cannot be read
// stops before anything changes, with a German line naming it. True when the
// save went through.
bool bhAuftAnlagenSpeichern(qint64 pnAnfrage_nr);

// The member names bhAuftAnlagenSpeichern gives to the bare file names listed
// (an empty entry stands for a row without a file and keeps an empty name).
QStringList bhAnlagenNamen(const QStringList &dateinamen);

// The picture standing for an attachment file: ".PDF" "DMYPDF.JPG"; ".XLS",
// "XLSX" "DMYEXEL.JPG"; ".DOC", "DOCX" "DMYWORD.JPG" (the last four
// characters of the trimmed name, case ignored); any other the name itself.
QString bhAnlagenFormat(const QString &pcAnlage);
