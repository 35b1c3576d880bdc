#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vz::db {
class Session;
}

// The status changes of work orders that both order overviews run on the
// orders the user marked: close, work done, release, change of kind, and the
// copy marker of past-year orders. Without widgets: the caller asks its
// questions first (rights, date, confirmation); then each order is one
// transaction level in the caller's session, over its buffered tables
// `auftkopf`, `auftplan`, `auftdisp` and `auft`: the header re-read by key and
// its state tested there, its plans, dispositions and request row written
// together or not at all. A failure rolls that order back, reverts its
// buffered changes and goes on with the next order; the orders that failed
// come back with their errors. No box is shown inside a level. After each
// commit: the log-book line of a closed standing order, the header's web row
// (setting `Mobil` "1", glPruefeWebdatenbank), the request's web row (queued
// by bhmeldextern, sent by the commit) and the reply-mail lines; the mails go
// out after the last order (mailsSenden).
namespace vz::auftrag {

enum class Statusaktion {
    Abschliessen,   // status 3, `anzeige` "9", `erldat`; plans 9; dispositions in 2 closed; request 7
    ArbeitErledigt, // status 5, `datarberl`; plans 9; request 9
    Freigeben,      // status 4 (with a request) or 2, `anzeige` by kind, both dates emptied; request 6
    InEinzel,       // `kz` cleared, `anzeige` "1"
    InDauer,        // `kz` set, `anzeige` "2"
};

struct Rueckmail {
    QString adresse;
    QString betreff;
    QString text;
};

struct Auftragsergebnis {
    QString auftNr;
    bool geaendert = false;  // committed
    int status = 0;          // the header's status afterwards (0: order not found)
    QString fehler;          // the refusal; the order stays as it was
};

struct Statuslauf {
    QList<Auftragsergebnis> auftraege;
    QList<Rueckmail> mails;
    // The failed orders, one line each: the trimmed number, ": " and the error.
    QStringList fehlgeschlagen() const;
};

struct Statusoptionen {
    QDate datum;               // closing or work-done day
    bool mitMail = false;      // collect reply-mail lines
    bool planeSchliessen = true; // the plans of the order go to 9 (the question of installation 143)
};

// Runs the action over the orders (numbers as in the list) in order. The
// session is the caller's, with the four buffered tables open; it is current
// while the action runs.
Statuslauf statusAendern(vz::db::Session &sitzung, Statusaktion aktion, const QStringList &auftraege,
                         const Statusoptionen &optionen);

// The installation's question before plans are closed (postal code 143
// only; elsewhere true without a question).
bool planeSchliessenFragen();

// The subject of a reply mail for the request's status after the feedback.
QString mailBetreff(int anfrageStatus, const QDate &heute);
// Adds a line for the requester's address (none without one): the first mail
// of an address keeps its subject.
void mailZeile(QList<Rueckmail> &mails, const QString &adresse, int anfrageStatus, qint64 anfrageNr,
               const QString &auftNr, const QString &anfrageText);
// Sends each mail through glMailTo with the mail kind; answers the number sent.
int mailsSenden(const QList<Rueckmail> &mails, const QString &art);

// The test seam: runs inside each order's level after its tables were
// written; an error rolls the order back.
void setPruefpunkt(std::function<vz::db::Status(const QString &auftNr)> pruefpunkt);

} // namespace vz::auftrag
