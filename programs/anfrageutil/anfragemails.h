#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The reply mails of the request desk: each text has one builder here, and
// the mails go out through glMailTo after the request's save committed.
// Request numbers stand right-aligned in six places, request texts on one line
// (glMemofilter) cut to their first 150 characters.
namespace vz::anfr {

// One mail to one address; later lines for the same address join its text
// and keep the subject of its first entry.
struct Anfragemail {
    QString adresse;
    QString betreff;
    QString text;
};

// The request number as mails write it ("######").
QString mailNummer(qint64 anfrageNr);
// The request text as mails write it: one line, its first 150 characters.
QString mailAnfragetext(const QString &anfrageText);

// What the feedback mail says, in the desk's words.
struct Rueckmeldungsinhalt {
    qint64 anfrageNr = 0;
    QString anfrageText;
    QString eintrag;      // the history editor's newest entry handed over; empty: none
    QString rueckText;    // the mask's feedback text
    QString statusText;   // the chosen feedback status's text; empty: none chosen
    QString userName1;    // the user's surname (setting `user_name1`)
    QString userName2;    // the first name
};
// The feedback mail: subject "Rückmeldung Anfrage-Nr. ", the number without
// blanks, a blank and the first 200 characters of the request text on one
// line; the body "Rückmeldung: " with the handed-over entry (else the feedback
// text when it is not empty and differs from the request text) and ten
// underscores, "Rückmelde Status: " with the status text and ten underscores
// when one is chosen, " Von: " surname ", " first name and two CR when the
// user has a surname.
Anfragemail rueckmeldungMail(const QString &adresse, const Rueckmeldungsinhalt &inhalt);

// The rejection's line in the address's mail: subject "Vazido Rückmeldung:
// Anfrage ", the number, " kann leider nicht durchgeführt werden! - " and the
// day; the line "Anfrage: ", the number, five blanks, the text, CR LF.
void ablehnungZeile(QList<Anfragemail> &mails, const QString &adresse, qint64 anfrageNr, const QString &anfrageText,
                    const QDate &heute);
// Work done: subject "Vazido Rückmeldung: Anfragen mit Status ARBEIT ERLEDIGT
//  - " and the day; the line "- Anfrage: ", the number, five blanks, with an
// order "Auftrag: ", its number and five blanks, the text, LF CR.
void arbeitErledigtZeile(QList<Anfragemail> &mails, const QString &adresse, qint64 anfrageNr, const QString &auftNr,
                         const QString &anfrageText, const QDate &datum);
// A take-over: subject "Vazido Rückmeldung: Anfragen mit Status ÜBERNOMMEN! -
// " and the day; the line as for work done.
void uebernahmeZeile(QList<Anfragemail> &mails, const QString &adresse, qint64 anfrageNr, const QString &auftNr,
                     const QString &anfrageText, const QDate &heute);

// The mail of a reply: subject "Rückmeldung Anfrage-Nr. " with the number and
// the first 200 characters of the request text on one line; the body the
// entry, the feedback status "Preisanfrage" and the amount, each closed by ten
// underscores, and the sender's name (settings `User_Name1`, `User_Name2`)
// when there is one.
Anfragemail preisantwortMail(const QString &adresse, qint64 anfrageNr, const QString &anfrageText,
                             const QString &eintrag, double preis, const QString &userName1,
                             const QString &userName2);

// How the mails went.
struct Mailversand {
    int gesendet = 0;       // glMailVerschickt accepted the way's answer
    QStringList ungueltig;  // addresses refused before sending (one German line each)
    QStringList fehlgeschlagen; // addresses whose mail did not go out
};
// The line for an address that gets no mail: "Die E-Mail-Adresse '<a>' ist
// ungültig; an sie wurde keine E-Mail gesendet."
QString ungueltigeAdresse(const QString &adresse);
// Sends each mail through glMailTo with the mail kind `art` (setting `EMail`;
// "0" or empty sends nothing). An address mailAdresseGueltig refuses gets no
// mail and is named.
Mailversand mailsSenden(const QList<Anfragemail> &mails, const QString &art);

} // namespace vz::anfr
