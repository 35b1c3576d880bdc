#pragma once

#include <QString>
#include <QStringList>

// The spreadsheet hand-over: a list is written as a spreadsheet file and
// handed to the desktop's spreadsheet program, which shows it.
//
// The list forms write their working cursor (curDrucken) with
// tkTabelleSchreiben, or with tkListeUebergeben, which also hands the file
// over. The file is written in the format of today's spreadsheet programs
// (Office Open XML, "XLSX"), whatever its extension: the old binary format
// of setting `tkEndung` ("XLS") is not written here, and the spreadsheet
// programs recognise the format by the content. The first row holds the
// field names (bold, frozen); numbers are numbers with the field's decimals
// and thousands separators, dates are dates (dd.mm.yyyy), logical values are
// logical values, so that the spreadsheet program shows them with the
// separators of its own language (1.234,50 in German) and computes with
// them; texts lose their trailing blanks.
//
// The hand-over speaks with the spreadsheet program in the command texts of
// the old macro interface (see platform/office/befehlstext.h): tkExcel97
// sends "[App.Minimize]", "[App.Maximize]", "[Open("<file>")]" and, when
// asked, the caller's queue. The spreadsheet program of this system is the
// desktop's: it knows the window commands (which have nothing to do here),
// the opening of a file (Open, FileOpen: the file is handed to the desktop
// when all commands have been sent), the read-only opening (a read-only
// copy in the temporary folder is handed over) and FileTemplates and
// ToolsProtectDocument of the read-only opening (nothing more to do). A
// condition ExistingBookmark(...) never holds in a spreadsheet, so the
// commands that the queuing procedures tie to a bookmark do nothing. Any
// other command word is refused: "Der Befehl ... ist der
// Tabellenkalkulation nicht bekannt und wird nicht ausgeführt." is shown,
// the rest of the queue is dropped and no file is handed over.
//
// Settings: `tkname` the family ("EXCEL97", or "EXCEL97ro" for the
// read-only opening), `tkpfad` the folder of "EXCEL.EXE" (only tkPfadCeck
// reads it: the desktop chooses the program), `tkDatPfad` the folder and
// `tkEndung` the extension of the proposed file names.
//
// The command queue belongs to the caller (mctkbefehl, its count ntkz is
// its size): the caller creates it empty, the queuing procedures append to
// it, tkStart sends it when its flag is true, and nothing here empties it.
//
// The procedures answer true, and false after a German message when the
// hand-over failed (no file written, no file handed over).

// Calls the procedure of the family that `tkname` names (trimmed, without
// regard to case): "EXCEL97" tkExcel97 with the file trimmed and the flag,
// "EXCEL97ro" tkEXCEL97ro with the file. Another family: "Die
// Tabellenkalkulation '<name>' (Einstellung tkname) ist nicht bekannt." and
// false.
bool tkStart(const QString &cDatei = {}, bool lSenden = false, const QStringList &mctkbefehl = {});

// Hands the file over (the desktop's spreadsheet program opens it), after
// the commands of the queue when lSenden is true. Without a file nothing is
// handed over. A file that does not exist: "Die Datei '<file>' ist nicht
// vorhanden." and false. When the desktop cannot hand the file over:
// "Excel konnte nicht gestartet werden !", CR LF and the desktop's reason,
// and false.
bool tkExcel97(const QString &cDatei = {}, bool lSenden = false, const QStringList &mctkbefehl = {});

// Read-only opening: a read-only copy of the file, in the temporary folder
// (glTempPfad), is handed over; the file itself cannot be changed from the
// spreadsheet program.
bool tkEXCEL97ro(const QString &cDatei);

// Appends the command text to the queue.
bool tkBefehl(QStringList &mctkbefehl, const QString &cBefehl);

// Runs a text: one whose first two characters are "TK" (any case) is the call
// of one of this library's procedures with literal arguments
// ("tkFettEin("ANREDE")", "tkStart("C:\liste.xls", .T.)"; the queue is the
// one given here); one beginning with "[" is queued with tkBefehl; anything
// else, and a call of a procedure this library does not have, shows "Das ist
// kein gültiger Befehl !", CR LF and the text, and answers false.
bool tkBefehlAusfuehren(QStringList &mctkbefehl, const QString &cBefehl);

// Queues "[FileOpen .Name = "<file>"]" (the file trimmed), only when the
// file exists and `tkname` is "EXCEL97".
bool tkDateiOeffnen(QStringList &mctkbefehl, const QString &cDatei);

// Queue "[if ExistingBookmark("<MARK>") then Bold 1]" (or "Bold 0") with the
// mark trimmed and in upper case, only when `tkname` is "EXCEL97".
bool tkFettEin(QStringList &mctkbefehl, const QString &cMarke);
bool tkFettAus(QStringList &mctkbefehl, const QString &cMarke);

// Queues one "[if ExistingBookmark("<MARK>") then Insert "<piece>"]" per
// piece of at most 190 characters of the text (a double quote in it written
// twice), only when `tkname` is "EXCEL97".
bool tkEinfuegen(QStringList &mctkbefehl, const QString &cMarke, const QString &cText);

// Empty when `tkpfad` is empty or "EXCEL.EXE" exists in that folder (found
// without regard to case), otherwise the value of `tkpfad` unchanged.
QString tkPfadCeck();

// The program file that `tkpfad` names: "EXCEL.EXE", or the folder, one "\"
// and "EXCEL.EXE".
QString tkProgrammPfad();

// The extension of a spreadsheet copy: setting `tkEndung` trimmed, except
// that "XLS" (any case), the binary format of old that this system does not
// write, becomes "XLSX" in the case given ("xls" gives "xlsx"): the copy is
// always an XLSX file (tkTabelleSchreiben).
QString tkEndung();

// The proposed file of a spreadsheet copy: the folder of setting
// `tkDatPfad` (the installation folder when it is empty), a unique
// eight-character name (glDateiName), "." and tkEndung.
QString tkDateiVorschlag();

// Writes the working cursor `cAlias` of the current data session (by
// default curDrucken) to the file cDatei as a spreadsheet (see above): the
// rows in the cursor's order and filter, the sheet named after the file. The
// file is written whole or not at all (an existing file stays as it was
// when writing fails). False after a German message when the cursor is not
// open, the file cannot be written, or the rows do not fit a sheet.
bool tkTabelleSchreiben(const QString &cDatei, const QString &cAlias = QStringLiteral("curDrucken"));

// tkTabelleSchreiben, then tkStart with the file.
bool tkListeUebergeben(const QString &cDatei, const QString &cAlias = QStringLiteral("curDrucken"));
