#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <source_location>

// The error handlers of the global library.
//
// glErrorHandling turns a run-time error into the error report
// "std_errorreport.frx" of the lists folder (setting `listenpfad`), or, when
// that layout is missing, into the box "Fehler" with the form concerned, the
// message, the line number and the failing source line; the program then
// goes on. Two errors are handed back to the caller in the result slot
// `ToAwKey` of the settings object instead of being reported: 3, a file in use
// by others, and 7, a file that is to be created but exists already.
//
// The form concerned is the last form of the program's list of open forms
// (vz::ui::openForms()); without one, name and caption are empty.
//
// What "the error that has just occurred" is here: a C++ exception that
// escapes a step run with glFehlerbehandelt, an exception that nothing caught
// (std::terminate) and a fatal message of Qt (qFatal). The last two end the
// program after the report, as they must; memory faults and other signals are
// not caught, since nothing can be shown safely once memory is corrupt.

// The error numbers the handler hands back instead of reporting.
inline constexpr int glFehlerDateiInBenutzung = 3;
inline constexpr int glFehlerDateiVorhanden = 7;

// The texts handed back in `ToAwKey`.
QString glTextDateiInBenutzung(); // "Datei wird zur Zeit noch von anderen Bentuzern verwendet."
QString glTextDateiVorhanden();   // "Datei ist bereits vorhanden!"

// One error with what the report shows of it.
struct glLaufzeitfehler {
    int nummer = 0;    // the error number (0 when the error has none)
    QString meldung;   // the error message
    QString quelle;    // the failing source line; here the function (and file) of the failing step
    int zeile = 0;     // its line number
};

// The one row of the report's working cursor `curDrucken`.
struct glFehlerreportZeile {
    QString meldung;  // memo
    int zeile = 0;    // N 4
    int fehlerid = 0; // N 4
    QString programm; // C 200: form name, "(", caption, ")"
    QString source;   // memo
};

// The row for `fehler` and the form concerned.
glFehlerreportZeile glFehlerreportFuellen(const glLaufzeitfehler &fehler);

// The detail text of box and log, lines ended by CR: with `mitHinweis` first
// "Der Fehlerreport 'std_ErrorReport' ist nicht hinterlegt." and two CR, then
// "----- Ausgabe Fehler:", "----- Programm:", "----- Meldung:" and
// "[Zeile: <n>(<source line>)]".
QString glFehlerDetailtext(const glFehlerreportZeile &zeile, bool mitHinweis);

// The layout file "std_errorreport.frx" of the lists folder when it exists
// (found ignoring case), else "".
QString glFehlerreportDatei();

// How the report is shown: the report layer installs a function that fills
// `curDrucken` with the row, runs the layout and opens the preview (with the
// printer choice). It answers false when it could not show the report; the
// handler then shows the box instead. Without one installed, the box is shown.
using glFehlerreportAusgabe = std::function<bool(const QString &layoutDatei, const glFehlerreportZeile &zeile)>;
void glSetFehlerreportAusgabe(glFehlerreportAusgabe ausgabe);

// The handler. pmProg is not used. Clears `ToAwKey`; error 3 sets it to the
// in-use text and shows nothing; error 7 sets it to "Datei ist bereits
// vorhanden!" and shows that with glMeldung; any other error is reported
// (report or box "Fehler" through glFehler, so that `ohnemeldungen` "1" makes
// it a log-book record). Always true. An error while the handler runs, and
// an error of another thread than the screen's, is written to standard error
// only, so the handler never calls itself and never opens a box off the
// screen's thread.
bool glErrorHandling(int pmError, const QString &pmess, const QString &pmess1, const QString &pmProg, int pmLineNo);
bool glErrorHandling(const glLaufzeitfehler &fehler);

// The handler of runs without a user: reports as glErrorHandling does for any
// error (the box without the line about the missing layout) and appends the
// detail text and "Vorgang wurde abgebrochen und Programme werden
// geschlossen!" as two records to "update_logbuch.txt" in the database folder
// (glErrLog). Always true.
bool glErrorHandlingExtern(const glLaufzeitfehler &fehler);

// "Es ist ein schwerer Datenbankfehler aufgetreten." CR LF "Bitte setzen Sie
// sich mit Ihrem Software-Händler in Verbindung." CR LF CR LF "Betroffene
// Datenbanktabelle: " and pcDatei, with glFehler. Always true.
bool glSchwererDateiFehler(const QString &pcDatei);

// The handler in force: what glFehlerbehandelt hands an error to. None until a
// program installs one; an error then stays an exception.
using glFehlerbehandlung = std::function<void(const glLaufzeitfehler &)>;
glFehlerbehandlung glAktuelleFehlerbehandlung();
// Installs `behandlung` (an empty one removes it) and answers the one it replaces.
glFehlerbehandlung glSetFehlerbehandlung(glFehlerbehandlung behandlung);

// A handler of one's own for a while: installed by the constructor, the one
// before put back by the destructor.
class glFehlerbehandlungSetzen {
public:
    explicit glFehlerbehandlungSetzen(glFehlerbehandlung behandlung);
    ~glFehlerbehandlungSetzen();
    glFehlerbehandlungSetzen(const glFehlerbehandlungSetzen &) = delete;
    glFehlerbehandlungSetzen &operator=(const glFehlerbehandlungSetzen &) = delete;

private:
    glFehlerbehandlung m_vorher;
};

// Runs `schritt`. An exception that escapes it goes to the handler in force,
// with the exception's text as message and the caller's function, file and
// line as source; the program then goes on with its next step, and the answer
// is false. Without a handler the exception is thrown on. True when the step
// ran through.
bool glFehlerbehandelt(const std::function<void()> &schritt,
                       std::source_location ort = std::source_location::current());

// The error of `ausnahme` (an exception caught by the caller) at `ort`.
glLaufzeitfehler glFehlerAusAusnahme(const std::exception_ptr &ausnahme, const std::source_location &ort);

// Installs glErrorHandling as the global handler, when setting
// `errorhandling` is "1": as the handler in force, for exceptions that nothing
// caught and for Qt's fatal messages (each still ends the program after its
// report). Answers whether it installed it. glErrorHandlingEntfernen puts the
// previous handlers back.
bool glErrorHandlingInstallieren();
void glErrorHandlingEntfernen();
