#pragma once

#include "platform/db/result.h"

#include <QString>
#include <QStringList>

class umgebung;

namespace vz::db {
class Session;
}

// The split of the terminals' import file into one batch file per person.
//
// The chain of files: the import file (setting `MobilImportStapel` in
// `MobilImportPfad`) is taken over by renaming it to the working file
// "NeuerStapel.txt"; its lines are appended to the per-person files in
// `MobilDatPfad`; the working file is then archived as "NeuerStapel" + eight
// unique digits + ".int". A working file that a failed run left behind is
// split first, before anything new is taken over.
//
// Lines that belong to no person file (no person field, a person not in
// `pers`, a person file that cannot be written) go to the remainder, each
// with a log-book line: with "TIMEBOY" the import file made anew (appended to
// when the terminal software delivered again meanwhile), with "SCANNER"
// "NeuerStapel_rest.txt" beside it (the import file is the conversion
// program's input), which the next start splits first. No line is lost.
namespace vz::stap {

inline constexpr const char16_t kVerfahrenTimeboy[] = u"TIMEBOY";
inline constexpr const char16_t kVerfahrenScanner[] = u"SCANNER";
inline constexpr const char16_t kArbeitsdatei[] = u"NeuerStapel.txt";
inline constexpr const char16_t kScannerProgramm[] = u"scanner_stapel";
inline constexpr const char16_t kScannerRest[] = u"NeuerStapel_rest.txt";

struct Terminalpfade {
    QString importordner; // local folder of `MobilImportPfad` with "/", "" when not set
    QString importdatei;  // the file name of `MobilImportStapel`
    QString datordner;    // local folder of `MobilDatPfad` with "/", "" when not set
    QString hookordner;   // folder of the installation's programs (`fxppfad`)
    QString importpfad() const { return importordner + importdatei; }
    QString arbeitspfad() const { return importordner + QString::fromUtf16(kArbeitsdatei); }
    QString scannerrestpfad() const { return importordner + QString::fromUtf16(kScannerRest); }
};
Terminalpfade terminalpfade(const umgebung &settings);

// What the start of the correction form finds: an import file to take over
// (the form asks `frage` first), and a working file left from a failed run
// (split without asking: it was taken over already).
struct Terminalimportstand {
    bool importVorhanden = false;
    bool arbeitsdateiVorhanden = false;
    QString frage; // "Es sind neue Daten …" of the procedure
};
Terminalimportstand terminalimportPruefen(const Terminalpfade &pfade, const QString &verfahren);

struct Aufteilergebnis {
    int verteilt = 0;        // lines appended to person files
    int rest = 0;            // lines in the remainder
    QStringList personendateien; // the person files written, by name
    QStringList archive;     // the working files archived, by name
    QStringList meldungen;   // messages for the form, in order
};

// Splits a leftover working file, then (with `importUebernehmen`, after the
// clerk said yes) takes over and splits the import file. With "SCANNER" the
// conversion program `scanner_stapel` runs first through the hook runner with
// the import file's and the working file's full paths. Any other procedure
// code does nothing. Files that cannot be opened, renamed or written give a
// message; the error of the result is a failure of the database only.
vz::db::Result<Aufteilergebnis> terminalimportAufteilen(vz::db::Session &sitzung, const Terminalpfade &pfade,
                                                        const QString &verfahren, bool importUebernehmen);

// The per-person file's name: `name1` "_" `name2`, both trimmed, path
// separators, "..", control and reserved characters made "_", + ".txt".
QString personendateiname(const QString &name1, const QString &name2);

// `vorne` + eight digits + `hinten` that names no file in `ordner` yet (the
// digits from the clock, counted on while a name is taken).
QString eindeutigerDateiname(const QString &ordner, const QString &vorne, const QString &hinten);

} // namespace vz::stap
