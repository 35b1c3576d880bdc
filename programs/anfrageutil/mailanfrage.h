#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace vz::db {
class Session;
}
namespace vz::office {
class ImapPostfach;
struct ImapKonto;
} // namespace vz::office

// The request intake by mail and by request files, as the request desk runs
// it when it opens.
namespace vz::anfr {

// The subjects of request mails (compared trimmed, case ignored): the
// attachments of the first are request files, the body of the second holds
// one request.
inline const QString kBetreffAnfrageDatei = QStringLiteral("KORVA Vazido Anfrage");
inline const QString kBetreffAnfrageText = QStringLiteral("KORVA Vazido Email-Anfrage");

// One request as a mail body gives it.
struct KoerperAnfrage {
    QString auftNr;   // "AUFTRAG=": a planned job on that order
    QString text;     // "TEXT=" and every line without a key, joined by CR
    QString zusatz1;  // "ZUSATZINFO1="
    QString zusatz2;  // "ZUSATZINFO2="
    QString abamNr;   // "AMT/ABTEILUNG="
    QDate fertigdat;  // "FERTIG BIS=" dd.mm.yyyy; empty when the text is no such date
    QString sort;     // "EINSATZORT="

    // Only a body with a request text makes a request.
    bool hatText() const { return !text.trimmed().isEmpty(); }
};

// Reads a body line by line: a line of more than `memoBreite` characters is
// cut there and its rest counts as a line of its own; a line starting with a
// key (case ignored, the keys tried in the order "ANFRAGE DATUM=",
// "KOSTENSTELLE=", "AMT/ABTEILUNG=", "WIEDERVORLAGE=", "HAUSHALTSSTELLE=",
// "ZUSATZINFO1=", "AUFTRAG=", "ZUSATZINFO2=", "OBJEKT=", "FERTIG BIS=",
// "STRASSE=", "ORT=", "EINSATZORT=", "TEXT=", "ANFRAGE=") gives the rest of
// the line (trimmed) to its value; date, cost centre, resubmission, budget
// post, object, street and district are read and dropped; "ANFRAGE=" ends
// the body. Any other line is added to the text after a CR (empty lines
// before the first text are skipped). Every value starts empty.
KoerperAnfrage koerperLesen(const QString &koerper, int memoBreite);

// The key a request made from a mail keeps in `mail_id`: the SHA-1 (hex) of
// the mailbox's name, the mail's UID and its Message-ID, the same on every
// workstation reading that mailbox, and another for a later mail that gets an
// old UID again.
QString mailSchluessel(const QString &postfach, qint64 uid, const QString &nachrichtId);

// The mail account of the settings `imap_serveraddress`, `imap_serverport`
// (993: TLS from the start, otherwise STARTTLS when offered), `imap_user`,
// `imap_pw` and `imap_folder`.
vz::office::ImapKonto imapKontoAusEinstellungen();

struct EingangErgebnis {
    int anfragen = 0;      // requests made from mail bodies
    int dateien = 0;       // files copied from mails into the import folder
    int eingelesen = 0;    // request files read
    QStringList meldungen; // German, one line for each failure and each mail or file named
};

// The mail step. Way "1": the unread mails with a file subject: every
// attachment goes into the import folder (anhangAblegen); the mails with the
// text subject: a request from the body (number by vz::db::nextNumber in the
// save's level, status 3, today's date) when it has a text. Each such mail is
// marked read only after its files are written or its request row is
// committed (also when the body held no text). The request is written
// under the number lock on its mail's key (mailSchluessel), after looking
// for a request with that key under the lock: a mail another workstation
// took meanwhile makes no second request and is marked read. Way "2": only attachments of
// file-subject mails whose name ends in "XML" are copied; the mails stay
// unread. A mail that cannot be fetched, taken apart, decoded or stored
// stays unread and is named (sender, subject, date) in one line, also in the
// log book; the next mail goes on. A server that cannot be reached is one
// line and ends the step. Must run outside a transaction level.
EingangErgebnis mailAnfragenLesen(vz::db::Session &session, vz::office::ImapPostfach &postfach, const QString &weg,
                                  const QString &importOrdner);

// The intake the request desk runs when it opens (setting `webauftrag` "0"
// and `anfragenalsemail` not "0"): the mail step of way "1" or "2" over the
// account of the settings (an empty server: one line, and the files are still
// offered), then, when the import folder (setting `importpfad`) holds request
// files and `frage` answers yes to the question, the request files
// (anfrageDateienEinlesen). `frage` is asked the German question text; the
// status line shows what is being done. Nothing happens under other settings.
EingangErgebnis eingangLesen(vz::db::Session &session, const std::function<bool(const QString &frage)> &frage);

} // namespace vz::anfr
