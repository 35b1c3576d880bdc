#pragma once

#include <QString>

#include <functional>
#include <optional>

// The folders and file names through which the system finds its files, so
// that no form builds a path by itself.
//
// The rule for results:
//   - A folder or file that code uses to reach files is a path of this
//     machine: "\" and "/" of the setting both separate, a relative path
//     resolves against the installation folder (the working folder), a drive
//     letter or UNC prefix maps through setting `laufwerke`
//     ("X:=/srv/vazido;\\server\share=/mnt/share", see vz::DriveMap), and the
//     path is looked up ignoring case but preferring an exact match (what does
//     not exist keeps the case given). Folders end in "/".
//   - A text that goes back into the settings (glAktuellerSetPath) keeps the
//     ini file's text, with "\" added.
//   - An empty folder setting names the installation folder.
//   - A path on a drive or share that `laufwerke` does not map is reported with
//     glFehler (naming the path, the drive and the setting) and the procedure
//     answers an empty text, never a path somewhere else; callers treat an
//     empty answer as "no folder".

// Turns a path text of a setting or a file into a path of this machine (see
// the rule above), without a trailing "/". Empty, after the report, when its
// drive or share is not mapped.
QString glLokalerPfad(const QString &cPfad);
// The same for a folder: the path with a trailing "/".
QString glLokalerOrdner(const QString &cPfad);

// The database folder: the folder of the current database of the calling set
// of open tables (see glSetAktuelleDatenbankPfad); when none is current, the
// first folder of setting `setpath` (folders separated by ";") that holds the
// database file "vazido.db", else the first folder of `setpath`. The log
// files, the attachment memo files and the document-archive tables lie
// there; the folders of past business years are its siblings ("dat2023").
QString glDBCPfad();

// The data layer registers here how to find the folder of the current
// database of the current set of open tables; the function answers an empty
// text when no database is current. An empty function removes it.
void glSetAktuelleDatenbankPfad(std::function<QString()> ordner);

// The first folder of `setpath`: the text before the first ";" (all of it
// when there is none), trimmed. The programs open the database from there.
QString glDBCPfad1();

// The folders of `setpath` after the first ";" (all of `setpath` when there is
// none), each trimmed and resolved, joined by ";" when there are several.
QString glDBCPfad2();

// A path under the installation's base folder (setting `datenpfad`): the base
// folder followed by cPfad ("kunden\" gives the folder of customer hook
// programs, "kunden\import.exe" a file in it). cPfad empty or ending in a
// separator gives a folder (with "/"), otherwise a file. Pass the whole rest
// here rather than appending it to the answer, so that it is looked up too.
QString glPfad(const QString &cPfad = {});

// The working folder of the running program, which is the installation folder.
QString glPRGPfad();

// The folder of the system's programs (vr_start, vr_system, vr_report, ...),
// where one program finds another, as a path text for glProgrammDatei and
// glLokalerOrdner: setting `prgpfad` with "\" added unless it ends in a
// separator (a relative one resolves against the installation folder), or,
// when it is empty or missing, the folder of the running program with "/".
QString glProgrammOrdner();

// The temporary folder: setting `tvtemppfad`, or, when it is empty, the
// machine's temporary folder.
QString glTempPfad();

// The search path as the ini file (setting `inidatei`, Windows-1252) gives it
// now: the value of the last line whose first seven characters are "SETPATH"
// (any case), the text after its first "=", with "\" added unless it ends in
// "\" or "/". Used to return to the current year's data after a business-year
// switch. No value, after glFehler with the file's name and
// " nicht vorhanden !", when the file cannot be read; no value either, after
// glFehler, when the file has no SETPATH line with a value, so that the caller
// keeps its search path rather than take an empty one.
std::optional<QString> glAktuellerSetPath();

// The attachment memo file pcFile + ".FPT" (callers pass "ANLAGE"): the
// file in the database folder when it exists there; otherwise, at
// installations that keep attachment files apart (`setpath` holds "AU00",
// "VAZIDO AUFTRAG" or "VAZIDO_AUFTRAG"), the file in the second folder of
// `setpath`, whether it exists or not; otherwise the file in the database
// folder, to be created with the name in upper case.
QString glAuftDatPfad(const QString &pcFile);

// Eight upper-case letters and digits made from the current date and time;
// names made one after another in a program always differ, also within the
// same millisecond.
QString glDateiName();

// cDatei trimmed, ".", and the word-processing extension (setting `tvendung`).
QString gltvEndung(const QString &cDatei);

// A word-processing document under the base folder: glPfad of cPfad and
// gltvEndung(cDatei).
QString glPfadDatei(const QString &cPfad, const QString &cDatei);

// The text without "/", "\", ":", "*", "?", "'", "<", ">" and "|" (the double
// quote stays), to serve as part of a file name.
QString glDateiNameOhneSonderzeichen(const QString &pcDatei);
