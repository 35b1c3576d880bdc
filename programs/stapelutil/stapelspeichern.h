#pragma once

#include "platform/db/result.h"
#include "programs/stapelutil/stapel.h"
#include "programs/stapelutil/stapelzeiten.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace vz::db {
class Session;
} // namespace vz::db

// Saving a mobile batch's corrections and booking it, for both generations of
// the correction form. The form fills a Stapelkorrektur with the rows it holds
// and calls speichern; nothing here shows a widget.
//
// The order of the work: the corrections are saved first, in ONE transaction
// level (the batch's copies removed and written anew, the head "C" with editor
// and time): a failure leaves the previous copies. Then, in booking mode, the
// lines are staged and the staged batch checked (buch_AuftKopfCheck, the
// batch's day by buch_PruefPeriode): refused, nothing more is written and the
// head stays "C" with the saved corrections. Then the batch is booked in ONE
// level (buch_insert's): the dispositions, then the head claimed (number lock
// on (`mob_scan`, batch), read again, refused when "B": a second workstation
// waits on the lock until the first commits and then rolls its level back),
// the surcharge lines, the day differences, the plans closed, the booked marks
// of this batch's rows and the head "B"; a refusal anywhere rolls all of it
// back. The success message only after that commit; the orders whose work the
// device reported done are marked after it, each in a level of its own.
namespace vz::stap {

// A work line of the batch.
struct Korrekturzeile {
    int id = 0;            // newer generation: the line's id (its staff, vehicle and material rows carry it in id_disp)
    QDateTime disp_ts;     // older generation: the tie of its rows
    QString pers_nr;
    QDate dispdat;
    QString auft_nr;
    QString auft_text;     // the order's text as shown (older generation: the line's text)
    QString dispvonuhr, dispbisuhr;
    double dispanzstd = 0;
    int dispanzmin = 0;
    QString hinweis;
    QString aart_nr;
    double aart_mg = 0;    // the activity's quantity (older generation)
    int orts_nr = 0;
    QString stra_nr, obje_nr, kost_nr;
    QString einsatzort;
    int plan_nr = 0;
    int plan_stat = 0;     // the plan's status at capture; 1: the booking closes the plan
    int herkunft = 0;
    int auftstatus = 0;    // 5: the device reported the order's work done
};

// A staff row of a work line.
struct Korrekturperson {
    int id = 0;
    int id_disp = 0;
    QDateTime disp_ts;
    QString pers_nr;
    QString name;          // the order of the staff rows of a line
    QString vonuhr, bisuhr;
    double anzstd = 0;
    int anzmin = 0;
    int erf_arbeit = 0;
};

// A vehicle or machine row of a work line.
struct Korrekturfahrzeug {
    int id = 0;
    int id_disp = 0;
    QDateTime disp_ts;
    QString satzart;
    QString fuma_nr;
    QString vonuhr, bisuhr;
    double anzstd = 0;
    int anzmin = 0;
    int km = 0;
    int pauschal = 0;
};

// A material row of a work line.
struct Korrekturmaterial {
    int id = 0;
    int id_disp = 0;
    QDateTime disp_ts;
    QString arti_nr;
    QString arti_text;
    double menge = 0;
    int einheit = 0;
    QString einheitbez;
    QString lort_nr;
    int artiart = 0;
    QString zusatztext;
    double vk_preis = 0;
    QString ustc_nr;
};

// The corrected rows of one batch as the correction form holds them (rows it
// deleted are not in it).
struct Stapelkorrektur {
    qint64 stapel = 0;
    QList<Korrekturzeile> zeilen;
    QList<Korrekturperson> personen;
    QList<Korrekturfahrzeug> fahrzeuge;
    QList<Korrekturmaterial> material;
    QList<Stapelzeit> zeiten;           // surcharge lines, whole minutes
    QList<Tagesdifferenz> tage;         // each person's actual and target hours of the day (booking)
};

struct Speicheroptionen {
    Generation generation = Generation::Neuer;
    // Booking mode: the form asks for it when the check command has run; it
    // books only for a user with function right 150 (else the corrections
    // are saved and nothing is booked).
    bool buchen = false;
    // Empty: the setting `user_nr`, the logged-in user's name, the clock.
    QString userNr;
    QString userName;
    QDateTime jetzt;
};

struct Speicherergebnis {
    // The save's result: true when the corrections were saved, the batch was
    // booked or the head was booked meanwhile; false when the booking or the
    // save was refused.
    bool ok = false;
    bool gespeichert = false;     // the corrections were saved
    bool gebucht = false;         // the batch was booked
    bool schonGebucht = false;    // refused: the head was booked meanwhile (nothing of this run stays)
    QString meldung;              // what the form shows (refusal or success)
    QList<std::pair<QString, int>> dispositionen; // order and number of each disposition written
    QStringList hinweise;         // the time engine's notices and the log lines of values not written
};

// Saves the corrections of the batch and, in booking mode, books it (see
// above). The log file `log_mobkorr.bin` gets the start and end of the save and
// of each staged line, the check's refusal and each day difference not written.
Speicherergebnis speichern(vz::db::Session &sitzung, const Stapelkorrektur &korrektur,
                           const Speicheroptionen &optionen = {});

// The head of the batch claimed in the caller's open level: the number lock on
// (`mob_scan`, batch), then the head read again under it. Refused
// (CheckRefused) with stapelGebuchtMeldung() when it is "B", with
// stapelGeloeschtMeldung() when it is gone. A second workstation claiming the
// same head waits on the lock until the first one's level ends. The mobile and
// the scanner batches' saves claim their heads through it.
vz::db::Status stapelkopfBeanspruchen(vz::db::Session &sitzung, qint64 stapel);
// "Der Stapel wurde in der Zwischenzeit schon gebucht und kann daher nicht mehr bearbeitet werden!"
QString stapelGebuchtMeldung();
// "Der Stapel wurde in der Zwischenzeit gelöscht und kann daher nicht mehr bearbeitet werden!"
QString stapelGeloeschtMeldung();

// The log-file texts (batch numbers right-aligned in 5, running numbers in 6).
QString logSpeichernStart(qint64 stapel);
QString logSpeichernEnde(qint64 stapel);
QString logBuchungStart(qint64 stapel, int lfd);
QString logBuchungEnde(qint64 stapel, int lfd);

// The booking text of a work line by setting `mobil_hinweisgleichbuchtext`
// (`modus`): "1" the text, a carriage return, " --> " and the hint (the text
// alone without a hint); "2" the hint (the text without one); any other the
// text alone. Both trimmed.
QString buchungstext(const QString &text, const QString &hinweis, const QString &modus);

} // namespace vz::stap
