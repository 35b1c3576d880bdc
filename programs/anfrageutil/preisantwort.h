#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace vz::db {
class Session;
}

// The reply to a price request (`auft`.`sbekannt` "1"): the price and a text
// go back to the requester in one level of the caller's session, the web row
// and a mail follow the commit.
namespace vz::anfr {

// The reply as the clerk gave it.
struct Preisantwort {
    qint64 anfrageNr = 0;
    double preis = 0;
    QString text;        // the new entry alone (not the history)
    bool mailSenden = false;
    QString adresse;     // where the mail goes; empty: the request's reply address `rueckemail`
};

struct Preisantwortergebnis {
    bool gefunden = false;    // false: the request is no longer there, nothing happened
    bool gespeichert = false; // the level committed
    bool zurueckgemeldet = false; // committed and, with the web module on, the web row went through
    bool gemailt = false;     // the mail went out (glMailVerschickt)
    QString fehler;           // the refused save's text (already told)
};

// The history after a reply: ten "-", the day (dd.mm.yyyy), " - ", the time
// (hh:mm:ss), " --- ", the user id, CR; the entry trimmed, CR; the earlier
// history trimmed. Newer entries stand above older ones.
QString antwortHistorie(const QDate &tag, const QTime &zeit, const QString &userNr, const QString &eintrag,
                        const QString &bisher);

// Saves the reply to request `a.anfrageNr` of the caller's buffered `auft`
// (sought on `auft_1`), in one level: feedback status "PREIS", the price, and
// through bhmeldextern status 3 (a 9 stays), the history with the new entry at
// its head, unread, changed, today as the feedback day. A request no longer
// there changes nothing and says nothing. A refused save is rolled back, its
// buffers dropped and told as glTableUpdate tells it; nothing is sent. After
// the commit the web row goes out (with setting `webauftrag` "1"); only when
// it went through (or the web module is off) "Die Daten wurden erfolgreich
// zurückgemeldet!" is shown. Then, with `mailSenden`, one mail to the address
// with the mail kind of setting `EMail`; an address that mailAdresseGueltig
// refuses is named in one German line and gets no mail, and a request without
// one says so.
Preisantwortergebnis preisantwortSpeichern(vz::db::Session &s, const Preisantwort &a);

} // namespace vz::anfr
