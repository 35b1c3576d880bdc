#pragma once

#include "platform/db/result.h"
#include "programs/glutil/glprogramm.h"
#include "programs/stapelutil/stapelbildung.h"
#include "programs/stapelutil/stapelregeln.h"

#include <QLatin1StringView>
#include <QString>

namespace vz::db {
class Session;
}

// Opening the older correction form of mobile batches (`vemokomob`) without a
// widget: the installation's import program fills the capture tables, the new
// lines are formed into batches, and the form learns what to tell the clerk
// before it opens the batch choice. The form shows the messages; it holds no
// SQL of its own.
namespace vz::stap {

inline constexpr QLatin1StringView kStandardpauseMobil{"MOBIL"};
inline constexpr QStringView kKeineStandardpauseMobil{u"Es ist keine Standardpause MOBIL in den Pausenmodellen hinterlegt"};
inline constexpr QStringView kKeineBuchungsstapel{u" Es sind keine Buchungstapel vorhanden! "};

struct Importoptionen {
    int wartezeitMs = kHookWartezeitMs;   // the import program's bounded wait
    Stapelbildungsoptionen bildung;       // handed to `neuestapel`
};

// Runs the installation's import program (`e.importprogramm`, a bare name)
// from the programs folder (setting `fxppfad`) with its one mode word
// (`e.importmodus`) through glHookAusfuehren. A missing program, a time-out or
// an exit status other than 0 is the runner's log-book line in the answer;
// nothing stops the opening.
glHookErgebnis importprogrammAusfuehren(const Stapeleinstellungen &e, int wartezeitMs = kHookWartezeitMs);

// Whether a head of status "K" exists (asked at every batch choice).
vz::db::Result<bool> offeneStapelVorhanden(vz::db::Session &sitzung);

struct Aelteroeffnung {
    // The settings the form holds until it closes: `e` with the standard pause
    // "MOBIL" cleared when no pause rule of that name exists.
    Stapeleinstellungen einstellungen;
    QString pausenmeldung;          // kKeineStandardpauseMobil, or "" (shown, the opening goes on)
    glHookErgebnis import;          // the import program's run (its log line)
    Stapelbildungsergebnis bildung; // the batches formed
    bool keinestapel = false;       // no head "K": the choice opens all the same
    QString stapelmeldung;          // kKeineBuchungsstapel, or ""
};

// The opening in its order: the pause rule "MOBIL" sought in `zpau`, the
// import program run, the new lines formed into batches (`neuestapel`, older
// generation), the heads "K" counted. `e` are the settings of `init_kunden`
// (older generation). A failure of the forming is the answer's error; the
// import program's never is.
vz::db::Result<Aelteroeffnung> aelterOeffnen(vz::db::Session &sitzung, const Stapeleinstellungen &e,
                                             const Importoptionen &optionen = {});

} // namespace vz::stap
