#pragma once

#include "platform/db/result.h"
#include "programs/stapelutil/personenliste.h"
#include "programs/stapelutil/stapel.h"
#include "programs/stapelutil/terminalleser.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vz::db {
class Session;
}

// Saving a text batch (`stapko`, `stappo`) from the correction form's rows,
// and what the form asks before: the checks, whether the file was read into
// another batch already, and which form generation may change the batch.
//
// The save is one level under the number lock on (`stapko`, number), so two
// workstations saving one batch take turns: the head is read again under the
// lock; one booked meanwhile is refused and nothing is written. Then the head,
// its person list and, while the status is below 3, the lines are replaced,
// numbered from 1. After the commit a new batch's file gets its ".int" name
// and the lines the reader did not take go to the rest file; a failure there
// is reported and logged, the batch stays saved.
namespace vz::stap {

inline constexpr const char16_t kAndereProgrammversion[] =
    u"Dieser Stapel wurde mit der anderen Programmversion erfasst und kann hier nur angesehen werden.";
inline constexpr const char16_t kStapelOhneDatei[] = u"Sie müssen einen Buchungsstapel auswählen!";
inline constexpr const char16_t kStapelOhnePerson[] = u"Sie müssen mindestens eine Person zuordnen!";
inline constexpr const char16_t kStapelOhneZeilen[] = u"Sie haben keine Buchungsdaten zugeordnet!";
inline constexpr const char16_t kStapelInzwischenGebucht[] =
    u"Der Stapel wurde inzwischen an einem anderen Arbeitsplatz gebucht; die Änderungen werden nicht gespeichert.";
inline constexpr const char16_t kStapelInzwischenGeloescht[] =
    u"Der Stapel wurde inzwischen an einem anderen Arbeitsplatz gelöscht; die Änderungen werden nicht gespeichert.";
inline constexpr const char16_t kStapelNummerVergeben[] =
    u"Ein Stapel mit dieser Nummer ist bereits gespeichert.";

inline constexpr int kTextstapelAngelegt = 1;
inline constexpr int kTextstapelFreigegeben = 2;
inline constexpr int kTextstapelGebucht = 3;

// Which form generation a stored batch belongs to, read from its lines: a
// kind "9" line, or a kind "3" line with a vehicle key, marks the later one;
// a kind "3" line without a key the older; a batch with neither reads alike
// in both; one with marks of both is read-only in both.
enum class Stapelgeneration { Spaeter, Aelter, Beide, NurLesenInBeiden };

struct Stappoart {
    QString sa;
    QString aafuNr;
};
Stapelgeneration stapelgeneration(const QList<Stappoart> &zeilen);
vz::db::Result<Stapelgeneration> stapelgenerationLesen(vz::db::Session &sitzung, qint64 nummer);
// Whether the form of generation `form` only shows the batch (then with
// kAndereProgrammversion) and never saves, releases or books it.
bool nurAnsehen(Stapelgeneration stapel, Generation form);

// What the form holds of one batch when it saves.
struct Textstapelsicherung {
    qint64 nummer = 0;
    bool neu = false;            // a head drawn with New, never saved
    QString ascstapel;           // the batch file's name in `datordner`
    int status = kTextstapelAngelegt;
    int gelesenerStatus = kTextstapelAngelegt; // the status the form read (a new batch: its status)
    QList<Personenlistentag> personen; // in the person list's order
    QList<Personenlistenfehler> unverstanden; // lines of the stored person list that did not read
    QList<Textzeile> stapel;     // curStapel: kinds "1", "2", "9" (older form: "1", "2", "3")
    QList<Textzeile> fuma;       // curFuma: kind "3" (none in the older form)
    QList<Textleistung> leistungen;
    QList<Textartikel> artikel;
    Generation generation = Generation::Neuer;
    QString datordner;           // `MobilDatPfad`
    QList<Terminalzeile> restzeilen; // the lines the reader did not take
    // Further files of `datordner` whose lines a new batch holds too (read on
    // top of `ascstapel`'s): they get their ".int" name with it, so none is
    // offered, read and booked again.
    QStringList weitereDateien;
};

// The checks before a save, the first that fails answered ("" when it may be saved).
QString textstapelPruefen(const Textstapelsicherung &s);

// What happens after the commit; filled when the outermost level commits.
struct Textstapelnachlauf {
    QString intDatei;          // the file's new name ("" when none was given)
    QStringList weitereIntDateien; // the further files' new names
    QString restDatei;         // the rest file's name ("" when there were no rest lines)
    QStringList meldungen;     // failed rename or rest file, as logged
};

struct Textstapelergebnis {
    int status = 0;            // the status stored
    bool zeilenGeschrieben = false; // false: a booked batch, person list and lines as stored
    // the automatic machine batch written with a new batch (textstapelregeln.h); 0: none
    qint64 maschinenstapel = 0;
    std::shared_ptr<Textstapelnachlauf> nachlauf = std::make_shared<Textstapelnachlauf>();
};

// At an installation with a machine rule (textstapelregeln.h) the machine's
// vehicle lines are never stored in the batch; those of a new batch are
// written in the same level as the automatic machine batch.
vz::db::Result<Textstapelergebnis> textstapelSpeichern(vz::db::Session &sitzung, const Textstapelsicherung &s);

// The batch's lock in the caller's open level, the one the save takes: the
// booking of a batch takes it before it reads the batch, so a save waits for
// it and then finds the batch booked.
vz::db::Status textstapelSperren(vz::db::Session &sitzung, qint64 nummer);

// A deleted head takes its lines, in one level under the batch's lock.
vz::db::Status textstapelLoeschen(vz::db::Session &sitzung, qint64 nummer);

// The warning the form shows (and asks on) before saving a batch whose file
// another stored batch was read from ("" when none).
vz::db::Result<QString> stapeldateiWarnung(vz::db::Session &sitzung, const QString &ascstapel, qint64 eigeneNummer);

// The name a saved new batch's file gets (`datordner` ends with its separator): the name less ".txt", eight digits
// that no file of `datordner` carries yet, ".int".
QString intDateiname(const QString &datordner, const QString &ascstapel);

} // namespace vz::stap
