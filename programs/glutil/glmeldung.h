#pragma once

#include <QString>

// Messages, questions and the log files of the global procedure library.
//
// Setting `ohnemeldungen` decides what happens to information and error
// messages: "0" shows them in a box, "1" appends them to the log book instead
// (a program can then run without anybody at the screen), any other value
// neither shows nor logs them. Questions are always shown.
//
// The log files lie in the database folder (glDBCPfad()). LOGBUCH.BIN and
// ZEITPERS.FPT hold records of 252 bytes: 250 characters of text (cut or
// padded with blanks) and CR LF; err_log.bin holds the same text unpadded,
// followed by CR LF. Every file is Windows-1252, one byte per character.
// The record text is the user id (setting `kennwort`), a blank, "HH:MM", a
// blank, the date, a blank and the message; a message may hold line breaks,
// so the files are read by the record length, not by lines.

// Information box "Meldung". With plLogbuch the text is also written to the
// log book. Always true.
bool glMeldung(const QString &pcMeldung, bool plLogbuch = false);

// Error box "Fehler"; otherwise as glMeldung. Always true.
bool glFehler(const QString &pcFehler, bool plLogbuch = false);

// Error box "Fehler" with an error number: the number right-aligned in four
// characters, a blank and the trimmed text ("1884 Ein Datensatz ..."). Logged
// only when `ohnemeldungen` is "1". The extra text of the engine is accepted
// and ignored. Always true.
bool glError(int nFehler, const QString &cFehler, const QString &extra = {});

// The status bar of the main window; an empty text clears it. Always true.
bool glKommentar(const QString &cKommentar);

// Question "Frage" with Ja and Nein, which cannot be left otherwise. Nein is
// the default button, Ja when plDefaultJa. True for Ja.
bool glFrageJN(const QString &cFrage, bool plDefaultJa = false);

// Question "Frage" with Ja, Nein and Abbrechen, Ja the default button:
// 1 for Ja, 2 for Nein, 3 for Abbrechen, Escape or the close button.
int glFrageJNA(const QString &cFrage);
int glFrageJNAlle(const QString &pcFrage = {});

// Appends one record to LOGBUCH.BIN, or to the file pcLogbuch in the database
// folder (a plain file name, used exactly as given: see the gllog names
// below). False, after the error "Logbuch konnte nicht angelegt werden !",
// when the file can be neither opened nor created or the record does not fit
// (a full disk: the file keeps its whole records and nothing of this one); an
// existing file is never emptied. While a transaction level is open the error
// goes to standard error instead of a box.
bool glLogbuch(const QString &pcText, const QString &pcLogbuch = {});

// Appends one scrambled record to ZEITPERS.FPT: the record text followed by
// "#!#", the key and "#!#", the name, scrambled with glCrypt, then cut and
// padded; the padding and the line end stay plain. Result as glLogbuch.
bool glLogPers(const QString &pcText, const QString &pcPers_nr, const QString &pcLogname);

// Appends one unpadded record to err_log.bin or to the file pcLogbuch in the
// database folder. Result as glLogbuch.
bool glErrLog(const QString &pcText, const QString &pcLogbuch = {});

// The log files of the system, named exactly so (no extension is added).
namespace gllog {
inline constexpr QLatin1String LOGBUCH{"LOGBUCH.BIN"};
inline constexpr QLatin1String ZEITPERS{"ZEITPERS.FPT"};
inline constexpr QLatin1String ERR_LOG{"err_log.bin"};
inline constexpr QLatin1String FOXLINK{"LOG_FOXLINK"};         // hand-over to KVB_FoxLink.exe
inline constexpr QLatin1String REDARI_IMEX{"LOG_REDARI_IMEX"}; // REDARI Mobil synchronisation
inline constexpr QLatin1String PB_IMEX{"LOG_PB_IMEX"};         // PB MoBeLe synchronisation
inline constexpr QLatin1String MOBKORR{"log_mobkorr.bin"};     // saving and booking corrected mobile batches
inline constexpr QLatin1String TRESLAU{"log_treslau"};         // trace of the quick booking entry's save
} // namespace gllog
