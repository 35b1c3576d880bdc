#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// Building an e-mail (MIME, with GMime) and sending it over SMTP (libcurl).
//
// The message is built completely before any connection is made: an
// attachment that cannot be read, an address that is not one or a header that
// would break the message stops the mail with a German error text, and
// nothing goes to the server. Sending waits until the server has taken the
// mail or refused it; every stage is bounded in time.
//
// The SMTP password goes to libcurl only as its password option: it is never
// part of a URL, an error text or the protocol log, whose AUTH exchange is
// masked.

namespace vz::office {

struct MailAdresse {
    QString name;    // display name, may be empty; any characters (encoded in the header)
    QString adresse; // addr-spec "local@domain"
};

struct MailNachricht {
    MailAdresse absender;
    QList<MailAdresse> an;
    QList<MailAdresse> cc;
    QList<MailAdresse> bcc; // envelope only, never a header
    QString betreff;        // line breaks become blanks
    QString text;           // CR LF, CR and LF all end a line
    // "text/plain" or "text/html" (case ignored; parameters after ";" are
    // ignored: the text always goes out as UTF-8).
    QString inhaltstyp = QStringLiteral("text/plain");
    // Further header lines; a name must be a header token and a value must
    // not hold a line break. Headers the message sets itself (From, To, Cc,
    // Bcc, Subject, Date, Message-ID, MIME-Version, Content-*) are refused.
    QList<QPair<QString, QString>> zusatzHeader;
    // Full paths of the files to attach, in order. The MIME type follows the
    // file's content and name; the file name (also with umlauts) is kept.
    QStringList anhaenge;
};

// Splits a list of addresses at "," and ";" (not inside quotes or angle
// brackets). Each piece is "local@domain" or "Name <local@domain>"; blanks
// around pieces are ignored, empty pieces are skipped. An address with
// blanks, line breaks or control characters, without exactly one "@" with
// text on both sides, or with one of ()<>[]\,;:" in it is refused: the
// result is then empty and *fehler names the piece.
QList<MailAdresse> mailAdressenLesen(const QString &liste, QString *fehler = nullptr);

// True when `adresse` is a plain addr-spec as mailAdressenLesen accepts it.
bool mailAdresseGueltig(const QString &adresse);

// The message in the form that goes to the server: RFC 5322 with CR LF line
// ends, 7-bit clean (subject and names as encoded words in UTF-8, the text
// quoted-printable or base64 in UTF-8, attachments base64 with RFC 2231 file
// names). A single text without attachments is the message's only part;
// otherwise a multipart/mixed holds the text and then the attachments.
// Date is vz::Clock::now(). No value, and *fehler in German, when an
// address, a header, the content type or an attachment is refused.
std::optional<QByteArray> mailErstellen(const MailNachricht &nachricht, QString *fehler = nullptr);

enum class SmtpSicherheit {
    // smtp://: STARTTLS when the server offers it, else plain (the server
    // decides). A server certificate is always verified.
    StartTlsWennAngeboten,
    // smtps://: TLS from the first byte (port 465).
    ImplizitesTls,
};

struct SmtpKonto {
    QString server; // host name, IPv4 or IPv6 address (with or without brackets)
    int port = 25;
    SmtpSicherheit sicherheit = SmtpSicherheit::StartTlsWennAngeboten;
    // Login only when a user is given.
    QString benutzer;
    QString passwort;
    // A PEM file of certificates to trust instead of the machine's store
    // (a server with a certificate of the installation's own); empty: the
    // machine's store.
    QString zertifikate;
    // Protocol log, appended as UTF-8 text after each attempt; empty means
    // none. It holds the commands and replies, never the AUTH exchange nor
    // the message itself.
    QString protokollDatei;
    // Bounds, in seconds: making the connection, waiting for one reply,
    // and the whole mail (a stalled transfer of 60 s also ends it).
    int verbindungsTimeout = 20;
    int antwortTimeout = 60;
    int gesamtTimeout = 900;
};

// The SMTP port of a setting text: its leading digits ("25", " 587 ") as a
// number; 0 for a text that holds no port between 1 and 65535.
int smtpPort(const QString &text);

// The security for a port: implicit TLS for 465, STARTTLS when offered otherwise.
SmtpSicherheit smtpSicherheitFuerPort(int port);

struct SmtpErgebnis {
    bool gesendet = false;
    QString fehler; // German, for the user; empty when sent
    // Set when the protocol log could not be written (the mail's fate is
    // told by `gesendet` all the same).
    QString protokollFehler;
};

// Builds the message and hands it to the server: MAIL FROM the sender, RCPT TO
// every address of To, Cc and Bcc. A recipient the server refuses stops the
// whole mail (no one gets it). The error text says what went wrong: no
// server set, server unknown or unreachable, no answer in time, the secure
// connection failed, login refused, sender or recipient refused, or the
// mail itself refused; the server's reply is added where there is one.
SmtpErgebnis mailSenden(const MailNachricht &nachricht, const SmtpKonto &konto);

} // namespace vz::office
