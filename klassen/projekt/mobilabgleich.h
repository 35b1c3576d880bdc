#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The hand-overs to the synchronisation programs of the mobile links. Each
// puts an empty marker file into the data folder (the first folder of setting
// `setpath`), starts the outside program without waiting for it and then
// waits until the program has deleted the marker, showing a waiting text
// every 4 seconds. Once the marker is gone, an empty record is written to the
// link's log.
//
// The marker is made by bhDMYFileAnlegen. The programs exist only on
// Windows. Each is named (bhAussenprogramm) by a setting that holds
// the command of this machine (`syncvarerarezprogramm`,
// `webserviceredariprogramm`); when that is empty, the file of the link's own
// name in the folder of setting `exportdbprgpfad` is meant. The program is
// started with an argument list, never through a shell; a program that is
// missing or cannot be started is reported ("Das Programm '…' ist nicht
// vorhanden.") and the marker is taken away again, as nothing would remove
// it.
//
// The wait is bounded and can be cancelled: after abgleichHoechstWartezeit
// the wait ends with a message, and the user can stop it at every tick. In
// both cases the marker stays where it is (the program may still be at work)
// and nothing is logged.

namespace vz::kl {

enum class AbgleichErgebnis {
    Fertig,            // the program deleted the marker
    NichtGestartet,    // the marker or the program could not be made or started (reported)
    Abgebrochen,       // the user stopped the wait
    Zeitueberschreitung // the bound was reached (reported)
};

// One tick of the wait: shows `text` and waits up to `millisekunden`; false
// when the user cancelled the wait. The programs use a small window with the
// text and the button "Abbrechen"; tests install their own.
using AbgleichWarten = std::function<bool(const QString &text, int millisekunden)>;
void setAbgleichWarten(AbgleichWarten warten);

// The interval of the ticks and the bound of the whole wait.
inline constexpr int abgleichTaktMs = 4000;
inline constexpr int abgleichHoechstWartezeitMs = 10 * 60 * 1000;

struct Abgleich {
    QString marker;               // the marker's file name in the data folder
    QString programmEinstellung;  // the setting naming the program's command
    QString programmName;         // the Windows program's file name
    QStringList argumente;
    QString wartetext;
    QString log;                  // the log the end is written to
};

AbgleichErgebnis abgleichAusfuehren(const Abgleich &abgleich);

// The link Varerarez ("PBIMPORT.DMY", "SyncVarerarez.exe", log
// "LOG_PB_IMEX"): the mode ("G" all, "E" export, "I" import, "E" followed by
// table words for single tables) goes to the program as its command line
// would give it, one argument per word.
AbgleichErgebnis bhImExportVarerarez(const QString &pcModus);
// The link REDARI ("REDARIIMPORT.DMY", "WebServiceRedariClient.exe" without
// arguments, log "LOG_REDARI_IMEX"); the mode is not used.
AbgleichErgebnis bhImExportREDARI(const QString &pcModus = QString());

} // namespace vz::kl
