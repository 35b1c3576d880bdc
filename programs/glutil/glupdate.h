#pragma once

#include <QString>

// Update check and download, and the transfers of files to a web server.
//
// The maker's update server is the http or https address of setting
// `updateserver`; below it the folder "vers" holds "version.txt" (the current
// program version, dotted, for example 5.9.601), "update_version.txt" (the
// version of the newest update package) and the archives "vr_exen" + the
// version's digits + ".zip". An empty `updateserver` means no update server:
// the checks and offers answer false without a message, as they do when the
// server does not answer.
//
// A version file is read whole (at most 1 KB), trimmed, and must be a dotted
// number ("5.9.601": digits, single dots between them, at most 18 digits);
// anything else is shown as "Die Versionsdatei '<name>' des Update-Servers
// enthält keine gültige Versionsnummer." and the check answers false. The
// files are read into memory; no temporary file is written.
//
// The archive is downloaded whole or not at all (see glDownloadDatei) and is
// never unpacked or run by these procedures: the unpacker programs are
// started by glUpdateEntpacken and glUpdate53Entpacken, after the user's
// confirmation.

// ---- Version rules ---------------------------------------------------------

// The digit text of a version: the text with every "." removed.
QString glVersionZiffern(const QString &cVersion);

// The number of a version: the numeric value of its digit text, read as far as
// it holds a number (leading blanks and a sign are allowed, reading stops at
// the first other character; 0 when none). 5.9.100 gives 59100, which is
// greater than 5999 of 5.9.99.
qint64 glVersionNummer(const QString &cVersion);

// The main number: the numeric value of the first two characters of the digit
// text (59 for 5.9.601, 60 for 6.0.100).
qint64 glVersionHauptnummer(const QString &cVersion);

// The name of the update archive of a version: "vr_exen" + digit text + ".zip".
QString glUpdateArchiv(const QString &cVersion);

// ---- Checks and offers -----------------------------------------------------

// True when "version.txt" on the update server holds a newer build of the
// running main version: the main numbers are equal and the server's number is
// greater. The server's version goes into setting `versionftp`.
bool glCheckUpdate(const QString &cVersion);

// True when the main number of "update_version.txt" is greater than the
// running version's. The server's version goes into `versionupdateftp`.
bool glCheckVersionsUpdate(const QString &cVersion);

// Offers the version of "version.txt" for download. False when the version
// file cannot be fetched (or is not valid), the user declines, or the
// download fails; true otherwise. The server's version goes into `versionftp`.
//  - Not newer than cVersion: box "Sie haben die aktuellste Version!", true.
//  - The first three characters of the two version texts differ, or the
//    archive is already in the programs folder (setting `prgpfad`, where the
//    download puts it): true, nothing more.
//  - Otherwise the question "Möchten Sie die aktuelle Version (<version>)
//    herunterladen?" (default Nein); Ja downloads "vers/<archive>" into the
//    programs folder (setting `prgpfad`) and, once it is there whole, writes
//    "Aktuelle Version wurde heruntergeladen!(<version>)" to the log book.
bool glUpdate(const QString &cVersion);

// As glUpdate, but the server's version goes into `versionupdateftp`.
bool glUpdateVersion(const QString &cVersion);

// ---- Transfers -------------------------------------------------------------

// Downloads cUrl into the file cDatei, always from the server, never from a
// cache. The file is written only when it came whole: the server answered,
// as many bytes came as it announced and, when the server publishes a
// checksum beside the file (cUrl + ".sha256", SHA-256 as sha256sum writes
// it), the bytes match it. Until then the bytes go to a temporary file beside
// cDatei; on any failure cDatei stays as it was and nothing is left behind.
// The status bar shows "Download Datei..." with the progress.
// Failures: the transient note "Es konnte keine Verbindung aufgebaut werden"
// when no transfer can be set up, "Versionstrigger antwortet nicht" when the
// address cannot be reached or does not answer; a transfer that broke off, a
// checksum that does not match or a file that cannot be written is shown
// with glFehler (naming the file, which was not saved). True only when the
// file was written.
bool glDownloadDatei(const QString &cUrl, const QString &cDatei);

// The size the server announces for cUrl (Content-Length of a GET whose body
// is not read); 0 when it announces none or on any failure.
qint64 glDateiHttpBytes(const QString &cUrl);

// Stores the local file cDatei on the FTP server cServer ("host", "host:port",
// optionally with "ftp://" in front; standard port 21) as cZielname, logged in
// with cUser and cPasswort, in active mode, in the server folder "httpdocs"
// when it can be entered (otherwise in the login folder), as a binary
// transfer. The password is never logged or shown.
// Failures, shown with glFehler: "Es konnte keine Verbindung zum Server
// '<server>' hergestellt werden!" when the server cannot be reached or
// refuses the login; "Es ist ein Fehler beim Dateiupload aufgetreten!" when
// the server refuses the file or the transfer breaks off; a target name that
// is no plain file name, or a local file that cannot be read, is named in a
// message of its own. True when the server holds the whole file.
bool glFtpUpload(const QString &cServer, const QString &cUser, const QString &cPasswort, const QString &cDatei,
                 const QString &cZielname);

// The text as a file name for a web server: without "/", "\", ":", "*", "?",
// "'", "<", ">" and "|", with "ae", "Ae", "ue", "Ue", "oe", "Oe" and "ss" for
// "ä", "Ä", "ü", "Ü", "ö", "Ö" and "ß", and "+" for every blank.
QString glDateiNameInternet(const QString &cText);

// ---- Unpackers -------------------------------------------------------------

// Starts the update unpacker of a new build: the program named by setting
// `updateprogramm` (default "vr_update.exe", a file of the working folder),
// after the question "Soll die heruntergeladene Version jetzt mit '<program>'
// entpackt werden?" (default Nein). The program must exist (otherwise "Das
// Programm '<path>' ist nicht vorhanden.") and is started as a process
// without arguments, never through a shell. True when it was started.
bool glUpdateEntpacken();

// The same for the unpacker of a new main version: setting
// `update53programm`, default "update53.exe".
bool glUpdate53Entpacken();
