#pragma once

#include "platform/db/condition.h"

#include <QString>
#include <QStringList>

namespace vz::db {
class Cursor;
}

// Outside programs: started as a process with an argument list, never
// through a shell, and only when the named file exists.

// The program file that cProgramm names: a path as a setting holds it
// (resolved with glLokalerPfad, a relative one against the installation
// folder) or a bare file name in the working folder. Empty, after glFehler
// "Das Programm '<path>' ist nicht vorhanden.", when there is no such file.
QString glProgrammDatei(const QString &cProgramm);

// Starts the program that cProgramm names (see glProgrammDatei) with the
// arguments given, in the working folder, without waiting for it to end.
// False, after a German message, when the file is missing or the program
// cannot be started.
bool glProgrammStarten(const QString &cProgramm, const QStringList &argumente = {});

// --- the hook runner -------------------------------------------------------
//
// Installation hooks and condition programs are run by glHookAusfuehren and
// glBedingungsprogramm, and by nothing else. The contract:
//   - The name is a bare file name: one with a folder part ("/", "\", ":")
//     or "..", is refused. It is found without regard to case in the folder
//     the caller names (glHookOrdner, glHookOrdnerStandard); no extension is
//     added. It runs only when the file exists, as a process with an argument
//     list (never through a shell), in the installation folder, with no
//     input, and is waited for at most `wartezeitMs` (kHookWartezeitMs, 60
//     seconds); past that its process group is killed and its answer ignored.
//   - A missing file ("<name> ist nicht vorhanden!"), a refused name, a
//     failed start, a time-out and an exit status other than 0 each give one
//     line in the log book (glLogbuch), never a box: a hook may run while the
//     caller's transaction level is open.
//   - With an exchange, the rows of the caller's cursor that the filter
//     selects go, with every field of the cursor, into an xBase table (Visual
//     FoxPro, Windows-1252) named after the alias in a fresh folder, whose
//     path is the last argument. Records 1 to n stand for those rows in the
//     cursor's order; a deletion mark deletes one, a changed field changes it,
//     records after n are new rows. After exit status 0 the answer is applied
//     to the cursor's buffer (the cursor must be table-buffered and writable);
//     a file that does not read, lacks records or fields, holds a value the
//     field refuses, or a row outside the filter is refused whole, with its
//     log line, and nothing is applied. The folder is removed afterwards.
//   - A condition program gets no exchange: exit status 0 is true, 1 false,
//     anything else (and a missing file) false with a log line.

// How long a hook may run before it is stopped.
inline constexpr int kHookWartezeitMs = 60'000;

// The rows a hook may change: those of `cursor` that `auswahl` selects.
struct glHookAustausch {
    vz::db::Cursor *cursor = nullptr;
    vz::db::Condition auswahl;
};

enum class glHookStatus {
    KeinName,            // no name given: nothing ran, nothing logged
    NameAbgelehnt,       // the name has a folder part
    NichtVorhanden,      // no such file in the folder
    NichtGestartet,      // the exchange or the process could not be started
    Zeitueberschreitung, // stopped after the wait
    Fehlerstatus,        // ended with a status other than 0 (or by a signal)
    Beendet,             // ended with status 0
};

struct glHookErgebnis {
    glHookStatus status = glHookStatus::KeinName;
    int exitCode = -1;
    bool uebernommen = false; // the exchange's answer was applied to the cursor
    QString logzeile;         // the line written to the log book; "" when none
};

// Runs the hook `name` from `ordner` with `argumente` (and, with an exchange,
// the exchange file as the last argument); see the contract above.
glHookErgebnis glHookAusfuehren(const QString &ordner, const QString &name, const QStringList &argumente,
                                const glHookAustausch *austausch = nullptr, int wartezeitMs = kHookWartezeitMs);

// Runs the condition program `name` from `ordner`: true when it ends with
// status 0; see the contract above.
bool glBedingungsprogramm(const QString &ordner, const QString &name, const QStringList &argumente,
                          int wartezeitMs = kHookWartezeitMs);

// The folder of setting `fxppfad` as it stands (see glLokalerOrdner).
QString glHookOrdner();
// The folder that the class default of `fxppfad` names (".\fxp\" below the
// installation folder), whatever the setting holds now.
QString glHookOrdnerStandard();
