#pragma once

#include "programs/anfrageutil/anfragemails.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace vz::db {
class Session;
}

// The desk's answers to a request: feedback, rejection, release and work done.
// Without widgets: the form asks first (date, address), then each request is
// one transaction level in the form's session over its buffered `auft` (and
// `auftkopf`, `auftplan` for work done), opened there when the session has
// none: the request re-read by number and its status compared with the one
// the list showed, the feedback status, the state through bhmeldextern, the
// order and its plans written together or not at all. After the commit the
// request's web row (setting `webauftrag` "1") and then the mails. No box
// inside a level; the success line only after the commit and the web update.
namespace vz::anfr {

// The request the action works on, as the desk shows it.
struct Anfrageaktion {
    qint64 anfrageNr = 0;
    int statusGezeigt = 0;  // the status the list showed; another one in the table refuses the action
    QString statNr;         // the feedback status chosen in the combo
    QString rueckText;      // the mask's feedback text
    QDate bisDatum;         // the mask's execution to-date (feedback only)
};

struct Aktionsergebnis {
    qint64 anfrageNr = 0;
    bool gespeichert = false; // the request's level committed
    bool webOk = true;        // the web row took the state (true without the web module)
    bool veraendert = false;  // another workstation changed the status: the list is rebuilt
    int status = 0;           // the request's status afterwards
    QString adresse;          // its reply address (trimmed)
    QString anfrageText;
    QString auftNr;
    // The German line to show: the success line, or the refusal (the save's
    // error, the request gone, the status changed); empty when the web
    // update's own message said what went wrong.
    QString meldung;
};

// "Die Daten wurden erfolgreich zurückgemeldet!"
QString erfolgsmeldung();
// "Die Anfrage wurde in der Zwischenzeit an einem anderen Arbeitsplatz
// geändert. Die Anzeige wird aktualisiert!"
QString veraendertMeldung();

// Feedback: the feedback status, then the report with the request's present
// status and order, its own `user_nr`, the feedback text and the to-date.
Aktionsergebnis rueckmelden(vz::db::Session &sitzung, const Anfrageaktion &aktion);
// Rejection (status 8, the cancellation wish cleared) or release (status 3),
// with the feedback status and text, no dates; a request in 9 keeps 9.
Aktionsergebnis ablehnen(vz::db::Session &sitzung, const Anfrageaktion &aktion);
Aktionsergebnis freigeben(vz::db::Session &sitzung, const Anfrageaktion &aktion);

// Work done over the selected requests in order: those in status 3 to 6 (the
// others are passed over) get the feedback status "STD_02", status 9 with the
// date as finish and work-done day, their order (unless a standing order)
// status 5 and the work-done day, every plan carrying the request status 9.
struct Erledigtlauf {
    QList<Aktionsergebnis> ergebnisse; // one per request handled, in order
    QList<Anfragemail> mails;          // with `mitMail`: one per address
    QStringList fehler() const;        // the refusals, one line each
};
Erledigtlauf arbeitErledigt(vz::db::Session &sitzung, const QList<Anfrageaktion> &anfragen, const QDate &datum,
                            bool mitMail);

// The rejection's mail lines (setting `MAIL_AUFTRAG_ABGELEHNT` "1" and a
// reply address) of a committed rejection.
QList<Anfragemail> ablehnungMails(const Aktionsergebnis &ergebnis, const QDate &heute);

} // namespace vz::anfr
