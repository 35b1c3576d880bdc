#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Small procedures that touch the screen or the workstation: leaving the
// program, the progress window of long runs, pauses with a transient text,
// opening documents, the bell, the workstation's clock, the reports, the name
// of the logged-in user and the size report of the attachment memo files.
// What they show goes through the services of platform/ui (the transient text
// window, the desktop); the widgets they need (the progress window, the report
// catalogue, the bell) are installed by the programs.

// --- leaving the program -------------------------------------------------

// The application object's end routine (every open form asked to close, the
// standard toolbar released, the event loop ended), installed together with
// glShutdown as the handler of closing the main window. An empty routine
// removes it.
void glSetProgrammEnde(std::function<void()> ende);
// True while glShutdown is installed as that handler.
bool glShutdownInstalliert();

// Asks "Wollen Sie das Programm verlassen ?" (default Nein). On Ja it removes
// itself as the handler (so that the closing windows do not ask again), runs
// the end routine and answers true; on Nein it answers false and nothing
// changes.
bool glShutdown();

// --- the progress window -------------------------------------------------

// The progress window as glFortschritt drives it (the form glbalken).
class glFortschrittFenster {
public:
    virtual ~glFortschrittFenster() = default;
    // A new current value and caption; the total stays.
    virtual void aktualisieren(double aktuell, const QString &titel) = 0;
};
// Makes the window with total, current value and caption; the programs
// install the form's maker. Without one, the procedures keep the figures but
// show nothing.
using glFortschrittFabrik =
    std::function<std::unique_ptr<glFortschrittFenster>(double gesamt, double aktuell, const QString &titel)>;
void glSetFortschrittFenster(glFortschrittFabrik fabrik);

// The percentage the window shows: the whole part of aktuell × 100 / gesamt,
// kept within 0 and 100; 0 for a total of 0 or less.
int glFortschrittProzent(double gesamt, double aktuell);

// The first call opens the window (it stays on top, takes no focus and does
// not block) with the total, the current value and the caption (an empty one
// is "Fortschritt"); each later call while it is open changes only the current
// value and the caption, the total of the first call stays. Always true.
bool glFortschritt(double pnGesamt, double pnAktuell, const QString &pcTitel = QStringLiteral("Fortschritt"));
// Closes the window when it is open. Always true.
bool glFortschrittAus();
// True while the window is open; its total.
bool glFortschrittOffen();
double glFortschrittGesamt();

// --- transient texts and pauses ------------------------------------------

// Shows pcText in the transient text window (nothing when empty) and waits
// pnWait seconds, or less when a key is pressed or the mouse clicked.
void glSleep(double pnWait = 0.5, const QString &pcText = {});
// Shows the text in the transient text window until it is cleared (an empty
// text) or replaced; does not wait.
void glWaitWindow(const QString &pcText);

// --- documents, bell, clock, reports -------------------------------------

// The text for an error code of the hand-over (see glDocumentOpen); "" for
// codes without one (above 32 means success, 28 a time-out).
QString glDokumentFehlertext(int code);

// Hands a file (a path as settings hold it) to the desktop, which opens it
// with the program it has for it, and shows "Starte Applikation" meanwhile.
// A missing file ("Datei nicht gefunden"), a missing folder ("Pfad nicht
// gefunden"), an unreadable file ("Zugriff auf Datei verweigert") and a
// hand-over the desktop refuses ("Keine Anwendung mit diesem Dateityp
// verknüpft") replace that text, which then waits for a key or a click; the
// text is cleared at the end. Programs are not started this way
// (glProgrammStarten does that).
void glDocumentOpen(const QString &pcDocument);

// Sounds the bell of the workstation; the programs install the bell of the
// screen (without one, the terminal's bell).
void glBeep();
void glSetBeep(std::function<void()> glocke);

// Sets the workstation's clock from the time server of setting
// `ntp_serveraddress`, when it is not empty, with the program "ntpdate" (the
// server name as its one argument, no shell, waited for at most 60 seconds).
// A server name that is not a host name (or begins with "-") and a missing
// program are reported with glFehler. Setting the clock needs the right to do
// so on this machine; without it the program fails and the answer is false.
// True when nothing was to be done or the clock was set.
bool glTimeSync();

// Opens the reports: with setting `vr_report` "1", starts the report program
// "vr_report" from the program folder (setting `prgpfad`); otherwise the
// report catalogue the programs installed (a German message when there is
// none), which reads `torepokey` and `toreposeek` itself. When setting
// `torepokey` names one report (group of 10 and number of 6 characters), the
// report program gets it on its argument list, "TOREPOKEY=" followed by the
// key and "TOREPOSEEK=" followed by setting `toreposeek`, and opens that entry
// (glReportVorwahl); without a key it gets no arguments and shows the whole
// catalogue. False when nothing could be opened.
bool glReport();
void glSetReportKatalog(std::function<void()> katalog);

// The arguments of the report program as glReport passes them: the report key
// and the selection key for the settings `torepokey` and `toreposeek`;
// nothing when no "TOREPOKEY=" argument is among them.
struct glReportVorwahlwerte {
    QString toRepoKey;
    QString toRepoSeek;
};
std::optional<glReportVorwahlwerte> glReportVorwahl(const QStringList &argumente);

// The logged-in user's name: `user_name1` trimmed, ", " and `user_name2`
// trimmed; "*" for the built-in administrator (`user_nr` "*").
QString glUser_Name();

// The size report of the attachment stores: the bytes of the archives kept in
// `anlage` (ANLAGE.FPT), `auftanla` (AUFTANLA.FPT) and `rechanla`
// (RECHANLA.FPT), summed by one statement each in the current data session.
// pcFile "ALL" reports the three, "ANLAGE", "AUFTANLA" or "RECHANLA" the one
// store (any case); any other text reports nothing. One line per store the
// database has: the file name in brackets above, padded to 20, ":", the size
// in kilobytes (rounded, halves up) right-aligned in eleven places with a
// thousands point, " KB"; at or above the limit (setting `filesize`, in
// kilobytes) ten blanks and "<<!reorg!>> ;" follow; each line ends with CR.
// "" without a data session. A store that cannot be read is reported
// (glDatenfehler) and gives no line. pcWas is not used.
QString glFileSize(const QString &pcFile, const QString &pcWas = {});
