#pragma once

#include "klassen/glbericht/frmfortschritt.h"
#include "klassen/glbericht/oreport.h"
#include "platform/report/export.h"

#include <QList>
#include <QString>


namespace vz::db {
class Session;
}

// The export of a prepared report into a file, as the export dialog
// glrepoexpo ("Drucken Export") runs it: the caller has filled its working
// cursor `curDrucken` and names the layout in its report object; the export
// writes the layout over those rows into a file of the chosen format, opens
// the file with the program the desktop has for it when asked, and mails it
// when asked.

// ---- formats

// One output format: the text the dialog shows, the code it keeps (the
// combo's bound value) and the extension its files get.
//   "PDF-Format"       PDF   .pdf   the pages as they print
//   "Word"             DOC   .docx  a WordprocessingML document (the binary
//                                   Word format of old is not written)
//   "Word Text"        FDOC  .txt   plain text in Windows-1252
//   "HTML"             HTML  .html
//   "RichText Format"  RTF   .rtf
//   "Microsoft Excel"  XLS   .xlsx  the rows as a sheet (the binary Excel
//                                   format of old is not written)
//   "XML"              XML   .xml
struct glExportFormat {
    QString anzeige;
    QString code;
    QString endung; // without the dot, lower case
    vz::report::ExportFormat format;
};

// The formats in the order the dialog offers them; PDF first (its preset).
const QList<glExportFormat> &glExportFormate();
// The format of a code (any case, blanks around it ignored); nullptr when the
// code names none.
const glExportFormat *glExportFormatFuer(const QString &code);

// ---- file names
// Paths are texts as the settings hold them (".\EXPORT\gl_todo.pdf"); they are
// turned into paths of this machine only when the file is written.

// The export folder: setting `tempexportpfad` when it is not empty, else
// `exportpfad`; "\" is appended when it ends in neither "\" nor "/".
QString glExportOrdner();

// The file proposed for a layout: the export folder, the layout's file name
// without its last four characters (".frx") and ".pdf".
// ".\listen\gl_todo.frx" with the folder ".\EXPORT\" gives ".\EXPORT\gl_todo.pdf".
QString glExportVorschlag(const QString &layout);

// The file after another format was chosen: unchanged when it ends (any case)
// with "." and the format's extension; otherwise, when its name ends in an
// extension of three or four letters, that extension is replaced, else the
// extension is appended ("liste" becomes "liste.html"). An empty path stays
// empty, so that the export asks for a file.
QString glExportDateiFuerFormat(const QString &datei, const QString &code);

// The file picked in the file dialog: empty when the dialog was left without a
// choice; a name that does not end (any case) with "." and the format's
// extension gets it appended (after a dot, unless the name ends with one).
QString glExportDateiGewaehlt(const QString &gewaehlt, const QString &code);

// ---- the export run

// What the dialog asks for.
struct glExportAuftrag {
    QString datei;            // the output file (getAusgabeDatei)
    QString code = QStringLiteral("PDF"); // getcboAusgabeFormat
    bool autoStarten = true;  // " Mit verknüpfter Anwendung starten"
    bool perEMail = false;    // " Per E-Mail verschicken"
};

// One export (the dialog's "Weiter"). True when the file was written and,
// when the mail was asked for, the mail went out or was handed to the mail
// program (or the mail setting `email` sends nothing, as it says).
//   - An empty file name: "Sie müssen eine Ausgabe-Datei angeben" (English
//     with setting `sprache` "E"), false.
//   - The layout `bericht.report` is prepared over `curDrucken` of `sitzung`
//     (glBerichtLauf) and written in the format into the file; meanwhile the
//     progress object shows how far it is (without one, a frmfortschritt
//     captioned with `bericht.bezeichnung`, released when the file is done).
//     A layout or cursor that cannot be used and a file that cannot be
//     written are reported with glFehler; the run then answers false, nothing
//     is opened or mailed, and an existing file of that name stays as it was.
//   - A stop request leaves no file: the status bar says
//     "Der Export wurde abgebrochen.", false, nothing is mailed.
//   - The written file is opened with glDocumentOpen when autoStarten is set.
//   - The mail (perEMail) goes through glMailTo to `bericht.emailto`, subject
//     `bericht.bezeichnung`, no text, the file attached, by setting `email`.
//     Without a recipient nothing is mailed and glMeldung says so; a failed
//     mail has been reported by glMailTo. Either answers false.
bool glDruckExportieren(vz::db::Session &sitzung, const oreport &bericht, const glExportAuftrag &auftrag,
                        glFortschrittObjekt *fortschritt = nullptr);

// ---- the PDF files of the report forms' PDF button

// Their folder: a folder of the user's own (mode 0700, a name nobody can
// foresee; vz::report::privateOutputFolder) in the temporary folder
// (environment variable TMP when set, else the machine's), made at the first
// PDF of the program run; with "/" at the end. It outlives the program, so
// that the viewer can still show its files, and glPdfOrdnerLeeren clears it
// at a later start. Empty, after glFehler ("Im Ordner '<TMP>/' kann keine
// PDF-Datei angelegt werden."), when it cannot be made.
QString glPdfOrdner();

// Clears the PDF folders of the user's earlier program runs (not those of
// programs that still run); every program calls it when it starts.
void glPdfOrdnerLeeren();

// A new PDF file in `ordner` (a folder of this machine): the name (the
// form's PDF prefix, else the layout's name) without the characters a file
// name cannot hold (glDateiNameOhneSonderzeichen), "_", the time of day as
// HH_MM_SS, "_", the running number of the layout in two digits and ".pdf".
// The file is created empty, which takes the name; when the name is taken
// already (a run in the same second), "_2", "_3", ... goes before ".pdf"
// until a free name is found, so that no earlier file is overwritten. Empty,
// after glFehler, when no file can be created in the folder.
QString glPdfDateiName(const QString &ordner, const QString &name, int nummer);

// The PDF button of a report parameter form, for one layout: the layout (a
// path as the settings hold it) over `curDrucken` of `sitzung` as a PDF file
// in glPdfOrdner() named by glPdfDateiName, with the progress caption
// "PDF wird erstellt --> " and the layout, opened afterwards when `oeffnen`
// is set. Answers the file's path, or empty when nothing was written (every
// failure has been reported, and the name taken for it is given back).
QString glDruckenPdf(vz::db::Session &sitzung, const QString &layout, const QString &name, int nummer, bool oeffnen,
                     glFortschrittObjekt *fortschritt = nullptr);
