#pragma once

#include "programs/mtutil/mtaussentabellen.h"
#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The hand-over of a vacation run's special days to an outside clock system
// (the xBase tables of mtaussentabellen.h in the folder of setting
// `zedatpfad`), made only of what the run committed.
//
// The run collects, day by day while it stages its changes, the transfer
// records of each day (PtAbwesenheitsuebergabe::tagErfassen); before its
// commit it queues the hand-over (ptUebergabeVormerken), which runs once after
// the outermost commit of its level and is dropped when the run rolls back.
// So the outside systems never get absences that were not saved. The outside
// tables are opened for the hand-over and closed after it; rows are appended
// and changed in place, without a transaction (they belong to the outside
// systems). Whatever the hand-over reports, the run's own plan stays saved.
namespace vz::pt {

// Which hand-over an installation has (one rule):
enum class PtUebergabeweg {
    Keine,
    // installation 103 (Primion): the transfer records appended to ZETRANS
    // (alias `zezetrans`); nothing else of the outside system is touched
    Uebergabesaetze,
    // any other installation with setting `zess` "1" and `zedatpfad` set: the
    // absence accounts of the range in the clock plan `zebpla` and the leave
    // reconciliation of the person
    Zeiterfassungsplan,
};
PtUebergabeweg ptUebergabeweg();

// The two halves of a day's plan (`zpla.zson_nr1`, `zson_nr2`): special-day
// codes, blank or empty for none. Compared without trailing blanks.
struct PtHalbtage {
    QString erste, zweite;
    bool leer() const;
    bool operator==(const PtHalbtage &andere) const;
};

// A transfer record as ZETRANS holds it (the fields not named here are
// written empty, `dauer` and `exstap` 0).
struct PtUebergabesatz {
    QString satzart; // "110" the special day is set on the day, "210" it was removed from it
    QString pers_nr;
    QString zson_nr;
    QDate tag;       // `vondatum` and `bisdatum`
    QString vonht;   // the half the absence begins with: "M" morning, "A" afternoon
    QString bisht;   // the half it ends with
    double anztage = 0; // 1 a whole day, 0.5 a half day
    bool operator==(const PtUebergabesatz &) const = default;
};

// The records of kind `satzart` for a day's halves: none without a person or
// without a special day; the same code in both halves one record "M" to "A",
// 1 day; only the first half "M" to "M", 0.5; only the second "A" to "A",
// 0.5; two different codes one record of each half, 0.5 each.
QList<PtUebergabesatz> ptUebergabesaetze(const QString &satzart, const QString &pers_nr, const QDate &tag,
                                         const PtHalbtage &halbtage);

// What one vacation or removal run of a person hands over.
class PtAbwesenheitsuebergabe {
public:
    // The person, the form's range and the codes of its two lists (blank in a
    // removal run); `loeschlauf` for the run of "Löschen".
    PtAbwesenheitsuebergabe(QString pers_nr, QDate von, QDate bis, PtHalbtage codes, bool loeschlauf);

    // One day as the run changes it: its halves before the change (blank when
    // it had no row or a row without special days) and after it (blank when
    // they were removed, the row deleted, or the day not planned). A day
    // whose special days were removed or changed gets "210" records for the
    // old ones; then, unless the run removes, "110" records for those it
    // holds now, also when they did not change (none when it holds none). A
    // day the run leaves alone passes both halves blank.
    void tagErfassen(const QDate &tag, const PtHalbtage &vorher, const PtHalbtage &nachher);

    // The transfer records collected so far, in the order of the days.
    const QList<PtUebergabesatz> &saetze() const { return m_saetze; }

    const QString &persNr() const { return m_persNr; }
    const QDate &von() const { return m_von; }
    const QDate &bis() const { return m_bis; }
    const PtHalbtage &codes() const { return m_codes; }
    bool loeschlauf() const { return m_loeschlauf; }

    // The outside clock accounts of the two codes (`zson.zenr`): nothing for
    // a blank code or one `zson` does not hold, 0 for a code without an
    // account. Read by kontenLesen in the run's level.
    const std::optional<qint64> &konto1() const { return m_konto1; }
    const std::optional<qint64> &konto2() const { return m_konto2; }
    // False after a reported failure of the data layer.
    bool kontenLesen(vz::mt::Kontext &kontext);

private:
    QString m_persNr;
    QDate m_von, m_bis;
    PtHalbtage m_codes;
    bool m_loeschlauf = false;
    QList<PtUebergabesatz> m_saetze;
    std::optional<qint64> m_konto1, m_konto2;
};

// Queues the hand-over of the installation (ptUebergabeweg) after the
// outermost commit of the context's session: for the clock plan it first
// reads the clock accounts in the run's level. Called by the run after its
// last staged change and before its commit; nothing is queued at an
// installation without a hand-over. False after a reported failure of the
// read (the run then fails like on any other).
bool ptUebergabeVormerken(vz::mt::Kontext &kontext, const PtAbwesenheitsuebergabe &uebergabe);

// The hand-over as queued, for the tables in `ordner`. Its messages are shown
// at once (after the commit no level is open), the clock plan's errors of a
// day and of the last day also in the log book. A failure that stops it shows
// the codec's German message naming the file and the line "Die Abwesenheiten
// wurden nicht an die Zeiterfassung übergeben." in one box:
// - transfer records: ZETRANS opened for writing and the records appended
//   in order; a table missing, cut short or with an index file of its own
//   stops it before the first record (an append failing midway stops there).
// - clock plan: a file "keininfo" in the program's folder shows the text of
//   setting `DBGesperrt` (empty: "Die Abwesenheiten wurden nicht an die
//   Zeiterfassung übergeben (Datei keininfo).") and hands nothing over; every
//   outside table is opened first (one missing or unreadable stops it before
//   anything is written) while the status text "Daten werden verbucht"
//   shows; the person (`zepers.laart`, none: "Diese Personalnummer ist in der
//   Zeiterfassung nicht vorhanden!"), the accounts and their leave flag
//   (`zezkto.kz6` to `kz8`); for each day of the range lzBPLAZktoPruefen
//   decides: the `zebpla` row (sought by `bpla_1`) gets `zkfeh11`, `zkfeh21`,
//   `vondatum`, `bisdatum`, `uran_nr` and `redurl` in place (no key field is
//   written), a day missing from the plan is reported and the others go on;
//   when the last day counts as booked the reconciliation lzUrlaubAbgleichen
//   runs, otherwise "Der Urlaubsantrag konnte nicht verbucht werden!".
// True when it ran to its end (the reconciliation included), or there was
// nothing to hand over; false when it stopped or did not reconcile.
bool ptAbwesenheitenUebergeben(const PtAbwesenheitsuebergabe &uebergabe, const QString &ordner = mtZeDatPfad());

} // namespace vz::pt
