#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vz::db {
class Session;
}

// The mobile batch overview without a widget: the list of batch heads and
// the actions on a batch. Each action is one transaction level in the
// caller's session over every table that holds the batch's rows: all of it
// or nothing. A log-book line is written only after the commit.
namespace vz::stap {

// ------------------------------------------------------------ the list

// One row of the overview (the list cursor `curGrid`).
struct Stapelzeile {
    qint64 stapel = 0;
    QString bez;
    QDate dispdat;
    // the batch's person; the device number for a batch without person
    QString pers_nr;
    QString statusbez; // "Korrektur", "Geprüft", "Verbucht", "Fehler"
    QString status;    // K, C, B, F as the head holds it
    // the batch's works; for a head without works the person's works
    QString firm_nr;
};

// The status text of a head's status letter; empty for any other.
QString stapelStatustext(const QString &status);

// The entries of the sort combo, index 1 to 8.
QStringList stapelSortierungen();

// What the list reads.
struct Stapellesung {
    // the first day of the current business year (year of setting `aktujahr`)
    QDate jahresbeginn;
    // non-empty: only batches of these works are listed
    std::optional<QStringList> betriebe;
    // 1 to 8 (any other value: 1)
    int sortierung = 1;
};

// The batch heads dated in or after `jahresbeginn`'s year start, without
// those of works outside `betriebe`, in the chosen order. Empty: no head of
// those years.
vz::db::Result<QList<Stapelzeile>> stapelListeLesen(vz::db::Session &sitzung, const Stapellesung &lesung);

// The overview's filter: the ticked status boxes joined with "or" ("korrektur"
// K or F, "geprüft" C, "verbucht" B); with a box ticked and a works chosen
// only that works' batches. No box ticked: every row.
struct Stapelfilter {
    bool korrektur = true;
    bool geprueft = true;
    bool verbucht = false;
    QString firm_nr;
};
bool stapelZeigen(const Stapelzeile &zeile, const Stapelfilter &filter);

// The works the overview offers when it restricts the list to works.
struct Betriebsvorgabe {
    QStringList betriebe;  // works numbers, by number
    QStringList namen;     // their names, as betriebe
    QString vorschlag;     // the works the combo shows first
    bool korrektur = true; // the status boxes at start
    bool geprueft = true;
};
// `benutzerFirmen` the setting `User_Firm_nr` (one works a line; "*" first:
// every works); `buchungsrecht` the user's function right 150.
vz::db::Result<Betriebsvorgabe> stapelBetriebe(vz::db::Session &sitzung, const QString &benutzerFirmen,
                                               bool buchungsrecht);

// One head as the list reads it (none when it is gone), whatever its date.
vz::db::Result<std::optional<Stapelzeile>> stapelKopfLesen(vz::db::Session &sitzung, qint64 stapel);

// The stored status letter of each batch asked for (missing heads left out).
vz::db::Result<QList<std::pair<qint64, QString>>> stapelStatusLesen(vz::db::Session &sitzung,
                                                                    const QList<qint64> &stapel);

// ------------------------------------------------------------ the actions

// The outcome of an action. Not ok: `meldung` says why (shown by the caller)
// or `fehler` holds the data layer's refusal; nothing was written.
struct Stapelaktion {
    bool ok = false;
    QString meldung;
    std::optional<vz::db::Error> fehler;
};

// The question before a delete and before a reset: the head's trimmed
// description, " - ", a line break and the question.
QString stapelLoeschfrage(const QString &bez);
QString stapelRuecksetzfrage(const QString &bez);

// Deletes the batches `von` to `bis` with every line in the ten capture and
// correction tables and their heads; then writes `protokoll` (when not empty)
// to the log book. A booked batch too: its bookings stay.
//
// Every delete of a batch removes every row it holds: the head; the work lines
// and the staff, vehicle and material rows of device, user and time stamp of
// its lines besides those carrying its number; the ten tables by number; the
// older form's copy `mob_stapel_korr` (its text read as the number); and,
// where the dictionary has them, `mob_korr`, `mob_opti` and the tours of
// `mob_tour` not booked ("B").
Stapelaktion stapelLoeschen(vz::db::Session &sitzung, qint64 von, qint64 bis, const QString &protokoll);

// Deletes the batches given, in ONE level for the whole command; after the
// commit one log-book line per batch (`protokoll`, when it gives a text).
Stapelaktion stapelnLoeschen(vz::db::Session &sitzung, const QList<qint64> &stapel,
                             const std::function<QString(qint64)> &protokoll);

// Sets the head back to C; then writes `protokoll` to the log book.
Stapelaktion stapelZuruecksetzen(vz::db::Session &sitzung, qint64 stapel, const QString &protokoll);

// Why `neu` cannot become a batch's date: none given ("Sie müssen ein Datum
// eingeben oder auswählen!") or not before `heute`; "" when it can.
QString stapeldatumFehler(const QDate &neu, const QDate &heute);

// Gives the head and every corrected work line (`mob_disp_korr`) the date
// `neu`, which must lie before `heute`; then logs "Datum Stapel geändert
// von: <old> auf <new>".
Stapelaktion stapelDatumAendern(vz::db::Session &sitzung, qint64 stapel, const QDate &neu, const QDate &heute);

// What a person assignment wrote.
struct Personzuordnung : Stapelaktion {
    QString bez;     // the person's name (name1, ", ", name2; at most 50)
    QString firm_nr; // the person's works
};
// Gives the head the person, the person's name and works and status K, and
// the person to each line of `mob_disp_korr`, `mob_pers_korr` and
// `mob_zeit_korr` whose person was the head's former entry (its person, or
// its device number when it had none). The imported lines stay.
Personzuordnung stapelPersonZuordnen(vz::db::Session &sitzung, qint64 stapel, const QString &persNr);

// ------------------------------------------------------------ the range dialog

struct Stapelbereich {
    qint64 von = 0;
    qint64 bis = 0;
};
// The two fields of the range dialog: whole numbers of up to six digits, the
// last not below the first; otherwise the German message.
std::optional<Stapelbereich> stapelBereichAusEingabe(const QString &von, const QString &bis, QString *meldung);
// The question "Sollen die Stapel von … bis … gelöscht werden?".
QString stapelBereichFrage(const Stapelbereich &b);
// The range in `ToAwKey`: eight digits, ";", eight digits; and back (empty
// or unreadable: none).
QString stapelBereichSchluessel(const Stapelbereich &b);
std::optional<Stapelbereich> stapelBereichAusSchluessel(const QString &schluessel);

} // namespace vz::stap
