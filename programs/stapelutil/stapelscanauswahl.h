#pragma once

#include "platform/db/result.h"
#include "programs/stapelutil/stapelaktionen.h"
#include "programs/umgebung/installation.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::db {
class Session;
}

// The batch selection of mobile and scanner batches (`tostapkoscan`) without
// a widget: the list of every head, its filter and count, and the commands of
// the form (deleting the marked batch, the batches of earlier years or a range
// of numbers, changing a batch's booking date, replacing the scan import file
// by its template). Every delete goes through `stapelnLoeschen`: one level per
// command, every row of each batch, a log-book line per batch.
namespace vz::stap {

// A head as the list holds it (every head of `mob_scan`, by number).
struct Scankopf {
    qint64 stapel = 0;
    QString bez, username, pers_nr, unit_nr, status;
    QString firm_nr;  // a head without works takes its person's (`pers.ogr3`)
    QDateTime import_ts;
};

vz::db::Result<QList<Scankopf>> scankoepfeLesen(vz::db::Session &sitzung);

// "Korrektur", "Verbucht", "Geprüft"; any other status no text.
QString scanStatustext(const QString &status);

// The eight cells of a list row: the number as six digits, description and
// user, person, works, the day of the import, device, status text and the
// import time as yyyyMMddHHmmss (the fifth column's sort key).
QStringList scanZellen(const Scankopf &kopf);

struct Scanfilter {
    bool geprueft = true;  // status "C" shown
    bool verbucht = false; // status "B" shown
    bool korrektur = true; // status "K" shown
    QString betrieb;       // the works chosen (`ToRepoKey`); empty: every works
    // Set (installation 146): only heads of these works are shown, a head
    // without works neither.
    std::optional<QStringList> rechteFirmen;
};

struct Scanliste {
    int anzahl = 0;           // heads of the works chosen, hidden by a box or not
    QList<Scankopf> gezeigt;  // the rows listed
};
Scanliste scanlisteFiltern(const QList<Scankopf> &koepfe, const Scanfilter &filter);

// What opening decides by the count of the filling.
struct Scanoeffnung {
    bool zeigen = true;   // the form opens
    QString meldung;      // "Es wurden keine Buchungsstapel gefunden !" for none
    QString ergebnis;     // ToAwKey when it does not open: the one batch's number, or "0" when a box hides it
};
Scanoeffnung scanOeffnung(const Scanliste &liste);

// The works a user of installation 146 may choose (setting `User_Firm_nr`,
// one works a line; "*" first: every works of `firm`), in that order, each
// only when it is a works of `firm`; and the status boxes at start: without
// function right 150 "geprüft" off, with it "korrektur" off.
struct Scanbetriebe {
    std::optional<QStringList> rechteFirmen; // none: every works
    QStringList betriebe, namen;             // what the combo offers
    bool geprueft = true, korrektur = true;
};
vz::db::Result<Scanbetriebe> scanBetriebe(vz::db::Session &sitzung, const QString &benutzerFirmen, bool buchungsrecht);

// The batches the delete of earlier years takes: heads whose import time lies
// in a year before `heute`'s; only booked ones unless `alle`.
vz::db::Result<QList<qint64>> scanVorjahre(vz::db::Session &sitzung, const QDate &heute, bool alle);
// The batches of a range: heads from `von` to `bis`, the booked ones only
// with `auchGebuchte`; a first number above the last gives none.
vz::db::Result<QList<qint64>> scanBereich(vz::db::Session &sitzung, qint64 von, qint64 bis, bool auchGebuchte);
// The log-book line of a deleted batch.
QString scanLoeschprotokoll(qint64 stapel);

// The booking date of a batch (installation 135): the head's description
// becomes the new date, the old description from its eleventh character
// without outer blanks, " - vorher: " and the old date text; the batch's work
// lines of `mob_disp` take the new day. One level; the new description goes
// to the log book after the commit. Refused with its message: no batch
// marked, no date, a date not before `heute`.
struct Scandatum : Stapelaktion {
    QString bez; // the new description
};
Scandatum scanDatumAendern(vz::db::Session &sitzung, std::optional<qint64> stapel, const QDate &neu,
                           const QDate &heute);

// The scan import file and its template of a scanner installation (in the
// folder of setting `MobilImportPfad`), as the installations' table of
// scanregeln.h names them; none for other installations.
struct Scanvorlage {
    QString datei, vorlage;
};
std::optional<Scanvorlage> scanVorlage(vz::Installation installation);

// Replaces the import file by a copy of its template: refused, with the
// message "Datei '…' ist im Zugriff\n\nDaher kann die Vorlage nicht kopiert
// werden.", while the codec cannot take the file's lock (the reader program
// writes it); otherwise the file is renamed to "SIC_SCAN" + yyyyMMdd +
// ".DBF", with "_2", "_3", … before the extension when that name is taken,
// and the template copied to its name. `sicherung` the backup's name.
struct Vorlagenkopie : Stapelaktion {
    QString sicherung;
};
Vorlagenkopie scanVorlageKopieren(const QString &ordner, const Scanvorlage &vorlage, const QDate &heute);

} // namespace vz::stap
